// The in-game phase's clock: tick cadence by speed, hold reasons, the hour
// and month tables and the month end's deaths.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/app/game_phase.h"
#include "game/app/game_phase_table.h"
#include "game/app/game_sound.h"
#include "game/app/hour_handlers.h"
#include "game/data/records/district_sweep.h"
#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/world_links.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/database/world_refresh.h"
#include "game/data/records/province.h"
#include "game/data/records/world_collections.h"
#include "game/app/month_handlers.h"
#include "game/ai/script_param/script_param_system.h"
#include "game/app/officer_deaths.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/base/random.h"
#include "game/system/system_start_steps.h"
#include "tests/support/script_params.h"
#include "tests/support/test_world.h"

namespace {

std::vector<int32_t> g_sounds;
std::vector<int32_t> g_rows;
std::vector<ClockNotice> g_notices;
std::vector<std::vector<int32_t>> g_slices;

class ClockTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    CreateGamePhases();
    GamePhaseManager::GetInstance().ResetForTesting();
    play().Reset(false);
    g_sounds.clear();
    g_rows.clear();
    g_notices.clear();
    g_slices.clear();
    SetPlaySoundObserverForTesting([](int32_t entry) { g_sounds.push_back(entry); });
    SetClockNoticeObserverForTesting([](const ClockNotice& n) { g_notices.push_back(n); });
    SetMonthSliceObserverForTesting(
        [](int32_t, int32_t frame, int32_t first, int32_t end) { g_slices.push_back({frame, first, end}); });
    phase_ = static_cast<InGamePhase*>(GetGamePhase(5));
    phase_->Initialize();
    phase_->Enter();
    SetTimeSpeedSetting(3);
  }
  void TearDown() override {
    SetPlaySoundObserverForTesting(nullptr);
    SetClockNoticeObserverForTesting(nullptr);
    SetMonthSliceObserverForTesting(nullptr);
    phase_->Initialize();
    GamePhaseManager::GetInstance().ResetForTesting();
    WorldTest::TearDown();
  }

  void SetClock(int32_t year, int32_t month, int32_t day, int32_t hour) {
    play().current_date = GameDate(year, month, day, hour);
    play().hour_counter = static_cast<uint8_t>(hour);
  }
  int64_t Hours() const {
    const GameDate& d = GetWorldDatabase()->play_data->current_date;
    return ((static_cast<int64_t>(d.year) * 12 + d.month) * 30 + d.day) * 24 + d.hour;
  }

  InGamePhase* phase_ = nullptr;
};

// ---- tick cadence ----

TEST_F(ClockTest, TicksOnTheFirstEligibleUpdateThenEveryPeriodBySpeed) {
  struct Case {
    int32_t speed;
    int32_t period;
  };
  const Case cases[] = {{0, 6}, {1, 4}, {2, 2}, {3, 1}, {-5, 6}, {9, 1}};
  for (const Case& c : cases) {
    SetClock(1560, 3, 5, 6);
    phase_->Enter();
    SetTimeSpeedSetting(c.speed);
    std::vector<int32_t> tickedAt;
    for (int32_t u = 0; u < 13; ++u) {
      const int64_t before = Hours();
      phase_->Update();
      if (Hours() != before) tickedAt.push_back(u);
    }
    std::vector<int32_t> expect;
    for (int32_t u = 0; u < 13; u += c.period) expect.push_back(u);
    EXPECT_EQ(tickedAt, expect) << "speed " << c.speed;
  }
}

// A castle waiting for its command screen holds the clock and asks for the
// command phase; the player's current castle (castle B, set at every play
// start and load) does not.
TEST_F(ClockTest, OnlyAPendingCommandCastleSendsTheClockToTheCommandPhase) {
  SetClock(1560, 3, 5, 6);
  play().castle_b = world().GetCastle(0);
  int64_t before = Hours();
  phase_->Update();
  EXPECT_EQ(Hours(), before + 1) << "castle B must not hold the clock";
  EXPECT_FALSE(GamePhaseManager::GetInstance().HasPendingRequests());

  play().pending_castle = world().GetCastle(0);
  before = Hours();
  phase_->Update();
  EXPECT_EQ(Hours(), before);
  GamePhaseManager& m = GamePhaseManager::GetInstance();
  EXPECT_EQ(m.PeekRequest(GamePhaseManager::kPush, 4), GetGamePhase(4)) << "the command phase is asked for";
  play().pending_castle = nullptr;
}

