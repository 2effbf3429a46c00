#include "game/rules/combat_values.h"

#include <algorithm>
#include <cstdlib>

#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/group_abilities.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/rules/castle_commands.h"
#include "game/rules/record_accessors.h"
#include "game/rules/strategy_rules.h"
#include "game/rules/unit_position.h"

namespace {

struct Frame {
  int32_t param;         // the value's formula
  int32_t penaltyParam;  // the pincer penalty
  int32_t ability;       // the group ability it rests on
};
constexpr Frame kAttack{926, 888, 1};
constexpr Frame kDefence{927, 889, 0};
constexpr Frame kCastleAttack{928, 890, 2};

int32_t Effect(const UnitCombatContext& c, int32_t id) { return c.traitEffects[id]; }

int32_t Policy(const daimyou* clan, int32_t effect) { return GetPolicyEffect(clan, effect, nullptr); }

// The owner of the castle of the district the unit stands in.
daimyou* GroundClan(const unit* army) {
  const province* district = army != nullptr ? army->current_province : nullptr;
  const castle* ground = district != nullptr ? district->controlling_castle : nullptr;
  return ground != nullptr ? ground->GetOwnerClan() : nullptr;
}

int32_t ContextPrestigePenalty(const UnitCombatContext& c) {
  const int32_t penalty = IsValidPtr(c.army) ? UnitPrestigePenalty(c.army) : PrestigeGapPenalty(c.unitClan, c.placeClan);
  return std::max(0, penalty);
}

// The clan's lord leads an army in the field.
bool LordInField(const daimyou* clan) {
  const bushou* lord = clan != nullptr ? clan->lord : nullptr;
  return IsValidPtr(lord) && IsValidPtr(lord->location.GetUnit());
}

// The district the unit is present in: where it stands, or the one
// recorded with its road position.
const province* PresentDistrict(const unit* army) {
  return army->current_province != nullptr ? army->current_province : army->previous_province;
}

// The ally is present in the unit's district or one linked to it (of the
// district type when one is asked).
bool IsNearbyDistrict(const unit* army, const unit* ally, int32_t type) {
  const province* here = PresentDistrict(army);
  const province* there = PresentDistrict(ally);
  if (here == nullptr || there == nullptr) return false;
  if (type >= 0 && DistrictType(there) != type) return false;
  if (here == there) return true;
  for (auto* n = here->edges.begin(); n != nullptr; n = n->next) {
    if (here->GetEdge(n).neighbour == there) return true;
  }
  return false;
}

int64_t Pair(int32_t value, int32_t ability) {
  return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(value)) << 32 |
                              static_cast<uint32_t>(ability));
}

int32_t CastleAttackBonus(const UnitCombatContext& c) {
  int32_t sum = 0;
  if (Effect(c, 36) > 0) sum += BestOfficerTraitProduct(c, c.officers, 36);
  if (Effect(c, 52) > 0 && ContextPrestigePenalty(c) > 0) sum += Effect(c, 52);
  sum += BestNearbyAllyEffect(c, 56);
  sum += BestNearbyAllyEffect(c, 63);
  return sum;
}

int64_t CalcValue(const UnitCombatContext& c, const Frame& frame, int32_t bonus) {
  if (IsValidCastle(c.atCastle)) {
    if (!IsValidPtr(ResolveContextClan(c))) return 0;
  } else if (!IsValidPtr(c.atTribe)) {
    return 0;
  }
  uint8_t abilities[4] = {};
  ObjectRef owner;
  owner.SetUnit(c.army);
  StaffList::Combine(c.officers, abilities, c.commander, nullptr, c.army != nullptr ? &owner : nullptr, 0);
  const int32_t ability = abilities[frame.ability];
  const int32_t condition = c.conditionFlag != 0 ? -std::max(0, GetScriptParam(frame.penaltyParam)) : 0;
  const int32_t modifiers = condition - ContextPrestigePenalty(c) + GarrisonStaffTerm(c);
  return Pair(GetScriptParam3(frame.param, ability, modifiers, bonus), ability);
}

}  // namespace

