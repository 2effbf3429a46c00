#pragma once
// The start-up arena: the game's long-lived memory, taken from the system
// in one piece and divided into 38 fixed heap categories, one large
// two-slot block, a save heap and the list pools. Other subsystems reach it
// by category number. Nothing is given back before the process ends.
//
// The one system allocation is made by the first carve; untouched pages of
// it cost nothing, so only what the categories and pools actually write
// becomes resident.

#include <cstdint>

#include "engine/system/engine_heap.h"
#include "engine/system/locked_heap_pool.h"

constexpr int32_t kArenaCategoryCount = 38;
// Categories 1-37, the large block and the 2 MiB start-up block.
constexpr uint64_t kArenaSizeA = 1'191'384'576;
// Category 0.
constexpr uint64_t kArenaSizeB = 63'963'136;
constexpr uint64_t kArenaLargeBlockBytes = 125'829'120;
// Handed to the engine system before anything else is carved.
constexpr uint64_t kArenaStartupBlockBytes = 2'097'152;
// The heap category the list pools live in.
constexpr int32_t kArenaListPoolCategory = 17;

// One heap category.
struct ArenaCategory {
  void* base = nullptr;                // null when carving failed
  engine::EngineHeapPool unlockedPool;  // used when not locked
  engine::LockedHeapPool lockedPool;    // used when locked
  void* linearBase = nullptr;
  uint64_t linearUsed = 0;
  uint64_t linearCapacity = 0;
  int32_t locked = 0;
  int32_t linear = 0;  // 1: no pool; the memory stays a linear region

  // The pool that serves this category's allocations.
  engine::AllocatorInterface* Heap() {
    return locked ? static_cast<engine::AllocatorInterface*>(&lockedPool) : &unlockedPool;
  }
};

// The large block: at most two large temporary allocations at a time,
// space reused only from the top down.
struct ArenaLargeBlock {
  char* base = nullptr;
  char* freePointer = nullptr;  // next free byte
  uint64_t capacity = 0;
  uint64_t remaining = 0;
  char* slots[2] = {nullptr, nullptr};
  uint64_t lengths[2] = {0, 0};
  int32_t count = 0;  // 0-2
  // Every free byte outside [dirtyBegin, dirtyEnd) (offsets from base) is
  // zero: a slot is zero-filled when it is given back, so only what was
  // handed out as scratch, or never cleared, needs clearing when a slot is
  // taken over it. Until told otherwise the whole block may be dirty.
  uint64_t dirtyBegin = 0;
  uint64_t dirtyEnd = UINT64_MAX;

  void* Alloc(uint64_t length);
  // written: the slot's bytes from its start that may have been written
  // (the rest is still zero from its allocation).
  void Free(void* block, uint64_t written = UINT64_MAX);
  // Notes that [p, p + length) may be written outside any slot.
  void MarkDirty(const char* p, uint64_t length);
};

class GameArena {
 public:
  // The process-wide arena, built on first use.
  static GameArena& GetInstance();

  GameArena(const GameArena&) = delete;
  GameArena& operator=(const GameArena&) = delete;

  // Cuts size bytes off the arena (making the system allocation first when
  // none was made); null when they do not fit.
  void* Carve(uint64_t size);

  void* AllocLarge(uint64_t length) { return AllocLargeIn(0, length); }
  void FreeLarge(void* block) { FreeLargeIn(0, block); }
  // The same with the large-block index given; only index 0 exists.
  void* AllocLargeIn(int32_t index, uint64_t length);
  void FreeLargeIn(int32_t index, void* block);

  // The large block's free space when at least length bytes remain, else
  // null; nothing is reserved.
  void* GetScratch(uint64_t length);
  uint64_t GetScratchSize() const { return large_[0].remaining; }

  // The save heap, made on first call over size bytes of the large block.
  // When the large block cannot supply them the heap stays empty and every
  // allocation from it fails.
  engine::LockedHeapPool* GetSaveHeap(uint64_t size);
  void DestroySaveHeap();

  // Null for a category number outside 0-37.
  ArenaCategory* Category(int32_t category);
  const ArenaLargeBlock& LargeBlock() const { return large_[0]; }

  bool IsInitialised() const { return initialised_ != 0; }
  uint64_t Used() const { return used_; }
  uint64_t Capacity() const { return capacity_; }
  bool PoolsReady() const { return poolsReady_ != 0; }

 private:
  friend int32_t InitArena();
  GameArena() = default;
  ~GameArena() = default;

  bool InitArenaCategory(int32_t category, int32_t locked, int32_t linear, uint64_t size);

  int32_t initialised_ = 0;
  char* block_ = nullptr;
  uint64_t sizeA_ = kArenaSizeA;
  uint64_t sizeB_ = kArenaSizeB;
  char* cursorBase_ = nullptr;
  uint64_t used_ = 0;
  uint64_t capacity_ = 0;
  ArenaCategory categories_[kArenaCategoryCount];
  ArenaLargeBlock large_[1];
  engine::LockedHeapPool saveHeap_;
  void* saveHeapMemory_ = nullptr;
  int32_t poolsReady_ = 0;
  int32_t arenaResult_ = -1;  // what the one InitArena run answered, -1 before it
};

// Carves every category and the large block, then builds the list pools.
// 1 on success, 0 on failure. Runs once; later calls answer the first
// result.
int32_t InitArena();
// Builds the 21 list pools on category 17. 1 on success, 0 on failure.
int32_t InitFixedPools();

// Allocation in a category's pool; null when the pool is exhausted, the
// category is linear or was never carved, or the number is out of range.
void* ArenaAlloc(int32_t category, uint64_t size);
void ArenaFree(int32_t category, void* block);
void* ArenaAllocAligned(int32_t category, uint64_t size, uint64_t alignment);
// The allocator of a category (its locked or unlocked pool), null for a
// number outside 0-37.
engine::AllocatorInterface* GetArenaHeap(int32_t category);
