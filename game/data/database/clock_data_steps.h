#pragma once
// The world database's and the save layer's steps that the game clock
// calls: the duties of the duty pool, the districts' and castles' daily
// work, the monthly incomes, the end-of-game tests, the officer queries of
// the month end and the log entries. Their rules are not built yet: each
// gives its "none" answer (database_stubs.cpp). (The clock's pause, speed
// and map mode: game/app/clock_pause.h.)

#include <cstdint>


class bushou;
class castle;
class daimyou;
class province;

// ---- Per-hour district values ----
// Resets the per-hour cached values of every district and counts the hour.
void ResetDistrictHourValues();
// Sets the per-hour counter of every district to 0.
void ClearDistrictHourCounters();

// (The duties' daily pass, DissolveArrivedDuties: records/duty_upkeep.h.)

// ---- Districts, castles and units ----
// The daily step of every district the castle controls (its part of the
// daily district sweep, district_sweep.h).
void CastleDistrictUpdate(castle* target);
// Runs the district's action for a slot (nothing for an invalid slot or a
// slot type byte other than 0, 1 or 5).
void ProvinceSlotAction(province* district, int32_t slot, int32_t argument, int32_t flag);
void CastlesRepair();
// (The districts' five-day recoveries of soldiers and ratings,
// RecoverProvinceSoldiers and RecoverProvinceRatings: district_economy.h.)

// (The daily unit pass and the monthly record passes: daily_unit_pass.h
// and monthly_passes.h.)

// ---- End of the game (game_endings.h) ----
// The year ending (CWorldDatabase::CheckYearEnding); true when it ended
// the game.
bool CheckTimeLimitEnd();
// The conquest check (CheckConquestEnding).
void CheckGameEndConditions();
// The play data's ending-started flag.
bool IsGameEnded();

// ---- Officers ----
// (His end year and age: CalcEndYearValue and GetAge of officer_values.h.)
bool IsDeathExempt(const bushou* officer);
bool IsOfficerGone(const bushou* officer);
bool IsNoticeSuppressed(const bushou* officer);
// The officer has a pending follow-up / his hidden flag is set.
bool HasPendingFollowUp(const bushou* officer);
bool IsOfficerHidden(const bushou* officer);
// A relation record between the clans exists and its first field is not 0.
bool HasRelationFirstField(const daimyou* a, const daimyou* b);
// Log entry of the kind about the officer.
void AddLogDataFor(bushou* officer, int32_t kind);

// ---- Game time and view ----
void SetViewMode(int32_t mode);

// ---- Month-end notices ----
// The play data's death-notice field := 0.
void ClearPlayDeathNotice();
// The officer's per-month notice field (his rank index; 0 clears it).
void SetOfficerNoticeField(bushou* officer, int32_t value);
// The player's castle walk of the month end: every valid district of the
// castle is re-evaluated (flag: the castle's slot flags 5, 6 or 7).
void CastleDistrictWalkUpdate(castle* target, daimyou* owner, int32_t flag);
