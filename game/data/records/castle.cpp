#include "game/data/records/castle.h"

#include <algorithm>

#include "game/base/save_versions.h"
#include "game/base/temp_string_ring.h"
#include "game/base/wide_format.h"
#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/record_services.h"
#include "game/data/records/record_streams.h"
#include "game/data/records/unit.h"
#include "game/system/message_tables.h"
#include "platform/core/not_built_yet.h"

namespace {

constexpr uint32_t kCastleNameBase = 9151;
constexpr uint32_t kCastleTypeBase = 9851;
constexpr int32_t kCastleValueParam = 18;
constexpr int32_t kMaxDurabilityParam = 52;
constexpr int32_t kMaxDurability = 50'000;

template <class T>
bool Listed(const vlib::ptr_list<T*>& list, const T* value) {
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    if (n->value == value) return true;
  }
  return false;
}

}  // namespace

castle::castle() { Reset(); }

castle::~castle() = default;

int32_t castle::GetIndex() const { return IndexOf(this); }

bool castle::IsValid() const { return static_cast<uint32_t>(index) < kCapacity && corps.IsAlive(); }

const char16_t* castle::GetName() const {
  if (static_cast<uint32_t>(index) >= kCapacity) return EmptyName();
  const char16_t* name = GetListText(kCastleNameBase, index);
  const char16_t* kind = static_cast<uint32_t>(castle_class) <= 5 ? GetListText(kCastleTypeBase, castle_class) : u"";
  char16_t* out = TempStringRing::GetInstance().NextWide();
  FormatWide(out, TempStringRing::kWideChars, u"%s%s", name, kind);
  return out;
}

void castle::Reset() {
  corps.Clear();
  staff[0].clear();
  staff[1].clear();
  unit_list.clear();
  for (WeakRef<unit>& slot : placed_units) slot.Clear();
  duties1.clear();
  duties2.clear();
  controlled_provinces.clear();
  area_provinces.clear();
  index = -1;
  province_index = -1;
  soldiers = 0;
  durability = 0;
  damage_counter = 0;
  siege_gauge = 0;
  flags = 0;
  owner_clan = nullptr;
  link_index = kNoLink;
  surrender = 0;
  link_date.Clear();
  province_arg = GetScriptParam(kCastleValueParam);
  assignment_bonus = 0;
  mark_bits = 0;
  group_cache_on = 0;
  std::fill(std::begin(tendency), std::end(tendency), 0);
  std::fill(&group_cache[0][0], &group_cache[0][0] + 8, uint8_t{255});
  map_location = MapCell();
  std::fill(std::begin(slot_facility), std::end(slot_facility), int16_t{-1});
  std::fill(std::begin(slot_state), std::end(slot_state), int16_t{-1});
  std::fill(std::begin(slot_level), std::end(slot_level), int8_t{0});
  for (LordsOrderSlot& slot : lords_order_slots) slot.Reset();
  effect_id = -1;
  effect_time = 0;
  ClearCachedValues();
  ClearIncomeCaches();
  policy = 0;
  // What no reset step names goes back to the constructed values.
  castle_class = 0;
  lord = nullptr;
  b1 = b2 = b3 = 0;
  durability_base = 0;
  std::fill(std::begin(neighbours), std::end(neighbours), nullptr);
  food_arg = lord_mark = 0;
  std::fill(std::begin(b4_b10), std::end(b4_b10), uint8_t{0});
  dirty_flags = 0;
  event_value_a = event_value_b = 0;
  stock = 0;
  capped_value = 0;
  ai_linked_castle = nullptr;
  ai_date.Clear();
  state_word = 0;
  income_arg = 0;
  cache_on = 0;
  std::fill(std::begin(effect_totals), std::end(effect_totals), 0);
  facility_flags = 0;
  budget_cost = 0;
  previous_corps = -1;
}

// ---- Streams ----

