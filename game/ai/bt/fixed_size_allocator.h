#pragma once
// A block allocator with fixed size classes. Each class owns one region
// taken from the parent allocator at initialisation and carved into blocks
// of one size; a request takes the first block of the first class (in the
// configured order, not the best fit) whose blocks are large enough and
// which has one free. Requests no class can serve go to the parent when
// fallback is on. Every block carries a 16-byte header in front of the
// caller's memory: its size and a link (the next free block while free, -1
// for a block that came from the parent).
//
// The allocator itself does not lock unless SetLocking turns that on.

#include <cstdint>

#include "engine/system/engine_heap.h"
#include "platform/win/sync.h"

// One size class: block size, block count, alignment as a power of two.
struct BtSizeClass {
  uint64_t blockSize = 0;
  uint64_t blockCount = 0;
  int32_t alignExponent = 0;
};

constexpr int32_t kBtMaxSizeClasses = 32;
// The tag of every request the behaviour-tree runtime makes.
constexpr uint32_t kBtAllocTag = 4302;

// Bytes one class region needs: with A = 2^alignExponent and P = A + 15
// rounded down to a multiple of A, A + count * (blockSize + P + 16) when A
// is below the block size, else 0.
uint64_t RegionSize(uint64_t blockSize, uint64_t blockCount, int32_t alignExponent);

class FixedSizeAllocator : public engine::AllocatorInterface {
 public:
  struct SizeClassState {
    char* region = nullptr;
    uint64_t blockSize = 0;
    uint64_t blockCount = 0;
    uint64_t alignment = 0;
    char* freeHead = nullptr;  // header of the first free block
    uint64_t inUse = 0;
  };

  FixedSizeAllocator() = default;
  FixedSizeAllocator(const FixedSizeAllocator&) = delete;
  FixedSizeAllocator& operator=(const FixedSizeAllocator&) = delete;
  ~FixedSizeAllocator() override { Release(); }

  // Takes the class table and every region from the parent; on any failure
  // everything taken is given back and the result is false (a class whose
  // alignment is not below its block size fails too).
  bool Init(const BtSizeClass* classes, int32_t classCount, engine::AllocatorInterface* parent, bool fallback);
  // Gives the regions and the class table back to the parent. Blocks that
  // went to the parent as fallbacks stay with their owners.
  void Release();
  bool IsInitialised() const { return classes_ != nullptr; }

  void* Alloc(uint64_t size, const engine::AllocInfo* info) override;
  void* AllocZeroed(uint64_t size, const engine::AllocInfo* info) override;
  void* AllocAligned(uint64_t size, uint64_t alignment, const engine::AllocInfo* info) override;
  void* AllocAlignedZeroed(uint64_t size, uint64_t alignment, const engine::AllocInfo* info) override;
  void* Realloc(void* block, uint64_t size, const engine::AllocInfo* info) override;
  void* ReallocAligned(void* block, uint64_t size, uint64_t alignment, const engine::AllocInfo* info) override;
  void Free(void* block) override;
  // Writes the class table to the debug output.
  void Dump();
  bool IsLocking() const { return lockOn != 0; }
  void SetLocking(bool on) { lockOn = on ? 1 : 0; }

  uint64_t LargestFreeBlock() override { return 0; }
  uint64_t UsedBytesWithTag(uint32_t) override { return 0; }
  uint64_t UsedBytes() override;
  uint64_t Capacity() override;
  uint32_t UsedBlockCount() override;
  uint64_t PeakUsedBytes() override { return 0; }
  void ResetPeak() override {}
  uint64_t BlockSize(const void* block) override;
  engine::AllocInfo* BlockInfo(const void*) override { return nullptr; }

  int32_t ClassCount() const { return classCount_; }
  const SizeClassState* Class(int32_t i) const { return i >= 0 && i < classCount_ ? &classes_[i] : nullptr; }
  bool HasFallback() const { return fallback_ != 0; }

 private:
  void* Take(uint64_t size, uint64_t alignment, bool aligned);
  void Give(void* block);

  uint8_t fallback_ = 0;
  engine::AllocatorInterface* parent_ = nullptr;
  int32_t classCount_ = 0;
  SizeClassState* classes_ = nullptr;
  win::CriticalSection lock_;
  uint8_t lockOn = 0;
};
