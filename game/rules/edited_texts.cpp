#include "game/rules/edited_texts.h"

#include <cstddef>

#include "game/data/database/record_index.h"
#include "game/data/records/play_data.h"
#include "game/system/message_tables.h"
#include "game/system/table_file.h"
#include "lib/qwinsys/qd3dapp.h"

namespace {

// Readings exist in Japanese, traditional Chinese and simplified Chinese.
constexpr uint32_t kReadingLanguages = 7;

// One slot table: rows of `stride` characters whose texts use at most
// `length` of them (terminator included); row = id - first.
struct SlotTable {
  char16_t* base;
  int32_t rows;
  int32_t stride;
  int32_t first;
  int32_t length;
  bool reading;
};

template <size_t Rows, size_t Width>
SlotTable Table(char16_t (&table)[Rows][Width], int32_t first, int32_t length, bool reading) {
  static_assert(Width >= 1);
  return SlotTable{table[0], static_cast<int32_t>(Rows), static_cast<int32_t>(Width), first, length, reading};
}

char16_t* SlotOf(const SlotTable& t, int32_t id) {
  const int64_t row = static_cast<int64_t>(id) - t.first;
  if (row < 0 || row >= t.rows) return nullptr;
  if (t.reading && !qd3dapp::HasFlag(kReadingLanguages)) return nullptr;
  return t.base + row * t.stride;
}

const char16_t* Read(const SlotTable& t, int32_t id) {
  char16_t* slot = SlotOf(t, id);
  if (slot == nullptr) return EmptyText();
  slot[t.length - 1] = 0;
  return slot;
}

// Copies at most length - 1 characters and always ends the text.
void CopyBounded(char16_t* slot, int32_t length, const char16_t* text) {
  int32_t i = 0;
  if (text != nullptr) {
    for (; i < length - 1 && text[i] != 0; ++i) slot[i] = text[i];
  }
  slot[i] = 0;
}

void Write(const SlotTable& t, int32_t id, const char16_t* text) {
  if (char16_t* slot = SlotOf(t, id)) CopyBounded(slot, t.length, text);
}

int32_t OfficerIndex(const bushou* officer) { return officer != nullptr ? IndexOf(officer) : -1; }

SlotTable ShortNamesA(play_data& p) { return Table(p.name_table3, 0, 5, false); }
SlotTable ReadingsA(play_data& p) { return Table(p.readings_b, 0, 9, true); }
SlotTable ShortNamesB(play_data& p) { return Table(p.names_c, 0, 5, false); }
SlotTable ReadingsB(play_data& p) { return Table(p.readings_c, 0, 9, true); }
SlotTable OfficerTexts1(play_data& p) { return Table(p.texts_a, 2350, 77, false); }
SlotTable OfficerTexts9(play_data& p) { return Table(p.texts_b, 5133, 77, false); }
SlotTable Names8(play_data& p) { return Table(p.treasure_names, 180, 8, false); }
SlotTable LongTexts180(play_data& p) { return Table(p.treasure_texts, 180, 77, false); }
SlotTable Readings180(play_data& p) { return Table(p.treasure_readings, 180, 17, true); }
SlotTable Names190(play_data& p) { return Table(p.tactic_texts1, 190, 21, false); }
SlotTable LongNames190(play_data& p) { return Table(p.tactic_texts2, 190, 41, false); }
SlotTable ShortNames190(play_data& p) { return Table(p.tactic_names, 190, 6, false); }
SlotTable Readings190(play_data& p) { return Table(p.tactic_readings, 190, 12, true); }
SlotTable Marks190(play_data& p) { return Table(p.tactic_short, 190, 3, false); }
SlotTable TraitComments(play_data& p) { return Table(p.trait_texts, 180, 41, false); }
SlotTable TraitNames(play_data& p) { return Table(p.trait_names, 180, 5, false); }
SlotTable TraitReadings(play_data& p) { return Table(p.trait_readings, 180, 11, true); }

}  // namespace

