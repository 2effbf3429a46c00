#include "game/base/worker_thread.h"

#include <atomic>
#include <new>

#include "game/base/log_file.h"
#include "platform/win/thread.h"

namespace {

std::atomic<testing_worker::SaveJobHook> g_saveJobHook{nullptr};

// Keys 0 and 1: finish writing the save record; a negative result becomes
// the last save error for the save screens.
SaveJobHandlers g_saveHandlers;

void RunSaveJob(int32_t key, void* data) {
  testing_worker::SaveJobHook hook = g_saveJobHook.load();
  int32_t result = 0;
  if (hook != nullptr) {
    result = hook(key, data);
  } else if (g_saveHandlers.finishSave != nullptr) {
    result = g_saveHandlers.finishSave(data);
  }
  if (result < 0 && g_saveHandlers.storeSaveError != nullptr) g_saveHandlers.storeSaveError(result);
}

}  // namespace

WorkerThread& WorkerThread::GetInstance() {
  static WorkerThread* worker = new WorkerThread;  // stopped by Shutdown, never destroyed
  return *worker;
}

void WorkerThread::PassLockHolder() {
  LockHolder::EnterOwner(&holder_);
  LockHolder::LeaveOwner(&holder_);
}

bool WorkerThread::LockJobs(win::DWORD timeoutMs) {
  return jobMutex_ == nullptr || jobMutex_->Wait(timeoutMs) == win::WAIT_OBJECT_0;
}

void WorkerThread::UnlockJobs() {
  if (jobMutex_ != nullptr) jobMutex_->Release();
}

void WorkerThread::Init() {
  if (running_) return;
  running_ = 1;
  wake_ = new win::Event(false, false);
  threadMutex_ = new win::Mutex(false);
  jobMutex_ = new win::Mutex(false);
  quit_ = 0;
  holder_.EnsureSection();
  if (!thread_.StartThreadWithPriority(&WorkerThread::Run, this)) {
    WriteLog(nullptr, "WorkerThread() create failed.");
  }
  thread_.Resume();
}

void WorkerThread::AddJob(int32_t key, void* data) {
  LockJobs(win::INFINITE);
  jobs_.emplace(key, data);  // a queued job with the same key stays
  UnlockJobs();
  PassLockHolder();
  if (wake_ != nullptr) wake_->Set();
}

bool WorkerThread::WaitJob(int32_t key) {
  for (;;) {
    if (LockJobs(100)) {
      bool queued = jobs_.count(key) != 0;
      UnlockJobs();
      if (!queued) return true;
    }
    win::SwitchToThread();
  }
}

void WorkerThread::RequestQuit() {
  PassLockHolder();
  std::atomic_ref<int32_t>(quit_).store(1);
  if (wake_ != nullptr) wake_->Set();
}

void WorkerThread::Resume() { thread_.Resume(); }

void WorkerThread::Shutdown() {
  if (!running_) return;
  // The running job finishes first.
  LockJobs(win::INFINITE);
  UnlockJobs();
  PassLockHolder();
  std::atomic_ref<int32_t>(quit_).store(1);
  if (wake_ != nullptr) wake_->Set();
  thread_.Resume();
  // The loop holds the thread mutex while it runs.
  threadMutex_->Wait(win::INFINITE);
  threadMutex_->Release();
  for (int i = 0; i < 100; ++i) win::SwitchToThread();
  thread_.Close();  // waits for the thread to end; it is never killed
  delete wake_;
  delete threadMutex_;
  delete jobMutex_;
  wake_ = nullptr;
  threadMutex_ = nullptr;
  jobMutex_ = nullptr;
  holder_.DestroySection();
  jobs_.clear();
  running_ = 0;
}

win::DWORD WorkerThread::Run(void* param) {
  static_cast<WorkerThread*>(param)->Loop();
  return 0;
}

void WorkerThread::Loop() {
  threadMutex_->Wait(win::INFINITE);
  for (;;) {
    PassLockHolder();
    if (std::atomic_ref<int32_t>(quit_).load() != 0) break;
    wake_->Wait(win::INFINITE);
    for (;;) {
      LockJobs(win::INFINITE);
      if (jobs_.empty()) {
        UnlockJobs();
        break;
      }
      auto first = jobs_.begin();
      int32_t key = first->first;
      void* data = first->second;
      jobs_.erase(first);
      if (key == 0 || key == 1) RunSaveJob(key, data);
      UnlockJobs();
    }
    // The event is not reset here: a job added after the queue was found
    // empty has signalled it, and must wake the next turn.
    PassLockHolder();
  }
  threadMutex_->Release();
}

namespace testing_worker {

void SetSaveJobHook(SaveJobHook hook) { g_saveJobHook.store(hook); }

}  // namespace testing_worker

void SetSaveJobHandlers(const SaveJobHandlers& handlers) { g_saveHandlers = handlers; }
