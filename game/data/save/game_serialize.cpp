#include "game/data/save/game_serialize.h"

#include "game/base/log_file.h"
#include "game/base/save_archive.h"
#include "game/base/save_versions.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/data/save/log_stream.h"
#include "game/system/game_options.h"

namespace {

int32_t Int(SaveArchive& archive, int32_t value) {
  archive.Serialize(&value, 4);
  return value;
}

// A compared marker: written with its value, compared on reading.
bool Marker(SaveArchive& archive, int32_t value) { return Int(archive, value) == value && archive.ErrorCount() == 0; }

// One section: the count (the capacity when writing), the records in index
// order, the section number. A count above the capacity is a damaged
// stream: the table cannot hold it, so the read fails instead.
template <class T, size_t N>
void Section(SaveArchive& archive, T* (&table)[N], int32_t number) {
  const int32_t count = Int(archive, static_cast<int32_t>(N));
  if (count < 0 || static_cast<size_t>(count) > N) {
    WriteLog(nullptr, "save body: section %d holds %d records, the table %d", number, count, static_cast<int32_t>(N));
    archive.AddError();
    return;
  }
  for (int32_t i = 0; i < count && archive.ErrorCount() == 0; ++i) {
    if (table[i] != nullptr) table[i]->Serialize(archive);
  }
  Int(archive, number);
}

template <class T, size_t N, class List>
bool ListBlock(SaveArchive& archive, T* (&table)[N], List& list) {
  if (!archive.CheckInt(kListBlockBegin)) return false;
  const int32_t count = Int(archive, static_cast<int32_t>(list.size()));
  if (count < 0 || static_cast<size_t>(count) > N) return false;
  if (archive.IsReading()) {
    for (int32_t i = 0; i < count; ++i) {
      const int32_t index = Int(archive, 0);
      if (archive.ErrorCount() != 0 || index < 0 || static_cast<size_t>(index) >= N || table[index] == nullptr) {
        return false;
      }
      table[index]->Serialize(archive);
      list.push_back(table[index]);
    }
  } else {
    for (auto* n = list.begin(); n != nullptr; n = n->next) {
      T* record = List::value(n);
      int32_t index = -1;
      for (size_t i = 0; i < N; ++i) {
        if (table[i] == record) {
          index = static_cast<int32_t>(i);
          break;
        }
      }
      Int(archive, index);
      if (record != nullptr) record->Serialize(archive);
    }
  }
  return archive.CheckInt(kListBlockEnd);
}

// The ordered lists carry no order numbers of their own: writing keeps
// the list order and numbers the records 1, 2, 3 ... into their save
// serials, which their own forms and every weak reference naming them then
// write (a record handed out since the last load has none yet and would
// otherwise be written as free); reading starts from empty lists.
template <class List>
void OrderList(List& list, SaveArchive& archive) {
  if (archive.IsReading()) {
    list.clear();
    return;
  }
  uint32_t ordinal = 0;
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    if (auto* record = List::value(n)) record->save_serial = ++ordinal;
  }
}

}  // namespace

bool SkipRemovedSection(SaveArchive& archive, int32_t number) {
  Int(archive, 0);
  return Int(archive, number) == number;
}

bool SerializeCorpsList(CWorldDatabase& world, SaveArchive& archive) {
  return ListBlock(archive, world.gundan_table, world.corpsList);
}
bool SerializeUnitList(CWorldDatabase& world, SaveArchive& archive) {
  return ListBlock(archive, world.unit_table, world.unitList);
}
bool SerializeKind35List(CWorldDatabase& world, SaveArchive& archive) {
  return ListBlock(archive, world.kind35_table, world.kind35List);
}
void OrderCorpsList(CWorldDatabase& world, SaveArchive& archive) { OrderList(world.corpsList, archive); }
void OrderUnitList(CWorldDatabase& world, SaveArchive& archive) { OrderList(world.unitList, archive); }
void OrderKind35List(CWorldDatabase& world, SaveArchive& archive) {
  // A save read starts the unit groups' serials afresh.
  if (archive.IsReading()) UnitGroupSerialCounter() = 0;
  OrderList(world.kind35List, archive);
}

