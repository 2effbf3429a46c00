#include "game/data/records/province_values.h"

#include <climits>
#include <cmath>

#include "game/data/database/log_data.h"
#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_facilities.h"
#include "game/data/records/castle_predicates.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/derived_values.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/player_predicates.h"
#include "game/data/records/province.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/system/game_options.h"
#include "game/system/msg_tag_expander.h"

namespace {

constexpr int32_t kYieldCap = 99'999;
constexpr int32_t kYieldParam = 152;
constexpr int32_t kFoodParam = 110;
constexpr int32_t kFoodOthersParam = 778;
constexpr int32_t kCommerceParam = 109;
constexpr int32_t kCommerceOthersParam = 777;
constexpr int32_t kCode3Param = 675;
constexpr int32_t kSlotEffectParam = 656;
constexpr uint32_t kUprisingBit = 1u << 5;

bool Valid(const province* d) { return d != nullptr && d->IsValid(); }

// The district's controlling castle's owner clan; null without.
daimyou* OwnerClan(const province* d) {
  return d->controlling_castle != nullptr ? d->controlling_castle->GetOwnerClan() : nullptr;
}

// A castle stands in the district: its castle here names it back.
bool CastleStandsHere(const province* d) { return d->HasCastle(); }

// Every slot of status 2 or less has level 10 (true when there is none).
bool OpenSlotsAtTen(const province* d) {
  for (int32_t s = 0; s < province::kSlots; ++s) {
    if (d->GetSlotStatus(s) <= 2 && d->GetSlotLevel(s) != 10) return false;
  }
  return true;
}

int32_t StateBit(const province* d, int32_t bit) { return static_cast<int32_t>((d->state_flags >> bit) & 1u); }

// No lord's order of type 1 for this district and none of type 6 stands
// at its home castle.
int32_t NoOrderFlag(const province* d) { return !HasActiveOrder(d, 1, 1) && !HasActiveOrder(d, 6, 0) ? 1 : 0; }

// The valid settlement record of a slot; null.
const settlement* SlotRecord(const province* d, int32_t slot) {
  const settlement* record = d->GetSlot(slot);
  return IsValidPtr(record) ? record : nullptr;
}

// The slot's counted and developed share under the development rule.
void DevelopmentOfSlot(const province* d, int32_t slot, int32_t skip_1_5, int32_t* counted, int32_t* developed) {
  *counted = *developed = 0;
  const settlement* record = SlotRecord(d, slot);
  if (record == nullptr) return;
  const int32_t type = record->type;
  if (skip_1_5 != 0 && (type == 1 || type == 5)) return;
  if (type == 0 || type == 1 || type == 5) {
    *counted = 1;
    *developed = d->GetSlotLevel(slot) == 10 ? 1 : 0;
  } else if (type == 2 || type == 3) {
    const int32_t status = d->GetSlotStatus(slot);
    if (status == 0) {
      *counted = *developed = 1;
    } else if (status == 1 || status == 2) {
      *counted = 1;
    }
  }
}

float Percent(int32_t part, int32_t whole) {
  // Nothing counted is nothing developed.
  return whole > 0 ? static_cast<float>(part) * 100.0f / static_cast<float>(whole) : 0.0f;
}

// The entry 0-2 with one of the codes; -1.
int32_t FirstEntryOf(const province* d, int32_t code_a, int32_t code_b) {
  for (int32_t e = 0; e < 3; ++e) {
    if (d->task_types[e] == code_a || d->task_types[e] == code_b) return e;
  }
  return -1;
}

settlement* SettlementAt(uint8_t index) {
  CWorldDatabase* world = GetWorldDatabase();
  return index <= 99 && world != nullptr ? world->GetSettlement(index) : nullptr;
}

}  // namespace

// ---- Yield, soldiers and food ----

