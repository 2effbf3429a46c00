// Feeds arbitrary bytes to the strategy map's road-file reader. Whatever
// the bytes, the reader keeps inside them and either refuses the file
// (an empty table) or gives roads that keep the format's rules.

#include <cstdint>
#include <cstdlib>

#include "game/map/map_cells.h"
#include "game/map/road_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static RoadTable table;
  MapGeometry geometry;
  if (!table.Read(data, size, &geometry)) {
    if (table.Count() != 0) std::abort();
    return 0;
  }
  for (size_t i = 0; i < table.Count(); ++i) {
    const RoadSegment& road = table.At(i);
    if (table.Find(road.to, road.from) != &road || road.points.size() < 2) std::abort();
  }
  return 0;
}
