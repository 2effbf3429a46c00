#include "game/data/database/world_database.h"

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
void CWorldDatabase::BuildPool(T* (&table)[N]) {
  BuildTable(table);
}

template <class T, size_t N>
void CWorldDatabase::DestroyTable(T* (&table)[N], bool releaseHook) {
  if (table[0] == nullptr) return;
  if (releaseHook) {
    for (size_t i = 0; i < N; ++i) table[i]->Release();
  }
  T* records = table[0];
  for (size_t i = N; i-- > 0;) {
    table[i]->~T();
    table[i] = nullptr;
  }
  FreeBlock(records);
}

void CWorldDatabase::CreateTables() {
  errorTextLock.EnsureSection();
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

  autosaveContext = nullptr;
  CreateRouteGraphs();

  BuildTable(kind9_table);
  BuildTable(bushou_table);
  BuildTable(castle_table);
  BuildTable(kind8_table);
  BuildTable(daimyou_table);
  BuildPool(gundan_table);
  BuildTable(kind10_table);
  BuildTable(kuni_table);
  BuildTable(region_table);
  BuildTable(kind14_table);
  BuildTable(kind13_table);
  BuildPool(unit_table);
  for (int32_t i = 0; i < castle::kCapacity; ++i) base_table[i] = castle_table[i];
  for (int32_t i = 0; i < unit::kCapacity; ++i) base_table[castle::kCapacity + i] = unit_table[i];
  BuildTable(province_table);
  BuildTable(relation_table);
  BuildTable(kind17_table);
  BuildTable(kind18_table);
  BuildTable(kind19_table);
  BuildTable(kind20_table);
  BuildTable(kind21_table);
  BuildTable(kind22_table);
  BuildTable(tribe_table);
  BuildTable(kind24_table);
  BuildTable(kind25_table);
  BuildTable(kind26_table);
  BuildTable(battlefield_table);
  BuildTable(kind28_table);
  BuildTable(kind29_table);
  BuildTable(kind30_table);
  BuildTable(kind31_table);
  BuildTable(kind32_table);
  BuildTable(seisaku_table);
  BuildTable(kind34_table);
  BuildPool(kind35_table);
  BuildTable(settlement_table);
  BuildTable(facility_table);
  BuildTable(mibun_table);
  BuildTable(district_action_table);
  BuildTable(kind40_table);
  BuildTable(kind41_table);
  BuildTable(tokusei_table);
  BuildTable(kind43_table);
  BuildTable(tendency_table);
  BuildTable(lords_order_table);
  BuildTable(kind46_table);
  BuildTable(kind47_table);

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

  DestroyTable(kind9_table, true);
  DestroyTable(bushou_table, true);
  DestroyTable(castle_table, true);
  DestroyTable(kind8_table, true);
  DestroyTable(daimyou_table, true);
  DestroyTable(gundan_table, false);
  DestroyTable(kind10_table, true);
  DestroyTable(kuni_table, true);
  DestroyTable(region_table, true);
  DestroyTable(kind14_table, true);
  DestroyTable(kind13_table, true);
  DestroyTable(unit_table, false);
  for (CWorldObject*& base : base_table) base = nullptr;
  DestroyTable(province_table, true);
  DestroyTable(relation_table, true);
  DestroyTable(kind17_table, true);
  DestroyTable(kind18_table, true);
  DestroyTable(kind19_table, true);
  DestroyTable(kind20_table, true);
  DestroyTable(kind21_table, true);
  DestroyTable(kind22_table, true);
  DestroyTable(tribe_table, true);
  DestroyTable(kind24_table, true);
  DestroyTable(kind25_table, true);
  DestroyTable(kind26_table, true);
  DestroyTable(battlefield_table, true);
  DestroyTable(kind28_table, true);
  DestroyTable(kind29_table, true);
  DestroyTable(kind30_table, true);
  DestroyTable(kind31_table, true);
  DestroyTable(kind32_table, true);
  DestroyTable(seisaku_table, true);
  DestroyTable(kind34_table, true);
  DestroyTable(kind35_table, false);
  DestroyTable(settlement_table, true);
  DestroyTable(facility_table, true);
  DestroyTable(mibun_table, true);
  DestroyTable(district_action_table, true);
  DestroyTable(kind40_table, true);
  DestroyTable(kind41_table, true);
  DestroyTable(tokusei_table, true);
  DestroyTable(kind43_table, true);
  DestroyTable(tendency_table, true);
  DestroyTable(lords_order_table, true);
  DestroyTable(kind46_table, true);
  DestroyTable(kind47_table, true);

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
  autosaveContext = nullptr;
  DestroyRouteGraphs();
  errorTextLock.DestroySection();
  errorReportLock.DestroySection();
  tableBytes_ = 0;
}

