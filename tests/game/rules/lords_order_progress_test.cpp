// The daily advance of the castles' lord's orders.

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/records/castle.h"
#include "game/rules/clock_world_steps.h"
#include "tests/support/district_world.h"

namespace {

using district_test::DistrictWorldTest;

class LordsOrderProgressTest : public DistrictWorldTest {
 protected:
  void SetUp() override {
    DistrictWorldTest::SetUp();
    Param(192, 10);  // a day's progress with an officer
    district_ = Ruled(0, home_);
    district_->home_castle = home_;
    lords_order* type = world().GetLordsOrder(0);
    type->id = 0;
    type->value1 = 25;
    type->abilities[0] = 0;
    slot_ = &home_->lords_order_slots[1];
    slot_->target = district_;
    slot_->officer = Retainer(100, corps_);
    slot_->order_type = 0;
    slot_->progress = 0;
  }
  province* district_ = nullptr;
  LordsOrderSlot* slot_ = nullptr;
};

TEST_F(LordsOrderProgressTest, AnOrderCompletesOnTheDayItHasItsWork) {
  LordsOrdersProgress();
  EXPECT_EQ(slot_->progress, 10);
  LordsOrdersProgress();
  EXPECT_EQ(slot_->progress, 20);
  LordsOrdersProgress();
  EXPECT_FALSE(slot_->IsSet());  // 30 of 25: done and cleared
}

TEST_F(LordsOrderProgressTest, APairedOrderWithoutOwnGroundNextToItIsGivenUp) {
  world().GetLordsOrder(0)->group = 6;
  LordsOrderSlot* own = &home_->lords_order_slots[0];
  *own = *slot_;
  slot_->Reset();
  LordsOrdersProgress();
  EXPECT_FALSE(own->IsSet());
  // With a neighbour of its own clan it goes on.
  *own = LordsOrderSlot{district_, nullptr, 0, {}, 0};
  province* next = Ruled(1, home_);
  district_->AddEdge(ProvinceEdge{next, 1, nullptr});
  own->officer = Retainer(101, corps_);
  LordsOrdersProgress();
  EXPECT_TRUE(own->IsSet());
  EXPECT_EQ(own->progress, 10);
}

}  // namespace
