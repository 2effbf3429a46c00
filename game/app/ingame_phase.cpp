// Phase 5, the in-game phase: the strategy game runs and the clock moves.
// Its update counts eligible updates by the time speed and, every few of
// them, runs one clock tick: one in-game hour.

#include "game/app/clock_pause.h"
#include "game/app/game_phase_table.h"
#include "game/app/game_sound.h"
#include "game/app/hour_handlers.h"
#include "game/app/loading_phase.h"
#include "game/app/month_handlers.h"
#include "game/base/save_archive.h"
#include "game/battle/battle_scene.h"
#include "game/data/database/clock_data_steps.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_view.h"
#include "game/data/records/bushou.h"
#include "game/data/records/play_data.h"
#include "game/data/records/rules_fields.h"
#include "game/render/render_pipeline.h"
#include "game/rules/clock_world_steps.h"
#include "game/rules/game_clock.h"
#include "game/rules/record_accessors.h"
#include "game/screens/clock_hud_services.h"
#include "game/system/play_records.h"
#include "game/system/system_start_steps.h"
#include "game/ui/widget.h"

int32_t g_loadRequested = 0;
int32_t g_resumeAfterLoad = 0;

namespace {

constexpr int32_t kInGameSceneType = 475;
constexpr int32_t kExitWaitLimit = 5000;
constexpr int32_t kClockRunsAgainSound = 234;

int32_t g_exitWait = 0;
int32_t g_lastBattleMode = -1;

InGamePhase* ClockPhase() { return static_cast<InGamePhase*>(GetGamePhase(phase_id::kInGame)); }

play_data* PlayData() {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->play_data : nullptr;
}

bool PlayerOfficerValid() {
  const bushou* officer = GetPlayerBushou();
  return officer != nullptr && officer->IsValid();
}

bool AnyHold(const InGamePhase& p) {
  return p.pausedByPlayer != 0 || p.sceneHold != 0 || p.commandHold != 0 || p.dragHold != 0;
}

// The plain setters: store and show the clock; no sound.
void StoreAndShow(int32_t InGamePhase::*field, int32_t value) {
  InGamePhase* p = ClockPhase();
  if (p == nullptr) return;
  p->*field = value;
  if (MainUiHasTimeControl()) MainUiShowClock(value != 0, false);
}

// The notifying setters: only a change of zero-ness counts.
void StoreAndNotify(int32_t InGamePhase::*field, int32_t value, bool notify) {
  InGamePhase* p = ClockPhase();
  if (p == nullptr) return;
  if ((p->*field != 0) == (value != 0)) return;
  p->*field = value;
  RefreshHeaderClockIndicator();
  if (notify && MainUiHasTimeControl()) MainUiShowClock(AnyHold(*p), false);
  if (value == 0 && !AnyHold(*p) && notify) PlaySound(kClockRunsAgainSound);
}

void EndOfHourResets(bool refreshHud) {
  CloseUnitTickCaches();
  ClearDistrictHourCounters();
  MarkCastlesForHour(false);
  if (refreshHud) RefreshStrategyHud();
}

}  // namespace

// ---- slots ----

void InGamePhase::Initialize() {
  pausedByPlayer = 0;
  sceneHold = 0;
  commandHold = 0;
  dragHold = 0;
  for (uint8_t& b : block) b = 0;
  GamePhase::Initialize();
}

void InGamePhase::Enter() {
  sceneHold = 0;
  exitPending = 0;
  tickCounter = 0;
  commandHold = 0;
  dragHold = 0;
  bool makeScene = true;
  if (g_resumeAfterLoad != 0) {
    InGameSceneResumeAfterLoad();
    g_resumeAfterLoad = 0;
    play_data* data = PlayData();
    if (data == nullptr || !data->IsFlagBit2Set()) makeScene = false;
  }
  if (makeScene) {
    widget* root = GetScreenRoot();
    if (root == nullptr || !root->IsA(kInGameSceneType)) {
      GamePhaseManager::GetInstance().RequestScreenRoot(CreateInGameScene(0));
    }
  }
  if (MapSelectionHoldsClock()) {
    PauseGameTime(0, 0);
  } else if (MainUiHasTimeControl()) {
    MainUiShowClock(false, true);
  }
}

void InGamePhase::Leave() {
  pausedByPlayer = 0;
  if (MainUiHasTimeControl()) MainUiShowClock(true, false);
}

int32_t InGamePhase::Serialize(SaveArchive& archive) {
  archive.Serialize(&pausedByPlayer, 4);
  archive.Serialize(&sceneHold, 4);
  archive.Serialize(&exitPending, 4);
  archive.Serialize(&tickCounter, 4);
  return archive.ErrorCount() == 0 ? 1 : 0;
}

// ---- holds ----

