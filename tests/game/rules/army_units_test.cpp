// Armies on the map: creation from a castle, marching along a road in
// their own hours, the hourly order run, disbanding at home and the daily
// supply; on two castles of one clan whose districts a road joins.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/data/database/record_index.h"
#include "game/data/database/road_course.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_lookups.h"
#include "game/data/database/route_search.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/province.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/rules/army_screen_link.h"
#include "game/rules/clock_world_steps.h"
#include "game/rules/engagements.h"
#include "game/rules/unit_checks.h"
#include "game/data/records/tribe_fields.h"
#include "game/rules/record_accessors.h"
#include "game/rules/road_geometry.h"
#include "game/rules/strategy_rules.h"
#include "game/rules/unit_lifecycle.h"
#include "game/rules/unit_movement.h"
#include "game/rules/unit_orders_run.h"
#include "game/rules/unit_place_queries.h"
#include "game/rules/unit_position.h"
#include "tests/support/district_world.h"

namespace {

using district_test::DistrictWorldTest;
using district_test::Recorder;

// The map of the fixture: one world unit to the map cell, and its roads.
struct RoadMap : district_test::RoadMapRecorder {
  std::vector<int32_t> talks;
  void ShowTalk(bushou*, const char16_t*, int32_t talkId) override { talks.push_back(talkId); }
};

// The screens' side of the army rules: a planning screen picking units,
// and the units the unit panel dropped.
struct ArmyScreens : ArmyScreenLink {
  bool selecting = false;
  std::vector<unit*> dropped;
  bool IsPlanningSelecting() override { return selecting; }
  void DropFromUnitPanel(unit* army) override { dropped.push_back(army); }
};

class ArmyUnitTest : public DistrictWorldTest {
 protected:
  static constexpr int32_t kHome = 40;
  static constexpr int32_t kOther = 41;

  void SetUp() override {
    DistrictWorldTest::SetUp();
    SetWorldMapLink(&map_);
    Expr(16, "max(arg(0), 1)");
    Param(2967, 1);
    Param(2968, 1);
    Param(14, 1);
    Param(15, 2400);  // a whole road an hour
    Param(887, 4);
    Param(884, 8);
    Param(867, 5);
    other_ = OwnedCastle(1, corps_);
    Seat(home_, kHome, 100, 100);
    Seat(other_, kOther, 200, 100);
    Road(kHome, kOther, {{100, 100}, {150, 100}, {200, 100}});
    SetArmyScreenLink(&screens_);
  }
  void TearDown() override {
    SetArmyScreenLink(nullptr);
    for (int32_t d : {kHome, kOther}) {
      for (WeakRef<unit>& slot : world().GetProvince(d)->unit_slots) slot.Clear();
      province* p = world().GetProvince(d);
      p->edges.clear();
      p->armies_here.clear();
      p->castle_here = nullptr;
    }
    for (int32_t i = 0; i < links_; ++i) world().kind34_table[i]->Reset();
    GetProvinceRouteGraph()->ClearQuery();
    GetProvinceRouteGraph()->Reset();
    DistrictWorldTest::TearDown();
  }
  // The castle stands in district d at the map cell (x, y).
  province* Seat(castle* c, int32_t d, int32_t x, int32_t y) {
    province* p = Ruled(d, c);
    p->grid_cell[0] = x;
    p->grid_cell[1] = y;
    p->castle_here = c;
    c->province_index = static_cast<int16_t>(d);
    c->map_location = MapCell{x, y};
    return p;
  }
  void Road(int32_t a, int32_t b, std::vector<std::pair<float, float>> points) {
    RoadSegment road;
    road.from = a;
    road.to = b;
    for (const auto& [x, z] : points) road.points.push_back(RoadPoint{x, z, a});
    for (size_t i = 1; i < road.points.size(); ++i) {
      road.length += std::hypot(road.points[i].x - road.points[i - 1].x, road.points[i].z - road.points[i - 1].z);
    }
    map_.roads.push_back(road);
    kind34* link = world().kind34_table[links_++];
    province* pa = world().GetProvince(a);
    province* pb = world().GetProvince(b);
    link->ends[0] = pa;
    link->ends[1] = pb;
    pa->AddEdge(ProvinceEdge{pb, road.GetRouteValue(), link});
    pb->AddEdge(ProvinceEdge{pa, road.GetRouteValue(), link});
  }
  // An army of the clan's corps leaving the home castle for the target.
  unit* Army(int32_t troops, int32_t ownFood, int32_t lordFood, const ObjectRef& goal) {
    ArmyComposition comp;
    comp.troops = troops;
    comp.own_food = ownFood;
    comp.lord_food = lordFood;
    comp.officers.push_back(clan_->lord);
    ObjectRef origin;
    origin.SetCastle(home_);
    ObjectRef target = goal;
    return CreateArmyUnit(corps_, origin, &comp, target, nullptr, nullptr, nullptr);
  }
  ObjectRef CastleRef(castle* c) {
    ObjectRef r;
    r.SetCastle(c);
    return r;
  }
  ObjectRef DistrictRef(int32_t d) {
    ObjectRef r;
    r.SetProvince(world().GetProvince(d));
    return r;
  }
  void AtHour(int32_t hour) { play().hour_counter = static_cast<uint8_t>(hour); }

  // An army of the clan standing in district d with the officer.
  unit* StandingArmy(gundan* corps, int32_t d, bushou* officer, int32_t troops) {
    unit* u = world().AllocateUnit();
    u->state_flags |= 1u;
    u->owner.Set(corps);
    UnitTroops(*u) = troops;
    if (officer != nullptr) {
      u->AddOfficer(officer);
      officer->SetLocationUnit(u);
    }
    province* p = world().GetProvince(d);
    MoveToDistrict(u, p);
    u->cell[0] = p->grid_cell[0];
    u->cell[1] = p->grid_cell[1];
    RegroupStack(u);
    return u;
  }

