// A corps' money balance, its income figures, a clan's prestige and its
// policy changes.

#include "game/data/records/clan_economy.h"

#include <algorithm>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/log_data.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/castle_upkeep.h"
#include "game/data/records/court_titles.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/facility_works.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"
#include "game/data/records/player_predicates.h"
#include "game/data/records/policy_effects.h"
#include "game/data/records/record_counts.h"
#include "game/data/records/record_stubs.h"
#include "game/system/message_tables.h"
#include "game/system/msg_tag_expander.h"
#include "game/system/play_records.h"

namespace {

constexpr int32_t kBalanceParam = 49;
constexpr int32_t kFoodParam = 50;
constexpr int32_t kShareParam = 156;
constexpr int32_t kEnvoyGainParam = 600;
constexpr int32_t kEnvoyCostParam = 684;
constexpr int32_t kMusketRule = 7;
constexpr int32_t kComponentCap = 10'000;
constexpr int32_t kPrestigeCap = 40'000;
constexpr int32_t kTerritoryParam = 147;
constexpr int32_t kRegionParamBase = 2678;
constexpr int32_t kPlayerTerritoryParam = 3224;
constexpr int32_t kPlayerTerritoryRecord = 305;
constexpr int32_t kRegions = 12;
constexpr int32_t kCourtTitlesCounted = 218;
constexpr int32_t kPosts = 500;
constexpr int32_t kHomeEffect = 43;
constexpr int32_t kCourtEffect = 44;
constexpr int32_t kOfficeEffect = 45;
constexpr int32_t kPrestigeRecordFlag = 32;
constexpr int32_t kPrestigeRecordStep = 1000;
constexpr int32_t kSpecialCastleEffect = 121;
constexpr int32_t kSpecialCastleParam = 747;
constexpr int32_t kLogPolicyEnacted = 224;
constexpr int32_t kLogPolicyRaised = 247;
constexpr int32_t kClanCastles = 350;

CWorldDatabase* World() { return GetWorldDatabase(); }

int32_t Effect(const daimyou* clan, int32_t effect) { return IsValidPtr(clan) ? clan->policy_effect[effect] : 0; }

int32_t Cap(int64_t value, int32_t cap) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, cap)); }

// Relations of the clan whose side (one of the two) has a stationed envoy
// of the corps still below its side limit; and, for the lord's corps, those
// whose other side has an envoy set below its limit.
void CountEnvoys(const gundan* corps, const daimyou* clan, bool lordCorps, int32_t* gain, int32_t* cost) {
  *gain = *cost = 0;
  CWorldDatabase* world = World();
  const DiplomacyMatrix* matrix = GetDiplomacyMatrix();
  if (world == nullptr || matrix == nullptr) return;
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    const daimyou* other = vlib::ptr_list<daimyou*>::value(n);
    if (other == clan || !IsValidPtr(other)) continue;
    const gaikou_relation* relation = matrix->GetPair(clan, other);
    if (relation == nullptr) continue;
    for (const RelationSide& side : relation->sides) {
      const bushou* envoy = side.emissary;
      if (envoy != nullptr && envoy->corps.Get() == corps &&
          static_cast<int8_t>(side.trust) < static_cast<int8_t>(side.trust_target)) {
        ++*gain;
        break;
      }
    }
    if (!lordCorps) continue;
    for (const RelationSide& side : relation->sides) {
      if (side.clan != other) continue;
      if (side.emissary != nullptr && static_cast<int8_t>(side.trust) < static_cast<int8_t>(side.trust_target)) {
        ++*cost;
      }
    }
  }
}

int32_t PolicyUpkeep(const daimyou* clan, int32_t flag) { return WorldRules().CalcPolicyUpkeep(clan, flag); }

void WriteSum(daimyou* clan) {
  if (!IsValidPtr(clan)) return;
  const int64_t sum = static_cast<int64_t>(clan->prestige_territory) + clan->prestige_office + clan->prestige_court +
                      clan->prestige_home;
  clan->prestige = static_cast<uint16_t>(std::clamp<int64_t>(sum, 0, kPrestigeCap));
}

