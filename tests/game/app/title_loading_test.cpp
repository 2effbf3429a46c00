// The title's step machine and menu path, the loading phase with its loader
// thread and bar, and the new-game start's frame waits.

#include <gtest/gtest.h>

#include <vector>

#include "game/app/game_phase.h"
#include "game/app/game_phase_table.h"
#include "game/app/loading_phase.h"
#include "game/app/title_option_texts.h"
#include "game/app/title_phase.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/system/game_options.h"
#include "game/system/table_file.h"
#include "tests/support/test_world.h"

namespace {

GamePhaseManager& M() { return GamePhaseManager::GetInstance(); }

TEST(TitlePath, NextStepByKeyAndDepth) {
  struct Case {
    int32_t key, depth, step;
  };
  const Case cases[] = {
      {43, 0, 9}, {9, 0, 38},  {7, 0, 38},  {10, 0, 38}, {9, 11, 35}, {9, -1, 35}, {43, 11, 35},
      {9, 1, 12}, {9, 7, 19},  {9, 10, 0},  {7, 1, 8},   {7, 2, 35},  {43, 3, 9},  {10, 1, 30},
      {10, 4, 19}, {10, 10, 0}, {5, 3, 35}, {43, 1, 42},
  };
  for (const Case& c : cases) EXPECT_EQ(NextTitleStep(c.key, c.depth), c.step) << c.key << "/" << c.depth;
}

TEST(TitlePath, AutosaveSlotsAreReadFrom255On) {
  EXPECT_EQ(SaveLoadSlot(3, true), 258);
  EXPECT_EQ(SaveLoadSlot(3, false), 3);
  EXPECT_EQ(SaveLoadSlot(0, true), 255);
}

// The two-text row picks 26263 for any non-zero value; a row without a
// value shows the empty text in every callback.
TEST(TitleOptionRows, TwoTextRowByValueAndNoValueShowsNothing) {
  EXPECT_EQ(OptionRowTwoTextId(1), 26263u);
  EXPECT_EQ(OptionRowTwoTextId(-5), 26263u);
  EXPECT_EQ(OptionRowTwoTextId(0), 26264u);
  EXPECT_EQ(OptionRowFourText(nullptr), EmptyText());
  EXPECT_EQ(OptionRowTwoText(nullptr), EmptyText());
  EXPECT_EQ(OptionRowTwelveText(nullptr), EmptyText());
  const int32_t outside = 12;
  EXPECT_EQ(OptionRowTwelveText(&outside), EmptyText());
}

class TitleTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    CreateGamePhases();
    M().ResetForTesting();
    title_ = static_cast<TitlePhase*>(GetGamePhase(2));
    title_->selection = NewGameSelection();
    title_->scenarioList.clear();
    title_->pathKey = -1;
    title_->pathDepth = -1;
    title_->pendingStep = -1;
    title_->sceneRequested = 0;
    g_startWait[0] = g_startWait[1] = g_startWait[2] = 0;
    ChangePhase(2);
    M().Update();
    // A step that waits for a screen: the title itself stays quiet.
    title_->step = 35;
  }
  void TearDown() override {
    M().ResetForTesting();
    testing_loading::SetLoaders(nullptr, nullptr);
    testing_loading::FailNextThreadStart(false);
    WorldTest::TearDown();
  }
  TitlePhase* title_ = nullptr;
};

TEST_F(TitleTest, NewGameLoadWithBothSlotsPushesTheLoadingPhaseOnceWithTheSecond) {
  title_->selection.scenario = 5;
  title_->selection.secondSlot = 7;
  title_->selection.scenarioName = "s5";
  title_->step = 31;
  title_->Update();
  EXPECT_EQ(title_->step, 32);
  M().Update();
  M().Update();
  auto* load = static_cast<LoadingPhase*>(GetGamePhase(6));
  EXPECT_EQ(M().StackDepth(), 2u);
  EXPECT_EQ(M().GetCurrentPhase(), load);
  EXPECT_EQ(load->slot, 7);
  EXPECT_EQ(load->newGame, 1);
  EXPECT_EQ(load->fileName, "s5");
}

