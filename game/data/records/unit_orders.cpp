#include "game/data/records/unit_orders.h"

#include <algorithm>
#include <vector>

#include "game/base/object_ref.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/data/records/unit_membership.h"

namespace {

// The order kind of an attack on a target.
constexpr uint8_t kAttackOrder = 9;

template <class F>
bool AnyDeployedUnit(const province* district, F f) {
  if (!IsValidPtr(district)) return false;
  for (const WeakRef<unit>& entry : district->armies_here) {
    const unit* army = entry.Get();
    if (army != nullptr && army->IsDeployed() && f(*army)) return true;
  }
  return false;
}

int32_t CurrentOrder(const unit& army) { return std::clamp(army.route_plan.count, 0, 7); }

daimyou* OwnerOf(const province* district) {
  return district->controlling_castle != nullptr ? district->controlling_castle->GetOwnerClan() : nullptr;
}

}  // namespace

void TransferToCorps(bushou* officer, gundan* corps, castle* target) {
  if (!IsValidPtr(officer)) return;
  if (officer->corps.Get() != nullptr && officer->corps.Get() == corps) return;
  castle* own = officer->GetCastle();
  castle* to = nullptr;
  if (IsValidPtr(own) && own->corps.Get() == corps) {
    to = own;
  } else if (IsValidPtr(target)) {
    to = target;
  } else {
    to = corps != nullptr ? CorpsBaseCastle(*corps) : nullptr;
  }
  MoveToCastle(officer, to, 0);
  unit* army = officer->location.GetUnit();
  if (army != nullptr && army->GetEntryLeader() == officer) {
    army->MoveToCastle(to);
    return;
  }
  RemoveFromGroup(officer, 0, 0);
  // Mode 0: his duty, his subtype-1 duty and his proposal.
  ReleaseOptions leave;
  leave.leave[1] = 1;
  leave.leave[5] = 1;
  leave.leave[6] = 1;
  ReleasePosts(officer, leave);
}

void TakeOutOfUnit(vlib::ptr_list<bushou*>& list, bushou* officer) {
  unit* army = officer != nullptr ? officer->location.GetUnit() : nullptr;
  if (army != nullptr && army->IsDeployed()) {
    if (army->officers.size() == 1) {
      army->Decide(5, 0);
    } else {
      RemoveFromGroup(officer, 1, 0);
    }
  }
  list.push_back(officer);
}

bool HasUnitOrderOn(const ObjectRef& ref, const province* district) {
  return AnyDeployedUnit(district, [&ref](const unit& army) {
    for (int32_t i = 0; i <= CurrentOrder(army); ++i) {
      const RoutePlan::Step& step = army.route_plan.steps[i];
      if (step.flag == kAttackOrder && step.target == ref) return true;
    }
    return false;
  });
}

bool HasUnitAttackingCastle(const castle* target, const province* district) {
  if (target == nullptr) return false;
  return AnyDeployedUnit(district, [target](const unit& army) {
    const RoutePlan::Step& step = army.route_plan.steps[CurrentOrder(army)];
    if (step.flag != kAttackOrder || step.target.Kind() != ObjectRefKindId::Castle) return false;
    if (step.target.GetCastle() != target) return false;
    return AreAtWar(target->GetOwnerClan(), UnitClan(&army));
  });
}

int32_t CollectRouteStarts(const province* target, vlib::ptr_list<province*>& list, const unit* army) {
  if (army == nullptr) return 0;
  if (army->current_province == target) return 1;
  const province* last = nullptr;
  for (auto* n = army->list_d.begin(); n != nullptr; n = n->next) last = vlib::ptr_list<province*>::value(n);
  if (last != nullptr && last == target) return 1;
  if (army->link != nullptr) {
    const daimyou* owner = UnitClan(army);
    for (province* end : army->link->ends) {
      if (end != nullptr && !AreAtWar(OwnerOf(end), owner)) list.push_back(end);
    }
  }
  if (list.empty()) list.push_back(army->current_province);
  return 0;
}

bool IsCastleReachableFor(daimyou* a, daimyou* b, castle* target) {
  std::vector<castle*> found;
  WorldAi().RunCastleQuery(target, a, b, found);
  if (found.empty()) return false;
  for (castle* c : found) {
    if (c == nullptr || c->GetIndex() >= castle::kCapacity || c->corps.Get() == nullptr) continue;
    if ((c->flags & 1u) == 0) continue;
    if (WorldAi().ArmyMarginAroundCastle(c, 0) < 0) return false;
  }
  return true;
}
