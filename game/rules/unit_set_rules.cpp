#include "game/rules/unit_set_rules.h"

#include <algorithm>

#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"
#include "game/rules/record_accessors.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/unit.h"
#include "game/rules/road_geometry.h"
#include "game/rules/strategy_rules.h"
#include "game/rules/unit_lifecycle.h"
#include "game/rules/unit_position.h"
#include "game/system/game_options.h"

void AddKnownCastle(unit* army, castle* target) {
  if (army == nullptr || !IsValidPtr(target) || army->list_g.size() > 9 || army->list_g.contains(target)) return;
  army->list_g.push_back(target);
}

void CountUnitsOnRoad(const std::vector<unit*>& units, const kind34* road, int32_t& counter, int32_t limit) {
  for (const unit* u : units) {
    if (counter >= limit) return;
    if (IsValidUnit(u) && !IsInDistrict(u) && u->link == road) ++counter;
  }
}

void CollectStackMates(const unit* army, const std::vector<unit*>& units, std::vector<unit*>& out) {
  if (army == nullptr) return;
  for (unit* u : units) {
    if (u == army || !IsValidUnit(u)) continue;
    if (u->cell[0] == army->cell[0] && u->cell[1] == army->cell[1] && GetCommandClan(u) == GetCommandClan(army)) {
      out.push_back(u);
    }
  }
}

void SplitCaptives(const std::vector<bushou*>& captives, const daimyou* clan, int32_t mode,
                   std::vector<bushou*>& refusing, std::vector<bushou*>& special) {
  const int32_t minor = SystemData::GetInstance().GetCurrentOptions().Get(5);
  for (bushou* c : captives) {
    if (c == nullptr) continue;
    if (!WillServe(c, clan, mode, 0)) refusing.push_back(c);
    if ((c->flags & (1ull << 21)) != 0 || (GetAge(c) < 16 && minor != 2)) special.push_back(c);
  }
}

bool CanEscape(const unit* army, const daimyou* clan) {
  if (!IsValidUnit(army) || !IsInDistrict(army) || GetCommandClan(army) != clan || !IsPincered(army)) return false;
  const province* before = army->previous_province;
  if (before != nullptr && CanPassRoad(army, before)) return true;
  const province* here = army->current_province;
  if (here == nullptr || IsClaimableBy(here, GetCommandClan(army))) return false;
  for (auto* n = here->edges.begin(); n != nullptr; n = n->next) {
    const province* next = here->GetEdge(n).neighbour;
    if (next != before && IsValidPtr(next) && CanPassRoad(army, next)) return true;
  }
  return false;
}

void CollectHostileUnits(const daimyou* clan, const std::vector<unit*>& units, std::vector<unit*>& out) {
  for (unit* u : units) {
    if (IsValidUnit(u) && AreAtWar(GetCommandClan(u), clan)) out.push_back(u);
  }
}

void CollectClanUnits(const daimyou* clan, const std::vector<unit*>& units, std::vector<unit*>& out) {
  for (unit* u : units) {
    if (IsValidUnit(u) && GetCommandClan(u) == clan) out.push_back(u);
  }
}

void UnitGroup::AddFollower(unit* army, unit* other) {
  if (army == nullptr || other == army || !IsValidUnit(other)) return;
  std::list<WeakRef<unit>>& followers = army->battle_group.units;
  if (std::any_of(followers.begin(), followers.end(), [other](const WeakRef<unit>& r) { return r.Get() == other; })) {
    return;
  }
  WeakRef<unit> r;
  r.Set(other);
  followers.push_back(r);
}

bool IsPlayerArmyNearCastle(const castle* target) {
  const bushou* player = GetPlayerBushou();
  const daimyou* clan = player != nullptr ? player->GetClan() : nullptr;
  if (target == nullptr || !IsValidPtr(clan) || clan->lord != player) return false;
  const gundan* first = clan->GetFirstCorps();
  if (!IsValidPtr(first)) return false;
  auto near = [target](const castle* home) {
    if (home == nullptr) return false;
    if (home == target) return true;
    for (const castle* n : target->neighbours) {
      if (n == home && IsValidPtr(n)) return true;
    }
    return false;
  };
  for (auto* c = first->castle_list.begin(); c != nullptr; c = c->next) {
    const castle* base = vlib::ptr_list<castle*>::value(c);
    if (base == nullptr) continue;
    for (const WeakRef<unit>& r : base->unit_list) {
      const unit* u = r.Get();
      if (!IsValidUnit(u)) continue;
      const province* here = u->current_province;
      if (IsValidPtr(here) && near(here->home_castle)) return true;
    }
  }
  return false;
}

bool DissolveClanUnitsInArea(const std::vector<province*>& area, const daimyou* clan) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || clan == nullptr) return false;
  std::vector<const province*> districts;
  for (const province* d : area) {
    if (d == nullptr) continue;
    if (const castle* seat = d->castle_here; IsValidPtr(seat)) {
      for (auto* n = seat->controlled_provinces.begin(); n != nullptr; n = n->next) {
        districts.push_back(vlib::ptr_list<province*>::value(n));
      }
    } else {
      districts.push_back(d);
    }
  }
  std::vector<unit*> leaving;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    unit* u = vlib::ptr_list<unit*>::value(n);
    if (!IsValidUnit(u) || std::find(districts.begin(), districts.end(), u->current_province) == districts.end()) {
      continue;
    }
    const gundan* corps = GetCommandingCorps(u);
    if (corps == nullptr) {
      const castle* base = GetStationCastle(u);
      corps = base != nullptr ? base->corps.Get() : nullptr;
    }
    if (corps != nullptr && corps->clan == clan) leaving.push_back(u);
  }
  for (unit* u : leaving) DissolveUnit(u, 4, 0);
  return !leaving.empty();
}
