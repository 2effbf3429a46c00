#include "game/data/files/item_data_files.h"

#include <cstring>
#include <memory>
#include <vector>

#include "game/base/save_archive.h"
#include "game/base/save_versions.h"
#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/files/data_files.h"
#include "game/data/records/play_data.h"
#include "game/system/message_tables.h"
#include "lib/qwinsys/qd3dapp.h"

const char kKahouFileMagic[kMagicBytes + 1] = "ZORA26I_V1      ";
const char kSenpouFileMagic[kMagicBytes + 1] = "ZORA26TC_V1     ";
const char kTokuseiFileMagic[kMagicBytes + 1] = "ZORA26TO_V1     ";

namespace {

// Data-file kinds and message-table rows (message_tables.cpp's row table).
constexpr int32_t kTraitFileKind = 14;
constexpr int32_t kTacticFileKind = 16;
constexpr int32_t kTreasureFileKind = 18;
constexpr int32_t kTraitTextRow = 4;
constexpr int32_t kTacticTextRow = 5;
constexpr int32_t kTreasureTextRow = 6;

play_data* PlayData() {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->play_data : nullptr;
}

// Readings exist in Japanese and the two Chinese editions only.
bool HasReadings() {
  const int language = qd3dapp::GetLanguage();
  return language >= 0 && language <= 2;
}

// Copies a row of the loaded table into a fixed slot: at most `slots`
// characters with the terminator.
template <size_t N>
void CopyRow(char16_t (&slot)[N], int32_t row, int32_t number, uint32_t entry) {
  const char16_t* text = GetDataMsgText(row, number, entry);
  size_t i = 0;
  for (; i + 1 < N && text != nullptr && text[i] != 0; ++i) slot[i] = text[i];
  slot[i] = 0;
}

// What opening a file gave.
enum class Opened { kNoFile, kUnread, kForeign, kReady };

// One open data file with its archive, read as far as its version flag.
// The file's bytes come from the file itself or, in the same form, from
// memory.
struct ItemFile {
  DataFileStream stream;
  std::vector<uint8_t> bytes;
  std::unique_ptr<SaveArchive> archive;

  Opened Open(int32_t kind, int32_t n, const char (&magic)[kMagicBytes + 1], int32_t oldVersion) {
    DataFilePath path;
    if (!BuildDataFilePath(path, kind, n)) return Opened::kNoFile;
    if (!stream.OpenWithKey(path.path.c_str(), &path.key, 0, 1)) return Opened::kNoFile;
    archive = std::make_unique<SaveArchive>(kSaveVersion);
    if (!archive->OpenFile(&stream, kSaveArchiveRead, false, kSaveArchiveBlockSize, -1)) return Opened::kUnread;
    return ReadHead(magic, oldVersion);
  }
  Opened OpenBytes(const uint8_t* data, uint32_t size, const char (&magic)[kMagicBytes + 1], int32_t oldVersion) {
    // An empty file cannot be read, as from the file system.
    if (data == nullptr || size == 0) return Opened::kUnread;
    bytes.assign(data, data + size);
    archive = std::make_unique<SaveArchive>(kSaveVersion);
    archive->OpenMemory(bytes.data(), size, kSaveArchiveRead, false);
    return ReadHead(magic, oldVersion);
  }
  Opened ReadHead(const char (&magic)[kMagicBytes + 1], int32_t oldVersion) {
    char found[kMagicBytes] = {};
    if (archive->ReadBytes(found, kMagicBytes) != kMagicBytes) return Opened::kUnread;
    if (std::memcmp(found, magic, kMagicBytes) != 0) return Opened::kForeign;
    int32_t flag = 0;
    archive->Serialize(&flag, 4);
    archive->SetVersion(flag != 0 ? 239 : oldVersion);
    return Opened::kReady;
  }
  ~ItemFile() {
    if (archive != nullptr) archive->Close();
    stream.Close();
  }
};

// The loader's result when it stops before the record (-1: go on): 0
// without a file or with a foreign magic, 1 when the archive or the magic
// could not be read.
int32_t EarlyResult(Opened opened) {
  switch (opened) {
    case Opened::kNoFile:
    case Opened::kForeign:
      return 0;
    case Opened::kUnread:
      return 1;
    case Opened::kReady:
      break;
  }
  return -1;
}

// A record read by `read` from data file n of the kind, or from a file's
// content in memory.
template <class Record>
using ReadRecord = int32_t (*)(Record*, ItemFile&, Opened);

template <class Record>
int32_t FromFile(Record* record, int32_t kind, int32_t n, const char (&magic)[kMagicBytes + 1], int32_t oldVersion,
                 ReadRecord<Record> read) {
  if (record == nullptr) return 0;
  ItemFile file;
  return read(record, file, file.Open(kind, n, magic, oldVersion));
}

template <class Record>
int32_t FromBytes(Record* record, const uint8_t* data, uint32_t size, const char (&magic)[kMagicBytes + 1],
                  int32_t oldVersion, ReadRecord<Record> read) {
  if (record == nullptr) return 0;
  ItemFile file;
  return read(record, file, file.OpenBytes(data, size, magic, oldVersion));
}

}  // namespace

