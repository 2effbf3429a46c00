#include "game/base/game_arena.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "game/base/shared_linked_list.h"
#include "platform/win/dialog.h"

namespace {

struct CategorySpec {
  int32_t locked;
  int32_t linear;
  uint64_t size;
};

// Category 0, then categories 1-37. Locked categories serialise their
// allocations; plain ones must be used from one thread at a time; linear
// ones get no pool.
constexpr CategorySpec kCategory0{1, 0, kArenaSizeB};
constexpr CategorySpec kCategories[kArenaCategoryCount - 1] = {
    {1, 0, 512},          {1, 0, 12'288'000},  {1, 0, 41'943'040},  {1, 0, 68'157'440},
    {1, 0, 12'582'912},   {1, 0, 15'728'640},  {1, 0, 17'825'792},  {1, 0, 8'388'608},
    {1, 0, 345'088},      {1, 0, 262'144},     {1, 0, 9'961'472},   {1, 0, 61'440},
    {0, 1, 102'400},      {1, 0, 4'194'304},   {1, 0, 163'840},     {1, 0, 10'485'760},
    {1, 0, 44'040'192},   {1, 0, 26'214'400},  {1, 0, 872'448},     {1, 0, 52'428'800},
    {0, 1, 2'097'152},    {1, 0, 81'920},      {0, 0, 150'994'944}, {0, 0, 398'458'880},
    {0, 0, 5'242'880},    {1, 0, 20'971'520},  {1, 0, 716'800},     {1, 0, 5'242'880},
    {1, 0, 15'728'640},   {1, 0, 60'817'408},  {1, 0, 2'048},       {0, 0, 1'167'360},
    {0, 0, 716'800},      {0, 0, 716'800},     {0, 0, 73'400'320},  {0, 0, 1'048'576},
    {1, 0, 6'144},
};

constexpr uint64_t SumOfCarves() {
  uint64_t sum = kCategory0.size + kArenaLargeBlockBytes + kArenaStartupBlockBytes;
  for (const CategorySpec& c : kCategories) sum += c.size;
  return sum;
}
// The arena has no slack: every byte belongs to one carve.
static_assert(SumOfCarves() == kArenaSizeA + kArenaSizeB);

// The list pools: element nodes and list ids of pools 1..21.
struct ListPoolSize {
  uint64_t nodes;
  int32_t lists;
};
constexpr ListPoolSize kListPoolSizes[vlib::kGlobalListPools + 1] = {
    {0, 0},          {107'520, 262'144}, {30'720, 56'320}, {1'280, 8},   {1'024, 128}, {50, 12},
    {8'192, 2'048},  {4, 2'048},         {2'048, 1'024},   {2'048, 1'024}, {2'048, 288}, {256, 2},
    {175'300, 5'649}, {10'240, 640},     {512, 16},        {13'312, 3'584}, {1'024, 20}, {512, 512},
    {64, 2},         {128, 16},          {512, 8},         {800, 24},
};

template <int N>
constexpr bool ElementSizesMatch() {
  if constexpr (N > vlib::kGlobalListPools) {
    return true;
  } else {
    using Node = typename vlib::list_pool<N>::node;
    return sizeof(vlib::list_pool_element<N>) == vlib::kListPoolElementBytes[N] &&
           sizeof(Node) == vlib::kListPoolElementBytes[N] + 16 && ElementSizesMatch<N + 1>();
  }
}
static_assert(ElementSizesMatch<1>(), "a list node is its element and two links");

template <int N>
bool BuildListPool(engine::AllocatorInterface* allocator) {
  auto& pool = vlib::GetListPool<N>();
  if constexpr (N == 1) {
    // The main pool is shared by every thread: it is not usable without
    // its lock.
    return pool.Init(kListPoolSizes[N].nodes, kListPoolSizes[N].lists, allocator);
  } else {
    if (!pool.Build(kListPoolSizes[N].nodes, kListPoolSizes[N].lists, allocator, true)) return false;
    // Without room for a critical section the pool stays unlocked.
    pool.EnableLock();
    return true;
  }
}

using ListPoolBuilder = bool (*)(engine::AllocatorInterface*);

template <int... I>
constexpr std::array<ListPoolBuilder, sizeof...(I)> MakeListPoolBuilders(std::integer_sequence<int, I...>) {
  return {&BuildListPool<I + 1>...};
}

constexpr auto kListPoolBuilders = MakeListPoolBuilders(std::make_integer_sequence<int, vlib::kGlobalListPools>());

const engine::AllocInfo kArenaAllocInfo{engine::kDefaultAllocTag, 0, 0};

}  // namespace

// ---- GameArena ----

GameArena& GameArena::GetInstance() {
  // Never destroyed: objects torn down at exit may still hand memory back.
  alignas(GameArena) static unsigned char storage[sizeof(GameArena)];
  static GameArena* arena = ::new (storage) GameArena;
  return *arena;
}

void* GameArena::Carve(uint64_t size) {
  if (initialised_ == 0) {
    // Pages of this block are reserved lazily by the system, zero; only
    // what is written becomes resident.
    block_ = static_cast<char*>(std::calloc(1, sizeA_ + sizeB_));
    cursorBase_ = block_;
    used_ = 0;
    capacity_ = block_ != nullptr ? sizeA_ + sizeB_ : 0;
    initialised_ = 1;
  }
  if (cursorBase_ == nullptr) return nullptr;
  uint64_t position = (reinterpret_cast<uint64_t>(cursorBase_) + used_ + 3) & ~uint64_t{3};
  uint64_t offset = position - reinterpret_cast<uint64_t>(cursorBase_);
  if (offset > capacity_ || size > capacity_ - offset) return nullptr;
  used_ = offset + size;
  return cursorBase_ + offset;
}

bool GameArena::InitArenaCategory(int32_t category, int32_t locked, int32_t linear, uint64_t size) {
  ArenaCategory& c = categories_[category];
  void* base = Carve(size);
  if (base == nullptr) return false;
  c.base = base;
  c.locked = locked;
  c.linear = linear;
  if (linear) {
    c.linearBase = base;
    c.linearUsed = 0;
    c.linearCapacity = size;
  } else if (locked) {
    c.lockedPool.Init(base, size, 4, 4, 16);
  } else {
    c.unlockedPool.Init(base, size, 4, 4, 16);
  }
  return true;
}

ArenaCategory* GameArena::Category(int32_t category) {
  return (category >= 0 && category < kArenaCategoryCount) ? &categories_[category] : nullptr;
}

void* GameArena::AllocLargeIn(int32_t index, uint64_t length) {
  return index == 0 ? large_[0].Alloc(length) : nullptr;
}

void GameArena::FreeLargeIn(int32_t index, void* block) {
  if (index == 0) large_[0].Free(block);
}

void* GameArena::GetScratch(uint64_t length) {
  ArenaLargeBlock& b = large_[0];
  if (b.remaining < length) return nullptr;
  b.MarkDirty(b.freePointer, length);
  return b.freePointer;
}

engine::LockedHeapPool* GameArena::GetSaveHeap(uint64_t size) {
  if (saveHeapMemory_ == nullptr) {
    saveHeapMemory_ = AllocLarge(size);
    // Nothing is laid over a block that could not be had: the heap then
    // stays empty and its allocations fail.
    if (saveHeapMemory_ != nullptr) saveHeap_.Init(saveHeapMemory_, size, 4, 4, 16);
  }
  return &saveHeap_;
}

void GameArena::DestroySaveHeap() {
  if (saveHeapMemory_ == nullptr) return;
  // The heap hands blocks out from the front: what lies past the furthest
  // it went is still zero.
  const uint64_t written = saveHeap_.GetPool() != nullptr ? saveHeap_.GetPool()->TouchedBytes() : UINT64_MAX;
  saveHeap_.Clear();
  large_[0].Free(saveHeapMemory_, written);
  saveHeapMemory_ = nullptr;
}

// ---- ArenaLargeBlock ----

void* ArenaLargeBlock::Alloc(uint64_t length) {
  // A slot freed below one still in use is not reused until both are free.
  if (base == nullptr || count >= 2) return nullptr;
  uint64_t used = lengths[0] + lengths[1];
  if (length > capacity - used) return nullptr;
  char* p = base + used;
  slots[count] = p;
  lengths[count] = length;
  ++count;
  freePointer = p + length;
  remaining = capacity - used - length;
  // Only the part that may hold anything but zeros is cleared.
  const uint64_t from = std::max(used, dirtyBegin);
  const uint64_t to = std::min(used + length, dirtyEnd);
  if (from < to) std::memset(base + from, 0, to - from);
  if (used <= dirtyBegin && used + length >= dirtyEnd) {
    dirtyBegin = dirtyEnd = 0;
  } else if (used <= dirtyBegin && used + length > dirtyBegin) {
    dirtyBegin = used + length;
  } else if (used < dirtyEnd && used + length >= dirtyEnd) {
    dirtyEnd = used;
  }
  return p;
}

void ArenaLargeBlock::MarkDirty(const char* p, uint64_t length) {
  if (base == nullptr || length == 0) return;
  const auto from = static_cast<uint64_t>(p - base);
  if (dirtyBegin >= dirtyEnd) {
    dirtyBegin = from;
    dirtyEnd = from + length;
  } else {
    dirtyBegin = std::min(dirtyBegin, from);
    dirtyEnd = std::max(dirtyEnd, from + length);
  }
}

void ArenaLargeBlock::Free(void* block, uint64_t written) {
  if (count == 0 || block == nullptr) return;
  int i = block == slots[0] ? 0 : (block == slots[1] ? 1 : -1);
  if (i < 0) return;
  std::memset(slots[i], 0, std::min(lengths[i], written));
  slots[i] = nullptr;
  for (int s = 1; s >= 0; --s) {
    if (slots[s] != nullptr) break;
    lengths[s] = 0;
    count = s;
  }
  uint64_t used = lengths[0] + lengths[1];
  freePointer = base + used;
  remaining = capacity - used;
}

// ---- Start-up ----

int32_t InitArena() {
  GameArena& a = GameArena::GetInstance();
  if (a.arenaResult_ >= 0) return a.arenaResult_;

  // The system allocation, unless the runner's first carve made it.
  if (a.initialised_ == 0) a.Carve(0);

  // A category that cannot be carved fails start-up: its users would get
  // nothing but null from it. The remaining carves still run so that the
  // arena's account stays whole.
  bool allCarved = a.InitArenaCategory(0, kCategory0.locked, kCategory0.linear, kCategory0.size);
  for (int32_t i = 1; i < kArenaCategoryCount; ++i) {
    const CategorySpec& c = kCategories[i - 1];
    if (c.size == 0) continue;
    if (!a.InitArenaCategory(i, c.locked, c.linear, c.size)) allCarved = false;
  }

  ArenaLargeBlock& large = a.large_[0];
  char* base = static_cast<char*>(a.Carve(kArenaLargeBlockBytes));
  if (base == nullptr || !allCarved) {
    win::OutputDebugStringA("InitArena: the arena could not be carved\n");
    a.arenaResult_ = 0;
    return 0;
  }
  large.base = base;
  large.freePointer = base;
  // Carved from the zeroed system block and never used before.
  large.dirtyBegin = large.dirtyEnd = 0;
  large.capacity = kArenaLargeBlockBytes;
  large.remaining = kArenaLargeBlockBytes;

  a.poolsReady_ = 1;
  a.arenaResult_ = InitFixedPools();
  return a.arenaResult_;
}

int32_t InitFixedPools() {
  engine::AllocatorInterface* allocator = GetArenaHeap(kArenaListPoolCategory);
  for (int i = 0; i < vlib::kGlobalListPools; ++i) {
    if (!kListPoolBuilders[i](allocator)) {
      char line[64];
      std::snprintf(line, sizeof line, "InitFixedPools: list pool %d could not be built\n", i + 1);
      win::OutputDebugStringA(line);
      return 0;
    }
  }
  return 1;
}

void* ArenaAlloc(int32_t category, uint64_t size) {
  engine::AllocatorInterface* heap = GetArenaHeap(category);
  return heap != nullptr ? heap->Alloc(size, &kArenaAllocInfo) : nullptr;
}

void ArenaFree(int32_t category, void* block) {
  if (block == nullptr) return;
  engine::AllocatorInterface* heap = GetArenaHeap(category);
  if (heap != nullptr) heap->Free(block);
}

void* ArenaAllocAligned(int32_t category, uint64_t size, uint64_t alignment) {
  engine::AllocatorInterface* heap = GetArenaHeap(category);
  return heap != nullptr ? heap->AllocAligned(size, alignment, &kArenaAllocInfo) : nullptr;
}

engine::AllocatorInterface* GetArenaHeap(int32_t category) {
  ArenaCategory* c = GameArena::GetInstance().Category(category);
  return c != nullptr ? c->Heap() : nullptr;
}
