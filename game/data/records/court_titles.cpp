// Court titles and the court-title petition.

#include "game/data/records/court_titles.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/base/object_ref.h"
#include "game/data/database/list_order.h"
#include "game/data/database/log_data.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_economy.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/group_abilities.h"
#include "game/data/records/gundan.h"
#include "game/data/records/loyalty_factors.h"
#include "game/data/records/officer_growth.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/player_context.h"
#include "game/data/records/record_helpers.h"
#include "game/data/records/world_rules.h"
#include "game/data/records/world_access.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/player_predicates.h"
#include "game/data/records/record_stubs.h"
#include "game/system/msg_tag_expander.h"

namespace {

constexpr int32_t kTargetParam = 628;
constexpr int32_t kRateParam = 629;
constexpr int32_t kAgentMeritParam = 641;
constexpr int32_t kTitleValueParam = 105;
constexpr int32_t kGradeValueBase = 2351;
constexpr int32_t kRateTraitCount = 28;
constexpr int32_t kAgentGrowthAbility = 3;
constexpr int32_t kAgentGrowth = 10;
constexpr int32_t kAgentMeritCategory = 0;
constexpr int32_t kCourtOfficer = 2790;
constexpr int32_t kMsgTitleWon = 63853;
constexpr int32_t kMsgNoTitleFree = 63852;
constexpr int32_t kLogTitleWon = 138;
constexpr int32_t kLogAgentWithdrawn = 192;
constexpr int32_t kLogNoTitleFree = 188;
constexpr int32_t kLogTitleTaken = 294;
constexpr int32_t kSoundWon = 225;
constexpr int32_t kSoundFailed = 224;
constexpr int32_t kReportVoice = 75;
constexpr int32_t kTitleProposalKind = 1;
constexpr int32_t kPrestigeCauseTitle = 7;
constexpr int32_t kTitleLoyaltyFactor = 16;
constexpr uint64_t kMissionFlag = 1ull << 28;
constexpr int32_t kClans = 148;
constexpr int32_t kTitles = 500;
constexpr int32_t kOfferFirstMonths = 11;
constexpr int32_t kOfferParam = 648;
constexpr int32_t kPriceParam = 646;
constexpr int32_t kFundsParam = 650;
constexpr int32_t kFavourParam = 645;
constexpr int32_t kMsgDonationDone = 63940;
constexpr int32_t kMsgDonationTaken = 63941;
constexpr int32_t kDonationStatistic = 6;

using TitleList = vlib::ptr_list<title*>;

CWorldDatabase* World() { return GetWorldDatabase(); }

title* TitleAt(int32_t i) {
  CWorldDatabase* world = World();
  return world != nullptr ? world->GetKind19(i) : nullptr;
}

bool IsValidTitle(const title* record) { return record != nullptr && record->IsValid(); }

void EndMissionMark(bushou* officer) {
  if (officer == nullptr) return;
  officer->duty = ObjectRef();
  officer->flags &= ~kMissionFlag;
}

// Where a log entry about the clan stands: its lord's castle, else none.
void LogAtLordCastle(int32_t kind, const MsgArgs& args, const daimyou* clan, CWorldObject* subject) {
  const castle* at = IsValidPtr(clan->lord) ? clan->lord->GetCastle() : nullptr;
  if (IsValidPtr(at)) {
    const int32_t location[2] = {at->map_location.x, at->map_location.y};
    AddLogDataAt(kind, args, location, subject, nullptr);
  } else {
    AddLogData(kind, args, subject, nullptr);
  }
}

void LogAtHomeCastle(int32_t kind, const MsgArgs& args, const daimyou* clan, CWorldObject* subject,
                     CWorldObject* subject2) {
  const castle* at = clan->home_castle;
  if (IsValidPtr(at)) {
    const int32_t location[2] = {at->map_location.x, at->map_location.y};
    AddLogDataAt(kind, args, location, subject, subject2);
  } else {
    AddLogData(kind, args, subject, subject2);
  }
}

// The first candidate of the clan's petition, sorted; null when none.
title* FirstCandidate(const daimyou* clan) {
  TitleList candidates;
  ListPetitionTitles(clan, candidates);
  if (candidates.empty()) return nullptr;
  SortForPetition(candidates);
  return TitleList::value(candidates.begin());
}

void CollectHeld(const bushou* officer, TitleList& out) {
  for (int32_t i = 0; i < kTitles; ++i) {
    title* record = TitleAt(i);
    if (IsValidTitle(record) && record->holder == officer) out.push_back(record);
  }
}

void Release(title* record) {
  SetHeldObject(record, nullptr);
  SetHeldObjectPrev(record, nullptr);
}

// The court's go-between tells the player's clan about the title, with
// sound 225.
void CourtSpeaks(int32_t message, bushou* lord, const title* record) {
  WorldApp().PlaySound(kSoundWon);
  CWorldDatabase* world = World();
  bushou* court = world != nullptr ? world->GetBushou(kCourtOfficer) : nullptr;
  MsgArgs args;
  args.objects[0] = court;
  args.objects[1] = lord;
  args.texts[0] = record->GetName();
  WorldScreens().PostLogMessageAbout(
      court, MsgTagExpander::GetInstance().ExpandWithArgs(static_cast<uint32_t>(message), args, 0));
}

bool IsLord(const bushou* officer) { return IsValidPtr(officer) && IsClanLord(officer); }

}  // namespace

