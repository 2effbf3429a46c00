// The title's new-game set-up: the selection record, the chosen
// scenario's options and officers, the clan customisation, and the game
// start with the world prepared on a task thread while the title keeps
// drawing frames.

#include <chrono>
#include <thread>

#include "game/app/clock_pause.h"
#include "game/app/game_phase_table.h"
#include "game/app/game_sound.h"
#include "game/app/main_loop.h"
#include "game/app/title_phase.h"
#include "game/app/zora26app.h"
#include "game/base/task_thread.h"
#include "game/data/database/clock_data_steps.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/play_data.h"
#include "game/data/scenario/placed_officers.h"
#include "game/data/scenario/setup_data_steps.h"
#include "game/map/map_points.h"
#include "game/map/map_scene.h"
#include "game/render/render_pipeline.h"
#include "game/rules/clock_world_steps.h"
#include "game/screens/map_hud.h"
#include "game/screens/title_services.h"
#include "game/system/game_options.h"
#include "lib/qwinsys/qd3dapp.h"

namespace {

constexpr int32_t kFixedLeader = 997;
constexpr int32_t kFirstEditOfficer = 2350;
constexpr int32_t kEditOfficerEnd = 2400;

TaskThread g_prepareTask;
int32_t g_mapLock = 0;

TitlePhase* Title() { return static_cast<TitlePhase*>(GetGamePhase(phase_id::kTitle)); }

play_data* PlayData() {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->play_data : nullptr;
}

bool ValidClan(const daimyou* clan) { return clan != nullptr && clan->IsValid(); }

// The task thread's body: the world of the new game.
void PrepareNewGame() {
  TitlePhase* title = Title();
  if (title != nullptr && ValidClan(title->selection.clan)) {
    NewGameSelection& s = title->selection;
    if (s.leader != nullptr && s.leader->GetClan() != s.clan) HandOverToClan(s.leader, s.clan);
    if (play_data* data = PlayData()) data->SetPlayerOfficer(s.leader);
    SetPlayerCastleFromClan(s.clan);
  }
  if (WorldAllowsSystemFileSave()) SystemData::GetInstance().SaveSystemFile();
  BuildMapScene();
  PrepareNewGameWorld();
  PrepareNewGameWorldSecondPass();
  RecomputeRegionColours();
  while (TitleSceneAddFrameTime() > 500) std::this_thread::sleep_for(std::chrono::milliseconds(33));
  EndOfficerEditing();
}

}  // namespace

int32_t TitlePhase::CountEditOfficers() {
  const int32_t total = OfficerEditStoreEntriesInUse();
  for (int32_t id = kFirstEditOfficer; id < kEditOfficerEnd; ++id) {
    if (!OfficerEditStoreHolds(id)) RegisterEditOfficer(id, false);
  }
  for (int32_t id = kFirstEditOfficer; id < kEditOfficerEnd; ++id) {
    if (OfficerEditStoreHolds(id)) RegisterEditOfficer(id, true);
  }
  selection.editCount = total;
  return total;
}

void TitlePhase::ResetNewGameSelection() {
  selection.scenario = -1;
  selection.clan = nullptr;
  selection.leader = nullptr;
  selection.editCount = 0;
  selection.options.clear();
  SystemData& system = SystemData::GetInstance();
  GameOptions copy(system.GetSavedOptions());
  copy.Set(61, 0);
  const float point[3] = {0, 0, 0};
  const int32_t ints[4] = {0, 0, 0, 0};
  copy.SetCameraState(point, ints, 0);
  system.SetCurrentOptions(copy);
}

void TitlePhase::ApplyScenarioOptions() {
  SystemData& system = SystemData::GetInstance();
  GameOptions copy(system.GetCurrentOptions());
  copy.Set(61, 0);
  const TitleScenarioHeader* header = FindScenarioHeader(selection.scenario);
  const bool fixedLeader = header != nullptr && header->kind == 3;
  if (fixedLeader) {
    CWorldDatabase* world = GetWorldDatabase();
    bushou* leader = world != nullptr ? world->GetBushou(kFixedLeader) : nullptr;
    if (leader != nullptr && leader->IsValid()) {
      selection.leader = leader;
      selection.clan = leader->GetClan();
    }
    copy.Set(61, 1);
    for (int32_t id = 11; id <= 16; ++id) copy.Set(id, 1);
    const int32_t fixed[][2] = {{38, 0}, {47, 1}, {9, 0},  {5, 2},  {6, 0},  {8, 0},  {55, 0},
                                {71, 0}, {41, 0}, {66, 3}, {90, 0}, {89, 1}, {92, 0}};
    for (const auto& f : fixed) copy.Set(f[0], f[1]);
  }
  system.SetCurrentOptions(copy);
  if (fixedLeader) PlayDataSetSpecialStart(specialStartValue);
  if (GetTitleScene() != nullptr) {
    RefreshRenderSystem();
    GameOptions saved(system.GetSavedOptions());
    system.GetSavedOptions() = saved;
  }
}

void TitlePhase::ApplyScenarioSetup() {
  if (GetTitleScene() == nullptr) return;
  PrepareScenarioSetUp();
  StartOfficerEditing();
  ResetSetUpOfficerTables();
  SystemData& system = SystemData::GetInstance();
  const TitleScenarioHeader* header = FindScenarioHeader(selection.scenario);
  const bool fixedLeader = header != nullptr && header->kind == 3;
  if (CountEditOfficers() > 0 && system.GetOption38() != 0 && !fixedLeader) PlaceEditedOfficers();
  step = kPathNext;
  PlaceTitleCamera();
  ClanSelectionRefresh();
  CWorldDatabase* world = GetWorldDatabase();
  play_data* data = PlayData();
  if (system.GetOption71() != 0 && world != nullptr && data != nullptr) {
    for (auto* node = world->officerList.begin(); node != nullptr; node = node->next) {
      bushou* o = vlib::ptr_list<bushou*>::value(node);
      if (o != nullptr && o->status == 6 && o->birth_year <= data->current_date.year) MakeOfficerAppear(o);
    }
  }
  daimyou* chosen = ClanSelectionSelected();
  if (TitleSceneCustomStart() && chosen != nullptr) {
    system.GetCurrentOptions().Set(91, chosen->GetIndex());
    RefreshClanTables();
    HudMarkersPointAtStartPanel();
  }
  ClanSelectionClearPending();
  ClanSelectionRefresh();
}