int32_t CalcYield(const province* district, int32_t mode) {
  if (district == nullptr) return 0;
  const uint32_t m = mode != 0 ? 1u : 0u;
  int32_t* cache = &const_cast<province*>(district)->cached_values[m];
  if (district->cache_on != 0 && *cache != -1) return *cache;
  const int32_t developed = IsFullyDeveloped(district) ? 1 : 0;
  const daimyou* clan = OwnerClan(district);
  const int32_t policy = clan != nullptr && OpenSlotsAtTen(district) ? GetPolicyEffect(clan, 102, nullptr) : 0;
  const int32_t rule = GetProvinceEffectTotal(district, 0, mode);
  const bool castleHere = CastleStandsHere(district);
  const int32_t bonus = castleHere ? GetFacilityEffect(district->controlling_castle, 0, 1) : 0;
  const int32_t args[7] = {developed, policy, rule, StateBit(district, 1), castleHere ? 1 : 0, StateBit(district, 2),
                           bonus};
  int32_t yield = GetScriptParamN(kYieldParam, args, 7);
  if (yield > kYieldCap) yield = kYieldCap;
  if (district->cache_on != 0) *cache = yield;
  return yield;
}

int32_t CalcSoldiers(const province* district, int32_t yield, int32_t no_castle_bonus) {
  if (!Valid(district)) return -1;
  int32_t p = 0;
  if (IsValidCastle(district->controlling_castle)) {
    const daimyou* clan = OwnerClan(district);
    p = GetPolicyEffect(clan, 6, nullptr);
    p += GetPolicyEffect(clan, IsValidCastle(district->castle_here) ? 12 : 13, nullptr);
  }
  const int32_t c =
      no_castle_bonus == 0 && CastleStandsHere(district) ? GetFacilityEffect(district->controlling_castle, 14, 1) : 0;
  const int32_t r = GetProvinceEffectTotal(district, 13, 0) + GetProvinceEffectTotal(district, 2, 0);
  if (yield < 0) yield = CalcYield(district, 0);
  return CalcSoldierFormula(yield, 0, p, r, 0, c);
}

int32_t CalcCommerceValue(const province* district, int32_t value) {
  if (!Valid(district)) return -1;
  if (value < 0) value = CalcCommerce(district, 0);
  const int32_t m = GetScriptParam3(kCommerceParam, value, NoOrderFlag(district), StateBit(district, 5));
  if (IsPlayerCastleOf(district)) return m;
  return GetScriptParam2(kCommerceOthersParam, m, SystemData::GetInstance().GetCurrentOptions().Get(11));
}

int32_t CalcFoodValue(const province* district, int32_t yield) {
  if (!Valid(district)) return -1;
  if (yield < 0) yield = CalcYield(district, 0);
  const int32_t value = GetScriptParam4(kFoodParam, yield, GetPolicyEffect(OwnerClan(district), 49, nullptr),
                                        NoOrderFlag(district), StateBit(district, 5));
  if (IsPlayerCastleOf(district)) return value;
  return GetScriptParam2(kFoodOthersParam, value, SystemData::GetInstance().GetCurrentOptions().Get(12));
}

int32_t GetSoldiers(const province* district) { return Valid(district) ? district->soldiers : 0; }

void BeginProvinceCaches() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (province* d : world->province_table) {
    if (d == nullptr) continue;
    ++d->cache_on;
    d->ResetDerivedCache();
    if (d->controlling_castle != nullptr) d->controlling_castle->ResetCaches();
  }
}

void EndProvinceCaches(int32_t reset) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (province* d : world->province_table) {
    if (d == nullptr) continue;
    if (reset != 0) {
      d->cache_on = 0;
    } else {
      --d->cache_on;
    }
  }
}

void ClearStateFlag5(province* district, int32_t quiet) {
  if (!Valid(district)) return;
  const bool wasSet = (district->state_flags & kUprisingBit) != 0;
  district->state_flags &= ~kUprisingBit;
  for (int32_t m = 0; m < 2; ++m) {
    district->cached_values[m] = -1;      // yield
    district->cached_values[2 + m] = -1;  // commerce
  }
  district->event_countdown = 0;
  if (!wasSet || quiet != 0) return;
  const daimyou* clan = OwnerClan(district);
  if (!IsValidPtr(clan) || !IsOwnedByPlayerClan(district->controlling_castle)) return;
  MsgArgs args;
  args.objects[0] = district;
  if (logdata* entry = AddLogData(85, args, nullptr, nullptr)) entry->date = district->condition_date;
}

