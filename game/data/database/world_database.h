#pragma once
// The world database: the single owner of every record of the game world.
// Every table has a fixed capacity, is built once when the database is
// constructed and stays in place until it is destroyed; games never create
// or free records, they reset and refill them. Slot i of a table's pointer
// table holds record i.

#include <cstdint>
#include <string>

#include "game/base/scoped_lock.h"
#include "game/base/shared_linked_list.h"
#include "game/data/database/world_tables.h"
#include "game/system/table_file.h"

class CWorldObject;
class play_data;
class ninmu;
class ninmu_pool;
struct SaveGameJob;

class LogDataStore;

class CWorldDatabase {
 public:
  // Officer allocation categories: half-open index ranges.
  struct IndexRange {
    int32_t first;
    int32_t end;
  };
  static constexpr IndexRange kOfficerCategories[10] = {
      {0, 2305},    {2350, 2400}, {2400, 2780}, {2780, 2980}, {2780, 2980},
      {2780, 2980}, {2980, 4863}, {4863, 4983}, {4983, 5104}, {5133, 6133},
  };
  static constexpr int32_t kAllocationValues = 7;
  static constexpr int32_t kBaseCount = 1050;  // castles then units

  // Makes the database once; a second call does nothing.
  static void CreateInstance();

  CWorldDatabase();
  virtual ~CWorldDatabase();
  CWorldDatabase(const CWorldDatabase&) = delete;
  CWorldDatabase& operator=(const CWorldDatabase&) = delete;

  // ---- Life cycle ----
  // A new game from a scenario; 1 on success, 0 on failure.
  int32_t NewGame(int32_t scenario);
  // A saved game from a slot or a named file; 1 or 0.
  int32_t LoadGame(int32_t slot, const char* fileName);
  // What a load runs once the save has been read: the post-load fix-up,
  // the refresh, the upgrades of saves older than the file's version word
  // (-1: none to upgrade) and the repairs of the player's state.
  void RunLoadFixUps(int32_t version);
  // The whole game and the phase data into the snapshot buffer, then the
  // end marker 43; 1 or 0 (0 without a buffer).
  int32_t SaveToMemory();
  // The world read back from the snapshot buffer; 1 or 0 (0, the world
  // untouched, without a buffer).
  int32_t LoadFromMemory();
  // The snapshot buffer (4,608,000 bytes of arena category 26), made once;
  // 1 while it exists.
  int32_t AllocateSnapshotBuffer();
  void FreeSnapshotBuffer();
  const void* SnapshotBuffer() const { return snapshotBuffer_; }
  // Empties the world: map pieces forgotten, relations reset, header
  // lists emptied, the log store and the duty pool cleared, the records
  // reset.
  void ResetWorld(int32_t keep);
  void ClearRecords(int32_t keep);
  // Every record's post-load fix-up, and the hooks after it.
  void FixUpAfterLoad();
  void RunSyncHooks();
  // The fix-up's steps per record: header-list membership, castles
  // registered with their corps, a district's anchor and head officer.
  void AddOfficerToLists(bushou* officer);
  void AddClanToList(daimyou* clan);
  void AddCastleToList(castle* target);
  void AddKahouToList(kahou* record);
  void AddKuniToList(kuni* record);
  void AddRelationToList(gaikou_relation* relation);
  void AddKind17ToList(kind17* record);
  void AddKind21ToList(kind21* record);
  // An officer placed in a new game from the officer editor: into the
  // officer list unless listed; a woman who may appear (valid, category 0
  // and female, or category 7; option 71 on or status 6; no linked
  // officer) also into the unlinked-female list once (placed_officers.cpp).
  void AddPlacedOfficer(bushou* officer);
  // An officer taking a status: into the officer list once; a woman of
  // index group 0 or 7 who is a hime (or any, with option 71) and has no
  // spouse also into the unlinked-female list once.
  void RegisterOfficer(bushou* officer);
  // A valid female officer of index category 0, or any officer of
  // category 7, without a linked officer into the unlinked-female list,
  // once.
  void AddToUnlinkedFemaleList(bushou* officer);
  // Only the second half: into the unlinked-female list when she qualifies.
  void RegisterAvailableOfficer(bushou* officer);
  void FixUpProvince(province* district);
  // The save driver: makes (or reuses) the save job, opens its archive
  // for writing under the given file name (the slot's when null) and
  // writes header and body into it; null on failure (the error text is
  // then composed, and a job made here or passed in is deleted; the
  // pending save job is not: FinishSaveWrite and the world's reset end
  // it). The caller finishes with FinishSaveWrite.
  SaveGameJob* SaveGame(int32_t slot, const char* fileName, const char16_t* comment, SaveGameJob* reuse);
  // ---- Endings (game_endings.cpp) ----
  // From the year 1700 on, once: the ending message and sound, then the
  // ending phase; 1 when it started the ending.
  int32_t CheckYearEnding();
  // The ending of type 1-3 for the clan: the camera at castle 32, the
  // sounds stopped, the main UI closed, message 28219 with the date and
  // the clan's name, then the ending phase. Nothing once an ending has
  // started, for a null clan or another type.
  void StartEnding(int32_t type, daimyou* clan);
  // The player gives up his officer: every corps not led by a clan lord
  // merges into its clan's first corps, the play data forgets the player,
  // the HUD shows the parts of a game without him.
  void ReleasePlayerControl();