// ---- Life cycle ----

namespace {
// Puts every built record of a table back to its reset state; a table that
// was never built holds only null entries.
template <class T, size_t N>
void ResetEach(T* const (&table)[N]) {
  for (T* r : table) {
    if (r != nullptr) r->Reset();
  }
}
}  // namespace

void CWorldDatabase::ResetWorld(int32_t keep) {
  snapshot_flag = keep;
  // The map pieces go back to their manager, under its lock while the
  // render side may walk them; the records forget them.
  WorldMapLink& pieces = WorldMap();
  const bool threaded = pieces.PiecesThreaded();
  if (threaded) pieces.LockPieces();
  auto release = [&pieces](void*& piece) {
    pieces.ReleasePiece(piece);
    piece = nullptr;
  };
  for (unit* u : unit_table) {
    if (u != nullptr) release(u->map_marker);
  }
  for (castle* c : castle_table) {
    if (c != nullptr) release(c->map_object);
  }
  for (province* p : province_table) {
    if (p == nullptr) continue;
    release(p->marker_piece);
    release(p->label_piece);
  }
  if (threaded) pieces.UnlockPieces();
  ResetEach(relation_table);
  officerList.clear();
  unlinkedFemaleList.clear();
  clanList.clear();
  castleList.clear();
  kahouList.clear();
  kuniList.clear();
  relationList.clear();
  kind17List.clear();
  kind21List.clear();
  historicalFemaleList.clear();
  // The kept autosave context does not outlive the game it saved.
  if (autosaveContext != nullptr) ReleaseAutosaveContext(this);
  ResetLogStore(log_store);
  if (duty_pool != nullptr) duty_pool->ReleaseAll();
  working64 = 0;
  WorldBattle().ClearLinkTable();
  ClearRecords(keep);
}

void CWorldDatabase::ClearRecords(int32_t keep) {
  ResetEach(bushou_table);
  ResetEach(castle_table);
  ResetEach(kind8_table);
  for (daimyou* r : daimyou_table) {
    if (r != nullptr) r->ResetConstructed();
  }
  ResetEach(kind9_table);
  ResetEach(gundan_table);
  // Every pooled record is free again, so none stays on an in-use list.
  corpsList.clear();
  ResetEach(kind10_table);
  ResetEach(kind13_table);
  ResetEach(kuni_table);
  ResetEach(region_table);
  ResetEach(kind14_table);
  ResetEach(unit_table);
  unitList.clear();
  ResetEach(province_table);
  ResetEach(kind17_table);
  ResetEach(kind19_table);
  ResetEach(kind21_table);
  ResetEach(kind22_table);
  ResetEach(tribe_table);
  ResetEach(kind25_table);
  ResetEach(kind26_table);
  ResetEach(kind28_table);
  ResetEach(kind29_table);
  ResetEach(kind30_table);
  ResetEach(kind31_table);
  ResetEach(kind32_table);
  ResetEach(seisaku_table);
  ResetEach(kind34_table);
  ResetEach(kind35_table);
  kind35List.clear();
  if (play_data != nullptr) play_data->Reset(keep != 0);
}

bool ReadFixedData() {
  LoadContext context;
  return LoadFixedData(&context) >= 0;
}