// ---- Petition state ----

bushou* GetPetitionAgent(const daimyou* clan) {
  if (clan == nullptr || clan->watched_object == nullptr || clan->watched_object->GetKind() != 3) return nullptr;
  return static_cast<bushou*>(clan->watched_object);
}

int32_t GetPetitionProgress(const daimyou* clan) { return clan != nullptr ? clan->b1 : 0; }

void ClearPetition(daimyou* clan) {
  if (clan == nullptr) return;
  clan->SetWatchedObject(nullptr);
  clan->planning_date.Clear();
  clan->value_byte = 0;
  clan->value16 = 0;
}

void EndPetitionMission(daimyou* clan) {
  if (clan == nullptr) return;
  EndMissionMark(GetPetitionAgent(clan));
  ClearPetition(clan);
}

// ---- Titles of an officer ----

int32_t GetCourtTitleIndex(const bushou* officer, int32_t n) {
  if (!IsValidPtr(officer) || n < 1) return -1;
  TitleList held;
  CollectHeld(officer, held);
  CourtTitleList::SortHeld(held);
  for (auto* node = held.begin(); node != nullptr; node = node->next) {
    if (--n == 0) return IndexOf(TitleList::value(node));
  }
  return -1;
}

title* GetCourtTitleOfOfficer(const bushou* officer) {
  if (!IsValidPtr(officer)) return nullptr;
  for (int32_t i = 0; i < kTitles; ++i) {
    title* record = TitleAt(i);
    if (IsValidTitle(record) && record->holder == officer) return record;
  }
  return nullptr;
}

void ListPetitionTitles(const daimyou* clan, vlib::ptr_list<title*>& out) {
  out.clear();
  if (!IsValidPtr(clan)) return;
  const title* best = TitleAt(GetCourtTitleIndex(clan->lord, 1));
  const int32_t limit = IsValidTitle(best) ? best->grade : kNoTitleGrade;
  for (int32_t i = 0; i < kTitles; ++i) {
    title* record = TitleAt(i);
    if (!IsValidTitle(record) || record->grade == 0 || record->grade >= limit) continue;
    if (IsValidPtr(record->holder)) continue;
    out.push_back(record);
  }
}

void SortForPetition(vlib::ptr_list<title*>& list) {
  SortPtrListByKey(
      list, [](const title* t) { return std::make_pair(t != nullptr ? -static_cast<int32_t>(t->grade) : 0, IndexOf(t)); },
      std::less<>());
}

void SetHeldObject(title* record, bushou* holder) {
  if (record != nullptr) record->holder = holder;
}
void SetHeldObjectPrev(title* record, bushou* previous) {
  if (record != nullptr) record->previous = previous;
}

// ---- Petition rules ----

