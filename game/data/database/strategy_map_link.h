#pragma once
// What the world asks of the strategy map, which sits above it: the map
// hands its answers over once at start-up (ConnectStrategyMapToWorld,
// game/map/strategy_map_data.h). Until then each question has the "none"
// answer: no map data, no road, no map cell.

#include <cstdint>
#include <string>

struct StrategyMapLink {
  // Fills the districts' anchor table (GetProvinceAnchors) and the map's
  // own tables (its size and roads) from a game folder; false when the
  // folder holds no usable map data.
  bool (*load_map_data)(const std::string& gameFolder) = nullptr;
  // The route value of the road between two districts (by index); false
  // when they have none.
  bool (*route_value)(int32_t from, int32_t to, int32_t* value) = nullptr;
  // The map cell of a world point; false when it is off the map.
  bool (*world_to_grid)(float x, float z, int32_t out[2]) = nullptr;
};

void SetStrategyMapLink(const StrategyMapLink& link);
const StrategyMapLink& GetStrategyMapLink();

// The map data of a game folder, through the link; false without one.
bool LoadStrategyMapData(const std::string& gameFolder);
