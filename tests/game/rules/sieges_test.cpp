// Castle sieges: the assault rules' encirclement and counter-losses, the
// siege forecast's phases (breach and fall steps, the give-up caps, road
// capacities, arrivals), the daily siege round's counter and the castle
// taken by its walls, the daily upkeep of claimed districts and the
// quarterly decay of the districts' counters.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <vector>

#include "game/data/database/road_course.h"
#include "game/data/database/siege_links.h"
#include "game/data/database/world_links.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_links.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/rules/castle_assault.h"
#include "game/rules/siege_forecast.h"
#include "game/rules/siege_round.h"
#include "game/rules/strategy_rules.h"
#include "tests/support/scoped_evaluator.h"
#include "tests/support/test_world.h"

namespace {

// Script parameters by number: a fixed value, or a rule over the
// arguments; every evaluation is counted and its arguments kept.
class Params : public ScriptParamEvaluator {
 public:
  using Rule = std::function<int32_t(const int32_t*)>;
  int32_t Evaluate(int32_t n, const ScriptParamArg (&args)[kScriptParamArgCount]) override {
    int32_t values[kScriptParamArgCount];
    for (int32_t i = 0; i < kScriptParamArgCount; ++i) values[i] = args[i].value;
    ++calls[n];
    asked[n].push_back(std::vector<int32_t>(values, values + 6));
    auto rule = rules.find(n);
    if (rule != rules.end()) return rule->second(values);
    auto found = fixed.find(n);
    return found != fixed.end() ? found->second : 0;
  }
  std::map<int32_t, int32_t> fixed;
  std::map<int32_t, Rule> rules;
  std::map<int32_t, int32_t> calls;
  std::map<int32_t, std::vector<std::vector<int32_t>>> asked;
};

struct Map : WorldMapLink {
  std::vector<RoadSegment> roads;
  std::vector<const void*> started;
  std::vector<const void*> forgotten;
  const RoadSegment* FindRoadSegment(int32_t a, int32_t b) override {
    for (const RoadSegment& r : roads) {
      if ((r.from == a && r.to == b) || (r.from == b && r.to == a)) return &r;
    }
    return nullptr;
  }
  void StartMapEffect(const void* object, int32_t, float, int32_t, int32_t, int32_t, const int32_t*) override {
    started.push_back(object);
  }
  void ForgetMapObject(const void* object) override { forgotten.push_back(object); }
  bool GridToWorld(int32_t x, int32_t y, float out[4]) override {
    out[0] = static_cast<float>(x);
    out[1] = 0.0f;
    out[2] = static_cast<float>(y);
    out[3] = 1.0f;
    return true;
  }
};

// The map scene's side of an assault: its zoom, the castle's kind, and
// the animations and view effects played.
struct Scene : WorldSiegeLink {
  int32_t zoom = 0;
  bool hits = false;
  std::vector<int32_t> animations;
  std::vector<int32_t> effects;
  bool MapSceneExists() override { return true; }
  int32_t MapZoomLevel() override { return zoom; }
  void PlayCastleAnimation(const castle*, int32_t animation) override { animations.push_back(animation); }
  bool CastleShowsHits(const castle*) override { return hits; }
  bool IsUnitShown(const unit*) override { return true; }
  void PlayViewEffect(int32_t effect, const float (&)[4][4], float) override { effects.push_back(effect); }
};

void Stand(unit* army, province* where) {
  WeakRef<unit> ref;
  ref.Set(army);
  where->armies_here.push_back(ref);
  army->current_province = where;
}

void TopOrder(unit* army, int32_t type, const ObjectRef& target) {
  army->route_plan.count = 1;
  army->route_plan.steps[0].flag = 1;
  army->route_plan.steps[1].flag = static_cast<uint8_t>(type);
  army->route_plan.steps[1].target = target;
}

AttackerList ListOf(std::initializer_list<unit*> units) {
  AttackerList list;
  for (unit* u : units) {
    WeakRef<unit> ref;
    ref.Set(u);
    list.push_back(ref);
  }
  return list;
}

class SiegeTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    map_ = &WorldMap();
    SetWorldMapLink(&recorder_);
    owner_ = LedClan(100, &ownerCorps_);
    enemy_ = LedClan(200, &enemyCorps_);
    target_ = OwnedCastle(3, ownerCorps_);
    base_ = OwnedCastle(5, enemyCorps_);
    here_ = District(30, target_);
    target_->province_index = 30;
    here_->castle_here = target_;
    next_ = District(31, base_);
    here_->AddEdge(ProvinceEdge{next_, 1, nullptr});
    next_->AddEdge(ProvinceEdge{here_, 1, nullptr});
    target_->durability = 100;
    target_->soldiers = 500;
    params_.fixed[52] = 1000;  // the maximum durability
    play().current_date = GameDate(1560, 3, 1, 0);
  }
  void TearDown() override {
    here_->edges.clear();
    next_->edges.clear();
    SetWorldMapLink(map_);
    WorldTest::TearDown();
  }

  // An attacker standing for an army: the reference only orders it.
  SiegeAttacker Force(int32_t id, int32_t troops, int32_t attack, int32_t castleAttack, int32_t arrival,
                      province* from = nullptr) {
    SiegeAttacker a;
    ObjectRef ref;
    ref.SetProvince(world().GetProvince(id));
    BuildSiegeAttackerFromGroup(a, ref, OfficerList(), troops, attack, castleAttack, 10, -1, arrival, from);
    return a;
  }
  // The damage chains: a unit's value is its attack (argument 2) and the
  // damage of a step the sum of the values.
  void SumOfAttacks() {
    for (int32_t n : {963, 968}) params_.rules[n] = [](const int32_t* a) { return a[2]; };
    for (int32_t n : {964, 969}) params_.rules[n] = [](const int32_t* a) { return a[0]; };
  }
  unit* Besieger(province* where) {
    unit* army = Unit(enemyCorps_);
    army->serial = 7;
    army->actor_value = 1000;
    Stand(army, where);
    ObjectRef ref;
    ref.SetCastle(target_);
    TopOrder(army, 9, ref);
    return army;
  }

  Params params_;
  ScopedEvaluator scoped_{&params_};
  Map recorder_;
  WorldMapLink* map_ = nullptr;
  daimyou *owner_ = nullptr, *enemy_ = nullptr;
  gundan *ownerCorps_ = nullptr, *enemyCorps_ = nullptr;
  castle *target_ = nullptr, *base_ = nullptr;
  province *here_ = nullptr, *next_ = nullptr;
};

