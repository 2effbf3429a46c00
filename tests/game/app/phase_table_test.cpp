#include <gtest/gtest.h>

#include <vector>

#include "game/app/game_phase.h"
#include "game/app/game_phase_table.h"
#include "game/system/system_start_steps.h"
#include "game/ui/widget.h"

namespace {

class PhaseTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateGamePhases();
    GamePhaseManager::GetInstance().ResetForTesting();
    PhaseDisplayModeNotifier::GetInstance().ResetForTesting();
  }
  void TearDown() override { GamePhaseManager::GetInstance().ResetForTesting(); }
};

TEST_F(PhaseTableTest, SixteenPhasesByNumberAndNothingOutside) {
  EXPECT_EQ(GetGamePhase(-1), nullptr);
  EXPECT_EQ(GetGamePhase(16), nullptr);
  EXPECT_EQ(GetGamePhase(0x7FFFFFFF), nullptr);
  for (int32_t n = 0; n < kGamePhaseCount; ++n) {
    ASSERT_NE(GetGamePhase(n), nullptr) << n;
    EXPECT_EQ(GetGamePhase(n)->Number(), n);
    EXPECT_EQ(GetGamePhase(n), GetGamePhase(n));
    EXPECT_EQ(GetGamePhase(n)->Owned(), 0);
  }
  EXPECT_EQ(CreateGamePhase(16), nullptr);
  EXPECT_EQ(GoToPhase(16), nullptr);
  EXPECT_FALSE(GamePhaseManager::GetInstance().HasPendingRequests());
  EXPECT_EQ(ChangePhase(-1), nullptr);
  EXPECT_TRUE(GamePhaseManager::GetInstance().HasPendingRequests()) << "a change to nothing still empties the stack";
}

TEST_F(PhaseTableTest, DisplayModeOfEachPhase) {
  const int32_t expect[] = {0, 0, 7, 8, 2, 1, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
  for (int32_t n = 0; n < 16; ++n) EXPECT_EQ(GetPhaseDisplayMode(n), expect[n]) << n;
  EXPECT_EQ(GetPhaseDisplayMode(-1), 8);
  EXPECT_EQ(GetPhaseDisplayMode(99), 8);
}

TEST_F(PhaseTableTest, BootHandsOverToTheTitleAtStep39) {
  ChangePhase(1);
  auto& m = GamePhaseManager::GetInstance();
  m.Update();
  EXPECT_EQ(m.GetCurrentPhase(), GetGamePhase(1));
  m.Update();
  EXPECT_EQ(m.GetCurrentPhase(), GetGamePhase(2));
  EXPECT_EQ(static_cast<TitlePhase*>(GetGamePhase(2))->step, 39);
  EXPECT_EQ(m.StackDepth(), 1u);
}

TEST_F(PhaseTableTest, StrategyPhaseAlternatesCommandAndInGame) {
  auto* s = static_cast<StrategyPhase*>(GetGamePhase(3));
  s->step = 3;
  s->entered = 1;
  s->changed = 0;
  s->Enter();
  EXPECT_EQ(s->step, 1);
  EXPECT_EQ(s->changed, 1);
  s->Enter();
  EXPECT_EQ(s->step, 2);
  s->Enter();
  EXPECT_EQ(s->step, 1);
  auto& m = GamePhaseManager::GetInstance();
  m.RequestPush(s);
  m.Update();  // pushed; Enter keeps the entered flag's cycle
  m.Update();  // its update asks for the next phase
  EXPECT_EQ(m.GetCurrentPhase()->Number(), s->step == 1 ? 4 : 5);
  s->entered = 0;
}

TEST_F(PhaseTableTest, ClosingRunsTheShutdownPhaseThroughAPlainFade) {
  auto& m = GamePhaseManager::GetInstance();
  ChangePhase(2);
  m.Update();
  ChangePhase(0);
  auto* shutdown = static_cast<ShutdownPhase*>(GetGamePhase(0));
  auto* fade = static_cast<ReturnToTitlePhase*>(GetGamePhase(10));
  m.Update();
  EXPECT_EQ(m.GetCurrentPhase(), shutdown);
  EXPECT_EQ(fade->popWhenDone, 1);
  EXPECT_EQ(fade->noIntro, 0);
  std::vector<int32_t> seen;
  for (int i = 0; i < 6; ++i) {
    m.Update();
    seen.push_back(m.GetCurrentPhase()->Number());
  }
  EXPECT_EQ(seen.front(), 10);
  EXPECT_EQ(seen.back(), 0) << "the fade pops itself";
  EXPECT_EQ(shutdown->step, 1);
  EXPECT_EQ(m.StackDepth(), 1u);
}

struct Heard {
  int32_t from, to;
  void* data;
};
std::vector<Heard> g_heard;
void Listen(int32_t from, int32_t to, void* data) { g_heard.push_back({from, to, data}); }

TEST_F(PhaseTableTest, NestedModalWindowsSwitchToMode6Once) {
  auto& n = PhaseDisplayModeNotifier::GetInstance();
  g_heard.clear();
  int tag = 0;
  n.AddListener(Listen, &tag);
  n.SetModeForRequest(5);  // mode 3
  g_heard.clear();
  EXPECT_TRUE(n.SetModalMode(true));
  EXPECT_FALSE(n.SetModalMode(true));
  EXPECT_FALSE(n.SetModalMode(false));
  EXPECT_TRUE(n.SetModalMode(false));
  ASSERT_EQ(g_heard.size(), 2u);
  EXPECT_EQ(g_heard[0].from, 3);
  EXPECT_EQ(g_heard[0].to, 6);
  EXPECT_EQ(g_heard[1].to, 3);
  EXPECT_EQ(n.CurrentMode(), 3);
  EXPECT_FALSE(n.SetModalMode(false)) << "depth never goes below zero";
}

TEST_F(PhaseTableTest, ListenersAreCappedAndRemovedByData) {
  auto& n = PhaseDisplayModeNotifier::GetInstance();
  int tags[12];
  for (int& t : tags) n.AddListener(Listen, &t);
  EXPECT_EQ(n.ListenerCount(), PhaseDisplayModeNotifier::kMaxListeners);
  n.RemoveListener(&tags[3]);
  n.RemoveListener(&tags[11]);  // never added
  EXPECT_EQ(n.ListenerCount(), 9);
  g_heard.clear();
  n.SetModeForRequest(0);  // no current phase: mode 8
  ASSERT_EQ(g_heard.size(), 9u);
  EXPECT_EQ(g_heard[3].data, &tags[4]) << "the order of the rest is kept";
  g_heard.clear();
  n.SetModeForRequest(1);
  n.SetModeForRequest(47);
  EXPECT_TRUE(g_heard.empty());
}

TEST(PhaseHelpers, TickIntervalAndFixedText) {
  const int32_t bySpeed[][2] = {{0, 6}, {1, 4}, {2, 2}, {3, 1}, {-4, 6}, {9, 1}};
  for (auto& c : bySpeed) {
    SetTimeSpeedSetting(c[0]);
    EXPECT_EQ(GetClockTickInterval(), c[1]) << c[0];
  }
  SetTimeSpeedSetting(0);
  int32_t w = -1, h = -1;
  MeasureFixedText(&w, &h, u"");
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  MeasureFixedText(&w, &h, u"Ab\uFF61\u3042");
  EXPECT_EQ(w, 14 + 14 + 14 + 28);
  EXPECT_EQ(h, 28);
}

}  // namespace
