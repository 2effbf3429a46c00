#include "game/data/records/castle_facilities.h"

#include <algorithm>
#include <cmath>

#include "game/base/random.h"
#include "game/data/database/clan_officer_iterator.h"
#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/facility_values.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle_siege.h"
#include "game/data/records/district_actions.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/castle_predicates.h"
#include "game/data/records/command_checks.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/facility_works.h"
#include "game/data/records/group_abilities.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/world_access.h"
#include "game/system/message_tables.h"

namespace {

constexpr int32_t kUniqueFacility = 5;
constexpr int32_t kPolicyFacility = 37;

bool Slot(int32_t slot) { return static_cast<uint32_t>(slot) < static_cast<uint32_t>(castle::kSlots); }

const facility* FacilityRecord(int32_t index) {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetFacility(index) : nullptr;
}

const lords_order* OrderType(const LordsOrderSlot* slot) {
  if (slot == nullptr || slot->order_type >= 50) return nullptr;
  CWorldDatabase* world = GetWorldDatabase();
  const lords_order* type = world != nullptr ? world->GetLordsOrder(slot->order_type) : nullptr;
  return IsValidPtr(type) ? type : nullptr;
}

bool SlotFree(const LordsOrderSlot& slot) { return slot.order_type == 255 && !IsValidDate(slot.date); }

// The mean of four abilities, or the one asked for.
int32_t Pick(const int32_t (&abilities)[4], int32_t ability) {
  if (ability > 3) return (abilities[0] + abilities[1] + abilities[2] + abilities[3]) / 4;
  return abilities[ability];
}

}  // namespace

// ---- Slots ----

int32_t GetSlotFacility(const castle* target, int32_t slot) {
  if (target == nullptr || !Slot(slot) || target->slot_state[slot] < 2) return -1;
  return target->slot_facility[slot];
}

int32_t GetSlotLevel(const castle* target, int32_t slot) {
  return target != nullptr && Slot(slot) ? target->slot_level[slot] : 0;
}

int32_t GetSlotState(const castle* target, int32_t slot) {
  return target != nullptr && Slot(slot) ? target->slot_state[slot] : -1;
}

// ---- Facility effects ----

int32_t GetFacilityEffect(const castle* target, int32_t effect, int32_t cached) {
  if (!IsValidPtr(target) || effect == -1) return 0;
  if (cached != 0) return static_cast<uint32_t>(effect) < 50 ? target->effect_totals[effect] : 0;
  const gundan* corps = target->corps.Get();
  int32_t total = 0;
  for (int32_t s = 0; s < castle::kSlots; ++s) {
    if (target->slot_state[s] != 3 && target->slot_state[s] != 4) continue;
    const facility* type = FacilityRecord(target->slot_facility[s]);
    if (!IsValidPtr(type)) continue;
    for (int32_t i = 0; i < 3; ++i) {
      if (FacilityEffectId(*type, i) == effect) {
        total += CalcEffectValue(type, corps, effect, target->slot_level[s]);
      }
    }
  }
  return total;
}

int32_t SumFacilityEffect(const daimyou* clan, int32_t effect) {
  if (clan == nullptr || static_cast<uint32_t>(effect) >= 50) return 0;
  int32_t total = 0;
  for (const WeakRef<gundan>& entry : clan->corps_list) {
    const gundan* corps = entry.Get();
    if (corps == nullptr) continue;
    for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
      const castle* c = vlib::ptr_list<castle*>::value(n);
      if (IsValidPtr(c)) total += c->effect_totals[effect];
    }
  }
  return total;
}

int32_t CountProvinceFacilities(const daimyou* clan, int32_t type, int32_t stop_at) {
  if (!IsValidPtr(clan) || static_cast<uint32_t>(type) > 99) return 0;
  int32_t count = 0;
  for (const WeakRef<gundan>& entry : clan->corps_list) {
    const gundan* corps = entry.Get();
    if (corps == nullptr) continue;
    for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
      const castle* c = vlib::ptr_list<castle*>::value(n);
      if (!IsValidPtr(c)) continue;
      for (auto* m = c->controlled_provinces.begin(); m != nullptr; m = m->next) {
        const province* d = vlib::ptr_list<province*>::value(m);
        if (!IsValidPtr(d)) continue;
        for (int32_t s = 0; s < province::kSlots; ++s) {
          if (d->GetSlotSettlementIndex(s) != type || d->GetSlotStatus(s) != 0 || d->GetSlotLevel(s) != 10) continue;
          if (++count == stop_at) return count;
        }
      }
    }
  }
  return count;
}

