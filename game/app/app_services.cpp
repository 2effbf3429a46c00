#include "game/app/app_services.h"

#include "game/app/zora26app.h"
#include "game/base/task_thread.h"
#include "platform/core/not_built_yet.h"

namespace {
int32_t g_bootSuccess = 0;
int32_t g_bootBusy = 0;

void BootRoutine() {
  zora26app* app = static_cast<zora26app*>(qd3dapp::GetInstance());
  g_bootSuccess = (app == nullptr || app->InitFaderAndScenes() != 0) ? 1 : 0;
  g_bootBusy = 0;
}
}  // namespace

int32_t RenderCore(zora26app* app) {
  NOT_BUILT_YET("app/RenderCore");
  return app != nullptr ? app->Render() : 0;
}

int32_t RunBootScreen() {
  // The boot screen's window is not built yet: its task runs the routine
  // and start-up waits for it, as the window's loop would.
  NOT_BUILT_YET("app/RunBootScreen");
  TaskThread task;
  g_bootSuccess = 0;
  g_bootBusy = 1;
  task.Start(&BootRoutine, nullptr, 0, 3, 65536, false);
  task.Kick();
  if (!task.HasThread()) BootRoutine();
  task.WaitIdle();
  task.Stop();
  return g_bootSuccess;
}

void PrepareMoviePlayerState() { NOT_BUILT_YET("app/MoviePlayer::Prepare"); }
void PrepareClickEffectState() { NOT_BUILT_YET("app/ClickEffect::Prepare"); }
int32_t RunStorePage() {
  NOT_BUILT_YET("app/RunStorePage");
  return 1;
}
void RegisterUserFaceImages() { NOT_BUILT_YET("app/RegisterUserFaceImages"); }
void PlayMovie(int32_t, int32_t) { NOT_BUILT_YET("app/PlayMovie"); }
void SetClickEffectEnabled(int32_t) { NOT_BUILT_YET("app/ClickEffect::SetEnabled"); }
bool AppStatePartClear() {
  NOT_BUILT_YET("app/zora26app::StatePart");
  return false;
}
int32_t AppFrameElapsedTime() {
  NOT_BUILT_YET("app/zora26app::FrameElapsedTime");
  return 0;
}
