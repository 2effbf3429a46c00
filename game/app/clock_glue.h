#pragma once
// Small operations that bind the clock to the phases and the frame loop:
// the timed map effect the save layer's frame step counts down, and the
// HUD's pending step.

#include <cstdint>

class SceneEffect;

// The timed map effect: a weak reference to a scene effect (pointer and
// serial) and the time it has left, in the frame step's time unit.
struct TimedMapEffect {
  SceneEffect* effect = nullptr;
  uint32_t serial = 0;
  int32_t remaining = 0;

  bool IsAlive() const;
  // Stops the effect and forgets it.
  void StopAndClear();
};
// The one timed map effect the map plays at a time.
TimedMapEffect& TimedMapEffectState();
// One frame of the timed effect: a finished effect is stopped; otherwise
// its remaining time goes down by the frame's elapsed time and the effect
// is stopped when none is left.
void TickTimedMapEffect(TimedMapEffect& state, int32_t elapsed);
// The frame step's call with the application's elapsed frame time.
void TimedMapEffectTick();

// The map HUD's pending step when the HUD exists, phase 5 is current and
// the HUD reports a pending step; else 0.
int32_t RunHudStepIfShown();
