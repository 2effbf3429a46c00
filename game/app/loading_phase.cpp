// Phase 6 reads the world on a loader thread while the main thread keeps
// drawing the loading scene; phase 7 writes a save on a saver thread; the
// loading bar moves towards the progress the loader sets.

#include "game/app/loading_phase.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "game/ai/clock_ai_steps.h"
#include "game/app/app_services.h"
#include "game/app/clock_pause.h"
#include "game/app/game_phase_table.h"
#include "game/app/main_loop.h"
#include "game/app/title_phase.h"
#include "game/base/game_timing.h"
#include "game/base/thread_handle.h"
#include "game/battle/battle_setup_list.h"
#include "game/data/database/clock_data_steps.h"
#include "game/data/database/world_database.h"
#include "game/data/records/play_data.h"
#include "game/data/save/load_steps.h"
#include "game/data/save/save_files.h"
#include "game/data/save/world_load.h"
#include "game/data/scenario/setup_data_steps.h"
#include "game/events/event_services.h"
#include "game/map/map_scene.h"
#include "game/render/render_pipeline.h"
#include "game/rules/clock_world_steps.h"
#include "game/screens/clock_hud_services.h"
#include "game/screens/title_services.h"
#include "game/system/game_options.h"
#include "game/system/play_records.h"
#include "game/ui/dialog_windows.h"
#include "game/ui/widget.h"
#include "lib/qwinsys/qd3dapp.h"
#include "platform/core/not_built_yet.h"
#include "platform/win/thread.h"
#include "platform/win/window.h"

namespace {

constexpr int32_t kBarRange = 200;
constexpr int32_t kBarColour = 2318;
constexpr int32_t kPollSleepMs = 8;

// The loader parameters, copied from the phase just before the thread
// starts.
struct LoaderParameters {
  int32_t slot = -1;
  int32_t newGame = 0;
  int32_t startUp = 0;
  int32_t startUpValue = 0;
  std::string fileName;
};

LoaderParameters g_params;
std::atomic<uint32_t> g_loaderThreadId{0};
std::atomic<int32_t> g_loadingInProgress{0};
ThreadHandle g_loaderThread;
bool g_failNextStart = false;
int32_t (*g_scenarioLoader)(int32_t) = nullptr;
int32_t (*g_saveLoader)(int32_t, const char*) = nullptr;

LoadingBar g_bar;
LoadingBar* g_barPointer = nullptr;
int32_t g_barUsers = 0;
int32_t g_barFinalTarget = 0;

int32_t NowMs() { return static_cast<int32_t>(GetTimeMs()); }

int32_t ReadScenario(int32_t slot) {
  if (g_scenarioLoader != nullptr) return g_scenarioLoader(slot);
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->NewGame(slot) : 0;
}

int32_t ReadSave(int32_t slot, const char* name) {
  if (g_saveLoader != nullptr) return g_saveLoader(slot, name);
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->LoadGame(slot, name) : 0;
}

void ResetBarValues(LoadingBar* bar) {
  bar->target = 0;
  bar->shown = 0;
  bar->base = 0;
  bar->stepTime = NowMs();
}

win::DWORD LoaderThreadMain(void*) {
  g_loaderThreadId = win::GetCurrentThreadId();
  g_loadingInProgress = 1;
  LoadingBar* bar = GetLoadingBar();
  g_barFinalTarget = 0;
  if (bar != nullptr) {
    ResetBarValues(bar);
    g_barFinalTarget = kBarRange;
  }
  int32_t result = 0;
  if (g_params.newGame != 0) {
    result = ReadScenario(g_params.slot);
  } else if (g_params.startUp != 0) {
    result = BuildMapScene();
    if (g_params.startUpValue != 0) {
      ResetRegionMap();
      RefreshRenderSystem();
      EnsureBattleUnitTable(SystemData::GetInstance().GetCgQuality());
    }
    ReadScenario(6);
  } else {
    result = ReadSave(g_params.slot, g_params.fileName.c_str());
    if (result != 0) {
      SetViewMode(0);
      RecomputeRegionColours();
    }
  }
  // The bar's final target is written before the flag is cleared.
  if (bar != nullptr) bar->target = g_barFinalTarget;
  g_loadingInProgress = 0;
  g_loaderThreadId = 0;
  ClearPendingInput();
  return static_cast<win::DWORD>(result);
}

bool WindowMinimised() {
  qd3dapp* app = qd3dapp::GetInstance();
  return app != nullptr && app->GetWindow() != nullptr && win::IsIconic(app->GetWindow());
}

}  // namespace

// ---- loader globals ----

bool IsLoadingInProgress() { return g_loadingInProgress.load() != 0; }

bool IsLoaderThread() {
  const uint32_t id = g_loaderThreadId.load();
  return id != 0 && id == win::GetCurrentThreadId();
}

void ReapLoaderThread() {
  if (g_loaderThread.Handle() == nullptr || g_loaderThread.IsRunning()) return;
  win::DWORD code = 0;
  if (g_loaderThread.GetExitCode(&code)) g_loaderThread.Close();
}

