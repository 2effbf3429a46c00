// Engagements on the map: opening one where hostile armies meet on a road,
// the table and list limits, the battle-start test, the daily clash with
// its losses, the spared unit and the removal of the defeated, the purge.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/base/random.h"
#include "game/data/database/road_course.h"
#include "game/data/records/game_date.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/data/records/bushou.h"
#include "game/data/records/play_data.h"
#include "game/rules/battle_aftermath.h"
#include "game/rules/battle_order.h"
#include "game/rules/officer_fates.h"
#include "game/system/game_options.h"
#include "game/rules/engagement_clash.h"
#include "game/rules/engagement_services.h"
#include "game/rules/engagements.h"
#include "game/rules/rendezvous_reach.h"
#include "game/rules/road_geometry.h"
#include "game/rules/unit_lifecycle.h"
#include "game/rules/unit_movement.h"
#include "game/rules/unit_set_rules.h"
#include "tests/support/district_world.h"

namespace {

using district_test::DistrictWorldTest;
using district_test::Recorder;

struct RoadMap : district_test::RoadMapRecorder {
  std::vector<int32_t> losses;
  void ShowUnitLoss(unit*, int32_t amount, int32_t, int32_t) override { losses.push_back(amount); }
  // The attack order's stand-ins: the player's answer to the forecast and
  // the field battle's answer to the request.
  bool confirm = true;
  int32_t answer = 1;
  int32_t requests = 0;
  std::vector<std::vector<BattleUnitEntry>> requested;
  bool ConfirmBattle(const BattleForecast&) override { return confirm; }
  int32_t contests = 0;
  int32_t contestLosers = 0;
  void RecordBattleContest(const province*, daimyou*, daimyou*, const std::vector<daimyou*>&,
                           const std::vector<daimyou*>&, int32_t loserCount) override {
    ++contests;
    contestLosers = loserCount;
  }
  // The captives' window and the officer result notices.
  std::vector<std::vector<bushou*>> prisoners;
  std::vector<std::pair<bushou*, int32_t>> resultNotices;
  int32_t deathScenes = 0;
  void DecidePrisoners(const vlib::ptr_list<bushou*>& captives, gundan*, int32_t, bushou*, int32_t,
                       vlib::ptr_list<bushou*>&) override {
    std::vector<bushou*> copy;
    for (auto* n = captives.begin(); n != nullptr; n = n->next) copy.push_back(vlib::ptr_list<bushou*>::value(n));
    prisoners.push_back(copy);
  }
  void AddOfficerResultNotice(bushou* officer, int32_t kind) override { resultNotices.emplace_back(officer, kind); }
  void ShowDeathScene(bushou*) override { ++deathScenes; }
  int32_t RequestFieldBattle(KassenInfo&, const std::vector<BattleUnitEntry*>& a,
                             const std::vector<BattleUnitEntry*>& b, daimyou*, daimyou*, bushou*, bushou*) override {
    ++requests;
    requested.clear();
    for (const auto* side : {&a, &b}) {
      std::vector<BattleUnitEntry> copy;
      for (const BattleUnitEntry* e : *side) copy.push_back(*e);
      requested.push_back(copy);
    }
    return answer;
  }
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

