#include "game/base/game_timing.h"

#include <gtest/gtest.h>

#include "engine_system_for_tests.h"
#include "platform/win/clock.h"

namespace {

class GameTimingTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(EnsureEngineSystem(), nullptr); }
  void TearDown() override { win::testing_clock::UseManualClock(false); }
};

TEST_F(GameTimingTest, MillisecondsFollowTheEngineTimer) {
  win::testing_clock::UseManualClock(true);
  uint64_t before = GetTimeMs();
  win::testing_clock::AdvanceMs(1234);
  EXPECT_EQ(GetTimeMs() - before, 1234u);
}

TEST_F(GameTimingTest, MeasureInterval) {
  win::testing_clock::UseManualClock(true);
  win::testing_clock::SetCounterTicks(0);
  win::testing_clock::AdvanceMs(5000);
  IntervalSlot slots[2] = {};
  MeasureInterval(slots, 1);
  EXPECT_EQ(slots[1].lastIntervalMs, 5000u);  // a fresh slot: since the origin
  EXPECT_EQ(slots[0].lastTicks, 0u);
  win::testing_clock::AdvanceMs(25);
  MeasureInterval(slots, 1);
  EXPECT_EQ(slots[1].lastIntervalMs, 25u);
  win::testing_clock::SetCounterTicks(10);  // the counter went backwards
  MeasureInterval(slots, 1);
  EXPECT_EQ(slots[1].lastIntervalMs, 0u);  // one tick
}

TEST_F(GameTimingTest, FrameTimeAndMargin) {
  FrameLimiter limiter;
  limiter.Init();
  EXPECT_EQ(limiter.fps, 60);
  EXPECT_EQ(limiter.frameMs, 16);
  EXPECT_EQ(limiter.Margin(), 1);
  EXPECT_EQ(limiter.lastTicks, 0u);
  struct Case {
    int32_t fps, frameMs, margin;
  } cases[] = {{30, 33, 1}, {20, 50, 2}, {10, 100, 5}, {1, 1000, 50}, {1000, 1, 1}};
  for (const Case& c : cases) {
    limiter.SetFps(c.fps);
    EXPECT_EQ(limiter.fps, c.fps);
    EXPECT_EQ(limiter.frameMs, c.frameMs);
    EXPECT_EQ(limiter.Margin(), c.margin);
  }
  limiter.SetFps(0);  // ignored
  EXPECT_EQ(limiter.fps, 1000);
}

TEST_F(GameTimingTest, WaitOnlyMeasuresWhenTheFrameIsOver) {
  win::testing_clock::UseManualClock(true);
  FrameLimiter limiter;
  limiter.Init();
  limiter.SetFps(30);
  limiter.Wait();  // the first wait only starts the measurement
  EXPECT_NE(limiter.lastTicks, 0u);
  win::testing_clock::AdvanceMs(40);
  limiter.Wait();
  EXPECT_EQ(limiter.lastFrameMs, 40);
  win::testing_clock::AdvanceMs(32);  // 32 + margin 1 reaches the 33 ms frame
  limiter.Wait();
  EXPECT_EQ(limiter.lastFrameMs, 32);
}

TEST_F(GameTimingTest, WaitSpinsToTheFrameTime) {
  FrameLimiter limiter;
  limiter.Init();
  limiter.SetFps(100);  // 10 ms frames, 1 ms margin
  limiter.Wait();
  uint64_t start = GetTimeMs();
  limiter.Wait();
  uint64_t took = GetTimeMs() - start;
  EXPECT_GE(limiter.lastFrameMs, 9);
  EXPECT_GE(took, 8u);
  EXPECT_LT(took, 200u);
}

}  // namespace
