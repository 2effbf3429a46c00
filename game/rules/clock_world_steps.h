#pragma once
// The strategy rules' world steps that the game clock calls: per-hour
// marks and caches, the daily, monthly, quarterly and yearly steps over the
// world, the district, lord's-order and set-up passes. Their rules are not
// built yet (rules_stubs.cpp). (The steps of the records themselves:
// game/data/records/record_steps.h.)

#include <cstdint>
#include <string>

#include "game/data/records/play_queries.h"

#include "game/data/records/record_steps.h"

class bushou;
class castle;
class daimyou;
class gundan;
class province;
class unit;
// ---- Per-hour marks and caches ----
// Clears the per-hour mark of every district.
void ClearDistrictHourMarks();
// Every castle of the castle list: per-hour flag set, its two cached values
// -1 (set true) / per-hour flag cleared (set false).
void MarkCastlesForHour(bool set);

// ---- Hourly and daily steps ----
// (The army units' hourly order run, RunUnitOrdersHourly:
// unit_orders_run.h.)
// (The daily engagement step, RunDailyEngagementStep: engagements.h.)
// (The castles' daily siege upkeep after the engagements' step,
// RunDailySiegeUpkeep: siege_round.h.)
// The five-day step of the tribe records (days 5, 10 .. 30).
void TribesStep(int32_t day);
// (The retainers' trait counters of effects 51 and 59 counting down,
// DecayClashTraitUses: engagement_clash.h.)

// ---- Monthly steps ----
void CorpsMonthlyStep(int32_t flag);
// The corps' value compared by the monthly roll; 0 without a corps.
int32_t CorpsRollValue(const gundan* corps);
// The number of members of the corps; 0 without a corps.
int32_t GetCorpsMemberCount(const gundan* corps);
// In month 7: conditions 0-3 of every valid district cleared.
void ResetSummerProvinceConditions();
void RollYearEvent();
void RunYearEvent();
void AnnounceYearEvent();
void PlayerPolicyCheck();
// (The districts' quarterly counter decay, DecayDistrictCounters:
// siege_round.h.)
void DistrictsCountdown();

// ---- Officers at the month end ----
// Hands the officer over to the clan (the new-game leader).
void HandOverToClan(bushou* officer, daimyou* clan);
// The title text of a status rank (the rank: GetMibunRank of
// officer_values.h).
const char16_t* GetMibunTitle(int32_t rank);

// ---- Districts ----
// Releases assignment 0..3 of the district.
void ProvinceAssignmentRelease(province* district, int32_t assignment, int32_t flag);
// Recomputes the district.
void ProvinceRecompute(province* district);

// ---- Lords' orders ----
// Daily progress and completion of the castles' lords' orders.
void LordsOrdersProgress();
// Daily start of due lords' orders, with their targets.
void LordsOrdersStart();

// ---- Monthly walks over the world ----
// Slot-0 orders that have run long enough spread to another district.
void LordsOrdersSpread();
// Districts in condition 4 spread it to their neighbours.
void DistrictCondition4Spread();
// Months 6 and 12: selected officers move to another castle.
void HalfYearOfficerMoves();
// Months 1, 4, 7, 10: the record slots of the player and the clans.
void QuarterlyRecordSlots();
void QuarterlyRecordAward();
void QuarterlyCastleOrders();
// (The play data's mode value, PlayDataModeValue: play_queries.h.)
void OfficersMonthlyDesertion();

// ---- New-game set-up ----
// The rules pass when the play data asks for it, the two officer-table
// recomputations, and the set-up flag cleared.
void RunSetUpRulePasses();
// The first rules refresh (after a load, and by the start-menu dialog).
void FirstRulesRefresh();
void SecondRulesRefresh();
bool OfficerHoldsReferenceKind(const bushou* officer, int32_t kind);

// ---- The world's refresh ----
// The unit's road position rebuilt from its stored road link and progress
// (after a load), and the units coming towards it registered (units with
// flag bit 12).
void RefreshUnitMovement(unit* u);
void RegisterIncomingUnits(unit* u);
// Whether the unit may take a castle's placed-unit slot.
bool CanBePlaced(const unit* u);
// Whether the unit stands at the district.
bool IsUnitAtDistrict(const unit* u, const province* district);
// Every valid corps' daily step, then the global step, with the mode.
void RefreshCorpsState(int32_t mode);

// The report line of completion effect 0-2 of a lord's order (the values
// before and after for an ability).
class lords_order;
std::u16string LordsOrderEffectText(const lords_order* type, int32_t effect, int32_t amount, int32_t before,
                                    int32_t after);
