#include "game/map/map_cells.h"

#include "platform/core/not_built_yet.h"

float MapCellToWorld(int32_t) {
  NOT_BUILT_YET("MapCellToWorld");
  return 0.0f;
}
