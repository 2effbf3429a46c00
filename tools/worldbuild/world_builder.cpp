#include "tools/worldbuild/world_builder.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/system/qvgl_system.h"
#include "game/app/arena_save_memory.h"
#include "game/app/game_arena.h"
#include "game/base/file.h"
#include "game/base/random.h"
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
#include "tools/xltable/table_writer.h"

namespace worldbuild {

namespace {

using nlohmann::json;

constexpr int32_t kHeadFirst = 2980;
constexpr int32_t kHeadEnd = 4863;
constexpr int32_t kLastNameId = 3331;
constexpr int32_t kFileVersion = 239;

// Message ids of the names of each record kind.
constexpr int32_t kCastleNames = 9151;
constexpr int32_t kDistrictNames = 9863;
constexpr int32_t kOldProvinceNames = 13891;
constexpr int32_t kClanNames = 14435;
constexpr int32_t kRegionNames = 17059;

bool Fail(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
  return false;
}

bool InRange(int32_t value, size_t count) { return value >= 0 && static_cast<size_t>(value) < count; }

bool IsOfficerSlot(int32_t index) {
  return index >= 0 && index < 6133 && !(index >= 2305 && index < 2350) && !(index >= kHeadFirst && index < kHeadEnd);
}

// Officers whose names are texts of the message tables (ids 0-3331).
bool UsesNameTexts(int32_t index) { return index < 2350 || (index >= 2400 && index < 5133); }

template <class T>
void Get(const json& object, const char* key, T* out) {
  if (object.contains(key)) *out = object.at(key).get<T>();
}

bool CheckKeys(const json& object, std::initializer_list<const char*> keys, const char* what, std::string* error) {
  if (!object.is_object()) return Fail(error, std::string(what) + ": not an object");
  for (const auto& [key, value] : object.items()) {
    bool known = key == "comment";
    for (const char* k : keys) known = known || key == k;
    if (!known) return Fail(error, std::string(what) + ": unknown key \"" + key + "\"");
  }
  return true;
}

// Invented names from syllables; the same number gives the same name.
std::string SyllableName(uint32_t n, int32_t syllables) {
  static const char* const kSyllables[] = {"ka", "ki", "ko", "sa", "shi", "so", "ta", "to", "na", "no", "ha",
                                           "hi", "ma", "mi", "mo", "ra", "ri", "ro", "ya", "yo", "wa", "e",
                                           "u",  "gen", "ze", "bu", "da", "de", "go", "ri", "chi", "fu"};
  std::string name;
  for (int32_t i = 0; i < syllables; ++i) {
    name += kSyllables[n % 32];
    n /= 32;
  }
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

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

bool WriteAnchors(const World& world, const std::string& path, std::string* error) {
  xltable::TableBuilder table(std::vector<uint8_t>(kAnchorColumns, xltable::kFloat));
  for (size_t d = 0; d < world.districts.size(); ++d) {
    // Districts on a grid of 1,000-unit cells, 50 to a row.
    const float x = static_cast<float>(d % 50) * 1000.0f + 500.0f;
    const float z = static_cast<float>(d / 50) * 1000.0f + 500.0f;
    const float values[kAnchorColumns] = {x, z, x + 100, z, x, z + 100, x - 500, z - 500, x + 500, z + 500};
    const size_t r = table.AddRecord();
    for (int32_t c = 0; c < kAnchorColumns; ++c) table.SetFloat(r, static_cast<size_t>(c), values[c]);
  }
  return WriteTable(table, path, error);
}

}  // namespace

bool ParseWorld(const std::string& text, World* out, std::string* error) {
  World world;
  json root;
  try {
    root = json::parse(text);
  } catch (const std::exception& e) {
    return Fail(error, std::string("not JSON: ") + e.what());
  }
  try {
    if (!CheckKeys(root, {"date", "scenario", "regions", "old_provinces", "clans", "castles", "districts", "officers"},
                   "world", error)) {
      return false;
    }
    if (root.contains("date")) {
      const json& d = root.at("date");
      if (!CheckKeys(d, {"year", "month", "day"}, "date", error)) return false;
      Get(d, "year", &world.year);
      Get(d, "month", &world.month);
      Get(d, "day", &world.day);
    }
    if (root.contains("scenario")) {
      const json& s = root.at("scenario");
      if (!CheckKeys(s, {"number", "category", "listing_level"}, "scenario", error)) return false;
      Get(s, "number", &world.scenario);
      Get(s, "category", &world.category);
      Get(s, "listing_level", &world.listing_level);
    }
    for (const json& r : root.value("regions", json::array())) world.regions.push_back(r.get<std::string>());
    for (const json& k : root.value("old_provinces", json::array())) {
      if (!CheckKeys(k, {"name", "region", "links"}, "old province", error)) return false;
      OldProvince p;
      Get(k, "name", &p.name);
      Get(k, "region", &p.region);
      for (const json& link : k.value("links", json::array())) {
        p.links.emplace_back(link.at(0).get<int32_t>(), link.size() > 1 ? link.at(1).get<int32_t>() : 0);
      }
      world.old_provinces.push_back(p);
    }
    for (const json& c : root.value("clans", json::array())) {
      if (!CheckKeys(c, {"name", "lord", "home_castle"}, "clan", error)) return false;
      Clan clan;
      Get(c, "name", &clan.name);
      Get(c, "lord", &clan.lord);
      Get(c, "home_castle", &clan.home_castle);
      world.clans.push_back(clan);
    }
    for (const json& c : root.value("castles", json::array())) {
      if (!CheckKeys(c, {"name", "clan", "district", "soldiers"}, "castle", error)) return false;
      Castle castle;
      Get(c, "name", &castle.name);
      Get(c, "clan", &castle.clan);
      Get(c, "district", &castle.district);
      Get(c, "soldiers", &castle.soldiers);
      world.castles.push_back(castle);
    }
    for (const json& d : root.value("districts", json::array())) {
      if (!CheckKeys(d, {"name", "old_province", "controlling_castle", "home_castle"}, "district", error)) return false;
      District district;
      Get(d, "name", &district.name);
      Get(d, "old_province", &district.old_province);
      Get(d, "controlling_castle", &district.controlling_castle);
      Get(d, "home_castle", &district.home_castle);
      world.districts.push_back(district);
    }
    for (const json& o : root.value("officers", json::array())) {
      if (!CheckKeys(o, {"index", "family", "given", "clan", "birth", "death", "status", "female", "abilities"},
                     "officer", error)) {
        return false;
      }
      Officer officer;
      Get(o, "index", &officer.index);
      Get(o, "family", &officer.family);
      Get(o, "given", &officer.given);
      Get(o, "clan", &officer.clan);
      Get(o, "birth", &officer.birth);
      Get(o, "death", &officer.death);
      Get(o, "status", &officer.status);
      Get(o, "female", &officer.female);
      if (o.contains("abilities")) {
        const json& a = o.at("abilities");
        if (!a.is_array() || a.size() != 4) return Fail(error, "officer: four abilities");
        for (int32_t i = 0; i < 4; ++i) officer.abilities[i] = a.at(i).get<int32_t>();
      }
      world.officers.push_back(officer);
    }
  } catch (const std::exception& e) {
    return Fail(error, std::string("bad value: ") + e.what());
  }

  // Every reference must name something.
  if (world.old_provinces.size() > 72 || world.clans.size() > 148 || world.castles.size() > 350 ||
      world.districts.size() > 1883 || world.regions.size() > 12) {
    return Fail(error, "more records than a table holds");
  }
  for (const OldProvince& p : world.old_provinces) {
    if (!InRange(p.region, world.regions.size())) return Fail(error, p.name + ": no such region");
    for (auto [other, type] : p.links) {
      if (!InRange(other, world.old_provinces.size())) return Fail(error, p.name + ": no such neighbour");
    }
  }
  std::map<int32_t, int32_t> officerAt;
  for (size_t i = 0; i < world.officers.size(); ++i) {
    const Officer& o = world.officers[i];
    if (!IsOfficerSlot(o.index)) return Fail(error, o.given + ": officer slot " + std::to_string(o.index));
    if (!officerAt.emplace(o.index, static_cast<int32_t>(i)).second) return Fail(error, "officer slot used twice");
    if (o.clan != -1 && !InRange(o.clan, world.clans.size())) return Fail(error, o.given + ": no such clan");
  }
  for (const Clan& c : world.clans) {
    if (officerAt.count(c.lord) == 0) return Fail(error, c.name + ": its lord is no officer");
    if (!InRange(c.home_castle, world.castles.size())) return Fail(error, c.name + ": no such home castle");
  }
  for (const Castle& c : world.castles) {
    if (!InRange(c.clan, world.clans.size())) return Fail(error, c.name + ": no such clan");
    if (!InRange(c.district, world.districts.size())) return Fail(error, c.name + ": no such district");
  }
  for (const District& d : world.districts) {
    if (!InRange(d.old_province, world.old_provinces.size())) return Fail(error, d.name + ": no such old province");
    if (!InRange(d.controlling_castle, world.castles.size()) || !InRange(d.home_castle, world.castles.size())) {
      return Fail(error, d.name + ": no such castle");
    }
  }
  if (!IsValidDate(GameDate(world.year, world.month, world.day, 0))) return Fail(error, "not a valid start date");
  *out = std::move(world);
  return AssignNameIds(out, error);
}

World GenerateWorld(uint32_t seed) {
  World world;
  uint32_t state = seed == 0 ? 1 : seed;
  auto next = [&state](uint32_t range) {
    state = RandomStep(state);
    return range == 0 ? 0u : state % range;
  };
  for (int32_t r = 0; r < 12; ++r) world.regions.push_back("Region " + SyllableName(next(1u << 20), 3));
  for (int32_t k = 0; k < 72; ++k) {
    OldProvince p;
    p.name = SyllableName(next(1u << 15), 3);
    p.region = k / 6;
    p.links.emplace_back((k + 1) % 72, 0);
    p.links.emplace_back((k + 71) % 72, 0);
    // Now and then a sea link, which does not make neighbours.
    if (k % 9 == 0) p.links.emplace_back((k + 36) % 72, 2);
    world.old_provinces.push_back(p);
  }
  for (int32_t d = 0; d < 1883; ++d) {
    District district;
    district.name = SyllableName(next(1u << 20), 4);
    district.old_province = d % 72;
    district.controlling_castle = district.home_castle = d * 350 / 1883;
    world.districts.push_back(district);
  }
  for (int32_t c = 0; c < 350; ++c) {
    Castle castle;
    castle.name = SyllableName(next(1u << 20), 3);
    castle.clan = c % 148;
    castle.soldiers = 500 + static_cast<int32_t>(next(5000));
    int32_t d = c * 1883 / 350;
    while (d * 350 / 1883 < c) ++d;
    castle.district = d;
    world.castles.push_back(castle);
  }
  // Officer groups: every slot but the district heads (the fix-up makes
  // them) and the unused 2305-2349.
  for (int32_t i = 0; i < 6133; ++i) {
    if (!IsOfficerSlot(i)) continue;
    Officer o;
    o.index = i;
    o.family = SyllableName(next(600), 2) + "ya";
    o.given = SyllableName(next(2700) + 600, 2) + "maru";
    o.female = i % 9 == 4;
    o.status = i < 2305 ? (o.female ? 6 : 7) : 3;
    o.clan = i < 2305 ? i % 148 : -1;
    o.birth = 1500 + static_cast<int32_t>(next(60));
    o.death = o.birth + 40 + static_cast<int32_t>(next(40));
    for (int32_t& a : o.abilities) a = 20 + static_cast<int32_t>(next(80));
    world.officers.push_back(o);
  }
  for (int32_t k = 0; k < 148; ++k) {
    Clan clan;
    clan.name = SyllableName(next(1u << 20), 3);
    clan.lord = k;  // officer k serves clan k % 148 == k
    clan.home_castle = k;
    world.clans.push_back(clan);
  }
  for (Officer& o : world.officers) {
    if (o.index < 148) {
      o.status = 7;
      o.female = false;
    }
  }
  std::string error;
  AssignNameIds(&world, &error);
  return world;
}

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
  InitArena();
  InstallArenaSaveMemory();
  CWorldDatabase::CreateInstance();
  if (GetWorldDatabase() == nullptr) return Fail(error, "no world database");
  started = true;
  return true;
}

bool ApplyWorld(const World& world, std::string* error) {
  CWorldDatabase* db = GetWorldDatabase();
  if (db == nullptr) return Fail(error, "no world database");
  db->ResetWorld(0);
  if (db->play_data != nullptr) {
    db->play_data->current_date = GameDate(world.year, world.month, world.day, 0);
    db->play_data->start_date = db->play_data->current_date;
    db->play_data->scenario_number = world.scenario;
  }
  for (size_t r = 0; r < world.regions.size(); ++r) db->region_table[r]->id = static_cast<int32_t>(r);
  for (size_t k = 0; k < world.old_provinces.size(); ++k) {
    kuni* p = db->kuni_table[k];
    p->id = static_cast<int32_t>(k);
    p->parent_region = db->region_table[world.old_provinces[k].region];
    p->entries.clear();
    for (auto [other, type] : world.old_provinces[k].links) p->entries.push_back({db->kuni_table[other], type});
  }
  for (const Officer& o : world.officers) {
    bushou* officer = db->bushou_table[o.index];
    officer->family_name_id = static_cast<int16_t>(o.family_id);
    officer->given_name_id = static_cast<int16_t>(o.given_id);
    officer->birth_year = static_cast<int16_t>(o.birth);
    officer->debut_year = static_cast<int16_t>(o.birth + 15);
    officer->death_year = static_cast<int16_t>(o.death);
    officer->status = static_cast<uint8_t>(o.status);
    if (o.female) officer->flags |= 2u;
    for (int32_t i = 0; i < 4; ++i) officer->ability_base[i] = static_cast<uint8_t>(o.abilities[i]);
  }
  std::vector<gundan*> mainCorps(world.clans.size(), nullptr);
  for (size_t k = 0; k < world.clans.size(); ++k) {
    daimyou* clan = db->daimyou_table[k];
    clan->name_id = static_cast<int16_t>(k);
    clan->lord = db->bushou_table[world.clans[k].lord];
    clan->home_castle = db->castle_table[world.clans[k].home_castle];
    gundan* corps = db->AllocateCorps();
    if (corps == nullptr) return Fail(error, "no free corps");
    // Streams carry the save serial, which a load makes the live one.
    corps->save_serial = corps->serial;
    corps->clan = clan;
    corps->leader = clan->lord;
    clan->AddCorps(corps);
    mainCorps[k] = corps;
  }
  for (const Officer& o : world.officers) {
    if (o.clan >= 0) db->bushou_table[o.index]->corps.Set(mainCorps[o.clan]);
  }
  for (size_t c = 0; c < world.castles.size(); ++c) {
    const Castle& source = world.castles[c];
    castle* target = db->castle_table[c];
    target->index = static_cast<int32_t>(c);
    target->corps.Set(mainCorps[source.clan]);
    target->province_index = static_cast<int16_t>(source.district);
    target->soldiers = static_cast<uint32_t>(source.soldiers);
    if (db->daimyou_table[source.clan]->home_castle == target) target->lord = db->daimyou_table[source.clan]->lord;
    mainCorps[source.clan]->AddCastle(target);
    db->province_table[source.district]->castle_here = target;
  }
  for (size_t d = 0; d < world.districts.size(); ++d) {
    const District& source = world.districts[d];
    province* target = db->province_table[d];
    target->name_id = static_cast<int32_t>(d);
    target->old_province = static_cast<uint8_t>(source.old_province);
    target->controlling_castle = db->castle_table[source.controlling_castle];
    target->home_castle = db->castle_table[source.home_castle];
    kuni* old = db->kuni_table[source.old_province];
    old->provinces.push_back(target);
    if (target->castle_here != nullptr) old->castles.push_back(target->castle_here);
  }
  return true;
}

bool WriteScenarioFiles(const World& world, const std::string& folder, std::string* error) {
  const std::string dir = folder + "/SCENARIO";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!WriteBattlefields(dir + "/btlfld.bin", error)) return false;
  if (!WriteAnchors(world, dir + "/anchors.bin", error)) return false;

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
        LoadContext context;
        SerializeWorld(&context, archive);
      },
      error);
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
  json root = {{"file", "strdata"}, {"compress", true}, {"messages", messages}};
  return root.dump(1);
}

}  // namespace worldbuild
