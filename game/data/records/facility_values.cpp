#include "game/data/records/facility_values.h"

#include <algorithm>

#include "game/base/object_ref.h"
#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_clock_steps.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/facility_works.h"
#include "game/data/records/group_abilities.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/province.h"
#include "game/data/records/province_values.h"
#include "game/data/records/castle_effects.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/rules_fields.h"

namespace {

constexpr int32_t kDurabilityEffect = 4;
constexpr int32_t kMaxDurability = 50'000;
constexpr int32_t kEffectValueParam = 651;
constexpr int32_t kLevelValueParam = 626;
constexpr int32_t kScoreParam = 673;
constexpr int32_t kWorkPowerParam = 175;
constexpr int32_t kOfficerWorkParam = 179;
constexpr int32_t kWorkEstimateParam = 687;
constexpr int32_t kPoliticsAbility = 3;
constexpr int32_t kWorkTraitCount = 48;
constexpr int32_t kBuildTraitCount = 19;
constexpr uint32_t kAllMainUiParts = 4095;
constexpr int32_t kCameraMs = 500;
constexpr int32_t kConfirmMs = 200;
constexpr int32_t kShowMs = 2000;
constexpr int32_t kWorkTutorial = 18;
constexpr int32_t kWorkCategory = 14;
constexpr int32_t kSlotEffect = 126;
constexpr int32_t kSlotSound = 163;

// The clan bonus that goes with an effect of a facility: facility 1 with
// effect 1, 8 with 0, 14 with 14 and 38 with 20.
int32_t EffectBonus(const daimyou* clan, int32_t facilityIndex, int32_t effect) {
  static constexpr int32_t kPairs[4][2] = {{1, 1}, {8, 0}, {14, 14}, {38, 20}};
  for (int32_t i = 0; i < 4; ++i) {
    if (kPairs[i][0] == facilityIndex && kPairs[i][1] == effect) return clan->facility_effect_bonus[i];
  }
  return 0;
}

bool Owned(const castle* target) { return target != nullptr && target->IsValid(); }

const facility* FacilityAt(int32_t index) {
  CWorldDatabase* world = GetWorldDatabase();
  const facility* type = world != nullptr ? world->GetFacility(index) : nullptr;
  return IsValidPtr(type) ? type : nullptr;
}

int32_t DurabilityOf(const facility* type, const gundan* corps, int32_t level) {
  return CalcEffectValue(type, corps, kDurabilityEffect, level);
}

bool Named(uint32_t mask, int32_t slot) { return (mask & (1u << slot)) != 0; }

bool IsUsed(int16_t state) { return state != -1 && state != 0; }

// The player sees his own corps' works finish on the map.
bool ShowsWorkOnMap(const castle* target) {
  CWorldDatabase* world = GetWorldDatabase();
  const play_data* play = world != nullptr ? world->play_data : nullptr;
  if (play == nullptr || GetPlayerRefTarget(*play) != target->corps.Get()) return false;
  return TestCategoryBit(play, 2) && !TestCategoryBit(play, 14);
}

}  // namespace

int32_t GetFigure(const facility* type, int32_t effect, int32_t entry) {
  if (type == nullptr || static_cast<uint32_t>(effect) >= 3 || static_cast<uint32_t>(entry) >= 5) return 0;
  return type->values15[effect * 5 + entry];
}

int32_t CalcEffectValue(const facility* type, const gundan* corps, int32_t effect, int32_t level) {
  if (!IsValidPtr(type) || !IsValidPtr(corps) || !IsValidPtr(corps->clan) || effect == -1) return 0;
  int32_t sum = 0;
  for (int32_t i = 0; i < 3; ++i) {
    if (FacilityEffectId(*type, i) == effect) sum += GetFigure(type, i, level);
  }
  return GetScriptParam2(kEffectValueParam, sum, EffectBonus(corps->clan, IndexOf(type), effect));
}

int32_t CalcFacilityLevelValue(const castle* target, const facility* type, int32_t level) {
  if (!Owned(target) || !IsValidPtr(type) || static_cast<uint32_t>(level) > 4) return 0;
  const daimyou* clan = target->GetOwnerClan();
  int32_t bonus = 0;
  if (IsValidPtr(clan)) {
    const int32_t index = IndexOf(type);
    if (index == 17) bonus = clan->facility17_bonus;
    if (index == 37 || index == 38) bonus = clan->facility37_38_bonus;
  }
  return GetScriptParam2(kLevelValueParam, type->values_c[level], bonus);
}

