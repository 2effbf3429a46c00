#pragma once
// How a headless run of the program is driven: after a number of presented
// frames the controller posts a close request to the presenting window, and
// an input script feeds keys, clicks and a close at given frame numbers.
// This is the platform's input, in place of a user at the screen.
//
// Script lines (blank lines and lines starting with '#' are skipped):
//   <frame> key <vk> down|up       vk: a number (decimal or 0x..) or
//                                  enter, escape, space, alt, f10, shift
//   <frame> click <x> <y> [left|right|middle]   press and release
//   <frame> press|release <x> <y> [left|right|middle]
//   <frame> move <x> <y>
//   <frame> close
// Coordinates are client coordinates of the window.

#include <cstdint>
#include <string>

#include "platform/win/messages.h"

namespace gfx {

class HeadlessRun {
 public:
  // A close request after this many presented frames (0: never).
  static void SetFrameLimit(uint64_t frames);
  // A frame count as --frames and ZORA26_FRAMES take it: a whole number
  // from 0 (no limit) to 1,000,000,000. False for anything else.
  static bool ParseFrameCount(const char* text, uint64_t* frames);
  // Replaces the script. False (and the old script kept) when the text is
  // not a valid script; *error names the line.
  static bool LoadScriptText(const std::string& text, std::string* error);
  static bool LoadScriptFile(const std::string& path, std::string* error);
  // ZORA26_FRAMES and ZORA26_INPUT, when set.
  static bool ConfigureFromEnvironment(std::string* error);
  // Called by the swap chain after each present.
  static void OnPresent(win::HWND hwnd, uint64_t frame);
  static uint64_t FramesPresented();
  static void Reset();
};

}  // namespace gfx