// ---- Build options ----

void EvalFacilityOptions(const castle* target, int32_t no_unique_check, std::map<const facility*, FacilityOption>& out,
                         const facility* only, int32_t mode) {
  namespace r = facility_reason;
  out.clear();
  if (!IsValidPtr(target)) return;
  const gundan* corps = target->corps.Get();
  if (!IsValidPtr(corps) || !IsValidPtr(corps->clan)) return;
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  std::vector<const facility*> types;
  if (IsValidPtr(only)) {
    types.push_back(only);
  } else {
    for (const facility* f : world->facility_table) {
      if (IsValidPtr(f)) types.push_back(f);
    }
  }
  const bool stopEarly = mode == 1 || mode == 2 || mode == 4;
  // Asked once per call, the first time a facility needs them.
  int32_t commerce = -1;
  int32_t yield = -1;
  int32_t builder = -1;
  int32_t openSite = -1;
  for (const facility* type : types) {
    FacilityOption option;
    auto fail = [&](int16_t bit) {
      option.available = 0;
      option.reasons = static_cast<int16_t>(option.reasons | bit);
    };
    auto stopped = [&] { return stopEarly && option.available == 0; };
    if (mode != 4 && IsCastleBesieged(target, 1) != 0) fail(r::kBesieged);
    const int32_t index = IndexOf(type);
    if (!stopped() && no_unique_check == 0 && index == kUniqueFacility) {
      for (int32_t s = 0; s < castle::kSlots; ++s) {
        if (target->slot_facility[s] == kUniqueFacility && target->slot_state[s] >= 2) {
          fail(r::kUniquePresent);
          break;
        }
      }
    }
    if (!stopped()) {
      const int32_t category = FacilityCategory(*type);
      const bool special = category >= 2 && category <= 4;
      const bool namesPolicy = IsValidPtr(world->GetSeisaku(FacilityPolicyIndex(*type)));
      const bool policyFail = (namesPolicy || index == kPolicyFacility) && IsFacilityAllowedByPolicy(target, type) == 0;
      const bool specialFail = special && IsFacilitySiteMet(target, type, 0) == 0;
      // A special requirement that holds stands in for a missing policy,
      // and a policy named stands in for a special requirement.
      if ((policyFail && !(special && !specialFail)) || (specialFail && !namesPolicy)) {
        if (policyFail) fail(r::kPolicyMissing);
        if (specialFail) fail(r::kSpecialNotMet);
      }
    }
    if (!stopped()) {
      const int32_t category = FacilityCategory(*type);
      if (category == 0) {
        if (commerce < 0) commerce = SumCommerce(target, 0);
        if (commerce < FacilityRequirement(*type, 0)) fail(r::kCommerceLow);
      } else if (category == 1) {
        if (yield < 0) yield = SumYield(target, 0);
        if (yield < FacilityRequirement(*type, 0)) fail(r::kYieldLow);
      }
    }
    if (!stopped() && mode != 2 && mode != 4) {
      if (builder < 0) builder = HasEligibleOfficerFor(target, mode != 1 ? 1 : 0, 0) ? 1 : 0;
      if (builder == 0) fail(r::kNoBuilder);
    }
    if (!stopped() && (mode == 0 || mode == 2)) {
      const int32_t cost = GetScriptParam1(136, FacilityCost(*type, 0));
      const int32_t funds = mode == 0 ? corps->funds_new : corps->funds_upgrade;
      if (funds < cost) {
        fail(r::kNoFunds);
        option.money_short = static_cast<int16_t>(cost - funds);
      }
    }
    if (!stopped() && mode == 0) {
      const int32_t need = CalcConstructionNeed(target, type, 0);
      if (corps->money < need) {
        fail(r::kNoWork);
        option.work_short = static_cast<int16_t>(need - corps->money);
      }
    }
    if (!stopped() && (mode == 0 || mode == 2)) {
      if (openSite < 0) {
        openSite = 0;
        for (int32_t s = 0; s < castle::kSlots; ++s) openSite = openSite != 0 || target->slot_state[s] == 1 ? 1 : 0;
      }
      // A missing site only adds its reason: the caller reads both.
      if (openSite == 0) option.reasons = static_cast<int16_t>(option.reasons | r::kNoOpenSite);
    }
    if (option.reasons == 0) {
      option.available = 1;
      option.reasons = r::kAvailable;
    }
    out[type] = option;
  }
}

