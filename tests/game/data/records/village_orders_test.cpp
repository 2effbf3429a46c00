// The work figures of a district's villages and fief tasks, the
// development order of a corps, and the replacement and normalisation of
// a district's settlements.

#include "game/data/records/village_orders.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "tests/support/district_world.h"

namespace {

using district_test::DistrictWorldTest;

class VillageOrderTest : public DistrictWorldTest {
 protected:
  void SetUp() override {
    DistrictWorldTest::SetUp();
    Expr(686, "arg(0) + arg(2) / 10");
    district_ = Ruled(0, home_);
    district_->home_castle = home_;
    Serve(corps_->leader, home_);
    corps_->money = 5000;
    for (int32_t i = 0; i < 20; ++i) {
      settlement* s = world().GetSettlement(i);
      s->value_c = 300;  // money
      s->value_d = 20;   // labour
      s->value_e = 30;   // rate
    }
  }
  province* district_ = nullptr;
};

TEST_F(VillageOrderTest, TheRateOfWorkNobodyDoesCountsNoDaysAndIsAtLeastOne) {
  settlement* fields = world().GetSettlement(0);
  int32_t remaining = -1;
  int32_t total = -1;
  GetSlotWorkDays(district_, fields, &remaining, &total);
  EXPECT_EQ(remaining, 0);
  EXPECT_EQ(total, 0);
  int32_t first = 0;
  int32_t second = 0;
  int32_t rate = 0;
  GetSlotWorkRate(district_, fields, &first, &second, &rate);
  EXPECT_EQ(rate, 30);
  EXPECT_EQ(first, 300);
  EXPECT_EQ(second, 20);
  Param(686, 0);
  EXPECT_EQ(GetSlotWorkRateFor(district_, fields, 1), 1);
  GetSlotWorkRate(district_, nullptr, &first, &second, &rate);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(second, -1);
  EXPECT_EQ(rate, -1);
}

TEST_F(VillageOrderTest, ASpecialTaskCountsItsDaysAgainstTheOfficersWork) {
  Expr(117, "max(arg(1) * 100 / (50 + arg(0)), 5)");
  Expr(137, "arg(1)");
  district_action* special = world().GetDistrictAction(8);
  special->scope = 0;
  special->growth_ability = 0;
  special->growth_amount = 60;
  bushou* head = district_->GetHeadBushou();
  head->ability_base[0] = 50;
  head->ability_growth[0] = 0;
  district_->task_types[1] = 8;
  district_->task_days[1] = 7;
  district_->task_settlement = 5;
  int32_t remaining = 0;
  int32_t total = 0;
  GetSlotWorkDays(district_, world().GetSettlement(5), &remaining, &total);
  EXPECT_EQ(remaining, 7);
  EXPECT_EQ(total, 60);  // 60 x 100 / (50 + 50)
  GetSlotWorkDays(district_, world().GetSettlement(6), &remaining, &total);
  EXPECT_EQ(total, 0);
}

TEST_F(VillageOrderTest, TaskProgressLeavesOutTheTargetTasksAndReadsSlotZero) {
  for (int32_t t : {0, 3, 4, 5, 9, 10}) world().GetDistrictAction(t)->scope = 0;
  int32_t total = -1;
  int32_t elapsed = -1;
  for (int32_t t : {4, 5, 9, 10}) {
    EXPECT_FALSE(GetTaskTypeProgress(district_, world().GetDistrictAction(t), &total, &elapsed)) << t;
    EXPECT_EQ(total, 0);
    EXPECT_EQ(elapsed, 0);
  }
  EXPECT_FALSE(GetTaskTypeProgress(district_, nullptr, &total, &elapsed));
  // Type 0 reads slot 0's days even when another slot holds the task.
  Slot(district_, 2, 0, 3);
  district_->task_types[1] = 0;
  district_->task_days[1] = 9;
  district_->task_targets[0] = 2;
  district_->task_days[0] = 4;
  EXPECT_TRUE(GetTaskTypeProgress(district_, world().GetDistrictAction(0), &total, &elapsed));
  EXPECT_EQ(elapsed, (3 + 1) * 4 - 4);
  // Without a war-footing task the value is the largest int.
  EXPECT_EQ(GetWarFootingValue(district_), INT_MAX);
  district_->task_types[2] = 3;
  district_->task_days[2] = 6;
  Expr(675, "arg(0) * 10 + arg(3)");
  EXPECT_EQ(GetWarFootingValue(district_), 60);
}

TEST_F(VillageOrderTest, AnOrderOutOfRangeOrWithoutSettlementCostsNothing) {
  Slot(district_, 0, 0, 4);
  OrderDevelopment(corps_, district_, 20, world().GetSettlement(0), 1);
  OrderDevelopment(corps_, district_, 0, nullptr, 1);
  EXPECT_EQ(district_->selected_slot, -1);
  EXPECT_EQ(corps_->money, 5000);
}

TEST_F(VillageOrderTest, ThePlayersFirstOrderIsFreeAndTheNextIsCharged) {
  PlayerLeads();
  Slot(district_, 0, 0, 4);
  Slot(district_, 1, 0, 4);
  OrderDevelopment(corps_, district_, 0, world().GetSettlement(0), 1);
  EXPECT_EQ(district_->selected_slot, 0);
  EXPECT_EQ(district_->development_countdown, 1);
  EXPECT_EQ(corps_->money, 5000);
  EXPECT_NE(district_->state_flags & (1u << 9), 0u);
  EXPECT_EQ(rec_.districtsTold, 1);

  // Once category 1 has been announced, orders cost their money and take
  // their days.
  district_->development_countdown = 0;
  district_->selected_slot = -1;
  play().announced_categories |= 1u << 1;
  OrderDevelopment(corps_, district_, 1, world().GetSettlement(0), 1);
  EXPECT_EQ(district_->selected_slot, 1);
  EXPECT_EQ(district_->development_countdown, 30);
  EXPECT_EQ(corps_->money, 4700);
}

TEST_F(VillageOrderTest, AnOrderFollowsTheDevelopmentTaskToTheNextOpenField) {
  Slot(district_, 0, 0, 4);
  Slot(district_, 1, 0, 10);
  Slot(district_, 2, 0, 2);
  district_->task_types[0] = 0;
  district_->task_targets[0] = 0;
  district_->task_days[0] = 5;
  // Not the player's: the task stays, the order goes to the next open
  // field and a task on that slot is cleared.
  district_->task_types[1] = 0;
  district_->task_targets[1] = 2;
  OrderDevelopment(corps_, district_, 0, world().GetSettlement(0), 0);
  EXPECT_EQ(district_->selected_slot, 2);
  EXPECT_EQ(district_->task_types[0], 0);
  EXPECT_EQ(district_->task_types[1], 0);  // only the first task of 0 or 8 is looked at
}

TEST_F(VillageOrderTest, ASpecialOrderNeedsAFreeSiteAndSetsTheSettlement) {
  world().GetSettlement(19)->type = 2;
  world().GetSettlement(7)->type = 1;
  Slot(district_, 0, 0, 10);
  Slot(district_, 13, 19, 0);
  Slot(district_, 3, 0, 4);
  OrderDevelopment(corps_, district_, 3, world().GetSettlement(7), 0);  // slot 3 is no site
  EXPECT_EQ(district_->selected_slot, -1);
  OrderDevelopment(corps_, district_, 13, world().GetSettlement(7), 0);
  EXPECT_EQ(district_->selected_slot, 13);
  EXPECT_EQ(district_->ordered_settlement, 7);
}

TEST_F(VillageOrderTest, NormalisingRaisesTheFirstPlainSlotsAndEmptiesSpecialSites) {
  world().GetSettlement(4)->type = 2;
  world().GetSettlement(6)->type = 1;
  world().GetSettlement(18)->type = 1;
  for (int32_t s = 0; s < 4; ++s) Slot(district_, s, 0, 5);
  for (int32_t s = 4; s < 9; ++s) Slot(district_, s, 1, 5);
  Slot(district_, 10, 6, 10);
  Slot(district_, 11, 18, 10);
  Slot(district_, 13, 4, 0);
  NormaliseSlots(district_, 2, 1, 1);
  const int32_t expected[9] = {10, 10, 0, 0, 10, 0, 0, 0, 0};
  for (int32_t s = 0; s < 9; ++s) EXPECT_EQ(district_->GetSlotLevel(s), expected[s]) << s;
  EXPECT_EQ(district_->GetSlotSettlementIndex(13), 4);  // kept
  EXPECT_EQ(district_->GetSlotLevel(10), 10);
  NormaliseSlots(district_, 2, 1, 0);
  EXPECT_EQ(district_->GetSlotSettlementIndex(13), 19);
  EXPECT_EQ(district_->GetSlotLevel(10), 0);
  EXPECT_EQ(district_->GetSlotLevel(11), 10);  // settlement 18 is left alone
}

TEST_F(VillageOrderTest, ReplacingAKindChangesEverySlotHoldingIt) {
  Slot(district_, 10, 6, 10);
  Slot(district_, 11, 6, 3);
  Slot(district_, 12, 7, 3);
  ReplaceSettlementKind(district_, 6, 8, 0, nullptr);
  EXPECT_EQ(district_->GetSlotSettlementIndex(10), 8);
  EXPECT_EQ(district_->GetSlotSettlementIndex(11), 8);
  EXPECT_EQ(district_->GetSlotSettlementIndex(12), 7);
  EXPECT_EQ(district_->GetSlotLevel(11), 3);
}

}  // namespace
