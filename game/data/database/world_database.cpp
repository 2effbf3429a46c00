#include "game/data/database/world_database.h"
#include "game/data/database/partial_reset.h"

#include <cstring>
#include <new>

#include "game/data/database/world_links.h"
#include "game/base/game_arena.h"
#include "game/base/paths.h"
#include "game/base/temp_string_ring.h"
#include "game/data/database/log_data.h"
#include "game/data/database/record_index.h"
#include "game/data/database/route_search.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/database/diplomacy_matrix.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/record_names.h"
#include "game/data/records/unit.h"
#include "game/data/save/save_files.h"
#include "game/data/save/world_load.h"
#include "platform/core/not_built_yet.h"

namespace {

CWorldDatabase* g_database = nullptr;

constexpr int32_t kTableCategory = 2;
constexpr int32_t kDutyCategory = 32;
// The header in front of the records of an array block: the record count,
// padded so that the records keep the block's alignment.
constexpr uint64_t kBlockHeader = 16;

// A block from the arena category, or from the heap when the arena cannot
// give one (a program or test that runs without the arena). The first
// word of the header tells which.
struct BlockHeader {
  uint64_t count;
  uint32_t fromArena;
  uint32_t category;
};
static_assert(sizeof(BlockHeader) <= kBlockHeader);

void* AllocBlock(int32_t category, uint64_t bytes, uint64_t count) {
  void* memory = ArenaAlloc(category, bytes + kBlockHeader);
  uint32_t fromArena = 1;
  if (memory == nullptr) {
    memory = ::operator new(bytes + kBlockHeader, std::align_val_t{16}, std::nothrow);
    fromArena = 0;
    if (memory == nullptr) return nullptr;
  }
  auto* header = static_cast<BlockHeader*>(memory);
  header->count = count;
  header->fromArena = fromArena;
  header->category = static_cast<uint32_t>(category);
  return static_cast<char*>(memory) + kBlockHeader;
}

void FreeBlock(void* records) {
  if (records == nullptr) return;
  void* memory = static_cast<char*>(records) - kBlockHeader;
  auto* header = static_cast<BlockHeader*>(memory);
  if (header->fromArena != 0) {
    ArenaFree(static_cast<int32_t>(header->category), memory);
  } else {
    ::operator delete(memory, std::align_val_t{16});
  }
}

// A record class that states its capacity states the one its table has.
#define ZORA26_CHECK_CAPACITY(Type, table, Lookup, capacity, life, reset) \
  static_assert(!requires { Type::kCapacity; } || Type::kCapacity == (capacity));
ZORA26_WORLD_TABLES(ZORA26_CHECK_CAPACITY)
#undef ZORA26_CHECK_CAPACITY

}  // namespace

// ---- Singleton ----

CWorldDatabase* GetWorldDatabase() { return g_database; }

void CWorldDatabase::CreateInstance() {
  if (g_database != nullptr) return;
  g_database = new (std::nothrow) CWorldDatabase;
  // The message texts print the world's names from now on.
  if (g_database != nullptr) ConnectRecordNamesToTexts();
}

void ResetWorldDatabase(int32_t keep) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  ResetSelectionState();
  world->ResetWorld(keep);
}

CWorldDatabase::CWorldDatabase() { CreateTables(); }

CWorldDatabase::~CWorldDatabase() {
  FreeSnapshotBuffer();
  DestroyTables();
  if (g_database == this) g_database = nullptr;
}

// ---- Tables ----

template <class T, size_t N>
void CWorldDatabase::BuildTable(T* (&table)[N]) {
  void* block = AllocBlock(kTableCategory, sizeof(T) * N, N);
  if (block == nullptr) return;
  tableBytes_ += sizeof(T) * N + kBlockHeader;
  T* records = static_cast<T*>(block);
  for (size_t i = 0; i < N; ++i) table[i] = ::new (static_cast<void*>(&records[i])) T();
}

template <class T, size_t N>
void CWorldDatabase::DestroyTable(T* (&table)[N], bool releaseHook) {
  if (table[0] == nullptr) return;
  if (releaseHook) {
    for (size_t i = 0; i < N; ++i) table[i]->Cleanup();
  }
  T* records = table[0];
  for (size_t i = N; i-- > 0;) {
    table[i]->~T();
    table[i] = nullptr;
  }
  FreeBlock(records);
}