UnitCombatContext::UnitCombatContext(unit* source, int32_t exclude) : excludeFlagged(exclude) {
  if (source == nullptr) return;
  army = source;
  clan = GetCommandClanOf(source);
  unitClan = GetCorpsClan(source);
  placeClan = GroundClan(source);
  commander = GetCommander(source);
  atCastle = source->location.Kind() == ObjectRefKindId::Castle ? source->location.GetCastle() : nullptr;
  atTribe = GetStationTribe(source);
  officers.Assign(source->officers.begin(), nullptr);
  if (IsValidPtr(source)) {
    ObjectRef ref;
    ref.SetUnit(source);
    SumRefTraitEffects(ref, traitEffects, nullptr, excludeFlagged);
  }
}

daimyou* ResolveContextClan(const UnitCombatContext& c) {
  if (IsValidPtr(c.clan)) return c.clan;
  const bushou* first = c.officers.empty() ? nullptr : OfficerList::value(c.officers.begin());
  return first != nullptr ? first->GetClan() : nullptr;
}

int64_t CalcUnitAttack(const UnitCombatContext& c) {
  return CalcValue(c, kAttack, AttackTraitBonus(c) + AttackPolicyBonus(c));
}
int64_t CalcUnitDefence(const UnitCombatContext& c) {
  return CalcValue(c, kDefence, DefenceTraitBonus(c) + DefencePolicyBonus(c));
}
int64_t CalcUnitCastleAttack(const UnitCombatContext& c) { return CalcValue(c, kCastleAttack, CastleAttackBonus(c)); }

int32_t PrestigeGapClass(int32_t gap) {
  if (gap < 50) return 0;
  if (gap < 200) return 1;
  if (gap < 500) return 2;
  return 3;
}

int32_t PrestigeGapPenalty(const daimyou* a, const daimyou* b) {
  if (a == b || !IsValidPtr(a) || !IsValidPtr(b) || !AreAtWar(a, b)) return 0;
  const int32_t pa = GetIshin(a);
  const int32_t pb = GetIshin(b);
  if (pa >= pb) return 0;
  return GetScriptParam1(893, PrestigeGapClass(std::abs(pa - pb)));
}

int32_t UnitPrestigePenalty(const unit* army) {
  const daimyou* own = GetCorpsClan(army);
  if (!IsValidPtr(own)) return 0;
  return PrestigeGapPenalty(own, GroundClan(army));
}

int32_t GarrisonStaffTerm(const UnitCombatContext& c) {
  if (!IsValidCastle(c.atCastle)) return 0;
  const int32_t listed = static_cast<int32_t>(c.atCastle->staff[0].size());
  return GetScriptParam2(984, listed, std::max(0, c.fiefHolderCount));
}

int32_t BestOfficerTraitProduct(const UnitCombatContext&, const OfficerList& officers, int32_t effect) {
  int32_t best = 0;
  for (auto* n = officers.begin(); n != nullptr; n = n->next) {
    bushou* officer = OfficerList::value(n);
    OfficerList alone;
    alone.push_back(officer);
    const int32_t a = GetListTraitEffect(alone, effect, 0, nullptr, nullptr);
    if (a <= 0) continue;
    int32_t b = 0;
    for (int32_t slot = 0; slot < 3; ++slot) {
      const auto* trait = static_cast<const tokusei*>(GetTraitSlot(officer, slot));
      if (IsValidPtr(trait) && TraitEffectId(trait) == effect) {
        b = slot;
        break;
      }
    }
    best = std::max(best, a * b);
  }
  return best;
}

int32_t BestGroupMateEffect41(const UnitCombatContext& c) {
  if (c.army == nullptr) {
    const tokusei* trait = GetWorldDatabase() != nullptr ? GetWorldDatabase()->GetTokusei(42) : nullptr;
    return (c.presenceFlags & 1u) != 0 ? TraitLevelValue(trait, 0) : 0;
  }
  if (c.army->group.Get() == nullptr) return 0;
  int32_t best = 0;
  for (unit* mate : GetTraitEffectCache().GetList(41)) {
    if (!IsValidPtr(mate) || mate->group.Get() != c.army->group.Get() || GetOwnerClan(mate) != GetOwnerClan(c.army)) {
      continue;
    }
    best = std::max(best, GetUnitTraitEffect(mate, 41, c.excludeFlagged));
  }
  return best;
}

