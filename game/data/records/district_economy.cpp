#include "game/data/records/district_economy.h"

#include <algorithm>

#include "game/base/object_ref.h"
#include "game/base/random.h"
#include "platform/core/not_built_yet.h"
#include "game/data/database/clan_officer_iterator.h"
#include "game/data/database/list_order.h"
#include "game/data/database/log_data.h"
#include "game/data/database/record_index.h"
#include "game/data/database/record_sorts.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/castle_facilities.h"
#include "game/data/records/castle_predicates.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/derived_values.h"
#include "game/data/records/eligibility_tests.h"
#include "game/data/records/district_actions.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/province_values.h"
#include "game/data/records/record_helpers.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_collections.h"
#include "game/system/msg_tag_expander.h"

namespace {

constexpr int32_t kLevelParam = 660;
constexpr int32_t kDevelopedCheckParam = 662;
constexpr int32_t kEffectSumParam = 144;
constexpr int32_t kCommerceParam = 153;
constexpr int32_t kCommerceCap = 99'999;
constexpr int32_t kDefaultSpeaker = 2798;
// Log kinds: a village developed, a settlement put in, the work lost.
constexpr int32_t kLogDeveloped = 250;
constexpr int32_t kLogSettlementDone = 258;
constexpr int32_t kLogWorkLost = 259;
constexpr int32_t kDevelopedEffect = 125;
constexpr int32_t kDevelopedSound = 175;
constexpr int32_t kRevoltPause = 90;
// The player's log of a castle's changed policy: by its lord, by another.
constexpr int32_t kLogCastlePolicy = 301;
constexpr int32_t kLogDistrictPolicy = 291;
// Soldier recovery: the loss over the capacity, the growth, its share of
// the returning soldiers.
constexpr int32_t kSoldierLossParam = 904;
constexpr int32_t kSoldierExcessParam = 906;
constexpr int32_t kSoldierGrowthParam = 902;
constexpr int32_t kSoldierGrowthBaseParam = 905;
constexpr int32_t kSoldierReturnParam = 903;
constexpr int32_t kSoldierCap = 50'000;
constexpr int32_t kConditionBits[8] = {1, 2, 3, 4, 5, 7, 11, 8};

bool Valid(const province* d) { return d != nullptr && d->IsValid(); }

CWorldDatabase* World() { return GetWorldDatabase(); }

daimyou* GetOwnerClan(const province* d) { return GetOwnerClan(d->controlling_castle); }

const settlement* SlotRecord(const province* d, int32_t slot) {
  const settlement* record = d->GetSlot(slot);
  return IsValidPtr(record) ? record : nullptr;
}

settlement* SettlementAt(int32_t index) {
  CWorldDatabase* world = World();
  if (world == nullptr || static_cast<uint32_t>(index) >= settlement::kCapacity) return nullptr;
  settlement* record = world->GetSettlement(index);
  return IsValidPtr(record) ? record : nullptr;
}

// The holder when he is a valid officer, else officer 2798.
bushou* SpeakerOf(const province* d) {
  if (IsValidPtr(d->holder)) return d->holder;
  CWorldDatabase* world = World();
  return world != nullptr ? world->GetBushou(kDefaultSpeaker) : nullptr;
}

void PlaySoundAtDistrict(const province* d, int32_t sound) {
  WorldApp().PlaySoundAt(sound, d->map_position[0], d->map_position[1], d->map_position[2]);
}

// The district's derived state refreshed (its list refresh of one).
void RefreshOne(province* d) {
  vlib::ptr_list<province*> one;
  one.push_back(d);
  RefreshList(one, 0);
}

// The target of the first fief-task slot whose type is 0 or 8; -1.
int32_t DevelopTaskTarget(const province* d) {
  for (int32_t e = 0; e < 3; ++e) {
    if (d->task_types[e] == 0 || d->task_types[e] == 8) return d->task_targets[e];
  }
  return -1;
}

int32_t SlotType(const province* d, int32_t slot) {
  const settlement* record = SlotRecord(d, slot);
  return record != nullptr ? record->type : -1;
}

// Appends the slots first..last whose record passes the test (and their
// developed flags when flags is given).
template <class Test>
bool CollectSlots(const province* d, int32_t first, int32_t last, Test test, std::vector<int32_t>& slots,
                  std::vector<int32_t>* flags) {
  if (!Valid(d)) return false;
  bool any = false;
  for (int32_t s = first; s <= last; ++s) {
    const settlement* record = SlotRecord(d, s);
    if (record == nullptr || !test(*record, s)) continue;
    slots.push_back(s);
    if (flags != nullptr) flags->push_back(d->GetSlotLevel(s) == 10 ? 1 : 0);
    any = true;
  }
  return any;
}

bool MatchesIndex(const settlement& record, int32_t settlementIndex) {
  return settlementIndex >= 100 || IndexOf(&record) == settlementIndex;
}

// A live, valid army of the district stands at it and fights a clan at
// war with the clan.
// The date n days after the date, at its hour.
GameDate DaysLater(const GameDate& date, int32_t n) {
  const int32_t days = DateToDays(date) + n;  // year x 360 + (month - 1) x 30 + day - 1
  return GameDate(days / 360, days % 360 / 30 + 1, days % 30 + 1, date.hour);
}

bool HasEnemyArmyAgainst(const province* d, const daimyou* clan) {
  for (const WeakRef<unit>& ref : d->armies_here) {
    const unit* army = ref.Get();
    if (!IsValidPtr(army) || !WorldRules().IsUnitAtDistrict(army, d)) continue;
    if (AreAtWar(GetCommandClan(army), clan)) return true;
  }
  return false;
}

}  // namespace

