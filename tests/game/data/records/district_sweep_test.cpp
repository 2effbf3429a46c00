// The daily district sweep, fief-task countdowns, tenure notices, plot
// discovery, uprisings and the choice of a development kind.

#include "game/data/records/district_sweep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/random.h"
#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/world_links.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/world_collections.h"
#include "tests/support/district_world.h"

namespace {

using district_test::DistrictWorldTest;

class DistrictSweepTest : public DistrictWorldTest {
 protected:
  // b joins a's links and a joins b's.
  static void Link(province* a, province* b) {
    a->AddEdge(ProvinceEdge{b, 1, nullptr});
    b->AddEdge(ProvinceEdge{a, 1, nullptr});
  }
  DistrictActionContext Context(province* d) { return DistrictActionContext::For(d); }
};

TEST_F(DistrictSweepTest, ThreeHundredFiftyCastlesAreSweptInQuartersOf88) {
  for (int32_t n = 1; n < 350; ++n) OwnedCastle(n, corps_);
  for (int32_t n = 0; n < 350; ++n) {
    province* d = Ruled(n, world().GetCastle(n));
    d->development_countdown = 9;
  }
  const int32_t expected[4] = {88, 88, 88, 86};
  int32_t swept = 0;
  for (int32_t hour = 1; hour <= 4; ++hour) {
    DailyProvinceSweep(hour);
    int32_t now = 0;
    for (int32_t n = 0; n < 350; ++n) now += world().GetProvince(n)->development_countdown == 8 ? 1 : 0;
    EXPECT_EQ(now - swept, expected[hour - 1]) << "hour " << hour;
    swept = now;
  }
  EXPECT_EQ(swept, 350);
  // The castles of the first quarter are the first of the list.
  EXPECT_EQ(world().GetProvince(87)->development_countdown, 8);
  int32_t first = 0;
  int32_t end = 0;
  CastleQuarterRange(0, 1, &first, &end);
  EXPECT_EQ(end - first, 0);
  CastleQuarterRange(1, 2, &first, &end);
  EXPECT_EQ(end - first, 0);
  CastleQuarterRange(350, 4, &first, &end);
  EXPECT_EQ(first, 264);
  EXPECT_EQ(end, 350);
}

TEST_F(DistrictSweepTest, TheCountdownCompletesTheSelectedSlot) {
  province* d = Ruled(0, home_);
  Slot(d, 2, 0, 3);
  d->selected_slot = 2;
  d->development_countdown = 2;
  ProvinceDailyStep(Context(d));
  EXPECT_EQ(d->GetSlotLevel(2), 3);
  ProvinceDailyStep(Context(d));
  EXPECT_EQ(d->development_countdown, 0);
  EXPECT_EQ(d->GetSlotLevel(2), 10);
  // At 0 nothing runs again.
  Slot(d, 2, 0, 4);
  ProvinceDailyStep(Context(d));
  EXPECT_EQ(d->GetSlotLevel(2), 4);
}

TEST_F(DistrictSweepTest, AFullyDevelopedDistrictOrAreaOfThePlayerIsAnnouncedWithATimedEffect) {
  PlayerLeads();
  home_->province_index = 0;
  province* seat = Ruled(0, home_);
  province* d = Ruled(1, home_);
  Slot(seat, 0, 0, 9);
  Slot(d, 0, 0, 9);
  auto finish = [this](province* p) {
    rec_.notices.clear();
    rec_.effects.clear();
    rec_.timedMs.clear();
    p->selected_slot = 0;
    p->development_countdown = 1;
    ProvinceDailyStep(Context(p));
  };
  // One district: its own notice and a 3-second effect on it.
  finish(d);
  EXPECT_EQ(rec_.NoticeIds(), std::vector<int32_t>{80109});
  EXPECT_EQ(rec_.notices[0].district, d);
  EXPECT_TRUE(rec_.Shown(69));
  EXPECT_EQ(rec_.timedMs, std::vector<int32_t>{3000});
  // The last of the area: the area's notice on the castle's district.
  finish(seat);
  EXPECT_EQ(rec_.NoticeIds(), std::vector<int32_t>{80108});
  EXPECT_EQ(rec_.notices[0].district, seat);
  EXPECT_EQ(rec_.timedMs, std::vector<int32_t>{3000});
  // A district that was developed already is not announced again.
  finish(d);
  EXPECT_TRUE(rec_.notices.empty());
  EXPECT_TRUE(rec_.timedMs.empty());
}

TEST_F(DistrictSweepTest, TenureNoticesComeAtExactlyTwoFiveAndTenYears) {
  PlayerLeads();
  province* d = Ruled(0, home_);
  d->holder = Retainer(100, corps_);
  play().current_date = GameDate(1580, 1, 1, 0);
  const int32_t today = DateToDays(play().current_date);
  const struct {
    int32_t days, message, years;
  } cases[] = {{720, 80081, 2}, {1800, 80082, 5}, {3600, 80083, 10}, {721, -1, 0}, {719, -1, 0}, {0, -1, 0}};
  for (const auto& c : cases) {
    rec_.notices.clear();
    const int32_t held = today - c.days;
    d->fief_date = GameDate(held / 360, held % 360 / 30 + 1, held % 30 + 1, 0);
    ProvinceDailyStep(Context(d));
    if (c.message < 0) {
      EXPECT_TRUE(rec_.notices.empty()) << c.days;
      continue;
    }
    ASSERT_EQ(rec_.notices.size(), 1u) << c.days;
    EXPECT_EQ(rec_.notices[0].message, c.message);
    EXPECT_EQ(rec_.notices[0].number, c.years);
    EXPECT_EQ(rec_.notices[0].officers[0], d->holder);
    EXPECT_EQ(rec_.notices[0].district, d);
  }
  // Not for the clan's lord, nor for a district head, nor for the computer.
  const int32_t held = today - 720;
  d->fief_date = GameDate(held / 360, held % 360 / 30 + 1, held % 30 + 1, 0);
  rec_.notices.clear();
  d->holder = clan_->lord;
  ProvinceDailyStep(Context(d));
  d->holder = nullptr;
  ProvinceDailyStep(Context(d));
  d->holder = Retainer(100, corps_);
  play().player = nullptr;
  ProvinceDailyStep(Context(d));
  EXPECT_TRUE(rec_.notices.empty());
  EXPECT_EQ(TenureNoticeMessage(1800), 80082);
}

TEST_F(DistrictSweepTest, APlotOnAStationedDiscoveredDistrictDoesNotCountDown) {
  province* plotter = Ruled(0, home_);
  province* target = Ruled(1, home_);
  plotter->task_types[0] = 2;
  plotter->task_targets[0] = 1;
  plotter->task_days[0] = 9;
  target->state_flags |= (1u << 8) | (1u << 13);
  AdvanceTasks(Context(plotter), 0);
  AdvanceTasks(Context(plotter), 0);
  EXPECT_EQ(plotter->task_days[0], 9);
  target->state_flags &= ~(1u << 13);  // discovered alone: counts down
  AdvanceTasks(Context(plotter), 0);
  EXPECT_EQ(plotter->task_days[0], 8);
  plotter->task_types[0] = 7;
  target->state_flags |= 1u << 13;
  AdvanceTasks(Context(plotter), 0);
  EXPECT_EQ(plotter->task_days[0], 8);
}

TEST_F(DistrictSweepTest, AFinishedPlotOfThePlayerIsReportedAndLiftsTheTargetsFlags) {
  PlayerLeads();
  province* plotter = Ruled(0, home_);
  province* target = Ruled(1, home_);
  plotter->task_types[1] = 7;
  plotter->task_targets[1] = 1;
  plotter->task_days[1] = 1;
  target->state_flags |= (1u << 7) | (1u << 8);
  AdvanceTasks(Context(plotter), 0);
  EXPECT_EQ(target->state_flags & ((1u << 7) | (1u << 8)), 0u);
  EXPECT_TRUE(Logged(u"ended"));  // kind 303
  EXPECT_TRUE(rec_.Shown(124));
  EXPECT_EQ(rec_.NoticeIds(), std::vector<int32_t>{80089});
  // A computer clan's finished plot says nothing.
  play().player = nullptr;
  rec_.notices.clear();
  const size_t logs = LogTexts().size();
  plotter->task_types[1] = 2;
  plotter->task_days[1] = 1;
  target->state_flags |= 1u << 7;
  AdvanceTasks(Context(plotter), 0);
  EXPECT_EQ(target->state_flags & (1u << 7), 0u);
  EXPECT_EQ(LogTexts().size(), logs);
  EXPECT_TRUE(rec_.notices.empty());
}

TEST_F(DistrictSweepTest, TheWarFootingTurnsIntoAnAdjacentBattle) {
  PlayerLeads();
  province* d = Ruled(0, home_);
  d->task_types[0] = 3;
  d->task_days[0] = 5;
  Param(675, 1);
  AdvanceTasks(Context(d), 0);
  EXPECT_EQ(d->HasCondition(6), 0);
  EXPECT_EQ(d->task_types[0], 3);
  Expr(675, "arg(0) < 4 ? 0 : 1");
  AdvanceTasks(Context(d), 0);
  EXPECT_EQ(d->HasCondition(6), 1);
  EXPECT_EQ(d->war_footing, 12);
  EXPECT_NE(d->task_types[0], 3);
  EXPECT_TRUE(Logged(u"Battle flares"));  // kind 243
  EXPECT_TRUE(rec_.Heard(171));
}

class PlotTest : public DistrictSweepTest {
 protected:
  void SetUp() override {
    DistrictSweepTest::SetUp();
    plotter_ = Ruled(0, home_);
    gundan* otherCorps = nullptr;
    other_ = LedClan(30, &otherCorps);
    guard_ = OwnedCastle(1, otherCorps);
    target_ = Ruled(1, guard_);
    Link(plotter_, target_);
    plotter_->task_types[0] = 2;
    plotter_->task_targets[0] = 1;
    plotter_->task_days[0] = 10;
    target_->state_flags |= 1u << 7;
    Param(1035, 0);
    Param(1053, 30);
    roll_ = RandomFromKeys(30, 1, 0, 1, 0, 0);
  }
  // The plot set up again (a foiled one clears the plotter's slot).
  void Replot() {
    plotter_->task_types[0] = 2;
    plotter_->task_targets[0] = 1;
    plotter_->task_days[0] = 10;
    target_->state_flags |= 1u << 7;
  }
  void Outcome(int32_t outcome) {
    Expr(1030, ("arg(2) == " + std::to_string(roll_) + " ? " + std::to_string(outcome) + " : 9").c_str());
  }
  province* plotter_ = nullptr;
  province* target_ = nullptr;
  daimyou* other_ = nullptr;
  castle* guard_ = nullptr;
  int32_t roll_ = 0;
};

TEST_F(PlotTest, TheRollIsKeyedByPlotterAndTargetAndDecidesTheOutcome) {
  PlayerLeads();
  Outcome(1);
  PlotDiscoverySweep();
  EXPECT_EQ(target_->HasCondition(7), 1);
  EXPECT_EQ(target_->event_countdown, 120);
  EXPECT_TRUE(Logged(u"was found"));  // kind 255
  // Discovered: the sweep leaves it alone.
  target_->event_countdown = 0;
  PlotDiscoverySweep();
  EXPECT_EQ(target_->event_countdown, 0);
  // Outcome 0: nothing changes.
  target_->state_flags &= ~(1u << 8);
  Outcome(0);
  PlotDiscoverySweep();
  EXPECT_EQ(target_->HasCondition(7), 0);
  EXPECT_EQ(plotter_->task_types[0], 2);
}

TEST_F(PlotTest, ADefenderWithTheTraitOfRecord75AlwaysFoilsThePlot) {
  PlayerLeads();
  Outcome(1);
  tokusei* trait = world().GetTokusei(75);
  trait->id = 75;
  trait->six[tokusei::kEffectByte] = 12;
  bushou* defender = Retainer(200, guard_->corps.Get());
  Serve(defender, guard_);
  defender->traits[0] = trait;
  PlotDiscoverySweep();
  EXPECT_EQ(target_->state_flags & ((1u << 7) | (1u << 8)), 0u);
  EXPECT_EQ(plotter_->task_types[0], -1);
  EXPECT_EQ(plotter_->plot_cooldown, 3);
  EXPECT_TRUE(Logged(u"was foiled"));  // kind 256
}

// The trait rules' grouping of the castle's staff, as a fixed table.
struct TraitTable : WorldRulesLink {
  std::vector<CastleTraitEntry> entries;
  std::vector<int32_t> skills;
  void QueryCastleTraits(castle*, int32_t skill, std::vector<CastleTraitEntry>& out) override {
    skills.push_back(skill);
    out = entries;
  }
};

TEST_F(PlotTest, TheDefenderWhoFoiledThePlotIsNamedOnTheMap) {
  Outcome(1);
  tokusei* trait = world().GetTokusei(75);
  trait->id = 75;
  trait->six[tokusei::kEffectByte] = 12;
  trait->bytes2[2] = 5;  // a value at level 2 only
  bushou* defender = Retainer(200, guard_->corps.Get());
  Serve(defender, guard_);
  defender->traits[0] = trait;
  TraitTable rules;
  // Not in force (level 5), then no value at its level, then the one.
  bushou* idle = Retainer(201, guard_->corps.Get());
  bushou* weak = Retainer(202, guard_->corps.Get());
  rules.entries = {{75, 5, {idle}}, {75, 1, {weak}}, {75, 2, {nullptr, defender}}};
  WorldRulesLink* saved = &WorldRules();
  SetWorldRulesLink(&rules);
  struct Case {
    const char* what;
    bool playerPlots;
    bool playerTargeted;
    size_t messages;
  };
  for (const Case& c : {Case{"computer against computer", false, false, 0}, Case{"the player plots", true, false, 1},
                        Case{"the player is the target", false, true, 1}}) {
    SCOPED_TRACE(c.what);
    rec_.mapMessages.clear();
    play().player = c.playerPlots ? clan_->lord : c.playerTargeted ? other_->lord : nullptr;
    Replot();
    PlotDiscoverySweep();
    EXPECT_EQ(plotter_->task_types[0], -1);
    ASSERT_EQ(rec_.mapMessages.size(), c.messages);
    if (c.messages == 0) continue;
    EXPECT_EQ(rec_.mapMessages[0].kind, 75);
    EXPECT_EQ(rec_.mapMessages[0].officer, defender);
    EXPECT_EQ(rec_.mapMessages[0].place, guard_);
  }
  EXPECT_EQ(rules.skills.back(), 74);
  // A plot foiled by the roll alone names nobody.
  defender->traits[0] = nullptr;
  play().player = clan_->lord;
  Outcome(2);
  rec_.mapMessages.clear();
  Replot();
  PlotDiscoverySweep();
  EXPECT_EQ(plotter_->task_types[0], -1);
  EXPECT_TRUE(rec_.mapMessages.empty());
  SetWorldRulesLink(saved);
}

TEST_F(PlotTest, APlotOutsideTheWindowIsNotRolledAndAnEndedOneIsLifted) {
  Outcome(1);
  Param(1053, 5);  // 10 days left: too many
  PlotDiscoverySweep();
  EXPECT_EQ(target_->HasCondition(7), 0);
  EXPECT_EQ(target_->HasCondition(5), 1);
  plotter_->task_types[0] = -1;
  PlotDiscoverySweep();
  EXPECT_EQ(target_->HasCondition(5), 0);
}

TEST_F(PlotTest, ThePlayerAsTargetIsTold) {
  // The player rules the target; the plotter is a computer clan's.
  play().player = other_->lord;
  GetDiplomacyMatrix()->Clear();
  Outcome(1);
  PlotDiscoverySweep();
  EXPECT_TRUE(Logged(u"A plot on"));  // kind 253
  EXPECT_EQ(rec_.WindowIds(), (std::vector<int32_t>{80093, 80095}));
  EXPECT_EQ(rec_.windows[0].clan, clan_);
  EXPECT_EQ(rec_.windows[0].district, target_);
  // Foiled: 80092 alone.
  rec_.windows.clear();
  target_->state_flags = 1u << 7;
  Outcome(2);
  PlotDiscoverySweep();
  EXPECT_EQ(rec_.WindowIds(), std::vector<int32_t>{80092});
  EXPECT_TRUE(Logged(u"succeeded"));  // kind 254
}

// The proposal manager as the AI answers it: a counter district, a
// candidate officer, and the steps of the proposal filed, in order.
class ProposalRecorder : public WorldAiLink {
 public:
  province* FindCounterProvince(province*) override { return counter; }
  void ClearCandidates() override { steps.push_back("clear"); }
  void SetSubmitTarget(bushou* officer) override { steps.push_back(officer == candidate ? "target" : "?"); }
  void SetSubmitProvinces(province* district) override { steps.push_back(district == target ? "district" : "?"); }
  void SetSubmitClan(daimyou* clan) override { steps.push_back(clan == player_clan ? "clan" : "?"); }
  void CreateSubmit(int32_t kind, bushou* officer, gundan* corps) override {
    steps.push_back("file " + std::to_string(kind) + (officer == nullptr && corps == nullptr ? "" : "?"));
  }
  province* counter = nullptr;
  bushou* candidate = nullptr;
  gundan* corps_seen = nullptr;
  province* target = nullptr;
  daimyou* player_clan = nullptr;
  std::vector<std::string> steps;
};

// The proposal manager's candidate pick, as the screens answer it, told
// to the recorder.
class PickRecorder : public district_test::Recorder {
 public:
  bushou* PickCandidateBushou(gundan* corps, int32_t order, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                              int32_t, int32_t) override {
    ai->steps.push_back("pick " + std::to_string(order) + (corps == ai->corps_seen ? " of the corps" : ""));
    return ai->candidate;
  }
  ProposalRecorder* ai = nullptr;
};

TEST_F(PlotTest, ADiscoveredPlotOnThePlayerBringsACounterProposal) {
  play().player = other_->lord;
  GetDiplomacyMatrix()->Clear();
  Outcome(1);
  ProposalRecorder ai;
  ai.counter = plotter_;
  ai.corps_seen = guard_->corps.Get();
  ai.target = target_;
  ai.player_clan = other_;
  PickRecorder screens;
  screens.ai = &ai;
  WorldAiLink* saved = &WorldAi();
  SetWorldAiLink(&ai);
  SetWorldScreensLink(&screens);
  PlotDiscoverySweep();
  EXPECT_EQ(screens.WindowIds(), (std::vector<int32_t>{80093, 80094}));
  // Nobody to propose it: the proposal is not filed.
  EXPECT_EQ(ai.steps, std::vector<std::string>{"pick 2 of the corps"});

  ai.steps.clear();
  ai.candidate = Retainer(301, guard_->corps.Get());
  target_->state_flags = 1u << 7;
  PlotDiscoverySweep();
  EXPECT_EQ(ai.steps, (std::vector<std::string>{"pick 2 of the corps", "clear", "target", "district", "clan", "file 301"}));
  SetWorldAiLink(saved);
  SetWorldScreensLink(&rec_);
}

TEST_F(DistrictSweepTest, UprisingsBreakOutAndThePlayerIsShownHisOwn) {
  PlayerLeads();
  province* a = Ruled(3, home_);
  province* b = Ruled(1, home_);
  a->state_flags = (1u << 3) | (1u << 4);
  play().current_date = GameDate(1571, 4, 9, 0);
  BreakOutUprisings({a, b, nullptr}, 0);
  EXPECT_EQ(a->state_flags, 1u << 5);
  EXPECT_EQ(a->event_countdown, 240);
  EXPECT_EQ(a->condition_date, play().current_date);
  EXPECT_EQ(rec_.NoticeIds(), (std::vector<int32_t>{80078, 80078}));
  ASSERT_EQ(rec_.windows.size(), 1u);
  EXPECT_EQ(rec_.windows[0].message, 80412);
  EXPECT_EQ(rec_.windows[0].number, 2);
  EXPECT_EQ(rec_.windows[0].district, b);  // the lowest index
  EXPECT_EQ(rec_.windows[0].picture, 66460);
  EXPECT_TRUE(rec_.Heard(124));
  EXPECT_TRUE(rec_.Heard(132));
  EXPECT_EQ(rec_.tutorials, std::vector<int32_t>{53});
  rec_.windows.clear();
  BreakOutUprisings({a}, 1);
  EXPECT_EQ(rec_.WindowIds(), std::vector<int32_t>{80410});
  // A computer clan's districts change but nothing is shown.
  play().player = nullptr;
  rec_.windows.clear();
  b->state_flags = 0;
  BreakOutUprisings({b}, 0);
  EXPECT_EQ(b->HasCondition(4), 1);
  EXPECT_TRUE(rec_.windows.empty());
}

class DevelopmentKindTest : public DistrictSweepTest {
 protected:
  void SetUp() override {
    DistrictSweepTest::SetUp();
    for (int32_t i : {13, 20, 21}) world().GetSettlement(i)->type = 2;
    d_ = Ruled(0, home_);
    play().current_date = GameDate(1571, 4, 9, 0);
  }
  province* d_ = nullptr;
};

TEST_F(DevelopmentKindTest, TheDrawIsKeyedByDistrictAndDate) {
  Param(1033, 1);
  const int32_t roll = RandomFromKeys(3, 1, 0, 8, 4 + 9, 0);
  const int32_t expected[3] = {13, 20, 21};
  EXPECT_EQ(PickDevelopmentKind(d_), expected[roll]);
  EXPECT_EQ(PickDevelopmentKind(d_), expected[roll]);  // the same day, the same answer
  // Settlement 13 standing in a free village slot is never picked again.
  Slot(d_, 14, 13, 10);
  const int32_t roll2 = RandomFromKeys(2, 1, 0, 8, 4 + 9, 0);
  EXPECT_EQ(PickDevelopmentKind(d_), expected[1 + roll2]);
  Param(1033, 0);
  EXPECT_EQ(PickDevelopmentKind(d_), -1);
}

TEST_F(DevelopmentKindTest, ThePolicysTendencyIsPreferredWithoutADraw) {
  Param(1033, 0);  // no weight: only the preference can answer
  home_->policy = 3;
  world().GetTendency(1)->settlement_kind = 21;
  EXPECT_EQ(PickDevelopmentKind(d_), 21);
  world().GetTendency(1)->settlement_kind = 22;  // not a candidate
  EXPECT_EQ(PickDevelopmentKind(d_), -1);
  // The weights see the officer's ability, the kind's effects and the lots.
  home_->policy = 0;
  world().GetSettlement(20)->two_bytes[0] = 4;
  Expr(1033, "arg(3) == 3 ? 5 : 0");
  EXPECT_EQ(PickDevelopmentKind(d_), 20);
}

}  // namespace

