#pragma once
// Text entry through the input method, as the main window starts and stops
// it.

#include <cstdint>

#include "platform/win/messages.h"

class TextInput {
 public:
  // False at the first failing step.
  static bool Start(win::HWND window, int32_t flags);
  static void Stop();
};
