#pragma once
// The engine's application base: one object per process that owns the main
// window, the message loop and the frame step. The language flags are
// process-wide and readable before the object exists.

#include <cstdint>

class qd3dapp {
 public:
  // 0 Japanese (also when no language bit is set), 1 traditional Chinese,
  // 2 simplified Chinese, 3 English.
  static int GetLanguage();
  // True when the mask shares a bit with the language flags (1: Japanese,
  // 7: any of the three East-Asian languages).
  static bool HasFlag(uint32_t mask);
  static uint32_t GetLanguageFlags();
  static void SetLanguageFlags(uint32_t flags);

  // The one application object, or null before it is constructed.
  static qd3dapp* GetInstance();

  // The process-wide quit request: set when a close of the main window is
  // accepted; the background loops and the quit wait read it.
  static bool IsQuitRequested();
  static void SetQuitRequested(bool requested);
};