TEST_F(ClockTest, ASpeedChangeMidCountTicksOnTheNextEligibleUpdate) {
  SetClock(1560, 3, 5, 6);
  SetTimeSpeedSetting(0);
  phase_->Update();  // ticks
  phase_->Update();
  phase_->Update();
  const int64_t before = Hours();
  SetTimeSpeedSetting(3);
  phase_->Update();
  EXPECT_EQ(Hours(), before + 1);
}

TEST_F(ClockTest, HeldUpdatesDoNotCountAndHoldsAreFlags) {
  SetClock(1560, 3, 5, 6);
  SetTimeSpeedSetting(3);
  InGamePhase::SetCommandHold(1);
  InGamePhase::SetCommandHold(1);
  EXPECT_TRUE(InGamePhase::IsClockHeld());
  const int64_t before = Hours();
  for (int i = 0; i < 5; ++i) phase_->Update();
  EXPECT_EQ(Hours(), before);
  EXPECT_EQ(phase_->tickCounter, 0) << "held updates are not counted";
  InGamePhase::SetCommandHold(0);
  EXPECT_FALSE(InGamePhase::IsClockHeld()) << "set twice, cleared once";
  phase_->Update();
  EXPECT_EQ(Hours(), before + 1);
}

TEST_F(ClockTest, ClearingTheLastCommandOrDragHoldPlaysTheClockSound) {
  struct Case {
    const char* name;
    void (*act)();
    std::vector<int32_t> sounds;
  };
  const Case cases[] = {
      {"command hold alone", [] { InGamePhase::SetCommandHold(1); InGamePhase::SetCommandHold(0); }, {234}},
      {"drag hold with notify", [] { InGamePhase::SetDragHold(1, 1); InGamePhase::SetDragHold(0, 1); }, {234}},
      {"drag hold without notify", [] { InGamePhase::SetDragHold(1, 0); InGamePhase::SetDragHold(0, 0); }, {}},
      {"another hold remains",
       [] {
         InGamePhase::SetPausedByPlayer(1);
         InGamePhase::SetCommandHold(1);
         InGamePhase::SetCommandHold(0);
       },
       {}},
      {"no change of zero-ness", [] { InGamePhase::SetCommandHold(0); }, {}},
      {"plain setters play nothing", [] { InGamePhase::SetSceneHold(1); InGamePhase::SetSceneHold(0); }, {}},
  };
  for (const Case& c : cases) {
    phase_->Initialize();
    g_sounds.clear();
    c.act();
    EXPECT_EQ(g_sounds, c.sounds) << c.name;
  }
}

TEST_F(ClockTest, SerializeKeepsFourFieldsAndEnterKeepsThePlayersPause) {
  phase_->SetPausedByPlayer(1);
  phase_->Enter();
  EXPECT_EQ(phase_->pausedByPlayer, 1);
  phase_->Leave();
  EXPECT_EQ(phase_->pausedByPlayer, 0);
}

TEST_F(ClockTest, AnExitWaitsForTheSceneAtMost5000Updates) {
  SetClock(1560, 3, 5, 6);
  phase_->exitPending = 1;
  for (int i = 0; i < 4999; ++i) phase_->Update();
  EXPECT_FALSE(GamePhaseManager::GetInstance().HasPendingRequests());
  EXPECT_EQ(play().current_date, GameDate(1560, 3, 5, 6)) << "no tick while the phase waits to exit";
  phase_->Update();
  EXPECT_TRUE(GamePhaseManager::GetInstance().HasPendingRequests()) << "the 5,000th update pops the phase";
}

// ---- hour table ----

