#include "game/base/task_thread.h"

#include <gtest/gtest.h>

#include <atomic>

#include "engine_system_for_tests.h"
#include "game/base/game_timing.h"
#include "lib/qwinsys/qd3dapp.h"
#include "platform/core/not_built_yet.h"
#include "platform/win/clock.h"
#include "platform/win/sync.h"

namespace {

std::atomic<int> g_runs{0};
win::Event* g_gate = nullptr;  // the first run waits for it when set

void CountRun() { g_runs.fetch_add(1); }

void GatedRun() {
  if (g_runs.fetch_add(1) == 0 && g_gate != nullptr) g_gate->Wait();
}

// Polls until pred holds or about two seconds pass.
template <class Pred>
bool Eventually(Pred pred) {
  for (int i = 0; i < 2000; ++i) {
    if (pred()) return true;
    win::Sleep(1);
  }
  return pred();
}

class TaskThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(EnsureEngineSystem(), nullptr);
    g_runs = 0;
    g_gate = nullptr;
    qd3dapp::SetQuitRequested(false);
    testing_quit::Reset();
  }
  void TearDown() override {
    win::testing_clock::UseManualClock(false);
    qd3dapp::SetQuitRequested(false);
    testing_quit::Reset();
  }
};

TEST_F(TaskThreadTest, StopWithoutAKickRunsNothing) {
  TaskThread task;
  EXPECT_TRUE(task.IsIdle());
  task.Start(&CountRun, "TestTask", 0, 3, 65536, false);
  ASSERT_TRUE(task.HasThread());
  EXPECT_TRUE(task.IsIdle());
  task.Stop();
  EXPECT_FALSE(task.HasThread());
  EXPECT_EQ(g_runs.load(), 0);
  EXPECT_EQ(GetTaskBusyCount(), 0);
  task.Stop();  // nothing left to stop
}

TEST_F(TaskThreadTest, EachKickRunsTheCallbackOnce) {
  TaskThread task;
  task.Start(&CountRun, nullptr, 0, 3, 65536, false);
  for (int i = 1; i <= 3; ++i) {
    task.Kick();
    task.WaitIdle();
    EXPECT_TRUE(Eventually([&] { return g_runs.load() == i; }));
  }
  task.Stop();
  EXPECT_EQ(g_runs.load(), 3);
}

TEST_F(TaskThreadTest, KicksDuringARunMakeOneMoreRun) {
  win::Event gate(true, false);
  g_gate = &gate;
  TaskThread task;
  task.Start(&GatedRun, "Gated", 0, 3, 65536, false);
  task.Kick();
  ASSERT_TRUE(Eventually([] { return g_runs.load() == 1; }));  // inside the first run
  task.Kick();
  task.Kick();
  EXPECT_FALSE(task.IsIdle());
  gate.Set();
  EXPECT_TRUE(Eventually([] { return g_runs.load() == 2; }));
  win::Sleep(20);
  EXPECT_EQ(g_runs.load(), 2);
  task.Stop();
  EXPECT_EQ(g_runs.load(), 2);
}

TEST_F(TaskThreadTest, BusyCounterOfExemptAndLifelongTasks) {
  TaskThread lifelong;
  TaskThread exempt;
  lifelong.Start(&CountRun, "Lifelong", 0, 3, 65536, false);
  exempt.Start(&CountRun, "Exempt", 0, 3, 65536, true);
  EXPECT_EQ(GetTaskBusyCount(), 0);  // neither has run yet
  exempt.Kick();
  exempt.WaitIdle();
  EXPECT_TRUE(Eventually([] { return GetTaskBusyCount() == 0; }));
  lifelong.Kick();
  lifelong.WaitIdle();
  // Counts for its whole life once it has started, even while parked.
  EXPECT_TRUE(Eventually([] { return GetTaskBusyCount() == 1; }));
  lifelong.Stop();
  EXPECT_EQ(GetTaskBusyCount(), 0);
  exempt.Stop();
  EXPECT_EQ(GetTaskBusyCount(), 0);
}

TEST_F(TaskThreadTest, CheckQuitWithoutARequest) {
  win::testing_clock::UseManualClock(true);
  uint64_t before = GetTimeMs();
  EXPECT_FALSE(CheckQuit(0));
  EXPECT_FALSE(CheckQuit(50));
  EXPECT_EQ(GetTimeMs() - before, 50u);  // slept the asked time
}

TEST_F(TaskThreadTest, CheckQuitWhenNothingIsBusy) {
  qd3dapp::SetQuitRequested(true);
  EXPECT_TRUE(CheckQuit(0));
}

TEST_F(TaskThreadTest, CheckQuitGivesUpOnBusyTasksAfterSixtySeconds) {
  TaskThread task;
  task.Start(&CountRun, "Busy", 0, 3, 65536, false);
  task.Kick();
  task.WaitIdle();
  ASSERT_TRUE(Eventually([] { return GetTaskBusyCount() == 1; }));

  win::testing_clock::UseManualClock(true);
  qd3dapp::SetQuitRequested(true);
  uint64_t start = GetTimeMs();
  int calls = 0;
  while (!CheckQuit(0)) {
    ++calls;
    ASSERT_LT(calls, 10000);
  }
  uint64_t waited = GetTimeMs() - start;
  EXPECT_GT(waited, 60000u);
  EXPECT_LE(waited, 60000u + 16);  // each call sleeps 8 ms
  EXPECT_TRUE(CheckQuit(0));  // the wait stays over

  win::testing_clock::UseManualClock(false);
  qd3dapp::SetQuitRequested(false);
  task.Stop();
}

TEST_F(TaskThreadTest, WaitForQuit) {
  // Nothing busy: returns as soon as the quit is requested.
  qd3dapp::SetQuitRequested(true);
  WaitForQuit();

  // A busy task: returns once the wait has run out.
  TaskThread task;
  task.Start(&CountRun, "Busy", 0, 3, 65536, false);
  task.Kick();
  task.WaitIdle();
  ASSERT_TRUE(Eventually([] { return GetTaskBusyCount() == 1; }));
  testing_quit::Reset();
  win::testing_clock::UseManualClock(true);
  uint64_t start = GetTimeMs();
  WaitForQuit();
  EXPECT_GT(GetTimeMs() - start, 60000u);
  win::testing_clock::UseManualClock(false);
  qd3dapp::SetQuitRequested(false);
  task.Stop();
}

}  // namespace