// ---- The level of a village slot ----

void province::AddSlotLevel(int32_t slot, int32_t amount, int32_t quiet) {
  if (!IsValid() || static_cast<uint32_t>(slot) >= kSlots) return;
  const settlement* record = SlotRecord(this, slot);
  if (record == nullptr || !(record->type == 0 || record->type == 1 || record->type == 5)) return;
  const int32_t old = GetSlotLevel(slot);
  int32_t level = GetScriptParam2(kLevelParam, old, amount);
  // The formula caps its own answer; anything out of range counts as
  // developed.
  if (level > 10 || level < 0) level = 10;
  const uint32_t shift = 4u * static_cast<uint32_t>(slot % 8);
  uint32_t& word = slot_levels[slot / 8];
  word = (word & ~(0xFu << shift)) | (static_cast<uint32_t>(level) << shift);
  cached_slot_levels[slot] = -1;
  ResetDerivedCache();

  if (old >= 10 && level < 10) {
    const settlement* ordered = SettlementAt(ordered_settlement);
    if (slot == selected_slot && ordered != nullptr && quiet == 0) {
      if (IsLedByPlayer(GetArmyOfListEntry(this))) {
        MsgArgs args;
        args.objects[0] = this;
        args.texts[0] = ordered->GetName();
        AddLogData(kLogWorkLost, args, nullptr, nullptr);
      }
      selected_slot = -1;
      development_countdown = 0;
      SetOrderedKind(nullptr);
    } else {
      for (int32_t e = 0; e < 3; ++e) {
        if (task_types[e] == 8) ClearFiefTask(this, e, 0);
      }
    }
    return;
  }
  if (level != 10 || old == 10) return;
  const bool player = IsPlayerProvince(this);
  const bool seat = IsValidPtr(castle_here) || (IsValidPtr(controlling_castle) && IsHomeCastle(controlling_castle));
  if (player && quiet == 0 && seat) {
    MsgArgs args;
    args.objects[0] = this;
    args.numbers[0] = SettlementEffectId(*record, 0);
    args.numbers[1] = SettlementEffectValue(*record, 0);
    const bool second = SettlementEffectId(*record, 1) <= 13;
    args.numbers[2] = second ? SettlementEffectId(*record, 1) : -1;
    args.numbers[3] = second ? SettlementEffectValue(*record, 1) : -1;
    args.numbers[4] = 0;
    args.texts[0] = record->GetName();
    AddLogData(kLogDeveloped, args, SpeakerOf(this), nullptr);
    ShowMapEffect(this, kDevelopedEffect, -1, 1.0f);
    PlaySoundAtDistrict(this, kDevelopedSound);
  }
  if (player) RefreshOne(this);
}

void SetSlotLevel(province* district, int32_t slot, int32_t level) {
  if (district == nullptr || static_cast<uint32_t>(slot) >= province::kSlots || static_cast<uint32_t>(level) > 10) {
    return;
  }
  const int32_t type = SlotType(district, slot);
  if (type < 0 || type == 2 || type == 3) return;
  const uint32_t shift = 4u * static_cast<uint32_t>(slot % 8);
  uint32_t& word = district->slot_levels[slot / 8];
  word = (word & ~(0xFu << shift)) | (static_cast<uint32_t>(level) << shift);
  if (district->cache_on != 0) district->cached_slot_levels[slot] = static_cast<int8_t>(level);
  district->ResetDerivedCache();
}

int32_t StoreSlotSettlement(province* district, int32_t slot, settlement* record) {
  if (district == nullptr || !IsValidPtr(record)) return 0;
  if (static_cast<uint32_t>(slot) >= province::kSlots) {
    // No such slot: only the level cache is dropped.
    std::fill(std::begin(district->cached_slot_levels), std::end(district->cached_slot_levels), int8_t{-1});
    return 0;
  }
  if (district->cache_on != 0 && district->slots[slot] != record) district->cached_slot_levels[slot] = -1;
  district->slots[slot] = record;
  return 1;
}

int32_t GetSlotProgress(const province* district, int32_t slot) {
  if (district == nullptr || district->GetSlotStatus(slot) != 0) return 0;
  return district->GetSlotLevel(slot) < 10 ? 1 : 2;
}

bool IsSlotDeveloped(const province* district, int32_t slot) {
  return district != nullptr && district->GetSlotLevel(slot) == 10;
}

int32_t CompleteSelectedSlot(province* district) {
  if (!Valid(district) || district->development_countdown != 0) return 0;
  const int32_t slot = district->selected_slot;
  if (static_cast<uint32_t>(slot) >= province::kSlots) return 0;
  const settlement* ordered = SettlementAt(district->ordered_settlement);
  if (ordered != nullptr) {
    district->SetSlotType(slot, IndexOf(ordered));
  } else {
    district->AddSlotLevel(slot, 10, 0);
  }
  const bool player = IsLedByPlayer(GetArmyOfListEntry(district));
  if (player && district->GetSlot(slot) != nullptr && ordered != nullptr) {
    MsgArgs args;
    args.objects[0] = district;
    args.texts[0] = ordered->GetName();
    AddLogData(kLogSettlementDone, args, SpeakerOf(district), nullptr);
    ShowMapEffect(district, kDevelopedEffect, -1, 1.0f);
    PlaySoundAtDistrict(district, kDevelopedSound);
  }
  UpdateProvinceDerived(district);
  if (player) RefreshOne(district);
  return 0;
}

