#pragma once
// The options the application base reads and writes (through the game's
// services): the configured screen
// size, adapter, output and window mode of the current and saved options.

#include <cstdint>

#include "game/system/game_options.h"

inline GameOptions& CurrentOptions() { return SystemData::GetInstance().GetCurrentOptions(); }
inline GameOptions& SavedOptions() { return SystemData::GetInstance().GetSavedOptions(); }
inline int32_t OptionWidth(const GameOptions& o) { return o.Get(kOptScreenSize) & 0xFFFF; }
inline int32_t OptionHeight(const GameOptions& o) {
  return static_cast<int32_t>((static_cast<uint32_t>(o.Get(kOptScreenSize)) >> 16) & 0xFFFF);
}
inline void SetOptionSize(GameOptions& o, int32_t width, int32_t height) {
  o.Set(kOptScreenSize, static_cast<int32_t>((static_cast<uint32_t>(height) << 16) | (static_cast<uint32_t>(width) & 0xFFFF)));
}
// 0 full screen, 1 window, 2 full-screen window.
inline int32_t WindowModeOption() { return CurrentOptions().Get(kOptWindowMode); }
// Both copies of the options are written back to where they are kept.
inline void WriteBackOptions() { SystemData::GetInstance().WriteRegistrySettings(); }