void CWorldDatabase::CreateTables() {
  error_text_lock.EnsureSection();
  errorReportLock.EnsureSection();

  if (void* block = AllocBlock(kTableCategory, sizeof(::play_data), 1)) {
    play_data = ::new (block)::play_data();
    tableBytes_ += sizeof(::play_data) + kBlockHeader;
  }

  log_store = new LogDataStore;

  if (void* block = AllocBlock(kDutyCategory, sizeof(ninmu_pool), 1)) {
    std::memset(block, 0, sizeof(ninmu_pool));
    duty_pool = ::new (block) ninmu_pool();
    tableBytes_ += sizeof(ninmu_pool) + kBlockHeader;
  }

  pending_save_job = nullptr;
  CreateRouteGraphs();

#define ZORA26_BUILD_TABLE(Type, table, Lookup, capacity, life, reset) BuildTable(table);
  ZORA26_WORLD_TABLES(ZORA26_BUILD_TABLE)
#undef ZORA26_BUILD_TABLE
  for (int32_t i = 0; i < castle::kCapacity; ++i) base_table[i] = castle_table[i];
  for (int32_t i = 0; i < unit::kCapacity; ++i) base_table[castle::kCapacity + i] = unit_table[i];

  std::memset(allocation, 0, sizeof allocation);
  scenario_number = -1;

  std::string path;
  GetModuleDirectory(path);
  if (!path.empty() && path.back() != '/') path += '/';
  path += "SCENARIO/btlfld.bin";
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  char* scratch = TempStringRing::GetInstance().NextNarrow();
  std::strncpy(scratch, path.c_str(), TempStringRing::kNarrowBytes - 1);
  scratch[TempStringRing::kNarrowBytes - 1] = 0;
  battlefieldData.LoadFile(scratch);
}

void CWorldDatabase::DestroyTables() {
  ResetWorld(0);
  battlefieldData.Release(1);

  for (CWorldObject*& base : base_table) base = nullptr;
  // The matrix and the pair memo point into the relation table.
  GetDiplomacyMatrix()->Clear();
  ClanWarCache::Reset();
  // Pooled records are not released one by one: their pool goes whole.
#define ZORA26_DESTROY_TABLE(Type, table, Lookup, capacity, life, reset) \
  DestroyTable(table, world_tables::life != world_tables::kPool);
  ZORA26_WORLD_TABLES(ZORA26_DESTROY_TABLE)
#undef ZORA26_DESTROY_TABLE

  if (play_data != nullptr) {
    play_data->~play_data();
    FreeBlock(play_data);
    play_data = nullptr;
  }
  ResetLogStore(log_store);
  if (duty_pool != nullptr) {
    duty_pool->ReleaseAll();
    duty_pool->~ninmu_pool();
    FreeBlock(duty_pool);
    duty_pool = nullptr;
  }
  if (log_store != nullptr) {
    log_store->Clear();
    delete log_store;
    log_store = nullptr;
  }
  pending_save_job = nullptr;
  DestroyRouteGraphs();
  error_text_lock.DestroySection();
  errorReportLock.DestroySection();
  tableBytes_ = 0;
}

// ---- Life cycle ----

namespace {
// Which records a reset visits: all of them, or those a caller's test
// names as changed. A table's records lie in one block, in order
// (BuildTable), so the test walks the block and names them by index.
struct RecordFilter {
  NextChangedRecord next = nullptr;
  void* user = nullptr;
  // Calls `visit` with each built record of the table that is visited.
  template <class T, size_t N, class Visit>
  void ForEach(T* const (&table)[N], Visit&& visit) const {
    if (next == nullptr) {
      for (T* r : table) {
        if (r != nullptr) visit(r);
      }
      return;
    }
    if (table[0] == nullptr) return;  // never built
    for (size_t i = next(table[0], sizeof(T), N, 0, user); i < N; i = next(table[0], sizeof(T), N, i + 1, user)) {
      visit(table[i]);
    }
  }
};

// Puts every built record of a table back to its reset state; a table that
// was never built holds only null entries.
template <class T, size_t N>
void ResetEach(T* const (&table)[N], const RecordFilter& filter) {
  filter.ForEach(table, [](T* r) { r->Reset(); });
}

// ClearRecords' part of a table's reset (see world_tables.h).
template <world_tables::TableReset reset, class T, size_t N>
void ResetTable(T* const (&table)[N], const RecordFilter& filter) {
  if constexpr (reset == world_tables::kReset) {
    ResetEach(table, filter);
  } else if constexpr (reset == world_tables::kResetConstructed) {
    filter.ForEach(table, [](T* r) { r->ResetConstructed(); });
  }
}
}  // namespace

