#pragma once
// The screen fader embedded in the application: its state as the shell
// reads it, its registration with the display system and its steps.

#include <cstdint>

struct Fader {
  int32_t mode = 0;  // 0 idle, 1 fading in, 2 fading out, 3 cross-fading
  int32_t covered = 0;
  float duration = 0;
  float elapsed = 0;
  uint8_t fromColour[4] = {0, 0, 0, 0};
  uint8_t toColour[4] = {0, 0, 0, 0};

  bool IsFading() const { return mode != 0; }
  // Registers the fader with the display system's object list and
  // initialises it; 0 or a negative result.
  int32_t Register();
  void Update(float seconds);
  void Draw();
};

// The application's fader.
Fader& GetAppFader();
