#pragma once
// The world's history: one log record per thing that happened (a castle
// falls, a clan makes an offer ...). The store keeps two bounded lists,
// notices (at most 100) and messages (at most 150), owns every record in
// them and saves with the game. Each log kind (0-574) shapes its record
// through one row of the log kind table.

#include <cstdint>

#include "game/base/shared_linked_list.h"
#include "game/data/records/game_date.h"

class CWorldObject;
class bushou;
struct MsgArgs;

class logdata {
 public:
  // The text buffers hold the widths the save stream carries; the last
  // unit is always the terminator.
  static constexpr int32_t kDetailUnits = 71;
  static constexpr int32_t kShortUnits = 51;
  // Characters a text keeps at creation, terminator included.
  static constexpr int32_t kDetailChars = 70;
  static constexpr int32_t kShortChars = 50;

  static constexpr uint32_t kPriority = 0x2;
  static constexpr uint32_t kNotice = 0x4;
  static constexpr uint32_t kKeep = 0x8;

  // The neutral record a save load fills: empty texts, category -1, style
  // 6, kind values -1, no location, empty date, no flags.
  logdata();

  // Category (read unsigned) at most 8 and style at most 5.
  bool IsValid() const;
  bool HasCategory(int32_t value) const { return category == value; }
  // Puts the terminators back at the ends of both texts (after a read).
  void ForceTerminators();

  char16_t detail_text[kDetailUnits];
  char16_t short_text[kShortUnits];
  int16_t category = -1;
  uint8_t style = 6;
  bushou* officer = nullptr;
  CWorldObject* subject = nullptr;
  CWorldObject* subject2 = nullptr;
  int32_t extra_message_id = -1;
  int16_t link_kind = -1;          // -1 none, 0 location, 1, 2 object
  int32_t location[2] = {-1, -1};  // (-1, -1): none
  CWorldObject* link_object = nullptr;
  GameDate date;
  int16_t display_a = -1;
  int16_t display_b = -1;
  uint32_t flags = 0;
  int32_t creation_time = 0;       // engine milliseconds
  void* display_cursor = nullptr;  // the message log display's
  int32_t display_index = -1;
};

// One row of the log kind table.
struct LogKindRow {
  int16_t category;
  uint8_t style;
  uint8_t reserved;
  int32_t first_text;   // short text, -1 none
  int32_t second_text;  // detail text, -1 none
  int32_t extra_message;
  int16_t link_kind;
  int16_t display_a;
  int16_t display_b;
  uint8_t priority;
  uint8_t notice;
  uint8_t keep;
  uint8_t reserved2[3];
};

constexpr int32_t kLogKinds = 575;
// The row of a kind; row 0 for a kind outside 0-574. Until the table is
// loaded every row is empty: category -1, style 4, no texts, no flags.
const LogKindRow& GetLogKindRow(int32_t kind);

// The log-kind table is game data: "PARAM/LogKindTable.bin" of the game
// folder, an XL table of 575 records (tools/logkinds gives its columns).
// Loads it from the file; a file that is missing or not such a table is
// named in the log and leaves every row empty. True when it loaded.
bool LoadLogKindTable(const char* path);
// The same from the program's folder.
bool LoadLogKindTable();
// Every row empty again.
void ClearLogKindTable();

class LogDataStore {
 public:
  static constexpr int32_t kNoticeList = 0;
  static constexpr int32_t kMessageList = 1;
  static constexpr uint64_t kNoticeCap = 100;
  static constexpr uint64_t kMessageCap = 150;
  static constexpr int32_t kKeepDays = 60;

  LogDataStore() = default;
  ~LogDataStore() { Clear(); }
  LogDataStore(const LogDataStore&) = delete;
  LogDataStore& operator=(const LogDataStore&) = delete;

  // Deletes every record of both lists; the cursor becomes null.
  void Clear();
  // Removes records of list 0 (notices) or 1 (messages) until it is back
  // at its cap: first the oldest records that are not kept (or kept for 60
  // days or more), then, when that was not enough, the oldest of all.
  void Trim(int32_t list);
  // Unlinks the record from its list and frees it.
  void DeleteRecord(logdata* record);
  // Takes a record (made with new) into the list its notice flag names,
  // without trimming; the save load uses it.
  void Append(logdata* record);

  vlib::ptr_list<logdata*>& List(int32_t list) { return list == kNoticeList ? notices : messages; }

  // Field order as the store keeps them.
  vlib::ptr_list<logdata*> notices;
  vlib::ptr_list<logdata*>::node* cursor = nullptr;
  int32_t modified = 0;
  int32_t flag = 1;
  vlib::ptr_list<logdata*> messages;
};

// Clear, then modified 0, cursor null and flag 1.
void ResetLogStore(LogDataStore* store);
// The database's store; null without a database.
LogDataStore* GetLogDataStore();

// ---- Adding records (each returns the new record, null without a store) ----

logdata* CreateLogData(int32_t kind, const MsgArgs* first, const MsgArgs* second, bushou* officer,
                       CWorldObject* subject, CWorldObject* subject2, const int32_t* location,
                       CWorldObject* linkObject);
logdata* AddLogData(int32_t kind, const MsgArgs& first, CWorldObject* subject, CWorldObject* subject2);
logdata* AddLogDataAt(int32_t kind, const MsgArgs& first, const int32_t (&location)[2], CWorldObject* subject,
                      CWorldObject* subject2);
// A record about the officer (null and no record for an invalid one).
logdata* AddOfficerLogData(int32_t kind, const MsgArgs& first, bushou* officer, CWorldObject* subject,
                           CWorldObject* subject2);
logdata* AddLogDataPlain(int32_t kind, CWorldObject* subject, CWorldObject* subject2);
// Nothing when the link object is not a valid record.
void AddLogDataLinked(int32_t kind, const MsgArgs& first, CWorldObject* linkObject, CWorldObject* subject,
                      CWorldObject* subject2);
// A record of the kind naming the objects of args (clans, officers ...),
// its officer and a second subject.
logdata* WriteLogRecord(int32_t kind, const MsgArgs& args, bushou* officer, bushou* second);
logdata* AddLogDataFull(int32_t kind, const MsgArgs& first, const MsgArgs& second, bushou* officer,
                        CWorldObject* subject, CWorldObject* subject2);
