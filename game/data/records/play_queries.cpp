#include "game/data/records/play_queries.h"

#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/rules_fields.h"

// ---- Play data ----

bushou* GetPlayerEntry(const play_data& p) { return p.player; }

daimyou* GetPlayerRelated(const play_data& p) {
  bushou* officer = GetPlayerEntry(p);
  return IsValidPtr(officer) && IsClanLord(officer) ? officer->GetClan() : nullptr;
}

gundan* GetPlayerRefTarget(const play_data& p) {
  bushou* officer = GetPlayerEntry(p);
  return IsValidPtr(officer) && IsCorpsLeader(officer) ? officer->corps.Get() : nullptr;
}

castle* GetPlayerCastle(const play_data& p) {
  bushou* officer = GetPlayerEntry(p);
  return IsValidPtr(officer) ? officer->GetCastle() : nullptr;
}

castle* GetPendingCastle(const play_data& p) { return PendingCastle(p); }

bool TestConditionBit(const play_data& p, int32_t n) {
  if (static_cast<uint32_t>(n) >= 32) return false;
  return ((static_cast<uint32_t>(ConditionWord(p)) >> n) & 1u) != 0;
}

vlib::ptr_list<daimyou*>* GetClanList(play_data& p) { return &p.clans; }

bool IsLedByPlayer(const gundan* corps) {
  const bushou* player = GetPlayerBushou();
  return corps != nullptr && player != nullptr && corps->leader == player;
}