  // Composes the text of a load or save error under the error-text lock:
  // message 30009 (choice 1: loads and the snapshot) or 30004 (saves) with
  // the error number, and for some codes a second message.
  void BuildErrorText(int32_t code, SaveGameJob* job, int32_t choice);
  // A copy of the error text, taken under its lock (the load and save
  // threads change it).
  std::u16string GetErrorText();
  const std::u16string& ErrorText() const { return error_text; }

  // ---- Allocation ----
  bushou* AllocateBushou(int32_t category);
  daimyou* AllocateClan(int32_t id);
  gundan* AllocateCorps();
  unit* AllocateUnit();
  // The first free unit group (serial 0) takes the next unit-group serial
  // and joins kind35List; null when all 350 are taken.
  kind35* AllocUnitGroup();
  gaikou_relation* AllocateRelation();
  kind17* AllocateKind17();
  void ReleaseCorps(gundan* corps);
  void ReleaseUnit(unit* target);
  void ReleaseKind35(kind35* record);
  void ReleaseBushou(bushou* officer);
  void AddCastle(castle* target);
  void RemoveCastle(castle* target);
  void RemoveClan(daimyou* clan);
  void RemoveRelation(gaikou_relation* relation);
  void RemoveProposal(kind21* record);

  // ---- Bounded lookups: null outside the table ----
#define ZORA26_DECLARE_LOOKUP(Type, table, Lookup, capacity, life, reset) Type* Get##Lookup(int32_t index) const;
  ZORA26_WORLD_TABLES(ZORA26_DECLARE_LOOKUP)
#undef ZORA26_DECLARE_LOOKUP
  ninmu* GetNinmu(int32_t index) const;
  // Castles 0-349 then units 350-1049, as world records.
  CWorldObject* GetBase(int32_t index) const;

  // The first range that holds a valid officer's index (0 for 0-2399, 1
  // 2400-2779, 2 2780-2979, 3 2980-4862, 4 4863-5132, 5 5133-6132); -1
  // otherwise.
  int32_t GetBushouRange(const bushou* officer) const;
  int32_t GetBushouCategory(const bushou* officer) const;

  // ---- Header lists ----
  vlib::ptr_list<bushou*> officerList;
  vlib::ptr_list<bushou*> unlinkedFemaleList;
  vlib::ptr_list<daimyou*> clanList;
  vlib::ptr_list<castle*> castleList;
  vlib::ptr_list<kahou*> kahouList;
  vlib::obj_list<kuni*> kuniList;
  vlib::ptr_list<gaikou_relation*> relationList;
  vlib::ptr_list<kind17*> kind17List;
  vlib::obj_list<kind21*> kind21List;
  vlib::ptr_list<bushou*> historicalFemaleList;
  uint64_t working64 = 0;
  int32_t working32 = 0;
  // The second is the relation cursor, the seventh the kind-17 cursor.
  int32_t allocation[kAllocationValues] = {};
  int32_t scenario_number = -1;
  MsgTable battlefieldData;

  // ---- Pointer tables: slot i holds record i ----
#define ZORA26_DECLARE_TABLE(Type, table, Lookup, capacity, life, reset) Type* table[capacity] = {};
  ZORA26_WORLD_TABLES(ZORA26_DECLARE_TABLE)
#undef ZORA26_DECLARE_TABLE
  // Castles 0-349, units 350-1049.
  CWorldObject* base_table[kBaseCount] = {};
  // The pooled records in use.
  vlib::ptr_list<gundan*> corpsList;
  vlib::ptr_list<unit*> unitList;
  vlib::ptr_list<kind35*> kind35List;
  ninmu_pool* duty_pool = nullptr;
  ::play_data* play_data = nullptr;
  LogDataStore* log_store = nullptr;

  LockHolder error_text_lock;
  std::u16string error_text;
  SaveGameJob* pending_save_job = nullptr;
  LockHolder errorReportLock;
  int32_t errorReportCode = 0;
  int32_t snapshot_flag = 0;

  // Bytes taken by the record tables (for reports).
  uint64_t TableBytes() const { return tableBytes_; }

 private:
  void CreateTables();
  void DestroyTables();
  template <class T, size_t N>
  void BuildTable(T* (&table)[N]);
  template <class T, size_t N>
  void DestroyTable(T* (&table)[N], bool releaseHook);

  uint64_t tableBytes_ = 0;
  void* snapshotBuffer_ = nullptr;
};

// The database; null before CreateInstance.
CWorldDatabase* GetWorldDatabase();
// Runs the reset prefix of a read with keep, when the database exists.
void ResetWorldDatabase(int32_t keep);
// Reads the fixed data into the tables; true when it was read.
bool ReadFixedData();
// The record serial counters of the corps and the units: the last serial
// handed out, -1 before the first.
int32_t& CorpsSerialCounter();
int32_t& UnitSerialCounter();
int32_t& UnitGroupSerialCounter();
