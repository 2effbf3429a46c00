#include "game/rules/record_texts.h"

#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/kuni.h"
#include "game/data/records/play_data.h"
#include "game/rules/edited_texts.h"
#include "game/rules/record_indexes.h"
#include "game/rules/rule_texts.h"
#include "game/system/message_tables.h"
#include "game/system/table_file.h"
#include "lib/qwinsys/qd3dapp.h"

namespace {

// Index within 0..last, or -1.
int32_t Within(int32_t n, int32_t last) { return n >= 0 && n <= last ? n : -1; }

// Row n of a play-data text table with a forced terminator.
template <size_t Rows, size_t Width>
const char16_t* StoredText(char16_t (&table)[Rows][Width], int32_t n) {
  if (n < 0 || n >= static_cast<int32_t>(Rows)) return EmptyText();
  table[n][Width - 1] = 0;
  return table[n];
}

int32_t Grade(int32_t v, int32_t firstParam) {
  if (v >= 100) return 4;
  for (int32_t grade = 3; grade >= 1; --grade) {
    if (v >= GetScriptParam(firstParam + 3 - grade)) return grade;
  }
  return v < 0 ? -1 : 0;
}

// The ten facility indexes that have parameters of their own.
int32_t FacilitySlot(const facility* record) {
  static constexpr int32_t kIndexes[10] = {0, 1, 5, 8, 14, 17, 18, 19, 37, 38};
  const int32_t index = IndexOf(record);
  for (int32_t i = 0; i < 10; ++i) {
    if (kIndexes[i] == index) return i;
  }
  return -1;
}

// Special types 7-16 and record kinds 1-10 name these settlements.
constexpr int32_t kSettlementIndexes[10] = {2, 3, 4, 7, 8, 9, 11, 12, 5, 6};

bushou* Officer(int32_t index) {
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetBushou(index) : nullptr;
}

}  // namespace

// ---- Descriptions ----

const char16_t* GetDescriptionText(const title* record) {
  return record != nullptr ? MessageAt(16568, record->id, 271) : EmptyText();
}
const char16_t* GetDescriptionText(const kind20* record) {
  return record != nullptr ? MessageAt(16939, record->id, 100) : EmptyText();
}
const char16_t* GetDescriptionText(const tribe* record) {
  return record != nullptr ? MessageAt(17383, record->id, 300) : EmptyText();
}
const char16_t* GetDescriptionText(const kind32* record) {
  return record != nullptr ? GetEvListText(14000, Within(record->id, 798)) : EmptyText();
}
const char16_t* GetDescriptionText(const seisaku* record) {
  return record != nullptr ? MessageAt(21154, IndexOf(record), 50) : EmptyText();
}
const char16_t* GetDescriptionText(const settlement* record) {
  return record != nullptr ? MessageAt(23164, record->type, 20) : EmptyText();
}
const char16_t* GetDescriptionText(const facility* record) {
  return record != nullptr ? MessageAt(23324, record->id, 50) : EmptyText();
}

const char16_t* GetReadingText(const tokusei* record) {
  if (record == nullptr || !qd3dapp::HasFlag(7)) return EmptyText();
  return GetListText(23869, record->id);
}

// ---- Name indexes ----

int32_t GetNameIndex(const kind20* record) { return record != nullptr ? Within(record->id, 99) : -1; }
int32_t GetNameIndex(const tribe* record) { return record != nullptr ? Within(record->id, 299) : -1; }
int32_t GetNameIndex(const battlefield* record) { return record != nullptr ? Within(record->header[0], 29) : -1; }
int32_t GetNameIndex(const settlement* record) { return record != nullptr ? Within(record->type, 19) : -1; }

const char16_t* GetTypeText14(int32_t type) { return MessageAt(18532, type, 14); }

// ---- Names kept in the play data ----

const char16_t* GetStoredCastleName(play_data& p, int32_t n) { return StoredText(p.unit_names, n); }
const char16_t* GetShortName(play_data& p, int32_t n) { return StoredText(p.name_table1, n); }

const char16_t* GetReading(play_data& p, int32_t n) {
  return qd3dapp::HasFlag(7) ? StoredText(p.name_table2, n) : EmptyText();
}

const char16_t* GetGroupName(const castle* c) {
  if (c == nullptr) return EmptyText();
  auto* first = c->staff[0].begin();
  if (first == nullptr) return EmptyText();
  const bushou* officer = vlib::ptr_list<bushou*>::value(first);
  const FormatArg arg = FormatArg::Text(officer != nullptr ? officer->GetName() : EmptyText());
  return FormatMessage(25315, &arg, 1);
}

// ---- Fixed lookups ----

int32_t GetRoadTypeParam(int32_t roadType) {
  return roadType >= 0 && roadType <= 2 ? GetScriptParam(884 + roadType) : 0;
}

int32_t GradeByParams(int32_t v) { return Grade(v, 2224); }
int32_t GradeByParams2(int32_t v) { return Grade(v, 2227); }

int32_t GetTierParam(int32_t tier) { return tier >= 1 && tier <= 3 ? GetScriptParam(917 + tier) : 0; }

int32_t GetParamA(const facility* record) {
  const int32_t slot = FacilitySlot(record);
  return slot >= 0 ? GetScriptParam(715 + slot) : 100;
}

int32_t GetParamB(const facility* record) {
  const int32_t slot = FacilitySlot(record);
  return slot >= 0 ? GetScriptParam(705 + slot) : 0;
}

settlement* GetSettlementForSpecial(int32_t specialType) { return GetSettlementOfKind(specialType - 6); }

int32_t GetSettlementIndexOfKind(int32_t kind) { return kind >= 1 && kind <= 10 ? kSettlementIndexes[kind - 1] : -1; }

settlement* GetSettlementOfKind(int32_t kind) {
  const int32_t index = GetSettlementIndexOfKind(kind);
  const CWorldDatabase* world = GetWorldDatabase();
  return index >= 0 && world != nullptr ? world->GetSettlement(index) : nullptr;
}

bushou* GetFixedSpeaker(int32_t n) {
  static constexpr int32_t kSpeakers[3] = {298, 1448, 558};
  return n >= 0 && n < 3 ? Officer(kSpeakers[n]) : nullptr;
}

void CollectFixedOfficers(int32_t set, vlib::ptr_list<bushou*>& list) {
  static constexpr int32_t kSet0[] = {300, 1871};
  static constexpr int32_t kSet1[] = {1454, 321};
  static constexpr int32_t kSet2[] = {562, 754, 47, 1047};
  list.clear();
  auto add = [&list](const auto& indexes) {
    for (int32_t index : indexes) {
      if (bushou* officer = Officer(index)) list.push_back(officer);
    }
  };
  if (set == 0) add(kSet0);
  if (set == 1) add(kSet1);
  if (set == 2) add(kSet2);
}

const char16_t* GetNoticeTitle(int32_t n) {
  static constexpr int32_t kIds[7] = {27916, 27919, 27920, 27913, 28250, 28300, 27807};
  return n >= 0 && n < 7 ? MessageOf(kIds[n]) : EmptyText();
}

const char16_t* GetSupportLevelText(int32_t n) { return n >= 1 && n <= 3 ? MessageOf(26464 + n) : EmptyText(); }

const char16_t* GetTextOrCount(int32_t id) {
  if (id != 28370) return MessageOf(id);
  const FormatArg two = FormatArg::Int(2);
  return FormatMessage(28370, &two, 1);
}