int32_t CalcPetitionRate(const bushou* officer) {
  if (!IsValidPtr(officer)) return 0;
  const int32_t politics = CalcGroupPolitics(officer);
  const title* best = TitleAt(GetCourtTitleIndex(officer, 1));
  const int32_t grade = IsValidTitle(best) ? best->grade : kNoTitleGrade;
  ObjectRef ref;
  castle* seat = officer->GetCastle();
  if (IsValidPtr(seat) && seat->lord == officer) {
    ref.SetCastle(seat);
  } else {
    ref.SetOfficer(const_cast<bushou*>(officer));
  }
  const int32_t count = CountInRefRange(ref, kRateTraitCount, 0);
  return GetScriptParam3(kRateParam, politics, grade, count);
}

int32_t CalcPetitionMonthsLeft(const daimyou* clan, const bushou* officer) {
  if (!IsValidPtr(clan) || !IsValidPtr(officer)) return 0;
  const int32_t rate = CalcPetitionRate(officer);
  if (rate == 0) return 0;
  const int64_t need = static_cast<int64_t>(rate) + GetScriptParam(kTargetParam) - clan->b1 - 1;
  return static_cast<int32_t>(need / rate);
}

void CompleteCourtPetition(daimyou* clan, title* record) {
  if (!IsValidTitle(record) || !IsValidPtr(clan)) return;
  const bool player = IsPlayerClan(clan);
  if (player) {
    CourtSpeaks(kMsgTitleWon, clan->lord, record);
    MsgArgs log;
    log.objects[0] = clan;
    log.texts[0] = record->GetName();
    LogAtLordCastle(kLogTitleWon, log, clan, clan->lord);
  }
  SetHeldObject(record, clan->lord);
  bushou* agent = GetPetitionAgent(clan);
  if (IsValidPtr(agent)) {
    EndMissionMark(agent);
    if (player) UpdatePetitionMarker(clan, 1);
  }
  clan->b1 = 0;
  ClearPetition(clan);
  clan->clan_flags &= static_cast<uint16_t>(~kPetitionWaiting);
  std::u16string text = u"\x1b" u"CN";
  if (const char16_t* name = record->GetName()) text += name;
  text += u"\x1b" u"CZ";
  if (text.size() > 8192) text.resize(8192);
  RecalcPrestige(clan, 2, kPrestigeCauseTitle, text.c_str(), 0);
  if (gundan* first = clan->GetFirstCorps(); IsValidPtr(first)) {
    OfferTitleProposals(first, kTitleProposalKind, IndexOf(record));
  }
  UnlockCourtPetition(clan);
}

void WithdrawPetitionAgent(bushou* officer) {
  CWorldDatabase* world = World();
  if (world == nullptr || officer == nullptr) return;
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    daimyou* clan = vlib::ptr_list<daimyou*>::value(n);
    if (clan == nullptr || GetPetitionAgent(clan) != officer) continue;
    if (!IsValidPtr(clan)) return;
    if (IsPlayerClan(clan)) {
      MsgArgs log;
      log.objects[0] = clan;
      LogAtLordCastle(kLogAgentWithdrawn, log, clan, clan);
    }
    EndPetitionMission(clan);
    return;
  }
}

int32_t GetCourtTitleValue(const title* record, const bushou* officer) {
  if (!IsValidTitle(record) || !IsValidPtr(officer) || record->grade >= kNoTitleGrade) return 0;
  const int32_t base = GetScriptParam(kGradeValueBase + record->grade);
  return GetScriptParam2(kTitleValueParam, base, static_cast<int32_t>(officer->flags & 1u));
}

// ---- Clock handlers ----