int32_t FindOpenRuralSlot(const province* district, int32_t avoid) {
  if (!Valid(district)) return -1;
  const int32_t avoided = DevelopTaskTarget(district);
  bool avoidedQualifies = false;
  for (int32_t s = 0; s <= 4; ++s) {
    if (district->GetSlotSettlementIndex(s) != 0 || district->GetSlotLevel(s) == 10) continue;
    if (avoid == 0 || s != avoided) return s;
    avoidedQualifies = true;
  }
  return avoidedQualifies ? avoided : -1;
}

bool FindSpecialVillageSlot(const province* district, int32_t* slot, int32_t* developed, int32_t settlementIndex) {
  if (slot != nullptr) *slot = -1;
  if (developed != nullptr) *developed = 0;
  std::vector<int32_t> slots;
  std::vector<int32_t> flags;
  if (!CollectSpecialVillageSlots(district, slots, flags, settlementIndex)) return false;
  if (slot != nullptr) *slot = slots.front();
  if (developed != nullptr) *developed = flags.front();
  return true;
}

bool CollectSpecialVillageSlots(const province* district, std::vector<int32_t>& slots, std::vector<int32_t>& flags,
                                int32_t settlementIndex) {
  return CollectSlots(
      district, 10, 12,
      [&](const settlement& r, int32_t) { return (r.type == 1 || r.type == 5) && MatchesIndex(r, settlementIndex); },
      slots, &flags);
}

bool CollectOpenSpecialVillageSlots(const province* district, std::vector<int32_t>& slots, int32_t settlementIndex) {
  return CollectSlots(
      district, 10, 12,
      [&](const settlement& r, int32_t s) {
        return r.type == 1 && MatchesIndex(r, settlementIndex) && district->GetSlotLevel(s) < 10;
      },
      slots, nullptr);
}

bool CollectFreeVillageSlots(const province* district, std::vector<int32_t>& slots, std::vector<int32_t>& flags) {
  return CollectSlots(
      district, 13, 15, [](const settlement& r, int32_t) { return r.type == 2 || r.type == 3; }, slots, &flags);
}

int32_t CountType3Slots(const province* district) {
  if (!Valid(district)) return 0;
  int32_t count = 0;
  for (int32_t s = 0; s < province::kSlots; ++s) count += district->GetSlotStatus(s) == 1 ? 1 : 0;
  return count;
}

bool HasSettlement(const province* district, int32_t settlementIndex) {
  if (!Valid(district) || static_cast<uint32_t>(settlementIndex) >= 100) return false;
  for (int32_t s = 0; s < province::kSlots; ++s) {
    if (district->GetSlotSettlementIndex(s) == settlementIndex) return true;
  }
  return false;
}

bool HasSettlement5or6(const province* district) { return HasSettlement(district, 5) || HasSettlement(district, 6); }

bool IsFullyDeveloped(const province* district) {
  if (district == nullptr) return false;
  for (int32_t s = 0; s < province::kSlots; ++s) {
    if (district->GetSlotStatus(s) > 2 || SlotType(district, s) == 3) continue;
    if (district->GetSlotLevel(s) < 10) return false;
  }
  return true;
}

bool IsProvinceFullyDeveloped(const province* district) { return IsFullyDeveloped(district); }

bool CanCorpsDevelopVillages(const gundan* corps, const province* district, int32_t mode) {
  if (!IsValidPtr(corps) || !Valid(district)) return false;
  const castle* ruling = district->controlling_castle;
  if (ruling == nullptr || ruling->corps.Get() != corps || district->home_castle != ruling) return false;
  if (static_cast<uint32_t>(district->selected_slot) < province::kSlots) return false;
  for (int32_t s = 0; s < province::kSlots; ++s) {
    const int32_t level = district->GetSlotLevel(s);
    if (mode == 1) {
      const int32_t status = district->GetSlotStatus(s);
      if (level >= 10 && (status == 1 || (status == 0 && SlotType(district, s) == 2))) return true;
    } else if (SlotRecord(district, s) != nullptr && level < 10) {
      return true;
    }
  }
  return false;
}

bool CanCorpsDevelopVillages(const gundan* corps, const province* district) {
  return CanCorpsDevelopVillages(corps, district, 0) || CanCorpsDevelopVillages(corps, district, 1);
}

bool HasPolicyVillageBonus(const province* district) {
  if (!Valid(district)) return false;
  const daimyou* clan = GetOwnerClan(district);
  const castle* home = district->home_castle;
  if (clan == nullptr || home == nullptr || GetPolicyEffect(clan, 106, nullptr) <= 0 || GetOwnerClan(home) != clan) {
    return false;
  }
  for (auto* n = home->area_provinces.begin(); n != nullptr; n = n->next) {
    const province* p = vlib::ptr_list<province*>::value(n);
    if (!Valid(p) || GetOwnerClan(p) != clan) continue;
    for (int32_t s = 0; s < province::kSlots; ++s) {
      if (p->GetSlotSettlementIndex(s) == 9 && p->GetSlotLevel(s) == 10) return true;
    }
  }
  return false;
}

bool RollDevelopedVillageCheck(const province* district) {
  if (!Valid(district)) return false;
  bool developed = false;
  for (int32_t s = 0; s < province::kSlots && !developed; ++s) developed = district->GetSlotLevel(s) >= 10;
  if (!developed) return false;
  CWorldDatabase* world = World();
  const play_data* data = world != nullptr ? world->play_data : nullptr;
  if (data == nullptr) return true;
  const int32_t draw = RandomFromKeys(100, 1, district->GetIndex(), 0, 0, 0);
  return GetScriptParam3(kDevelopedCheckParam, DateToDays(data->current_date), DateToDays(district->condition_date),
                         draw) == 0;
}

