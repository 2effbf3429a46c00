#pragma once
// The strategy rules' world steps that the game clock calls: per-hour
// marks and caches, the daily, monthly, quarterly and yearly steps of the
// world's records, and the officer operations of the month end. Each runs
// over the world database; without one it does nothing.

#include <cstdint>

class bushou;
class castle;
class daimyou;
class gundan;
class province;

// ---- Per-hour marks and caches ----
// Clears the per-hour mark of every district.
void ClearDistrictHourMarks();
// Every castle of the castle list: per-hour flag set, its two cached values
// -1 (set true) / per-hour flag cleared (set false).
void MarkCastlesForHour(bool set);
// Clears the per-hour memo of pairwise clan tests.
void ClearClanPairMemo();

// ---- Hourly and daily steps ----
// The movement step of the army units due in this hour.
void UnitsHourlyStep(int32_t hour);
// The play data's daily step: plans, the player corps' proposal, castle
// plans (may request phase changes).
void PlayDataDailyUpdate();
// Every owned, not besieged castle lowers its 0..1000 counter.
void CastlesDecay();
// Owned castles lose stored value above what their districts support.
void CastlesSupplyCap();
// The five-day step of the tribe records (days 5, 10 .. 30).
void TribesStep(int32_t day);
// Retainers' trait counters of kinds 51 and 59 count down.
void OfficersTraitCountdown();
void ClansDailyStep();
void ClanPairsDailyStep();
// Agreements between clans: announcements, ends, bonuses.
void ClanRelationsDailyUpdate();
// The ability growth step of one ability (0..3).
void GrowAbility(bushou* officer, int32_t ability, int32_t amount);

// ---- Monthly steps ----
void CorpsMonthlyStep(int32_t flag);
// The corps applies formula 780 of (value, k, n).
void ApplyCorpsMonthlyRoll(gundan* corps, int32_t k, int32_t n);
// The corps' value compared by the monthly roll; 0 without a corps.
int32_t CorpsRollValue(const gundan* corps);
// The number of members of the corps; 0 without a corps.
int32_t GetCorpsMemberCount(const gundan* corps);
void NewYearClanStep();
void NewYearOfficers();
void OfficersMonthlyStep();
void QuarterlyClanStep();
void ResetDistrictConditions();
void RollYearEvent();
void RunYearEvent();
void AnnounceYearEvent();
void LordsOrdersMonthly();
void ClansMonthlyStep();
void QuarterlyCorpsStep();
void RelationsMonthlyStep();
void ClanRelationsMonthly();
void PlayerPolicyCheck();
void DistrictsQuarterCountdown();
void NewYearOfficerValues();
void DistrictsCountdown();

// ---- Officers at the month end ----
// The officer dies (cause none, flag 1).
void OfficerDie(bushou* officer, int32_t flag);
// The heir of a dying clan lord for the player's clan; the heir's text in
// text (capacity characters); null when none.
bushou* ChooseHeir(bushou* lord, daimyou* playerClan, char16_t* text, int32_t capacity);
// The clan is in the owner list of the other clan.
bool IsInOwnerList(const daimyou* clan, const daimyou* owner);
// Releases dead officers of index range 4 no longer referenced.
void PurgeDeadOfficers();
// Hands the officer over to the clan (the new-game leader).
void HandOverToClan(bushou* officer, daimyou* clan);
// The title text of a status rank (the rank: GetMibunRank of
// officer_values.h).
const char16_t* GetMibunTitle(int32_t rank);
// The officer's rank value.
int32_t GetRankValue(const bushou* officer);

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
// The four quarterly counters of the corps := 0.
void ResetCorpsQuarterCounters(gundan* corps);
void QuarterlyRecordAward();
void QuarterlyCastleOrders();
// The officer's term flag, read and set (0 or 1).
bool OfficerTermFlag(const bushou* officer);
void SetOfficerTermFlag(bushou* officer, int32_t value);
// The play data's mode value; dated officer terms start only while it is 0.
int32_t PlayDataModeValue();
void OfficersMonthlyDesertion();

// ---- New-game set-up ----
// The rules pass when the play data asks for it, the two officer-table
// recomputations, and the set-up flag cleared.
void RunSetUpRulePasses();
// The first rules refresh (after a load, and by the start-menu dialog).
void FirstRulesRefresh();
void SecondRulesRefresh();
// The play data is told the game starts.
void PlayDataGameStarts();
// The play data asks for a render refresh at the game start / a copy of
// the options with its flag cleared; the special-start values.
bool PlayDataWantsRenderRefresh();
bool PlayDataWantsOptionsCopy();
void PlayDataSetSpecialStart(int32_t value);
// After a load: the event state, the play data's clock display and view.
void PlayDataRefreshAfterLoad();
// A clan's policy effect n (0 without a clan); whether the officer holds a
// reference of the kind.
int32_t GetClanPolicyEffect(const daimyou* clan, int32_t effect);
bool OfficerHoldsReferenceKind(const bushou* officer, int32_t kind);
