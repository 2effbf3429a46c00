#pragma once
// The course of a road between two neighbouring districts as the strategy
// map keeps it: its ends, type, length in world units and its line of map
// points, each naming the district it lies in. The map reads and owns the
// table (game/map/road_table.h); the rules walk a road's course through
// the world's map link.

#include <cstdint>
#include <vector>

struct RoadPoint {
  float x;
  float z;
  int32_t district;
};

struct RoadSegment {
  int32_t from = -1;  // the district its points start at
  int32_t to = -1;
  int32_t type = 0;   // 0 main road, 1 road, 2 path
  float length = 0;   // world units
  std::vector<RoadPoint> points;

  // The value a district edge stores for this road: its length rounded.
  int32_t GetRouteValue() const;
};
