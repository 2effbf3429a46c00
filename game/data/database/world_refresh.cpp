#include "game/data/database/world_refresh.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/rebuild_passes.h"
#include "game/data/records/world_collections.h"
#include "game/data/database/record_index.h"
#include "game/data/records/record_helpers.h"
#include "game/data/records/record_services.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/data/save/post_load_fixup.h"
#include "game/data/save/save_data_helpers.h"
#include "game/data/save/world_load.h"
#include "game/system/game_options.h"
#include "game/system/resource_packages.h"

namespace {

constexpr int32_t kRegionOption = 91;
constexpr int32_t kProvinceCount = 1883;
constexpr uint32_t kOverrideResource = 34;
constexpr uint32_t kOverrideEntry = 2;
constexpr size_t kOverrideBytes = 20;

int32_t RegionOption() { return SystemData::GetInstance().GetCurrentOptions().Get(kRegionOption); }

void Append(FiefTaskTypeTable& table, district_action* type) {
  if (table.count < FiefTaskTypeTable::kCapacity) table.types[table.count++] = type;
}

int32_t Read32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// Sets or removes the edge of `from` towards `to` by the link's flag.
void ApplyLinkEdge(province* from, province* to, kind34* link, bool cut) {
  if (from == nullptr) return;
  auto& pool = vlib::GetListPool<12>();
  for (auto* n = from->edges.begin(); n != nullptr; n = n->next) {
    ProvinceEdge edge = from->GetEdge(n);
    if (edge.neighbour != to) continue;
    if (!cut) {
      edge.link = link;
      pool.Lock();
      std::memcpy(n->value.bytes, &edge, sizeof edge);
      pool.Unlock();
    } else if (to != nullptr && to->IsValid()) {
      const auto element = n->value;
      from->edges.remove(element);
      from->RebuildEdgeValues();
    }
    return;
  }
}

}  // namespace

FiefTaskTypeTable& FiefTaskTypesNormal() {
  static FiefTaskTypeTable table;
  return table;
}
FiefTaskTypeTable& FiefTaskTypesPreparing() {
  static FiefTaskTypeTable table;
  return table;
}

void BuildDistrictActionTables() {
  FiefTaskTypeTable& normal = FiefTaskTypesNormal();
  FiefTaskTypeTable& preparing = FiefTaskTypesPreparing();
  normal = FiefTaskTypeTable{};
  preparing = FiefTaskTypeTable{};
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (int32_t i = 0; i < FiefTaskTypeTable::kCapacity; ++i) {
    district_action* type = world->GetDistrictAction(i);
    if (type == nullptr) continue;
    const int16_t usage = type->scope;
    if (usage != -1 && usage != 1) Append(normal, type);
    if (usage != -1 && usage != 0) Append(preparing, type);
  }
}

bool IsRegionalPlay() { return static_cast<uint32_t>(RegionOption()) <= 5; }

int32_t IsRegionInPlay(const region* record) {
  if (!IsRegionalPlay()) return 1;
  if (record == nullptr) return 0;
  const int32_t group = GetRegionGroup(record);
  return RegionOption() == group ? 1 : 0;
}

region* GetProvinceRegion(const province* district) {
  CWorldDatabase* world = GetWorldDatabase();
  if (district == nullptr || world == nullptr || district->old_province > 71) return nullptr;
  kuni* old = world->GetKuni(district->old_province);
  return old != nullptr ? old->parent_region : nullptr;
}

void ApplyDistrictLinks() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (kind34* link : world->kind34_table) {
    if (link == nullptr || !link->IsValid()) continue;
    province* a = link->ends[0];
    province* b = link->ends[1];
    const bool cut = (link->flags & 1) != 0;
    ApplyLinkEdge(a, b, link, cut);
    ApplyLinkEdge(b, a, link, cut);
  }
}

void ApplyGridCellOverrides(const uint8_t* data, size_t size) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || data == nullptr || size < 4) return;
  const uint64_t declared = static_cast<uint32_t>(Read32(data));
  const uint64_t held = (size - 4) / kOverrideBytes;
  const uint64_t count = declared < held ? declared : held;
  for (uint64_t r = 0; r < count; ++r) {
    const uint8_t* record = data + 4 + r * kOverrideBytes;
    const int32_t index = Read32(record);
    if (index < 0 || index >= kProvinceCount) continue;
    province* district = world->GetProvince(index);
    if (district == nullptr || !district->IsValid()) continue;
    district->grid_cell[0] = Read32(record + 12);
    district->grid_cell[1] = Read32(record + 16);
  }
}

