#include "game/app/clock_pause.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/app/game_phase.h"
#include "game/app/game_phase_table.h"
#include "game/app/game_sound.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/play_data.h"
#include "game/screens/clock_hud_services.h"
#include "game/system/game_options.h"
#include "game/system/system_start_steps.h"
#include "tests/support/test_world.h"

namespace {

std::vector<int32_t> g_sounds;

class ClockPauseTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    CreateGamePhases();
    GamePhaseManager::GetInstance().ResetForTesting();
    play().Reset(false);
    g_sounds.clear();
    SetPlaySoundObserverForTesting([](int32_t entry) { g_sounds.push_back(entry); });
    phase_ = static_cast<InGamePhase*>(GetGamePhase(5));
  }
  void TearDown() override {
    SetPlaySoundObserverForTesting(nullptr);
    phase_->Initialize();
    phase_->pausedByPlayer = 0;
    phase_->sceneHold = 0;
    GamePhaseManager::GetInstance().ResetForTesting();
    WorldTest::TearDown();
  }
  play_data& play() { return *world().play_data; }
  // The map phase current and a game running on the map.
  void RunOnMap() {
    GoToPhase(5);
    GamePhaseManager::GetInstance().Update();
    ASSERT_EQ(GamePhaseManager::GetInstance().GetCurrentPhase(), phase_);
    play().play_flags |= 4u;
    phase_->pausedByPlayer = 0;
  }

  InGamePhase* phase_ = nullptr;
};

TEST_F(ClockPauseTest, PauseAndResumeOnTheMapPlayTheirSounds) {
  RunOnMap();
  EXPECT_EQ(PauseGameTime(0, 1), 0);
  EXPECT_EQ(phase_->pausedByPlayer, 1);
  EXPECT_EQ(IsGamePaused(), 1);
  EXPECT_EQ(g_sounds, (std::vector<int32_t>{kClockStopSound}));
  // Already paused: the paused flag, no sound, nothing changes.
  EXPECT_NE(PauseGameTime(0, 1), 0);
  EXPECT_EQ(g_sounds.size(), 1u);
  ResumeGameTime(1);
  EXPECT_EQ(phase_->pausedByPlayer, 0);
  EXPECT_EQ(g_sounds, (std::vector<int32_t>{kClockStopSound, kClockRunSound}));
  // Running: resuming does nothing.
  ResumeGameTime(1);
  EXPECT_EQ(g_sounds.size(), 2u);
  // Without the sound flag, silent.
  PauseGameTime(0, 0);
  ResumeGameTime(0);
  EXPECT_EQ(g_sounds.size(), 2u);
}

TEST_F(ClockPauseTest, SetGamePausedNeedsTheRunningGameAndTheMapPhase) {
  SetGamePaused(1, 1);
  EXPECT_EQ(phase_->pausedByPlayer, 0);
  EXPECT_TRUE(g_sounds.empty());
  EXPECT_EQ(IsGamePaused(), 0);
  RunOnMap();
  SetGamePaused(1, 1);
  SetGamePaused(0, 1);
  EXPECT_EQ(g_sounds, (std::vector<int32_t>{kClockStopSound, kClockRunSound}));
  SetMapPhaseHold(1, 1);
  EXPECT_EQ(phase_->sceneHold, 1);
  SetMapPhaseHold(0, 0);
  EXPECT_EQ(phase_->sceneHold, 0);
  EXPECT_EQ(g_sounds.size(), 3u);
}

TEST_F(ClockPauseTest, PauseOutsideAMapGameOnPhase4AnswersFour) {
  GoToPhase(4);
  GamePhaseManager::GetInstance().Update();
  EXPECT_EQ(PauseGameTime(1, 1), 4);
  EXPECT_TRUE(g_sounds.empty());
}

TEST_F(ClockPauseTest, SpeedGoesToOption4OutsideABattle) {
  SystemData& system = SystemData::GetInstance();
  const GameOptions before = system.GetCurrentOptions();
  SetGameSpeed(2, 0, 1);
  EXPECT_EQ(system.GetCurrentOptions().Get(4), 2);
  EXPECT_EQ(GetTimeSpeedSetting(), 2);
  EXPECT_EQ(play().battle_speed, 0);
  SetGameSpeed(1, 1, 0);
  EXPECT_EQ(system.GetSavedOptions().Get(4), 1);
  system.SetCurrentOptions(before);
}

