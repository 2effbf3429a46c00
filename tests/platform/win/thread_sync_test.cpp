#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/win/clock.h"
#include "platform/win/sync.h"
#include "platform/win/thread.h"

namespace {

using namespace win;

std::atomic<int> g_runs{0};

DWORD CountRun(void* param) {
  g_runs.fetch_add(1);
  return static_cast<DWORD>(reinterpret_cast<uintptr_t>(param));
}

TEST(PlatformThread, SuspendedThreadRunsOnResumeAndReportsItsExitCode) {
  g_runs = 0;
  Thread* t = Thread::Create(&CountRun, reinterpret_cast<void*>(42), 16384, true);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->RequestedStackSize(), 16384u);
  DWORD code = 0;
  EXPECT_TRUE(t->GetExitCode(&code));
  EXPECT_EQ(code, STILL_ACTIVE);
  Sleep(10);
  EXPECT_EQ(g_runs.load(), 0);
  EXPECT_EQ(t->Resume(), 1u);
  EXPECT_EQ(t->Wait(INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(t->Resume(), 0u);
  EXPECT_TRUE(t->GetExitCode(&code));
  EXPECT_EQ(code, 42u);
  EXPECT_NE(t->Id(), 0u);
  EXPECT_NE(t->Id(), GetCurrentThreadId());
  Thread::Close(t);
}

TEST(PlatformThread, ClosingANeverResumedThreadDoesNotRunIt) {
  g_runs = 0;
  Thread* t = Thread::Create(&CountRun, nullptr, 0, true);
  Thread::Close(t);
  EXPECT_EQ(g_runs.load(), 0);
}

TEST(PlatformThread, PrioritiesAreRecordedAndCheckedAndNamesCut) {
  Thread* t = Thread::Create(&CountRun, nullptr, 0, true);
  EXPECT_TRUE(t->SetPriority(THREAD_PRIORITY_TIME_CRITICAL));
  EXPECT_EQ(t->GetPriority(), 15);
  EXPECT_FALSE(t->SetPriority(3));
  EXPECT_EQ(t->GetPriority(), 15);
  Thread::Close(t);
  SetCurrentThreadName("QvglFsThread_Hdd_and_more");
  EXPECT_STREQ(GetCurrentThreadName(), "QvglFsThread_Hdd_and_more");
}

TEST(PlatformEvent, AutoResetReleasesOneWaitManualStaysSet) {
  Event autoEvent(false, false);
  EXPECT_EQ(autoEvent.Wait(0), WAIT_TIMEOUT);
  autoEvent.Set();
  EXPECT_EQ(autoEvent.Wait(0), WAIT_OBJECT_0);
  EXPECT_EQ(autoEvent.Wait(0), WAIT_TIMEOUT) << "reset by the wait";

  Event manual(true, true);
  EXPECT_EQ(manual.Wait(0), WAIT_OBJECT_0);
  EXPECT_EQ(manual.Wait(0), WAIT_OBJECT_0);
  manual.Reset();
  EXPECT_EQ(manual.Wait(5), WAIT_TIMEOUT);

  std::thread setter([&] {
    Sleep(5);
    autoEvent.Set();
  });
  EXPECT_EQ(autoEvent.Wait(INFINITE), WAIT_OBJECT_0);
  setter.join();
}

TEST(PlatformMutex, OwnedRecursiveAndTimed) {
  Mutex m;
  EXPECT_FALSE(m.Release()) << "not owned";
  EXPECT_EQ(m.Wait(0), WAIT_OBJECT_0);
  EXPECT_EQ(m.Wait(0), WAIT_OBJECT_0);  // recursive
  DWORD other = 0;
  std::thread t([&] { other = m.Wait(20); });
  t.join();
  EXPECT_EQ(other, WAIT_TIMEOUT);
  EXPECT_TRUE(m.Release());
  EXPECT_TRUE(m.Release());
  std::thread t2([&] {
    other = m.Wait(100);
    m.Release();
  });
  t2.join();
  EXPECT_EQ(other, WAIT_OBJECT_0);
}

TEST(PlatformClock, ManualClockMovesOnlyWhenTold) {
  testing_clock::UseManualClock(true);
  uint64_t a = QueryPerformanceCounter();
  EXPECT_EQ(QueryPerformanceCounter(), a);
  Sleep(60000);  // returns at once, advancing the clock
  EXPECT_EQ(QueryPerformanceCounter() - a, 60000u * 10000u);
  testing_clock::AdvanceMs(5);
  EXPECT_EQ(QueryPerformanceCounter() - a, 60005u * 10000u);
  testing_clock::UseManualClock(false);
  uint64_t b = QueryPerformanceCounter();
  Sleep(2);
  EXPECT_GT(QueryPerformanceCounter(), b);

  SystemTime t{1600, 9, 5, 15, 10, 30, 0, 0};
  testing_clock::SetLocalTime(&t);
  EXPECT_EQ(GetLocalTime().year, 1600);
  testing_clock::SetLocalTime(nullptr);
  EXPECT_GT(GetLocalTime().year, 2000);
}

}  // namespace
