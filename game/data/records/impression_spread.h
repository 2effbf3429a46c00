#pragma once
// How word of the player's dealings spreads: when the player's clan acts
// toward another clan (an incident names both and an impression change),
// the clans that take notice hold that impression of the acting side for
// 90 days; those whose stance changes are reported, and the lord of the
// one most affected comments in the message log.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class daimyou;

// A diplomatic incident of the rules: the two clans, the change of
// impression (for clan_a's side), whether it stays quiet toward clan_b,
// and the lord who commented on it.
struct Incident {
  daimyou* clan_a = nullptr;
  daimyou* clan_b = nullptr;
  int32_t delta = 0;
  int32_t silent = 0;
  bushou* commenter = nullptr;
};

// Days an impression lasts, and the message-log kinds of the comment
// (the player acted, or was acted upon).
constexpr int32_t kImpressionDays = 90;
constexpr int32_t kCommentPlayerActed = 121;
constexpr int32_t kCommentPlayerActedUpon = 120;

// Spreads the incident when the player's officer leads clan_a (side a),
// or leads clan_b and the incident is not silent; out receives the clans
// whose stance changed, else stays as given.
void SpreadForPlayer(Incident& incident, vlib::ptr_list<daimyou*>& out);
// The spread from one side (side_a 1: clan_a acted with delta, else
// clan_b with -delta) to every clan that takes notice (and, when out is
// not empty, is listed in it). out is replaced by the clans whose stance
// changed, in clan order.
void SpreadImpression(Incident& incident, vlib::ptr_list<daimyou*>& out, int32_t side_a);
// The spread to the given observers: each takes the impression unless it
// already holds a stronger one of the same sign; the clans whose stance
// changed are returned in out (unsorted) and the one most affected (by
// trust, then stance, then nearness) comments.
void SpreadImpressionAmong(Incident& incident, const vlib::ptr_list<daimyou*>& observers,
                           vlib::ptr_list<daimyou*>& out, int32_t side_a);

// One observer whose stance changed, as it competes to comment: its trust
// on its side of the relation, its new stance and the distance from its
// home castle's district to the acting clan's.
struct CommentCandidate {
  daimyou* clan = nullptr;
  int32_t trust = 0;
  int32_t stance = 0;
  int32_t distance = 0;
};
// Whether the candidate is more affected than the best so far: with side_a
// the lower trust, then the lower stance; otherwise the higher trust, then
// the higher stance; then the nearer one. Against no best yet (trust 101
// with side_a, else -1) any candidate is.
bool IsMoreAffected(const CommentCandidate& candidate, const CommentCandidate& best, int32_t side_a);