namespace {

void ClearRecordsWith(CWorldDatabase& w, int32_t keep, const RecordFilter& filter);

void ResetWorldWith(CWorldDatabase& w, int32_t keep, const RecordFilter& filter) {
  w.snapshot_flag = keep;
  // The map pieces go back to their manager, under its lock while the
  // render side may walk them; the records forget them.
  WorldMapLink& pieces = WorldMap();
  const bool threaded = pieces.PiecesThreaded();
  if (threaded) pieces.LockPieces();
  auto release = [&pieces](void*& piece) {
    pieces.ReleasePiece(piece);
    piece = nullptr;
  };
  filter.ForEach(w.unit_table, [&](unit* u) { release(u->map_marker); });
  filter.ForEach(w.castle_table, [&](castle* c) { release(c->map_object); });
  filter.ForEach(w.province_table, [&](province* p) {
    release(p->marker_piece);
    release(p->label_piece);
  });
  if (threaded) pieces.UnlockPieces();
  // The relations (kResetWithLists) go before the lists that hold them.
  ResetEach(w.relation_table, filter);
  // No relation is left, so the matrix and the pair memo hold none either.
  GetDiplomacyMatrix()->Clear();
  ClanWarCache::Reset();
  w.officerList.clear();
  w.unlinkedFemaleList.clear();
  w.clanList.clear();
  w.castleList.clear();
  w.kahouList.clear();
  w.kuniList.clear();
  w.relationList.clear();
  w.kind17List.clear();
  w.kind21List.clear();
  w.historicalFemaleList.clear();
  // The kept autosave context does not outlive the game it saved.
  if (w.pending_save_job != nullptr) ReleaseAutosaveContext(&w);
  ResetLogStore(w.log_store);
  if (w.duty_pool != nullptr) w.duty_pool->ReleaseAll();
  w.working64 = 0;
  WorldBattle().ClearLinkTable();
  ClearRecordsWith(w, keep, filter);
}

void ClearRecordsWith(CWorldDatabase& w, int32_t keep, const RecordFilter& filter) {
#define ZORA26_RESET_TABLE(Type, table, Lookup, capacity, life, reset) \
  ResetTable<world_tables::reset>(w.table, filter);
  ZORA26_WORLD_TABLES(ZORA26_RESET_TABLE)
#undef ZORA26_RESET_TABLE
  // Every pooled record is free again, so none stays on an in-use list.
  w.corpsList.clear();
  w.unitList.clear();
  w.kind35List.clear();
  if (w.play_data != nullptr) w.play_data->Reset(keep != 0);
}

}  // namespace

void CWorldDatabase::ResetWorld(int32_t keep) { ResetWorldWith(*this, keep, RecordFilter{}); }

void CWorldDatabase::ClearRecords(int32_t keep) { ClearRecordsWith(*this, keep, RecordFilter{}); }

void ResetWorldChangedRecords(CWorldDatabase& world, int32_t keep, NextChangedRecord next, void* user) {
  ResetWorldWith(world, keep, RecordFilter{next, user});
}

bool ReadFixedData() {
  SaveGameJob context;
  return LoadFixedData(&context) >= 0;
}

int32_t CWorldDatabase::NewGame(int32_t scenario) {
  ResetSelectionState();
  ResetWorld(0);
  // The district searcher forgets the old tables and reads the new ones
  // at its next search.
  if (ProvinceRouteGraph* search = GetProvinceRouteGraph()) search->Reset();
  SaveGameJob context;
  // Without the fixed tables no scenario can be laid over them.
  int32_t result = LoadFixedData(&context);
  if (result >= 0) result = ReadScenario(&context, scenario);
  {
    ScopedLock lock(error_text_lock);
    error_text.clear();
  }
  if (result < 0) {
    BuildErrorText(result, &context, 1);
    return 0;
  }
  FixUpAfterLoad();
  RunSyncHooks();
  if (scenario != 0) ApplyFaceEditPack();
  RefreshWorld(1);
  PrepareScenarioState();
  scenario_number = scenario;
  return 1;
}

