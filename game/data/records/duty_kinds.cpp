#include "game/data/records/duty_kinds.h"

#include <algorithm>

#include "game/data/database/list_order.h"
#include "game/data/database/log_data.h"
#include "game/data/database/record_index.h"
#include "game/data/database/route_search.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/facility_values.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_facilities.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/facility_works.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/officer_growth.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/player_context.h"
#include "game/data/records/player_predicates.h"
#include "game/data/records/province.h"
#include "game/data/records/record_counts.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/policy_effects.h"
#include "game/data/records/world_access.h"
#include "game/system/msg_tag_expander.h"
#include "game/system/play_records.h"

namespace {

constexpr int32_t kSlots = castle::kSlots;
constexpr int32_t kMaxRemaining = 999'999;
constexpr int32_t kPolicyValueForAchievement = 50'000;
// Proposal screens refreshed after a construction (6) and a policy (5).
constexpr int32_t kProposalKindConstruction = 6;
constexpr int32_t kProposalKindPolicy = 5;
// The tutorial pop-ups of the first policy by level.
constexpr int32_t kPolicyTutorials[3] = {74, 48, 49};
// Effect ids the policy step watches: castle durability, tribes' value and
// the clan's power.
constexpr int32_t kDurabilityEffect = 36;
constexpr int32_t kTribeEffect = 107;
constexpr int32_t kPowerEffect = 80;
constexpr int32_t kDevelopmentOfferEffect = 121;

CWorldDatabase* World() { return GetWorldDatabase(); }

bool Named(uint32_t mask, int32_t slot) { return (mask >> slot & 1u) != 0; }

int32_t LowestNamedSlot(uint32_t mask) {
  for (int32_t i = 0; i < kSlots; ++i) {
    if (Named(mask, i)) return i;
  }
  return -1;
}

GameDate TodayOrEmpty() {
  const GameDate* today = Today();
  return today != nullptr ? *today : GameDate();
}

// Each live member released from the duty (his duty reference and the
// duty flag cleared).
void ReleaseMembers(ninmu* duty) {
  for (auto* n = duty->members.begin(); n != nullptr; n = n->next) {
    bushou* member = vlib::ptr_list<bushou*>::value(n);
    if (IsValidPtr(member)) member->LeaveDuty();
  }
}

template <class F>
void ForEachLiveMember(ninmu* duty, F f) {
  for (auto* n = duty->members.begin(); n != nullptr; n = n->next) {
    bushou* member = vlib::ptr_list<bushou*>::value(n);
    if (IsValidPtr(member)) f(member);
  }
}

bushou* FirstMember(const ninmu* duty) {
  auto* first = duty->members.begin();
  return first != nullptr ? vlib::ptr_list<bushou*>::value(first) : nullptr;
}

void Reward(ninmu* duty, int32_t experienceParam, int32_t meritParam, int32_t duration) {
  const int32_t experience = GetScriptParam1(experienceParam, duration);
  const int32_t merit = GetScriptParam1(meritParam, duration);
  ForEachLiveMember(duty, [&](bushou* member) {
    GainAbilityExperience(member, 3, experience);
    AwardCorpsMerit(member, 0, merit);
  });
}

const int32_t (&MapPositionOf(const castle* target, int32_t (&out)[2]))[2] {
  out[0] = target->map_location.x;
  out[1] = target->map_location.y;
  return out;
}

const char16_t* Expand(int32_t message, bushou* officer, daimyou* clan) {
  MsgArgs args;
  args.objects[0] = officer;
  args.objects[1] = clan;
  return MsgTagExpander::GetInstance().ExpandWithArgs(static_cast<uint32_t>(message), args, 0);
}

// Every slot of the castle is closed, empty, or built up to its facility's
// highest level, and the castle has a policy.
bool IsCastleComplete(const castle* target) {
  const int32_t policy = GetPolicy(target);
  if (policy < 1 || policy > 5) return false;
  const CWorldDatabase* world = World();
  for (int32_t i = 0; i < kSlots; ++i) {
    const int32_t state = GetSlotState(target, i);
    if (state == -1 || state == 0) continue;
    if (state != 3) return false;
    const facility* type = world != nullptr ? world->GetFacility(GetSlotFacility(target, i)) : nullptr;
    const int32_t highest = IsValidPtr(type) ? CalcFacilityMaxLevel(target, type) : -1;
    if (GetSlotLevel(target, i) < highest) return false;
  }
  return true;
}

// The castle's work is complete: the player hears of it and may take the
// development offer.
void CheckCastleCompletion(castle* target, bool flagged) {
  if (!IsPlayerCorpsCastle(target) || !IsCastleComplete(target)) return;
  daimyou* playerClan = GetPlayerLordClan();
  const int32_t offer = GetPolicyEffect(playerClan, kDevelopmentOfferEffect, nullptr);
  bushou* lord = GetLordRaw(target);
  if (!(offer == 0 || flagged) || !IsValidPtr(lord)) return;
  int32_t at[2];
  MsgArgs args;
  args.objects[0] = target;
  args.objects[1] = lord;
  AddLogDataAt(kLogCastleComplete, args, MapPositionOf(target, at), lord, nullptr);
  WorldScreens().PostLogMessageAbout(lord, Expand(kMsgCastleComplete, lord, playerClan));
  WorldScreens().OpenDevelopmentDialog(target);
  if (offer != 0) return;
  if (WorldScreens().AskLogQuestionAbout(lord, Expand(kMsgDevelopmentOffer, lord, playerClan))) {
    AcceptDevelopmentOffer(target);
    MsgArgs accepted;
    accepted.objects[0] = lord;
    AddLogData(kLogDevelopmentAccepted, accepted, lord, nullptr);
    WorldScreens().PostLogMessageAbout(lord, Expand(kMsgDevelopmentYes, lord, playerClan));
  } else {
    WorldScreens().PostLogMessageAbout(lord, Expand(kMsgDevelopmentNo, lord, playerClan));
  }
}

// Achievement 28 once every live facility type has its collection flag.
bool AllFacilitiesCollected() {
  const CWorldDatabase* world = World();
  if (world == nullptr) return false;
  const PlayRecordData& records = PlayRecordData::GetInstance();
  for (int32_t i = 0; i < facility::kCapacity; ++i) {
    const facility* type = world->GetFacility(i);
    if (IsValidPtr(type) && !records.IsCollectionFlag(i)) return false;
  }
  return true;
}

}  // namespace

