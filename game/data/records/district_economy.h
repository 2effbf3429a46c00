#pragma once
// What a district's villages are worth and how they change: the level of
// a village slot and the end of the work on the selected slot, the slot
// scans of the screens, the AI and the fief tasks, the district's
// commerce (cached like its yield) and the sum of its settlements'
// effects, the shared soldier arithmetic, whether a district may rise in
// revolt, and the periodic recoveries of its rating and soldiers.
// (The yield, soldier strength and money values: province_values.h; the
// village level change itself: province::AddSlotLevel.)

#include <cstdint>
#include <vector>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
class gundan;
class kuni;
class province;
class settlement;

// ---- Village slots ----
// The level (0-10) of slot 0-19 when its settlement is valid and not of
// type 2 or 3; the caches follow.
void SetSlotLevel(province* district, int32_t slot, int32_t level);
// The valid settlement record put into slot 0-19 (a changed record drops
// the slot's cached level); 0 for no record or no such slot.
int32_t StoreSlotSettlement(province* district, int32_t slot, settlement* record);
// 0 when the slot's status is not 0; 1 below level 10; 2 at 10 or more.
int32_t GetSlotProgress(const province* district, int32_t slot);
// The slot's level is exactly 10.
bool IsSlotDeveloped(const province* district, int32_t slot);
// Ends the work on the selected slot of a valid district whose countdown
// is 0: the ordered settlement goes into the slot, or the slot's level
// rises by 10; the player hears of a settlement put in. Answers 0.
int32_t CompleteSelectedSlot(province* district);
// The first of slots 0-4 holding settlement 0 below level 10; with
// avoid set, the slot the first development task (type 0 or 8) works on
// only when no other qualifies. -1 when none.
int32_t FindOpenRuralSlot(const province* district, int32_t avoid);
// Slots 10-12 holding a settlement of type 1 or 5 (of the index; 100 or
// more: any): the first with its developed flag (out defaults -1 and 0).
bool FindSpecialVillageSlot(const province* district, int32_t* slot, int32_t* developed, int32_t settlementIndex);
// Every such slot and its developed flag (1 at level 10) appended.
bool CollectSpecialVillageSlots(const province* district, std::vector<int32_t>& slots, std::vector<int32_t>& flags,
                                int32_t settlementIndex);
// Slots 10-12 of type 1 (of the index) below level 10.
bool CollectOpenSpecialVillageSlots(const province* district, std::vector<int32_t>& slots, int32_t settlementIndex);
// Slots 13-15 of type 2 or 3 and their developed flags.
bool CollectFreeVillageSlots(const province* district, std::vector<int32_t>& slots, std::vector<int32_t>& flags);
// The number of slots of status 1.
int32_t CountType3Slots(const province* district);
// A slot holds the settlement (false for an index of 100 or more).
bool HasSettlement(const province* district, int32_t settlementIndex);
bool HasSettlement5or6(const province* district);
// (IsFullyDeveloped: record_stubs.h.)
bool IsProvinceFullyDeveloped(const province* district);
// The corps rules the district from its home castle with no work under
// way; mode 1: a developed slot of status 1, or of status 0 with a
// settlement of type 2, may take a special village; mode 0: a slot is
// below level 10.
bool CanCorpsDevelopVillages(const gundan* corps, const province* district, int32_t mode);
bool CanCorpsDevelopVillages(const gundan* corps, const province* district);
// A district of the home castle's list ruled by the clan (with policy
// effect 106) has settlement 9 developed.
bool HasPolicyVillageBonus(const province* district);
// With a developed slot: script parameter 662 over today, the condition
// date and a keyed draw below 100 gives 0 (true without play data).
bool RollDevelopedVillageCheck(const province* district);

// ---- Commerce and soldiers ----
// (CalcCommerce, the commerce of mode 0 or 1 capped at 99,999 and cached
// while the district's cache switch is on, and GetProvinceEffectTotal, the
// sum of its settlements' effects of a kind: record_stubs.h.)
int32_t SumSlotEffects(const province* district, int32_t kind, int32_t allSlots);
// The corps of the district's controlling castle is led by the player's
// officer.
bool IsPlayerProvince(const province* district);
// (a x 15 / 10 + d + c) x (b + 100) / 100 in single precision, truncated;
// the second and fifth values are not read.
int32_t CalcSoldierFormula(int32_t a, int32_t unused1, int32_t b, int32_t c, int32_t unused2, int32_t d);
// Squared distance of the two districts' base cells.
int64_t GetCellDistanceSq(const province* p, const province* q);

