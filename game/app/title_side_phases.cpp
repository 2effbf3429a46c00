// The phase kinds that run beside the title: the officer editor (8), the
// start-menu loops (9, 14), the title intro with its start-up windows and
// movies (11), the ending and its record (12, 13) and the start-menu
// dialog (15).

#include "game/app/app_services.h"
#include "game/app/game_phase_table.h"
#include "game/app/game_sound.h"
#include "game/app/main_loop.h"
#include "game/app/ui_image_cache.h"
#include "game/rules/clock_world_steps.h"
#include "game/screens/map_hud.h"
#include "game/screens/scenes.h"
#include "game/screens/title_services.h"
#include "game/system/game_options.h"
#include "game/system/play_records.h"
#include "game/ui/widget.h"
#include "game/ui/widget_toolkit.h"
#include "lib/qwinsys/qd3dapp.h"

namespace {

int32_t g_menuDialogOpen = 0;

void RequestRoot(widget* root) { GamePhaseManager::GetInstance().RequestScreenRoot(root); }

void SetAppCursor(int32_t id) {
  if (qd3dapp* app = qd3dapp::GetInstance()) app->SetCursor(id, 0, 0);
}

}  // namespace

void ShowTitleSceneIfMissing() {
  widget* root = GetScreenRoot();
  if (root != nullptr && root->IsA(kTitleSceneType)) return;
  RequestRoot(CreateTitleScene(0));
}

GamePhase* GetMenuDialogPhase() {
  GamePhase* current = GamePhaseManager::GetInstance().GetCurrentPhase();
  return current != nullptr && current->Number() == phase_id::kMenuDialog ? current : nullptr;
}

int32_t MenuDialogOpen() { return g_menuDialogOpen; }

// ---- kind 8: the officer editor ----

void OfficerEditPhase::Initialize() {
  StartOfficerEditing();
  lastMenuChoice = -1;
  step = 0;
  GamePhase::Initialize();
  changeMarker = 0;
}

void OfficerEditPhase::Enter() { ShowTitleSceneIfMissing(); }

int32_t OfficerEditPhase::RunDialogStep(int32_t dialogStep) {
  // The dialogs' modes by step: 2/3 edit (1, 0), 5/10 list (0, 1), 6/7
  // choice (1, 0); 4 bulk, 8 export and 9 selection list have none.
  int32_t mode = 0;
  if (dialogStep == 2 || dialogStep == 6 || dialogStep == 10) mode = 1;
  const int32_t marker = RunOfficerEditDialog(dialogStep, mode);
  if (dialogStep == 8) {
    changeMarker = 0;
  } else if (changeMarker == 0) {
    changeMarker = marker;
  }
  return 1;
}

void OfficerEditPhase::Update() {
  switch (step) {
    case 0:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: step = 1; return;
    case 16: PopPhase(); return;
    case 1: break;
    default:
      if (step >= 2 && step <= 10) step = RunDialogStep(step);
      return;
  }
  // The editor loop: menu, dialog, menu ... until an answer outside 1..16,
  // the finish (16) or the application's closing.
  for (;;) {
    const int32_t answer = RunOfficerEditMenu(lastMenuChoice);
    step = answer;
    lastMenuChoice = answer;
    if (answer < 1 || answer > 16) break;
    if (answer == 16) {
      OfficerEditStoreFinish();
      break;
    }
    if (answer >= 2 && answer <= 10) step = RunDialogStep(answer);
    if (MainHudClosing() != 0) break;
  }
}

void OfficerEditPhase::Finalize() {
  EndOfficerEditing();
  GamePhase::Finalize();
}

// ---- kinds 9 and 14: start-menu loops ----

void MenuLoopPhase::Initialize() {
  step = 0;
  GamePhase::Initialize();
}
void MenuLoopPhase::Enter() { ShowTitleSceneIfMissing(); }
void MenuLoopPhase::Update() {
  for (;;) {
    if (step == 0) {
      step = RunMenuLoopWindow();
      if (step >= 2) return;
    }
    if (step == 1) {
      PopPhase();
      return;
    }
    step = 0;
  }
}
void MenuLoopPhase::Finalize() {
  step = 0;
  GamePhase::Finalize();
}

// Kind 14 waits until its step is set: 1 pops it, anything else is cleared.
void MenuWaitPhase::Update() {
  if (step == 0) return;
  if (step == 1) {
    PopPhase();
    return;
  }
  step = 0;
}