// ---- Shared ----

int32_t GetBuildTime(const facility* type, int32_t level) {
  if (!IsValidPtr(type) || static_cast<uint32_t>(level) > 4) return 0;
  return GetLevelTime(type, level);
}

void StartDuty(ninmu* duty) {
  if (duty == nullptr) return;
  if (duty->NeedsMembers()) {
    for (auto* n = duty->members.begin(); n != nullptr; n = n->next) {
      if (bushou* member = vlib::ptr_list<bushou*>::value(n)) member->duty.SetDuty(duty);
    }
  }
  if (duty->NotifiesCastleOnEnd() && duty->duty_castle != nullptr) duty->duty_castle->AddDuty(duty);
}

void TakeMembers(ninmu* from, ninmu* to) {
  if (from == nullptr || to == nullptr || from == to) return;
  for (auto* n = from->members.begin(); n != nullptr; n = n->next) {
    bushou* member = vlib::ptr_list<bushou*>::value(n);
    to->AddMember(member);
    if (member != nullptr && member->duty.GetDuty() == from) member->duty.SetDuty(to);
  }
  from->members.clear();
}

void SortOfficersByRank(vlib::ptr_list<bushou*>& list) {
  SortPtrListByKey(
      list, [](const bushou* o) { return std::pair<int32_t, int32_t>(GetMibunRank(o, 0, -1), o->GetIndex()); },
      [](const std::pair<int32_t, int32_t>& a, const std::pair<int32_t, int32_t>& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
      });
}

// ---- Construction ----

ninmu_construction* StartConstructionDuty(const vlib::ptr_list<bushou*>& party, castle* target, facility* type,
                                          int32_t corps_amount, int32_t cost, uint32_t slot_mask,
                                          int32_t is_upgrade, int32_t immediate) {
  const bushou* first = party.begin() != nullptr ? vlib::ptr_list<bushou*>::value(party.begin()) : nullptr;
  if (!IsValidPtr(first) || !IsValidCastle(first->GetCastle()) || first->corps.Get() == nullptr) return nullptr;
  if (!IsValidCastle(target) || !IsValidPtr(type) || corps_amount < 0 || cost < 0) return nullptr;
  for (int32_t i = 0; i < kSlots; ++i) {
    if (!Named(slot_mask, i)) continue;
    const int32_t state = GetSlotState(target, i);
    if (state == -1 || state == 0 || state == 2) return nullptr;
  }
  auto* duty = static_cast<ninmu_construction*>(AllocateNinmu(1));
  if (duty == nullptr) return nullptr;
  duty->members.clear();
  for (auto* n = party.begin(); n != nullptr; n = n->next) duty->AddMember(vlib::ptr_list<bushou*>::value(n));
  duty->duty_castle = target;
  duty->start_date = TodayOrEmpty();
  duty->castle_index = target->GetIndex();
  duty->facility_index = IndexOf(type);
  duty->corps_amount = corps_amount;
  duty->cost = cost;
  duty->slot_mask = slot_mask;
  duty->is_upgrade = is_upgrade;
  duty->remaining = std::clamp(duty->GetDuration(), 0, kMaxRemaining);
  if (immediate != 0) {
    duty->corps_amount = 0;
    duty->cost = 0;
    duty->remaining = 1;
  }
  bool cleared = false;
  for (int32_t i = 0; i < kSlots; ++i) {
    if (!Named(slot_mask, i)) continue;
    if (!cleared && is_upgrade == 0 && GetSlotState(target, i) == 3) {
      ClearFacilitySlots(target, slot_mask, 1);
      cleared = true;
    }
    target->SetSlotState(i, is_upgrade != 0 ? 4 : 2);
    target->SetSlotFacility(i, duty->facility_index);
  }
  StartDuty(duty);
  return duty;
}

