#pragma once
// Lengths on the strategy map: a count of map cells in world units.

#include <cstdint>

// The world length of a number of map cells (scaled by the map's size).
float MapCellToWorld(int32_t cells);
