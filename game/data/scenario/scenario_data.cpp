#include "game/data/scenario/scenario_data.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "game/base/file.h"
#include "game/base/log_file.h"
#include "game/base/paths.h"
#include "game/base/save_archive.h"
#include "game/base/save_versions.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/files/data_files.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/kuni.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/record_streams.h"
#include "game/data/save/game_serialize.h"
#include "game/data/save/post_load_fixup.h"
#include "game/data/save/save_results.h"
#include "game/data/save/world_load.h"
#include "game/system/message_tables.h"

namespace {

std::string g_testFolder;

// The selection screen reads no more than this of each scenario file.
constexpr uint32_t kHeaderReadBytes = 16'440;
constexpr int32_t kFixedDataEnd = 100;

std::string GameFolderPath(const char* name) {
  std::string path = ScenarioGameFolder();
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// One section of the fixed data: the count (the capacity on write), the
// records from the start of the table, the end marker. A count above the
// capacity would run past the table: it is an archive error and nothing of
// the section is read.
template <class T, size_t N>
bool FixedSection(SaveArchive& archive, T* (&table)[N], int32_t marker) {
  int32_t count = static_cast<int32_t>(N);
  stream::Value(archive, count);
  if (archive.IsReading() && static_cast<uint32_t>(count) > N) {
    WriteLog(nullptr, "fixed data: section %d holds %d records for a table of %zu\n", marker, count, N);
    archive.AddError();
    return false;
  }
  // A read that failed fails the whole file: the records after it are
  // not filled with the zeros a failed read gives.
  for (int32_t i = 0; i < count && archive.ErrorCount() == 0; ++i) {
    if (table[i] != nullptr) table[i]->SerializeFixedData(archive);
  }
  int32_t end = marker;
  stream::Value(archive, end);
  return true;
}

void Marker(SaveArchive& archive, int32_t value) {
  int32_t v = value;
  stream::Value(archive, v);
}

// Officers of bodies before version 78: no usable count, every officer but
// the district heads.
bool OldOfficerSection(SaveArchive& archive, CWorldDatabase& world) {
  int32_t unused = 6133;
  stream::Value(archive, unused);
  for (int32_t i = 0; i < 6133; ++i) {
    if (i >= bushou::kHeadOfficerFirst && i < bushou::kHeadOfficerEnd) continue;
    if (bushou* officer = world.bushou_table[i]) officer->SerializeFixedData(archive);
  }
  int32_t end = 0;
  stream::Value(archive, end);
  return end == 0;
}

bool ReadHeaderAndBody(SaveArchive& archive, SaveGameJob* context, z26archive::ScenarioDataHeader& header,
                       bool fixedData) {
  int32_t version = 0;
  stream::Value(archive, version);
  archive.SetVersion(version);
  context->version = version;
  if (!header.Serialize(archive) || archive.ErrorCount() != 0) return false;
  context->header_bytes = archive.GetSize();
  context->compressed = header.compressed;
  if (header.compressed != 0 && !archive.Decompress()) {
    WriteLog(nullptr, "%s: the body cannot be expanded\n", context->path.c_str());
    archive.AddError();
    return false;
  }
  if (fixedData) {
    SerializeFixedData(context, archive);
  } else if (SerializeWorld(context, archive) == 0) {
    // A marker out of step: the rest of the stream cannot be trusted.
    WriteLog(nullptr, "%s: a marker of the body is out of step\n", context->path.c_str());
    archive.AddError();
  }
  return archive.ErrorCount() == 0;
}

// Opens the archive over an open stream and reads header and body; the
// result code.
int32_t ReadOpenStream(File& file, SaveGameJob* context, bool fixedData, int32_t failure) {
  auto archive = std::make_unique<SaveArchive>(kSaveVersion);
  if (!archive->OpenFile(&file, kSaveArchiveRead, true, kSaveArchiveBlockSize, -1)) {
    WriteLog(nullptr, "%s: cannot be read\n", context->path.c_str());
    return failure;
  }
  z26archive::ScenarioDataHeader header;
  const bool ok = ReadHeaderAndBody(*archive, context, header, fixedData);
  archive->Close();
  return ok ? 0 : failure;
}

// The same over a file's bytes held in memory.
int32_t ReadBytes(const uint8_t* data, uint32_t size, SaveGameJob* context, bool fixedData, int32_t failure) {
  // An empty file cannot be read, as from the file system.
  if (data == nullptr || size == 0 || static_cast<int32_t>(size) < 0) {
    WriteLog(nullptr, "%s: cannot be read\n", context->path.c_str());
    return failure;
  }
  // A read never writes into the archive's buffer (an expanded body goes
  // to a block of its own), so the file's bytes are read where they are.
  auto archive = std::make_unique<SaveArchive>(kSaveVersion);
  archive->OpenMemory(const_cast<uint8_t*>(data), size, kSaveArchiveRead, true);
  z26archive::ScenarioDataHeader header;
  const bool ok = ReadHeaderAndBody(*archive, context, header, fixedData);
  archive->Close();
  return ok ? 0 : failure;
}

// What the fixed data need after their file was read.
int32_t FinishFixedData(SaveGameJob* context);

}  // namespace

std::string ScenarioGameFolder() {
  if (!g_testFolder.empty()) return g_testFolder;
  std::string folder;
  GetModuleDirectory(folder);
  return folder;
}

namespace testing_scenario {
void SetGameFolder(const std::string& folder) { g_testFolder = folder; }
}  // namespace testing_scenario

namespace z26archive {

bool ScenarioDataHeader::Serialize(SaveArchive& archive) {
  stream::Values(archive, identifier);
  stream::Value(archive, title_index);
  stream::Values(archive, stamp);
  for (auto& pair : pairs) stream::Values(archive, pair);
  stream::Values(archive, value_a);
  stream::Values(archive, province_table);
  stream::Values(archive, value_b);
  stream::Value(archive, value_c);
  stream::Value(archive, category);
  stream::Value(archive, listing_level);
  stream::Value(archive, compressed);
  stream::Value(archive, value_d);
  stream::Value(archive, scenario_number);
  stream::Value(archive, flag_e);
  stream::Value(archive, value_f);
  for (auto& group : groups) stream::Values(archive, group);
  const int32_t version = archive.GetVersion();
  if (version >= save_version::kScenarioHeaderFlags) {
    stream::Values(archive, flags);
  } else if (archive.IsReading()) {
    std::fill(std::begin(flags), std::end(flags), uint8_t{1});
  }
  if (version >= save_version::kScenarioHeaderCastles) {
    stream::Values(archive, castle_a);
    stream::Values(archive, castle_b);
  } else if (archive.IsReading()) {
    std::fill(std::begin(castle_a), std::end(castle_a), int16_t{-1});
    std::fill(std::begin(castle_b), std::end(castle_b), int16_t{-1});
  }
  return archive.ErrorCount() == 0;
}

}  // namespace z26archive

int32_t BuildScenarioPath(int32_t number, std::string* path, int32_t* key) {
  path->clear();
  if (number >= 1 && number <= 39) {
    char name[32];
    std::snprintf(name, sizeof name, "SCENARIO/sceda%02d.z26", number);
    *path = GameFolderPath(name);
    return 0;
  }
  if (number >= 40 && number <= 99) {
    DataFilePath file;
    if (!GetScenarioDataFilePath(file, number)) return 0;
    *path = file.path;
    if (key != nullptr) *key = file.key;
    return 1;
  }
  return 0;
}

int32_t SerializeFixedData(SaveGameJob*, SaveArchive& archive) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) {
    archive.AddError();
    return 0;
  }
  CWorldDatabase& w = *world;
  int32_t version = save_version::kFixedData;
  stream::Value(archive, version);
  archive.SetVersion(version);
  if (version < save_version::kOfficerSectionForm) {
    if (!OldOfficerSection(archive, w)) return 0;
  } else if (!FixedSection(archive, w.bushou_table, 0)) {
    return 0;
  }
  bool ok = FixedSection(archive, w.daimyou_table, 1);
  if (ok) Marker(archive, 2);
  ok = ok && FixedSection(archive, w.castle_table, 3);
  if (ok) Marker(archive, 4);
  ok = ok && FixedSection(archive, w.kind8_table, 5) && FixedSection(archive, w.kind9_table, 6) &&
       FixedSection(archive, w.kind10_table, 7) && FixedSection(archive, w.kuni_table, 8) &&
       FixedSection(archive, w.region_table, 9) && FixedSection(archive, w.kind13_table, 10) &&
       FixedSection(archive, w.kind14_table, 11) && FixedSection(archive, w.province_table, 12) &&
       FixedSection(archive, w.relation_table, 13) && FixedSection(archive, w.kind17_table, 14) &&
       FixedSection(archive, w.kind18_table, 15) && FixedSection(archive, w.kind19_table, 16) &&
       FixedSection(archive, w.kind20_table, 17) && FixedSection(archive, w.kind21_table, 18) &&
       FixedSection(archive, w.kind22_table, 19) && FixedSection(archive, w.tribe_table, 20) &&
       FixedSection(archive, w.kind24_table, 21) && FixedSection(archive, w.kind25_table, 22) &&
       FixedSection(archive, w.kind26_table, 23) && FixedSection(archive, w.kind28_table, 25) &&
       FixedSection(archive, w.kind29_table, 26) && FixedSection(archive, w.kind30_table, 27) &&
       FixedSection(archive, w.kind31_table, 28) && FixedSection(archive, w.kind32_table, 29) &&
       FixedSection(archive, w.seisaku_table, 30) && FixedSection(archive, w.kind34_table, 31);
  if (ok) Marker(archive, 32);
  ok = ok && FixedSection(archive, w.settlement_table, 33) && FixedSection(archive, w.facility_table, 34) &&
       FixedSection(archive, w.mibun_table, 35) && FixedSection(archive, w.district_action_table, 36) &&
       FixedSection(archive, w.kind40_table, 37);
  // Tables added later: absent from older files, which leave them as built.
  ok = ok && (version < save_version::kKind41Section || FixedSection(archive, w.kind41_table, 38));
  ok = ok && (version < save_version::kTraitSection || FixedSection(archive, w.tokusei_table, 39));
  ok = ok && (version < save_version::kKind43Section || FixedSection(archive, w.kind43_table, 40));
  ok = ok && (version < save_version::kTendencySection || FixedSection(archive, w.tendency_table, 41));
  ok = ok && (version < save_version::kLordsOrderSection || FixedSection(archive, w.lords_order_table, 42));
  ok = ok && (version < save_version::kKind46Section || FixedSection(archive, w.kind46_table, 43));
  ok = ok && (version < save_version::kKind47Section || FixedSection(archive, w.kind47_table, 44));
  if (!ok) return 0;
  if (w.play_data != nullptr) w.play_data->SerializeFixedData(archive);
  int32_t end = kFixedDataEnd;
  stream::Value(archive, end);
  return end == kFixedDataEnd ? 1 : 0;
}

