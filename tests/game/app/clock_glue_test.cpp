#include "game/app/clock_glue.h"

#include <gtest/gtest.h>

#include "game/render/scene_effect.h"
#include "tests/support/test_world.h"

namespace {

TEST(TimedMapEffectTest, FinishedOrTimedOutEffectsStopAndAreForgotten) {
  struct Case {
    const char* name;
    uint8_t flags;
    uint32_t keptSerial;  // the serial the reference keeps; the effect carries 7
    int32_t remaining;
    int32_t elapsed;
    bool held;  // the reference still points at the effect afterwards
    int32_t remainingAfter;
  } cases[] = {
      {"counts down", 0, 7, 100, 30, true, 70},
      {"runs out", 0, 7, 30, 30, false, 0},
      {"runs over", 0, 7, 10, 30, false, 0},
      {"finished", SceneEffect::kFinished, 7, 100, 0, false, 0},
      {"untimed plays on", 0, 7, 0, 30, true, 0},
      {"stale is left alone", SceneEffect::kFinished, 6, 100, 30, true, 100},
  };
  for (const Case& c : cases) {
    SceneEffect effect;
    effect.flags = c.flags;
    effect.serial = 7;
    TimedMapEffect state{&effect, c.keptSerial, c.remaining};
    TickTimedMapEffect(state, c.elapsed);
    EXPECT_EQ(state.effect == &effect, c.held) << c.name;
    EXPECT_EQ(state.remaining, c.remainingAfter) << c.name;
  }
  // An empty reference does nothing.
  TimedMapEffect empty;
  empty.remaining = 5;
  TickTimedMapEffect(empty, 10);
  EXPECT_EQ(empty.remaining, 5);
}

TEST(TimedMapEffectTest, RemainingTimeIsKeptBetweenFrames) {
  SceneEffect effect;
  effect.serial = 3;
  TimedMapEffect state{&effect, 3, 50};
  for (int frame = 0; frame < 4; ++frame) TickTimedMapEffect(state, 12);
  EXPECT_EQ(state.remaining, 2);
  EXPECT_TRUE(state.IsAlive());
  TickTimedMapEffect(state, 12);
  EXPECT_FALSE(state.IsAlive());
  EXPECT_EQ(state.serial, 0u);
}

// Without the map's HUD no step is pending.
TEST(HudStepTest, NothingRunsWithoutTheHud) { EXPECT_EQ(RunHudStepIfShown(), 0); }

}  // namespace
