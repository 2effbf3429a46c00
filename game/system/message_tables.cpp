#include "game/system/message_tables.h"

#include <memory>
#include <mutex>
#include <vector>

#include "engine/system/input_stream.h"
#include "game/base/file.h"
#include "game/base/game_arena.h"
#include "game/base/log_file.h"
#include "game/base/paths.h"
#include "game/system/resource_packages.h"
#include "game/system/world_link.h"
#include "lib/qwinsys/qd3dapp.h"

namespace {

constexpr int32_t kStrDataTables = 5;

// The last entry of each table the id space reaches.
constexpr uint32_t kTable0Last = 24958;
constexpr uint32_t kTable1Base = 24960, kTable1Last = 29059;
constexpr uint32_t kEventBase = 29061, kEventLast = 46928;
constexpr uint32_t kTable2Base = 46930, kTable2Last = 49929;
constexpr uint32_t kTable3Base = 49931, kTable3Last = 50052;
constexpr uint32_t kTable4Base = 50054, kTable4Last = 50073;
constexpr uint32_t kNoId = 0xFFFFFFFFu;

struct MessageFile {
  explicit MessageFile(int32_t count) : tables(count) {}
  OffsetTableFile file;
  std::vector<MsgTable> tables;
  bool bound = false;
};

std::unique_ptr<MessageFile> g_strData;
std::unique_ptr<MessageFile> g_evStrData;
std::string g_baseFolder;  // tests only

const MsgTable* StrTable(int32_t n) {
  if (g_strData == nullptr || !g_strData->bound) return nullptr;
  return &g_strData->tables[n];
}

const MsgTable* EvTable() {
  if (g_evStrData == nullptr || !g_evStrData->bound) return nullptr;
  return &g_evStrData->tables[0];
}

const char16_t* Entry(const MsgTable* table, uint32_t entry) {
  return table != nullptr ? table->GetText(entry, 0) : EmptyText();
}

std::unique_ptr<MessageFile> LoadMessageFile(const char* baseName, int32_t tables) {
  auto set = std::make_unique<MessageFile>(tables);
  std::string path;
  if (g_baseFolder.empty()) {
    GetModuleDirectory(path);
  } else {
    path = g_baseFolder;
    AddTrailingSlash(path);
  }
  path += GetMsgFolder();
  path += "/";
  path += baseName;
  path += ".bin";
  set->file.Load(path.c_str());
  if (set->file.Data() != nullptr && set->file.GetCount() == static_cast<uint32_t>(tables)) {
    // A damaged table stays unbound on its own and answers the empty text.
    for (int32_t i = 0; i < tables; ++i) {
      if (set->tables[i].Attach(set->file.GetEntry(i), set->file.GetEntrySize(i)) == 0) {
        WriteLog(nullptr, "messages: table %d of %s is damaged; its texts are empty\n", i, path.c_str());
      }
    }
    set->bound = true;
  } else {
    // Every text of the file reads empty: whoever reads the log must learn
    // why.
    WriteLog(nullptr, "messages: %s is missing or damaged; its texts are empty\n", path.c_str());
  }
  return set;
}

void ReleaseSet(std::unique_ptr<MessageFile>& set) {
  if (set == nullptr) return;
  for (MsgTable& t : set->tables) t.Release(0);
  set->file.Release();
  set.reset();
}

const char16_t* UserText(UserTextList list, int32_t entry) {
  const char16_t* text = nullptr;
  return SystemWorld().PlayUserText(list, entry, &text) ? text : EmptyText();
}

bool HasReadings() { return qd3dapp::HasFlag(7); }

}  // namespace

namespace testing_messages {
void SetBaseFolder(const std::string& folder) { g_baseFolder = folder; }
}  // namespace testing_messages

const char* GetMsgFolder() {
  switch (qd3dapp::GetLanguage()) {
    case 1: return "MSG/TC";
    case 2: return "MSG/SC";
    default: return "MSG/JP";
  }
}

