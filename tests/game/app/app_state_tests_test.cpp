#include "game/app/app_state_tests.h"

#include <gtest/gtest.h>

#include "game/app/game_phase.h"
#include "game/app/game_phase_table.h"
#include "game/data/database/world_view.h"
#include "game/events/event_manager.h"
#include "game/system/game_options.h"
#include "tests/support/test_world.h"

namespace {

class AppStateTestsTest : public WorldTest {};

TEST_F(AppStateTestsTest, BattleStatesOutsideTheScene) {
  for (int32_t state = -2; state < 40; ++state) {
    const bool outside = state == 0 || state == 1 || state == 2 || state == 3 || state == 10 || state == 11;
    EXPECT_EQ(IsOutsideBattleState(state), outside) << state;
  }
  // Without a battle layer the state is 0: idle, outside, mode zero.
  EXPECT_EQ(IsFieldBattleIdle(), 1);
  EXPECT_EQ(IsOutsideBattleScene(), 1);
  EXPECT_EQ(IsBattleModeZero(), 1);
  EXPECT_FALSE(IsBattleModeActive());
  EXPECT_FALSE(IsBattleModeSet());
  EXPECT_EQ(IsBattleScenePending(), 0);
}

TEST_F(AppStateTestsTest, NoPhaseIsCurrentOutsideTheGame) {
  GamePhaseManager::GetInstance().ResetForTesting();
  EXPECT_EQ(IsStaticStateFive(), 0);
  EXPECT_EQ(IsPhase4(), 0);
}

// No battle scene is shown and neither the application nor the map's HUD
// exists here: the questions about the view answer 0.
TEST_F(AppStateTestsTest, WithoutTheSceneAndTheHudTheViewQuestionsAnswerZero) {
  EXPECT_EQ(IsBattleZoomedIn(), 0);
  EXPECT_EQ(IsMapFarView(1, 0), 0);
  EXPECT_EQ(IsMapInputReady(), 0);
  EXPECT_EQ(IsActiveWidgetType474(), 0);
}

class PromptTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    CreateGamePhases();
    GamePhaseManager::GetInstance().ResetForTesting();
    savedTutorial_ = SystemData::GetInstance().GetCurrentOptions().Get(10);
  }
  void TearDown() override {
    SystemData::GetInstance().GetCurrentOptions().Set(10, savedTutorial_);
    GamePhaseManager::GetInstance().ResetForTesting();
    WorldTest::TearDown();
  }
  void Enter(int32_t number) {
    GoToPhase(number);
    GamePhaseManager::GetInstance().Update();
    ASSERT_EQ(GamePhaseManager::GetInstance().GetCurrentPhase()->Number(), number);
  }
  int32_t savedTutorial_ = 0;
};

TEST_F(PromptTest, Phase4PromptOnlyOnPhase4) {
  EXPECT_EQ(IsPhase4PromptDue(), 0);
  Enter(4);
  // No HUD root has stepped yet: its counter is at most 8.
  EXPECT_EQ(IsPhase4PromptDue(), 1);
}

TEST_F(PromptTest, TheMainPhaseValueIsItsTickCountOnlyWhileItIsCurrent) {
  auto* map = static_cast<InGamePhase*>(GetGamePhase(5));
  map->tickCounter = 3;
  EXPECT_EQ(GetMainPhaseValue(), 0);
  Enter(4);
  EXPECT_EQ(GetMainPhaseValue(), 0);
  GamePhaseManager::GetInstance().ResetForTesting();
  Enter(5);
  map->tickCounter = 3;
  EXPECT_EQ(GetMainPhaseValue(), 3);
  map->tickCounter = 0;
}

TEST_F(PromptTest, TutorialPromptNeedsTheOptionAndTheEventSystem) {
  SystemData::GetInstance().GetCurrentOptions().Set(10, 0);
  EXPECT_EQ(IsTutorialPromptDue(), 0);
  SystemData::GetInstance().GetCurrentOptions().Set(10, 1);
  // The event system exists with the program's links; the prompt is due
  // until both its tutorial flags (progress bits 0 and 1) are set.
  ASSERT_TRUE(EventManager::Exists());
  EventManager* events = EventManager::GetInstance();
  const uint32_t saved = events->progressFlags;
  events->progressFlags = 1u;
  EXPECT_EQ(IsTutorialPromptDue(), 1);
  events->progressFlags = 3u;
  EXPECT_EQ(IsTutorialPromptDue(), 0);
  events->progressFlags = saved;
}

}  // namespace
