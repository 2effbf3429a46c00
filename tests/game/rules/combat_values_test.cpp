// An army's combat values: the value and group ability pair, the arguments
// the formulas receive, the prestige gap classes and the trait bonus of
// small armies.

#include "game/rules/combat_values.h"

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "tests/support/officer_world.h"

namespace {

class CombatValuesTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    Param(169, 100000);  // nobody close: the group ability is the members' own
    Param(170, 100000);
    clan_ = LedClan(10, &corps_);
    home_ = OwnedCastle(3, corps_);
    army_ = Unit(corps_);
    bushou* commander = Retainer(11, corps_);
    SetAbilities(commander, 61, 72, 43, 50);
    army_->AddOfficer(commander);
    army_->location.SetCastle(home_);
  }
  gundan* corps_ = nullptr;
  daimyou* clan_ = nullptr;
  castle* home_ = nullptr;
  unit* army_ = nullptr;
};

TEST_F(CombatValuesTest, ValuesPairTheFormulaWithTheGroupAbility) {
  // Each formula shows its three arguments in its digits.
  Expr(926, "arg(0) * 10000 + arg(1) * 100 + arg(2)");
  Expr(927, "arg(0) * 10000 + arg(1) * 100 + arg(2)");
  Expr(928, "arg(0) * 10000 + arg(1) * 100 + arg(2)");
  Expr(984, "arg(0) + 3");  // the officers at the castle
  UnitCombatContext context(army_);
  const int64_t attack = CalcUnitAttack(context);
  EXPECT_EQ(static_cast<int32_t>(attack & 0xFFFFFFFF), 72);
  EXPECT_EQ(static_cast<int32_t>(attack >> 32), 72 * 10000 + 3 * 100);
  EXPECT_EQ(static_cast<int32_t>(CalcUnitDefence(context) & 0xFFFFFFFF), 61);
  EXPECT_EQ(static_cast<int32_t>(CalcUnitCastleAttack(context) >> 32), 43 * 10000 + 3 * 100);
  // Caught in a pincer: parameter 888 lowers the modifiers.
  Param(888, 2);
  context.conditionFlag = 1;
  EXPECT_EQ(static_cast<int32_t>(CalcUnitAttack(context) >> 32), 72 * 10000 + 1 * 100);
  // No owner: both halves 0.
  UnitCombatContext preview;
  EXPECT_EQ(CalcUnitAttack(preview), 0);
}

TEST_F(CombatValuesTest, PrestigeGapClasses) {
  struct Case {
    int32_t gap, cls;
  } cases[] = {{49, 0}, {50, 1}, {199, 1}, {200, 2}, {499, 2}, {500, 3}};
  for (const Case& c : cases) EXPECT_EQ(PrestigeGapClass(c.gap), c.cls) << c.gap;
  Expr(893, "arg(0) * 10 + 1");
  daimyou* other = LedClan(20);
  clan_->prestige = 100;
  other->prestige = 300;
  // Not at war: no penalty; the same clan: none.
  EXPECT_EQ(PrestigeGapPenalty(clan_, clan_), 0);
  EXPECT_EQ(PrestigeGapPenalty(other, clan_), 0);  // the stronger clan pays nothing
}

TEST_F(CombatValuesTest, SmallArmiesGetEffect57UpToAThousandTroops) {
  tokusei* trait = world().GetTokusei(5);
  trait->id = 5;
  trait->six[tokusei::kEffectByte] = 57;
  trait->bytes2[0] = 9;
  trait->level = 9;
  OfficerList::value(army_->officers.begin())->traits[0] = trait;
  struct Case {
    int32_t troops, bonus;
  } cases[] = {{1000, 9}, {1001, 0}};
  for (const Case& c : cases) {
    army_->actor_value = c.troops;
    UnitCombatContext context(army_);
    EXPECT_EQ(context.traitEffects[57], 9);
    EXPECT_EQ(AttackTraitBonus(context), c.bonus) << c.troops;
  }
}

// Own castle ground needs a castle of the clan standing in the district;
// held ground only the district's ruling castle.
TEST_F(CombatValuesTest, OwnGroundOfAPreview) {
  UnitCombatContext preview;
  preview.clan = clan_;
  province* district = District(40, home_);
  preview.previewDistrict = district;
  EXPECT_FALSE(IsOnOwnCastleGround(preview));  // ruled from elsewhere, no castle in it
  EXPECT_TRUE(IsOnOwnHeldPlace(preview));
  district->castle_here = home_;
  EXPECT_TRUE(IsOnOwnCastleGround(preview));
  daimyou* other = LedClan(20);
  district->controlling_castle = OwnedCastle(4, other->GetFirstCorps());
  EXPECT_FALSE(IsOnOwnHeldPlace(preview));
  EXPECT_TRUE(IsOnOwnCastleGround(preview));
  preview.clan = other;
  EXPECT_FALSE(IsOnOwnCastleGround(preview));
}

}  // namespace