void LoadStrData() {
  ReleaseStrData();
  g_strData = LoadMessageFile("strdata", kStrDataTables);
}

void LoadEvStrData() {
  ReleaseEvStrData();
  g_evStrData = LoadMessageFile("ev_strdata", 1);
}

void ReleaseStrData() { ReleaseSet(g_strData); }
void ReleaseEvStrData() { ReleaseSet(g_evStrData); }

const char16_t* GetStrDataText0(uint32_t id) {
  return id <= kTable0Last ? Entry(StrTable(0), id) : EmptyText();
}

const char16_t* GetStrDataText1(uint32_t id) {
  return id >= kTable1Base && id <= kTable1Last ? Entry(StrTable(1), id - kTable1Base) : EmptyText();
}

const char16_t* GetStrDataText2(uint32_t id) {
  return id >= kTable2Base && id <= kTable2Last ? Entry(StrTable(2), id - kTable2Base) : EmptyText();
}

const char16_t* GetStrDataText2ByIndex(uint32_t index) {
  return index < kTable2Last - kTable2Base + 1 ? Entry(StrTable(2), index) : EmptyText();
}

const char16_t* GetStrDataText3(uint32_t id) {
  if (id >= 50111 && id <= 50130) return UserText(UserTextList::kListD, static_cast<int32_t>(id - kTable3Base));
  return id >= kTable3Base && id <= kTable3Last ? Entry(StrTable(3), id - kTable3Base) : EmptyText();
}

const char16_t* GetStrDataText4(uint32_t id) {
  return id >= kTable4Base && id <= kTable4Last ? Entry(StrTable(4), id - kTable4Base) : EmptyText();
}

const char16_t* GetEvStrDataText(uint32_t id) {
  return id >= kEventBase && id <= kEventLast ? Entry(EvTable(), id - kEventBase) : EmptyText();
}

const char16_t* GetMsgText(uint32_t id) {
  if (id == 24959 || id == kNoId || g_strData == nullptr) return EmptyText();
  if (id <= kTable0Last) return GetStrDataText0(id);
  if (id >= kTable1Base && id <= kTable1Last) return GetStrDataText1(id);
  if (id >= kEventBase && id <= kEventLast) return GetEvStrDataText(id);
  if (id >= kTable2Base && id <= kTable2Last) return GetStrDataText2(id);
  if (id >= kTable3Base && id <= kTable3Last) return GetStrDataText3(id);
  if (id >= kTable4Base && id <= kTable4Last) return GetStrDataText4(id);
  return EmptyText();
}

bool IsValidMsgId(uint32_t id) {
  return id <= kTable0Last || (id >= kTable1Base && id <= kTable1Last) || (id >= kEventBase && id <= kEventLast) ||
         (id >= kTable2Base && id <= kTable2Last) || (id >= kTable3Base && id <= kTable3Last);
}

// ---------------------------------------------------------------- name ids

const char16_t* GetNameIdText(int32_t nameId) {
  if (nameId < 0) return EmptyText();
  const auto id = static_cast<uint32_t>(nameId);
  if (id <= 3331) return GetStrDataText0(id);
  if (id <= 3431) return GetStrDataText0(id + 3332);
  if (id <= 4568) return GetStrDataText0(id + 3432);
  if (id <= 4838) return UserText(UserTextList::kNameA, nameId - 4569);
  if (id <= 5038) return UserText(UserTextList::kNameB, nameId - 4839);
  if (id <= 7038) return UserText(UserTextList::kNameC, nameId - 5039);
  if (id <= 8921) {
    const int32_t province = nameId - 7039;
    const int32_t castle = SystemWorld().ProvinceCastleIndex(province);
    return castle >= 0 ? GetListText(9151, castle) : SystemWorld().ProvinceDisplayName(province);
  }
  if (id == 8922) return GetStrDataText1(26309);
  if (id == 8923) return GetStrDataText1(26311);
  return EmptyText();
}

