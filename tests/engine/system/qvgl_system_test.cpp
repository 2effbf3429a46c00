#include "engine/system/qvgl_system.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/clock.h"
#include "platform/win/thread.h"

namespace {

using engine::QvglSystem;
using engine::QvglSystemParams;
using engine::QvglThread;

constexpr uint64_t kBlock = 2u << 20;

// Each test makes its own system in its own block and releases it.
class SystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    block_.resize(kBlock);
    QvglSystemParams params{};
    params.fs.flags = 0;  // no file system
    system_ = QvglSystem::Create(block_.data(), block_.size(), &params);
    ASSERT_NE(system_, nullptr);
  }
  void TearDown() override {
    if (system_ != nullptr) {
      while (system_->ReleaseLocked() > 0) {
      }
    }
    ASSERT_EQ(QvglSystem::GetCurrent(), nullptr);
  }
  std::vector<char> block_;
  QvglSystem* system_ = nullptr;
};

TEST_F(SystemTest, LivesAtTheEndOfTheBlockAndSharesItsRestAsAHeap) {
  char* self = reinterpret_cast<char*>(system_);
  EXPECT_GE(self, block_.data());
  EXPECT_LE(self + sizeof(QvglSystem), block_.data() + block_.size());
  EXPECT_GT(self + sizeof(QvglSystem) + 64, block_.data() + block_.size());
  EXPECT_EQ(system_->RefCount(), 1);
  EXPECT_EQ(system_->FileSystem(), nullptr);
  engine::AllocatorInterface* heap = system_->Allocator();
  ASSERT_NE(heap, nullptr);
  EXPECT_TRUE(heap->IsThreadSafe());
  EXPECT_GT(heap->Capacity(), kBlock - sizeof(QvglSystem) - 256);
  void* p = heap->Alloc(100, nullptr);
  EXPECT_TRUE(heap->Contains(p));
  heap->Free(p);
}

TEST_F(SystemTest, SecondCreateSharesTheSystem) {
  std::vector<char> other(kBlock);
  QvglSystem* again = QvglSystem::Create(other.data(), other.size(), nullptr);
  EXPECT_EQ(again, system_);
  EXPECT_EQ(system_->RefCount(), 2);
  EXPECT_EQ(system_->ReleaseLocked(), 1);
  EXPECT_EQ(QvglSystem::GetCurrent(), system_);
}

TEST(QvglSystemCreate, RefusesABlockNoLargerThanTheRecord) {
  std::vector<char> tiny(sizeof(QvglSystem));
  EXPECT_EQ(QvglSystem::Create(tiny.data(), tiny.size(), nullptr), nullptr);
  EXPECT_EQ(QvglSystem::GetCurrent(), nullptr);
}

TEST_F(SystemTest, TicksAdvanceAtTheReportedFrequency) {
  EXPECT_TRUE(system_->UsesPerformanceCounter());
  EXPECT_EQ(system_->TimerFrequency(), 10'000'000u);
  uint64_t a = system_->GetTicks();
  win::Sleep(2);
  EXPECT_GT(system_->GetTicks(), a);
}

TEST_F(SystemTest, LocksCountAndDieAtZero) {
  engine::QvglLock* lock = system_->CreateLock();
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->RefCount(), 1);
  uint64_t used = system_->Allocator()->UsedBytes();
  EXPECT_GT(used, 0u);
  lock->Enter();
  lock->Enter();  // recursive
  lock->Leave();
  lock->Leave();
  EXPECT_EQ(lock->AddRefLocked(), 2);
  EXPECT_EQ(lock->ReleaseLocked(), 1);
  EXPECT_EQ(lock->ReleaseLocked(), 0);
  EXPECT_LT(system_->Allocator()->UsedBytes(), used);
}

struct Probe {
  std::atomic<int> runs{0};
  std::string name;
  uint32_t code = 0;
};

uint32_t ProbeEntry(QvglThread* self, void* data) {
  auto* probe = static_cast<Probe*>(data);
  probe->name = win::GetCurrentThreadName();
  probe->runs.fetch_add(1);
  (void)self;
  return probe->code;
}

