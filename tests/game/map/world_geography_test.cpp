// The sample and the full-size world the build makes, started as a new
// game and read through the strategy map: every district reaches every
// other, the roads answer both ways with the length the districts keep,
// each clan's castles hold together, every clan can play, and the read
// frame's fix-up and refresh leave what the builder wrote as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "game/base/save_archive.h"
#include "game/data/database/route_search.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "game/data/save/game_serialize.h"
#include "game/data/save/post_load_fixup.h"
#include "game/data/save/world_load.h"
#include "game/data/scenario/scenario_data.h"
#include "game/map/map_cells.h"
#include "game/map/road_table.h"
#include "tests/support/route_world.h"
#include "tests/support/sample_world.h"
#include "tests/support/scoped_evaluator.h"
#include "tests/support/test_world.h"

namespace {

struct WorldCase {
  const char* name;
  const char* folder;
  int32_t clans;
  int32_t districts;
};

void PrintTo(const WorldCase& c, std::ostream* os) { *os << c.name; }

const WorldCase kWorlds[] = {
    {"Sample", ZORA26_SAMPLE_FOLDER, 4, 12},
    {"FullSize", ZORA26_FULL_WORLD_FOLDER, 148, 1883},
};

class WorldGeographyTest : public ::testing::TestWithParam<WorldCase> {
 protected:
  void SetUp() override {
    WorldHome();
    if (std::string(GetParam().folder).empty()) GTEST_SKIP() << "no world folder";
    UseGameFolder(GetParam().folder);
  }
  void TearDown() override {
    GetRoadTable().Clear();
    LeaveGameFolder();
  }
  static CWorldDatabase& world() { return TestWorld(); }

  std::vector<province*> ValidDistricts() {
    std::vector<province*> out;
    for (province* d : world().province_table) {
      if (IsValidPtr(d)) out.push_back(d);
    }
    return out;
  }
};

std::vector<castle*> ClanCastles(daimyou* clan) {
  std::vector<castle*> out;
  for (const WeakRef<gundan>& ref : clan->corps_list) {
    gundan* corps = ref.Get();
    if (corps == nullptr) continue;
    for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) out.push_back(vlib::ptr_list<castle*>::value(n));
  }
  return out;
}

TEST_P(WorldGeographyTest, LoadsAndEveryDistrictReachesEveryOther) {
  ASSERT_EQ(world().NewGame(1), 1);
  // Each step costs the sample world's route cost (parameter 16).
  RouteCostEvaluator evaluator;
  ScopedEvaluator scoped(&evaluator);
  const std::vector<province*> districts = ValidDistricts();
  ASSERT_EQ(static_cast<int32_t>(districts.size()), GetParam().districts);
  int32_t clans = 0;
  for (daimyou* clan : world().daimyou_table) clans += IsValidPtr(clan) ? 1 : 0;
  EXPECT_EQ(clans, GetParam().clans);
  ProvinceRouteGraph* search = GetProvinceRouteGraph();
  ASSERT_NE(search, nullptr);
  RouteList route;
  // The sample every pair; the full-size world from and to its first
  // district, which the undirected roads make every pair.
  const bool allPairs = districts.size() < 100;
  for (province* from : districts) {
    for (province* to : districts) {
      if (!allPairs && from != districts.front() && to != districts.front()) continue;
      const int32_t cost = search->Search(from->GetIndex(), to->GetIndex(), route, false);
      ASSERT_GE(cost, 0) << from->GetIndex() << " to " << to->GetIndex();
      if (from != to) {
        EXPECT_GT(cost, 0);
      }
    }
  }
  search->ReleaseList(route);
}

TEST_P(WorldGeographyTest, EveryEdgeIsARoadThatAnswersBothWaysWithItsLength) {
  ASSERT_EQ(world().NewGame(1), 1);
  const RoadTable& roads = GetRoadTable();
  size_t edges = 0;
  for (province* d : ValidDistricts()) {
    ASSERT_GT(d->EdgeCount(), 0u) << d->GetIndex();
    for (auto* n = d->edges.begin(); n != nullptr; n = n->next) {
      const ProvinceEdge edge = d->GetEdge(n);
      ASSERT_NE(edge.neighbour, nullptr);
      const RoadSegment* there = roads.Find(d->GetIndex(), edge.neighbour->GetIndex());
      const RoadSegment* back = roads.Find(edge.neighbour->GetIndex(), d->GetIndex());
      ASSERT_NE(there, nullptr);
      EXPECT_EQ(there, back);
      EXPECT_EQ(there->length, back->length);
      EXPECT_EQ(there->GetRouteValue(), edge.value) << "the district keeps the road's length";
      EXPECT_GT(edge.value, 0);
      // The refresh laid the district link onto the edge.
      ASSERT_NE(edge.link, nullptr);
      const std::set<province*> ends = {edge.link->ends[0], edge.link->ends[1]};
      EXPECT_EQ(ends, (std::set<province*>{d, edge.neighbour}));
      ++edges;
    }
  }
  EXPECT_EQ(edges, 2 * roads.Count()) << "every road is an edge of both its districts";
  const MapGeometry& map = GetMapGeometry();
  EXPECT_GT(map.width, 0.0f);
  EXPECT_EQ(map.cell_size, 10.0f);
}

