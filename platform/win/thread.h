#pragma once
// Platform threads: created suspended or running with a stack size, a
// recorded priority and an exit code that reads STILL_ACTIVE while the
// thread runs. Threads are never killed: closing a handle waits for the
// thread to end.

#include <cstddef>

#include "platform/win/types.h"

namespace win {

using ThreadProc = DWORD (*)(void* param);

// Windows thread priorities, kept as numbers.
constexpr int THREAD_PRIORITY_IDLE = -15;
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;

class Thread {
 public:
  // Starts proc(param) on a new thread; suspended threads wait for Resume.
  // stackSize 0 takes the default. Null when the thread cannot be made.
  static Thread* Create(ThreadProc proc, void* param, size_t stackSize, bool suspended);

  // Waits for the thread to end (a suspended thread that never ran is let go
  // without running its routine), then frees the handle. Called from the
  // thread itself, the handle is freed when the thread ends.
  static void Close(Thread* thread);

  // Previous suspend count: 1 when this call let the thread run, 0 when it
  // was running already.
  DWORD Resume();
  // WAIT_OBJECT_0 once the thread has ended, WAIT_TIMEOUT otherwise.
  DWORD Wait(DWORD timeoutMs = INFINITE);
  // STILL_ACTIVE while the thread runs (or has not started).
  bool GetExitCode(DWORD* code) const;
  bool SetPriority(int priority);
  int GetPriority() const;
  DWORD Id() const;
  size_t RequestedStackSize() const;
  bool IsSuspended() const;

  struct State;

 private:
  explicit Thread(State* state) : state_(state) {}
  ~Thread() = default;
  State* state_;
};

// Id of the calling thread (never 0).
DWORD GetCurrentThreadId();

// Gives the debugger and the system a name for the calling thread; the
// system name is cut to 15 characters, the full name is kept.
void SetCurrentThreadName(const char* name);
// The full name given to the calling thread, "" when none.
const char* GetCurrentThreadName();

// Yields the rest of the time slice.
void SwitchToThread();

}  // namespace win
