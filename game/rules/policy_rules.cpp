#include "game/rules/policy_rules.h"

#include <algorithm>
#include <vector>

#include "game/base/temp_string_ring.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_facilities.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/group_abilities.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/policy_effects.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/world_access.h"
#include "game/system/message_tables.h"
#include "game/system/text_format.h"

namespace {

constexpr int32_t kCostParam = 687;
constexpr int32_t kOfficersParam = 657;
constexpr int32_t kUpkeepParam = 644;

bool Alive(const CWorldObject* object) { return IsValidPtr(object); }

int32_t CurrentDay() {
  const play_data* play = CurrentPlayData();
  return play != nullptr ? play->current_date.day : 1;
}

// The sum of a castle value (a facility effect total) over the clan's
// castles.
int32_t SumClanCastleValue(const daimyou* clan, int32_t value) {
  int32_t sum = 0;
  for (const WeakRef<gundan>& entry : clan->corps_list) {
    const gundan* corps = entry.Get();
    if (corps == nullptr) continue;
    for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
      const castle* held = vlib::ptr_list<castle*>::value(n);
      if (IsValidCastle(held)) sum += GetFacilityEffect(held, value, 1);
    }
  }
  return sum;
}

// A held policy's next level while it is enacted or raised, capped at its
// maximum level.
int32_t PricedLevel(const daimyou* clan, const seisaku* policy) {
  const int32_t current = GetPolicyLevel(clan, policy);
  const int32_t state = GetPolicyState(clan, policy);
  if (state != 0 && state != 5) return std::min(current + 1, GetMaxLevel(policy));
  return current;
}

// Level as given below 5, else the clan's current level.
int32_t LevelOrCurrent(const seisaku* policy, const daimyou* clan, int32_t level) {
  return level < 5 ? level : GetPolicyLevel(clan, policy);
}

const char16_t* Format(const char16_t* format, const FormatArg* args, int32_t count) {
  char16_t* out = TempStringRing::GetInstance().NextWide();
  FormatTextChecked(out, TempStringRing::kWideChars * static_cast<int32_t>(sizeof(char16_t)), format, args, count);
  return out;
}

}  // namespace

int32_t EnactCost(const seisaku* policy, const daimyou* clan, const vlib::ptr_list<bushou*>* officers, int32_t level) {
  if (!Alive(policy) || GetPolicyGroupCostBase(policy, 0) == -1) return 0;
  const bool haveOfficers = officers != nullptr && !officers->empty();
  const daimyou* who = clan;
  if (haveOfficers) {
    const bushou* first = vlib::ptr_list<bushou*>::value(officers->begin());
    const daimyou* theirs = Alive(first) ? first->GetClan() : nullptr;
    if (clan != nullptr && theirs != clan) return 0;
    who = theirs;
  } else if (officers != nullptr && clan == nullptr) {
    return 0;
  }
  if (who == nullptr) return 0;
  if (level > 4) level = PricedLevel(who, policy);
  const int32_t base = GetPolicyGroupCostBase(policy, level);
  int32_t politics = 0;
  if (haveOfficers) {
    const int32_t politicsOnly[4] = {0, 0, 0, 1};
    uint8_t abilities[4] = {};
    politics = StaffList::Combine(*officers, abilities, nullptr, politicsOnly, nullptr, 1);
  }
  return GetScriptParam3(kCostParam, base, politics, 0);
}

int32_t RequiredOfficers(const seisaku* policy, const daimyou* clan, int32_t level) {
  if (!Alive(policy) || (!Alive(clan) && level == -1)) return 0;
  if (level == -1) level = GetPolicyLevel(clan, policy);
  const int32_t base = GetPolicyGroupOfficerBase(policy, level);
  int32_t castles = 0;
  const int32_t kind = GetPolicyRequirementKind(policy);
  if (Alive(clan) && kind >= 1 && kind <= 3) castles = SumClanCastleValue(clan, 32 + kind);
  return GetScriptParam2(kOfficersParam, base, castles);
}

int32_t PolicyMonthlyUpkeep(const daimyou* clan, const seisaku* policy, int32_t level) {
  if (!Alive(clan)) return 0;
  std::vector<const seisaku*> priced;
  if (policy != nullptr) {
    priced.push_back(policy);
  } else if (const CWorldDatabase* world = GetWorldDatabase()) {
    for (int32_t i = 0; i < daimyou::kPolicies; ++i) {
      const seisaku* p = world->GetSeisaku(i);
      const int32_t state = GetPolicyState(clan, p);
      if (Alive(p) && (state == 1 || state == 4 || state == 2)) priced.push_back(p);
    }
  }
  const int32_t home = IsValidCastle(clan->home_castle) ? GetFacilityEffect(clan->home_castle, 16, 1) : 0;
  const int32_t effect = GetPolicyEffect(clan, 9, nullptr);
  int32_t sum = 0;
  for (const seisaku* p : priced) {
    const int32_t current = GetPolicyLevel(clan, p);
    int32_t at = current;
    if (level >= 0) {
      at = std::min(level, GetMaxLevel(p));
    } else if (GetPolicyState(clan, p) == 4) {
      at = std::min(current + 1, GetMaxLevel(p));
    }
    sum += GetScriptParam4(kUpkeepParam, GetPolicyGroupUpkeepBase(p, at), 0, home, effect);
  }
  return sum;
}

