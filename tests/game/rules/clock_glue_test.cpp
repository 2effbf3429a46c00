#include <gtest/gtest.h>
#include <vector>

#include "game/app/clock_glue.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/save/load_steps.h"
#include "game/data/save/world_load.h"
#include "game/render/scene_effect.h"
#include "game/rules/game_clock.h"
#include "tests/support/test_world.h"

namespace {

std::vector<int32_t> g_removed;

// Taking a status-1 officer out of play makes him a retainer, as the
// rules may; the next test of the same pass then sees status 7.
void RecordingRemove(bushou* officer) {
  g_removed.push_back(officer->GetIndex());
  if (officer->status == 1) officer->status = 7;
}

class ClockGlueTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    play().Reset(false);
    g_removed.clear();
    testing_clock_glue::SetRemoveFromPlay(&RecordingRemove);
    testing_clock::SetTimedEventCheck([](int32_t) {});
  }
  void TearDown() override {
    testing_clock_glue::SetRemoveFromPlay(nullptr);
    testing_clock::SetTimedEventCheck(nullptr);
    WorldTest::TearDown();
  }
};

TEST_F(ClockGlueTest, AdvanceClockHourAnswersZeroAtAMonthChange) {
  play().current_date = GameDate(1560, 3, 30, 22);
  play().hour_counter = 22;
  EXPECT_EQ(AdvanceClockHour(), 1);
  EXPECT_EQ(AdvanceClockHour(), 0);  // 23:00 on the 30th: the month turns
  EXPECT_EQ(play().current_date.month, 4);
  EXPECT_EQ(AdvanceClockHour(), 1);
}

TEST_F(ClockGlueTest, AdvanceClockHourWithoutPlayDataAnswersZero) {
  play_data* kept = world().play_data;
  world().play_data = nullptr;
  EXPECT_EQ(AdvanceClockHour(), 0);  // the clock takes it as a month change
  world().play_data = kept;
}

TEST_F(ClockGlueTest, UserMadeOfficersAreTakenOutByEachTestAndWiped) {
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

TEST_F(ClockGlueTest, CategoryOneOfficersLeaveTheOfficerList) {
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

TEST_F(ClockGlueTest, PlayerCastleListedByASecondaryCorpsMovesToTheMainCorps) {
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
  for (auto* n = main->castles.begin(); n != nullptr; n = n->next) inMain |= vlib::ptr_list<castle*>::value(n) == moved;
  for (auto* n = second->castles.begin(); n != nullptr; n = n->next) inSecond |= vlib::ptr_list<castle*>::value(n) == moved;
  EXPECT_TRUE(inMain);
  EXPECT_FALSE(inSecond);
  EXPECT_EQ(moved->corps.Get(), main);
  // No corps lists the other one: it keeps its inconsistent state.
  EXPECT_EQ(orphan->corps.Get(), main);
  bool orphanListed = false;
  for (auto* n = main->castles.begin(); n != nullptr; n = n->next) orphanListed |= vlib::ptr_list<castle*>::value(n) == orphan;
  EXPECT_FALSE(orphanListed);
}

TEST_F(ClockGlueTest, ComputerClansAreNeverRepaired) {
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

TEST_F(ClockGlueTest, ClansTakeTheCurrentDateAndSelectionsReset) {
  daimyou* clan = Clan(world().GetBushou(10));
  play().current_date = GameDate(1570, 8, 12, 5);
  StampClanDates();
  EXPECT_EQ(clan->load_date, play().current_date);
  RulesDateMarker() = GameDate(1600, 1, 1, 0);
  ResetSelectionState();
  GameDate zero;
  zero.FromHours(0);
  EXPECT_EQ(RulesDateMarker(), zero);
  EXPECT_EQ(RunHudStepIfShown(), 0);
}

TEST(TimedMapEffectTest, FinishedOrTimedOutEffectsStopAndAreForgotten) {
  struct Case {
    const char* name;
    uint8_t flags;
    uint32_t keptSerial;  // the serial the reference keeps; the effect carries 7
    int32_t remaining;
    int32_t elapsed;
    bool held;  // the reference still points at the effect afterwards
    int32_t remainingAfter;
  } cases[] = {
      {"counts down", 0, 7, 100, 30, true, 70},
      {"runs out", 0, 7, 30, 30, false, 0},
      {"runs over", 0, 7, 10, 30, false, 0},
      {"finished", SceneEffect::kFinished, 7, 100, 0, false, 0},
      {"untimed plays on", 0, 7, 0, 30, true, 0},
      {"stale is left alone", SceneEffect::kFinished, 6, 100, 30, true, 100},
  };
  for (const Case& c : cases) {
    SceneEffect effect;
    effect.flags = c.flags;
    effect.serial = 7;
    TimedMapEffect state{&effect, c.keptSerial, c.remaining};
    TickTimedMapEffect(state, c.elapsed);
    EXPECT_EQ(state.effect == &effect, c.held) << c.name;
    EXPECT_EQ(state.remaining, c.remainingAfter) << c.name;
  }
  // An empty reference does nothing.
  TimedMapEffect empty;
  empty.remaining = 5;
  TickTimedMapEffect(empty, 10);
  EXPECT_EQ(empty.remaining, 5);
}

TEST(TimedMapEffectTest, RemainingTimeIsKeptBetweenFrames) {
  SceneEffect effect;
  effect.serial = 3;
  TimedMapEffect state{&effect, 3, 50};
  for (int frame = 0; frame < 4; ++frame) TickTimedMapEffect(state, 12);
  EXPECT_EQ(state.remaining, 2);
  EXPECT_TRUE(state.IsAlive());
  TickTimedMapEffect(state, 12);
  EXPECT_FALSE(state.IsAlive());
  EXPECT_EQ(state.serial, 0u);
}

}  // namespace