// Castle links join each clan's castles from its lord's castle, and its
// castles are joined through its own or neighbouring land.
TEST_P(WorldGeographyTest, EachClansCastlesHoldTogether) {
  ASSERT_EQ(world().NewGame(1), 1);
  for (daimyou* clan : world().daimyou_table) {
    if (!IsValidPtr(clan)) continue;
    const std::vector<castle*> castles = ClanCastles(clan);
    const std::set<castle*> own(castles.begin(), castles.end());
    castle* start = clan->lord->GetCastle();
    ASSERT_TRUE(own.count(start)) << clan->GetIndex();
    std::set<castle*> seen = {start};
    std::queue<castle*> open;
    open.push(start);
    while (!open.empty()) {
      castle* c = open.front();
      open.pop();
      for (castle* next : c->neighbours) {
        if (next != nullptr && own.count(next) && seen.insert(next).second) open.push(next);
      }
    }
    EXPECT_EQ(seen.size(), own.size()) << "clan " << clan->GetIndex() << ": castles cut off by the links";

    auto owned = [&](province* d) { return d->controlling_castle != nullptr && own.count(d->controlling_castle); };
    auto usable = [&](province* d) {
      if (owned(d)) return true;
      for (auto* n = d->edges.begin(); n != nullptr; n = n->next) {
        if (owned(d->GetEdge(n).neighbour)) return true;
      }
      return false;
    };
    std::set<province*> reached = {world().GetProvince(start->province_index)};
    std::queue<province*> land;
    land.push(*reached.begin());
    while (!land.empty()) {
      province* d = land.front();
      land.pop();
      for (auto* n = d->edges.begin(); n != nullptr; n = n->next) {
        province* next = d->GetEdge(n).neighbour;
        if (usable(next) && reached.insert(next).second) land.push(next);
      }
    }
    for (castle* c : castles) {
      EXPECT_TRUE(reached.count(world().GetProvince(c->province_index))) << "castle " << c->GetIndex();
    }
  }
}

TEST_P(WorldGeographyTest, AfterANewGameEveryClanHasALordCorpsPostsMoneyAndFood) {
  ASSERT_EQ(world().NewGame(1), 1);
  for (daimyou* clan : world().daimyou_table) {
    if (!IsValidPtr(clan)) continue;
    SCOPED_TRACE(clan->GetIndex());
    ASSERT_TRUE(IsValidPtr(clan->lord));
    EXPECT_EQ(clan->lord->GetClan(), clan);
    gundan* main = clan->GetFirstCorps();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->leader, clan->lord);
    int64_t money = 0, food = 0;
    int32_t posted = 0;
    for (const WeakRef<gundan>& ref : clan->corps_list) {
      gundan* corps = ref.Get();
      if (corps == nullptr) continue;
      EXPECT_TRUE(corps->IsValid());
      EXPECT_TRUE(IsValidPtr(corps->leader));
      EXPECT_EQ(corps->leader->corps.Get(), corps);
      money += corps->money;
      food += corps->muskets;
      for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
        castle* c = vlib::ptr_list<castle*>::value(n);
        for (auto* s = c->staff[0].begin(); s != nullptr; s = s->next) {
          bushou* officer = vlib::ptr_list<bushou*>::value(s);
          EXPECT_EQ(officer->corps.Get(), corps);
          EXPECT_EQ(officer->location.GetCastle(), c);
          ++posted;
        }
      }
    }
    EXPECT_GT(money, 0);
    EXPECT_GT(food, 0);
    EXPECT_GE(posted, 1);
    EXPECT_EQ(clan->home_castle->lord, clan->lord);
  }
}

// The scenario and fixed-data forms of the world, as the builder wrote them.
std::vector<uint8_t> WrittenForms() {
  std::vector<uint8_t> bytes(16u << 20);
  SaveArchive out(239);
  out.OpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), kSaveArchiveWrite, true);
  SaveGameJob context;
  EXPECT_EQ(SerializeFixedData(&context, out), 1);
  EXPECT_EQ(SerializeWorld(&context, out), 1);
  bytes.resize(out.GetSize());
  out.Close();
  return bytes;
}

TEST_P(WorldGeographyTest, TheFixUpAndTheRefreshChangeNothingTheBuilderWrote) {
  world().ResetWorld(0);
  SaveGameJob context;
  ASSERT_EQ(LoadFixedData(&context), 0);
  ASSERT_EQ(ReadScenario(&context, 1), 0);
  const std::vector<uint8_t> read = WrittenForms();
  world().FixUpAfterLoad();
  world().RunSyncHooks();
  RefreshWorld(1);
  EXPECT_EQ(WrittenForms(), read);
  // And the refresh did its work: districts on the map, with their links.
  for (province* d : ValidDistricts()) {
    EXPECT_GE(d->base_cell[0], 0) << d->GetIndex();
    EXPECT_NE(d->grid_cell[0], -1) << d->GetIndex();
    const ProvinceAnchor& anchor = GetProvinceAnchors()[static_cast<size_t>(d->map_anchor)];
    EXPECT_NEAR(d->map_position[0], anchor.a[0], 1.0f);
    EXPECT_NEAR(d->map_position[2], anchor.a[1], 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldGeographyTest, ::testing::ValuesIn(kWorlds),
                         [](const ::testing::TestParamInfo<WorldCase>& info) { return info.param.name; });

}  // namespace