void RunMonthlyCourtPetition() {
  CWorldDatabase* world = World();
  if (world == nullptr) return;
  const int32_t target = GetScriptParam(kTargetParam);
  for (int32_t i = 0; i < kClans; ++i) {
    daimyou* clan = world->GetDaimyou(i);
    if (!IsValidPtr(clan) || !IsValidPtr(clan->GetFirstCorps())) continue;
    const bool waiting = (clan->clan_flags & kPetitionWaiting) != 0;
    bushou* agent = GetPetitionAgent(clan);
    if (!waiting && clan->b1 < target && IsValidDate(clan->planning_date) && IsValidPtr(agent)) {
      const int32_t sum = CalcPetitionRate(agent) + clan->b1;
      if (sum >= 100) {
        clan->b1 = 100;
      } else if (sum >= 0) {
        clan->b1 = static_cast<uint8_t>(sum);
      }
      AwardCorpsMerit(agent, kAgentMeritCategory, GetScriptParam(kAgentMeritParam));
      GrowCorpsAbilities(agent, kAgentGrowthAbility, kAgentGrowth);
    }
    if (clan->b1 < target) continue;
    if (title* first = FirstCandidate(clan)) {
      CompleteCourtPetition(clan, first);
      continue;
    }
    const bool player = IsPlayerClan(clan);
    if (player && !waiting) {
      WorldApp().PlaySound(kSoundFailed);
      WorldApp().PlayVoice(agent, kReportVoice);
      MsgArgs args;
      args.objects[0] = agent;
      args.objects[1] = clan->lord;
      WorldScreens().PostLogMessageAbout(
          agent, MsgTagExpander::GetInstance().ExpandWithArgs(static_cast<uint32_t>(kMsgNoTitleFree), args, 0));
      MsgArgs log;
      log.objects[0] = agent;
      LogAtHomeCastle(kLogNoTitleFree, log, clan, agent, nullptr);
    }
    if (IsValidPtr(agent)) EndMissionMark(agent);
    ClearPetition(clan);
    clan->clan_flags |= kPetitionWaiting;
  }
}

void RunDailyPetitionWait() {
  CWorldDatabase* world = World();
  if (world == nullptr) return;
  for (int32_t i = 0; i < kClans; ++i) {
    daimyou* clan = world->GetDaimyou(i);
    if (!IsValidPtr(clan) || (clan->clan_flags & kPetitionWaiting) == 0) continue;
    if (title* first = FirstCandidate(clan)) CompleteCourtPetition(clan, first);
  }
}

// ---- Transfer ----

void TransferCourtTitle(title* record, bushou* previous, bushou* officer, int32_t mode, int32_t refresh) {
  const bool validOfficer = IsValidPtr(officer);
  if (validOfficer && (mode == 1 || mode == 2)) {
    TitleList held;
    CollectHeld(officer, held);
    CourtTitleList::SortHeld(held);
    title* kept = mode == 1 && !held.empty() ? TitleList::value(held.begin()) : nullptr;
    for (auto* n = held.begin(); n != nullptr; n = n->next) {
      if (TitleList::value(n) != kept) Release(TitleList::value(n));
    }
    if (kept != nullptr && IndexOf(kept) <= 2) Release(kept);
  } else if (IsValidTitle(record) && validOfficer) {
    if (!IsClanLord(officer)) Release(GetCourtTitleOfOfficer(officer));
    SetHeldObject(record, officer);
    SetHeldObjectPrev(record, previous);
    CWorldDatabase* world = World();
    for (auto* n = world != nullptr ? world->clanList.begin() : nullptr; n != nullptr; n = n->next) {
      daimyou* clan = vlib::ptr_list<daimyou*>::value(n);
      if (!IsValidPtr(clan)) continue;
      bushou* agent = GetPetitionAgent(clan);
      if (!IsValidPtr(agent) || FirstCandidate(clan) != nullptr) continue;
      if (IsPlayerClan(clan)) {
        MsgArgs log;
        log.objects[0] = agent;
        AddLogData(kLogTitleTaken, log, agent, GetPlayerAdviser());
      }
      EndMissionMark(agent);
      ClearPetition(clan);
    }
  } else if (IsValidTitle(record) && !validOfficer) {
    if (IsValidPtr(record->holder)) Release(record);
  }
  if (IsLord(previous)) UnlockCourtPetition(previous->GetClan());
  if (IsLord(officer)) UnlockCourtPetition(officer->GetClan());
  if (refresh != 0 && validOfficer) RefreshLoyaltyFactor(officer, kTitleLoyaltyFactor, 0, 0, nullptr);
}