// ---- kind 11: the title intro ----

void TitleIntroPhase::Enter() {
  StopPlainSounds();
  StopRingSounds();
  FadeOutMusic(2500);
  StopAllSounds();
  StopVoiceNow();
  SetClickEffectEnabled(0);
  qd3dapp* app = qd3dapp::GetInstance();
  if (app != nullptr && app->QueryFeatureA() != 0) ResumeRendering(0, 1);
  ShowMouseCursor(false);
  ResetInputDevices();
  if (app != nullptr) app->FadeOut(34, 2.5f, 1);
  RequestRoot(CreateBlankScene());
  if (keepStep == 0) step = noIntro != 0 ? 8 : ((shortIntro != 0 || restart != 0) ? 1 : 0);
  shortIntro = 0;
  noIntro = 1;
  restart = 0;
  keepStep = 0;
}

void TitleIntroPhase::Update() {
  qd3dapp* app = qd3dapp::GetInstance();
  const bool cursorHidden = SystemData::GetInstance().GetRecord(0)[0] == 0;
  switch (step) {
    case 0:
    case 1:
    case 2:
      RunStartUpSequenceWindow(step);
      SetSyncRenderRequest(app, 1);
      ++step;
      break;
    case 3:
    case 5: ++step; break;
    case 4:
      PlayRecordData::GetInstance().MarkMovieSeen(0, 1);
      if (cursorHidden) SetAppCursor(-4);
      PlayMovie(0, 1);
      step = 6;
      break;
    case 6:
      PlayRecordData::GetInstance().MarkMovieSeen(1, 1);
      if (cursorHidden) SetAppCursor(-4);
      if (app != nullptr) app->SetFadeCover(13, 1);
      TitleMenuOverlayMarkRefresh();
      TitleMenuOverlayShowParts();
      PlayMovie(1, 1);
      SetClickEffectEnabled(1);
      step = 7;
      break;
    case 7: step = 8; break;
    case 8:
      UiImageCache::FlushGroup(32);
      SetAppCursor(72047);
      RefreshLayoutCache();
      if (IsPhaseOnStack(phase_id::kTitle)) {
        PopPhase();
      } else if (auto* title = static_cast<TitlePhase*>(ChangePhase(phase_id::kTitle))) {
        title->SetStepWithCamera(TitlePhase::kStartUpLoad);
      }
      break;
    default: break;
  }
}

void TitleIntroPhase::Finalize() {
  shortIntro = noIntro = sceneShown = restart = 0;
  GamePhase::Finalize();
  ShowMouseCursor(true);
}
void TitleIntroPhase::OnScreenChanged() { sceneShown = 1; }

// ---- kinds 12 and 13: the ending ----

void EndingPhase::Initialize() {
  step = 0;
  GamePhase::Initialize();
}

void EndingPhase::Update() {
  switch (step) {
    case 0:
      RequestRoot(CreateEndingScene(waitMs, sceneValue));
      step = 1;
      break;
    case 1:
      RequestRoot(CreateBlankScene());
      step = 2;
      break;
    default:
      if (GoToPhase(phase_id::kEndingRecord) == nullptr) PopPhase();
      step = 3;
      break;
  }
}

void EndingPhase::Finalize() {
  step = 0;
  GamePhase::Finalize();
}

void EndingRecordPhase::Initialize() {
  step = 0;
  startTime = 0;
  GamePhase::Initialize();
}

void EndingRecordPhase::Update() {
  if (step != 0) return;
  step = 1;
  PlayRecordData& records = PlayRecordData::GetInstance();
  PlayMovie(2, 1);
  records.MarkMovieSeen(2, 1);
  SystemData::GetInstance().SaveSystemFile();
  records.Save();
  if (auto* fade = static_cast<ReturnToTitlePhase*>(GoToPhase(phase_id::kReturnToTitle))) fade->SetNoIntro();
}

void EndingRecordPhase::Finalize() {
  step = 0;
  GamePhase::Finalize();
}

// ---- kind 15: the start-menu dialog ----

void MenuDialogPhase::Enter() {
  ShowTitleSceneIfMissing();
  step = 0;
  done = 0;
  FirstRulesRefresh();
  g_menuDialogOpen = 1;
}

void MenuDialogPhase::Update() {
  if (done != 0) {
    PopPhase();
    return;
  }
  if (step == 0) RunStartMenuDialog();
  done = 1;
}

void MenuDialogPhase::Leave() { g_menuDialogOpen = 0; }
