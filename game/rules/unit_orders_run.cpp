#include "game/rules/unit_orders_run.h"

#include <algorithm>
#include <vector>

#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_siege.h"
#include "game/data/records/province_values.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/province.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_access.h"
#include "game/rules/engagement_services.h"
#include "game/rules/siege_services.h"
#include "game/rules/record_accessors.h"
#include "game/rules/record_validity.h"
#include "game/rules/unit_helpers.h"
#include "game/rules/unit_movement.h"
#include "game/rules/unit_position.h"

namespace {

const ObjectRef& EmptyRef() {
  static const ObjectRef empty;
  return empty;
}

int32_t Hour() {
  const play_data* p = CurrentPlayData();
  return p != nullptr ? static_cast<int8_t>(p->hour_counter) : 0;
}

daimyou* OwnerOf(const unit* army) { return GetCommandClan(army); }

bool Hostile(const daimyou* a, const daimyou* b) { return AreAtWar(a, b); }

void PushHere(unit* army, int32_t type) {
  ObjectRef here;
  if (army->current_province != nullptr) here.SetProvince(army->current_province);
  UnitOrderStack::Push(army, type, army->current_province != nullptr ? &here : nullptr);
}

constexpr uint32_t kSuppressing = 0x2000;

bool IsEngaged(const unit* army) {
  const kind35* engagement = army->GetEngagement();
  return engagement != nullptr && IsValidPtr(engagement);
}


int32_t HandleGather(unit* army) {
  BattleGroup& group = army->battle_group;
  if (!IsValidPtr(group.district) || group.units.empty()) {
    UnitOrderStack::Pop(army);
    return false;
  }
  if (group.district != army->current_province || !IsInDistrict(army)) {
    PushMoveLeg(army);
    return false;
  }
  for (const WeakRef<unit>& ref : group.units) {
    const unit* member = ref.Get();
    if (IsValidUnit(member) && (member->current_province != group.district || !IsInDistrict(member))) return true;
  }
  for (const WeakRef<unit>& ref : group.units) {
    unit* member = ref.Get();
    if (!IsValidUnit(member) || member == army) continue;
    member->battle_group.district = nullptr;
    member->battle_group.units.clear();
    if (UnitOrderStack::TopType(member) == UnitOrder::Gather) UnitOrderStack::Pop(member);
  }
  group.district = nullptr;
  group.units.clear();
  return false;
}

bool HandleClaimDistrict(unit* army) {
  const ObjectRef target = UnitOrderStack::TopTarget(army);
  province* place = target.GetProvince();
  if (!IsAtRef(army, target)) {
    PushMoveLeg(army);
    return false;
  }
  daimyou* owner = OwnerOf(army);
  if (IsInDistrict(army) && (!IsValidPtr(owner) || !IsValidPtr(place) || IsValidCastle(place->castle_here) ||
                             !IsClaimableBy(place, owner))) {
    UnitOrderStack::Pop(army);
    return false;
  }
  if (IsEngaged(army)) return true;
  if (place != nullptr) {
    bool claimantHere = false;
    if (IsValidPtr(place->clan)) {
      for (const WeakRef<unit>& ref : place->armies_here) {
        const unit* u = ref.Get();
        if (IsValidUnit(u) && u->current_province == place && GetCorpsClan(u) == place->clan) claimantHere = true;
      }
    }
    if (!claimantHere) place->clan = owner;
  }
  if (Hour() >= GetScriptParam(2968)) return true;
  ShowTutorialAtUnit(army, 71, true);
  ResolveDistrictSiege(place, army);
  if (place != nullptr && IsValidPtr(place->controlling_castle) && place->controlling_castle->GetOwnerClan() == owner) {
    UnitOrderStack::Pop(army);
  }
  return true;
}

bool HandleAttackCastleOnWay(unit* army) {
  const ObjectRef target = UnitOrderStack::TopTarget(army);
  castle* c = target.GetCastle();
  const province* district = c != nullptr && IsValidCastle(c) ? CastleDistrict(c) : nullptr;
  if (!IsValidPtr(district) || !IsValidCastle(c) || !Hostile(OwnerOf(army), c->GetOwnerClan())) {
    UnitOrderStack::Pop(army);
    return false;
  }
  const province* heading = IsRoadStateComplete(army) ? GetHeadingPlace(army, army->link) : nullptr;
  if (heading == district) {
    const int32_t answer = CheckCastleApproach(army, c);
    if (answer == 0) {
      if (IsEngaged(army)) return true;
      if (IsValidPtr(district->clan) && district->clan != OwnerOf(army)) return true;
      UnitOrderStack::Push(army, UnitOrder::AttackCastle, &target);
      return false;
    }
    if (answer != 3) return true;
  }
  PushMoveLeg(army);
  return false;
}

bool HandleSuppressUnrest(unit* army) {
  if (!MaySuppressUnrestHere(army)) {
    UnitOrderStack::Pop(army);
    return false;
  }
  if (Hour() >= GetScriptParam(2968)) return true;
  int64_t total = 0;
  ObjectRef here;
  here.SetProvince(army->current_province);
  std::vector<unit*> force;
  for (const WeakRef<unit>& ref : army->visited) force.push_back(ref.Get());
  if (std::find(force.begin(), force.end(), army) == force.end()) force.push_back(army);
  for (unit* u : force) {
    if (!IsValidUnit(u) || (u != army && (u->flags & kUnitActed) != 0) || !MaySuppressUnrestHere(u)) continue;
    total += UnitTroops(*u);
    u->flags |= kUnitActed;
    if (UnitOrderStack::TopType(u) != UnitOrder::SuppressUnrest) UnitOrderStack::Push(u, UnitOrder::SuppressUnrest, &here);
  }
  province* here2 = army->current_province;
  const int32_t strength = GetScriptParam2(976, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)),
                                           here2->GetIndex());
  const int32_t left = std::max(0, static_cast<int32_t>(here2->event_countdown) - std::max(0, strength));
  here2->event_countdown = static_cast<uint8_t>(left);
  here2->state_flags |= kSuppressing;
  if (left == 0) {
    here2->state_flags &= ~kSuppressing;
    WorldBattle().PushMapEffect(99, here2->map_position);
    if (here2->HasCondition(4) != 0) ClearStateFlag5(here2, 0);
  }
  return true;
}

