// The values castles keep for other rules: the refresh of every castle,
// the trim of their facility slots, the facility swap over a clan and the
// settlement counters of a district changing hands.

#include "game/data/records/castle_upkeep.h"

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "tests/support/officer_world.h"

namespace {

class CastleUpkeepTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    clan_ = LedClan(100, &corps_);
    castle_ = CorpsCastle(5, corps_);
  }
  void TearDown() override {
    for (int32_t i = 0; i < facility::kCapacity; ++i) world().GetFacility(i)->Reset();
    OfficerWorldTest::TearDown();
  }
  void States(std::initializer_list<int32_t> states) {
    int32_t s = 0;
    for (int32_t v : states) castle_->slot_state[s++] = static_cast<int16_t>(v);
  }
  std::vector<int32_t> States() const { return {castle_->slot_state, castle_->slot_state + castle::kSlots}; }

  daimyou* clan_ = nullptr;
  gundan* corps_ = nullptr;
  castle* castle_ = nullptr;
};

TEST_F(CastleUpkeepTest, TrimKeepsTheSlotsInUse) {
  // Nine used slots (four open) and an allowance of 7: the two last open
  // sites go; built and running slots are never cleared.
  Param(673, 7);
  States({3, 1, 2, 1, 3, 4, 1, 3, 1, -1});
  TrimFacilitySlots(castle_);
  EXPECT_EQ(States(), (std::vector<int32_t>{3, 1, 2, 1, 3, 4, -1, 3, -1, -1}));
  // With no open site left the count stays above the allowance.
  Param(673, 1);
  States({3, 3, 2, 4, -1, -1, -1, -1, -1, -1});
  TrimFacilitySlots(castle_);
  EXPECT_EQ(States(), (std::vector<int32_t>{3, 3, 2, 4, -1, -1, -1, -1, -1, -1}));
}

TEST_F(CastleUpkeepTest, RefreshKeepsTheParameterValuesInRange) {
  Param(18, 77);
  Param(673, 10);
  struct Case {
    const char* answer;
    int32_t stored;
  } cases[] = {
      {"2000000", 1'000'000},
      {"0 - 5", 0},
      {"401", 401},
  };
  for (const Case& c : cases) {
    Expr(958, c.answer);
    RefreshAllCastles();
    EXPECT_EQ(castle_->troop_figure, c.stored) << c.answer;
  }
  EXPECT_EQ(castle_->province_arg, 77);
}

TEST_F(CastleUpkeepTest, RefreshInstallsTheLordAgain) {
  // Every rank may hold a castle.
  for (int32_t r = 0; r < 8; ++r) {
    world().GetMibun(r)->id = static_cast<int16_t>(r);
    world().GetMibun(r)->flags = 1;
  }
  bushou* lord = world().GetBushou(100);
  castle_->lord = lord;
  castle_->policy = 3;
  castle_->dirty_flags = 0;
  RefreshAllCastles();
  EXPECT_EQ(castle_->lord, lord);
  EXPECT_EQ(castle_->policy, 3);
  EXPECT_NE(castle_->dirty_flags & 8, 0);
}

TEST_F(CastleUpkeepTest, SwapReplacesTheFacilityTypeOverTheClan) {
  for (int32_t i : {37, 38}) {
    facility* f = world().GetFacility(i);
    f->id = static_cast<int16_t>(i);
    f->first = 1;
    f->max_level = 4;
    f->values3[0] = f->values3[1] = f->values3[2] = -1;
  }
  castle_->slot_facility[0] = 38;
  castle_->slot_state[0] = 3;
  castle_->slot_level[0] = 2;
  castle_->slot_facility[1] = 38;
  castle_->slot_state[1] = 2;
  SwapFacilityType(clan_, 0);
  EXPECT_EQ(castle_->slot_facility[0], 37);
  EXPECT_EQ(castle_->slot_level[0], 2);  // finished with its level kept
  EXPECT_EQ(castle_->slot_facility[1], 37);
  SwapFacilityType(clan_, 1);
  EXPECT_EQ(castle_->slot_facility[0], 38);
  EXPECT_EQ(castle_->slot_facility[1], 38);
}

TEST_F(CastleUpkeepTest, SettlementCountersFollowTheDistrictOnce) {
  daimyou* taker = LedClan(200);
  province* p = District(40, castle_);
  world().GetSettlement(3)->type = 0;
  p->SetSlotType(0, 3);
  p->slot_levels[0] = 10;  // slot 0 at level 10
  clan_->settlement_counts[1] = 1;  // kind 3
  taker->settlement_counts[1] = 4;
  ChangeClanSettlements(clan_, taker, p);
  EXPECT_EQ(clan_->settlement_counts[1], 0);
  EXPECT_EQ(taker->settlement_counts[1], 5);
  ChangeClanSettlements(clan_, taker, p);
  EXPECT_EQ(taker->settlement_counts[1], 5);
  world().GetSettlement(3)->Reset();
}

TEST_F(CastleUpkeepTest, UncountHoldsAtZero) {
  clan_->settlement_counts[5] = 5;  // kind 12
  UncountSettlementKind(clan_, 12);
  EXPECT_EQ(clan_->settlement_counts[5], 4);
  clan_->settlement_counts[5] = 1;
  UncountSettlementKind(clan_, 12);
  EXPECT_EQ(clan_->settlement_counts[5], 0);
  UncountSettlementKind(clan_, 7);  // not counted: nothing
}

}  // namespace
