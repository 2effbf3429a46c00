// The district and old-province route graphs: which districts a query may
// enter, what entering costs, and the old provinces' step counts.

#include <gtest/gtest.h>

#include <vector>

#include "game/data/database/record_index.h"
#include "game/data/database/route_search.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province.h"
#include "game/data/records/record_services.h"
#include "game/data/records/unit.h"
#include "tests/support/route_world.h"

namespace {

class RouteGraphTest : public RouteWorldTest {
 protected:
  ProvinceRouteGraph& Graph() { return *GetProvinceRouteGraph(); }
  // The unsigned cost of a search, -1 when it found no route (its list
  // is released then; a route beyond the signed answer keeps one).
  int64_t Cost(int32_t from, int32_t to) {
    RouteList route;
    Graph().Search(from, to, route, false);
    const bool reached = Graph().Paths().Count(route.id) > 0;
    Graph().ReleaseList(route);
    return reached ? static_cast<int64_t>(Graph().LastCost()) : -1;
  }
  static WeakRef<unit> Ref(unit* u) {
    WeakRef<unit> ref;
    ref.Set(u);
    return ref;
  }
};

// A district of the start list (blocked) is entered only as the goal; the
// other blocked districts stay closed to the routes through them.
TEST_F(RouteGraphTest, ABlockedDistrictIsEnteredOnlyAsTheGoal) {
  // 1 - 2 - 3 costs 2 through 2; the way round 1 - 4 - 3 costs 20.
  Link(1, 2, 1);
  Link(2, 3, 1);
  Link(1, 4, 10);
  Link(4, 3, 10);
  const std::vector<province*> blocked = {District(1), District(2)};
  ProvinceRouteGraph::Query query;
  query.blocked = &blocked;
  Graph().SetQuery(query);
  EXPECT_EQ(Cost(1, 3), 20) << "the blocked 2 is not passed";
  EXPECT_EQ(Cost(3, 2), 1) << "the blocked 2 as the goal";
  EXPECT_EQ(Cost(3, 1), 20) << "the blocked start as the goal, not over the blocked 2";
  Graph().ClearQuery();
  EXPECT_EQ(Cost(1, 3), 2);
}

// The toll enters parameter 16 before a costly district's cost is taken
// four times: (10 x 125 / 100) x 4 = 48, not 10 x 4 x 125 / 100 = 50.
TEST_F(RouteGraphTest, TheTollEntersBeforeTheFourfoldCost) {
  gundan* ownCorps = nullptr;
  gundan* otherCorps = nullptr;
  daimyou* own = LedClan(100, &ownCorps);
  LedClan(101, &otherCorps);
  castle* theirs = OwnedCastle(3, otherCorps);
  Link(1, 2, 10);
  District(2)->controlling_castle = theirs;
  const std::vector<province*> costly = {District(2)};
  ProvinceRouteGraph::Query query;
  query.own_clan = own;
  query.toll = true;
  query.costly = &costly;
  Graph().SetQuery(query);
  EXPECT_EQ(Graph().IsToll(District(2)), 1);
  EXPECT_EQ(Cost(1, 2), 48);
  // The target castle's clan and the own clan take no toll.
  query.target_castle = theirs;
  Graph().SetQuery(query);
  EXPECT_EQ(Graph().IsToll(District(2)), 0);
  EXPECT_EQ(Cost(1, 2), 40);
  query.target_castle = nullptr;
  query.costly = nullptr;
  query.toll = false;
  Graph().SetQuery(query);
  EXPECT_EQ(Cost(1, 2), 10);
}

// Route costs add up unsigned and stop at 4,294,967,295.
TEST_F(RouteGraphTest, CostsAreHeldAtTheLargestUnsignedValue) {
  Link(1, 2, 2000000000);
  Link(2, 3, 2000000000);
  Link(3, 4, 2000000000);
  EXPECT_EQ(Cost(1, 3), 4000000000LL);
  const std::vector<province*> costly = {District(2), District(3)};
  ProvinceRouteGraph::Query query;
  query.costly = &costly;
  Graph().SetQuery(query);
  EXPECT_EQ(Cost(1, 2), 4294967295LL) << "2,000,000,000 x 4";
  EXPECT_EQ(Cost(1, 4), 4294967295LL) << "the sum held too";
  RouteList route;
  EXPECT_EQ(Graph().Search(1, 4, route, false), -1) << "beyond the signed answer";
  EXPECT_EQ(Graph().LastCost(), 4294967295u);
  Graph().ReleaseList(route);
}

// A district's edge walk ends at its first entry without a district; a cut
// link is passed over but keeps its place among the edge values.
TEST_F(RouteGraphTest, TheEdgeWalkStopsAtAnEntryWithoutADistrict) {
  kind34* cut = Link(1, 2, 7);
  Link(1, 3, 3);
  cut->flags = 1;
  EXPECT_EQ(Cost(1, 2), -1) << "the cut link";
  EXPECT_EQ(Cost(1, 3), 3) << "the value of the second edge, not the first";
  District(1)->AddEdge(ProvinceEdge{nullptr, 1, nullptr});
  Link(1, 4, 1);
  EXPECT_EQ(Cost(1, 4), -1) << "the edge after the empty entry is not walked";
  EXPECT_EQ(Cost(4, 1), 1) << "the other way round the edge is 4's own";
  // An edge without a link record is not a road.
  District(5)->AddEdge(ProvinceEdge{District(6), 1, nullptr});
  EXPECT_EQ(Cost(5, 6), -1);
}

// Without a clan for the hostility tests every district but the blocked
// ones is entered, whatever the filters; with one, hostile castles, units
// and ground stop the route.
TEST_F(RouteGraphTest, HostileCastlesUnitsAndGroundBlock) {
  gundan* ownCorps = nullptr;
  gundan* enemyCorps = nullptr;
  gundan* secondCorps = nullptr;
  daimyou* own = LedClan(100, &ownCorps);
  daimyou* enemy = LedClan(101, &enemyCorps);
  daimyou* second = LedClan(102, &secondCorps);
  castle* enemyCastle = OwnedCastle(3, enemyCorps);
  castle* ownCastle = OwnedCastle(4, ownCorps);
  // 1 - 2 - 3 (cost 2) through the enemy castle's district 2; round by 4
  // and 5 (cost 30).
  Link(1, 2, 1);
  Link(2, 3, 1);
  Link(1, 4, 10);
  Link(4, 5, 10);
  Link(5, 3, 10);
  for (int32_t d : {1, 3, 4, 5}) District(d)->controlling_castle = District(d)->home_castle = ownCastle;
  District(2)->castle_here = enemyCastle;
  District(2)->controlling_castle = District(2)->home_castle = enemyCastle;
  RouteClanSet friendly;
  friendly.set(static_cast<size_t>(IndexOf(own)));
  ProvinceRouteGraph::Query query;
  query.own_clan = own;
  query.friendly = &friendly;
  Graph().SetQuery(query);
  const uint32_t all = ProvinceRouteGraph::kCastleTest | ProvinceRouteGraph::kUnitTest | ProvinceRouteGraph::kTerritory;
  Graph().SetParameters(all, nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(Cost(1, 3), 2) << "no clan for the tests";

  Graph().SetParameters(ProvinceRouteGraph::kCastleTest, nullptr, own, nullptr, nullptr, 0);
  EXPECT_EQ(Cost(1, 3), 30) << "the enemy castle";
  EXPECT_EQ(Cost(1, 2), 1) << "the castle as the goal";
  query.second_clan = enemy;
  Graph().SetQuery(query);
  EXPECT_EQ(Cost(1, 3), 2) << "the second clan's castle never blocks";
  query.second_clan = nullptr;
  Graph().SetQuery(query);

  Graph().SetParameters(ProvinceRouteGraph::kTerritory, nullptr, own, nullptr, nullptr, 0);
  EXPECT_EQ(Cost(1, 3), 30) << "hostile ground";
  const std::vector<province*> nearTarget = {District(2)};
  query.near_target = &nearTarget;
  query.target_castle = enemyCastle;
  Graph().SetQuery(query);
  EXPECT_EQ(Cost(1, 3), 30) << "the target's neighbour still has a hostile castle standing";
  query.near_target = nullptr;
  query.target_castle = nullptr;
  Graph().SetQuery(query);

  // Units: an enemy army in 2 (now the own clan's ground without a castle).
  District(2)->castle_here = nullptr;
  District(2)->controlling_castle = District(2)->home_castle = ownCastle;
  unit* army = Unit(enemyCorps);
  District(2)->armies_here.push_back(Ref(army));
  Graph().SetParameters(ProvinceRouteGraph::kUnitTest, nullptr, own, nullptr, nullptr, 0);
  EXPECT_EQ(Cost(1, 3), 30) << "an enemy army";
  query.second_clan = enemy;
  Graph().SetQuery(query);
  EXPECT_EQ(Cost(1, 3), 2) << "the second clan's armies never block";
  query.second_clan = second;
  Graph().SetQuery(query);
  District(4)->armies_here.push_back(Ref(Unit(ownCorps)));
  EXPECT_EQ(Cost(1, 3), -1) << "an army of the own clan blocks too";
}

// The old provinces: every step costs 1; the route query lists every old
// province reached, nearest first, with its steps.
TEST_F(RouteGraphTest, OldProvincesStepByStep) {
  CWorldDatabase& w = world();
  kuni* k[4];
  for (int32_t i = 0; i < 4; ++i) k[i] = w.kuni_table[i];
  auto join = [](kuni* a, kuni* b) {
    a->neighbours.push_back(b);
    b->neighbours.push_back(a);
  };
  join(k[0], k[1]);
  join(k[1], k[2]);
  join(k[2], k[3]);
  join(k[0], k[2]);
  std::vector<KuniRoute> routes;
  QueryKuniRoutes(k[0], 3, routes);
  ASSERT_EQ(routes.size(), 3u);
  EXPECT_EQ(routes[0].other, k[1]);
  EXPECT_EQ(routes[0].value, 1);
  EXPECT_EQ(routes[1].other, k[2]);
  EXPECT_EQ(routes[1].value, 1);
  EXPECT_EQ(routes[2].other, k[3]);
  EXPECT_EQ(routes[2].value, 2);
  EXPECT_EQ(KuniRouteSteps(k[0], k[3]), 3) << "the objects on the route";
  for (kuni* each : k) each->neighbours.clear();
}

TEST(RoutePlanRequestTest, SetCopiesTheListAndClearEmptiesIt) {
  RoutePlanRequest request;
  std::vector<province*> list = {nullptr, nullptr};
  request.Set(2, list, 7, 9);
  list.clear();
  EXPECT_EQ(request.provinces.size(), 2u);
  EXPECT_EQ(request.mode, 2);
  EXPECT_EQ(request.values[1], 9);
  request.Clear();
  EXPECT_TRUE(request.provinces.empty());
  EXPECT_EQ(request.mode, 0);
  EXPECT_EQ(request.values[0], 0);
}

}  // namespace