// ---- Control and conditions ----
// The live corps of the district's controlling castle; null (also for no
// district).
gundan* GetArmyOfListEntry(const province* district);
// Not for an invalid district, one with a live tribe, one whose group
// excludes uprisings, one in uprising, with a castle, whose condition
// date is less than 90 days back, with an army in it or under a plot;
// then with force set or check clear (or a bad harvest): true; else only
// with a flood or a typhoon.
bool CanRiseInRevolt(const province* district, int32_t force, int32_t check);
// The acting officer holds more than one fief.
bool ActingOfficerHasSeveralFiefs(const province* district);
// His main fief has its own castle and his fiefs are below his rank's
// limit: whether a district may still be granted to him (count: how many).
// The count is untouched when his main fief has no castle.
bool CanReceiveMoreFiefs(const bushou* officer, int32_t* count);
// He holds several fiefs and one of them may be taken back by the
// player's corps.
bool CanReturnFief(const bushou* officer);
// A member of the corps (in mode 1 other than the district's holder) may
// become lord of the castle standing in the district (castleHere), or hold
// the district as a fief in the mode.
bool CorpsMemberCanTake(const gundan* corps, const province* district, int32_t mode, int32_t castleHere);
// Pairs the castle's own districts without a castle of their own with
// fief holders from the candidates in officers, which is emptied and
// refilled with the chosen officers while provinces gets their districts,
// pair by pair: first each district whose acting officer is a candidate
// (unless its holder is the castle's lord); then the others in the
// district development order, an inner district taking the candidate of
// lowest leadership, a border district the strongest; the pairs stop
// when the candidates run out.
void PairFiefHolders(castle* target, vlib::ptr_list<bushou*>& officers, vlib::ptr_list<province*>& provinces);
// Whether the player's corps may take one of the districts of the
// district's castle area (the district ruled by its area castle):
// without anyOfficer, only where one of its members could hold it or the
// castle's lord already does.
bool CanAnyBeTakenByPlayer(const province* district, int32_t anyOfficer);
// The index 0-11 of the region of the district's old province; -1.
int32_t GetRegionIndex(const province* district);
// Whether the officer may take the district: become lord of the castle
// standing in it, else hold it as a fief (in the mode of its home area).
// reason: 0 he may not, 1 he may but is away with a unit, 2 he may.
bool CanOfficerTake(const bushou* officer, const province* district, int32_t* reason);
// Appends the district unless listed, then (depth first, in edge order)
// its valid neighbours not yet listed: directly for steps 1, else with
// their own neighbours to steps - 1.
void CollectNearby(province* district, vlib::ptr_list<province*>& out, int32_t steps);
// (IsAssignableFief, the clan's policies 68 and 69 allowing the district
// as a fief; IsHeldByCastleLord; CanBeTakenBy: record_stubs.h.)
// Its clan reference names a valid clan.
bool HasClanClaim(const province* district);
// The clan may take the district: its holding castle has no owner or one
// at war with the clan.
bool IsClaimableBy(const province* district, const daimyou* clan);
// Its committed soldiers.
int32_t GetCommittedSoldiers(const province* district);
// Flag bit 1 of its district-group record (kind 8).
bool IsKind8Excluded(const province* district);
// The player's log of a changed castle policy (current and new policy
// names), only for a castle of the player-led corps: kind 301 with the
// castle lord for the castle's own district when no officer is given,
// else kind 291 with the officer (or the castle's stored lord).
void LogPolicyChange(const province* district, castle* target, bushou* officer, int32_t newPolicy);
// The adjacent battle raised: RINSEN, the war-footing tasks cleared and
// the counter at 12.
void RaiseAdjacentBattle(province* district);
// Condition 0-7 set or cleared; the cached values reset either way.
void SetCondition(province* district, int32_t condition, int32_t on);
// 1 when one fief-task slot has the type and target.
int32_t HasFiefTask(const province* district, int32_t type, int32_t target);
// A linked district's controlling castle belongs to another clan.
int32_t BordersOtherClan(const province* district);
int32_t CountNeighbours(const province* district);
// The district is enemy ground for the clan: its group does not exclude
// it and its controlling castle has no valid owner or one at war with it.
int32_t IsEnemyGround(const province* district, const daimyou* clan);

// ---- Fief-task slots ----
// The acting officer of the district: none when its controlling castle
// has no valid owner clan; else its holder when valid; else its head
// officer.
bushou* GetActingOfficer(const province* district);
// Clears fief-task slot 0-2: a construction (6, 20) ends the acting
// officer's construction duty, a plot (2, 7) lifts its target's plot
// flags; the slot becomes empty and the task settlement 255.
void ClearFiefTask(province* district, int32_t slot, int32_t flag);
// With all three flags 0: every set fief-task slot 0-2 cleared
// (ClearFiefTask); other flags are not asked for by any rule.
void ResetAssignment(province* district, int32_t a, int32_t b, int32_t c);

// ---- Recoveries ----
// Days 5, 10 .. 30: every district's rating recovers by 100 (to 1000 from
// 900) unless an enemy army stands in it.
void RecoverProvinceRatings();
// Days that are multiples of 5: soldiers above the capacity are lost,
// below it they grow and the returning soldiers come back.
void RecoverProvinceSoldiers(int32_t day);

// ---- Officers and old provinces ----
// 0 none, 1 military (leadership or valor best, politics below 40), 2
// administrative (politics best, leadership and valor below 40).
int32_t GetProfileType(const bushou* officer);
// The clan (vassals counted for their overlords) holding at least half
// of the old province's districts; null.
daimyou* GetDominantClan(kuni* target);
// A castle of the old province, or of a neighbouring one, belongs to a
// clan at war with the clan.
bool HasCastleAtWarWith(const kuni* target, const daimyou* clan);
// The castle's old province or a neighbouring one holds a castle of a
// clan at war with its owner.
bool IsNearEnemy(const castle* target);
