#include "game/app/clock_pause.h"

#include "game/app/app_state_tests.h"
#include "game/app/game_phase.h"
#include "game/app/game_phase_table.h"
#include "game/app/game_sound.h"
#include "game/base/scoped_lock.h"
#include "game/battle/battle_scene.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_view.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/play_data.h"
#include "game/screens/clock_hud_services.h"
#include "game/screens/clock_menu_services.h"
#include "game/system/game_options.h"
#include "game/system/system_start_steps.h"
#include "game/ui/dialog_windows.h"

namespace {

constexpr int32_t kSpeedOption = 4;
constexpr int32_t kMessageOption = 3;
constexpr int32_t kMessageModeOnMap = 4;
constexpr int32_t kBattleLeaveMode = 12;

play_data* PlayData() {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->play_data : nullptr;
}

bool GameRunsOnMap() {
  play_data* p = PlayData();
  return p != nullptr && p->IsFlagBit2Set();
}

// The map phase when it is the current phase.
InGamePhase* CurrentMapPhase() {
  GamePhase* phase = GamePhaseManager::GetInstance().GetCurrentPhase();
  return phase != nullptr && phase->Number() == phase_id::kInGame ? static_cast<InGamePhase*>(phase) : nullptr;
}

// The map phase is busy while a command holds its clock.
bool MapPhaseBusy() {
  auto* phase = static_cast<InGamePhase*>(GetGamePhase(phase_id::kInGame));
  return phase != nullptr && phase->commandHold != 0;
}

bool UiHoldSet() {
  play_data* p = PlayData();
  return p != nullptr && !p->CommandScreenFlagsClear();
}

// The main UI's clock indicator and the header's clock.
void ShowClock(bool stopped) {
  if (MainUiHasTimeControl()) MainUiShowClock(stopped, false);
  RefreshHeaderClockIndicator();
}

void Sound(int32_t playSound, int32_t entry) {
  if (playSound != 0) PlaySound(entry);
}

// The message-display mode the options come back to: 4 while a game runs
// on the map, else the player's own setting kept for the system file.
int32_t MessageMode() {
  if (GameRunsOnMap()) return kMessageModeOnMap;
  return SystemData::GetInstance().GetSavedOptions().Get(kMessageOption);
}

}  // namespace

int32_t IsGamePaused() {
  if (!GameRunsOnMap()) return 0;
  InGamePhase* phase = CurrentMapPhase();
  return phase != nullptr ? phase->pausedByPlayer : 0;
}

void SetGamePaused(int32_t paused, int32_t playSound) {
  if (!GameRunsOnMap() || CurrentMapPhase() == nullptr) return;
  InGamePhase::SetPausedByPlayer(paused);
  ShowClock(paused != 0);
  Sound(playSound, paused != 0 ? kClockStopSound : kClockRunSound);
}

void SetMapPhaseHold(int32_t hold, int32_t playSound) {
  if (CurrentMapPhase() == nullptr) return;
  InGamePhase::SetSceneHold(hold);
  ShowClock(hold != 0);
  Sound(playSound, hold != 0 ? kClockStopSound : kClockRunSound);
}

int32_t PauseGameTime(int32_t openMenu, int32_t playSound) {
  if (GameRunsOnMap()) {
    const int32_t paused = IsGamePaused();
    if (paused != 0) return paused;
    if (CurrentMapPhase() == nullptr) return 0;
    InGamePhase::SetPausedByPlayer(1);
    ShowClock(true);
    Sound(playSound, kClockStopSound);
    HeaderCloseSpeedSelection();
    return 0;
  }
  GamePhase* current = GamePhaseManager::GetInstance().GetCurrentPhase();
  if (current != nullptr && current->Number() == phase_id::kCommand) return 4;
  const bool battle = IsBattleModeSet();
  if (!battle && UiHoldSet()) return 0;
  MainUiStoreReturnCommand();
  int32_t opened = 0;
  if (HudGlobalMenuMode()) {
    if (openMenu != 0) {
      opened = MapScreenOpenSystemMenu();
      if (opened == 1) Sound(playSound, kClockStopSound);
    } else {
      const bool busy = MapPhaseBusy();
      CurrentScreenOpenSystemMenu();
      opened = 1;
      if (!busy) Sound(playSound, kClockStopSound);
    }
  } else {
    MapScreenMarkHeld();
    opened = MapScreenOpenSystemMenu();
    if (opened != 0) Sound(playSound, kClockStopSound);
  }
  play_data* p = PlayData();
  if (opened != 0 && !battle && p != nullptr) p->commandScreenFlags[0] = 1;
  if (IsOutsideBattleState(GetBattleFieldStateNumber())) {
    ShowClock(true);
    HeaderCloseSpeedSelection();
    HeaderPlayClockStopAnimation();
  } else {
    BattleHeaderShowClock(true);
  }
  return opened;
}

