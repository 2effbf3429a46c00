#include "tools/worldbuild/world_builder.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <queue>
#include <set>
#include <sstream>

#include "tests/game/map/one_road_file.h"

namespace {

using worldbuild::World;

std::string SampleSource() {
  std::ifstream in(ZORA26_SAMPLE_SOURCE);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::vector<int32_t>> RoadGraph(const World& w) {
  std::vector<std::vector<int32_t>> graph(w.districts.size());
  for (const worldbuild::Road& r : w.roads) {
    graph[r.from].push_back(r.to);
    graph[r.to].push_back(r.from);
  }
  return graph;
}

// Whether the districts for which `in` holds are one connected piece of
// land over the roads between them.
template <class In>
bool Contiguous(const World& w, In in) {
  const auto graph = RoadGraph(w);
  int32_t start = -1;
  size_t members = 0;
  for (size_t d = 0; d < w.districts.size(); ++d) {
    if (in(static_cast<int32_t>(d))) ++members, start = start == -1 ? static_cast<int32_t>(d) : start;
  }
  if (members == 0) return false;
  std::vector<bool> seen(w.districts.size(), false);
  std::queue<int32_t> open;
  open.push(start);
  seen[start] = true;
  size_t reached = 0;
  while (!open.empty()) {
    const int32_t d = open.front();
    open.pop();
    ++reached;
    for (int32_t n : graph[d]) {
      if (!seen[n] && in(n)) seen[n] = true, open.push(n);
    }
  }
  return reached == members;
}

int32_t ClanOfDistrict(const World& w, int32_t d) { return w.castles[w.districts[d].controlling_castle].clan; }

// The pairs of clans whose land shares a road.
std::set<std::pair<int32_t, int32_t>> Borders(const World& w) {
  std::set<std::pair<int32_t, int32_t>> borders;
  for (const worldbuild::Road& r : w.roads) {
    const int32_t a = ClanOfDistrict(w, r.from);
    const int32_t b = ClanOfDistrict(w, r.to);
    if (a != b) borders.emplace(std::min(a, b), std::max(a, b));
  }
  return borders;
}

TEST(WorldBuilderTest, TheSampleWorldParses) {
  World world;
  std::string error;
  ASSERT_TRUE(worldbuild::ParseWorld(SampleSource(), &world, &error)) << error;
  EXPECT_EQ(world.clans.size(), 4u);
  EXPECT_GE(world.castles.size(), 4u);
  EXPECT_GE(world.districts.size(), world.castles.size());
  for (const worldbuild::Officer& o : world.officers) {
    EXPECT_GE(o.family_id, 0);
    EXPECT_LE(o.family_id, 3331);
    EXPECT_FALSE(o.given.empty());
  }
  // Names used twice share their id.
  EXPECT_EQ(world.officers[0].family_id, world.officers[1].family_id);
  EXPECT_NE(world.officers[0].given_id, world.officers[1].given_id);
  const std::string messages = worldbuild::MessageSource(world);
  EXPECT_NE(messages.find("\"strdata\""), std::string::npos);
  EXPECT_NE(messages.find(world.castles[0].name), std::string::npos);
  EXPECT_NE(messages.find(world.tribes[0].name), std::string::npos);
  // Traits and policies take their names and comments by their slots.
  ASSERT_FALSE(world.traits.empty());
  ASSERT_FALSE(world.policies.empty());
  const worldbuild::Trait& trait = world.traits.back();
  const worldbuild::Policy& policy = world.policies.back();
  std::map<int32_t, std::string> texts;
  const nlohmann::json parsed = nlohmann::json::parse(messages);
  for (const auto& m : parsed.at("messages")) texts[m.at("id").get<int32_t>()] = m.at("text").get<std::string>();
  EXPECT_EQ(texts[23614 + trait.index], trait.name);
  EXPECT_EQ(texts[24124 + trait.index], trait.description);
  EXPECT_EQ(texts[21104 + policy.index], policy.name);
  EXPECT_EQ(texts[21204 + policy.index], policy.description);
  // Settlement kinds by their category, fief tasks and lord's orders by
  // their slots; the kinds of a category share one name.
  ASSERT_FALSE(world.settlements.empty());
  ASSERT_FALSE(world.fief_tasks.empty());
  ASSERT_FALSE(world.lords_orders.empty());
  for (const worldbuild::Settlement& k : world.settlements) {
    EXPECT_EQ(texts[23144 + k.category], k.name);
    EXPECT_EQ(texts[23164 + k.category], k.description);
  }
  EXPECT_EQ(texts[18474 + world.fief_tasks.back().index], world.fief_tasks.back().name);
  EXPECT_EQ(texts[24699 + world.lords_orders.back().index], world.lords_orders.back().name);
}

// Twelve districts joined by roads into one land of four clans, each
// bordering every other, each holding one piece of land.
TEST(WorldBuilderTest, TheSampleIsOneLandOfFourClansThatBorderEachOther) {
  World w;
  std::string error;
  ASSERT_TRUE(worldbuild::ParseWorld(SampleSource(), &w, &error)) << error;
  ASSERT_EQ(w.districts.size(), 12u);
  EXPECT_TRUE(Contiguous(w, [](int32_t) { return true; }));
  EXPECT_EQ(Borders(w).size(), 6u) << "every pair of the four clans shares a border";
  for (int32_t k = 0; k < 4; ++k) {
    EXPECT_TRUE(Contiguous(w, [&](int32_t d) { return ClanOfDistrict(w, d) == k; })) << w.clans[k].name;
  }
  // Posts and stocks as the description says, the defaults filled.
  ASSERT_EQ(w.corps.size(), 5u);
  EXPECT_EQ(w.corps[0].leader, 0);
  EXPECT_EQ(w.corps[0].base_castle, 0);
  EXPECT_EQ(w.corps[1].leader, 5) << "a main corps is led by the clan lord";
  EXPECT_EQ(w.corps[2].base_castle, 3);
  EXPECT_EQ(w.castles[1].corps, 0) << "a castle belongs to its clan's main corps";
  EXPECT_EQ(w.castles[1].lord, 3);
  EXPECT_EQ(w.castles[3].lord, 8) << "a corps leader is the lord of his base";
  for (const worldbuild::Officer& o : w.officers) {
    if (o.clan >= 0 && o.status == 7) {
      EXPECT_GE(o.castle, 0) << o.given;
      EXPECT_EQ(w.castles[o.castle].corps, o.corps) << o.given;
    }
  }
  EXPECT_EQ(w.officers[3].merit, 8000) << "rank 4";
  EXPECT_EQ(w.officers[9].corps, 2) << "posted at the second corps' castle";
  EXPECT_EQ(w.old_provinces[2].links.back(), (std::pair<int32_t, int32_t>{1, 2}));
  // Every castle knows its neighbours, its clan's first.
  EXPECT_EQ(w.castles[0].links.front(), 1);
}

// Each kind of contradiction is refused with a message that names the
// record: one change of a small world that holds together per case.
TEST(WorldBuilderTest, RefusesADescriptionThatContradictsItself) {
  const std::string base = R"({"regions": ["R"],
    "old_provinces": [{"name": "K", "region": 0}, {"name": "L", "region": 0}],
    "clans": [{"name": "North", "lord": 0, "home_castle": 0}, {"name": "South", "lord": 1, "home_castle": 2}],
    "corps": [{"clan": 0}, {"clan": 0, "leader": 2, "base_castle": 1}, {"clan": 1}],
    "castles": [{"name": "Ashi", "clan": 0, "district": 0}, {"name": "Bara", "clan": 0, "district": 1, "corps": 1},
                {"name": "Kuro", "clan": 1, "district": 3}],
    "districts": [{"name": "D0", "old_province": 0, "controlling_castle": 0, "position": [100, 100],
                   "villages": [[0, 3], [19, 0]]},
                  {"name": "D1", "old_province": 0, "controlling_castle": 1, "position": [300, 100]},
                  {"name": "D2", "old_province": 1, "controlling_castle": 2, "position": [100, 300]},
                  {"name": "D3", "old_province": 1, "controlling_castle": 2, "position": [300, 300]}],
    "roads": [{"from": 0, "to": 1}, {"from": 0, "to": 2}, {"from": 1, "to": 3}, {"from": 2, "to": 3}],
    "officers": [{"index": 0, "family": "F", "given": "Lord", "clan": 0},
                 {"index": 1, "family": "G", "given": "Other", "clan": 1},
                 {"index": 2, "family": "F", "given": "Leader", "clan": 0},
                 {"index": 3, "family": "F", "given": "Man", "clan": 0, "castle": 1},
                 {"index": 20, "family": "R", "given": "Ronin", "status": 3},
                 {"index": 2400, "family": "T", "given": "Head", "status": 7}],
    "relations": [{"clans": [0, 1], "state": "truce"}],
    "tribes": [{"name": "Folk", "district": 3, "head": 2400}],
    "ranks": [{"name": "r0", "merit": 0}, {"name": "r1", "merit": 100}],
    "traits": [{"index": 5, "name": "Bold", "ability": 1, "effect": 13, "values": [1, 2, 3, 4, 5]}],
    "policy_groups": [{"cost": [10, 20, 30, 40, 50]}],
    "policies": [{"index": 2, "name": "Tax", "group": 0, "levels": [{"effects": [[6, 5]]}]}],
    "settlements": [{"index": 0, "name": "Fields", "category": 0, "money": 100},
                    {"index": 2, "name": "Mine", "category": 5, "effects": [[1, 50]]},
                    {"index": 19, "name": "Site", "category": 2}],
    "fief_tasks": [{"index": 0, "name": "Clearing", "scope": 0, "group": 0, "ability": 3, "growth": 2}],
    "lords_orders": [{"index": 1, "name": "Survey", "work": 300, "percent": [0, 60], "special": 1,
                      "effects": [[3, 2], [7, 1]]}]})";
  World world;
  std::string error;
  ASSERT_TRUE(worldbuild::ParseWorld(base, &world, &error)) << error;

