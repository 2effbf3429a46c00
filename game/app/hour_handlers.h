#pragma once
// The hour handlers: the fixed table of 35 rows that every clock tick
// walks in order, and the day-start row run after the advance. Each row
// pairs an action with a condition on the hour and a stop test.

#include <cstdint>

class InGamePhase;

struct HourHandlerRow {
  // The work; month, day and hour are the date before the tick's advance.
  void (*action)(InGamePhase* phase, int32_t month, int32_t day, int32_t hour);
  // The action runs only when true.
  bool (*condition)(InGamePhase* phase, int32_t hour);
  // Asked after the action ran; true ends the walk for this hour.
  bool (*stop)(InGamePhase* phase);
};

constexpr int32_t kHourHandlerRows = 35;

// The constant table (35 rows).
const HourHandlerRow* GetHourHandlerTable();

// The walk: for each row whose condition holds, the action and then its
// stop test; a true stop test leaves the walk.
void RunHourHandlers(InGamePhase* phase, int32_t month, int32_t day, int32_t hour);
// The same walk over any table (tests give a copy with recording actions).
void RunHourHandlerRows(const HourHandlerRow* rows, int32_t count, InGamePhase* phase, int32_t month,
                        int32_t day, int32_t hour);
// The day-start row (every hour; the clans' relations), with the new day.
void RunDayStartHandler(InGamePhase* phase, int32_t day);

// Hour conditions (the monthly table calls EveryHour and AtHour1 with the
// month).
bool EveryHour(InGamePhase* phase, int32_t hour);
bool AtHour0(InGamePhase* phase, int32_t hour);
bool AtHour1(InGamePhase* phase, int32_t hour);
bool AtHour2(InGamePhase* phase, int32_t hour);
bool AtHour3(InGamePhase* phase, int32_t hour);
bool AtHour5(InGamePhase* phase, int32_t hour);
bool AtHour22(InGamePhase* phase, int32_t hour);
bool AtHour23(InGamePhase* phase, int32_t hour);
bool AtHours1To4(InGamePhase* phase, int32_t hour);
bool AtHours0_6_12_18(InGamePhase* phase, int32_t hour);
bool NeverStop(InGamePhase* phase);
// True when the phase manager has pending requests.
bool StopIfPhaseRequested(InGamePhase* phase);

// (Row 6's part of the castle list for an hour, CastleQuarterRange:
// game/data/records/district_sweep.h.)
// Row 20: the corps leader with this officer index grows at this day
// counter and hour.
bool CorpsLeaderGrowsNow(int32_t officerIndex, int32_t dayCounter, int32_t hour);
// Row 28 runs on days 7, 17 and 27.
bool IsRetainerRequestDay(int32_t day);
// Row 32's guidance notice is due at hour 0 on day counter 120 exactly.
bool IsGuidanceNoticeDue(int32_t dayCounter, int32_t hour);
// The officer who speaks the clock's notices (the adviser).
constexpr int32_t kAdviserOfficer = 2792;
