#include "tools/worldbuild/world_builder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <nlohmann/json.hpp>

#include "engine/system/qvgl_system.h"
#include "game/app/arena_save_memory.h"
#include "game/app/game_links.h"
#include "game/base/game_arena.h"
#include "game/base/file.h"
#include "game/base/save_archive.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/record_streams.h"
#include "game/data/save/game_serialize.h"
#include "game/data/save/post_load_fixup.h"
#include "game/data/save/world_load.h"
#include "game/data/scenario/scenario_data.h"
#include "game/map/road_table.h"
#include "game/map/strategy_map_data.h"
#include "tools/xltable/table_writer.h"

namespace worldbuild {

namespace {

using nlohmann::json;

constexpr int32_t kLastNameId = 3331;
constexpr int32_t kFileVersion = 239;

// Message ids of the names of each record kind.
constexpr int32_t kCastleNames = 9151;
constexpr int32_t kDistrictNames = 9863;
constexpr int32_t kOldProvinceNames = 13891;
constexpr int32_t kClanNames = 14435;
constexpr int32_t kRegionNames = 17059;
constexpr int32_t kTribeNames = 17083;
constexpr int32_t kRankNames = 9138;
constexpr int32_t kTraitNames = 23614;
constexpr int32_t kTraitComments = 24124;
constexpr int32_t kPolicyNames = 21104;
constexpr int32_t kPolicyComments = 21204;
constexpr int32_t kSettlementNames = 23144;  // by category
constexpr int32_t kSettlementComments = 23164;
constexpr int32_t kFacilityNames = 23274;
constexpr int32_t kFiefTaskNames = 18474;
constexpr int32_t kLordsOrderNames = 24699;

bool Fail(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
  return false;
}

// Officers whose names are texts of the message tables (ids 0-3331).
bool UsesNameTexts(int32_t index) { return index < 2350 || (index >= 2400 && index < 5133); }

// The whole file: version word, header, then the body compressed.
bool WriteArchiveFile(const std::string& path, z26archive::ScenarioDataHeader& header,
                      const std::function<void(SaveArchive&)>& body, std::string* error) {
  std::filesystem::remove(path);
  File file;
  if (!file.Open(path.c_str(), 0x1000 | 0x2000 | 2)) return Fail(error, path + ": cannot be created");
  SaveArchive archive(kFileVersion);
  if (!archive.OpenFile(&file, kSaveArchiveWrite, true, kSaveArchiveBlockSize, -1)) {
    return Fail(error, path + ": no archive");
  }
  int32_t version = kFileVersion;
  stream::Value(archive, version);
  header.compressed = 1;
  header.Serialize(archive);
  const uint32_t headerBytes = archive.GetSize();
  body(archive);
  bool ok = archive.ErrorCount() == 0 && archive.Compress(headerBytes);
  ok = archive.Finish() && ok;
  archive.Close();
  file.Close();
  return ok || Fail(error, path + ": the stream could not be written");
}

bool WriteTable(const xltable::TableBuilder& table, const std::string& path, std::string* error) {
  xltable::Bytes bytes;
  std::string reason;
  if (!table.Build(&bytes, &reason)) return Fail(error, path + ": " + reason);
  return linkpack::WriteFileBytes(path, bytes, error);
}

// The battlefield table: the rows are the records' own stream form.
bool WriteBattlefields(const std::string& path, std::string* error) {
  CWorldDatabase& world = *GetWorldDatabase();
  std::vector<uint8_t> columns(9, xltable::kInt16);
  for (int32_t g = 0; g < 6; ++g) {
    columns.insert(columns.end(), 8, xltable::kInt16);
    columns.insert(columns.end(), 12, xltable::kInt32);
    columns.insert(columns.end(), 8, xltable::kInt16);
  }
  xltable::TableBuilder table(columns);
  for (int32_t i = 0; i < battlefield::kCapacity; ++i) {
    battlefield* record = world.battlefield_table[i];
    record->header[0] = static_cast<int16_t>(i);
    for (int32_t k = 1; k < 9; ++k) record->header[k] = static_cast<int16_t>(i * 10 + k);
    for (int32_t g = 0; g < 6; ++g) {
      for (int32_t k = 0; k < 8; ++k) record->groups[g].a[k] = static_cast<int16_t>(g * 8 + k);
      for (int32_t k = 0; k < 12; ++k) record->groups[g].b[k] = (i + 1) * 1000 + g * 12 + k;
      for (int32_t k = 0; k < 8; ++k) record->groups[g].c[k] = static_cast<int16_t>(-1 - k);
    }
    std::vector<uint8_t> row(battlefield::kStreamBytes);
    SaveArchive archive(0);
    archive.OpenMemory(row.data(), static_cast<uint32_t>(row.size()), kSaveArchiveWrite, true);
    record->SerializeFixedData(archive);
    if (archive.ErrorCount() != 0 || archive.GetSize() != battlefield::kStreamBytes) {
      return Fail(error, "battlefield row of another size");
    }
    archive.Close();
    const size_t r = table.AddRecord();
    size_t at = 0;
    for (size_t c = 0; c < columns.size(); ++c) {
      int64_t value = 0;
      if (columns[c] == xltable::kInt16) {
        int16_t v;
        std::memcpy(&v, row.data() + at, 2);
        value = v;
        at += 2;
      } else {
        int32_t v;
        std::memcpy(&v, row.data() + at, 4);
        value = v;
        at += 4;
      }
      table.SetInt(r, c, value);
    }
  }
  return WriteTable(table, path, error);
}

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutF32(std::vector<uint8_t>& out, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  PutU32(out, bits);
}

float Clamp(float v, float high) { return std::min(std::max(v, 0.0f), std::nextafter(high, 0.0f)); }

// A district's anchor entry: point A its position, B (the marker) a little
// south of it, C (the label) a little north, and its rectangle reaching
// half way to its nearest neighbour.
bool WriteAnchors(const World& world, const std::string& path, std::string* error) {
  std::vector<float> reach(world.districts.size(), 500.0f);
  for (const Road& r : world.roads) {
    const float half = r.length / 2.0f;
    reach[r.from] = std::min(reach[r.from], half);
    reach[r.to] = std::min(reach[r.to], half);
  }
  const float w = world.map.width;
  const float d = world.map.depth;
  xltable::TableBuilder table(std::vector<uint8_t>(kAnchorColumns, xltable::kFloat));
  for (size_t i = 0; i < world.districts.size(); ++i) {
    const Point& p = world.districts[i].position;
    const float r = reach[i];
    const float offset = std::min(60.0f, r / 2.0f);
    const float values[kAnchorColumns] = {p.x, p.z, p.x, Clamp(p.z + offset, d), p.x, Clamp(p.z - offset, d),
                                          Clamp(p.x - r, w), Clamp(p.z - r, d), Clamp(p.x + r, w), Clamp(p.z + r, d)};
    const size_t row = table.AddRecord();
    for (int32_t c = 0; c < kAnchorColumns; ++c) table.SetFloat(row, static_cast<size_t>(c), values[c]);
  }
  return WriteTable(table, path, error);
}

}  // namespace

bool AssignNameIds(World* world, std::string* error) {
  std::map<std::string, int32_t> ids;
  auto idOf = [&ids](const std::string& text) {
    auto [it, added] = ids.emplace(text, static_cast<int32_t>(ids.size()));
    return it->second;
  };
  for (Officer& o : world->officers) {
    if (o.family_id != -1 && o.given_id != -1) continue;
    if (o.index >= 2350 && o.index < 2400) {
      o.family_id = 4839 + 2 * (o.index - 2350);
      o.given_id = o.family_id + 1;
    } else if (o.index >= 5133) {
      o.family_id = 5039 + 2 * (o.index - 5133);
      o.given_id = o.family_id + 1;
    } else {
      o.family_id = idOf(o.family);
      o.given_id = idOf(o.given);
    }
  }
  if (ids.size() > static_cast<size_t>(kLastNameId) + 1) return Fail(error, "more than 3,332 distinct names");
  return true;
}

bool StartGameServices(std::string* error) {
  static bool started = false;
  if (started) return true;
  alignas(64) static unsigned char block[4u << 20];
  engine::QvglSystemParams params{engine::kGameFsConfig, nullptr};
  if (engine::QvglSystem::Create(block, sizeof block, &params) == nullptr) return Fail(error, "no engine system");
  InstallGameLinks();
  InitArena();
  InstallArenaSaveMemory();
  CWorldDatabase::CreateInstance();
  if (GetWorldDatabase() == nullptr) return Fail(error, "no world database");
  started = true;
  return true;
}

bool WriteScenarioFiles(const World& world, const std::string& folder, std::string* error) {
  const std::string dir = folder + "/SCENARIO";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!WriteBattlefields(dir + "/btlfld.bin", error)) return false;
  if (!WriteAnchors(world, dir + "/anchors.bin", error)) return false;
  if (!linkpack::WriteFileBytes(dir + "/roads.bin", RoadFileBytes(world), error)) return false;