// The district holding the castle is marked as attacked by the unit's
// clan, unless another clan's siege there holds.
void StartCastleAttack(unit* army, castle* target) {
  province* district = CastleDistrict(target);
  if (district == nullptr) return;
  if (IsValidPtr(district->clan) && district->clan != OwnerOf(army) && IsCastleBesieged(target, 0) != 0) return;
  district->clan = OwnerOf(army);
}

struct SortKey {
  unit* army;
  int32_t index;
  int32_t primary;
  int32_t state;
  int32_t segment;
  int32_t far;
  float progress;
};

}  // namespace

// ---- The stack ----

namespace UnitOrderStack {

void Push(unit* army, int32_t type, const ObjectRef* target) {
  if (army == nullptr) return;
  RoutePlan& plan = army->route_plan;
  if (plan.count >= 7 || plan.count < 0) return;
  ++plan.count;
  RoutePlan::Step& step = plan.steps[plan.count];
  step.flag = static_cast<uint8_t>(type);
  step.target = target != nullptr ? *target : ObjectRef();
}

void Pop(unit* army) {
  if (army != nullptr && army->route_plan.count > 0) --army->route_plan.count;
}

int32_t Top(const unit* army) { return army != nullptr ? std::clamp(army->route_plan.count, 0, 7) : 0; }

int32_t TopType(const unit* army) { return army != nullptr ? army->route_plan.steps[Top(army)].flag : static_cast<int32_t>(UnitOrder::None); }

const ObjectRef& TopTarget(const unit* army) {
  return army != nullptr ? army->route_plan.steps[Top(army)].target : EmptyRef();
}

}  // namespace UnitOrderStack

void PushMoveLeg(unit* army) {
  const ObjectRef target = UnitOrderStack::TopTarget(army);
  UnitOrderStack::Push(army, UnitOrder::MoveLeg, &target);
}

// ---- The hourly run ----

void RunUnitOrdersNow(unit* army) {
  if (!IsValidUnit(army)) return;
  PruneDeadTargets(army);
  // A stack-mate's work may mark the unit as having acted meanwhile.
  const bool actedBefore = (army->flags & kUnitActed) != 0;
  for (int32_t call = 0; call < 100; ++call) {
    if (ProcessTopOrder(army) || (!actedBefore && (army->flags & kUnitActed) != 0)) {
      if (IsValidUnit(army)) army->flags |= kUnitActed;
      return;
    }
    if (!IsValidUnit(army)) return;
  }
}

