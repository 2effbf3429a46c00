#include "game/data/scenario/scenario_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/game_sound.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_refresh.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/kuni.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/save/post_load_fixup.h"
#include "game/data/save/world_load.h"
#include "game/data/scenario/scenario_data.h"
#include "game/data/scenario/setup_data_steps.h"
#include "game/system/game_options.h"
#include "tests/support/test_world.h"
#include "tests/support/sample_world.h"

namespace {

TEST(AppearanceLog, KindByTieKnowledgeAndOption71) {
  struct Case {
    int32_t tie;
    bool knows;
    bool option71;
    int32_t kind;
  };
  const Case cases[] = {
      {3, true, false, 46},  {3, false, false, 47}, {2, true, false, 46}, {2, false, false, 47},
      {3, true, true, 44},   {2, false, true, 45},  {1, false, false, 48}, {1, false, true, 48},
      {1, true, false, -1},  {1, true, true, -1},   {0, false, false, -1}, {4, false, true, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AppearanceLogKind(c.tie, c.knows, c.option71), c.kind)
        << "tie " << c.tie << " knows " << c.knows << " option71 " << c.option71;
  }
}

TEST(BestAbility, StrictlyLargerWinsWithinAndAcrossPairs) {
  struct Case {
    uint8_t ability[4];
    int32_t best;
  };
  const Case cases[] = {
      {{50, 50, 50, 50}, 0}, {{50, 60, 10, 10}, 1}, {{50, 50, 60, 60}, 2},
      {{10, 20, 30, 40}, 3}, {{70, 10, 70, 10}, 0}, {{10, 70, 10, 70}, 1},
      {{10, 10, 10, 11}, 3}, {{90, 10, 80, 85}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(BestAbilityOf(c.ability), c.best);
}

TEST(Kind13Dates, PastByYearThenMonth) {
  kind13 record;
  record.date = GameDate(1560, 5, 10, 0);
  EXPECT_TRUE(IsKind13Past(&record, 1560, 6));
  EXPECT_FALSE(IsKind13Past(&record, 1560, 5));
  EXPECT_TRUE(IsKind13Past(&record, 1561, 1));
  EXPECT_FALSE(IsKind13Past(&record, 1559, 12));
  EXPECT_FALSE(IsKind13Past(nullptr, 1600, 1));
}

std::vector<int32_t> g_sounds;
void RecordSound(int32_t entry) { g_sounds.push_back(entry); }

class AppearanceTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    saved_ = SystemData::GetInstance().GetCurrentOptions();
    g_sounds.clear();
    SetPlaySoundObserverForTesting(&RecordSound);
  }
  void TearDown() override {
    SetPlaySoundObserverForTesting(nullptr);
    SystemData::GetInstance().SetCurrentOptions(saved_);
    WorldTest::TearDown();
  }
  GameOptions saved_;
};

TEST_F(AppearanceTest, NothingIsShownForAnEmptyListOrAnInvalidFirstOfficer) {
  AnnounceAppearance(nullptr, 0, 1);
  bushou* invalid[1] = {world().GetBushou(5)};
  AnnounceAppearance(invalid, 1, 1);
  EXPECT_TRUE(g_sounds.empty());
  bushou* valid[1] = {MakeValidOfficer(world(), 6)};
  AnnounceAppearance(valid, 1, 1);
  EXPECT_EQ(g_sounds, std::vector<int32_t>{226});
  // Without the header no sound.
  AnnounceAppearance(valid, 1, 0);
  EXPECT_EQ(g_sounds.size(), 1u);
}

TEST_F(AppearanceTest, WithOption71OffTheOfficerIsNeverPlaced) {
  SystemData::GetInstance().GetCurrentOptions().Set(71, 0);
  bushou* officer = MakeValidOfficer(world(), 7);
  officer->status = 6;
  officer->merit = 123;
  EXPECT_EQ(MakeOfficerAppear(officer, 1, 1), 0);
  EXPECT_EQ(MakeOfficerAppear(officer, 0, 0), 0);
  EXPECT_EQ(officer->status, 6);
  EXPECT_EQ(officer->merit, 123);
  EXPECT_EQ(MakeOfficerAppear(nullptr, 1, 1), 0);
}

class ScenarioStateTest : public WorldTest {};

TEST_F(ScenarioStateTest, WaitingOfficersAppearByTheirAppearanceYear) {
  struct Case {
    int16_t birth, appearance;
    uint8_t status;
    bool valid;
    bool due;
  };
  const Case cases[] = {
      {1540, 1560, 6, true, true},   {1540, 1559, 6, true, true},  {1540, 1561, 6, true, false},
      {1570, 1560, 6, true, true},   // born after the year, but his appearance year has come
      {1540, 1560, 7, true, false},  {1540, 1560, 3, true, false}, {1540, 1560, 6, false, false},
  };
  for (const Case& c : cases) {
    bushou* o = MakeValidOfficer(world(), 20);
    if (!c.valid) o->family_name_id = o->given_name_id = -1;
    o->birth_year = c.birth;
    o->debut_year = c.appearance;
    o->status = c.status;
    EXPECT_EQ(IsDueToAppear(o, 1560), c.due) << c.birth << " " << c.appearance << " " << int(c.status);
    o->Reset();
  }
  EXPECT_FALSE(IsDueToAppear(nullptr, 1560));
}

TEST_F(ScenarioStateTest, TribeValueFromItsValue3WhenItExists) {
  struct Case {
    int32_t value3;
    uint8_t state;
    int32_t value1;
  };
  const Case cases[] = {
      {1'200, 0, 1'200},    // no ruling castle: no policy effect
      {49'999, 0, 49'999},  // the bound itself is stored
      {50'000, 0, 77},      // above it value 1 stays
      {1'200, 1, 77},       // a gone tribe is not valid: untouched
  };
  for (const Case& c : cases) {
    tribe* t = world().GetTribe(4);
    ASSERT_NE(t, nullptr);
    t->Reset();
    t->id = 4;
    t->home = world().GetProvince(9);
    t->value1 = 77;
    t->value3 = c.value3;
    t->state = c.state;
    StoreTribeValues();
    EXPECT_EQ(t->value1, c.value1) << c.value3 << " state " << int(c.state);
    t->Reset();
  }
}

// A new game on the sample world, refreshed and started.
class SampleStartTest : public SampleWorldFixture {
 protected:
  // New game, the player on clan 0's lord, play started; the turn order.
  std::vector<int32_t> StartGame(void (*beforePlay)(CWorldDatabase&) = nullptr) {
    CWorldDatabase& world = TestWorld();
    EXPECT_EQ(world.NewGame(1), 1);
    play_data* p = world.play_data;
    EXPECT_NE(p, nullptr);
    if (p == nullptr) return {};
    // The read brings the scenario's options: the flag goes on after it.
    GameOptions options = SystemData::GetInstance().GetCurrentOptions();
    options.SetFlag(14, true);
    SystemData::GetInstance().SetCurrentOptions(options);
    SetOption(71, 0);
    p->player = world.GetDaimyou(0)->lord;
    p->player_clan = world.GetDaimyou(0);
    if (beforePlay != nullptr) beforePlay(world);
    BeginPlay();
    std::vector<int32_t> order;
    for (auto* n = p->clans.begin(); n != nullptr; n = n->next) {
      order.push_back(vlib::ptr_list<daimyou*>::value(n)->GetIndex());
    }
    return order;
  }
};

TEST_F(SampleStartTest, NewGameRefreshAndPlayStartLeaveAConsistentWorld) {
  CWorldDatabase& world = TestWorld();
  const std::vector<int32_t> order = StartGame();
  play_data* p = world.play_data;
  ASSERT_NE(p, nullptr);
  // Every clan of the clan list takes one turn.
  int32_t clans = 0;
  for (auto* n = world.clanList.begin(); n != nullptr; n = n->next) ++clans;
  EXPECT_EQ(static_cast<int32_t>(order.size()), clans);
  EXPECT_EQ(p->randomBase, 0u);
  EXPECT_EQ(p->clan_c, world.GetDaimyou(0));
  EXPECT_EQ(p->castle_b, world.GetDaimyou(0)->lord->GetCastle());
  // The sample world starts in 1560: both era flags.
  EXPECT_EQ(p->founding[0], 1);
  EXPECT_EQ(p->founding[1], 1);
  // Every valid district sits in its ruling castle's list once, with its
  // soldiers in bounds and its fief date today; its edges lead to valid
  // districts only.
  for (province* d : world.province_table) {
    if (!IsValidPtr(d)) continue;
    EXPECT_LE(d->soldiers, 50'000);
    EXPECT_EQ(DateToDays(d->fief_date), DateToDays(p->current_date));
    for (auto* n = d->edges.begin(); n != nullptr; n = n->next) EXPECT_TRUE(IsValidPtr(d->GetEdge(n).neighbour));
    castle* ruler = d->controlling_castle;
    if (ruler == nullptr) continue;
    int32_t seen = 0;
    for (auto* n = ruler->controlled_provinces.begin(); n != nullptr; n = n->next) {
      seen += vlib::ptr_list<province*>::value(n) == d ? 1 : 0;
    }
    EXPECT_EQ(seen, 1) << "district " << d->GetIndex();
  }
  // The fief-task tables hold only types of their usage.
  for (int32_t i = 0; i < FiefTaskTypesNormal().count; ++i) {
    EXPECT_NE(FiefTaskTypesNormal().types[i]->scope, -1);
    EXPECT_NE(FiefTaskTypesNormal().types[i]->scope, 1);
  }
  for (int32_t i = 0; i < FiefTaskTypesPreparing().count; ++i) {
    EXPECT_NE(FiefTaskTypesPreparing().types[i]->scope, -1);
    EXPECT_NE(FiefTaskTypesPreparing().types[i]->scope, 0);
  }
  // A second refresh, as after a load, changes no district list.
  std::vector<int32_t> before;
  for (castle* c : world.castle_table) {
    if (IsValidPtr(c)) before.push_back(static_cast<int32_t>(c->controlled_provinces.size()));
  }
  RefreshWorld(0);
  std::vector<int32_t> after;
  for (castle* c : world.castle_table) {
    if (IsValidPtr(c)) after.push_back(static_cast<int32_t>(c->controlled_provinces.size()));
  }
  EXPECT_EQ(before, after);
}

TEST_F(SampleStartTest, FixedSeedGivesTheSameTurnOrderOnEveryStart) {
  const std::vector<int32_t> first = StartGame();
  TestWorld().ResetWorld(0);
  const std::vector<int32_t> second = StartGame();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

TEST_F(SampleStartTest, PlayStartEmptiesEveryClansRelatedClanList) {
  StartGame([](CWorldDatabase& world) {
    for (auto* n = world.clanList.begin(); n != nullptr; n = n->next) {
      daimyou* clan = vlib::ptr_list<daimyou*>::value(n);
      clan->other_clans.push_back(world.GetDaimyou(0));
      clan->other_clans_stale = 0;
    }
  });
  int32_t clans = 0;
  for (auto* n = TestWorld().clanList.begin(); n != nullptr; n = n->next, ++clans) {
    const daimyou* clan = vlib::ptr_list<daimyou*>::value(n);
    EXPECT_TRUE(clan->other_clans.empty()) << clan->GetIndex();
    EXPECT_EQ(clan->other_clans_stale, 1) << clan->GetIndex();
  }
  EXPECT_GT(clans, 0);
}

}  // namespace
