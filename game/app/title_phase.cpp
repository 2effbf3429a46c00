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

using Step = TitlePhase::Step;

// The menu path table: key, then the step for depths 1..10.
constexpr int32_t kTitleMenuPath[9][11] = {
    {Step::kLoadPath, Step::kLoadPanel, Step::kWaitForScreen, Step::kWaitForScreen, Step::kWaitForScreen,
     Step::kWaitForScreen, Step::kWaitForScreen, Step::kWaitForScreen, Step::kWaitForScreen, Step::kWaitForScreen,
     Step::kWaitForScreen},
    {Step::kNewGamePath, Step::kScenarioSelection, Step::kCustomStart, Step::kClanSelection, Step::kLeaderChosen,
     Step::kScenarioOptions, Step::kPathPass, Step::kStartNewGame, Step::kAfterPushedPhase, Step::kWaitForScreen,
     Step::kStartUpLoad},
    {Step::kPath43, Step::kPath43Window, Step::kPathPass, Step::kNewGamePath, Step::kWaitForScreen,
     Step::kWaitForScreen, Step::kWaitForScreen, Step::kWaitForScreen, Step::kWaitForScreen, Step::kWaitForScreen,
     Step::kWaitForScreen},
    {Step::kSpecialStart, Step::kBeforeNewGameLoad, Step::kScenarioOptions, Step::kPathPass, Step::kStartNewGame,
     Step::kWaitForScreen, Step::kWaitForScreen, Step::kWaitForScreen, Step::kWaitForScreen, Step::kWaitForScreen,
     Step::kStartUpLoad},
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
  auto* load = static_cast<LoadingPhase*>(GoToPhase(phase_id::kLoading));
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
  if (depth == 0) return key == Step::kPath43 ? Step::kNewGamePath : Step::kMenu;
  if (static_cast<uint32_t>(depth) > 10u) return Step::kWaitForScreen;
  for (const auto& row : kTitleMenuPath) {
    if (row[0] == key) return row[depth];
  }
  return Step::kWaitForScreen;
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
  if (step != kStartUpLoad && step != kStartUpLoadFromBoot) step = kStartUpLoadToMenu;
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
  if (GetTitleScene() != nullptr && n == kStartMenu) StartMenuRefresh();
  PlaceTitleCamera();
  if (n == kNewGamePath) SetUiFocusMenuFlag();
}

void TitlePhase::SetStepWithCamera(int32_t n) {
  step = n;
  PlaceTitleCamera();
}

