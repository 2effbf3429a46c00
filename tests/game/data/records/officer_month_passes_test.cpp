// The monthly officer passes: the loyalty-factor timers, the post merit of
// the month and the quarterly merit settlement with its promotion reports.

#include "game/data/records/officer_month_passes.h"

#include <gtest/gtest.h>

#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/loyalty_factors.h"
#include "game/data/records/rules_fields.h"
#include "game/system/game_options.h"
#include "tests/support/district_world.h"

namespace {

using district_test::DistrictWorldTest;

class OfficerMonthPassesTest : public DistrictWorldTest {
 protected:
  void SetUp() override {
    DistrictWorldTest::SetUp();
    lord_ = clan_->lord;
    Serve(lord_, home_);
    world().officerList.push_back(lord_);
  }
  bushou* Member(int32_t index) {
    bushou* o = Serve(Retainer(index, corps_), home_);
    world().officerList.push_back(o);
    return o;
  }
  static int32_t Timer(const bushou* o, int32_t f) { return static_cast<int8_t>(o->loyalty_timers[f]); }
  static void SetTimer(bushou* o, int32_t f, int32_t t) { o->loyalty_timers[f] = static_cast<uint8_t>(t); }
  int32_t CountLogged(int32_t kind) {
    int32_t n = 0;
    for (const std::u16string& t : LogTexts()) {
      if (kind == 141 && t.find(u"officers promoted") != std::u16string::npos) ++n;
      if (kind == 210 && t.find(u" became ") != std::u16string::npos) ++n;
    }
    return n;
  }