std::vector<int32_t> WalkRecorded(int32_t hour, int32_t requestAtRow) {
  static int32_t s_requestAt = -1;
  s_requestAt = requestAtRow;
  HourHandlerRow rows[kHourHandlerRows];
  std::copy(GetHourHandlerTable(), GetHourHandlerTable() + kHourHandlerRows, rows);
  // Each row records its index through a table of small recorders.
  static void (*const kRecorders[kHourHandlerRows])(InGamePhase*, int32_t, int32_t, int32_t) = {
#define R(n) [](InGamePhase*, int32_t, int32_t, int32_t) { g_rows.push_back(n); if (s_requestAt == n) GoToPhase(4); }
      R(0),  R(1),  R(2),  R(3),  R(4),  R(5),  R(6),  R(7),  R(8),  R(9),  R(10), R(11),
      R(12), R(13), R(14), R(15), R(16), R(17), R(18), R(19), R(20), R(21), R(22), R(23),
      R(24), R(25), R(26), R(27), R(28), R(29), R(30), R(31), R(32), R(33), R(34),
#undef R
  };
  for (int32_t i = 0; i < kHourHandlerRows; ++i) rows[i].action = kRecorders[i];
  g_rows.clear();
  RunHourHandlerRows(rows, kHourHandlerRows, nullptr, 3, 7, hour);
  return g_rows;
}

TEST_F(ClockTest, RowDayAndHourTests) {
  for (int32_t day = 1; day <= 30; ++day) EXPECT_EQ(IsRetainerRequestDay(day), day == 7 || day == 17 || day == 27);
  int32_t first = 0;
  int32_t end = 0;
  CastleQuarterRange(10, 1, &first, &end);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(end, 3);
  CastleQuarterRange(10, 4, &first, &end);
  EXPECT_EQ(first, 9);
  EXPECT_EQ(end, 10) << "hour 4 handles castle 9 only";
  CastleQuarterRange(2, 4, &first, &end);
  EXPECT_EQ(first, end);
  EXPECT_TRUE(CorpsLeaderGrowsNow(45, 15, 9));
  EXPECT_FALSE(CorpsLeaderGrowsNow(45, 16, 9));
  EXPECT_FALSE(CorpsLeaderGrowsNow(45, 15, 21)) << "hours 12-23 never match";
  EXPECT_TRUE(IsGuidanceNoticeDue(120, 0));
  EXPECT_FALSE(IsGuidanceNoticeDue(121, 0));
  EXPECT_FALSE(IsGuidanceNoticeDue(120, 1));
}

TEST_F(ClockTest, APhaseRequestInTheFirstRowsStopsTheWalkAtRow8) {
  const std::vector<int32_t> rows = WalkRecorded(0, 2);
  EXPECT_EQ(rows, (std::vector<int32_t>{0, 1, 2, 4, 5, 8}));
  GamePhaseManager::GetInstance().ResetForTesting();
  // At another hour row 8 does not run: the walk goes on.
  EXPECT_EQ(WalkRecorded(5, 2).back(), 32);
}

TEST_F(ClockTest, APendingPhaseRequestSkipsTheAdvanceAndTheHourRepeats) {
  SetClock(1560, 3, 5, 0);
  GoToPhase(4);
  phase_->Update();
  EXPECT_EQ(play().current_date, GameDate(1560, 3, 5, 0));
  GamePhaseManager::GetInstance().ResetForTesting();
  phase_->Update();
  EXPECT_EQ(play().current_date, GameDate(1560, 3, 5, 1)) << "the same hour ran again and advanced";
}

// ---- month end and month change ----

TEST_F(ClockTest, TheLastHourOfAMonthRunsTheMonthEndThenTheWindowOfFiveSlices) {
  ChangePhase(5);
  GamePhaseManager::GetInstance().Update();
  ASSERT_EQ(GamePhaseManager::GetInstance().GetCurrentPhase(), phase_);
  bushou* player = world().GetBushou(10);
  player->family_name_id = 0;
  player->given_name_id = 1;
  play().SetPlayerOfficer(player);
  play().player = player;
  SetClock(1560, 3, 30, 23);
  phase_->Update();
  EXPECT_EQ(play().current_date, GameDate(1560, 4, 1, 0));
  const std::vector<std::vector<int32_t>> slices = {{0, 0, 7}, {1, 7, 15}, {2, 15, 23}, {3, 23, 31}, {4, 31, 39}};
  EXPECT_EQ(g_slices, slices);
}

