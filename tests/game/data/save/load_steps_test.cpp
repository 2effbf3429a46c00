#include "game/data/save/load_steps.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/save/world_load.h"
#include "tests/support/test_world.h"

namespace {

std::vector<int32_t> g_removed;

// Taking a status-1 officer out of play makes him a retainer, as the
// rules may; the next test of the same pass then sees status 7.
void RecordingRemove(bushou* officer) {
  g_removed.push_back(officer->GetIndex());
  if (officer->status == 1) officer->status = 7;
}

class LoadStepsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    play().Reset(false);
    g_removed.clear();
    testing_clock_glue::SetRemoveFromPlay(&RecordingRemove);
  }
  void TearDown() override {
    testing_clock_glue::SetRemoveFromPlay(nullptr);
    WorldTest::TearDown();
  }
};

TEST_F(LoadStepsTest, UserMadeOfficersAreTakenOutByEachTestAndWiped) {
  bushou* child = world().GetBushou(5133);
  child->family_name_id = 5039;
  child->given_name_id = 5040;
  child->status = 1;
  bushou* ronin = world().GetBushou(5134);
  ronin->family_name_id = 5041;
  ronin->given_name_id = 5042;
  ronin->status = 3;
  bushou* unnamed = world().GetBushou(5135);  // not valid: wiped, not taken out
  unnamed->status = 7;
  ASSERT_TRUE(child->IsValid());
  ASSERT_FALSE(unnamed->IsValid());
  ClearUserMadeOfficers();
  // The child is taken out as status 1, then (now 7) again as a retainer.
  EXPECT_EQ(g_removed, (std::vector<int32_t>{5133, 5133, 5134}));
  EXPECT_EQ(child->status, 255);
  EXPECT_EQ(ronin->status, 255);
  EXPECT_EQ(unnamed->status, 255);
  EXPECT_FALSE(child->IsValid());
}

TEST_F(LoadStepsTest, CategoryOneOfficersLeaveTheOfficerList) {
  bushou* downloadable = world().GetBushou(2360);
  downloadable->family_name_id = 4839;
  downloadable->given_name_id = 4840;
  bushou* historical = world().GetBushou(100);
  historical->family_name_id = 1;
  historical->given_name_id = 2;
  ASSERT_TRUE(downloadable->IsValid());
  world().officerList.push_back(downloadable);
  world().officerList.push_back(historical);
  ClearUserMadeOfficers();
  bool listed = false, other = false;
  for (auto* n = world().officerList.begin(); n != nullptr; n = n->next) {
    listed = listed || vlib::ptr_list<bushou*>::value(n) == downloadable;
    other = other || vlib::ptr_list<bushou*>::value(n) == historical;
  }
  EXPECT_FALSE(listed);
  EXPECT_TRUE(other);
}

TEST_F(LoadStepsTest, PlayerCastleListedByASecondaryCorpsMovesToTheMainCorps) {
  bushou* lord = world().GetBushou(10);
  daimyou* clan = Clan(lord);
  gundan* main = Corps(clan, lord);
  gundan* second = Corps(clan, world().GetBushou(11));
  play().player = lord;
  castle* moved = Castle(5, second);
  second->AddCastle(moved);
  moved->corps.Set(main);  // its reference says main, only the second lists it
  castle* orphan = Castle(6, main);  // listed by no corps
  RepairPlayerCastleCorps();
  bool inMain = false, inSecond = false;
  for (auto* n = main->castle_list.begin(); n != nullptr; n = n->next) inMain |= vlib::ptr_list<castle*>::value(n) == moved;
  for (auto* n = second->castle_list.begin(); n != nullptr; n = n->next) inSecond |= vlib::ptr_list<castle*>::value(n) == moved;
  EXPECT_TRUE(inMain);
  EXPECT_FALSE(inSecond);
  EXPECT_EQ(moved->corps.Get(), main);
  // No corps lists the other one: it keeps its inconsistent state.
  EXPECT_EQ(orphan->corps.Get(), main);
  bool orphanListed = false;
  for (auto* n = main->castle_list.begin(); n != nullptr; n = n->next) orphanListed |= vlib::ptr_list<castle*>::value(n) == orphan;
  EXPECT_FALSE(orphanListed);
}

TEST_F(LoadStepsTest, ComputerClansAreNeverRepaired) {
  bushou* player = world().GetBushou(10);
  Corps(Clan(player), player);
  play().player = player;
  bushou* other = world().GetBushou(20);
  daimyou* rival = Clan(other);
  gundan* rivalMain = Corps(rival, other);
  gundan* rivalSecond = Corps(rival, world().GetBushou(21));
  castle* c = Castle(7, rivalSecond);
  rivalMain->AddCastle(c);
  RepairPlayerCastleCorps();
  EXPECT_EQ(c->corps.Get(), rivalSecond);
}

TEST_F(LoadStepsTest, ClansTakeTheCurrentDateAndSelectionsReset) {
  daimyou* clan = Clan(world().GetBushou(10));
  play().current_date = GameDate(1570, 8, 12, 5);
  StampClanDates();
  EXPECT_EQ(clan->last_update, play().current_date);
  RulesDateMarker() = GameDate(1600, 1, 1, 0);
  ResetSelectionState();
  GameDate zero;
  zero.FromHours(0);
  EXPECT_EQ(RulesDateMarker(), zero);
}

}  // namespace
