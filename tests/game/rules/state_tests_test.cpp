#include "game/app/app_state_tests.h"

#include <climits>
#include <memory>
#include <vector>

#include "game/app/game_phase.h"
#include "game/app/game_phase_table.h"
#include "game/data/database/id_map_table.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_view.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province.h"
#include "game/data/scenario/scenario_data.h"
#include "game/events/event_manager.h"
#include "game/system/game_options.h"
#include "tests/game/rules/rules_fixture.h"

namespace {

using rules_test::Msg;
using rules_test::Str;

class StateTestsTest : public rules_test::RulesTest {};

TEST_F(StateTestsTest, BattleStatesOutsideTheScene) {
  for (int32_t state = -2; state < 40; ++state) {
    const bool outside = state == 0 || state == 1 || state == 2 || state == 3 || state == 10 || state == 11;
    EXPECT_EQ(IsOutsideBattleState(state), outside) << state;
  }
  // Without a battle layer the state is 0: idle, outside, mode zero.
  EXPECT_EQ(IsFieldBattleIdle(), 1);
  EXPECT_EQ(IsOutsideBattleScene(), 1);
  EXPECT_EQ(IsBattleModeZero(), 1);
  EXPECT_FALSE(IsBattleModeActive());
  EXPECT_FALSE(IsBattleModeSet());
  EXPECT_EQ(IsBattleScenePending(), 0);
}

// A table of rows {value, s2, group, flags, key}.
struct Row {
  int16_t value;
  int16_t s2;
  int8_t group;
  uint16_t flags;
  int16_t key;
};
std::vector<uint8_t> Rows(const std::vector<Row>& rows) {
  std::vector<uint8_t> bytes(rows.size() * 16, 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    uint8_t* p = bytes.data() + i * 16;
    p[0] = static_cast<uint8_t>(rows[i].value), p[1] = static_cast<uint8_t>(rows[i].value >> 8);
    p[2] = static_cast<uint8_t>(rows[i].s2), p[3] = static_cast<uint8_t>(rows[i].s2 >> 8);
    p[4] = static_cast<uint8_t>(rows[i].group);
    p[8] = static_cast<uint8_t>(rows[i].flags), p[9] = static_cast<uint8_t>(rows[i].flags >> 8);
    p[14] = static_cast<uint8_t>(rows[i].key), p[15] = static_cast<uint8_t>(rows[i].key >> 8);
  }
  return bytes;
}

class IdMapTableTest : public ::testing::Test {
 protected:
  void TearDown() override { IdMapTable::GetInstance().SetForTesting({}); }
};

TEST_F(IdMapTableTest, EditFaceRowsAndBounds) {
  IdMapTable& table = IdMapTable::GetInstance();
  table.SetForTesting({});
  EXPECT_EQ(table.RowCount(), 0);
  EXPECT_EQ(IsEntryFlag0(5500), 1);
  EXPECT_EQ(IsEntryFlag0(4999), 0);
  EXPECT_EQ(IsEntryFlag0(6000), 0);
  EXPECT_EQ(IsEntryFlag1(5500), 0);
  // A table large enough to hold row 5500 with every bit set.
  std::vector<Row> rows(5501, Row{0, 0, 0, 0, 0});
  rows[5500].flags = 0xFFFF;
  rows[3].flags = 0x0002 | 0x0010 | 0x0200;
  table.SetForTesting(Rows(rows));
  EXPECT_EQ(table.RowCount(), 5501);
  EXPECT_EQ(IsEntryFlag1(5500), 0);
  EXPECT_EQ(IsEntryFlag4(5500), 1);
  EXPECT_EQ(IsEntryFlag0(3), 0);
  EXPECT_EQ(IsEntryFlag1(3), 1);
  EXPECT_EQ(IsEntryFlag4(3), 1);
  EXPECT_EQ(IsEntryFlag5(3), 0);
  EXPECT_EQ(IsEntryFlag9(3), 1);
  EXPECT_EQ(IsEntryFlagN(3, 33), 1);  // n modulo 32
  EXPECT_EQ(IsEntryFlagN(3, 16), 0);
  EXPECT_EQ(IsEntryFlag4(-1), 0);
  EXPECT_EQ(IsEntryFlag4(5501), 0);
}

TEST_F(IdMapTableTest, TwinRowsAndLookup) {
  IdMapTable& table = IdMapTable::GetInstance();
  table.SetForTesting(Rows({
      {100, 7, 31, 0x0004, 40},  // 0: flagged, group 31 folds to 1
      {101, 7, 1, 0x0004, 41},   // 1: same group and value, but flagged too
      {102, 8, 1, 0x0000, 42},   // 2: other value at byte 2
      {103, 7, 2, 0x0000, 43},   // 3: other group
      {104, 7, 1, 0x0000, 40},   // 4: the twin of 0 (and a second key 40)
      {105, 7, 31, 0x0000, 44},  // 5: also a twin, but later
  }));
  EXPECT_EQ(table.FindTwinRow(0), 4);
  EXPECT_EQ(table.FindTwinRow(1), 4);
  EXPECT_EQ(table.FindTwinRow(2), 2);  // bit 2 clear: itself
  EXPECT_EQ(table.FindTwinRow(-1), -1);
  EXPECT_EQ(table.FindTwinRow(9), 9);
  EXPECT_EQ(table.Lookup(40), 100);  // the first row with the key
  EXPECT_EQ(table.Lookup(43), 103);
  EXPECT_EQ(table.Lookup(99), IdMapTable::kDefaultValue);
  EXPECT_EQ(table.Lookup(6500), 2736);
}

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

TEST_F(StateTestsTest, RecordTexts) {
  kahou* treasure = world().GetKind10(5);
  treasure->id = 12;
  EXPECT_EQ(Str(treasure->GetDescriptionText()), Msg(49931 + 5));
  EXPECT_EQ(Str(treasure->GetSecondText()), Msg(14235 + 12));
  treasure->id = 200;
  EXPECT_EQ(Str(treasure->GetSecondText()), u"");
  treasure->id = 185;
  play().treasure_readings[5][0] = u'R';
  EXPECT_EQ(Str(treasure->GetSecondText()), u"R");

  kuni* k = world().GetKuni(2);
  k->id = 71;
  EXPECT_EQ(Str(k->GetSecondNameText()), Msg(13963 + 71));
  k->id = 72;
  EXPECT_EQ(Str(k->GetSecondNameText()), u"");

  province* d = world().GetProvince(9);
  d->name_id = 2013;
  EXPECT_EQ(Str(d->GetSecondNameText()), Msg(11877 + 2013));
  d->name_id = 2014;
  EXPECT_EQ(Str(d->GetSecondNameText()), u"");
  d->name_id = -1;

  region* r = world().GetRegion(1);
  r->id = 11;
  EXPECT_EQ(Str(r->GetSecondNameText()), Msg(17071 + 11));
  r->id = 12;
  EXPECT_EQ(Str(r->GetSecondNameText()), u"");

  kind13* k13 = world().GetKind13(0);
  k13->name_parts[0] = 3331;
  EXPECT_EQ(k13->GetFirstNamePart(), 3331);
  EXPECT_EQ(Str(k13->GetFirstNamePartText()), Msg(3331));
  k13->name_parts[0] = 3332;
  EXPECT_EQ(k13->GetFirstNamePart(), -1);
  EXPECT_EQ(Str(k13->GetFirstNamePartText()), u"");
  k13->bytes[0] = 1;
  EXPECT_EQ(k13->IsFlagBit0(), 1);
  k13->bytes[0] = 2;
  EXPECT_EQ(k13->IsFlagBit0(), 0);
  k13->bytes[0] = 0;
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
  EXPECT_EQ(IsStaticStateFive(), 0);
  EXPECT_EQ(IsPhase4(), 0);
}

TEST_F(StateTestsTest, ScenarioHeaderTextsAndValues) {
  auto header = std::make_unique<z26archive::ScenarioDataHeader>();
  header->scenario_number = 5;
  header->title_index = 24;
  header->groups[1][0] = 69;
  header->groups[1][1] = 70;
  EXPECT_EQ(Str(header->GetDescriptionText()), Msg(15046 + 24));
  EXPECT_EQ(Str(header->GetInfoText(0)), Msg(14943 + 69));
  EXPECT_EQ(Str(header->GetInfoText(1)), u"");
  EXPECT_EQ(Str(header->GetInfoText(4)), u"");
  header->title_index = 25;
  EXPECT_EQ(Str(header->GetDescriptionText()), u"");
  // A downloadable scenario carries its own texts.
  header->scenario_number = 40;
  header->description[0] = u'D';
  header->info[3][0] = u'I';
  EXPECT_EQ(Str(header->GetDescriptionText()), u"D");
  EXPECT_EQ(Str(header->GetInfoText(3)), u"I");
  EXPECT_EQ(Str(header->GetInfoText(4)), u"");

  header->groups[0][2] = 147;
  header->groups[0][3] = 148;
  EXPECT_EQ(header->GetClan(2), world().GetDaimyou(147));
  EXPECT_EQ(header->GetClan(3), nullptr);
  EXPECT_EQ(header->GetClan(4), nullptr);
  header->flags[1] = 0xFF;
  EXPECT_EQ(header->GetFlag(1), -1);
  EXPECT_EQ(header->GetFlag(0), 1);
  EXPECT_EQ(header->GetFlag(4), -1);
  header->category = 2;
  EXPECT_EQ(header->IsCategory2OrFlagged(), 1);
  header->category = 1;
  EXPECT_EQ(header->IsCategory2OrFlagged(), 0);
  header->flag_e = 1;
  EXPECT_EQ(header->IsCategory2OrFlagged(), 1);
}

TEST(ZoomTests, BattleZoomRoundsToTheNearestLevel) {
  struct Case {
    float zoom;
    bool near;
  } cases[] = {{0.0f, true}, {2.0f, true}, {2.49f, true}, {2.5f, false}, {3.0f, false}, {-1.0f, true}};
  for (const Case& c : cases) EXPECT_EQ(IsZoomedInLevel(c.zoom), c.near) << c.zoom;
  // No battle scene is shown: never zoomed in.
  EXPECT_EQ(IsBattleZoomedIn(), 0);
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
  // Without the map HUD every question answers 0.
  EXPECT_EQ(IsMapFarView(1, 0), 0);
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
  // No application or HUD exists here.
  EXPECT_EQ(IsMapInputReady(), 0);
  EXPECT_EQ(IsActiveWidgetType474(), 0);
}

class PromptTest : public rules_test::RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    CreateGamePhases();
    GamePhaseManager::GetInstance().ResetForTesting();
    savedTutorial_ = SystemData::GetInstance().GetCurrentOptions().Get(10);
  }
  void TearDown() override {
    SystemData::GetInstance().GetCurrentOptions().Set(10, savedTutorial_);
    GamePhaseManager::GetInstance().ResetForTesting();
    RulesTest::TearDown();
  }
  void Enter(int32_t number) {
    GoToPhase(number);
    GamePhaseManager::GetInstance().Update();
    ASSERT_EQ(GamePhaseManager::GetInstance().GetCurrentPhase()->Number(), number);
  }
  int32_t savedTutorial_ = 0;
};