TEST_F(SystemTest, ThreadRunsOnlyAfterItsFirstSignal) {
  Probe probe;
  probe.code = 77;
  QvglThread* t = system_->CreateThread(&ProbeEntry, &probe, 65536, 3, 0, "SomeQuiteLongThreadName");
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t->Name(), "SomeQuiteLongThreadName");
  EXPECT_EQ(t->Handle()->RequestedStackSize(), 65536u);
  win::Sleep(20);
  EXPECT_EQ(probe.runs.load(), 0) << "parked until signalled";
  EXPECT_EQ(t->Handle()->Wait(0), win::WAIT_TIMEOUT);
  t->Signal();
  EXPECT_EQ(QvglThread::Join(t), 77u);
  EXPECT_EQ(probe.runs.load(), 1);
  EXPECT_EQ(probe.name, "SomeQuiteLongThreadName") << "the whole name is kept";
  EXPECT_EQ(t->ReleaseLocked(), 0);
}

TEST_F(SystemTest, ThreadPrioritiesFollowTheIndexTable) {
  struct Case {
    int index, priority;
  } cases[] = {{0, -15}, {1, -2}, {2, -1}, {3, 0}, {4, 1}, {5, 2}, {6, 15}, {9, 0}};
  for (const Case& c : cases) {
    Probe probe;
    QvglThread* t = system_->CreateThread(&ProbeEntry, &probe, 0, c.index, 0, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->HasName());
    EXPECT_EQ(t->Handle()->GetPriority(), c.priority) << c.index;
    t->Signal();
    QvglThread::Join(t);
    t->ReleaseLocked();
  }
}

TEST_F(SystemTest, CreatorMayDropItsReferenceWhileTheThreadRuns) {
  static std::atomic<bool> release{false};
  release = false;
  auto entry = [](QvglThread*, void*) -> uint32_t {
    while (!release.load()) win::Sleep(1);
    return 0;
  };
  uint64_t before = system_->Allocator()->UsedBytes();
  QvglThread* t = system_->CreateThread(entry, nullptr, 0, 3, 0, "worker");
  ASSERT_NE(t, nullptr);
  t->Signal();
  EXPECT_EQ(t->ReleaseLocked(), 1);  // the thread still holds its own
  release = true;
  // The thread frees its object when it ends.
  for (int i = 0; i < 500 && system_->Allocator()->UsedBytes() != before; ++i) win::Sleep(2);
  EXPECT_EQ(system_->Allocator()->UsedBytes(), before);
}

// Objects that count their deletions.
class Counted : public engine::QvglObject {
 public:
  explicit Counted(int* deletes) : deletes_(deletes) {}
  void Delete() override { ++*deletes_; }

 private:
  int* deletes_;
};
class CountedShared : public engine::QvglSharedObject {
 public:
  explicit CountedShared(int* deletes) : deletes_(deletes) {}
  void Delete() override { ++*deletes_; }

 private:
  int* deletes_;
};

TEST(QvglObject, ReleaseDeletesOnceWhenTheCountReachesZero) {
  int deletes = 0;
  Counted single(&deletes);
  EXPECT_FALSE(single.IsThreadSafe());
  single.AddRef();
  single.AddRef();
  EXPECT_EQ(single.Release(), 1);
  EXPECT_EQ(deletes, 0);
  EXPECT_EQ(single.Release(), 0);
  EXPECT_EQ(deletes, 1);

  int sharedDeletes = 0;
  CountedShared shared(&sharedDeletes);
  EXPECT_TRUE(shared.IsThreadSafe());
  shared.AddRefLocked();
  shared.AddRefLocked();
  engine::QvglObject& base = shared;
  EXPECT_EQ(base.Release(), 1) << "the shared form counts under the global lock";
  EXPECT_EQ(base.Release(), 0);
  EXPECT_EQ(sharedDeletes, 1);
}

TEST_F(SystemTest, AThreadObjectOutlivesItsRoutineWhileItsCreatorHoldsIt) {
  const uint64_t before = system_->Allocator()->UsedBytes();
  Probe probe;
  QvglThread* t = system_->CreateThread(&ProbeEntry, &probe, 0, 3, 0, "keeper");
  ASSERT_NE(t, nullptr);
  t->Signal();
  QvglThread::Join(t);
  // The routine has dropped its own reference: the creator's is the last.
  for (int i = 0; i < 500 && t->RefCount() != 1; ++i) win::Sleep(1);
  EXPECT_EQ(t->RefCount(), 1);
  EXPECT_STREQ(t->Name(), "keeper");
  EXPECT_GT(system_->Allocator()->UsedBytes(), before);
  EXPECT_EQ(t->ReleaseLocked(), 0);
  EXPECT_EQ(system_->Allocator()->UsedBytes(), before) << "deleted once, every block back";
}

TEST(EngineFlags, HoldTheWord) {
  engine::SetEngineFlags(0xC30FBE01);
  EXPECT_EQ(engine::GetEngineFlags(), 0xC30FBE01u);
  engine::SetEngineFlags(0);
}

}  // namespace