const char16_t* GetNameIdReading(int32_t nameId) {
  if (nameId < 0 || !HasReadings()) return EmptyText();
  const auto id = static_cast<uint32_t>(nameId);
  if (id <= 3331) return GetStrDataText0(id + 3332);
  if (id <= 3431) return GetStrDataText0(id + 3432);
  if (id <= 4568) return GetStrDataText0(id + 4569);
  if (id <= 4838) return UserText(UserTextList::kReadingA, nameId - 4569);
  if (id <= 5038) return UserText(UserTextList::kReadingB, nameId - 4839);
  if (id <= 7038) return UserText(UserTextList::kReadingC, nameId - 5039);
  if (id <= 8921) {
    const int32_t province = nameId - 7039;
    const int32_t castle = SystemWorld().ProvinceCastleIndex(province);
    if (castle >= 0) return castle < 350 ? GetStrDataText0(static_cast<uint32_t>(castle) + 9501) : EmptyText();
    return SystemWorld().ProvinceNameReading(province);
  }
  if (id == 8922) return GetStrDataText1(26310);
  if (id == 8923) return GetStrDataText1(26312);
  return EmptyText();
}

// ------------------------------------------------------------------ lists

namespace {

constexpr int32_t kNoUser = -1;

struct ListRow {
  uint32_t firstId;
  int32_t count;  // valid indexes 0 .. count - 1
  int32_t userFirst;
  int32_t userLast;
  int32_t user;   // a UserTextList, or kNoUser
  bool reading;   // the user list is a reading list
  int32_t dataRow;   // numbers from dataFirst on answer this data-file row, or -1
  int32_t dataFirst;
  uint32_t dataEntry;
};

constexpr int32_t L(UserTextList list) { return static_cast<int32_t>(list); }

constexpr ListRow kLists[] = {
    {0, 3332, 0, -1, kNoUser, false, -1, 0, 0},
    {9138, 8, 0, -1, kNoUser, false, -1, 0, 0},
    {9146, 5, 0, -1, kNoUser, false, -1, 0, 0},
    {9151, 350, 0, -1, kNoUser, false, -1, 0, 0},
    {9501, 350, 0, -1, kNoUser, false, -1, 0, 0},
    {9851, 6, 0, -1, kNoUser, false, -1, 0, 0},
    {9857, 6, 0, -1, kNoUser, false, -1, 0, 0},
    {14035, 200, 180, 199, L(UserTextList::kListE), false, -1, 0, 0},
    {14235, 200, 180, 199, L(UserTextList::kReadingE), true, -1, 0, 0},
    {14435, 254, 0, -1, kNoUser, false, -1, 0, 0},
    {14689, 254, 0, -1, kNoUser, false, -1, 0, 0},
    {15021, 25, 0, -1, kNoUser, false, 0, 25, 0},
    {15092, 241, 190, 239, L(UserTextList::kListF), false, -1, 0, 0},
    {15333, 241, 190, 239, L(UserTextList::kReadingF), true, -1, 0, 0},
    {15574, 241, 190, 239, L(UserTextList::kListG), false, -1, 0, 0},
    {15815, 241, 190, 239, L(UserTextList::kListH), false, -1, 0, 0},
    {16056, 241, 190, 239, L(UserTextList::kListI), false, -1, 0, 0},
    {17683, 102, 0, -1, kNoUser, false, -1, 0, 0},
    {18474, 50, 0, -1, kNoUser, false, -1, 0, 0},
    {18532, 14, 0, -1, kNoUser, false, -1, 0, 0},
    {18546, 500, 0, -1, kNoUser, false, -1, 0, 0},
    {19046, 500, 0, -1, kNoUser, false, -1, 0, 0},
    {19546, 500, 0, -1, kNoUser, false, -1, 0, 0},
    {20742, 100, 0, -1, kNoUser, false, -1, 0, 0},
    {20842, 100, 0, -1, kNoUser, false, -1, 0, 0},
    {21042, 8, 0, -1, kNoUser, false, -1, 0, 0},
    {21050, 8, 0, -1, kNoUser, false, -1, 0, 0},
    {21104, 50, 0, -1, kNoUser, false, -1, 0, 0},
    {21154, 50, 0, -1, kNoUser, false, -1, 0, 0},
    {21204, 50, 0, -1, kNoUser, false, -1, 0, 0},
    {22254, 500, 0, -1, kNoUser, false, -1, 0, 0},
    {22754, 100, 0, -1, kNoUser, false, 1, 100, 0},
    {22854, 100, 0, -1, kNoUser, false, 1, 100, 1},
    {22954, 20, 0, -1, kNoUser, false, -1, 0, 0},
    {23094, 1865, 0, -1, kNoUser, false, -1, 0, 0},
    {23184, 20, 0, -1, kNoUser, false, -1, 0, 0},
    {23274, 50, 0, -1, kNoUser, false, -1, 0, 0},
    {23424, 50, 0, -1, kNoUser, false, -1, 0, 0},
    {23474, 50, 0, -1, kNoUser, false, -1, 0, 0},
    {23614, 255, 180, 254, L(UserTextList::kListJ), false, -1, 0, 0},
    {23869, 255, 180, 254, L(UserTextList::kReadingJ), true, -1, 0, 0},
    {24124, 255, 180, 254, L(UserTextList::kListK), false, -1, 0, 0},
    {24379, 580, 0, -1, kNoUser, false, -1, 0, 0},
    {24639, 20, 0, -1, kNoUser, false, -1, 0, 0},
    {24699, 260, 0, -1, kNoUser, false, -1, 0, 0},
    {24759, 200, 0, -1, kNoUser, false, -1, 0, 0},
};

// The list whose index is the message id itself.
constexpr uint32_t kIdListFirst = 17887, kIdListLast = 18386;

}  // namespace