  // Joining the opponent's engagement: a unit at rest, and one under way
  // from the same road start as a participant, join the second list.
  unit* resting = At(corps_, 100, b_);
  EXPECT_EQ(StartOrJoinEngagement(resting, theirs), e);
  EXPECT_TRUE(Engagement::IsOnSecondSide(e, resting));
  unit* marching = OnRoad(corps_, 100, 30);
  EXPECT_EQ(StartOrJoinEngagement(marching, theirs), e);
  EXPECT_TRUE(Engagement::IsOnSecondSide(e, marching));
  EXPECT_EQ(StartOrJoinEngagement(marching, theirs), nullptr) << "already engaged";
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

TEST_F(EngagementTest, WaveringCommandersOfTheWeakerSideWithdraw) {
  Param(989, 1);
  Expr(990, "(arg(1) == 301) - (arg(1) == 302) * 2");  // 1, -2 or 0
  unit* waver = At(corps_, 100, a_);
  waver->officers.push_back(Retainer(301, corps_));
  unit* stay = At(corps_, 100, a_);
  stay->officers.push_back(Retainer(302, corps_));
  unit* theirs = At(enemyCorps_, 800, a_);
  theirs->officers.push_back(Retainer(303, enemyCorps_));
  kind35* e = Engage({waver, theirs}, {stay});
  Engagement::CheckBattleStart(e);
  EXPECT_NE(e->flags & Engagement::kDecided, 0);
  EXPECT_EQ(waver->flags & 0x5u, 0x5u) << "withdrawn, on a route away (hostile ground)";
  EXPECT_EQ(stay->flags & 0x5u, 0u) << "only an answer of 1 withdraws";
  EXPECT_EQ(theirs->flags & 0x5u, 0u);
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

// ---- The attack order ----

class AttackOrderTest : public EngagementTest {
 protected:
  void SetUp() override {
    EngagementTest::SetUp();
    SetWorldBattleLink(&map_);
    SetWorldScreensLink(&map_);
    PlayerLeads();
    Param(1305, 0);
    a_->controlling_castle = home_;
    // The lord's army and a second army of the clan, two enemy armies.
    lordArmy_ = At(corps_, 3000, a_);
    lordArmy_->officers.push_back(clan_->lord);
    clan_->lord->location.SetUnit(lordArmy_);
    second_ = At(corps_, 2000, a_);
    for (int32_t i = 0; i < 12; ++i) second_->officers.push_back(Retainer(100 + i, corps_));
    foe1_ = At(enemyCorps_, 4000, a_);
    foe1_->officers.push_back(Retainer(200, enemyCorps_));
    foe2_ = At(enemyCorps_, 1000, a_);
    for (unit* u : {lordArmy_, second_, foe1_, foe2_}) u->flags |= 0x8u;
    e_ = Engage({lordArmy_, foe1_, second_, foe2_});
  }
  KassenInfo& Info() { return play().kassen; }
  unit* lordArmy_ = nullptr;
  unit* second_ = nullptr;
  unit* foe1_ = nullptr;
  unit* foe2_ = nullptr;
  kind35* e_ = nullptr;
};

TEST_F(AttackOrderTest, AConfirmedOrderRequestsTheBattleWithBothSides) {
  Expr(1305, "arg(0) / 100");
  second_->actor_value = 5000;
  AttackRefusal none;
  ASSERT_EQ(IssueAttackOrder(Info(), e_, clan_, none), 1);
  EXPECT_EQ(Info().flags, 3u);
  EXPECT_EQ(Info().district, a_);
  EXPECT_EQ(Info().sideA.size() + Info().sideB.size(), 4u);
  for (unit* u : {lordArmy_, second_, foe1_, foe2_}) EXPECT_EQ(u->flags & 0x8u, 0u);
  ASSERT_EQ(map_.requested.size(), 2u);
  // The lord's army comes first though the second army rates higher.
  const bool playerOnA = map_.requested[0].front().army == lordArmy_ || map_.requested[0].back().army == lordArmy_;
  const std::vector<BattleUnitEntry>& ours = map_.requested[playerOnA ? 0 : 1];
  const std::vector<BattleUnitEntry>& theirs = map_.requested[playerOnA ? 1 : 0];
  ASSERT_EQ(ours.size(), 2u);
  EXPECT_EQ(ours[0].army, lordArmy_);
  EXPECT_EQ(ours[0].ledByLord, 1);
  EXPECT_EQ(ours[1].officers[9], 109) << "the first ten officers only";
  ASSERT_EQ(theirs.size(), 2u);
  EXPECT_EQ(theirs[0].army, foe1_) << "higher rating first";
  EXPECT_EQ(theirs[0].rating, 40);
  EXPECT_EQ(theirs[1].officers[0], -1);
}

TEST_F(AttackOrderTest, ADeclinedOrFailedRequestLeavesNoBattle) {
  map_.confirm = false;
  AttackRefusal none;
  EXPECT_EQ(IssueAttackOrder(Info(), e_, clan_, none), 0);
  EXPECT_EQ(Info().flags, 2u);
  EXPECT_EQ(map_.requests, 0);
  EXPECT_NE(lordArmy_->flags & 0x8u, 0u) << "a declined order changes nothing";

  // The field battle cannot be set up: the request is taken back.
  map_.confirm = true;
  map_.answer = 0;
  EXPECT_EQ(IssueAttackOrder(Info(), e_, clan_, none), 0);
  EXPECT_EQ(map_.requests, 1);
  EXPECT_EQ(Info().flags, 2u);
  EXPECT_EQ(Info().district, nullptr);
  EXPECT_TRUE(Info().sideA.empty());
}

TEST_F(AttackOrderTest, ARefusedOrderCallsTheCallbackOnce) {
  clan_->lord->location = ObjectRef();
  int32_t calls = 0;
  int32_t heard = 0;
  AttackRefusal callback = [&](int32_t message) {
    ++calls;
    heard = message;
  };
  EXPECT_EQ(IssueAttackOrder(Info(), e_, clan_, callback), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(heard, 28456);
  EXPECT_FALSE(callback);
  EXPECT_EQ(map_.requests, 0);
}

TEST_F(AttackOrderTest, SidesKeepSixteenArmiesEach) {
  for (int32_t i = 0; i < 16; ++i) Engagement::AddToSecondList(e_, At(enemyCorps_, 100, a_));
  EngagementSides sides;
  ASSERT_TRUE(CollectSides(e_, clan_, sides));
  EXPECT_EQ(sides.first.size() + sides.second.size(), 2u + 16u);
  AttackRefusal none;
  ASSERT_EQ(IssueAttackOrder(Info(), e_, clan_, none), 1);
  EXPECT_EQ(map_.requested[0].size() + map_.requested[1].size(), 18u);
}

// ---- The aftermath ----

class AftermathTest : public EngagementTest {
 protected:
  void SetUp() override {
    EngagementTest::SetUp();
    SetWorldScreensLink(&map_);
    Expr(100, "arg(0) + arg(1)");  // a merit gain adds the amount
    Expr(857, "arg(0) * 2");
    Param(1306, 50);
    a_->controlling_castle = home_;
    ours_ = At(corps_, 3000, a_);
    hurt_ = At(corps_, 2000, a_);
    foe_ = At(enemyCorps_, 4000, a_);
    foe2_ = At(enemyCorps_, 500, a_);
    commander_ = Retainer(300, corps_);
    second_ = Retainer(301, corps_);
    taken_ = Retainer(302, corps_);
    enemy_officer_ = Retainer(400, enemyCorps_);
    for (auto [u, o] : {std::pair{ours_, commander_}, {ours_, second_}, {hurt_, taken_}, {foe_, enemy_officer_}}) {
      u->officers.push_back(o);
      o->location.SetUnit(u);
    }
    KassenInfo& info = play().kassen;
    info.Reset();
    info.district = a_;
    info.flags = 3;
    for (unit* u : {ours_, hurt_}) Push(info.sideA, u);
    for (unit* u : {foe_, foe2_}) Push(info.sideB, u);
    // The winners: ours_ earned 30 points and lost 400; hurt_'s only
    // officer was taken.
    win_.strategyUnit = ours_;
    win_.officers[0] = commander_->GetIndex();
    win_.officers[1] = second_->GetIndex();
    win_.merit = 30;
    win_.troopsStart = 3000;
    win_.troopsEnd = 2600;
    gain_.strategyUnit = hurt_;
    gain_.officers[0] = taken_->GetIndex();
    gain_.fates[0] = FieldBattleUnit::kTaken;
    gain_.troopsStart = 2000;
    gain_.troopsEnd = 2500;  // ended with more: no loss
    lose_.strategyUnit = foe_;
    lose_.officers[0] = enemy_officer_->GetIndex();
    lose_.merit = 10;
  }
  static void Push(std::list<WeakRef<unit>>& list, unit* u) {
    WeakRef<unit> r;
    r.Set(u);
    list.push_back(r);
  }
  unit* ours_ = nullptr;
  unit* hurt_ = nullptr;
  unit* foe_ = nullptr;
  unit* foe2_ = nullptr;
  bushou* commander_ = nullptr;
  bushou* second_ = nullptr;
  bushou* taken_ = nullptr;
  bushou* enemy_officer_ = nullptr;
  FieldBattleUnit win_;
  FieldBattleUnit gain_;
  FieldBattleUnit lose_;
};

TEST_F(AftermathTest, TheResultReachesTheMapAndTheRequestIsReset) {
  ApplyFieldBattleResult({&win_, &gain_}, {&lose_}, clan_, enemy_, 0);
  EXPECT_EQ(commander_->merit_year[1], 60) << "parameter 857 of the points";
  EXPECT_EQ(second_->merit_year[1], 30) << "parameter 1306 percent of it";
  EXPECT_EQ(enemy_officer_->merit_year[1], 20) << "losers earn merit too";
  EXPECT_EQ(ours_->actor_value, 2600);
  EXPECT_TRUE(IsValidUnit(ours_));
  EXPECT_FALSE(IsValidUnit(hurt_)) << "every officer taken: the army leaves the map";
  EXPECT_FALSE(IsValidUnit(foe_));
  EXPECT_FALSE(IsValidUnit(foe2_)) << "every losing army leaves, whatever its troops";
  EXPECT_EQ(map_.contests, 1);
  EXPECT_EQ(map_.contestLosers, 2);
  EXPECT_EQ(play().kassen.flags, 2u);
  EXPECT_EQ(play().kassen.district, nullptr);
}

TEST_F(AftermathTest, NoLossWhenTheArmyEndedStrongerAndNothingWithoutAMatch) {
  gain_.fates[0] = 0;
  ApplyFieldBattleResult({&gain_}, {&lose_}, clan_, enemy_, 0);
  EXPECT_EQ(hurt_->actor_value, 2000);
  EXPECT_TRUE(IsValidUnit(hurt_));

  // A winner matched to neither side changes nothing.
  KassenInfo& info = play().kassen;
  info.district = a_;
  info.flags = 3;
  Push(info.sideA, ours_);
  Push(info.sideB, foe2_);
  FieldBattleUnit stranger = win_;
  stranger.strategyUnit = foe_;  // gone from the map
  ApplyFieldBattleResult({&stranger}, {&lose_}, clan_, enemy_, 0);
  EXPECT_EQ(info.flags, 3u);
  EXPECT_EQ(commander_->merit_year[1], 0);
}

// ---- Officer fates and captives ----

class OfficerFateTest : public EngagementTest {
 protected:
  void SetUp() override {
    EngagementTest::SetUp();
    SetWorldScreensLink(&map_);
    PlayerLeads();
    saved_ = SystemData::GetInstance().GetCurrentOptions();
    beaten_ = At(corps_, 0, a_);
    winner_ = At(enemyCorps_, 1000, a_);
    officer_ = Retainer(300, corps_);
    officer_->birth_year = 1540;
    beaten_->officers.push_back(officer_);
  }
  void TearDown() override {
    SystemData::GetInstance().SetCurrentOptions(saved_);
    EngagementTest::TearDown();
  }
  static void SetOption(int32_t n, int32_t v) { SystemData::GetInstance().GetCurrentOptions().Set(n, v); }
  static int32_t Captures(const bushou* o) { return static_cast<int32_t>((o->flags >> 20) & 15u); }
  GameOptions saved_;
  unit* beaten_ = nullptr;
  unit* winner_ = nullptr;
  bushou* officer_ = nullptr;
};

TEST_F(OfficerFateTest, TheDeathRollNeedsAgeOrOptionFiveAndIsKeyedByOfficerAndDay) {
  Expr(864, "1000");  // every roll 0-999 lies below
  Param(810, 0);
  SetOption(5, 1);
  officer_->birth_year = 1560;  // aged ten
  EXPECT_NE(RollOfficerFate(officer_, beaten_, winner_), 2) << "too young to fall";
  SetOption(5, 2);
  EXPECT_EQ(RollOfficerFate(officer_, beaten_, winner_), 2) << "option 5 = 2: the young fall too";

  bushou* other = Retainer(301, corps_);
  other->birth_year = 1540;
  SetOption(5, 1);
  Param(864, 0);
  EXPECT_NE(RollOfficerFate(other, beaten_, winner_), 2) << "no roll lies below 0";
  // The roll is RandomFromKeys(1000) of the officer's index and the day.
  const int32_t roll = RandomFromKeys(1000, 1, other->GetIndex(), DateToDays(play().current_date), 0, 0);
  Param(864, roll);
  EXPECT_NE(RollOfficerFate(other, beaten_, winner_), 2) << "a roll equal to the limit does not fall";
  EXPECT_TRUE(IsValidPtr(other->GetClan()));
  Param(864, roll + 1);
  EXPECT_EQ(RollOfficerFate(other, beaten_, winner_), 2);
}

TEST_F(OfficerFateTest, NoOneDiesWhenThePlayerIsOnNeitherSide) {
  Expr(864, "1000");
  Param(810, 0);
  play().player = nullptr;
  EXPECT_NE(RollOfficerFate(officer_, beaten_, winner_), 2);
  EXPECT_TRUE(IsValidPtr(officer_));
}

TEST_F(OfficerFateTest, OnlyThePlayersCaptivesPartAtOptionSixteenTimesFifteenPercent) {
  // Captives held by the enemy: the player's officers part by the option's
  // chance, the others are spared (they never serve while service is not
  // decided).
  std::vector<bushou*> ours;
  vlib::ptr_list<bushou*> captives;
  for (int32_t i = 0; i < 40; ++i) {
    bushou* o = Retainer(500 + i, corps_);
    o->birth_year = 1540;
    ours.push_back(o);
    captives.push_back(o);
  }
  bushou* stranger = Retainer(600, enemyCorps_);
  captives.push_back(stranger);
  SetOption(16, 0);
  DecideCaptiveFates(captives, enemyCorps_, 0, nullptr, 0);
  for (bushou* o : ours) EXPECT_EQ(o->GetClan(), clan_) << "option 16 = 0: nobody parts";
  SetOption(16, 3);  // 45 %
  DecideCaptiveFates(captives, enemyCorps_, 0, nullptr, 0);
  int32_t parted = 0;
  for (bushou* o : ours) parted += o->GetClan() != clan_ ? 1 : 0;
  EXPECT_GT(parted, 5);
  EXPECT_LT(parted, 35);
  EXPECT_EQ(stranger->GetClan(), enemy_) << "a captive of another clan never parts";
  EXPECT_EQ(static_cast<int32_t>(map_.resultNotices.size()), parted) << "each parted officer reaches the notice";
  for (const auto& [o, kind] : map_.resultNotices) EXPECT_EQ(kind, 2);
}

TEST_F(OfficerFateTest, TheBeatenArmysCaptivesAreMarkedHeldAndSettledForTheWinner) {
  // The player's army beats an enemy army: its officer is taken (the daily
  // chance always passes, nobody falls), counted and dated as the player's
  // captive, and the player's window settles him.
  Param(864, 0);
  Param(810, 100);
  unit* mine = At(corps_, 1000, a_);
  unit* theirs = At(enemyCorps_, 0, a_);
  bushou* foe = Retainer(400, enemyCorps_);
  foe->birth_year = 1540;
  theirs->officers.push_back(foe);
  foe->flags |= uint64_t{9} << 20;  // taken nine times before
  HandleDefeat(theirs, mine, nullptr);
  EXPECT_EQ(Captures(foe), 10);
  EXPECT_EQ(foe->status_date, play().current_date);
  ASSERT_EQ(map_.prisoners.size(), 1u);
  EXPECT_EQ(map_.prisoners[0], std::vector<bushou*>{foe});
  HandleDefeat(theirs, mine, nullptr);
  EXPECT_EQ(Captures(foe), 10) << "the count stops at 10";

  // Taken by the enemy: held there and settled without a count or a date.
  officer_->status_date.Clear();
  HandleDefeat(beaten_, winner_, nullptr);
  EXPECT_EQ(Captures(officer_), 0);
  EXPECT_EQ(map_.prisoners.size(), 2u) << "the enemy decides alone";

  // Nobody is taken when the chance fails.
  Param(810, 0);
  HandleDefeat(theirs, mine, nullptr);
  EXPECT_EQ(map_.prisoners.size(), 2u);
}

TEST_F(OfficerFateTest, AnOfficerFallenForThePlayerReachesTheNoticeOfKindFour) {
  Expr(864, "1000");
  Param(810, 0);
  HandleDefeat(beaten_, winner_, nullptr);
  EXPECT_EQ(map_.deathScenes, 1);
  ASSERT_EQ(map_.resultNotices.size(), 1u);
  EXPECT_EQ(map_.resultNotices[0], std::make_pair(officer_, 4));
  EXPECT_EQ(officer_->GetClan(), nullptr);
}

TEST_F(OfficerFateTest, AFallenCastlesLordLeavesAndItsOfficersAreTakenOrGetAway) {
  // The enemy's only castle falls to the player's army: its lord is gone
  // before any roll, its retainer is taken whatever his chance.
  Param(810, 0);
  unit* taker = At(corps_, 1000, a_);
  castle* last = OwnedCastle(5, enemyCorps_);
  bushou* lord = enemy_->lord;
  Serve(lord, last);
  bushou* keeper = Serve(Retainer(401, enemyCorps_), last);
  ResolveFallenCastleOfficers(last, taker, 0);
  EXPECT_EQ(lord->GetClan(), nullptr);
  ASSERT_EQ(map_.prisoners.size(), 1u);
  EXPECT_EQ(map_.prisoners[0], std::vector<bushou*>{keeper});
  EXPECT_EQ(Captures(keeper), 1);

  // A castle that is not the clan's last: an officer who fails his chance
  // gets away, one who passes it is taken.
  daimyou* other = LedClan(30, nullptr);
  gundan* otherCorps = other->GetFirstCorps();
  castle* first = OwnedCastle(6, otherCorps);
  castle* second = OwnedCastle(7, otherCorps);
  (void)first;
  bushou* stays = Serve(Retainer(402, otherCorps), second);
  ResolveFallenCastleOfficers(second, taker, 0);
  EXPECT_EQ(map_.prisoners.size(), 1u) << "got away";
  Param(810, 100);
  ResolveFallenCastleOfficers(second, taker, 0);
  ASSERT_EQ(map_.prisoners.size(), 2u);
  EXPECT_EQ(map_.prisoners[1], std::vector<bushou*>{stays});
}

// ---- The rendezvous ----

TEST_F(EngagementTest, AUnitSettlesWhereTheFullDistrictsAndBlockedRoadsStopIt) {
  // Target B; the unit waits in A with B on its way.
  Param(887, 1);  // a district takes one army
  Param(850, 0);
  Param(884, 3);
  unit* waiting = At(corps_, 100, a_);
  waiting->list_d.push_back(b_);
  unit* there = At(enemyCorps_, 100, b_);
  {
    ReachCache cache(b_);
    EXPECT_FALSE(cache.IsSettled(waiting)) << "the road to B is open";
  }
  OnRoad(enemyCorps_, 100, 50.0f);
  {
    ReachCache cache(b_);
    EXPECT_FALSE(cache.IsRoadBlocked(link_)) << "one army counted from both ends stays below three";
  }
  OnRoad(enemyCorps_, 100, 60.0f);
  {
    ReachCache cache(b_);
    EXPECT_TRUE(cache.IsRoadBlocked(link_));
    EXPECT_TRUE(cache.IsDistrictFull(b_));
    EXPECT_TRUE(cache.IsSettled(waiting)) << "B full, the road blocked: it can come no closer";
    EXPECT_TRUE(cache.IsSettled(there)) << "standing at the target";
  }
  Param(887, 2);
  {
    ReachCache cache(b_);
    EXPECT_FALSE(cache.IsSettled(waiting)) << "B has room";
  }
  // A road of at most parameter 850 cells counts as blocked whatever its
  // traffic.
  Param(850, 100);
  Param(887, 1);
  Param(884, 50);
  {
    ReachCache cache(b_);
    EXPECT_TRUE(cache.IsRoadBlocked(link_));
    EXPECT_TRUE(cache.IsSettled(waiting));
  }
  waiting->list_d.clear();
  {
    ReachCache cache(b_);
    EXPECT_FALSE(cache.IsSettled(waiting)) << "the target is not on its way";
  }
}

TEST_F(EngagementTest, TheRendezvousWaitsForItsUnsettledMembersOnly) {
  Param(887, 5);
  unit* arrived = At(corps_, 100, b_);
  unit* late = At(corps_, 100, a_);
  late->list_d.push_back(b_);
  std::list<WeakRef<unit>> members;
  for (unit* u : {arrived, late}) {
    WeakRef<unit> r;
    r.Set(u);
    members.push_back(r);
  }
  EXPECT_FALSE(Rendezvous::AllMembersSettled(b_, members, nullptr));
  EXPECT_TRUE(Rendezvous::AllMembersSettled(b_, members, [&](const unit* u) { return u != late; }))
      << "only members of the group count";
  unit* foe = OnRoad(enemyCorps_, 100, 10.0f);
  Engage({late}, {foe});
  EXPECT_TRUE(Rendezvous::AllMembersSettled(b_, members, nullptr)) << "an engaged member never delays it";
}

// ---- Small unit-set rules ----

TEST_F(EngagementTest, UnitSetVisitorsAndFollowers) {
  unit* mine = At(corps_, 100, a_);
  unit* foe = At(enemyCorps_, 100, a_);
  unit* other = At(corps_, 100, a_);
  other->state_flags &= ~1u;  // inactive: passed over
  unit* second = At(corps_, 100, b_);
  const std::vector<unit*> all = {mine, foe, other, second, nullptr};
  std::vector<unit*> hostile;
  CollectHostileUnits(clan_, all, hostile);
  EXPECT_EQ(hostile, std::vector<unit*>{foe});
  std::vector<unit*> own;
  CollectClanUnits(clan_, all, own);
  EXPECT_EQ(own, (std::vector<unit*>{mine, second}));

  UnitGroup::AddFollower(mine, mine);
  UnitGroup::AddFollower(mine, foe);
  UnitGroup::AddFollower(mine, foe);
  EXPECT_EQ(mine->battle_group.units.size(), 1u) << "no self, no twice";
}

TEST_F(EngagementTest, ThePlayersArmyNearACastleAndTheClansArmiesLeavingAnArea) {
  PlayerLeads();
  unit* based = At(corps_, 100, a_);
  WeakRef<unit> r;
  r.Set(based);
  home_->unit_list.push_back(r);
  castle* far = OwnedCastle(8, enemyCorps_);
  EXPECT_TRUE(IsPlayerArmyNearCastle(home_)) << "a_'s home castle is home_";
  EXPECT_FALSE(IsPlayerArmyNearCastle(far));
  far->neighbours[0] = home_;
  EXPECT_TRUE(IsPlayerArmyNearCastle(far)) << "home_ neighbours it";
  play().player = nullptr;
  EXPECT_FALSE(IsPlayerArmyNearCastle(home_));

  unit* elsewhere = At(corps_, 100, b_);
  unit* foe = At(enemyCorps_, 100, a_);
  EXPECT_TRUE(DissolveClanUnitsInArea({a_}, clan_));
  EXPECT_FALSE(IsValidUnit(based));
  EXPECT_TRUE(IsValidUnit(elsewhere));
  EXPECT_TRUE(IsValidUnit(foe));
  EXPECT_FALSE(DissolveClanUnitsInArea({a_}, clan_)) << "nobody left to leave";
}

}  // namespace