void CollectPolicyScopes(std::vector<int32_t>& out, const castle* target, const daimyou* clan, const facility* type) {
  if (!IsValidPtr(target) || !IsValidPtr(clan) || !IsValidPtr(type)) return;
  const bool seventeen = IndexOf(type) == 17;
  if (clan->home_castle == target) {
    if (seventeen) out.push_back(85);
    out.push_back(89);
  }
  const gundan* corps = target->corps.Get();
  if (IsValidPtr(corps) && corps->leader != nullptr && IsClanLord(corps->leader)) {
    if (seventeen) out.push_back(86);
    out.push_back(90);
  }
  if (seventeen) out.push_back(87);
  out.push_back(91);
  if (IndexOf(type) == 38) out.push_back(70);
}

int32_t CalcFacilityMaxLevel(const castle* target, const facility* type) {
  if (!IsValidPtr(target) || type == nullptr) return 0;
  const daimyou* clan = target->GetOwnerClan();
  if (!IsValidPtr(clan) || clan->level_cap_enabled == 0) return 0;
  const uint32_t mask = FacilityAbilityMask(*type);
  const int32_t base = FacilityBaseLevel(*type);
  if (mask == 0) return base;
  int32_t best = INT32_MIN;
  for (int32_t i = 0; i < 4; ++i) {
    if ((mask & (1u << i)) == 0) continue;
    const int32_t g = GetGroupAbility(target, i);
    best = std::max(best, GetScriptParam2(694, GetScriptParam1(178, g), base));
  }
  return best;
}

// ---- Policy and class ----

int32_t GetPolicy(const castle* target) { return target != nullptr ? target->policy : 0; }

const char16_t* GetCastlePolicyName(int32_t policy) {
  static constexpr int32_t kTendencies[5] = {4, 0, 1, 2, 3};
  if (policy == 0) return GetStrDataText1(25399);
  if (policy < 1 || policy > 5) return GetStrDataText1(UINT32_MAX);
  CWorldDatabase* world = GetWorldDatabase();
  const tendency* record = world != nullptr ? world->GetTendency(kTendencies[policy - 1]) : nullptr;
  return record != nullptr ? record->GetName() : GetStrDataText1(UINT32_MAX);
}

void GetAllowedTendencies(const castle* target, int32_t out[4]) {
  std::fill(out, out + 4, 0);
  if (!IsValidPtr(target)) return;
  if (target->castle_class == 1) {
    out[0] = out[1] = out[2] = 1;
  } else if (target->castle_class == 2) {
    out[1] = out[2] = out[3] = 1;
  } else {
    out[3] = 1;
  }
}

// ---- Lord's-order slots ----

LordsOrderSlot* GetLordsOrderSlot(castle* target, int32_t n) {
  if (target == nullptr || static_cast<uint32_t>(n) >= static_cast<uint32_t>(castle::kOrderSlots)) return nullptr;
  return &target->lords_order_slots[n];
}

LordsOrderSlot* FindFreeOrderSlot(castle* target, int32_t extra) {
  if (target == nullptr) return nullptr;
  if (extra != 0) {
    for (int32_t n = 1; n < castle::kOrderSlots; ++n) {
      if (SlotFree(target->lords_order_slots[n])) return &target->lords_order_slots[n];
    }
    return nullptr;
  }
  return SlotFree(target->lords_order_slots[0]) ? &target->lords_order_slots[0] : nullptr;
}

