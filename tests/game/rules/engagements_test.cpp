// Engagements on the map: opening one where hostile armies meet on a road,
// the table and list limits, the battle-start test, the daily clash with
// its losses, the spared unit and the removal of the defeated, the purge.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/data/database/road_course.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/rules/engagement_clash.h"
#include "game/rules/engagement_services.h"
#include "game/rules/engagements.h"
#include "game/rules/road_geometry.h"
#include "game/rules/unit_movement.h"
#include "tests/support/district_world.h"

namespace {

using district_test::DistrictWorldTest;
using district_test::Recorder;

struct RoadMap : Recorder {
  std::vector<RoadSegment> roads;
  const RoadSegment* FindRoadSegment(int32_t a, int32_t b) override {
    for (const RoadSegment& r : roads) {
      if ((r.from == a && r.to == b) || (r.from == b && r.to == a)) return &r;
    }
    return nullptr;
  }
  bool WorldToGrid(float x, float z, int32_t out[2]) override {
    out[0] = static_cast<int32_t>(x);
    out[1] = static_cast<int32_t>(z);
    return true;
  }
  float CellsToWorld(int32_t cells) override { return static_cast<float>(cells); }
  std::vector<int32_t> losses;
  void ShowUnitLoss(unit*, int32_t amount, int32_t, int32_t) override { losses.push_back(amount); }
};

class EngagementTest : public DistrictWorldTest {
 protected:
  static constexpr int32_t kA = 40;
  static constexpr int32_t kB = 41;

  void SetUp() override {
    DistrictWorldTest::SetUp();
    SetWorldMapLink(&map_);
    Param(851, 60);
    enemy_ = LedClan(20, &enemyCorps_);
    a_ = Seat(kA, 100, 100);
    b_ = Seat(kB, 200, 100);
    RoadSegment road;
    road.from = kA;
    road.to = kB;
    road.points = {RoadPoint{100, 100, kA}, RoadPoint{150, 100, kA}, RoadPoint{200, 100, kA}};
    road.length = 100;
    map_.roads.push_back(road);
    link_ = world().kind34_table[0];
    link_->ends[0] = a_;
    link_->ends[1] = b_;
    a_->AddEdge(ProvinceEdge{b_, road.GetRouteValue(), link_});
    b_->AddEdge(ProvinceEdge{a_, road.GetRouteValue(), link_});
  }
  void TearDown() override {
    for (province* p : {a_, b_}) {
      p->edges.clear();
      p->armies_here.clear();
    }
    link_->Reset();
    DistrictWorldTest::TearDown();
  }
  province* Seat(int32_t d, int32_t x, int32_t y) {
    province* p = District(d, home_);
    p->grid_cell[0] = x;
    p->grid_cell[1] = y;
    return p;
  }
  // A unit of the corps with the troops, on the road at the distance from
  // district A (heading for B), registered at both ends.
  unit* OnRoad(gundan* corps, int32_t troops, float distance) {
    unit* u = Unit(corps);
    u->actor_value = troops;
    u->current_province = a_;
    SetRoadState(u, link_, a_, b_, distance, distance / 100.0f);
    u->cell[0] = 100 + static_cast<int32_t>(distance);
    u->cell[1] = 100;
    Register(u, a_);
    Register(u, b_);
    return u;
  }
  // A unit standing in the district.
  unit* At(gundan* corps, int32_t troops, province* d) {
    unit* u = Unit(corps);
    u->actor_value = troops;
    u->current_province = d;
    u->cell[0] = d->grid_cell[0];
    u->cell[1] = d->grid_cell[1];
    Register(u, d);
    return u;
  }
  static void Register(unit* u, province* d) {
    WeakRef<unit> r;
    r.Set(u);
    d->armies_here.push_back(r);
  }
  kind35* Engage(std::initializer_list<unit*> first, std::initializer_list<unit*> second = {}) {
    kind35* e = world().AllocUnitGroup();
    e->values[0] = 150;
    e->values[1] = 100;
    e->district = a_;
    for (unit* u : first) Engagement::AddToFirstList(e, u);
    for (unit* u : second) Engagement::AddToSecondList(e, u);
    return e;
  }