namespace testing_loading {
void FailNextThreadStart(bool fail) { g_failNextStart = fail; }
void SetLoaders(int32_t (*scenario)(int32_t), int32_t (*save)(int32_t, const char*)) {
  g_scenarioLoader = scenario;
  g_saveLoader = save;
}
}  // namespace testing_loading

// ---- loading bar ----

LoadingBar* GetLoadingBar() { return g_barPointer; }
int32_t LoadingBarUsers() { return g_barUsers; }

void AcquireLoadingBar() {
  if (g_barUsers == 0) {
    g_bar = LoadingBar();
    g_bar.gauge = CreateLoadingGauge(kBarRange, kBarColour);
    g_bar.animation = CreateLoadingAnimation();
    ResetBarValues(&g_bar);
    SetGaugeValue(g_bar.gauge, g_bar.shown);
    g_bar.created = 1;
    g_barPointer = &g_bar;
  }
  ++g_barUsers;
}

void ReleaseLoadingBar() {
  if (g_barUsers == 0) return;
  if (--g_barUsers != 0) return;
  for (widget** w : {&g_bar.gauge, &g_bar.animation}) {
    if (*w == nullptr) continue;
    if (((*w)->Flags() & widget::kClosing) == 0) (*w)->Close();
    DeleteWidget(*w);
    *w = nullptr;
  }
  g_bar.created = 0;
  g_barPointer = nullptr;
}

void LoadingBar::Step(int32_t now) {
  if (shown == target) {
    stepTime = now;
    base = shown;
  }
  if (shown < target) {
    int32_t pace = 1;
    if (target < kBarRange) {
      const int32_t distance = target - base;
      pace = distance >= 100 ? 50 : (distance >= 50 ? 100 : 150);
    }
    int32_t elapsed = now - stepTime;
    int32_t units = 0;
    while (elapsed > pace) {
      elapsed -= pace;
      stepTime += pace;
      ++units;
    }
    shown += units;
    if (shown >= target) {
      shown = target;
      base = target;
    }
  }
  if (frozen != 0) return;
  SetGaugeValue(gauge, shown);
  UpdateWidget(gauge);
  UpdateWidget(animation);
}

void LoadingBar::PostUpdate() {
  if (frozen != 0) return;
  PostUpdateWidget(gauge);
  PostUpdateWidget(animation);
}

void LoadingBar::Draw() {
  if (frozen != 0) return;
  DrawWidget(gauge);
  DrawWidget(animation);
}

void LoadingBar::SetHidden(bool hidden) {
  if (gauge != nullptr) gauge->SetHidden(hidden);
  if (animation != nullptr) animation->SetHidden(hidden);
}

// ---- loading phase ----

LoadingPhase::~LoadingPhase() {
  if (g_barPointer != nullptr) {
    ResetBarValues(g_barPointer);
    ReleaseLoadingBar();
  }
}

void LoadingPhase::Enter() {
  step = 0;
  MapObjectSetReset();
  CleanUpFieldBattle();
  TitleMenuOverlayShowParts();
  if (newGame == 0) {
    GamePhaseManager::GetInstance().RequestScreenRoot(CreateLoadingScene());
    if (secondStartUp != 0) SetLoadingSceneBarMode(0);
  }
  g_loadRequested = 0;
}

void LoadingPhase::Update() {
  qd3dapp* app = qd3dapp::GetInstance();
  switch (step) {
    case 0:
      step = 1;
      if (app != nullptr) app->FadeIn(34, 0.5f, 1);
      if (WindowMinimised()) return;
      if (secondStartUp != 0) {
        HideHudLog();
      } else if (newGame != 0) {
        TitleSceneSetWaiting(g_specialStartFlag != 0 ? 3 : 0);
        HudMarkersSetBusy(true);
      }
      startTime = GetTimeMs();
      return;
    case 1: {
      if (newGame == 0) ResumeRendering(0, 1);
      if (startUp != 0 && startUpValue == 0 && g_barPointer == nullptr) AcquireLoadingBar();
      g_params.slot = slot;
      g_params.newGame = newGame;
      g_params.startUp = startUp;
      g_params.fileName = fileName;
      g_params.startUpValue = startUpValue;
      startUpValue = 0;
      bool started = false;
      if (!g_failNextStart && g_loaderThread.StartThreadWithPriority(&LoaderThreadMain, nullptr)) {
        g_loaderThread.SetPriority(win::THREAD_PRIORITY_HIGHEST);
        g_loaderThread.Resume();
        started = true;
      }
      g_failNextStart = false;
      if (!started) {
        // No loader: the load failed; the title takes over as after any
        // failed load.
        result = 0;
        step = 3;
        return;
      }
      step = 2;
      return;
    }
    case 2: {
      if (g_loaderThread.IsRunning()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollSleepMs));
        return;
      }
      win::DWORD code = 0;
      if (!g_loaderThread.GetExitCode(&code)) return;
      result = static_cast<int32_t>(code);
      g_loaderThread.Close();
      step = 3;
      return;
    }
    case 3:
      if (newGame == 0 && GetTimeMs() - startTime <= kLeastLoadingSceneMs) return;
      step = 4;
      return;
    case 4: break;
    default: return;
  }
  if (result == 0) {
    std::u16string text;
    if (CWorldDatabase* world = GetWorldDatabase()) text = world->error_text;
    if (!text.empty()) ShowMessageWindow(text.c_str());
    if (auto* title = static_cast<TitlePhase*>(ChangePhase(phase_id::kTitle))) title->SetStepWithCamera(TitlePhase::kStartUpLoad);
  } else if (!ResumeAfterLoad()) {
    return;
  }
  ResetHudAfterLoad(result != 0);
  slot = -1;
  newGame = 0;
  startUp = 0;
  secondStartUp = 0;
  step = 5;
  if (g_barPointer != nullptr) {
    ResetBarValues(g_barPointer);
    ReleaseLoadingBar();
  }
}

