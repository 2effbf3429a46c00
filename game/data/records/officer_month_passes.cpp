#include "game/data/records/officer_month_passes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/database/clan_officer_iterator.h"
#include "game/data/database/log_data.h"
#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/eligibility_tests.h"
#include "game/data/records/gundan.h"
#include "game/data/records/loyalty_factors.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/player_predicates.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/rules_fields.h"
#include "game/system/game_options.h"
#include "game/system/message_tables.h"
#include "game/system/msg_tag_expander.h"

namespace {

// f(item) for every entry of the pooled list, in order.
template <class T, class F>
void ForEach(const vlib::ptr_list<T>& list, F f) {
  for (auto* n = list.begin(); n != nullptr; n = n->next) f(vlib::ptr_list<T>::value(n));
}

constexpr int32_t kIdleTimer = 255;
constexpr int32_t kLongestTimer = 120;

// The merit settlement's formula over the merit and the three season gains.
constexpr int32_t kParamSettledMerit = 102;
constexpr int32_t kMaxMerit = 65535;
constexpr int32_t kTraitKindSeasonNotice = 43;
constexpr int32_t kLogRankReached = 210;
constexpr int32_t kLogPromotions = 141;
constexpr int32_t kGuidePromotions = 16;
constexpr int32_t kProposalPromotion = 322;
constexpr int32_t kRankTextChars = 2048;
constexpr int32_t kOptionTutorial = 10;
constexpr int32_t kTutorialPromotionBit = 24;

// The factors a timer that has just run out recomputes, and the two every
// month recomputes.
bool RecomputedThisMonth(int32_t factor, int32_t timer) {
  if (factor == 4 || factor == 17) return true;
  switch (factor) {
    case 2: case 6: case 9: case 11: case 13: case 15: case 22:
      return timer == 0;
    default:
      return false;
  }
}

bool HasGain(const bushou* o) { return o->merit_year[0] != 0 || o->merit_year[1] != 0 || o->merit_year[2] != 0; }

bool HasTraitOfKind(const bushou* o, int32_t kind) {
  for (const tokusei* t : o->traits) {
    if (IsValidPtr(t) && t->EffectKind() == kind) return true;
  }
  return false;
}

// The first officer of the player's castle, other than a clan lord, who
// gained merit this season and holds a trait of kind 43 makes the castle
// announce it.
void AnnounceSeasonTrait(castle* at) {
  for (auto* n = at->staff[0].begin(); n != nullptr; n = n->next) {
    const bushou* o = vlib::ptr_list<bushou*>::value(n);
    if (!IsValidPtr(o) || IsClanLord(o) || !HasGain(o) || !HasTraitOfKind(o, kTraitKindSeasonNotice)) continue;
    AnnounceTraitEffects(at, std::vector<int32_t>{kTraitKindSeasonNotice});
    return;
  }
}

// A castle lord among the promoted holds a castle with a district he may
// now take as his fief.
bool LordMayTakeFief(const bushou* o) {
  if (!IsCastleLord(o)) return false;
  const castle* at = o->GetCastle();
  if (!IsValidPtr(at)) return false;
  bool found = false;
  ForEach(at->controlled_provinces, [&](const province* d) {
    if (!found && d != nullptr && !IsValidPtr(d->holder) && CanReceiveFief(o, d, 0, 0, 0) != 0) found = true;
  });
  return found;
}

bool CorpsHasCastleWithoutLord(const gundan* corps) {
  if (!IsValidPtr(corps)) return false;
  bool found = false;
  ForEach(corps->castle_list, [&](const castle* c) { found = found || (IsValidPtr(c) && !IsValidPtr(c->lord)); });
  return found;
}

struct Settlement {
  int32_t promoted = 0;
  int32_t steps = 0;
  bool reachedRank2 = false;
  bool textTaken[3] = {false, false, false};
  std::vector<castle*> treatedCastles;
  std::vector<bushou*> promotedInCorps;
};

// The rank texts: rank 1, 2 and 4 each have one, posted once a pass.
void LogRankText(Settlement& s, bushou* o) {
  const mibun* rank = GetMibunRecord(o);
  if (!IsValidPtr(rank)) return;
  int32_t slot = -1;
  uint32_t message = 0;
  switch (IndexOf(rank)) {
    case 1: slot = 0, message = 25263; break;
    case 2: slot = 1, message = 26516; break;
    case 4: slot = 2, message = 26517; break;
    default: return;
  }
  if (s.textTaken[slot]) return;
  s.textTaken[slot] = true;
  const char16_t* text = GetStrDataText1(message);
  std::u16string kept = text != nullptr ? std::u16string(text) : std::u16string();
  if (kept.size() > static_cast<size_t>(kRankTextChars)) kept.resize(kRankTextChars);
  MsgArgs args;
  args.objects[0] = o;
  args.texts[0] = rank->GetName();
  args.texts[1] = kept.c_str();
  AddLogData(kLogRankReached, args, o, nullptr);
}

void SettleOfficer(Settlement& s, play_data* play, bushou* o) {
  std::fill(std::begin(o->merit_last_year), std::end(o->merit_last_year), 0);
  const int32_t settled =
      GetScriptParam4(kParamSettledMerit, o->merit, o->merit_year[0], o->merit_year[1], o->merit_year[2]);
  if (settled >= 0 && settled <= kMaxMerit) o->merit = settled;
  if (IsPlayerClanMember(o)) {
    for (int32_t i = 0; i < 3; ++i) {
      if (o->merit_year[i] >= 0 && o->merit_year[i] <= kMaxMerit) o->merit_last_year[i] = o->merit_year[i];
    }
  }
  castle* at = o->GetCastle();
  if (IsPlayerCastle(at) &&
      std::find(s.treatedCastles.begin(), s.treatedCastles.end(), at) == s.treatedCastles.end()) {
    AnnounceSeasonTrait(at);
    s.treatedCastles.push_back(at);
  }
  std::fill(std::begin(o->merit_year), std::end(o->merit_year), 0);

  if (o->IsValid() && o->status == 7 && !IsClanLord(o) && GetMibunRank(o, 1, -1) < GetMibunRank(o, 0, -1)) {
    RefreshLoyaltyFactor(o, 7, 0, 0, nullptr);
  }
  const int32_t before = GetMibunRank(o, 1, -1);
  const int32_t after = GetMibunRank(o, 0, -1);
  if (IsClanLord(o) || before >= after || !IsPlayerClanMember(o)) return;
  s.steps += after - before;
  ++s.promoted;
  gundan* playerCorps = play != nullptr ? GetPlayerRefTarget(*play) : nullptr;
  if (playerCorps != nullptr && o->corps.Get() == playerCorps) {
    s.promotedInCorps.push_back(o);
    if (GetMibunRank(o, 0, -1) == 2) s.reachedRank2 = true;
  }
  LogRankText(s, o);
}

bool ShouldProposeRewards(const Settlement& s, const play_data& play, gundan* playerCorps) {
  for (const bushou* o : s.promotedInCorps) {
    if (LordMayTakeFief(o)) return true;
  }
  if (s.reachedRank2 && CorpsHasCastleWithoutLord(playerCorps)) return true;
  const uint32_t tutorialWord = TutorialBits(play)[kTutorialPromotionBit / 32];
  return SystemData::GetInstance().GetCurrentOptions().Get(kOptionTutorial) == 1 &&
         (tutorialWord >> (kTutorialPromotionBit % 32) & 1u) == 0;
}

}  // namespace

