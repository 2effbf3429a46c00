// Districts without a castle besieged and taken: the hold worn down by
// parameter 107, the capture at hold 0, the counted mark, the full order
// stack, the defenders' strike; a district changing clan clears the plots
// aimed at it; the old provinces within a number of steps and the days
// along a path of districts.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/fief_holders.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/province.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/unit.h"
#include "game/rules/district_siege.h"
#include "game/rules/route_measures.h"
#include "game/rules/unit_orders_run.h"
#include "tests/support/scoped_evaluator.h"
#include "tests/support/test_world.h"

namespace {

class Params : public ScriptParamEvaluator {
 public:
  int32_t Evaluate(int32_t n, const ScriptParamArg (&args)[kScriptParamArgCount]) override {
    asked[n].push_back(args[0].value);
    auto rule = rules.find(n);
    if (rule != rules.end()) return rule->second(args);
    auto found = fixed.find(n);
    return found != fixed.end() ? found->second : 0;
  }
  std::map<int32_t, int32_t> fixed;
  std::map<int32_t, std::function<int32_t(const ScriptParamArg*)>> rules;
  std::map<int32_t, std::vector<int32_t>> asked;
};

class DistrictSiegeTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    owner_ = LedClan(100, &ownerCorps_);
    enemy_ = LedClan(200, &enemyCorps_);
    home_ = OwnedCastle(3, ownerCorps_);
    base_ = OwnedCastle(5, enemyCorps_);
    district_ = District(40, home_);
    home_->AddProvince(district_);
    district_->rating = 500;
    play().current_date = GameDate(1560, 3, 1, 0);
  }
  // An enemy army at rest in the district besieging it, with the troops.
  unit* Besieger(int32_t troops, int32_t type = UnitOrder::ClaimDistrict) {
    unit* army = Unit(enemyCorps_);
    army->serial = 7;
    army->actor_value = troops;
    army->current_province = district_;
    WeakRef<unit> ref;
    ref.Set(army);
    district_->armies_here.push_back(ref);
    ObjectRef target;
    target.SetProvince(district_);
    UnitOrderStack::Push(army, type, &target);
    return army;
  }
  static void Ally(unit* leader, unit* other) {
    WeakRef<unit> ref;
    ref.Set(other);
    leader->visited.push_back(ref);
  }

  Params params_;
  ScopedEvaluator scoped_{&params_};
  daimyou *owner_ = nullptr, *enemy_ = nullptr;
  gundan *ownerCorps_ = nullptr, *enemyCorps_ = nullptr;
  castle *home_ = nullptr, *base_ = nullptr;
  province* district_ = nullptr;
};

// The hold drops by parameter 107 of the counted besiegers' troops and
// stays within 0..1000; at 0 the district goes to the besiegers' castle
// and its hold is 1000 again.
TEST_F(DistrictSiegeTest, TheHoldDropsByParameter107AndAt0TheDistrictIsTaken) {
  params_.rules[107] = [](const ScriptParamArg* a) { return a[0].value / 10; };
  unit* leader = Besieger(2000);
  Ally(leader, Besieger(1000));
  EXPECT_EQ(ResolveDistrictSiege(district_, leader), 1);
  EXPECT_EQ(params_.asked[107], std::vector<int32_t>{3000});
  EXPECT_EQ(district_->rating, 200);
  EXPECT_EQ(district_->controlling_castle, home_);
  // A negative damage counts as 0.
  params_.rules[107] = [](const ScriptParamArg*) { return -50; };
  leader->flags = 0;
  for (const WeakRef<unit>& r : leader->visited) r.Get()->flags = 0;
  ResolveDistrictSiege(district_, leader);
  EXPECT_EQ(district_->rating, 200);
  params_.rules[107] = [](const ScriptParamArg*) { return 300; };
  leader->flags = 0;
  for (const WeakRef<unit>& r : leader->visited) r.Get()->flags = 0;
  ResolveDistrictSiege(district_, leader);
  EXPECT_EQ(district_->controlling_castle, base_);
  EXPECT_EQ(district_->rating, 1000);
  EXPECT_NE(UnitOrderStack::TopType(leader), UnitOrder::ClaimDistrict) << "the order is done";
}

// A unit counted in one step is not counted again in the next, even as
// the leader of its own step.
TEST_F(DistrictSiegeTest, TheCountedMarkPreventsDoubleCounting) {
  params_.fixed[107] = 1;
  unit* a = Besieger(2000);
  unit* b = Besieger(1000);
  Ally(a, b);
  Ally(b, a);
  ResolveDistrictSiege(district_, a);
  ResolveDistrictSiege(district_, b);
  EXPECT_EQ(params_.asked[107], (std::vector<int32_t>{3000, 0}));
}

// An ally at rest in the district with other orders joins: it gets a
// besieging order unless its eight order slots are used, when it joins
// without one.
TEST_F(DistrictSiegeTest, AnAllyWithAFullOrderStackJoinsWithoutANewSlot) {
  params_.fixed[107] = 1;
  unit* leader = Besieger(100);
  unit* idle = Besieger(10, UnitOrder::Hold);
  unit* full = Besieger(1, UnitOrder::Hold);
  for (int32_t i = 0; i < 8; ++i) UnitOrderStack::Push(full, UnitOrder::Hold, nullptr);
  ASSERT_EQ(UnitOrderStack::Top(full), 7);
  Ally(leader, idle);
  Ally(leader, full);
  ResolveDistrictSiege(district_, leader);
  EXPECT_EQ(params_.asked[107], std::vector<int32_t>{111});
  EXPECT_EQ(UnitOrderStack::TopType(idle), UnitOrder::ClaimDistrict);
  EXPECT_EQ(UnitOrderStack::TopType(full), UnitOrder::Hold);
}