void ApplyGridCellOverridesFromResource() {
  void* data = nullptr;
  uint32_t size = 0;
  if (ResourcePackages::ReadSubEntry(kOverrideResource, kOverrideEntry, &data, &size) == 0) return;
  ApplyGridCellOverrides(static_cast<const uint8_t*>(data), size);
}

void province::PruneEdges() {
  province* district = this;
  if (!district->IsValid()) {
    district->edges.clear();
  } else {
    // A removal takes every equal edge with it: walk again from the start.
    for (auto* n = district->edges.begin(); n != nullptr;) {
      const ProvinceEdge edge = district->GetEdge(n);
      if (edge.neighbour == nullptr || !edge.neighbour->IsValid()) {
        const auto element = n->value;
        district->edges.remove(element);
        n = district->edges.begin();
      } else {
        n = n->next;
      }
    }
  }
  district->RebuildEdgeValues();
}

// ---- The refresh ----

namespace {

constexpr int32_t kClanCount = 148;
constexpr int32_t kOfficerCount = 6133;
constexpr uint64_t kListedOfficerBit = 1ull << 33;

template <class T, class F>
void ForEachListed(vlib::ptr_list<T*>& list, F&& step) {
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    if (T* record = vlib::ptr_list<T*>::value(n)) step(record);
  }
}

// The grid cell of a world point, or false when it is off the map.
bool GridOf(const float point[2], int32_t cell[2]) { return WorldMap().WorldToGrid(point[0], point[1], cell); }

void WorldPointOf(const int32_t cell[2], float out[4]) { WorldMap().GridToWorld(cell[0], cell[1], out); }

void AppendOnce(vlib::ptr_list<province*>& list, province* district) {
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    if (vlib::ptr_list<province*>::value(n) == district) return;
  }
  list.push_back(district);
}

}  // namespace

int32_t BestAbilityOf(const uint8_t ability[4]) {
  const int32_t first = ability[1] > ability[0] ? 1 : 0;
  const int32_t second = ability[3] > ability[2] ? 3 : 2;
  return ability[second] > ability[first] ? second : first;
}

void SetUpAfterLoad(bushou* officer, int32_t index) {
  if (officer == nullptr) return;
  officer->specialty = static_cast<int8_t>(BestAbilityOf(officer->ability_base));
  if (IsMarkedOfficerIndex(index)) officer->flags |= kListedOfficerBit;
}

void province::RefreshMapPoints() {
  province* district = this;
  const auto& anchors = GetProvinceAnchors();
  if (district->map_anchor < 0 || static_cast<size_t>(district->map_anchor) >= anchors.size()) return;
  const ProvinceAnchor& anchor = anchors[static_cast<size_t>(district->map_anchor)];
  int32_t cell[2] = {-1, -1};
  if (GridOf(anchor.a, cell)) {
    district->base_cell[0] = cell[0];
    district->base_cell[1] = cell[1];
    WorldPointOf(cell, district->map_position);
  }
  if (GridOf(anchor.b, cell)) {
    district->list_position[0] = cell[0];
    district->list_position[1] = cell[1];
    WorldPointOf(cell, district->position2);
  }
  if (GridOf(anchor.c, cell)) WorldPointOf(cell, district->position3);
  if (district->marker_piece != nullptr) WorldMap().SetPiecePoints(district->marker_piece, anchor.a, anchor.b);
  if (district->label_piece != nullptr) WorldMap().SetPiecePoints(district->label_piece, anchor.c, nullptr);
}

void province::AttachMapPieces() {
  WorldMapLink& pieces = WorldMap();
  pieces.ReleasePiece(marker_piece);
  pieces.ReleasePiece(label_piece);
  marker_piece = WorldMap().TakeProvincePiece(0);
  label_piece = WorldMap().TakeProvincePiece(1);
}

void province::DetachMapPieces() {
  WorldMapLink& pieces = WorldMap();
  pieces.ReleasePiece(marker_piece);
  pieces.ReleasePiece(label_piece);
  marker_piece = nullptr;
  label_piece = nullptr;
}

