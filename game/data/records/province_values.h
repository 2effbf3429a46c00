#pragma once
// What a district (province) yields and holds: its crop yield, soldier
// strength and food value with the yield cache a batch of queries switches
// on, and the questions the rules ask of its twenty village slots and its
// action entries: what a slot holds, how far the district is developed,
// which settlement types may still be added, how far two districts lie
// apart.

#include <cstdint>
#include <vector>

class castle;
class gundan;
class province;
class settlement;
class unit;

// ---- Yield, soldiers and food ----
// The crop yield for mode 0 or 1 (script parameter 152 over the developed
// flag, the clan's policy bonus, the district's rule value, its harvest
// flags and the castle bonus), at most 99,999 (a negative value passes).
// Cached per mode while the district's cache counter is non-zero.
int32_t CalcYield(const province* district, int32_t mode);
// ((yield x 15 / 10 + rule values + castle bonus) x (policy % + 100) /
// 100), truncated; a negative yield stands for CalcYield(0); -1 for an
// invalid district. With no_castle_bonus the castle's facilities add
// nothing.
int32_t CalcSoldiers(const province* district, int32_t yield, int32_t no_castle_bonus);
// Script parameter 110 over the yield (negative: CalcYield(0)), the clan's
// policy effect 49, the no-food-order flag and the uprising bit; for a
// district not of the player's clan through parameter 778 with game option
// 12. -1 for an invalid district.
int32_t CalcFoodValue(const province* district, int32_t yield);
// The money value of a commerce: script parameter 109 over the commerce
// (negative: the district's own, CalcCommerce(0)), the no-order flag as
// for the food and the uprising bit; for a district not of the player's
// clan through parameter 777 with game option 11. -1 for an invalid
// district.
int32_t CalcCommerceValue(const province* district, int32_t value);
// The stored soldiers of a valid district; 0 otherwise.
int32_t GetSoldiers(const province* district);
// Every district's cache counter up by one, its cached values and its
// controlling castle's caches emptied; End lowers the counters again (with
// reset set: to 0). Begin and End(0) nest.
void BeginProvinceCaches();
void EndProvinceCaches(int32_t reset);
// The uprising (state flag bit 5) ended: the bit, the yield and commerce
// caches and the event countdown cleared; unless quiet, a player's district
// whose bit was set writes log entry 85 dated the uprising.
void ClearStateFlag5(province* district, int32_t quiet);

// ---- Slots and settlements ----
// The settlement records named by the district's ordered and task
// settlement bytes (A and B); null above 99. The raw bytes sign-extended.
settlement* GetSettlementA(const province* district);
settlement* GetSettlementB(const province* district);
int32_t GetSettlementAIndex(const province* district);
int32_t GetSettlementBIndex(const province* district);
// The district's assigned unit while it is active; else null.
unit* GetLinkedRecord(const province* district);
int32_t GetSelectedSlot(const province* district);

// ---- Action entries (the district's fief-task slots) ----
// The code of entry 0-3 sign-extended; -1 for another entry.
int32_t GetSlotByte(const province* district, int32_t entry);
// The first of entries 0-2 of code 0 or 8 (the actions on a slot); -1.
int32_t FindSlotActionEntry(const province* district);
// The target of the first entry 0-2 of code 8; -1.
int32_t GetCode8Target(const province* district);
// Script parameter 675 over the first code-3 entry's amount and the
// district's rule value 3; the largest int without such an entry.
int32_t GetCode3Value(const province* district);
// The first neighbour with an entry 0-2 of code 2 or 7 aimed at this
// district, with that code and entry number (either out may be null);
// null when none.
province* FindActionTargeting(const province* district, int32_t* out_code, int32_t* out_entry);
// The first slot 5-9 holding settlement 1 below level 10; with
// prefer_other the slot an action entry reserves is taken only when no
// other qualifies. -1 for none.
int32_t FindDevelopableSlot(const province* district, int32_t prefer_other);

// ---- Development counts and shares ----
// Open slots (status 0-2) and those of them at level 10.
void GetDevelopmentCounts(const province* district, int32_t* out_developed, int32_t* out_open);
// Slots of status 0 holding the type, and those at level 10.
void CountDevelopedOfType(const province* district, int32_t type, int32_t* out_developed, int32_t* out_total);
// Slots of status 0-2, skipping settlement types 1 and 5 and/or 2 and 3;
// developed: not of type 3 and above level 9.
void CountDevelopedFiltered(const province* district, int32_t* out_developed, int32_t* out_open, int32_t skip_1_5,
                            int32_t skip_2_3);
// Slots of status 0 holding the type below level 10: their count; the
// collecting form appends their numbers and answers the list's size.
int32_t CountSlotsOfType(const province* district, int32_t type);
int32_t CollectSlotsOfType(const province* district, int32_t type, std::vector<int32_t>& slots);
// The developed share in percent of slots 0-15 (district) or of every
// district of the castle's list (castle: only the districts it controls
// count as developed); 0 when no slot counts.
float GetDevelopmentPercent(const province* district, int32_t skip_1_5);
float GetDevelopmentPercent(const castle* target, int32_t skip_1_5);
// Of the rural slots (type 0) among 5-9 (range 0) or 0-4 (else): the share
// at level 10 in percent; 0 without such slots.
float GetDevelopedPercentOfRange(const province* district, int32_t range);
// The effect totals of the developed village slots (effect 1 through
// script parameter 656 with the clan's policy effects).
int32_t SumSlotEffect(const province* district, int32_t effect);
// The effect of settlement type 0-99 for the district through the
// settlement-effect rule; 0 for an invalid or hidden type.
int32_t GetSlotTypeEffect(const province* district, int32_t type, int32_t effect);
// The settlement types of type byte 2 that may still be added.
void CollectAddableTypes(const province* district, std::vector<settlement*>& out);

// Whether the corps may still develop the district: the corps holds the
// castle standing in it, that castle is its area castle and no slot is
// ordered; flag 0 then asks for a slot below level 10, flag 1 for a slot at
// level 10 or above holding a settlement of category 2 or 3.
int32_t ProvinceHasDevelopmentOption(const gundan* corps, const province* district, int32_t flag);

// ---- Other ----
// The distance of the two districts' map positions, truncated; 0 when
// either is invalid.
int32_t DistanceTo(const province* district, const province* other);
// 0 the castle here is its clan's home castle, 1 a castle stands here, 3
// the area castle is its clan's home castle, 2 an area castle, 4 none.
int32_t GetCastleState(const province* district);
// The name id 0-2,013; -1 otherwise.
int32_t GetPlaceIndex(const province* district);
