#include "game/rules/daily_unit_pass.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "tests/support/test_world.h"

namespace {

class DailyUnitPassTest : public WorldTest {
 protected:
  unit* Unit() {
    unit* u = world().AllocateUnit();
    u->state_flags |= 1u;
    return u;
  }
  static WeakRef<unit> Ref(unit* u) {
    WeakRef<unit> r;
    r.Set(u);
    return r;
  }
};

std::vector<unit*> g_seen;
unit* g_added = nullptr;

void RecordStep(unit* u) { g_seen.push_back(u); }

// Takes the first unit off the world's list and adds a new one.
void ChangingStep(unit* u) {
  g_seen.push_back(u);
  CWorldDatabase* world = GetWorldDatabase();
  if (g_seen.size() == 1) {
    world->ReleaseUnit(u);
    g_added = world->AllocateUnit();
  }
}

TEST_F(DailyUnitPassTest, VisitsEveryUnitOfTheListInOrder) {
  unit* a = Unit();
  unit* b = Unit();
  unit* c = Unit();
  g_seen.clear();
  RunDailyUnitPass(&RecordStep);
  EXPECT_EQ(g_seen, (std::vector<unit*>{a, b, c}));
}

TEST_F(DailyUnitPassTest, UnitsAddedDuringThePassWaitForTheNext) {
  unit* a = Unit();
  unit* b = Unit();
  g_seen.clear();
  g_added = nullptr;
  RunDailyUnitPass(&ChangingStep);
  ASSERT_NE(g_added, nullptr);
  // The released unit was handed over, the new one not yet.
  EXPECT_EQ(g_seen, (std::vector<unit*>{a, b}));
  g_seen.clear();
  RunDailyUnitPass(&RecordStep);
  EXPECT_EQ(g_seen, (std::vector<unit*>{b, g_added}));
}

TEST_F(DailyUnitPassTest, GroupMembershipFollowsSerials) {
  kind35* group = world().GetKind35(0);
  unit* a = Unit();
  unit* b = Unit();
  group->sides[0].push_back(Ref(a));
  group->sides[1].push_back(Ref(b));
  EXPECT_EQ(Kind35::HasUnit(group, a), 1);
  EXPECT_EQ(Kind35::HasUnit(group, b), 1);
  // Freed and taken again: a new serial, no longer the listed unit.
  world().ReleaseUnit(a);
  unit* again = world().AllocateUnit();
  ASSERT_EQ(again, a);
  again->state_flags |= 1u;
  EXPECT_EQ(Kind35::HasUnit(group, again), 0);
  // Listed and alive but not valid (active bit clear).
  b->state_flags &= ~1u;
  EXPECT_EQ(Kind35::HasUnit(group, b), 0);
  EXPECT_EQ(Kind35::HasUnit(group, nullptr), 0);
  EXPECT_EQ(Kind35::HasUnit(nullptr, b), 0);
}

TEST_F(DailyUnitPassTest, GroupUnitOfClanUsesBattleGroupCorpsThenOwner) {
  kind35* group = world().GetKind35(1);
  daimyou* red = world().AllocateClan(-1);
  red->lord = world().GetBushou(1);
  daimyou* blue = world().AllocateClan(-1);
  blue->lord = world().GetBushou(2);
  ASSERT_NE(red, blue);
  gundan* redCorps = world().AllocateCorps();
  redCorps->clan = red;
  gundan* blueCorps = world().AllocateCorps();
  blueCorps->clan = blue;
  unit* u = Unit();
  u->owner.Set(redCorps);
  group->sides[0].push_back(Ref(u));
  EXPECT_EQ(Kind35::HasUnitOfClan(group, red), 1);
  EXPECT_EQ(Kind35::HasUnitOfClan(group, blue), 0);
  u->battle_group.corps = blueCorps;
  EXPECT_EQ(Kind35::HasUnitOfClan(group, blue), 1);
  EXPECT_EQ(Kind35::HasUnitOfClan(group, red), 0);
  // Only the first list counts.
  group->sides[0].clear();
  group->sides[1].push_back(Ref(u));
  EXPECT_EQ(Kind35::HasUnitOfClan(group, blue), 0);
}

TEST_F(DailyUnitPassTest, BattleGroupOwnerCountsWithoutBeingListed) {
  unit* owner = Unit();
  unit* member = Unit();
  unit* stranger = Unit();
  BattleGroup& g = owner->battle_group;
  g.owner = owner;
  g.units.push_back(Ref(member));
  EXPECT_EQ(BattleGroup::Contains(&g, owner), 1);
  EXPECT_EQ(BattleGroup::Contains(&g, member), 1);
  EXPECT_EQ(BattleGroup::Contains(&g, stranger), 0);
  world().ReleaseUnit(member);
  unit* again = world().AllocateUnit();
  ASSERT_EQ(again, member);
  EXPECT_EQ(BattleGroup::Contains(&g, again), 0);
  EXPECT_EQ(BattleGroup::Contains(&g, nullptr), 0);
}

TEST_F(DailyUnitPassTest, LinkEnds) {
  kind34& link = *world().GetKind34(0);
  province* a = world().GetProvince(0);
  province* b = world().GetProvince(1);
  a->map_anchor = 3;
  b->map_anchor = 4;
  link.ends[0] = a;
  link.ends[1] = nullptr;
  EXPECT_EQ(DistrictLink::IsEnd(&link, nullptr), 0);
  EXPECT_EQ(DistrictLink::IsEnd(&link, a), 1);
  EXPECT_EQ(DistrictLink::IsEnd(&link, b), 0);
  a->map_anchor = -1;  // an end that fails its own validity test
  EXPECT_EQ(DistrictLink::IsEnd(&link, a), 0);
  a->map_anchor = 3;
  // The unit's link: no validity test; without a link nothing is an end.
  unit* u = Unit();
  EXPECT_EQ(UnitProgress::IsEnd(u, a), 0);
  u->link = &link;
  EXPECT_EQ(UnitProgress::IsEnd(u, a), 1);
  EXPECT_EQ(UnitProgress::IsEnd(u, b), 0);
  link.ends[0] = nullptr;
  link.ends[1] = nullptr;
  u->link = nullptr;
  a->map_anchor = -1;
  b->map_anchor = -1;
}

}  // namespace