namespace {

class DevelopRangeTest : public DistrictSweepTest {};

TEST_F(DevelopRangeTest, TheFirstActiveTendencyOrTheDevelopedFieldsDecideTheSlots) {
  province* d = Ruled(0, home_);
  home_->castle_class = 1;
  home_->dirty_flags = 0;
  const DistrictActionContext context = Context(d);
  int32_t first = -1;
  int32_t last = -1;
  GetDevelopSlotRange(context, &first, &last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 4);
  // Tendency 3 is masked for class 1; tendency 1 prefers markets.
  world().GetTendency(3)->settlement_kind = 0;
  world().GetTendency(1)->settlement_kind = 1;
  home_->tendency[3] = 1;
  home_->tendency[1] = 1;
  GetDevelopSlotRange(context, &first, &last);
  EXPECT_EQ(first, 5);
  EXPECT_EQ(last, 9);
  home_->tendency[1] = 0;
  GetDevelopSlotRange(context, &first, &last);
  EXPECT_EQ(first, 0);
  // Without a tendency: a developed field moves the work to the markets.
  Slot(d, 2, 0, 10);
  GetDevelopSlotRange(context, &first, &last);
  EXPECT_EQ(first, 5);
  int32_t mask[4];
  home_->castle_class = 2;
  GetTendencyMask(home_, mask);
  EXPECT_EQ(std::vector<int32_t>(mask, mask + 4), (std::vector<int32_t>{0, 1, 1, 1}));
  GetTendencyMask(nullptr, mask);
  EXPECT_EQ(std::vector<int32_t>(mask, mask + 4), (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST_F(DevelopRangeTest, NoFreeFiefInTheHomeAreaOrUnderAHolder) {
  province* seat = Ruled(0, home_);
  seat->castle_here = home_;
  home_->province_index = 0;
  Ruled(1, home_);
  EXPECT_FALSE(HasFreeFiefForCorps(home_));  // the home area is never handed out in mode 0
  EXPECT_FALSE(HasFreeFiefForCorps(nullptr));
}

}  // namespace