// ---- Commerce and soldiers ----

int32_t CalcCommerce(const province* district, int32_t mode) {
  if (district == nullptr) return 0;
  int32_t* cache = &const_cast<province*>(district)->cached_values[2 + (mode != 0 ? 1 : 0)];
  if (district->cache_on != 0 && *cache != -1) return *cache;
  const castle* home = district->home_castle;
  const int32_t developed = home != nullptr && AreAllAreaDistrictsDeveloped(home) ? 1 : 0;
  const int32_t effects = SumSlotEffects(district, 1, mode);
  const int32_t bonus = district->HasCastle() ? GetFacilityEffect(district->controlling_castle, 1, 1) : 0;
  int32_t commerce = GetScriptParam3(kCommerceParam, developed, effects, bonus);
  if (commerce > kCommerceCap) commerce = kCommerceCap;
  if (district->cache_on != 0) *cache = commerce;
  return commerce;
}

int32_t SumSlotEffects(const province* district, int32_t kind, int32_t allSlots) {
  if (!Valid(district) || static_cast<uint32_t>(kind) > 13) return 0;
  const bool marked = HasHiddenTypesFlag();
  const daimyou* clan = GetOwnerClan(district);
  int32_t total = 0;
  auto add = [&](int32_t settlementIndex) {
    int32_t base = 0;
    int32_t bonus = 0;
    GetSettlementEffects(&base, &bonus, clan, district, settlementIndex, kind);
    total += base + bonus;
  };
  for (int32_t s = 0; s < province::kSlots; ++s) {
    const settlement* record = SlotRecord(district, s);
    if (record == nullptr || (IsHiddenSettlement(*record) && !marked)) continue;
    if (allSlots == 0 && (district->GetSlotLevel(s) <= 9 || district->GetSlotStatus(s) == 2)) continue;
    if (s <= 4) {
      if (kind == 0) add(0);
    } else if (s <= 9) {
      if (kind == 1) add(1);
    } else {
      for (int32_t j = 0; j < 2; ++j) {
        if (SettlementEffectId(*record, j) == kind) add(IndexOf(record));
      }
    }
  }
  return total == 0 ? 0 : GetScriptParam1(kEffectSumParam, total);
}

int32_t GetProvinceEffectTotal(const province* district, int32_t effect, int32_t flag) {
  return SumSlotEffects(district, effect, flag);
}

int32_t GetProvinceRuleValue(const province* district, int32_t kind) { return SumSlotEffects(district, kind, 0); }

bool HasActiveOrder(const province* district, int32_t flag, int32_t ownTarget) {
  if (!Valid(district) || !IsValidPtr(district->home_castle)) return false;
  const LordsOrderSlot& slot = district->home_castle->lords_order_slots[0];
  if (ownTarget != 0 && slot.target != district) return false;
  if (!slot.IsSet() || slot.progress < 0) return false;
  if (flag != 1 && flag != 6 && IsValidPtr(slot.officer)) return false;
  const province* target = slot.target;
  if (!Valid(target) || target->home_castle == nullptr) return false;
  if (GetOwnerClan(target) != GetOwnerClan(target->home_castle)) return false;
  CWorldDatabase* world = World();
  const lords_order* type = world != nullptr ? world->GetLordsOrder(slot.order_type) : nullptr;
  return type != nullptr && (type->two_bytes[0] == flag || type->two_bytes[1] == flag);
}

bool IsPlayerCastleOf(const province* district) {
  if (district == nullptr || district->controlling_castle == nullptr) return false;
  const daimyou* clan = GetOwnerClan(district);
  const bushou* player = GetPlayerBushou();
  return clan != nullptr && player != nullptr && clan->lord == player;
}

bool IsPlayerProvince(const province* district) {
  return district != nullptr && IsLedByPlayer(GetArmyOfListEntry(district));
}

int32_t CalcSoldierFormula(int32_t a, int32_t, int32_t b, int32_t c, int32_t, int32_t d) {
  const float value = (static_cast<float>(a) * 15.0f / 10.0f + static_cast<float>(d) + static_cast<float>(c)) *
                      (static_cast<float>(b) + 100.0f) / 100.0f;
  return static_cast<int32_t>(value);
}

int64_t GetCellDistanceSq(const province* p, const province* q) {
  if (p == nullptr || q == nullptr) return 0;
  const int64_t dx = static_cast<int32_t>(static_cast<uint32_t>(p->base_cell[0]) - static_cast<uint32_t>(q->base_cell[0]));
  const int64_t dy = static_cast<int32_t>(static_cast<uint32_t>(p->base_cell[1]) - static_cast<uint32_t>(q->base_cell[1]));
  return dx * dx + dy * dy;
}

// ---- Control and conditions ----

gundan* GetArmyOfListEntry(const province* district) {
  const castle* ruling = district != nullptr ? district->controlling_castle : nullptr;
  return ruling != nullptr ? ruling->corps.Get() : nullptr;
}

