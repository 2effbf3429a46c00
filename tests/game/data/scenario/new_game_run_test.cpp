// A new game run headless: the sample world started with the fixed seed,
// a game year of hours and month changes, a save and a load, another
// month; against the same run without the save and load, and against a
// second run from the same seed.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "game/app/clock_glue.h"
#include "game/app/hour_handlers.h"
#include "game/app/month_handlers.h"
#include "game/base/save_archive.h"
#include "game/data/database/world_database.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/play_data.h"
#include "game/data/save/game_serialize.h"
#include "game/data/save/load_steps.h"
#include "game/data/save/save_files.h"
#include "game/data/save/world_load.h"
#include "game/data/scenario/scenario_start.h"
#include "game/rules/game_clock.h"
#include "platform/store/remote_storage.h"
#include "tests/support/sample_world.h"
#include "tests/support/world_body.h"

namespace {

class NewGameRunTest : public SampleWorldFixture {
 protected:
  void SetUp() override {
    SampleWorldFixture::SetUp();
    if (IsSkipped()) return;
    StartWorkerThread();
  }
  static CWorldDatabase& world() { return TestWorld(); }

  // New game on the sample world, clan 0's lord the player, play started
  // with the fixed seed.
  static void Start() {
    ASSERT_NO_FATAL_FAILURE(NewRepeatableGame());
    play_data* p = world().play_data;
    ASSERT_NE(p, nullptr);
    p->player = world().GetDaimyou(0)->lord;
    p->player_clan = world().GetDaimyou(0);
    BeginPlay();
  }

  // Hours of the clock until `months` month changes have passed; each
  // month change runs the whole month table as its five slices would.
  static void PlayMonths(int32_t months) {
    play_data* p = world().play_data;
    ASSERT_NE(p, nullptr);
    int32_t changes = 0;
    for (int32_t hour = 0; hour < 24 * 31 * months + 24 && changes < months; ++hour) {
      const GameDate now = p->current_date;
      OpenUnitTickCaches();
      RunHourHandlers(nullptr, now.month, now.day, now.hour);
      const int32_t advanced = AdvanceClockHour();
      if (now.hour == 0) RunDayStartHandler(nullptr, p->current_date.day);
      CloseUnitTickCaches();
      if (advanced == 0) {
        for (int32_t frame = 0; frame < kMonthChangeFrames; ++frame) {
          int32_t first = 0;
          int32_t end = 0;
          MonthSlice(frame, kMonthChangeFrames, &first, &end);
          RunMonthHandlerSlice(nullptr, p->current_date.month, first, end);
        }
        ++changes;
      }
    }
    EXPECT_EQ(changes, months);
  }

  static void SaveAndLoad(int32_t slot) {
    SaveWorldToSlot(world(), slot);
    world().ResetWorld(0);
    ASSERT_EQ(world().LoadGame(slot, nullptr), 1);
  }
};

TEST_F(NewGameRunTest, TwoRunsFromOneSeedAreIdentical) {
  Start();
  PlayMonths(13);
  const GameDate end = world().play_data->current_date;
  const std::vector<uint8_t> first = WorldBody();
  Start();
  PlayMonths(13);
  EXPECT_EQ(world().play_data->current_date, end);
  const std::vector<uint8_t> second = WorldBody();
  EXPECT_EQ(first.size(), second.size());
  EXPECT_EQ(FirstDifference(first, second), static_cast<size_t>(-1)) << "two runs from one seed differ";
}

// The load is the only difference between the two runs: both save after
// the year, because every stream pass leaves the log store's modified word
// set (the word right after marker 101), so a body written after a save
// differs there from one written by a run that never saved.
TEST_F(NewGameRunTest, AYearSavedLoadedAndAMonthMoreEndsAsTheUnbrokenRun) {
  Start();
  PlayMonths(12);
  SaveAndLoad(30);
  PlayMonths(1);
  const GameDate endA = world().play_data->current_date;
  const std::vector<uint8_t> withLoad = WorldBody();
  Start();
  PlayMonths(12);
  SaveWorldToSlot(world(), 31);
  PlayMonths(1);
  EXPECT_EQ(world().play_data->current_date, endA);
  const std::vector<uint8_t> unbroken = WorldBody();
  EXPECT_EQ(withLoad.size(), unbroken.size());
  EXPECT_EQ(FirstDifference(withLoad, unbroken), static_cast<size_t>(-1)) << "the run with a save and load differs";
}

}  // namespace