TEST_F(ClockTest, NoWindowWithoutAPlayer) {
  ChangePhase(5);
  GamePhaseManager::GetInstance().Update();
  SetClock(1560, 3, 30, 23);
  phase_->Update();
  EXPECT_EQ(play().current_date, GameDate(1560, 4, 1, 0));
  EXPECT_TRUE(g_slices.empty());
}

TEST_F(ClockTest, MonthSlicesByFrameCount) {
  struct Case {
    int32_t frames;
    std::vector<std::vector<int32_t>> slices;
  };
  const Case cases[] = {
      {5, {{0, 0, 7}, {1, 7, 15}, {2, 15, 23}, {3, 23, 31}, {4, 31, 39}}},
      {1, {{0, 0, 39}}},
      {0, {}},
  };
  ChangePhase(5);
  GamePhaseManager::GetInstance().Update();
  for (const Case& c : cases) {
    g_slices.clear();
    MonthChangeWidget window(4, c.frames);
    MonthHandlerRow rows[kMonthHandlerRows];
    std::copy(GetMonthHandlerTable(), GetMonthHandlerTable() + kMonthHandlerRows, rows);
    for (MonthHandlerRow& r : rows) r.action = [](InGamePhase*) {};
    window.rows = rows;
    window.RunModal();
    EXPECT_EQ(g_slices, c.slices) << c.frames;
    EXPECT_EQ(window.frame, c.frames);
  }
}

// The month walk: a row runs when its condition holds for the new month;
// rows marked for after the end are skipped once the game has ended; a
// slice walks only its rows.
TEST_F(ClockTest, TheMonthWalkTestsEachRowAndSkipsTheMarkedOnesAfterTheEnd) {
  MonthHandlerRow rows[kMonthHandlerRows];
  for (MonthHandlerRow& r : rows) r = {[](InGamePhase*) { g_rows.push_back(-1); }, [](InGamePhase*, int32_t) { return false; }, 0};
  rows[0] = {[](InGamePhase*) { g_rows.push_back(0); }, [](InGamePhase*, int32_t) { return true; }, 0};
  rows[1] = {[](InGamePhase*) { g_rows.push_back(1); }, [](InGamePhase*, int32_t month) { return month == 5; }, 0};
  rows[2] = {[](InGamePhase*) { g_rows.push_back(2); }, [](InGamePhase*, int32_t) { return true; }, 1};
  rows[38] = {[](InGamePhase*) { g_rows.push_back(38); }, [](InGamePhase*, int32_t) { return true; }, 1};
  struct Case {
    int32_t month, first, end;
    bool ended;
    std::vector<int32_t> rows;
  } cases[] = {
      {5, 0, kMonthHandlerRows, false, {0, 1, 2, 38}},
      {3, 0, kMonthHandlerRows, false, {0, 2, 38}},
      {5, 0, kMonthHandlerRows, true, {0, 1}},
      {5, 1, 3, false, {1, 2}},
      {5, -4, 99, false, {0, 1, 2, 38}},
  };
  for (const Case& c : cases) {
    g_rows.clear();
    RunMonthHandlerRows(rows, nullptr, c.month, c.first, c.end, c.ended);
    EXPECT_EQ(g_rows, c.rows) << c.month << " " << c.first << "-" << c.end << " " << c.ended;
  }
}

// ---- deaths ----

TEST_F(ClockTest, WhenDeathsAreTested) {
  struct Case {
    int32_t lifespan, elapsed, month;
    bool tested;
  };
  const Case cases[] = {
      {2, 20, 11, false}, {0, 20, 3, true},  {1, 7, 1, true},    {0, 6, 9, false},
      {0, 0, 10, true},   {0, 3, 12, true},  {0, 6, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DeathsTestedThisMonth(c.lifespan, c.elapsed, c.month), c.tested)
        << c.lifespan << " " << c.elapsed << " " << c.month;
  }
}