bool TitlePhase::StartGameWaits() {
  if (TitleCameraMoving()) return true;
  if (g_startWait[0] < 2) {
    ++g_startWait[0];
    return true;
  }
  if (g_startWait[1] < 2) {
    if (g_startWait[1] == 0) RequestFrameCapture(1);
    ++g_startWait[1];
    return true;
  }
  if (!StartPanelIsOpen()) {
    StartPanelOpen(selection.leader);
    return true;
  }
  if (g_startWait[2] < 4) {
    ++g_startWait[2];
    return true;
  }
  return false;
}

void TitlePhase::StartNewGame() {
  if (StartGameWaits()) return;
  RunGameStart();
}

void TitlePhase::RunGameStart() {
  SetMapHudLayers(false);
  SetMapCameraLocked(true);
  if (PlayDataWantsOptionsCopy()) {
    GameOptions copy(SystemData::GetInstance().GetCurrentOptions());
    SystemData::GetInstance().SetCurrentOptions(copy);
  }
  PlayDataGameStarts();
  HudMarkersSetBusy(false);
  ResumeRendering(0, 1);
  SetRegionMapDraw(false);
  ClearMapHighlight();

  g_prepareTask.Start(&PrepareNewGame, "PrepareNewGame", 0, 3, kPrepareStackBytes, false);
  g_prepareTask.Kick();
  if (!g_prepareTask.HasThread()) PrepareNewGame();
  TitleSceneSetWaiting(0);

  qd3dapp* app = qd3dapp::GetInstance();
  bool played = false;
  for (;;) {
    const bool idle = g_prepareTask.IsIdle();
    if (idle) {
      TitleSceneReleaseWaiting();
      if (StartPanelPlay() && !played) {
        played = true;
        PlaySound(258);
        PlaySound(261);
      }
      if (StartPanelEnded()) {
        StartPanelResetCounter();
        if (!StartPanelHasFrames()) break;
      }
    } else if (CheckQuit(0) || MainHudClosing() != 0) {
      g_prepareTask.Stop();
      break;
    }
    TitleSceneUpdate();
    if (app != nullptr) app->FrameStep();
  }
  g_prepareTask.Stop();

  RequestFrameCapture(7);
  step = kNewGamePath;
  SuspendRendering();
  TitleSceneUpdate();
  StartPanelClose();
  SetRegionMapDraw(true);
  TitleSceneResetCounter();
  SetMapHudLayers(true);
  SetMapCameraLocked(false);
  step = kGameStarted;
  PlaceTitleCamera();
  g_startWait[0] = g_startWait[1] = g_startWait[2] = 0;
}

void TitlePhase::GameStarted() {
  auto* strategy = static_cast<StrategyPhase*>(ChangePhase(phase_id::kStrategy));
  if (strategy != nullptr && strategy->step != 0) {
    strategy->step = 0;
    strategy->changed = 1;
  }
  focusObject = nullptr;
  HudMarkersPointAtNothing();
  HudMarkersClearCount();
  SetViewMode(0);
  if (PlayDataWantsRenderRefresh()) RefreshRenderSystem();
  SetTitleDuck(0);
  if (qd3dapp* app = qd3dapp::GetInstance()) app->EnableCloseCommand(true);
  g_mapLock = 0;
  EndOfficerEditing();
}

void TitlePhase::ClanCustomisation() {
  int32_t& request = ClanCustomisationRequest();
  int32_t& kind = ClanCustomisationKind();
  if (request == -1 && kind == -1) {
    step = kClanStart;
    PlaceTitleCamera();
    return;
  }
  if (kind == -1) {
    ClearMapHighlight();
    HudMarkersShow(true);
    TitleSceneLock(true);
    if (RunClanCustomisationWindow() == -1) {
      step = kClanStart;
      PlaceTitleCamera();
      return;
    }
    const int32_t left = ClanCustomisationKind();
    if (left >= 0 && left < 8) {
      BackUpClanSelectionRecord();
      ApplyClanCustomisationKind(left);
      ClanSelectionRefresh();
    } else if (left >= 8 && left < 16) {
      ApplyClanCustomisationKind(left);
      ClanSelectionRefresh();
    }
    return;
  }
  switch (kind) {
    case 0: {
      ClearMapHighlight();
      HudMarkersShow(true);
      TitleSceneLock(true);
      const int32_t answer = RunClanDetailWindow();
      if (answer == -1) {
        RestoreClanSelectionRecord();
        ConfirmClanCustomisation();
        DropClanSelectionBackup();
      } else if (answer == 1) {
        ConfirmClanCustomisation();
        DropClanSelectionBackup();
      } else if (request == 3) {
        ApplyClanDefaultAndReopen();
      }
      break;
    }
    case 1:
    case 2:
    case 4:
      ClanPanelDirectAction(kind == 4 ? 3 : kind);
      kind = -1;
      break;
    case 3:
      if (ClanPanelMode() == 0) {
        ClanSelectionClose();
        kind = -1;
      }
      break;
    default: break;
  }
}
