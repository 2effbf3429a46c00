// The helpers between officers, units and castles: route starts of a unit,
// the castle reachability over the AI's query, taking an officer out of
// his unit and the corps transfer's early end.

#include <gtest/gtest.h>

#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/database/world_links.h"
#include "game/data/records/unit.h"
#include "game/data/records/unit_orders.h"
#include "tests/support/officer_world.h"

namespace {

// An AI whose castle query yields the castles a test lists, each with the
// margin it names.
class QueryAi : public WorldAiLink {
 public:
  void RunCastleQuery(castle* target, daimyou* a, daimyou* b, std::vector<castle*>& out) override {
    asked = target;
    clans[0] = a;
    clans[1] = b;
    out = yields;
  }
  int32_t ArmyMarginAroundCastle(castle* target, int32_t type) override {
    margins_asked.push_back(target);
    EXPECT_EQ(type, 0);
    return target == negative ? -1 : 5;
  }
  std::vector<castle*> yields;
  castle* negative = nullptr;
  castle* asked = nullptr;
  daimyou* clans[2] = {};
  std::vector<castle*> margins_asked;
};

class UnitOrdersTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    own_ = LedClan(10, &ownCorps_);
    enemy_ = LedClan(20, &enemyCorps_);
    ownCastle_ = CorpsCastle(1, ownCorps_);
    enemyCastle_ = CorpsCastle(2, enemyCorps_);
    here_ = District(100, ownCastle_);
    ownEnd_ = District(101, ownCastle_);
    enemyEnd_ = District(102, enemyCastle_);
    army_ = Unit(ownCorps_);
    army_->current_province = here_;
    ai_ = &WorldAi();
    SetWorldAiLink(&query_);
  }
  void TearDown() override {
    SetWorldAiLink(ai_);
    world().GetKind34(0)->Reset();
    OfficerWorldTest::TearDown();
  }

  daimyou* own_ = nullptr;
  daimyou* enemy_ = nullptr;
  gundan* ownCorps_ = nullptr;
  gundan* enemyCorps_ = nullptr;
  castle* ownCastle_ = nullptr;
  castle* enemyCastle_ = nullptr;
  province* here_ = nullptr;
  province* ownEnd_ = nullptr;
  province* enemyEnd_ = nullptr;
  unit* army_ = nullptr;
  QueryAi query_;
  WorldAiLink* ai_ = nullptr;
};

TEST_F(UnitOrdersTest, RouteStartsOnARoadSkipTheEndsOfEnemies) {
  vlib::ptr_list<province*> list;
  // Standing in the target, or the route ending there: 1, nothing listed.
  EXPECT_EQ(CollectRouteStarts(here_, list, army_), 1);
  army_->list_d.push_back(ownEnd_);
  army_->list_d.push_back(enemyEnd_);
  EXPECT_EQ(CollectRouteStarts(enemyEnd_, list, army_), 1);
  EXPECT_EQ(CollectRouteStarts(ownEnd_, list, army_), 0);  // on the route, not its end
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.begin()->value, here_);  // no road: its own district

  // On a road between a district of its own clan and one of an enemy.
  kind34* road = world().GetKind34(0);
  road->ends[0] = enemyEnd_;
  road->ends[1] = ownEnd_;
  army_->link = road;
  list.clear();
  EXPECT_EQ(CollectRouteStarts(world().GetProvince(150), list, army_), 0);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.begin()->value, ownEnd_);
  // Both ends enemy: the unit's current district only.
  road->ends[1] = enemyEnd_;
  list.clear();
  EXPECT_EQ(CollectRouteStarts(world().GetProvince(150), list, army_), 0);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.begin()->value, here_);
}

TEST_F(UnitOrdersTest, CastleReachabilityFollowsTheQueryAndTheMargins) {
  // No castle yielded: not reachable.
  EXPECT_FALSE(IsCastleReachableFor(own_, enemy_, enemyCastle_));
  EXPECT_EQ(query_.asked, enemyCastle_);
  EXPECT_EQ(query_.clans[0], own_);
  EXPECT_EQ(query_.clans[1], enemy_);

  // Castles not marked for the query (flag bit 0) or without a live corps
  // are passed over; a marked one with a negative margin ends the answer.
  castle* unowned = Castle(3, nullptr);
  unowned->flags |= 1u;
  query_.yields = {ownCastle_, unowned, enemyCastle_};
  query_.negative = enemyCastle_;
  EXPECT_TRUE(IsCastleReachableFor(own_, enemy_, enemyCastle_));
  EXPECT_TRUE(query_.margins_asked.empty());
  enemyCastle_->flags |= 1u;
  EXPECT_FALSE(IsCastleReachableFor(own_, enemy_, enemyCastle_));
  query_.negative = nullptr;
  EXPECT_TRUE((CastleReachability{own_, enemy_}(enemyCastle_)));
}

TEST_F(UnitOrdersTest, TakingOutOfAnUndeployedUnitOnlyLists) {
  bushou* officer = Retainer(11, ownCorps_);
  officer->location.SetUnit(army_);
  army_->AddOfficer(officer);
  vlib::ptr_list<bushou*> list;
  TakeOutOfUnit(list, officer);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.begin()->value, officer);
  EXPECT_EQ(army_->officers.size(), 1u);
}

TEST_F(UnitOrdersTest, AnOfficerAlreadyInTheCorpsStaysWhereHeIs) {
  bushou* officer = Retainer(11, ownCorps_);
  officer->location.SetCastle(ownCastle_);
  TransferToCorps(officer, ownCorps_, enemyCastle_);
  EXPECT_EQ(officer->location.GetCastle(), ownCastle_);
  EXPECT_EQ(officer->corps.Get(), ownCorps_);
  TransferToCorps(nullptr, ownCorps_, nullptr);
}

}  // namespace
