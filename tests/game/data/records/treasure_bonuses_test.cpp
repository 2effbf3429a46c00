// Treasure bonuses to abilities: the best treasure per ability, the kinds
// that give an ability nothing, the tie of a treasure to its holder, and
// the officer's stored bonuses kept with his treasures.

#include "game/data/records/treasure_bonuses.h"

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "tests/support/officer_world.h"

namespace {

class TreasureBonusesTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    Expr(67, "arg(0) * arg(1) * (arg(2) + 1)");  // rank x the kind's value, twice when tied
    Param(2177, 3);
    Param(2178, 4);
  }
  // Treasure n of kind and rank value (the record keeps one value for both).
  kahou* Treasure(int32_t n, int32_t value) {
    kahou* t = world().GetKind10(n);
    t->id = static_cast<int16_t>(n);
    t->state = 1;
    t->value = value;
    return t;
  }
};

TEST_F(TreasureBonusesTest, BestTreasurePerAbility) {
  bushou* officer = Officer(100);
  int16_t out[4] = {9, 9, 9, 9};
  CalcTreasureBonuses(officer, out);
  EXPECT_EQ(out[0] | out[1] | out[2] | out[3], 0);  // no treasures
  EXPECT_EQ(GetAbilityBonus(nullptr, officer, 2), 0);

  kahou* five = Treasure(1, 5);   // leadership 2178, intelligence 2177
  kahou* one = Treasure(2, 1);    // leadership 2177, valor 2178
  five->officers.push_back(officer);  // tied to him
  officer->AddTreasure(five);
  officer->AddTreasure(one);
  EXPECT_EQ(officer->ability_bonus[0], 5 * 4 * 2);  // the better of 40 and 3
  EXPECT_EQ(officer->ability_bonus[1], 1 * 4);
  EXPECT_EQ(officer->ability_bonus[2], 5 * 3 * 2);
  EXPECT_EQ(officer->ability_bonus[3], 0);          // neither kind gives politics
  // Shown per treasure without the tie; over his list the best.
  EXPECT_EQ(GetAbilityBonus(five, officer, 0), 20);
  EXPECT_EQ(GetAbilityBonus(nullptr, officer, 0), 20);
  EXPECT_EQ(GetAbilityBonus(nullptr, officer, 1), 4);
  EXPECT_EQ(GetAbilityBonus(five, officer, 4), 0);
  officer->RemoveTreasure(five);
  EXPECT_EQ(officer->ability_bonus[0], 3);
  EXPECT_EQ(officer->ability_bonus[2], 0);
  vlib::ptr_list<kahou*> list;
  list.push_back(one);
  list.push_back(five);
  EXPECT_EQ(GetAbilityBonus(list, 2), 15);
}

}  // namespace