void ResetProvinceOutOfPlay(province* district) {
  if (district == nullptr) return;
  // The reset forgets the pieces without handing them back, so the manager
  // gets them first.
  district->DetachMapPieces();
  district->Reset();
}

void province::RefreshEdgeValues() {
  province* district = this;
  const int32_t from = IndexOf(district);
  auto& pool = vlib::GetListPool<12>();
  for (auto* n = district->edges.begin(); n != nullptr; n = n->next) {
    ProvinceEdge edge = district->GetEdge(n);
    if (edge.neighbour == nullptr || !edge.neighbour->IsValid()) continue;
    int32_t value = 0;
    if (!WorldMap().RouteValue(from, IndexOf(edge.neighbour), &value)) continue;
    edge.value = value;
    pool.Lock();
    std::memcpy(n->value.bytes, &edge, sizeof edge);
    pool.Unlock();
  }
  district->RebuildEdgeValues();
}

void kuni::RefreshRoutes(int32_t mode) {
  for (CachedDistance& entry : distance_cache) entry = CachedDistance{};
  std::vector<KuniRoute> routes;
  QueryKuniRoutes(this, mode, routes);
  const size_t count = std::min(routes.size(), static_cast<size_t>(kCacheEntries));
  for (size_t i = 0; i < count; ++i) distance_cache[i] = CachedDistance{routes[i].other, routes[i].value};
}

void province::RenumberStationedUnits() {
  province* district = this;
  constexpr int32_t kStationed = 4;
  for (int32_t i = 0; i < kStationed; ++i) district->unit_slots[i].Clear();
  unit* filled[kStationed] = {};
  int32_t count = 0;
  for (const WeakRef<unit>& ref : district->armies_here) {
    if (count == kStationed) break;
    unit* u = ref.Get();
    if (u == nullptr || !u->IsValid() || !WorldRules().IsUnitAtDistrict(u, district)) continue;
    filled[count++] = u;
  }
  // Units that already carry an ordinal keep their order ahead of the
  // new ones, which follow in list order.
  std::stable_sort(filled, filled + count, [](const unit* a, const unit* b) {
    const int32_t oa = GetStationOrdinal(a);
    const int32_t ob = GetStationOrdinal(b);
    if ((oa == 0) != (ob == 0)) return oa != 0;
    return oa != 0 && oa < ob;
  });
  for (int32_t i = 0; i < count; ++i) {
    district->unit_slots[i].Set(filled[i]);
    if (GetStationOrdinal(filled[i]) != i + 1) SetStationOrdinal(filled[i], i + 1);
  }
  PruneIncomingUnitSlots(district);
}

void RefreshProvinceLinks() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  ApplyDistrictLinks();
  for (province* district : world->province_table) {
    if (IsValidPtr(district)) district->RefreshEdgeValues();
  }
  ForEachListed(world->castleList, [](castle* c) { c->area_provinces.clear(); });
  const auto& anchors = GetProvinceAnchors();
  for (province* district : world->province_table) {
    if (district == nullptr) continue;
    int32_t cell[2] = {district->base_cell[0], district->base_cell[1]};
    if (district->map_anchor >= 0 && static_cast<size_t>(district->map_anchor) < anchors.size()) {
      GridOf(anchors[static_cast<size_t>(district->map_anchor)].a, cell);
    }
    district->grid_cell[0] = cell[0];
    district->grid_cell[1] = cell[1];
  }
  ApplyGridCellOverridesFromResource();
  for (province* district : world->province_table) {
    if (!IsValidPtr(district)) continue;
    if (bushou* holder = district->holder; IsValidPtr(holder)) {
      if (IsSecondListFief(holder, district)) {
        AddHolderSecondFief(holder, district);
      } else {
        AppendOnce(holder->fief_list, district);
      }
    }
    if (castle* home = district->home_castle; IsValidPtr(home) && !IsExcludedFromCastle(home, district)) {
      AppendOnce(home->area_provinces, district);
    }
    if (tribe* t = district->resident_tribe; IsValidPtr(t)) t->home = district;
  }
}

