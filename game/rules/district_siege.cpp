// A district without a castle taken by the armies standing in it: each
// besieging step counts the allied besiegers together, wears the
// district's hold down, and either the defenders strike back or the
// district changes hands.

#include "game/rules/district_siege.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "game/data/database/log_data.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_reach.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/fief_holders.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/relation_updates.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/rules/combat_values.h"
#include "game/rules/engagement_clash.h"
#include "game/rules/record_accessors.h"
#include "game/rules/siege_round.h"
#include "game/rules/trait_effects.h"
#include "game/rules/unit_lifecycle.h"
#include "game/rules/unit_orders_run.h"
#include "game/rules/unit_position.h"
#include "game/rules/value_formulas.h"
#include "game/system/msg_tag_expander.h"

namespace {

constexpr int32_t kHoldFull = 1000;
constexpr int32_t kTroopCap = 500'000;
constexpr int32_t kCapturedLog = 304;
constexpr int32_t kLostDistrictTutorial = 76;
// Unit flag: counted in a siege computation this hour (the order run's
// "acted" mark: a counted unit has done its work for the hour).
constexpr uint32_t kCounted = kUnitActed;

bool IsBesiegeOrder(const unit* army, const ObjectRef& target) {
  if (UnitOrderStack::TopType(army) != UnitOrder::ClaimDistrict) return false;
  const ObjectRef& order = UnitOrderStack::TopTarget(army);
  return order.Kind() == ObjectRefKindId::Province && order.GetProvince() == target.GetProvince();
}

// A unit not yet besieging may join: at rest in the castle-less district
// its owner may claim, not heading for a district it may not claim.
bool MayJoinSiege(const unit* army, const province* district) {
  const daimyou* owner = GetCommandClan(army);
  if (!IsInDistrict(army) || army->current_province != district) return false;
  if (IsValidPtr(district->castle_here) || !IsClaimableBy(district, owner)) return false;
  const ObjectRef& next = UnitOrderStack::TopTarget(army);
  const province* heading = next.Kind() == ObjectRefKindId::Province ? next.GetProvince() : nullptr;
  return heading == nullptr || IsClaimableBy(heading, owner);
}

castle* ReceivingCastle(const province* district, const daimyou* clan) {
  castle* home = district->home_castle;
  if (IsValidPtr(home) && home->GetOwnerClan() == clan) return home;
  const int32_t point[2] = {district->grid_cell[0], district->grid_cell[1]};
  castle* best = nullptr;
  int64_t bestDistance = INT64_MAX;
  if (home != nullptr) {
    for (castle* c : home->neighbours) {
      if (!IsValidPtr(c) || c->GetOwnerClan() != clan) continue;
      const int64_t dx = c->map_location.x - point[0];
      const int64_t dy = c->map_location.y - point[1];
      const int64_t d = dx * dx + dy * dy;
      if (d < bestDistance) {
        bestDistance = d;
        best = c;
      }
    }
  }
  return best != nullptr ? best : FindNearestCastle(point, clan);
}

// The first unit at rest in the district, besieging it, whose owner is at
// war with the defenders (any owner without defenders).
unit* FirstBesieger(const province* district, const daimyou* defender) {
  ObjectRef here;
  here.SetProvince(const_cast<province*>(district));
  for (const WeakRef<unit>& ref : district->armies_here) {
    unit* army = ref.Get();
    if (!IsValidUnit(army) || army->current_province != district || !IsInDistrict(army)) continue;
    if (IsValidPtr(defender) && !AreAtWar(GetCommandClan(army), defender)) continue;
    if (IsBesiegeOrder(army, here)) return army;
  }
  return nullptr;
}

// The surviving development: the first keep0 developed villages of
// settlement 0 and keep1 of settlement 1 gain ten levels, the others lose
// ten; with spare set the other slots are left alone.
void Relevel(province* district, int32_t keep0, int32_t keep1, bool spare) {
  int32_t kept[2] = {0, 0};
  const int32_t keep[2] = {keep0, keep1};
  for (int32_t slot = 0; slot < province::kSlots; ++slot) {
    const int32_t kind = district->GetSlotSettlementIndex(slot);
    if (kind < 0) continue;
    if (kind == 0 || kind == 1) {
      district->AddSlotLevel(slot, kept[kind]++ < keep[kind] ? 10 : -10, 1);
    } else if (!spare) {
      district->AddSlotLevel(slot, -10, 1);
    }
  }
}

void Capture(province* district, unit* leader, const std::vector<unit*>& force, daimyou* defender) {
  unit* conqueror = FirstBesieger(district, defender);
  if (conqueror == nullptr) conqueror = leader;
  daimyou* clan = GetCommandClan(conqueror);
  castle* receiving = ReceivingCastle(district, clan);
  const castle* lostHome = district->home_castle;
  const bool playerHome = IsValidPtr(lostHome) && lostHome->IsPlayersClan();
  if (receiving != nullptr) MoveToCastle(district, receiving, 0, nullptr, 1);
  for (unit* army : force) {
    if (IsValidUnit(army) && UnitOrderStack::TopType(army) == UnitOrder::ClaimDistrict) UnitOrderStack::Pop(army);
  }
  const int32_t v = IsValidPtr(clan) ? GetPolicyEffect(clan, 117, nullptr) : 0;
  const int32_t w = GetBestUnitTraitEffect(force, 49);
  Relevel(district, GetDevelopmentKeep(district, 0, v, w), GetDevelopmentKeep(district, 1, v, w), w != 0);
  const daimyou* player = GetPlayerClan();
  if (IsValidPtr(player) && (player == clan || player == defender)) {
    ShowDistrictCaptureEffect(district, conqueror, clan, 1);
  }
  if (IsValidPtr(player) && player == defender && playerHome) ShowTutorialAtUnit(leader, kLostDistrictTutorial, false);
  for (unit* army : force) {
    if (army != nullptr) ShowUnitTraitNotices(army, {36, 37, 49});
  }
  district->rating = kHoldFull;
  WorldMap().FlagHighlightRedraw();
  if (IsValidPtr(player) && clan == player) {
    MsgArgs args;
    args.objects[0] = conqueror;
    args.objects[1] = district;
    AddLogDataAt(kCapturedLog, args, district->grid_cell, conqueror, district);
  }
}

}  // namespace

