#include "engine/system/engine_heap.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/win/sync.h"

namespace engine {

struct EngineHeapPool::Block {
  Block* prev;   // previous physical block, null for the first
  int64_t size;  // payload bytes; positive = free, negated = in use
  union {
    struct {
      Block* prev;
      Block* next;
    } link;          // free: neighbours in its size list
    AllocInfo info;  // in use: the caller's info
  };
};
static_assert(sizeof(EngineHeapPool::Block) == 32);

namespace {

inline uint64_t RoundUp(uint64_t v, uint64_t g) { return (v + g - 1) & ~(g - 1); }
inline uint64_t Abs(int64_t v) { return static_cast<uint64_t>(v < 0 ? -v : v); }

}  // namespace

// ---- AllocatorInterface base behaviour ----

void* AllocatorInterface::AllocZeroed(uint64_t size, const AllocInfo* info) {
  void* p = Alloc(size, info);
  if (p != nullptr) std::memset(p, 0, size);
  return p;
}

void* AllocatorInterface::AllocAlignedZeroed(uint64_t size, uint64_t align, const AllocInfo* info) {
  void* p = AllocAligned(size, align, info);
  if (p != nullptr) std::memset(p, 0, size);
  return p;
}

bool AllocatorInterface::QueryTriple(uint64_t*, uint64_t*, uint64_t*) { return false; }
bool AllocatorInterface::Contains(const void*) { return false; }

// ---- EngineHeapPool ----

namespace {
// The size list of a free block: lists 0..count-2 hold one granule of sizes
// each, the last list everything larger.
[[gnu::always_inline]] inline int ListIndex(uint64_t s, int shift, int count) {
  int64_t i = static_cast<int64_t>(s >> shift) + 1;
  if (i < 1) i = 1;
  if (i > count) i = count;
  return static_cast<int>(i - 1);
}
}  // namespace

int EngineHeapPool::ListIndexOf(uint64_t s) const { return ListIndex(s, listShift_, listCount_); }

[[gnu::always_inline]] inline char* EngineHeapPool::Next(Block* b) const {
  return reinterpret_cast<char*>(b) + header_ + Abs(b->size);
}

[[gnu::always_inline]] inline void EngineHeapPool::LinkFree(Block* b) {
  int i = ListIndex(static_cast<uint64_t>(b->size), listShift_, listCount_);
  b->link.prev = nullptr;
  b->link.next = heads_[i];
  if (heads_[i] != nullptr) heads_[i]->link.prev = b;
  heads_[i] = b;
  if (i > topList_) topList_ = i;
}

[[gnu::always_inline]] inline void EngineHeapPool::UnlinkFree(Block* b, int64_t sizeForList) {
  int i = ListIndex(static_cast<uint64_t>(sizeForList), listShift_, listCount_);
  if (b->link.prev != nullptr) {
    b->link.prev->link.next = b->link.next;
  } else {
    heads_[i] = b->link.next;
  }
  if (b->link.next != nullptr) b->link.next->link.prev = b->link.prev;
  b->link.prev = b->link.next = nullptr;
}

void EngineHeapPool::Init(void* base, uint64_t size, int granularityShift, int listShift, int listCount) {
  granularity_ = 1ull << granularityShift;
  listShift_ = granularityShift > listShift ? granularityShift : listShift;
  listCount_ = listCount;
  header_ = (0 - granularity_) & (granularity_ + 31);
  base_ = static_cast<char*>(base);
  if (base_ == nullptr) return;
  uint64_t b = reinterpret_cast<uint64_t>(base_);
  first_ = reinterpret_cast<char*>(RoundUp(b + static_cast<uint64_t>(listCount) * 8, granularity_));
  uint64_t last = b + size;
  uint64_t f = reinterpret_cast<uint64_t>(first_);
  capacity_ = last > f ? ((last - f) & ~(granularity_ - 1)) : 0;
  end_ = first_ + capacity_;
  heads_ = reinterpret_cast<Block**>(base_);
  touchedEnd_ = base_;
  if (capacity_ < header_ + granularity_) {
    // Too small to hold a block: an unusable pool.
    base_ = nullptr;
    return;
  }
  Reset();
}

void EngineHeapPool::Reset() {
  if (base_ == nullptr) return;
  used_ = 0;
  peak_ = 0;
  std::memset(heads_, 0, static_cast<size_t>(listCount_) * sizeof(Block*));
  auto* b = reinterpret_cast<Block*>(first_);
  b->prev = nullptr;
  b->size = static_cast<int64_t>(capacity_ - header_);
  b->link.prev = b->link.next = nullptr;
  Touch(reinterpret_cast<char*>(b + 1));
  topList_ = 0;
  LinkFree(b);
  topList_ = ListIndexOf(static_cast<uint64_t>(b->size));
}

uint64_t EngineHeapPool::Capacity() { return base_ ? capacity_ : 0; }
uint64_t EngineHeapPool::UsedBytes() { return base_ ? used_ : 0; }
uint64_t EngineHeapPool::PeakUsedBytes() { return base_ ? peak_ : 0; }
void EngineHeapPool::ResetPeak() { peak_ = used_; }

uint64_t EngineHeapPool::LargestFreeBlock() {
  if (base_ == nullptr) return 0;
  for (int i = topList_; i >= 0; --i) {
    if (heads_[i] == nullptr) continue;
    uint64_t best = 0;
    for (Block* b = heads_[i]; b != nullptr; b = b->link.next)
      if (static_cast<uint64_t>(b->size) > best) best = static_cast<uint64_t>(b->size);
    return best;
  }
  return 0;
}

uint64_t EngineHeapPool::UsedBytesWithTag(uint32_t tag) {
  if (base_ == nullptr) return 0;
  uint64_t sum = 0;
  for (char* p = first_; p < end_;) {
    auto* b = reinterpret_cast<Block*>(p);
    if (b->size < 0 && (b->info.tag & 0xFFFF) == tag) sum += Abs(b->size);
    p = Next(b);
  }
  return sum;
}

uint32_t EngineHeapPool::UsedBlockCount() {
  if (base_ == nullptr) return 0xFFFFFFFFu;
  uint32_t n = 0;
  for (char* p = first_; p < end_;) {
    auto* b = reinterpret_cast<Block*>(p);
    if (b->size < 0) ++n;
    p = Next(b);
  }
  return n;
}

uint32_t EngineHeapPool::FreeBlocksInList(int i) const {
  if (base_ == nullptr || i < 0 || i >= listCount_) return 0;
  uint32_t n = 0;
  for (Block* b = heads_[i]; b != nullptr; b = b->link.next) ++n;
  return n;
}

uint32_t EngineHeapPool::FreeBlockCount() const {
  uint32_t n = 0;
  for (int i = 0; i < listCount_; ++i) n += FreeBlocksInList(i);
  return n;
}

// Finds a block in the highest non-empty list (lowering the top list past
// empty ones). With align > 0 the block must leave room for the aligned
// payload; *gapOut receives the gap before it.
EngineHeapPool::Block* EngineHeapPool::FindFit(uint64_t c, uint64_t need, uint64_t align,
                                               uint64_t* gapOut) {
  int i = topList_;
  while (i >= 0 && heads_[i] == nullptr) {
    --i;
    if (i >= 0) topList_ = i;
  }
  if (i < 0) {
    topList_ = 0;
    return nullptr;
  }
  for (Block* b = heads_[i]; b != nullptr; b = b->link.next) {
    uint64_t size = static_cast<uint64_t>(b->size);
    if (align == 0) {
      if (size >= c) {
        *gapOut = 0;
        return b;
      }
      continue;
    }
    uint64_t p = reinterpret_cast<uint64_t>(b) + header_;
    uint64_t q = RoundUp(p, align);
    uint64_t gap = q - p;
    // The leading part must stay a free block with a payload: a gap of
    // exactly one header would leave a zero-sized block that reads as in
    // use, never coalesces and is never handed out again.
    if (gap != 0 && gap <= header_) {
      q = RoundUp(p + header_ + granularity_, align);
      gap = q - p;
    }
    if (gap <= size && need <= size - gap) {
      *gapOut = gap;
      return b;
    }
  }
  return nullptr;
}

// Takes free block b (already unlinked) for a payload of c bytes, splitting
// off the tail as a new free block when there is room for one.
[[gnu::always_inline]] inline void* EngineHeapPool::TakeBlock(Block* b, uint64_t c, uint64_t need, const AllocInfo* info) {
  uint64_t size = static_cast<uint64_t>(b->size);
  uint64_t taken;
  if (need < size) {
    auto* rest = reinterpret_cast<Block*>(reinterpret_cast<char*>(b) + need);
    rest->prev = b;
    rest->size = static_cast<int64_t>(size - need);
    char* after = Next(rest);
    if (after < end_) reinterpret_cast<Block*>(after)->prev = rest;
    b->size = -static_cast<int64_t>(c);
    taken = c;
    Touch(reinterpret_cast<char*>(rest + 1));
    // The remainder goes to the head of its own list; the top list is not
    // raised by a split.
    int keepTop = topList_;
    LinkFree(rest);
    topList_ = keepTop;
  } else {
    b->size = -static_cast<int64_t>(size);
    taken = size;
  }
  used_ += taken;
  if (used_ > peak_) peak_ = used_;
  Touch(reinterpret_cast<char*>(b) + header_ + taken);
  if (info != nullptr) {
    b->info = *info;
  } else {
    b->info = AllocInfo{};
  }
  return reinterpret_cast<char*>(b) + header_;
}

void* EngineHeapPool::Alloc(uint64_t size, const AllocInfo* info) {
  if (base_ == nullptr) return nullptr;
  if (size > capacity_) return nullptr;
  uint64_t c = size == 0 ? granularity_ : RoundUp(size, granularity_);
  uint64_t need = header_ + c;
  uint64_t gap = 0;
  Block* b = FindFit(c, need, 0, &gap);
  if (b == nullptr) return nullptr;
  UnlinkFree(b, b->size);
  return TakeBlock(b, c, need, info);
}

void* EngineHeapPool::AllocAligned(uint64_t size, uint64_t align, const AllocInfo* info) {
  if (align <= granularity_) return Alloc(size, info);
  if (base_ == nullptr) return nullptr;
  if (size > capacity_ || (align & (align - 1)) != 0) return nullptr;
  uint64_t c = size == 0 ? granularity_ : RoundUp(size, granularity_);
  uint64_t need = header_ + c;
  uint64_t gap = 0;
  Block* b = FindFit(c, need, align, &gap);
  if (b == nullptr) return nullptr;
  if (gap == 0) {
    UnlinkFree(b, b->size);
    return TakeBlock(b, c, need, info);
  }
  // The leading part stays free with a payload of gap - header; the aligned
  // block starts right after it.
  int64_t oldSize = b->size;
  UnlinkFree(b, oldSize);
  auto* nb = reinterpret_cast<Block*>(reinterpret_cast<char*>(b) + gap);
  nb->prev = b;
  nb->size = oldSize - static_cast<int64_t>(gap);
  char* after = Next(nb);
  if (after < end_) reinterpret_cast<Block*>(after)->prev = nb;
  b->size = static_cast<int64_t>(gap - header_);
  int keepTop = topList_;
  LinkFree(b);
  topList_ = keepTop;
  return TakeBlock(nb, c, need, info);
}

void EngineHeapPool::Free(void* ptr) {
  if (ptr == nullptr || base_ == nullptr) return;
  auto* b = reinterpret_cast<Block*>(static_cast<char*>(ptr) - header_);
  uint64_t size = Abs(b->size);
  used_ -= size;
  char* next = static_cast<char*>(ptr) + size;
  Block* prev = b->prev;
  if (prev != nullptr && prev->size > 0) {
    UnlinkFree(prev, prev->size);
    prev->size += static_cast<int64_t>(size + header_);
    if (next < end_) reinterpret_cast<Block*>(next)->prev = prev;
    b = prev;
  } else {
    b->size = static_cast<int64_t>(size);
  }
  if (next < end_) {
    auto* n = reinterpret_cast<Block*>(next);
    if (n->size > 0) {
      UnlinkFree(n, n->size);
      b->size += n->size + static_cast<int64_t>(header_);
      char* after = Next(b);
      if (after < end_) reinterpret_cast<Block*>(after)->prev = b;
    }
  }
  LinkFree(b);
}

void* EngineHeapPool::Realloc(void* ptr, uint64_t size, const AllocInfo* info) {
  if (ptr == nullptr) return Alloc(size, info);
  if (base_ == nullptr) return nullptr;
  auto* b = reinterpret_cast<Block*>(static_cast<char*>(ptr) - header_);
  uint64_t payload = Abs(b->size);
  if (payload >= size) {
    b->info = info ? *info : AllocInfo{};
    return ptr;
  }
  void* fresh = Alloc(size, info);
  if (fresh == nullptr) return nullptr;
  std::memcpy(fresh, ptr, payload);
  Free(ptr);
  return fresh;
}

void* EngineHeapPool::ReallocAligned(void* ptr, uint64_t size, uint64_t align, const AllocInfo* info) {
  if (ptr == nullptr) return AllocAligned(size, align, info);
  if (base_ == nullptr) return nullptr;
  auto* b = reinterpret_cast<Block*>(static_cast<char*>(ptr) - header_);
  uint64_t payload = Abs(b->size);
  bool aligned = align == 0 || (reinterpret_cast<uint64_t>(ptr) & (align - 1)) == 0;
  if (aligned && payload >= size) {
    b->info = info ? *info : AllocInfo{};
    return ptr;
  }
  void* fresh = AllocAligned(size, align, info);
  if (fresh == nullptr) return nullptr;
  std::memcpy(fresh, ptr, size < payload ? size : payload);
  Free(ptr);
  return fresh;
}

uint64_t EngineHeapPool::BlockSize(const void* ptr) {
  if (ptr == nullptr || base_ == nullptr) return 0;
  auto* b = reinterpret_cast<const Block*>(static_cast<const char*>(ptr) - header_);
  return Abs(b->size);
}

AllocInfo* EngineHeapPool::BlockInfo(const void* ptr) {
  if (ptr == nullptr || base_ == nullptr) return nullptr;
  auto* b = reinterpret_cast<Block*>(const_cast<char*>(static_cast<const char*>(ptr)) - header_);
  return &b->info;
}

bool EngineHeapPool::QueryTriple(uint64_t* a, uint64_t* b, uint64_t* c) {
  if (a) *a = Capacity();
  if (b) *b = UsedBytes();
  if (c) *c = PeakUsedBytes();
  return true;
}

bool EngineHeapPool::Contains(const void* ptr) {
  auto* p = static_cast<const char*>(ptr);
  return p != nullptr && base_ != nullptr && p >= first_ && p < end_;
}

// ---- EngineHeap ----

namespace {

constexpr uint64_t kCategoryBytes[kEngineHeapCategories] = {
    131'072, 62'914'560, 1'024, 2'097'152, 11'534'336, 16'777'216,
    5'242'880, 1'572'864, 5'242'880, 2'097'152, 524'288, 262'144,
};
// Categories 7 and 11 are each used by one thread only and take no lock.
constexpr bool kCategoryLocked[kEngineHeapCategories] = {
    true, true, true, true, true, true, true, false, true, true, true, false,
};

struct CategoryEntry {
  EngineHeapPool pool;
  int32_t locked = 0;
};

struct EngineHeap {
  EngineHeapPool defaultPool;
  char* block = nullptr;
  CategoryEntry categories[kEngineHeapCategories];
  win::CriticalSection lock;
  bool closed = false;  // set by the exit routine: later frees are ignored

