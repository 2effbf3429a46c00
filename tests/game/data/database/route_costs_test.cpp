// The travel cost of a route of districts already found.

#include "game/data/database/route_costs.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "tests/support/route_world.h"

namespace {

class RouteCostTest : public RouteWorldTest {
 protected:
  vlib::ptr_list<province*> Route(std::initializer_list<int32_t> districts) {
    vlib::ptr_list<province*> out;
    for (int32_t d : districts) out.push_back(District(d));
    return out;
  }
  RouteCostParams params_;
};

TEST_F(RouteCostTest, EachStepCostsItsLink) {
  Link(1, 2, 5);
  Link(2, 3, 7);
  EXPECT_EQ(RouteCost(Route({1, 2, 3}), params_, District(1), nullptr, nullptr), 12);
  EXPECT_EQ(RouteCost(Route({}), params_, District(1), nullptr, nullptr), 0);
  EXPECT_EQ(DistrictStepCost(params_, District(1), District(3)), -1) << "not linked";
  // One district: the step from the start to it.
  EXPECT_EQ(RouteCost(Route({2}), params_, District(1), nullptr, nullptr), 5);
}

// The callback replaces the total after the start and after each
// district; an unlinked step adds nothing and the walk goes on from there.
TEST_F(RouteCostTest, TheCallbackKeepsTheTotalAndAnUnlinkedStepAddsNothing) {
  Link(1, 2, 5);
  Link(3, 4, 2);
  std::vector<int32_t> seen;
  RouteCostCallback plusTen = [&seen](province* d, int32_t total) {
    seen.push_back(d->GetIndex());
    return total + 10;
  };
  EXPECT_EQ(RouteCost(Route({1, 2, 3, 4}), params_, District(1), nullptr, plusTen), 10 + 5 + 10 + 10 + 2 + 10);
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 4}));
  // A route of one district that is the start costs the start's value.
  EXPECT_EQ(RouteCost(Route({1}), params_, District(1), nullptr, plusTen), 10);
}

// A unit under way enters its first district from its point on the link.
TEST_F(RouteCostTest, AUnitUnderWayPaysTheRestOfItsLink) {
  Link(1, 2, 20);
  Link(2, 3, 7);
  unit* army = Unit(nullptr);
  army->link = District(1)->GetEdge(District(1)->edges.begin()).link;
  army->current_province = District(1);
  army->progress = 0.75f;
  EXPECT_EQ(RouteCost(Route({2, 3}), params_, District(1), army, nullptr), 5 + 7);
  EXPECT_EQ(RouteCost(Route({2}), params_, District(1), army, nullptr), 5);
}

}  // namespace
