#pragma once
// The strategy map's data that the world reads before the map's own scene
// exists: the districts' anchor table and the map's size and roads, from
// the game folder's scenario files, and the link through which the world
// asks the map for them.

#include <cstdint>
#include <string>

// The anchor table from "SCENARIO/anchors.bin" (a table of ten float
// columns: points a, b and c as x and z, then the rectangle); false when
// the file is missing or not such a table (the table is then left empty).
// At most one entry per district.
bool LoadProvinceAnchors(const std::string& gameFolder);
constexpr int32_t kAnchorColumns = 10;
// The map size and the road table from "SCENARIO/roads.bin"
// (road_table.h); false (the table empty, the size kept) when the file is
// missing or breaks its format.
bool LoadRoadFile(const std::string& gameFolder);
// Both; false when either fails (each failure has its log line).
bool LoadMapData(const std::string& gameFolder);

// Hands the world the map's answers (strategy_map_link.h): its data
// loader, the route values of its roads and its map cells. Run once at
// start-up, before the first game is read.
void ConnectStrategyMapToWorld();