  EngineHeap() {
    block = static_cast<char*>(std::malloc(kEngineHeapBlockBytes));
    char* cursor = block;
    for (int i = 0; i < kEngineHeapCategories; ++i) {
      categories[i].locked = kCategoryLocked[i] ? 1 : 0;
      categories[i].pool.Reset();
      categories[i].pool.Init(cursor, kCategoryBytes[i], 4, 4, 16);
      if (cursor != nullptr) cursor += kCategoryBytes[i];
    }
    defaultPool.Init(cursor, cursor ? kEngineHeapBlockBytes - (cursor - block) : 0, 4, 4, 16);
    std::atexit(&EngineHeap::AtExit);
  }

  static void AtExit();
};

// The record lives in static storage that is never destroyed: objects
// destroyed after the exit routine may still hand blocks back.
alignas(EngineHeap) unsigned char g_heap_storage[sizeof(EngineHeap)];

EngineHeap& Heap() {
  static EngineHeap* heap = new (g_heap_storage) EngineHeap;
  return *heap;
}

void EngineHeap::AtExit() {
  EngineHeap& h = Heap();
  h.lock.Enter();
  h.closed = true;
  h.defaultPool.Reset();
  h.defaultPool.Detach();
  for (auto& c : h.categories) c.pool.Detach();
  std::free(h.block);
  h.block = nullptr;
  h.lock.Leave();
}

void NoOpOutOfMemory(uint64_t) {}

const AllocInfo kDefaultInfo{kDefaultAllocTag, 0, 0};

}  // namespace

OutOfMemoryHookFn OutOfMemoryHook = &NoOpOutOfMemory;

uint64_t EngineHeapCategoryBytes(int category) {
  return (category >= 0 && category < kEngineHeapCategories) ? kCategoryBytes[category] : 0;
}

bool EngineHeapCategoryLocked(int category) {
  return category >= 0 && category < kEngineHeapCategories && kCategoryLocked[category];
}

void* EngineAlloc(int category, uint64_t size, uint64_t align) {
  if (category < 0 || category >= kEngineHeapCategories) return nullptr;
  EngineHeap& h = Heap();
  CategoryEntry& c = h.categories[category];
  if (c.locked) h.lock.Enter();
  void* p = align == 0 ? c.pool.Alloc(size, &kDefaultInfo) : c.pool.AllocAligned(size, align, &kDefaultInfo);
  if (c.locked) h.lock.Leave();
  return p;
}

void EngineFree(int category, void* ptr) {
  if (category < 0 || category >= kEngineHeapCategories || ptr == nullptr) return;
  EngineHeap& h = Heap();
  CategoryEntry& c = h.categories[category];
  if (c.locked) h.lock.Enter();
  c.pool.Free(ptr);
  if (c.locked) h.lock.Leave();
}

void* DefaultHeapAlloc(uint64_t size, uint64_t align) {
  EngineHeap& h = Heap();
  h.lock.Enter();
  if (h.closed) {
    // After the exit routine: the few allocations of late destructors come
    // from the C runtime and are never given back.
    h.lock.Leave();
    if (align < 16) align = 16;
    return std::aligned_alloc(align, (size + align - 1) / align * align);
  }
  void* p = align == 0 ? h.defaultPool.Alloc(size, &kDefaultInfo)
                       : h.defaultPool.AllocAligned(size, align, &kDefaultInfo);
  h.lock.Leave();
  if (p == nullptr) OutOfMemoryHook(size);
  return p;
}

void DefaultHeapFree(void* ptr) {
  if (ptr == nullptr) return;
  EngineHeap& h = Heap();
  h.lock.Enter();
  if (!h.closed) h.defaultPool.Free(ptr);
  h.lock.Leave();
}

EngineHeapPool& GetEngineHeapCategoryPool(int category) { return Heap().categories[category].pool; }
EngineHeapPool& GetEngineHeapDefaultPool() { return Heap().defaultPool; }

}  // namespace engine
