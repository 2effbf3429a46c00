#pragma once
// Lengths and points on the strategy map. The game data, the script
// parameters and the rules count in map cells (integers); the map itself
// works in world units. The map size (the world length of a terrain cell)
// fixes the scale: one map cell is map size x 2 x 3.2820513 / 1024 world
// units on both axes. The map plane runs from (0, 0) to its extent.

#include <cstdint>

struct MapGeometry {
  float cell_size = 10.0f;  // the map size
  float width = 0.0f;       // extent in world units along x
  float depth = 0.0f;       // and along z
};

// The geometry of the map in use; the map's data file sets it.
const MapGeometry& GetMapGeometry();
void SetMapGeometry(const MapGeometry& geometry);

// The world length of a number of map cells (scaled by the map's size).
float MapCellToWorld(int32_t cells);
// The map cell of a world coordinate, truncated toward zero.
int32_t WorldToMapCell(float world);
// The map cell of a world point; false (out untouched) when the point is
// off the map.
bool MapPointToCell(float x, float z, int32_t out[2]);
