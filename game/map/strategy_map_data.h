#pragma once
// The strategy map's data that the world reads before the map's own scene
// exists: the districts' anchor table and the map's size and roads, from
// the game folder's scenario files. The world asks for them through the
// map's link (map_links.h).

#include <cstdint>
#include <string>

// The anchor table from "SCENARIO/anchors.bin" (a table of ten float
// columns: points a, b and c as x and z, then the rectangle); false when
// the file is missing or not such a table (the table is then left empty).
// At most one entry per district.
bool LoadProvinceAnchors(const std::string& gameFolder);
// The same from the file's bytes held in memory (kept by the caller).
bool LoadProvinceAnchorsFromMemory(const uint8_t* data, uint32_t size);
constexpr int32_t kAnchorColumns = 10;
// The map size and the road table from "SCENARIO/roads.bin"
// (road_table.h); false (the table empty, the size kept) when the file is
// missing or breaks its format.
bool LoadRoadFile(const std::string& gameFolder);
// Both; false when either fails (each failure has its log line).
bool LoadMapData(const std::string& gameFolder);

// The route value of the road between two districts (by index); false
// when they have none.
bool RouteValueOfRoad(int32_t from, int32_t to, int32_t* value);
