// District values: the yield with its cache, soldiers and food, the slot
// and action-entry accessors and the development counts and shares.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/province_values.h"
#include "tests/support/officer_world.h"

using sp_test::Bi;
using sp_test::Op;

namespace {

class ProvinceValuesTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    clan_ = LedClan(100, &corps_);
    castle_ = Castle(5, corps_);
    district_ = District(20, castle_);
    castle_->controlled_provinces.push_back(district_);
    // Settlement types: 0 rural, 1 market, 2 and 3 settlements, 4 other.
    for (int32_t t = 0; t < 6; ++t) world().GetSettlement(t)->type = static_cast<int16_t>(t);
  }
  void TearDown() override {
    EndProvinceCaches(1);
    for (int32_t t = 0; t < 20; ++t) world().GetSettlement(t)->Reset();
    OfficerWorldTest::TearDown();
  }
  // Slot s holds settlement type t at the level (types 2 and 3 read 10).
  void Slot(province* p, int32_t s, int32_t t, int32_t level) {
    p->slots[s] = world().GetSettlement(t);
    p->slot_levels[s / 8] &= ~(0xFu << (4 * (s % 8)));
    p->slot_levels[s / 8] |= static_cast<uint32_t>(level) << (4 * (s % 8));
  }

  daimyou* clan_ = nullptr;
  gundan* corps_ = nullptr;
  castle* castle_ = nullptr;
  province* district_ = nullptr;
};

TEST_F(ProvinceValuesTest, TheYieldIsCappedAndCachedWhileTheCounterIsSet) {
  struct Case {
    int32_t formula, yield;
  } cases[] = {{150000, 99999}, {99999, 99999}, {1234, 1234}, {-5, -5}};
  for (const Case& c : cases) {
    Param(152, c.formula);
    EXPECT_EQ(CalcYield(district_, 0), c.yield) << c.formula;
  }
  // Counter 0: every call evaluates; nothing is kept.
  Param(152, 10);
  EXPECT_EQ(CalcYield(district_, 0), 10);
  Param(152, 20);
  EXPECT_EQ(CalcYield(district_, 0), 20);
  // Counter 1: the first call of each mode is kept.
  BeginProvinceCaches();
  EXPECT_EQ(CalcYield(district_, 0), 20);
  Param(152, 30);
  EXPECT_EQ(CalcYield(district_, 0), 20);
  EXPECT_EQ(CalcYield(district_, 1), 30);
  // The counter nests; each Begin starts from fresh values.
  BeginProvinceCaches();
  EXPECT_EQ(district_->cache_on, 2);
  EXPECT_EQ(CalcYield(district_, 0), 30);
  EndProvinceCaches(0);
  EXPECT_EQ(district_->cache_on, 1);
  EndProvinceCaches(1);
  EXPECT_EQ(district_->cache_on, 0);
  Param(152, 40);
  EXPECT_EQ(CalcYield(district_, 0), 40);

  // The yield formula's arguments: the harvest flags and the castle
  // standing in the district.
  ParamTokens(152, {Op(1), Bi(0), 3, Op(3), Bi(0), 4, 100});  // arg 3 + 100 x arg 4
  district_->state_flags = 1u << 1;
  EXPECT_EQ(CalcYield(district_, 0), 1);
  castle_->province_index = static_cast<int16_t>(district_->GetIndex());
  district_->castle_here = castle_;
  EXPECT_EQ(CalcYield(district_, 0), 101);
}

TEST_F(ProvinceValuesTest, SoldiersFollowTheYieldAndThePolicyPercent) {
  struct Case {
    int32_t yield, policy, soldiers;
  } cases[] = {{100, 0, 150}, {1000, 0, 1500}, {7, 10, 11}, {100, -100, 0}, {5000, -100, 0}, {100, 50, 225}};
  for (const Case& c : cases) {
    clan_->policy_effect[6] = static_cast<int16_t>(c.policy);
    EXPECT_EQ(CalcSoldiers(district_, c.yield, 0), c.soldiers) << c.yield << " at " << c.policy;
  }
  clan_->policy_effect[6] = 0;
  // A negative yield stands for the district's own.
  Param(152, 100);
  EXPECT_EQ(CalcSoldiers(district_, -1, 0), 150);
  EXPECT_EQ(CalcSoldiers(world().GetProvince(21), 100, 0), -1);  // not a valid district
  EXPECT_EQ(GetSoldiers(world().GetProvince(21)), 0);
  district_->soldiers = 321;
  EXPECT_EQ(GetSoldiers(district_), 321);
}