int32_t PolicyUpkeepRestOfMonth(const daimyou* clan, const seisaku* policy) {
  if (!Alive(clan) || !Alive(policy)) return 0;
  return std::max(0, 30 - CurrentDay()) * PolicyMonthlyUpkeep(clan, policy, -1) / 30;
}

int32_t GetRequirementCounter(const daimyou* clan, int32_t category) {
  if (clan == nullptr) return 0;
  for (int32_t k = 0; k < 6; ++k) {
    if (daimyou::kCountedSettlements[k] == category) return clan->settlement_counts[k];
  }
  return 0;
}

int32_t CountQualifiedOfficers(const seisaku* policy, const daimyou* clan, int32_t limit, int32_t flag) {
  if (!Alive(policy) || !Alive(clan) || clan->GetFirstCorps() == nullptr) return 0;
  int32_t count = 0;
  for (auto* n = clan->GetCheckedMemberList().begin(); n != nullptr; n = n->next) {
    if (limit >= 0 && count >= limit) break;
    const bushou* member = vlib::ptr_list<bushou*>::value(n);
    if (Alive(member) && IsQualifiedPolicyOfficer(policy, member, flag)) ++count;
  }
  return count;
}

bool CheckPolicyEnactment(const daimyou* clan, const seisaku* policy, uint16_t* reasons, int32_t target,
                          int32_t requireUnheld, int32_t checkAllInState5, int32_t skipUpkeep) {
  uint16_t bits = 0;
  if (reasons != nullptr) *reasons = 0;
  if (!Alive(clan) || !Alive(policy)) return false;
  const int32_t current = GetPolicyLevel(clan, policy);
  const int32_t level = target >= 0 && target <= 4 && target >= current ? target : current;
  const int32_t state = GetPolicyState(clan, policy);
  bool ok = true;
  if (skipUpkeep == 0 && state == 5) {
    if (const gundan* corps = clan->GetFirstCorps()) {
      if (corps->money < PolicyUpkeepRestOfMonth(clan, policy)) {
        bits |= policy_reason::kUpkeep;
        ok = false;
      }
    }
  }
  if (checkAllInState5 == 0 && state == 5) {
    if (reasons != nullptr) *reasons = bits;
    return ok;
  }
  auto fail = [&](uint16_t bit) {
    bits |= bit;
    ok = false;
  };
  if (GetRawCategory(policy) == 4 && clan->policy != policy) fail(policy_reason::kOtherChosen);
  const play_data* play = CurrentPlayData();
  if ((GetPolicyFlags(policy) & 1) != 0 && (play == nullptr || play->founding[1] == 0)) fail(policy_reason::kLocked);
  if (requireUnheld != 0 && state != 0) fail(policy_reason::kNotUnheld);
  if (state == 2) fail(policy_reason::kEnacting);
  if (state == 4) fail(policy_reason::kRaising);
  if (current == GetMaxLevel(policy)) fail(policy_reason::kAtMaximum);
  if (level <= 4 && GetIshin(clan) < GetPrestigeThreshold(policy, level)) fail(policy_reason::kPrestige);
  const int32_t needed = RequiredOfficers(policy, clan, level);
  if (needed > 0 && CountQualifiedOfficers(policy, clan, needed, 0) < needed) fail(policy_reason::kOfficers);
  if (GetPolicyRequirementKind(policy) == 1) {
    const int32_t category = GetPolicyRequirementCategoryAt(policy, level);
    const int32_t count = category > 99 ? 0 : GetPolicyRequirementCountAt(policy, level);
    const int32_t have = category > 99 ? 0 : GetRequirementCounter(clan, category);
    if (have < count) {
      bits |= policy_reason::kCounter;
      if (reasons != nullptr) *reasons = bits;
      return false;
    }
  }
  if (reasons != nullptr) *reasons = bits;
  return ok;
}

int32_t GetCategory(const seisaku* policy) {
  if (!Alive(policy)) return -1;
  const int32_t category = GetRawCategory(policy);
  return category >= 1 && category <= 3 ? category : -1;
}

int32_t GetCategoryValue(const seisaku* policy, const daimyou* clan, int32_t level) {
  if (!Alive(clan) || !Alive(policy) || GetPolicyGroupCategoryValue(policy, 0) == -1) return 0;
  const int32_t at = LevelOrCurrent(policy, clan, level);
  return at > 4 ? -1 : GetPolicyGroupCategoryValue(policy, at);
}

