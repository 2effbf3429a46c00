#include "game/rules/clan_refresh.h"

#include <algorithm>
#include <initializer_list>

#include "game/data/database/log_data.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/facility_values.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/duty_kinds.h"
#include "game/data/records/gundan.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/player_context.h"
#include "game/data/records/policy_effects.h"
#include "game/data/records/province.h"
#include "game/data/records/record_stubs.h"
#include "game/rules/game_clock.h"
#include "game/rules/policy_rules.h"
#include "game/system/message_tables.h"
#include "game/system/msg_tag_expander.h"

namespace {

constexpr int32_t kDebtLog = 52;
constexpr int32_t kDebtSound = 227;
constexpr int32_t kPowerCap = 1000000;

// The clan's castles, corps by corps, stale corps passed over.
std::vector<castle*> ClanCastles(const daimyou* clan) {
  std::vector<castle*> castles;
  for (const WeakRef<gundan>& entry : clan->corps_list) {
    const gundan* corps = entry.Get();
    if (corps == nullptr) continue;
    for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
      if (castle* held = vlib::ptr_list<castle*>::value(n)) castles.push_back(held);
    }
  }
  return castles;
}

// The lord's-order record of type 7 first in the table; -1 for none.
int32_t FirstOrderOfType(int32_t type) {
  const CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return -1;
  for (int32_t i = 0; i < lords_order::kCapacity; ++i) {
    const lords_order* order = world->GetLordsOrder(i);
    if (order != nullptr && order->group == type) return i;
  }
  return -1;
}

void ReplaceGuardOrders(castle* target) {
  const CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (LordsOrderSlot& slot : target->lords_order_slots) {
    if (!slot.IsSet()) continue;
    const lords_order* order = world->GetLordsOrder(slot.order_type);
    if (order == nullptr || order->group != 6) continue;
    const int32_t replacement = FirstOrderOfType(7);
    if (replacement >= 0) slot.order_type = static_cast<uint8_t>(replacement);
  }
}

// The first duty of the clan enacting or raising the policy.
ninmu* FindPolicyDuty(const daimyou* clan, const seisaku* policy) {
  ninmu_pool* pool = GetNinmuPool();
  if (pool == nullptr) return nullptr;
  for (ninmu* duty : pool->Live()) {
    if (duty == nullptr || duty->GetSubtype() != 2) continue;
    const auto* enacting = static_cast<const ninmu_policy*>(duty);
    if (enacting->GetClan() == clan && enacting->GetPolicy() == policy) return duty;
  }
  return nullptr;
}

}  // namespace

void RefreshClan(daimyou* clan, bool partial) {
  if (!IsValidPtr(clan)) return;
  clan->RecalcPolicyEffects();
  const std::vector<castle*> castles = ClanCastles(clan);
  for (castle* held : castles) RecomputeCastlePolicyValues(clan, held);
  clan->ResetProvinceCaches();
  if (!partial) {
    clan->ClearCastleCaches();
    for (castle* held : castles) RefreshCastle(held);
  }
  for (castle* held : castles) {
    if (IsValidCastle(held)) UpdateCastlePowerSummary(held);
  }
  if (!partial) {
    int16_t cache5[daimyou::kPolicyEffects];
    int16_t cache8[daimyou::kPolicyEffects];
    std::fill(std::begin(cache5), std::end(cache5), kPolicyEffectNotCached);
    std::fill(std::begin(cache8), std::end(cache8), kPolicyEffectNotCached);
    for (auto* n = clan->GetCheckedMemberList().begin(); n != nullptr; n = n->next) {
      bushou* member = vlib::ptr_list<bushou*>::value(n);
      if (!IsValidPtr(member)) continue;
      RecomputeOfficerValue(member, 5, cache5);
      RecomputeOfficerValue(member, 8, cache8);
    }
    clan->RecomputeTotals(2);
    if (gundan* first = clan->GetFirstCorps()) WorldAi().RecomputeProposalWeights(first);
    ApplyHomeCastleRule(clan);
    for (castle* held : castles) {
      if (!IsValidCastle(held)) continue;
      const int32_t most = GetMaxDurability(held);
      if (most >= 0 && held->durability > most) held->SetDurability(most);
    }
  }
  if (GetPolicyEffect(clan, 114, nullptr) > 0) {
    for (castle* held : castles) {
      if (!IsValidCastle(held)) continue;
      for (auto* n = held->controlled_provinces.begin(); n != nullptr; n = n->next) {
        province* district = vlib::ptr_list<province*>::value(n);
        if (!IsValidPtr(district)) continue;
        RefreshDistrictSlots(district, 9, partial);
        RefreshDistrictSlots(district, 11, partial);
      }
      if (!partial) ReplaceGuardOrders(held);
    }
  }
  if (!partial) WorldMap().FlagHighlightRedraw();
}

void EndDuty(ninmu* duty, int32_t subtype, int32_t a, int32_t b, int32_t c) {
  if (!IsValidPtr(duty) || duty->GetSubtype() != subtype) return;
  duty->CheckAbort(a, b, c);
  duty->FinishNow();
}