TEST_F(ClockPauseTest, MapModeWithoutAController) {
  EXPECT_EQ(SetMapMode(17, 1), 17);
  SetAndRememberMapMode(30);
  EXPECT_EQ(play().saved_map_mode, 30);
  SetAndRememberMapMode(50);
  EXPECT_EQ(play().saved_map_mode, 0);
  SetAndRememberMapMode(47);
  EXPECT_EQ(play().saved_map_mode, 47);
  SetAndRememberMapMode(48);
  EXPECT_EQ(play().saved_map_mode, 0);
  RestoreMapMode();
  LeaveBattleDisplay();
}

TEST_F(ClockPauseTest, FocusCastleGivesALordToAPlayerWithoutOfficer) {
  castle* c = world().GetCastle(4);
  bushou* lord = world().GetBushou(30);
  c->lord = lord;
  SetFocusCastle(c);
  EXPECT_EQ(play().player_castle, c);
  EXPECT_EQ(play().player, lord);
  bushou* other = world().GetBushou(31);
  c->lord = other;
  SetFocusCastle(c);
  EXPECT_EQ(play().player, lord);  // he has an officer now
  SetFocusCastle(nullptr);
  EXPECT_EQ(play().player_castle, nullptr);
  play().player_value = 9;
  ResetFocusValue(0);
  EXPECT_EQ(play().player_value, 0);
  c->lord = nullptr;
}

TEST_F(ClockPauseTest, SaveNoticeIsShownOnceAndCleared) {
  PostSaveNotice(&world(), -300);
  EXPECT_EQ(world().errorReportCode, -300);
  ShowPendingSaveNotice(&world());
  EXPECT_EQ(world().errorReportCode, 0);
  ShowPendingSaveNotice(&world());  // nothing posted: nothing happens
  PostSaveNotice(nullptr, 1);
  ShowPendingSaveNotice(nullptr);
}

TEST_F(ClockPauseTest, SaveNoticeGivesTheMessageOptionBackToTheMessageMode) {
  SystemData& system = SystemData::GetInstance();
  const GameOptions current = system.GetCurrentOptions();
  const GameOptions saved = system.GetSavedOptions();
  struct Case {
    const char* name;
    bool onMap;
    int32_t playerSetting;
    int32_t expected;
  } cases[] = {
      {"a game on the map", true, 2, 4},
      {"no game: the player's setting", false, 2, 2},
      {"no game, setting off", false, 0, 0},
  };
  for (const Case& c : cases) {
    if (c.onMap) RunOnMap();
    play().play_flags = c.onMap ? (play().play_flags | 4u) : (play().play_flags & ~4u);
    system.GetSavedOptions().Set(3, c.playerSetting);
    system.GetCurrentOptions().Set(3, c.playerSetting);
    PostSaveNotice(&world(), -300);
    ShowPendingSaveNotice(&world());
    EXPECT_EQ(system.GetCurrentOptions().Get(3), c.expected) << c.name;
    EXPECT_EQ(world().errorReportCode, 0) << c.name;
  }
  system.SetCurrentOptions(current);
  system.GetSavedOptions() = saved;
}

TEST_F(ClockPauseTest, NoticeSoundsOnlyForKnownGroupsAndSubKinds) {
  struct Case {
    int32_t group, subKind;
    bool plays;
  } cases[] = {{0, 0, true}, {8, 5, true}, {9, 0, false}, {0, 6, false}, {-1, 0, false}, {3, -1, false}};
  for (const Case& c : cases) {
    g_sounds.clear();
    MapNotice notice;
    notice.group = c.group;
    notice.subKind = c.subKind;
    notice.soundId = 17;
    PlayNoticeSound(notice);
    EXPECT_EQ(g_sounds, c.plays ? std::vector<int32_t>{17} : std::vector<int32_t>{}) << c.group << "/" << c.subKind;
    EXPECT_EQ(NoticeHasSound(notice), c.plays);
    // The voice line never plays a sound entry of its own.
    g_sounds.clear();
    PlayNoticeVoice(notice);
    EXPECT_TRUE(g_sounds.empty());
  }
}

TEST_F(ClockPauseTest, NoticeVoiceFallsBackToTheDefaultOfficer) {
  MapNotice notice;
  EXPECT_EQ(NoticeVoiceOfficer(notice), kNoticeDefaultOfficer);
  notice.officer = 0;
  EXPECT_EQ(NoticeVoiceOfficer(notice), 0);
  notice.officer = 120;
  EXPECT_EQ(NoticeVoiceOfficer(notice), 120);
}

}  // namespace