// ---- Slots and settlements ----

settlement* GetSettlementA(const province* district) {
  return district != nullptr ? SettlementAt(district->ordered_settlement) : nullptr;
}
settlement* GetSettlementB(const province* district) {
  return district != nullptr ? SettlementAt(district->task_settlement) : nullptr;
}
int32_t GetSettlementAIndex(const province* district) {
  return district != nullptr ? static_cast<int8_t>(district->ordered_settlement) : -1;
}
int32_t GetSettlementBIndex(const province* district) {
  return district != nullptr ? static_cast<int8_t>(district->task_settlement) : -1;
}

unit* GetLinkedRecord(const province* district) {
  if (district == nullptr || district->assigned_unit == nullptr) return nullptr;
  return (district->assigned_unit->state_flags & 1u) != 0 ? district->assigned_unit : nullptr;
}

int32_t GetSelectedSlot(const province* district) { return district != nullptr ? district->selected_slot : -1; }

// ---- Action entries ----

int32_t GetSlotByte(const province* district, int32_t entry) {
  return district != nullptr ? district->GetTaskType(entry) : -1;
}

int32_t FindSlotActionEntry(const province* district) {
  return Valid(district) ? FirstEntryOf(district, 0, 8) : -1;
}

int32_t GetCode8Target(const province* district) {
  if (district == nullptr) return -1;
  const int32_t e = FirstEntryOf(district, 8, 8);
  return e < 0 ? -1 : district->task_targets[e];
}

int32_t GetCode3Value(const province* district) {
  if (district == nullptr) return INT32_MAX;
  const int32_t e = FirstEntryOf(district, 3, 3);
  if (e < 0) return INT32_MAX;
  return GetScriptParam4(kCode3Param, district->task_days[e], 0, 0, GetProvinceEffectTotal(district, 3, 0));
}

province* FindActionTargeting(const province* district, int32_t* out_code, int32_t* out_entry) {
  if (district == nullptr) return nullptr;
  const int32_t self = district->GetIndex();
  for (auto* n = district->edges.begin(); n != nullptr; n = n->next) {
    province* neighbour = district->GetEdge(n).neighbour;
    if (neighbour == nullptr) continue;
    for (int32_t e = 0; e < 3; ++e) {
      const int32_t code = neighbour->task_types[e];
      if ((code == 2 || code == 7) && neighbour->task_targets[e] == self) {
        if (out_code != nullptr) *out_code = code;
        if (out_entry != nullptr) *out_entry = e;
        return neighbour;
      }
    }
  }
  return nullptr;
}

int32_t FindDevelopableSlot(const province* district, int32_t prefer_other) {
  if (district == nullptr) return -1;
  const int32_t e = FirstEntryOf(district, 0, 8);
  const int32_t reserved = e < 0 ? -1 : district->task_targets[e];
  bool reservedQualifies = false;
  for (int32_t s = 5; s <= 9; ++s) {
    if (district->GetSlotSettlementIndex(s) != 1 || district->GetSlotLevel(s) == 10) continue;
    if (prefer_other != 0 && s == reserved) {
      reservedQualifies = true;
      continue;
    }
    return s;
  }
  return reservedQualifies ? reserved : -1;
}

// ---- Development counts and shares ----

void GetDevelopmentCounts(const province* district, int32_t* out_developed, int32_t* out_open) {
  int32_t developed = 0;
  int32_t open = 0;
  if (district != nullptr) {
    for (int32_t s = 0; s < province::kSlots; ++s) {
      if (district->GetSlotStatus(s) > 2) continue;
      ++open;
      if (district->GetSlotLevel(s) == 10) ++developed;
    }
  }
  if (out_developed != nullptr) *out_developed = developed;
  if (out_open != nullptr) *out_open = open;
}

void CountDevelopedOfType(const province* district, int32_t type, int32_t* out_developed, int32_t* out_total) {
  int32_t developed = 0;
  int32_t total = 0;
  if (district != nullptr) {
    for (int32_t s = 0; s < province::kSlots; ++s) {
      if (district->GetSlotStatus(s) != 0 || district->GetSlotSettlementIndex(s) != type) continue;
      ++total;
      if (district->GetSlotLevel(s) == 10) ++developed;
    }
  }
  if (out_developed != nullptr) *out_developed = developed;
  if (out_total != nullptr) *out_total = total;
}

