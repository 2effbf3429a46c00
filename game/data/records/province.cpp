#include "game/data/records/province.h"

#include <algorithm>
#include <cstring>

#include "game/base/game_arena.h"
#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/system/message_tables.h"
#include "platform/core/not_built_yet.h"

namespace {

constexpr int32_t kEdgeValueCategory = 15;
// The condition numbers 0-7 as state flag bits.
constexpr int32_t kConditionBits[8] = {1, 2, 3, 4, 5, 7, 11, 8};

}  // namespace

province::province() { Reset(); }

province::~province() {
  if (edge_values != nullptr) ArenaFree(kEdgeValueCategory, edge_values);
}

int32_t province::GetIndex() const { return IndexOf(this); }

const char16_t* province::GetName() const {
  if (name_id < 0 || name_id > kLastNameId) return EmptyName();
  return GetMsgText(static_cast<uint32_t>(kNameBase + name_id));
}

bool province::HasMapObject() const {
  // The marker's first word is its state; the map sets it while shown.
  return marker_piece != nullptr && *static_cast<const uint32_t*>(marker_piece) != 0;
}

void province::Reset() {
  controlling_castle = nullptr;
  holder = nullptr;
  left_behind = nullptr;
  settlements_counted = 0;
  fief_date.Clear();
  resident_tribe = nullptr;
  rating = 1000;
  condition_date.Clear();
  clan = nullptr;
  state_flags = 0;
  std::fill(std::begin(task_types), std::begin(task_types) + 3, int8_t{-1});
  task_types[3] = 0;
  std::fill(std::begin(task_targets), std::end(task_targets), int16_t{-1});
  std::fill(std::begin(task_days), std::end(task_days), uint8_t{255});
  task_parameter = 255;
  std::fill(std::begin(slots), std::end(slots), nullptr);
  std::fill(std::begin(slot_levels), std::end(slot_levels), 0u);
  selected_slot = -1;
  development_countdown = 0;
  ordered_settlement = 255;
  task_settlement = 255;
  assigned_unit = nullptr;
  committed_soldiers = damage = soldiers = returning_soldiers = 0;
  return_date.Clear();
  war_footing = event_countdown = plot_cooldown = 0;
  edges.clear();
  name_id = -1;
  old_province = 255;
  home_castle = nullptr;
  group_index = 0;
  field = nullptr;
  spare2 = 0;
  castle_here = nullptr;
  armies_here.clear();
  value_b = 0;
  map_anchor = -1;
  grid_cell[0] = grid_cell[1] = -1;
  base_cell[0] = base_cell[1] = -1;
  const float origin[4] = {0, 0, 0, 1};
  std::memcpy(map_position, origin, sizeof origin);
  std::memcpy(position2, origin, sizeof origin);
  std::memcpy(position3, origin, sizeof origin);
  list_position[0] = list_position[1] = -1;
  marker_piece = nullptr;
  label_piece = nullptr;
  group_value = 0;
  if (edge_values != nullptr) {
    ArenaFree(kEdgeValueCategory, edge_values);
    edge_values = nullptr;
  }
  byte_value2 = 0;
  for (WeakRef<unit>& slot : unit_slots) slot.Clear();
  cache_on = 0;
  std::fill(std::begin(cached_values), std::end(cached_values), -1);
  std::fill(std::begin(cached_slot_levels), std::end(cached_slot_levels), int8_t{-1});
}

// ---- Village slots ----

settlement* province::GetSlot(int32_t slot) const {
  return static_cast<uint32_t>(slot) < kSlots ? slots[slot] : nullptr;
}

int32_t province::GetSlotSettlementIndex(int32_t slot) const {
  const settlement* record = GetSlot(slot);
  return IsValidPtr(record) ? IndexOf(record) : -1;
}

int32_t province::GetSlotLevel(int32_t slot) const {
  const settlement* record = GetSlot(slot);
  if (record == nullptr) return 0;
  if (cache_on != 0 && cached_slot_levels[slot] >= 0) return cached_slot_levels[slot];
  int32_t level;
  if (record->type == 2 || record->type == 3) {
    level = 10;
  } else {
    level = static_cast<int32_t>((slot_levels[slot / 8] >> (4 * (slot % 8))) & 0xF);
  }
  if (cache_on != 0) const_cast<province*>(this)->cached_slot_levels[slot] = static_cast<int8_t>(level);
  return level;
}

int32_t province::GetSlotStatus(int32_t slot) const {
  const settlement* record = GetSlot(slot);
  if (record == nullptr) return 4;
  if (record->type == 4) return 3;
  if (record->type == 3) return 1;
  if (slot != selected_slot) return 0;
  const int32_t level = GetSlotLevel(slot);
  if (level == 10) return 2;
  if (level > 9) return 4;
  return 0;
}

// (AddSlotLevel: district_economy.cpp.)

void province::SetSlotType(int32_t slot, int32_t settlementIndex) {
  if (static_cast<uint32_t>(slot) >= kSlots || static_cast<uint32_t>(settlementIndex) >= settlement::kCapacity) {
    return;
  }
  if (GetSlotSettlementIndex(slot) != settlementIndex) ResetDerivedCache();
  CWorldDatabase* world = GetWorldDatabase();
  slots[slot] = world != nullptr ? world->GetSettlement(settlementIndex) : nullptr;
  const gundan* corps = controlling_castle != nullptr ? controlling_castle->corps.Get() : nullptr;
  const bushou* player = world != nullptr && world->play_data != nullptr ? world->play_data->player : nullptr;
  if (corps != nullptr && player != nullptr && corps->leader == player) {
    // The home area's development test marks a play record.
    NOT_BUILT_YET("data/province::CheckDevelopedArea");
  }
}

