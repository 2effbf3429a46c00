#include "game/data/database/log_data.h"

#include <array>
#include <cstring>
#include <string>

#include "game/base/game_timing.h"
#include "game/base/log_file.h"
#include "game/base/paths.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/play_data.h"
#include "game/data/records/world_object.h"
#include "game/system/game_options.h"
#include "game/system/msg_tag_expander.h"
#include "game/system/table_file.h"

namespace {

constexpr LogKindRow kNoRow = {-1, 4, 0, -1, -1, -1, -1, -1, -1, 0, 0, 0, {0, 0, 0}};

std::array<LogKindRow, kLogKinds> EmptyRows() {
  std::array<LogKindRow, kLogKinds> rows;
  rows.fill(kNoRow);
  return rows;
}

std::array<LogKindRow, kLogKinds>& KindTable() {
  static std::array<LogKindRow, kLogKinds> rows = EmptyRows();
  return rows;
}

// The table file's columns, in order.
constexpr uint8_t kKindColumns[] = {2, 6, 6, 1, 1, 1, 2, 2, 2, 6, 6, 6};

int64_t Cell(const MsgTable& table, uint32_t record, uint32_t column) {
  const void* cell = table.GetCell(record, column);
  if (cell == nullptr) return -1;
  switch (table.GetColumnType(column)) {
    case 1: {
      int32_t v;
      std::memcpy(&v, cell, sizeof v);
      return v;
    }
    case 2: {
      int16_t v;
      std::memcpy(&v, cell, sizeof v);
      return v;
    }
    default:
      return *static_cast<const uint8_t*>(cell);
  }
}

// Copies text into out, at most capacity units with the terminator.
void CopyText(char16_t* out, int32_t capacity, const char16_t* text) {
  int32_t n = 0;
  if (text != nullptr) {
    for (; n + 1 < capacity && text[n] != 0; ++n) out[n] = text[n];
  }
  out[n] = 0;
}

void BuildText(char16_t* out, int32_t capacity, int32_t textId, const MsgArgs* args) {
  if (textId == -1) {
    out[0] = 0;
    return;
  }
  static const MsgArgs kEmpty{};
  const char16_t* text =
      MsgTagExpander::GetInstance().ExpandWithArgs(static_cast<uint32_t>(textId), args != nullptr ? *args : kEmpty, 0);
  CopyText(out, capacity, text);
}

const GameDate* CurrentDate() {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr && world->play_data != nullptr ? &world->play_data->current_date : nullptr;
}

}  // namespace

const LogKindRow& GetLogKindRow(int32_t kind) {
  const std::array<LogKindRow, kLogKinds>& rows = KindTable();
  return static_cast<uint32_t>(kind) < static_cast<uint32_t>(kLogKinds) ? rows[kind] : rows[0];
}

void ClearLogKindTable() { KindTable() = EmptyRows(); }

bool LoadLogKindTable(const char* path) {
  ClearLogKindTable();
  MsgTable table;
  bool usable = path != nullptr && table.LoadFile(path) != 0 && table.IsValid() &&
                table.GetRecordCount() == static_cast<uint32_t>(kLogKinds) &&
                table.GetColumnCount() == sizeof kKindColumns;
  for (uint32_t c = 0; usable && c < sizeof kKindColumns; ++c) usable = table.GetColumnType(c) == kKindColumns[c];
  if (!usable) {
    table.Release(1);
    WriteLog(nullptr, "log kinds: %s is missing or not a table of %d log kinds; no kind has texts\n",
             path != nullptr ? path : "", kLogKinds);
    return false;
  }
  std::array<LogKindRow, kLogKinds>& rows = KindTable();
  for (uint32_t r = 0; r < static_cast<uint32_t>(kLogKinds); ++r) {
    LogKindRow& row = rows[r];
    row = kNoRow;
    row.category = static_cast<int16_t>(Cell(table, r, 0));
    row.style = static_cast<uint8_t>(Cell(table, r, 1));
    row.first_text = static_cast<int32_t>(Cell(table, r, 3));
    row.second_text = static_cast<int32_t>(Cell(table, r, 4));
    row.extra_message = static_cast<int32_t>(Cell(table, r, 5));
    row.link_kind = static_cast<int16_t>(Cell(table, r, 6));
    row.display_a = static_cast<int16_t>(Cell(table, r, 7));
    row.display_b = static_cast<int16_t>(Cell(table, r, 8));
    row.priority = static_cast<uint8_t>(Cell(table, r, 9));
    row.notice = static_cast<uint8_t>(Cell(table, r, 10));
    row.keep = static_cast<uint8_t>(Cell(table, r, 11));
  }
  table.Release(1);
  return true;
}

