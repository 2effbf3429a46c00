#pragma once
// Whether the game pad drives the interface: set when pad input becomes
// active, cleared when the mouse is used.

#include <cstdint>

inline int32_t PadModeFlag = 0;
