#include "game/data/scenario/regional_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/data/database/world_database.h"
#include "game/data/database/world_refresh.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province.h"
#include "game/data/save/post_load_fixup.h"
#include "game/data/save/save_data_helpers.h"
#include "game/data/scenario/scenario_data.h"
#include "game/system/game_options.h"
#include "tests/support/test_world.h"
#include "tests/support/sample_world.h"
#include "tests/support/piece_recorder.h"

namespace {

TEST(RegionalPlay, OfficersOfSubRangesOneAndNineLeaveWithTheirCastle) {
  struct Case {
    int32_t index;
    bool leaves;
  };
  const Case cases[] = {{0, false},    {2349, false}, {2350, true},  {2399, true},
                        {2400, false}, {5132, false}, {5133, true},  {6132, true}};
  for (const Case& c : cases) EXPECT_EQ(LeavesWithCastle(TestWorld().GetBushou(c.index)), c.leaves) << c.index;
  EXPECT_FALSE(LeavesWithCastle(nullptr));
}

class RegionalSampleTest : public SampleWorldFixture {
 protected:
  // A new game on the sample world: the castle of the first clan's lord,
  // its district and its region group.
  void StartNewGame() {
    ASSERT_EQ(TestWorld().NewGame(1), 1);
    home_ = TestWorld().GetDaimyou(0)->lord->GetCastle();
    ASSERT_NE(home_, nullptr);
    home_district_ = TestWorld().GetProvince(home_->province_index);
    ASSERT_NE(home_district_, nullptr);
    group_ = GetRegionGroup(GetProvinceRegion(home_district_));
    ASSERT_GE(group_, 0);
  }

  castle* home_ = nullptr;
  province* home_district_ = nullptr;
  int32_t group_ = -1;
};

TEST_F(RegionalSampleTest, OnlyTheGroupPlayedIsLeft) {
  CWorldDatabase& world = TestWorld();
  ASSERT_NO_FATAL_FAILURE(StartNewGame());
  castle* home = home_;
  SetOption(91, group_);
  ApplyRegionalPlay();
  EXPECT_TRUE(IsCastleInPlay(home));
  for (auto* n = world.castleList.begin(); n != nullptr; n = n->next) {
    EXPECT_TRUE(IsCastleInPlay(vlib::ptr_list<castle*>::value(n)));
  }
  for (auto* n = world.kuniList.begin(); n != nullptr; n = n->next) {
    EXPECT_EQ(IsRegionInPlay(vlib::obj_list<kuni*>::value(n)->parent_region), 1);
  }
  for (province* d : world.province_table) {
    if (IsValidPtr(d)) {
      EXPECT_EQ(IsRegionInPlay(GetProvinceRegion(d)), 1) << d->GetIndex();
    }
  }
  // The first clan kept its lord's castle.
  bool listed = false;
  for (auto* n = world.clanList.begin(); n != nullptr; n = n->next) {
    listed = listed || vlib::ptr_list<daimyou*>::value(n) == world.GetDaimyou(0);
  }
  EXPECT_TRUE(listed);
}

// An old province moved out of the group played is reset and forgotten by
// its neighbours in both forms: their neighbour lists and the entries the
// lists are rebuilt from after a load; its districts hand their pieces
// back.
TEST_F(RegionalSampleTest, AnOldProvinceLeavingIsForgottenByItsNeighbours) {
  CWorldDatabase& world = TestWorld();
  ASSERT_NO_FATAL_FAILURE(StartNewGame());
  auto refersTo = [&](kuni* target) {
    for (kuni* k : world.kuni_table) {
      if (k == nullptr || k == target) continue;
      for (const kuni::Entry& e : k->entries) {
        if (e.other == target) return true;
      }
      for (auto* n = k->neighbours.begin(); n != nullptr; n = n->next) {
        if (vlib::ptr_list<kuni*>::value(n) == target) return true;
      }
    }
    return false;
  };
  kuni* leaving = nullptr;
  for (kuni* k : world.kuni_table) {
    if (k != nullptr && k->IsValid() && k->GetIndex() != home_district_->old_province && refersTo(k)) {
      leaving = k;
      break;
    }
  }
  ASSERT_NE(leaving, nullptr) << "the sample world has linked old provinces";
  // A region of another group.
  region* elsewhere = nullptr;
  for (int32_t r = 0; r < 12 && elsewhere == nullptr; ++r) {
    if (GetRegionGroup(world.GetRegion(r)) != group_) elsewhere = world.GetRegion(r);
  }
  ASSERT_NE(elsewhere, nullptr);
  leaving->parent_region = elsewhere;
  province* district = nullptr;
  for (province* d : world.province_table) {
    if (IsValidPtr(d) && d->old_province == leaving->GetIndex()) district = d;
  }
  ASSERT_NE(district, nullptr);
  uint32_t marker = 0, label = 0;
  district->marker_piece = &marker;
  district->label_piece = &label;

  SetOption(91, group_);
  test_support::ScopedPieceRecorder pieces;
  ApplyRegionalPlay();
  // The district's pieces went back to the map's piece manager.
  const std::vector<const void*>& released = pieces.Released();
  EXPECT_NE(std::find(released.begin(), released.end(), &marker), released.end());
  EXPECT_NE(std::find(released.begin(), released.end(), &label), released.end());
  EXPECT_FALSE(leaving->IsValid());
  EXPECT_FALSE(refersTo(leaving));
  EXPECT_FALSE(IsValidPtr(district));
  EXPECT_EQ(district->marker_piece, nullptr);
  EXPECT_EQ(district->label_piece, nullptr);
  for (auto* n = world.kuniList.begin(); n != nullptr; n = n->next) {
    EXPECT_NE(vlib::obj_list<kuni*>::value(n), leaving);
  }
}

// A clan whose lord's castle stays in play keeps it; a castle of its main
// corps outside the group goes, and the officers waiting to appear there
// take the kept castle as their place, except those of index category 9,
// who leave the game.
TEST_F(RegionalSampleTest, WaitingOfficersOfALostCastleMoveToTheKeptOne) {
  CWorldDatabase& world = TestWorld();
  ASSERT_NO_FATAL_FAILURE(StartNewGame());
  daimyou* clan = world.GetDaimyou(0);
  gundan* corps = clan->GetFirstCorps();
  ASSERT_NE(corps, nullptr);
  // The clan's other castle, in an old province of its own.
  castle* lost = nullptr;
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    castle* c = vlib::ptr_list<castle*>::value(n);
    province* d = c != nullptr ? world.GetProvince(c->province_index) : nullptr;
    if (c != home_ && d != nullptr && d->old_province != home_district_->old_province) lost = c;
  }
  ASSERT_NE(lost, nullptr) << "the sample clan holds castles in two old provinces";
  kuni* away = world.GetKuni(world.GetProvince(lost->province_index)->old_province);
  for (int32_t r = 0; r < 12; ++r) {
    if (GetRegionGroup(world.GetRegion(r)) != group_) away->parent_region = world.GetRegion(r);
  }
  auto waitingAt = [&](int32_t first, int32_t end) {
    for (int32_t i = first; i < end; ++i) {
      bushou* o = world.GetBushou(i);
      if (o->birth_year == 0 && o->location.IsNull()) {
        MakeValidOfficer(world, i);
        o->status = 0;
        o->SetLocationCastle(lost);
        return o;
      }
    }
    return static_cast<bushou*>(nullptr);
  };
  bushou* moving = waitingAt(0, 2305);
  bushou* leaving = waitingAt(5133, 6133);
  ASSERT_NE(moving, nullptr);
  ASSERT_NE(leaving, nullptr);
  // User-made officers take their names from their own message block.
  leaving->family_name_id = leaving->given_name_id = 5039;
  ASSERT_TRUE(leaving->IsValid());
  ASSERT_EQ(moving->GetCastle(), lost);