std::u16string BuildDebtReportText(const std::vector<int32_t>& lost) {
  auto has = [&lost](std::initializer_list<int32_t> ids) {
    return std::any_of(ids.begin(), ids.end(),
                       [&lost](int32_t id) { return std::find(lost.begin(), lost.end(), id) != lost.end(); });
  };
  struct Line {
    std::initializer_list<int32_t> effects;
    int32_t text;
  };
  const Line lines[] = {{{120}, 28608}, {{68, 69}, 28609},     {{81}, 28610},
                        {{70}, 28611},  {{85, 86, 87}, 28612}, {{89, 90, 91}, 28613}};
  std::u16string text = GetMsgText(28607);
  bool any = false;
  for (const Line& line : lines) {
    if (!has(line.effects)) continue;
    text += GetMsgText(26567);
    text += GetMsgText(static_cast<uint32_t>(line.text));
    any = true;
  }
  return any ? text : std::u16string();
}

void CancelPoliciesForDebt(daimyou* clan) {
  if (!IsValidPtr(clan)) return;
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  std::vector<int32_t> lost;
  bool changed = false;
  for (int32_t i = 0; i < daimyou::kPolicies; ++i) {
    seisaku* policy = world->GetSeisaku(i);
    if (!IsValidPtr(policy)) continue;
    int32_t state = GetPolicyState(clan, policy);
    if (state == 1 || state == 4) {
      const int32_t level = GetPolicyLevel(clan, policy);
      for (int32_t n = 0; n < 4 && level >= 0 && level <= 4; ++n) {
        const int32_t effect = GetEffectId(policy, level, n);
        if (effect >= 0 && effect <= 499 && std::find(lost.begin(), lost.end(), effect) == lost.end()) {
          lost.push_back(effect);
        }
      }
    }
    const int32_t e120 = GetPolicyEffect(clan, 120, nullptr);
    const int32_t e121 = GetPolicyEffect(clan, 121, nullptr);
    if (e120 > 0 && e121 == 0) {
      for (castle* held : ClanCastles(clan)) {
        if (!IsValidCastle(held)) break;
        if (held->policy >= 2 && held->policy <= 5) held->SetPolicy(held->corps.Get(), 1);
      }
    }
    if (e121 > 0) {
      for (castle* held : ClanCastles(clan)) {
        if (!IsValidCastle(held)) break;
        if (held->policy >= 1 && held->policy <= 5) ResetPolicy(held);
      }
    }
    state = GetPolicyState(clan, policy);
    if (state == 0 || state == 5) continue;
    EndDuty(FindPolicyDuty(clan, policy), 2, 1, 1, 0);
    clan->SetPolicyStateRaw(i, state == 2 ? 0 : 5);
    changed = true;
  }
  RefreshClan(clan, false);
  if (!changed || !IsPlayerBushou(clan->lord)) return;
  bushou* adviser = GetPlayerAdviser();
  AddLogData(kDebtLog, MsgArgs{}, adviser, nullptr);
  WorldApp().PlaySound(kDebtSound);
  WorldScreens().OpenDebtReport(adviser, BuildDebtReportText(lost));
}

void TogglePolicy(daimyou* clan, seisaku* policy, const vlib::ptr_list<bushou*>& officers) {
  if (clan == nullptr || policy == nullptr) return;
  const int32_t state = GetPolicyState(clan, policy);
  if (state == 5) {
    const int32_t cost = PolicyUpkeepRestOfMonth(clan, policy);
    if (cost > 0) {
      gundan* first = clan->GetFirstCorps();
      if (first == nullptr || first->money < cost) return;
      first->money -= cost;
      if (IsLedByPlayer(first)) AddPlayStatistic(5, cost);
    }
    ResumePolicy(clan, policy);
    return;
  }
  int32_t next = -1;
  switch (state) {
    case 0: next = 2; break;
    case 2: next = 0; break;
    case 1: next = 4; break;
    case 4: next = 1; break;
    default: return;
  }
  // Starting to enact or raise pays the cost; calling it off hands it back.
  const int32_t cost = EnactCost(policy, clan, &officers, 9);
  if (gundan* first = clan->GetFirstCorps()) {
    const bool starting = next == 2 || next == 4;
    first->money = std::max(0, first->money + (starting ? -cost : cost));
  }
  clan->SetPolicyState(policy, next);
  if (next == 2 || next == 4) StartPolicyDuty(officers, policy);
  clan->RecalcPolicyEffects();
}

void WithdrawPolicy(daimyou* clan, seisaku* policy) {
  if (clan == nullptr || policy == nullptr) return;
  const int32_t state = GetPolicyState(clan, policy);
  if (state == 2) clan->SetPolicyState(policy, 0);
  else if (state == 4) clan->SetPolicyState(policy, 1);
  else return;
  clan->RecalcPolicyEffects();
}
