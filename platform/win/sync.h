#pragma once
// Critical sections, events and mutexes with the platform's semantics:
// critical sections and mutexes are recursive and owned by a thread;
// events are auto- or manual-reset; waits take milliseconds.

#include <condition_variable>
#include <mutex>

#include "platform/win/types.h"

namespace win {

// A recursive lock, entered and left by the same thread.
class CriticalSection {
 public:
  CriticalSection() = default;
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;

  void Enter() { mutex_.lock(); }
  bool TryEnter() { return mutex_.try_lock(); }
  void Leave() { mutex_.unlock(); }

 private:
  std::recursive_mutex mutex_;
};

// Enters a critical section for the life of the guard.
class CriticalSectionGuard {
 public:
  explicit CriticalSectionGuard(CriticalSection& cs) : cs_(cs) { cs_.Enter(); }
  ~CriticalSectionGuard() { cs_.Leave(); }
  CriticalSectionGuard(const CriticalSectionGuard&) = delete;
  CriticalSectionGuard& operator=(const CriticalSectionGuard&) = delete;

 private:
  CriticalSection& cs_;
};

// An event object. An auto-reset event releases one waiter and resets
// itself; a manual-reset event stays set until Reset.
class Event {
 public:
  Event(bool manualReset, bool initiallySet)
      : manual_(manualReset), set_(initiallySet) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void Set();
  void Reset();
  // WAIT_OBJECT_0 when the event was (or became) set, WAIT_TIMEOUT after
  // timeoutMs milliseconds (INFINITE waits without limit).
  DWORD Wait(DWORD timeoutMs = INFINITE);
  bool IsSet();

 private:
  std::mutex lock_;
  std::condition_variable cond_;
  bool manual_;
  bool set_;
};

// A mutex object: owned by the thread that acquired it, recursive, with a
// timed wait. Releasing a mutex the caller does not own fails.
class Mutex {
 public:
  explicit Mutex(bool initiallyOwned = false);
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  DWORD Wait(DWORD timeoutMs = INFINITE);
  bool Release();

 private:
  std::mutex lock_;
  std::condition_variable cond_;
  DWORD owner_ = 0;  // thread id, 0 = free
  unsigned depth_ = 0;
};

}  // namespace win
