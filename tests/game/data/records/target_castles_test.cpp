// Target castles: the castles a change would cut off from the lord's
// castle, the candidates near a corps with their rating and order, and
// the attack targets a clan drops once it can no longer reach them.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/data/database/log_data.h"
#include "game/data/database/world_links.h"
#include "game/data/records/castle.h"
#include "game/data/records/army_estimate.h"
#include "game/data/records/castle_network.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/data/records/target_evaluation.h"
#include "tests/support/relation_world.h"

namespace {

// The siege estimate of the test: its five values, and the forces it
// was given.
struct Siege : WorldRulesLink {
  int32_t values[5] = {5, -3, 7, 8, 9};
  std::vector<OperationForce> given;
  int32_t calls = 0;
  void EstimateSiege(const castle*, const std::vector<OperationForce>& forces, int32_t, int32_t, int32_t, int32_t,
                     int32_t (&out)[5]) override {
    ++calls;
    given = forces;
    for (int32_t i = 0; i < 5; ++i) out[i] = values[i];
  }
};

// The war-planning evaluation of the test: per castle index, the values
// of the first pass (pass flag a set) and of the second.
struct Planner : WorldAiLink {
  std::map<int32_t, int32_t> days;  // by start province index
  void SearchOperationRoutes(const province*, const daimyou*, const std::vector<province*>& starts, int32_t, int32_t,
                             std::map<const province*, OperationRoute>& found) override {
    for (const province* p : starts) {
      auto it = days.find(p->GetIndex());
      if (it != days.end()) found[p].days = it->second;
    }
  }
  std::map<int32_t, std::vector<int32_t>> first;
  std::map<int32_t, std::vector<int32_t>> second;
  void EvaluateWarPlan(gundan*, castle* target, std::vector<WarPlanRouteEntry>& route, WarPlanSummary& summary,
                       int32_t pass_a, int32_t, const void*) override {
    const auto& table = pass_a != 0 ? first : second;
    auto found = table.find(target->GetIndex());
    if (found == table.end()) return;
    for (size_t i = 0; i < found->second.size() && i < 10; ++i) summary.values[i] = found->second[i];
    if (pass_a == 0) route.push_back({target, 7});
  }
};

class TargetCastlesTest : public RelationWorldTest {
 protected:
  void SetUp() override {
    RelationWorldTest::SetUp();
    ai_ = &WorldAi();
    rules_ = &WorldRules();
    SetWorldAiLink(&planner_);
    SetWorldRulesLink(&siege_);
    for (int32_t i = 0; i < 3; ++i) {
      gundan* corps = nullptr;
      clans_.push_back(LedClan(100 + i * 10, &corps));
      corps_.push_back(corps);
    }
  }
  void TearDown() override {
    SetWorldAiLink(ai_);
    SetWorldRulesLink(rules_);
    RelationWorldTest::TearDown();
  }
  static void Link(castle* a, castle* b) {
    for (castle*& slot : a->neighbours) {
      if (slot == nullptr) {
        slot = b;
        break;
      }
    }
    for (castle*& slot : b->neighbours) {
      if (slot == nullptr) {
        slot = a;
        break;
      }
    }
  }
  castle* At(int32_t n, int32_t clan, int32_t x, int32_t y) {
    castle* c = OwnedCastle(n, corps_[clan]);
    c->map_location.x = x;
    c->map_location.y = y;
    return c;
  }
  static std::vector<castle*> Castles(const vlib::ptr_list<castle*>& list) {
    std::vector<castle*> out;
    for (auto* n = list.begin(); n != nullptr; n = n->next) out.push_back(vlib::ptr_list<castle*>::value(n));
    return out;
  }