  struct Case {
    const char* from;
    const char* to;
    const char* names;  // the record the message names
    const char* says;
  };
  const Case cases[] = {
      {R"({"from": 2, "to": 3})", R"({"from": 2, "to": 9})", "road 3", "no district 9"},
      {R"({"from": 0, "to": 1})", R"({"from": 0, "to": 0})", "road 0 (D0-D0)", "to itself"},
      {R"({"from": 2, "to": 3}])", R"({"from": 2, "to": 3}, {"from": 1, "to": 0}])", "road 4 (D1-D0)", "twice"},
      {R"({"from": 0, "to": 1})", R"({"from": 0, "to": 1, "length": 50})", "road 0 (D0-D1)", "shorter"},
      {R"({"from": 0, "to": 1})", R"({"from": 0, "to": 1, "type": 3})", "road 0 (D0-D1)", "road type 3"},
      {"[100, 100]", "[-5, 100]", "district 0 (D0)", "off the map"},
      {R"("controlling_castle": 2, "position": [100, 300])", R"("controlling_castle": 7, "position": [100, 300])",
       "district 2 (D2)", "no castle 7"},
      {R"("name": "Bara", "clan": 0, "district": 1)", R"("name": "Bara", "clan": 0, "district": 0)", "castle 1 (Bara)",
       "district 0 (D0) already has castle 0 (Ashi)"},
      {R"("name": "Bara", "clan": 0, "district": 1)", R"("name": "Bara", "clan": 0, "district": 2)", "castle 1 (Bara)",
       "which castle 2 (Kuro) rules"},
      {R"("clan": 1, "district": 3})", R"("clan": 1, "district": 3, "corps": 1})", "castle 2 (Kuro)",
       "held by corps 1 of clan 0 (North)"},
      {R"("home_castle": 2})", R"("home_castle": 1})", "clan 1 (South)", "belongs to clan 0 (North)"},
      {R"("name": "South", "lord": 1)", R"("name": "South", "lord": 0)", "clan 1 (South)",
       "officer 0 (F Lord) is no retainer of it"},
      {R"({"clan": 0}, {"clan": 0, "leader": 2)", R"({"clan": 0, "leader": 2}, {"clan": 0, "leader": 3)",
       "corps 0 of clan 0 (North)", "led by the clan lord"},
      {R"("leader": 2, "base_castle": 1)", R"("leader": 1, "base_castle": 1)", "corps 1 of clan 0 (North)",
       "officer 1 (G Other) is no retainer of its clan"},
      {R"("leader": 2, "base_castle": 1)", R"("leader": 2, "base_castle": 0)", "corps 1 of clan 0 (North)",
       "its base castle 0 (Ashi) is held by corps 0"},
      {R"({"clan": 1}])", R"({"clan": 1}, {"clan": 0, "leader": 2, "base_castle": 1}])", "corps 3 of clan 0 (North)",
       "leads corps 1 too"},
      {R"({"clan": 1}])", R"({"clan": 1}, {"clan": 1, "leader": 1}])", "corps 3 of clan 1 (South)",
       "leads corps 2 too"},
      {R"("given": "Lord", "clan": 0)", R"("given": "Lord", "clan": 0, "castle": 1)", "officer 0 (F Lord)",
       "the lord of clan 0 (North) is posted at castle 1 (Bara)"},
      {R"("given": "Leader", "clan": 0)", R"("given": "Leader", "clan": 0, "castle": 0)", "officer 2 (F Leader)",
       "leads corps 1 from castle 1 (Bara)"},
      {R"("given": "Man", "clan": 0, "castle": 1)", R"("given": "Man", "clan": 0, "castle": 2)", "officer 3 (F Man)",
       "castle 2 (Kuro) of clan 1 (South), not of his clan"},
      {R"("given": "Man", "clan": 0, "castle": 1)", R"("given": "Man", "clan": 0, "castle": 1, "corps": 0)",
       "officer 3 (F Man)", "posted at castle 1 (Bara) of corps 1"},
      {R"("given": "Man", "clan": 0, "castle": 1)", R"("given": "Man", "clan": 0, "castle": 1, "corps": 2)",
       "officer 3 (F Man)", "in corps 2 of clan 1 (South)"},
      {R"({"name": "Ashi", "clan": 0, "district": 0})", R"({"name": "Ashi", "clan": 0, "district": 0, "lord": 3})",
       "castle 0 (Ashi)", "its lord officer 3 (F Man) is not posted there"},
      {R"("name": "Bara", "clan": 0, "district": 1, "corps": 1)",
       R"("name": "Bara", "clan": 0, "district": 1, "corps": 1, "lord": 0)", "castle 1 (Bara)",
       "its lord officer 0 (F Lord) is not posted there"},
      {R"("given": "Ronin", "status": 3)", R"("given": "Ronin", "status": 3, "clan": 0)", "officer 20 (R Ronin)",
       "a ronin serving clan 0 (North)"},
      {R"("given": "Ronin", "status": 3)", R"("given": "Ronin", "status": 7)", "officer 20 (R Ronin)",
       "a retainer of no clan and no tribe"},
      {R"("given": "Man", "clan": 0, "castle": 1)", R"("given": "Man", "clan": 0, "castle": 1, "rank": 1, "merit": 50)",
       "officer 3 (F Man)", "merit 50 is not rank 1"},
      {R"("clans": [0, 1], "state": "truce")", R"("clans": [1, 1], "state": "truce")", "relation 0",
       "clan 1 (South) with itself"},
      {R"("state": "truce"}])", R"("state": "truce"}, {"clans": [1, 0]}])", "relation 1", "have a relation already"},
      {R"("state": "truce")", R"("state": 5)", "relation 0", "state 5"},
      {R"("head": 2400}])", R"("head": 2400}, {"name": "More", "district": 3, "head": 20}])", "tribe 1 (More)",
       "district 3 (D3) has tribe 0 (Folk) already"},
      {R"("head": 2400})", R"("head": 3})", "tribe 0 (Folk)", "officer 3 (F Man) is no retainer without a clan"},
      {R"("head": 2400})", R"("head": 2400, "members": [2400]})", "tribe 0 (Folk)",
       "officer 2400 (T Head) belongs to tribe 0 (Folk) too"},
      {R"("head": 2400})", R"("head": 2400, "standings": [[1, 60], [1, 20]]})", "tribe 0 (Folk)",
       "clan 1 (South) stands twice"},
      {R"("head": 2400})", R"("head": 2400, "standings": [[0, 101]]})", "tribe 0 (Folk)", "not 0-100"},
      {R"("head": 2400})", R"("head": 2400, "standings": [[2, 50]]})", "tribe 0 (Folk)", "no clan 2"},
      {R"({"name": "K", "region": 0})", R"({"name": "K", "region": 0, "links": [[1, 2]]})", "old province 0 (K)",
       "a type-2 link to old province 1 (L), which road 1 (D0-D2) makes a neighbour"},
      {R"({"name": "K", "region": 0})", R"({"name": "K", "region": 0, "links": []})", "old province 0 (K)",
       "borders old province 1 (L) along road 1 (D0-D2) without a link"},
      {R"({"name": "K", "region": 0})", R"({"name": "K", "region": 0, "links": [[0, 0]]})", "old province 0 (K)",
       "linked to itself"},
      {R"({"name": "L", "region": 0}])", R"({"name": "L", "region": 0}, {"name": "M", "region": 0}])",
       "old province 2 (M)", "no castle stands in it"},
      {R"({"name": "r1", "merit": 100})", R"({"name": "r1", "merit": 0})", "rank 1 (r1)", "merit"},
      {R"("index": 3,)", R"("index": 2,)", "officer 2 (F Man)", "used twice"},
      {R"("index": 3,)", R"("index": 2990,)", "officer 2990 (F Man)", "not an officer slot"},
      {R"("given": "Man", "clan": 0, "castle": 1)", R"("given": "Man", "clan": 0, "castle": 1, "traits": [5, 7])",
       "officer 3 (F Man)", "no trait 7"},
      {R"("given": "Man", "clan": 0, "castle": 1)", R"("given": "Man", "clan": 0, "castle": 1, "traits": [5, 5])",
       "officer 3 (F Man)", "trait 5 twice"},
      {R"("index": 5, "name": "Bold")", R"("index": 180, "name": "Bold")", "trait 180 (Bold)", "not a trait slot"},
      {R"("effect": 13)", R"("effect": 100)", "trait 5 (Bold)", "effect is 0-99"},
      {"[1, 2, 3, 4, 5]", "[1, 2, 3, 4, 256]", "trait 5 (Bold)", "0-255"},
      {R"("group": 0, "levels")", R"("group": 1, "levels")", "policy 2 (Tax)", "no policy group 1"},
      {"[[6, 5]]", "[[500, 5]]", "policy 2 (Tax) level 0", "an effect id is 0-499"},
      {R"("levels": [{"effects": [[6, 5]]}])", R"("levels": [])", "policy 2 (Tax)", "one to five levels"},
      {R"("index": 2, "name": "Tax")", R"("index": 50, "name": "Tax")", "policy 50 (Tax)", "not a policy slot"},
      {R"("index": 0, "name": "Fields")", R"("index": 100, "name": "Fields")", "settlement 100 (Fields)",
       "not a settlement slot"},
      {R"("category": 5, "effects": [[1, 50]])", R"("category": 5, "effects": [[14, 50]])", "settlement 2 (Mine)",
       "an effect id is 0-13"},
      {R"("name": "Mine", "category": 5)", R"("name": "Mine", "category": 0)", "settlement 2 (Mine)",
       "category 0 is named otherwise by settlement 0"},
      {"[[0, 3], [19, 0]]", "[[0, 3], [19, 4]]", "district 0 (D0)", "is a site and has no level"},
      {"[[0, 3], [19, 0]]", "[[0, 11], [19, 0]]", "district 0 (D0)", "level is 0-10"},
      {"[[0, 3], [19, 0]]", "[[1, 3], [19, 0]]", "district 0 (D0)", "no settlement 1"},
      {R"("name": "Clearing", "scope": 0)", R"("name": "Clearing", "scope": 4)", "fief task 0 (Clearing)",
       "scope is 0-3"},
      {R"("ability": 3, "growth": 2)", R"("ability": -1, "growth": 2)", "fief task 0 (Clearing)",
       "growth without an ability"},
      {R"("index": 0, "name": "Clearing")", R"("index": 50, "name": "Clearing")", "fief task 50 (Clearing)",
       "not a fief-task slot"},
      {R"("work": 300)", R"("work": 0)", "lord's order 1 (Survey)", "work is 1-32,767"},
      {"[0, 60]", "[70, 60]", "lord's order 1 (Survey)", "percent is a band"},
      {R"("special": 1)", R"("special": 2)", "lord's order 1 (Survey)", "needs settlement 3"},
      {"[7, 1]]", "[8, 1]]", "lord's order 1 (Survey)", "effect 8 needs settlement 3"},
      {"[7, 1]]", "[17, 1]]", "lord's order 1 (Survey)", "an effect kind is 0-16"},
  };
  for (const Case& c : cases) {
    std::string changed = base;
    const size_t at = changed.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    changed.replace(at, std::strlen(c.from), c.to);
    error.clear();
    EXPECT_FALSE(worldbuild::ParseWorld(changed, &world, &error)) << c.to;
    EXPECT_NE(error.find(c.names), std::string::npos) << c.to << " -> " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.to << " -> " << error;
  }
}

