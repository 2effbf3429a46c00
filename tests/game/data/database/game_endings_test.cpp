// The endings of the campaign (the year 1700, conquest), the conquest
// check and giving up the player's officer, with the sounds, messages and
// images they hand to the screens and the sound recorded by stand-ins.

#include "game/data/database/game_endings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/game_phase_ids.h"
#include "game/data/database/clock_data_steps.h"
#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/world_links.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/gaikou_relation.h"
#include "tests/support/test_world.h"
#include "tests/support/compiled_messages.h"
#include "tests/support/test_messages.h"

namespace {

// What the world hands up to the application, the toolkit, the screens
// and the events, in order.
struct Recorder : WorldAppLink, WorldUiLink, WorldScreensLink, WorldEventsLink, WorldMapLink {
  std::vector<std::string> calls;
  std::vector<std::u16string> messages;
  std::vector<int32_t> images;
  int32_t phaseKind = -1;

  int32_t PlaySound(int32_t entry) override {
    calls.push_back("sound " + std::to_string(entry));
    return 70 + entry;
  }
  void StopSoundChannel(int32_t channel, int32_t fadeMs) override {
    calls.push_back("stop " + std::to_string(channel) + " " + std::to_string(fadeMs));
  }
  void StopAllSounds() override { calls.push_back("stop all"); }
  void FadeSoundsAndResumeMusic(int32_t fadeMs) override { calls.push_back("fade " + std::to_string(fadeMs)); }
  void GoToPhase(int32_t number) override { calls.push_back("phase " + std::to_string(number)); }
  int32_t CurrentPhaseKind() override { return phaseKind; }
  void ShowModalMessage(const char16_t* text, int32_t image) override {
    calls.push_back("message " + std::to_string(image));
    messages.push_back(text);
    images.push_back(image);
  }
  int32_t ForcePadCursorOn() override {
    calls.push_back("pad on");
    return 0;
  }
  void RestorePadCursor(int32_t state) override { calls.push_back("pad " + std::to_string(state)); }
  void CloseMainUiForEnding() override { calls.push_back("close ui"); }
  void ShowHudParts(uint32_t mask) override { calls.push_back("hud " + std::to_string(mask)); }
  void RefreshAfterPlayerLeft() override { calls.push_back("refresh"); }
  void RunMapCommand(int32_t command) override { calls.push_back("command " + std::to_string(command)); }
  void RefreshCommandBar() override { calls.push_back("command bar"); }
  void RunEndHook() override { calls.push_back("end hook"); }
  void MoveCameraToCastle(const castle* target, float distance, int32_t zoom) override {
    calls.push_back("camera " + std::to_string(target != nullptr ? target->GetIndex() : -1) + " " +
                    std::to_string(static_cast<int32_t>(distance)) + " " + std::to_string(zoom));
  }
};

class EndingTest : public WorldTest {
 protected:
  static void SetUpTestSuite() {
    test_support::LoadTestMessages({{28219, u"%d/%d: %s"}});
    test_support::LoadCompiledMessages("ending", {{120038, "The year 1700 has come."}});
  }
  static void TearDownTestSuite() {
    test_support::UnloadCompiledMessages();
    test_support::ReleaseTestMessages();
  }
  void SetUp() override {
    WorldTest::SetUp();
    app_ = &WorldApp();
    ui_ = &WorldUi();
    screens_ = &WorldScreens();
    events_ = &WorldEvents();
    map_ = &WorldMap();
    SetWorldAppLink(&rec_);
    SetWorldUiLink(&rec_);
    SetWorldScreensLink(&rec_);
    SetWorldEventsLink(&rec_);
    SetWorldMapLink(&rec_);
    play().current_date = GameDate(1699, 12, 30, 23);
  }
  // The game's links the test program runs with come back.
  void TearDown() override {
    SetWorldAppLink(app_);
    SetWorldUiLink(ui_);
    SetWorldScreensLink(screens_);
    SetWorldEventsLink(events_);
    SetWorldMapLink(map_);
    WorldTest::TearDown();
  }
  void Relate(daimyou* a, daimyou* b, int32_t state) {
    gaikou_relation* relation = FindOrCreateRelation(a, b);
    ASSERT_NE(relation, nullptr);
    relation->state = static_cast<uint8_t>(state);
  }