int32_t CalcFacilityScore(const castle* target) {
  if (!Owned(target)) return 0;
  int32_t farms = 0;
  int32_t others = 0;
  for (auto* n = target->controlled_provinces.begin(); n != nullptr; n = n->next) {
    const province* district = vlib::ptr_list<province*>::value(n);
    if (!IsValidPtr(district) || district->home_castle != target) continue;
    for (int32_t s = 0; s < province::kSlots; ++s) {
      if (district->GetSlotStatus(s) != 0) continue;
      const int32_t kind = district->GetSlotSettlementIndex(s);
      if (kind == 0 || kind == 1) ++farms;
      if (kind == 5 || kind == 6) ++others;
    }
  }
  int32_t used = 0;
  for (int32_t s = 0; s < castle::kSlots; ++s) used += IsUsed(target->slot_state[s]) ? 1 : 0;
  return GetScriptParam3(kScoreParam, farms, used, others);
}

// ---- Work power ----

int32_t CalcGroupWorkPower(const vlib::ptr_list<bushou*>& officers, int32_t ability, int32_t mode, int32_t flag) {
  if (officers.empty() || static_cast<uint32_t>(ability) > 3 || static_cast<uint32_t>(mode) > 2) return 0;
  int32_t sum = 0;
  const daimyou* clan = nullptr;
  for (auto* n = officers.begin(); n != nullptr; n = n->next) {
    bushou* officer = vlib::ptr_list<bushou*>::value(n);
    if (!IsValidPtr(officer)) continue;
    GroupRequest request;
    request.head = officer;
    std::fill(std::begin(request.wanted), std::end(request.wanted), 0);
    request.wanted[ability] = 1;
    uint8_t group[4] = {};
    CalcGroup(request, group, nullptr);
    // A castle lord's counts are those of his castle.
    ObjectRef ref;
    castle* seat = officer->GetCastle();
    if (IsCastleLord(officer) && seat != nullptr) {
      ref.SetCastle(seat);
    } else {
      ref.SetOfficer(officer);
    }
    int32_t count = CountInRefRange(ref, kWorkTraitCount, 0);
    if (mode == 0) count += CountInRefRange(ref, kBuildTraitCount, 0);
    sum += GetScriptParam2(kOfficerWorkParam, group[ability], count);
    if (clan == nullptr && IsValidPtr(officer->GetClan())) clan = officer->GetClan();
  }
  int32_t bonus = 0;
  int32_t members = 0;
  if (flag != 0) {
    members = CountMembersOnMission(vlib::ptr_list<bushou*>::value(officers.begin()));
    bonus = IsValidPtr(clan) ? clan->work_bonus : 0;
  }
  return GetScriptParamV3(kWorkPowerParam, sum, bonus, flag, members);
}

int32_t CalcWorkPower(bushou* officer, int32_t ability, int32_t mode, int32_t flag) {
  vlib::ptr_list<bushou*> one;
  one.push_back(officer);
  return CalcGroupWorkPower(one, ability, mode, flag);
}

int32_t CalcFacilityWorkEstimate(int32_t value, const vlib::ptr_list<bushou*>& officers, int32_t flag) {
  const int32_t power = CalcGroupWorkPower(officers, kPoliticsAbility, 0, flag);
  return GetScriptParam3(kWorkEstimateParam, value, power, flag);
}

int32_t EstimateFacilityWork(const castle* target, const facility* type, const vlib::ptr_list<bushou*>& officers,
                             int32_t level, int32_t flag, int32_t useOne) {
  (void)target;
  int32_t value = 1;
  if (useOne == 0) value = type != nullptr && static_cast<uint32_t>(level) <= 4 ? type->values_d[level] : 0;
  return CalcFacilityWorkEstimate(value, officers, flag);
}

int32_t EstimateFacilityWork(const castle* target, const facility* type, int32_t level, int32_t flag,
                             int32_t useOne) {
  vlib::ptr_list<bushou*> none;
  return EstimateFacilityWork(target, type, none, level, flag, useOne);
}

// ---- Policy ----

int32_t GetEffectivePolicy(const castle* target) {
  if (!Owned(target)) return 0;
  const daimyou* clan = target->GetOwnerClan();
  if (!IsValidPtr(clan)) return 0;
  const int32_t policy = target->policy;
  return policy >= 2 && policy <= 5 && clan->policy_points == 0 ? 1 : policy;
}

int32_t ResetPolicy(castle* target) {
  if (!Owned(target) || target->policy == 0) return 0;
  target->policy = 0;
  if (IsValidPtr(target->corps.Get())) RunMonthlyCorpsStock();
  CWorldDatabase* world = GetWorldDatabase();
  province* seat = world != nullptr ? world->GetProvince(target->province_index) : nullptr;
  if (seat != nullptr) {
    for (int32_t entry = 0; entry < 3; ++entry) {
      const int32_t task = GetSlotByte(seat, entry);
      if (task == 6 || task == 20) {
        ResetAssignment(seat, 0, 0, 0);
        break;
      }
    }
  }
  return 1;
}