  SetOption(91, group_);
  ApplyRegionalPlay();
  EXPECT_EQ(moving->GetCastle(), home_);
  EXPECT_EQ(moving->status, 0);
  EXPECT_EQ(leaving->status, 13);
  EXPECT_TRUE(leaving->location.IsNull());
  EXPECT_TRUE(IsValidPtr(home_));
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) EXPECT_NE(vlib::ptr_list<castle*>::value(n), lost);
  for (auto* n = world.castleList.begin(); n != nullptr; n = n->next) EXPECT_NE(vlib::ptr_list<castle*>::value(n), lost);
}

// The castle of a clan's lord is kept whenever it is in play, even when
// its own validity test fails.
TEST_F(RegionalSampleTest, TheLordsCastleInPlayIsKeptWithoutAValidityTest) {
  CWorldDatabase& world = TestWorld();
  ASSERT_NO_FATAL_FAILURE(StartNewGame());
  daimyou* clan = world.GetDaimyou(0);
  home_->corps.Clear();
  ASSERT_FALSE(IsValidPtr(home_));
  ASSERT_EQ(clan->lord->GetCastle(), home_);
  SetOption(91, group_);
  ApplyRegionalPlay();
  bool listed = false;
  for (auto* n = world.clanList.begin(); n != nullptr; n = n->next) listed = listed || vlib::ptr_list<daimyou*>::value(n) == clan;
  EXPECT_TRUE(listed);
}

// The sample world lies in one group: playing another leaves nothing.
TEST_F(RegionalSampleTest, AnotherGroupEmptiesTheWorld) {
  CWorldDatabase& world = TestWorld();
  ASSERT_NO_FATAL_FAILURE(StartNewGame());
  // A member already dead is left as he is, his location included.
  daimyou* clan = world.GetDaimyou(0);
  bushou* dead = nullptr;
  for (int32_t i = 0; i < 2305 && dead == nullptr; ++i) {
    bushou* o = world.GetBushou(i);
    if (o != nullptr && o != clan->lord && o->location.IsNull() && o->birth_year == 0) dead = o;
  }
  ASSERT_NE(dead, nullptr);
  dead->SetLocationCastle(home_);
  ASSERT_FALSE(dead->location.IsNull());
  dead->status = 13;
  clan->child_list.remove(dead);
  clan->child_list.push_back(dead);
  SetOption(91, (group_ + 1) % 6);
  ApplyRegionalPlay();
  EXPECT_EQ(dead->status, 13);
  EXPECT_FALSE(dead->location.IsNull());
  EXPECT_EQ(world.clanList.begin(), nullptr);
  EXPECT_EQ(world.kuniList.begin(), nullptr);
  // A vanishing clan takes its first corps with it; a second one (the
  // sample's Hoshizuki has one) stays listed.
  for (auto* n = world.corpsList.begin(); n != nullptr; n = n->next) {
    gundan* left = vlib::ptr_list<gundan*>::value(n);
    EXPECT_EQ(left, world.GetGundan(2)) << "only the second corps of a clan is left";
  }
  for (province* d : world.province_table) EXPECT_FALSE(IsValidPtr(d));
  // Officers waiting to appear whose place is gone are dead.
  for (bushou* o : world.bushou_table) {
    if (o != nullptr && o->birth_year > 0 && o->status <= 1) {
      EXPECT_TRUE(o->location.IsValid());
    }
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