bool LoadLogKindTable() {
  std::string path;
  GetModuleDirectory(path);
  path += "PARAM/LogKindTable.bin";
  return LoadLogKindTable(path.c_str());
}

// ---- The record ----

logdata::logdata() {
  std::memset(detail_text, 0, sizeof detail_text);
  std::memset(short_text, 0, sizeof short_text);
}

bool logdata::IsValid() const { return static_cast<uint16_t>(category) <= 8 && style <= 5; }

void logdata::ForceTerminators() {
  detail_text[kDetailUnits - 1] = 0;
  short_text[kShortUnits - 1] = 0;
}

// ---- The store ----

namespace {
// The main UI's log panels hold records of the store without owning them:
// a record leaving the store leaves them first.
void DropFromPanels(logdata* record) { WorldScreens().DropLogRecord(record); }

// A new record goes to the panel that shows its list.
void HandToPanels(logdata* record) {
  if ((record->flags & logdata::kNotice) != 0) {
    WorldScreens().AddLogNotice(record);
    return;
  }
  if (!SystemData::GetInstance().GetCurrentOptions().IsLogCategoryShown(record->category)) return;
  WorldScreens().QueueLogMessage(record);
}
}  // namespace

void LogDataStore::DeleteRecord(logdata* record) {
  if (record == nullptr) return;
  const bool notice = (record->flags & logdata::kNotice) != 0;
  vlib::ptr_list<logdata*>& list = notice ? notices : messages;
  if (notice && cursor != nullptr && vlib::ptr_list<logdata*>::value(cursor) == record) cursor = nullptr;
  list.remove(record);
  DropFromPanels(record);
  delete record;
}

void LogDataStore::Append(logdata* record) {
  if (record == nullptr) return;
  ((record->flags & logdata::kNotice) != 0 ? notices : messages).push_back(record);
}

void LogDataStore::Clear() {
  for (vlib::ptr_list<logdata*>* list : {&notices, &messages}) {
    while (auto* n = list->begin()) {
      logdata* record = vlib::ptr_list<logdata*>::value(n);
      if (record == nullptr) {
        list->remove(nullptr);
        continue;
      }
      // A record in the other list than its flag says is still ours.
      list->remove(record);
      DropFromPanels(record);
      delete record;
    }
    list->clear();
  }
  cursor = nullptr;
}

void LogDataStore::Trim(int32_t which) {
  vlib::ptr_list<logdata*>& list = List(which);
  const uint64_t cap = which == kNoticeList ? kNoticeCap : kMessageCap;
  const uint64_t size = list.size();
  if (size <= cap) return;
  uint64_t over = size - cap;
  const GameDate* today = CurrentDate();
  const int32_t todayDays = today != nullptr ? DateToDays(*today) : 0;

  auto removeNode = [&](vlib::ptr_list<logdata*>::node* n) {
    logdata* record = vlib::ptr_list<logdata*>::value(n);
    if (cursor == n) cursor = nullptr;
    vlib::MainListPool().Lock().EraseNode(n, list.Record()->id);
    vlib::MainListPool().Unlock();
    if (record != nullptr) DropFromPanels(record);
    delete record;
  };

  for (auto* n = list.begin(); n != nullptr && over > 0;) {
    auto* next = n->next;
    const logdata* record = vlib::ptr_list<logdata*>::value(n);
    const bool kept = record != nullptr && (record->flags & logdata::kKeep) != 0 &&
                      todayDays - DateToDays(record->date) < kKeepDays;
    if (!kept) {
      removeNode(n);
      --over;
    }
    n = next;
  }
  while (over > 0 && list.begin() != nullptr) {
    removeNode(list.begin());
    --over;
  }
}

