#pragma once
// The render thread object ("DrawThread") as the application shell sees it:
// the frame hand-over flags, each under its own lock, the counters and the
// frame statistics sections.

#include <cstdint>

#include "platform/win/sync.h"
#include "platform/win/types.h"

class CDrawThread {
 public:
  // The process-wide object, zeroed on first use.
  static CDrawThread& GetInstance();

  // Starts the render thread; false (and no thread) while it cannot run.
  bool Start();
  bool HasThread() const { return thread_ != nullptr; }
  // Created with the thread; the hand-over flags are read under them.
  win::CriticalSection* ReadyLock() { return readyLock_; }
  win::CriticalSection* BusyLock() { return busyLock_; }

  // 1 when the thread has no ready lock yet or its frame-ready flag is clear.
  int32_t IsFrameTaken();
  // Waits (1 ms sleeps and a peek without removal) until the thread is not
  // busy and has no jobs.
  void WaitIdle();
  // Pauses (non-zero) or resumes (0) the thread between frames.
  void SetPaused(int32_t value);
  int32_t Paused() const { return paused_; }

  // Start and end of a frame-statistics section (0 phase step, 1-3 frame
  // sections, 4 music step).
  static void BeginTiming(int32_t section);
  static void EndTiming(int32_t section);
  // The statistics' per-frame update and the pipeline's hook.
  static void UpdateStatistics();

  // Tests: behave as if the render thread ran (its locks exist) or not.
  void SetThreadForTesting(bool present);

  // The hand-over fields.
  int32_t frameReady = 0;
  int32_t busy = 0;
  uint32_t frameCounter = 0;
  win::DWORD gameThreadId = 0;
  win::DWORD renderThreadId = 0;
  int32_t suspended = 0;

 private:
  CDrawThread() = default;
  void* thread_ = nullptr;
  win::CriticalSection* readyLock_ = nullptr;
  win::CriticalSection* busyLock_ = nullptr;
  int32_t paused_ = 0;
};
