// An officer put on the lord's order of a district, and its cost.

#include <gtest/gtest.h>

#include "game/base/object_ref.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/lords_order_rules.h"
#include "game/data/records/province.h"
#include "tests/support/test_world.h"

namespace {

class LordsOrderAssignTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    clan_ = LedClan(100, &corps_);
    seat_ = OwnedCastle(3, corps_);
    clan_->home_castle = seat_;
    Serve(clan_->lord, seat_);
    target_ = District(40, seat_);
    type_ = world().GetLordsOrder(3);
    type_->id = 3;
    type_->value1 = 10;
    type_->mode = 2;       // labour
    type_->byte2 = 0;      // extra cost from the corps' funds
    type_->value5 = 500;
    slot_ = &seat_->lords_order_slots[1];
    slot_->target = target_;
    slot_->order_type = 3;
    slot_->progress = 0;
    corps_->money = 1200;
  }
  void TearDown() override {
    type_->Reset();
    WorldTest::TearDown();
  }
  daimyou* clan_ = nullptr;
  gundan* corps_ = nullptr;
  castle* seat_ = nullptr;
  province* target_ = nullptr;
  lords_order* type_ = nullptr;
  LordsOrderSlot* slot_ = nullptr;
};

TEST_F(LordsOrderAssignTest, TheFirstExecutorIsChargedTheExtraCost) {
  bushou* o = Serve(Retainer(120, corps_), seat_);
  type_->two_bytes[0] = 1;
  target_->cached_values[2] = 77;
  LordsOrder::AssignOfficer(corps_, o, target_);
  EXPECT_EQ(slot_->officer, o);
  EXPECT_EQ(corps_->money, 700);
  EXPECT_EQ(o->duty.Kind(), ObjectRefKindId::LordsOrderSlot);
  EXPECT_EQ(o->duty.GetPointer(), slot_);
  EXPECT_EQ(target_->cached_values[2], -1) << "flag 1 drops the district's cached values";
}

// A replaced executor whose own slot is set gives it up; nothing is
// charged for the newcomer.
TEST_F(LordsOrderAssignTest, ReplacingAnExecutorChargesNothing) {
  bushou* first = Serve(Retainer(121, corps_), seat_);
  LordsOrder::AssignOfficer(corps_, first, target_);
  ASSERT_EQ(corps_->money, 700);
  bushou* second = Serve(Retainer(122, corps_), seat_);
  LordsOrder::AssignOfficer(corps_, second, target_);
  EXPECT_EQ(slot_->officer, second);
  EXPECT_EQ(corps_->money, 700);
  EXPECT_TRUE(first->duty.IsNull());
}

TEST_F(LordsOrderAssignTest, FailedTestsChangeNothing) {
  bushou* busy = Serve(Retainer(123, corps_), seat_);
  busy->duty.SetLordsOrderSlot(&seat_->lords_order_slots[0]);
  LordsOrder::AssignOfficer(corps_, busy, target_);
  EXPECT_EQ(slot_->officer, nullptr) << "an officer with a duty";
  bushou* o = Serve(Retainer(124, corps_), seat_);
  slot_->order_type = 255;
  LordsOrder::AssignOfficer(corps_, o, target_);
  EXPECT_EQ(slot_->officer, nullptr) << "no order set";
  slot_->order_type = 3;
  gundan* stranger = nullptr;
  LedClan(200, &stranger);
  LordsOrder::AssignOfficer(stranger, o, target_);
  EXPECT_EQ(slot_->officer, o) << "another payer takes the officer on";
  EXPECT_EQ(corps_->money, 1200) << "but is charged nothing";
  EXPECT_EQ(stranger->money, 0);
}

}  // namespace
