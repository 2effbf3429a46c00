// Lord's orders run to their end: the completion effects, the player's
// report, the slot cleared, and the cancellations.

#include "game/data/records/lords_order_rules.h"

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/records/castle.h"
#include "game/data/records/play_data.h"
#include "game/data/records/rules_fields.h"
#include "tests/support/district_world.h"

namespace {

using district_test::DistrictWorldTest;

class LordsOrderTest : public DistrictWorldTest {
 protected:
  void SetUp() override {
    DistrictWorldTest::SetUp();
    Param(196, 2);
    Param(197, 100);
    Param(198, 1500);
    district_ = Ruled(0, home_);
    officer_ = Retainer(100, corps_);
  }
  // Order type t: special kind, effect kinds and amounts, flags.
  lords_order* Type(int32_t t, int32_t special, std::initializer_list<int32_t> kinds, int32_t flag = 0) {
    lords_order* type = world().GetLordsOrder(t);
    type->id = 0;
    type->auto_flag = static_cast<uint8_t>(special);
    type->value1 = 100;
    type->two_bytes[0] = static_cast<uint8_t>(flag);
    type->mode = 3;
    type->value_j = 4;
    int32_t e = 0;
    for (int32_t k : kinds) {
      type->abilities[e] = static_cast<int8_t>(k);
      type->three[e] = 10;
      ++e;
    }
    return type;
  }
  // Slot n of the home castle on the district with the officer.
  LordsOrderSlot* Order(int32_t n, int32_t type, bushou* officer) {
    LordsOrderSlot* slot = &home_->lords_order_slots[n];
    slot->target = district_;
    slot->officer = officer;
    slot->order_type = static_cast<uint8_t>(type);
    slot->progress = 100;
    return slot;
  }