int32_t GetRecordIndex40(const senpou* tactic) { return IndexOf(tactic); }

namespace {

int32_t ReadKahou(kahou* record, ItemFile& file, Opened opened) {
  const int32_t early = EarlyResult(opened);
  if (early >= 0) return early;
  record->Serialize(*file.archive);
  const int32_t position = IndexOf(record);
  play_data* p = PlayData();
  if (record->IsValid() && position >= 180 && position <= 199 && record->id >= 180 && record->id <= 199 &&
      p != nullptr && LoadDataMsgTable(kTreasureTextRow, position)) {
    const int32_t slot = record->id - 180;
    CopyRow(p->treasure_names[slot], kTreasureTextRow, position, 0);
    if (HasReadings()) CopyRow(p->treasure_readings[slot], kTreasureTextRow, position, 1);
    CopyRow(p->treasure_texts[slot], kTreasureTextRow, position, 2);
    UnloadDataMsgTable(kTreasureTextRow, position);
  } else {
    record->Reset();
  }
  if (record->IsValid() && (record->state & 3) != 2) {
    CWorldDatabase* world = GetWorldDatabase();
    if (world != nullptr) world->AddKahouToList(record);
  }
  return 1;
}

}  // namespace

int32_t LoadKahouDataFile(kahou* record, int32_t n) {
  return FromFile(record, kTreasureFileKind, n, kKahouFileMagic, 201, &ReadKahou);
}

int32_t LoadKahouData(kahou* record, const uint8_t* data, uint32_t size) {
  return FromBytes(record, data, size, kKahouFileMagic, 201, &ReadKahou);
}

namespace {

int32_t ReadSenpou(senpou* record, ItemFile& file, Opened opened) {
  const int32_t early = EarlyResult(opened);
  if (early >= 0) return early;
  record->SerializeFixedData(*file.archive);
  const int32_t position = GetRecordIndex40(record);
  const int32_t id = record->GetId();
  play_data* p = PlayData();
  if (!record->IsValid() || position < 190 || position > 239 || id < 190 || id > 239 || p == nullptr ||
      !LoadDataMsgTable(kTacticTextRow, position)) {
    record->Reset();
    return 1;
  }
  const int32_t slot = id - 190;
  CopyRow(p->tactic_names[slot], kTacticTextRow, position, 0);
  if (HasReadings()) CopyRow(p->tactic_readings[slot], kTacticTextRow, position, 1);
  CopyRow(p->tactic_short[slot], kTacticTextRow, position, 2);
  CopyRow(p->tactic_texts1[slot], kTacticTextRow, position, 3);
  CopyRow(p->tactic_texts2[slot], kTacticTextRow, position, 4);
  UnloadDataMsgTable(kTacticTextRow, position);
  return 1;
}

}  // namespace

int32_t LoadSenpouDataFile(senpou* record, int32_t n) {
  return FromFile(record, kTacticFileKind, n, kSenpouFileMagic, 190, &ReadSenpou);
}

int32_t LoadSenpouData(senpou* record, const uint8_t* data, uint32_t size) {
  return FromBytes(record, data, size, kSenpouFileMagic, 190, &ReadSenpou);
}

bool LoadTokuseiTexts(tokusei* record) {
  play_data* p = PlayData();
  const int32_t position = IndexOf(record);
  if (record == nullptr || !record->IsValid() || p == nullptr || position < 180 || position > 254 ||
      record->id < 180 || record->id > 254 || !LoadDataMsgTable(kTraitTextRow, position)) {
    return false;
  }
  const int32_t slot = record->id - 180;
  CopyRow(p->trait_names[slot], kTraitTextRow, position, 0);
  if (HasReadings()) CopyRow(p->trait_readings[slot], kTraitTextRow, position, 1);
  CopyRow(p->trait_texts[slot], kTraitTextRow, position, 2);
  UnloadDataMsgTable(kTraitTextRow, position);
  return true;
}

namespace {

int32_t ReadTokusei(tokusei* record, ItemFile& file, Opened opened) {
  if (opened != Opened::kReady) return 0;
  record->SerializeFixedData(*file.archive);
  if (!LoadTokuseiTexts(record)) record->Reset();
  return 1;
}

}  // namespace

int32_t LoadTokuseiDataFile(tokusei* record, int32_t n) {
  return FromFile(record, kTraitFileKind, n, kTokuseiFileMagic, 190, &ReadTokusei);
}

int32_t LoadTokuseiData(tokusei* record, const uint8_t* data, uint32_t size) {
  return FromBytes(record, data, size, kTokuseiFileMagic, 190, &ReadTokusei);
}

void LoadKahouDataFiles() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (int32_t n = 0; n < 20; ++n) LoadKahouDataFile(world->GetKind10(180 + n), n);
}

void LoadSenpouDataFiles() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (int32_t n = 0; n < 50; ++n) LoadSenpouDataFile(world->GetKind14(190 + n), n);
}

void LoadTokuseiDataFiles() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (int32_t n = 0; n < 75; ++n) LoadTokuseiDataFile(world->GetTokusei(180 + n), n);
}