TEST_F(PromptTest, Phase4PromptOnlyOnPhase4) {
  EXPECT_EQ(IsPhase4PromptDue(), 0);
  Enter(4);
  // No HUD root has stepped yet: its counter is at most 8.
  EXPECT_EQ(IsPhase4PromptDue(), 1);
}

TEST_F(PromptTest, TheMainPhaseValueIsItsTickCountOnlyWhileItIsCurrent) {
  auto* map = static_cast<InGamePhase*>(GetGamePhase(5));
  map->tickCounter = 3;
  EXPECT_EQ(GetMainPhaseValue(), 0);
  Enter(4);
  EXPECT_EQ(GetMainPhaseValue(), 0);
  GamePhaseManager::GetInstance().ResetForTesting();
  Enter(5);
  map->tickCounter = 3;
  EXPECT_EQ(GetMainPhaseValue(), 3);
  map->tickCounter = 0;
}

TEST_F(PromptTest, TutorialPromptNeedsTheOptionAndTheEventSystem) {
  SystemData::GetInstance().GetCurrentOptions().Set(10, 0);
  EXPECT_EQ(IsTutorialPromptDue(), 0);
  SystemData::GetInstance().GetCurrentOptions().Set(10, 1);
  // The event system exists with the program's links; the prompt is due
  // until both its tutorial flags (progress bits 0 and 1) are set.
  ASSERT_TRUE(EventManager::Exists());
  EventManager* events = EventManager::GetInstance();
  const uint32_t saved = events->progressFlags;
  events->progressFlags = 1u;
  EXPECT_EQ(IsTutorialPromptDue(), 1);
  events->progressFlags = 3u;
  EXPECT_EQ(IsTutorialPromptDue(), 0);
  events->progressFlags = saved;
}

}  // namespace