TEST(WorldBuilderTest, RefusesWhatIsNoDescription) {
  World world;
  std::string error;
  const char* texts[] = {
      "{",
      R"({"colour": 1})",
      R"({"date": {"year": 1399}})",
      R"({"date": {"year": 1560, "month": 13}})",
      R"({"districts": [{"name": "D", "position": [1]}]})",
      R"({"districts": [{"name": "D", "shape": 1}]})",
      R"({"relations": [{"clans": [0]}]})",
      R"({"roads": [{"from": "north"}]})",
      R"({"tribes": [{"name": "T", "standings": [[0]]}]})",
      R"({"tribes": [{"name": "T", "standings": [["North", 50]]}]})",
  };
  for (const char* text : texts) {
    EXPECT_FALSE(worldbuild::ParseWorld(text, &world, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

// The road file's bytes, field by field, for a road of three points: the
// bytes the map's reader is tested with.
TEST(WorldBuilderTest, TheRoadFileHasItsLayout) {
  World w;
  w.map = {10.0f, 1000.0f, 500.0f};
  w.districts.resize(2);
  worldbuild::Road road;
  road.from = 1;
  road.to = 0;
  road.type = 2;
  road.length = 25.0f;
  road.points = {{0, 0}, {10, 0}, {20, 0}};
  w.roads.push_back(road);
  EXPECT_EQ(worldbuild::RoadFileBytes(w), OneRoadFileBytes());
}

// ---- The full-size world ----

class GeneratedWorldTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    world_ = new World(worldbuild::GenerateWorld(26, &error));
    ASSERT_FALSE(world_->clans.empty()) << error;
  }
  static void TearDownTestSuite() {
    delete world_;
    world_ = nullptr;
  }
  static const World& w() { return *world_; }
  static World* world_;
};
World* GeneratedWorldTest::world_ = nullptr;

TEST_F(GeneratedWorldTest, FillsEveryTable) {
  EXPECT_EQ(w().clans.size(), 148u);
  EXPECT_EQ(w().castles.size(), 350u);
  EXPECT_EQ(w().districts.size(), 1883u);
  EXPECT_EQ(w().old_provinces.size(), 72u);
  EXPECT_EQ(w().regions.size(), 12u);
  // Every officer slot of its groups but the district heads (made by the
  // game) and the unused slots 2305-2349.
  EXPECT_EQ(w().officers.size(), 6133u - 1883u - 45u);
  std::set<int32_t> districtsWithCastles;
  for (const worldbuild::Castle& c : w().castles) {
    EXPECT_TRUE(districtsWithCastles.insert(c.district).second);
    EXPECT_EQ(w().districts[c.district].controlling_castle, &c - w().castles.data());
  }
  for (const worldbuild::Clan& c : w().clans) EXPECT_EQ(w().officers[c.lord].clan, &c - w().clans.data());
  EXPECT_LE(w().roads.size(), 5000u) << "one district link per road";
  // Another seed, another land and other names.
  const World other = worldbuild::GenerateWorld(27);
  EXPECT_NE(other.castles[0].name + other.castles[1].name, w().castles[0].name + w().castles[1].name);
  EXPECT_NE(other.districts[0].position.x, w().districts[0].position.x);
}

bool Crosses(const worldbuild::Point& a, const worldbuild::Point& b, const worldbuild::Point& c,
             const worldbuild::Point& d) {
  auto side = [](const worldbuild::Point& p, const worldbuild::Point& q, const worldbuild::Point& r) {
    const double v = (static_cast<double>(q.x) - p.x) * (static_cast<double>(r.z) - p.z) -
                     (static_cast<double>(q.z) - p.z) * (static_cast<double>(r.x) - p.x);
    return (v > 0) - (v < 0);
  };
  return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// Districts joined to their near neighbours by roads that never cross,
// every district reachable from every other.
TEST_F(GeneratedWorldTest, TheRoadsJoinNearNeighboursWithoutCrossing) {
  EXPECT_TRUE(Contiguous(w(), [](int32_t) { return true; }));
  const auto& roads = w().roads;
  float longest = 0;
  for (size_t i = 0; i < roads.size(); ++i) {
    const auto& a = w().districts[roads[i].from].position;
    const auto& b = w().districts[roads[i].to].position;
    longest = std::max(longest, std::hypot(a.x - b.x, a.z - b.z));
    for (size_t j = i + 1; j < roads.size(); ++j) {
      const auto& c = w().districts[roads[j].from].position;
      const auto& d = w().districts[roads[j].to].position;
      if (std::abs(a.x - c.x) > 1000 || std::abs(a.z - c.z) > 1000) continue;
      ASSERT_FALSE(Crosses(a, b, c, d)) << i << " crosses " << j;
    }
  }
  EXPECT_LT(longest, 3 * 320.0f) << "near neighbours only";
  const auto graph = RoadGraph(w());
  for (const auto& n : graph) EXPECT_GE(n.size(), 1u);
}

TEST_F(GeneratedWorldTest, RegionsOldProvincesCastleAreasAndClansAreContiguous) {
  for (int32_t r = 0; r < 12; ++r) {
    EXPECT_TRUE(Contiguous(w(), [&](int32_t d) { return w().old_provinces[w().districts[d].old_province].region == r; }))
        << "region " << r;
  }
  for (int32_t k = 0; k < 72; ++k) {
    EXPECT_TRUE(Contiguous(w(), [&](int32_t d) { return w().districts[d].old_province == k; })) << "old province " << k;
  }
  std::vector<int32_t> perProvince(72, 0);
  for (size_t c = 0; c < w().castles.size(); ++c) {
    ++perProvince[w().districts[w().castles[c].district].old_province];
    EXPECT_TRUE(Contiguous(w(), [&](int32_t d) { return w().districts[d].home_castle == static_cast<int32_t>(c); }))
        << "castle " << c;
  }
  for (int32_t n : perProvince) EXPECT_GE(n, 1);
  for (size_t k = 0; k < w().clans.size(); ++k) {
    const int32_t home = w().castles[w().clans[k].home_castle].district;
    EXPECT_EQ(ClanOfDistrict(w(), home), static_cast<int32_t>(k));
    EXPECT_TRUE(Contiguous(w(), [&](int32_t d) { return ClanOfDistrict(w(), d) == static_cast<int32_t>(k); }))
        << w().clans[k].name;
  }
}

TEST_F(GeneratedWorldTest, EveryClanHasCorpsPostedOfficersStocksAndNeighbours) {
  std::vector<int32_t> corps(148, 0);
  for (const worldbuild::Corps& g : w().corps) {
    ++corps[g.clan];
    EXPECT_GT(g.money, 0);
    EXPECT_GT(g.food, 0);
    EXPECT_EQ(w().castles[g.base_castle].corps, &g - w().corps.data());
  }
  for (int32_t n : corps) EXPECT_GE(n, 1);
  EXPECT_GT(w().corps.size(), 148u) << "clans of many castles have more than one corps";
  std::vector<int32_t> posted(350, 0);
  for (const worldbuild::Officer& o : w().officers) {
    if (o.clan >= 0 && o.status == 7) ++posted[o.castle];
  }
  for (size_t c = 0; c < 350; ++c) {
    EXPECT_GE(posted[c], 1) << "castle " << c;
    EXPECT_GE(w().castles[c].lord, 0) << "castle " << c;
  }
  const auto borders = Borders(w());
  EXPECT_GT(w().relations.size(), 10u);
  for (const worldbuild::Relation& r : w().relations) {
    EXPECT_EQ(borders.count({std::min(r.clans[0], r.clans[1]), std::max(r.clans[0], r.clans[1])}), 1u);
  }
  EXPECT_EQ(w().tribes.size(), 120u);
  EXPECT_EQ(w().ranks.size(), 8u);
}

std::map<std::string, std::vector<uint8_t>> Files(const std::string& folder) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder + "/SCENARIO")) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] =
        std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// The same seed writes the same bytes, twice in one process as in two.
TEST_F(GeneratedWorldTest, TheSameSeedWritesTheSameBytes) {
  std::string error;
  ASSERT_TRUE(worldbuild::StartGameServices(&error)) << error;
  const std::string root = std::filesystem::temp_directory_path() / ("zora_worldbuild_" + std::to_string(::getpid()));
  std::map<std::string, std::vector<uint8_t>> written[3];
  const uint32_t seeds[3] = {26, 26, 27};
  for (int32_t run = 0; run < 3; ++run) {
    const World world = worldbuild::GenerateWorld(seeds[run]);
    const std::string folder = root + "/" + std::to_string(run);
    ASSERT_TRUE(worldbuild::ApplyWorld(world, &error)) << error;
    ASSERT_TRUE(worldbuild::WriteScenarioFiles(world, folder, &error)) << error;
    written[run] = Files(folder);
  }
  std::filesystem::remove_all(root);
  ASSERT_EQ(written[0].size(), 5u);
  for (const auto& [name, bytes] : written[0]) {
    EXPECT_EQ(bytes, written[1][name]) << name;
    if (name != "btlfld.bin") {
      EXPECT_NE(bytes, written[2][name]) << name;
    }
  }
}

}  // namespace
