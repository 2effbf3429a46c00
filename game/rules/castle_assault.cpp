#include "game/rules/castle_assault.h"

#include <algorithm>

#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_facilities.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/group_abilities.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/unit.h"
#include "game/rules/combat_values.h"
#include "game/rules/record_accessors.h"
#include "game/rules/trait_effects.h"

namespace {

constexpr int32_t kMaxLinks = 8;

ObjectRef CastleRef(castle* target) {
  ObjectRef ref;
  ref.SetCastle(target);
  return ref;
}

int32_t CastleTrait(castle* target, int32_t effect) { return GetRefTraitEffect(CastleRef(target), effect, 0); }

int32_t UnitTrait(unit* army, int32_t effect) { return GetUnitTraitEffect(army, effect, 0); }

int32_t ValueHalf(int64_t packed) { return static_cast<int32_t>(packed >> 32); }

int32_t ClanPolicy(const daimyou* clan, int32_t effect) {
  return IsValidPtr(clan) ? GetPolicyEffect(clan, effect, nullptr) : 0;
}

int32_t Count(const AttackerList& attackers) { return static_cast<int32_t>(attackers.size()); }

// Sums the chain parameter over the ranked values: k counts from 1, the
// running sum is passed back in.
template <class Step>
int32_t SumRanked(std::vector<RankedValue>& ranked, Step step) {
  RankValues(ranked);
  int32_t sum = 0;
  int32_t k = 0;
  for (const RankedValue& r : ranked) sum += step(r, sum, ++k);
  return sum;
}

}  // namespace

AssaultContext AssaultContext::Make(uint32_t slotFlags, castle* target, const AttackerList& attackers) {
  AssaultContext context;
  context.slotFlags = slotFlags;
  context.target = target;
  context.attackers = attackers;
  if (target != nullptr) {
    context.garrison = static_cast<int32_t>(target->soldiers);
    context.durability = target->durability;
  }
  return context;
}

void RankValues(std::vector<RankedValue>& values) {
  std::stable_sort(values.begin(), values.end(), [](const RankedValue& a, const RankedValue& b) {
    if (a.value != b.value) return a.value > b.value;
    return a.position < b.position;
  });
}

bool InAssaultStage(const castle* target) {
  if (!IsValidPtr(target)) return false;
  const province* district = GetCastleProvince(target);
  return district != nullptr && (district->state_flags & 1u) != 0;
}

int32_t CastleEncirclement(const castle* target, const AttackerList& attackers) {
  const province* district = GetCastleProvince(target);
  if (!IsValidPtr(district)) return GetScriptParam2(974, 0, 0);
  const kind34* usable[kMaxLinks] = {};
  bool occupied[kMaxLinks] = {};
  int32_t links = 0;
  for (auto* n = district->edges.begin(); n != nullptr; n = n->next) {
    const ProvinceEdge edge = district->GetEdge(n);
    if (edge.link == nullptr || (edge.link->flags & 3) != 0) continue;
    if (links == kMaxLinks) break;
    usable[links++] = edge.link;
  }
  for (const WeakRef<unit>& ref : attackers) {
    const unit* army = ref.Get();
    if (!IsValidUnit(army) || army->link == nullptr) continue;
    for (int32_t i = 0; i < links; ++i) {
      if (usable[i] == army->link) occupied[i] = true;
    }
  }
  const int32_t taken = static_cast<int32_t>(std::count(occupied, occupied + links, true));
  return GetScriptParam2(974, taken, links);
}

int32_t CountCastleLinks(const castle* target) {
  const province* district = GetCastleProvince(target);
  if (!IsValidPtr(district)) return 0;
  int32_t links = 0;
  for (auto* n = district->edges.begin(); n != nullptr; n = n->next) {
    const ProvinceEdge edge = district->GetEdge(n);
    if (IsValidPtr(edge.neighbour)) ++links;
  }
  return links;
}

CastleDefenceRecord BuildCastleDefence(const AssaultContext& context) {
  CastleDefenceRecord record;
  castle* target = context.target;
  if (target == nullptr) return record;
  const int32_t request[4] = {(context.slotFlags & 1u) != 0 ? 1 : 0, (context.slotFlags & 2u) != 0 ? 1 : 0,
                              (context.slotFlags & 4u) != 0 ? 1 : 0, 0};
  uint8_t abilities[4] = {};
  CalcGroupAbilities(target, abilities, request, 0);
  for (int32_t i = 0; i < 3; ++i) record.ability[i] = abilities[i];
  if ((context.slotFlags & 5u) != 0) {
    const int32_t policy = ClanPolicy(target->GetOwnerClan(), 101);
    record.policy[0] = policy;
    record.policy[2] = policy;
  }
  const int32_t effect = CastleTrait(target, 67);
  for (int32_t& e : record.effect) e = effect;
  record.encirclement = !context.attackers.empty()
                            ? CastleEncirclement(target, context.attackers)
                            : GetScriptParam2(974, std::max(1, context.directionCount), CountCastleLinks(target));
  return record;
}

