#pragma once
// How an attack on a castle would go, simulated step by step without
// changing the world: a wall phase (the walls battered until they give),
// an assault phase (walls and garrison stormed while the attackers take
// losses) and a long encirclement in which weakened armies leave. Each
// phase answers the step at which it succeeds, or that it does not.

#include <cstdint>
#include <vector>

#include "game/base/object_ref.h"
#include "game/rules/trait_effects.h"

class castle;
class province;
class unit;
struct AssaultSummary;

// One prospective attacking army.
struct SiegeAttacker {
  ObjectRef unitRef;         // the army (kind 3) or another attacking object
  OfficerList officers;      // commander first
  int32_t initialTroops = 0;
  int32_t troops = 0;
  int32_t attack = 0;
  int32_t castleAttack = 0;
  int32_t defence = 0;
  int32_t supplyDays = 120;  // steps of supply left
  int32_t arrivalStep = 0;   // the army attacks from the step after this one
  province* approachDistrict = nullptr;
  int32_t assaultPolicy = 0; // policy 127 of its clan
  int32_t wallPolicy = 0;    // policy 128 of its clan
};

// The forecast's answers.
struct SiegeForecast {
  int32_t breachStep = -1;        // the walls give; -1 never
  int32_t fallStep = -1;          // the assault takes the castle; -1 never
  int32_t holds = 0;              // 1 when both are -1
  int32_t cost = 0;
  int32_t encirclementStep = 0;   // 2147483647 when given up
};

// A unit with its supply, its arrival step and the district it comes from.
struct SiegeUnitRoute {
  unit* army = nullptr;
  int32_t supplyDays = -1;
  int32_t arrivalStep = 0;
  province* approachDistrict = nullptr;
};

// The attacker as the unit stands: its combat values, troops, officers and
// its army's clan policies; a negative supply count becomes script
// parameter 891 over the unit's two food stores (0 for an invalid unit).
SiegeAttacker& BuildSiegeAttackerFromUnit(SiegeAttacker& entry, unit* army, int32_t supplyDays, int32_t arrivalStep,
                                          province* approachDistrict);
// The attacker from given values; a negative attack, castle attack or
// defence becomes script parameter 938, 940 or 939, a negative supply 120.
// The policies are those of the first officer's clan.
SiegeAttacker& BuildSiegeAttackerFromGroup(SiegeAttacker& entry, const ObjectRef& ref, const OfficerList& officers,
                                           int32_t troops, int32_t attack, int32_t castleAttack, int32_t defence,
                                           int32_t supplyDays, int32_t arrivalStep, province* approachDistrict);

// The last step any phase simulates: past it the phase gives up.
constexpr int32_t kForecastLastStep = 1999;

// 1 when the wall or the assault phase succeeds, else 0 (also for an
// invalid castle, an empty list or attackers without troops, when out is
// left untouched). The caller's list is not changed.
int32_t ForecastSiege(castle* target, const std::vector<SiegeAttacker>& attackers, SiegeForecast* out,
                      int32_t supplyBonus, int32_t extraGarrison, int32_t withDistricts);
int32_t ForecastSiegeForRoutes(castle* target, const std::vector<SiegeUnitRoute>& unitRoutes, SiegeForecast* out,
                               int32_t supplyBonus, int32_t extraGarrison, int32_t withDistricts);

// One attacker of a step with its assault extra (trait effect 6 + script
// parameter 975).
struct SiegeStepEntry {
  const SiegeAttacker* attacker = nullptr;
  int32_t assaultExtra = 0;
};
struct SiegeStepDamage {
  int32_t wallDamage = 0;
  int32_t garrisonDamage = 0;
};
// The assault-stage damage of one step (script parameters 963, 964, 968,
// 969 over the attackers ranked by value).
SiegeStepDamage ForecastStepDamage(const std::vector<SiegeStepEntry>& stepList, int32_t garrison,
                                   const AssaultSummary& summary, int32_t castleMalus);