void UnlockCourtPetition(daimyou* clan) {
  if (!IsValidPtr(clan) || (clan->clan_flags & kPetitionUnlocked) != 0) return;
  if (IsValidTitle(TitleAt(GetCourtTitleIndex(clan->lord, 1)))) clan->clan_flags |= kPetitionUnlocked;
}

// ---- Titles offered for donations ----

void OfferCourtTitles() {
  CWorldDatabase* world = World();
  play_data* play = world != nullptr ? world->play_data : nullptr;
  if (play == nullptr || GetPlayerRelated(*play) == nullptr || play->months_elapsed <= kOfferFirstMonths) return;
  if (GetScriptParam1(kOfferParam, play->current_date.month) == 0) return;
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    daimyou* clan = vlib::ptr_list<daimyou*>::value(n);
    if (!IsValidPtr(clan) || GetCourtTitleIndex(clan->lord, 1) != -1) continue;
    TitleList candidates;
    ListPetitionTitles(clan, candidates);
    if (candidates.empty()) continue;
    SortForPetition(candidates);
    title* offered = TitleList::value(candidates.begin());
    const int32_t price = GetScriptParam1(kPriceParam, offered->grade);
    const gundan* first = clan->GetFirstCorps();
    if (!IsValidPtr(first) || first->money <= GetScriptParam1(kFundsParam, price)) continue;
    const int32_t completes = GetScriptParam(kFavourParam) >= 100 - clan->court_favour ? 1 : 0;
    if (IsPlayerClan(clan)) {
      WorldScreens().OpenCourtOffer(clan, offered, price, completes);
    } else {
      DonateForCourtTitle(clan, offered, price, completes);
    }
  }
}

void DonateForCourtTitle(daimyou* clan, title* record, int32_t price, int32_t completes) {
  if (!IsValidPtr(clan) || !IsValidTitle(record)) return;
  const bool player = IsPlayerClan(clan);
  if (player) {
    CourtSpeaks(completes != 0 ? kMsgDonationDone : kMsgDonationTaken, clan->lord, record);
  }
  SpendFundsCounted(clan->GetFirstCorps(), price, kDonationStatistic);
  const int32_t favour = std::min(100, clan->court_favour + GetScriptParam(kFavourParam));
  clan->court_favour = static_cast<uint8_t>(std::max(favour, 0));
  if (favour < 100) return;
  if (player) {
    MsgArgs log;
    log.objects[0] = clan;
    log.texts[0] = record->GetName();
    LogAtHomeCastle(kLogTitleWon, log, clan, clan->lord, nullptr);
  }
  TransferCourtTitle(record, nullptr, clan->lord, 0, 1);
  clan->court_favour = 0;
  std::u16string line = u"\x1b" u"CN";
  if (const char16_t* name = record->GetName()) line += name;
  line += u"\x1b" u"CZ";
  AddClanLogLine(clan, 2, 7, line.c_str());
}

int32_t GetGrantableCourtTitles(const daimyou* clan, vlib::ptr_list<title*>& out, const bushou* officer) {
  if (clan == nullptr) return -1;
  out.clear();
  const title* own = IsValidPtr(officer) ? GetCourtTitleOfOfficer(officer) : nullptr;
  const title* best = nullptr;
  for (int32_t i = 0; i < kTitles; ++i) {
    title* record = TitleAt(i);
    if (!IsValidTitle(record) || record->holder != clan->lord || record->holder == nullptr) continue;
    if (best == nullptr) {
      best = record;
      continue;
    }
    if (record->grade == best->grade) continue;
    title* listed = record;
    if (record->grade < best->grade) {
      listed = const_cast<title*>(best);
      best = record;
    }
    if (own == nullptr || listed->grade < own->grade) out.push_back(listed);
  }
  return static_cast<int32_t>(out.size());
}

