#pragma once
// The one process-wide worker thread: it works through a keyed queue of
// jobs, lowest key first. Keys 0 and 1 are save jobs whose data is a pending
// save record: the worker finishes writing the save and stores a negative
// result as the last save error. Jobs of other keys are removed without
// action. A job runs while holding the job mutex, so adding and waiting
// block during a save write.

#include <cstdint>
#include <map>

#include "game/base/scoped_lock.h"
#include "game/base/thread_handle.h"
#include "platform/win/sync.h"

class WorkerThread {
 public:
  static WorkerThread& GetInstance();

  // Creates the event and the mutexes and starts the thread (its failure is
  // logged as "WorkerThread() create failed."; jobs then stay queued).
  void Init();
  // Queues data under key unless a job with that key is queued already (the
  // new one is then dropped), and wakes the worker.
  void AddJob(int32_t key, void* data);
  // Returns true once no job with that key is queued or running; waits at
  // most 100 ms for the job mutex per attempt and yields between attempts.
  bool WaitJob(int32_t key);
  // Asks the loop to end at its next turn.
  void RequestQuit();
  void Resume();
  // Lets the running job finish, ends the loop, waits for the thread, then
  // frees the event, the mutexes and the queued jobs. Nothing when not
  // running.
  void Shutdown();

  bool IsRunning() const { return running_ != 0; }

  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

 private:
  WorkerThread() = default;
  ~WorkerThread() = default;

  static win::DWORD Run(void* param);
  void Loop();
  void PassLockHolder();
  bool LockJobs(win::DWORD timeoutMs);
  void UnlockJobs();

  int32_t running_ = 0;
  std::map<int32_t, void*> jobs_;
  int32_t quit_ = 0;
  LockHolder holder_;
  ThreadHandle thread_;
  win::Event* wake_ = nullptr;
  win::Mutex* threadMutex_ = nullptr;
  win::Mutex* jobMutex_ = nullptr;
};

// The save write-out of jobs 0 and 1 belongs to the save layer above: it
// finishes writing the pending save record and keeps a negative result as
// the last save error. The save layer hands both down once at start-up;
// without them such a job is removed without action.
struct SaveJobHandlers {
  int32_t (*finishSave)(void* record) = nullptr;
  void (*storeSaveError)(int32_t code) = nullptr;
};
void SetSaveJobHandlers(const SaveJobHandlers& handlers);

namespace testing_worker {
// Runs instead of the save write-out for jobs 0 and 1 (null restores it); a
// negative result is still stored as the last save error.
using SaveJobHook = int32_t (*)(int32_t key, void* data);
void SetSaveJobHook(SaveJobHook hook);
}  // namespace testing_worker