void TitlePhase::PlaceTitleCamera() {
  if (GetTitleScene() == nullptr) return;
  switch (step) {
    case kNewGamePath:
      g_titleCameraTarget = 1;
      return;
    case kClanSelection:
    case kClanCustomisation:
    case kClanSelectionMode4:
      TitleSceneSetFocusFlags(1, 0);
      g_titleCameraTarget = 0;
      if (TitleCameraToChosenCastle() || TitleCameraToFocusObject()) {
        g_titleCameraTarget = 1;
      } else {
        TitleCameraReturn(4);
      }
      TitleCameraSetMode(step == kClanCustomisation ? 3 : 4, 5);
      g_titleCameraTarget = 0;
      return;
    case kClanSelectionMode2:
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

void TitlePhase::Menu() { SetTitleStep(kStartMenu); }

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
  // A step of no group (kUnusedStep24, kWaitForScreen or an unknown one)
  // does nothing: a screen sets the next step.
  if (UpdateStartUp() || UpdateStartMenu() || UpdateSetUpPath()) return;
  UpdateGameStart();
}

// The start-up loads, the title scene and the intro.
bool TitlePhase::UpdateStartUp() {
  qd3dapp* app = App();
  switch (step) {
    case kStartUpLoad:
      StepStartUpLoad(0);
      step = kMakeScene;
      PlaceTitleCamera();
      return true;
    case kStartUpLoadToMenu:
      StepStartUpLoad(0);
      Menu();
      PlaceTitleCamera();
      return true;
    case kMakeScene:
      if (Wait()) return true;
      if (GetTitleScene() != nullptr) {
        TitleSceneResetCounter();
        step = kOpening;
        PlaceTitleCamera();
      } else {
        if (app != nullptr) app->FadeOut(35, 0.1f, 1);
        widget* scene = CreateTitleScene(1);
        if (app != nullptr && app->QueryFeatureA() != 0) RegisterUserFaceImages();
        if (scene != nullptr) sceneRequested = 1;
        RequestRoot(scene);
      }
      return true;
    case kRestartOpening:
      TitleSceneResetCounter();
      step = kOpening;
      PlaceTitleCamera();
      return true;
    case kReplayIntro: {
      if (GetTitleDuck() != 0) SetTitleDuck(0);
      auto* intro = static_cast<TitleIntroPhase*>(GoToPhase(phase_id::kTitleIntro));
      if (intro != nullptr) intro->shortIntro = 1;
      step = kMakeScene;
      PlaceTitleCamera();
      return true;
    }
    case kStartUpLoadFromBoot:
      StepStartUpLoad(1);
      step = kIntro;
      PlaceTitleCamera();
      return true;
    case kIntro: {
      auto* intro = static_cast<TitleIntroPhase*>(GoToPhase(phase_id::kTitleIntro));
      if (intro != nullptr) {
        if (returnKind == 1) intro->shortIntro = 1;
        if (returnKind == 2) intro->noIntro = 1;
      }
      returnKind = 0;
      step = kMakeScene;
      PlaceTitleCamera();
      return true;
    }
    default: return false;
  }
}

// The opening, the start menu and what its buttons start.
bool TitlePhase::UpdateStartMenu() {
  qd3dapp* app = App();
  switch (step) {
    case kOpening: StepOpening(); return true;
    case kStartMenu: StepStartMenu(); return true;
    case kNewGame:
      if (RenderLayerBusy()) return true;
      step = kNewGamePath;
      PlaceTitleCamera();
      SetUiFocusMenuFlag();
      return true;
    case kOfficerEditor:
      ShowTitleScene();
      GoToPhase(phase_id::kOfficerEdit);
      step = kAfterPushedPhase;
      PlaceTitleCamera();
      return true;
    case kOptionWindow:
      ShowTitleScene();
      RunTitleOptionWindow();
      Menu();
      PlaceTitleCamera();
      return true;
    case kMenuWait:
      GoToPhase(phase_id::kMenuWait);
      step = kAfterPushedPhase;
      PlaceTitleCamera();
      return true;
    case kMenuDialog:
      ShowTitleScene();
      GoToPhase(phase_id::kMenuDialog);
      step = kAfterPushedPhase;
      PlaceTitleCamera();
      return true;
    case kCloseWindow:
      if (app != nullptr && app->GetWindow() != nullptr) win::PostMessage(app->GetWindow(), win::WM_CLOSE, 0, 0);
      step = kAfterPushedPhase;
      PlaceTitleCamera();
      return true;
    case kContinue: StepContinue(); return true;
    case kStartMenuWindow:
      RunStartMenuWindow(1);
      Menu();
      PlaceTitleCamera();
      return true;
    case kExtras:
      ShowTitleScene();
      RunStartMenuDialog();
      Menu();
      PlaceTitleCamera();
      return true;
    case kAfterPushedPhase:
      step = kMenu;
      PlaceTitleCamera();
      return true;
    case kMenu:
      g_specialStartFlag = 0;
      Menu();
      PlaceTitleCamera();
      return true;
    case kStorePage:
      RunStorePage();
      Menu();
      PlaceTitleCamera();
      return true;
    default: return false;
  }
}

// The menu paths of the new-game set-up and their screens.
bool TitlePhase::UpdateSetUpPath() {
  switch (step) {
    case kLoadPath:
      pathKey = kLoadPath;
      pathDepth = 0;
      step = kPathNext;
      PlaceTitleCamera();
      return true;
    case kLoadPanel:
      if (Wait()) return true;
      ShowTitleScene();
      TitleSceneOpenPanel(8);
      return true;
    case kNewGamePath:
      pathKey = kNewGamePath;
      pathDepth = 0;
      SystemData::GetInstance().SetCurrentOptions(SystemData::GetInstance().GetSavedOptions());
      CountEditOfficers();
      step = kPathNext;
      PlaceTitleCamera();
      return true;
    case kSpecialStart: {
      TitleScenePlayLogo();
      g_specialStartRequest = 0;
      g_specialStartFlag = 0;
      const int32_t answer = RunSpecialStartWindow();
      if (answer < 0) {
        step = kMenu;
      } else {
        specialStartValue = answer;
        pathKey = kSpecialStart;
        pathDepth = 0;
        selection.scenario = 1;
        g_specialStartFlag = 1;
        step = kPathNext;
      }
      PlaceTitleCamera();
      return true;
    }
    case kCloseStartMenu:
      ShowTitleScene();
      StartMenuClose();
      step = kPathNext;
      PlaceTitleCamera();
      return true;
    case kScenarioSelection:
      if (Wait()) return true;
      if (GetTitleScene() != nullptr) {
        if (!ScreenFading() && !ScenarioSelectionIsOpen()) {
          SetViewMode(3);
          ScenarioSelectionOpen();
        }
      } else {
        ShowTitleScene();
      }
      return true;
    case kCustomStart:
      if (Wait()) return true;
      if (GetTitleScene() != nullptr) {
        if (!TitleSceneCustomStart()) {
          SystemData::GetInstance().GetCurrentOptions().Set(91, -1);
          step = kPathNext;
          PlaceTitleCamera();
        }
      } else {
        ShowTitleScene();
      }
      return true;
    case kClanSelection:
      if (Wait()) return true;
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
      return true;
    case kLeaderChosen:
      if (Wait()) return true;
      if (GetTitleScene() != nullptr) {
        daimyou* clan = ClanSelectionSelected();
        if (clan != nullptr) selection.leader = clan->lord;
        step = kPathNext;
        PlaceTitleCamera();
      } else {
        ShowTitleScene();
      }
      return true;
    case kScenarioOptions:
      if (Wait()) return true;
      if (GetTitleScene() != nullptr) {
        ApplyScenarioOptions();
        step = kPathNext;
        PlaceTitleCamera();
      } else {
        ShowTitleScene();
      }
      return true;
    case kPathPass:
      step = kPathNext;
      PlaceTitleCamera();
      return true;
    case kStartPanel: {
      const TitleScenarioHeader* h = FindScenarioHeader(selection.scenario);
      if (h != nullptr && h->kind == 3) {
        step = kPathNext;
        PlaceTitleCamera();
      } else {
        if (Wait()) return true;
        ShowTitleScene();
        TitleSceneOpenPanel(18);
      }
      return true;
    }
    case kPathNext: AdvancePath(); return true;
    case kPathBack: RetreatPath(); return true;
    case kPath43Window:
      if (Wait()) return true;
      if (GetTitleScene() != nullptr) {
        RunPath43Window();
        step = kPathBack;
        PlaceTitleCamera();
      } else {
        ShowTitleScene();
      }
      return true;
    case kPath43:
      pathKey = kPath43;
      pathDepth = 0;
      step = kPathNext;
      PlaceTitleCamera();
      return true;
    default: return false;
  }
}

// The game start: the scenario loaded, the clan chosen and customised, the
// world prepared.
bool TitlePhase::UpdateGameStart() {
  switch (step) {
    case kStartNewGame: StartNewGame(); return true;
    case kGameStarted: GameStarted(); return true;
    case kBeforeNewGameLoad:
      step = kNewGameLoad;
      PlaceTitleCamera();
      return true;
    case kNewGameLoad: StepNewGameLoad(); return true;
    case kAfterNewGameLoad:
      SystemData::GetInstance().SetCurrentOptions(SystemData::GetInstance().GetSavedOptions());
      if (pendingStep == -1) {
        step = kPathNext;
        PlaceTitleCamera();
        TitleSceneTellGameStarting();
      } else {
        SetTitleStep(pendingStep);
        pendingStep = -1;
      }
      return true;
    case kClanStart: {
      SetMapMode(15);
      ClearMapHighlight();
      int32_t second = 0;
      const int32_t answer = RunClanStartWindow(&second);
      if (answer == 0) {
        step = kClanSelectionMode2;
      } else if (answer == 1) {
        step = kClanCustomisation;
      } else if (answer == 2) {
        step = kClanSelectionMode4;
        SetMapMode(17);
      } else if (second != 0) {
        pendingStep = kScenarioSetUp;
        step = kBeforeNewGameLoad;
      } else {
        step = kClanSelection;
        SetMapMode(3);
      }
      PlaceTitleCamera();
      return true;
    }
    case kClanSelectionMode2:
    case kClanSelectionMode4:
      if (Wait()) return true;
      if (GetTitleScene() != nullptr) {
        if (!ClanSelectionIsOpen()) ClanSelectionOpen(step == kClanSelectionMode2 ? 2 : 4);
        HudMarkersClearCount();
      } else {
        ShowTitleScene();
      }
      return true;
    case kClanCustomisation: ClanCustomisation(); return true;
    case kScenarioSetUp:
      ApplyScenarioSetup();
      RunSetUpRulePasses();
      if (GetTitleScene() != nullptr && TitleSceneCustomStart() && ClanSelectionSelected() != nullptr) {
        HudMarkersPointAtStartPanel();
      } else {
        HudMarkersPointAtScenarioObject();
      }
      PostLogMessageKind22(u"");
      step = kClanStart;
      PlaceTitleCamera();
      return true;
    default: return false;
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
    step = kSpecialStart;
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
        step = kReplayIntro;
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
    auto* load = static_cast<LoadingPhase*>(ChangePhase(phase_id::kLoading));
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
    auto* load = static_cast<LoadingPhase*>(GoToPhase(phase_id::kLoading));
    if (load != nullptr) {
      load->slot = selection.scenario;
      load->fileName = selection.scenarioName;
      load->newGame = 1;
    }
  }
  if (selection.secondSlot >= 0) {
    // The same phase object: a push already queued is not queued twice.
    auto* load = static_cast<LoadingPhase*>(GoToPhase(phase_id::kLoading));
    if (load != nullptr) {
      load->slot = selection.secondSlot;
      load->fileName = selection.scenarioName;
    }
  }
  TitleSceneTellGameStarting();
  step = kAfterNewGameLoad;
  PlaceTitleCamera();
}

void TitlePhase::AdvancePath() {
  widget* scene = GetTitleScene();
  if (scene != nullptr) {
    if (!ScenarioPanelHolds()) {
      pathDepth = pathDepth + 1 < 10 ? pathDepth + 1 : 10;
      step = NextTitleStep(pathKey, pathDepth);
      if (step == kClanSelection) ApplyScenarioSetup();
      if (step == kScenarioSelection) ScenarioPanelSetReselect();
    } else {
      step = kScenarioSelection;
    }
  } else {
    pathDepth = pathDepth + 1 < 10 ? pathDepth + 1 : 10;
    step = NextTitleStep(pathKey, pathDepth);
  }
  if (scene != nullptr && step == kStartMenu) StartMenuRefresh();
  PlaceTitleCamera();
  switch (step) {
    case kNewGamePath: SetUiFocusMenuFlag(); break;
    case kScenarioSelection:
      if (ScenarioPanelHolds()) {
        ScenarioPanelClearHold();
        return;
      }
      TitleSceneClearRefreshMarks();
      FadeToRenderSceneCentre(1.0f);
      break;
    case kClanSelection: RunSetUpRulePasses(); break;
    case kStartNewGame: SetMapMode(4); break;
    default: break;
  }
}

void TitlePhase::RetreatPath() {
  pathDepth = pathDepth - 1 > -1 ? pathDepth - 1 : -1;
  const int32_t s = NextTitleStep(pathKey, pathDepth);
  switch (s) {
    case kScenarioSelection:
      selection.scenario = -1;
      step = kScenarioSelection;
      PlaceTitleCamera();
      return;
    case kCustomStart:
      if (!TitleSceneCustomStart()) --pathDepth;
      break;
    case kClanSelection:
      selection.leader = nullptr;
      selection.clan = nullptr;
      break;
    case kPathPass:
      --pathDepth;
      ResetSetUpOfficerTables();
      break;
    case kMenu:
      ResetNewGameSelection();
      ApplyVolumes();
      SystemData::GetInstance().SetCurrentOptions(SystemData::GetInstance().GetCurrentOptions());
      focusObject = nullptr;
      break;
    default: break;
  }
  step = NextTitleStep(pathKey, pathDepth);
  if (step == kStartMenu && GetTitleScene() != nullptr) StartMenuRefresh();
  PlaceTitleCamera();
  if (step == kNewGamePath) SetUiFocusMenuFlag();
}
