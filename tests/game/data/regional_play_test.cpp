#include "game/data/regional_play.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data_test_env.h"
#include "game/data/bushou.h"
#include "game/data/castle.h"
#include "game/data/daimyou.h"
#include "game/data/kuni.h"
#include "game/data/post_load_fixup.h"
#include "game/data/province.h"
#include "game/data/save_data_helpers.h"
#include "game/data/scenario_data.h"
#include "game/data/world_database.h"
#include "game/data/world_refresh.h"
#include "game/system/game_options.h"
#include "tests/game/data/sample_world_fixture.h"

namespace {

TEST(RegionalPlay, OfficersOfSubRangesOneAndNineLeaveWithTheirCastle) {
  struct Case {
    int32_t index;
    bool leaves;
  };
  const Case cases[] = {{0, false},    {2349, false}, {2350, true},  {2399, true},
                        {2400, false}, {5132, false}, {5133, true},  {6132, true}};
  for (const Case& c : cases) EXPECT_EQ(LeavesWithCastle(c.index), c.leaves) << c.index;
}

using RegionalSampleTest = SampleWorldFixture;

TEST_F(RegionalSampleTest, OnlyTheGroupPlayedIsLeft) {
  CWorldDatabase& world = TestWorld();
  ASSERT_EQ(world.NewGame(1), 1);
  // The group of the first clan's lord's castle.
  castle* home = world.GetDaimyou(0)->lord->GetCastle();
  ASSERT_NE(home, nullptr);
  province* district = world.GetProvince(home->province_index);
  ASSERT_NE(district, nullptr);
  const int32_t group = GetRegionGroup(GetProvinceRegion(district));
  ASSERT_GE(group, 0);
  SetOption(91, group);
  ApplyRegionalPlay();
  EXPECT_TRUE(IsCastleInPlay(home));
  for (auto* n = world.castleList.begin(); n != nullptr; n = n->next) {
    EXPECT_TRUE(IsCastleInPlay(vlib::ptr_list<castle*>::value(n)));
  }
  for (auto* n = world.kuniList.begin(); n != nullptr; n = n->next) {
    EXPECT_EQ(IsRegionInPlay(vlib::obj_list<kuni*>::value(n)->parent_region), 1);
  }
  for (province* d : world.province_table) {
    if (IsValidPtr(d)) EXPECT_EQ(IsRegionInPlay(GetProvinceRegion(d)), 1) << d->GetIndex();
  }
  // The first clan kept its lord's castle.
  bool listed = false;
  for (auto* n = world.clanList.begin(); n != nullptr; n = n->next) {
    listed = listed || vlib::ptr_list<daimyou*>::value(n) == world.GetDaimyou(0);
  }
  EXPECT_TRUE(listed);
}

// The sample world lies in one group: playing another leaves nothing.
TEST_F(RegionalSampleTest, AnotherGroupEmptiesTheWorld) {
  CWorldDatabase& world = TestWorld();
  ASSERT_EQ(world.NewGame(1), 1);
  castle* home = world.GetDaimyou(0)->lord->GetCastle();
  ASSERT_NE(home, nullptr);
  const int32_t group = GetRegionGroup(GetProvinceRegion(world.GetProvince(home->province_index)));
  ASSERT_GE(group, 0);
  SetOption(91, (group + 1) % 6);
  ApplyRegionalPlay();
  EXPECT_EQ(world.clanList.begin(), nullptr);
  EXPECT_EQ(world.kuniList.begin(), nullptr);
  EXPECT_EQ(world.corpsList.begin(), nullptr);
  for (province* d : world.province_table) EXPECT_FALSE(IsValidPtr(d));
  // Officers waiting to appear whose place is gone are dead.
  for (bushou* o : world.bushou_table) {
    if (o != nullptr && o->birth_year > 0 && o->status <= 1) EXPECT_TRUE(o->location.IsValid());
  }
}

// Stepping back in the clan selection brings back the saved copy: lists
// in their order, the map and the counter, and nothing of what was shown.
TEST_F(RegionalSampleTest, SteppingBackRestoresTheSavedSelection) {
  StartMenuSelection& s = GetStartMenuSelection();
  CWorldObject* a = TestWorld().GetCastle(0);
  CWorldObject* b = TestWorld().GetCastle(1);
  CWorldObject* c = TestWorld().GetCastle(2);
  s.saved.lists[0].clear();
  s.saved.lists[1].clear();
  s.saved.lists[0].push_back(b);
  s.saved.lists[0].push_back(a);
  s.saved.map = {{3, 30}, {7, 70}};
  s.saved.counter = 4;
  s.current.lists[0] = s.saved.lists[1];
  s.current.lists[0].push_back(c);
  s.current.lists[1].push_back(c);
  s.current.map = {{9, 90}};
  s.current.counter = 11;

  RestoreStartSelection();
  std::vector<const void*> first;
  for (const auto* n = s.current.lists[0].begin(); n != nullptr; n = n->next) first.push_back(n->value);
  EXPECT_EQ(first, (std::vector<const void*>{b, a}));
  EXPECT_TRUE(s.current.lists[1].empty());
  EXPECT_EQ(s.current.map, (std::map<int32_t, int32_t>{{3, 30}, {7, 70}}));
  EXPECT_EQ(s.current.counter, 4);
  EXPECT_EQ(s.saved.lists[0].size(), 2u) << "the saved copy stays";

  for (StartSelectionState* state : {&s.current, &s.saved}) {
    for (auto& list : state->lists) list.clear();
    state->map.clear();
    state->counter = 0;
  }
}

}  // namespace