int32_t GetRequirementCategory(const seisaku* policy, const daimyou* clan, int32_t level) {
  if (!Alive(clan) || !Alive(policy) || GetPolicyRequirementKind(policy) != 1) return -1;
  const int32_t at = LevelOrCurrent(policy, clan, level);
  return at > 4 ? 0 : GetPolicyRequirementCategoryAt(policy, at);
}

int32_t GetRequirementCount(const seisaku* policy, const daimyou* clan, int32_t level) {
  if (!Alive(clan) || !Alive(policy) || GetPolicyRequirementKind(policy) != 1) return 0;
  const int32_t at = LevelOrCurrent(policy, clan, level);
  if (at < 0 || at > 4 || GetPolicyRequirementCategoryAt(policy, at) > 99) return 0;
  return GetPolicyRequirementCountAt(policy, at);
}

int32_t GetRequirementProgress(const seisaku* policy, const daimyou* clan, int32_t level) {
  const int32_t category = GetRequirementCategory(policy, clan, level);
  return category >= 0 && category <= 99 ? GetRequirementCounter(clan, category) : 0;
}

const char16_t* GetEffectText(const seisaku* policy, int32_t level, int32_t n) {
  if (policy == nullptr || level < 0 || level > 4 || n < 0 || n > 3) return u"";
  return FormatEffectText(GetEffectId(policy, level, n), GetEffectValue(policy, level, n));
}

int32_t GetPolicyLevelStatusText(const daimyou* clan, const seisaku* policy, int32_t level, int32_t checkReach,
                                 int32_t countPending) {
  if (!Alive(clan) || !Alive(policy) || level > GetMaxLevel(policy)) return -1;
  int32_t current = GetPolicyLevel(clan, policy);
  const int32_t state = GetPolicyState(clan, policy);
  if (countPending != 0 && state == 4) ++current;
  const bool reachable = checkReach != 0 && (level > current || (state == 0 && level == current));
  if (current > level || (current == level && state != 0)) return 73984;
  uint16_t reasons = 0;
  if (CheckPolicyEnactment(clan, policy, &reasons, level, 0, 1, 0)) return reachable ? 73980 : 73983;
  return reachable ? 73982 : 73981;
}

const char16_t* FormatEffectText(int32_t effectId, int32_t value) {
  if (effectId < 0 || effectId >= 500) return u"";
  const char16_t* format = GetMsgText(static_cast<uint32_t>(22254 + effectId));
  // Effects shown with their unit.
  struct Unit {
    int32_t id, text;
  };
  static constexpr Unit kUnits[] = {{51, 23291}, {59, 26465}, {61, 26467},  {70, 23312},  {71, 26741},
                                    {74, 23288}, {78, 23282}, {80, 23275},  {82, 23155},  {83, 23153},
                                    {85, 23291}, {86, 23291}, {87, 23291},  {89, 23292},  {90, 23292},
                                    {91, 23292}, {97, 23292}, {105, 23153}, {106, 23153}, {108, 23312},
                                    {112, 23144}, {113, 23155}, {115, 23291}};
  for (const Unit& u : kUnits) {
    if (u.id != effectId) continue;
    const FormatArg args[2] = {FormatArg::Text(GetMsgText(static_cast<uint32_t>(u.text))), FormatArg::Int(value)};
    return Format(format, args, 2);
  }
  struct TwoUnits {
    int32_t id, a, b;
  };
  static constexpr TwoUnits kTwoUnits[] = {{72, 26740, 26741}, {95, 26465, 26466}, {114, 23153, 23155},
                                           {119, 23311, 23312}};
  for (const TwoUnits& u : kTwoUnits) {
    if (u.id != effectId) continue;
    const FormatArg args[3] = {FormatArg::Text(GetMsgText(static_cast<uint32_t>(u.a))),
                               FormatArg::Text(GetMsgText(static_cast<uint32_t>(u.b))), FormatArg::Int(value)};
    return Format(format, args, 3);
  }
  if (effectId == 76) {
    const play_data* play = CurrentPlayData();
    const int32_t rate = play != nullptr ? play->effect_rate : 0;
    const FormatArg args[1] = {FormatArg::Int(static_cast<int32_t>(rate * value / 100.0))};
    return Format(format, args, 1);
  }
  if (effectId == 101) {
    const FormatArg args[2] = {FormatArg::Int(value), FormatArg::Int(value)};
    return Format(format, args, 2);
  }
  if (effectId == 81) {
    if (value < 1 || value > 10) return u"";
    const FormatArg args[1] = {FormatArg::Text(GetMsgText(static_cast<uint32_t>(26608 - value)))};
    return Format(format, args, 1);
  }
  const FormatArg args[1] = {FormatArg::Int(value)};
  return Format(format, args, 1);
}