int32_t CWorldDatabase::LoadGame(int32_t slot, const char* fileName) {
  ResetSelectionState();
  ResetWorld(0);
  // The district searcher forgets the old tables and reads the new ones
  // at its next search.
  if (ProvinceRouteGraph* search = GetProvinceRouteGraph()) search->Reset();
  ReadFixedData();
  SaveGameJob context;
  const int32_t result = ReadSave(&context, slot, fileName);
  {
    ScopedLock lock(error_text_lock);
    error_text.clear();
  }
  if (result < 0) {
    BuildErrorText(result, &context, 1);
    return 0;
  }
  RunLoadFixUps(context.version);
  return 1;
}

void CWorldDatabase::RunLoadFixUps(int32_t version) {
  FixUpAfterLoad();
  RunSyncHooks();
  RefreshWorld(0);
  // A file without a version word has nothing to upgrade.
  if (version >= 0) {
    for (auto* n = clanList.begin(); n != nullptr; n = n->next) {
      if (daimyou* clan = vlib::ptr_list<daimyou*>::value(n)) clan->FixUpOldSave(version);
    }
    for (auto* n = unitList.begin(); n != nullptr; n = n->next) {
      unit* u = vlib::ptr_list<unit*>::value(n);
      if (IsValidPtr(u)) u->FixUpVersion(version);
    }
  }
  if (play_data != nullptr && IsValidPtr(play_data->player) && !IsValidPtr(play_data->castle_b)) {
    play_data->castle_b = play_data->player->GetCastle();
  }
  RepairPlayerCastleCorps();
  WorldScreens().CheckProposalsAfterLoad();
  WorldScreens().RecordPlayerProposal303();
}

// ---- Lookups ----

namespace {
template <class T, size_t N>
T* Bounded(T* const (&table)[N], int32_t index) {
  return static_cast<uint32_t>(index) < N ? table[index] : nullptr;
}
}  // namespace

#define ZORA26_DEFINE_LOOKUP(Type, table, Lookup, capacity, life, reset) \
  Type* CWorldDatabase::Get##Lookup(int32_t i) const { return Bounded(table, i); }
ZORA26_WORLD_TABLES(ZORA26_DEFINE_LOOKUP)
#undef ZORA26_DEFINE_LOOKUP
ninmu* CWorldDatabase::GetNinmu(int32_t i) const { return duty_pool != nullptr ? duty_pool->GetAt(i) : nullptr; }
CWorldObject* CWorldDatabase::GetBase(int32_t i) const { return Bounded(base_table, i); }

int32_t CWorldDatabase::GetBushouRange(const bushou* officer) const {
  if (officer == nullptr || !officer->IsValid()) return -1;
  const int32_t index = IndexOf(officer);
  static constexpr int32_t kRangeStarts[6] = {0, 2400, 2780, 2980, 4863, 5133};
  if (index < 0 || index >= bushou::kCapacity) return -1;
  for (int32_t r = 5; r >= 0; --r) {
    if (index >= kRangeStarts[r]) return r;
  }
  return -1;
}

int32_t CWorldDatabase::GetBushouCategory(const bushou* officer) const {
  return officer != nullptr && officer->IsValid() ? officer->GetIndexGroup() : -1;
}

// ---- Index from pointer ----

namespace {
template <class T, size_t N>
int32_t IndexIn(T* const (&table)[N], const T* p) {
  return IndexInBlock<T>(table[0], N, p);
}
template <class T, size_t N>
int32_t IndexInWorld(T* const (CWorldDatabase::*table)[N], const T* p) {
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? IndexIn(world->*table, p) : -1;
}
}  // namespace

#define ZORA26_DEFINE_INDEX(Type, table, Lookup, capacity, life, reset) \
  int32_t IndexOf(const Type* p) { return IndexInWorld(&CWorldDatabase::table, p); }
ZORA26_WORLD_TABLES(ZORA26_DEFINE_INDEX)
#undef ZORA26_DEFINE_INDEX
int32_t IndexOf(const ninmu* p) { return p != nullptr ? p->pool_index : -1; }
