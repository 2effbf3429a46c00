// Castle link searches, district governors and the world reset's
// forgetting of map objects.

#include <gtest/gtest.h>

#include <cstdint>

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "tests/support/test_world.h"

namespace {

class LinksTest : public WorldTest {
 protected:
  // A valid clan holding castle c through a fresh corps.
  daimyou* HoldCastle(int32_t clanIndex, int32_t castleIndex) {
    CWorldDatabase& w = world();
    daimyou* clan = w.GetDaimyou(clanIndex);
    clan->lord = w.GetBushou(1);
    gundan* corps = w.AllocateCorps();
    corps->clan = clan;
    castle* c = w.GetCastle(castleIndex);
    c->index = castleIndex;
    c->corps.Set(corps);
    return clan;
  }
};

// ---- Castle link searches ----

TEST_F(LinksTest, CastleLinkSearches) {
  CWorldDatabase& w = world();
  province* home = w.GetProvince(10);
  province* open = w.GetProvince(11);
  province* cut = w.GetProvince(12);
  province* stranger = w.GetProvince(13);
  for (province* p : {home, open, cut, stranger}) p->map_anchor = 1;
  kind34* openLink = w.GetKind34(1);
  kind34* cutLink = w.GetKind34(2);
  cutLink->flags = 2;
  home->AddEdge(ProvinceEdge{cut, 5, cutLink});
  home->AddEdge(ProvinceEdge{open, 6, openLink});
  home->AddEdge(ProvinceEdge{open, 7, w.GetKind34(3)});
  castle* c = w.GetCastle(4);
  c->province_index = 10;

  ProvinceLinkSet set;
  EXPECT_EQ(c->CollectLinksTo(open, set), 1);
  ASSERT_EQ(set.entries.size(), 1u);  // the first matching edge only
  EXPECT_EQ(set.entries[0].value, 6);
  EXPECT_EQ(set.index.count(openLink), 1u);
  EXPECT_EQ(c->CollectLinksTo(cut, set), 0);        // a link with a low flag bit
  EXPECT_EQ(c->CollectLinksTo(stranger, set), 0);   // no edge
  EXPECT_EQ(c->CollectLinksTo(w.GetProvince(14), set), 0);  // not a valid district
  EXPECT_EQ(c->CollectLinksTo(nullptr, set), 0);
  EXPECT_EQ(set.entries.size(), 1u);

  vlib::ptr_list<province*> range;
  range.push_back(cut);
  range.push_back(stranger);
  EXPECT_EQ(c->CollectLinksToRange(range, set), 0);
  range.push_back(open);
  EXPECT_EQ(c->CollectLinksToRange(range, set), 1);
  EXPECT_EQ(set.entries.size(), 2u);
  EXPECT_EQ(set.index.size(), 1u);

  unit* army = w.GetUnit(3);
  army->current_province = stranger;
  ProvinceLinkSet fromUnit;
  EXPECT_EQ(c->CollectLinksOfUnit(army, fromUnit), 0);
  army->list_d.push_back(open);
  EXPECT_EQ(c->CollectLinksOfUnit(army, fromUnit), 1);
  EXPECT_EQ(c->CollectLinksOfUnit(nullptr, fromUnit), 0);

  // A castle whose district is not valid finds nothing.
  c->province_index = 14;
  EXPECT_EQ(c->CollectLinksTo(open, set), 0);
}

// ---- District governors ----

TEST_F(LinksTest, ProvinceHolderAndHomeArea) {
  CWorldDatabase& w = world();
  province* p = w.GetProvince(7);
  p->map_anchor = 1;
  bushou* head = w.GetBushou(2980 + 7);
  head->family_name_id = 7039;
  head->given_name_id = 8923;
  bushou* holder = Officer(50);
  p->holder = holder;

  // No ruling castle, or one without a valid owner clan: nobody.
  EXPECT_EQ(GetProvinceHolder(p, 0), nullptr);
  castle* c = w.GetCastle(2);
  p->controlling_castle = c;
  EXPECT_EQ(GetProvinceHolder(p, 0), nullptr);
  EXPECT_FALSE(p->IsHomeAreaProvince());

  daimyou* clan = HoldCastle(3, 2);
  EXPECT_EQ(GetProvinceHolder(p, 0), holder);
  holder->birth_year = -1;  // no longer valid: the head officer stands in
  EXPECT_EQ(GetProvinceHolder(p, 0), head);
  holder->birth_year = 1540;

  // The home castle's lord holding a district without a castle of its own
  // gives way to the head officer when asked.
  p->home_castle = c;
  c->lord = holder;
  EXPECT_EQ(GetProvinceHolder(p, 0), holder);
  EXPECT_EQ(GetProvinceHolder(p, 1), head);
  c->lord = Officer(51);
  EXPECT_EQ(GetProvinceHolder(p, 1), holder);

  EXPECT_FALSE(p->IsHomeAreaProvince());
  clan->home_castle = c;
  EXPECT_TRUE(p->IsHomeAreaProvince());
  p->home_castle = w.GetCastle(3);
  EXPECT_FALSE(p->IsHomeAreaProvince());
}

TEST_F(LinksTest, WorldResetForgetsTheCastlesMapObjects) {
  int32_t piece = 0;
  world().GetCastle(9)->map_object = &piece;
  world().ResetWorld(0);
  EXPECT_EQ(world().GetCastle(9)->map_object, nullptr);
}

TEST_F(LinksTest, EdgeValuesFollowTheEdgeList) {
  CWorldDatabase& w = world();
  province* p = w.GetProvince(20);
  EXPECT_EQ(p->edge_values, nullptr);
  p->AddEdge(ProvinceEdge{w.GetProvince(21), 40, nullptr});
  p->AddEdge(ProvinceEdge{w.GetProvince(22), 55, w.GetKind34(4)});
  ASSERT_NE(p->edge_values, nullptr);
  EXPECT_EQ(p->edge_values[0], 40);
  EXPECT_EQ(p->edge_values[1], 55);
  p->Reset();
  EXPECT_EQ(p->EdgeCount(), 0u);
  EXPECT_EQ(p->edge_values, nullptr);
}

TEST_F(LinksTest, UnitOwnerLocationAndQueuedTargets) {
  CWorldDatabase& w = world();
  unit* army = w.AllocateUnit();
  ASSERT_NE(army, nullptr);
  gundan* corps = w.AllocateCorps();
  army->owner.Set(corps);
  EXPECT_EQ(army->GetOwnerCorps(), corps);
  w.ReleaseCorps(corps);  // a released corps is no longer the owner
  EXPECT_EQ(army->GetOwnerCorps(), nullptr);

  castle* c = w.GetCastle(6);
  army->location.SetCastle(c);
  EXPECT_EQ(army->GetLocationCastle(), c);
  army->location.SetTribe(w.GetTribe(2));
  EXPECT_EQ(army->GetLocationCastle(), nullptr);

  ObjectRef first;
  first.SetCastle(c);
  ObjectRef second;
  second.SetCastle(w.GetCastle(7));
  army->AddQueuedTarget(first);
  army->AddQueuedTarget(second);
  EXPECT_EQ(army->queued_targets.size(), 2u);
  army->Reset();
  EXPECT_TRUE(army->queued_targets.empty());
}

TEST_F(LinksTest, RemovingACorpsKeepsTheOtherEntries) {
  CWorldDatabase& w = world();
  daimyou* clan = w.GetDaimyou(8);
  gundan* kept = w.AllocateCorps();
  gundan* gone = w.AllocateCorps();
  gundan* removed = w.AllocateCorps();
  clan->AddCorps(kept);
  clan->AddCorps(gone);
  clan->AddCorps(removed);
  w.ReleaseCorps(gone);  // its entry turns stale
  clan->cached_castle_count = 4;
  clan->RemoveCorps(removed);
  ASSERT_EQ(clan->corps_list.size(), 2u);
  EXPECT_EQ(clan->corps_list.front().Get(), kept);
  EXPECT_EQ(clan->corps_list.back().object, gone);
  EXPECT_EQ(clan->cached_castle_count, 0);
  // A corps without a live entry changes nothing.
  clan->cached_castle_count = 4;
  clan->RemoveCorps(gone);
  EXPECT_EQ(clan->corps_list.size(), 2u);
  EXPECT_EQ(clan->cached_castle_count, 4);
}

}  // namespace