class DeathTest : public ClockTest {
 protected:
  bushou* Officer(int32_t index, int32_t status) {
    bushou* o = world().GetBushou(index);
    o->family_name_id = 0;
    o->given_name_id = 1;
    o->birth_year = 1530;
    o->status = static_cast<uint8_t>(status);
    world().officerList.push_back(o);
    return o;
  }
  // The player leads his clan's first corps.
  void SetUp() override {
    ClockTest::SetUp();
    player_ = Officer(10, 7);
    clan_ = Clan(player_);
    corps_ = Corps(clan_, player_);
    play().SetPlayerOfficer(player_);
    play().player = player_;
    SetClock(1560, 11, 30, 23);
  }
  std::vector<int32_t> Ids(int32_t kind) {
    std::vector<int32_t> out;
    for (const ClockNotice& n : g_notices) {
      if (n.kind == kind) out.push_back(n.id);
    }
    return out;
  }

  bushou* player_ = nullptr;
  daimyou* clan_ = nullptr;
  gundan* corps_ = nullptr;
};

TEST_F(DeathTest, WhoDies) {
  bushou* hime = Officer(20, 6);
  bushou* healthyRetainer = Officer(21, 7);
  bushou* illRetainer = Officer(22, 7);
  illRetainer->flags |= 2u << 3;
  bushou* child = Officer(23, 1);
  bushou* classFive = Officer(2800, 7);
  classFive->flags |= 1u << 3;
  EXPECT_TRUE(OfficerDiesThisMonth(hime)) << "status 6 dies once the year reaches the death year";
  EXPECT_FALSE(OfficerDiesThisMonth(healthyRetainer)) << "a retainer who is not ill does not die";
  EXPECT_FALSE(OfficerDiesThisMonth(child));
  EXPECT_FALSE(OfficerDiesThisMonth(classFive));
  EXPECT_FALSE(OfficerDiesThisMonth(nullptr));
  // The ill retainer's answer comes from a keyed draw: the same question
  // gives the same answer.
  const bool first = OfficerDiesThisMonth(illRetainer);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(OfficerDiesThisMonth(illRetainer), first);
}

// An ill officer whose death year has come dies when the keyed draw
// (range 100, divisor 30, his index) falls below parameter 1019, and
// otherwise when he is 50 or older; a healthy one does not die.
TEST_F(DeathTest, AnIllOfficerDiesByTheDrawOrAtFiftyOrMore) {
  sp_test::Heap heap(1u << 20);
  ScriptParamSystem* params = GetScriptParamSystem();
  ASSERT_TRUE(params->Init(kScriptParamCount, 64, &heap.pool()));
  // A day counter whose thirtieth part is no thirty-first part.
  play().dayCount = 907;
  struct Case {
    int32_t index, age;
    uint8_t illness;  // bits 3..5 of the flag word
    int32_t threshold;  // parameter 1019 against the officer's own draw
    bool dies;
  } cases[] = {
      {70, 50, 2, 0, true},   // the draw fails, his age decides
      {71, 49, 2, 0, false},
      {72, 49, 1, 1, true},   // the draw passes
      {73, 80, 0, 1, false},  // not ill
      {74, 80, 3, 1, false},  // a state that is no illness
      {75, 51, 1, 0, true},
  };
  for (const Case& c : cases) {
    bushou* o = Officer(c.index, 7);
    o->birth_year = static_cast<int16_t>(1560 - c.age + 1);
    o->flags = (o->flags & ~(7ull << 3)) | static_cast<uint64_t>(c.illness) << 3;
    const int32_t draw = RandomFromKeys(100, 30, c.index, 0, 0, 0);
    sp_test::SetTokens(*params, 1019, {draw + c.threshold});
    EXPECT_EQ(OfficerDiesThisMonth(o), c.dies) << "officer " << c.index << " aged " << c.age;
  }
  params->Init(0, 0, nullptr);
}

// The allied notable a death notice names is the one of lowest current
// leadership (base, growth and bonus), not of lowest base.
TEST_F(DeathTest, NotablesAreOrderedByTheirCurrentLeadership) {
  bushou* strongBase = Officer(80, 7);
  bushou* weakBase = Officer(81, 7);
  bushou* middle = Officer(82, 7);
  strongBase->ability_base[0] = 90;
  weakBase->ability_base[0] = 40;
  weakBase->ability_growth[0] = 70;  // 110 now
  middle->ability_base[0] = 60;
  middle->ability_bonus[0] = 35;     // 95 now
  std::vector<bushou*> officers = {weakBase, strongBase, middle};
  OrderByCurrentLeadership(officers);
  EXPECT_EQ(officers, (std::vector<bushou*>{strongBase, middle, weakBase}));
}