// ---- The assault rules ----

// Only the first eight usable road links count; a link is occupied once
// however many attackers come by it; links whose road is cut are passed.
TEST_F(SiegeTest, TheEncirclementCountsTheFirstEightUsableLinksOncePerLink) {
  here_->edges.clear();
  std::vector<kind34*> links;
  for (int32_t i = 0; i < 10; ++i) {
    kind34* link = world().kind34_table[i];
    link->flags = i == 0 ? 1 : 0;  // the first road is cut
    links.push_back(link);
    here_->AddEdge(ProvinceEdge{District(40 + i, base_), 1, link});
  }
  params_.rules[974] = [](const int32_t* a) { return a[0] * 100 + a[1]; };
  unit* a = Besieger(here_);
  unit* b = Besieger(here_);
  unit* c = Besieger(here_);
  a->link = links[1];
  b->link = links[1];
  c->link = links[9];  // the ninth usable link: not looked at
  EXPECT_EQ(CastleEncirclement(target_, ListOf({a, b, c})), 108);
  c->link = links[8];
  EXPECT_EQ(CastleEncirclement(target_, ListOf({a, b, c})), 208);
  for (kind34* link : links) link->Reset();
}

// The counter-losses of a castle in its wall stage without trait effect 70
// start only with a full siege counter, and then are parameter 978.
TEST_F(SiegeTest, CounterLossesStartWithAFullSiegeCounter) {
  params_.fixed[978] = 40;
  params_.fixed[972] = 7;
  unit* army = Besieger(here_);
  const AttackerList list = ListOf({army});
  target_->siege_gauge = 999;
  EXPECT_EQ(CastleCounterLosses(nullptr, target_, army, list), 0);
  target_->siege_gauge = 1000;
  EXPECT_EQ(CastleCounterLosses(nullptr, target_, army, list), 40);
  // In the assault stage the garrison's strike (972) comes on top.
  here_->state_flags |= 1;
  EXPECT_EQ(CastleCounterLosses(nullptr, target_, army, list), 47);
  target_->siege_gauge = 0;
  EXPECT_EQ(CastleCounterLosses(nullptr, target_, army, list), 7);
  EXPECT_EQ(CastleCounterLosses(nullptr, target_, army, {}), 0);
}

// ---- The forecast ----

