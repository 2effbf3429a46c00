#include "game/data/database/world_refresh.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province.h"
#include "game/data/save/post_load_fixup.h"
#include "game/data/save/save_data_helpers.h"
#include "game/data/save/world_load.h"
#include "game/system/game_options.h"
#include "tests/support/test_world.h"
#include "tests/support/piece_recorder.h"

namespace {

class WorldRefreshTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    saved_ = SystemData::GetInstance().GetCurrentOptions();
  }
  void TearDown() override {
    SystemData::GetInstance().SetCurrentOptions(saved_);
    for (int32_t i = 0; i < 4; ++i) {
      province* d = world().GetProvince(i);
      d->edges.clear();
      d->RebuildEdgeValues();
      d->map_anchor = -1;
      d->grid_cell[0] = d->grid_cell[1] = -1;
    }
    for (int32_t i = 0; i < 3; ++i) world().GetKind34(i)->Reset();
    WorldTest::TearDown();
  }
  void SetRegionOption(int32_t value) {
    GameOptions options = SystemData::GetInstance().GetCurrentOptions();
    options.Set(91, value);
    SystemData::GetInstance().SetCurrentOptions(options);
  }
  province* District(int32_t i) {
    province* d = world().GetProvince(i);
    d->map_anchor = static_cast<int16_t>(i);
    return d;
  }
  static void Edge(province* from, province* to) { from->AddEdge(ProvinceEdge{to, 7, nullptr}); }
  static std::vector<province*> Neighbours(province* d) {
    std::vector<province*> out;
    for (auto* n = d->edges.begin(); n != nullptr; n = n->next) out.push_back(d->GetEdge(n).neighbour);
    return out;
  }

  GameOptions saved_;
};

TEST_F(WorldRefreshTest, FiefTaskTypesByUsage) {
  const int16_t usages[5] = {0, 1, -1, 2, -2};
  for (int32_t i = 0; i < 5; ++i) world().GetDistrictAction(i)->scope = usages[i];
  BuildDistrictActionTables();
  auto holds = [](const FiefTaskTypeTable& t, const district_action* type) {
    for (int32_t i = 0; i < t.count; ++i) {
      if (t.types[i] == type) return true;
    }
    return false;
  };
  struct Case {
    int32_t record;
    bool normal, preparing;
  } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}, {3, true, true}, {4, true, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(holds(FiefTaskTypesNormal(), world().GetDistrictAction(c.record)), c.normal) << c.record;
    EXPECT_EQ(holds(FiefTaskTypesPreparing(), world().GetDistrictAction(c.record)), c.preparing) << c.record;
  }
  for (int32_t i = 0; i < 5; ++i) world().GetDistrictAction(i)->Reset();
}

TEST_F(WorldRefreshTest, RegionsInPlayByGroup) {
  SetRegionOption(-1);
  EXPECT_FALSE(IsRegionalPlay());
  EXPECT_EQ(IsRegionInPlay(nullptr), 1);
  EXPECT_EQ(IsRegionInPlay(world().GetRegion(5)), 1);
  SetRegionOption(1);
  ASSERT_TRUE(IsRegionalPlay());
  for (int32_t r = 0; r < 12; ++r) EXPECT_EQ(IsRegionInPlay(world().GetRegion(r)), r == 3 ? 1 : 0) << r;
  EXPECT_EQ(IsRegionInPlay(nullptr), 0);
  SetRegionOption(4);
  EXPECT_EQ(IsRegionInPlay(world().GetRegion(9)), 1);
  EXPECT_EQ(GetRegionGroup(world().GetRegion(7)), 3);
  EXPECT_EQ(GetRegionGroup(world().GetRegion(3)), 1);
  // A district through its old province's region.
  kuni* old = world().GetKuni(5);
  old->parent_region = world().GetRegion(3);
  province* d = District(0);
  d->old_province = 5;
  EXPECT_EQ(GetProvinceRegion(d), world().GetRegion(3));
  d->old_province = 255;
  EXPECT_EQ(GetProvinceRegion(d), nullptr);
  old->parent_region = nullptr;
}

TEST_F(WorldRefreshTest, LinksNameTheirEdgesOrCutThemBothWays) {
  province* a = District(0);
  province* b = District(1);
  province* c = District(2);
  Edge(a, b), Edge(b, a), Edge(a, c), Edge(c, a);
  kind34* open = world().GetKind34(0);
  open->ends[0] = a, open->ends[1] = c;
  kind34* cut = world().GetKind34(1);
  cut->ends[0] = a, cut->ends[1] = b;
  cut->flags = 1;
  ASSERT_TRUE(open->IsValid());
  ASSERT_TRUE(cut->IsValid());
  ApplyDistrictLinks();
  EXPECT_EQ(Neighbours(a), (std::vector<province*>{c}));
  EXPECT_TRUE(Neighbours(b).empty());
  EXPECT_EQ(a->GetEdge(a->edges.begin()).link, open);
  EXPECT_EQ(c->GetEdge(c->edges.begin()).link, open);
  EXPECT_EQ(a->EdgeCount(), 1u);
}

