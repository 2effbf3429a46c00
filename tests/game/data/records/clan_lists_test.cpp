// Clans listed by their relation to a clan, the castles' value caches and
// the tidying after a dropped reference.

#include "game/data/records/clan_lists.h"

#include <gtest/gtest.h>

#include "game/base/object_ref.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "tests/support/relation_world.h"

namespace {

class ClanListsTest : public RelationWorldTest {};

TEST_F(ClanListsTest, RelationsByStateAndClanLists) {
  daimyou* a = LedClan(10);
  daimyou* b = LedClan(11);
  daimyou* c = LedClan(12);
  daimyou* d = LedClan(13);
  Relate(a, b, 1);
  Relate(a, c, 3);
  Relate(a, d, 2);  // a is d's overlord
  vlib::ptr_list<gaikou_relation*> relations;
  ListRelationsByState(a, relations, -1);
  EXPECT_EQ(relations.size(), 3u);
  ListRelationsByState(a, relations, 3);
  EXPECT_EQ(relations.size(), 1u);
  vlib::ptr_list<daimyou*> clans;
  ListAlliedClans(a, 0, clans);
  ASSERT_EQ(clans.size(), 1u);
  EXPECT_EQ(vlib::ptr_list<daimyou*>::value(clans.begin()), b);
  ListAlliedClans(a, 1, clans);
  EXPECT_TRUE(clans.empty()) << "no marriage seals the alliance";
  ListTruceClans(a, clans);
  ASSERT_EQ(clans.size(), 1u);
  EXPECT_EQ(vlib::ptr_list<daimyou*>::value(clans.begin()), c);
  ListVassalClans(a, clans);
  ASSERT_EQ(clans.size(), 1u);
  EXPECT_EQ(vlib::ptr_list<daimyou*>::value(clans.begin()), d);
}

TEST_F(ClanListsTest, CachesForgetWhatTheyHeldWhenSwitchedOn) {
  gundan* corps = nullptr;
  LedClan(10, &corps);
  castle* c = OwnedCastle(0, corps);
  for (int32_t round = 0; round < 2; ++round) {
    c->group_cache[1][2] = 7;
    c->food_cache = 12;
    EnableCastleCacheA();
    EnableCastleCacheB();
    EXPECT_EQ(c->group_cache_on, 1u);
    EXPECT_EQ(c->group_cache[1][2], 255);
    EXPECT_EQ(c->food_cache, -1);
    EXPECT_EQ(c->cached_money_income, -1);
  }
  DisableCastleCacheA();
  DisableCastleCacheB();
  EXPECT_EQ(c->group_cache_on, 0u);
  EXPECT_EQ(c->cache_on, 0u);
}

TEST_F(ClanListsTest, TidyingAfterAReferenceAndNewCorps) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(10, &corps);
  castle* c = OwnedCastle(0, corps);
  bushou* lord = Serve(Retainer(20, corps), c);
  c->lord = lord;
  ObjectRef ref;
  ref.SetCastle(c);
  TidyAfterReference(ref);
  EXPECT_EQ(c->lord, lord) << "he still serves there";
  gundan* fresh = NewCorps(clan);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->clan, clan);
  EXPECT_EQ(NewCorps(nullptr), nullptr);
  char16_t name[4] = {u'x', u'x', u'x', u'x'};
  CopyOfficerListName(nullptr, name, 4);
  EXPECT_EQ(name[0], 0);
}

}  // namespace
