#include "game/app/title_phase.h"

#include "game/app/app_services.h"
#include "game/app/clock_pause.h"
#include "game/app/game_phase_table.h"
#include "game/app/game_sound.h"
#include "game/app/loading_phase.h"
#include "game/app/main_loop.h"
#include "game/app/ui_image_cache.h"
#include "game/data/database/clock_data_steps.h"
#include "game/data/records/daimyou.h"
#include "game/data/scenario/scenario_data.h"
#include "game/data/scenario/setup_data_steps.h"
#include "game/map/map_points.h"
#include "game/map/map_scene.h"
#include "game/render/render_pipeline.h"
#include "game/rules/clock_world_steps.h"
#include "game/screens/scenes.h"
#include "game/screens/title_services.h"
#include "game/system/game_options.h"
#include "game/system/play_records.h"
#include "game/ui/dialog_windows.h"
#include "game/ui/widget.h"
#include "lib/qwinsys/qd3dapp.h"
#include "platform/core/not_built_yet.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

int32_t g_specialStartRequest = 0;
int32_t g_specialStartFlag = 0;
int32_t g_titleCameraTarget = 0;
int32_t g_mapReady = 0;
int32_t g_startWait[3] = {0, 0, 0};

namespace {

// The menu path table: key, then the step for depths 1..10.
constexpr int32_t kTitleMenuPath[9][11] = {
    {7, 8, 35, 35, 35, 35, 35, 35, 35, 35, 35},
    {9, 12, 13, 14, 15, 16, 17, 19, 34, 35, 0},
    {43, 42, 17, 9, 35, 35, 35, 35, 35, 35, 35},
    {10, 30, 16, 17, 19, 35, 35, 35, 35, 35, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

int32_t g_achievementsCopied = 0;

qd3dapp* App() { return qd3dapp::GetInstance(); }

// The save layer's scenario headers of kinds 0, 1 and 2 (numbers 1 to
// 100; the scenario that must be unlocked stays out), in the scenario
// selection's order.
void FillScenarioHeaders(std::vector<TitleScenarioHeader>* list) {
  ScenarioHeaderList headers;
  headers.Collect({0, 1, 2}, 1, 1 + 100, 0);
  for (const z26archive::ScenarioDataHeader& h : headers.Headers()) {
    list->push_back(TitleScenarioHeader{h.scenario_number, h.category, h.value_f});
  }
  if (list->size() > 1) SortScenarioList(list);
}

// Marks the platform's achievements in the play records; true when the
// play-record file was read.
bool CopyAchievementsAndReadRecords() {
  PlayRecordData::GetInstance().SyncAchievements();
  return PlayRecordData::GetInstance().Load();
}

void ApplyVolumes() {
  GameOptions& saved = SystemData::GetInstance().GetSavedOptions();
  SetMusicVolume(saved.GetMusicVolume(), 0);
  SetEffectVolume(saved.GetEffectVolume());
  SetVoiceVolume(saved.GetVoiceVolume());
}

void RequestRoot(widget* root) { GamePhaseManager::GetInstance().RequestScreenRoot(root); }

LoadingPhase* PushStartUpLoad(int32_t second, int32_t* startUpValue) {
  auto* load = static_cast<LoadingPhase*>(GoToPhase(6));
  if (load == nullptr) return nullptr;
  load->startUp = 1;
  load->secondStartUp = second;
  load->slot = 0;
  load->startUpValue = *startUpValue;
  *startUpValue = 0;
  return load;
}

}  // namespace

int32_t NextTitleStep(int32_t key, int32_t depth) {
  if (depth == 0) return key == 43 ? 9 : 38;
  if (static_cast<uint32_t>(depth) > 10u) return 35;
  for (const auto& row : kTitleMenuPath) {
    if (row[0] == key) return row[depth];
  }
  return 35;
}

int32_t SaveLoadSlot(int32_t slot, bool autosave) { return autosave ? slot + 255 : slot; }

// ---- slots ----

void TitlePhase::Initialize() {
  UiImageCache::FlushAll();
  SystemData& system = SystemData::GetInstance();
  GameOptions current(system.GetCurrentOptions());
  current.Set(91, -1);
  current.Set(61, 0);
  system.SetCurrentOptions(current);
  GameOptions saved(system.GetSavedOptions());
  saved.Set(61, 0);
  system.GetSavedOptions() = saved;
  ResetNewGameSelection();
  BuildScenarioList();
  ApplyVolumes();
  if (GetCurrentMusic() != 2) {
    SetMapMusic(-1, 0);
    FadeOutMusic(2000);
  }
  cameraReset = 0;
  if (step != 0 && step != 39) step = 1;
  pathKey = -1;
  pathDepth = -1;
  sceneRequested = 0;
  GamePhase::Initialize();
}

void TitlePhase::Enter() {
  UiImageCache::SetBaseMode(1);
  RunAllDeferredActions();
  SetMapDisplayMode(1);
}

void TitlePhase::Leave() { UiImageCache::SetBaseMode(0); }

void TitlePhase::Finalize() {
  SetMapDisplayMode(1);
  scenarioList.clear();
  EndOfficerEditing();
  GamePhase::Finalize();
}

void TitlePhase::OnScreenChanged() { sceneRequested = 0; }

// ---- steps and camera ----

void TitlePhase::SetTitleStep(int32_t n) {
  step = n;
  if (GetTitleScene() != nullptr && n == 5) StartMenuRefresh();
  PlaceTitleCamera();
  if (n == 9) SetUiFocusMenuFlag();
}

void TitlePhase::SetStepWithCamera(int32_t n) {
  step = n;
  PlaceTitleCamera();
}

void TitlePhase::PlaceTitleCamera() {
  if (GetTitleScene() == nullptr) return;
  switch (step) {
    case 9:
      g_titleCameraTarget = 1;
      return;
    case 14:
    case 46:
    case 47:
      TitleSceneSetFocusFlags(1, 0);
      g_titleCameraTarget = 0;
      if (TitleCameraToChosenCastle() || TitleCameraToFocusObject()) {
        g_titleCameraTarget = 1;
      } else {
        TitleCameraReturn(4);
      }
      TitleCameraSetMode(step == 46 ? 3 : 4, 5);
      g_titleCameraTarget = 0;
      return;
    case 45:
      TitleSceneSetFocusFlags(1, 0);
      TitleCameraSetMode(4, 5);
      return;
    default:
      TitleSceneSetFocusFlags(0, 1);
      if (cameraReset != 0) {
        TitleCameraToDefaultPosition(5);
        cameraReset = 0;
      } else {
        TitleCameraReturn(5);
      }
      TitleCameraSetMode(0, 5);
      ClearMapHighlight();
      return;
  }
}

void TitlePhase::ShowTitleScene() {
  if (GetTitleScene() != nullptr) return;
  widget* scene = CreateTitleScene(0);
  if (scene != nullptr) sceneRequested = 1;
  RequestRoot(scene);
}

void TitlePhase::Menu() { SetTitleStep(5); }

// ---- scenario list ----

const TitleScenarioHeader* TitlePhase::FindScenarioHeader(int32_t scenario) const {
  for (const TitleScenarioHeader& h : scenarioList) {
    if (h.number == scenario) return &h;
  }
  return scenarioList.empty() ? nullptr : &scenarioList.front();
}

bool TitlePhase::IsScenarioListed() const {
  for (const TitleScenarioHeader& h : scenarioList) {
    if (h.number == selection.scenario) return true;
  }
  return false;
}

int32_t TitlePhase::GetScenarioHeaderValue(int32_t scenario) const {
  const TitleScenarioHeader* h = FindScenarioHeader(scenario);
  return h != nullptr ? h->value : 0;
}

void TitlePhase::BuildScenarioList() {
  scenarioList.clear();
  FillScenarioHeaders(&scenarioList);
}

// ---- the step machine ----

void TitlePhase::StepStartUpLoad(int32_t second) { PushStartUpLoad(second, &startUpLoadValue); }

void TitlePhase::Update() {
  qd3dapp* app = App();
  switch (step) {
    case 0:
      StepStartUpLoad(0);
      step = 2;
      PlaceTitleCamera();
      break;
    case 1:
      StepStartUpLoad(0);
      Menu();
      PlaceTitleCamera();
      break;
    case 2:
      if (Wait()) return;
      if (GetTitleScene() != nullptr) {
        TitleSceneResetCounter();
        step = 4;
        PlaceTitleCamera();
      } else {
        if (app != nullptr) app->FadeOut(35, 0.1f, 1);
        widget* scene = CreateTitleScene(1);
        if (app != nullptr && app->QueryFeatureA() != 0) RegisterUserFaceImages();
        if (scene != nullptr) sceneRequested = 1;
        RequestRoot(scene);
      }
      break;
    case 3:
      TitleSceneResetCounter();
      step = 4;
      PlaceTitleCamera();
      break;
    case 4: StepOpening(); break;
    case 5: StepStartMenu(); break;
    case 6:
      if (RenderLayerBusy()) return;
      step = 9;
      PlaceTitleCamera();
      SetUiFocusMenuFlag();
      break;
    case 7:
      pathKey = 7;
      pathDepth = 0;
      step = 36;
      PlaceTitleCamera();
      break;
    case 8:
      if (Wait()) return;
      ShowTitleScene();
      TitleSceneOpenPanel(8);
      break;
    case 9:
      pathKey = 9;
      pathDepth = 0;
      SystemData::GetInstance().SetCurrentOptions(SystemData::GetInstance().GetSavedOptions());
      CountEditOfficers();
      step = 36;
      PlaceTitleCamera();
      break;
    case 10: {
      TitleScenePlayLogo();
      g_specialStartRequest = 0;
      g_specialStartFlag = 0;
      const int32_t answer = RunSpecialStartWindow();
      if (answer < 0) {
        step = 38;
      } else {
        specialStartValue = answer;
        pathKey = 10;
        pathDepth = 0;
        selection.scenario = 1;
        g_specialStartFlag = 1;
        step = 36;
      }
      PlaceTitleCamera();
      break;
    }
    case 11:
      ShowTitleScene();
      StartMenuClose();
      step = 36;
      PlaceTitleCamera();
      break;
    case 12:
      if (Wait()) return;
      if (GetTitleScene() != nullptr) {
        if (!ScreenFading() && !ScenarioSelectionIsOpen()) {
          SetViewMode(3);
          ScenarioSelectionOpen();
        }
      } else {
        ShowTitleScene();
      }
      break;
    case 13:
      if (Wait()) return;
      if (GetTitleScene() != nullptr) {
        if (!TitleSceneCustomStart()) {
          SystemData::GetInstance().GetCurrentOptions().Set(91, -1);
          step = 36;
          PlaceTitleCamera();
        }
      } else {
        ShowTitleScene();
      }
      break;
    case 14:
      if (Wait()) return;
      if (GetTitleScene() != nullptr) {
        if (!ClanSelectionIsOpen()) {
          ClanSelectionOpen(0);
          SetMapMode(17);
          TitleSceneClearClanFlag();
        }
        HudMarkersClearCount();
      } else {
        ShowTitleScene();
      }
      break;
    case 15:
      if (Wait()) return;
      if (GetTitleScene() != nullptr) {
        daimyou* clan = ClanSelectionSelected();
        if (clan != nullptr) selection.leader = clan->lord;
        step = 36;
        PlaceTitleCamera();
      } else {
        ShowTitleScene();
      }
      break;
    case 16:
      if (Wait()) return;
      if (GetTitleScene() != nullptr) {
        ApplyScenarioOptions();
        step = 36;
        PlaceTitleCamera();
      } else {
        ShowTitleScene();
      }
      break;
    case 17:
      step = 36;
      PlaceTitleCamera();
      break;
    case 18: {
      const TitleScenarioHeader* h = FindScenarioHeader(selection.scenario);
      if (h != nullptr && h->kind == 3) {
        step = 36;
        PlaceTitleCamera();
      } else {
        if (Wait()) return;
        ShowTitleScene();
        TitleSceneOpenPanel(18);
      }
      break;
    }
    case 19: StartNewGame(); break;
    case 20: GameStarted(); break;
    case 21:
      ShowTitleScene();
      GoToPhase(8);
      step = 34;
      PlaceTitleCamera();
      break;
    case 22:
      ShowTitleScene();
      RunTitleOptionWindow();
      Menu();
      PlaceTitleCamera();
      break;
    case 23:
      GoToPhase(14);
      step = 34;
      PlaceTitleCamera();
      break;
    case 25:
      ShowTitleScene();
      GoToPhase(15);
      step = 34;
      PlaceTitleCamera();
      break;
    case 26:
      if (app != nullptr && app->GetWindow() != nullptr) win::PostMessage(app->GetWindow(), win::WM_CLOSE, 0, 0);
      step = 34;
      PlaceTitleCamera();
      break;
    case 27: StepContinue(); break;
    case 28:
      RunStartMenuWindow(1);
      Menu();
      PlaceTitleCamera();
      break;
    case 29:
      ShowTitleScene();
      RunStartMenuDialog();
      Menu();
      PlaceTitleCamera();
      break;
    case 30:
      step = 31;
      PlaceTitleCamera();
      break;
    case 31: StepNewGameLoad(); break;
    case 32:
      SystemData::GetInstance().SetCurrentOptions(SystemData::GetInstance().GetSavedOptions());
      if (pendingStep == -1) {
        step = 36;
        PlaceTitleCamera();
        TitleSceneTellGameStarting();
      } else {
        SetTitleStep(pendingStep);
        pendingStep = -1;
      }
      break;
    case 33: {
      if (GetTitleDuck() != 0) SetTitleDuck(0);
      auto* intro = static_cast<TitleIntroPhase*>(GoToPhase(11));
      if (intro != nullptr) intro->shortIntro = 1;
      step = 2;
      PlaceTitleCamera();
      break;
    }
    case 34:
      step = 38;
      PlaceTitleCamera();
      break;
    case 36: AdvancePath(); break;
    case 37: RetreatPath(); break;
    case 38:
      g_specialStartFlag = 0;
      Menu();
      PlaceTitleCamera();
      break;
    case 39:
      StepStartUpLoad(1);
      step = 40;
      PlaceTitleCamera();
      break;
    case 40: {
      auto* intro = static_cast<TitleIntroPhase*>(GoToPhase(11));
      if (intro != nullptr) {
        if (returnKind == 1) intro->shortIntro = 1;
        if (returnKind == 2) intro->noIntro = 1;
      }
      returnKind = 0;
      step = 2;
      PlaceTitleCamera();
      break;
    }
    case 41:
      RunStorePage();
      Menu();
      PlaceTitleCamera();
      break;
    case 42:
      if (Wait()) return;
      if (GetTitleScene() != nullptr) {
        RunPath43Window();
        step = 37;
        PlaceTitleCamera();
      } else {
        ShowTitleScene();
      }
      break;
    case 43:
      pathKey = 43;
      pathDepth = 0;
      step = 36;
      PlaceTitleCamera();
      break;
    case 44: {
      SetMapMode(15);
      ClearMapHighlight();
      int32_t second = 0;
      const int32_t answer = RunClanStartWindow(&second);
      if (answer == 0) {
        step = 45;
      } else if (answer == 1) {
        step = 46;
      } else if (answer == 2) {
        step = 47;
        SetMapMode(17);
      } else if (second != 0) {
        pendingStep = 48;
        step = 30;
      } else {
        step = 14;
        SetMapMode(3);
      }
      PlaceTitleCamera();
      break;
    }
    case 45:
    case 47:
      if (Wait()) return;
      if (GetTitleScene() != nullptr) {
        if (!ClanSelectionIsOpen()) ClanSelectionOpen(step == 45 ? 2 : 4);
        HudMarkersClearCount();
      } else {
        ShowTitleScene();
      }
      break;
    case 46: ClanCustomisation(); break;
    case 48:
      ApplyScenarioSetup();
      RunSetUpRulePasses();
      if (GetTitleScene() != nullptr && TitleSceneCustomStart() && ClanSelectionSelected() != nullptr) {
        HudMarkersPointAtStartPanel();
      } else {
        HudMarkersPointAtScenarioObject();
      }
      PostLogMessageKind22(u"");
      step = 44;
      PlaceTitleCamera();
      break;
    default: break;  // 24, 35 and unknown steps wait for a screen
  }
}

void TitlePhase::StepOpening() {
  if (GetTitleScene() == nullptr) return;
  qd3dapp* app = App();
  if (app != nullptr && app->QueryFeatureA() != 0) SuspendRendering();
  StartMenuResetSelection();
  TitleSceneClearMenuShown();
  if (g_specialStartRequest == 0 && !StartMenuIsOpen()) {
    StartMenuOpen(true);
    TitleScenePlayLogo();
  }
  ApplyVolumes();
  SetMapMusic(2, 0);
  if (app != nullptr) app->FadeIn(app->GetFadeColor(), 1.6f, 0);
  if (TitleSceneAddFrameTime() == 0) return;
  if (g_specialStartRequest != 0) {
    step = 10;
  } else {
    Menu();
  }
  PlaceTitleCamera();
  SetMapReady();
  TitleSceneSetShown();
  g_mapReady = 1;
  if (app != nullptr) app->EnableCloseCommand(true);
}

void TitlePhase::StepStartMenu() {
  if (Wait()) return;
  widget* root = GetScreenRoot();
  if (root == nullptr) return;
  if (TitleRebuildRequest() == 0 && root->IsA(kTitleSceneType)) {
    if (g_achievementsCopied == 0) {
      g_achievementsCopied = 1;
      if (CopyAchievementsAndReadRecords()) BuildScenarioList();
    }
    if (StartMenuIsOpen()) {
      if (g_specialStartRequest != 0) StartMenuSelectSpecialStart();
      if (StartMenuIntroReplayRequested()) {
        step = 33;
        PlaceTitleCamera();
      }
    } else {
      StartMenuOpen(false);
      focusObject = nullptr;
      HudMarkersPointAtNothing();
      HudMarkersClearCount();
      HudMarkersHide();
      if (g_mapReady != 0) ClearMapHighlight();
      ClanSelectionClose();
    }
    return;
  }
  widget* scene = CreateTitleScene(0);
  if (scene != nullptr) sceneRequested = 1;
  RequestRoot(scene);
  StartMenuMarkRefresh();
  TitleRebuildRequest() = 0;
}

void TitlePhase::StepContinue() {
  if (!AreWorkersIdle()) return;
  int32_t slot = 0;
  const char* name = nullptr;
  bool autosave = false;
  if (StartMenuLatestSave(&slot, &name, &autosave)) {
    StopBattleViewAndHighlights();
    SetTitleDuck(0);
    auto* load = static_cast<LoadingPhase*>(ChangePhase(6));
    if (load != nullptr) {
      load->slot = SaveLoadSlot(slot, autosave);
      load->fileName = name != nullptr ? name : "";
    }
    g_loadRequested = 1;
    return;
  }
  Menu();
  PlaceTitleCamera();
}

void TitlePhase::StepNewGameLoad() {
  if (selection.scenario >= 0) {
    auto* load = static_cast<LoadingPhase*>(GoToPhase(6));
    if (load != nullptr) {
      load->slot = selection.scenario;
      load->fileName = selection.scenarioName;
      load->newGame = 1;
    }
  }
  if (selection.secondSlot >= 0) {
    // The same phase object: a push already queued is not queued twice.
    auto* load = static_cast<LoadingPhase*>(GoToPhase(6));
    if (load != nullptr) {
      load->slot = selection.secondSlot;
      load->fileName = selection.scenarioName;
    }
  }
  TitleSceneTellGameStarting();
  step = 32;
  PlaceTitleCamera();
}

void TitlePhase::AdvancePath() {
  widget* scene = GetTitleScene();
  if (scene != nullptr) {
    if (!ScenarioPanelHolds()) {
      pathDepth = pathDepth + 1 < 10 ? pathDepth + 1 : 10;
      step = NextTitleStep(pathKey, pathDepth);
      if (step == 14) ApplyScenarioSetup();
      if (step == 12) ScenarioPanelSetReselect();
    } else {
      step = 12;
    }
  } else {
    pathDepth = pathDepth + 1 < 10 ? pathDepth + 1 : 10;
    step = NextTitleStep(pathKey, pathDepth);
  }
  if (scene != nullptr && step == 5) StartMenuRefresh();
  PlaceTitleCamera();
  switch (step) {
    case 9: SetUiFocusMenuFlag(); break;
    case 12:
      if (ScenarioPanelHolds()) {
        ScenarioPanelClearHold();
        return;
      }
      TitleSceneClearRefreshMarks();
      FadeToRenderSceneCentre(1.0f);
      break;
    case 14: RunSetUpRulePasses(); break;
    case 19: SetMapMode(4); break;
    default: break;
  }
}

void TitlePhase::RetreatPath() {
  pathDepth = pathDepth - 1 > -1 ? pathDepth - 1 : -1;
  const int32_t s = NextTitleStep(pathKey, pathDepth);
  switch (s) {
    case 12:
      selection.scenario = -1;
      step = 12;
      PlaceTitleCamera();
      return;
    case 13:
      if (!TitleSceneCustomStart()) --pathDepth;
      break;
    case 14:
      selection.leader = nullptr;
      selection.clan = nullptr;
      break;
    case 17:
      --pathDepth;
      ResetSetUpOfficerTables();
      break;
    case 38:
      ResetNewGameSelection();
      ApplyVolumes();
      SystemData::GetInstance().SetCurrentOptions(SystemData::GetInstance().GetCurrentOptions());
      focusObject = nullptr;
      break;
    default: break;
  }
  step = NextTitleStep(pathKey, pathDepth);
  if (step == 5 && GetTitleScene() != nullptr) StartMenuRefresh();
  PlaceTitleCamera();
  if (step == 9) SetUiFocusMenuFlag();
}