const char16_t* GetListText(uint32_t firstId, int32_t index) {
  if (firstId == kIdListFirst) {
    const auto id = static_cast<uint32_t>(index);
    return index >= 0 && id >= kIdListFirst && id <= kIdListLast ? GetStrDataText0(id) : EmptyText();
  }
  for (const ListRow& row : kLists) {
    if (row.firstId != firstId) continue;
    if (row.dataRow >= 0 && index >= row.dataFirst) return GetDataMsgText(row.dataRow, index, row.dataEntry);
    if (index < 0 || index >= row.count) return EmptyText();
    if (row.user != kNoUser && index >= row.userFirst && index <= row.userLast) {
      if (row.reading && !HasReadings()) return EmptyText();
      return UserText(static_cast<UserTextList>(row.user), index);
    }
    return GetStrDataText0(firstId + static_cast<uint32_t>(index));
  }
  return EmptyText();
}

const char16_t* GetEvListText(uint32_t firstEntry, int32_t index) {
  struct EvRow {
    uint32_t first;
    int32_t count;
    bool reading;
  };
  static constexpr EvRow kEvLists[] = {
      {0, 3201, false}, {3201, 10000, false}, {13201, 799, false}, {14000, 799, true}, {16397, 1471, false}};
  for (const EvRow& row : kEvLists) {
    if (row.first != firstEntry) continue;
    if (index < 0 || index >= row.count || (row.reading && !HasReadings())) return EmptyText();
    const uint32_t entry = firstEntry + static_cast<uint32_t>(index);
    return entry <= kEventLast - kEventBase ? Entry(EvTable(), entry) : EmptyText();
  }
  return EmptyText();
}

const char16_t* GetEffectName(int32_t index) { return GetListText(23424, index); }

// -------------------------------------------------- data-file message rows