void GetCourtTitleCandidates(const daimyou* clan, vlib::ptr_list<bushou*>& out, const title* record) {
  if (!IsValidPtr(clan)) return;
  out.clear();
  int32_t bestGrantable = kNoTitleGrade;
  if (!IsValidTitle(record)) {
    TitleList grantable;
    GetGrantableCourtTitles(clan, grantable, nullptr);
    if (grantable.empty()) return;
    for (auto* n = grantable.begin(); n != nullptr; n = n->next) {
      bestGrantable = std::min<int32_t>(bestGrantable, TitleList::value(n)->grade);
    }
  }
  CWorldDatabase* world = World();
  if (world == nullptr) return;
  for (bushou* officer : world->bushou_table) {
    if (!IsValidPtr(officer) || officer->status != 7) continue;
    const gundan* corps = officer->corps.Get();
    if (corps == nullptr || corps->clan != clan) continue;
    const title* held = GetCourtTitleOfOfficer(officer);
    const int32_t grade = held != nullptr ? held->grade : kNoTitleGrade;
    const int32_t offered = IsValidTitle(record) ? record->grade : bestGrantable;
    if (held == nullptr || offered < grade) out.push_back(officer);
  }
}

void UnlockCourtPetitionAll() {
  CWorldDatabase* world = World();
  if (world == nullptr) return;
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    UnlockCourtPetition(vlib::ptr_list<daimyou*>::value(n));
  }
}

// ---- Posts ----

namespace {

constexpr int32_t kPostTermParam = 631;
constexpr int32_t kBoughtPostTrustParam = 617;
constexpr int32_t kPostPriceParam = 676;
constexpr int32_t kPostTypes = 8;
constexpr int32_t kPostStatistic = 6;
constexpr int32_t kShogunTitle = 1;
constexpr int32_t kFullGoodwill = 100;

// The tribes of the post's old province or tribe group (by their leader's
// district) come to full goodwill toward the clan.
void WinTribesOfPost(const kind20* post, daimyou* clan) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  const kuni* home = IsValidPtr(post->home) ? post->home : nullptr;
  const region* group = IsValidPtr(post->home_region) ? post->home_region : nullptr;
  if (home == nullptr && group == nullptr) return;
  for (int32_t i = 0; i < tribe::kCapacity; ++i) {
    tribe* t = world->GetTribe(i);
    if (t == nullptr || !IsValidPtr(t->head) || t->home == nullptr) continue;
    const kuni* own = world->GetKuni(t->home->old_province);
    const bool ours = own != nullptr && ((home != nullptr && own == home) || (group != nullptr && own->parent_region == group));
    if (ours) RaiseTribeGoodwill(t, clan, kFullGoodwill - t->GetClanFriendship(clan));
  }
}

}  // namespace

void GrantPost(daimyou* clan, kind20* post, int32_t granted, int32_t no_log) {
  if (!IsValidPtr(clan) || post == nullptr || !post->IsValid()) return;
  post->holder = clan;
  daimyou* court = GetTitleOwnerClan(kShogunTitle);
  gaikou_relation* relation = court != nullptr && court != clan ? GetRelation(clan, court, 1) : nullptr;
  if (granted != 0) {
    post->granter = court;
    const int32_t days = GetScriptParam1(kPostTermParam, post->level);
    post->term.FromDays(TodayDays() + days);
  } else {
    if (relation != nullptr && relation->IsValid()) {
      const int32_t side = relation->GetSideOf(clan);
      if (side < 2) {
        const int32_t trust = relation->sides[side].trust - GetScriptParam(kBoughtPostTrustParam);
        relation->sides[side].trust = static_cast<uint8_t>(std::max(0, trust));
      }
    }
    const int32_t price = post->level < kPostTypes ? GetScriptParam(kPostPriceParam + post->level) : 0;
    SpendFundsCounted(clan->GetFirstCorps(), price, kPostStatistic);
  }
  std::u16string line = u"\x1b" u"CN";
  if (const char16_t* name = post->GetName()) line += name;
  line += u"\x1b" u"CZ";
  AddClanLogLine(clan, 2, 5, line.c_str());
  WinTribesOfPost(post, clan);
  if (no_log == 0) {
    MsgArgs log;
    log.objects[0] = clan;
    log.texts[0] = post->GetName();
    LogAtLordCastle(kLogTitleWon, log, clan, clan->lord);
  }
  if (gundan* corps = clan->GetFirstCorps()) TellProposalsOfPost(corps, post);
}