const char16_t* GetEditedShortNameA(play_data& p, int32_t id) { return Read(ShortNamesA(p), id); }
const char16_t* GetEditedReadingA(play_data& p, int32_t id) { return Read(ReadingsA(p), id); }
const char16_t* GetEditedShortNameB(play_data& p, int32_t id) { return Read(ShortNamesB(p), id); }
const char16_t* GetEditedReadingB(play_data& p, int32_t id) { return Read(ReadingsB(p), id); }
const char16_t* GetOfficerText1(play_data& p, const bushou* officer) {
  return Read(OfficerTexts1(p), OfficerIndex(officer));
}
const char16_t* GetOfficerText9(play_data& p, const bushou* officer) {
  return Read(OfficerTexts9(p), OfficerIndex(officer));
}
const char16_t* GetEditedName8(play_data& p, int32_t id) { return Read(Names8(p), id); }
const char16_t* GetEditedLongText180(play_data& p, int32_t id) { return Read(LongTexts180(p), id); }
const char16_t* GetEditedReading180(play_data& p, int32_t id) { return Read(Readings180(p), id); }
const char16_t* GetEditedName190(play_data& p, int32_t id) { return Read(Names190(p), id); }
const char16_t* GetEditedLongName190(play_data& p, int32_t id) { return Read(LongNames190(p), id); }
const char16_t* GetEditedShortName190(play_data& p, int32_t id) { return Read(ShortNames190(p), id); }
const char16_t* GetEditedReading190(play_data& p, int32_t id) { return Read(Readings190(p), id); }
const char16_t* GetEditedMark190(play_data& p, int32_t id) { return Read(Marks190(p), id); }
const char16_t* GetEditedTraitComment(play_data& p, int32_t id) { return Read(TraitComments(p), id); }
const char16_t* GetEditedTraitName(play_data& p, int32_t id) { return Read(TraitNames(p), id); }
const char16_t* GetEditedTraitReading(play_data& p, int32_t id) { return Read(TraitReadings(p), id); }

void SetEditedShortNameA(play_data& p, int32_t id, const char16_t* text) { Write(ShortNamesA(p), id, text); }
void SetEditedReadingA(play_data& p, int32_t id, const char16_t* text) { Write(ReadingsA(p), id, text); }
void SetEditedShortNameB(play_data& p, int32_t id, const char16_t* text) { Write(ShortNamesB(p), id, text); }
void SetEditedReadingB(play_data& p, int32_t id, const char16_t* text) { Write(ReadingsB(p), id, text); }
void SetOfficerText1(play_data& p, const bushou* officer, const char16_t* text) {
  Write(OfficerTexts1(p), OfficerIndex(officer), text);
}
void SetOfficerText9(play_data& p, const bushou* officer, const char16_t* text) {
  Write(OfficerTexts9(p), OfficerIndex(officer), text);
}
void SetEditedName8(play_data& p, int32_t id, const char16_t* text) { Write(Names8(p), id, text); }
void SetEditedLongText180(play_data& p, int32_t id, const char16_t* text) { Write(LongTexts180(p), id, text); }
void SetEditedReading180(play_data& p, int32_t id, const char16_t* text) { Write(Readings180(p), id, text); }
void SetEditedName190(play_data& p, int32_t id, const char16_t* text) { Write(Names190(p), id, text); }
void SetEditedLongName190(play_data& p, int32_t id, const char16_t* text) { Write(LongNames190(p), id, text); }
void SetEditedShortName190(play_data& p, int32_t id, const char16_t* text) { Write(ShortNames190(p), id, text); }
void SetEditedReading190(play_data& p, int32_t id, const char16_t* text) { Write(Readings190(p), id, text); }
void SetEditedMark190(play_data& p, int32_t id, const char16_t* text) { Write(Marks190(p), id, text); }

void RefreshTitle(play_data& p) {
  // Title tables are the data-file message row of the play data's
  // downloadable scenarios.
  constexpr int32_t kTitleRow = 0;
  const int32_t number = p.scenario_number;
  if (number < 40 || number > 99) return;
  if (!LoadDataMsgTable(kTitleRow, number)) return;
  CopyBounded(p.scenario_title, 12, GetDataMsgText(kTitleRow, number, 0));
  UnloadDataMsgTable(kTitleRow, number);
}

void TerminateEditedTexts(play_data& p) {
  const SlotTable tables[] = {
      ShortNamesA(p),  ReadingsA(p),     ShortNamesB(p),   ReadingsB(p),     OfficerTexts1(p),
      OfficerTexts9(p), Names8(p),       LongTexts180(p),  Readings180(p),   Names190(p),
      LongNames190(p), ShortNames190(p), Readings190(p),   Marks190(p),      TraitComments(p),
      TraitNames(p),   TraitReadings(p), Table(p.name_table1, 0, 5, false),
      Table(p.name_table2, 0, 13, false), Table(p.unit_names, 0, 41, false)};
  for (const SlotTable& t : tables) {
    for (int32_t row = 0; row < t.rows; ++row) t.base[row * t.stride + t.length - 1] = 0;
  }
  p.scenario_title[11] = 0;
}