int32_t ninmu_construction::GetDuration() const {
  const CWorldDatabase* world = World();
  const castle* target = world != nullptr ? world->GetCastle(castle_index) : nullptr;
  const facility* type = world != nullptr ? world->GetFacility(facility_index) : nullptr;
  if (!IsValidPtr(target) || !IsValidPtr(type)) return 0;
  if (is_upgrade == 0) return GetBuildTime(type, 0);
  const int32_t lowest = LowestNamedSlot(slot_mask);
  if (lowest < 0) return GetBuildTime(type, 0);
  return GetBuildTime(type, std::min(GetSlotLevel(target, lowest) + 1, 5));
}

bool ninmu_construction::IsPlayerMonthEnd(const castle* target, int32_t hour) {
  const play_data* play = CurrentPlayData();
  if (play == nullptr || !IsValidCastle(target)) return false;
  const gundan* corps = target->corps.Get();
  if (corps == nullptr || !IsPlayerCorps(corps)) return false;
  const uint32_t categories = play->announced_categories;
  if ((categories >> 2 & 1u) == 0 || (categories >> 14 & 1u) != 0) return false;
  return play->current_date.day == 30 && hour == 23;
}

bool ninmu_construction::IsDueAt(int32_t hour) const {
  if (duty_castle == nullptr) return hour == 7;
  if (IsPlayerMonthEnd(duty_castle, hour)) return true;
  return hour == (duty_castle->GetIndex() % 8) * 3 + 2;
}

int32_t ninmu_construction::Abort() {
  ReleaseCorpsAmount(corps_amount);
  const CWorldDatabase* world = World();
  castle* target = world != nullptr ? world->GetCastle(castle_index) : nullptr;
  if (IsValidPtr(target)) {
    if (is_upgrade != 0) {
      for (int32_t i = 0; i < kSlots; ++i) {
        if (Named(slot_mask, i)) target->SetSlotState(i, GetSlotFacility(target, i) == -1 ? 1 : 3);
      }
    } else {
      ClearFacilitySlots(target, slot_mask, 0);
    }
  }
  ReleaseMembers(this);
  return ReleaseParty();
}

int32_t ninmu_construction::CheckAbort(int32_t silent, int32_t cancelled, int32_t forced) {
  if (CompleteConstructionDuties(this, silent, forced, cancelled, 0) == 0) return 0;
  Abort();
  return 1;
}