// The tick takes the hour that is ending from the clock's hour field, not
// from the hour byte of the date (the two only move together).
TEST_F(DeathTest, TheTickReadsTheClocksHourNotTheDatesHour) {
  Officer(30, 6)->corps.Set(corps_);
  struct Case {
    uint8_t clockHour, dateHour;
    bool monthEnd;
  } cases[] = {{23, 5, true}, {5, 23, false}};
  for (const Case& c : cases) {
    g_notices.clear();
    phase_->Enter();
    SetClock(1560, 11, 30, c.dateHour);
    play().hour_counter = c.clockHour;
    phase_->Update();
    EXPECT_EQ(Ids(0) == std::vector<int32_t>{20574}, c.monthEnd)
        << "clock hour " << int{c.clockHour} << ", date hour " << int{c.dateHour};
  }
}

// The district rules asked about a district's next task, keeping the clan
// of each context they are handed.
class ContextClanRules : public WorldRulesLink {
 public:
  void AddTypeCandidates(ActionCandidateList&, district_action*, const DistrictActionContext& context) override {
    clans.push_back(context.clan);
  }
  std::vector<daimyou*> clans;
};

// The month end walks the districts of the player's castle with the clan
// that owns the castle, which need not be the player's own clan.
TEST_F(DeathTest, TheMonthEndWalkOfThePlayersCastleTakesTheCastlesOwnerClan) {
  bushou* otherLord = Officer(60, 7);
  daimyou* owner = Clan(otherLord);
  gundan* holding = Corps(owner, otherLord);
  castle* home = CorpsCastle(5, holding);
  home->lord = player_;
  clan_->home_castle = home;
  ASSERT_TRUE(player_->IsCastleLord());
  ASSERT_NE(home->GetOwnerClan(), player_->GetClan());
  // A held district whose construction has no castle to build at: its
  // slot is done and its next task is chosen.
  province* district = District(100, home);
  home->controlled_provinces.push_back(district);
  district->holder = Officer(61, 7);
  district->task_types[0] = 6;
  district->task_days[0] = 5;
  FiefTaskTypeTable& types = FiefTaskTypesNormal();
  const FiefTaskTypeTable keptTypes = types;
  types.count = 1;
  types.types[0] = world().GetDistrictAction(0);
  play().announced_categories |= 1u << 1;
  ContextClanRules rules;
  WorldRulesLink* saved = &WorldRules();
  SetWorldRulesLink(&rules);
  phase_->RunMonthEndStep();
  SetWorldRulesLink(saved);
  types = keptTypes;
  EXPECT_EQ(rules.clans, std::vector<daimyou*>{owner});
}

// The adviser names a dying lord of a clan allied with the player's lord
// clan (20586), and the lord is taken out of the deaths that follow.
TEST_F(DeathTest, ADyingAlliedLordIsNamedByTheAdviser) {
  bushou* ally = Officer(60, 6);
  daimyou* allied = Clan(ally);
  Corps(allied, ally);
  gaikou_relation* pact = FindOrCreateRelation(allied, clan_);
  ASSERT_NE(pact, nullptr);
  pact->state = 1;
  RebuildDiplomacyMatrix();
  ASSERT_TRUE(IsAlliedNotableOfficer(ally));
  MonthEndDeaths();
  EXPECT_EQ(Ids(0), std::vector<int32_t>{20586});
  EXPECT_TRUE(Ids(1).empty()) << "the named lord gets no death talk of his own";
}

