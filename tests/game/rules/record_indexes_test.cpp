#include "game/rules/record_indexes.h"

#include <gtest/gtest.h>

#include "game/data/records/rules_fields.h"
#include "tests/support/test_world.h"

namespace {

class BoundedReadsTest : public PlayWorldTest {};

TEST_F(BoundedReadsTest, SmallArraysAnswerTheirFixedValueOutside) {
  const uint8_t bytes2[2] = {7, 200};
  const int16_t shorts2[2] = {-3, 9};
  const int16_t types[3] = {4, -7, 12};
  int16_t levels[3][5] = {};
  levels[2][4] = 33;
  const int32_t ints5[5] = {1, 2, 3, 4, 5};
  const uint8_t bytes5[5] = {0, 255, 2, 3, 4};
  const int8_t signed2[2] = {-5, 5};
  const int8_t signed3[3] = {1, -2, 3};
  const int32_t ints2[2] = {10, 20};
  const struct {
    const char* what;
    int32_t got;
    int32_t want;
  } rows[] = {
      {"pair value 1", GetPairValue(bytes2, 1), 200},
      {"pair value 2", GetPairValue(bytes2, 2), -1},
      {"pair count 0", GetPairCount(shorts2, 0), -3},
      {"pair count 2", GetPairCount(shorts2, 2), -1},
      {"effect type 1", GetEffectSlotType(types, 1), -7},
      {"effect type 3", GetEffectSlotType(types, 3), -1},
      {"effect value 2/4", GetEffectSlotValue(levels, 2, 4), 33},
      {"effect value 3/0", GetEffectSlotValue(levels, 3, 0), 0},
      {"effect value 2/5", GetEffectSlotValue(levels, 2, 5), 0},
      {"effect value -1/0", GetEffectSlotValue(levels, -1, 0), 0},
      {"subject 2", GetSubjectShort(types, 2), 12},
      {"five ints 4", GetFiveInts(ints5, 4), 5},
      {"five ints -1", GetFiveInts(ints5, -1), -1},
      {"five bytes 1", GetFiveBytes(bytes5, 1), 255},
      {"five bytes 5", GetFiveBytes(bytes5, 5), -1},
      {"two bytes 0", GetTwoBytes(signed2, 0), -5},
      {"two bytes 2", GetTwoBytes(signed2, 2), -1},
      {"screen byte A 1", GetScreenByteA(signed3, 1), -2},
      {"screen byte A 3", GetScreenByteA(signed3, 3), -1},
      {"screen byte C 1", GetScreenByteC(signed2, 1), 5},
      {"screen int 1", GetScreenInt(ints2, 1), 20},
      {"screen int 2", GetScreenInt(ints2, 2), -1},
      {"two-bit state", GetTwoBitState(0x18), 3},
      {"two-bit state 2", GetTwoBitState(0x27), 0},
  };
  for (const auto& row : rows) EXPECT_EQ(row.got, row.want) << row.what;

  int32_t slots[3] = {1, 2, 3};
  EXPECT_EQ(GetRefSlot(slots, 2), &slots[2]);
  EXPECT_EQ(GetRefSlot(slots, 3), &slots[0]);
  EXPECT_EQ(GetRefSlot(slots, -1), &slots[0]);
}

TEST_F(BoundedReadsTest, ListSlotsAndTwoEntries) {
  kind21* proposal = world().GetKind21(3);
  int32_t a = 1;
  int32_t b = 2;
  proposal->lists[1].push_back(&a);
  proposal->lists[1].push_back(&b);
  const auto* head = GetRefSlotListHead(proposal->lists, 1);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->value, &a);
  EXPECT_EQ(GetRefSlotListHead(proposal->lists, 0), nullptr);  // an empty list
  EXPECT_EQ(GetRefSlotListHead(proposal->lists, 3), nullptr);
  EXPECT_EQ(GetRefSlotListHead(proposal->lists, -1), nullptr);

