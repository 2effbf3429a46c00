#pragma once
// Background work on parked engine threads, and the quit wait.
//
// A TaskThread runs its callback once each time it is kicked and then
// reports itself idle. A process-wide busy counter over the task threads
// lets the quit code wait until background work has stopped, but never
// longer than 60 seconds.

#include <cstdint>

namespace engine {
class QvglThread;
class QvglLock;
}  // namespace engine

class TaskThread {
 public:
  using Callback = void (*)();

  TaskThread() = default;
  ~TaskThread() { Stop(); }
  TaskThread(const TaskThread&) = delete;
  TaskThread& operator=(const TaskThread&) = delete;

  // Creates the engine thread (parked: the callback does not run yet) and
  // the task's own lock. exempt: the thread counts as busy only while its
  // callback runs; otherwise it also counts from its first kick until Stop.
  // reserved is passed on to the engine, which does not use it. A task that
  // runs already is stopped first. Without an engine system no thread is
  // made: kicks then only clear the idle flag.
  void Start(Callback callback, const char* name, int reserved, int priority, uint64_t stackSize,
             bool exempt);
  // Runs the callback once more (a kick during a run makes one more run).
  void Kick();
  bool IsIdle();
  // Yields the processor until the task is idle.
  void WaitIdle();
  // Waits until idle, ends the thread and waits for it; releases the lock.
  void Stop();

  bool HasThread() const { return thread_ != nullptr; }

 private:
  static uint32_t Run(engine::QvglThread* thread, void* userData);
  void SetIdle(int32_t value);

  engine::QvglThread* thread_ = nullptr;
  engine::QvglLock* lock_ = nullptr;
  Callback callback_ = nullptr;
  int32_t idle_ = 1;
  int32_t quit_ = 0;
  int32_t exempt_ = 0;
};

// Creates the process-wide task lock when it is missing (it needs the engine
// system).
void EnsureTaskLock();
// The busy counter over all task threads.
int32_t GetTaskBusyCount();

// For loops of background and modal code: sleeps ms (when not 0), then
// answers whether a requested quit may go ahead: true when nothing is busy
// any more (no save being written, no busy task thread, no loader thread;
// the ended loader thread is then closed), or when more than 60,000 ms have
// passed since this wait began; false when no quit is requested or work is
// still going on (then it sleeps 8 ms).
bool CheckQuit(uint32_t ms);

// The blocking form of the application's run loop: resumes rendering when
// the application exists, waits (33 ms steps) for a quit request, then for
// the same end as CheckQuit.
void WaitForQuit();

// What the quit wait asks of the game above: whether the save dialog's
// thread is writing a save, whether a loader thread runs (and the closing
// of one that ended), and the resumption of rendering before the blocking
// wait. The game hands them down once at start-up; a missing one counts as
// idle (and does nothing).
struct QuitWaitHooks {
  bool (*isSaving)() = nullptr;
  bool (*isLoading)() = nullptr;
  void (*reapLoader)() = nullptr;
  void (*resumeRendering)() = nullptr;
};
void SetQuitWaitHooks(const QuitWaitHooks& hooks);

namespace testing_quit {
// Forgets when the wait for busy work began.
void Reset();
}  // namespace testing_quit
