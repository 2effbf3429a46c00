// The message loop and the frame step: pump the window messages, run the
// platform callbacks, update the phase stack, then one frame: the timed
// update, the per-frame systems and the hand-over to the render thread (or
// the render and present on this thread when there is none).

#include "game/app/main_loop.h"

#include "engine/graphics/qvgl_render_system.h"
#include "engine/system/qvgl_system.h"
#include "game/app/app_services.h"
#include "game/app/game_phase.h"
#include "game/app/game_sound.h"
#include "game/app/ui_image_cache.h"
#include "game/app/zora26app.h"
#include "game/base/task_thread.h"
#include "game/battle/battle_scene.h"
#include "game/data/database/world_view.h"
#include "game/events/event_services.h"
#include "game/map/map_scene.h"
#include "game/render/draw_thread.h"
#include "game/render/fader.h"
#include "game/render/render_pipeline.h"
#include "game/screens/map_hud.h"
#include "game/screens/screen_services.h"
#include "game/ui/widget_toolkit.h"
#include "platform/store/store_client.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/thread.h"
#include "platform/win/window.h"

namespace {

int32_t g_request = -1;
bool g_suspended = false;
int32_t g_gamePaused = 0;

// Update-time statistics: after each sample the sum holds the 29 most
// recent samples (the slot overwritten next is taken out).
struct UpdateTimes {
  float ring[30] = {};
  int32_t position = 0;
  float sum = 0;
  int32_t full = 0;
  int32_t samples = 0;
};
UpdateTimes g_times;

constexpr int32_t E_FAIL_CODE = static_cast<int32_t>(0x80004005u);

bool RenderThreadBusy(CDrawThread& draw) {
  win::CriticalSection* lock = draw.BusyLock();
  if (lock == nullptr) return false;
  win::CriticalSectionGuard g(*lock);
  return draw.busy != 0;
}

void SetFrameReady(CDrawThread& draw, int32_t value) {
  if (win::CriticalSection* lock = draw.ReadyLock()) {
    win::CriticalSectionGuard g(*lock);
    draw.frameReady = value;
  } else {
    draw.frameReady = value;
  }
}

// Sleeps a millisecond and keeps the window from counting as hung.
void KeepAlive() {
  win::Sleep(1);
  win::MSG m;
  win::PeekMessage(&m, nullptr, 0, 0, win::PM_NOREMOVE);
}

void SetSuspendedMarks(int32_t on) {
  MapLayerSuspendMarks(on);
  CDrawThread::GetInstance().suspended = on;
  SetRenderPipelineSuspended(on);
}

}  // namespace

// ---- suspension ----

int32_t GetRenderSuspendRequest() { return g_request; }

int32_t RequestRenderSuspend() {
  if (g_request == -1) {
    g_request = 0;
    return 1;
  }
  return g_request == 0 ? 1 : 0;
}

int32_t RequestRenderResume(int32_t withScene) {
  int32_t wanted = withScene != 0 ? 2 : 1;
  if (g_request == wanted) return 1;
  if (g_request != -1) return 0;
  g_request = wanted;
  return 1;
}

void ClearPendingPauseRequest() {
  if (g_request == 0) g_request = -1;
}

void SuspendRendering() {
  CDrawThread& draw = CDrawThread::GetInstance();
  draw.WaitIdle();
  if (!g_suspended) {
    SetSuspendedMarks(1);
    g_suspended = true;
  }
  draw.SetPaused(1);
}

void ResumeRendering(int32_t restoreScene, int32_t clearMarks) {
  CDrawThread& draw = CDrawThread::GetInstance();
  SetFrameReady(draw, 0);
  draw.WaitIdle();
  draw.SetPaused(0);
  RefreshRenderPipeline();
  if (restoreScene != 0) RenderPipelineSceneRestore();
  if (clearMarks != 0 && RenderPipelineSceneExists()) {
    g_suspended = false;
    SetSuspendedMarks(0);
  }
}

bool IsRenderingSuspended() { return g_suspended; }

