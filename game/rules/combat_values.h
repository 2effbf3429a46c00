#pragma once
// An army unit's three combat values on the strategy map: attack (list
// column "ATTACK"), defence ("DEFFENSE") and castle attack
// ("ATTACK_CASTLE"). Each is one script parameter (926, 927, 928) of the
// group ability, the modifiers (pincer, prestige gap, the officers at its
// castle) and the trait and policy bonuses. Never stored: computed on
// demand, also for an officer group without a unit (a preview).

#include <cstdint>

#include "game/base/shared_linked_list.h"
#include "game/rules/trait_effects.h"

class bushou;
class castle;
class daimyou;
class province;
class tribe;
class unit;

struct UnitCombatContext {
  // Filled from the unit (its officers, clans, commander, place and trait
  // sums); a null unit leaves an empty preview context.
  explicit UnitCombatContext(unit* army = nullptr, int32_t excludeFlagged = 0);

  unit* army = nullptr;
  daimyou* clan = nullptr;       // the clan of the army (command clan)
  daimyou* unitClan = nullptr;   // the unit's corps clan
  daimyou* placeClan = nullptr;  // owner of the castle of the district it stands in
  bushou* commander = nullptr;
  castle* atCastle = nullptr;    // the castle it stands at
  tribe* atTribe = nullptr;      // the tribe it stands at
  province* previewDistrict = nullptr;
  int32_t conditionFlag = 0;     // caught in a pincer (the caller's test)
  int32_t terrainFlag = 0;       // the map's terrain test at its position
  uint32_t presenceFlags = 0;    // previews: bit 0 trait 42, 1 trait 39, 2 trait 64, 3 trait 57
  int32_t traitEffects[kTraitEffectCount] = {};
  int32_t fiefHolderCount = 0;
  OfficerList officers;          // the commander first
  int32_t excludeFlagged = 0;
};

// The context's clan, else the clan of its first officer.
daimyou* ResolveContextClan(const UnitCombatContext& context);

// High 32 bits: the value; low 32 bits: the group ability used. 0 when the
// context has no owner (a castle without a clan, or neither castle nor
// tribe).
int64_t CalcUnitAttack(const UnitCombatContext& context);
int64_t CalcUnitDefence(const UnitCombatContext& context);
int64_t CalcUnitCastleAttack(const UnitCombatContext& context);

// Parameter 893 of the gap class (0 below 50, 1 to 199, 2 to 499, 3 from
// 500) when a's prestige is below that of b, its enemy; else 0.
int32_t PrestigeGapPenalty(const daimyou* a, const daimyou* b);
int32_t PrestigeGapClass(int32_t gap);
// The gap of the unit's corps clan to the owner of the ground it stands on.
int32_t UnitPrestigePenalty(const unit* army);

// The bonus terms.
int32_t AttackTraitBonus(const UnitCombatContext& context);
int32_t DefenceTraitBonus(const UnitCombatContext& context);
int32_t AttackPolicyBonus(const UnitCombatContext& context);
int32_t DefencePolicyBonus(const UnitCombatContext& context);
int32_t GarrisonStaffTerm(const UnitCombatContext& context);
// The largest trait effect x the level of the officer's slot that gives it.
int32_t BestOfficerTraitProduct(const UnitCombatContext& context, const OfficerList& officers, int32_t effect);
int32_t BestGroupMateEffect41(const UnitCombatContext& context);
// Effect 38, 56 or 63 of the best ally nearby.
int32_t BestNearbyAllyEffect(const UnitCombatContext& context, int32_t effect);
bool IsOnOwnCastleGround(const UnitCombatContext& context);
bool IsOnOwnHeldPlace(const UnitCombatContext& context);

// ---- The context's group ----
// Group ability position - 4 (4 leadership, 5 valor, 6 intelligence, 7
// politics) of the context's officers with its commander at their head;
// 0 for another position.
int32_t GetAbility(const UnitCombatContext& context, int32_t position);
// The officers become the context's group: the list copied, the level kept
// (the trait sums leave out the flagged traits when it is set) and the
// trait sums recomputed with the officer as the ability leader.
void SetGroup(UnitCombatContext& context, const OfficerList& officers, int32_t level, bushou* officer);
// The same for the officer alone.
void SetSingleOfficer(UnitCombatContext& context, bushou* officer, int32_t level);