void RunUnitOrdersHourly() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  const int32_t period = std::max(1, GetScriptParam(2968));
  const int32_t slot = Hour() % period;
  std::vector<unit*> snapshot;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) snapshot.push_back(vlib::ptr_list<unit*>::value(n));
  std::vector<SortKey> batch;
  batch.reserve(snapshot.size());
  for (unit* army : snapshot) {
    if (!IsValidUnit(army)) continue;
    SortKey key{army, army->GetIndex(), 0, UnitStateNumber(*army), 5000, 0, 0.0f};
    if (IsInDistrict(army)) {
      if (!IsValidPtr(army->current_province)) continue;
      key.primary = army->current_province->GetIndex();
    } else {
      province* far = GetHeadingPlace(army, army->link);
      if (army->link == nullptr || !army->link->IsValid() || !IsValidPtr(far)) continue;
      key.primary = 1883;
      key.segment = IndexOf(army->link);
      key.far = far->GetIndex();
      key.progress = army->road_distance;
    }
    const int32_t value = key.primary == 1883 ? key.segment : key.primary;
    if (value % period != slot) continue;
    if ((army->flags & kUnitSkipRun) != 0) {
      army->flags &= ~kUnitSkipRun;
      continue;
    }
    army->flags &= ~kUnitActed;
    batch.push_back(key);
  }
  std::stable_sort(batch.begin(), batch.end(), [](const SortKey& a, const SortKey& b) {
    if (a.primary != b.primary) return a.primary < b.primary;
    if (a.primary != 1883) return a.state < b.state;
    if (a.segment != b.segment) return a.segment < b.segment;
    if (a.far != b.far) return a.far < b.far;
    if (a.progress != b.progress) return a.progress > b.progress;
    return a.index < b.index;
  });
  for (const SortKey& key : batch) {
    unit* army = key.army;
    if (!IsValidUnit(army) || (army->flags & kUnitActed) != 0) continue;
    if ((army->flags & kUnitSkipRun) != 0) {
      army->flags &= ~kUnitSkipRun;
      continue;
    }
    RunUnitOrdersNow(army);
  }
}

bool ProcessTopOrder(unit* army) {
  if (PrecheckTopOrder(army)) return !IsValidUnit(army);
  if (!IsValidUnit(army)) return false;
  const int32_t type = UnitOrderStack::TopType(army);
  switch (type) {
    case UnitOrder::Idle:
      army->flags &= ~(0x1u | 0x4u);
      return true;
    case UnitOrder::GoTo:
      if (TravelStep(army) != 2) UnitOrderStack::Pop(army);
      return false;
    case UnitOrder::MoveLeg:
      return HandleMoveLeg(army);
    case UnitOrder::Gather:
      return HandleGather(army);
    case UnitOrder::EnterAndDisband: {
      const ObjectRef target = UnitOrderStack::TopTarget(army);
      if (!IsFriendlyTargetDistrict(army, target, false)) {
        UnitOrderStack::Pop(army);
        return false;
      }
      if (IsAtRef(army, target)) {
        ArriveAndDisband(army, target.GetProvince());
        return true;
      }
      PushMoveLeg(army);
      return false;
    }
    case UnitOrder::ClaimDistrict:
      return HandleClaimDistrict(army);
    case UnitOrder::AttackCastleOnWay:
      return HandleAttackCastleOnWay(army);
    case UnitOrder::AttackCastle: {
      ShowTutorialAtUnit(army, 9, true);
      const ObjectRef target = UnitOrderStack::TopTarget(army);
      castle* c = target.IsNull() ? nullptr : target.GetCastle();
      const int32_t answer = CheckCastleApproach(army, c);
      if (answer != 0 && answer != 4) {
        UnitOrderStack::Pop(army);
        return false;
      }
      StartCastleAttack(army, c);
      return true;
    }
    case UnitOrder::Hold: {
      const int32_t step = TravelStep(army);
      if (step == 1) return true;
      if (step == 0) UnitOrderStack::Pop(army);
      return false;
    }
    case UnitOrder::SuppressUnrest:
      return HandleSuppressUnrest(army);
    default:
      return true;
  }
}