  bushou* lord_ = nullptr;
};

TEST_F(OfficerMonthPassesTest, TimersCountDownTowardsIdleAndNeverStayAbove120) {
  bushou* o = Member(20);
  struct Case {
    int32_t before;
    int32_t after;
  };
  // Factor 3 has no timed rule: only the timer itself moves.
  const Case cases[] = {{1, 0}, {0, -1}, {127, 120}, {122, 120}, {121, 120}, {120, 119}, {-1, -1}, {-100, -100}, {5, 4}};
  for (const Case& c : cases) {
    SetTimer(o, 3, c.before);
    RunMonthlyOfficerCountdowns();
    EXPECT_EQ(Timer(o, 3), c.after) << c.before;
  }
}

TEST_F(OfficerMonthPassesTest, AFactorIsRecomputedInTheMonthItsTimerRunsOutOnly) {
  bushou* o = Member(20);
  // Factor 2 holds -2 while its timer runs; its rule writes 0 once it is out.
  o->loyalty_block[2] = -2;
  SetTimer(o, 2, 2);
  RunMonthlyOfficerCountdowns();
  EXPECT_EQ(Timer(o, 2), 1);
  EXPECT_EQ(o->loyalty_block[2], -2);  // still running: not recomputed
  RunMonthlyOfficerCountdowns();
  EXPECT_EQ(Timer(o, 2), 0);
  EXPECT_EQ(o->loyalty_block[2], 0);  // ran out this month: recomputed

  // A timer already at 0 turns idle without a recomputation.
  o->loyalty_block[2] = -2;
  RunMonthlyOfficerCountdowns();
  EXPECT_EQ(Timer(o, 2), -1);
  EXPECT_EQ(o->loyalty_block[2], -2);
}

TEST_F(OfficerMonthPassesTest, FactorsFourAndSeventeenFollowEveryMonthForClanOfficersOnly) {
  bushou* o = Member(20);
  o->service_date = GameDate(1540, 1, 1, 0);  // thirty years of service
  RefreshLoyaltyFactor(o, 4, 0, 0, nullptr);
  const int8_t serviceValue = o->loyalty_block[4];
  o->loyalty_block[4] = static_cast<int8_t>(serviceValue == 1 ? 2 : 1);
  RunMonthlyOfficerCountdowns();
  EXPECT_EQ(o->loyalty_block[4], serviceValue);

  // An officer of no clan is not counted down.
  bushou* ronin = MakeValidOfficer(world(), 40);
  ronin->status = 3;
  Serve(ronin, home_);
  SetTimer(ronin, 3, 5);
  RunMonthlyOfficerCountdowns();
  EXPECT_EQ(Timer(ronin, 3), 5);

  // An invalid clan does nothing and a missing world is harmless.
  CountDownOfficerTimers(nullptr);
}

TEST_F(OfficerMonthPassesTest, PostMeritIsAwardedOnlyToOfficersWithAPost) {
  bushou* o = Member(20);
  Param(168, 30);
  Expr(100, "arg(0) + arg(1)");
  RunMonthlyPostMerit();
  EXPECT_EQ(o->merit_year[0], 0);  // no post: skipped
  EXPECT_EQ(AwardMonthlyPostMerit(o, 0), -1);
  EXPECT_EQ(AwardMonthlyPostMerit(nullptr, 0), -1);
}

// Ranks 1, 2 and 3 at merits 100, 1,000 and 5,000.
class MeritSettlementTest : public OfficerMonthPassesTest {
 protected:
  void SetUp() override {
    OfficerMonthPassesTest::SetUp();
    Ranks({0, 100, 1000, 5000, 0});
    Expr(102, "arg(0) + arg(1) + arg(2) + arg(3)");
  }
};

TEST_F(MeritSettlementTest, GainsAreFoldedIntoMeritAndAnOutOfRangeAnswerKeepsIt) {
  bushou* o = Member(20);
  struct Case {
    const char* expr;
    int32_t merit;
  };
  const Case cases[] = {{"arg(0) + arg(1) + arg(2) + arg(3)", 60}, {"0 - 1", 50}, {"65536", 50}, {"65535", 65535}};
  for (const Case& c : cases) {
    Expr(102, c.expr);
    o->merit = 50;
    o->merit_year[0] = 4, o->merit_year[1] = 5, o->merit_year[2] = 1;
    RunQuarterlyMeritSettlement();
    EXPECT_EQ(o->merit, c.merit) << c.expr;
    EXPECT_EQ(o->merit_year[0] + o->merit_year[1] + o->merit_year[2], 0) << c.expr;
  }
  // Not the player's clan: no previous-season gains kept, nobody promoted.
  EXPECT_EQ(o->merit_last_year[0], 0);
  EXPECT_EQ(CountLogged(141), 0);
  EXPECT_NE(play().play_flags & 0x40u, 0u);  // the grant flag is always set
  EXPECT_EQ(play().value_e, 0);
}

TEST_F(MeritSettlementTest, PromotionsOfThePlayersClanAreLoggedAndCounted) {
  PlayerLeads();
  bushou* a = Member(20);
  bushou* b = Member(21);
  bushou* c = Member(22);
  bushou* d = Member(23);
  a->merit = 90, a->merit_year[2] = 20;     // rank 0 -> 1
  b->merit = 95, b->merit_year[0] = 10;     // rank 0 -> 1 as well: no second rank-1 text
  c->merit = 900, c->merit_year[1] = 4200;  // rank 1 -> 3
  d->merit_year[0] = 70000;                 // too big to keep for the report: no promotion seen
  Expr(102, "arg(0) + arg(1) + arg(2) + arg(3)");
  lord_->merit = 0, lord_->merit_year[0] = 9000;  // the lord is never counted
  play().value_e = 9997;

  RunQuarterlyMeritSettlement();
  EXPECT_EQ(a->merit, 110);
  EXPECT_EQ(a->merit_last_year[2], 20);
  EXPECT_EQ(c->merit_last_year[1], 4200);
  EXPECT_EQ(d->merit, 0);  // a settled merit above 65,535 is refused
  EXPECT_EQ(d->merit_last_year[0], 0);
  EXPECT_EQ(CountLogged(141), 1);
  EXPECT_EQ(CountLogged(210), 1);  // the rank-1 text once; ranks 3 have none
  EXPECT_TRUE(Logged(u"3 officers promoted"));
  EXPECT_EQ(play().value_e, 10000);  // 4 steps, capped
  EXPECT_EQ(play().guide_flags[16], 1);

  // The next quarter without gains: ranks stand, the report is cleared.
  const size_t logged = LogTexts().size();
  RunQuarterlyMeritSettlement();
  EXPECT_EQ(a->merit_last_year[2], 0);
  EXPECT_EQ(LogTexts().size(), logged);
}

// The proposal manager's pick and the proposals raised.
struct ProposalDesk : WorldScreensLink, WorldAiLink {
  bushou* pick = nullptr;
  std::vector<int32_t> picks;  // the task type each pick was asked for
  bushou* target = nullptr;
  std::vector<int32_t> created;
  bushou* PickCandidateBushou(gundan*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                              int32_t task) override {
    picks.push_back(task);
    return pick;
  }
  void SetSubmitTarget(bushou* officer) override { target = officer; }
  void CreateSubmit(int32_t kind, bushou*, gundan*) override { created.push_back(kind); }
};

TEST_F(MeritSettlementTest, APromotionInThePlayersCorpsRaisesTheRewardProposalOnlyWithAReason) {
  ProposalDesk desk;
  WorldScreensLink* screens = &WorldScreens();
  WorldAiLink* ai = &WorldAi();
  SetWorldScreensLink(&desk);
  SetWorldAiLink(&desk);
  GameOptions& options = SystemData::GetInstance().GetCurrentOptions();
  const int32_t tutorial = options.Get(10);
  struct Case {
    const char* what;
    int32_t merit;       // before the season's gain of 10
    bool lordless;       // the corps has a castle without a lord
    int32_t tutorialOn;  // option 10
    bool seen;           // tutorial bit 24 already set
    bool picked;
    bool raised;
  };
  const Case cases[] = {
      {"rank 2 reached with a lordless castle", 990, true, 0, false, true, true},
      {"rank 2 reached, every castle has its lord", 990, false, 0, false, true, false},
      {"rank 1 reached with a lordless castle", 90, true, 0, false, true, false},
      {"the tutorial still to be shown", 90, false, 1, false, true, true},
      {"the tutorial already shown", 90, false, 1, true, true, false},
      {"nobody to propose it", 990, true, 1, false, false, false},
  };
  for (const Case& c : cases) {
    PlayerLeads();
    bushou* o = Member(30);
    o->merit = c.merit;
    o->merit_year[0] = 10;
    home_->lord = c.lordless ? nullptr : lord_;
    options.Set(10, c.tutorialOn);
    TutorialBits(play())[0] = c.seen ? 1u << 24 : 0u;
    desk = ProposalDesk();
    desk.pick = c.picked ? lord_ : nullptr;
    RunQuarterlyMeritSettlement();
    EXPECT_EQ(desk.picks, std::vector<int32_t>{322}) << c.what;
    EXPECT_EQ(desk.created, c.raised ? std::vector<int32_t>{322} : std::vector<int32_t>{}) << c.what;
    EXPECT_EQ(desk.target, c.raised ? lord_ : nullptr) << c.what;
    world().officerList.remove(o);
  }
  // Nobody of the player's corps promoted: nobody is even asked.
  desk = ProposalDesk();
  RunQuarterlyMeritSettlement();
  EXPECT_TRUE(desk.picks.empty());
  options.Set(10, tutorial);
  TutorialBits(play())[0] = 0;
  SetWorldScreensLink(screens);
  SetWorldAiLink(ai);
}

}  // namespace