  province* district_ = nullptr;
  bushou* officer_ = nullptr;
};

TEST_F(LordsOrderTest, AVillageEffectRaisesTheFirstOpenSlotAndAvoidsTheTaskSlot) {
  Type(0, 0, {6});
  // Slot 0 is selected, slot 1 developed, slot 2 is the development
  // task's, slot 3 open.
  for (int32_t s = 0; s <= 4; ++s) Slot(district_, s, 0, 4);
  Slot(district_, 1, 0, 10);
  district_->selected_slot = 0;
  district_->task_types[0] = 0;
  district_->task_targets[0] = 2;
  district_->task_days[0] = 5;
  LordsOrderSlot* slot = Order(1, 0, officer_);
  LordsOrder::Complete(slot);
  EXPECT_EQ(district_->GetSlotLevel(3), 10);
  EXPECT_EQ(district_->GetSlotLevel(2), 4);
  EXPECT_EQ(district_->GetSlotLevel(0), 4);
  EXPECT_EQ(district_->task_types[0], 0);  // the task goes on
  EXPECT_FALSE(slot->IsSet());
  EXPECT_EQ(slot->progress, -1);
  EXPECT_EQ(slot->target, nullptr);

  // Only the task's slot is left: it is raised and the tasks end.
  Slot(district_, 4, 0, 10);
  Order(1, 0, officer_);
  LordsOrder::Complete(slot);
  EXPECT_EQ(district_->GetSlotLevel(2), 10);
  EXPECT_EQ(district_->task_types[0], -1);

  // Kind 5 with every slot 5-9 developed raises nothing.
  Type(1, 0, {5});
  for (int32_t s = 5; s <= 9; ++s) Slot(district_, s, 1, 10);
  Order(2, 1, officer_);
  const uint32_t levels[3] = {district_->slot_levels[0], district_->slot_levels[1], district_->slot_levels[2]};
  LordsOrder::Complete(&home_->lords_order_slots[2]);
  EXPECT_EQ(district_->slot_levels[0], levels[0]);
  EXPECT_EQ(district_->slot_levels[1], levels[1]);
  EXPECT_FALSE(home_->lords_order_slots[2].IsSet());
}

TEST_F(LordsOrderTest, ASettlementEffectFinishesTheMatchingSpecialVillage) {
  // Effect 8 finishes settlement 3 among slots 10-12 of type 1.
  world().GetSettlement(3)->type = 1;
  world().GetSettlement(4)->type = 1;
  Type(0, 0, {8});
  Slot(district_, 10, 4, 2);
  Slot(district_, 11, 3, 2);
  Slot(district_, 12, 3, 1);
  LordsOrder::Complete(Order(1, 0, officer_));
  EXPECT_EQ(district_->GetSlotLevel(10), 2);
  EXPECT_EQ(district_->GetSlotLevel(11), 10);
  EXPECT_EQ(district_->GetSlotLevel(12), 1);
  EXPECT_EQ(GetSettlementKindForEffect(8), world().GetSettlement(3));
  EXPECT_EQ(GetSettlementKindForEffect(16), world().GetSettlement(6));
  EXPECT_EQ(GetSettlementKindForEffect(6), nullptr);
}

TEST_F(LordsOrderTest, WithoutAValidOfficerNothingIsGivenButTheSlotIsCleared) {
  Type(0, 0, {6});
  Slot(district_, 0, 0, 4);
  LordsOrderSlot* slot = Order(1, 0, nullptr);
  LordsOrder::Complete(slot);
  EXPECT_EQ(district_->GetSlotLevel(0), 4);
  EXPECT_FALSE(slot->IsSet());
}

TEST_F(LordsOrderTest, AnUnsetSlotIsIgnoredByCompletionAndCancellation) {
  Type(0, 0, {6});
  Slot(district_, 0, 0, 4);
  LordsOrderSlot* slot = Order(1, 0, officer_);
  slot->order_type = 255;
  LordsOrder::Complete(slot);
  LordsOrder::CancelOne(slot, 1, corps_);
  CancelLordsOrders(home_, 1, corps_);
  EXPECT_EQ(district_->GetSlotLevel(0), 4);
  EXPECT_EQ(slot->officer, officer_);
  EXPECT_EQ(slot->target, district_);
}

TEST_F(LordsOrderTest, ThePlayerHearsOfHisOrdersAndOfASpecialKindOnlyOnce) {
  PlayerLeads();
  Type(0, 0, {6});
  Type(1, 2, {6});  // special kind 2: settlement 3
  LordsOrder::Complete(Order(1, 0, officer_));
  ASSERT_EQ(rec_.results.size(), 1u);
  EXPECT_EQ(rec_.pictures[0], 66449);
  EXPECT_NE(rec_.results[0][0].find(u"the fields are cleared"), std::u16string::npos);
  EXPECT_TRUE(rec_.Shown(125));
  EXPECT_TRUE(rec_.Heard(175));
  EXPECT_TRUE(rec_.Heard(225));
  EXPECT_EQ(rec_.slotsTold, 1);

  LordsOrder::Complete(Order(2, 1, officer_));
  EXPECT_EQ(rec_.results.size(), 2u);
  EXPECT_EQ(BitSet100(play())[0] >> 3 & 1u, 1u);
  LordsOrder::Complete(Order(2, 1, officer_));
  EXPECT_EQ(rec_.results.size(), 2u);  // kind 3 has been reported

  // A castle of another clan is never reported.
  play().player = nullptr;
  LordsOrder::Complete(Order(1, 0, officer_));
  EXPECT_EQ(rec_.results.size(), 2u);
}

TEST_F(LordsOrderTest, APairedCastleOrderReleasesThePairing) {
  Type(0, 0, {0});
  lords_order* paired = Type(1, 0, {0});
  paired->group = 6;
  castle* partner = OwnedCastle(1, corps_);
  home_->link_index = 1;
  partner->link_index = 0;
  home_->SetLinkDate(GameDate(1560, 3, 1, 0));
  partner->SetLinkDate(GameDate(1560, 3, 1, 0));
  LordsOrder::Complete(Order(1, 0, officer_));
  EXPECT_EQ(home_->link_index, 1);
  LordsOrder::Complete(Order(1, 1, officer_));
  EXPECT_EQ(home_->link_index, castle::kNoLink);
  EXPECT_EQ(partner->link_index, castle::kNoLink);
  EXPECT_TRUE(IsEmptyDate(home_->link_date));
  EXPECT_TRUE(IsEmptyDate(partner->link_date));

  // A pairing with a castle that is no longer held stays as it is.
  home_->link_index = 1;
  partner->link_index = 0;
  partner->corps.Set(nullptr);
  ReleasePairing(home_);
  EXPECT_EQ(home_->link_index, 1);
}

TEST_F(LordsOrderTest, CancellingDetachesOrClearsAndEndsTheExecutorsDuty) {
  Type(0, 0, {0}, 1);
  LordsOrderSlot* slot = Order(1, 0, officer_);
  officer_->duty.SetCastle(home_);
  officer_->flags |= uint64_t{1} << 28;
  district_->cached_values[0] = 5;
  LordsOrder::CancelOne(slot, 0, corps_);
  EXPECT_TRUE(slot->IsSet());
  EXPECT_EQ(slot->officer, nullptr);
  EXPECT_TRUE(officer_->duty.IsNull());
  EXPECT_EQ(officer_->flags >> 28 & 1u, 0u);
  EXPECT_EQ(district_->cached_values[0], -1);  // flag 1 resets the caches

  Order(2, 0, officer_);
  CancelLordsOrders(home_, 1, corps_);
  EXPECT_FALSE(home_->lords_order_slots[1].IsSet());
  EXPECT_FALSE(home_->lords_order_slots[2].IsSet());
}

TEST_F(LordsOrderTest, AnOfficerGivingUpHisOrderIsLoggedForThePlayer) {
  PlayerLeads();
  Type(0, 0, {0});
  LordsOrderSlot* slot = Order(1, 0, officer_);
  officer_->duty.SetCastle(home_);
  CancelOwnLordsOrder(officer_);
  EXPECT_TRUE(slot->IsSet());
  EXPECT_EQ(slot->officer, nullptr);
  EXPECT_TRUE(officer_->duty.IsNull());
  EXPECT_TRUE(Logged(u"gave up his task"));
}

}  // namespace