bool ReadBattlefieldRows() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return false;
  const MsgTable& table = world->battlefieldData;
  const uint32_t rows = table.GetRecordCount();
  if (table.Data() == nullptr || rows == 0) return true;
  if (rows > battlefield::kCapacity) {
    WriteLog(nullptr, "btlfld.bin: %u rows for %d records\n", rows, battlefield::kCapacity);
    return false;
  }
  const uint32_t bytes = table.GetDataSize();
  std::vector<uint8_t> block(bytes);
  const void* first = table.GetCell(0, 0);
  if (first == nullptr) return false;
  std::memcpy(block.data(), first, bytes);
  SaveArchive archive(0);
  archive.OpenMemory(block.data(), bytes, kSaveArchiveRead, true);
  for (uint32_t i = 0; i < rows; ++i) {
    if (battlefield* record = world->battlefield_table[i]) record->SerializeFixedData(archive);
  }
  const bool ok = archive.ErrorCount() == 0;
  archive.Close();
  return ok;
}

int32_t LoadFixedData(SaveGameJob* context) {
  context->number = 0;
  context->result = 0;
  context->path = GameFolderPath("SCENARIO/fixdata.z26");
  {
    File file;
    if (!file.Open(context->path.c_str(), 17)) {
      context->result = kSaveFileMissing;
      return context->result;
    }
    context->result = ReadOpenStream(file, context, true, kSaveFixedDataDamaged);
    file.Close();
  }
  return FinishFixedData(context);
}