  RoadMap map_;
  daimyou* enemy_ = nullptr;
  gundan* enemyCorps_ = nullptr;
  province* a_ = nullptr;
  province* b_ = nullptr;
  kind34* link_ = nullptr;
};

TEST_F(EngagementTest, HostileUnitsMeetingOnARoadOpenAnEngagementUntilTheTableIsFull) {
  unit* ours = OnRoad(corps_, 1000, 40);
  unit* theirs = OnRoad(enemyCorps_, 1000, 60);
  const HostileMeeting meeting = FindNearestHostileUnit(ours, nullptr);
  ASSERT_EQ(meeting.other, theirs);
  EXPECT_FLOAT_EQ(meeting.distance, 20.0f);

  // With every record of the table in use nothing opens.
  std::vector<kind35*> taken;
  while (kind35* e = world().AllocUnitGroup()) taken.push_back(e);
  EXPECT_EQ(taken.size(), 350u);
  EXPECT_EQ(StartOrJoinEngagement(ours, theirs), nullptr);
  EXPECT_EQ(ours->GetEngagement(), nullptr);
  world().ReleaseKind35(taken.back());

  kind35* e = StartOrJoinEngagement(ours, theirs);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e, taken.back());
  EXPECT_EQ(ours->GetEngagement(), e);
  EXPECT_EQ(theirs->GetEngagement(), e);
  EXPECT_TRUE(Engagement::IsOnFirstSide(e, ours));
  EXPECT_TRUE(Engagement::IsOnFirstSide(e, theirs));
  EXPECT_NE(ours->flags & Engagement::kUnitJoined, 0u);
  EXPECT_TRUE(IsEngagementLive(e));
  EXPECT_EQ(e->district, a_);
}

TEST_F(EngagementTest, NearestHostileIgnoresDistanceZeroAndUnitsBeyondReach) {
  unit* ours = OnRoad(corps_, 1000, 10);
  unit* same = OnRoad(enemyCorps_, 1000, 10);
  EXPECT_EQ(FindNearestHostileUnit(ours, nullptr).other, nullptr) << "distance 0 does not count";
  same->state_flags &= ~1u;
  OnRoad(enemyCorps_, 1000, 10 + 62);
  EXPECT_EQ(FindNearestHostileUnit(ours, nullptr).other, nullptr) << "851 cells + 2 is out of reach";
  unit* near = OnRoad(enemyCorps_, 1000, 10 + 61);
  EXPECT_EQ(FindNearestHostileUnit(ours, nullptr).other, near);
}

TEST_F(EngagementTest, ListsHoldFortyAndRefuseUnitsInAnotherLiveEngagement) {
  kind35* e = world().AllocUnitGroup();
  e->values[0] = e->values[1] = 0;
  std::vector<unit*> units;
  for (int32_t i = 0; i < 41; ++i) units.push_back(Unit(i % 2 == 0 ? corps_ : enemyCorps_));
  for (unit* u : units) u->actor_value = 10;
  int32_t entered = 0;
  for (unit* u : units) entered += Engagement::TryAdd(e, 1, u);
  EXPECT_EQ(entered, 40);
  EXPECT_EQ(e->sides[0].size(), 40u);
  EXPECT_EQ(units.back()->GetEngagement(), nullptr) << "the 41st is refused";
  EXPECT_EQ(Engagement::TryAdd(e, 0, units[0]), 0) << "a unit already in a list";

  // A unit of another live engagement is not entered; of a dead one it is.
  kind35* other = world().AllocUnitGroup();
  other->values[0] = other->values[1] = 0;
  EXPECT_EQ(Engagement::TryAdd(other, 1, units[0]), 0);
  kind35* quiet = world().AllocUnitGroup();
  quiet->values[0] = quiet->values[1] = 0;
  unit* lone = Unit(corps_);
  lone->actor_value = 5;
  Engagement::AddToFirstList(quiet, lone);
  EXPECT_FALSE(IsEngagementLive(quiet));
  EXPECT_EQ(Engagement::TryAdd(other, 0, lone), 1);
  EXPECT_TRUE(Engagement::IsOnSecondSide(other, lone));

  // Stack-mates are tried only after the unit itself was entered.
  unit* mate = Unit(corps_);
  WeakRef<unit> r;
  r.Set(mate);
  units[0]->visited.push_back(r);
  Engagement::AddWithStackMates(other, units[0], 1);
  EXPECT_EQ(mate->GetEngagement(), nullptr);
}

