#pragma once
// Allocator adapters that share an engine pool between threads: every
// operation runs inside a lock. All LockedHeapPools share one lock (the
// engine system's allocator lock); a SharedLockHeapPool uses the lock
// object it was given.

#include "engine/system/engine_heap.h"

namespace win {
class CriticalSection;
}

namespace engine {

class QvglLock;

// The allocator lock shared by every LockedHeapPool.
win::CriticalSection& AllocatorCriticalSection();

class LockingPoolBase : public AllocatorInterface {
 public:
  uint64_t LargestFreeBlock() override;
  uint64_t UsedBytesWithTag(uint32_t tag) override;
  uint64_t UsedBytes() override;
  uint64_t Capacity() override;
  void* Alloc(uint64_t size, const AllocInfo* info) override;
  void* AllocZeroed(uint64_t size, const AllocInfo* info) override;
  void* AllocAligned(uint64_t size, uint64_t align, const AllocInfo* info) override;
  void* AllocAlignedZeroed(uint64_t size, uint64_t align, const AllocInfo* info) override;
  void* Realloc(void* ptr, uint64_t size, const AllocInfo* info) override;
  void* ReallocAligned(void* ptr, uint64_t size, uint64_t align, const AllocInfo* info) override;
  void Free(void* ptr) override;
  uint32_t UsedBlockCount() override;
  uint64_t PeakUsedBytes() override;
  void ResetPeak() override;
  uint64_t BlockSize(const void* ptr) override;
  bool IsThreadSafe() override { return true; }
  AllocInfo* BlockInfo(const void* ptr) override;
  EngineHeapPool* GetPool() override { return &pool_; }
  // These two read the pool without the lock.
  bool QueryTriple(uint64_t* a, uint64_t* b, uint64_t* c) override { return pool_.QueryTriple(a, b, c); }
  bool Contains(const void* ptr) override { return pool_.Contains(ptr); }

  // Lays the embedded pool over a region, inside the lock.
  void Init(void* base, uint64_t size, int granularityShift = 4, int listShift = 4, int listCount = 16);

 protected:
  virtual win::CriticalSection* Section() = 0;
  EngineHeapPool pool_;
};

class LockedHeapPool : public LockingPoolBase {
 public:
  // Resets the pool inside the lock.
  void Reset();
  // Detaches the pool (it becomes uninitialised) inside the lock.
  void Clear();

 protected:
  win::CriticalSection* Section() override;
};

class SharedLockHeapPool : public LockingPoolBase {
 public:
  // Takes a reference on the lock object; the destructor drops it.
  explicit SharedLockHeapPool(QvglLock* lock);
  ~SharedLockHeapPool() override;

 protected:
  win::CriticalSection* Section() override;

 private:
  QvglLock* lock_;
};

}  // namespace engine