void CountDevelopedFiltered(const province* district, int32_t* out_developed, int32_t* out_open, int32_t skip_1_5,
                            int32_t skip_2_3) {
  int32_t developed = 0;
  int32_t open = 0;
  if (district != nullptr) {
    for (int32_t s = 0; s < province::kSlots; ++s) {
      if (district->GetSlotStatus(s) > 2) continue;
      const settlement* record = district->GetSlot(s);
      const int32_t type = record != nullptr ? record->type : -1;
      if (skip_1_5 != 0 && (type == 1 || type == 5)) continue;
      if (skip_2_3 != 0 && (type == 2 || type == 3)) continue;
      ++open;
      if (type != 3 && district->GetSlotLevel(s) > 9) ++developed;
    }
  }
  if (out_developed != nullptr) *out_developed = developed;
  if (out_open != nullptr) *out_open = open;
}

int32_t CountSlotsOfType(const province* district, int32_t type) {
  std::vector<int32_t> slots;
  return CollectSlotsOfType(district, type, slots);
}

int32_t CollectSlotsOfType(const province* district, int32_t type, std::vector<int32_t>& slots) {
  if (district != nullptr) {
    for (int32_t s = 0; s < province::kSlots; ++s) {
      if (district->GetSlotStatus(s) == 0 && district->GetSlotSettlementIndex(s) == type &&
          district->GetSlotLevel(s) < 10) {
        slots.push_back(s);
      }
    }
  }
  return static_cast<int32_t>(slots.size());
}

float GetDevelopmentPercent(const province* district, int32_t skip_1_5) {
  if (district == nullptr) return 0.0f;
  int32_t counted = 0;
  int32_t developed = 0;
  for (int32_t s = 0; s < 16; ++s) {
    int32_t c = 0;
    int32_t d = 0;
    DevelopmentOfSlot(district, s, skip_1_5, &c, &d);
    counted += c;
    developed += d;
  }
  return Percent(developed, counted);
}

float GetDevelopmentPercent(const castle* target, int32_t skip_1_5) {
  if (target == nullptr) return 0.0f;
  int32_t counted = 0;
  int32_t developed = 0;
  for (auto* n = target->controlled_provinces.begin(); n != nullptr; n = n->next) {
    const province* d = vlib::ptr_list<province*>::value(n);
    if (d == nullptr) continue;
    const bool controlled = d->controlling_castle == target;
    for (int32_t s = 0; s < province::kSlots; ++s) {
      int32_t c = 0;
      int32_t dev = 0;
      DevelopmentOfSlot(d, s, skip_1_5, &c, &dev);
      counted += c;
      if (controlled) developed += dev;
    }
  }
  return Percent(developed, counted);
}

float GetDevelopedPercentOfRange(const province* district, int32_t range) {
  if (district == nullptr) return 0.0f;
  const int32_t first = range == 0 ? 5 : 0;
  int32_t rural = 0;
  int32_t atTen = 0;
  for (int32_t s = first; s < first + 5; ++s) {
    const settlement* record = SlotRecord(district, s);
    if (record == nullptr || record->type != 0) continue;
    ++rural;
    if (district->GetSlotLevel(s) == 10) ++atTen;
  }
  return Percent(atTen, rural);
}