void RefreshLeaderBonuses() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  ForEachListed(world->castleList, [](castle* c) { c->RefreshLordCount(); });
  ForEachListed(world->corpsList, [](gundan* g) {
    if (g->IsValid()) g->RefreshLeaderCount();
  });
  ForEachListed(world->clanList, [](daimyou* d) { d->RefreshLordCount(); });
}

void ApplyRegionalPlayToDistricts() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || !IsRegionalPlay()) return;
  for (province* district : world->province_table) {
    if (district == nullptr || IsRegionInPlay(GetProvinceRegion(district)) != 0) continue;
    ResetProvinceOutOfPlay(district);
  }
  for (province* district : world->province_table) {
    if (district != nullptr) district->PruneEdges();
  }
}

void RefreshWorld(int32_t afterNewGame) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (daimyou* clan : world->daimyou_table) {
    if (clan == nullptr) continue;
    clan->RecalcPolicyEffects();
    clan->RecomputePolicyLevels();
  }
  for (seisaku* policy : world->seisaku_table) {
    if (policy != nullptr) policy->RecomputeMaxLevel();
  }
  for (castle* c : world->castle_table) {
    if (IsValidPtr(c)) RecomputeCastleRuleValues(c);
  }
  BuildDistrictActionTables();
  for (province* district : world->province_table) {
    if (district != nullptr) district->StoreKind8Value();
  }
  RebuildDiplomacyMatrix();

  // The render side walks the pieces under the same lock.
  WorldMapLink& pieces = WorldMap();
  const bool threaded = pieces.PiecesThreaded();
  if (threaded) pieces.LockPieces();
  ForEachListed(world->unitList, [](unit* u) { u->AttachMapPiece(); });
  ForEachListed(world->castleList, [](castle* c) { c->EnsureMapPiece(); });
  for (province* district : world->province_table) {
    if (district != nullptr) district->AttachMapPieces();
  }
  ForEachListed(world->clanList, [](daimyou* d) { d->ResetLordList(); });
  WorldMap().PlaceUnitPieces(1);
  for (auto* n = world->kuniList.begin(); n != nullptr; n = n->next) {
    if (kuni* old = vlib::obj_list<kuni*>::value(n)) old->RefreshRoutes(3);
  }
  for (auto* n = world->kuniList.begin(); n != nullptr; n = n->next) {
    if (kuni* old = vlib::obj_list<kuni*>::value(n)) BuildLinkTable(old);
  }
  ForEachListed(world->corpsList, [](gundan* g) {
    if (g->IsValid()) WorldAi().EvaluateCorps(g, 0);
  });
  for (province* district : world->province_table) {
    if (district != nullptr) district->RefreshMapPoints();
  }
  for (int32_t i = 0; i < kOfficerCount; ++i) SetUpAfterLoad(world->bushou_table[i], i);
  ForEachListed(world->kind17List, [](kind17* record) {
    if (record->IsValid()) RegisterKind17(record);
  });
  RefreshProvinceLinks();
  RebuildCastleProvinceLists();
  ForEachListed(world->unitList, [](unit* u) { WorldRules().RefreshUnitMovement(u); });
  WorldMap().PrunePieces();
  for (province* district : world->province_table) {
    if (district != nullptr) district->RenumberStationedUnits();
  }
  ForEachListed(world->unitList, [](unit* u) {
    if ((u->flags & unit::kPlacedFlag) != 0) WorldRules().RegisterIncomingUnits(u);
  });
  if (afterNewGame == 0) RefreshLeaderBonuses();
  ForEachListed(world->castleList, [](castle* c) { RefreshStaffSummary(c); });
  WorldScreens().HudResetTracked();
  if (threaded) pieces.UnlockPieces();
  WorldScreens().HudPassSavedValue(1);

  ApplyRegionalPlayToDistricts();
  UpdatePlayDataSummaries();
  WorldUi().ClearListMarks(-1);
  for (int32_t i = 0; i < kClanCount; ++i) {
    if (daimyou* clan = world->daimyou_table[i]) clan->RecomputeTotals(0);
  }
  // What the stored data derives or leaves empty.
  RebuildOfficerValues();
  RebuildClanValues();
  RebuildUnitValues();
  WorldEvents().RebuildLinks();
  WorldRules().RefreshCorpsState(0);
  WorldUi().RebuildListRows();
}
