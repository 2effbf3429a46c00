#include <algorithm>

#include "game/rules/game_clock.h"

#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/play_data.h"
#include "game/data/records/unit.h"

namespace {

void (*g_timedEventCheck)(int32_t) = nullptr;

void CheckTimedEventsOfNewDay() {
  if (g_timedEventCheck != nullptr) {
    g_timedEventCheck(0);
  } else {
    WorldEvents().CheckTimedEvents(0);
  }
}

play_data* WorldPlayData() {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->play_data : nullptr;
}

}  // namespace

namespace testing_clock {
void SetTimedEventCheck(void (*check)(int32_t)) { g_timedEventCheck = check; }
}  // namespace testing_clock

bool IsClockRunning(const play_data& p) { return ClockPauseFlag(p) == 0 && ClockHoldFlag(p) == 0; }

bool AdvanceGameClock(play_data& p) {
  GameDate& date = p.current_date;
  uint8_t& hour = ClockHour(p);
  ++hour;
  ++date.hour;
  if (static_cast<int8_t>(hour) < 24) return true;

  // A new day. The hour byte of the date moves with the hour but only the
  // hour itself decides.
  ++date.day;
  ++p.dayCount;
  hour = 0;
  date.hour = 0;
  bool sameMonth = true;
  if (date.day > 30) {
    ++ClockMonthCount(p);
    ++date.month;
    date.day = 1;
    if (date.month > 12) {
      ++date.year;
      date.month = 1;
    }
    sameMonth = false;
  }
  if (date.day % 10 == 1) ++p.tenDayCount;
  // Timed events see the new date and counters, once per day.
  CheckTimedEventsOfNewDay();
  return sameMonth;
}

bool AdvanceWorldClock() {
  play_data* p = WorldPlayData();
  return p != nullptr && AdvanceGameClock(*p);
}

void OpenUnitTickCaches() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (unit* u : world->unit_table) {
    if (u == nullptr || u->serial == 0) continue;
    UnitTickCacheOpen(*u) = 1;
    UnitTickCacheValue(*u, 0) = -1;
    UnitTickCacheValue(*u, 1) = -1;
  }
}

void CloseUnitTickCaches() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (unit* u : world->unit_table) {
    if (u == nullptr || u->serial == 0) continue;
    UnitTickCacheOpen(*u) = 0;
  }
}

void ShiftMonthlyLedger(play_data& p) {
  for (auto& row : MonthlyLedger(p)) {
    row[2] = row[1];
    row[1] = row[0];
    row[0] = 0;
  }
}

void ShiftMonthlyLedger() {
  if (play_data* p = WorldPlayData()) ShiftMonthlyLedger(*p);
}

int32_t AdvanceClockHour() { return AdvanceWorldClock() ? 1 : 0; }