  Planner planner_;
  Siege siege_;
  WorldAiLink* ai_ = nullptr;
  WorldRulesLink* rules_ = nullptr;
  std::vector<daimyou*> clans_;
  std::vector<gundan*> corps_;
};

TEST_F(TargetCastlesTest, CastlesCutOffFromTheLordsCastle) {
  castle* home = At(0, 0, 0, 0);
  castle* middle = At(1, 0, 0, 0);
  castle* end = At(2, 0, 0, 0);
  castle* stranger = At(3, 1, 0, 0);
  Link(home, middle);
  Link(middle, end);
  clans_[0]->home_castle = home;  // the lord resides at the home castle
  vlib::ptr_list<castle*> none;
  vlib::ptr_list<castle*> out;
  out.push_back(stranger);  // emptied first
  EXPECT_EQ(FindDisconnectedCastles(clans_[0], none, none, out), 0);
  EXPECT_TRUE(out.empty());

  // An extra castle bordering nothing of the set is cut off, once however
  // often it is named.
  vlib::ptr_list<castle*> extra;
  extra.push_back(stranger);
  extra.push_back(stranger);
  EXPECT_EQ(FindDisconnectedCastles(clans_[0], extra, none, out), 1);
  EXPECT_EQ(Castles(out), std::vector<castle*>{stranger});

  // Without the middle castle the end is cut off; without the lord's
  // castle the search starts at the first castle of the set.
  vlib::ptr_list<castle*> excluded;
  excluded.push_back(middle);
  EXPECT_EQ(FindDisconnectedCastles(clans_[0], none, excluded, out), 1);
  EXPECT_EQ(Castles(out), std::vector<castle*>{end});
  vlib::ptr_list<castle*> lordsCastle;
  lordsCastle.push_back(home);
  EXPECT_EQ(FindDisconnectedCastles(clans_[0], none, lordsCastle, out), 0);

  EXPECT_EQ(FindDisconnectedCastles(nullptr, none, none, out), 0);
}

TEST_F(TargetCastlesTest, CandidatesNearTheCorpsAreRatedAndOrdered) {
  Param(2754, 100);
  castle* own = At(0, 0, 0, 0);
  castle* adjacent = At(1, 1, 500, 500);  // borders the corps' castle
  castle* near = At(2, 1, 60, 0);         // within range of it
  castle* lonely = At(3, 1, 10, 0);       // in range, but no neighbours at all
  castle* far = At(4, 1, 900, 900);
  castle* third = At(5, 2, 950, 950);
  Link(own, adjacent);
  Link(near, far);
  Link(far, third);
  (void)lonely;

  std::vector<TargetEvaluation> result;
  vlib::ptr_list<daimyou*> clans;
  CollectCastlesInRange(result, &clans, corps_[0], 2, 2, 0);
  std::vector<castle*> listed;
  for (const TargetEvaluation& r : result) {
    listed.push_back(r.target);
    EXPECT_EQ(r.owner, clans_[1]);
    EXPECT_EQ(r.figures[7], 0);
  }
  EXPECT_EQ(listed, (std::vector<castle*>{adjacent, near}));
  EXPECT_EQ(clans.size(), 1u);

  // Rated by figures 8 / 9 (the second pass's value 5 over the first's
  // value 6 plus the soldiers): closeness first, then the ratio.
  adjacent->soldiers = 0;
  near->soldiers = 0;
  planner_.first[1] = {0, 0, 0, 0, 0, 0, 0};   // figure 9 is 0: divided by 1
  planner_.second[1] = {0, 0, 0, 0, 0, 3, 0};
  planner_.first[2] = {0, 0, 0, 0, 0, 0, 10};
  planner_.second[2] = {0, 0, 0, 0, 0, 90, 0};
  CollectCastlesInRange(result, nullptr, corps_[0], 2, 2, 1);
  ASSERT_EQ(result.size(), 2u);
  EXPECT_EQ(result[0].target, adjacent);
  EXPECT_EQ(result[0].closeness, 2);
  EXPECT_EQ(result[0].figures[7], 300);
  EXPECT_EQ(result[1].target, near);
  EXPECT_EQ(result[1].closeness, 0);
  EXPECT_EQ(result[1].figures[7], 900);
  EXPECT_EQ(result[1].route_castles.size(), 1u);
  // Equal closeness and ratio: the lower castle index first.
  Link(own, near);
  planner_.second[2] = {0, 0, 0, 0, 0, 30, 0};
  CollectCastlesInRange(result, nullptr, corps_[0], 2, 2, 1);
  ASSERT_EQ(result.size(), 2u);
  EXPECT_EQ(result[0].figures[7], result[1].figures[7]);
  EXPECT_EQ(result[0].target, adjacent);
}

TEST_F(TargetCastlesTest, UnreachableAttackTargetsAreDroppedWithTheirReason) {
  WorldHome();
  ASSERT_TRUE(LoadLogKindTable(ZORA26_SAMPLE_FOLDER "/PARAM/LogKindTable.bin"));
  play().player = clans_[0]->lord;
  castle* own = At(0, 0, 0, 0);
  castle* enemy = At(1, 1, 0, 0);
  castle* allied = At(2, 2, 0, 0);
  Link(own, enemy);
  Link(own, allied);
  daimyou* clan = clans_[0];
  struct Case {
    const char* name;
    castle* target;
    int32_t state;  // of the relation with clan 2
    bool kept;
  };
  const Case cases[] = {
      {"an enemy castle next door", enemy, 0, true},
      {"its own castle", own, 0, false},
      {"an ally's castle", allied, 1, false},
      {"a castle under truce", allied, 3, false},
  };
  for (const Case& c : cases) {
    ClearRelations();
    Relate(clan, clans_[2], c.state);
    clan->castle_link1 = c.target;
    const uint64_t before = GetLogDataStore()->notices.size() + GetLogDataStore()->messages.size();
    clan->ValidateAttackTargets(0);
    const uint64_t after = GetLogDataStore()->notices.size() + GetLogDataStore()->messages.size();
    EXPECT_EQ(clan->castle_link1 == c.target, c.kept) << c.name;
    EXPECT_EQ(after - before, c.kept ? 0u : 1u) << c.name;
  }
  // A target clan out of reach goes, and takes the castle target with it.
  ClearRelations();
  clan->link1 = clans_[2];
  clan->castle_link1 = enemy;
  Relate(clan, clans_[2], 1);
  clan->ValidateAttackTargets(1);
  EXPECT_EQ(clan->link1, nullptr);
  EXPECT_EQ(clan->castle_link1, nullptr);
  ClearLogKindTable();
}

TEST_F(TargetCastlesTest, AnOperationEstimate) {
  castle* target = At(0, 1, 0, 0);
  castle* base = At(1, 0, 0, 0);
  castle* second = At(2, 0, 0, 0);
  District(10, target);
  District(11, base);
  District(12, second);
  target->province_index = 10;
  base->province_index = 11;
  second->province_index = 12;
  OperationEstimate record;
  const std::vector<int32_t> failed(std::begin(kFailedEstimate), std::end(kFailedEstimate));
  auto values = [&record] { return std::vector<int32_t>(record.values, record.values + 7); };

  // Nothing to send, or a castle nobody holds: the failure record, and no
  // siege estimate.
  std::list<WeakRef<unit>> none;
  EstimateOperationForUnits(target, none, record, 0, 0, 0);
  EXPECT_EQ(values(), failed);
  EXPECT_EQ(failed, (std::vector<int32_t>{-1, -1, -1, -1, 1, 0, 0}));
  EstimateOperationForPlan(target, {}, nullptr, clans_[0], record, 0, 0, 0);
  EXPECT_EQ(values(), failed);
  EstimateOperationForPlan(target, {base}, nullptr, nullptr, record, 0, 0, 0);
  EXPECT_EQ(values(), failed);
  target->corps.Clear();
  EstimateOperationForPlan(target, {base}, nullptr, clans_[0], record, 0, 0, 0);
  EXPECT_EQ(values(), failed);
  EXPECT_EQ(siege_.calls, 0);
  target->corps.Set(corps_[1]);

  // Units that are not deployed reach nothing: 360 days, and the siege
  // estimate still runs, its values copied (the first result the smaller
  // non-negative of the first two).
  std::list<WeakRef<unit>> units;
  units.emplace_back().Set(Unit(corps_[0]));
  EstimateOperationForUnits(target, units, record, 0, 0, 0);
  EXPECT_EQ(values(), (std::vector<int32_t>{360, 5, 5, -3, 7, 8, 9}));
  EXPECT_TRUE(siege_.given.empty());

  // Planned forces: the first to arrive decides, or with a reference
  // object the last; a castle no route reaches counts 360 days.
  planner_.days = {{11, 5}, {12, 12}};
  siege_.values[0] = -1;
  siege_.values[1] = -2;
  EstimateOperationForPlan(target, {base, second}, nullptr, clans_[0], record, 0, 0, 0);
  EXPECT_EQ(values(), (std::vector<int32_t>{5, -1, -1, -2, 7, 8, 9}));
  ASSERT_EQ(siege_.given.size(), 2u);
  EXPECT_EQ(siege_.given[1].days, 12);
  EstimateOperationForPlan(target, {base, second}, clans_[0], clans_[0], record, 0, 0, 0);
  EXPECT_EQ(record.values[0], 12);
  planner_.days.erase(12);
  EstimateOperationForPlan(target, {base, second}, clans_[0], clans_[0], record, 0, 0, 0);
  EXPECT_EQ(record.values[0], 360);
}

}  // namespace