bool CanRiseInRevolt(const province* district, int32_t force, int32_t check) {
  if (!Valid(district)) return false;
  if (IsValidPtr(district->resident_tribe) || IsKind8Excluded(district)) return false;
  if (district->HasCondition(4) != 0 || district->HasCastle()) return false;
  CWorldDatabase* world = World();
  const play_data* data = world != nullptr ? world->play_data : nullptr;
  if (data != nullptr && DateToDays(data->current_date) < DateToDays(district->condition_date) + kRevoltPause) {
    return false;
  }
  if (!district->armies_here.empty() || district->HasCondition(5) != 0) return false;
  if (force != 0 || check == 0 || district->HasCondition(1) != 0) return true;
  return district->HasCondition(2) != 0 || district->HasCondition(3) != 0;
}

bool ActingOfficerHasSeveralFiefs(const province* district) {
  const bushou* acting = GetActingOfficer(district);
  return acting != nullptr && CountFiefs(acting, 1) > 1;
}

bool CanReceiveMoreFiefs(const bushou* officer, int32_t* count) {
  const province* main = officer != nullptr ? officer->GetMainFief() : nullptr;
  if (main == nullptr || !main->HasCastle()) return false;
  const mibun* rank = GetMibunRecord(officer);
  const int32_t limit = rank != nullptr ? rank->max_fiefs : 0;
  if (CountFiefs(officer, 1) == limit) return false;
  vlib::ptr_list<province*> grantable;
  CollectAssignableFiefs(officer, grantable);
  int32_t n = 0;
  for (auto* node = grantable.begin(); node != nullptr; node = node->next) ++n;
  if (count != nullptr) *count = n;
  return n > 0;
}

bool CanReturnFief(const bushou* officer) {
  if (officer == nullptr || CountFiefs(officer, 1) <= 1) return false;
  vlib::ptr_list<province*> fiefs;
  CollectFiefs(officer, fiefs, 1, 0);
  vlib::ptr_list<province*> returnable;
  CollectTakeableDistricts(fiefs, returnable);
  return returnable.begin() != nullptr;
}

void CollectNearby(province* district, vlib::ptr_list<province*>& out, int32_t steps) {
  if (district == nullptr) return;
  const auto listed = [&out](const province* p) {
    for (auto* n = out.begin(); n != nullptr; n = n->next) {
      if (vlib::ptr_list<province*>::value(n) == p) return true;
    }
    return false;
  };
  if (!listed(district)) out.push_back(district);
  for (auto* n = district->edges.begin(); n != nullptr; n = n->next) {
    province* next = district->GetEdge(n).neighbour;
    if (next == nullptr || !next->IsValid() || listed(next)) continue;
    if (steps <= 1) {
      out.push_back(next);
    } else {
      CollectNearby(next, out, steps - 1);
    }
  }
}

bool IsAssignableFief(const province* district) {
  if (!Valid(district)) return false;
  const daimyou* clan = GetOwnerClan(district);
  const int32_t policies = GetPolicyEffect(clan, 69, nullptr) > 0   ? 2
                           : GetPolicyEffect(clan, 68, nullptr) > 0 ? 1
                                                                    : 0;
  if (district->HasCastle()) return policies == 2;
  return ActingOfficerHasSeveralFiefs(district) || policies != 0;
}

bool IsHeldByCastleLord(const province* district) {
  if (!Valid(district) || district->HasCastle() || district->home_castle == nullptr) return false;
  const bushou* holder = GetProvinceHolder(district, 0);
  return IsValidPtr(holder) && holder == district->home_castle->GetCastleLord();
}

bool HasClanClaim(const province* district) { return district != nullptr && IsValidPtr(district->clan); }

bool IsClaimableBy(const province* district, const daimyou* clan) {
  if (!Valid(district) || !IsValidPtr(clan)) return false;
  const castle* holding = district->controlling_castle;
  const daimyou* owner = IsValidPtr(holding) ? holding->GetOwnerClan() : nullptr;
  return owner == nullptr || AreAtWar(owner, clan);
}

bool CanBeTakenBy(const gundan* corps, const province* district, int32_t memberCheck, int32_t mode, int32_t busyCheck,
                  int32_t keepHome) {
  if (!IsValidPtr(corps) || !Valid(district)) return false;
  castle* ruling = district->controlling_castle;
  if (ruling == nullptr || ruling->corps.Get() != corps || district->home_castle != ruling) return false;
  if (busyCheck != 0) {
    if (district->assigned_unit != nullptr) return false;
    const bushou* holder = district->holder;
    if (holder != nullptr && holder != district->GetHeadBushou()) {
      ObjectRef target;
      CopyTargetRef(holder, &target);
      if (target.kind == static_cast<int32_t>(ObjectRefKindId::Unit)) return false;
    }
  }
  CWorldDatabase* world = World();
  const province* homeSeat = world != nullptr ? world->GetProvince(district->home_castle->province_index) : nullptr;
  const daimyou* clan = GetOwnerClan(ruling);
  switch (mode) {
    case 0:
      if (district->IsHomeAreaProvince()) return false;
      if (!IsOfficerCategory1or3(GetActingOfficer(district)) && !IsAssignableFief(district)) return false;
      if (HasClanClaim(homeSeat) || HasClanClaim(district)) return false;
      break;
    case 1:
      if (clan == nullptr || clan->home_castle == nullptr || clan->home_castle != district->home_castle) return false;
      if (keepHome == 0 && homeSeat == district) return false;
      if (HasClanClaim(homeSeat) || HasClanClaim(district)) return false;
      break;
    case 2:
      if (ruling->province_index == district->GetIndex()) return false;
      if (!district->IsHomeAreaProvince() && district->holder != nullptr && !IsAssignableFief(district)) return false;
      break;
    default:
      break;
  }
  if (memberCheck == 0) return true;
  return CorpsMemberCanTake(corps, district, mode, district->HasCastle() ? 1 : 0);
}

