#include "engine/system/locked_heap_pool.h"

#include "engine/system/qvgl_system.h"
#include "platform/win/sync.h"

namespace engine {

win::CriticalSection& AllocatorCriticalSection() {
  static win::CriticalSection* section = new win::CriticalSection;
  return *section;
}

namespace {
struct Guard {
  explicit Guard(win::CriticalSection* s) : s_(s) { s_->Enter(); }
  ~Guard() { s_->Leave(); }
  win::CriticalSection* s_;
};
}  // namespace

#define LOCKED(expr)       \
  Guard guard(Section()); \
  return expr

uint64_t LockingPoolBase::LargestFreeBlock() { LOCKED(pool_.LargestFreeBlock()); }
uint64_t LockingPoolBase::UsedBytesWithTag(uint32_t tag) { LOCKED(pool_.UsedBytesWithTag(tag)); }
uint64_t LockingPoolBase::UsedBytes() { LOCKED(pool_.UsedBytes()); }
uint64_t LockingPoolBase::Capacity() { LOCKED(pool_.Capacity()); }
void* LockingPoolBase::Alloc(uint64_t size, const AllocInfo* info) { LOCKED(pool_.Alloc(size, info)); }
void* LockingPoolBase::AllocZeroed(uint64_t size, const AllocInfo* info) { LOCKED(pool_.AllocZeroed(size, info)); }
void* LockingPoolBase::AllocAligned(uint64_t size, uint64_t align, const AllocInfo* info) {
  LOCKED(pool_.AllocAligned(size, align, info));
}
void* LockingPoolBase::AllocAlignedZeroed(uint64_t size, uint64_t align, const AllocInfo* info) {
  LOCKED(pool_.AllocAlignedZeroed(size, align, info));
}
void* LockingPoolBase::Realloc(void* ptr, uint64_t size, const AllocInfo* info) {
  LOCKED(pool_.Realloc(ptr, size, info));
}
void* LockingPoolBase::ReallocAligned(void* ptr, uint64_t size, uint64_t align, const AllocInfo* info) {
  LOCKED(pool_.ReallocAligned(ptr, size, align, info));
}
void LockingPoolBase::Free(void* ptr) { LOCKED(pool_.Free(ptr)); }
uint32_t LockingPoolBase::UsedBlockCount() { LOCKED(pool_.UsedBlockCount()); }
uint64_t LockingPoolBase::PeakUsedBytes() { LOCKED(pool_.PeakUsedBytes()); }
void LockingPoolBase::ResetPeak() { LOCKED(pool_.ResetPeak()); }
uint64_t LockingPoolBase::BlockSize(const void* ptr) { LOCKED(pool_.BlockSize(ptr)); }
AllocInfo* LockingPoolBase::BlockInfo(const void* ptr) { LOCKED(pool_.BlockInfo(ptr)); }

#undef LOCKED

void LockingPoolBase::Init(void* base, uint64_t size, int granularityShift, int listShift, int listCount) {
  Guard guard(Section());
  pool_.Init(base, size, granularityShift, listShift, listCount);
}

void LockedHeapPool::Reset() {
  Guard guard(Section());
  pool_.Reset();
}

void LockedHeapPool::Clear() {
  Guard guard(Section());
  pool_.Detach();
}

win::CriticalSection* LockedHeapPool::Section() { return &AllocatorCriticalSection(); }

SharedLockHeapPool::SharedLockHeapPool(QvglLock* lock) : lock_(lock) {
  if (lock_ != nullptr) lock_->AddRefLocked();
}

SharedLockHeapPool::~SharedLockHeapPool() {
  if (lock_ != nullptr) lock_->ReleaseLocked();
}

win::CriticalSection* SharedLockHeapPool::Section() {
  // Without a lock object the pool falls back to the allocator lock rather
  // than running unguarded.
  return lock_ != nullptr ? &lock_->Section() : &AllocatorCriticalSection();
}

}  // namespace engine
