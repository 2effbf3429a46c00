// Horse and musket rates, troop totals, a treasure's price, a tribe's troop
// ceiling and the food a castle offers an army.

#include "game/rules/unit_castle_rules.h"

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "tests/support/officer_world.h"

namespace {

class UnitCastleRulesTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    clan_ = LedClan(10, &corps_);
    home_ = OwnedCastle(3, corps_);
    army_ = Unit(corps_);
    bushou* commander = Retainer(11, corps_);
    army_->AddOfficer(commander);
    army_->location.SetCastle(home_);
    // Commander 11 holds a trait of horse effect 33 (8) and one of both
    // arms, effect 35 (3).
    GiveTrait(commander, 0, 20, 33, 8);
    GiveTrait(commander, 1, 21, 35, 3);
  }
  void GiveTrait(bushou* officer, int32_t slot, int32_t index, int32_t effect, int32_t value) {
    tokusei* trait = world().GetTokusei(index);
    trait->id = index;
    trait->six[tokusei::kEffectByte] = static_cast<uint8_t>(effect);
    trait->bytes2[0] = static_cast<uint8_t>(value);
    trait->level = 9;
    officer->traits[slot] = trait;
  }
  gundan* corps_ = nullptr;
  daimyou* clan_ = nullptr;
  castle* home_ = nullptr;
  unit* army_ = nullptr;
};

TEST_F(UnitCastleRulesTest, RatesPassTheLevelTheTraitsAndTheStockTerm) {
  Expr(871, "arg(0) * 10000 + arg(1) * 100 + arg(2)");
  Expr(873, "arg(0) * 10000 + arg(1) * 100 + arg(2)");
  Expr(987, "arg(0) / 10");
  Expr(988, "arg(0) / 20");
  clan_->horse_stock = 250;
  clan_->musket_stock = 400;
  ObjectRef ref;
  ref.SetUnit(army_);
  EXPECT_EQ(HorseRateOf(ref, 4), 4 * 10000 + 11 * 100 + 25);
  EXPECT_EQ(MusketRateOf(ref, 2), 2 * 10000 + 3 * 100 + 20);
  // The castle's equipment is not known yet: level 0 there.
  EXPECT_EQ(GetHorseRate(army_), 11 * 100 + 25);
  EXPECT_EQ(GetMusketRate(army_), 3 * 100 + 20);
  EXPECT_EQ(GetHorseRate(static_cast<const unit*>(nullptr)), 0);
  EXPECT_EQ(GetHorseLevel(nullptr), 0);
  EXPECT_EQ(GetMusketLevel(nullptr), 0);
  // A reference without a clan has no stock term.
  ObjectRef nobody;
  EXPECT_EQ(HorseRateOf(nobody, 1), 10000);
}

TEST_F(UnitCastleRulesTest, TroopTotalsSkipStaleArmies) {
  unit* second = Unit(corps_);
  army_->actor_value = 1200;
  second->actor_value = 800;
  std::list<WeakRef<unit>> refs(2);
  refs.front().Set(army_);
  refs.back().Set(second);
  EXPECT_EQ(SumUnitTroops(refs), 2000);
  refs.back().serial += 1;  // the record was reused since
  EXPECT_EQ(SumUnitTroops(refs), 1200);
  vlib::ptr_list<unit*> list;
  list.push_back(army_);
  list.push_back(second);
  EXPECT_EQ(SumListTroops(list), 2000);
}

TEST_F(UnitCastleRulesTest, ItemPriceAndTribeCeiling) {
  Expr(535, "arg(1) ? arg(0) / 2 : arg(0)");
  kahou* item = world().GetKind10(5);
  item->id = 5;
  item->state = 0;
  item->value = 900;
  EXPECT_EQ(ItemPrice(item, 0), 900);
  EXPECT_EQ(ItemPrice(item, 1), 450);
  EXPECT_EQ(ItemPrice(nullptr, 1), 0);
  EXPECT_EQ(GetMaxTroops(nullptr), 0);
}
}  // namespace
