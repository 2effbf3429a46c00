#pragma once
// A thin wrapper of one platform thread: started suspended at normal
// priority, then resumed by the owner. Closing the wrapper waits for the
// thread to end; threads are never killed (a suspended thread that never ran
// is let go without running).

#include <cstdint>

#include "platform/win/thread.h"

class ThreadHandle {
 public:
  ThreadHandle() = default;
  ~ThreadHandle() { Close(); }
  ThreadHandle(const ThreadHandle&) = delete;
  ThreadHandle& operator=(const ThreadHandle&) = delete;

  // Closes an earlier thread first (waiting for it to end), then creates the
  // thread suspended with the default stack. False (id 0) when it cannot be
  // created. A failure to set normal priority is logged ("Thread Priority Set
  // Failed!!") and the start still succeeds. The routine runs after Resume.
  bool StartThreadWithPriority(win::ThreadProc start, void* parameter);

  // The previous suspend count, or -1 without a thread.
  int32_t Resume();
  // Waits for the thread to end and forgets it; nothing without a thread.
  void Close();

  bool GetExitCode(win::DWORD* out) const;
  // True while the exit code reads STILL_ACTIVE (also before Resume).
  bool IsRunning() const;
  bool SetPriority(int priority);

  uint32_t Id() const { return id_; }
  win::Thread* Handle() const { return handle_; }

 private:
  win::Thread* handle_ = nullptr;
  uint32_t id_ = 0;
};
