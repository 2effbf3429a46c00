#include "game/base/scoped_lock.h"

#include <new>

win::CriticalSection* CreateCriticalSection() { return new (std::nothrow) win::CriticalSection; }

void EnterCriticalSection(win::CriticalSection* section) {
  if (section != nullptr) section->Enter();
}

void LeaveCriticalSection(win::CriticalSection* section) {
  if (section != nullptr) section->Leave();
}

void DeleteCriticalSection(win::CriticalSection* section) { delete section; }

void LockHolder::EnsureSection() {
  if (section_ == nullptr) section_ = CreateCriticalSection();
}

void LockHolder::DestroySection() {
  DeleteCriticalSection(section_);
  section_ = nullptr;
}

void LockHolder::EnterOwner(LockHolder* owner) {
  if (owner != nullptr) EnterCriticalSection(owner->section_);
}

void LockHolder::LeaveOwner(LockHolder* owner) {
  if (owner != nullptr) LeaveCriticalSection(owner->section_);
}