  Recorder rec_;
  WorldAppLink* app_ = nullptr;
  WorldUiLink* ui_ = nullptr;
  WorldScreensLink* screens_ = nullptr;
  WorldEventsLink* events_ = nullptr;
  WorldMapLink* map_ = nullptr;
};

TEST_F(EndingTest, TheYearEndingHappensOnceFrom1700) {
  CWorldDatabase& w = world();
  EXPECT_EQ(w.CheckYearEnding(), 0);  // 1699
  EXPECT_TRUE(rec_.calls.empty());
  EXPECT_FALSE(IsGameEnded());
  play().current_date = GameDate(1700, 1, 1, 0);
  play().play_flags |= 4u;
  EXPECT_EQ(w.CheckYearEnding(), 1);
  EXPECT_TRUE(IsGameEnded());
  // The sound, the message with its image (the display bit off while it
  // shows), the sound stopped with its fade, then the ending phase.
  EXPECT_EQ(rec_.calls, (std::vector<std::string>{"sound 109", "message 66446", "stop 179 200", "phase 10"}));
  ASSERT_EQ(rec_.messages.size(), 1u);
  EXPECT_EQ(rec_.messages[0], u"The year 1700 has come.");
  EXPECT_NE(play().play_flags & 4u, 0u);
  EXPECT_EQ(play().ending_display, 1);
  rec_.calls.clear();
  EXPECT_EQ(w.CheckYearEnding(), 0);
  play().current_date = GameDate(1701, 1, 1, 0);
  EXPECT_EQ(w.CheckYearEnding(), 0);
  EXPECT_TRUE(rec_.calls.empty());
  // The clock's step reads the same.
  EXPECT_FALSE(CheckTimeLimitEnd());
}

TEST_F(EndingTest, AConquestEndingShowsTheDateAndTheClan) {
  daimyou* clan = LedClan(10);
  CWorldDatabase& w = world();
  play().current_date = GameDate(1582, 6, 2, 5);
  for (int32_t type : {0, 4}) w.StartEnding(type, clan);
  w.StartEnding(2, nullptr);
  EXPECT_TRUE(rec_.calls.empty());
  EXPECT_FALSE(IsGameEnded());
  w.StartEnding(2, clan);
  EXPECT_EQ(rec_.calls, (std::vector<std::string>{"camera 32 2500 5", "stop all", "close ui", "pad on",
                                                   "message 66471", "pad 0", "fade 1000", "phase 10"}));
  ASSERT_EQ(rec_.messages.size(), 1u);
  EXPECT_EQ(rec_.messages[0], u"1582/6: " + std::u16string(clan->GetName()));
  // After an ending no other starts.
  rec_.calls.clear();
  w.StartEnding(3, clan);
  EXPECT_EQ(w.CheckYearEnding(), 0);
  EXPECT_TRUE(rec_.calls.empty());
}

TEST_F(EndingTest, TheLastClanStandingWinsWithoutCastles) {
  daimyou* only = LedClan(10);
  daimyou* winner = nullptr;
  EXPECT_EQ(FindConquestWinner(&winner), 3);
  EXPECT_EQ(winner, only);
}

TEST_F(EndingTest, DominanceNeedsEveryOtherClanBoundByTreaty) {
  daimyou* big = LedClan(10);
  daimyou* ally = LedClan(11);
  daimyou* vassal = LedClan(12);
  Castle(0, big->GetFirstCorps());
  Castle(1, big->GetFirstCorps());
  Castle(2, ally->GetFirstCorps());
  Castle(3, vassal->GetFirstCorps());
  Relate(big, ally, 1);
  Relate(vassal, big, 2);  // either side of the relation
  daimyou* winner = nullptr;
  EXPECT_EQ(FindConquestWinner(&winner), 2);
  EXPECT_EQ(winner, big);
  // One clan at war (no treaty) with the largest prevents it.
  daimyou* rebel = LedClan(13);
  EXPECT_EQ(FindConquestWinner(&winner), 0);
  EXPECT_EQ(winner, nullptr);
  Relate(big, rebel, 3);  // a ceasefire binds nobody
  EXPECT_EQ(FindConquestWinner(&winner), 0);
  Relate(big, rebel, 4);  // the largest serving the other does not
  EXPECT_EQ(FindConquestWinner(&winner), 0);
}

TEST_F(EndingTest, EqualCastleCountsGoToTheEarlierClan) {
  daimyou* first = LedClan(10);
  daimyou* second = LedClan(11);
  Castle(0, second->GetFirstCorps());
  Castle(1, first->GetFirstCorps());
  Relate(first, second, 1);
  daimyou* winner = nullptr;
  EXPECT_EQ(FindConquestWinner(&winner), 2);
  EXPECT_EQ(winner, first);
  // No castle anywhere: no candidate.
  world().ResetWorld(0);
  LedClan(10);
  LedClan(11);
  EXPECT_EQ(FindConquestWinner(&winner), 0);
}

TEST_F(EndingTest, TheConquestCheckStartsTheEndingOfItsResult) {
  daimyou* only = LedClan(10);
  // With the play data's flag bit 2 clear the event engine decides.
  play().play_flags &= ~4u;
  CheckConquestEnding();
  EXPECT_EQ(rec_.calls, (std::vector<std::string>{"end hook"}));
  EXPECT_FALSE(IsGameEnded());
  rec_.calls.clear();
  play().play_flags |= 4u;
  play().current_date = GameDate(1600, 9, 15, 0);
  CheckGameEndConditions();
  EXPECT_TRUE(IsGameEnded());
  ASSERT_EQ(rec_.messages.size(), 1u);
  EXPECT_EQ(rec_.messages[0], u"1600/9: " + std::u16string(only->GetName()));
  rec_.calls.clear();
  CheckConquestEnding();
  EXPECT_TRUE(rec_.calls.empty());
}

TEST_F(EndingTest, GivingUpThePlayerOfficer) {
  bushou* lord = MakeValidOfficer(world(), 10);
  bushou* other = MakeValidOfficer(world(), 11);
  daimyou* clan = Clan(lord);
  gundan* first = Corps(clan, lord);
  gundan* second = Corps(clan, other);
  play().SetPlayerOfficer(lord);
  play().play_flags = 0;
  rec_.phaseKind = phase_id::kCommand;
  world().ReleasePlayerControl();
  EXPECT_EQ(play().player, nullptr);
  EXPECT_EQ(play().play_flags & 12u, 12u);
  EXPECT_EQ(rec_.calls,
            (std::vector<std::string>{"hud 416", "refresh", "command 238", "sound 234", "command bar"}));
  EXPECT_NE(first, nullptr);
  // The corps not led by the clan lord merged into the first and left the
  // corps list (which the walk must survive).
  EXPECT_FALSE(IsValidPtr(second));
  EXPECT_TRUE(IsValidPtr(first));
  // Outside the command phase the map command is not run.
  rec_.calls.clear();
  rec_.phaseKind = phase_id::kInGame;
  world().ReleasePlayerControl();
  EXPECT_EQ(rec_.calls, (std::vector<std::string>{"hud 416", "refresh", "sound 234", "command bar"}));
}

}  // namespace
