#include "game/map/strategy_map_data.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/base/file.h"
#include "game/base/log_file.h"
#include "game/data/records/province.h"
#include "game/data/save/post_load_fixup.h"
#include "game/map/map_cells.h"
#include "game/map/road_table.h"
#include "game/system/table_file.h"

namespace {

constexpr uint8_t kFloatColumn = 7;
// A map file is small; anything larger is not one.
constexpr uint32_t kMaxRoadFileBytes = 64u << 20;

std::string ScenarioPath(const std::string& gameFolder, const char* name) {
  std::string path = gameFolder;
  if (!path.empty() && path.back() != '/') path += '/';
  return path + "SCENARIO/" + name;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* out) {
  File file;
  if (!file.Open(path.c_str(), 17)) return false;
  const uint32_t size = file.GetSize();
  bool whole = size <= kMaxRoadFileBytes;
  if (whole) {
    out->resize(size);
    whole = size == 0 || file.Read(out->data(), size) == size;
  }
  file.Close();
  return whole;
}

}  // namespace

bool RouteValueOfRoad(int32_t from, int32_t to, int32_t* value) {
  const RoadSegment* road = FindRoad(from, to);
  if (road == nullptr) return false;
  *value = road->GetRouteValue();
  return true;
}

namespace {

// The anchors from a table read or attached; the table is released.
bool TakeProvinceAnchors(MsgTable& table, bool bound, const std::string& path) {
  std::vector<ProvinceAnchor>& anchors = GetProvinceAnchors();
  anchors.clear();
  bool usable = bound && table.IsValid() && table.GetColumnCount() >= kAnchorColumns;
  for (uint32_t c = 0; usable && c < kAnchorColumns; ++c) usable = table.GetColumnType(c) == kFloatColumn;
  if (!usable) {
    table.Release(1);
    WriteLog(nullptr, "map data: %s is missing or not an anchor table\n", path.c_str());
    return false;
  }
  const uint32_t rows = std::min<uint32_t>(table.GetRecordCount(), province::kCapacity);
  anchors.resize(rows);
  for (uint32_t r = 0; r < rows; ++r) {
    float values[kAnchorColumns] = {};
    for (uint32_t c = 0; c < kAnchorColumns; ++c) {
      if (const void* cell = table.GetCell(r, c)) std::memcpy(&values[c], cell, sizeof(float));
    }
    ProvinceAnchor& a = anchors[r];
    std::memcpy(a.a, values, sizeof a.a);
    std::memcpy(a.b, values + 2, sizeof a.b);
    std::memcpy(a.c, values + 4, sizeof a.c);
    std::memcpy(a.rect, values + 6, sizeof a.rect);
  }
  table.Release(1);
  return true;
}

}  // namespace

bool LoadProvinceAnchors(const std::string& gameFolder) {
  const std::string path = ScenarioPath(gameFolder, "anchors.bin");
  MsgTable table;
  const bool bound = table.LoadFile(path.c_str()) != 0;
  return TakeProvinceAnchors(table, bound, path);
}

bool LoadProvinceAnchorsFromMemory(const uint8_t* data, uint32_t size) {
  MsgTable table;
  const bool bound = data != nullptr && size > 0 && table.Attach(data, size) != 0;
  return TakeProvinceAnchors(table, bound, "anchors.bin");
}

bool LoadRoadFile(const std::string& gameFolder) {
  const std::string path = ScenarioPath(gameFolder, "roads.bin");
  std::vector<uint8_t> bytes;
  MapGeometry geometry;
  if (!ReadWholeFile(path, &bytes) || !GetRoadTable().Read(bytes.data(), bytes.size(), &geometry)) {
    GetRoadTable().Clear();
    WriteLog(nullptr, "map data: %s is missing or not a road table\n", path.c_str());
    return false;
  }
  SetMapGeometry(geometry);
  return true;
}

bool LoadMapData(const std::string& gameFolder) {
  const bool anchors = LoadProvinceAnchors(gameFolder);
  const bool roads = LoadRoadFile(gameFolder);
  return anchors && roads;
}

