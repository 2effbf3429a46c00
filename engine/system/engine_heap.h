#pragma once
// The engine heap: one block from the C runtime cut into twelve fixed
// category pools and a default pool. Every pool is a segregated free-list
// allocator with boundary tags over a fixed region; it never grows.

#include <cstddef>
#include <cstdint>

namespace engine {

// Copied verbatim into the header of every block in use.
struct AllocInfo {
  uint32_t tag = 0;
  uint32_t reserved = 0;
  uint64_t value = 0;
};
static_assert(sizeof(AllocInfo) == 16);

// Tag of requests made through EngineAlloc, the default pool and the
// compressor; the engine system's own objects use kEngineSystemTag.
constexpr uint32_t kDefaultAllocTag = 48;
constexpr uint32_t kEngineSystemTag = 2;

class EngineHeapPool;

// The allocator interface every pool and locking adapter implements.
class AllocatorInterface {
 public:
  virtual ~AllocatorInterface() = default;
  virtual uint64_t LargestFreeBlock() = 0;
  virtual uint64_t UsedBytesWithTag(uint32_t tag) = 0;
  virtual uint64_t UsedBytes() = 0;
  virtual uint64_t Capacity() = 0;
  virtual void* Alloc(uint64_t size, const AllocInfo* info) = 0;
  virtual void* AllocZeroed(uint64_t size, const AllocInfo* info);
  virtual void* AllocAligned(uint64_t size, uint64_t align, const AllocInfo* info) = 0;
  virtual void* AllocAlignedZeroed(uint64_t size, uint64_t align, const AllocInfo* info);
  virtual void* Realloc(void* ptr, uint64_t size, const AllocInfo* info) = 0;
  virtual void* ReallocAligned(void* ptr, uint64_t size, uint64_t align, const AllocInfo* info) = 0;
  virtual void Free(void* ptr) = 0;
  virtual uint32_t UsedBlockCount() = 0;
  virtual uint64_t PeakUsedBytes() = 0;
  virtual void ResetPeak() = 0;
  virtual uint64_t BlockSize(const void* ptr) = 0;
  virtual bool IsThreadSafe() { return false; }
  virtual AllocInfo* BlockInfo(const void* ptr) = 0;
  virtual EngineHeapPool* GetPool() { return nullptr; }
  // Pools answer (capacity, used, peak) and true.
  virtual bool QueryTriple(uint64_t* a, uint64_t* b, uint64_t* c);
  virtual bool Contains(const void* ptr);
};

class EngineHeapPool : public AllocatorInterface {
 public:
  EngineHeapPool() = default;
  EngineHeapPool(const EngineHeapPool&) = delete;
  EngineHeapPool& operator=(const EngineHeapPool&) = delete;

  // Lays the pool over [base, base + size); the engine uses (4, 4, 16).
  void Init(void* base, uint64_t size, int granularityShift, int listShift, int listCount);
  // Makes the whole region one free block again.
  void Reset();
  // Forgets the region (the pool becomes uninitialised).
  void Detach() { base_ = nullptr; }
  bool IsInitialised() const { return base_ != nullptr; }

  uint64_t LargestFreeBlock() override;
  uint64_t UsedBytesWithTag(uint32_t tag) override;
  uint64_t UsedBytes() override;
  uint64_t Capacity() override;
  void* Alloc(uint64_t size, const AllocInfo* info) override;
  void* AllocAligned(uint64_t size, uint64_t align, const AllocInfo* info) override;
  void* Realloc(void* ptr, uint64_t size, const AllocInfo* info) override;
  void* ReallocAligned(void* ptr, uint64_t size, uint64_t align, const AllocInfo* info) override;
  void Free(void* ptr) override;
  uint32_t UsedBlockCount() override;
  uint64_t PeakUsedBytes() override;
  void ResetPeak() override;
  uint64_t BlockSize(const void* ptr) override;
  AllocInfo* BlockInfo(const void* ptr) override;
  EngineHeapPool* GetPool() override { return this; }
  bool QueryTriple(uint64_t* a, uint64_t* b, uint64_t* c) override;
  bool Contains(const void* ptr) override;

  // Inspection for tests and statistics.
  int TopList() const { return topList_; }
  int ListCount() const { return listCount_; }
  uint64_t HeaderSize() const { return header_; }
  // Number of free blocks filed in list i, and the size of its first block.
  uint32_t FreeBlocksInList(int i) const;
  uint32_t FreeBlockCount() const;
  int ListIndexOf(uint64_t payload) const;
  // Bytes from the start of the region below which every byte the pool or
  // the holders of its blocks may have written lies, since Init: blocks go
  // from the front, so a heap that held little touched little. Whoever
  // clears the region after use need clear no further.
  uint64_t TouchedBytes() const { return base_ != nullptr ? static_cast<uint64_t>(touchedEnd_ - base_) : 0; }

  struct Block;

 private:
  void LinkFree(Block* b);
  void UnlinkFree(Block* b, int64_t sizeForList);
  Block* FindFit(uint64_t c, uint64_t need, uint64_t align, uint64_t* gapOut);
  char* Next(Block* b) const;
  void* TakeBlock(Block* b, uint64_t c, uint64_t need, const AllocInfo* info);
  void Touch(const char* end) {
    if (end > touchedEnd_) touchedEnd_ = const_cast<char*>(end);
  }

  uint64_t granularity_ = 0;
  uint64_t capacity_ = 0;
  uint64_t header_ = 0;
  char* base_ = nullptr;
  char* first_ = nullptr;
  char* end_ = nullptr;
  char* touchedEnd_ = nullptr;
  Block** heads_ = nullptr;
  int32_t listShift_ = 0;
  int32_t listCount_ = 0;
  int32_t topList_ = 0;
  uint64_t peak_ = 0;
  uint64_t used_ = 0;
};

constexpr int kEngineHeapCategories = 12;
constexpr uint64_t kEngineHeapBlockBytes = 127'009'792;  // 0x7920400
constexpr uint64_t kEngineHeapDefaultPoolBytes = 18'612'224;

// Bytes and locking of each category, in block order.
uint64_t EngineHeapCategoryBytes(int category);
bool EngineHeapCategoryLocked(int category);

// Category pools; a block is freed with the category that allocated it.
void* EngineAlloc(int category, uint64_t size, uint64_t align);
void EngineFree(int category, void* ptr);

// The default pool, always under the heap's lock. On failure the
// out-of-memory hook is called with the size (after the lock is left).
void* DefaultHeapAlloc(uint64_t size, uint64_t align);
void DefaultHeapFree(void* ptr);

using OutOfMemoryHookFn = void (*)(uint64_t size);
extern OutOfMemoryHookFn OutOfMemoryHook;

// The pools themselves, for statistics and tests.
EngineHeapPool& GetEngineHeapCategoryPool(int category);
EngineHeapPool& GetEngineHeapDefaultPool();

}  // namespace engine