int32_t BestNearbyAllyEffect(const UnitCombatContext& c, int32_t effect) {
  if (c.army == nullptr) {
    const int32_t trait = effect == 38 ? 39 : effect == 56 ? 57 : effect == 63 ? 64 : -1;
    const uint32_t bit = effect == 38 ? 2u : effect == 56 ? 8u : effect == 63 ? 4u : 0u;
    if (trait < 0 || (c.presenceFlags & bit) == 0) return 0;
    const tokusei* record = GetWorldDatabase() != nullptr ? GetWorldDatabase()->GetTokusei(trait) : nullptr;
    return TraitLevelValue(record, 0);
  }
  if (!IsValidPtr(c.army)) return 0;
  int32_t best = 0;
  for (unit* ally : GetTraitEffectCache().GetList(effect)) {
    if (!IsValidPtr(ally) || (effect == 63 && ally == c.army) || GetOwnerClan(ally) != GetOwnerClan(c.army)) continue;
    if (!IsNearbyDistrict(c.army, ally, effect == 56 ? 10 : -1)) continue;
    best = std::max(best, GetUnitTraitEffect(ally, effect, effect == 38 ? c.excludeFlagged : 0));
  }
  return best;
}

bool IsOnOwnCastleGround(const UnitCombatContext& c) {
  const daimyou* clan = ResolveContextClan(c);
  if (!IsValidPtr(clan)) return false;
  const province* district = nullptr;
  if (c.army != nullptr) {
    if (!IsInDistrict(c.army)) return false;
    district = c.army->current_province;
  } else {
    district = c.previewDistrict;
  }
  // A castle of the clan stands in the district itself.
  const castle* here = district != nullptr ? district->castle_here : nullptr;
  return IsValidCastle(here) && here->GetOwnerClan() == clan;
}

bool IsOnOwnHeldPlace(const UnitCombatContext& c) {
  if (c.army != nullptr) return TestSituation(c.army, 15);
  const daimyou* clan = ResolveContextClan(c);
  if (!IsValidPtr(c.previewDistrict) || !IsValidPtr(clan)) return false;
  const castle* ground = c.previewDistrict->controlling_castle;
  return (ground != nullptr ? ground->GetOwnerClan() : nullptr) == clan;
}

int32_t AttackTraitBonus(const UnitCombatContext& c) {
  int32_t sum = 0;
  if (Effect(c, 1) > 0 && TestSituation(c.army, 1)) sum += Effect(c, 1);
  sum += Effect(c, 13);
  if (c.terrainFlag != 0) sum += Effect(c, 31);
  if (Effect(c, 36) > 0) sum += BestOfficerTraitProduct(c, c.officers, 36);
  sum += BestGroupMateEffect41(c);
  if (Effect(c, 52) > 0 && ContextPrestigePenalty(c) > 0) sum += Effect(c, 52);
  if (Effect(c, 53) > 0 && TestSituation(c.army, 53)) sum += Effect(c, 53);
  sum += BestNearbyAllyEffect(c, 56);
  if (Effect(c, 57) > 0 && IsValidPtr(c.army) && c.army->actor_value <= 1000) sum += Effect(c, 57);
  if (Effect(c, 59) > 0) sum += GetListTraitEffect(c.officers, 59, c.excludeFlagged, nullptr, nullptr);
  sum += BestNearbyAllyEffect(c, 63);
  return sum;
}

int32_t DefenceTraitBonus(const UnitCombatContext& c) {
  int32_t sum = Effect(c, 14);
  if (Effect(c, 15) > 0 && IsOnOwnHeldPlace(c)) sum += Effect(c, 15);
  if (Effect(c, 36) > 0) sum += BestOfficerTraitProduct(c, c.officers, 36);
  sum += BestNearbyAllyEffect(c, 38) + BestGroupMateEffect41(c);
  if (Effect(c, 53) > 0 && TestSituation(c.army, 53)) sum += Effect(c, 53);
  if (Effect(c, 44) > 0 && !c.officers.empty()) {
    bushou* leader = IsValidPtr(c.commander) ? c.commander : PickBestCommander(c.officers);
    OfficerList alone;
    if (leader != nullptr) alone.push_back(leader);
    const int32_t each = leader != nullptr ? GetListTraitEffect(alone, 44, c.excludeFlagged, nullptr, nullptr) : 0;
    if (each > 0) {
      int32_t close = 0;
      for (auto* n = c.officers.begin(); n != nullptr; n = n->next) {
        const bushou* other = OfficerList::value(n);
        if (other != leader && GetCloseness(other, leader) == 2) ++close;
      }
      if (close > 0) sum += each * close;
    }
  }
  if (Effect(c, 52) > 0 && ContextPrestigePenalty(c) > 0) sum += Effect(c, 52);
  sum += BestNearbyAllyEffect(c, 56) + BestNearbyAllyEffect(c, 63);
  return sum;
}