AssaultSummary SummariseAssault(const AssaultContext& context, const CastleDefenceRecord& defence) {
  AssaultSummary summary;
  int32_t attacking = 0;
  if (context.attackers.empty()) {
    attacking = context.totalTroops;
  } else {
    for (const WeakRef<unit>& ref : context.attackers) {
      const unit* army = ref.Get();
      if (IsValidUnit(army)) attacking += army->actor_value;
    }
  }
  summary.balance = GetScriptParam3(996, context.garrison, attacking, context.durability);
  summary.encirclement = defence.encirclement;
  for (int32_t i = 0; i < 3; ++i) {
    if ((context.slotFlags & (1u << i)) == 0) continue;
    summary.slotValue[i] = GetScriptParam5(995, defence.ability[i], defence.policy[i] + defence.effect[i],
                                           summary.balance, summary.encirclement, i);
    summary.policySum += defence.policy[i];
    summary.effectSum += defence.effect[i];
  }
  return summary;
}

int32_t CastleWallDamage(KassenInfo*, castle* target, const AttackerList& attackers) {
  if (!IsValidPtr(target) || attackers.empty()) return 0;
  const bool assault = InAssaultStage(target);
  const AssaultContext context = AssaultContext::Make(assault ? 1u : 4u, target, attackers);
  const AssaultSummary summary = SummariseAssault(context, BuildCastleDefence(context));
  const int32_t d = assault ? summary.slotValue[0] : summary.slotValue[2];
  const int32_t castleMalus = CastleTrait(target, 5);
  std::vector<RankedValue> ranked;
  std::vector<unit*> units;
  for (const WeakRef<unit>& ref : attackers) {
    unit* army = ref.Get();
    if (army == nullptr) continue;
    const UnitCombatContext combat(army);
    const int32_t attack = ValueHalf(assault ? CalcUnitAttack(combat) : CalcUnitCastleAttack(combat));
    const int32_t extra = (assault ? GetScriptParam(975) : UnitTrait(army, 50)) + UnitTrait(army, 6);
    const int32_t value =
        GetScriptParam6(963, context.garrison, d, attack, army->actor_value, Count(attackers), extra - castleMalus);
    ranked.push_back({value, army->GetIndex(), static_cast<int32_t>(units.size())});
    units.push_back(army);
  }
  const int32_t enc = CastleEncirclement(target, attackers);
  return SumRanked(ranked, [&](const RankedValue& r, int32_t sum, int32_t k) {
    const int32_t policy = ClanPolicy(GetCommandClanOf(units[r.index]), assault ? 127 : 128);
    return GetScriptParam5(964, r.value, sum, k, enc, policy);
  });
}

int32_t CastleGarrisonDamage(KassenInfo*, castle* target, const AttackerList& attackers) {
  if (!IsValidPtr(target) || attackers.empty()) return 0;
  const AssaultContext context = AssaultContext::Make(1u, target, attackers);
  const AssaultSummary summary = SummariseAssault(context, BuildCastleDefence(context));
  std::vector<RankedValue> ranked;
  for (const WeakRef<unit>& ref : attackers) {
    unit* army = ref.Get();
    if (army == nullptr) continue;
    const int32_t attack = ValueHalf(CalcUnitAttack(UnitCombatContext(army)));
    const int32_t value = GetScriptParam6(968, context.garrison, summary.slotValue[0], attack, army->actor_value,
                                          Count(attackers), 0);
    ranked.push_back({value, army->GetIndex(), 0});
  }
  const int32_t enc = CastleEncirclement(target, attackers);
  return SumRanked(ranked, [&](const RankedValue& r, int32_t sum, int32_t k) {
    return GetScriptParam4(969, r.value, sum, k, enc);
  });
}

int32_t CastleCounterLosses(KassenInfo*, castle* target, unit* attacking, const AttackerList& attackers) {
  if (!IsValidPtr(target) || !IsValidUnit(attacking) || attackers.empty()) return 0;
  const bool assault = InAssaultStage(target);
  const bool big = target->siege_gauge >= 1000;
  const bool effect70 = CastleTrait(target, 70) > 0;
  if (!assault && !big && !effect70) return 0;
  const int32_t defence = ValueHalf(CalcUnitDefence(UnitCombatContext(attacking)));
  const int32_t base =
      big ? GetScriptParamCastle3(978, target, defence, Count(attackers), ClanPolicy(target->GetOwnerClan(), 129))
          : 0;
  if (!assault && !effect70) return base;
  const AssaultContext context = AssaultContext::Make(2u, target, attackers);
  const AssaultSummary summary = SummariseAssault(context, BuildCastleDefence(context));
  const int32_t guard = GetFacilityEffect(target, 20, 1) + CastleTrait(target, 2) +
                        ClanPolicy(GetCommandClan(attacking), 125);
  return base + GetScriptParam6(972, context.garrison, summary.slotValue[1], defence, Count(attackers),
                                CastleEncirclement(target, attackers), guard);
}