int32_t province::HasCondition(int32_t condition) const {
  if (static_cast<uint32_t>(condition) >= 8) return 0;
  return (state_flags >> kConditionBits[condition]) & 1u;
}

bool province::HasCastle() const { return castle_here != nullptr && castle_here->province_index == GetIndex(); }

bushou* province::GetHeadBushou() const {
  const int32_t index = GetIndex();
  if (index < 0 || index > kCapacity - 1) return nullptr;
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetBushou(bushou::kHeadOfficerFirst + index) : nullptr;
}

bool province::IsHomeAreaProvince() const {
  const daimyou* clan = controlling_castle != nullptr ? controlling_castle->GetOwnerClan() : nullptr;
  return clan != nullptr && clan->home_castle != nullptr && clan->home_castle == home_castle;
}

bushou* GetProvinceHolder(const province* district, int32_t preferHead) {
  if (district == nullptr) return nullptr;
  const castle* ruling = district->controlling_castle;
  if (ruling == nullptr || !IsValidPtr(ruling->GetOwnerClan())) return nullptr;
  bushou* holder = IsValidPtr(district->holder) ? district->holder : district->GetHeadBushou();
  if (preferHead != 0 && !district->HasCastle() && holder != nullptr && district->home_castle != nullptr &&
      holder == district->home_castle->GetCastleLord()) {
    return district->GetHeadBushou();
  }
  return holder;
}

int32_t province::GetTaskType(int32_t slot) const {
  return static_cast<uint32_t>(slot) <= 3 ? task_types[slot] : -1;
}

void province::ResetDerivedCache() { std::fill(std::begin(cached_values), std::end(cached_values), -1); }

// ---- Bounded setters ----

void province::SetRating(int32_t value) {
  if (static_cast<uint32_t>(value) <= 1000) rating = static_cast<int16_t>(value);
}
void province::SetSoldiers(int32_t value) {
  if (static_cast<uint32_t>(value) <= 50000) soldiers = static_cast<uint16_t>(value);
}
void province::SetUnitSoldiers(int32_t value) {
  if (static_cast<uint32_t>(value) <= 50000) committed_soldiers = static_cast<uint16_t>(value);
}
void province::SetReserve(int32_t value) {
  if (static_cast<uint32_t>(value) <= 50000) returning_soldiers = static_cast<uint16_t>(value);
}
void province::SetSmallCount(int32_t value) {
  if (static_cast<uint32_t>(value) <= 24) war_footing = static_cast<uint8_t>(value);
}
void province::SetByteValue(int32_t value) {
  if (static_cast<uint32_t>(value) <= 255) event_countdown = static_cast<uint8_t>(value);
}
void province::SetPlotCooldown(int32_t value) {
  if (static_cast<uint32_t>(value) <= 3) plot_cooldown = static_cast<uint8_t>(value);
}

void province::SetOrderedKind(const settlement* record) {
  const int32_t index = IsValidPtr(record) ? IndexOf(record) : -1;
  ordered_settlement = index >= 0 ? static_cast<uint8_t>(index) : 255;
}

// ---- Edges ----

void province::AddEdge(const ProvinceEdge& edge) {
  vlib::list_pool_element<12> element;
  std::memcpy(element.bytes, &edge, sizeof edge);
  edges.push_back(element);
  RebuildEdgeValues();
}

void province::RebuildEdgeValues() {
  if (edge_values != nullptr) {
    ArenaFree(kEdgeValueCategory, edge_values);
    edge_values = nullptr;
  }
  const uint64_t count = edges.size();
  if (count == 0) return;
  edge_values = static_cast<int32_t*>(ArenaAlloc(kEdgeValueCategory, count * sizeof(int32_t)));
  if (edge_values == nullptr) return;
  uint64_t i = 0;
  for (auto* n = edges.begin(); n != nullptr && i < count; n = n->next) edge_values[i++] = GetEdge(n).value;
}

ProvinceEdge province::GetEdge(const ProvinceEdgeList::node* n) const {
  ProvinceEdge edge{};
  if (n != nullptr) std::memcpy(&edge, n->value.bytes, sizeof edge);
  return edge;
}

// ---- Counts ----

int32_t province::CountSettlementSlots(int32_t settlementIndex, int32_t* dominated) const {
  int32_t count = 0;
  int32_t atTen = 0;
  if (settlementIndex == 0 || settlementIndex == 1) {
    for (int32_t slot = 0; slot < kSlots; ++slot) {
      if (GetSlotSettlementIndex(slot) != settlementIndex || GetSlotStatus(slot) != 0) continue;
      ++count;
      if (GetSlotLevel(slot) == 10) ++atTen;
    }
  }
  if (dominated != nullptr) *dominated = atTen;
  return count;
}

int32_t province::CountFreeVillages() const {
  int32_t count = 0;
  for (int32_t slot = 13; slot <= 15; ++slot) {
    if (slots[slot] != nullptr) ++count;
  }
  return count;
}

int32_t province::CountFreeVillages(int32_t settlementIndex) const {
  int32_t count = 0;
  for (int32_t slot = 13; slot <= 15; ++slot) {
    if (slot != selected_slot && GetSlotSettlementIndex(slot) == settlementIndex) ++count;
  }
  return count;
}
