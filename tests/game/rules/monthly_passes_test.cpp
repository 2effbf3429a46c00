#include "game/rules/monthly_passes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/unit.h"
#include "game/data/records/corps_month_rules.h"
#include "tests/support/test_world.h"

namespace {

// What the fake rules were asked, in order.
std::vector<std::string> g_calls;
int32_t g_income = 0;
int32_t g_cap = 0;

std::string Name(const gundan* corps) { return "c" + std::to_string(corps != nullptr ? corps->GetIndex() : -1); }

CorpsMonthValue FakeValue(gundan* corps, int32_t mode) {
  g_calls.push_back("value" + std::to_string(mode) + ":" + Name(corps));
  CorpsMonthValue v;
  v.value = 10 * mode;
  for (int32_t i = 0; i < 5; ++i) v.amounts[i] = i + 1;
  return v;
}
void FakeApply(gundan* corps, const CorpsMonthValue& v) {
  g_calls.push_back("apply" + std::to_string(v.value) + ":" + Name(corps));
}
void FakeSecond(gundan* corps, const CorpsMonthValue&) { g_calls.push_back("second:" + Name(corps)); }
void FakeCastle(castle*, int32_t amount) { g_calls.push_back("castle" + std::to_string(amount)); }
void FakeCorpsMonth(gundan* corps) { g_calls.push_back("corpsMonth:" + Name(corps)); }
void FakeClanMonth(daimyou* clan) { g_calls.push_back("clanMonth:" + std::to_string(clan->GetIndex())); }
void FakeOwner(gundan* corps) { g_calls.push_back("owner:" + Name(corps)); }
int32_t FakeCorpsValue(const gundan*) { return 0; }
int32_t FakeIncome(const castle*) { return g_income; }
int32_t FakeCap(const castle*) { return g_cap; }
void FakeRefresh(bushou* officer) { g_calls.push_back("refresh" + std::to_string(officer->GetIndex())); }

constexpr testing_monthly_passes::Services kFake = {
    &FakeValue,     &FakeApply,     &FakeSecond,     &FakeCastle, &FakeCorpsMonth, &FakeClanMonth,
    &FakeOwner,     &FakeCorpsValue, &FakeIncome,    &FakeCap,    &FakeRefresh,
};

class MonthlyPassesTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    testing_monthly_passes::SetServices(&kFake);
    MonthlyReportTallies::GetInstance().Clear();
    g_calls.clear();
    world().play_data->Reset(false);
  }
  void TearDown() override {
    testing_monthly_passes::SetServices(nullptr);
    MonthlyReportTallies::GetInstance().Clear();
    WorldTest::TearDown();
  }

};

TEST_F(MonthlyPassesTest, UpkeepOrderTalliesAndGuideFlag) {
  bushou* lord = world().GetBushou(10);
  bushou* general = world().GetBushou(11);
  daimyou* clan = Clan(lord);
  gundan* main = Corps(clan, lord);
  gundan* second = Corps(clan, general);
  world().play_data->player = lord;
  MonthlyCorpsUpkeep(0);
  const std::vector<std::string> expected = {
      "corpsMonth:" + Name(main), "clanMonth:" + std::to_string(clan->GetIndex()),
      "owner:" + Name(main),      "value1:" + Name(main),
      "apply10:" + Name(main),    "second:" + Name(main),
      "value1:" + Name(second),   "apply10:" + Name(second),
      "second:" + Name(second),
  };
  EXPECT_EQ(g_calls, expected);
  // Only the player-led corps counts: amounts 1-5 into tallies 0, 1, 2, 6, 5.
  auto& tallies = MonthlyReportTallies::GetInstance();
  EXPECT_EQ(tallies.Get(0), 1);
  EXPECT_EQ(tallies.Get(1), 2);
  EXPECT_EQ(tallies.Get(2), 3);
  EXPECT_EQ(tallies.Get(6), 4);
  EXPECT_EQ(tallies.Get(5), 5);
  // Script parameter 1029 answers 0 without parameters: guide flag 1 is 0.
  EXPECT_EQ(world().play_data->guide_flags[1], 0);
}