  RoadMap map_;
  ArmyScreens screens_;
  castle* other_ = nullptr;
  int32_t links_ = 0;
};

// ---- Creation ----

TEST_F(ArmyUnitTest, CreationTakesTroopsAndFoodFromTheCastleWithinTheirLimits) {
  home_->soldiers = 500'000;
  home_->stock = 1'000'000;
  unit* u = Army(600'000, 60'000, 120, CastleRef(other_));
  ASSERT_NE(u, nullptr);
  EXPECT_TRUE(IsValidUnit(u));
  EXPECT_EQ(UnitTroops(*u), 500'000);
  EXPECT_EQ(UnitTroopMax(*u), 500'000u);
  EXPECT_EQ(UnitOwnFood(*u), 0) << "own food above 50,000 is not taken";
  EXPECT_EQ(UnitLordFood(*u), 120);
  EXPECT_EQ(home_->soldiers, 0u);
  EXPECT_EQ(home_->stock, 1'000'000 - 500'000 * 120 / 120);
  EXPECT_EQ(u->current_province, world().GetProvince(kHome));
  EXPECT_TRUE(IsInDistrict(u));
  EXPECT_EQ(u->target.GetCastle(), other_);
  EXPECT_EQ(clan_->lord->location.GetUnit(), u);
  EXPECT_EQ(UnitLeaderOverride(*u), corps_);
}

TEST_F(ArmyUnitTest, TroopsTimesFoodIsTakenInSixtyFourBits) {
  home_->soldiers = 500'000;
  home_->stock = 1'000'000;
  // 500,000 x 50,000 passes 32 bits: the castle's food runs out, no wrap.
  unit* u = Army(500'000, 0, 50'000, CastleRef(other_));
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(home_->stock, 0);
}

TEST_F(ArmyUnitTest, AnArmyLargerThanTheGarrisonTakesTheGarrison) {
  home_->soldiers = 1000;
  unit* u = Army(5000, 0, 0, CastleRef(other_));
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(UnitTroops(*u), 1000);
  EXPECT_EQ(UnitTroopMax(*u), 1000u);
  EXPECT_EQ(home_->soldiers, 0u);
}

TEST_F(ArmyUnitTest, DirectionIsNormalisedToTheTarget) {
  struct Case {
    MapCell target;
    int32_t x;
    int32_t y;
  };
  const Case cases[] = {
      {{200, 100}, 32768, 0},
      {{103, 104}, 19660, 26214},
      {{100, 100}, 32768, 0},  // start = end
      {{100, 40}, 0, -32768},
  };
  for (const Case& c : cases) {
    other_->map_location = c.target;
    home_->soldiers = 1000;
    unit* u = Army(100, 0, 0, CastleRef(other_));
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->direction[0], c.x) << c.target.x << "," << c.target.y;
    EXPECT_EQ(u->direction[1], c.y) << c.target.x << "," << c.target.y;
    TakeUnitOffMap(u);
  }
}

TEST_F(ArmyUnitTest, NoOriginCastleOrNoFreeSlotGivesNoArmy) {
  ArmyComposition comp;
  comp.troops = 10;
  ObjectRef origin;
  ObjectRef target = CastleRef(other_);
  EXPECT_EQ(CreateArmyUnit(corps_, origin, &comp, target, nullptr, nullptr, nullptr), nullptr);
  EXPECT_TRUE(target.IsNull()) << "both references are cleared";
  for (int32_t i = 0; i < unit::kCapacity; ++i) ASSERT_NE(world().AllocateUnit(), nullptr);
  EXPECT_EQ(Army(10, 0, 0, CastleRef(other_)), nullptr);
}

// ---- Roads ----

TEST_F(ArmyUnitTest, RoadPointsAndEndDirections) {
  const RoadPath path = RoadPathBetween(world().GetProvince(kHome), world().GetProvince(kOther));
  ASSERT_NE(path.road, nullptr);
  EXPECT_FLOAT_EQ(path.Length(), 100.0f);
  RoadPlace p = RoadPointAt(path, 75.0f);
  EXPECT_EQ(p.cell.x, 175);
  EXPECT_EQ(p.direction[0], 32768);
  p = RoadPointAt(path, 500.0f);  // past the end: the end point and heading
  EXPECT_EQ(p.cell.x, 200);
  const RoadPath back = RoadPathBetween(world().GetProvince(kOther), world().GetProvince(kHome));
  p = RoadPointAt(back, 25.0f);
  EXPECT_EQ(p.cell.x, 175);
  EXPECT_EQ(p.direction[0], -32768);
  RoadPath single;
  RoadSegment one;
  one.points.push_back(RoadPoint{1, 1, 0});
  single.road = &one;
  p = RoadPointAt(single, 0.0f);
  EXPECT_EQ(p.cell.x, -1) << "a road of one point gives no position";
  one.points.push_back(RoadPoint{1, 1, 0});
  int32_t dir[2];
  RoadEndDirection(single, dir);
  EXPECT_EQ(dir[0], 32768) << "a zero-length last segment";
}

// ---- Orders ----

TEST_F(ArmyUnitTest, GoToMovesOnlyInItsOwnHoursAndArrives) {
  Param(2967, 4);
  home_->soldiers = 1000;
  unit* u = Army(500, 0, 0, DistrictRef(kOther));
  ASSERT_NE(u, nullptr);
  const ObjectRef goal = DistrictRef(kOther);
  UnitOrderStack::Push(u, UnitOrder::GoTo, &goal);
  // District 40: 40 mod 4 = 0, so hours 1-3 leave it where it stands.
  for (int32_t hour : {1, 2, 3}) {
    AtHour(hour);
    RunUnitOrdersNow(u);
    EXPECT_EQ(u->current_province, world().GetProvince(kHome)) << hour;
    EXPECT_TRUE(IsInDistrict(u));
  }
  AtHour(4);
  RunUnitOrdersNow(u);
  EXPECT_EQ(u->current_province, world().GetProvince(kOther));
  EXPECT_TRUE(IsInDistrict(u));
  EXPECT_EQ(u->cell[0], 200);
  // Arrived: the leg and the GoTo are dropped in its next turn (41 mod 4).
  AtHour(5);
  RunUnitOrdersNow(u);
  EXPECT_EQ(UnitOrderStack::TopType(u), UnitOrder::Idle);
}

TEST_F(ArmyUnitTest, HalfwayTheArmyStandsOnTheRoad) {
  Param(15, 1200);  // 50 world units an hour
  home_->soldiers = 1000;
  unit* u = Army(500, 0, 0, DistrictRef(kOther));
  const ObjectRef goal = DistrictRef(kOther);
  UnitOrderStack::Push(u, UnitOrder::GoTo, &goal);
  AtHour(0);
  RunUnitOrdersNow(u);
  EXPECT_FALSE(IsInDistrict(u));
  EXPECT_TRUE(IsRoadStateComplete(u));
  EXPECT_EQ(u->cell[0], 150);
  EXPECT_FLOAT_EQ(u->road_distance, 50.0f);
  EXPECT_FLOAT_EQ(u->progress, 0.5f);
  EXPECT_EQ(GetLocationIndex(u), IndexOf(u->link));
  RunUnitOrdersNow(u);
  EXPECT_TRUE(IsInDistrict(u));
  EXPECT_EQ(u->current_province, world().GetProvince(kOther));
}

TEST_F(ArmyUnitTest, TheRoadPositionIsRebuiltFromTheStoredLinkAndProgress) {
  Param(15, 1200);  // 50 world units an hour
  home_->soldiers = 1000;
  unit* u = Army(500, 0, 0, DistrictRef(kOther));
  const ObjectRef goal = DistrictRef(kOther);
  UnitOrderStack::Push(u, UnitOrder::GoTo, &goal);
  AtHour(0);
  for (int32_t i = 0; i < 4; ++i) RunUnitOrdersNow(u);
  ASSERT_EQ(u->current_province, world().GetProvince(kOther));
  // Back toward district 40, 30 of the 100 covered from 41.
  const ObjectRef back = DistrictRef(kHome);
  UnitOrderStack::Push(u, UnitOrder::GoTo, &back);
  RunUnitOrdersNow(u);
  ASSERT_FALSE(IsInDistrict(u));
  SetRoadState(u, u->link, u->road_from, u->road_toward, 30.0f, 0.3f);
  ASSERT_EQ(u->road_from, world().GetProvince(kOther));
  // The save keeps the link and the progress from its lower-numbered end.
  const float stored = u->progress;
  EXPECT_FLOAT_EQ(stored, 0.7f);
  u->road_from = u->road_toward = nullptr;
  u->road_distance = 0;
  u->cell[0] = u->cell[1] = 0;
  u->direction[0] = u->direction[1] = 0;
  RefreshUnitMovement(u);
  EXPECT_EQ(u->road_from, world().GetProvince(kOther));
  EXPECT_EQ(u->road_toward, world().GetProvince(kHome));
  EXPECT_FLOAT_EQ(u->road_distance, 30.0f);
  EXPECT_EQ(u->cell[0], 170);
  EXPECT_FALSE(IsInDistrict(u));
  // The heading is not saved: on a road it comes back from the road.
  EXPECT_EQ(u->direction[0], -32768);
  EXPECT_EQ(u->direction[1], 0);
  // Without a road link the unit stands at its district's cell.
  u->link = nullptr;
  RefreshUnitMovement(u);
  EXPECT_TRUE(IsInDistrict(u));
  EXPECT_EQ(u->cell[0], 200);
}

TEST_F(ArmyUnitTest, EnterAndDisbandGivesTroopsAndFoodBack) {
  province* fief = world().GetProvince(kHome);
  fief->soldiers = 300;
  clan_->lord->fief_list.push_back(fief);
  home_->soldiers = 1000;
  home_->stock = 10'000;
  unit* u = Army(600, 0, 240, DistrictRef(kOther));
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(home_->soldiers, 400u);
  EXPECT_EQ(home_->stock, 10'000 - 600 * 240 / 120);
  EXPECT_EQ(fief->assigned_unit, u) << "the fief's soldiers are drafted";
  EXPECT_EQ(fief->committed_soldiers, 300);
  const ObjectRef goal = DistrictRef(kOther);
  UnitOrderStack::Push(u, UnitOrder::GoTo, &goal);
  AtHour(0);
  RunUnitOrdersNow(u);
  ASSERT_EQ(u->current_province, world().GetProvince(kOther));
  const ObjectRef home = CastleRef(home_);
  RunUnitOrdersNow(u);  // the GoTo ends
  UnitOrderStack::Push(u, UnitOrder::EnterAndDisband, &home);
  for (int32_t i = 0; i < 4 && IsValidUnit(u); ++i) RunUnitOrdersNow(u);
  EXPECT_FALSE(IsValidUnit(u)) << "the army disbanded at home";
  EXPECT_EQ(home_->soldiers, 1000u);
  EXPECT_EQ(home_->stock, 10'000);
  EXPECT_EQ(fief->assigned_unit, nullptr);
  EXPECT_EQ(clan_->lord->location.GetCastle(), home_);
  EXPECT_TRUE(world().GetProvince(kHome)->armies_here.empty());
}

TEST_F(ArmyUnitTest, DisbandingWhereNoCastleStandsGivesNothingTwice) {
  home_->soldiers = 1000;
  home_->stock = 10'000;
  unit* u = Army(600, 0, 240, DistrictRef(kOther));
  world().GetProvince(kOther)->castle_here = nullptr;
  ArriveAndDisband(u, world().GetProvince(kOther));
  EXPECT_TRUE(IsValidUnit(u)) << "it stays on the map";
  EXPECT_EQ(home_->soldiers, 400u);
  EXPECT_EQ(home_->stock, 10'000 - 1200);
  DissolveUnit(u, 4, 1);
  EXPECT_FALSE(IsValidUnit(u));
  EXPECT_EQ(home_->stock, 10'000) << "its food went back once, when it left";
}

TEST_F(ArmyUnitTest, HourlyRunPicksUnitsByPlaceAndPeriod) {
  Param(2968, 6);
  home_->soldiers = 1000;
  unit* u = Army(100, 0, 0, DistrictRef(kOther));
  std::vector<int32_t> ran;
  for (int32_t hour = 0; hour < 24; ++hour) {
    AtHour(hour);
    u->flags &= ~kUnitActed;
    RunUnitOrdersHourly();
    if ((u->flags & kUnitActed) != 0) ran.push_back(hour);
  }
  EXPECT_EQ(ran, (std::vector<int32_t>{4, 10, 16, 22}));
  // Flag 0x800 sits out one run.
  u->flags = kUnitSkipRun;
  AtHour(4);
  RunUnitOrdersHourly();
  EXPECT_EQ(u->flags & (kUnitActed | kUnitSkipRun), 0u);
  AtHour(10);
  RunUnitOrdersHourly();
  EXPECT_NE(u->flags & kUnitActed, 0u);
}

TEST_F(ArmyUnitTest, AFullStackStopsAfterAHundredCalls) {
  Param(2968, 6);
  home_->soldiers = 1000;
  unit* u = Army(100, 0, 0, DistrictRef(kOther));
  const ObjectRef goal = DistrictRef(kOther);
  for (int32_t i = 0; i < 7; ++i) UnitOrderStack::Push(u, UnitOrder::GoTo, &goal);
  ASSERT_EQ(UnitOrderStack::Top(u), 7);
  UnitOrderStack::Push(u, UnitOrder::Hold, &goal);
  EXPECT_EQ(UnitOrderStack::TopType(u), UnitOrder::GoTo) << "a push on a full stack stores nothing";
  AtHour(4);
  RunUnitOrdersHourly();
  EXPECT_EQ(u->flags & kUnitActed, 0u);
  EXPECT_TRUE(IsValidUnit(u));
  EXPECT_EQ(u->current_province, world().GetProvince(kHome));
}

TEST_F(ArmyUnitTest, PeriodBelowOneCountsAsOne) {
  Param(2968, 0);
  Param(2967, -3);
  home_->soldiers = 1000;
  unit* u = Army(100, 0, 0, DistrictRef(kOther));
  const ObjectRef goal = DistrictRef(kOther);
  UnitOrderStack::Push(u, UnitOrder::GoTo, &goal);
  AtHour(7);
  RunUnitOrdersHourly();
  EXPECT_EQ(u->current_province, world().GetProvince(kOther));
}

// ---- Queries ----

TEST_F(ArmyUnitTest, DistancesAlongTheRoad) {
  home_->soldiers = 1000;
  province* a = world().GetProvince(kHome);
  province* b = world().GetProvince(kOther);
  kind34* road = RoadBetween(a, b);
  unit* first = Army(100, 0, 0, DistrictRef(kOther));
  unit* second = Army(100, 0, 0, DistrictRef(kOther));
  SetRoadState(first, road, a, b, 30.0f, 0.3f);
  SetRoadState(second, road, b, a, 30.0f, 0.3f);  // 70 from a, the other way
  first->cell[0] = second->cell[0] = 0;
  EXPECT_FLOAT_EQ(DistanceFrom(first, b), 70.0f);
  EXPECT_FLOAT_EQ(DistanceFrom(second, a), 70.0f);
  EXPECT_FLOAT_EQ(DistanceBetween(first, second), 40.0f);
  EXPECT_FLOAT_EQ(RoadDistanceToUnit(first, second), 70.0f);
  unit* there = Army(100, 0, 0, DistrictRef(kOther));
  MoveToDistrict(there, b);
  there->cell[0] = b->grid_cell[0];
  EXPECT_FLOAT_EQ(RoadDistanceToUnit(first, there), 100.0f) << "standing where the reference heads";
  SetRoadState(first, road, a, b, 130.0f, 1.0f);
  EXPECT_FLOAT_EQ(DistanceFrom(first, b), 0.0f) << "past the length";
  EXPECT_FLOAT_EQ(DistanceFrom(first, world().GetProvince(44)), 0.0f);
  EXPECT_EQ(GetNextPlace(second, b, nullptr), a);
  EXPECT_EQ(GetCurrentOrWaypoint(second), a);
}

TEST_F(ArmyUnitTest, DistrictAlongTheRoute) {
  map_.roads[0].points[1].district = 43;
  map_.roads[0].points[2].district = kOther;
  const RoadPath path = RoadPathBetween(world().GetProvince(kHome), world().GetProvince(kOther));
  EXPECT_EQ(GetDistrictAlongRoute(10.0f, path, nullptr), world().GetProvince(kHome));
  EXPECT_EQ(GetDistrictAlongRoute(30.0f, path, nullptr), world().GetProvince(43));
  EXPECT_EQ(GetDistrictAlongRoute(90.0f, path, nullptr), world().GetProvince(kOther));
  EXPECT_EQ(GetDistrictAlongRoute(500.0f, path, world().GetProvince(44)), world().GetProvince(44));
  const RoadPath back = RoadPathBetween(world().GetProvince(kOther), world().GetProvince(kHome));
  EXPECT_EQ(GetDistrictAlongRoute(10.0f, back, nullptr), world().GetProvince(kOther));
}

TEST_F(ArmyUnitTest, TheActingUnitOfADistrict) {
  home_->soldiers = 10'000;
  province* here = world().GetProvince(kHome);
  here->controlling_castle = nullptr;  // no holder: every clan may claim
  ObjectRef claim = DistrictRef(kHome);
  unit* a = Army(100, 0, 0, claim);
  unit* b = Army(100, 0, 0, claim);
  unit* c = Army(50, 0, 0, claim);
  for (unit* u : {a, b, c}) {
    UnitOrderStack::Push(u, UnitOrder::ClaimDistrict, &claim);
    UnitLeaderOverride(*u) = nullptr;
  }
  for (unit* u : {a, b, c}) u->officers.clear();
  EXPECT_EQ(PickActingUnit(here), a->GetIndex() < b->GetIndex() ? a : b) << "equal troops: the lower index";
  UnitTroops(*b) = 200;
  EXPECT_EQ(PickActingUnit(here), b);
  c->officers.push_back(clan_->lord);  // led by a clan lord
  EXPECT_EQ(PickActingUnit(here), c);
}

// An engagement of the units, the first on side 0.
kind35* Engage(CWorldDatabase& w, std::initializer_list<unit*> units) {
  kind35* e = w.AllocUnitGroup();
  e->values[0] = e->values[1] = 0;
  int32_t side = 0;
  for (unit* u : units) {
    WeakRef<unit> r;
    r.Set(u);
    e->sides[side].push_back(r);
    u->group.Set(e);
    side = 1;
  }
  return e;
}

TEST_F(ArmyUnitTest, PincersFromBothEndsOfTheRoadAndFromTwoRoads) {
  Param(851, 60);  // within 62 world units
  gundan* theirs = nullptr;
  LedClan(20, &theirs);
  Road(kOther, 42, {{200, 100}, {200, 180}});
  province* a = world().GetProvince(kHome);
  province* b = world().GetProvince(kOther);
  province* c = world().GetProvince(42);
  c->map_anchor = 1;
  c->grid_cell[0] = 200;
  c->grid_cell[1] = 180;
  auto standing = [&](province* at) {
    unit* u = Unit(theirs);
    u->current_province = at;
    u->cell[0] = at->grid_cell[0];
    u->cell[1] = at->grid_cell[1];
    return u;
  };
  home_->soldiers = 1000;
  unit* x = Army(100, 0, 0, DistrictRef(kOther));
  SetRoadState(x, RoadBetween(a, b), a, b, 50.0f, 0.5f);
  x->cell[0] = 150;
  unit* atB = standing(b);
  unit* atA = standing(a);
  Engage(world(), {x, atB, atA});
  EXPECT_TRUE(IsPincered(x));
  EXPECT_TRUE(IsPinceredOnRoad(x));
  atA->group.Clear();
  x->GetEngagement()->sides[1].remove_if([atA](const WeakRef<unit>& r) { return r.object == atA; });
  EXPECT_FALSE(IsPincered(x)) << "one side alone";
  // In district 41 with enemies on the roads from 40 and from 42.
  unit* y = Army(100, 0, 0, DistrictRef(kOther));
  MoveToDistrict(y, b);
  y->cell[0] = b->grid_cell[0];
  y->cell[1] = b->grid_cell[1];
  unit* fromA = Unit(theirs);
  fromA->current_province = a;
  SetRoadState(fromA, RoadBetween(a, b), a, b, 60.0f, 0.6f);  // 40 short of 41
  fromA->cell[0] = 160;
  unit* fromC = Unit(theirs);
  fromC->current_province = c;
  SetRoadState(fromC, RoadBetween(c, b), c, b, 70.0f, 0.875f);  // 10 short of 41
  fromC->cell[0] = 7;
  Engage(world(), {y, fromA});
  EXPECT_FALSE(IsPinceredInDistrict(y));
  WeakRef<unit> r;
  r.Set(fromC);
  y->GetEngagement()->sides[1].push_back(r);
  EXPECT_TRUE(IsPinceredInDistrict(y));
  EXPECT_TRUE(IsPincered(y));
}

TEST_F(ArmyUnitTest, RoadDistancesAndHopsOverDistricts) {
  Road(kOther, 42, {{200, 100}, {200, 180}});
  province* a = world().GetProvince(kHome);
  province* b = world().GetProvince(kOther);
  province* c = world().GetProvince(42);
  c->map_anchor = 1;
  home_->soldiers = 1000;
  unit* x = Army(100, 0, 0, DistrictRef(kOther));
  SetRoadState(x, RoadBetween(a, b), a, b, 30.0f, 0.3f);
  x->cell[0] = 130;
  RoadDistanceMap map(8);
  EXPECT_EQ(map.Build(x), 1);
  ASSERT_NE(map.Find(c), nullptr);
  EXPECT_FLOAT_EQ(map.Find(a)->distance, 30.0f);
  EXPECT_FLOAT_EQ(map.Find(b)->distance, 70.0f);
  EXPECT_EQ(map.Find(b)->hops, 2);
  EXPECT_FLOAT_EQ(map.Find(c)->distance, 150.0f);
  EXPECT_EQ(map.Find(c)->hops, 4);
  // The shorter distance and the fewer hops are kept each on its own.
  RoadDistanceMap mixed(8);
  mixed.Set(b, 0.0f, 0);
  mixed.Set(c, 10.0f, 9);
  mixed.Explore(b, 0);
  EXPECT_FLOAT_EQ(mixed.Find(c)->distance, 10.0f);
  EXPECT_EQ(mixed.Find(c)->hops, 2);
  RoadDistanceMap none(8);
  EXPECT_EQ(none.Build(Army(100, 0, 0, DistrictRef(kOther))), 0) << "no road";
  DistrictHopMap hops;
  hops.Collect(a, 0, 2);
  EXPECT_EQ(hops.DepthOf(b), 1);
  EXPECT_EQ(hops.DepthOf(c), 2);
  EXPECT_EQ(hops.Districts(), (std::vector<province*>{b, a, c}));
}

TEST_F(ArmyUnitTest, MeetingPointsAndPassingRoads) {
  province* a = world().GetProvince(kHome);
  province* b = world().GetProvince(kOther);
  kind34* road = RoadBetween(a, b);
  home_->soldiers = 1000;
  unit* x = Army(100, 0, 0, DistrictRef(kOther));
  unit* y = Army(100, 0, 0, DistrictRef(kOther));
  EXPECT_EQ(MeetingPointOnRoad(x, y).road, nullptr) << "both in districts";
  SetRoadState(y, road, a, b, 10.0f, 0.1f);
  y->cell[0] = 110;
  RoadMeeting m = MeetingPointOnRoad(x, y);
  EXPECT_EQ(m.road, road);
  EXPECT_FLOAT_EQ(m.distance, 5.0f) << "half the moving army's distance";
  MeetingPlace place = MeetingMapPosition(x, y);
  EXPECT_EQ(place.cell.x, 105);
  EXPECT_EQ(place.district, a);
  SetRoadState(x, road, b, a, 30.0f, 0.7f);  // 70 from 40
  x->cell[0] = 170;
  EXPECT_FLOAT_EQ(MeetingPointOnRoad(x, y).distance, 40.0f) << "the mean of 70 and 10";
  // Passing: the clan's own armies on the road fill it up to its capacity.
  unit* z = Army(100, 0, 0, DistrictRef(kOther));
  Param(884, 3);
  EXPECT_TRUE(CanPassRoad(z, b));
  Param(884, 2);
  EXPECT_FALSE(CanPassRoad(z, b));
  Param(884, 8);
  gundan* theirs = nullptr;
  LedClan(20, &theirs);
  unit* enemy = Unit(theirs);
  MoveToDistrict(enemy, b);
  enemy->cell[0] = b->grid_cell[0];
  enemy->cell[1] = b->grid_cell[1];
  EXPECT_FALSE(CanPassRoad(z, b)) << "another clan's army stands in the district";
}

TEST_F(ArmyUnitTest, OfficersAtCastleAndAtTribe) {
  home_->soldiers = 1000;
  unit* x = Army(100, 0, 0, DistrictRef(kOther));
  bushou* fresh = Serve(Retainer(30, corps_), home_);
  vlib::ptr_list<bushou*> next;
  next.push_back(fresh);
  ExchangeOfficersAtCastle(x, next);
  EXPECT_EQ(GetCommander(x), fresh);
  EXPECT_EQ(fresh->location.GetUnit(), x);
  EXPECT_EQ(clan_->lord->location.GetCastle(), home_);
  EXPECT_TRUE(home_->staff[0].contains(clan_->lord));
  EXPECT_FALSE(home_->staff[0].contains(fresh));
  tribe* group = world().GetTribe(0);
  group->id = 0;
  group->home = world().GetProvince(kOther);
  bushou* member = Retainer(31, corps_);
  group->members[2] = member;
  EXPECT_TRUE(ReturnOfficerToTribe(group, member));
  EXPECT_EQ(member->location.Kind(), ObjectRefKindId::Tribe);
  EXPECT_FALSE(ReturnOfficerToTribe(group, fresh));
  group->Reset();
}

TEST_F(ArmyUnitTest, MarchingFiefHoldersOfAnOldSave) {
  province* fief = world().GetProvince(kHome);
  fief->home_castle = home_;
  SetCondition(fief, 6, 1);
  fief->holder = clan_->lord;
  home_->soldiers = 1000;
  unit* x = Army(100, 0, 0, DistrictRef(kOther));
  EXPECT_EQ(UnitMarchingFiefHolders(*x), 1);
  UnitMarchingFiefHolders(*x) = 0;
  UpgradeMarchingFiefHolders(x, 239);
  EXPECT_EQ(UnitMarchingFiefHolders(*x), 0);
  UpgradeMarchingFiefHolders(x, 238);
  EXPECT_EQ(UnitMarchingFiefHolders(*x), 1);
}

TEST_F(ArmyUnitTest, CastleApproachAndTheAttackOrder) {
  gundan* theirs = nullptr;
  daimyou* enemy = LedClan(20, &theirs);
  province* a = world().GetProvince(kHome);
  province* b = world().GetProvince(kOther);
  home_->soldiers = 1000;
  PlayerLeads();
  unit* x = Army(100, 0, 0, DistrictRef(kOther));
  EXPECT_EQ(CheckCastleApproach(x, other_), 2) << "its own clan's castle";
  other_->corps.Set(theirs);
  other_->owner_clan = enemy;
  EXPECT_EQ(CheckCastleApproach(x, other_), 3) << "standing in a district";
  SetRoadState(x, RoadBetween(a, b), a, b, 95.0f, 0.95f);
  x->cell[0] = 195;
  Param(852, 10);
  EXPECT_EQ(CheckCastleApproach(x, other_), 0);
  Param(852, 2);
  EXPECT_EQ(CheckCastleApproach(x, other_), 3) << "5 short of the castle, 2 + 2 reach";
  Param(852, 10);
  Param(851, 10);
  unit* guard = Unit(theirs);
  MoveToDistrict(guard, b);
  guard->cell[0] = b->grid_cell[0];
  guard->cell[1] = b->grid_cell[1];
  EXPECT_EQ(CheckCastleApproach(x, other_), 4) << "a hostile unit in the way";
  EXPECT_EQ(CheckCastleApproach(x, nullptr), 1);
  // The attack order shows the player's tutorial, then gives way when the
  // castle cannot be attacked from where the unit stands.
  unit* y = Army(100, 0, 0, DistrictRef(kOther));
  const ObjectRef attack = [this] {
    ObjectRef r;
    r.SetCastle(other_);
    return r;
  }();
  UnitOrderStack::Push(y, UnitOrder::AttackCastle, &attack);
  EXPECT_FALSE(ProcessTopOrder(y));
  EXPECT_EQ(UnitOrderStack::TopType(y), UnitOrder::Idle) << "answer 3: popped";
  EXPECT_EQ(rec_.tutorials, (std::vector<int32_t>{9}));
}

TEST_F(ArmyUnitTest, SmallTests) {
  home_->soldiers = 1000;
  unit* u = Army(100, 0, 0, DistrictRef(kOther));
  EXPECT_EQ(GetPreviousType(u), UnitOrder::None);
  EXPECT_EQ(GetPreviousTarget(u), nullptr);
  const ObjectRef goal = DistrictRef(kOther);
  UnitOrderStack::Push(u, UnitOrder::Hold, &goal);
  EXPECT_EQ(GetPreviousType(u), UnitOrder::Idle);
  EXPECT_FALSE(IsEngagedOrHolding(u));
  UnitOrderStack::Push(u, UnitOrder::AttackCastle, &goal);
  EXPECT_TRUE(IsEngagedOrHolding(u));
  EXPECT_FALSE(IsPlaceFull(u));
  Param(887, 1);
  EXPECT_TRUE(IsPlaceFull(u)) << "one army fills a district of capacity 1";
  PlayerLeads();
  EXPECT_TRUE(army::IsCommandedByPlayer(u));
  EXPECT_TRUE(army::IsOwnedByPlayerCorps(u));
  EXPECT_TRUE(army::IsOwnedByPlayerClan(u));
  EXPECT_TRUE(army::IsOfPlayerClan(u));
  EXPECT_TRUE(army::IsOfPlayerCorps(u));
}

// ---- Removal ----

TEST_F(ArmyUnitTest, ABeatenArmyGivesMeritToItsVictorsByReason) {
  Expr(100, "arg(0) + arg(1)");  // a gain adds the award
  Expr(859, "100 * arg(0) + arg(2)");
  Expr(860, "100 * arg(0) + arg(2)");
  Param(861, 40);
  home_->soldiers = 100000;
  // Reason 1: the officers of the hostile armies of its engagement.
  gundan* enemyCorps = nullptr;
  LedClan(20, &enemyCorps);
  bushou* victor = Retainer(120, enemyCorps);
  bushou* second = Retainer(121, enemyCorps);
  unit* beaten = Army(100, 0, 0, DistrictRef(kOther));
  unit* enemy = StandingArmy(enemyCorps, kHome, victor, 500);
  enemy->AddOfficer(second);
  kind35* e = world().AllocUnitGroup();
  e->district = world().GetProvince(kHome);
  Engagement::AddToFirstList(e, beaten);
  Engagement::AddToSecondList(e, enemy);
  DissolveUnit(beaten, 1, 1);
  EXPECT_FALSE(IsValidUnit(beaten));
  EXPECT_EQ(victor->merit_year[1], 101) << "rank 1, the commander";
  EXPECT_EQ(second->merit_year[1], 100);
  EXPECT_EQ(clan_->lord->merit_year[1], 0) << "the beaten side earns nothing";
  // Reason 2: the castle's officers ranked by intelligence / 2 + valor +
  // leadership, the castle lord marked.
  bushou* strong = Serve(Officer(130), other_);
  bushou* weak = Serve(Officer(131), other_);
  strong->ability_base[0] = strong->ability_base[1] = strong->ability_base[2] = 80;
  weak->ability_base[0] = weak->ability_base[1] = weak->ability_base[2] = 10;
  other_->lord = weak;
  unit* assault = Army(100, 0, 0, DistrictRef(kOther));
  DissolveUnit(assault, 2, 1);
  EXPECT_EQ(strong->merit_year[1], 0) << "no merit without an assault order";
  assault = Army(100, 0, 0, DistrictRef(kOther));
  const ObjectRef walls = CastleRef(other_);
  UnitOrderStack::Push(assault, UnitOrder::AttackCastle, &walls);
  DissolveUnit(assault, 2, 1);
  EXPECT_EQ(strong->merit_year[1], 100);
  EXPECT_EQ(weak->merit_year[1], 201);
  // Reason 8: the holder of the district it stood in.
  bushou* holder = GetProvinceHolder(world().GetProvince(kHome), 0);
  ASSERT_NE(holder, nullptr);
  const int32_t before = holder->merit_year[1];
  DissolveUnit(Army(100, 0, 0, DistrictRef(kOther)), 8, 1);
  EXPECT_EQ(holder->merit_year[1], before + 40);
}

TEST_F(ArmyUnitTest, ThePlayerHearsOfHisArmyWipedOutBeforeTheWalls) {
  SetWorldScreensLink(&map_);
  home_->soldiers = 1000;
  PlayerLeads();
  unit* u = Army(100, 0, 0, DistrictRef(kOther));
  DissolveUnit(u, 2, 1);
  EXPECT_TRUE(map_.talks.empty()) << "troops left: no defeat notice";
  u = Army(100, 0, 0, DistrictRef(kOther));
  UnitTroops(*u) = 0;
  DissolveUnit(u, 8, 1);
  EXPECT_EQ(map_.talks, (std::vector<int32_t>{70036}));
  EXPECT_TRUE(Logged(u"has lost its officers"));
  EXPECT_EQ(screens_.dropped.size(), 2u) << "the unit panel drops every removed unit";
}

TEST_F(ArmyUnitTest, AnArmyRaisedAtATribeDrawsOnItsStrengthAndCostsStandingWhenBeaten) {
  Expr(150, "arg(0) - arg(1)");
  Param(932, 10);
  tribe* t = world().tribe_table[0];
  t->id = 0;
  t->home = world().GetProvince(kOther);
  t->head = clan_->lord;
  TribeStrength(*t) = 5000;
  t->standings[0].clan = clan_;
  t->standings[0].value = 25;
  auto raise = [&](int32_t troops) {
    ArmyComposition comp;
    comp.troops = troops;
    comp.officers.push_back(clan_->lord);
    ObjectRef origin;
    origin.SetTribe(t);
    ObjectRef target = DistrictRef(kHome);
    return CreateArmyUnit(corps_, origin, &comp, target, nullptr, nullptr, corps_);
  };
  unit* u = raise(1000);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(TribeStrength(*t), 4000);
  ReturnToStation(u, true);
  EXPECT_EQ(TribeStrength(*t), 5000) << "the soldiers are back";
  PlayerLeads();
  DissolveUnit(u, 0, 1);
  EXPECT_EQ(t->standings[0].value, 15);
  EXPECT_TRUE(Logged(u"entered the lands of"));
  EXPECT_EQ(clan_->lord->location.Kind(), ObjectRefKindId::Tribe) << "the officers stay with the tribe";
  // A slot brought to 0 is emptied; reason 4 leaves the standing alone.
  unit* again = raise(100);
  DissolveUnit(again, 4, 1);
  EXPECT_EQ(t->standings[0].value, 15);
  again = raise(100);
  Param(932, 20);
  DissolveUnit(again, 1, 1);
  EXPECT_EQ(t->standings[0].clan, nullptr);
  EXPECT_EQ(t->standings[0].value, 0);
  // Soldiers that disband away from their tribe return to it later.
  ReceiveReturningSoldiers(t, world().GetProvince(kHome), 300, clan_);
  EXPECT_EQ(TribeReturningSoldiers(*t), 300);
  EXPECT_TRUE(IsValidDate(TribeReturnDate(*t)));
}

TEST_F(ArmyUnitTest, FreeSelectableAndAttentionTests) {
  home_->soldiers = 1000;
  unit* u = Army(100, 0, 0, DistrictRef(kOther));
  EXPECT_TRUE(IsFree(u));
  const ObjectRef walls = CastleRef(other_);
  UnitOrderStack::Push(u, UnitOrder::AttackCastle, &walls);
  EXPECT_FALSE(IsFree(u)) << "assaulting a castle";
  UnitOrderStack::Pop(u);
  // Attention: the player's idle army with purpose 8, or one holding where
  // it has stopped; not while a planning screen has picked it.
  EXPECT_FALSE(NeedsPlayerAttention(u)) << "not the player's";
  PlayerLeads();
  UnitPurpose(*u) = 8;
  EXPECT_TRUE(NeedsPlayerAttention(u));
  UnitPurpose(*u) = 2;
  EXPECT_FALSE(NeedsPlayerAttention(u));
  const ObjectRef here = DistrictRef(kHome);
  UnitOrderStack::Push(u, UnitOrder::Hold, &here);
  EXPECT_TRUE(NeedsPlayerAttention(u));
  SetSelectedForPlanning(u, true);
  EXPECT_FALSE(NeedsPlayerAttention(u));
  // Selectable: picked while the planning screen selects, or commandable.
  play().player = nullptr;
  EXPECT_FALSE(IsSelectableByPlayer(u));
  screens_.selecting = true;
  EXPECT_TRUE(IsSelectableByPlayer(u));
  SetSelectedForPlanning(u, false);
  EXPECT_FALSE(IsSelectableByPlayer(u));
  PlayerLeads();
  EXPECT_TRUE(IsSelectableByPlayer(u));
  // Its own marker: shown while it leads itself or its leader heads no
  // stack of several under another marker.
  EXPECT_FALSE(ShowsOwnMarker(u)) << "no marker";
  int32_t markerA = 0;
  int32_t markerB = 0;
  u->map_marker = &markerA;
  EXPECT_TRUE(ShowsOwnMarker(u));
  unit* leader = StandingArmy(corps_, kHome, nullptr, 100);
  leader->map_marker = &markerB;
  u->unit2 = leader;
  ASSERT_GT(leader->visited.size(), 1u);
  EXPECT_FALSE(ShowsOwnMarker(u));
  leader->map_marker = &markerA;
  EXPECT_TRUE(ShowsOwnMarker(u));
}

TEST_F(ArmyUnitTest, ATribeSendsAnArmyOnlyWhenEveryTestPasses) {
  tribe* t = world().tribe_table[0];
  t->id = 0;
  t->home = world().GetProvince(kOther);
  t->value3 = 1000;
  TribeStrength(*t) = 1000;
  int32_t reason = -1;
  EXPECT_FALSE(CanDispatch(t, nullptr, &reason));
  EXPECT_EQ(reason, -1);
  // District 41 is held by the clan's castle of the same corps.
  EXPECT_TRUE(CheckDispatch(t, corps_, &reason, 0));
  TribeStrength(*t) = 999;
  EXPECT_FALSE(CheckDispatch(t, corps_, &reason, 0));
  EXPECT_EQ(reason, 2) << "below its required strength";
  TribeStrength(*t) = 1000;
  t->dated_clans[1].clan = clan_;
  EXPECT_FALSE(CanDispatch(t, corps_, &reason));
  EXPECT_EQ(reason, 0) << "the clan is already its partner";
  t->dated_clans[1].clan = nullptr;
  EXPECT_TRUE(IsNotPartnerOf(t, clan_));
  gundan* enemyCorps = nullptr;
  LedClan(20, &enemyCorps);
  unit* hostile = StandingArmy(enemyCorps, kOther, nullptr, 100);
  EXPECT_TRUE(CheckDispatch(t, corps_, &reason, 0)) << "armies in the district count only in the full check";
  EXPECT_FALSE(CanDispatch(t, corps_, &reason));
  EXPECT_EQ(reason, 3);
  TakeUnitOffMap(hostile);
  EXPECT_TRUE(CanDispatch(t, corps_, &reason)) << reason;
  home_->soldiers = 1000;
  ArmyComposition comp;
  comp.troops = 100;
  comp.officers.push_back(clan_->lord);
  ObjectRef origin;
  origin.SetTribe(t);
  ObjectRef target = DistrictRef(kHome);
  ASSERT_NE(CreateArmyUnit(corps_, origin, &comp, target, nullptr, nullptr, corps_), nullptr);
  TribeStrength(*t) = 1000;
  EXPECT_FALSE(CanDispatch(t, corps_, &reason));
  EXPECT_EQ(reason, 1) << "an army already stands at the tribe";
  // Another corps of the clan holds the district.
  gundan* sister = world().AllocateCorps();
  sister->clan = clan_;
  other_->corps.Set(sister);
  EXPECT_FALSE(CheckDispatch(t, corps_, &reason, 0));
  EXPECT_EQ(reason, 5);
}

TEST_F(ArmyUnitTest, AFullPlaceAheadStopsTheMarchShortOfIt) {
  Param(850, 20);  // keep 20 behind the queue
  home_->soldiers = 1000;
  struct Case {
    int32_t capacity;
    bool arrives;
  } cases[] = {{1, false}, {2, true}};
  for (const Case& c : cases) {
    Param(887, c.capacity);
    bushou* waiting = Retainer(140 + c.capacity, corps_);
    unit* ahead = StandingArmy(corps_, kOther, waiting, 100);
    unit* u = Army(100, 0, 0, DistrictRef(kOther));
    const ObjectRef goal = DistrictRef(kOther);
    UnitOrderStack::Push(u, UnitOrder::GoTo, &goal);
    AtHour(0);
    RunUnitOrdersNow(u);
    if (c.arrives) {
      EXPECT_TRUE(IsInDistrict(u)) << c.capacity;
      EXPECT_EQ(u->current_province, world().GetProvince(kOther));
    } else {
      EXPECT_FALSE(IsInDistrict(u)) << c.capacity;
      EXPECT_FLOAT_EQ(u->road_distance, 80.0f) << "20 short of the full district";
    }
    TakeUnitOffMap(u);
    TakeUnitOffMap(ahead);
  }
}

TEST_F(ArmyUnitTest, ArmiesAtBothEndsOfARoadMayChangePlaces) {
  home_->soldiers = 1000;
  province* a = world().GetProvince(kHome);
  province* b = world().GetProvince(kOther);
  unit* u = Army(100, 0, 0, DistrictRef(kOther));
  ASSERT_TRUE(PlanRoute(u, DistrictRef(kOther)));
  unit* n = StandingArmy(corps_, kOther, Retainer(150, corps_), 100);
  ASSERT_TRUE(PlanRoute(n, DistrictRef(kHome)));
  a->unit_slots[0].Set(u);
  b->unit_slots[0].Set(n);
  MarchState move;
  move.army = u;
  ASSERT_TRUE(move.Setup(a, b));
  CollectUnitsOnRoad(move);
  ASSERT_EQ(move.ahead, (std::vector<unit*>{n}));
  RoadMeetingCheck meeting;
  CheckRoadMeeting(meeting, move);
  EXPECT_EQ(meeting.flag, 1);
  EXPECT_EQ(meeting.ours, (std::vector<unit*>{u}));
  EXPECT_EQ(meeting.theirs, (std::vector<unit*>{n}));
  // Not at the very start of the road: nothing.
  move.start = 1.0f;
  CheckRoadMeeting(meeting, move);
  EXPECT_EQ(meeting.flag, 0);
  move.start = 0.0f;
  // An army of another clan at the far end finds our district taken.
  gundan* enemyCorps = nullptr;
  LedClan(20, &enemyCorps);
  n->owner.Set(enemyCorps);
  RoadMeetingCheck other;
  CheckRoadMeeting(other, move);
  EXPECT_EQ(other.flag, 0);
  EXPECT_TRUE(other.ours.empty());
  // A placed army already stationed at the far end meets at once.
  b->unit_slots[1].Set(u);
  u->flags |= unit::kPlacedFlag;
  CheckRoadMeeting(other, move);
  EXPECT_EQ(other.flag, 1);
  EXPECT_EQ(other.flag2, 1);
}

TEST_F(ArmyUnitTest, TheGroupMeetsItsEnemyNearestTheReference) {
  Param(851, 100);
  gundan* enemyCorps = nullptr;
  LedClan(20, &enemyCorps);
  province* a = world().GetProvince(kHome);
  province* b = world().GetProvince(kOther);
  unit* ours = StandingArmy(corps_, kHome, nullptr, 100);
  unit* enemy = StandingArmy(enemyCorps, kOther, nullptr, 100);
  // The enemy is on the road, 40 from district 40.
  SetRoadState(enemy, world().kind34_table[0], b, a, 60.0f, 0.6f);
  enemy->cell[0] = 140;
  WeakRef<unit> ref;
  ref.Set(enemy);
  a->armies_here.push_back(ref);
  GroupMeetingRequest request;
  request.reference = MapCell{100, 100};
  request.district = a;
  request.units = {ours, ours};
  EXPECT_FALSE(NearestGroupMeeting(request)) << "the meeting lies away from the reference";
  EXPECT_EQ(request.road, world().kind34_table[0]);
  EXPECT_FLOAT_EQ(request.distance, 20.0f) << "half way from the army standing at the road's end";
  EXPECT_FLOAT_EQ(request.length, 100.0f);
  GroupMeetingRequest there = request;
  there.reference = MapCell{120, 100};
  EXPECT_TRUE(NearestGroupMeeting(there));
  GroupMeetingRequest elsewhere = request;
  elsewhere.road = nullptr;
  elsewhere.district = world().GetProvince(5);
  EXPECT_FALSE(NearestGroupMeeting(elsewhere));
  EXPECT_EQ(elsewhere.road, nullptr) << "a road that does not end at the district does not count";
}

TEST_F(ArmyUnitTest, SummerResetClearsConditionsZeroToThreeInJulyOnly) {
  province* here = world().GetProvince(kHome);
  for (int32_t c : {0, 1, 2, 3, 4}) SetCondition(here, c, 1);
  play().current_date = GameDate(1570, 6, 30, 0);
  ResetSummerProvinceConditions();
  EXPECT_NE(here->HasCondition(0), 0);
  play().current_date = GameDate(1570, 7, 1, 0);
  ResetSummerProvinceConditions();
  for (int32_t c : {0, 1, 2, 3}) EXPECT_EQ(here->HasCondition(c), 0) << c;
  EXPECT_NE(here->HasCondition(4), 0);
}

// ---- Supply ----

class ArmySupplyTest : public ArmyUnitTest {
 protected:
  void SetUp() override {
    ArmyUnitTest::SetUp();
    Expr(943, "arg(0) / 10");  // a tenth of the initial troops a day
    Param(944, 0);             // no castle supply
    Expr(34, "10");
    home_->soldiers = 1000;
    army_ = Army(100, 15, 0, DistrictRef(kOther));
    ASSERT_NE(army_, nullptr);
    PlayerLeads();
  }
  int32_t Count(const std::u16string& fragment) {
    int32_t n = 0;
    for (const std::u16string& t : LogTexts()) n += t.find(fragment) != std::u16string::npos ? 1 : 0;
    return n;
  }
  unit* army_ = nullptr;
};

TEST_F(ArmySupplyTest, AnOddDayAtAFacilityOfTheClanEatsNothing) {
  province* here = world().GetProvince(kHome);
  world().GetSettlement(5)->two_bytes[0] = 4;
  world().GetSettlement(5)->two_values[0] = 30;
  Slot(here, 10, 5, 10);
  Expr(144, "arg(0)");
  play().current_date = GameDate(1570, 1, 1, 0);
  DailySupply(army_);
  EXPECT_EQ(UnitOwnFood(*army_), 15);
  play().current_date = GameDate(1570, 1, 2, 0);
  DailySupply(army_);
  EXPECT_EQ(UnitOwnFood(*army_), 5);
}

TEST_F(ArmySupplyTest, FoodRunsDryThenTroopsStarveUntilTheArmyBreaksUp) {
  play().current_date = GameDate(1570, 1, 2, 0);
  DailySupply(army_);
  EXPECT_EQ(UnitOwnFood(*army_), 5);
  EXPECT_EQ(Count(u"ran out of supplies"), 0);
  DailySupply(army_);  // 5 of 10: dry, the rest unpaid
  EXPECT_EQ(UnitOwnFood(*army_), 0);
  EXPECT_EQ(Count(u"ran out of supplies"), 1);
  EXPECT_EQ(UnitTroops(*army_), 90);
  for (int32_t day = 0; day < 8; ++day) DailySupply(army_);
  EXPECT_EQ(Count(u"ran out of supplies"), 1) << "logged once, when the food ran dry";
  EXPECT_EQ(UnitTroops(*army_), 10);
  DailySupply(army_);
  EXPECT_FALSE(IsValidUnit(army_));
  EXPECT_EQ(Count(u"starved and broke up"), 1);
}

TEST_F(ArmySupplyTest, ACastleWithFoodFeedsTheArmyAtRest) {
  Expr(944, "arg(0) / arg(1) + 1");
  home_->stock = 100;
  play().current_date = GameDate(1570, 1, 2, 0);
  DailySupply(army_);
  EXPECT_EQ(home_->stock, 99);
  EXPECT_EQ(UnitOwnFood(*army_), 15);
}

}  // namespace