TEST_F(ProvinceValuesTest, FoodValueAndTheEndOfAnUprising) {
  // Parameter 110 reads the yield and the uprising bit; 778 halves what
  // another clan's district gives.
  ParamTokens(110, {Op(1), Bi(0), 0, Op(3), Bi(0), 3, 1000});
  ParamTokens(778, {Op(4), Bi(0), 0, 2});
  district_->state_flags = 1u << 5;
  EXPECT_EQ(CalcFoodValue(district_, 40), (40 + 1000) / 2);
  EXPECT_EQ(CalcFoodValue(world().GetProvince(21), 40), -1);

  BeginProvinceCaches();
  Param(152, 7);
  EXPECT_EQ(CalcYield(district_, 0), 7);
  district_->event_countdown = 240;
  ClearStateFlag5(district_, 0);
  EXPECT_EQ(district_->state_flags & (1u << 5), 0u);
  EXPECT_EQ(district_->event_countdown, 0);
  Param(152, 8);
  EXPECT_EQ(CalcYield(district_, 0), 8);  // the cache was emptied
  EXPECT_EQ(CalcFoodValue(district_, 40), 20);
  ClearStateFlag5(district_, 0);  // the bit was clear: still empties the cache
  Param(152, 9);
  EXPECT_EQ(CalcYield(district_, 0), 9);
}

TEST_F(ProvinceValuesTest, SlotsSettlementsAndActionEntries) {
  Slot(district_, 3, 1, 4);
  EXPECT_EQ(district_->GetSlot(20), nullptr);
  EXPECT_EQ(district_->GetSlotSettlementIndex(20), -1);
  EXPECT_EQ(district_->GetSlotSettlementIndex(3), 1);
  world().GetSettlement(1)->type = 25;  // no longer a valid settlement type
  EXPECT_EQ(district_->GetSlotSettlementIndex(3), -1);
  world().GetSettlement(1)->type = 1;

  district_->ordered_settlement = 4;
  district_->task_settlement = 200;
  EXPECT_EQ(GetSettlementA(district_), world().GetSettlement(4));
  EXPECT_EQ(GetSettlementB(district_), nullptr);
  EXPECT_EQ(GetSettlementBIndex(district_), -56);

  // Entries: codes, targets and amounts of the three fief-task slots.
  EXPECT_EQ(GetCode3Value(district_), INT_MAX);
  EXPECT_EQ(FindSlotActionEntry(district_), -1);
  district_->task_types[1] = 8;
  district_->task_targets[1] = 6;
  district_->task_types[2] = 3;
  district_->task_days[2] = 12;
  ParamTokens(675, {Op(3), Bi(0), 0, 10});
  EXPECT_EQ(GetCode3Value(district_), 120);
  EXPECT_EQ(FindSlotActionEntry(district_), 1);
  EXPECT_EQ(GetCode8Target(district_), 6);
  EXPECT_EQ(GetSlotByte(district_, 2), 3);
  EXPECT_EQ(GetSlotByte(district_, 4), -1);

  // The developable market slot: the reserved slot 6 only when no other.
  Slot(district_, 6, 1, 3);
  Slot(district_, 8, 1, 9);
  EXPECT_EQ(FindDevelopableSlot(district_, 0), 6);
  EXPECT_EQ(FindDevelopableSlot(district_, 1), 8);
  Slot(district_, 8, 1, 10);
  EXPECT_EQ(FindDevelopableSlot(district_, 1), 6);

  // A neighbour whose code-2 entry aims at this district.
  province* neighbour = District(21, castle_);
  district_->AddEdge(ProvinceEdge{neighbour, 10, nullptr});
  neighbour->task_types[0] = 2;
  neighbour->task_targets[0] = static_cast<int16_t>(district_->GetIndex());
  int32_t code = -1;
  int32_t entry = -1;
  EXPECT_EQ(FindActionTargeting(district_, &code, &entry), neighbour);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(entry, 0);
  EXPECT_EQ(FindActionTargeting(neighbour, nullptr, nullptr), nullptr);

  EXPECT_EQ(DistanceTo(district_, district_), 0);
  neighbour->map_position[0] = 300;
  neighbour->map_position[2] = 400;
  EXPECT_EQ(DistanceTo(district_, neighbour), 500);
  EXPECT_EQ(DistanceTo(district_, world().GetProvince(22)), 0);
  district_->name_id = 2013;
  EXPECT_EQ(GetPlaceIndex(district_), 2013);
  district_->name_id = 2014;
  EXPECT_EQ(GetPlaceIndex(district_), -1);
}

