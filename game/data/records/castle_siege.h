#pragma once
// A castle under siege: the tests of whether it is besieged, under attack
// or on a front; what a siege turn does to it (durability, soldiers, the
// lord opening the gates, the garrison's last strike), the hourly drain of
// its siege gauge and the numbers and labels floating over it; the fall of
// a castle to an attacking unit; and the facilities a siege breaks, with
// the castle queries the rules and screens share.

#include <cstdint>
#include <vector>

#include "game/data/records/world_object.h"

class bushou;
class castle;
class daimyou;
class gundan;
class province;
class unit;

// ---- Siege and front tests ----
// The units that besiege the castle standing in the district: units of the
// district and its neighbours that are active, belong to the clan holding
// the district, have an attack on that castle as their current order, are
// at war with its owner and pass their siege check. The clan holding the
// district is the attacker here; other clans' units keep their orders.
void CollectBesiegers(const province* district, std::vector<unit*>& out);
// Flag 0: the clan holding the castle's district besieges it. Flag 1 also
// counts any active unit of the district or its neighbours with the attack
// on it anywhere among its planned orders, whoever holds the district.
int32_t IsCastleBesieged(const castle* target, int32_t flag);
// An active unit at war with the owner attacks it (its current order) from
// its district or a neighbour; only while somebody holds the district.
int32_t IsCastleUnderAttack(const castle* target);
// A castle of its old province, or of a neighbouring one, belongs to a clan
// at war with its owner.
int32_t IsCastleOnFront(const castle* target);
// The map's region entry of its district has state 1.
int32_t IsCastleRegionState1(const castle* target);
// The castle's owning clan is valid and its command counter is above 0.
int32_t HasActiveClanCount(const castle* target);
// Condition 6 holds for the head officer's own district, or for a valid
// district of another officer's fiefs.
int32_t HasProvinceCondition6(const bushou* officer);
// A developed special settlement (kinds 2, 3, 4, 9, 11, 12) of the slot is
// no longer counted for the clan owning the district's castle (counters
// stay at or above 0).
void UncountSettlement(const province* district, int32_t slot);

// ---- Damage, surrender and the siege gauge ----
// Durability damage of a siege turn: 1 when the castle fell and went to
// CaptureCastle, else 0. The lord may open the gates (script parameter
// 991); an exhausted castle's garrison strikes the attacking units first.
int32_t ApplyDamage(castle* target, int32_t amount, unit* attacker, const std::vector<WeakRef<unit>>& units);
// The garrison's last strike: every live unit of the list loses its
// castle's trait effect 72 percent of its troops, never the last one.
void StrikeAttackers(castle* target, const std::vector<WeakRef<unit>>& units);
// Soldiers lowered by the amount (not below 0); the change spreads over
// its districts.
void LoseSoldiers(castle* target, uint32_t amount);
// Hour 0: every owned castle that is not besieged lowers its siege gauge by
// script parameter 979, not below 0.
void DrainSiegeGauges();
// The number floating over the castle on a close map (hostile colour while
// the player's clan is at war with its owner).
void ShowDamageNumber(const castle* target, int32_t amount, int32_t style, int32_t extra);
// The castle's name label floating over it on a close map.
void ShowNameLabel(const castle* target, int32_t style);

// ---- Capture ----
// The corps a castle taken by the unit goes to, and which rule gave it:
// an ally's first corps whose relation with the attacker's clan names
// the castle as its requested castle (ally); the clan's first corps when
// the unit's corps is not led by the lord and may not keep the castle
// (clan); else the unit's own corps. Null when there is none.
gundan* GetReceivingCorpsOfCapture(const castle* target, const unit* attacker, bool* ally, bool* clan);
// The castle falls to the attacking unit: the attackers' rewards, the
// player told, a clan losing its last castle ended, districts reassigned,
// the castle handed to the receiving corps and repaired to 500.
void CaptureCastle(castle* target, unit* attacker);
// (The castles a clan holds over all its corps: SumCorpsValue,
// record_counts.h.)

// ---- Facility damage and castle queries ----
// Script parameter 177 slots (at least one) of those being built, built or
// upgraded are drawn and lose a level or are destroyed; the player's lord
// reads log records 270-273 and the map shows each loss.
void DamageFacilities(castle* target, int32_t value);
// Slots of state 1; with includeOccupied also those of states 2-4.
int32_t CountUsableSlots(const castle* target, int32_t includeOccupied);
// Slots holding a facility (state 2 or more, or below -1; state 2 only
// with includeConstruction) of the type, any type for -1.
int32_t CountFacilities(const castle* target, int32_t includeConstruction, int32_t type);
// The corps' castles whose policy is 1-5.
int32_t CountCastlesWithPolicy(const gundan* corps);
// The floating notice of a facility that lost a level (0) or was destroyed
// (1), with its sound.
void ShowFacilityNotice(const castle* target, int32_t type, int32_t destroyed);
// Effect id below 500 with the engine timer's time; else none (-1, 0).
void SetEffect(castle* target, int32_t effect);
// (A castle's settlement sums, SumSettlements: facility_works.h; a
// castle and its paired castle forgetting each other, ReleasePairing:
// lords_order_rules.h.)