bool castle::Serialize(SaveArchive& archive) {
  const int32_t version = archive.GetVersion();
  stream::UnitWeakRefList(archive, unit_list);
  stream::NinmuWeakRefList(archive, duties1);
  stream::NinmuWeakRefList(archive, duties2);
  if (version <= save_version::kCastleDutyListKept) {
    std::list<WeakRef<ninmu>> dropped;
    stream::NinmuWeakRefList(archive, dropped);
  }
  stream::BushouPtrList(archive, staff[0]);
  stream::BushouPtrList(archive, staff[1]);
  stream::Value(archive, index);
  stream::Value(archive, castle_class);
  stream::GundanWeakRef(archive, corps);
  stream::BushouPtr(archive, lord);
  stream::Value(archive, province_index);
  stream::Value(archive, b2);
  stream::Value(archive, b1);
  stream::Value(archive, b3);
  stream::Value(archive, flags);
  if (archive.IsReading()) {
    if (version < save_version::kCastleFlags4To7) flags &= ~0xF0u;
    if (version < save_version::kCastleFlag8) flags &= ~0x100u;
  }
  stream::ProvincePtrList(archive, controlled_provinces);
  stream::Value(archive, soldiers);
  if (version >= save_version::kCastleDurability) {
    stream::Value(archive, durability_base);
  } else {
    uint32_t wide = durability_base;
    stream::Value(archive, wide);
    if (archive.IsReading()) durability_base = static_cast<uint16_t>(std::min<uint32_t>(wide, 50000));
  }
  for (castle*& link : neighbours) stream::CastlePtr(archive, link);
  stream::Values(archive, slot_facility);
  stream::Values(archive, slot_state);
  if (version >= save_version::kCastleSlotLevels) {
    stream::Values(archive, slot_level);
  } else if (archive.IsReading()) {
    std::fill(std::begin(slot_level), std::end(slot_level), int8_t{0});
  }
  if (archive.IsFixedData()) return archive.ErrorCount() == 0;

  stream::Value(archive, stock);
  if (version >= save_version::kCastleDurability) {
    stream::Value(archive, durability);
    stream::Value(archive, damage_counter);
  } else {
    uint32_t wide = durability;
    stream::Value(archive, wide);
    if (archive.IsReading()) {
      durability = static_cast<uint16_t>(std::min<uint32_t>(wide, 50000));
      damage_counter = 0;
    }
  }
  if (version >= save_version::kCastleD3) {
    stream::Value(archive, food_arg);
  } else if (archive.IsReading()) {
    food_arg = 0;
  }
  if (version >= save_version::kCastleSiegeGauge) {
    stream::Value(archive, siege_gauge);
  } else if (archive.IsReading()) {
    siege_gauge = 0;
  }
  if (version >= save_version::kCastlePair) {
    // The paired castle is kept as its index (350 none) and stored as a
    // castle reference.
    CWorldDatabase* world = GetWorldDatabase();
    castle* paired = world != nullptr ? world->GetCastle(link_index) : nullptr;
    stream::CastlePtr(archive, paired);
    if (archive.IsReading()) link_index = paired != nullptr ? static_cast<int16_t>(paired->GetIndex()) : kNoLink;
    stream::Date(archive, link_date);
  } else if (archive.IsReading()) {
    link_index = kNoLink;
    link_date.Clear();
  }
  if (version >= save_version::kCastleB4ToB10) {
    stream::Values(archive, b4_b10);
  } else if (archive.IsReading()) {
    std::fill(std::begin(b4_b10), std::end(b4_b10), uint8_t{0});
  }
  if (version >= save_version::kCastlePolicy) {
    stream::Value(archive, policy);
  } else if (archive.IsReading()) {
    policy = 0;
  }
  if (version >= save_version::kCastleLordsOrders) {
    for (LordsOrderSlot& slot : lords_order_slots) {
      stream::ProvincePtr(archive, slot.target);
      stream::BushouPtr(archive, slot.officer);
      stream::Value(archive, slot.order_type);
      stream::Date(archive, slot.date);
      stream::Value(archive, slot.progress);
    }
  } else if (archive.IsReading()) {
    for (LordsOrderSlot& slot : lords_order_slots) slot.Reset();
  }
  return archive.ErrorCount() == 0;
}

bool castle::SerializeFixedData(SaveArchive& archive) {
  const int32_t version = archive.GetVersion();
  if (version > save_version::kCastleFixedShortsFrom && version < save_version::kCastleFixedShortsUntil) {
    for (int i = 0; i < 10; ++i) stream::Skip<int16_t>(archive);
  }
  if (version >= save_version::kCastleD4) {
    stream::Value(archive, lord_mark);
  } else if (archive.IsReading()) {
    lord_mark = 0;
  }
  return archive.ErrorCount() == 0;
}

// ---- Links ----

void castle::AddAreaProvince(province* target) {
  if (!IsValidPtr(target) || Listed(area_provinces, target)) return;
  CWorldDatabase* world = GetWorldDatabase();
  const RecordKind8* group = world != nullptr ? world->GetKind8(target->group_index) : nullptr;
  if (group != nullptr && group->IsValid() && (group->flags & 2) != 0) return;
  area_provinces.push_back(target);
}