TEST_F(TitleTest, BackOnThePath) {
  title_->pathKey = 9;
  title_->pathDepth = 4;
  title_->selection.leader = GetWorldDatabase()->GetBushou(1);
  title_->selection.clan = GetWorldDatabase()->GetDaimyou(1);
  title_->step = 37;
  title_->Update();
  EXPECT_EQ(title_->step, 14);
  EXPECT_EQ(title_->selection.leader, nullptr) << "back from 14 clears the leader and the clan";
  EXPECT_EQ(title_->selection.clan, nullptr);

  title_->pathDepth = 7;
  title_->step = 37;
  title_->Update();
  EXPECT_EQ(title_->pathDepth, 5) << "back from 17 skips one more depth";
  EXPECT_EQ(title_->step, 16);

  title_->pathDepth = 0;
  title_->step = 37;
  title_->Update();
  EXPECT_EQ(title_->pathDepth, -1);
}

TEST_F(TitleTest, AFixedLeaderScenarioFixesItsOptionsAndTakesOfficer997) {
  bushou* leader = world().GetBushou(997);
  leader->family_name_id = 0;
  leader->given_name_id = 1;
  leader->birth_year = 1530;
  title_->scenarioList = {{4, 0, 0}, {5, 3, 0}};
  title_->selection.scenario = 5;
  SystemData::GetInstance().GetCurrentOptions().Set(66, 0);
  title_->ApplyScenarioOptions();
  EXPECT_EQ(title_->selection.leader, leader);
  const GameOptions& o = SystemData::GetInstance().GetCurrentOptions();
  EXPECT_EQ(o.Get(61), 1);
  EXPECT_EQ(o.Get(66), 3);
  EXPECT_EQ(o.Get(89), 1);
  EXPECT_EQ(o.Get(47), 1);

  title_->selection = NewGameSelection();
  title_->selection.scenario = 4;
  title_->ApplyScenarioOptions();
  EXPECT_EQ(title_->selection.leader, nullptr);
  EXPECT_EQ(SystemData::GetInstance().GetCurrentOptions().Get(61), 0);
}

TEST_F(TitleTest, StartGameWaitsTwoThenTwoFramesThenForThePanel) {
  std::vector<std::vector<int32_t>> seen;
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(title_->StartGameWaits());
    seen.push_back({g_startWait[0], g_startWait[1], g_startWait[2]});
  }
  const std::vector<std::vector<int32_t>> expect = {{1, 0, 0}, {2, 0, 0}, {2, 1, 0},
                                                     {2, 2, 0}, {2, 2, 0}, {2, 2, 0}};
  EXPECT_EQ(seen, expect) << "without an open start panel the start waits for it";
}

TEST_F(TitleTest, TheGameStartPreparesTheWorldAndEndsAtStep20) {
  EXPECT_EQ(kPrepareStackBytes, 65536u);
  bushou* leader = world().GetBushou(30);
  leader->family_name_id = 0;
  leader->given_name_id = 1;
  leader->birth_year = 1530;
  daimyou* clan = world().AllocateClan(-1);
  clan->lord = leader;
  gundan* corps = world().AllocateCorps();
  corps->clan = clan;
  corps->leader = leader;
  leader->corps.Set(corps);
  title_->selection.leader = leader;
  title_->selection.clan = clan;
  g_startWait[0] = 2;
  g_startWait[1] = 2;
  g_startWait[2] = 4;
  title_->RunGameStart();
  EXPECT_EQ(title_->step, 20);
  EXPECT_EQ(world().play_data->player, leader);
  EXPECT_EQ(g_startWait[0] + g_startWait[1] + g_startWait[2], 0) << "the counters are cleared";
  title_->Update();
  M().Update();
  EXPECT_EQ(M().GetCurrentPhase(), GetGamePhase(3));
}

// ---- loading ----

int32_t g_scenarioReads = 0;
int32_t g_saveReads = 0;
int32_t g_lastSlot = -1;

class LoadingTest : public TitleTest {
 protected:
  void SetUp() override {
    TitleTest::SetUp();
    g_scenarioReads = g_saveReads = 0;
    g_lastSlot = -1;
    testing_loading::SetLoaders(
        [](int32_t slot) {
          ++g_scenarioReads;
          g_lastSlot = slot;
          return 1;
        },
        [](int32_t slot, const char*) {
          ++g_saveReads;
          g_lastSlot = slot;
          return 0;
        });
    load_ = static_cast<LoadingPhase*>(GetGamePhase(6));
  }
  void Push(int32_t slot, int32_t newGame) {
    auto* p = static_cast<LoadingPhase*>(GoToPhase(6));
    p->slot = slot;
    p->newGame = newGame;
    p->startUp = 0;
    p->secondStartUp = 0;
    M().Update();
    ASSERT_EQ(M().GetCurrentPhase(), load_);
  }
  // Frames until the phase leaves step 2 (the thread ended).
  void RunThread() {
    for (int i = 0; i < 2000 && load_->step <= 2; ++i) M().Update();
  }
  LoadingPhase* load_ = nullptr;
};