bool CorpsMemberCanTake(const gundan* corps, const province* district, int32_t mode, int32_t castleHere) {
  if (!IsValidPtr(corps) || district == nullptr) return false;
  bool found = false;
  ForEachClanOfficer(corps->clan, [&](bushou* member) {
    if (found || member->corps.Get() != corps) return;
    if (castleHere != 0) {
      found = CanBeCastleLord(member, district, 0, 0, 1) != 0;
    } else if (mode != 1 || member != district->holder) {
      found = CanReceiveFief(member, district, mode, 0, 0) != 0;
    }
  });
  return found;
}

void PairFiefHolders(castle* target, vlib::ptr_list<bushou*>& officers, vlib::ptr_list<province*>& provinces) {
  vlib::ptr_list<bushou*> candidates;
  for (auto* n = officers.begin(); n != nullptr; n = n->next) candidates.push_back(vlib::ptr_list<bushou*>::value(n));
  officers.clear();
  if (target == nullptr) return;
  auto takeCandidate = [&candidates](bushou* officer) {
    for (auto* n = candidates.begin(); n != nullptr; n = n->next) {
      if (vlib::ptr_list<bushou*>::value(n) != officer) continue;
      candidates.remove(officer);
      return true;
    }
    return false;
  };
  const bushou* lord = target->GetCastleLord();
  vlib::ptr_list<province*> own;
  GetOwnProvinces(target, own);
  vlib::ptr_list<province*> unpaired;
  for (auto* n = own.begin(); n != nullptr; n = n->next) {
    province* q = vlib::ptr_list<province*>::value(n);
    if (q->HasCastle()) continue;
    if (q->holder != lord && IsValidPtr(GetOwnerClan(q->controlling_castle))) {
      bushou* acting = GetActingOfficer(q);
      if (acting != nullptr && takeCandidate(acting)) {
        officers.push_back(acting);
        provinces.push_back(q);
        continue;
      }
    }
    unpaired.push_back(q);
  }
  if (unpaired.begin() == nullptr) return;
  SortPtrList(unpaired, DistrictDevelopmentOrder);
  int32_t border = -1;
  for (auto* n = unpaired.begin(); n != nullptr && candidates.begin() != nullptr; n = n->next) {
    province* r = vlib::ptr_list<province*>::value(n);
    const int32_t here = BordersOtherClan(r);
    if (here != border) {
      if (here != 0) {
        SortPtrList(candidates, BorderOfficerOrder);
      } else {
        SortOfficersByLeadership(candidates);
      }
      border = here;
    }
    bushou* first = vlib::ptr_list<bushou*>::value(candidates.begin());
    candidates.remove(first);
    provinces.push_back(r);
    officers.push_back(first);
  }
}

bool CanAnyBeTakenByPlayer(const province* district, int32_t anyOfficer) {
  if (!Valid(district) || district->home_castle == nullptr || district->controlling_castle != district->home_castle) {
    return false;
  }
  const gundan* corps = GetPlayerLedCorps();
  vlib::ptr_list<province*> own;
  GetOwnProvinces(district->home_castle, own);
  for (auto* n = own.begin(); n != nullptr; n = n->next) {
    const province* r = vlib::ptr_list<province*>::value(n);
    const int32_t memberCheck = anyOfficer == 0 && !IsHeldByCastleLord(r) ? 1 : 0;
    if (CanBeTakenBy(corps, r, memberCheck, 0, 1, 0)) return true;
  }
  return false;
}

int32_t GetRegionIndex(const province* district) {
  const region* area = district != nullptr ? GetRegionOfObject(district) : nullptr;
  return area != nullptr ? area->GetIndex() : -1;
}

bool CanOfficerTake(const bushou* officer, const province* district, int32_t* reason) {
  int32_t why = 2;
  bool may = false;
  if (district != nullptr && district->HasCastle()) {
    may = CanBeCastleLord(officer, district, 0, 0, 1) != 0;
  } else if (district != nullptr) {
    const daimyou* clan = GetOwnerClan(district->controlling_castle);
    const int32_t homeArea =
        clan != nullptr && clan->home_castle != nullptr && clan->home_castle == district->home_castle ? 1 : 0;
    may = CanReceiveFief(officer, district, homeArea, 0, 0) != 0;
  }
  if (!may) {
    why = 0;
  } else {
    ObjectRef target;
    CopyTargetRef(officer, &target);
    if (target.kind == static_cast<int32_t>(ObjectRefKindId::Unit)) why = 1;
  }
  if (reason != nullptr) *reason = why;
  return why == 2;
}

int32_t GetCommittedSoldiers(const province* district) {
  return district != nullptr ? static_cast<int32_t>(district->committed_soldiers) : 0;
}

bool IsKind8Excluded(const province* district) {
  CWorldDatabase* world = World();
  if (district == nullptr || world == nullptr || district->group_index > 29) return false;
  const RecordKind8* group = world->GetKind8(district->group_index);
  return group != nullptr && group->IsValid() && (group->flags & 2) != 0;
}

void LogPolicyChange(const province* district, castle* target, bushou* officer, int32_t newPolicy) {
  if (!IsValidPtr(target) || target->corps.Get() == nullptr || target->corps.Get() != GetPlayerLedCorps()) return;
  MsgArgs args;
  args.objects[0] = target;
  args.texts[0] = GetCastlePolicyName(target->policy);
  args.texts[1] = GetCastlePolicyName(newPolicy);
  const int32_t at[2] = {target->map_location.x, target->map_location.y};
  if (officer == nullptr && district != nullptr && district->HasCastle()) {
    AddLogDataAt(kLogCastlePolicy, args, at, target->GetCastleLord(), nullptr);
  } else {
    AddLogDataAt(kLogDistrictPolicy, args, at, officer != nullptr ? officer : target->lord, nullptr);
  }
}