void ResumeGameTime(int32_t playSound) {
  if (GameRunsOnMap()) {
    if (IsGamePaused() == 0 || CurrentMapPhase() == nullptr) return;
    InGamePhase::SetPausedByPlayer(0);
    ShowClock(false);
    Sound(playSound, kClockRunSound);
    return;
  }
  if (CurrentMapPhase() != nullptr) return;
  const bool battle = IsBattleModeSet();
  if (!battle && UiHoldSet()) return;
  MainUiStoreReturnCommand();
  if (battle && GetBattleFieldStateNumber() == 2) return;
  CurrentScreenCloseSystemMenu();
  Sound(playSound, kClockRunSound);
  play_data* p = PlayData();
  if (!battle && p != nullptr) p->commandScreenFlags[0] = 1;
  if (battle) {
    BattleHeaderShowClock(false);
  } else {
    ShowClock(false);
    MainUiFlushPendingList();
  }
}

void SetGameSpeed(int32_t speed, int32_t persist, int32_t refreshHud) {
  const bool battle = IsBattleModeSet();
  SystemData& system = SystemData::GetInstance();
  if (!battle) {
    GameOptions options = system.GetCurrentOptions();
    options.Set(kSpeedOption, speed);
    system.SetCurrentOptions(options);
    SetTimeSpeedSetting(speed);
    if (persist != 0) {
      GameOptions kept = system.GetSavedOptions();
      kept.Set(kSpeedOption, speed);
      system.CommitOptions(kept);
    }
  } else if (play_data* p = PlayData()) {
    p->battle_speed = speed;
  }
  if (refreshHud == 0) return;
  const bool runs = GameRunsOnMap() ? IsGamePaused() == 0 : CurrentMapPhase() != nullptr;
  ShowClock(!runs);
  RefreshHeaderSpeedDisplay();
  if (battle) {
    BattleHeaderShowClock(MapPhaseBusy());
    RefreshBattleHeaderSpeedDisplay();
  }
}

int32_t SetMapMode(int32_t mode, int32_t refresh) {
  if (!MapModeControllerExists()) return mode;
  return MapModeControllerSwitch(mode, refresh);
}

void RestoreMapMode() {
  play_data* p = PlayData();
  if (p != nullptr && MapModeControllerExists()) MapModeControllerSwitch(p->saved_map_mode, 1);
}

void SetAndRememberMapMode(int32_t mode) {
  if (MapModeControllerExists()) MapModeControllerSwitch(mode, 1);
  play_data* p = PlayData();
  if (p != nullptr) p->saved_map_mode = mode >= kMapModeCount ? 0 : mode;
}

void LeaveBattleDisplay() {
  if (IsBattleModeSet()) {
    HideBattleHudWidgets();
    SetBattleLeaveFlag();
    if (GetBattleFieldStateNumber() == kBattleLeaveMode) RunBattleLeaveStep();
  }
  if (MapScreenExists() && MapModeControllerExists()) MapModeControllerSwitch(0, 0);
}

void SetFocusCastle(castle* target) {
  play_data* p = PlayData();
  if (p == nullptr) return;
  p->player_castle = target;
  if (target != nullptr && p->player == nullptr) p->SetPlayerOfficer(target->lord);
}

void ResetFocusValue(int32_t value) {
  if (play_data* p = PlayData()) p->player_value = value;
}

void PostSaveNotice(CWorldDatabase* database, int32_t code) {
  if (database == nullptr) return;
  ScopedLock lock(database->errorReportLock);
  database->errorReportCode = code;
}

void ShowPendingSaveNotice(CWorldDatabase* database) {
  if (database == nullptr) return;
  int32_t code = 0;
  {
    ScopedLock lock(database->errorReportLock);
    code = database->errorReportCode;
  }
  if (code == 0) return;
  if (MessageLogViewOpen()) MessageLogScrollToEnd();
  SystemData& system = SystemData::GetInstance();
  GameOptions options = system.GetCurrentOptions();
  options.Set(kMessageOption, 0);
  system.SetCurrentOptions(options);
  std::u16string text;
  {
    ScopedLock lock(database->error_text_lock);
    text = database->error_text;
  }
  PostLogMessageKind22(text.c_str());
  options = system.GetCurrentOptions();
  options.Set(kMessageOption, MessageMode());
  system.SetCurrentOptions(options);
  ScopedLock lock(database->errorReportLock);
  database->errorReportCode = 0;
}

bool NoticeHasSound(const MapNotice& notice) {
  return notice.group >= 0 && notice.group <= 8 && notice.subKind >= 0 && notice.subKind <= 5;
}

int32_t NoticeVoiceOfficer(const MapNotice& notice) {
  return notice.officer >= 0 ? notice.officer : kNoticeDefaultOfficer;
}

void PlayNoticeSound(const MapNotice& notice) {
  if (NoticeHasSound(notice)) PlaySound(notice.soundId);
}

void PlayNoticeVoice(const MapNotice& notice) {
  if (!NoticeHasSound(notice)) return;
  CWorldDatabase* world = GetWorldDatabase();
  bushou* speaker = world != nullptr ? world->GetBushou(NoticeVoiceOfficer(notice)) : nullptr;
  if (speaker != nullptr) PlayOfficerVoiceCue(speaker, notice.voiceCategory);
}
