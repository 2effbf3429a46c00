#pragma once
// A scene effect of the render pipeline as the game's rules hold it: its
// flag byte and the serial that a weak reference to it compares. Effects
// live in the pipeline's pool, so a kept pointer stays readable after the
// effect ends; the serial tells whether it is still the same effect.

#include <cstdint>

class SceneEffect {
 public:
  // Bit 4 of the flag byte: the effect has finished and should be stopped.
  static constexpr uint8_t kFinished = 0x10;

  // Stops a scene effect.
  static void Stop(SceneEffect* effect, int32_t mode, int32_t immediate);

  uint8_t flags = 0;
  uint32_t serial = 0;
};
