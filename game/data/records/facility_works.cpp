#include "game/data/records/facility_works.h"

#include <algorithm>

#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/castle_facilities.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/rules_fields.h"

namespace {

constexpr int32_t kPolicyFacility = 37;
constexpr int32_t kPolicyBlockEffect = 70;
constexpr int32_t kEffectTypes = 50;
constexpr int32_t kMaxStock = 1000;
constexpr int32_t kSlotEffect = 262;
constexpr int32_t kSlotSound = 157;

const seisaku* RequiredPolicy(const facility& type) {
  CWorldDatabase* world = GetWorldDatabase();
  const seisaku* policy = world != nullptr ? world->GetSeisaku(FacilityPolicyIndex(type)) : nullptr;
  return IsValidPtr(policy) ? policy : nullptr;
}

bool Contains(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

const facility* FacilityAt(int32_t index) {
  CWorldDatabase* world = GetWorldDatabase();
  const facility* type = world != nullptr ? world->GetFacility(index) : nullptr;
  return IsValidPtr(type) ? type : nullptr;
}

// The castle is in play: valid and its corps alive.
bool Live(const castle* target) { return IsValidPtr(target) && target->corps.Get() != nullptr; }

void RefreshAllEntries(castle* target) {
  for (int32_t t = 0; t < kEffectTypes; ++t) target->effect_totals[t] = GetFacilityEffect(target, t, 0);
}

}  // namespace

// ---- Policy and site ----

int32_t SumSettlements(const castle* target, int32_t kind, int32_t levelTenOnly) {
  if (!IsValidPtr(target)) return 0;
  int32_t sum = 0;
  for (auto* n = target->controlled_provinces.begin(); n != nullptr; n = n->next) {
    const province* district = vlib::ptr_list<province*>::value(n);
    if (!IsValidPtr(district) || district->home_castle != target) continue;
    for (int32_t s = 0; s < province::kSlots; ++s) {
      if (district->GetSlotSettlementIndex(s) != kind || district->GetSlotStatus(s) != 0) continue;
      if (levelTenOnly == 0 || district->GetSlotLevel(s) == 10) ++sum;
    }
  }
  return sum;
}

int32_t IsFacilitySiteMet(const castle* target, const facility* type, int32_t level) {
  if (!IsValidPtr(target) || !IsValidPtr(type) || static_cast<uint32_t>(level) > 4) return 0;
  const int32_t need = FacilityRequirement(*type, level);
  int32_t have = 0;
  switch (FacilityCategory(*type)) {
    case 0: have = SumCommerce(target, 0); break;
    case 1: have = SumYield(target, 0); break;
    case 2: have = SumSettlements(target, 8, 0); break;
    case 3: have = SumSettlements(target, 7, 0); break;
    case 4: have = SumSettlements(target, 4, 0) + SumSettlements(target, 3, 0); break;
    default: return 0;
  }
  return have >= need ? 1 : 0;
}

int32_t HasNoRequiredPolicy(const facility* type) {
  return IsValidPtr(type) && RequiredPolicy(*type) == nullptr ? 1 : 0;
}

int32_t GetFacilityUnlockTier(const facility* type, const castle* target, int32_t exact) {
  if (!IsValidPtr(type) || !IsValidPtr(target)) return -1;
  const seisaku* policy = RequiredPolicy(*type);
  const daimyou* owner = target->GetOwnerClan();
  if (policy == nullptr || !IsValidPtr(owner)) return -1;
  std::vector<int32_t> scopes;
  CollectPolicyScopes(scopes, target, owner, type);
  for (int32_t tier = 0; tier < 5; ++tier) {
    for (int32_t j = 0; j < 4; ++j) {
      const seisaku::Level& level = policy->levels[tier];
      if (Contains(scopes, level.effect[j]) && level.value[j] > 0) return exact != 0 ? tier : tier + 1;
    }
  }
  return -1;
}

int32_t IsFacilityAllowedByPolicy(const castle* target, const facility* type) {
  if (!IsValidPtr(target) || !IsValidPtr(type)) return 0;
  const daimyou* owner = target->GetOwnerClan();
  if (!IsValidPtr(owner)) return 0;
  if (IndexOf(type) == kPolicyFacility) return GetPolicyEffect(owner, kPolicyBlockEffect, nullptr) != 0 ? 0 : 1;
  const seisaku* policy = RequiredPolicy(*type);
  if (policy == nullptr) return 1;
  const int32_t level = GetPolicyLevel(owner, policy);
  if (static_cast<uint32_t>(level) > 4) return 0;
  std::vector<int32_t> scopes;
  CollectPolicyScopes(scopes, target, owner, type);
  for (int32_t j = 0; j < 4; ++j) {
    const int32_t effect = policy->levels[level].effect[j];
    if (effect > 499 || !Contains(scopes, effect) || effect > 133) continue;
    if (GetPolicyEffect(owner, effect, nullptr) > 0) return 1;
  }
  return 0;
}

int32_t IsFacilityIndexAllowedByPolicy(const castle* target, int32_t index) {
  return IsFacilityAllowedByPolicy(target, FacilityAt(index));
}

// ---- Slots ----

void ClearFacilitySlots(castle* target, uint32_t mask, int32_t notify) {
  if (target == nullptr) return;
  std::vector<int32_t> effects;
  bool lordEffects = false;
  int32_t first = -1;
  for (int32_t s = 0; s < castle::kSlots; ++s) {
    if (mask != 0 && (mask & (1u << s)) == 0) continue;
    if (target->slot_state[s] == -1 || target->slot_state[s] == 0) continue;
    if (target->slot_state[s] > 1) {
      if (const facility* type = FacilityAt(target->slot_facility[s])) {
        for (int32_t i = 0; i < 3; ++i) {
          const int32_t e = FacilityEffectId(*type, i);
          if (e < 0 || e >= kEffectTypes) continue;
          if (!Contains(effects, e)) effects.push_back(e);
          lordEffects = lordEffects || (e >= 8 && e <= 10);
        }
      }
    }
    if (target->slot_facility[s] != -1 || target->slot_level[s] != 0) target->InvalidateProvinceCaches();
    target->slot_state[s] = 1;
    target->slot_facility[s] = -1;
    target->slot_level[s] = 0;
    if (first < 0) first = s;
  }
  if (notify != 0 && first >= 0) PlaySlotEffect(target, first, kSlotEffect, kSlotSound);
  CWorldDatabase* world = GetWorldDatabase();
  if (world != nullptr) WorldScreens().TellCastleMarkers(world->GetProvince(target->province_index));
  if (Live(target)) {
    RefreshEffectCache(target, effects);
    const daimyou* owner = target->GetOwnerClan();
    if (lordEffects && IsValidPtr(owner) && IsValidPtr(owner->lord)) {
      RefreshEffectCache(owner->lord->GetCastle(), effects);
    }
  }
  ReevaluateCastle(target);
}

// ---- Corps stock ----

void ChangeCorpsStock(gundan* corps, int32_t amount, int32_t add, int32_t) {
  if (corps == nullptr) return;
  int32_t next = add != 0 ? corps->stock + amount : corps->stock - amount;
  next = std::max(0, std::min(next, static_cast<int32_t>(corps->stock_cap)));
  if (next <= kMaxStock) corps->stock = static_cast<uint16_t>(next);
}

// ---- Effect caches ----

void RefreshEffectCache(castle* target, const std::vector<int32_t>& effects) {
  if (!IsValidPtr(target) || effects.empty()) return;
  for (int32_t t : effects) {
    if (static_cast<uint32_t>(t) < static_cast<uint32_t>(kEffectTypes)) {
      target->effect_totals[t] = GetFacilityEffect(target, t, 0);
    }
  }
}

void RefreshFacilityEffects(castle* target, const facility* type) {
  if (!IsValidPtr(target) || !IsValidPtr(type)) return;
  std::vector<int32_t> effects;
  bool homeEffects = false;
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t e = FacilityEffectId(*type, i);
    if (static_cast<uint32_t>(e) >= static_cast<uint32_t>(kEffectTypes)) continue;
    effects.push_back(e);
    homeEffects = homeEffects || (e >= 8 && e <= 10);
  }
  if (!Live(target)) return;
  RefreshEffectCache(target, effects);
  const daimyou* owner = target->GetOwnerClan();
  if (homeEffects && IsValidPtr(owner)) RefreshEffectCache(owner->home_castle, effects);
}

void RefreshAllEffectCaches() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (castle* c : world->castle_table) {
    if (Live(c)) RefreshAllEntries(c);
  }
}

void RefreshEffectCaches(daimyou* clan) {
  if (!IsValidPtr(clan)) return;
  for (const WeakRef<gundan>& entry : clan->corps_list) {
    const gundan* corps = entry.Get();
    if (corps == nullptr) continue;
    for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
      castle* c = vlib::ptr_list<castle*>::value(n);
      if (Live(c)) RefreshAllEntries(c);
    }
  }
}
