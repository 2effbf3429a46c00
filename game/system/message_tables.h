#pragma once
// The message tables of the running language and the message id space.
//
// strdata.bin holds five tables and ev_strdata.bin one (the event and talk
// texts); a message id selects a table and an entry:
//   0-24958 table 0, 24960-29059 table 1, 29061-46928 the event table,
//   46930-49929 table 2, 49931-50052 table 3, 50054-50073 table 4.
// Every other id, a missing file, an unbound table and an entry outside its
// table give the one shared empty text; no lookup answers null.

#include <cstdint>
#include <string>

#include "game/system/table_file.h"

// "MSG/JP", "MSG/TC" or "MSG/SC" by the running language (English reads
// the Japanese folder).
const char* GetMsgFolder();

void LoadStrData();
void LoadEvStrData();
void ReleaseStrData();
void ReleaseEvStrData();

const char16_t* GetMsgText(uint32_t id);
const char16_t* GetStrDataText0(uint32_t id);
const char16_t* GetStrDataText1(uint32_t id);
const char16_t* GetStrDataText2(uint32_t id);
// Ids 50111-50130 answer the user-entered list D.
const char16_t* GetStrDataText3(uint32_t id);
const char16_t* GetStrDataText4(uint32_t id);
const char16_t* GetStrDataText2ByIndex(uint32_t index);
const char16_t* GetEvStrDataText(uint32_t id);
// Table 4 is not included.
bool IsValidMsgId(uint32_t id);

// The texts and readings of officer name ids.
const char16_t* GetNameIdText(int32_t nameId);
const char16_t* GetNameIdReading(int32_t nameId);

// The list accessors: entry `index` of the game list whose texts start at
// message id `firstId` of table 0 (the user-entered lists of the running
// game stand in for the upper part of some lists). Unknown lists and
// indexes outside a list give the empty text.
const char16_t* GetListText(uint32_t firstId, int32_t index);
// The same over the event table, by its first entry.
const char16_t* GetEvListText(uint32_t firstEntry, int32_t index);
// Facility effect names (list 23424).
const char16_t* GetEffectName(int32_t index);

// The message tables of downloadable data files: seven rows, one per kind
// of data file, of tables found by their number.
constexpr int32_t kDataMsgRowCount = 7;
void InitDataMsgTables();
bool LoadDataMsgTable(int32_t row, int32_t number);
bool UnloadDataMsgTable(int32_t row, int32_t number);
const char16_t* GetDataMsgText(int32_t row, int32_t number, uint32_t entry);
// The number of tables loaded in a row (0 for a row out of range).
int32_t GetDataMsgTableCount(int32_t row);

namespace testing_messages {
// The folder the message files are read from instead of the executable's
// ("" returns to it).
void SetBaseFolder(const std::string& folder);
}  // namespace testing_messages
