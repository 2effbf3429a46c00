#pragma once
// Whether the game pad drives the interface: set when pad input becomes
// active, cleared when the mouse is used. The window procedure, the input
// layer and the options all read it, so it lives with the application base.

#include <cstdint>

inline int32_t PadModeFlag = 0;

// Non-zero while the game pad drives the interface.
inline int32_t GetPadModeFlag() { return PadModeFlag; }
inline void SetPadModeFlag(int32_t on) { PadModeFlag = on; }