void RecalcHomePrestige(daimyou* clan) {
  const castle* home = IsValidPtr(clan->home_castle) ? clan->home_castle : nullptr;
  const int64_t value = static_cast<int64_t>(home != nullptr ? home->prestige_home : 0) + clan->home_bonus +
                        Effect(clan, kHomeEffect);
  clan->prestige_home = Cap(value, kComponentCap);
}

bool OwnsCastle(const daimyou* clan, const castle* target) {
  if (target == nullptr || target->GetIndex() < 0 || target->GetIndex() >= kClanCastles) return false;
  const gundan* owner = target->corps.Get();
  return owner != nullptr && owner->clan == clan;
}

// Whether the clan holds every castle of the region's areas.
bool HoldsRegion(const daimyou* clan, const region* area) {
  for (auto* k = area->members.begin(); k != nullptr; k = k->next) {
    const kuni* member = vlib::ptr_list<kuni*>::value(k);
    if (member == nullptr) continue;
    for (auto* c = member->castles.begin(); c != nullptr; c = c->next) {
      if (!OwnsCastle(clan, vlib::ptr_list<castle*>::value(c))) return false;
    }
  }
  return true;
}

void ReportPrestige(daimyou* clan, int32_t oldPrestige, int32_t cause, const char16_t* text) {
  MsgArgs args;
  args.texts[0] = text;
  args.numbers[0] = clan->prestige - oldPrestige;
  int32_t message = 0;
  switch (cause) {
    case 1: message = 20186; break;
    case 2: message = 20187; break;
    case 4: message = 20188; break;
    case 5: message = 20189; break;
    case 7: message = 20190; break;
    default: break;
  }
  const char16_t* shown =
      message != 0 ? MsgTagExpander::GetInstance().ExpandWithArgs(static_cast<uint32_t>(message), args, 0) : nullptr;
  const int32_t trend = clan->prestige == oldPrestige ? -1 : (clan->prestige > oldPrestige ? 1 : 0);
  WorldScreens().ShowPrestigeNotice(shown, trend);
}

void MarkPrestigeRecord() {
  PlayRecordData& records = PlayRecordData::GetInstance();
  records.SetRecordFlag(kPrestigeRecordFlag, true);
  for (int32_t i = 1; i <= 38; ++i) {
    if (!records.IsRecordFlag(i)) return;
  }
  records.SetRecordFlag(0, true);
}

struct PolicyReportRow {
  int32_t effect;
  int32_t kind;
  int32_t message;
};
constexpr PolicyReportRow kPolicyReportRows[] = {
    {85, 208, 23291}, {89, 208, 23292}, {86, 209, 23291}, {90, 209, 23292},
    {70, 269, 23312}, {87, 269, 23291}, {91, 269, 23292},
};

}  // namespace

// ---- Money ----

