#include "game/data/database/strategy_map_link.h"

#include "game/data/database/refresh_services.h"

namespace {

StrategyMapLink g_link;

}  // namespace

void SetStrategyMapLink(const StrategyMapLink& link) { g_link = link; }

const StrategyMapLink& GetStrategyMapLink() { return g_link; }

bool LoadStrategyMapData(const std::string& gameFolder) {
  return g_link.load_map_data != nullptr && g_link.load_map_data(gameFolder);
}

bool LookupRouteValue(int32_t from, int32_t to, int32_t* value) {
  return g_link.route_value != nullptr && value != nullptr && g_link.route_value(from, to, value);
}

bool MapWorldToGrid(float x, float z, int32_t out[2]) {
  return g_link.world_to_grid != nullptr && out != nullptr && g_link.world_to_grid(x, z, out);
}