// The policy a special order's report speaks of: the first settlement
// policy whose level looked at asks for the order's settlement kind.
TEST_F(LordsOrderTest, APolicyProgressIsTheLevelLookedAtOfTheFirstMatchingSettlementPolicy) {
  Type(1, 2, {6});  // special kind 2: settlement 3
  Type(2, 4, {6});  // special kind 4: settlement 7, which no clan counts
  seisaku* other = world().GetSeisaku(0);  // a policy of another class
  other->id = 0;
  other->bytes[0] = 0;
  other->levels[0].pair[0] = 3;
  seisaku* policy = world().GetSeisaku(1);
  policy->id = 0;
  policy->bytes[0] = 1;
  policy->levels[0].pair[0] = 3;
  policy->levels[0].pair[1] = 4;
  policy->levels[1].pair[0] = 3;
  policy->levels[1].pair[1] = 6;
  policy->levels[2].pair[0] = 7;
  policy->levels[2].pair[1] = 2;
  policy->tail = 2;
  clan_->settlement_counts[1] = 5;  // settlement kind 3

  struct Case {
    const char* what;
    int32_t type, state, level;
    bool found;
    int32_t required, current, looked;
  };
  const Case cases[] = {
      {"at rest: its own level", 1, 0, 0, true, 4, 5, 0},
      {"being enacted: its own level", 1, 2, 1, true, 6, 5, 1},
      {"in force: the level it rises to", 1, 1, 0, true, 6, 5, 1},
      {"in force at the top: the top level, asking for another kind", 1, 1, 2, false, 0, 0, 0},
      {"a kind no clan counts", 2, 1, 1, true, 2, 0, 2},
      {"the kind asked at no level looked at", 2, 0, 0, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clan_->policy_state[1] = static_cast<uint8_t>(c.state);
    clan_->policy_levels[1] = static_cast<uint8_t>(c.level);
    LordsOrderPolicyProgress progress;
    ASSERT_EQ(LordsOrder::FindPolicyProgress(Order(1, c.type, officer_), &progress), c.found);
    if (!c.found) continue;
    EXPECT_EQ(progress.policy, policy);
    EXPECT_EQ(progress.required, c.required);
    EXPECT_EQ(progress.current, c.current);
    EXPECT_EQ(progress.level, c.looked);
    EXPECT_EQ(progress.clanLevel, c.level);
    EXPECT_EQ(progress.maxLevel, 2);
  }

  // An unset slot, or one whose district's castle has no clan, has none.
  LordsOrderPolicyProgress progress;
  LordsOrderSlot* slot = Order(1, 1, officer_);
  slot->order_type = 255;
  EXPECT_FALSE(LordsOrder::FindPolicyProgress(slot, &progress));
  slot = Order(1, 1, officer_);
  district_->controlling_castle = nullptr;
  EXPECT_FALSE(LordsOrder::FindPolicyProgress(slot, &progress));
}
