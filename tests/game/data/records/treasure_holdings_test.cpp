// Which officer holds which treasure, and the order of his treasures.

#include "game/data/records/treasure_holdings.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/list_copy.h"
#include "game/data/records/record_stubs.h"
#include "tests/support/test_world.h"

namespace {

class TreasureHoldingTest : public WorldTest {
 protected:
  // Treasure n in the world with its grade and order key.
  kahou* Treasure(int32_t n, int32_t grade, int32_t order) {
    kahou* t = world().GetKind10(n);
    t->id = static_cast<int16_t>(n);
    t->state = 0;
    t->keys[0] = grade;
    t->keys[1] = order;
    world().kahouList.push_back(t);
    return t;
  }
};

TEST_F(TreasureHoldingTest, TheBestTreasureComesFirst) {
  bushou* o = Officer(120);
  kahou* low = Treasure(1, 10, 0);
  kahou* high = Treasure(2, 50, 7);
  kahou* highFirst = Treasure(3, 50, 2);
  kahou* mid = Treasure(4, 30, 0);
  for (kahou* t : {low, high, highFirst, mid}) GiveTreasure(o, t, nullptr, 0);
  EXPECT_EQ(CopyOf(o->treasures), (std::vector<kahou*>{highFirst, high, mid, low}));
  EXPECT_EQ(GetBestTreasure(o), highFirst);
  EXPECT_EQ(GetBestTreasure(Officer(121)), nullptr);
  EXPECT_EQ(high->holder, o);
  EXPECT_EQ(high->GetState(), 1);
}

TEST_F(TreasureHoldingTest, AGivenTreasureLeavesItsFormerHolder) {
  bushou* a = Officer(122);
  bushou* b = Officer(123);
  kahou* t = Treasure(5, 20, 0);
  GiveTreasure(a, t, nullptr, 0);
  GiveTreasure(b, t, a, 1);
  EXPECT_TRUE(a->treasures.empty());
  EXPECT_EQ(CopyOf(b->treasures), std::vector<kahou*>{t});
  EXPECT_EQ(t->holder, b);
  EXPECT_EQ(t->previous, a);
}

// Out of the world it leaves its holder and the world's list; back in,
// it joins the list again but no officer's.
TEST_F(TreasureHoldingTest, ATreasureLeavingTheWorldLeavesItsHolder) {
  bushou* o = Officer(124);
  kahou* t = Treasure(6, 20, 0);
  GiveTreasure(o, t, nullptr, 0);
  SetTreasureState(t, 2);
  EXPECT_TRUE(o->treasures.empty());
  EXPECT_FALSE(world().kahouList.contains(t));
  EXPECT_EQ(t->holder, nullptr);
  EXPECT_EQ(t->GetState(), 2);
  SetTreasureState(t, 1);
  EXPECT_TRUE(world().kahouList.contains(t));
  EXPECT_TRUE(o->treasures.empty());
  EXPECT_EQ(t->GetState(), 1);
  SetTreasureState(t, 4);
  EXPECT_EQ(t->GetState(), 1) << "no such state";
}

TEST_F(TreasureHoldingTest, ReleasedTreasuresAreFreeAndTheListStaysSorted) {
  bushou* o = Officer(125);
  kahou* a = Treasure(7, 5, 0);
  kahou* b = Treasure(8, 9, 0);
  kahou* c = Treasure(9, 7, 0);
  for (kahou* t : {a, b, c}) GiveTreasure(o, t, nullptr, 0);
  vlib::ptr_list<kahou*> some;
  some.push_back(b);
  ReleaseTreasures(some);
  EXPECT_EQ(CopyOf(o->treasures), (std::vector<kahou*>{c, a}));
  EXPECT_EQ(b->holder, nullptr);
  EXPECT_EQ(b->GetState(), 0);
}

}  // namespace

// ---- Hand-over ----

TEST_F(TreasureHoldingTest, HandOverGoesToTheClanLordOrReleasesTheTreasures) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(10, &corps);
  bushou* lord = clan->lord;
  bushou* retainer = Retainer(120, corps);
  kahou* a = Treasure(1, 10, 0);
  kahou* b = Treasure(2, 20, 0);
  for (kahou* t : {a, b}) GiveTreasure(retainer, t, nullptr, 0);

  HandOverTreasures(retainer, vlib::ptr_list<kahou*>(), nullptr, 0, 0);
  EXPECT_EQ(a->holder, retainer) << "an empty list hands nothing over";

  // No receiver given: the lord of the giver's clan receives them.
  HandOverTreasures(retainer, retainer->treasures, nullptr, 0, 1);
  EXPECT_TRUE(retainer->treasures.empty());
  EXPECT_EQ(CopyOf(lord->treasures), (std::vector<kahou*>{b, a}));
  for (kahou* t : {a, b}) {
    EXPECT_EQ(t->holder, lord);
    EXPECT_EQ(t->previous, retainer) << "recorded as coming from the giver";
    EXPECT_EQ(t->GetState(), 1);
  }

  // A clan lord has nobody above him: his treasures are released, a
  // treasure out of the world keeps its state.
  kahou* gone = Treasure(3, 5, 0);
  GiveTreasure(lord, gone, nullptr, 0);
  gone->state = (gone->state & ~3) | 2;
  HandOverTreasures(lord, lord->treasures, nullptr, 0, 0);
  EXPECT_TRUE(lord->treasures.empty());
  for (kahou* t : {a, b}) {
    EXPECT_EQ(t->holder, nullptr);
    EXPECT_EQ(t->GetState(), 0);
  }
  EXPECT_EQ(gone->GetState(), 2);
}