int32_t CalcMoneyBalance(const gundan* corps, std::map<castle*, int32_t>* incomes, int32_t policyFlag,
                         int32_t* ownIncome, int32_t* receivedShares, int32_t* costTerm, int32_t* gainTerm,
                         int32_t* policyUpkeep) {
  if (!IsValidPtr(corps) || !IsValidPtr(corps->clan)) return 0;
  const daimyou* clan = corps->clan;
  const int32_t own = SumMoneyIncome(corps, incomes);
  const bool lordCorps = IsValidPtr(corps->leader) && IsClanLord(corps->leader);
  const int32_t paid = lordCorps ? 0 : GetScriptParam1(kShareParam, own);
  const int32_t upkeep = lordCorps ? PolicyUpkeep(clan, policyFlag) : 0;
  int64_t shares = 0;
  if (lordCorps) {
    for (const WeakRef<gundan>& entry : clan->corps_list) {
      const gundan* other = entry.Get();
      if (other == nullptr || other == corps) continue;
      shares += GetScriptParam1(kShareParam, SumMoneyIncome(other, nullptr));
    }
  }
  int32_t g = 0;
  int32_t f = 0;
  CountEnvoys(corps, clan, lordCorps, &g, &f);
  const int64_t gain = (lordCorps ? clan->value16 : 0) + static_cast<int64_t>(g) * GetScriptParam(kEnvoyGainParam);
  const int64_t cost = static_cast<int64_t>(f) * GetScriptParam(kEnvoyCostParam);
  const int32_t sharesTotal = static_cast<int32_t>(std::clamp<int64_t>(shares, INT32_MIN, INT32_MAX));
  if (ownIncome != nullptr) *ownIncome = own;
  if (receivedShares != nullptr) *receivedShares = sharesTotal;
  if (costTerm != nullptr) *costTerm = static_cast<int32_t>(std::clamp<int64_t>(cost, INT32_MIN, INT32_MAX));
  if (gainTerm != nullptr) *gainTerm = static_cast<int32_t>(std::clamp<int64_t>(gain, INT32_MIN, INT32_MAX));
  if (policyUpkeep != nullptr) *policyUpkeep = upkeep;
  const int32_t envoyTerm = static_cast<int32_t>(std::clamp<int64_t>(gain - cost, INT32_MIN, INT32_MAX));
  return GetScriptParam5(kBalanceParam, own, upkeep, sharesTotal, envoyTerm, paid);
}

int32_t GetIncomeForecast(const gundan* corps, int32_t kind, std::map<castle*, int32_t>* incomes,
                          int32_t policyFlag, int32_t* ownIncome, int32_t* receivedShares, int32_t* costTerm,
                          int32_t* gainTerm, int32_t* policyUpkeep) {
  if (!IsValidPtr(corps)) return 0;
  switch (kind) {
    case 0: {
      const castle* seat = IsValidPtr(corps->leader) ? corps->leader->GetCastle() : nullptr;
      if (seat == nullptr || seat->corps.Get() == nullptr) return 0;
      const int32_t food = CalcFoodIncome(seat);
      return food == 0 ? 0 : GetScriptParam3(kFoodParam, food, 0, 0);
    }
    case 1:
      return CalcMoneyBalance(corps, incomes, policyFlag, ownIncome, receivedShares, costTerm, gainTerm,
                              policyUpkeep);
    case 4:
      return CalcMusketIncome(corps);
    default:
      return 0;
  }
}

int32_t CalcMusketIncome(const gundan* corps) {
  if (corps == nullptr || !IsValidPtr(corps->clan)) return 0;
  int64_t sum = 0;
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    const castle* c = vlib::ptr_list<castle*>::value(n);
    if (c != nullptr && c->corps.Get() != nullptr) sum += SumProvinceRuleValue(c, kMusketRule);
  }
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int32_t CalcHorseIncome(const gundan*) { return 0; }

void RefreshIncomeFigures(gundan* corps) {
  if (!IsValidPtr(corps)) return;
  corps->money_forecast = std::min(CalcMoneyBalance(corps, nullptr, 1, nullptr, nullptr, nullptr, nullptr, nullptr),
                                   gundan::kForecastCap);
  corps->horse_forecast = 0;
  corps->musket_forecast = std::min(CalcMusketIncome(corps), gundan::kForecastCap);
}

// The names the duty and facility rules know these operations by.
int32_t ClanPowerSummary(const gundan* corps) {
  return CalcMoneyBalance(corps, nullptr, 1, nullptr, nullptr, nullptr, nullptr, nullptr);
}
void ReevaluateCastle(castle* target) { Reevaluate(target); }
void EnactPolicy(daimyou* clan, seisaku* policy) { ApplyPolicyChange(clan, policy); }