int32_t SumSlotEffect(const province* district, int32_t effect) {
  if (district == nullptr) return 0;
  const bool hiddenCount = HasHiddenTypesFlag();
  const castle* control = district->controlling_castle;
  const int32_t c = effect == 1 && control != nullptr ? GetFacilityEffect(control, 29, 0) : 0;
  const daimyou* clan = control != nullptr ? control->GetOwnerClan() : nullptr;
  int32_t sum = 0;
  for (int32_t s = 0; s < province::kSlots; ++s) {
    const settlement* record = SlotRecord(district, s);
    if (record == nullptr || district->GetSlotLevel(s) <= 9) continue;
    if (IsHiddenSettlement(*record) && !hiddenCount) continue;
    int32_t d = 0;
    for (int32_t pair = 0; pair < 2; ++pair) {
      if (SettlementEffectId(*record, pair) == effect) d += SettlementEffectValue(*record, pair);
    }
    if (clan != nullptr && effect == 1) {
      const int32_t type = district->GetSlotSettlementIndex(s);
      if (type == 2) {
        d = GetScriptParam2(kSlotEffectParam, d, GetPolicyEffect(clan, 29, nullptr));
      } else if (type == 3 || type == 4) {
        d = GetScriptParam3(kSlotEffectParam, d, GetPolicyEffect(clan, 38, nullptr), c);
      }
    }
    sum += d;
  }
  return sum;
}

int32_t GetSlotTypeEffect(const province* district, int32_t type, int32_t effect) {
  CWorldDatabase* world = GetWorldDatabase();
  const settlement* record = world != nullptr ? world->GetSettlement(type) : nullptr;
  if (!IsValidPtr(record)) return 0;
  if (IsHiddenSettlement(*record) && !HasHiddenTypesFlag()) return 0;
  const daimyou* clan = district != nullptr ? OwnerClan(district) : nullptr;
  int32_t sum = 0;
  for (int32_t pair = 0; pair < 2; ++pair) {
    if (SettlementEffectId(*record, pair) != effect) continue;
    int32_t values[2] = {0, 0};
    GetSettlementEffects(&values[0], &values[1], clan, district, type, effect);
    sum += values[0] + values[1];
  }
  return sum;
}

void CollectAddableTypes(const province* district, std::vector<settlement*>& out) {
  CWorldDatabase* world = GetWorldDatabase();
  if (district == nullptr || world == nullptr) return;
  const bool castleHere = CastleStandsHere(district);
  const bool homeArea = IsHomeCastle(district->controlling_castle) && !castleHere;
  bool has13 = false;
  for (int32_t s = 13; s <= 15; ++s) has13 = has13 || district->GetSlotSettlementIndex(s) == 13;
  for (int32_t t = 0; t < settlement::kCapacity; ++t) {
    settlement* record = world->GetSettlement(t);
    if (record == nullptr || record->type != 2) continue;
    if ((t == 14 && castleHere) || (t == 17 && !homeArea) || (t == 13 && has13)) continue;
    out.push_back(record);
  }
}

// ---- Other ----

int32_t DistanceTo(const province* district, const province* other) {
  if (!Valid(district) || !Valid(other)) return 0;
  const float dx = district->map_position[0] - other->map_position[0];
  const float dy = district->map_position[1] - other->map_position[1];
  const float dz = district->map_position[2] - other->map_position[2];
  return static_cast<int32_t>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

int32_t GetCastleState(const province* district) {
  if (district == nullptr) return 4;
  if (district->castle_here != nullptr) return IsHomeCastle(district->castle_here) ? 0 : 1;
  if (district->home_castle != nullptr) return IsHomeCastle(district->home_castle) ? 3 : 2;
  return 4;
}

int32_t GetPlaceIndex(const province* district) {
  if (district == nullptr) return -1;
  return district->name_id >= 0 && district->name_id <= province::kLastNameId ? district->name_id : -1;
}

int32_t ProvinceHasDevelopmentOption(const gundan* corps, const province* district, int32_t flag) {
  if (!IsValidPtr(district) || !IsValidPtr(corps)) return 0;
  const castle* here = district->castle_here;
  if (!IsValidCastle(here) || here->corps.Get() != corps || district->home_castle != here) return 0;
  if (static_cast<uint8_t>(district->selected_slot) < province::kSlots) return 0;
  for (int32_t slot = 0; slot < province::kSlots; ++slot) {
    const int32_t level = district->GetSlotLevel(slot);
    if (flag == 0 && level < 10) return 1;
    if (flag == 1 && level >= 10) {
      const settlement* record = district->GetSlot(slot);
      if (IsValidPtr(record) && (record->type == 2 || record->type == 3)) return 1;
    }
  }
  return 0;
}