// The walls give at step 4 under 30 a step, the assault takes the castle
// at step 2 under 50 a step; the encirclement ends at step 2 with the
// garrison left before that step (500 - 50) and the army's loss counter.
TEST_F(SiegeTest, TheForecastGivesTheBreachAndFallSteps) {
  SumOfAttacks();
  SiegeForecast out;
  EXPECT_EQ(ForecastSiege(target_, {Force(100, 300, 50, 30, 0)}, &out, 0, 0, 0), 1);
  EXPECT_EQ(out.breachStep, 4);
  EXPECT_EQ(out.fallStep, 2);
  EXPECT_EQ(out.holds, 0);
  EXPECT_EQ(out.cost, 451);
  EXPECT_EQ(out.encirclementStep, 2);
  // The castle is not changed.
  EXPECT_EQ(target_->durability, 100);
  EXPECT_EQ(target_->soldiers, 500u);
}

// Attackers that do no damage must not hang the game: the wall and
// assault phases stop at step 1999 and answer -1; the encirclement gives
// up after first arrival + 100 steps without movement.
TEST_F(SiegeTest, AForecastWithoutDamageGivesUpAtTheCaps) {
  SumOfAttacks();
  SiegeForecast out;
  EXPECT_EQ(ForecastSiege(target_, {Force(100, 300, 0, 0, 0)}, &out, 0, 0, 0), 0);
  EXPECT_EQ(out.breachStep, -1);
  EXPECT_EQ(out.fallStep, -1);
  EXPECT_EQ(out.holds, 1);
  EXPECT_EQ(out.cost, INT_MAX);
  EXPECT_EQ(out.encirclementStep, INT_MAX);
  // One wall value a step in each phase: 1999 + 1999 + 100.
  EXPECT_EQ(params_.calls[963], 1999 + 1999 + 100);
}

// Walls that move but never give: every phase gives up past step 1999.
TEST_F(SiegeTest, AForecastGivesUpAfterStep1999) {
  SumOfAttacks();
  params_.fixed[52] = 50000;
  target_->durability = 50000;
  SiegeForecast out;
  EXPECT_EQ(ForecastSiege(target_, {Force(100, 300, 1, 1, 0)}, &out, 0, 0, 0), 0);
  EXPECT_EQ(out.breachStep, -1);
  EXPECT_EQ(out.fallStep, -1);
  EXPECT_EQ(out.encirclementStep, INT_MAX);
  // The encirclement reckons step 2000's damage before it gives up.
  EXPECT_EQ(params_.calls[963], 1999 + 1999 + 2000);
}

// A road of type 1 with capacity 2 lets the first two arrived armies from
// its district attack; the third waits, still active: 20 a step, so the
// walls of 100 give at step 5 (not 4).
TEST_F(SiegeTest, RoadCapacityLetsOnlyTheFirstArrivedArmiesAttack) {
  SumOfAttacks();
  RoadSegment road;
  road.from = 31;
  road.to = 30;
  road.type = 1;
  recorder_.roads.push_back(road);
  params_.fixed[885] = 2;
  SiegeForecast out;
  ForecastSiege(target_, {Force(100, 300, 10, 10, 0, next_), Force(101, 300, 10, 10, 0, next_),
                          Force(102, 300, 10, 10, 0, next_)},
                &out, 0, 0, 0);
  EXPECT_EQ(out.breachStep, 5);
  for (const std::vector<int32_t>& args : params_.asked[963]) ASSERT_EQ(args[4], 2) << "attackers of a step";
  // Unlimited (type 2 without capacity): all three.
  recorder_.roads[0].type = 2;
  ForecastSiege(target_, {Force(100, 300, 10, 10, 0, next_), Force(101, 300, 10, 10, 0, next_),
                          Force(102, 300, 10, 10, 0, next_)},
                &out, 0, 0, 0);
  EXPECT_EQ(out.breachStep, 4);
}

// An army arriving at step 5 attacks from step 6; while it is on its way
// the wall phase repairs the castle (10 a step: 150 by then), the
// encirclement starts from first arrival x repair.
TEST_F(SiegeTest, AnArmyArrivingAtStep5AttacksFromStep6) {
  SumOfAttacks();
  SiegeForecast out;
  EXPECT_EQ(ForecastSiege(target_, {Force(100, 300, 1000, 1000, 5)}, &out, 0, 0, 0), 1);
  EXPECT_EQ(out.breachStep, 6);
  EXPECT_EQ(out.fallStep, 6);
  EXPECT_EQ(out.encirclementStep, 6);
  params_.fixed[22] = 10;
  EXPECT_EQ(ForecastSiege(target_, {Force(100, 300, 120, 120, 5)}, &out, 0, 0, 0), 1);
  EXPECT_EQ(out.breachStep, 7);
  EXPECT_EQ(out.encirclementStep, 7);
}