  // The copy is a list of its own with the same elements in order.
  vlib::obj_list<const void*> copy;
  copy.push_back(&b);
  EXPECT_EQ(&CopyHeldList(proposal->lists[1], copy), &copy);
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy.begin()->value, &a);
  EXPECT_EQ(copy.begin()->next->value, &b);
  proposal->lists[1].clear();
  EXPECT_EQ(copy.size(), 2u);
  CopyHeldList(copy, copy);  // a list copied onto itself keeps its elements
  EXPECT_EQ(copy.size(), 2u);

  int16_t entries[2] = {5, 6};
  EXPECT_EQ(GetTwoEntries(entries, 1), &entries[1]);
  EXPECT_EQ(GetTwoEntries(entries, 2), nullptr);
  EXPECT_EQ(GetTwoEntries(entries, -1), nullptr);
}

TEST_F(BoundedReadsTest, TypedValues) {
  const TypedValue values[3] = {{2, 30000}, {5, 7}, {2, 30000}};
  int32_t found = -1;
  EXPECT_EQ(SumTypedValues(values, 2, &found), static_cast<int16_t>(60000));  // wraps at 16 bits
  EXPECT_EQ(found, 1);
  EXPECT_EQ(SumTypedValues(values, 3, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(SumTypedValues(values, 8, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(GetTypedValueType(values, 1), 5);
  EXPECT_EQ(GetTypedValueType(values, 3), -1);
  EXPECT_EQ(GetTypedValue(values, 1), 7);
  EXPECT_EQ(GetTypedValue(values, 3), 0);
}

TEST_F(BoundedReadsTest, PlayDataReads) {
  play_data& p = play();
  MonthlyLedger(p)[13][2] = 99;
  EXPECT_EQ(GetStatCounter(p, 13, 2), 99);
  EXPECT_EQ(GetStatCounter(p, 14, 0), 0);
  EXPECT_EQ(GetStatCounter(p, 0, 3), 0);
  EXPECT_EQ(GetStatCounter(p, -1, 0), 0);

  for (int32_t i = 0; i < 10; ++i) p.triples[i].a = static_cast<int16_t>(100 * (i + 1));
  p.triples[9].a = static_cast<int16_t>(60000);  // unsigned 16-bit
  EXPECT_EQ(FindThresholdIndex(p, 0), 0);
  EXPECT_EQ(FindThresholdIndex(p, 100), 0);
  EXPECT_EQ(FindThresholdIndex(p, 101), 1);
  EXPECT_EQ(FindThresholdIndex(p, 59999), 9);
  EXPECT_EQ(FindThresholdIndex(p, 60001), -1);
}

TEST_F(BoundedReadsTest, Seasons) {
  const int32_t seasons[12] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
  for (int32_t month = 1; month <= 12; ++month) {
    EXPECT_EQ(GetSeason(GameDate(1560, month, 1, 0)), seasons[month - 1]) << month;
  }
  GameDate broken;
  broken.month = 13;
  EXPECT_EQ(GetSeason(broken), 0);
  broken.month = -3;
  EXPECT_EQ(GetSeason(broken), 0);
}

TEST_F(BoundedReadsTest, FoodStoresAreUnsigned) {
  unit* u = Unit(nullptr);
  UnitFoodStore(*u, 0) = static_cast<int16_t>(50000);
  EXPECT_EQ(GetLordFood(u), 50000);
  EXPECT_EQ(GetOwnFood(u), 0);
  EXPECT_EQ(GetLordFood(nullptr), 0);
}

}  // namespace

namespace {

TEST_F(BoundedReadsTest, LeaderAbilitiesNeedALeadingOfficer) {
  EXPECT_EQ(GetUnitLeaderValor(nullptr), 0);
  EXPECT_EQ(GetUnitLeaderIntelligence(nullptr), 0);
  unit* u = Unit(nullptr);
  EXPECT_EQ(GetUnitLeaderValor(u), 0);  // no officers
  u->AddOfficer(nullptr);
  u->AddOfficer(Officer(30));
  // The leading officer is the first one, even when a valid one follows.
  EXPECT_EQ(GetUnitLeaderValor(u), 0);
  EXPECT_EQ(GetUnitLeaderIntelligence(u), 0);
}

}  // namespace