int32_t CWorldDatabase::NewGame(int32_t scenario) {
  ResetSelectionState();
  ResetWorld(0);
  // The district searcher forgets the old tables and reads the new ones
  // at its next search.
  if (ProvinceRouteSearch* search = GetProvinceRouteSearch()) search->Reset();
  LoadContext context;
  // Without the fixed tables no scenario can be laid over them.
  int32_t result = LoadFixedData(&context);
  if (result >= 0) result = ReadScenario(&context, scenario);
  {
    ScopedLock lock(errorTextLock);
    errorText.clear();
  }
  if (result < 0) {
    SetLoadError(result, &context, 1);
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
  if (ProvinceRouteSearch* search = GetProvinceRouteSearch()) search->Reset();
  ReadFixedData();
  LoadContext context;
  const int32_t result = ReadSave(&context, slot, fileName);
  {
    ScopedLock lock(errorTextLock);
    errorText.clear();
  }
  if (result < 0) {
    SetLoadError(result, &context, 1);
    return 0;
  }
  FixUpAfterLoad();
  RunSyncHooks();
  RefreshWorld(0);
  // A file without a version word has nothing to upgrade.
  if (context.version >= 0) {
    for (auto* n = clanList.begin(); n != nullptr; n = n->next) {
      if (daimyou* clan = vlib::ptr_list<daimyou*>::value(n)) clan->FixUpOldSave(context.version);
    }
    for (auto* n = unitList.begin(); n != nullptr; n = n->next) {
      unit* u = vlib::ptr_list<unit*>::value(n);
      if (IsValidPtr(u)) u->FixUpVersion(context.version);
    }
  }
  if (play_data != nullptr && IsValidPtr(play_data->player) && !IsValidPtr(play_data->castle_b)) {
    play_data->castle_b = play_data->player->GetCastle();
  }
  RepairPlayerCastleCorps();
  WorldScreens().CheckProposalsAfterLoad();
  WorldScreens().RecordPlayerProposal303();
  return 1;
}

// ---- Lookups ----

namespace {
template <class T, size_t N>
T* Bounded(T* const (&table)[N], int32_t index) {
  return static_cast<uint32_t>(index) < N ? table[index] : nullptr;
}
}  // namespace

bushou* CWorldDatabase::GetBushou(int32_t i) const { return Bounded(bushou_table, i); }
castle* CWorldDatabase::GetCastle(int32_t i) const { return Bounded(castle_table, i); }
daimyou* CWorldDatabase::GetDaimyou(int32_t i) const { return Bounded(daimyou_table, i); }
gundan* CWorldDatabase::GetGundan(int32_t i) const { return Bounded(gundan_table, i); }
unit* CWorldDatabase::GetUnit(int32_t i) const { return Bounded(unit_table, i); }
province* CWorldDatabase::GetProvince(int32_t i) const { return Bounded(province_table, i); }
kuni* CWorldDatabase::GetKuni(int32_t i) const { return Bounded(kuni_table, i); }
tribe* CWorldDatabase::GetTribe(int32_t i) const { return Bounded(tribe_table, i); }
gaikou_relation* CWorldDatabase::GetRelation(int32_t i) const { return Bounded(relation_table, i); }
ninmu* CWorldDatabase::GetNinmu(int32_t i) const { return duty_pool != nullptr ? duty_pool->GetAt(i) : nullptr; }
RecordKind8* CWorldDatabase::GetKind8(int32_t i) const { return Bounded(kind8_table, i); }
RecordKind9* CWorldDatabase::GetKind9(int32_t i) const { return Bounded(kind9_table, i); }
kahou* CWorldDatabase::GetKind10(int32_t i) const { return Bounded(kind10_table, i); }
region* CWorldDatabase::GetRegion(int32_t i) const { return Bounded(region_table, i); }
kind13* CWorldDatabase::GetKind13(int32_t i) const { return Bounded(kind13_table, i); }
senpou* CWorldDatabase::GetKind14(int32_t i) const { return Bounded(kind14_table, i); }
kind17* CWorldDatabase::GetKind17(int32_t i) const { return Bounded(kind17_table, i); }
kind18* CWorldDatabase::GetKind18(int32_t i) const { return Bounded(kind18_table, i); }
kind19* CWorldDatabase::GetKind19(int32_t i) const { return Bounded(kind19_table, i); }
kind20* CWorldDatabase::GetKind20(int32_t i) const { return Bounded(kind20_table, i); }
kind21* CWorldDatabase::GetKind21(int32_t i) const { return Bounded(kind21_table, i); }
kind22* CWorldDatabase::GetKind22(int32_t i) const { return Bounded(kind22_table, i); }
kind24* CWorldDatabase::GetKind24(int32_t i) const { return Bounded(kind24_table, i); }
kind25* CWorldDatabase::GetKind25(int32_t i) const { return Bounded(kind25_table, i); }
kind26* CWorldDatabase::GetKind26(int32_t i) const { return Bounded(kind26_table, i); }
battlefield* CWorldDatabase::GetBattlefield(int32_t i) const { return Bounded(battlefield_table, i); }
kind28* CWorldDatabase::GetKind28(int32_t i) const { return Bounded(kind28_table, i); }
kind29* CWorldDatabase::GetKind29(int32_t i) const { return Bounded(kind29_table, i); }
kind30* CWorldDatabase::GetKind30(int32_t i) const { return Bounded(kind30_table, i); }
kind31* CWorldDatabase::GetKind31(int32_t i) const { return Bounded(kind31_table, i); }
kind32* CWorldDatabase::GetKind32(int32_t i) const { return Bounded(kind32_table, i); }
seisaku* CWorldDatabase::GetSeisaku(int32_t i) const { return Bounded(seisaku_table, i); }
kind34* CWorldDatabase::GetKind34(int32_t i) const { return Bounded(kind34_table, i); }
kind35* CWorldDatabase::GetKind35(int32_t i) const { return Bounded(kind35_table, i); }
settlement* CWorldDatabase::GetSettlement(int32_t i) const { return Bounded(settlement_table, i); }
facility* CWorldDatabase::GetFacility(int32_t i) const { return Bounded(facility_table, i); }
mibun* CWorldDatabase::GetMibun(int32_t i) const { return Bounded(mibun_table, i); }
district_action* CWorldDatabase::GetDistrictAction(int32_t i) const { return Bounded(district_action_table, i); }
kind40* CWorldDatabase::GetKind40(int32_t i) const { return Bounded(kind40_table, i); }
kind41* CWorldDatabase::GetKind41(int32_t i) const { return Bounded(kind41_table, i); }
tokusei* CWorldDatabase::GetTokusei(int32_t i) const { return Bounded(tokusei_table, i); }
kind43* CWorldDatabase::GetKind43(int32_t i) const { return Bounded(kind43_table, i); }
tendency* CWorldDatabase::GetTendency(int32_t i) const { return Bounded(tendency_table, i); }
lords_order* CWorldDatabase::GetLordsOrder(int32_t i) const { return Bounded(lords_order_table, i); }
kind46* CWorldDatabase::GetKind46(int32_t i) const { return Bounded(kind46_table, i); }
kind47* CWorldDatabase::GetKind47(int32_t i) const { return Bounded(kind47_table, i); }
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

int32_t IndexOf(const bushou* p) { return IndexInWorld(&CWorldDatabase::bushou_table, p); }
int32_t IndexOf(const castle* p) { return IndexInWorld(&CWorldDatabase::castle_table, p); }
int32_t IndexOf(const daimyou* p) { return IndexInWorld(&CWorldDatabase::daimyou_table, p); }
int32_t IndexOf(const gundan* p) { return IndexInWorld(&CWorldDatabase::gundan_table, p); }
int32_t IndexOf(const unit* p) { return IndexInWorld(&CWorldDatabase::unit_table, p); }
int32_t IndexOf(const province* p) { return IndexInWorld(&CWorldDatabase::province_table, p); }
int32_t IndexOf(const kuni* p) { return IndexInWorld(&CWorldDatabase::kuni_table, p); }
int32_t IndexOf(const tribe* p) { return IndexInWorld(&CWorldDatabase::tribe_table, p); }
int32_t IndexOf(const gaikou_relation* p) { return IndexInWorld(&CWorldDatabase::relation_table, p); }
int32_t IndexOf(const kahou* p) { return IndexInWorld(&CWorldDatabase::kind10_table, p); }
int32_t IndexOf(const RecordKind9* p) { return IndexInWorld(&CWorldDatabase::kind9_table, p); }
int32_t IndexOf(const region* p) { return IndexInWorld(&CWorldDatabase::region_table, p); }
int32_t IndexOf(const senpou* p) { return IndexInWorld(&CWorldDatabase::kind14_table, p); }
int32_t IndexOf(const kind17* p) { return IndexInWorld(&CWorldDatabase::kind17_table, p); }
int32_t IndexOf(const kind18* p) { return IndexInWorld(&CWorldDatabase::kind18_table, p); }
int32_t IndexOf(const kind19* p) { return IndexInWorld(&CWorldDatabase::kind19_table, p); }
int32_t IndexOf(const kind20* p) { return IndexInWorld(&CWorldDatabase::kind20_table, p); }
int32_t IndexOf(const kind21* p) { return IndexInWorld(&CWorldDatabase::kind21_table, p); }
int32_t IndexOf(const kind34* p) { return IndexInWorld(&CWorldDatabase::kind34_table, p); }
int32_t IndexOf(const kind35* p) { return IndexInWorld(&CWorldDatabase::kind35_table, p); }
int32_t IndexOf(const seisaku* p) { return IndexInWorld(&CWorldDatabase::seisaku_table, p); }
int32_t IndexOf(const settlement* p) { return IndexInWorld(&CWorldDatabase::settlement_table, p); }
int32_t IndexOf(const tokusei* p) { return IndexInWorld(&CWorldDatabase::tokusei_table, p); }
int32_t IndexOf(const mibun* p) { return IndexInWorld(&CWorldDatabase::mibun_table, p); }
int32_t IndexOf(const facility* p) { return IndexInWorld(&CWorldDatabase::facility_table, p); }
int32_t IndexOf(const kind31* p) { return IndexInWorld(&CWorldDatabase::kind31_table, p); }
int32_t IndexOf(const kind40* p) { return IndexInWorld(&CWorldDatabase::kind40_table, p); }
int32_t IndexOf(const tendency* p) { return IndexInWorld(&CWorldDatabase::tendency_table, p); }
int32_t IndexOf(const lords_order* p) { return IndexInWorld(&CWorldDatabase::lords_order_table, p); }
int32_t IndexOf(const district_action* p) { return IndexInWorld(&CWorldDatabase::district_action_table, p); }
int32_t IndexOf(const ninmu* p) { return p != nullptr ? p->pool_index : -1; }