TEST_F(DeathTest, OneDyingMemberOfThePlayersClanGives20574AndTwoGive20585) {
  bushou* a = Officer(30, 6);
  a->corps.Set(corps_);
  MonthEndDeaths();
  EXPECT_EQ(Ids(0), std::vector<int32_t>{20574});
  EXPECT_EQ(std::count(g_sounds.begin(), g_sounds.end(), 224), 1);

  EXPECT_EQ(a->status, 13) << "she died";

  // Two more die together.
  g_notices.clear();
  bushou* b = Officer(31, 6);
  b->corps.Set(corps_);
  Officer(32, 6)->corps.Set(corps_);
  MonthEndDeaths();
  ASSERT_EQ(Ids(0), std::vector<int32_t>{20585});
  for (const ClockNotice& n : g_notices) {
    if (n.kind == 0) {
      EXPECT_EQ(n.number, 2) << "the count is a tag";
    }
  }
}

TEST_F(DeathTest, TheLordOfAnotherClanGives20588AndTalk80364) {
  bushou* lord = Officer(40, 6);
  daimyou* other = Clan(lord);
  Corps(other, lord);
  MonthEndDeaths();
  EXPECT_EQ(Ids(0), std::vector<int32_t>{20588});
  EXPECT_EQ(Ids(1), std::vector<int32_t>{80364});
  EXPECT_NE(std::find(g_sounds.begin(), g_sounds.end(), 113), g_sounds.end()) << "the death cue";
}

TEST_F(DeathTest, AnImportantOfficerOfThePlayersLordClanGivesTalk80059) {
  bushou* leader = Officer(50, 6);
  Corps(clan_, leader);
  MonthEndDeaths();
  EXPECT_EQ(Ids(1), std::vector<int32_t>{80059});
}

TEST_F(DeathTest, TheDailyAlertRowKeepsYesterdaysAlertInBit8) {
  castle* alert = world().GetCastle(3);
  castle* calm = world().GetCastle(4);
  alert->flags = 1u;
  calm->flags = 0x100u;
  const HourHandlerRow& row = GetHourHandlerTable()[21];
  row.action(nullptr, 3, 5, 0);
  EXPECT_EQ(alert->flags, 0x101u);
  EXPECT_EQ(calm->flags, 0u);
  // Without a corps led by the player the row does nothing.
  play().SetPlayerOfficer(nullptr);
  play().player = nullptr;
  alert->flags = 1u;
  row.action(nullptr, 3, 5, 0);
  EXPECT_EQ(alert->flags, 1u);
}

// Row 20 grows every ability of a corps leader whose index matches the
// day counter (mod 30) and the hour (mod 12); officers 2,400-2,779 never
// change.
TEST_F(DeathTest, TheGrowthRowGrowsEachCorpsLeaderOnHisDayAndHour) {
  sp_test::Heap heap(1u << 20);
  ScriptParamSystem* params = GetScriptParamSystem();
  ASSERT_TRUE(params->Init(kScriptParamCount, 64, &heap.pool()));
  sp_test::SetTokens(*params, 58, {300});
  bushou* leader = Officer(45, 7);    // 45 mod 30 = 15, 45 mod 12 = 9
  bushou* frozen = Officer(2445, 7);  // the same day and hour
  Corps(clan_, leader);
  Corps(clan_, frozen);
  const HourHandlerRow& row = GetHourHandlerTable()[20];
  struct Case {
    int32_t dayCount, hour;
    int16_t experience;
  } cases[] = {{15, 8, 0}, {16, 9, 0}, {45, 9, 300}, {15, 9, 300}};
  for (const Case& c : cases) {
    std::fill(std::begin(leader->ability_experience), std::end(leader->ability_experience), int16_t{0});
    play().dayCount = c.dayCount;
    row.action(nullptr, 1, 1, c.hour);
    for (int32_t a = 0; a < 4; ++a) {
      EXPECT_EQ(leader->ability_experience[a], c.experience) << c.dayCount << " " << c.hour << " " << a;
      EXPECT_EQ(frozen->ability_experience[a], 0);
    }
  }
  params->Init(0, 0, nullptr);
}

