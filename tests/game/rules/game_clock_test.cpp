#include "game/rules/game_clock.h"

#include <gtest/gtest.h>

#include "game/data/records/rules_fields.h"
#include "tests/support/test_world.h"

namespace {

int g_eventChecks = 0;
int g_lastNoTick = -1;
GameDate g_dateAtCheck;
int32_t g_dayCountAtCheck = 0;

class GameClockTest : public PlayWorldTest {
 protected:
  void SetUp() override {
    PlayWorldTest::SetUp();
    g_eventChecks = 0;
    g_lastNoTick = -1;
    testing_clock::SetTimedEventCheck([](int32_t noTick) {
      ++g_eventChecks;
      g_lastNoTick = noTick;
      g_dateAtCheck = GetWorldDatabase()->play_data->current_date;
      g_dayCountAtCheck = GetWorldDatabase()->play_data->dayCount;
    });
  }
  void TearDown() override {
    testing_clock::SetTimedEventCheck(nullptr);
    PlayWorldTest::TearDown();
  }

  // The clock at year/month/day/hour, counters at their reset values.
  void SetClock(int32_t year, int32_t month, int32_t day, int32_t hour) {
    play().current_date = GameDate(year, month, day, hour);
    ClockHour(play()) = static_cast<uint8_t>(hour);
  }
};

TEST_F(GameClockTest, OrdinaryHoursKeepTheDayAndRunNoEventCheck) {
  SetClock(1560, 3, 5, 0);
  for (int i = 1; i <= 23; ++i) {
    EXPECT_TRUE(AdvanceGameClock(play())) << i;
    EXPECT_EQ(ClockHour(play()), i);
    EXPECT_EQ(play().current_date.hour, i);
  }
  EXPECT_EQ(play().current_date.day, 5);
  EXPECT_EQ(play().dayCount, 0);
  EXPECT_EQ(g_eventChecks, 0);

  EXPECT_TRUE(AdvanceGameClock(play()));
  EXPECT_EQ(play().current_date, GameDate(1560, 3, 6, 0));
  EXPECT_EQ(ClockHour(play()), 0);
  EXPECT_EQ(play().dayCount, 1);
  EXPECT_EQ(play().tenDayCount, 0);
  EXPECT_EQ(g_eventChecks, 1);
  EXPECT_EQ(g_lastNoTick, 0);
}

TEST_F(GameClockTest, DayRollOvers) {
  struct Case {
    GameDate from;
    GameDate to;
    bool sameMonth;
    int32_t tenDays;
    int32_t months;
  } cases[] = {
      {GameDate(1560, 4, 10, 23), GameDate(1560, 4, 11, 0), true, 1, 0},
      {GameDate(1560, 4, 20, 23), GameDate(1560, 4, 21, 0), true, 1, 0},
      {GameDate(1560, 4, 29, 23), GameDate(1560, 4, 30, 0), true, 0, 0},
      {GameDate(1560, 4, 30, 23), GameDate(1560, 5, 1, 0), false, 1, 1},
      {GameDate(1560, 12, 30, 23), GameDate(1561, 1, 1, 0), false, 1, 1},
  };
  for (const Case& c : cases) {
    play().Reset(false);
    SetClock(c.from.year, c.from.month, c.from.day, c.from.hour);
    g_eventChecks = 0;
    EXPECT_EQ(AdvanceGameClock(play()), c.sameMonth) << c.from.month << "/" << int(c.from.day);
    EXPECT_EQ(play().current_date, c.to);
    EXPECT_EQ(play().current_date.hour, 0);
    EXPECT_EQ(play().dayCount, 1);
    EXPECT_EQ(play().tenDayCount, c.tenDays);
    EXPECT_EQ(ClockMonthCount(play()), c.months);
    // The check sees the new date and counters.
    EXPECT_EQ(g_eventChecks, 1);
    EXPECT_EQ(g_dateAtCheck, c.to);
    EXPECT_EQ(g_dayCountAtCheck, 1);
  }
}

TEST_F(GameClockTest, LongRunsTurnMonthsAndYears) {
  SetClock(1560, 1, 1, 0);
  int monthChanges = 0;
  for (int i = 0; i < 720; ++i) monthChanges += AdvanceGameClock(play()) ? 0 : 1;
  EXPECT_EQ(monthChanges, 1);
  EXPECT_EQ(play().current_date, GameDate(1560, 2, 1, 0));
  EXPECT_EQ(play().dayCount, 30);
  EXPECT_EQ(play().tenDayCount, 3);
  EXPECT_EQ(g_eventChecks, 30);

  for (int i = 720; i < 8640; ++i) monthChanges += AdvanceGameClock(play()) ? 0 : 1;
  EXPECT_EQ(monthChanges, 12);
  EXPECT_EQ(play().current_date, GameDate(1561, 1, 1, 0));
  EXPECT_EQ(play().dayCount, 360);
  EXPECT_EQ(play().tenDayCount, 36);
  EXPECT_EQ(ClockMonthCount(play()), 12);
  EXPECT_EQ(g_eventChecks, 360);
}

TEST_F(GameClockTest, WorldClockNeedsPlayData) {
  SetClock(1560, 4, 30, 23);
  EXPECT_FALSE(AdvanceWorldClock());  // the month turned
  EXPECT_EQ(play().current_date, GameDate(1560, 5, 1, 0));
  EXPECT_TRUE(AdvanceWorldClock());

  ::play_data* saved = world().play_data;
  world().play_data = nullptr;
  EXPECT_FALSE(AdvanceWorldClock());
  ShiftMonthlyLedger();  // nothing to shift
  world().play_data = saved;
  EXPECT_EQ(play().current_date, GameDate(1560, 5, 1, 1));
  EXPECT_EQ(g_eventChecks, 1);
}

TEST_F(GameClockTest, RunningNeedsNeitherPauseNorHold) {
  EXPECT_TRUE(IsClockRunning(play()));
  ClockPauseFlag(play()) = 1;
  EXPECT_FALSE(IsClockRunning(play()));
  ClockPauseFlag(play()) = 0;
  ClockHoldFlag(play()) = 1;
  EXPECT_FALSE(IsClockRunning(play()));
}

TEST_F(GameClockTest, LedgerShiftDropsOnlyTheOldestMonth) {
  LedgerTable& ledger = MonthlyLedger(play());
  for (int32_t row = 0; row < kLedgerRows; ++row) {
    ledger[row][0] = 100 + row;
    ledger[row][1] = 200 + row;
    ledger[row][2] = 300 + row;
  }
  ShiftMonthlyLedger(play());
  for (int32_t row = 0; row < kLedgerRows; ++row) {
    EXPECT_EQ(ledger[row][0], 0) << row;
    EXPECT_EQ(ledger[row][1], 100 + row) << row;
    EXPECT_EQ(ledger[row][2], 200 + row) << row;
  }
  ShiftMonthlyLedger();
  EXPECT_EQ(ledger[13][2], 113);
  EXPECT_EQ(ledger[13][1], 0);
}

TEST_F(GameClockTest, UnitTickCaches) {
  unit* used = Unit(nullptr);
  unit* free = world().GetUnit(699);
  ASSERT_EQ(free->serial, 0u);
  UnitTickCacheValue(*free, 0) = 77;

  int computed = 0;
  auto query = [&] { return UnitTickCached(*used, 0, [&] { return ++computed * 10; }); };
  EXPECT_EQ(query(), 10);  // closed: computed each time, nothing kept
  EXPECT_EQ(query(), 20);
  EXPECT_EQ(UnitTickCacheValue(*used, 0), -1);

  OpenUnitTickCaches();
  EXPECT_EQ(UnitTickCacheOpen(*used), 1u);
  EXPECT_EQ(UnitTickCacheOpen(*free), 0u);  // free slots are skipped
  EXPECT_EQ(UnitTickCacheValue(*free, 0), 77);
  EXPECT_EQ(query(), 30);
  EXPECT_EQ(query(), 30);
  EXPECT_EQ(computed, 3);

  CloseUnitTickCaches();
  EXPECT_EQ(UnitTickCacheOpen(*used), 0u);
  EXPECT_EQ(UnitTickCacheValue(*used, 0), 30);  // kept but unused
  EXPECT_EQ(query(), 40);

  OpenUnitTickCaches();  // a new tick forgets the old values
  EXPECT_EQ(UnitTickCacheValue(*used, 0), -1);
  EXPECT_EQ(UnitTickCacheValue(*used, 1), -1);
}

TEST_F(GameClockTest, AdvanceClockHourAnswersZeroAtAMonthChange) {
  play().current_date = GameDate(1560, 3, 30, 22);
  play().hour_counter = 22;
  EXPECT_EQ(AdvanceClockHour(), 1);
  EXPECT_EQ(AdvanceClockHour(), 0);  // 23:00 on the 30th: the month turns
  EXPECT_EQ(play().current_date.month, 4);
  EXPECT_EQ(AdvanceClockHour(), 1);
}

TEST_F(GameClockTest, AdvanceClockHourWithoutPlayDataAnswersZero) {
  play_data* kept = world().play_data;
  world().play_data = nullptr;
  EXPECT_EQ(AdvanceClockHour(), 0);  // the clock takes it as a month change
  world().play_data = kept;
}

}  // namespace