// The defenders strike only with the district's works above 0; a loss
// beyond a unit's troops leaves it at 0 and it is dissolved.
TEST_F(DistrictSiegeTest, DefendersStrikeBackOnlyWithTheirWorks) {
  unit* a = Besieger(500);
  params_.fixed[980] = 800;
  DefendersStrikeBack(district_, {a});
  EXPECT_EQ(a->actor_value, 500) << "no works, no losses";
  EXPECT_TRUE(params_.asked[980].empty());
}

// ---- Control change ----

// A neighbour's plot (type 2) aimed at a district that changes clan
// disappears, and so does the home castle's lord's order on it; a
// hand-over between corps of one clan changes nothing.
TEST_F(DistrictSiegeTest, AControlChangeClearsTheNeighboursPlotsOnIt) {
  province* neighbour = District(41, home_);
  district_->AddEdge(ProvinceEdge{neighbour, 1, nullptr});
  neighbour->AddEdge(ProvinceEdge{district_, 1, nullptr});
  neighbour->task_types[1] = 2;
  neighbour->task_targets[1] = 40;
  neighbour->task_types[2] = 7;
  neighbour->task_targets[2] = 41;  // aimed elsewhere
  district_->state_flags = 1u << 7 | 1u << 8 | 1u << 5;
  gundan* second = Corps(owner_, Retainer(101, ownerCorps_));
  OnCorpsChange(district_, ownerCorps_, second, 0);
  EXPECT_EQ(neighbour->task_types[1], 2) << "same clan";
  EXPECT_EQ(district_->state_flags, 1u << 7 | 1u << 8 | 1u << 5);
  // The home castle's lord's order on the district goes with it.
  world().GetLordsOrder(4)->id = 0;  // a valid order type
  world().GetLordsOrder(4)->value1 = 100;
  home_->lords_order_slots[2].target = district_;
  home_->lords_order_slots[2].order_type = 4;
  home_->lords_order_slots[3].target = neighbour;
  home_->lords_order_slots[3].order_type = 4;
  MoveToCastle(district_, base_, 0, nullptr, 1);
  EXPECT_FALSE(home_->lords_order_slots[2].IsSet());
  EXPECT_TRUE(home_->lords_order_slots[3].IsSet());
  EXPECT_EQ(neighbour->task_types[1], -1);
  EXPECT_EQ(neighbour->task_targets[1], -1);
  EXPECT_EQ(neighbour->task_types[2], 7);
  EXPECT_EQ(district_->state_flags, 0u);
  district_->edges.clear();
  neighbour->edges.clear();
}

// ---- Routes ----

TEST_F(DistrictSiegeTest, OldProvincesWithinStepsInNeighbourOrder) {
  kuni* k[4];
  for (int32_t i = 0; i < 4; ++i) k[i] = world().kuni_table[i];
  k[0]->neighbours.push_back(k[2]);
  k[0]->neighbours.push_back(k[1]);
  k[1]->neighbours.push_back(k[0]);
  k[1]->neighbours.push_back(k[3]);
  k[2]->neighbours.push_back(k[0]);
  k[3]->neighbours.push_back(k[1]);
  std::vector<std::pair<kuni*, int32_t>> out;
  CollectWithin(k[0], out, 0);
  EXPECT_EQ(out, (std::vector<std::pair<kuni*, int32_t>>{{k[0], 0}}));
  CollectWithin(k[0], out, 1);
  EXPECT_EQ(out, (std::vector<std::pair<kuni*, int32_t>>{{k[0], 0}, {k[2], 1}, {k[1], 1}}));
  CollectWithin(k[0], out, 9);
  EXPECT_EQ(out, (std::vector<std::pair<kuni*, int32_t>>{{k[0], 0}, {k[2], 1}, {k[1], 1}, {k[3], 2}}));
  for (kuni* x : k) x->neighbours.clear();
}

// Days are the path's cost over the clan's march speed, rounded up; a path
// whose from-district is its last costs nothing; a speed of 0 gives 0.
TEST_F(DistrictSiegeTest, DaysAlongAPathOfDistricts) {
  params_.rules[16] = [](const ScriptParamArg* a) { return a[0].value; };  // the route value
  params_.fixed[14] = 10;
  province* a = District(50, home_);
  province* b = District(51, home_);
  province* c = District(52, home_);
  a->AddEdge(ProvinceEdge{b, 25, nullptr});
  b->AddEdge(ProvinceEdge{c, 30, nullptr});
  DistrictPath path;
  for (province* p : {a, b, c}) path.push_back(p);
  EXPECT_EQ(PathTravelDays(owner_, path, a, c), 6);
  EXPECT_EQ(PathTravelDays(owner_, path, b, c), 3);
  EXPECT_EQ(PathTravelDays(owner_, path, c, c), 0);
  EXPECT_EQ(PathCostFrom(path, nullptr, c, nullptr, nullptr), 0);
  EXPECT_EQ(PathTravelDays(owner_, DistrictPath(), a, c), 0);
  params_.fixed[14] = 0;
  EXPECT_EQ(PathTravelDays(owner_, path, a, c), 0);
  for (province* p : {a, b, c}) p->edges.clear();
}

}  // namespace
