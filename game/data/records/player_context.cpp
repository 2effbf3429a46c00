#include "game/data/records/player_context.h"

#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"

namespace {

const play_data* PlayData() {
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->play_data : nullptr;
}

bushou* FallbackAdviser() {
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetBushou(kFallbackAdviser) : nullptr;
}

bool Valid(const bushou* officer) { return officer != nullptr && officer->IsValid(); }

bool Lists(const vlib::ptr_list<bushou*>* list, const bushou* officer) {
  if (list == nullptr) return false;
  for (auto* n = list->begin(); n != nullptr; n = n->next) {
    if (vlib::ptr_list<bushou*>::value(n) == officer) return true;
  }
  return false;
}

}  // namespace

bushou* GetPlayerBushou() {
  const play_data* play = PlayData();
  return play != nullptr ? GetPlayerEntry(*play) : nullptr;
}

bool IsPlayerBushou(const bushou* officer) {
  const bushou* player = GetPlayerBushou();
  return player != nullptr && officer == player;
}

daimyou* GetPlayerClan() {
  const bushou* officer = GetPlayerBushou();
  return officer != nullptr ? officer->GetClan() : nullptr;
}

gundan* GetPlayerCorps() {
  const bushou* officer = GetPlayerBushou();
  return Valid(officer) ? officer->corps.Get() : nullptr;
}

daimyou* GetPlayerLordClan() {
  const play_data* play = PlayData();
  return play != nullptr ? GetPlayerRelated(*play) : nullptr;
}

gundan* GetPlayerLedCorps() {
  const play_data* play = PlayData();
  return play != nullptr ? GetPlayerRefTarget(*play) : nullptr;
}

bushou* GetPlayerClanLord() {
  const daimyou* clan = GetPlayerClan();
  return clan != nullptr ? clan->lord : nullptr;
}

castle* GetPlayerCastle() {
  const play_data* play = PlayData();
  return play != nullptr ? GetPlayerCastle(*play) : nullptr;
}

castle* GetPlayerCastleIfLord() {
  const bushou* officer = GetPlayerBushou();
  if (!Valid(officer) || !IsCastleLord(officer)) return nullptr;
  return officer->GetCastle();
}

// ---- Adviser ----

bushou* GetAdviser(const bushou* officer, const vlib::ptr_list<bushou*>* exclude,
                   const vlib::ptr_list<bushou*>* candidates) {
  if (!Valid(officer) || !IsCorpsLeader(officer)) return FallbackAdviser();
  const gundan* corps = officer->corps.Get();
  if (!IsValidPtr(corps)) return FallbackAdviser();
  return PickAdviser(corps, exclude, candidates);
}

bushou* GetPlayerAdviser() { return GetAdviser(GetPlayerBushou(), nullptr, nullptr); }

uint32_t AdviserKey(const bushou* candidate) {
  const play_data* play = PlayData();
  const int32_t year = play != nullptr ? play->current_date.year : 0;
  int32_t served = year - candidate->service_date.year;
  if (served < 0) served = 0;
  served += 1;
  const uint32_t wisdom =
      static_cast<uint32_t>(GetAbility(candidate, 2, 0) + GetAbility(candidate, 3, 0)) & 0x7FFFu;
  return (served >= 3 ? 0x80000000u : 0u) | (wisdom << 16) | (static_cast<uint32_t>(served) & 0xFFFFu);
}

bushou* PickAdviser(const gundan* corps, const vlib::ptr_list<bushou*>* exclude,
                    const vlib::ptr_list<bushou*>* candidates) {
  if (!IsValidPtr(corps)) return FallbackAdviser();
  const CWorldDatabase* world = GetWorldDatabase();
  const bushou* leader = corps->leader;
  bushou* best = nullptr;
  uint32_t bestKey = 0;
  auto consider = [&](bushou* candidate) {
    if (!Valid(candidate)) return;
    const int32_t range = world != nullptr ? world->GetBushouRange(candidate) : -1;
    if (range == 1 || range == 3) return;
    if (IsValidPtr(candidate->GetTribe()) || candidate == leader) return;
    if (Lists(exclude, candidate)) return;
    // Walking his own corps, the leader's elders are passed over: the
    // adviser is not a relative he looks down on.
    if (candidates == nullptr && IsJuniorKin(candidate, leader, 0)) return;
    const uint32_t key = AdviserKey(candidate);
    if (key > bestKey) {
      best = candidate;
      bestKey = key;
    }
  };
  if (candidates != nullptr) {
    for (auto* n = candidates->begin(); n != nullptr; n = n->next) consider(vlib::ptr_list<bushou*>::value(n));
  } else {
    for (auto* c = corps->castle_list.begin(); c != nullptr; c = c->next) {
      const castle* at = vlib::ptr_list<castle*>::value(c);
      if (at == nullptr) continue;
      for (auto* n = at->staff[0].begin(); n != nullptr; n = n->next) consider(vlib::ptr_list<bushou*>::value(n));
    }
  }
  return best != nullptr ? best : FallbackAdviser();
}

daimyou* GetTopIshinClan(int32_t include_player) {
  const CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return nullptr;
  const daimyou* left_out = include_player != 0 ? nullptr : GetPlayerLordClan();
  // The first of the highest prestige in world order: what a stable sort by
  // prestige puts first.
  daimyou* top = nullptr;
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    daimyou* clan = vlib::ptr_list<daimyou*>::value(n);
    if (clan == nullptr || (left_out != nullptr && clan == left_out)) continue;
    if (top == nullptr || clan->prestige > top->prestige) top = clan;
  }
  return top;
}
