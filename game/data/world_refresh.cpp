#include "game/data/world_refresh.h"

#include <cstring>

#include "game/data/kuni.h"
#include "game/data/province.h"
#include "game/data/save_data_helpers.h"
#include "game/data/type_tables.h"
#include "game/data/world_database.h"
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

void BuildFiefTaskTypeTables() {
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

void PruneProvinceEdges(province* district) {
  if (district == nullptr) return;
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