TEST_F(SiegeTest, AForecastWithoutCastleArmiesOrTroopsLeavesTheRecord) {
  SumOfAttacks();
  SiegeForecast out;
  out.cost = 77;
  EXPECT_EQ(ForecastSiege(nullptr, {Force(100, 300, 50, 50, 0)}, &out, 0, 0, 0), 0);
  EXPECT_EQ(ForecastSiege(target_, {}, &out, 0, 0, 0), 0);
  EXPECT_EQ(ForecastSiege(target_, {Force(100, 0, 50, 50, 0)}, &out, 0, 0, 0), 0);
  EXPECT_EQ(out.cost, 77);
  EXPECT_EQ(params_.calls[963], 0);
}

// The estimate the army planning asks for: the units' own combat values
// and troops through the forecast.
TEST_F(SiegeTest, TheOperationEstimateIsTheForecastOfTheUnits) {
  SumOfAttacks();
  params_.rules[926] = [](const int32_t*) { return 50; };  // attack
  params_.rules[928] = [](const int32_t*) { return 30; };  // castle attack
  unit* army = Besieger(next_);
  army->actor_value = 300;
  army->location.SetCastle(base_);  // its values come from its home castle
  OperationForce force;
  force.force = army;
  force.days = 0;
  int32_t values[5] = {};
  EstimateSiege(target_, {force}, 0, 0, 0, 0, values);
  EXPECT_EQ(std::vector<int32_t>(values, values + 5), (std::vector<int32_t>{4, 2, 0, 451, 2}));
}

// ---- The assault on the map ----

