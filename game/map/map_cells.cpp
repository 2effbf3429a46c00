#include "game/map/map_cells.h"

#include <cmath>

namespace {

MapGeometry g_geometry;

// Map cells per world unit: 1024 / ((c + c) x 3.2820513), in 32-bit floats
// in this order, so that every conversion agrees with the map's own.
float CellsPerWorldUnit() {
  const float c = g_geometry.cell_size;
  const float scaled = (c + c) * 3.2820513f;
  return scaled > 0.0f ? 1024.0f / scaled : 0.0f;
}

}  // namespace

const MapGeometry& GetMapGeometry() { return g_geometry; }

void SetMapGeometry(const MapGeometry& geometry) { g_geometry = geometry; }

float MapCellToWorld(int32_t cells) {
  const float k = CellsPerWorldUnit();
  return k > 0.0f ? (1.0f / k) * static_cast<float>(cells) : 0.0f;
}

int32_t WorldToMapCell(float world) {
  const float cells = CellsPerWorldUnit() * world;
  if (!std::isfinite(cells) || std::fabs(cells) >= 2147483520.0f) return 0;
  return static_cast<int32_t>(cells);
}

bool MapPointToCell(float x, float z, int32_t out[2]) {
  const MapGeometry& g = g_geometry;
  if (!(x >= 0.0f && x < g.width && z >= 0.0f && z < g.depth)) return false;
  out[0] = WorldToMapCell(x);
  out[1] = WorldToMapCell(z);
  return true;
}