int32_t LoadFixedDataFromMemory(SaveGameJob* context, const uint8_t* data, uint32_t size) {
  context->number = 0;
  context->result = 0;
  context->path = GameFolderPath("SCENARIO/fixdata.z26");
  context->result = ReadBytes(data, size, context, true, kSaveFixedDataDamaged);
  return FinishFixedData(context);
}

namespace {

int32_t FinishFixedData(SaveGameJob* context) {
  if (context->result != 0) return context->result;
  // The strategy map's data (the districts' anchors, the map size and the
  // roads) come with the scenario files; the map reads them while the
  // anchor table is empty. Without them no district is on the map and no
  // game can be played: the fixed data fails (the map named the file).
  if (GetProvinceAnchors().empty() && IsWorldMapLinked() && !WorldMap().LoadMapData(ScenarioGameFolder())) {
    WriteLog(nullptr, "fixed data: the strategy map's data in %s cannot be read\n", ScenarioGameFolder().c_str());
    context->result = kSaveFixedDataDamaged;
    return context->result;
  }
  if (!ReadBattlefieldRows()) {
    context->result = kSaveFixedDataDamaged;
    return context->result;
  }
  context->result = 0;
  return 0;
}

}  // namespace

int32_t ReadScenario(SaveGameJob* context, int32_t scenario, const char* path) {
  context->number = scenario;
  context->result = 0;
  int32_t key = 0;
  int32_t downloadable = 0;
  if (path == nullptr) {
    std::string built;
    downloadable = BuildScenarioPath(scenario, &built, &key);
    context->path = built;
  } else {
    context->path = path;
  }
  std::unique_ptr<File> file;
  bool opened = false;
  if (downloadable != 0) {
    auto stream = std::make_unique<DataFileStream>(&key);
    opened = stream->OpenWithKey(context->path.c_str(), &key, 0, 1);
    file = std::move(stream);
  } else {
    file = std::make_unique<File>();
    opened = !context->path.empty() && file->Open(context->path.c_str(), 17);
  }
  if (!opened) {
    context->result = kSaveFileMissing;
    return context->result;
  }
  context->result = ReadOpenStream(*file, context, false, kSaveScenarioDamaged);
  file->Close();
  return context->result;
}