int32_t AttackPolicyBonus(const UnitCombatContext& c) {
  const daimyou* p = ResolveContextClan(c);
  if (!IsValidPtr(p)) return 0;
  int32_t sum = 0;
  if (c.fiefHolderCount > 0) sum += Policy(p, 32);
  if (IsValidCastle(c.atCastle) && c.atCastle->GetOwnerClan() != nullptr &&
      c.atCastle->GetOwnerClan()->home_castle == c.atCastle) {
    sum += Policy(p, 77);
  }
  if (LordInField(p)) sum += Policy(p, 98);
  bool bothArms = false;
  if (c.army != nullptr) {
    bothArms = UnitHorseRate(*c.army) > 0 && UnitMusketRate(*c.army) > 0;
  } else if (!IsValidCastle(c.atCastle)) {
    bothArms = Effect(c, 35) > 0 && Effect(c, 34) + Effect(c, 35) > 0;
  }
  if (bothArms) sum += Policy(p, 109);
  if (IsOnOwnCastleGround(c)) sum += Policy(p, 110);
  if (IsOnOwnHeldPlace(c)) sum += Policy(p, 111);
  return sum;
}

int32_t DefencePolicyBonus(const UnitCombatContext& c) {
  const daimyou* p = ResolveContextClan(c);
  if (!IsValidPtr(p)) return 0;
  int32_t sum = 0;
  if (c.fiefHolderCount > 0) sum += Policy(p, 32);
  sum += Policy(p, 53);
  if (LordInField(p)) sum += Policy(p, 103);
  if (IsOnOwnCastleGround(c)) sum += Policy(p, 110);
  if (IsOnOwnHeldPlace(c)) sum += Policy(p, 111);
  const int32_t linked = Policy(p, 131);
  if (linked > 0) {
    int32_t i = 999;
    if (c.army != nullptr) {
      i = 0;
      const CWorldDatabase* world = GetWorldDatabase();
      for (int32_t k = 0; world != nullptr && k < unit::kCapacity; ++k) {
        const unit* other = world->GetUnit(k);
        if (IsValidPtr(other) && GetOwnerClan(other) == p && other->group.Get() != nullptr) ++i;
      }
    }
    if (i > 0) sum += GetScriptParam2(1001, i, linked);
  }
  return sum;
}

namespace {

// A reference to the context's unit when it has one (an empty one else).
ObjectRef ContextUnitRef(const UnitCombatContext& c) {
  ObjectRef ref;
  if (c.army != nullptr) ref.SetUnit(c.army);
  return ref;
}

}  // namespace

int32_t GetAbility(const UnitCombatContext& c, int32_t position) {
  const int32_t ability = position - 4;
  if (ability < 0 || ability > 3) return 0;
  int32_t request[4] = {0, 0, 0, 0};
  request[ability] = 1;
  uint8_t abilities[4] = {};
  const ObjectRef owner = ContextUnitRef(c);
  StaffList::Combine(c.officers, abilities, c.commander, request, c.army != nullptr ? &owner : nullptr, 0);
  return abilities[ability];
}

void SetGroup(UnitCombatContext& c, const OfficerList& officers, int32_t level, bushou* officer) {
  if (&officers != &c.officers) c.officers.Assign(officers.begin(), nullptr);
  c.excludeFlagged = level;
  const ObjectRef ref = ContextUnitRef(c);
  SumGroupTraitEffects(c.officers, c.traitEffects, nullptr, level, officer, &ref);
}

void SetSingleOfficer(UnitCombatContext& c, bushou* officer, int32_t level) {
  OfficerList alone;
  if (officer != nullptr) alone.push_back(officer);
  SetGroup(c, alone, level, officer);
}