TEST_F(SiegeTest, TheMissileRunsFromTheCastleScaledByItsLength) {
  float m[4][4];
  const float a[3] = {100, 5, 200};
  const float b[3] = {100, 5, 1500};
  ASSERT_TRUE(BuildMissileTransform(a, b, m));
  const float expected[4][4] = {{0.5f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {100, 5, 200, 1}};
  for (int32_t r = 0; r < 4; ++r) {
    for (int32_t c = 0; c < 4; ++c) EXPECT_NEAR(m[r][c], expected[r][c], 1e-5) << r << "," << c;
  }
  const float east[3] = {2600, 0, 0};
  const float origin[3] = {0, 0, 0};
  ASSERT_TRUE(BuildMissileTransform(origin, east, m));
  const float expectedEast[3][3] = {{0, 0, -0.5f}, {0, 1, 0}, {2, 0, 0}};
  for (int32_t r = 0; r < 3; ++r) {
    for (int32_t c = 0; c < 3; ++c) EXPECT_NEAR(m[r][c], expectedEast[r][c], 1e-5) << r << "," << c;
  }
  // Shorter than 13 world units: not shown.
  const float near[3] = {12.9f, 0, 0};
  EXPECT_FALSE(BuildMissileTransform(origin, near, m));
}

// Each stack shows one missile (a unit too near the castle none); at zoom
// 3 only the castle's animation; a castle whose attacks show as hits
// plays its other animation and the hit effect.
TEST_F(SiegeTest, AnAssaultShowsOneEffectPerStackOnACloseMap) {
  Scene scene;
  SetWorldSiegeLink(&scene);
  target_->map_location = MapCell{0, 0};
  unit* a = Besieger(here_);
  unit* b = Besieger(here_);
  unit* c = Besieger(here_);
  unit* near = Besieger(here_);
  b->unit2 = a;  // one stack led by a
  a->cell[0] = 200;
  b->cell[0] = 200;
  c->cell[0] = 300;
  near->cell[0] = 10;
  for (unit* u : {a, b, c, near}) u->cell[1] = 0;
  const AttackerList list = ListOf({b, a, c, near});
  ShowAssaultEffects(play().kassen, target_, list);
  EXPECT_EQ(scene.animations, std::vector<int32_t>{72});
  EXPECT_EQ(scene.effects, (std::vector<int32_t>{23, 23}));
  scene.animations.clear();
  scene.effects.clear();
  scene.zoom = 3;
  ShowAssaultEffects(play().kassen, target_, list);
  EXPECT_EQ(scene.animations, std::vector<int32_t>{72});
  EXPECT_TRUE(scene.effects.empty());
  scene.zoom = 1;
  scene.hits = true;
  scene.animations.clear();
  ShowAssaultEffects(play().kassen, target_, list);
  EXPECT_EQ(scene.animations, std::vector<int32_t>{71});
  EXPECT_EQ(scene.effects, (std::vector<int32_t>{22, 22, 22}));
  SetWorldSiegeLink(nullptr);
}

// ---- The daily round ----

// The siege counter rises by parameter 977 while the castle is besieged,
// never above 1000, and is reset to 0 on the day it is full.
TEST_F(SiegeTest, TheSiegeCounterIsCappedAt1000AndResetTo0) {
  here_->clan = enemy_;
  const AttackerList list = ListOf({Besieger(here_)});
  struct Case {
    int32_t before, rise, after;
    bool full;
  } const cases[] = {{990, 5, 995, false}, {990, 10, 0, true}, {990, 500, 0, true}, {990, -50, 990, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rise);
    target_->siege_gauge = static_cast<uint16_t>(c.before);
    params_.fixed[977] = c.rise;
    params_.calls.clear();
    RunSiegeRound(play().kassen, here_, list);
    EXPECT_EQ(target_->siege_gauge, c.after);
    // Only a full counter brings the defenders' big strike (978).
    EXPECT_EQ(params_.calls[978] > 0, c.full);
  }
}

// A castle taken by the walls in an assault gets no garrison damage, no
// strike-back and no effect that day, and leaves the besieged set.
TEST_F(SiegeTest, ACastleTakenByItsWallsGetsNoGarrisonDamage) {
  here_->clan = enemy_;
  here_->state_flags |= 1;
  const AttackerList list = ListOf({Besieger(here_)});
  SiegeEffects(play().kassen)[here_] = 98;
  params_.fixed[964] = 50;
  RunSiegeRound(play().kassen, here_, list);
  EXPECT_EQ(params_.calls[968], 1u) << "garrison damage while the walls stand";
  EXPECT_EQ(recorder_.started, std::vector<const void*>{here_});
  EXPECT_EQ(target_->durability, 50);
  params_.calls.clear();
  recorder_.started.clear();
  params_.fixed[964] = 500;
  RunSiegeRound(play().kassen, here_, list);
  EXPECT_EQ(target_->GetOwnerClan(), enemy_) << "taken";
  EXPECT_EQ(params_.calls[968], 0);
  EXPECT_TRUE(recorder_.started.empty());
  EXPECT_FALSE(IsDistrictBesieged(play().kassen, here_));
  EXPECT_EQ(recorder_.forgotten, std::vector<const void*>{here_});
}

// The daily upkeep frees a claimed district nobody claims any more; a
// claimant's order keeps it.
TEST_F(SiegeTest, AClaimedDistrictKeepsItsClaimantOnlyWhileAUnitClaimsIt) {
  province* open = District(33, target_);
  open->clan = enemy_;
  open->state_flags = 0x1001;
  unit* army = Unit(enemyCorps_);
  army->serial = 7;
  Stand(army, open);
  ObjectRef ref;
  ref.SetProvince(open);
  TopOrder(army, 6, ref);
  RunDailySiegeUpkeep(play().kassen);
  EXPECT_EQ(open->clan, enemy_);
  army->route_plan.count = 0;
  SiegeEffects(play().kassen)[open] = 98;
  RunDailySiegeUpkeep(play().kassen);
  EXPECT_EQ(open->clan, nullptr);
  EXPECT_EQ(open->state_flags, 0u);
  EXPECT_FALSE(IsDistrictBesieged(play().kassen, open));
}

// The quarter counters and flag 0x400 change only in months 3, 6, 9, 12.
TEST_F(SiegeTest, DistrictCountersDecayOnlyAtTheQuarterMonths) {
  for (int32_t month = 1; month <= 12; ++month) {
    SCOPED_TRACE(month);
    here_->plot_cooldown = 3;
    here_->state_flags = 0x400;
    play().current_date = GameDate(1560, month, 1, 0);
    DecayDistrictCounters();
    const bool quarter = month % 3 == 0;
    EXPECT_EQ(here_->plot_cooldown, quarter ? 2 : 3);
    EXPECT_EQ(here_->state_flags, quarter ? 0u : 0x400u);
  }
  here_->plot_cooldown = 0;
  play().current_date = GameDate(1560, 6, 1, 0);
  DecayDistrictCounters();
  EXPECT_EQ(here_->plot_cooldown, 0);
}

}  // namespace