void RaiseAdjacentBattle(province* district) {
  if (district == nullptr) return;
  SetCondition(district, 6, 1);
  for (int32_t e = 0; e < 3; ++e) {
    if (district->task_types[e] == 3) ClearFiefTask(district, e, 0);
  }
  district->SetSmallCount(12);
}

void SetCondition(province* district, int32_t condition, int32_t on) {
  if (district == nullptr) return;
  if (static_cast<uint32_t>(condition) < 8) {
    const uint32_t bit = 1u << kConditionBits[condition];
    district->state_flags = on != 0 ? district->state_flags | bit : district->state_flags & ~bit;
  }
  district->ResetDerivedCache();
}

int32_t HasFiefTask(const province* district, int32_t type, int32_t target) {
  if (district == nullptr) return 0;
  for (int32_t e = 0; e < 3; ++e) {
    if (district->task_types[e] == type && district->task_targets[e] == target) return 1;
  }
  return 0;
}

int32_t BordersOtherClan(const province* district) {
  if (district == nullptr) return 0;
  const daimyou* own = GetOwnerClan(district);
  for (auto* n = district->edges.begin(); n != nullptr; n = n->next) {
    const province* other = district->GetEdge(n).neighbour;
    if (other != nullptr && GetOwnerClan(other) != own) return 1;
  }
  return 0;
}

int32_t CountNeighbours(const province* district) {
  return district != nullptr ? static_cast<int32_t>(district->edges.size()) : 0;
}

int32_t IsEnemyGround(const province* district, const daimyou* clan) {
  if (!Valid(district) || !IsValidPtr(clan) || IsKind8Excluded(district)) return 0;
  const daimyou* owner = GetOwnerClan(district);
  return !IsValidPtr(owner) || AreAtWar(owner, clan) ? 1 : 0;
}

// ---- Fief-task slots ----

bushou* GetActingOfficer(const province* district) { return GetProvinceHolder(district, 0); }

void ClearFiefTask(province* district, int32_t slot, int32_t) {
  if (district == nullptr || static_cast<uint32_t>(slot) >= 3) return;
  const int32_t type = district->task_types[slot];
  if (type == 6 || type == 20) {
    EndConstructionDuty(GetActingOfficer(district));
  } else if (type == 2 || type == 7) {
    CWorldDatabase* world = World();
    province* target = world != nullptr ? world->GetProvince(district->task_targets[slot]) : nullptr;
    if (target != nullptr) {
      SetCondition(target, 5, 0);
      SetCondition(target, 7, 0);
    }
  }
  district->task_types[slot] = -1;
  district->task_targets[slot] = -1;
  district->task_days[slot] = 0;
  district->task_settlement = 255;
}

void ResetAssignment(province* district, int32_t a, int32_t b, int32_t c) {
  if (district == nullptr || a != 0 || b != 0 || c != 0) return;
  for (int32_t slot = 0; slot < 3; ++slot) {
    if (district->task_types[slot] != -1) ClearFiefTask(district, slot, 0);
  }
}

// ---- Recoveries ----

void RecoverProvinceRatings() {
  CWorldDatabase* world = World();
  if (world == nullptr) return;
  for (province* d : world->province_table) {
    if (!Valid(d) || d->rating >= 1000) continue;
    if (HasEnemyArmyAgainst(d, GetOwnerClan(d))) continue;
    if (d->rating >= 900) {
      d->rating = 1000;
    } else if (d->rating < -99) {
      d->rating = 0;
    } else {
      d->rating = static_cast<int16_t>(d->rating + 100);
    }
  }
}

void RecoverProvinceSoldiers(int32_t day) {
  CWorldDatabase* world = World();
  if (day % 5 != 0 || world == nullptr || world->play_data == nullptr) return;
  const int32_t today = DateToDays(world->play_data->current_date);
  for (province* d : world->province_table) {
    if (!Valid(d) || IsKind8Excluded(d) || !IsValidPtr(d->home_castle)) continue;
    castle* home = d->home_castle;
    if (home != d->controlling_castle) {
      if (d->returning_soldiers != 0) {
        d->returning_soldiers = 0;
        d->return_date.Clear();
      }
      continue;
    }
    const int32_t max = CalcSoldiers(d, -1, 0);
    const int32_t cur = d->soldiers;
    if (max < cur) {
      const int32_t loss = GetScriptParam3(kSoldierLossParam, cur, GetScriptParam2(kSoldierExcessParam, cur, max), max);
      const int32_t next = std::clamp(cur - loss, 0, kSoldierCap);
      if (next < cur) {
        d->soldiers = static_cast<uint16_t>(next);
        OnSoldiersChanged(d, next - cur);
      }
      continue;
    }
    if (IsBesieged(home)) {
      if (d->returning_soldiers != 0) d->return_date = DaysLater(d->return_date, 5);
      continue;
    }
    const int32_t base = GetScriptParam4(kSoldierGrowthBaseParam, GetPolicyEffect(GetOwnerClan(d), 34, nullptr),
                                         GetFacilityEffect(home, 28, 1), GetProvinceRuleValue(d, 5), max);
    const int32_t growth = GetScriptParam4(kSoldierGrowthParam, cur, base, max, GetProvinceRuleValue(d, 5));
    int32_t returned = 0;
    if (d->returning_soldiers != 0) {
      const int32_t daysLeft = std::max(DateToDays(d->return_date) - today + 1, 1);
      returned = GetScriptParam2(kSoldierReturnParam, d->returning_soldiers, daysLeft);
      d->returning_soldiers = static_cast<uint16_t>(std::max(d->returning_soldiers - returned, 0));
      if (DateToDays(d->return_date) < today) {
        d->returning_soldiers = 0;
        d->return_date.Clear();
      }
    }
    const int32_t next = std::max(std::min(cur + growth + returned, max - d->committed_soldiers), 0);
    if (next > cur) {
      d->soldiers = static_cast<uint16_t>(std::min(next, kSoldierCap));
      OnSoldiersChanged(d, d->soldiers - cur);
    }
  }
}