TEST_F(EngagementTest, BattleStartNeedsUnequalTroopsAndParameter989) {
  Expr(989, "arg(0) < arg(1)");
  unit* ours = At(corps_, 500, a_);
  unit* theirs = At(enemyCorps_, 500, a_);
  kind35* e = Engage({ours, theirs});
  Engagement::CheckBattleStart(e);
  EXPECT_EQ(e->flags & Engagement::kDecided, 0) << "equal troops never start a battle";
  EXPECT_EQ(ours->flags & Engagement::kUnitFighting, 0u);

  theirs->actor_value = 800;
  Param(989, 0);
  Engagement::CheckBattleStart(e);
  EXPECT_EQ(e->flags & Engagement::kDecided, 0) << "parameter 989 says no";

  Param(989, 1);
  Engagement::CheckBattleStart(e);
  EXPECT_NE(e->flags & Engagement::kDecided, 0);
  EXPECT_NE(ours->flags & Engagement::kUnitFighting, 0u) << "the weaker side fights";
  EXPECT_EQ(theirs->flags & Engagement::kUnitFighting, 0u);
}

TEST_F(EngagementTest, PurgeDissolvesEngagementsOfOneClanAndClearsTheReferences) {
  unit* x = At(corps_, 500, a_);
  unit* y = At(corps_, 400, a_);
  kind35* e = Engage({x, y});
  unit* u = At(corps_, 500, b_);
  unit* v = At(enemyCorps_, 0, b_);
  kind35* zero = Engage({u, v});
  unit* p = At(corps_, 500, b_);
  unit* q = At(enemyCorps_, 10, b_);
  kind35* live = Engage({p, q});
  PurgeEngagements();
  EXPECT_EQ(e->serial, 0u);
  EXPECT_EQ(x->GetEngagement(), nullptr);
  EXPECT_EQ(y->GetEngagement(), nullptr);
  EXPECT_EQ(zero->serial, 0u) << "the only hostile participant has no troops";
  EXPECT_NE(live->serial, 0u);
  EXPECT_EQ(p->GetEngagement(), live);
}

TEST_F(EngagementTest, ResolveAppliesLossesAndRemovesTheDefeated) {
  Param(808, 300);
  unit* ours = At(corps_, 1000, a_);
  unit* theirs = At(enemyCorps_, 200, a_);
  unit* theirs2 = At(enemyCorps_, 500, a_);
  kind35* e = Engage({ours, theirs, theirs2});
  ResolveEngagement(e);
  EXPECT_EQ(ours->actor_value, 700);
  EXPECT_FALSE(IsValidUnit(theirs)) << "a unit at 0 troops leaves the map";
  EXPECT_EQ(theirs2->actor_value, 200);
  EXPECT_NE(e->serial, 0u) << "both sides keep units";
  EXPECT_EQ(e->busy, 0);

  // Negative losses raise troops, never past 500,000.
  Param(808, -600'000);
  ResolveEngagement(e);
  EXPECT_EQ(ours->actor_value, 500'000);
  EXPECT_EQ(theirs2->actor_value, 500'000);

  // One side wiped out: the engagement ends.
  Param(808, 0);
  theirs2->actor_value = 0;
  Param(808, 1);
  ResolveEngagement(e);
  EXPECT_FALSE(IsValidUnit(theirs2));
  EXPECT_EQ(e->serial, 0u);
  EXPECT_EQ(ours->GetEngagement(), nullptr);
}

TEST_F(EngagementTest, WhenEveryUnitWouldFallExactlyOneIsSpared) {
  Param(808, 10'000);
  Param(809, 77);
  unit* ours = At(corps_, 1000, a_);
  unit* ours2 = At(corps_, 900, a_);
  unit* theirs = At(enemyCorps_, 1000, a_);
  kind35* e = Engage({ours, theirs}, {ours2});
  ResolveEngagement(e);
  const int32_t alive = IsValidUnit(ours) + IsValidUnit(ours2) + IsValidUnit(theirs);
  EXPECT_EQ(alive, 1);
  for (unit* u : {ours, ours2, theirs}) {
    if (IsValidUnit(u)) {
      EXPECT_EQ(u->actor_value, 77);
    }
  }
  EXPECT_EQ(e->serial, 0u) << "a side is empty";

  // With one unit keeping troops nobody is spared.
  unit* a = At(corps_, 1000, a_);
  unit* b = At(enemyCorps_, 20'000, a_);
  kind35* f = Engage({a, b});
  ResolveEngagement(f);
  EXPECT_FALSE(IsValidUnit(a));
  EXPECT_EQ(b->actor_value, 10'000);
}

TEST_F(EngagementTest, ResolveWithoutAnOpposingSideChangesNothing) {
  Param(808, 100);
  unit* x = At(corps_, 500, a_);
  unit* y = At(corps_, 400, a_);
  kind35* e = Engage({x, y});
  ResolveEngagement(e);
  EXPECT_EQ(x->actor_value, 500);
  EXPECT_NE(e->serial, 0u);
}

}  // namespace