int32_t ResolveDistrictSiege(province* district, unit* leader) {
  if (leader == nullptr) return 1;
  ObjectRef target = UnitOrderStack::TopTarget(leader);
  if (district == nullptr) district = target.GetProvince();
  if (district == nullptr) return 1;
  target.SetProvince(district);
  daimyou* defender = IsValidPtr(district->controlling_castle) ? district->controlling_castle->GetOwnerClan() : nullptr;
  std::vector<unit*> allies;
  for (const WeakRef<unit>& ref : leader->visited) allies.push_back(ref.Get());
  if (std::find(allies.begin(), allies.end(), leader) == allies.end()) allies.insert(allies.begin(), leader);
  std::vector<unit*> force;
  int64_t troops = 0;
  for (unit* army : allies) {
    if (!IsValidUnit(army) || (army->flags & kCounted) != 0) continue;
    if (UnitOrderStack::TopType(army) == UnitOrder::ClaimDistrict) {
      if (!IsBesiegeOrder(army, target)) continue;
    } else {
      if (UnitOrderStack::TopType(army) == UnitOrder::None || !MayJoinSiege(army, district)) continue;
      // A unit whose orders are full joins without a slot of its own.
      UnitOrderStack::Push(army, UnitOrder::ClaimDistrict, &target);
    }
    force.push_back(army);
    troops += UnitTroops(*army);
    army->flags |= kCounted;
  }
  daimyou* besieger = GetCommandClan(leader);
  const int32_t damage = std::max(
      0, GetScriptParamIntProvinceArgs(107, static_cast<int32_t>(std::min<int64_t>(troops, INT32_MAX)), district,
                                       GetBestUnitTraitEffect(force, 37), GetProvinceEffectTotal(district, 3, 0),
                                       GetProvinceHolder(district, 0),
                                       IsValidPtr(besieger) ? GetPolicyEffect(besieger, 93, nullptr) : 0,
                                       district->HasCondition(4) != 0 ? 1 : 0));
  const int32_t hold = std::clamp<int32_t>(district->rating - damage, 0, kHoldFull);
  district->rating = static_cast<int16_t>(hold);
  if (IsValidPtr(besieger) && IsValidPtr(defender)) UpdateRelationForEncounter(besieger, defender);
  if (hold > 0) {
    DefendersStrikeBack(district, force);
  } else {
    Capture(district, leader, force, defender);
  }
  return 1;
}

void DefendersStrikeBack(province* district, const std::vector<unit*>& force) {
  const int32_t strength = GetProvinceEffectTotal(district, 8, 0);
  if (strength <= 0 || force.empty()) return;
  bushou* holder = GetProvinceHolder(district, 0);
  const int32_t count = static_cast<int32_t>(force.size());
  int64_t total = 0;
  std::vector<unit*> beaten;
  for (unit* army : force) {
    if (!IsValidUnit(army)) continue;
    const int32_t attack = static_cast<int32_t>(CalcUnitAttack(UnitCombatContext(army)) >> 32);
    const int32_t before = UnitTroops(*army);
    ScriptParamArg args[kScriptParamArgCount];
    args[0].value = strength;
    if (holder != nullptr) args[1].ref.SetOfficer(holder);
    args[2].value = attack;
    args[3].value = count;
    args[4].value = before;
    args[5].value = district->soldiers;
    ScriptParamEvaluator* evaluator = GetScriptParamEvaluator();
    const int32_t loss = evaluator != nullptr ? evaluator->Evaluate(980, args) : 0;
    const int32_t after = std::clamp(before - loss, 0, std::min(before, kTroopCap));
    total += before - after;
    UnitTroops(*army) = after;
    if (after == 0) beaten.push_back(army);
  }
  unit* first = force.front();
  if (IsValidUnit(first)) ShowUnitLossEffect(first, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)), 0, 0);
  for (unit* army : beaten) DissolveUnit(army, 8, 0);
}
