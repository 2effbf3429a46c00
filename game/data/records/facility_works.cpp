#include "game/data/records/facility_works.h"

#include <algorithm>
#include <climits>
#include <map>

#include "game/data/database/log_data.h"
#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/castle_facilities.h"
#include "game/data/records/castle_siege.h"
#include "game/data/records/command_checks.h"
#include "game/data/records/corps_headquarters.h"
#include "game/data/records/facility_values.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/player_predicates.h"
#include "game/data/records/province.h"
#include "game/data/records/record_services.h"
#include "game/data/records/castle_effects.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/rules_fields.h"
#include "game/system/msg_tag_expander.h"

namespace {

constexpr int32_t kPolicyFacility = 37;
constexpr int32_t kPolicyBlockEffect = 70;
constexpr int32_t kEffectTypes = 50;
constexpr int32_t kMaxStock = 1000;
constexpr int32_t kSlotEffect = 262;
constexpr int32_t kSlotSound = 157;
constexpr int32_t kConstructionDuty = 1;
constexpr int32_t kSlotBuilt = 3;

// Why a work ended, for the player's log: the castle changed hands (or the
// work was ended outright), the castle is besieged, the work stopped.
int32_t WorkEndLogKind(int32_t outcome) {
  switch (outcome) {
    case 1:
      return 168;
    case 3:
      return 170;
    case 4:
      return 171;
    default:
      return 172;
  }
}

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

void RecomputeCastleRuleValues(castle* target) {
  if (Live(target)) RefreshAllEntries(target);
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

// ---- Slot checks ----

namespace {

bool WorkInProgress(int16_t state) { return state == 2 || state == 4; }

// The site category's reason bit (categories 2-4).
int32_t SiteBit(int32_t category) { return category == 2 ? 0x200 : category == 3 ? 0x400 : 0x800; }

}  // namespace

int32_t CheckFacilitySlot(const castle* target, uint32_t mask, int32_t* reasons, int32_t mode, const gundan* other,
                          int32_t* missingTreasury, int32_t* missingStock) {
  if (reasons != nullptr) *reasons = 0;
  if (missingTreasury != nullptr) *missingTreasury = 0;
  if (missingStock != nullptr) *missingStock = 0;
  if (!IsValidPtr(target)) return 0;
  const gundan* corps = target->corps.Get();
  const daimyou* owner = target->GetOwnerClan();
  if (!IsValidPtr(corps) || !IsValidPtr(owner)) return 0;

  int32_t slot = -1;
  for (int32_t s = 0; s < castle::kSlots && slot < 0; ++s) {
    if ((mask & (1u << s)) != 0) slot = s;
  }
  const facility* type = nullptr;
  int32_t level = 0;
  int32_t state = 1;
  if (slot >= 0) {
    state = target->slot_state[slot];
    level = target->slot_level[slot];
    if (state >= 2) type = FacilityAt(target->slot_facility[slot]);
  }
  const int32_t next = level < 4 ? level + 1 : 4;
  const int32_t stockCost = type != nullptr ? GetScriptParam2(136, FacilityCost(*type, next), 0) : 0;
  const int32_t treasuryCost = type != nullptr ? CalcFacilityLevelValue(target, type, next) : 0;
  const bool director = mode == 2 || HasEligibleOfficerFor(target, mode == 0 ? 1 : 0, 0);

  int32_t bits = 0;
  if (type == nullptr || state == 2) bits |= 0x2;
  for (int32_t s = 0; s < castle::kSlots; ++s) {
    if (WorkInProgress(target->slot_state[s])) bits |= 0x8000;
  }
  if (other != nullptr && other->clan != owner) bits |= 0x2000;
  if (IsValidPtr(other) && other->clan == owner && other != corps) bits |= 0x4000;
  if (IsCastleBesieged(target, 1) != 0) bits |= 0x1000;
  if (type != nullptr) {
    const bool namesPolicy = RequiredPolicy(*type) != nullptr;
    const int32_t category = FacilityCategory(*type);
    const bool policyRan = namesPolicy || IndexOf(type) == kPolicyFacility;
    const bool policyFailed = policyRan && IsFacilityAllowedByPolicy(target, type) == 0;
    const bool siteRan = category >= 2 && category <= 4;
    const bool siteFailed = siteRan && IsFacilitySiteMet(target, type, 0) == 0;
    if (policyFailed) {
      bits |= 0x4;
      if (siteFailed) bits |= SiteBit(category);
    } else if (siteFailed && !namesPolicy) {
      bits |= SiteBit(category);
    }
    const int32_t limit = mode == 1 ? CalcFacilityMaxLevel(target, type) : type->max_level;
    if (level >= limit) bits |= 0x8;
    if (category == 0 && SumCommerce(target, 0) < FacilityRequirement(*type, next)) bits |= 0x10;
    if (category == 1 && SumYield(target, 0) < FacilityRequirement(*type, next)) bits |= 0x20;
  }
  if (!director) bits |= 0x40;
  const int32_t stockHeld = mode == 0 ? corps->stock : mode == 2 ? corps->stock_cap : INT32_MAX;
  if (stockHeld < stockCost) {
    bits |= 0x80;
    if (missingStock != nullptr) *missingStock = stockCost - stockHeld;
  }
  int32_t result = 0;
  if (corps->money < treasuryCost) {
    bits |= 0x100;
    if (missingTreasury != nullptr) *missingTreasury = treasuryCost - corps->money;
  } else if (bits == 0) {
    bits = 0x1;
    result = 1;
  }
  if (reasons != nullptr) *reasons = bits;
  return result;
}

int32_t CheckCastleWorks(castle* target, gundan* corps, int32_t skip, int32_t* reason, int32_t* refused, int32_t mode,
                         int32_t skipOfficer, const vlib::ptr_list<bushou*>* officers) {
  int32_t dummyReason = 0;
  int32_t dummyRefused = 0;
  if (reason == nullptr) reason = &dummyReason;
  if (refused == nullptr) refused = &dummyRefused;
  *reason = *refused = 0;
  if (!IsValidPtr(target) || !IsValidPtr(corps)) return 0;
  const daimyou* owner = target->GetOwnerClan();
  CWorldDatabase* world = GetWorldDatabase();
  const province* seat = world != nullptr ? world->GetProvince(target->province_index) : nullptr;
  const gundan* own = target->corps.Get();
  if (!IsValidPtr(owner) || !IsValidPtr(seat) || !IsValidPtr(own)) return 0;
  auto refuse = [&](int32_t why) {
    *reason = why;
    *refused = 1;
    return 0;
  };
  if (corps->clan != owner) return refuse(1);
  if (corps != own) return refuse(2);
  if (IsCastleBesieged(target, 1) != 0) return refuse(3);
  if (skip == 0) {
    for (int32_t s = 0; s < castle::kSlots; ++s) {
      if (!WorkInProgress(target->slot_state[s])) continue;
      *reason = 4;
      *refused = owner->work_counter > 0 && WorldScreens().CanTakeOverWork(target, corps) ? 1 : 0;
      return 0;
    }
  }
  if (skipOfficer == 0 && mode != 2) {
    bool director = false;
    if (officers != nullptr) {
      for (auto* n = officers->begin(); n != nullptr && !director; n = n->next) {
        const bushou* officer = vlib::ptr_list<bushou*>::value(n);
        director = IsValidPtr(officer) && officer->corps.Get() == own;
      }
    } else {
      director = HasEligibleOfficerFor(target, mode != 1 ? 1 : 0, 0);
    }
    if (!director) return refuse(5);
  }
  if (skip == 0 && skipOfficer == 0) {
    bool slotPassed = false;
    for (int32_t s = 0; s < castle::kSlots; ++s) {
      slotPassed = CheckFacilitySlot(target, 1u << s, nullptr, mode, corps, nullptr, nullptr) != 0 || slotPassed;
    }
    std::map<const facility*, FacilityOption> options;
    EvalFacilityOptions(target, 0, options, nullptr, mode);
    const bool candidate = std::any_of(options.begin(), options.end(),
                                       [](const auto& entry) { return entry.second.available != 0; });
    if (candidate) {
      if (!slotPassed) *reason = 8;
      *refused = slotPassed ? 1 : 0;
      return 1;
    }
    if (slotPassed) {
      *reason = 9;
      return 1;
    }
    *reason = 6;
    *refused = 1;
    return 0;
  }
  *refused = 1;
  return 1;
}

void DowngradeFacilitySlots(castle* target, const std::vector<int32_t>& slots, std::vector<int32_t>& cleared,
                            std::vector<int32_t>& lowered) {
  if (!IsValidPtr(target) || slots.empty()) return;
  cleared.clear();
  lowered.clear();
  int32_t firstLowered = -1;
  for (int32_t slot : slots) {
    if (static_cast<uint32_t>(slot) >= castle::kSlots) continue;
    const int32_t state = target->slot_state[slot];
    const int32_t type = target->slot_facility[slot];
    const int32_t level = target->slot_level[slot];
    if (state < 2 || state > 4 || type < 0 || type > 49 || level > 4) continue;
    ninmu* work = nullptr;
    for (const auto* duties : {&target->duties1, &target->duties2}) {
      for (const WeakRef<ninmu>& entry : *duties) {
        ninmu* duty = entry.Get();
        if (work != nullptr || !IsValidPtr(duty) || duty->GetSubtype() != 1) continue;
        const auto* c = static_cast<const ninmu_construction*>(duty);
        if (c->castle_index == target->GetIndex() && (c->slot_mask & (1u << slot)) != 0 && c->facility_index == type) {
          work = duty;
        }
      }
    }
    if (work != nullptr) {
      AbortDuty(work, 1, 1, 0, 1);
    } else if (state == 2 || state == 4) {
      continue;
    }
    if (level > 0) {
      target->InvalidateProvinceCaches();
      target->slot_level[slot] = static_cast<int8_t>(level - 1);
      lowered.push_back(type);
      if (firstLowered < 0) firstLowered = slot;
    } else {
      ClearFacilitySlots(target, 1u << slot, 1);
      cleared.push_back(type);
    }
  }
  if (cleared.empty() && !lowered.empty() && firstLowered > 0) PlaySlotEffect(target, firstLowered, kSlotEffect, kSlotSound);
}

// ---- Construction duties ----

int32_t CompleteConstructionDuties(ninmu* duty, int32_t quiet, int32_t a, int32_t b, int32_t apply) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return 0;
  // The duties whose work ends now with how it ends, in the pool's order.
  std::map<int32_t, std::pair<ninmu*, int32_t>> ending;
  auto test = [&](ninmu* candidate) {
    int32_t state = 0;
    // A work already closed waits for the pool to take it back.
    if (IsValidPtr(candidate) && candidate->ended == 0 && candidate->GetSubtype() == kConstructionDuty &&
        CheckWorkOutcome(candidate, &state, a, b)) {
      ending[candidate->pool_index] = {candidate, state};
    }
  };
  if (duty != nullptr) {
    test(duty);
  } else if (world->duty_pool != nullptr) {
    for (ninmu* candidate : world->duty_pool->Live()) test(candidate);
  }
  if (ending.empty()) return 0;
  for (const auto& [index, entry] : ending) {
    auto* work = static_cast<ninmu_construction*>(entry.first);
    castle* target = world->GetCastle(work->castle_index);
    const facility* type = world->GetFacility(work->facility_index);
    gundan* corps = work->GetCorps();
    if (!IsValidPtr(target) || !IsValidPtr(type) || !IsValidPtr(corps)) continue;
    if (quiet == 0 && IsPlayerCorps(corps)) {
      MsgArgs args;
      args.objects[0] = target;
      args.texts[0] = type->GetName();
      const int32_t at[2] = {target->map_location.x, target->map_location.y};
      bushou* first = work->members.empty() ? nullptr : vlib::ptr_list<bushou*>::value(work->members.begin());
      AddLogDataAt(WorkEndLogKind(entry.second), args, at, first, nullptr);
    }
    if (IsLedByPlayer(corps)) WorldScreens().RemoveDutyMarker(work, 0);
    if (duty == nullptr || apply != 0) {
      if (work->is_upgrade != 0) {
        for (int32_t i = 0; i < castle::kSlots; ++i) {
          if ((work->slot_mask >> i & 1u) != 0) target->SetSlotState(i, kSlotBuilt);
        }
      } else {
        ClearFacilitySlots(target, work->slot_mask, 0);
      }
      work->Abort();
      work->Finish();
    }
  }
  return 1;
}