int32_t GetCorpsBalanceFigure(const gundan* corps, int32_t mode) {
  return CalcMoneyBalance(corps, nullptr, mode, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// ---- Prestige ----

void RecalcTerritoryPrestige(daimyou* clan) {
  if (!IsValidPtr(clan)) return;
  const int64_t base = GetScriptParam2(kTerritoryParam, SumCorpsValue(clan), 5);
  int64_t regions = 0;
  CWorldDatabase* world = World();
  for (int32_t i = 0; i < kRegions; ++i) {
    clan->ones[i] = 1;
    const region* area = world != nullptr ? world->GetRegion(i) : nullptr;
    if (area != nullptr && !HoldsRegion(clan, area)) clan->ones[i] = 0;
    if (clan->ones[i] == 1) regions += GetScriptParam(kRegionParamBase + i);
  }
  int64_t bonus = 0;
  if (IsPlayerBushou(clan->lord) && world != nullptr) {
    const kind29* record = world->GetKind29(kPlayerTerritoryRecord);
    if (record != nullptr && record->IsValid() && record->count > 0) bonus = GetScriptParam(kPlayerTerritoryParam);
  }
  clan->prestige_territory = Cap(base + regions + bonus, kComponentCap);
  WriteSum(clan);
}

void RecalcCourtPrestige(daimyou* clan) {
  if (!IsValidPtr(clan)) return;
  const castle* home = IsValidPtr(clan->home_castle) ? clan->home_castle : nullptr;
  int32_t lordValue = 0;
  CWorldDatabase* world = World();
  for (int32_t i = 0; world != nullptr && i < kCourtTitlesCounted; ++i) {
    const title* record = world->GetKind19(i);
    if (record != nullptr && record->IsValid() && record->holder == clan->lord) {
      lordValue = record->value;
      break;
    }
  }
  const int64_t value = static_cast<int64_t>(home != nullptr ? home->prestige_court : 0) + Effect(clan, kCourtEffect) +
                        clan->court_bonus + lordValue;
  clan->prestige_court = Cap(value, kComponentCap);
  WriteSum(clan);
}

void RecalcOfficePrestige(daimyou* clan) {
  if (!IsValidPtr(clan)) return;
  const castle* home = IsValidPtr(clan->home_castle) ? clan->home_castle : nullptr;
  CWorldDatabase* world = World();
  int32_t office = 0;
  const title* first = world != nullptr ? world->GetKind19(1) : nullptr;
  const bool topHolder = first != nullptr && first->IsValid() && first->holder == clan->lord;
  for (int32_t i = 0; !topHolder && world != nullptr && i < kPosts; ++i) {
    const kind20* post = world->GetKind20(i);
    if (post != nullptr && post->IsValid() && post->holder == clan) {
      office = post->value;
      break;
    }
  }
  const int64_t value = static_cast<int64_t>(home != nullptr ? home->prestige_office : 0) +
                        Effect(clan, kOfficeEffect) + clan->office_bonus + office;
  clan->prestige_office = Cap(value, kComponentCap);
  WriteSum(clan);
}

void RecalcPrestige(daimyou* clan, int32_t mode, int32_t cause, const char16_t* text, int32_t quiet) {
  if (!IsValidPtr(clan)) return;
  const int32_t oldPrestige = clan->prestige;
  if (mode == 0 || mode == 2) {
    RecalcOfficePrestige(clan);
    RecalcCourtPrestige(clan);
    RecalcHomePrestige(clan);
    WriteSum(clan);
  }
  if (mode == 0 || mode == 1) RecalcTerritoryPrestige(clan);
  CWorldDatabase* world = World();
  play_data* play = world != nullptr ? world->play_data : nullptr;
  if (IsPlayerBushou(clan->lord) && clan->prestige != oldPrestige && play != nullptr &&
      clan->prestige - play->reference_prestige >= kPrestigeRecordStep) {
    MarkPrestigeRecord();
  }
  const bool player = IsPlayerClan(clan);
  if (player && quiet == 0) ReportPrestige(clan, oldPrestige, cause, text);
  if (player) RefreshPolicyAvailability();
}

void Reevaluate(castle* target) {
  if (!IsValidPtr(target)) return;
  gundan* corps = target->corps.Get();
  daimyou* owner = target->GetOwnerClan();
  if (!IsValidPtr(corps) || !IsValidPtr(owner)) return;
  RefreshIncomeFigures(corps);
  // A castle without a maximum (-1) keeps its durability uncapped.
  const int32_t maximum = target->CalcMaxDurability();
  if (maximum >= 0 && target->durability > maximum) target->durability = static_cast<uint16_t>(maximum);
  RecalcPrestige(owner, 2, 3, target->GetName(), 0);
  WorldMap().RefreshHighlight();
}

// ---- Policies ----

void ApplyPolicyChange(daimyou* clan, seisaku* policy) {
  if (!IsValidPtr(clan) || policy == nullptr || !policy->IsValid()) return;
  const int32_t index = policy->GetIndex();
  if (index < 0 || index >= daimyou::kPolicies) return;
  const int32_t before = Effect(clan, kSpecialCastleEffect);
  const bool player = IsPlayerClan(clan);
  if (IsPolicyPending(clan, policy) || clan->policy_state[index] == 5) {
    clan->policy_state[index] = 1;
    if (player) {
      MsgArgs args;
      args.texts[0] = policy->GetName();
      args.numbers[0] = clan->policy_levels[index] + 1;
      AddLogData(kLogPolicyEnacted, args, ChooseReportingOfficer(clan), nullptr);
    }
    ReportPolicyEffects(clan, policy, 0);
  } else if (IsPolicyActive(clan, policy)) {
    const int32_t level = std::min<int32_t>(clan->policy_levels[index] + 1, policy->tail);
    if (level >= 0 && level <= 4) clan->policy_levels[index] = static_cast<uint8_t>(level);
    clan->policy_state[index] = 1;
    if (player) {
      MsgArgs args;
      args.texts[0] = policy->GetName();
      args.numbers[0] = clan->policy_levels[index] + 1;
      AddLogData(kLogPolicyRaised, args, GetPlayerAdviser(), nullptr);
    }
    ReportPolicyEffects(clan, policy, 1);
  }
  clan->Recompute(0);
  if (Effect(clan, kSpecialCastleEffect) <= before) return;
  for (const WeakRef<gundan>& entry : clan->corps_list) {
    gundan* corps = entry.Get();
    if (corps == nullptr) continue;
    int32_t count = 0;
    for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
      const castle* c = vlib::ptr_list<castle*>::value(n);
      if (c != nullptr && c->corps.Get() != nullptr && c->castle_class >= 1 && c->castle_class <= 5) ++count;
    }
    const int32_t refund = IsValidPtr(corps) ? count * GetScriptParam(kSpecialCastleParam) : 0;
    ChangeCorpsStock(corps, refund, 1, 4);
  }
}

void ReportPolicyEffects(daimyou* clan, seisaku* policy, int32_t raised) {
  if (clan == nullptr || policy == nullptr || !IsPlayerBushou(clan->lord)) return;
  const int32_t index = policy->GetIndex();
  if (index < 0 || index >= daimyou::kPolicies) return;
  const int32_t level = std::min<int32_t>(clan->policy_levels[index], 4);
  const int32_t previous = raised != 0 ? std::max(level - 1, 0) : -1;
  for (int32_t slot = 0; slot < 4; ++slot) {
    const int32_t effect = policy->levels[level].effect[slot];
    if (effect < 0 || effect > 499) continue;
    const PolicyReportRow* row = nullptr;
    for (const PolicyReportRow& r : kPolicyReportRows) {
      if (r.effect == effect) row = &r;
    }
    if (row == nullptr) continue;
    if (previous >= 0 && previous <= 4 && policy->levels[previous].effect[slot] == effect) continue;
    MsgArgs args;
    args.texts[0] = GetMsgText(static_cast<uint32_t>(row->message));
    AddLogData(row->kind, args, ChooseReportingOfficer(clan), nullptr);
  }
}
