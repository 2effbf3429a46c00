#include "game/base/thread_handle.h"

#include "game/base/log_file.h"

bool ThreadHandle::StartThreadWithPriority(win::ThreadProc start, void* parameter) {
  Close();
  handle_ = win::Thread::Create(start, parameter, 0, true);
  if (handle_ == nullptr) {
    id_ = 0;
    return false;
  }
  id_ = handle_->Id();
  if (!handle_->SetPriority(win::THREAD_PRIORITY_NORMAL)) {
    WriteLog(nullptr, "Thread Priority Set Failed!!\n");
  }
  return true;
}

int32_t ThreadHandle::Resume() {
  if (handle_ == nullptr || id_ == 0) return -1;
  return static_cast<int32_t>(handle_->Resume());
}

void ThreadHandle::Close() {
  if (handle_ == nullptr) return;
  win::Thread::Close(handle_);
  handle_ = nullptr;
  id_ = 0;
}

bool ThreadHandle::GetExitCode(win::DWORD* out) const {
  if (handle_ == nullptr) return false;
  return handle_->GetExitCode(out);
}

bool ThreadHandle::IsRunning() const {
  win::DWORD code = 0;
  return GetExitCode(&code) && code == win::STILL_ACTIVE;
}

bool ThreadHandle::SetPriority(int priority) {
  if (handle_ == nullptr || id_ == 0) return false;
  return handle_->SetPriority(priority);
}
