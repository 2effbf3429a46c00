// The clan refresh (full and partial) and the cancellation of a clan's
// policies for debt with its report text.

#include "game/rules/clan_refresh.h"

#include <gtest/gtest.h>

#include "game/data/database/log_data.h"
#include "game/data/database/world_links.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/policy_effects.h"
#include "game/data/records/province.h"
#include "game/rules/rules_links.h"
#include "tests/support/officer_world.h"
#include "tests/support/test_messages.h"

namespace {

using test_support::Msg;

class ClanRefreshTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    clan_ = LedClan(10, &corps_);
    castle_ = OwnedCastle(4, corps_);
    district_ = District(40, castle_);
    castle_->controlled_provinces.push_back(district_);
    // Policy 2 gives effect 114 (and 68) at level 0, policy 5 effect 69 and 120.
    Policy(2, 0, {114, 68});
    Policy(5, 0, {69, 120});
    for (lords_order* order : world().lords_order_table) order->Reset();
  }
  seisaku* Policy(int32_t n, int32_t level, std::initializer_list<int32_t> effects) {
    seisaku* p = world().GetSeisaku(n);
    p->id = 0;
    int32_t k = 0;
    for (int32_t e : effects) {
      p->levels[level].effect[k] = static_cast<int16_t>(e);
      p->levels[level].value[k++] = 1;
    }
    p->RecomputeMaxLevel();
    return p;
  }
  lords_order* Order(int32_t n, int32_t type) {
    lords_order* order = world().GetLordsOrder(n);
    order->id = 0;
    order->value1 = 1;
    order->group = static_cast<uint8_t>(type);
    return order;
  }
  void Arrange() {
    clan_->policy_state[2] = 1;
    castle_->cached_values[0] = castle_->cached_values[1] = 5;
    district_->cached_values[2] = 9;
    Order(3, 6);
    Order(8, 7);
    castle_->lords_order_slots[0].order_type = 3;
    castle_->durability_base = 500;
    castle_->durability = 60000;
    Expr(52, "arg(2) + arg(1)");  // the maximum durability: the base and the clan's bonus
  }
  gundan* corps_ = nullptr;
  daimyou* clan_ = nullptr;
  castle* castle_ = nullptr;
  province* district_ = nullptr;
};

TEST_F(ClanRefreshTest, PartialRefreshLeavesTheFullSteps) {
  Arrange();
  RefreshClan(clan_, true);
  EXPECT_EQ(clan_->policy_effect[114], 1);       // step 1
  EXPECT_EQ(district_->cached_values[2], -1);    // step 3
  EXPECT_EQ(castle_->cached_values[0], 5);       // step 4 is full only
  EXPECT_EQ(castle_->lords_order_slots[0].order_type, 3);  // the order part of 11 too
  EXPECT_EQ(castle_->durability, 60000);         // and step 10

  RefreshClan(clan_, false);
  EXPECT_EQ(castle_->cached_values[0], -1);
  EXPECT_EQ(castle_->lords_order_slots[0].order_type, 8);  // the first order of type 7
  // The full refresh brings the durability within the maximum.
  EXPECT_EQ(castle_->durability, 500);
}

// The records below the rules (a castle changing owner, a founded clan)
// ask for a clan's recompute: it is this refresh, full with flag 0.
TEST_F(ClanRefreshTest, TheClansRecomputeIsTheRefresh) {
  WorldRulesLink* saved = &WorldRules();
  InstallRulesLinks();
  Arrange();
  clan_->Recompute(1);
  EXPECT_EQ(clan_->policy_effect[114], 1);
  EXPECT_EQ(castle_->cached_values[0], 5);
  clan_->Recompute(0);
  EXPECT_EQ(castle_->cached_values[0], -1);
  SetWorldRulesLink(saved);
}

TEST_F(ClanRefreshTest, WithoutAnOrderOfType7TheSlotKeepsItsOrder) {
  Arrange();
  world().GetLordsOrder(8)->group = 5;
  RefreshClan(clan_, false);
  EXPECT_EQ(castle_->lords_order_slots[0].order_type, 3);
  // Without effect 114 no slot is touched.
  world().GetLordsOrder(8)->group = 7;
  clan_->policy_state[2] = 0;
  RefreshClan(clan_, false);
  EXPECT_EQ(castle_->lords_order_slots[0].order_type, 3);
}

TEST_F(ClanRefreshTest, DebtCancelsEnactingAndSuspendsHeldPolicies) {
  Policy(7, 1, {81});
  struct Case {
    int32_t state, after;
  } cases[] = {{0, 0}, {1, 5}, {2, 0}, {4, 5}, {5, 5}};
  for (const Case& c : cases) {
    clan_->policy_state[7] = static_cast<uint8_t>(c.state);
    clan_->policy_levels[7] = 1;
    CancelPoliciesForDebt(clan_);
    EXPECT_EQ(clan_->policy_state[7], c.after) << c.state;
  }
}

TEST_F(ClanRefreshTest, ThePlayersClanIsToldWhatWasLost) {
  play().SetPlayerOfficer(clan_->lord);
  LogDataStore* store = GetLogDataStore();
  ASSERT_NE(store, nullptr);
  const uint64_t before = store->messages.size() + store->notices.size();
  CancelPoliciesForDebt(clan_);  // nothing running: only refreshed
  EXPECT_EQ(store->messages.size() + store->notices.size(), before);

  clan_->policy_state[2] = 1;
  clan_->policy_state[5] = 4;
  CancelPoliciesForDebt(clan_);
  EXPECT_EQ(store->messages.size() + store->notices.size(), before + 1);  // log 52
  EXPECT_EQ(clan_->policy_state[2], 5);
  EXPECT_EQ(clan_->policy_state[5], 5);
}

TEST_F(ClanRefreshTest, TheReportListsEachLostGroupOnce) {
  const std::u16string sep = Msg(26567);
  EXPECT_EQ(BuildDebtReportText({68, 69}), Msg(28607) + sep + Msg(28609));
  EXPECT_EQ(BuildDebtReportText({91, 120, 70, 81, 85}),
            Msg(28607) + sep + Msg(28608) + sep + Msg(28610) + sep + Msg(28611) + sep + Msg(28612) + sep + Msg(28613));
  EXPECT_EQ(BuildDebtReportText({1, 2}), u"");
}

}  // namespace