void SetFlag6(play_data& play, int32_t value) {
  if (value != 0) play.play_flags |= 0x40u;
  else play.play_flags &= ~0x40u;
}

// The promotion counter is the play data's 16-bit value_e.
void AddPromotions(play_data& play, int32_t n) {
  const int64_t sum = int64_t{play.value_e} + n;
  play.value_e = static_cast<int16_t>(std::clamp<int64_t>(sum, 0, 10000));
}

void CountDownOfficerTimersOf(bushou* officer) {
  if (!IsValidPtr(officer)) return;
  for (uint8_t& stored : officer->loyalty_timers) {
    const int32_t timer = static_cast<int8_t>(stored);
    if (timer < 0) continue;
    stored = static_cast<uint8_t>(timer == 0 ? kIdleTimer : std::min(timer - 1, kLongestTimer));
  }
  for (int32_t factor = 0; factor < bushou::kLoyaltyEntries; ++factor) {
    if (RecomputedThisMonth(factor, static_cast<int8_t>(officer->loyalty_timers[factor]))) {
      RefreshLoyaltyFactor(officer, factor, 0, 0, nullptr);
    }
  }
}

void CountDownOfficerTimers(daimyou* clan) {
  if (!IsValidPtr(clan)) return;
  ForEachClanOfficer(clan, [](bushou* officer) { CountDownOfficerTimersOf(officer); });
}

void RunMonthlyOfficerCountdowns() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  ForEach(world->clanList, [](daimyou* clan) {
    if (IsValidPtr(clan)) CountDownOfficerTimers(clan);
  });
}

int32_t AwardMonthlyPostMerit(bushou* officer, int32_t flag) {
  if (officer == nullptr) return -1;
  return EvalKumigashiraMerit(officer, flag);
}

void RunMonthlyPostMerit() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  ForEach(world->officerList, [](bushou* officer) { AwardMonthlyPostMerit(officer, 0); });
}

void RunQuarterlyMeritSettlement() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  play_data* play = world->play_data;
  Settlement s;
  ForEach(world->officerList, [&](bushou* o) {
    if (IsValidPtr(o) && o->status == 7 && IsValidPtr(o->GetClan())) SettleOfficer(s, play, o);
  });
  if (play == nullptr) return;
  daimyou* playerClan = GetPlayerRelated(*play);
  if (IsValidPtr(playerClan) && s.promoted > 0) {
    MsgArgs args;
    args.objects[0] = playerClan;
    args.numbers[0] = s.promoted;
    AddLogData(kLogPromotions, args, playerClan->lord, nullptr);
    play->SetGuideFlag(kGuidePromotions, 1);
  }
  SetFlag6(*play, 1);
  if (IsValidPtr(playerClan) && s.promoted > 0) AddPromotions(*play, s.steps);

  if (s.promotedInCorps.empty()) return;
  gundan* playerCorps = GetPlayerRefTarget(*play);
  bushou* proposer = WorldScreens().PickCandidateBushou(playerCorps, 2, 0, 1, 0, 0, 0, -1, 0, kProposalPromotion);
  if (!IsValidPtr(proposer) || !ShouldProposeRewards(s, *play, playerCorps)) return;
  WorldAi().ClearCandidates();
  WorldAi().SetSubmitTarget(proposer);
  WorldAi().CreateSubmit(kProposalPromotion, nullptr, nullptr);
}
