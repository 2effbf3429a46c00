// Travel days between map points, a corps' fallback castle, the next free
// house number, the face-table picks, the treasures of an owner, available
// kin and the small record getters.

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <list>
#include <vector>

#include "game/base/object_ref.h"
#include "game/base/random.h"
#include "game/data/database/id_map_table.h"
#include "game/data/database/route_search.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_helpers.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/weak_ref_list.h"
#include "tests/support/test_world.h"

namespace {

TEST(TravelDaysTest, FourThousandUnitsADay) {
  struct Case {
    MapCell a;
    MapCell b;
    int32_t days;
  } cases[] = {
      {{0, 0}, {0, 0}, 1},          {{5, 5}, {5, 5}, 1},          {{0, 0}, {4000, 0}, 1},
      {{0, 0}, {4001, 0}, 1},       {{0, 0}, {8000, 0}, 1},       {{0, 0}, {8001, 0}, 2},
      {{100, 0}, {0, 8101}, 2},     {{0, 0}, {3000, 4000}, 1},    {{0, 0}, {30000, 40000}, 12},
      {{0, 0}, {200000, 0}, 49},    {{-100000, 0}, {100000, 0}, 49}, {{0, 0}, {0, -12001}, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetTravelDays(c.a, c.b), c.days) << c.b.x << "," << c.b.y;
    EXPECT_EQ(GetTravelDays(c.b, c.a), c.days);
  }
  // Spans beyond 65,535 are halved for the root and scaled back.
  EXPECT_EQ(GetMapDistance({0, 0}, {200000, 0}), 200000);
  EXPECT_EQ(GetMapDistance({0, 0}, {30000, 40000}), 50000);
  EXPECT_EQ(GetMapDistance({0, 0}, {3, 4}), 5);
  EXPECT_EQ(GetMapDistance({0, 0}, {1, 1}), 1);
  EXPECT_EQ(GetMapDistance({7, 7}, {7, 7}), 0);
}

class AssortedHelpersTest : public WorldTest {
 protected:
  void TearDown() override {
    IdMapTable::GetInstance().SetForTesting({});
    WorldTest::TearDown();
  }
  castle* At(castle* c, int32_t x, int32_t y) {
    c->map_location = MapCell{x, y};
    return c;
  }
};

TEST_F(AssortedHelpersTest, TheFallbackCastle) {
  bushou* lord = Officer(10);
  bushou* leader = Officer(11);
  daimyou* clan = Clan(lord);
  gundan* main = Corps(clan, lord);
  gundan* second = Corps(clan, leader);
  castle* home = At(Castle(0, main), 0, 0);
  castle* near = At(Castle(1, main), 10, 0);
  castle* own = At(Castle(2, second), 500, 0);
  castle* far = At(Castle(3, second), 900, 0);
  main->AddCastle(home);
  main->AddCastle(near);
  second->AddCastle(own);
  second->AddCastle(far);
  lord->SetLocationCastle(home);
  clan->home_castle = home;
  // The leader's castle wins at once.
  leader->SetLocationCastle(near);
  EXPECT_EQ(PickFallbackCastle(second, nullptr, MapCell{900, 0}), near);
  // Without it: the lord's castle once met.
  leader->location.Clear();
  EXPECT_EQ(PickFallbackCastle(second, nullptr, MapCell{900, 0}), home);
  // The lord's castle excluded: held by this corps first, then nearer.
  EXPECT_EQ(PickFallbackCastle(second, home, MapCell{600, 0}), own);
  EXPECT_EQ(PickFallbackCastle(second, home, MapCell{900, 0}), far);
  EXPECT_EQ(PickFallbackCastle(main, home, MapCell{900, 0}), near);
  // Equal distances: the lower index.
  At(far, 700, 0);
  EXPECT_EQ(PickFallbackCastle(second, home, MapCell{600, 0}), own);
  EXPECT_EQ(PickFallbackCastle(nullptr, nullptr, MapCell{}), nullptr);
}

TEST_F(AssortedHelpersTest, NextFamilyGroupCountsFrom1086) {
  EXPECT_EQ(NextFamilyGroup(), 1087);
  world().GetBushou(5200)->family_group = 1200;  // category 9
  world().GetBushou(2790)->family_group = 1300;  // category 5
  world().GetBushou(100)->family_group = 5000;   // category 0: not counted
  EXPECT_EQ(NextFamilyGroup(), 1301);
}

TEST_F(AssortedHelpersTest, FlagTablePicks) {
  // Rows 0-5; bit 6 on rows 1 and 4, bit 7 on row 3.
  std::vector<uint8_t> rows(6 * 16, 0);
  rows[1 * 16 + 8] = 0x40;
  rows[4 * 16 + 8] = 0x40;
  rows[3 * 16 + 8] = 0x80;
  IdMapTable::GetInstance().SetForTesting(rows);
  bushou* o = Officer(12);
  const int32_t pick = PickOfficerFlagEntry(o);
  EXPECT_TRUE(pick == 1 || pick == 4);
  EXPECT_EQ(PickOfficerFlagEntry(o), pick);  // seeded by the officer
  EXPECT_EQ(pick, RandomSeeded(2, 12) == 0 ? 1 : 4);
  EXPECT_EQ(PickFlagEntry(), 3);
  // No flagged entry: none.
  IdMapTable::GetInstance().SetForTesting(std::vector<uint8_t>(32, 0));
  EXPECT_EQ(PickFlagEntry(), -1);
  EXPECT_EQ(PickOfficerFlagEntry(o), -1);
}

TEST_F(AssortedHelpersTest, SmallGetters) {
  bushou* lord = Officer(10);
  daimyou* clan = Clan(lord);
  clan->number = 17;
  gundan* corps = Corps(clan, lord);
  castle* c = Castle(5, corps);
  EXPECT_EQ(GetNumber(clan), 17);
  EXPECT_EQ(GetCorpsCount(clan), 1);
  EXPECT_EQ(GetCorps(c), corps);
  EXPECT_EQ(CountDistricts(c), 0);
  c->controlled_provinces.push_back(world().GetProvince(3));
  EXPECT_EQ(CountDistricts(c), 1);
  EXPECT_EQ(GetAbilityTotal(nullptr), 0);
  lord->ability_base[0] = 50;
  EXPECT_GT(GetAbilityTotal(lord), 50);
  EXPECT_TRUE(IsCategory5(Officer(2790)));
  EXPECT_FALSE(IsCategory7(lord));
}

TEST_F(AssortedHelpersTest, TreasuresOfAnOwner) {
  bushou* owner = Officer(10);
  kahou* a = world().GetKind10(3);
  kahou* b = world().GetKind10(4);
  a->id = 3;
  b->id = 4;
  a->state = b->state = 0;  // valid treasures
  a->holder = owner;
  b->holder = Officer(11);
  world().AddKahouToList(a);
  world().AddKahouToList(b);
  vlib::ptr_list<kahou*> out;
  CollectHeaderList5Members(owner, out);
  EXPECT_EQ(out.size(), 1u);
  CollectHeaderList5Members(nullptr, out);
  EXPECT_EQ(out.size(), 1u);
}

TEST_F(AssortedHelpersTest, HeirsOfAGroup) {
  vlib::ptr_list<bushou*> list;
  EXPECT_EQ(PickHeir(list, 0, nullptr), nullptr);
  bushou* a = Officer(10);
  list.push_back(a);
  // Without a reference officer (no clan, no unit) the first answers.
  EXPECT_EQ(PickHeir(list, 1, nullptr), a);
  EXPECT_EQ(PickHeir(list, 0, nullptr), a);
}

// Soldiers on their way back to a castle's districts arrive as far as
// the room under the soldiers its own districts allow; the days are those
// of the latest arrival.
TEST_F(AssortedHelpersTest, IncomingSoldiersFillTheRoomLeft) {
  bushou* lord = Officer(10);
  gundan* corps = Corps(Clan(lord), lord);
  castle* keep = Castle(4, corps);
  play().current_date = GameDate(1570, 3, 10, 0);
  int32_t amount = -7;
  int32_t days = -7;
  EXPECT_EQ(GetIncomingSoldiers(keep, &amount, &days), 0);  // no districts
  province* near = District(100, keep);
  province* far = District(101, keep);
  for (province* p : {near, far}) {
    keep->controlled_provinces.push_back(p);
    p->cache_on = 1;
    p->cached_values[0] = 1000;  // the yield the soldiers are drawn from
  }
  EXPECT_EQ(GetIncomingSoldiers(keep, &amount, &days), 0);  // none on the way
  EXPECT_EQ(amount, -7);
  near->returning_soldiers = 1000;
  near->return_date = GameDate(1570, 3, 20, 0);
  far->returning_soldiers = 2000;
  far->return_date = GameDate(1570, 4, 5, 0);  // 25 days on
  const int32_t allowed = SumProvinceSoldiers(keep);
  ASSERT_GE(allowed, 3000);
  keep->soldiers = static_cast<uint32_t>(allowed - 1000);
  EXPECT_EQ(GetIncomingSoldiers(keep, &amount, &days), 1);
  EXPECT_EQ(amount, 1000);
  EXPECT_EQ(days, 26);
  keep->soldiers = 0;
  EXPECT_EQ(GetIncomingSoldiers(keep, &amount, &days), 1);
  EXPECT_EQ(amount, 3000);
  // No room left: nothing arrives.
  keep->soldiers = static_cast<uint32_t>(allowed);
  EXPECT_EQ(GetIncomingSoldiers(keep, &amount, &days), 0);
  EXPECT_EQ(amount, 0);
  EXPECT_EQ(GetIncomingSoldiers(nullptr, &amount, &days), 0);
}

// A list of weak references loses every entry that resolves to the
// reference's record, the reference itself last.
TEST_F(AssortedHelpersTest, WeakReferencesToOneTargetGo) {
  bushou* lord = Officer(10);
  daimyou* clan = Clan(lord);
  gundan* a = Corps(clan, lord);
  gundan* b = Corps(clan, Officer(11));
  auto ref = [](gundan* g) {
    WeakRef<gundan> r;
    r.Set(g);
    return r;
  };
  std::list<WeakRef<gundan>> list{ref(a), ref(b), ref(a), ref(b)};
  WeakRef<gundan> outside = ref(a);
  WeakRefList::RemoveTarget(list, outside);
  ASSERT_EQ(list.size(), 2u);
  for (const WeakRef<gundan>& r : list) EXPECT_EQ(r.Get(), b);
  // The reference handed in is an entry itself: it is read to the end.
  list.push_front(ref(a));
  list.push_back(ref(b));
  WeakRefList::RemoveTarget(list, *std::next(list.begin()));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.front().Get(), a);
  // A stale reference takes the stale entries.
  list.push_back(ref(b));
  world().ReleaseCorps(b);
  WeakRef<gundan> stale;
  stale.object = b;
  stale.serial = 12345;
  WeakRefList::RemoveTarget(list, stale);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.front().Get(), a);
}

}  // namespace
