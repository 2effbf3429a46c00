#include "game/base/scoped_lock.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// True when a thread other than the caller can enter the section now.
bool FreeForOthers(win::CriticalSection* section) {
  bool entered = false;
  std::thread other([&] {
    entered = section->TryEnter();
    if (entered) section->Leave();
  });
  other.join();
  return entered;
}

TEST(LockHolderTest, SectionIsCreatedOnceAndDestroyed) {
  LockHolder holder;
  EXPECT_EQ(holder.Section(), nullptr);
  holder.EnsureSection();
  win::CriticalSection* first = holder.Section();
  ASSERT_NE(first, nullptr);
  holder.EnsureSection();
  EXPECT_EQ(holder.Section(), first);
  holder.DestroySection();
  EXPECT_EQ(holder.Section(), nullptr);
  holder.DestroySection();  // nothing left to delete
}

TEST(LockHolderTest, EnterAndLeaveOwner) {
  LockHolder holder;
  LockHolder::EnterOwner(&holder);  // no section: nothing happens
  LockHolder::LeaveOwner(&holder);
  LockHolder::EnterOwner(nullptr);
  LockHolder::LeaveOwner(nullptr);

  holder.EnsureSection();
  LockHolder::EnterOwner(&holder);
  EXPECT_FALSE(FreeForOthers(holder.Section()));
  LockHolder::LeaveOwner(&holder);
  EXPECT_TRUE(FreeForOthers(holder.Section()));
}

TEST(ScopedLockTest, HoldsItsSectionForItsLife) {
  LockHolder holder;
  holder.EnsureSection();
  {
    ScopedLock lock(holder);
    EXPECT_EQ(lock.Section(), holder.Section());
    EXPECT_FALSE(FreeForOthers(holder.Section()));
    {
      ScopedLock copy(lock);  // enters the same section again
      EXPECT_EQ(copy.Section(), holder.Section());
    }
    EXPECT_FALSE(FreeForOthers(holder.Section()));  // still held once
  }
  EXPECT_TRUE(FreeForOthers(holder.Section()));
}

TEST(ScopedLockTest, EmptyLocksHoldNothing) {
  ScopedLock empty = ScopedLock::ScopedLockEmpty();
  EXPECT_EQ(empty.Section(), nullptr);
  LockHolder holder;  // without a section
  ScopedLock none(holder);
  EXPECT_EQ(none.Section(), nullptr);
  ScopedLock copy(none);
  EXPECT_EQ(copy.Section(), nullptr);
}

}  // namespace