int32_t SerializeWorld(SaveGameJob*, SaveArchive& archive) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) {
    archive.AddError();
    return 0;
  }
  CWorldDatabase& w = *world;
  const bool reading = archive.IsReading();

  archive.SetVersion(Int(archive, archive.GetVersion()));
  const int32_t v = archive.GetVersion();
  if (reading && (v < save_version::kOldestReadableBody || v > kSaveVersion)) {
    WriteLog(nullptr, "save body: version %d is not read", v);
    archive.AddError();
    return 0;
  }

  // The duties are numbered before anything names them: their own forms
  // and every reference to a duty write that number in place of the serial.
  if (w.duty_pool != nullptr) w.duty_pool->NumberForSave(archive);
  OrderCorpsList(w, archive);
  OrderUnitList(w, archive);
  OrderKind35List(w, archive);

  if (w.duty_pool != nullptr && !w.duty_pool->Serialize(archive) && reading) archive.AddError();
  if (!Marker(archive, 0)) return 0;
  Section(archive, w.bushou_table, 0);
  Section(archive, w.daimyou_table, 1);
  if (Int(archive, 2) == 2 && !SerializeCorpsList(w, archive) && reading) archive.AddError();
  Section(archive, w.castle_table, 3);
  if (Int(archive, 4) == 4 && !SerializeUnitList(w, archive) && reading) archive.AddError();
  Section(archive, w.kind8_table, 5);
  Section(archive, w.kind9_table, 6);
  Section(archive, w.kind10_table, 7);
  Section(archive, w.kuni_table, 8);
  Section(archive, w.region_table, 9);
  Section(archive, w.kind13_table, 10);
  Section(archive, w.kind14_table, 11);
  Section(archive, w.province_table, 12);
  Section(archive, w.relation_table, 13);
  Section(archive, w.kind17_table, 14);
  Section(archive, w.kind18_table, 15);
  Section(archive, w.kind19_table, 16);
  Section(archive, w.kind20_table, 17);
  Section(archive, w.kind21_table, 18);
  Section(archive, w.kind22_table, 19);
  Section(archive, w.tribe_table, 20);
  Section(archive, w.kind24_table, 21);
  Section(archive, w.kind25_table, 22);
  Section(archive, w.kind26_table, 23);
  Section(archive, w.kind28_table, 25);
  Section(archive, w.kind29_table, 26);
  Section(archive, w.kind30_table, 27);
  Section(archive, w.kind31_table, 28);
  Section(archive, w.kind32_table, 29);
  Section(archive, w.seisaku_table, 30);
  Section(archive, w.kind34_table, 31);
  if (Int(archive, 32) == 32 && !SerializeKind35List(w, archive) && reading) archive.AddError();
  Section(archive, w.settlement_table, 33);
  Section(archive, w.facility_table, 34);
  Section(archive, w.mibun_table, 35);
  Section(archive, w.district_action_table, 36);
  Section(archive, w.kind40_table, 37);
  // Later tables: streams older than their first version do not carry
  // them, and the tables keep their constructed state.
  if (v >= save_version::kKind41Section) Section(archive, w.kind41_table, 38);
  if (v >= save_version::kTraitSection) Section(archive, w.tokusei_table, 39);
  if (v >= save_version::kKind43Section) Section(archive, w.kind43_table, 40);
  if (v >= save_version::kTendencySection) Section(archive, w.tendency_table, 41);
  if (v >= save_version::kLordsOrderSection) Section(archive, w.lords_order_table, 42);
  if (v >= save_version::kKind46Section) Section(archive, w.kind46_table, 43);
  if (v >= save_version::kKind47Section) Section(archive, w.kind47_table, 44);

  SystemData::GetInstance().Serialize(archive);
  if (!Marker(archive, 100)) return 0;
  if (w.play_data != nullptr) w.play_data->Serialize(archive);
  if (!Marker(archive, 101)) return 0;
  if (w.log_store != nullptr && !SerializeLogStore(*w.log_store, archive) && reading) archive.AddError();
  if (!Marker(archive, 102)) return 0;
  WorldEvents().SerializeEngine(archive);
  if (!Marker(archive, 106)) return 0;
  if (!Marker(archive, 111)) return 0;
  if (v >= save_version::kHudLogSection) {
    if (!Marker(archive, 112)) return 0;
    if (reading) WorldUi().ClearHudLogState();
    if (!archive.IsFixedData()) WorldUi().SerializeHudLogState(archive);
  }
  return 1;
}

int32_t SerializeWorldTrailer(SaveGameJob*, SaveArchive& archive) {
  WorldApp().SerializePhases(archive);
  return Marker(archive, kTrailerValue) ? 1 : 0;
}
