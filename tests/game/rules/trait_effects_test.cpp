// A group's trait table: holders stacking a trait, the group's linked
// ability raising its level, traits out of force, the effect sums and the
// holders of an effect.

#include "game/rules/trait_effects.h"

#include <gtest/gtest.h>

#include "game/data/database/log_data.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/bushou.h"
#include "game/data/records/trait_notices.h"
#include "game/data/records/unit.h"
#include "tests/support/officer_world.h"

namespace {

class TraitEffectsTest : public OfficerWorldTest {
 protected:
  // No two officers are close: the group ability is the pull of its members
  // alone.
  void SetUp() override {
    OfficerWorldTest::SetUp();
    Param(169, 100000);
    Param(170, 100000);
  }
  // Trait n giving effect with the level values 10, 20, 30, 40, 50.
  tokusei* Trait(int32_t n, int32_t effect, bool stacking, int32_t ability = 1, int32_t maxPost = 9) {
    tokusei* t = world().GetTokusei(n);
    t->id = n;
    t->six[tokusei::kAbilityByte] = static_cast<uint8_t>(ability);
    t->six[tokusei::kEffectByte] = static_cast<uint8_t>(effect);
    for (int32_t l = 0; l < 5; ++l) t->bytes2[l] = static_cast<uint8_t>(10 * (l + 1));
    t->level = static_cast<int8_t>(maxPost);
    t->value = static_cast<int16_t>(stacking ? 2 : 0);
    return t;
  }
  // count officers from index first with valor v holding the trait.
  OfficerList Holders(int32_t first, int32_t count, tokusei* trait, int32_t valor) {
    OfficerList list;
    for (int32_t i = 0; i < count; ++i) {
      bushou* o = Officer(first + i);
      SetAbilities(o, 50, valor, 50, 50);
      o->traits[0] = trait;
      list.push_back(o);
    }
    return list;
  }
  int32_t LevelOf(const OfficerList& list, const TraitEffectFilter* filter = nullptr) {
    TraitGroupEntry table[kTraitTableSize];
    GroupListElements(list, table, filter, 0, 0, nullptr, nullptr, nullptr);
    return table[0].level;
  }
};

TEST_F(TraitEffectsTest, StackingLevelFollowsHoldersAndGroupValor) {
  struct Case {
    int32_t holders, valor, level, threshold;
  } cases[] = {
      {3, 79, 2, 0},   // holders - 1
      {3, 85, 3, 80},  // one more from the threshold 80
      {3, 90, 4, 90},  // two more from 90
      {5, 95, 4, 90},  // never above 4
      {1, 50, 0, 0},
  };
  for (const Case& c : cases) {
    tokusei* trait = Trait(7, 13, true);
    OfficerList list = Holders(100, c.holders, trait, c.valor);
    TraitGroupEntry table[kTraitTableSize];
    EXPECT_EQ(GroupListElements(list, table, nullptr, 0, 0, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(table[0].trait, 7);
    EXPECT_EQ(table[0].level, c.level) << c.holders << " at " << c.valor;
    EXPECT_EQ(table[0].threshold, c.threshold) << c.holders << " at " << c.valor;
    EXPECT_EQ(table[0].officers.size(), static_cast<uint64_t>(c.holders));
    EXPECT_EQ(table[1].level, 5);  // free entries read as not in force
  }
}

TEST_F(TraitEffectsTest, NonStackingTraitInForceIsLevelZeroAndDuplicatesCountOnce) {
  tokusei* plain = Trait(3, 14, false);
  OfficerList list = Holders(200, 4, plain, 95);
  EXPECT_EQ(LevelOf(list), 0);

  tokusei* stacking = Trait(4, 13, true);
  OfficerList two = Holders(210, 2, stacking, 50);
  two.push_back(OfficerList::value(two.begin()));  // listed twice
  EXPECT_EQ(LevelOf(two), 1);
}

TEST_F(TraitEffectsTest, TraitsOutOfForceAndFilters) {
  tokusei* lordly = Trait(5, 20, true, 1, /*maxPost=*/1);
  OfficerList list = Holders(300, 2, lordly, 50);
  TraitGroupEntry table[kTraitTableSize];
  EXPECT_EQ(GroupListElements(list, table, nullptr, 0, 0, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(table[0].trait, -1);
  // Listed on request, still not in force.
  EXPECT_EQ(GroupListElements(list, table, nullptr, 0, 1, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(table[0].trait, 5);
  EXPECT_EQ(table[0].level, 5);
  EXPECT_EQ(table[0].officers.size(), 2u);

  tokusei* open = Trait(6, 21, true);
  OfficerList holders = Holders(310, 2, open, 50);
  const TraitEffectFilter empty;
  EXPECT_EQ(GroupListElements(holders, table, &empty, 0, 0, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(table[0].trait, -1);
  const TraitEffectFilter other{22};
  EXPECT_EQ(GroupListElements(holders, table, &other, 0, 0, nullptr, nullptr, nullptr), 0);
  const TraitEffectFilter match{21};
  EXPECT_EQ(GroupListElements(holders, table, &match, 0, 0, nullptr, nullptr, nullptr), 1);
}

TEST_F(TraitEffectsTest, TheThirtyFirstTraitIsDropped) {
  OfficerList list;
  for (int32_t n = 0; n < 31; ++n) {
    bushou* o = Officer(400 + n);
    o->traits[0] = Trait(n, n % 100, false);
    list.push_back(o);
  }
  TraitGroupEntry table[kTraitTableSize];
  EXPECT_EQ(GroupListElements(list, table, nullptr, 0, 0, nullptr, nullptr, nullptr), 30);
  for (const TraitGroupEntry& entry : table) EXPECT_NE(entry.trait, 30);
}

TEST_F(TraitEffectsTest, EffectSumsAddTheLevelValues) {
  tokusei* stacking = Trait(8, 13, true);
  tokusei* flagged = Trait(9, 13, false);
  flagged->value = 8;  // left out on request
  OfficerList list = Holders(500, 3, stacking, 50);  // level 2: 30
  OfficerList::value(list.begin())->traits[1] = flagged;  // level 0: 10
  int32_t sums[kTraitEffectCount];
  SumGroupTraitEffects(list, sums, nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(sums[13], 40);
  SumGroupTraitEffects(list, sums, nullptr, 1, nullptr, nullptr);
  EXPECT_EQ(sums[13], 30);
  EXPECT_EQ(GetListTraitEffect(list, 13, 0, nullptr, nullptr), 40);
  EXPECT_EQ(GetListTraitEffect(list, 14, 0, nullptr, nullptr), 0);

  // A unit's officers; an invalid unit answers 0.
  gundan* corps = nullptr;
  LedClan(600, &corps);
  unit* army = Unit(corps);
  for (auto* n = list.begin(); n != nullptr; n = n->next) army->AddOfficer(OfficerList::value(n));
  EXPECT_EQ(GetUnitTraitEffect(army, 13, 0), 40);
  army->group_cache_on = 1;
  army->trait_effect_cache = -1;
  Trait(10, 37, false);
  OfficerList::value(list.begin())->traits[2] = world().GetTokusei(10);
  EXPECT_EQ(GetCachedTraitEffect(army), 10);
  EXPECT_EQ(army->trait_effect_cache, 10);
  army->state_flags &= ~1u;
  EXPECT_EQ(GetUnitTraitEffect(army, 13, 0), 0);
}

TEST_F(TraitEffectsTest, HoldersOfAnEffectCountPerSlot) {
  tokusei* a = Trait(11, 41, false, 1, /*maxPost=*/0);  // need not be in force
  tokusei* b = Trait(12, 41, true);
  OfficerList list = Holders(700, 2, a, 50);
  OfficerList::value(list.begin())->traits[1] = b;
  OfficerList out;
  EXPECT_EQ(CountTraitEffectHolders(list, 41, &out), 3);
  EXPECT_EQ(out.size(), 3u);
  EXPECT_EQ(CountTraitEffectHolders(list, 100, &out), 0);
  EXPECT_TRUE(out.empty());
}

TEST_F(TraitEffectsTest, BadgeColoursFollowTheLinkedAbility) {
  tokusei* t = Trait(13, 1, true, 2);
  int32_t out[4];
  GetTraitBadge(t, out, 1, 2);
  EXPECT_EQ(out[0], 71655);
  EXPECT_EQ(out[2], 69414);
  EXPECT_EQ(out[3], 315);
  GetTraitBadge(t, out, 0, 5);
  EXPECT_EQ(out[2], 69272);
  GetTraitBadge(nullptr, out, 0, 0);
  EXPECT_EQ(out[0], 71827);
  EXPECT_EQ(out[2], 69290);
}

}  // namespace

namespace {

class TraitUnitsTest : public TraitEffectsTest {
 protected:
  void SetUp() override {
    TraitEffectsTest::SetUp();
    LedClan(10, &corps_);
    army_ = Unit(corps_);
    drums_ = Trait(64, 63, false);
    for (int32_t i : {11, 12}) {
      bushou* o = Retainer(i, corps_);
      o->traits[0] = drums_;
      army_->AddOfficer(o);
    }
  }
  void TearDown() override {
    GetTraitEffectCache().Clear();
    TraitEffectsTest::TearDown();
  }
  gundan* corps_ = nullptr;
  unit* army_ = nullptr;
  tokusei* drums_ = nullptr;
};

TEST_F(TraitUnitsTest, Effect63HoldersFallIllOnceTheArmysDateHasPassed) {
  ASSERT_TRUE(LoadLogKindTable(ZORA26_SAMPLE_FOLDER "/PARAM/LogKindTable.bin"));
  Expr(981, "arg(1) == 11 ? 1 : 0");
  bushou* first = world().GetBushou(11);
  bushou* second = world().GetBushou(12);
  // The army's own date has not passed yet: nothing happens.
  army_->date = play().current_date;
  RollEffect63Condition(army_);
  EXPECT_EQ(GetCondition(first), 0);
  // Passed: officer 11 falls ill; the player's army reports him.
  army_->date = GameDate(play().current_date.year - 1, 1, 1, 0);
  play().player = corps_->leader;
  const uint64_t before = GetLogDataStore()->notices.size();
  RollEffect63Condition(army_);
  EXPECT_EQ(GetCondition(first), 2);
  EXPECT_EQ(GetCondition(second), 0);
  EXPECT_EQ(GetLogDataStore()->notices.size(), before + 1);
  // An ill officer is not rolled again, and nothing more is reported.
  RollEffect63Condition(army_);
  EXPECT_EQ(GetLogDataStore()->notices.size(), before + 1);
  ClearLogKindTable();
}

TEST_F(TraitUnitsTest, TheCacheListsArmiesByTheEffectsTheirOfficersHold) {
  TraitEffectCache& cache = GetTraitEffectCache();
  cache.Add(army_);
  ASSERT_EQ(cache.GetList(63).size(), 1u);
  EXPECT_EQ(cache.GetList(63).front(), army_);
  EXPECT_TRUE(cache.GetList(41).empty());
  EXPECT_TRUE(cache.GetList(13).empty());  // not one of the four
  cache.Remove(army_);
  EXPECT_TRUE(cache.GetList(63).empty());
  cache.Remove(army_);  // not entered any more: nothing
  cache.Add(nullptr);
  EXPECT_TRUE(cache.GetList(63).empty());
}

TEST(TraitMessagesTest, EachTraitHasItsMessage) {
  struct Case {
    int32_t trait, id;
  } cases[] = {{0, 20193}, {1, 20194}, {2, 20005}, {3, 20197}, {4, 20006}, {5, 20200},
               {6, 20201}, {254, 20449}, {255, 20193}, {-1, 20193}};
  for (const Case& c : cases) EXPECT_EQ(GetTraitMessageId(c.trait), c.id) << c.trait;
}

}  // namespace