bool PrecheckTopOrder(unit* army) {
  if (!IsValidUnit(army)) return true;
  if (kind35* engagement = army->group.object) {
    if (army->GetEngagement() != nullptr && IsValidPtr(engagement)) {
      bool listed = false;
      for (const auto& side : engagement->sides) {
        for (const WeakRef<unit>& ref : side) listed = listed || ref.Get() == army;
      }
      if (!listed) army->group.Clear();
    } else if (army->GetEngagement() != nullptr) {
      DissolveEngagement(engagement);
    }
  }
  if (!IsEngaged(army)) {
    if (EnterEngagement(army, true) != nullptr || !IsValidUnit(army)) return true;
  }
  const int32_t type = UnitOrderStack::TopType(army);
  if (type != UnitOrder::None && type != UnitOrder::ClaimDistrict && CanClaimHere(army, false) &&
      UnitOrderStack::Top(army) < 7) {
    PushHere(army, UnitOrder::ClaimDistrict);
    return true;
  }
  if (type != UnitOrder::AttackCastleOnWay && type != UnitOrder::AttackCastle && UnitOrderStack::Top(army) < 7) {
    const province* heading = GetCurrentPlace(army);
    castle* c = heading != nullptr ? heading->castle_here : nullptr;
    if (IsValidCastle(c) && CheckCastleApproach(army, c) == 0) {
      ObjectRef attack;
      attack.SetCastle(c);
      UnitOrderStack::Push(army, UnitOrder::AttackCastleOnWay, &attack);
      return true;
    }
  }
  bool holdHere = false;
  if (type == UnitOrder::Hold) {
    const ObjectRef& target = UnitOrderStack::TopTarget(army);
    holdHere = target.Kind() == ObjectRefKindId::Province ? army->current_province == target.GetProvince()
                                                            : army->current_province == nullptr;
  }
  if ((type == UnitOrder::Idle || holdHere) && MaySuppressUnrestHere(army) && UnitOrderStack::Top(army) < 7) {
    PushHere(army, UnitOrder::SuppressUnrest);
    return true;
  }
  return false;
}

void ShowTutorialAtUnit(const unit* army, int32_t id, bool onlyForPlayer) {
  const play_data* p = CurrentPlayData();
  if (p == nullptr || army == nullptr || IsTutorialShown(*p, id)) return;
  const bushou* player = GetPlayerEntry(*p);
  if (onlyForPlayer && (player == nullptr || OwnerOf(army) != player->GetClan())) return;
  WorldScreens().ShowTutorialPopUp(id);
}

// ---- Castle attacks ----

int32_t CheckCastleApproach(const unit* army, const castle* target) {
  if (!IsValidCastle(target) || !IsValidUnit(army) || !IsValidPtr(CastleDistrict(target))) return 1;
  if (!AreAtWar(OwnerOf(army), target->GetOwnerClan())) return 2;
  if (IsInDistrict(army) || !IsRoadStateComplete(army) || !IsNearCastle(army, target)) return 3;
  const unit* other = FindNearestUnitToward(army, CastleDistrict(target));
  if (other == nullptr) return 0;
  if (AreAtWar(OwnerOf(other), OwnerOf(army))) return 4;
  if (!IsInDistrict(other)) return 5;
  return 0;
}

std::set<castle*> CollectCastlesUnderAttack(bool includeEngaged) {
  std::set<castle*> out;
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return out;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    const unit* army = vlib::ptr_list<unit*>::value(n);
    if (!IsValidUnit(army) || UnitOrderStack::TopType(army) != UnitOrder::AttackCastle) continue;
    if (!includeEngaged && IsEngaged(army)) continue;
    const ObjectRef& target = UnitOrderStack::TopTarget(army);
    if (target.Kind() != ObjectRefKindId::Castle) continue;
    castle* c = target.GetCastle();
    if (c != nullptr && AreAtWar(c->GetOwnerClan(), OwnerOf(army))) out.insert(c);
  }
  return out;
}

void DropStaleCastleAttacks() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    unit* army = vlib::ptr_list<unit*>::value(n);
    if (!IsValidUnit(army) || UnitOrderStack::TopType(army) != UnitOrder::AttackCastle) continue;
    const ObjectRef& target = UnitOrderStack::TopTarget(army);
    if (target.Kind() != ObjectRefKindId::Castle) continue;
    const castle* c = target.GetCastle();
    const daimyou* owner = IsValidCastle(c) ? c->GetOwnerClan() : nullptr;
    if (!AreAtWar(OwnerOf(army), owner)) UnitOrderStack::Pop(army);
  }
}