void SetSyncRenderRequest(qd3dapp* app, int32_t request) {
  if (app != nullptr) static_cast<zora26app*>(app)->SetSyncRenderRequestValue(request);
}

float GetUpdateTimeSum() { return g_times.sum; }
bool IsUpdateTimeRingFull() { return g_times.full != 0; }
int32_t GetUpdateTimeSampleCount() { return g_times.samples; }

namespace testing_main_loop {
void Reset() {
  g_request = -1;
  g_suspended = false;
  g_times = UpdateTimes();
}
}  // namespace testing_main_loop

// ---- the loop ----

win::WPARAM zora26app::Run() {
  m_bActiveApp = 1;
  currentMessage_ = win::MSG{};
  currentMessage_.message = win::WM_NULL;
  win::PeekMessage(&currentMessage_, nullptr, 0, 0, win::PM_NOREMOVE);
  while (currentMessage_.message != win::WM_QUIT) {
    // An accepted close first runs the shutdown phase, which releases the
    // screen and destroys the window; only then may a finished quit end
    // the loop.
    if (window_ == nullptr && CheckQuit(0)) break;
    Dispatch(&currentMessage_);
    if (IsQuitRequested() && window_ == nullptr) WaitForQuit();
  }
  return currentMessage_.wParam;
}

void zora26app::MessageHook(qd3dapp* base, const win::MSG*) {
  if (qd3dapp::GetInstance() == nullptr || base == nullptr) return;
  auto* app = static_cast<zora26app*>(base);
  app->PumpMessages();
  if (app->minimised_ != 0) {
    win::SwitchToThread();
  } else {
    SoundTurnStep();
    store::SteamAPI_RunCallbacks();
  }
  if (app->currentMessage_.message != win::WM_QUIT) app->IdleFrame();
}

void zora26app::IdleFrame() {
  if (started_ == 0) return;
  MeasureInterval(limiter_.slots, 0);
  uint32_t elapsed = static_cast<uint32_t>(limiter_.slots[0].lastIntervalMs);
  if (elapsed > 200) win::SwitchToThread();
  keepAwake_ += elapsed;
  if (keepAwake_ > 10000) {
    win::SetThreadExecutionState(win::ES_SYSTEM_REQUIRED);
    win::SetThreadExecutionState(win::ES_DISPLAY_REQUIRED);
    keepAwake_ = 0;
  }
  GamePhaseManager::GetInstance().Update();
  if (m_p_sound_manager != nullptr) m_p_sound_manager->Update(elapsed);
  FrameStep();
  ++frameCounter_;
  if (syncRenderRequest_ > 0) {
    SyncRender();
    syncRenderRequest_ = 0;
  }
}

int32_t zora26app::FrameStep() {
  int32_t request = g_request;
  if (request == 0) SuspendRendering();
  else if (request == 1) ResumeRendering(0, 1);
  else if (request == 2) ResumeRendering(1, 1);
  if (request != -1) g_request = -1;

  CDrawThread& draw = CDrawThread::GetInstance();
  if (draw.HasThread()) {
    if (draw.IsFrameTaken() == 0) {
      updateDepth_ = 0;
      MapSceneEndOfFrame();
      return 0;
    }
    TimedUpdate();
    bool c = CanUpdateFrame();
    if (c) {
      MapSceneFrameUpdate();
      while (RenderThreadBusy(draw)) KeepAlive();
      WidgetToolkitFrameStep();
      UpdateSystems();
    }
    if (!RenderThreadBusy(draw)) UiImageCache::FrameStep();
    if (IsStepFrame()) limiter_.Wait();
    MeasureInterval(limiter_.slots, 1);
    if (c) SetFrameReady(draw, 1);
  } else {
    TimedUpdate();
    bool c = CanUpdateFrame();
    if (c) {
      MapSceneFrameUpdate();
      UpdateSystems();
    }
    UiImageCache::FrameStep();
    if (c && !draw.HasThread()) {
      RenderCore(this);
      CDrawThread::BeginTiming(3);
      if (renderSystem_ != nullptr) renderSystem_->Present(nullptr);
      CDrawThread::EndTiming(3);
    }
    if (IsStepFrame()) limiter_.Wait();
    MeasureInterval(limiter_.slots, 1);
  }
  GamePhaseManager::GetInstance().ClearScreenRootChanged();
  updateDepth_ = 0;
  MapSceneEndOfFrame();
  return 0;
}