void castle::AddOfficer(int32_t list, bushou* officer) {
  if (list < 0 || list > 1 || Listed(staff[list], officer)) return;
  staff[list].push_back(officer);
}

void castle::RemoveFromStaffList(int32_t list, bushou* officer) {
  if (list < 0 || list > 1 || !Listed(staff[list], officer)) return;
  staff[list].remove(officer);
}

void castle::AppendProvince(province* target) {
  controlled_provinces.push_back(target);
  MarkChanged();
}

void castle::AddProvince(province* target) {
  if (Listed(controlled_provinces, target)) return;
  if (target != nullptr && target->HasCastle()) {
    controlled_provinces.push_front(target);
  } else {
    controlled_provinces.push_back(target);
  }
}

void castle::RemoveProvince(province* target) { controlled_provinces.remove(target); }

void castle::AddPlacedObject(unit* object) {
  WeakRef<unit> ref;
  ref.Set(object);
  unit_list.push_back(ref);
}

int32_t castle::PlaceUnit(unit* army) {
  if (!IsValid() || !IsValidPtr(army) || !WorldRules().CanBePlaced(army)) return 0;
  bool placed = false;
  for (WeakRef<unit>& slot : placed_units) {
    const unit* held = slot.Get();
    if (held != nullptr && held != army) continue;
    if (placed) {
      // The unit is in an earlier slot already: it keeps one slot only.
      if (held == army) slot.Clear();
      continue;
    }
    slot.Set(army);
    SetPlaced(army, 1);
    placed = true;
  }
  return placed ? 1 : 0;
}

void castle::RemoveWeakEntry(unit* object) {
  unit_list.remove_if([object](const WeakRef<unit>& ref) {
    return object != nullptr ? ref.object == object : !ref.IsAlive();
  });
}

void castle::RemoveAttached(const void* object) {
  unit_list.remove_if([object](const WeakRef<unit>& ref) { return ref.object == object; });
  MarkChanged();
}

void castle::RemoveDuty(const ninmu* duty) {
  if (duty == nullptr) return;
  duties1.remove_if([duty](const WeakRef<ninmu>& ref) { return ref.object == duty; });
  duties2.remove_if([duty](const WeakRef<ninmu>& ref) { return ref.object == duty; });
}

void castle::AddDuty(ninmu* duty) {
  if (duty == nullptr) return;
  WeakRef<ninmu> ref;
  ref.Set(duty);
  // Duties that move over the map go to the first list.
  if (duty->IsSubtype(4)) {
    duties1.push_back(ref);
  } else {
    duties2.push_back(ref);
  }
}

void castle::AddSoldiers(int32_t delta) {
  int64_t value = static_cast<int64_t>(soldiers) + delta;
  soldiers = static_cast<uint32_t>(std::clamp<int64_t>(value, 0, castle::kMaxSoldiers));
}

// ---- Link searches ----

int32_t castle::CollectLinksTo(const province* object, ProvinceLinkSet& set) const {
  if (!IsValidPtr(object)) return 0;
  const CWorldDatabase* world = GetWorldDatabase();
  const province* home = world != nullptr ? world->GetProvince(province_index) : nullptr;
  if (!IsValidPtr(home)) return 0;
  for (auto* n = home->edges.begin(); n != nullptr; n = n->next) {
    const ProvinceEdge edge = home->GetEdge(n);
    if (edge.neighbour != object || edge.link == nullptr || (edge.link->flags & 3) != 0) continue;
    set.entries.push_back(edge);
    set.index.insert(edge.link);
    return 1;
  }
  return 0;
}

int32_t castle::CollectLinksToRange(const vlib::ptr_list<province*>& range, ProvinceLinkSet& set) const {
  int32_t found = 0;
  for (auto* n = range.begin(); n != nullptr; n = n->next) {
    if (CollectLinksTo(vlib::ptr_list<province*>::value(n), set) != 0) found = 1;
  }
  return found;
}

int32_t castle::CollectLinksOfUnit(const unit* army, ProvinceLinkSet& set) const {
  if (army == nullptr) return 0;
  int32_t found = CollectLinksTo(army->current_province, set);
  if (CollectLinksToRange(army->list_d, set) != 0) found = 1;
  return found;
}

// ---- Setters ----

void castle::SetNameIndex(int32_t value) { index = value < kCapacity ? value : -1; }

void castle::SetType(int32_t value) {
  if (static_cast<uint32_t>(value) <= 5) castle_class = value;
}

void castle::SetEventValueA(int32_t value) { event_value_a = static_cast<uint8_t>(std::clamp(value, 0, 7)); }

