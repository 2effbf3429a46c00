#include "game/rules/unit_helpers.h"

#include <vector>

#include "game/data/database/world_lookups.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/rules/record_accessors.h"
#include "game/rules/unit_movement.h"
#include "game/rules/unit_orders_run.h"
#include "game/rules/unit_position.h"

int32_t TravelStep(unit* army) {
  const ObjectRef target = UnitOrderStack::TopTarget(army);
  if (!target.IsValid()) return 0;
  if (target.Kind() != ObjectRefKindId::Unit) {
    const province* place = target.GetProvince();
    if (!IsValidPtr(place) || IsStoppedIn(army, place)) return 1;
    bool onWay = false;
    for (auto* n = army->stored_list.begin(); n != nullptr && !onWay; n = n->next) onWay = n->value == place;
    if (army->stored_list.empty() || !onWay) PlanRoute(army, target);
  }
  PushMoveLeg(army);
  return 2;
}

bool CanClaimHere(const unit* army, bool ignoreRoute) {
  if (!IsInDistrict(army)) return false;
  const daimyou* clan = GetCommandClan(army);
  const province* here = army->current_province;
  if (!IsValidPtr(clan) || !IsValidPtr(here)) return false;
  if (IsValidCastle(here->castle_here) || !IsClaimableBy(here, clan)) return false;
  if (ignoreRoute) return true;
  const province* next = GetNextWaypoint(army);
  return !(IsValidPtr(next) && !IsClaimableBy(next, clan) && next == army->previous_province);
}

bool MaySuppressUnrestHere(const unit* army) {
  if (!IsValidUnit(army) || !IsInDistrict(army)) return false;
  const province* here = army->current_province;
  if (!IsValidPtr(here)) return false;
  const castle* holding = here->controlling_castle;
  if (!IsValidPtr(holding) || holding->GetOwnerClan() != GetCommandClan(army)) return false;
  return here->HasCondition(4) != 0 || here->HasCondition(7) != 0;
}

void PruneDeadTargets(unit* army) {
  if (army == nullptr) return;
  std::vector<ObjectRef> dead;
  for (auto* n = army->queued_targets.begin(); n != nullptr; n = n->next) {
    if (!n->value.IsValid()) dead.push_back(n->value);
  }
  for (const ObjectRef& ref : dead) army->queued_targets.remove(ref);
  if (army->target.kind != 0 && !army->target.IsValid()) {
    army->target.Clear();
    army->stored_list.Release();
  }
}

void SetUnitTarget(unit* army, const ObjectRef& target) {
  if (army == nullptr) return;
  if (army->target.kind != 0) army->queued_targets.push_back(army->target);
  army->target = target;
}

bool IsStoppedIn(const unit* army, const province* district) {
  if (!IsValidUnit(army) || district == nullptr || army->current_province != district || !IsInDistrict(army)) {
    return false;
  }
  const auto* first = army->stored_list.begin();
  if (first == nullptr) return true;
  const void* last = nullptr;
  int32_t count = 0;
  for (const auto* n = first; n != nullptr; n = n->next) {
    last = n->value;
    ++count;
  }
  return last != district || (count == 1 && first->value == army->current_province);
}
