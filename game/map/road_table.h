#pragma once
// The strategy map's roads: one road between each pair of neighbouring
// districts, with its length in world units and its course as a line of
// map points, each naming the district it lies in. The table comes with
// the map size from the game folder's "SCENARIO/roads.bin":
//
//   offset 0   8 bytes  "Z26ROADS"
//          8   u32      format version (1)
//         12   f32      map size (world length of a terrain cell)
//         16   f32      map width, 20 f32 map depth (world units)
//         24   u32      road count
//         28   roads, each: u16 district a, u16 district b, u16 road type,
//              u16 point count (2-1024), f32 length, then its points from
//              a to b: f32 x, f32 z, u16 district, u16 0 (12 bytes each)
//
// all little-endian. A file that breaks any rule (a district above 1882,
// a road from a district to itself or given twice, a count beyond the
// bytes, a length that is not a finite number of at least 0) is refused
// whole.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/data/database/road_course.h"

struct MapGeometry;

class RoadTable {
 public:
  static constexpr uint32_t kVersion = 1;
  static constexpr uint32_t kMaxPoints = 1024;
  static constexpr int32_t kDistricts = 1883;

  // The road between two districts, asked either way round; null when
  // they have none.
  const RoadSegment* Find(int32_t a, int32_t b) const;
  size_t Count() const { return roads_.size(); }
  const RoadSegment& At(size_t i) const { return roads_[i]; }
  void Clear();
  // Replaces the table (and the geometry) by the file's; false with the
  // table empty and the geometry untouched when the bytes break a rule.
  bool Read(const uint8_t* data, size_t size, MapGeometry* geometry);

 private:
  static uint32_t Key(int32_t a, int32_t b);
  std::vector<RoadSegment> roads_;
  std::unordered_map<uint32_t, uint32_t> index_;
};

// The map's road table (filled with the map's data).
RoadTable& GetRoadTable();
// The road between two districts of the map's table; null when none.
const RoadSegment* FindRoad(int32_t a, int32_t b);
