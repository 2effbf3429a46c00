#pragma once
// A clan lord's successor, the log entry of an officer who comes into
// play, the kin told of what befell a relative, the memories officers keep
// of one another, and the remarks a clan's officers make about an officer.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class daimyou;

// ---- Succession ----
// The heir of the leaving lord: the proposed one, else the best of the
// given candidates (none given: his clan's heir candidates); the player
// picks his own, and without any the player's game is over. A computer
// clan always gets one (a son is made when no one is left). Without a
// given list the succession is logged and the clan handed over. Null for
// an invalid lord, a clan that is ending, or no heir.
bushou* ChooseSuccessor(bushou* lord, bushou* heir, const vlib::ptr_list<bushou*>* candidates);
// The clan's heir candidates for the lord: its officers who are his kin.
int32_t ListHeirCandidates(bushou* lord, daimyou* clan, vlib::ptr_list<bushou*>& out, int32_t flag);
// Drops the unfit (invalid, not serving, women, the lord) and orders the
// rest, best first.
void FilterHeirCandidates(bushou* lord, vlib::ptr_list<bushou*>& list);

// ---- Kin ----
// His 5-bit type code (flag bits 6-10).
int32_t GetTypeCode(const bushou* officer);
// The relatives of the officer in his clan remember what the source did to
// him (skip: officers left out, or null).
void NotifyKin(bushou* source, bushou* officer, const vlib::ptr_list<bushou*>* skip);
// (The memories themselves, RecordOfficerMemory: officer_memories.h.)

// ---- Clan remarks ----
struct ClanRemarkRule {
  int32_t speaker;        // officer index, -1 any
  int32_t types[3];       // speaker type codes, -1 none (all -1: any type)
  int32_t position;       // 0 the lord, 1 not the lord, 2 either
  int32_t conditions[3];  // remark conditions, -1 none
  int32_t message;        // 0: an empty rule
};
inline constexpr int32_t kClanRemarkRules = 96;
extern const ClanRemarkRule ClanRemarkTable[kClanRemarkRules];
// The first member of the clan a rule lets remark on the officer: the
// text and the speaker (empty text and none first); 1 when one did.
int32_t PickClanRemark(bushou* officer, daimyou* clan, const char16_t** text, bushou** speaker);
// The same remark posted to the message log about the speaker.
int32_t PostClanRemark(bushou* officer, daimyou* clan);