int32_t castle::SetDurability(int32_t value) {
  const int32_t maximum = CalcMaxDurability();
  // Without a maximum (a castle no clan owns) nothing sensible can be
  // stored: -1 would read as 65,535.
  if (maximum < 0) return maximum;
  durability = static_cast<uint16_t>(std::clamp(value, 0, maximum));
  return maximum;
}

// The gauge's own range: a gauge above 1,000 would never drain.
void castle::SetSiegeGauge(int32_t value) {
  if (static_cast<uint32_t>(value) <= 1000) siege_gauge = static_cast<uint16_t>(value);
}

void castle::SetSlotFacility(int32_t slot, int32_t value) {
  if (static_cast<uint32_t>(slot) >= kSlots || value < -1 || value > 49) return;
  if (slot_facility[slot] != value) InvalidateProvinceCaches();
  slot_facility[slot] = static_cast<int16_t>(value);
}

void castle::SetSlotState(int32_t slot, int32_t value) {
  if (static_cast<uint32_t>(slot) >= kSlots || value < -1 || value > 4) return;
  slot_state[slot] = static_cast<int16_t>(value);
}

void castle::SetStock(int32_t value) {
  if (static_cast<uint32_t>(value) <= 1'000'000) stock = value;
}

void castle::SetCappedValue(int32_t value) {
  if (static_cast<uint32_t>(value) <= 1000) capped_value = static_cast<uint16_t>(value);
}

void castle::SetLinkIndex(int32_t value) {
  if (static_cast<uint32_t>(value) <= 350) link_index = static_cast<int16_t>(value);
}

void castle::SetStateBit0(int32_t value) { state_word = value != 0 ? (state_word | 1u) : (state_word & ~1u); }
void castle::SetStateBit1(int32_t value) { state_word = value != 0 ? (state_word | 2u) : (state_word & ~2u); }

// ---- Queries ----

daimyou* castle::GetOwnerClan() const {
  if (!IsValid()) return nullptr;
  const gundan* owner = corps.Get();
  return owner != nullptr ? owner->clan : nullptr;
}

bool castle::IsPlayersClan() const {
  const daimyou* owner = GetOwnerClan();
  const CWorldDatabase* world = GetWorldDatabase();
  if (owner == nullptr || world == nullptr || world->play_data == nullptr) return false;
  const bushou* player = world->play_data->player;
  return player != nullptr && player->GetClan() == owner;
}

int32_t castle::CalcMaxDurability() const {
  const daimyou* clan = GetOwnerClan();
  if (!IsValidPtr(clan)) return -1;
  const int32_t value = GetScriptParamCastle2(kMaxDurabilityParam, const_cast<castle*>(this), clan->durability_bonus,
                                              durability_base);
  return std::min(value, kMaxDurability);
}

void castle::InvalidateProvinceCaches() {
  for (auto* n = controlled_provinces.begin(); n != nullptr; n = n->next) {
    if (province* p = vlib::ptr_list<province*>::value(n)) {
      p->cached_values[0] = p->cached_values[1] = -1;  // the yields of both modes
    }
  }
}

void castle::ResetCaches() {
  ClearCachedValues();
  ClearIncomeCaches();
  std::fill(&group_cache[0][0], &group_cache[0][0] + 8, uint8_t{255});
}

void castle::ResetProvinceCaches() {
  for (auto* n = controlled_provinces.begin(); n != nullptr; n = n->next) {
    if (province* district = vlib::ptr_list<province*>::value(n)) district->ResetDerivedCache();
  }
}

void RefreshCastleTableValues() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (auto* n = world->castleList.begin(); n != nullptr; n = n->next) {
    if (castle* c = vlib::ptr_list<castle*>::value(n)) c->income_arg = GetCastleTableEntry(c->GetIndex());
  }
}

int32_t GetCastleTableEntry(int32_t) {
  NOT_BUILT_YET("data/CastleTable::GetEntry");
  return 0;
}


bushou* castle::GetCastleLord() const {
  if (IsValidPtr(lord)) return lord;
  CWorldDatabase* world = GetWorldDatabase();
  const province* here = world != nullptr ? world->GetProvince(province_index) : nullptr;
  return here != nullptr ? here->GetHeadBushou() : nullptr;
}

void castle::RefreshMapPoint() { NOT_BUILT_YET("data/castle::RefreshMapPoint"); }

void castle::EnsureMapObject() {
  if (map_object == nullptr) map_object = WorldMap().CreateCastlePiece(this);
}

castle* CreateCastleInProvince(province*) {
  // The tables never grow: there is no free castle to give.
  return nullptr;
}