int32_t ninmu_construction::Step() {
  if (CheckAbort(0, 0, 0) != 0) return 0;
  const bool flagged = HasFlaggedMember(this);
  remaining = std::max(0, remaining - CalcDutyProgress(this, 3, flagged ? 1 : 0));
  const play_data* play = CurrentPlayData();
  if (play != nullptr && IsValidCastle(duty_castle) && IsPlayerMonthEnd(duty_castle, play->current_date.hour)) {
    remaining = 0;
  }
  if (remaining > 0) return 1;

  CWorldDatabase* world = World();
  castle* target = world != nullptr ? world->GetCastle(castle_index) : nullptr;
  facility* type = world != nullptr ? world->GetFacility(facility_index) : nullptr;
  if (!IsValidPtr(target) || !IsValidPtr(type)) {
    // The castle or the facility is gone: nothing is built, and the party
    // and the corps' amount are let go as when the work is given up.
    Abort();
    return 0;
  }
  const int32_t duration = GetDuration();
  gundan* corps = GetCorps();
  const bool playersCorps = corps != nullptr && IsPlayerCorps(corps);
  const bool report = playersCorps && !flagged && is_upgrade == 0;
  if (report) {
    RefreshCastleCache(target);
    WorldScreens().TakeDevelopmentBefore(target);
  }
  CompleteFacilityWork(target, type, slot_mask, is_upgrade, 0);
  Reward(this, kConstructionExperienceParam, kConstructionMeritParam, duration);
  int32_t level = 0;
  if (playersCorps) {
    const int32_t lowest = LowestNamedSlot(slot_mask);
    level = lowest >= 0 ? GetSlotLevel(target, lowest) : 0;
    MsgArgs args;
    args.objects[0] = target;
    args.texts[0] = type->GetName();
    if (level > 0) args.numbers[0] = level + 1;
    SortOfficersByRank(members);
    int32_t at[2];
    AddLogDataAt(level > 0 ? kLogConstructionRaised : kLogConstructionBuilt, args, MapPositionOf(target, at),
                 FirstMember(this), nullptr);
  }
  if (report) WorldScreens().OpenConstructionReport(target, type, level);
  if (const bushou* first = FirstMember(this); IsValidPtr(first)) {
    WorldScreens().RemoveDutyMarker(first->duty.GetDuty(), 1);
  }
  ReleaseMembers(this);
  CheckCastleCompletion(target, flagged);
  ReleaseCorpsAmount(corps_amount);
  if (corps != nullptr && IsLedByPlayer(corps) && !flagged) {
    UnlockAchievementN(3, 1, 1, 0);
    PlayRecordData::GetInstance().SetCollectionFlag(facility_index, true);
    if (AllFacilitiesCollected()) UnlockAchievementN(28, 1, 1, 0);
  }
  if (corps != nullptr && IsOfPlayerClan(corps)) WorldScreens().RefreshProposalScreens(kProposalKindConstruction);
  return 0;
}

// ---- Policy ----

ninmu_policy* StartPolicyDuty(const vlib::ptr_list<bushou*>& party, seisaku* policy) {
  const bushou* first = party.begin() != nullptr ? vlib::ptr_list<bushou*>::value(party.begin()) : nullptr;
  if (!IsValidPtr(first)) return nullptr;
  daimyou* clan = first->GetClan();
  castle* seat = first->GetCastle();
  if (!IsValidPtr(clan) || !IsValidCastle(seat) || !IsValidPtr(policy)) return nullptr;
  auto* duty = static_cast<ninmu_policy*>(AllocateNinmu(2));
  if (duty == nullptr) return nullptr;
  duty->members.clear();
  for (auto* n = party.begin(); n != nullptr; n = n->next) duty->AddMember(vlib::ptr_list<bushou*>::value(n));
  duty->duty_castle = seat;
  duty->policy = policy;
  duty->clan = clan;
  duty->start_date = TodayOrEmpty();
  duty->remaining = duty->GetDuration();
  StartDuty(duty);
  const gundan* corps = duty->GetCorps();
  if (corps != nullptr && corps->clan != nullptr && IsPlayerBushou(corps->clan->lord)) {
    WorldScreens().AddDutyMarker(duty);
  }
  return duty;
}

int32_t ninmu_policy::GetDurationLevel() const {
  const int32_t level = GetPolicyLevel(clan, policy);
  switch (GetPolicyState(clan, policy)) {
    case 4: return std::min(level + 1, 4);
    case 1: return std::min(level, 4);
    default: return -1;
  }
}

int32_t ninmu_policy::GetDuration() const {
  if (!IsValidPtr(policy) || !IsValidPtr(clan)) return 0;
  return GetPolicyDuration(policy, clan, GetDurationLevel());
}

int32_t ninmu_policy::CheckAbort(int32_t silent, int32_t cancelled, int32_t forced) {
  int32_t reason = 0;
  if (cancelled == 0) {
    if (clan != nullptr && (clan->lord == nullptr || IsValidDate(clan->end_date))) {
      reason = 1;
    } else if (forced == 0 && IsValidPtr(FirstMember(this))) {
      return 0;
    } else {
      reason = 2;
    }
  }
  if (IsValidPtr(clan) && IsPlayerBushou(clan->lord) && silent == 0 && IsValidPtr(policy) && reason != 1) {
    MsgArgs args;
    args.texts[0] = policy->GetName();
    AddLogData(reason == 0 ? kLogPolicyCancelled : kLogPolicyForced, args, clan->lord, nullptr);
  }
  CancelPolicy(clan, policy);
  ReleaseMembers(this);
  ReleaseParty();
  return 1;
}

