#include "game/base/thread_handle.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/win/clock.h"
#include "platform/win/sync.h"

namespace {

struct Job {
  std::atomic<int> runs{0};
  win::Event release{true, false};
  win::DWORD code = 7;
};

win::DWORD RunJob(void* param) {
  auto* job = static_cast<Job*>(param);
  job->release.Wait();
  job->runs.fetch_add(1);
  return job->code;
}

TEST(ThreadHandleTest, StartsSuspendedAndRunsAfterResume) {
  Job job;
  job.release.Set();
  ThreadHandle thread;
  EXPECT_EQ(thread.Resume(), -1);  // no thread yet
  EXPECT_FALSE(thread.SetPriority(win::THREAD_PRIORITY_HIGHEST));
  win::DWORD code = 0;
  EXPECT_FALSE(thread.GetExitCode(&code));

  ASSERT_TRUE(thread.StartThreadWithPriority(&RunJob, &job));
  EXPECT_NE(thread.Id(), 0u);
  EXPECT_EQ(thread.Handle()->GetPriority(), win::THREAD_PRIORITY_NORMAL);
  EXPECT_TRUE(thread.IsRunning());  // not started reads as still active
  EXPECT_EQ(job.runs.load(), 0);
  EXPECT_TRUE(thread.SetPriority(win::THREAD_PRIORITY_HIGHEST));
  EXPECT_EQ(thread.Resume(), 1);
  EXPECT_EQ(thread.Resume(), 0);
  thread.Handle()->Wait();
  EXPECT_FALSE(thread.IsRunning());
  ASSERT_TRUE(thread.GetExitCode(&code));
  EXPECT_EQ(code, 7u);
  EXPECT_EQ(job.runs.load(), 1);
  thread.Close();
  EXPECT_EQ(thread.Id(), 0u);
  EXPECT_EQ(thread.Handle(), nullptr);
  thread.Close();  // nothing left
}

TEST(ThreadHandleTest, CloseLetsANeverResumedThreadGo) {
  Job job;
  job.release.Set();
  {
    ThreadHandle thread;
    ASSERT_TRUE(thread.StartThreadWithPriority(&RunJob, &job));
  }  // destroyed without Resume
  EXPECT_EQ(job.runs.load(), 0);
}

TEST(ThreadHandleTest, RestartWaitsForTheEarlierThread) {
  Job first;
  first.code = 1;
  Job second;
  second.code = 2;
  second.release.Set();
  ThreadHandle thread;
  ASSERT_TRUE(thread.StartThreadWithPriority(&RunJob, &first));
  thread.Resume();
  // The earlier thread is still running; release it a little later from
  // another thread: the restart must wait for it, never cut it short.
  ThreadHandle releaser;
  ASSERT_TRUE(releaser.StartThreadWithPriority(
      [](void* p) -> win::DWORD {
        win::Sleep(20);
        static_cast<Job*>(p)->release.Set();
        return 0;
      },
      &first));
  releaser.Resume();
  ASSERT_TRUE(thread.StartThreadWithPriority(&RunJob, &second));
  EXPECT_EQ(first.runs.load(), 1);  // finished its work before the restart
  thread.Resume();
  thread.Handle()->Wait();
  win::DWORD code = 0;
  thread.GetExitCode(&code);
  EXPECT_EQ(code, 2u);
}

}  // namespace
