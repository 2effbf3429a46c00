#pragma once
// Critical-section helpers of the game side: a holder whose section is
// created on demand, and a scoped lock that enters a section for its life.

#include "platform/win/sync.h"

// Plain wrappers of the platform's critical-section operations; each does
// nothing for a null section.
win::CriticalSection* CreateCriticalSection();
void EnterCriticalSection(win::CriticalSection* section);
void LeaveCriticalSection(win::CriticalSection* section);
void DeleteCriticalSection(win::CriticalSection* section);

// Owns at most one critical section, created by EnsureSection and deleted by
// DestroySection (or the destructor).
class LockHolder {
 public:
  LockHolder() = default;
  ~LockHolder() { DestroySection(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  // Creates the section when the holder has none.
  void EnsureSection();
  // Deletes the section; the holder has none afterwards.
  void DestroySection();

  // Enter or leave the section of the holder; nothing when the holder is
  // null or has no section.
  static void EnterOwner(LockHolder* owner);
  static void LeaveOwner(LockHolder* owner);

  win::CriticalSection* Section() const { return section_; }

 private:
  win::CriticalSection* section_ = nullptr;
};

// Enters a section (when not null) for the life of the object.
class ScopedLock {
 public:
  // Holds nothing.
  ScopedLock() = default;
  explicit ScopedLock(win::CriticalSection* section) : section_(section) {
    EnterCriticalSection(section_);
  }
  // The section of the holder as it is now (nothing when it has none).
  explicit ScopedLock(const LockHolder& holder) : ScopedLock(holder.Section()) {}
  // A copy enters the same section once more.
  ScopedLock(const ScopedLock& other) : ScopedLock(other.section_) {}
  ScopedLock& operator=(const ScopedLock&) = delete;
  ~ScopedLock() { LeaveCriticalSection(section_); }

  static ScopedLock ScopedLockEmpty() { return ScopedLock(); }

  win::CriticalSection* Section() const { return section_; }

 private:
  win::CriticalSection* section_ = nullptr;
};