TEST_F(ProvinceValuesTest, DevelopmentCountsAndShares) {
  // Nothing counted is nothing developed: 0, never a division by zero.
  EXPECT_EQ(GetDevelopmentPercent(district_, 0), 0.0f);
  EXPECT_EQ(GetDevelopedPercentOfRange(district_, 0), 0.0f);
  EXPECT_EQ(GetDevelopmentPercent(castle_, 0), 0.0f);

  Slot(district_, 0, 0, 10);  // rural, developed
  Slot(district_, 1, 0, 5);   // rural
  Slot(district_, 5, 1, 10);  // market, developed
  Slot(district_, 10, 3, 0);  // settlement of type 3: status 1, counted only
  Slot(district_, 11, 2, 0);  // settlement of type 2: status 0, developed
  Slot(district_, 12, 4, 0);  // type 4: neither
  int32_t developed = -1;
  int32_t open = -1;
  CountDevelopedFiltered(district_, &developed, &open, 0, 0);
  EXPECT_EQ(open, 5);       // the type-4 slot has status 3
  EXPECT_EQ(developed, 3);  // the type-3 slot is open but never developed
  CountDevelopedFiltered(district_, &developed, &open, 1, 1);
  EXPECT_EQ(open, 2);
  EXPECT_EQ(developed, 1);
  GetDevelopmentCounts(district_, &developed, &open);
  EXPECT_EQ(open, 5);
  EXPECT_EQ(developed, 4);  // levels 10, and the settlements read 10
  CountDevelopedOfType(district_, 0, &developed, &open);
  EXPECT_EQ(open, 2);
  EXPECT_EQ(developed, 1);
  EXPECT_EQ(CountSlotsOfType(district_, 0), 1);
  std::vector<int32_t> slots{99};
  EXPECT_EQ(CollectSlotsOfType(district_, 0, slots), 2);
  EXPECT_EQ(slots.back(), 1);

  // Development rule over slots 0-15: counted 0, 1, 5, 10 (status 1), 11;
  // developed 0, 5, 11.
  EXPECT_FLOAT_EQ(GetDevelopmentPercent(district_, 0), 60.0f);
  EXPECT_FLOAT_EQ(GetDevelopmentPercent(district_, 1), 50.0f);  // the market left out
  EXPECT_FLOAT_EQ(GetDevelopedPercentOfRange(district_, 1), 50.0f);  // rural slots 0-4
  // The castle counts the slots of its whole list, developed only where it
  // rules.
  province* other = District(21, castle_);
  castle_->controlled_provinces.push_back(other);
  Slot(other, 0, 0, 10);
  EXPECT_FLOAT_EQ(GetDevelopmentPercent(castle_, 0), 400.0f / 6.0f);
  other->controlling_castle = Castle(6, corps_);
  EXPECT_FLOAT_EQ(GetDevelopmentPercent(castle_, 0), 300.0f / 6.0f);
}

TEST_F(ProvinceValuesTest, SlotEffectsAndAddableTypes) {
  settlement* rural = world().GetSettlement(0);
  rural->two_bytes[0] = 1;
  rural->two_values[0] = 40;
  rural->two_bytes[1] = 1;
  rural->two_values[1] = 2;
  Slot(district_, 0, 0, 10);
  Slot(district_, 1, 0, 9);  // below 10: counts nothing
  EXPECT_EQ(SumSlotEffect(district_, 1), 42);
  EXPECT_EQ(SumSlotEffect(district_, 2), 0);
  rural->flags = 0x8;  // a hidden type while the play data does not count them
  EXPECT_EQ(SumSlotEffect(district_, 1), 0);
  rural->flags = 0;

  for (int32_t t : {13, 14, 15, 17}) world().GetSettlement(t)->type = 2;
  std::vector<settlement*> addable;
  CollectAddableTypes(district_, addable);
  // Types of type byte 2: 2, 13, 15 (14 and 17 are not: 17 wants the home
  // castle's area without a castle in the district, and 14 no castle).
  std::vector<settlement*> expected{world().GetSettlement(2), world().GetSettlement(13), world().GetSettlement(14),
                                    world().GetSettlement(15)};
  EXPECT_EQ(addable, expected);
  castle_->province_index = static_cast<int16_t>(district_->GetIndex());
  district_->castle_here = castle_;
  Slot(district_, 14, 13, 10);
  addable.clear();
  CollectAddableTypes(district_, addable);
  expected = {world().GetSettlement(2), world().GetSettlement(15)};
  EXPECT_EQ(addable, expected);
  for (int32_t t : {13, 14, 15, 17}) world().GetSettlement(t)->Reset();
}

TEST_F(ProvinceValuesTest, CastleStateOfADistrict) {
  EXPECT_EQ(GetCastleState(district_), 2);  // an area castle, not the home castle
  clan_->home_castle = castle_;
  EXPECT_EQ(GetCastleState(district_), 3);
  district_->castle_here = castle_;
  EXPECT_EQ(GetCastleState(district_), 0);
  clan_->home_castle = nullptr;
  EXPECT_EQ(GetCastleState(district_), 1);
  district_->castle_here = nullptr;
  district_->home_castle = nullptr;
  EXPECT_EQ(GetCastleState(district_), 4);
}

}  // namespace