LordsOrderSlot* OpenOwnOrder(castle* target, int32_t group, int32_t long_duration) {
  if (!IsValidPtr(target) || !WorldScreens().IsOwnOrderUnlocked()) return nullptr;
  LordsOrderSlot& slot = target->lords_order_slots[0];
  if (!SlotFree(slot) || !AreAllAreaDistrictsHeldByOwner(target)) return nullptr;
  const play_data* p = CurrentPlayData();
  const int32_t elapsed = p != nullptr ? p->dayCount : 0;
  const int32_t index = target->GetIndex();
  if (GetScriptParam1(194, group) < RandomFromKeys(100, 1, elapsed, index, 0, 0)) return nullptr;
  const int32_t days = RandomFromKeys(GetScriptParam(long_duration != 0 ? 195 : 201), 1, elapsed, index, 0, 0);
  const int32_t type = ChooseOrderType(target, nullptr, group);
  if (type < 0 || type > 49) return nullptr;
  slot.target = nullptr;
  slot.officer = nullptr;
  slot.order_type = static_cast<uint8_t>(type);
  slot.progress = -1;
  slot.date.FromDays(TodayDays() + days);
  return &slot;
}

bool GetMapPosition(const LordsOrderSlot* slot, float out[4]) {
  const lords_order* type = OrderType(slot);
  if (type == nullptr || !IsValidPtr(slot->target)) return false;
  int32_t at = 0;
  const int32_t kind = LordsOrderSettlementKind(*type);
  if (type->auto_flag != 0 && kind >= 0) {
    for (int32_t s = 0; s < province::kSlots; ++s) {
      if (slot->target->GetSlotSettlementIndex(s) == kind) {
        at = s;
        break;
      }
    }
  }
  return WorldMap().DistrictSlotPoint(slot->target->GetIndex(), at, out);
}

void SplitCandidates(const LordsOrderSlot* slot, vlib::ptr_list<bushou*>& a, vlib::ptr_list<bushou*>& b) {
  a.clear();
  b.clear();
  const lords_order* type = OrderType(slot);
  gundan* corps = slot != nullptr ? GetTargetCorps(*slot) : nullptr;
  if (type == nullptr || !IsValidPtr(corps)) return;
  const castle* control = GetTargetCastle(*slot);
  const bushou* castleLord = control != nullptr ? control->GetCastleLord() : nullptr;
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    const castle* at = vlib::ptr_list<castle*>::value(n);
    ForEachPlacedOfficer(at, 0, [&](bushou* officer) {
      if (!IsValidPtr(officer) || officer->corps.Get() != corps) return;
      const bool lord = officer == castleLord;
      if (!lord && IsValidPtr(officer->GetMainFief()) && !IsCorpsLeader(officer)) return;
      const bool toB = (type->group == 6 && lord) || !IsIdleRetainerInPostClasses0125(officer);
      (toB ? b : a).push_back(officer);
    });
  }
}

int32_t GetDrivingAbility(const LordsOrderSlot* slot, const bushou* officer) {
  const lords_order* type = OrderType(slot);
  if (type == nullptr) return 0;
  const int32_t ability = LordsOrderAbility(*type);
  int32_t values[4] = {0, 0, 0, 0};
  const castle* group = nullptr;
  if (IsValidPtr(officer)) {
    if (IsCastleLord(officer)) {
      group = officer->GetCastle();
    } else {
      for (int32_t i = 0; i < 4; ++i) values[i] = GetAbility(officer, i, 0);
      return Pick(values, ability);
    }
  } else {
    group = GetTargetAreaCastle(*slot);
  }
  for (int32_t i = 0; i < 4; ++i) values[i] = GetGroupAbility(group, i);
  return Pick(values, ability);
}

int32_t GetDailyProgress(const LordsOrderSlot* slot, const bushou* officer) {
  const lords_order* type = OrderType(slot);
  if (type == nullptr) return 0;
  if (IsValidPtr(officer)) return GetScriptParam1(192, GetDrivingAbility(slot, officer));
  if (type->group == 6) return GetScriptParam(1052);
  if (type->auto_flag == 0) return GetScriptParam1(191, GetDrivingAbility(slot, officer));
  return 0;
}

int32_t GetRemainingDays(const LordsOrderSlot* slot, const bushou* officer) {
  const lords_order* type = OrderType(slot);
  if (type == nullptr) return -1;
  const int32_t daily = GetDailyProgress(slot, officer);
  if (daily <= 0) return -1;
  const float left = static_cast<float>(std::max(0, LordsOrderWork(*type) - slot->progress));
  return static_cast<int32_t>(std::ceil(left / static_cast<float>(daily)));
}