// ---- Officers and old provinces ----

int32_t GetProfileType(const bushou* officer) {
  if (officer == nullptr || IsOfficerCategory1or3(officer) || IsClanLord(officer)) return 0;
  int32_t values[4];
  int32_t best = 0;
  for (int32_t k = 0; k < 4; ++k) {
    values[k] = GetAbility(officer, k, 0);
    if (values[k] > values[best]) best = k;
  }
  if ((best == 0 || best == 1) && values[3] < 40) return 1;
  if (best == 3 && values[0] < 40 && values[1] < 40) return 2;
  return 0;
}

daimyou* GetDominantClan(kuni* target) {
  CWorldDatabase* world = World();
  if (target == nullptr || world == nullptr) return nullptr;
  int32_t sums[daimyou::kCapacity] = {};
  for (auto* n = target->castles.begin(); n != nullptr; n = n->next) {
    const castle* c = vlib::ptr_list<castle*>::value(n);
    if (!IsValidPtr(c)) continue;
    const daimyou* clan = GetOwnerClan(c);
    if (!IsValidPtr(clan)) continue;
    sums[IndexOf(clan)] += static_cast<int32_t>(c->controlled_provinces.size());
  }
  for (int32_t i = 0; i < daimyou::kCapacity; ++i) {
    if (sums[i] == 0) continue;
    const daimyou* overlord = GetOverlord(world->GetDaimyou(i));
    if (!IsValidPtr(overlord)) continue;
    sums[IndexOf(overlord)] += sums[i];
    sums[i] = 0;
  }
  int32_t lead = -1;
  for (int32_t i = 0; i < daimyou::kCapacity; ++i) {
    if (sums[i] > 0 && (lead < 0 || sums[i] > sums[lead])) lead = i;
  }
  const int32_t total = GetDistrictCount(target);
  if (lead < 0 || total <= 0) return nullptr;
  return sums[lead] * 100 / total >= 50 ? world->GetDaimyou(lead) : nullptr;
}

bool HasCastleAtWarWith(const kuni* target, const daimyou* clan) {
  if (target == nullptr) return false;
  auto atWar = [clan](const kuni* k) {
    for (auto* n = k->castles.begin(); n != nullptr; n = n->next) {
      const castle* c = vlib::ptr_list<castle*>::value(n);
      if (c != nullptr && AreAtWar(clan, GetOwnerClan(c))) return true;
    }
    return false;
  };
  if (atWar(target)) return true;
  for (auto* n = target->neighbours.begin(); n != nullptr; n = n->next) {
    const kuni* other = vlib::ptr_list<kuni*>::value(n);
    if (other != nullptr && atWar(other)) return true;
  }
  return false;
}

bool IsNearEnemy(const castle* target) {
  CWorldDatabase* world = World();
  if (target == nullptr || world == nullptr) return false;
  const province* seat = world->GetProvince(target->province_index);
  const kuni* home = seat != nullptr && seat->old_province <= 71 ? world->GetKuni(seat->old_province) : nullptr;
  return HasCastleAtWarWith(home, GetOwnerClan(target));
}

// ---- Trait counts ----

namespace {

// The valid target of an officer or castle reference; null.
template <class T>
T* RefTarget(const ObjectRef& ref) {
  T* object = static_cast<T*>(ref.target.pointer);
  return IsValidPtr(object) ? object : nullptr;
}

int32_t CountOfficerTraits(const bushou* officer, int32_t index) {
  if (!IsValidPtr(officer)) return 0;
  int32_t count = 0;
  for (const tokusei* trait : officer->traits) count += IsValidPtr(trait) && trait->EffectKind() == index ? 1 : 0;
  return count;
}

}  // namespace

int32_t CountInRefRange(const ObjectRef& ref, int32_t index, int32_t) {
  switch (ref.Kind()) {
    case ObjectRefKindId::Officer:
      return CountOfficerTraits(RefTarget<bushou>(ref), index);
    case ObjectRefKindId::Castle: {
      const castle* c = RefTarget<castle>(ref);
      if (c == nullptr) return 0;
      int32_t count = 0;
      bool lordListed = false;
      for (auto* n = c->staff[0].begin(); n != nullptr; n = n->next) {
        const bushou* officer = vlib::ptr_list<bushou*>::value(n);
        lordListed = lordListed || officer == c->lord;
        count += CountOfficerTraits(officer, index);
      }
      if (!lordListed) count += CountOfficerTraits(c->lord, index);
      return count;
    }
    default:
      // The reference ranges of the other kinds are the rules' own.
      NOT_BUILT_YET("data/CountInRefRange");
      return 0;
  }
}