int32_t ReadScenarioFromMemory(SaveGameJob* context, int32_t scenario, const uint8_t* data, uint32_t size) {
  context->number = scenario;
  context->result = 0;
  std::string built;
  BuildScenarioPath(scenario, &built, nullptr);
  context->path = built;
  context->result = ReadBytes(data, size, context, false, kSaveScenarioDamaged);
  return context->result;
}

// ---- the header list ----

void ScenarioHeaderList::Clear() {
  std::lock_guard<std::mutex> lock(lock_);
  headers_.clear();
}

void ScenarioHeaderList::Collect(std::initializer_list<int32_t> categories, int32_t first, int32_t end,
                                 int32_t unlock) {
  std::vector<uint8_t> bytes(kHeaderReadBytes);
  for (int32_t n = first; n < end; ++n) {
    std::string path;
    int32_t key = 0;
    const int32_t downloadable = BuildScenarioPath(n, &path, &key);
    if (path.empty()) continue;
    std::unique_ptr<File> file;
    bool opened = false;
    if (downloadable != 0) {
      auto stream = std::make_unique<DataFileStream>();
      opened = stream->OpenWithKey(path.c_str(), &key, 0, 1);
      file = std::move(stream);
    } else {
      file = std::make_unique<File>();
      opened = FileExistsUtf8(path.c_str()) && file->Open(path.c_str(), 17);
    }
    if (!opened) continue;
    std::fill(bytes.begin(), bytes.end(), uint8_t{0});
    const uint32_t got = file->Read(bytes.data(), kHeaderReadBytes);
    file->Close();
    if (got == 0) continue;
    CollectFromBytes(categories, n, bytes.data(), got, unlock);
  }
}

void ScenarioHeaderList::CollectFromBytes(std::initializer_list<int32_t> categories, int32_t n, const uint8_t* data,
                                          uint32_t size, int32_t unlock) {
  // A file gives at most its first bytes to the header read.
  size = std::min(size, kHeaderReadBytes);
  if (data == nullptr || size == 0) return;
  std::vector<uint8_t> bytes(data, data + size);
  auto header = std::make_unique<z26archive::ScenarioDataHeader>();
  {
    SaveArchive archive(kSaveVersion);
    archive.OpenMemory(bytes.data(), size, kSaveArchiveRead, true);
    int32_t version = 0;
    stream::Value(archive, version);
    archive.SetVersion(version);
    const bool read = header->Serialize(archive);
    archive.Close();
    if (!read) return;
  }
  const int32_t m = header->scenario_number;
  const int32_t c = header->category;
  bool qualifies = m == n && std::find(categories.begin(), categories.end(), c) != categories.end();
  // A scenario that must be unlocked: the play record keeps no unlock
  // entries yet, so it counts as locked.
  if (m == 6 && unlock == 0) qualifies = false;
  if (m == 6 && unlock == 2) qualifies = false;
  if (m == 13 || m == 14) qualifies = false;
  if (!qualifies || header->listing_level < z26archive::ScenarioDataHeader::kListingLevel) return;

  if (n >= 40 && n <= 99 && LoadDataMsgTable(0, n)) {
    auto copy = [&](char16_t* out, size_t capacity, uint32_t entry) {
      const char16_t* text = GetDataMsgText(0, n, entry);
      size_t i = 0;
      for (; text != nullptr && text[i] != 0 && i + 1 < capacity; ++i) out[i] = text[i];
      out[i] = 0;
    };
    copy(header->title, std::size(header->title), 0);
    copy(header->description, std::size(header->description), 1);
    for (uint32_t t = 0; t < 4; ++t) copy(header->info[t], std::size(header->info[t]), 2 + t);
    UnloadDataMsgTable(0, n);
  }
  std::lock_guard<std::mutex> lock(lock_);
  headers_.push_back(*header);
}