void ResetLogStore(LogDataStore* store) {
  if (store == nullptr) return;
  store->Clear();
  store->modified = 0;
  store->cursor = nullptr;
  store->flag = 1;
}

LogDataStore* GetLogDataStore() {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->log_store : nullptr;
}

// ---- Adding ----

logdata* CreateLogData(int32_t kind, const MsgArgs* first, const MsgArgs* second, bushou* officer,
                       CWorldObject* subject, CWorldObject* subject2, const int32_t* location,
                       CWorldObject* linkObject) {
  LogDataStore* store = GetLogDataStore();
  if (store == nullptr) return nullptr;
  const LogKindRow& row = GetLogKindRow(kind);
  auto* record = new logdata();
  BuildText(record->short_text, logdata::kShortChars, row.first_text, first);
  BuildText(record->detail_text, logdata::kDetailChars, row.second_text, second);
  record->category = row.category;
  record->style = row.style;
  record->extra_message_id = row.extra_message;
  record->link_kind = row.link_kind;
  record->display_a = row.display_a;
  record->display_b = row.display_b;
  record->officer = officer;
  record->subject = subject;
  record->subject2 = subject2;
  if (location != nullptr) {
    record->location[0] = location[0];
    record->location[1] = location[1];
  }
  record->link_object = linkObject;
  record->flags = (row.priority != 0 ? logdata::kPriority : 0u) | (row.notice != 0 ? logdata::kNotice : 0u) |
                  (row.keep != 0 ? logdata::kKeep : 0u);
  if (const GameDate* today = CurrentDate()) record->date = *today;
  record->creation_time = static_cast<int32_t>(GetTimeMs());
  if (record->link_kind == 0 && record->location[0] == -1 && record->location[1] == -1) record->link_kind = -1;
  if (record->link_kind == 2 && !IsValidPtr(linkObject)) record->link_kind = -1;
  record->display_cursor = nullptr;
  record->display_index = -1;

  if ((record->flags & logdata::kNotice) != 0) {
    store->notices.push_back(record);
    HandToPanels(record);
    store->Trim(LogDataStore::kNoticeList);
  } else {
    store->messages.push_back(record);
    HandToPanels(record);
    store->Trim(LogDataStore::kMessageList);
  }
  store->modified = 1;
  return record;
}

logdata* AddOfficerLogData(int32_t kind, const MsgArgs& first, bushou* officer, CWorldObject* subject,
                           CWorldObject* subject2) {
  if (!IsValidPtr(officer)) return nullptr;
  return CreateLogData(kind, &first, nullptr, officer, subject, subject2, nullptr, nullptr);
}

logdata* AddLogData(int32_t kind, const MsgArgs& first, CWorldObject* subject, CWorldObject* subject2) {
  return CreateLogData(kind, &first, nullptr, nullptr, subject, subject2, nullptr, nullptr);
}

logdata* AddLogDataAt(int32_t kind, const MsgArgs& first, const int32_t (&location)[2], CWorldObject* subject,
                      CWorldObject* subject2) {
  return CreateLogData(kind, &first, nullptr, nullptr, subject, subject2, location, nullptr);
}

logdata* AddLogDataPlain(int32_t kind, CWorldObject* subject, CWorldObject* subject2) {
  return CreateLogData(kind, nullptr, nullptr, nullptr, subject, subject2, nullptr, nullptr);
}

void AddLogDataLinked(int32_t kind, const MsgArgs& first, CWorldObject* linkObject, CWorldObject* subject,
                      CWorldObject* subject2) {
  if (!IsValidPtr(linkObject)) return;
  CreateLogData(kind, &first, nullptr, nullptr, subject, subject2, nullptr, linkObject);
}

logdata* AddLogDataFull(int32_t kind, const MsgArgs& first, const MsgArgs& second, bushou* officer,
                        CWorldObject* subject, CWorldObject* subject2) {
  return CreateLogData(kind, &first, &second, officer, subject, subject2, nullptr, nullptr);
}

logdata* WriteLogRecord(int32_t kind, const MsgArgs& args, bushou* officer, bushou* second) {
  return CreateLogData(kind, &args, nullptr, officer, officer, second, nullptr, nullptr);
}