TEST_F(MonthlyPassesTest, SilentUpkeepAppliesOnlyTheSecondEffect) {
  bushou* lord = world().GetBushou(10);
  daimyou* clan = Clan(lord);
  gundan* main = Corps(clan, lord);
  world().play_data->player = lord;
  MonthlyCorpsUpkeep(1);
  for (const std::string& call : g_calls) EXPECT_NE(call.rfind("apply", 0), 0u) << call;
  EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "second:" + Name(main)), g_calls.end());
  EXPECT_EQ(MonthlyReportTallies::GetInstance().Get(0), 0);
}

TEST_F(MonthlyPassesTest, StaleCorpsEntryEndsThePassForEveryClan) {
  bushou* lordA = world().GetBushou(10);
  bushou* lordB = world().GetBushou(12);
  daimyou* a = Clan(lordA);
  daimyou* b = Clan(lordB);
  gundan* first = Corps(a, lordA);
  gundan* stale = Corps(a, world().GetBushou(11));
  gundan* other = Corps(b, lordB);
  stale->serial += 1000;  // freed and taken again since the clan listed it
  MonthlyCorpsValue3(0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"value3:" + Name(first), "apply30:" + Name(first)}));
  (void)other;
}

TEST_F(MonthlyPassesTest, CorpsWithoutLeaderAreSkipped) {
  bushou* lord = world().GetBushou(10);
  daimyou* clan = Clan(lord);
  gundan* leaderless = Corps(clan, nullptr);
  gundan* led = Corps(clan, lord);
  MonthlyCorpsValue3(0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"value3:" + Name(led), "apply30:" + Name(led)}));
  (void)leaderless;
}

TEST_F(MonthlyPassesTest, Value4AlsoGoesToTheLeadersCorpsUnlessSilent) {
  bushou* lord = world().GetBushou(10);
  bushou* general = world().GetBushou(11);
  daimyou* clan = Clan(lord);
  gundan* main = Corps(clan, lord);
  gundan* second = Corps(clan, general);
  // The general's own reference names the main corps.
  general->corps.Set(main);
  MonthlyCorpsValue4(0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"value4:" + Name(main), "apply40:" + Name(main),
                                               "apply40:" + Name(main), "value4:" + Name(second),
                                               "apply40:" + Name(main), "apply40:" + Name(second)}));
  g_calls.clear();
  MonthlyCorpsValue4(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"value4:" + Name(main), "apply40:" + Name(main),
                                               "value4:" + Name(second), "apply40:" + Name(second)}));
}

TEST_F(MonthlyPassesTest, CastleFoodIsHeldBetweenCapAndZero) {
  struct Case {
    int32_t old, income, cap, expected;
  } cases[] = {
      {100, 50, 1000, 150}, {900, 500, 1000, 1000}, {100, -300, 1000, 0},
      {100, -10, -50, 0},   {0, -30, -50, -30},     {0, -80, -50, -50},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClampCastleFood(c.old, c.income, c.cap), c.expected) << c.old << " " << c.income << " " << c.cap;
  }
  bushou* lord = world().GetBushou(10);
  daimyou* clan = Clan(lord);
  gundan* main = Corps(clan, lord);
  castle* home = Castle(3, main);
  home->stock = 900;
  world().play_data->player = lord;
  g_income = 500;
  g_cap = 1000;
  MonthlyCastleFood(1);
  EXPECT_EQ(home->stock, 900);
  EXPECT_EQ(MonthlyReportTallies::GetInstance().Get(9), 0);
  MonthlyCastleFood(0);
  EXPECT_EQ(home->stock, 1000);
  EXPECT_EQ(MonthlyReportTallies::GetInstance().Get(9), 100);
  g_income = -10;
  g_cap = -50;
  MonthlyCastleFood(0);
  EXPECT_LE(home->stock, 0);
  EXPECT_GE(home->stock, -50);
}

TEST_F(MonthlyPassesTest, RefreshListOfficersWalksACopyOfTheUnitsOfficers) {
  unit* army = world().AllocateUnit();
  army->state_flags |= 1u;
  army->AddOfficer(world().GetBushou(20));
  army->AddOfficer(world().GetBushou(21));
  RefreshListOfficers(army);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"refresh20", "refresh21"}));
  g_calls.clear();
  RefreshListOfficers(nullptr);
  EXPECT_TRUE(g_calls.empty());
}

}  // namespace