bool LoadingPhase::ResumeAfterLoad() {
  qd3dapp* app = qd3dapp::GetInstance();
  if (newGame != 0) {
    PopPhase();
    TitleSceneReleaseWaiting();
    HudMarkersSetBusy(false);
  } else if (startUp != 0) {
    if (!LoadingSceneAnimationDone(500)) return false;
    PopPhase();
    if (app != nullptr) app->FadeOut(34, 0.5f, 1);
  } else {
    if (!LoadingSceneAnimationDone(1500)) return false;
    EndOfficerEditing();
    auto* strategy = static_cast<StrategyPhase*>(ChangePhase(phase_id::kStrategy));
    if (strategy != nullptr && strategy->step != 1) {
      CWorldDatabase* world = GetWorldDatabase();
      if (world != nullptr && world->play_data != nullptr && world->play_data->IsFlagBit2Set()) {
        g_resumeAfterLoad = 1;
      } else {
        strategy->step = 1;
        strategy->changed = 1;
      }
    }
    RunAllDeferredActions();
    SetDeferredActionMode(5);
    RebuildMapSceneNoWait();
    ReloadFlowScriptsForPlay();
    SubmitManager::RefreshAfterLoad();
    PlayDataRefreshAfterLoad();
    const int32_t option42 = SystemData::GetInstance().GetCurrentOptions().Get(42);
    if (option42 != 1 && option42 != 2) FirstRulesRefresh();
    SecondRulesRefresh();
    if (app != nullptr && app->QueryFeatureA() != 0) RegisterUserFaceImages();
    SetUiFocusMenuFlag();
    StampClanDates();
  }
  if (startUp == 0) RefreshWorldLists();
  SuspendRendering();
  if (app != nullptr) app->EnableCloseCommand(true);
  return true;
}

// ---- saving phase ----

namespace {

struct SaverParameters {
  int32_t slot = -1;
  std::string fileName;
  std::u16string message;
};

SaverParameters g_saver;
ThreadHandle g_saverThread;

// The saver thread: builds the save of the slot and writes it; 1 when both
// succeeded. The system file and the play records are stored either way.
win::DWORD SaverThreadMain(void*) {
  int32_t ok = 0;
  if (CWorldDatabase* world = GetWorldDatabase()) {
    SaveGameJob* context = world->SaveGame(g_saver.slot, g_saver.fileName.empty() ? nullptr : g_saver.fileName.c_str(),
                                           g_saver.message.c_str(), nullptr);
    if (context != nullptr && FinishSaveWrite(world, context) == 0) ok = 1;
  }
  SystemData::GetInstance().SaveSystemFile();
  PlayRecordData::GetInstance().Save();
  return static_cast<win::DWORD>(ok);
}

}  // namespace

void SavingPhase::Enter() { step = 0; }

void SavingPhase::Update() {
  switch (step) {
    case 0:
      step = 1;
      if (!WindowMinimised()) {
        if (qd3dapp* app = qd3dapp::GetInstance()) app->FadeOut(34, 0.01f, 1);
      }
      return;
    case 1:
      ShowSaveWaitCursor();
      StoreMapCameraInOptions();
      g_saver.slot = slot;
      g_saver.fileName = fileName;
      g_saver.message = message;
      if (g_saverThread.StartThreadWithPriority(&SaverThreadMain, nullptr)) {
        g_saverThread.SetPriority(win::THREAD_PRIORITY_HIGHEST);
        g_saverThread.Resume();
        step = 3;
      } else {
        // No saver: nothing is written and the phase ends.
        step = 4;
      }
      return;
    case 2:
      std::this_thread::yield();
      if (AreWorkersIdle()) step = 4;
      return;
    case 3: {
      if (g_saverThread.IsRunning()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollSleepMs));
        return;
      }
      win::DWORD code = 0;
      if (!g_saverThread.GetExitCode(&code)) return;
      value = static_cast<int32_t>(code);
      g_saverThread.Close();
      step = 4;
      return;
    }
    case 4:
      PopPhase();
      slot = -1;
      message.clear();
      fileName.clear();
      PostLogMessageKind22(u"");
      step = 5;
      return;
    default: return;
  }
}

int32_t SavingPhase::Serialize(SaveArchive& archive) {
  // The stored form of the message and the file name belongs to the save
  // layer.
  NOT_BUILT_YET("app/SavingPhase::Serialize");
  return GamePhase::Serialize(archive);
}