int32_t ninmu_policy::Step() {
  if (CheckAbort(0, 0, 0) == 1) return 0;
  remaining = std::max(0, remaining - CalcDutyProgress(this, 3, 0));
  if (remaining > 0) return 1;
  gundan* corps = IsValidPtr(clan) ? clan->GetFirstCorps() : nullptr;
  if (!IsValidPtr(corps)) {
    Abort();
    return 0;
  }
  const int32_t before36 = GetPolicyEffect(clan, kDurabilityEffect, nullptr);
  const int32_t before107 = GetPolicyEffect(clan, kTribeEffect, nullptr);
  int32_t level = GetDurationLevel();
  if (level < 0 || level > 4) level = GetPolicyLevel(clan, policy);
  bool tracked = false;
  for (int32_t i = 0; i < 4 && !tracked; ++i) tracked = GetEffectId(policy, level, i) == kPowerEffect;
  const int32_t powerBefore = tracked ? ClanPowerSummary(corps) : 0;
  const int32_t duration = GetDuration();
  EnactPolicy(clan, policy);
  if (const int32_t gain = GetPolicyEffect(clan, kDurabilityEffect, nullptr) - before36; gain > 0) {
    for (const WeakRef<gundan>& ref : clan->corps_list) {
      const gundan* own = ref.Get();
      if (own == nullptr) continue;
      for (auto* n = own->castle_list.begin(); n != nullptr; n = n->next) {
        castle* c = vlib::ptr_list<castle*>::value(n);
        if (IsValidPtr(c)) c->SetDurability(c->durability + gain);
      }
    }
  }
  if (const int32_t gain = GetPolicyEffect(clan, kTribeEffect, nullptr) - before107; gain > 0) {
    CWorldDatabase* world = World();
    for (tribe* group : world->tribe_table) {
      if (!IsValidPtr(group) || group->home == nullptr) continue;
      const castle* host = group->home->controlling_castle;
      if (host != nullptr && host->GetOwnerClan() == clan) SetTribeValue(group, GetTribeValue(group) + gain);
    }
  }
  Reward(this, kPolicyExperienceParam, kPolicyMeritParam, duration);
  const bool ledByPlayer = IsLedByPlayer(corps);
  if (ledByPlayer) {
    PolicyReport report;
    report.policy = policy;
    report.clan = clan;
    report.corps = corps;
    for (auto* n = members.begin(); n != nullptr; n = n->next) report.members.push_back(vlib::ptr_list<bushou*>::value(n));
    report.level = level;
    report.power_tracked = tracked;
    report.power_before = powerBefore;
    report.power_after = tracked ? ClanPowerSummary(corps) : 0;
    WorldScreens().OpenPolicyReport(report);
    if (IndexOf(policy) == 0 && level >= 0 && level <= 2) WorldScreens().ShowTutorialPopUp(kPolicyTutorials[level]);
  }
  ReleaseMembers(this);
  if (ledByPlayer) {
    UnlockAchievementN(4, 1, 1, 0);
    if (IsValidPtr(clan) && IsPlayerBushou(clan->lord) &&
        CalcPolicyValue(clan, nullptr, -1, 0) >= kPolicyValueForAchievement) {
      UnlockAchievementN(27, 1, 1, 0);
    }
    WorldScreens().RemoveDutyMarker(this, 1);
    WorldScreens().RefreshProposalScreens(kProposalKindPolicy);
  }
  return 0;
}

// ---- Travel ----

int32_t ninmu_travel::Step() {
  const play_data* play = CurrentPlayData();
  if (play == nullptr || play->current_date.hour != 22) return 1;
  CheckAbort(0, 0, 0);
  const MapCell here{position[0], position[1]};
  const MapCell there{destination[0], destination[1]};
  const int64_t distance = GetMapDistance(here, there);
  if (distance > kTravelStep) {
    const int64_t x = position[0] + (int64_t{destination[0]} - position[0]) * kTravelStep / distance;
    const int64_t y = position[1] + (int64_t{destination[1]} - position[1]) * kTravelStep / distance;
    SetPosition(MapCell{static_cast<int32_t>(x), static_cast<int32_t>(y)});
  } else {
    SetPosition(there);
  }
  return 1;
}

void ninmu_travel::InitFromFinished(ninmu* finished) {
  if (finished == nullptr) return;
  bushou* first = FirstMember(finished);
  if (first != nullptr) {
    int32_t point[2] = {-1, -1};
    GetLocationPoint(first, point);
    SetPosition(MapCell{point[0], point[1]});
    duty_castle = first->GetCastle();
  }
  ObjectRef home;
  home.SetCastle(duty_castle);
  AddTarget(home);
  TakeMembers(finished, this);
}

void ninmu_travel::Init(const MapCell& from, castle* target) {
  SetPosition(from);
  duty_castle = target;
  ObjectRef home;
  home.SetCastle(target);
  AddTarget(home);
}