TEST_F(LoadingTest, ANewGameReadsTheScenarioAndDoesNotWaitThreeSeconds) {
  Push(12, 1);
  RunThread();
  EXPECT_EQ(g_scenarioReads, 1);
  EXPECT_EQ(g_lastSlot, 12);
  EXPECT_EQ(load_->result, 1);
  M().Update();  // step 3: no wait for a new game
  EXPECT_EQ(load_->step, 4);
  M().Update();  // step 4: back to the title
  M().Update();
  EXPECT_EQ(M().GetCurrentPhase(), title_);
  EXPECT_FALSE(IsLoadingInProgress());
}

TEST_F(LoadingTest, ASavedGameKeepsTheLoadingSceneForThreeSeconds) {
  Push(258, 0);
  RunThread();
  EXPECT_EQ(g_saveReads, 1);
  EXPECT_EQ(g_lastSlot, 258);
  for (int i = 0; i < 5; ++i) M().Update();
  EXPECT_EQ(load_->step, 3) << "the game clock has not moved 3,000 ms";
}

// Once a saved game has been read and the loading scene has closed, every
// clan carries the date the game resumes at.
TEST_F(LoadingTest, AFinishedSavedGameLoadStampsEveryClanWithTheDate) {
  testing_loading::SetLoaders(nullptr, [](int32_t, const char*) { return 1; });
  daimyou* clan = world().AllocateClan(-1);
  world().clanList.push_back(clan);
  world().play_data->current_date = GameDate(1561, 7, 12, 5);
  Push(4, 0);
  RunThread();
  ASSERT_EQ(load_->result, 1);
  load_->startTime = 0;
  load_->step = 4;
  M().Update();
  EXPECT_EQ(clan->last_update, GameDate(1561, 7, 12, 5));
  world().clanList.remove(clan);
}

TEST_F(LoadingTest, AFailedLoadGoesBackToTheTitleAtStep0) {
  Push(3, 0);
  RunThread();
  load_->startTime = 0;
  load_->step = 4;
  M().Update();
  EXPECT_EQ(M().GetCurrentPhase(), title_);
  EXPECT_EQ(M().StackDepth(), 1u);
  EXPECT_EQ(title_->step, 0);
  M().Update();
  EXPECT_EQ(M().GetCurrentPhase(), load_) << "step 0 starts the start-up load again";
  EXPECT_EQ(load_->startUp, 1);
}

TEST_F(LoadingTest, ALoaderThreadThatCannotBeCreatedTakesTheFailurePath) {
  testing_loading::FailNextThreadStart(true);
  Push(12, 1);
  for (int i = 0; i < 10 && M().GetCurrentPhase() == load_; ++i) M().Update();
  EXPECT_EQ(g_scenarioReads, 0);
  EXPECT_EQ(M().GetCurrentPhase(), title_) << "no endless wait for a thread that never ran";
  EXPECT_EQ(title_->step, 0);
  EXPECT_FALSE(IsLoadingInProgress());
}

TEST(LoadingBarPace, MovesByThePaceOfTheTarget) {
  struct Case {
    int32_t target, base, elapsed, shown;
  };
  const Case cases[] = {
      {200, 0, 10, 9},    // 1 ms a unit; the last millisecond waits
      {60, 0, 1000, 9},   // distance 60: 100 ms a unit
      {120, 0, 1000, 19}, // distance 120: 50 ms a unit
      {30, 0, 1000, 6},   // distance 30: 150 ms a unit
      {200, 0, 5000, 200}, // clamped to the target
  };
  for (const Case& c : cases) {
    LoadingBar bar;
    bar.frozen = 1;
    bar.target = c.target;
    bar.base = c.base;
    bar.shown = 0;
    bar.stepTime = 1000;
    bar.Step(1000 + c.elapsed);
    EXPECT_EQ(bar.shown, c.shown) << c.target << " " << c.elapsed;
  }
  LoadingBar bar;
  bar.frozen = 1;
  bar.target = 200;
  bar.stepTime = 0;
  bar.Step(5);
  bar.Step(10);
  EXPECT_EQ(bar.shown, 9) << "the remainder counts at the next call";
  bar.shown = 250;
  bar.Step(100);
  EXPECT_EQ(bar.shown, 250) << "above the target nothing moves";
}

}  // namespace
