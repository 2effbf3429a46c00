#include "game/data/database/state_tests.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/data/database/topic_table.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_links.h"
#include "game/data/records/province.h"
#include "game/data/records/play_data.h"
#include "game/system/game_options.h"
#include "game/system/play_records.h"
#include "tests/support/test_messages.h"
#include "tests/support/test_world.h"

namespace {

class StateTestsTest : public PlayWorldTest {};

TEST_F(StateTestsTest, PlayDataFlagsAndGuide) {
  EXPECT_EQ(IsPlayFlagBit2Set(), 0);
  play().scenario_number = 3;
  play().values_c[0] = 0;
  EXPECT_EQ(PlayRecords::CanCount(0), 1);
  play().values_c[0] = 5;
  EXPECT_EQ(PlayRecords::CanCount(0), 0);
  EXPECT_EQ(PlayRecords::CanCount(1), 1);
  play().scenario_number = 0;
  play().values_c[0] = 0;
  EXPECT_EQ(PlayRecords::CanCount(0), 0);
  play().play_flags |= 4u;
  EXPECT_EQ(IsPlayFlagBit2Set(), 1);
  EXPECT_EQ(PlayRecords::CanCount(1), 0);
  play().play_flags &= ~4u;

  play().guide_flags[19] = 2;
  play().guide_flags[0] = 1;
  EXPECT_EQ(IsGuideFlag(19, 2), 1);
  EXPECT_EQ(IsGuideFlag(0, 1), 1);
  EXPECT_EQ(IsGuideFlag(0, 0), 0);
  EXPECT_EQ(IsGuideFlag(20, 1), 0);
  EXPECT_EQ(IsGuideFlag(-1, 0), 0);
  EXPECT_EQ(IsGuideFlag(0, 3), 0);
  for (int32_t n = -1; n < 20; ++n) {
    EXPECT_EQ(IsGuideEntry6To15Or17(n), (n >= 6 && n <= 15) || n == 17 ? 1 : 0) << n;
  }
  EXPECT_EQ(play_data::GetLookupCache(), &play().lookup);
}

TEST_F(StateTestsTest, TreasureValues) {
  kahou* treasure = world().GetKind10(1);
  treasure->id = 1;
  treasure->state = (5 << 2) | (1 << 5);
  EXPECT_EQ(treasure->GetStateValue(), 5);
  EXPECT_EQ(treasure->IsStateBit5(), 1);
  EXPECT_FALSE(HasListEntries(treasure));
  treasure->officers.push_back(world().GetBushou(0));
  EXPECT_TRUE(HasListEntries(treasure));
  treasure->officers.clear();
  EXPECT_FALSE(HasListEntries(nullptr));
  // Without script parameters every formula answers 0; the dashes and the
  // bounds answer 0 without asking.
  treasure->value = 1;
  EXPECT_EQ(treasure->GetKindValue(2), 0);
  EXPECT_EQ(treasure->GetKindValue(4), 0);
  treasure->state = 2;  // not valid
  EXPECT_EQ(treasure->GetKindValue(0), 0);
}

TEST_F(StateTestsTest, Kind17Days) {
  play().current_date = GameDate(1560, 5, 10, 0);
  kind17* record = world().GetKind17(0);
  record->dates[0] = GameDate(1560, 5, 20, 0);
  EXPECT_EQ(record->DaysUntilDate(), 10);
  EXPECT_EQ(record->DaysLeft(), 10);
  record->dates[0] = GameDate(1560, 4, 1, 0);
  EXPECT_EQ(record->DaysUntilDate(), 0);
  record->dates[0].Clear();
  EXPECT_EQ(record->DaysUntilDate(), -1);
  EXPECT_EQ(record->DaysLeft(), INT_MAX);
}

TEST_F(StateTestsTest, SlotNumbersAndSmallTests) {
  struct Case {
    int32_t n, group, offset;
  } cases[] = {{0, 0, 0}, {4, 0, 4}, {5, 1, 0}, {9, 1, 4}, {10, 2, 0}, {12, 2, 2},
               {13, 3, 0}, {15, 3, 2}, {16, 0, 0}, {99, 0, 0}};
  for (const Case& c : cases) {
    int32_t group = -9, offset = -9;
    SplitSlotNumber(c.n, &group, &offset);
    EXPECT_EQ(group, c.group) << c.n;
    EXPECT_EQ(offset, c.offset) << c.n;
  }
  EXPECT_EQ(IsTwoOrFlag(2, 0), 1);
  EXPECT_EQ(IsTwoOrFlag(3, 0), 0);
  EXPECT_EQ(IsTwoOrFlag(3, 7), 1);
}

TEST(ZoomTests, BattleZoomRoundsToTheNearestLevel) {
  struct Case {
    float zoom;
    bool near;
  } cases[] = {{0.0f, true}, {2.0f, true}, {2.49f, true}, {2.5f, false}, {3.0f, false}, {-1.0f, true}};
  for (const Case& c : cases) EXPECT_EQ(IsZoomedInLevel(c.zoom), c.near) << c.zoom;
}

TEST(ZoomTests, FarViewByFlags) {
  struct Case {
    int32_t flag, flag2;
    bool topView;
    int32_t zoom;
    int32_t far;
  } cases[] = {
      {0, 0, true, 0, 1},  {0, 0, false, 9, 0}, {0, 1, true, 4, 0}, {0, 1, false, 5, 1},
      {1, 0, true, 0, 1},  {1, 0, false, 5, 1}, {1, 1, false, 4, 0}, {1, 0, false, 4, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FarViewAnswer(c.flag, c.flag2, c.topView, c.zoom), c.far) << c.flag << c.flag2 << c.topView << c.zoom;
  }
}

TEST(MapInputTests, EveryConditionMustHold) {
  MapInputState ready;
  ready.appReady = true;
  ready.phase = 5;
  ready.hudReady = true;
  EXPECT_TRUE(IsMapInputReadyFor(ready));
  MapInputState phase4 = ready;
  phase4.phase = 4;
  phase4.phaseBusy = true;  // only the map phase's busy flag counts
  EXPECT_TRUE(IsMapInputReadyFor(phase4));

  MapInputState pending = ready, noApp = ready, phase3 = ready, noHud = ready, busy = ready, battle = ready;
  pending.requestPending = true;
  noApp.appReady = false;
  phase3.phase = 3;
  noHud.hudReady = false;
  busy.phaseBusy = true;
  battle.battleState = 4;
  for (const MapInputState& s : {pending, noApp, phase3, noHud, busy, battle}) EXPECT_FALSE(IsMapInputReadyFor(s));
}

// ---- Settings, images and texts ----

struct BattleState : WorldBattleLink {
  int32_t state = 0;
  int32_t FieldStateNumber() override { return state; }
};

// The game speed comes from option 4 outside a battle scene (states 0-3,
// 10 and 11) and from the play data's battle speed, a signed byte, inside.
TEST_F(StateTestsTest, TheRuleSettingFollowsTheBattleScene) {
  WorldBattleLink* kept = &WorldBattle();
  BattleState battle;
  SetWorldBattleLink(&battle);
  const GameOptions saved = SystemData::GetInstance().GetCurrentOptions();
  SystemData::GetInstance().GetCurrentOptions().Set(4, 2);
  play().battle_speed = 0x1FF;
  for (int32_t state : {0, 1, 2, 3, 10, 11}) {
    battle.state = state;
    EXPECT_EQ(GetRuleSetting4(), 2) << state;
  }
  for (int32_t state : {4, 5, 8, 9, 12}) {
    battle.state = state;
    EXPECT_EQ(GetRuleSetting4(), -1) << state;
  }
  SystemData::GetInstance().SetCurrentOptions(saved);
  SetWorldBattleLink(kept);
}

TEST_F(StateTestsTest, ImagesAndSmallValues) {
  const struct {
    int32_t type, image;
  } cases[] = {{0, 68786}, {99, 68885}, {100, -1}, {-1, -1}};
  for (const auto& c : cases) EXPECT_EQ(GetSettlementImageId(c.type), c.image) << c.type;
  province* p = world().GetProvince(3);
  p->soldiers = 40000;
  EXPECT_EQ(p->GetSoldiersSigned(), 40000 - 65536);
  p->soldiers = 1200;
  EXPECT_EQ(p->GetSoldiersSigned(), 1200);
  // No main UI: no mode.
  EXPECT_EQ(GetCurrentModeId(), 0);
}

TEST(TopicTableTest, RowsAndTheirFallback) {
  EXPECT_EQ(GetTopicRow(0).category, 6);
  EXPECT_EQ(GetTopicRow(0).id, 80399);
  EXPECT_EQ(GetTopicRow(4).id, 80403);
  EXPECT_EQ(GetTopicRow(5).category, -1);
  EXPECT_EQ(GetTopicRow(574).category, -1);
  EXPECT_EQ(&GetTopicRow(575), &GetTopicRow(0));
  EXPECT_EQ(&GetTopicRow(-1), &GetTopicRow(0));
}

class CastleNameTest : public test_support::MessageWorldTest {};

// A scenario's castle names: the name list and the type list, type
// indexes outside 0-5 counting as 0.
TEST_F(CastleNameTest, NamesFromTheScenarioTables) {
  int16_t names[350] = {};
  int16_t types[350] = {};
  names[3] = 5;
  types[3] = 2;
  names[4] = 7;
  types[4] = 9;
  names[5] = 350;
  names[349] = 349;
  types[349] = -1;
  using test_support::Str;
  EXPECT_EQ(Str(FormatCastleName(names, types, 3)), u"m9156m9853");
  EXPECT_EQ(Str(FormatCastleName(names, types, 4)), u"m9158m9851");
  EXPECT_EQ(Str(FormatCastleName(names, types, 349)), u"m9500m9851");
  EXPECT_EQ(Str(FormatCastleNameReading(names, types, 3)), u"m9506m9859");
  for (int32_t castle : {5, 350, -1}) {
    EXPECT_EQ(Str(FormatCastleName(names, types, castle)), u"") << castle;
    EXPECT_EQ(Str(FormatCastleNameReading(names, types, castle)), u"") << castle;
  }
}

}  // namespace