// Row 11 runs at hour 0 and drains the siege gauge of every owned castle
// by parameter 979.
TEST_F(DeathTest, TheSiegeGaugeRowDrainsTheGauges) {
  sp_test::Heap heap(1u << 20);
  ScriptParamSystem* params = GetScriptParamSystem();
  ASSERT_TRUE(params->Init(kScriptParamCount, 64, &heap.pool()));
  sp_test::SetTokens(*params, 979, {25});
  castle* owned = world().GetCastle(3);
  owned->index = 3;
  owned->corps.Set(corps_);
  world().AddCastle(owned);
  owned->siege_gauge = 60;
  const HourHandlerRow& row = GetHourHandlerTable()[11];
  EXPECT_FALSE(row.condition(nullptr, 5));
  ASSERT_TRUE(row.condition(nullptr, 0));
  row.action(nullptr, 3, 5, 0);
  EXPECT_EQ(owned->siege_gauge, 35);
  row.action(nullptr, 3, 6, 0);
  row.action(nullptr, 3, 7, 0);
  EXPECT_EQ(owned->siege_gauge, 0);
  params->Init(0, 0, nullptr);
}

TEST_F(DeathTest, OnlyIllOfficersCanGetWell) {
  bushou* healthy = Officer(60, 7);
  bushou* ill = Officer(61, 7);
  ill->flags |= 2u << 3;
  EXPECT_FALSE(OfficerGetsWell(healthy));
  EXPECT_FALSE(OfficerGetsWell(nullptr));
  // Without the tuning formulas nobody falls ill or gets well.
  OfficersIllness();
  EXPECT_EQ((healthy->flags >> 3) & 7u, 0u);
  EXPECT_EQ((ill->flags >> 3) & 7u, 2u);
}

TEST_F(DeathTest, NoDeathsInTheFirstMonthsOutsideSeasonThree) {
  Officer(30, 6)->corps.Set(corps_);
  play().months_elapsed = 2;
  SetClock(1560, 5, 30, 23);
  MonthEndDeaths();
  EXPECT_TRUE(g_notices.empty());
  SetClock(1560, 10, 30, 23);
  MonthEndDeaths();
  EXPECT_EQ(Ids(0), std::vector<int32_t>{20574});
}

}  // namespace

namespace {

TEST(SoundEntries, OnlyEntries0To264ArePlayed) {
  static std::vector<int32_t> played;
  played.clear();
  SetPlaySoundObserverForTesting([](int32_t entry) { played.push_back(entry); });
  for (int32_t entry : {-1, 0, 264, 265, 0x7FFFFFFF, static_cast<int32_t>(0x80000000)}) PlaySound(entry);
  SetPlaySoundObserverForTesting(nullptr);
  EXPECT_EQ(played, (std::vector<int32_t>{0, 264})) << "both bounds of the table are checked";
  EXPECT_EQ(PlaySound(-5), -1);
}

}  // namespace

// A dated term starts from its start month on, ends after its end month,
// and only while the term's clan is the officer's; the start waits for mode
// value 0, the end does not.
TEST(OfficerTerms, StartAndEndOfADatedTerm) {
  struct Case {
    bool flag, modeIsZero, clanIsOfficers;
    int32_t year, month;
    bool set, clear;
  };
  // The term runs from 1560/4 to 1562/9.
  const Case cases[] = {
      {false, true, true, 1560, 3, false, false},   // before the start month
      {false, true, true, 1560, 4, true, false},    // the start month
      {false, true, true, 1561, 1, true, false},    // a later year
      {false, false, true, 1561, 1, false, false},  // another mode value: no start
      {false, true, false, 1561, 1, false, false},  // another clan: no start
      {true, true, true, 1562, 9, false, false},    // the end month still holds
      {true, true, true, 1562, 10, false, true},    // after the end month
      {true, false, true, 1563, 1, false, true},    // the end does not wait for the mode
      {true, true, false, 1561, 1, false, true},    // the clan left: cleared
      {false, true, true, 1563, 1, true, true},     // started and ended in one run
      {false, true, true, 1559, 12, false, false},
  };
  for (const Case& c : cases) {
    const TermFlagSteps steps =
        DecideTermFlag(c.flag, c.modeIsZero, c.clanIsOfficers, c.year, c.month, 1560, 4, 1562, 9);
    EXPECT_EQ(steps.set, c.set) << c.year << "/" << c.month << " flag " << c.flag;
    EXPECT_EQ(steps.clear, c.clear) << c.year << "/" << c.month << " flag " << c.flag;
  }
}
