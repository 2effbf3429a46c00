#include "game/base/task_thread.h"

#include <atomic>
#include <mutex>

#include "engine/system/qvgl_system.h"
#include "game/base/game_timing.h"
#include "lib/qwinsys/qd3dapp.h"
#include "platform/win/clock.h"
#include "platform/win/thread.h"

namespace {

constexpr uint64_t kQuitGiveUpMs = 60000;

std::mutex g_taskLockMaking;
std::atomic<engine::QvglLock*> g_taskLock{nullptr};
int32_t g_busy = 0;  // under the task lock

// When the wait for busy work after a quit request began; kept for the rest
// of the run.
std::atomic<bool> g_quitWaitStarted{false};
std::atomic<uint64_t> g_quitWaitStartMs{0};

void AddBusy(int32_t delta) {
  engine::QvglLock* lock = g_taskLock.load();
  if (lock == nullptr) return;
  lock->Enter();
  g_busy += delta;
  lock->Leave();
}

QuitWaitHooks g_hooks;

// No save written, no busy task, no loader thread: the quit may go ahead.
bool BackgroundWorkDone() {
  const bool saving = g_hooks.isSaving != nullptr && g_hooks.isSaving();
  if (saving || GetTaskBusyCount() > 0 || (g_hooks.isLoading != nullptr && g_hooks.isLoading())) return false;
  if (g_hooks.reapLoader != nullptr) g_hooks.reapLoader();
  return true;
}

// True once more than 60 seconds have passed since the first call.
bool QuitWaitExpired() {
  uint64_t now = GetTimeMs();
  bool expected = false;
  if (g_quitWaitStarted.compare_exchange_strong(expected, true)) g_quitWaitStartMs.store(now);
  return now - g_quitWaitStartMs.load() > kQuitGiveUpMs;
}

}  // namespace

void EnsureTaskLock() {
  std::lock_guard<std::mutex> guard(g_taskLockMaking);
  if (g_taskLock.load() != nullptr) return;
  engine::QvglSystem* system = engine::QvglSystem::GetCurrent();
  if (system != nullptr) g_taskLock.store(system->CreateLock());
}

int32_t GetTaskBusyCount() {
  engine::QvglLock* lock = g_taskLock.load();
  if (lock == nullptr) return 0;
  lock->Enter();
  int32_t busy = g_busy;
  lock->Leave();
  return busy;
}

void TaskThread::SetIdle(int32_t value) {
  if (lock_ != nullptr) lock_->Enter();
  idle_ = value;
  if (lock_ != nullptr) lock_->Leave();
}

void TaskThread::Start(Callback callback, const char* name, int reserved, int priority,
                       uint64_t stackSize, bool exempt) {
  if (thread_ != nullptr || lock_ != nullptr) Stop();
  EnsureTaskLock();
  exempt_ = exempt ? 1 : 0;
  idle_ = 1;
  quit_ = 0;
  callback_ = callback;
  engine::QvglSystem* system = engine::QvglSystem::GetCurrent();
  if (system == nullptr) return;
  thread_ = system->CreateThread(&TaskThread::Run, this, stackSize, priority, reserved, name);
  lock_ = system->CreateLock();
}

void TaskThread::Kick() {
  SetIdle(0);
  if (thread_ != nullptr) thread_->Signal();
}

bool TaskThread::IsIdle() {
  if (lock_ != nullptr) lock_->Enter();
  bool idle = idle_ != 0;
  if (lock_ != nullptr) lock_->Leave();
  return idle;
}

void TaskThread::WaitIdle() {
  while (!IsIdle()) win::SwitchToThread();
}

void TaskThread::Stop() {
  if (thread_ != nullptr) {
    WaitIdle();
    if (lock_ != nullptr) lock_->Enter();
    quit_ = 1;
    if (lock_ != nullptr) lock_->Leave();
    thread_->Signal();
    engine::QvglThread::Join(thread_);
    thread_->ReleaseLocked();
    thread_ = nullptr;
  }
  if (lock_ != nullptr) {
    lock_->ReleaseLocked();
    lock_ = nullptr;
  }
}

uint32_t TaskThread::Run(engine::QvglThread* thread, void* userData) {
  auto* task = static_cast<TaskThread*>(userData);
  if (!task->exempt_) AddBusy(1);
  for (;;) {
    if (task->lock_ != nullptr) task->lock_->Enter();
    bool quit = task->quit_ != 0;
    if (task->lock_ != nullptr) task->lock_->Leave();
    if (quit) break;
    AddBusy(1);
    if (task->callback_ != nullptr) task->callback_();
    task->SetIdle(1);
    AddBusy(-1);
    thread->WaitSignal();
  }
  if (!task->exempt_) AddBusy(-1);
  task->SetIdle(1);
  return 0;
}

bool CheckQuit(uint32_t ms) {
  if (ms != 0) win::Sleep(ms);
  if (!qd3dapp::IsQuitRequested()) return false;
  if (BackgroundWorkDone()) return true;
  win::Sleep(8);
  return QuitWaitExpired();
}

void WaitForQuit() {
  if (qd3dapp::GetInstance() != nullptr && g_hooks.resumeRendering != nullptr) g_hooks.resumeRendering();
  for (;;) {
    if (qd3dapp::IsQuitRequested()) {
      if (BackgroundWorkDone() || QuitWaitExpired()) return;
    }
    win::Sleep(33);
  }
}

namespace testing_quit {

void Reset() {
  g_quitWaitStarted.store(false);
  g_quitWaitStartMs.store(0);
}

}  // namespace testing_quit

void SetQuitWaitHooks(const QuitWaitHooks& hooks) { g_hooks = hooks; }