namespace {

struct DataMsgEntry {
  int32_t number = -1;
  std::unique_ptr<MsgTable> table;
  void* block = nullptr;  // arena category 25
};

struct DataMsgRow {
  int32_t kind;
  int32_t base;
};

constexpr DataMsgRow kDataRows[kDataMsgRowCount] = {{1, 40},  {6, 44},   {3, 2350}, {11, 0},
                                                    {15, 180}, {17, 190}, {19, 180}};

std::unique_ptr<std::vector<DataMsgEntry>[]> g_dataRows;

void FreeEntry(DataMsgEntry& e) {
  e.number = -1;
  if (e.table != nullptr) e.table->Release(0);
  if (e.block != nullptr) ArenaFree(kMessageFileArenaCategory, e.block);
  e.block = nullptr;
}

DataMsgEntry* FindEntry(int32_t row, int32_t number) {
  if (g_dataRows == nullptr || row < 0 || row >= kDataMsgRowCount) return nullptr;
  for (DataMsgEntry& e : g_dataRows[row]) {
    if (e.number == number) return &e;
  }
  return nullptr;
}

}  // namespace

void InitDataMsgTables() {
  if (g_dataRows != nullptr) {
    for (int32_t r = 0; r < kDataMsgRowCount; ++r) {
      for (DataMsgEntry& e : g_dataRows[r]) FreeEntry(e);
    }
  }
  g_dataRows = std::make_unique<std::vector<DataMsgEntry>[]>(kDataMsgRowCount);
}

bool LoadDataMsgTable(int32_t row, int32_t number) {
  if (row < 0 || row >= kDataMsgRowCount || g_dataRows == nullptr) return false;
  if (FindEntry(row, number) != nullptr) return true;
  std::unique_ptr<File> stream = SystemWorld().OpenDataFile(kDataRows[row].kind, number - kDataRows[row].base);
  if (stream == nullptr) return false;
  const uint32_t size = stream->GetSize();
  GameArena& arena = GameArena::GetInstance();
  void* raw = size > 0 ? arena.AllocLarge(size) : nullptr;
  if (raw == nullptr) return false;
  bool ok = stream->Read(raw, size) == size;
  void* unpacked = nullptr;
  uint32_t unpackedSize = 0;
  ok = ok && ResourcePackages::ExpandLz4(raw, size, &unpacked, &unpackedSize) != 0;
  void* block = ok ? ArenaAlloc(kMessageFileArenaCategory, unpackedSize) : nullptr;
  if (block != nullptr) {
    engine::MemoryStream copy;
    copy.Open(unpacked, 0, unpackedSize);
    copy.Read(block, 0, unpackedSize);
  }
  arena.FreeLarge(raw);
  if (block == nullptr) return false;
  DataMsgEntry entry;
  entry.number = number;
  entry.table = std::make_unique<MsgTable>();
  entry.table->Attach(block, unpackedSize);
  entry.block = block;
  g_dataRows[row].push_back(std::move(entry));
  return true;
}

bool UnloadDataMsgTable(int32_t row, int32_t number) {
  if (row < 0 || row >= kDataMsgRowCount || g_dataRows == nullptr) return false;
  std::vector<DataMsgEntry>& entries = g_dataRows[row];
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].number != number) continue;
    FreeEntry(entries[i]);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    entries.shrink_to_fit();
    return true;
  }
  return false;
}

const char16_t* GetDataMsgText(int32_t row, int32_t number, uint32_t entry) {
  const DataMsgEntry* e = FindEntry(row, number);
  return e != nullptr && e->table != nullptr ? e->table->GetText(entry, 0) : EmptyText();
}

int32_t GetDataMsgTableCount(int32_t row) {
  if (g_dataRows == nullptr || row < 0 || row >= kDataMsgRowCount) return 0;
  return static_cast<int32_t>(g_dataRows[row].size());
}