  auto fixedHeader = std::make_unique<z26archive::ScenarioDataHeader>();
  if (!WriteArchiveFile(
          dir + "/fixdata.z26", *fixedHeader, [](SaveArchive& archive) { SerializeFixedData(nullptr, archive); },
          error)) {
    return false;
  }

  auto header = std::make_unique<z26archive::ScenarioDataHeader>();
  std::memcpy(header->identifier, "ZORA26 WORLD", 12);
  header->scenario_number = static_cast<uint8_t>(world.scenario);
  header->category = static_cast<uint8_t>(world.category);
  header->listing_level = static_cast<uint8_t>(world.listing_level);
  header->stamp[0] = static_cast<int16_t>(world.year);
  header->stamp[1] = static_cast<int16_t>(world.month);
  header->stamp[3] = static_cast<int16_t>(world.day);
  for (int32_t g = 0; g < 4; ++g) {
    header->groups[0][g] = static_cast<int16_t>(static_cast<size_t>(g) < world.clans.size() ? g : -1);
    header->groups[1][g] = static_cast<int16_t>(g);
  }
  for (size_t d = 0; d < 1883; ++d) header->province_table[d] = -1;
  std::fill(std::begin(header->castle_a), std::end(header->castle_a), int16_t{-1});
  std::fill(std::begin(header->castle_b), std::end(header->castle_b), int16_t{-1});
  char name[32];
  std::snprintf(name, sizeof name, "/sceda%02d.z26", world.scenario);
  return WriteArchiveFile(
      dir + name, *header,
      [](SaveArchive& archive) {
        SaveGameJob context;
        SerializeWorld(&context, archive);
      },
      error);
}

