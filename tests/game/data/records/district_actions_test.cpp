// District action entries and the lord's orders castles open for their
// districts.

#include "game/data/records/district_actions.h"

#include <gtest/gtest.h>

#include "game/data/database/world_links.h"
#include "game/data/records/castle_facilities.h"
#include "tests/support/officer_world.h"

namespace {

class UnlockedOrders : public WorldScreensLink {
 public:
  bool IsOwnOrderUnlocked() override { return true; }
};

class DistrictActionsTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    for (int32_t i = 0; i < 3; ++i) world().GetSettlement(i)->type = 0;
    Expr(660, "min(max(arg(0) + arg(1), 0), 10)");  // the sample world's level rule
  }
  void TearDown() override {
    if (previous_ != nullptr) SetWorldScreensLink(previous_);
    OfficerWorldTest::TearDown();
  }
  void UnlockOrders() {
    previous_ = &WorldScreens();
    SetWorldScreensLink(&unlocked_);
  }
  // Slot s of the district holding settlement type t at the level.
  void Slot(province* d, int32_t s, int32_t t, int32_t level) {
    d->SetSlotType(s, t);
    d->AddSlotLevel(s, level, 0);
  }
  void Entry(province* d, int32_t e, int32_t code, int32_t target) {
    d->task_types[e] = static_cast<int8_t>(code);
    if (e < 3) d->task_targets[e] = static_cast<int16_t>(target);
  }
  lords_order* OrderType(int32_t i, int32_t mode, int32_t low, int32_t high) {
    lords_order* type = world().GetLordsOrder(i);
    type->id = 0;
    type->value1 = 10;
    type->mode = static_cast<uint8_t>(mode);
    type->value_h = static_cast<uint8_t>(low);
    type->value_i = static_cast<uint8_t>(high);
    return type;
  }
  UnlockedOrders unlocked_;
  WorldScreensLink* previous_ = nullptr;
};

TEST_F(DistrictActionsTest, ARaidLowersOneDevelopedSlotAndRaisesTheDamage) {
  province* raider = District(0, nullptr);
  province* target = District(1, nullptr);
  Slot(target, 4, 0, 10);
  Slot(target, 9, 2, 10);  // type 2: never lowered
  target->damage = 980;
  Entry(raider, 0, kActionRaid, 1);
  ExecuteAction(raider, 0);
  EXPECT_EQ(target->GetSlotLevel(4), 8);
  EXPECT_EQ(target->GetSlotLevel(9), 10);
  EXPECT_EQ(target->damage, 1000);
  // Nothing developed left: no slot changes, the damage still rises.
  target->damage = 100;
  ExecuteAction(raider, 0);
  EXPECT_EQ(target->GetSlotLevel(4), 8);
  EXPECT_EQ(target->damage, 150);
}

TEST_F(DistrictActionsTest, RaisingASlotStopsAtLevelTen) {
  province* d = District(0, nullptr);
  Slot(d, 3, 1, 9);
  Entry(d, 1, kActionRaiseSlot, 3);
  ExecuteAction(d, 1);
  EXPECT_EQ(d->GetSlotLevel(3), 10);
  ExecuteAction(d, 1);
  EXPECT_EQ(d->GetSlotLevel(3), 10);
  ExecuteAction(d, 4);  // no such entry
  ExecuteAction(nullptr, 0);
}

TEST_F(DistrictActionsTest, MarkingAndPlacingASettlement) {
  province* d = District(0, nullptr);
  province* other = District(5, nullptr);
  Entry(d, 0, kActionMark, 5);
  ExecuteAction(d, 0);
  EXPECT_NE(other->state_flags & (1u << 6), 0u);
  // Code 8 without settlement type B does nothing.
  Entry(d, 2, kActionPlaceSettlement, 6);
  ExecuteAction(d, 2);
  EXPECT_EQ(d->GetSlotSettlementIndex(6), -1);
  EXPECT_EQ(d->task_settlement, 255);
  d->task_settlement = 2;
  ExecuteAction(d, 2);
  EXPECT_EQ(d->GetSlotSettlementIndex(6), 2);
  EXPECT_EQ(d->task_settlement, 255);
}

TEST_F(DistrictActionsTest, OrderTypesByModeAndDevelopment) {
  gundan* corps = nullptr;
  LedClan(10, &corps);
  castle* c = OwnedCastle(1, corps);
  province* d = District(0, c);
  c->AppendProvince(d);
  EXPECT_EQ(ChooseOrderType(c, d, 0), -1);
  OrderType(7, 1, 50, 60);
  EXPECT_EQ(ChooseOrderType(c, d, 1), 7);  // mode 1: no band, one type, no draw
  EXPECT_EQ(ChooseOrderType(c, d, 0), -1);
  OrderType(3, 0, 50, 100);  // undeveloped area: 0 percent
  EXPECT_EQ(ChooseOrderType(c, d, 0), -1);
  OrderType(4, 0, 0, 10);
  EXPECT_EQ(ChooseOrderType(c, d, 0), 4);
  world().GetLordsOrder(4)->id = 1;  // in use
  EXPECT_EQ(ChooseOrderType(c, d, 0), -1);
  // Several candidates: one of them.
  OrderType(8, 1, 0, 0);
  const int32_t pick = ChooseOrderType(c, d, 1);
  EXPECT_TRUE(pick == 7 || pick == 8) << pick;
}

TEST_F(DistrictActionsTest, AnOrderStartsOnlyForADistrictWithoutACastle) {
  UnlockOrders();
  gundan* corps = nullptr;
  LedClan(10, &corps);
  castle* c = OwnedCastle(1, corps);
  province* d = District(0, c);
  c->AppendProvince(d);
  OrderType(7, 1, 0, 0);
  Param(194, 100);
  Param(201, 30);
  LordsOrderSlot* slot = TryStartLordsOrder(d, 1, 0);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->target, d);
  EXPECT_EQ(slot->order_type, 7);
  EXPECT_NE(slot, &c->lords_order_slots[0]);  // slot 0 is the castle's own
  const int32_t days = DateToDays(slot->date) - DateToDays(play().current_date);
  EXPECT_GE(days, 0);
  EXPECT_LT(days, 30);
  // A castle standing in the district: none.
  province* seat = District(2, c);
  seat->castle_here = c;
  c->province_index = 2;
  EXPECT_EQ(TryStartLordsOrder(seat, 1, 0), nullptr);
  // The chance parameter answers -1: never.
  Param(194, -1);
  EXPECT_EQ(TryStartLordsOrder(d, 1, 0), nullptr);
}

TEST_F(DistrictActionsTest, AnOrdersAbilityValueNeedsAnActiveSlotAndAnId) {
  gundan* corps = nullptr;
  LedClan(10, &corps);
  bushou* officer = Retainer(11, corps);
  SetAbilities(officer, 40, 50, 60, 70);
  lords_order* type = OrderType(5, 0, 0, 100);
  type->abilities[0] = 3;
  type->abilities[1] = 0;
  LordsOrderSlot slot;
  slot.officer = officer;
  slot.order_type = 5;
  EXPECT_EQ(GetAbilityValue(&slot, 0), 0);  // not active: progress -1
  slot.progress = 0;
  EXPECT_EQ(GetAbilityValue(&slot, 0), 60);
  EXPECT_EQ(GetAbilityValue(&slot, 1), 0);  // id 0
  EXPECT_EQ(GetAbilityValue(&slot, 3), 0);
  EXPECT_EQ(GetAbilityId(type, 3), -1);
}

}  // namespace
