#include "game/app/app_state_tests.h"

#include "game/app/app_services.h"
#include "game/app/game_phase.h"
#include "game/app/game_phase_table.h"
#include "game/base/worker_thread.h"
#include "game/battle/battle_scene.h"
#include "game/events/event_manager.h"
#include "game/map/map_camera.h"
#include "game/screens/clock_menu_services.h"
#include "game/system/game_options.h"
#include "game/ui/widget.h"

namespace {

constexpr int32_t kHudWidgetType = 474;
constexpr int32_t kTutorialOption = 10;

int32_t CurrentPhaseNumber() {
  GamePhase* phase = GamePhaseManager::GetInstance().GetCurrentPhase();
  return phase != nullptr ? phase->Number() : -1;
}

}  // namespace

int32_t IsFieldBattleIdle() { return GetBattleFieldStateNumber() == 0 ? 1 : 0; }
int32_t IsOutsideBattleScene() { return IsOutsideBattleState(GetBattleFieldStateNumber()) ? 1 : 0; }
int32_t IsBattleModeZero() { return (GetBattleFieldStateNumber() & 31) == 0 ? 1 : 0; }
int32_t IsBattleScenePending() { return GetBattleSceneRequestFlag() != 0 ? 1 : 0; }

int32_t IsBattleZoomedIn() {
  if (IsOutsideBattleState(GetBattleFieldStateNumber())) return 0;
  const CMapCamera* camera = CMapCamera::GetCurrent();
  return camera != nullptr && IsZoomedInLevel(camera->ZoomLevel()) ? 1 : 0;
}

int32_t IsStaticStateFive() { return CurrentPhaseNumber() == phase_id::kInGame ? 1 : 0; }
int32_t IsPhase4() { return CurrentPhaseNumber() == phase_id::kCommand ? 1 : 0; }

int32_t GetMainPhaseValue() {
  if (CurrentPhaseNumber() != phase_id::kInGame) return 0;
  const auto* map = static_cast<const InGamePhase*>(GetGamePhase(phase_id::kInGame));
  return map != nullptr ? map->tickCounter : 0;
}

int32_t IsPhase4PromptDue() {
  if (CurrentPhaseNumber() != phase_id::kCommand) return 0;
  return MapHudRootStepCounter() <= 8 || EventManager::TestFlag(0) == 0 ? 1 : 0;
}

int32_t IsMapInputReady() {
  GamePhaseManager& phases = GamePhaseManager::GetInstance();
  MapInputState state;
  state.requestPending = phases.HasPendingRequests();
  state.appReady = !state.requestPending && AppStatePartClear();
  state.phase = CurrentPhaseNumber();
  state.hudReady = MapHudExists() && MapHudFlagBit1();
  if (state.phase == phase_id::kInGame) {
    const auto* map = static_cast<InGamePhase*>(GetGamePhase(phase_id::kInGame));
    state.phaseBusy = map != nullptr && map->commandHold != 0;
  }
  state.battleState = GetBattleFieldStateNumber();
  return IsMapInputReadyFor(state) ? 1 : 0;
}

int32_t IsActiveWidgetType474() {
  const widget* active = GetActiveWidget();
  return active != nullptr && active->IsA(kHudWidgetType) ? 1 : 0;
}

int32_t IsMapFarView(int32_t flag, int32_t flag2) {
  if (!MapHudExists()) return 0;
  const CMapCamera* camera = MapHudCamera();
  if (camera == nullptr) return 0;
  return FarViewAnswer(flag, flag2, camera->IsTopView(), camera->ZoomLevelForCurrentDistance());
}

int32_t IsTutorialPromptDue() {
  if (SystemData::GetInstance().GetCurrentOptions().Get(kTutorialOption) == 0) return 0;
  if (!EventManager::Exists()) return 0;
  return EventManager::TestFlag(0) == 0 || EventManager::TestFlag(1) == 0 ? 1 : 0;
}

int32_t WaitForWorkerJobs() {
  WorkerThread& worker = WorkerThread::GetInstance();
  worker.WaitJob(0);
  worker.WaitJob(1);
  return 1;
}