bool InGamePhase::IsClockHeld() {
  InGamePhase* p = ClockPhase();
  return p != nullptr && AnyHold(*p);
}

void InGamePhase::SetPausedByPlayer(int32_t value) { StoreAndShow(&InGamePhase::pausedByPlayer, value); }
void InGamePhase::SetSceneHold(int32_t value) { StoreAndShow(&InGamePhase::sceneHold, value); }
void InGamePhase::SetCommandHold(int32_t value) { StoreAndNotify(&InGamePhase::commandHold, value, true); }
void InGamePhase::SetCommandHold(int32_t value, int32_t notify) {
  StoreAndNotify(&InGamePhase::commandHold, value, notify != 0);
}
void InGamePhase::SetDragHold(int32_t value, int32_t notify) {
  StoreAndNotify(&InGamePhase::dragHold, value, notify != 0);
}

// ---- update and tick ----

void InGamePhase::Update() {
  if (exitPending != 0) {
    if (InGameSceneReady(GetScreenRoot())) {
      g_exitWait = 0;
      PopPhase();
    } else if (++g_exitWait >= kExitWaitLimit) {
      g_exitWait = 0;
      PopPhase();
    }
    return;
  }
  play_data* data = PlayData();
  if (data != nullptr && GetPendingCastle(*data) != nullptr) {
    GoToPhase(phase_id::kCommand);
    return;
  }
  int32_t battle = IsBattleModeSet() ? 1 : 0;
  if (battle != g_lastBattleMode) {
    if (g_lastBattleMode != -1) {
      PhaseDisplayModeNotifier& notifier = PhaseDisplayModeNotifier::GetInstance();
      int32_t mode = GetPhaseDisplayMode(phase_id::kInGame);
      notifier.Notify(notifier.CurrentMode(), mode);
    }
    g_lastBattleMode = battle;
  }
  CBtlSceneManager::Step(IsClockHeld() ? 1 : 0);
  StepInGameStartDelay();

  if (IsClockHeld() || IsInGameStartDelayRunning()) return;
  if (MainUiIsBusy()) return;
  if (IsBattleModeSet()) return;
  if (g_loadRequested != 0 || IsLoadingInProgress()) return;
  GamePhaseManager& manager = GamePhaseManager::GetInstance();
  if (manager.HasPendingRequests()) {
    auto* title = static_cast<TitlePhase*>(manager.PeekRequest(GamePhaseManager::kChange, phase_id::kTitle));
    if (title != nullptr && title->returnKind != 0) return;
  }
  int32_t speed = GetTimeSpeedSetting();
  if (speed < 0) speed = 0;
  if (speed > 3) speed = 3;
  static const int32_t kPeriod[4] = {6, 4, 2, 1};
  const int32_t period = kPeriod[speed];
  const int32_t c = tickCounter;
  tickCounter = c + 1;
  if (c % period != 0) return;
  tickCounter = (c + 1) % period;
  Tick();
}

void InGamePhase::Tick() {
  ClearDistrictHourMarks();
  MarkCastlesForHour(true);
  ResetDistrictHourValues();
  OpenUnitTickCaches();
  StepDeferredActions();

  play_data* data = PlayData();
  const int32_t month = data != nullptr ? data->current_date.month : 1;
  const int32_t day = data != nullptr ? data->current_date.day : 1;
  // The clock's own hour field, which the advance counts; the date's hour
  // byte only follows it.
  const int32_t hour = data != nullptr ? static_cast<int8_t>(ClockHour(*data)) : 0;

  RunHourHandlers(this, month, day, hour);
  GamePhaseManager& manager = GamePhaseManager::GetInstance();
  if (manager.HasPendingRequests()) {
    // The hour is not over: it runs again from its first row once this
    // phase is current again.
    EndOfHourResets(false);
    return;
  }
  if (day == 1) {
    if (hour == 0) PlayRecordData::GetInstance().CheckMonthlyRecord(1, 1, 0);
  } else if (day == 30 && hour == 23) {
    RunMonthEndStep();
  }
  const bool sameMonth = AdvanceWorldClock();
  data = PlayData();
  if (hour == 0) RunDayStartHandler(this, data != nullptr ? data->current_date.day : 1);
  if (!sameMonth) {
    bool player = (data != nullptr && data->IsFlagBit2Set()) || PlayerOfficerValid();
    auto* fade = static_cast<ReturnToTitlePhase*>(manager.PeekRequest(GamePhaseManager::kPush, phase_id::kReturnToTitle));
    bool timeLimit = fade != nullptr && fade->noIntro != 0;
    if (player && !timeLimit) {
      MonthChangeWidget window(data != nullptr ? data->current_date.month : 1, kMonthChangeFrames);
      window.RunModal();
    }
  }
  EndOfHourResets(true);
}
