// A headless year of play: a new game on the sample world, the clock at
// speed 3 for a game year, every month change with its five slices and the
// autosaves option 66 asks for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/game_phase.h"
#include "game/app/game_phase_table.h"
#include "game/app/loading_phase.h"
#include "game/app/month_handlers.h"
#include "game/app/title_phase.h"
#include "game/data/database/world_database.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/play_data.h"
#include "game/data/save/save_files.h"
#include "game/data/scenario/scenario_data.h"
#include "game/system/game_options.h"
#include "game/system/system_start_steps.h"
#include "platform/store/remote_storage.h"
#include "tests/support/sample_world.h"
#include "tests/support/temp_home.h"
#include "tests/support/test_world.h"

namespace {

std::vector<std::vector<int32_t>> g_slices;

int64_t Hours(const GameDate& d) {
  return ((static_cast<int64_t>(d.year) * 12 + (d.month - 1)) * 30 + (d.day - 1)) * 24 + d.hour;
}

int32_t AutosavesOnDisk() {
  int32_t n = 0;
  for (int32_t slot = kFirstAutoSaveSlot; slot <= kLastAutoSaveSlot; ++slot) {
    n += store::RemoteStorage::FileExists(GetSaveFileName(slot)) ? 1 : 0;
  }
  return n;
}

// The sample world with the game's phases and the worker thread, which
// writes the saves, as in the game.
class YearRun : public SampleWorldFixture {
 protected:
  void SetUp() override {
    SampleWorldFixture::SetUp();
    if (IsSkipped()) return;
    StartWorkerThread();
  }
  void TearDown() override {
    GamePhaseManager::GetInstance().ResetForTesting();
    SampleWorldFixture::TearDown();
  }
};

class SavingPhaseRun : public YearRun {};

TEST_F(YearRun, ANewGameOnTheSampleWorldRunsAYearAtSpeed3) {
  // A home of its own: no autosave an earlier test wrote is counted.
  test_support::ScopedHome home("zora_year");
  CWorldDatabase& world = TestWorld();
  ResetAutoSaveRingForTesting();

  CreateGamePhases();
  GamePhaseManager& m = GamePhaseManager::GetInstance();
  m.ResetForTesting();
  ASSERT_EQ(world.NewGame(1), 1);
  daimyou* clan = world.GetDaimyou(0);
  ASSERT_NE(clan, nullptr);
  ASSERT_NE(clan->lord, nullptr);

  // The title's game start makes the lord the player's officer.
  auto* title = static_cast<TitlePhase*>(GetGamePhase(2));
  title->selection.clan = clan;
  title->selection.leader = clan->lord;
  title->RunGameStart();
  ASSERT_EQ(world.play_data->player, clan->lord);

  GameOptions& options = SystemData::GetInstance().GetCurrentOptions();
  options.Set(66, 1);  // quarterly: months 1, 4, 7 and 10
  SetTimeSpeedSetting(3);
  g_slices.clear();
  SetMonthSliceObserverForTesting(
      [](int32_t month, int32_t frame, int32_t first, int32_t end) { g_slices.push_back({month, frame, first, end}); });

  ChangePhase(5);
  m.Update();
  ASSERT_EQ(m.GetCurrentPhase(), GetGamePhase(5));
  const GameDate start = world.play_data->current_date;
  constexpr int32_t kYear = 360 * 24;
  for (int32_t i = 0; i < kYear; ++i) m.Update();
  SetMonthSliceObserverForTesting(nullptr);

  EXPECT_EQ(Hours(world.play_data->current_date) - Hours(start), kYear) << "one hour per update at speed 3";
  ASSERT_EQ(g_slices.size(), 12u * 5u) << "twelve month changes of five slices";
  for (size_t i = 0; i < g_slices.size(); ++i) {
    const int32_t frame = static_cast<int32_t>(i % 5);
    EXPECT_EQ(g_slices[i][1], frame);
    const int32_t first = frame * 39 / 5;
    const int32_t end = frame == 4 ? 39 : (frame * 39 + 39) / 5;
    EXPECT_EQ(g_slices[i][2], first);
    EXPECT_EQ(g_slices[i][3], end);
  }
  ReleaseAutosaveContext(&world);
  EXPECT_EQ(AutosavesOnDisk(), 4) << "option 66 = 1 saves in months 1, 4, 7 and 10";
}

TEST_F(SavingPhaseRun, TheSaverThreadWritesTheSlotAndThePhaseEnds) {
  CWorldDatabase& world = TestWorld();
  CreateGamePhases();
  GamePhaseManager& m = GamePhaseManager::GetInstance();
  m.ResetForTesting();
  ASSERT_EQ(world.NewGame(1), 1);
  ASSERT_FALSE(store::RemoteStorage::FileExists(GetSaveFileName(3)));

  ChangePhase(3);
  m.Update();
  auto* save = static_cast<SavingPhase*>(GoToPhase(7));
  save->slot = 3;
  save->message.assign(1, u'm');
  for (int i = 0; i < 2000 && !(m.GetCurrentPhase() == GetGamePhase(7) && save->step == 5); ++i) m.Update();
  EXPECT_EQ(save->value, 1) << "built and written";
  EXPECT_EQ(save->slot, -1);
  EXPECT_TRUE(store::RemoteStorage::FileExists(GetSaveFileName(3)));
  m.Update();
  EXPECT_NE(m.GetCurrentPhase(), GetGamePhase(7)) << "the phase popped itself";
}

}  // namespace
