#include "game/map/road_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/map/map_cells.h"
#include "game/map/map_points.h"
#include "tests/game/map/one_road_file.h"

namespace {

std::vector<uint8_t> OneRoad() { return OneRoadFileBytes(); }

TEST(RoadTableTest, ReadsTheFormatAndFindsARoadBothWays) {
  RoadTable table;
  MapGeometry geometry;
  const std::vector<uint8_t> bytes = OneRoad();
  ASSERT_TRUE(table.Read(bytes.data(), bytes.size(), &geometry));
  EXPECT_EQ(geometry.cell_size, 10.0f);
  EXPECT_EQ(geometry.width, 1000.0f);
  EXPECT_EQ(geometry.depth, 500.0f);
  ASSERT_EQ(table.Count(), 1u);
  const RoadSegment* road = table.Find(0, 1);
  ASSERT_NE(road, nullptr);
  EXPECT_EQ(table.Find(1, 0), road);
  EXPECT_EQ(road->from, 1);
  EXPECT_EQ(road->to, 0);
  EXPECT_EQ(road->type, 2);
  EXPECT_EQ(road->length, 25.0f);
  ASSERT_EQ(road->points.size(), 3u);
  EXPECT_EQ(road->points[1].x, 10.0f);
  EXPECT_EQ(road->points[1].district, 1);
  EXPECT_EQ(road->points[2].district, 0);
  EXPECT_EQ(road->GetRouteValue(), 25);
  EXPECT_EQ(table.Find(0, 2), nullptr);
  EXPECT_EQ(table.Find(-1, 0), nullptr);
  EXPECT_EQ(table.Find(0, 1883), nullptr);
}

// A file that breaks any rule is refused whole: the table is empty after,
// and the geometry is left as it was.
TEST(RoadTableTest, RefusesABrokenFileWhole) {
  struct Case {
    size_t at;
    std::vector<uint8_t> bytes;  // written over the good file at `at`
    const char* why;
  };
  const Case cases[] = {
      {0, {'X'}, "magic"},
      {8, {2}, "version"},
      {12, {0, 0, 0, 0}, "map size 0"},
      {12, {0, 0, 0xC0, 0x7F}, "map size not a number"},
      {16, {0, 0, 0x80, 0xBF}, "negative width"},
      {24, {2}, "two roads, the bytes of one"},
      {24, {0xFF, 0xFF, 0xFF, 0xFF}, "a count beyond any file"},
      {28, {0x5B, 0x07}, "district 1883"},
      {28, {0, 0}, "a road from a district to itself"},
      {34, {1, 0}, "one point"},
      {34, {4, 0}, "more points than the bytes"},
      {34, {0x01, 0x04}, "more points than a road may have"},
      {36, {0, 0, 0x80, 0xBF}, "negative length"},
      {36, {0, 0, 0x80, 0x7F}, "infinite length"},
      {48, {0x5B, 0x07}, "a point in district 1883"},
      {40, {0, 0, 0xC0, 0x7F}, "a point that is not a number"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = OneRoad();
    std::memcpy(bytes.data() + c.at, c.bytes.data(), c.bytes.size());
    RoadTable table;
    const std::vector<uint8_t> good = OneRoad();
    ASSERT_TRUE(table.Read(good.data(), good.size(), nullptr));
    MapGeometry geometry{7.0f, 1.0f, 2.0f};
    EXPECT_FALSE(table.Read(bytes.data(), bytes.size(), &geometry)) << c.why;
    EXPECT_EQ(table.Count(), 0u) << c.why;
    EXPECT_EQ(geometry.cell_size, 7.0f) << c.why;
  }
  // Cut short anywhere, or with bytes after the last road.
  const std::vector<uint8_t> good = OneRoad();
  for (size_t size = 0; size < good.size(); ++size) {
    RoadTable table;
    EXPECT_FALSE(table.Read(good.data(), size, nullptr)) << size;
  }
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  RoadTable table;
  EXPECT_FALSE(table.Read(longer.data(), longer.size(), nullptr));
  EXPECT_FALSE(table.Read(nullptr, 0, nullptr));
  // The same two districts joined twice.
  std::vector<uint8_t> twice = good;
  twice[24] = 2;
  twice.insert(twice.end(), good.begin() + 28, good.end());
  twice[twice.size() - 48] = 0;  // the second road from 0 to 1
  twice[twice.size() - 46] = 1;
  EXPECT_FALSE(table.Read(twice.data(), twice.size(), nullptr));
}

// One map cell is map size x 2 x 3.2820513 / 1024 world units.
TEST(RoadTableTest, MapCellsFollowTheMapSize) {
  const MapGeometry kept = GetMapGeometry();
  SetMapGeometry({10.0f, 1000.0f, 500.0f});
  EXPECT_NEAR(MapCellToWorld(1024), 65.641026f, 1e-4f);
  EXPECT_EQ(MapCellToWorld(0), 0.0f);
  EXPECT_NEAR(MapCellToWorld(-512), -32.820513f, 1e-4f);
  EXPECT_EQ(WorldToMapCell(65.7f), 1024);
  EXPECT_EQ(WorldToMapCell(-0.01f), 0) << "truncated toward zero";
  int32_t cell[2] = {-7, -7};
  EXPECT_TRUE(MapPointToCell(100.0f, 50.0f, cell));
  EXPECT_EQ(cell[0], WorldToMapCell(100.0f));
  EXPECT_EQ(cell[1], WorldToMapCell(50.0f));
  cell[0] = cell[1] = -7;
  EXPECT_FALSE(MapPointToCell(1000.0f, 50.0f, cell)) << "the far edge is off the map";
  EXPECT_FALSE(MapPointToCell(-1.0f, 50.0f, cell));
  EXPECT_EQ(cell[0], -7) << "untouched";
  // And back: a cell's world point on level ground.
  float point[4] = {9, 9, 9, 9};
  ASSERT_TRUE(MapGridToWorld(WorldToMapCell(100.0f), WorldToMapCell(50.0f), point));
  EXPECT_NEAR(point[0], 100.0f, 0.1f);
  EXPECT_EQ(point[1], 0.0f);
  EXPECT_NEAR(point[2], 50.0f, 0.1f);
  EXPECT_EQ(point[3], 1.0f);
  point[0] = 9;
  EXPECT_FALSE(MapGridToWorld(-1, -1, point)) << "the no-position cell";
  EXPECT_EQ(point[0], 9.0f);
  SetMapGeometry({20.0f, 1000.0f, 500.0f});
  EXPECT_NEAR(MapCellToWorld(1024), 131.28205f, 1e-3f);
  SetMapGeometry(kept);
}

}  // namespace
