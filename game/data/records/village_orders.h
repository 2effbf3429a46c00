#pragma once
// How far a district's work has come and the orders that start it: the
// days, totals and rate of the work on a village slot and of a fief
// task, the war-footing value, the development order a corps gives for
// one slot, the replacement of one settlement kind by another and the
// scenario-style normalisation of a district's slots.
// (The slot's level and settlement setters: district_economy.h and
// province::SetSlotType; the ordered settlement: province::SetOrderedKind.)

#include <cstdint>

class bushou;
class daimyou;
class district_action;
class gundan;
class ninmu;
class province;
class settlement;

// ---- Work figures ----
// Days a fief task of the type (0-49) takes in the district: the duty
// aptitude of its acting officer for the type (the rules hand it down; 0
// without them).
int32_t GetTaskDuration(const province* district, int32_t type);
// The days left and the total of the work on the settlement: a
// development task (type 0) on a slot holding it, or a special task (type
// 8) building it; both 0 when nothing works on it.
void GetSlotWorkDays(const province* district, const settlement* record, int32_t* remaining, int32_t* total);
// Parameter 686 over the settlement's rate byte and its work days (1 when
// it gives 0), with its two figures; -1 each without a valid settlement.
void GetSlotWorkRate(const province* district, const settlement* record, int32_t* first, int32_t* second,
                     int32_t* rate);
// The same rate, with the total (flag set) or the days left as its third
// argument.
int32_t GetSlotWorkRateFor(const province* district, const settlement* record, int32_t flag);
// The total and elapsed days of a fief-task type as slot 0 runs it; false
// (both 0) for an invalid type and for types 4, 5, 9 and 10.
bool GetTaskTypeProgress(const province* district, const district_action* type, int32_t* total, int32_t* elapsed);
// Parameter 675 over the district's first war-footing task (type 3); the
// largest int without one.
int32_t GetWarFootingValue(const province* district);
// The index (0-49) of a fief-task type record; -1 for none.
int32_t GetFiefTaskTypeIndex(const district_action* type);

// ---- Officers and duties ----
// The ability (0-3) a growth selector names: 0-3 that one, 4 his best
// (the lower on a tie); -1 for another selector.
int32_t PickGrowthAbility(const bushou* officer, int32_t selector);
// Its value (the officers' own ability pick); other selectors ask ability 4 (0).
int32_t GetSelectedAbility(const bushou* officer, int32_t selector);
// The duty his duty reference names while it lives; null.
ninmu* GetDutyNinmu(const bushou* officer);
// A construction's total days; 0 for another duty.
int32_t GetDutyDuration(const ninmu* duty);
// The work a timed duty still has to do; 0 for another duty.
int32_t GetEndDay(const ninmu* duty);

// ---- Orders ----
// The corps orders slot 0-19 of the district developed into the
// settlement (a special order for any settlement but 0 and 1): its
// countdown, the selected slot and settlement, the cost in money and
// labour (a player's first order ever is free and done the next day).
void OrderDevelopment(gundan* corps, province* district, int32_t slot, settlement* record, int32_t byPlayer);
// Every slot holding oldKind gets newKind; unless keepClanRecord, the
// clan (by default the controlling castle's owner) records the change of
// each finished one.
void ReplaceSettlementKind(province* district, int32_t oldKind, int32_t newKind, int32_t keepClanRecord,
                           daimyou* clan);
// The first limitPlain0 slots of settlement 0 (limitPlain1 of settlement
// 1) raised by 10 levels, the others lowered by 10; unless keepSpecial,
// special sites of type 2 in slots 13-15 emptied (settlement 19) and the
// villages of type 1 or 5 in slots 10-12 (but 18) lowered by 10.
void NormaliseSlots(province* district, int32_t limitPlain0, int32_t limitPlain1, int32_t keepSpecial);