// ---- Works ----

float* GetSlotMapPosition(float out[4], const castle* target, int32_t slot) {
  if (!Owned(target) || static_cast<uint32_t>(slot) >= castle::kSlots) return out;
  CWorldDatabase* world = GetWorldDatabase();
  const province* seat = world != nullptr ? world->GetProvince(target->province_index) : nullptr;
  if (seat == nullptr) return out;
  WorldMap().DistrictSlotPoint(seat->GetIndex(), slot, out);
  return out;
}

void CompleteFacilityWork(castle* target, const facility* type, uint32_t mask, int32_t upgrade, int32_t keep) {
  if (!Owned(target) || !IsValidPtr(type)) return;
  if (mask == 0) {
    for (int32_t s = 0; s < castle::kSlots && mask == 0; ++s) {
      if (IsUsed(target->slot_state[s])) mask = 1u << s;
    }
    if (mask == 0) return;
  }
  for (int32_t s = 0; s < castle::kSlots; ++s) {
    if (Named(mask, s) && !IsUsed(target->slot_state[s])) return;
  }
  const gundan* corps = target->corps.Get();
  int32_t level = -1;
  int32_t old = 0;
  for (int32_t s = 0; s < castle::kSlots; ++s) {
    if (!Named(mask, s) || (target->slot_state[s] != 3 && target->slot_state[s] != 4)) continue;
    const facility* standing = FacilityAt(target->slot_facility[s]);
    if (standing == nullptr) continue;
    if (level < 0) level = target->slot_level[s];
    old += DurabilityOf(standing, corps, level);
  }
  int32_t next = 0;
  if (level >= 0 && level <= 4) {
    if (upgrade != 0) {
      next = level + 1;
    } else if (keep != 0) {
      next = level;
    }
  }
  const int32_t gain = std::max(0, DurabilityOf(type, corps, next) - old);

  const int32_t index = IndexOf(type);
  int32_t lead = -1;
  for (int32_t s = 0; s < castle::kSlots; ++s) {
    if (!Named(mask, s)) continue;
    if (lead < 0) lead = s;
    if (index >= -1 && index <= 49) target->SetSlotFacility(s, index);
    target->SetSlotState(s, 3);
    int32_t slotLevel = target->slot_level[s];
    if (upgrade != 0) {
      if (slotLevel < type->max_level && slotLevel + 1 <= 4) ++slotLevel;
    } else if (keep == 0) {
      slotLevel = 0;
    }
    if (slotLevel != target->slot_level[s]) {
      target->InvalidateProvinceCaches();
      target->slot_level[s] = static_cast<int8_t>(slotLevel);
    }
  }

  const bool shown = ShowsWorkOnMap(target);
  bool cameraMoved = false;
  if (shown) {
    WorldScreens().CloseParts(kAllMainUiParts);
    float point[4] = {0, 0, 0, 1};
    GetSlotMapPosition(point, target, lead);
    cameraMoved = WorldScreens().MoveCameraTo(point, kCameraMs);
    if (cameraMoved) WorldScreens().ShowConfirmWindow(kConfirmMs);
  }
  WorldMap().RefreshHighlight();
  const daimyou* clan = target->GetOwnerClan();
  const CWorldDatabase* world = GetWorldDatabase();
  const bushou* player = world != nullptr && world->play_data != nullptr ? world->play_data->player : nullptr;
  if (keep == 0 && IsValidPtr(clan) && player != nullptr && clan->lord == player) {
    PlaySlotEffect(target, lead, kSlotEffect, kSlotSound);
  }
  if (shown) {
    WorldScreens().Pause(kShowMs);
    WorldScreens().ShowTutorialPopUp(kWorkTutorial);
    if (cameraMoved) WorldScreens().MoveCameraBack(kCameraMs);
    WorldScreens().OpenParts(kAllMainUiParts);
    WorldAi().AnnounceCategory(kWorkCategory, 1);
  }
  RefreshFacilityEffects(target, type);
  if (gain > 0) {
    const int32_t maximum = target->CalcMaxDurability();
    // A castle without a maximum (no owning clan) has no cap but the
    // field's own bound; -1 must never be stored as 65,535.
    const int32_t cap = maximum < 0 ? kMaxDurability : maximum;
    target->durability = static_cast<uint16_t>(std::min(cap, target->durability + gain));
  }
  ReevaluateCastle(target);
  WorldMap().RefreshHighlight();
}
