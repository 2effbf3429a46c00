#include "game/data/records/impression_spread.h"

#include <vector>

#include "game/data/database/log_data.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/province_values.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/world_access.h"
#include "game/system/msg_tag_expander.h"

namespace {

constexpr int32_t kImpressionLimit = 5;

// The district of the clan's home castle; null without one.
const province* HomeDistrict(const daimyou* clan) {
  const castle* home = clan != nullptr ? clan->home_castle : nullptr;
  const CWorldDatabase* world = GetWorldDatabase();
  return home != nullptr && world != nullptr ? world->GetProvince(home->province_index) : nullptr;
}

// The observer already holds a stronger impression of the same sign.
bool HoldsStronger(int32_t impression, int32_t change) {
  return (impression < 0 && change < 0 && impression < change) || (impression > 0 && change > 0 && impression > change);
}

}  // namespace

bool IsMoreAffected(const CommentCandidate& candidate, const CommentCandidate& best, int32_t side_a) {
  if (candidate.trust != best.trust) return side_a != 0 ? candidate.trust < best.trust : candidate.trust > best.trust;
  if (candidate.stance != best.stance) {
    return side_a != 0 ? candidate.stance < best.stance : candidate.stance > best.stance;
  }
  return candidate.distance < best.distance;
}

void SpreadImpressionAmong(Incident& incident, const vlib::ptr_list<daimyou*>& observers,
                           vlib::ptr_list<daimyou*>& out, int32_t side_a) {
  daimyou* acting = side_a != 0 ? incident.clan_a : incident.clan_b;
  const int32_t change = side_a != 0 ? incident.delta : -incident.delta;
  const GameDate* today = Today();
  GameDate until;
  until.FromDays((today != nullptr ? DateToDays(*today) : 0) + kImpressionDays);
  until.hour = 0;
  const province* actingHome = HomeDistrict(acting);
  out.clear();
  CommentCandidate best;
  best.trust = side_a != 0 ? 101 : -1;
  for (auto* n = observers.begin(); n != nullptr; n = n->next) {
    daimyou* q = vlib::ptr_list<daimyou*>::value(n);
    if (q == nullptr || q == incident.clan_a || q == incident.clan_b) continue;
    gaikou_relation* relation = GetRelation(acting, q, 1);
    if (relation == nullptr) continue;
    const int32_t side = relation->GetSideOf(q);
    const int32_t before = relation->GetStance(side);
    if (HoldsStronger(relation->impression, change)) continue;
    if (change >= -kImpressionLimit && change <= kImpressionLimit) relation->impression = static_cast<int8_t>(change);
    relation->impression_until = until;
    const int32_t after = relation->GetStance(side);
    if (after == before) continue;
    out.push_back(q);
    CommentCandidate candidate{q, relation->GetTrust(side), after, DistanceTo(HomeDistrict(q), actingHome)};
    if (IsMoreAffected(candidate, best, side_a)) best = candidate;
  }
  incident.commenter = IsValidPtr(best.clan) ? GetOwnerObject(best.clan) : nullptr;
  if (best.clan == nullptr) return;
  MsgArgs args;
  args.objects[0] = acting;
  args.objects[1] = incident.clan_a;
  args.objects[2] = incident.clan_b;
  args.objects[3] = incident.commenter;
  WriteLogRecord(side_a != 0 ? kCommentPlayerActed : kCommentPlayerActedUpon, args, GetOwnerObject(best.clan),
                 GetPlayerBushou());
}

void SpreadImpression(Incident& incident, vlib::ptr_list<daimyou*>& out, int32_t side_a) {
  const daimyou* acting = side_a != 0 ? incident.clan_a : incident.clan_b;
  const CWorldDatabase* world = GetWorldDatabase();
  vlib::ptr_list<daimyou*> observers;
  if (world != nullptr) {
    for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
      daimyou* e = vlib::ptr_list<daimyou*>::value(n);
      if (e == nullptr || e == acting || !Notices(acting, e, 0)) continue;
      if (!out.empty() && !out.contains(e)) continue;
      observers.push_back(e);
    }
  }
  SpreadImpressionAmong(incident, observers, out, side_a);
  SortClans(out);
}

void SpreadForPlayer(Incident& incident, vlib::ptr_list<daimyou*>& out) {
  const bushou* lordA = incident.clan_a != nullptr ? incident.clan_a->lord : nullptr;
  const bushou* lordB = incident.clan_b != nullptr ? incident.clan_b->lord : nullptr;
  if (lordA != nullptr && IsPlayerBushou(lordA)) {
    SpreadImpression(incident, out, 1);
  } else if (lordB != nullptr && IsPlayerBushou(lordB) && incident.silent == 0) {
    SpreadImpression(incident, out, 0);
  }
}