TEST_F(WorldRefreshTest, GridOverridesSkipBadDistrictsAndShortData) {
  province* a = District(0);
  province* invalid = world().GetProvince(3);  // no anchor
  auto put = [](std::vector<uint8_t>& b, int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
  };
  auto record = [&](std::vector<uint8_t>& b, int32_t index, int32_t x, int32_t y) {
    put(b, index), put(b, 0), put(b, 0), put(b, x), put(b, y);
  };
  std::vector<uint8_t> data;
  put(data, 5);  // claims five, holds four
  record(data, 1883, 1, 1);
  record(data, -1, 2, 2);
  record(data, 3, 3, 3);
  record(data, 0, 40, 41);
  data.push_back(0xAB);  // a partial record
  ApplyGridCellOverrides(data.data(), data.size());
  EXPECT_EQ(a->grid_cell[0], 40);
  EXPECT_EQ(a->grid_cell[1], 41);
  EXPECT_EQ(invalid->grid_cell[0], -1);
  ApplyGridCellOverrides(data.data(), 3);
  ApplyGridCellOverrides(nullptr, 0);
}

TEST_F(WorldRefreshTest, PruneDropsEdgesToDistrictsThatLeft) {
  province* a = District(0);
  province* b = District(1);
  province* gone = District(2);
  Edge(a, b), Edge(a, gone), Edge(a, gone), Edge(b, a);
  gone->map_anchor = -1;
  a->PruneEdges();
  EXPECT_EQ(Neighbours(a), (std::vector<province*>{b}));
  ASSERT_NE(a->edge_values, nullptr);
  EXPECT_EQ(a->edge_values[0], 7);
  b->map_anchor = -1;
  b->PruneEdges();
  EXPECT_EQ(b->EdgeCount(), 0u);
  EXPECT_EQ(b->edge_values, nullptr);
}

TEST_F(WorldRefreshTest, RegionalPlayKeepsOnlyTheDistrictsOfTheGroupPlayed) {
  kuni* inside = world().GetKuni(5);
  kuni* outside = world().GetKuni(6);
  inside->parent_region = world().GetRegion(3);
  outside->parent_region = world().GetRegion(0);
  province* kept = District(0);
  province* left = District(1);
  kept->old_province = 5;
  left->old_province = 6;
  Edge(kept, left);
  Edge(left, kept);
  // Outside regional play nothing is reset.
  SetRegionOption(-1);
  ApplyRegionalPlayToDistricts();
  EXPECT_TRUE(kept->IsValid());
  EXPECT_TRUE(left->IsValid());
  EXPECT_EQ(Neighbours(kept), std::vector<province*>{left});
  // Option 91 = 1 plays the group of region 3 only. The district that
  // leaves hands its pieces back to the manager (a reset alone forgets
  // them); the one that stays keeps its own.
  uint32_t marker = 0, label = 0, keptMarker = 0;
  left->marker_piece = &marker;
  left->label_piece = &label;
  kept->marker_piece = &keptMarker;
  SetRegionOption(1);
  {
    test_support::ScopedPieceRecorder pieces;
    ApplyRegionalPlayToDistricts();
    EXPECT_EQ(pieces.Released(), (std::vector<const void*>{&marker, &label}));
  }
  EXPECT_TRUE(kept->IsValid());
  EXPECT_FALSE(left->IsValid());
  EXPECT_TRUE(Neighbours(kept).empty());
  EXPECT_TRUE(Neighbours(left).empty());
  EXPECT_EQ(left->marker_piece, nullptr);
  EXPECT_EQ(left->label_piece, nullptr);
  EXPECT_EQ(kept->marker_piece, &keptMarker);
  kept->marker_piece = nullptr;
  inside->parent_region = nullptr;
  outside->parent_region = nullptr;
  kept->old_province = 255;
  left->old_province = 255;
}

// The old province's route entries start empty on every refresh; what
// the route graph gives (nothing until it is built) fills them.
TEST_F(WorldRefreshTest, OldProvinceRoutesAreEmptiedBeforeTheGraphRefillsThem) {
  kuni* old = world().GetKuni(0);
  kuni* other = world().GetKuni(1);
  for (kuni::CachedDistance& entry : old->distance_cache) entry = kuni::CachedDistance{other, 5};
  old->RefreshRoutes(3);
  for (const kuni::CachedDistance& entry : old->distance_cache) {
    EXPECT_EQ(entry.other, nullptr);
    EXPECT_EQ(entry.steps, 0);
  }
}

TEST_F(WorldRefreshTest, LinksRegisterDistrictsWithTheirHolderOnceAndTakeGridCells) {
  province* a = District(0);
  province* b = District(1);
  bushou* holder = MakeValidOfficer(world(), 40);
  a->holder = holder;
  b->holder = holder;
  holder->fief_list.push_back(a);  // already listed: not listed again
  // Without an anchor entry the grid cell is the base cell.
  GetProvinceAnchors().clear();
  a->base_cell[0] = 12;
  a->base_cell[1] = 34;
  RefreshProvinceLinks();
  std::vector<province*> fiefs;
  for (auto* n = holder->fief_list.begin(); n != nullptr; n = n->next) fiefs.push_back(vlib::ptr_list<province*>::value(n));
  EXPECT_EQ(fiefs, (std::vector<province*>{a, b}));
  EXPECT_EQ(a->grid_cell[0], 12);
  EXPECT_EQ(a->grid_cell[1], 34);
  holder->fief_list.clear();
  a->holder = b->holder = nullptr;
  a->base_cell[0] = a->base_cell[1] = -1;
}

}  // namespace
