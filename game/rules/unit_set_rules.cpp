#include "game/rules/unit_set_rules.h"

#include <algorithm>

#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/unit.h"
#include "game/rules/road_geometry.h"
#include "game/rules/strategy_rules.h"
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