int32_t zora26app::TimedUpdate() {
  CDrawThread::BeginTiming(1);
  CDrawThread& draw = CDrawThread::GetInstance();
  draw.gameThreadId = win::GetCurrentThreadId();
  engine::QvglSystem* system = engine::QvglSystem::GetCurrent();
  uint64_t start = system != nullptr ? system->GetTicks() : 0;
  if (++updateDepth_ > 1) {
    CDrawThread::EndTiming(1);
    return 0;
  }

  // The timed update body.
  oddFrame_ = (thirtyFrameMode_ != 0 && oddFrame_ == 0) ? 1 : 0;
  UpdateFrameTime();
  int32_t r;
  if (!DisplayDeviceReady()) {
    r = E_FAIL_CODE;
  } else {
    MapRegionAndLayerUpdates();
    g_gamePaused = CanUpdateFrame() ? 0 : 1;
    WidgetToolkitInputStep();
    CommandControllersFrameStep();
    if (IsStepFrame()) CommandControllersSecondStep();
    float seconds = static_cast<float>(limiter_.lastFrameMs) / 1000.0f;
    GetAppFader().Update(seconds);
    if (!CanUpdateFrame()) {
      SceneViewAdvance(seconds);
      r = 1;
    } else {
      WidgetToolkitFrameStep();
      if (TutorialActive()) ClearTutorialStepFlag();
      if (SceneViewActive()) {
        SaveDataFrameStep();
        SceneViewAdvance(static_cast<float>(frameInterval_) / 1000.0f);
        TitleSceneUpdates();
        EventSceneUpdates();
      }
      HudFrameSteps();
      PartPoolFrameStep();
      hudLayoutCache_.FrameStep();
      TitleSceneMenuUpdates();
      WidgetToolkitDrawPreparation();
      GetAppFader().Draw();
      HudLateStep();
      ReleasePartPoolFrameParts();
      hudLayoutCache_.EndOfFrame();
      SceneViewFinalSteps();
      r = 0;
    }
  }
  HudFrameNotification();
  UpdateSound();

  uint64_t ticks = system != nullptr ? system->GetTicks() : 0;
  uint64_t frequency = system != nullptr ? system->TimerFrequency() : 1000;
  float ms = frequency != 0 ? static_cast<float>(static_cast<double>(ticks - start) / static_cast<double>(frequency) *
                                                 1000.0)
                            : 0.0f;
  g_times.ring[g_times.position] = ms;
  g_times.sum += ms;
  ++g_times.samples;
  if (++g_times.position == 30) {
    g_times.position = 0;
    g_times.full = 1;
  }
  g_times.sum -= g_times.ring[g_times.position];
  CDrawThread::EndTiming(1);
  CDrawThread::UpdateStatistics();
  return r;
}

void zora26app::UpdateSystems() {
  PartPoolFrameStep();
  if (hudLayoutCache_.IsReady()) hudLayoutCache_.FrameStep();
  if (frameSystemsReady_ != 1) return;
  MapInputAndCameraSteps();
  RenderPipelineSceneFrameStep();
  RenderPipelineFrameObjects();
  BattleFrameSteps();
  RegionIndexMapStep(1);
  SceneViewFrameStep();
  RenderPipelineSceneLateStep();
  MapObjectsStep();
  RegionIndexMapStep(2);
  RenderPipelineSceneFlipBuffers();
}

void zora26app::SyncRender() {
  CDrawThread& draw = CDrawThread::GetInstance();
  if (!draw.HasThread()) return;
  while (draw.IsFrameTaken() == 0) KeepAlive();
  TimedUpdate();
  SetFrameReady(draw, 1);
  uint32_t counter = draw.frameCounter;
  while (draw.frameCounter == counter) KeepAlive();
  updateDepth_ = 0;
}
