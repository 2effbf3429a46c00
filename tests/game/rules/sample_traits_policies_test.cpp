// The sample world's traits and policies after a new game: the builder
// carries the records, the officers hold their traits, and the trait and
// policy rules act on them with the game folder's script parameters.

#include <gtest/gtest.h>

#include <string>

#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/policy_effects.h"
#include "game/rules/policy_rules.h"
#include "game/rules/trait_effects.h"
#include "tests/support/sample_game.h"

namespace {

class SampleTraitsPoliciesTest : public SampleGameFixture {
 protected:
  static CWorldDatabase& world() { return TestWorld(); }
};

TEST_F(SampleTraitsPoliciesTest, TheTraitRecordsAndTheOfficersTraitsAreLoaded) {
  struct Case {
    int32_t trait, ability, effect, level0, maxPostClass;
    bool stacking;
  };
  const Case cases[] = {
      {0, 1, 13, 3, 9, true},
      {43, 0, 43, 8, 1, false},
      {75, 2, 12, 1, 9, false},
  };
  for (const Case& c : cases) {
    const tokusei* trait = world().GetTokusei(c.trait);
    ASSERT_TRUE(IsValidPtr(trait)) << c.trait;
    EXPECT_EQ(TraitAbilityIndex(trait), c.ability) << c.trait;
    EXPECT_EQ(TraitEffectId(trait), c.effect) << c.trait;
    EXPECT_EQ(TraitLevelValue(trait, 0), c.level0) << c.trait;
    EXPECT_EQ(TraitMaxPostClass(trait), c.maxPostClass) << c.trait;
    EXPECT_EQ(IsStackingTrait(trait), c.stacking) << c.trait;
  }
  EXPECT_FALSE(IsValidPtr(world().GetTokusei(4)));  // not authored
  EXPECT_TRUE(IsExcludableTrait(world().GetTokusei(39)));

  // Seno Rokuro holds Steadfast, Comrade banner and Home guard in order.
  const bushou* seno = world().GetBushou(4);
  EXPECT_EQ(GetTraitSlot(seno, 0), world().GetTokusei(1));
  EXPECT_EQ(GetTraitSlot(seno, 1), world().GetTokusei(42));
  EXPECT_EQ(GetTraitSlot(seno, 2), world().GetTokusei(2));
}

// Amasaki's field officers: Tobita Genba (Vanguard, Steadfast), Mikuma
// Kiyoharu (Vanguard, Hill fighter) and Seno Rokuro (Steadfast, Comrade
// banner, Home guard).
TEST_F(SampleTraitsPoliciesTest, TraitsActForTheirGroups) {
  OfficerList group;
  for (int32_t i : {2, 3, 4}) group.push_back(world().GetBushou(i));
  const tokusei* vanguard = world().GetTokusei(0);
  // Two holders: level 1, raised when the group's valor reaches 80 or 90.
  const int32_t attack = GetListTraitEffect(group, 13, 0, nullptr, nullptr);
  EXPECT_GE(attack, TraitLevelValue(vanguard, 1));
  EXPECT_LE(attack, TraitLevelValue(vanguard, 3));
  EXPECT_GE(GetListTraitEffect(group, 14, 0, nullptr, nullptr), TraitLevelValue(world().GetTokusei(1), 1));
  EXPECT_EQ(GetListTraitEffect(group, 43, 0, nullptr, nullptr), 0);  // nobody there holds it
  EXPECT_EQ(CountTraitEffectHolders(group, 13, nullptr), 2);

  TraitGroupEntry table[kTraitTableSize];
  EXPECT_EQ(GroupListElements(group, table, nullptr, 0, 0, nullptr, nullptr, nullptr), 5);

  // One officer alone: Ibara Hyoe's Vanguard, raised two levels by his
  // valor of 94.
  ObjectRef one;
  one.SetOfficer(world().GetBushou(7));
  EXPECT_EQ(GetRefTraitEffect(one, 13, 0), TraitLevelValue(vanguard, 2));
}

TEST_F(SampleTraitsPoliciesTest, PoliciesAndTheirGroupsAreLoaded) {
  const seisaku* market = world().GetSeisaku(0);
  ASSERT_TRUE(IsValidPtr(market));
  EXPECT_EQ(GetMaxLevel(market), 2);
  EXPECT_EQ(GetEffectId(market, 1, 1), 102);
  EXPECT_EQ(GetPrestigeThreshold(market, 2), 300);
  EXPECT_EQ(GetPolicyGroupCostBase(market, 0), 3000);
  EXPECT_EQ(GetPolicyGroupUpkeepBase(market, 1), 150);
  EXPECT_EQ(GetPolicyKind(world().GetSeisaku(6)), 4);
  EXPECT_EQ(GetPolicyFlags(world().GetSeisaku(8)) & 1, 1);
  EXPECT_FALSE(IsValidPtr(world().GetSeisaku(9)));  // not authored
}

TEST_F(SampleTraitsPoliciesTest, PolicyValuesComeFromTheGameFoldersParameters) {
  const seisaku* market = world().GetSeisaku(0);
  daimyou* amasaki = world().GetDaimyou(0);
  ASSERT_TRUE(IsValidPtr(amasaki));
  // Without officers the cost is the base; the officers needed are the
  // group's base plus one for every three matching castle values.
  EXPECT_EQ(EnactCost(market, amasaki, nullptr, 0), 3000);
  EXPECT_GE(RequiredOfficers(market, amasaki, 0), 1);
  // Held at level 0 the policy costs its upkeep every month.
  EXPECT_EQ(PolicyMonthlyUpkeep(amasaki, nullptr, -1), 0);
  amasaki->SetPolicyStateRaw(0, 1);
  amasaki->SetPolicyLevel(0, 0);
  EXPECT_GT(PolicyMonthlyUpkeep(amasaki, nullptr, -1), 0);
  EXPECT_LE(PolicyMonthlyUpkeep(amasaki, nullptr, -1), 100);
  // A chosen-way policy needs the clan to have chosen it.
  uint16_t reasons = 0;
  EXPECT_FALSE(CheckPolicyEnactment(amasaki, world().GetSeisaku(6), &reasons, -1, 0, 0, 0));
  EXPECT_NE(reasons & policy_reason::kOtherChosen, 0);
}

}  // namespace
