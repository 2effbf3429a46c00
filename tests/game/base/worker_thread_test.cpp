#include "game/base/worker_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "game/base/game_arena.h"
#include "game/data/database/world_database.h"
#include "platform/win/clock.h"

namespace {

struct Ran {
  int32_t key;
  void* data;
};

std::mutex g_lock;
std::vector<Ran> g_ran;
int g_a, g_b, g_c, g_d;

int32_t Record(int32_t key, void* data) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_ran.push_back({key, data});
  return 0;
}

// Job 0 queues more jobs from inside its run, while the worker holds the job
// mutex: job 1 twice (the second must be dropped) and a job of another key.
int32_t QueueMoreFromJob0(int32_t key, void* data) {
  if (key == 0) {
    WorkerThread& worker = WorkerThread::GetInstance();
    worker.AddJob(1, &g_b);
    worker.AddJob(1, &g_c);
    worker.AddJob(5, &g_d);
  }
  return Record(key, data);
}

std::atomic<bool> g_slowDone{false};
int32_t SlowJob(int32_t key, void* data) {
  win::Sleep(30);
  g_slowDone = true;
  return Record(key, data);
}

std::vector<Ran> TakeRan() {
  std::lock_guard<std::mutex> guard(g_lock);
  std::vector<Ran> out;
  out.swap(g_ran);
  return out;
}

class WorkerThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TakeRan();
    WorkerThread::GetInstance().Init();
  }
  void TearDown() override {
    WorkerThread::GetInstance().Shutdown();
    testing_worker::SetSaveJobHook(nullptr);
  }
};

TEST_F(WorkerThreadTest, DuplicateKeysAreDroppedAndOtherKeysSkipped) {
  testing_worker::SetSaveJobHook(&QueueMoreFromJob0);
  WorkerThread& worker = WorkerThread::GetInstance();
  worker.AddJob(0, &g_a);
  EXPECT_TRUE(worker.WaitJob(0));
  EXPECT_TRUE(worker.WaitJob(1));
  EXPECT_TRUE(worker.WaitJob(5));
  std::vector<Ran> ran = TakeRan();
  ASSERT_EQ(ran.size(), 2u);  // key 5 is removed without running
  EXPECT_EQ(ran[0].key, 0);
  EXPECT_EQ(ran[0].data, &g_a);
  EXPECT_EQ(ran[1].key, 1);
  EXPECT_EQ(ran[1].data, &g_b);  // the queued job stays, the new one is dropped
}

TEST_F(WorkerThreadTest, WaitJobReturnsAfterTheJobHasRun) {
  testing_worker::SetSaveJobHook(&SlowJob);
  g_slowDone = false;
  WorkerThread& worker = WorkerThread::GetInstance();
  worker.AddJob(1, &g_a);
  EXPECT_TRUE(worker.WaitJob(1));
  EXPECT_TRUE(g_slowDone.load());
  EXPECT_TRUE(worker.WaitJob(0));  // nothing queued under that key
}

TEST_F(WorkerThreadTest, AFailedSaveBecomesTheLastSaveError) {
  // Without a hook the save write-out runs; a job without a save context
  // fails (-300), which becomes the database's last save error.
  InitArena();
  CWorldDatabase::CreateInstance();
  CWorldDatabase* world = GetWorldDatabase();
  ASSERT_NE(world, nullptr);
  world->errorReportCode = 0;
  WorkerThread& worker = WorkerThread::GetInstance();
  worker.AddJob(0, nullptr);
  EXPECT_TRUE(worker.WaitJob(0));
  EXPECT_EQ(world->errorReportCode, -300);
  world->errorReportCode = 0;
}

TEST_F(WorkerThreadTest, ShutdownEndsTheLoopAndCanStartAgain) {
  WorkerThread& worker = WorkerThread::GetInstance();
  EXPECT_TRUE(worker.IsRunning());
  worker.RequestQuit();
  worker.Resume();
  worker.Shutdown();
  EXPECT_FALSE(worker.IsRunning());
  worker.Shutdown();  // nothing when not running

  testing_worker::SetSaveJobHook(&Record);
  worker.Init();
  worker.AddJob(1, &g_d);
  EXPECT_TRUE(worker.WaitJob(1));
  std::vector<Ran> ran = TakeRan();
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0].data, &g_d);
}

}  // namespace