std::vector<uint8_t> RoadFileBytes(const World& world) {
  std::vector<uint8_t> out = {'Z', '2', '6', 'R', 'O', 'A', 'D', 'S'};
  PutU32(out, RoadTable::kVersion);
  PutF32(out, world.map.cell_size);
  PutF32(out, world.map.width);
  PutF32(out, world.map.depth);
  PutU32(out, static_cast<uint32_t>(world.roads.size()));
  for (const Road& r : world.roads) {
    PutU16(out, static_cast<uint32_t>(r.from));
    PutU16(out, static_cast<uint32_t>(r.to));
    PutU16(out, static_cast<uint32_t>(r.type));
    PutU16(out, static_cast<uint32_t>(r.points.size()));
    PutF32(out, r.length);
    // The first half of the way lies in the district it starts from.
    const float half = PathLength(r.points) / 2.0f;
    float walked = 0;
    for (size_t i = 0; i < r.points.size(); ++i) {
      if (i > 0) walked += std::hypot(r.points[i].x - r.points[i - 1].x, r.points[i].z - r.points[i - 1].z);
      PutF32(out, r.points[i].x);
      PutF32(out, r.points[i].z);
      PutU16(out, static_cast<uint32_t>(walked <= half ? r.from : r.to));
      PutU16(out, 0);
    }
  }
  return out;
}

std::string MessageSource(const World& world) {
  json messages = json::array();
  std::map<int32_t, std::string> names;
  for (const Officer& o : world.officers) {
    if (!UsesNameTexts(o.index)) continue;
    names.emplace(o.family_id, o.family);
    names.emplace(o.given_id, o.given);
  }
  for (const auto& [id, text] : names) messages.push_back({{"id", id}, {"text", text}});
  auto add = [&messages](int32_t base, size_t i, const std::string& text) {
    messages.push_back({{"id", base + static_cast<int32_t>(i)}, {"text", text}});
  };
  for (size_t i = 0; i < world.castles.size(); ++i) add(kCastleNames, i, world.castles[i].name);
  for (size_t i = 0; i < world.districts.size(); ++i) add(kDistrictNames, i, world.districts[i].name);
  for (size_t i = 0; i < world.old_provinces.size(); ++i) add(kOldProvinceNames, i, world.old_provinces[i].name);
  for (size_t i = 0; i < world.clans.size(); ++i) add(kClanNames, i, world.clans[i].name);
  for (size_t i = 0; i < world.regions.size(); ++i) add(kRegionNames, i, world.regions[i]);
  for (size_t i = 0; i < world.tribes.size(); ++i) add(kTribeNames, i, world.tribes[i].name);
  for (size_t i = 0; i < world.ranks.size(); ++i) add(kRankNames, i, world.ranks[i].name);
  for (const Trait& t : world.traits) {
    add(kTraitNames, static_cast<size_t>(t.index), t.name);
    if (!t.description.empty()) add(kTraitComments, static_cast<size_t>(t.index), t.description);
  }
  for (const Policy& p : world.policies) {
    add(kPolicyNames, static_cast<size_t>(p.index), p.name);
    if (!p.description.empty()) add(kPolicyComments, static_cast<size_t>(p.index), p.description);
  }
  std::set<int32_t> categories;
  for (const Settlement& k : world.settlements) {
    if (!categories.insert(k.category).second) continue;
    add(kSettlementNames, static_cast<size_t>(k.category), k.name);
    if (!k.description.empty()) add(kSettlementComments, static_cast<size_t>(k.category), k.description);
  }
  for (const FacilityType& f : world.facility_types) add(kFacilityNames, static_cast<size_t>(f.index), f.name);
  for (const FiefTask& t : world.fief_tasks) add(kFiefTaskNames, static_cast<size_t>(t.index), t.name);
  for (const LordsOrderType& o : world.lords_orders) add(kLordsOrderNames, static_cast<size_t>(o.index), o.name);
  json root = {{"file", "strdata"}, {"compress", true}, {"messages", messages}};
  return root.dump(1);
}

}  // namespace worldbuild
