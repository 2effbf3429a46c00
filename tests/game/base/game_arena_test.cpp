#include "game/base/game_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/base/shared_linked_list.h"
#include "platform/win/dialog.h"

namespace {

constexpr uint64_t kArenaBytes = 1'255'347'712;
constexpr uint64_t kMiB = 1024 * 1024;

// Resident bytes of this process.
uint64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  uint64_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * 4096;
}

// The start-up as the application runs it: the engine system's 2 MiB first,
// then the arena. Runs once per process.
struct StartUp {
  void* startupBlock = nullptr;
  int32_t result = 0;
  uint64_t residentGrowth = 0;
  bool measured = false;
  bool builtHere = false;  // false when an earlier test of this process built the arena
};

StartUp& EnsureArena() {
  static StartUp s = [] {
    StartUp r;
    r.builtHere = !GameArena::GetInstance().IsInitialised();
    uint64_t before = ResidentBytes();
    r.startupBlock = GameArena::GetInstance().Carve(kArenaStartupBlockBytes);
    r.result = InitArena();
    r.residentGrowth = ResidentBytes() - before;
    r.measured = before != 0;
    return r;
  }();
  return s;
}

class GameArenaTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(EnsureArena().result, 1); }
  GameArena& arena() { return GameArena::GetInstance(); }
};

TEST_F(GameArenaTest, StartUpCarvesTheWholeArenaWithoutTouchingIt) {
  const StartUp& s = EnsureArena();
  // The layout is only known when this process's first start-up ran here
  // (ctest runs each test alone, so it always does there).
  if (!s.builtHere) GTEST_SKIP() << "an earlier test in this process built the arena";
  EXPECT_EQ(arena().Capacity(), kArenaBytes);
  EXPECT_EQ(arena().Used(), kArenaBytes);
  EXPECT_TRUE(arena().IsInitialised());
  EXPECT_TRUE(arena().PoolsReady());
  ASSERT_NE(s.startupBlock, nullptr);
  // Category 0 follows the start-up block; the large block is carved last.
  EXPECT_EQ(arena().Category(0)->base, static_cast<char*>(s.startupBlock) + kArenaStartupBlockBytes);
  EXPECT_EQ(arena().LargeBlock().base + kArenaLargeBlockBytes, static_cast<char*>(s.startupBlock) + kArenaBytes);
  EXPECT_EQ(arena().LargeBlock().remaining, kArenaLargeBlockBytes);
  // Only the pools' own arrays and the heads of the category pools are
  // written: well under a tenth of the arena becomes resident.
  if (s.measured) {
    std::printf("InitArena: %llu KiB resident\n", static_cast<unsigned long long>(s.residentGrowth / 1024));
    EXPECT_LT(s.residentGrowth, 96 * kMiB);
  }
  // A second run changes nothing.
  EXPECT_EQ(InitArena(), 1);
  EXPECT_EQ(arena().Used(), kArenaBytes);
  EXPECT_EQ(arena().Carve(4), nullptr);
}

TEST_F(GameArenaTest, ListPoolsHaveTheirTabledSizesAndLocks) {
  struct Row {
    uint64_t nodes;
    int32_t lists;
  };
  const Row rows[vlib::kGlobalListPools] = {
      {107'520, 262'144}, {30'720, 56'320}, {1'280, 8},     {1'024, 128},   {50, 12},   {8'192, 2'048},
      {4, 2'048},         {2'048, 1'024},   {2'048, 1'024}, {2'048, 288},   {256, 2},   {175'300, 5'649},
      {10'240, 640},      {512, 16},        {13'312, 3'584}, {1'024, 20},   {512, 512}, {64, 2},
      {128, 16},          {512, 8},         {800, 24},
  };
  auto check = [&]<int N>(std::integral_constant<int, N>) {
    auto& pool = vlib::GetListPool<N>();
    EXPECT_TRUE(pool.IsBuilt()) << "pool " << N;
    EXPECT_TRUE(pool.HasLock()) << "pool " << N;
    EXPECT_EQ(pool.NodeCapacity(), rows[N - 1].nodes) << "pool " << N;
    EXPECT_EQ(pool.ListCapacity(), rows[N - 1].lists) << "pool " << N;
    EXPECT_EQ(pool.ListIdCapacity(), static_cast<uint64_t>(rows[N - 1].lists)) << "pool " << N;
    EXPECT_EQ(pool.Allocator(), GetArenaHeap(17)) << "pool " << N;
  };
  [&]<int... I>(std::integer_sequence<int, I...>) {
    (check(std::integral_constant<int, I + 1>{}), ...);
  }(std::make_integer_sequence<int, vlib::kGlobalListPools>());
  EXPECT_EQ(&vlib::MainListPool(), &vlib::GetListPool<1>());
}

TEST_F(GameArenaTest, CategoriesServeByKind) {
  // Linear categories have no pool: nothing is handed out of them.
  for (int32_t c : {13, 21}) {
    EXPECT_NE(arena().Category(c)->base, nullptr);
    EXPECT_EQ(arena().Category(c)->linear, 1);
    EXPECT_EQ(arena().Category(c)->linearCapacity, c == 13 ? 102'400u : 2'097'152u);
    EXPECT_EQ(ArenaAlloc(c, 16), nullptr) << c;
    EXPECT_EQ(ArenaAllocAligned(c, 16, 16), nullptr) << c;
  }
  // Locked categories go through the locked pool, plain ones through the
  // unlocked pool; both stay inside their carved memory.
  struct Case {
    int32_t category;
    bool locked;
    uint64_t size;
  };
  const Case cases[] = {{0, true, 63'963'136}, {1, true, 512},   {17, true, 44'040'192}, {23, false, 150'994'944},
                        {26, true, 20'971'520}, {32, false, 1'167'360}, {37, true, 6'144}};
  for (const Case& c : cases) {
    ArenaCategory* cat = arena().Category(c.category);
    engine::AllocatorInterface* heap = GetArenaHeap(c.category);
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(heap->IsThreadSafe(), c.locked) << c.category;
    EXPECT_EQ(cat->locked, c.locked ? 1 : 0);
    void* p = ArenaAlloc(c.category, 100);
    ASSERT_NE(p, nullptr) << c.category;
    EXPECT_TRUE(heap->Contains(p));
    EXPECT_GE(static_cast<char*>(p), static_cast<char*>(cat->base));
    EXPECT_LT(static_cast<char*>(p), static_cast<char*>(cat->base) + c.size);
    EXPECT_EQ(heap->BlockInfo(p)->tag, 48u);
    uint64_t used = heap->UsedBytes();
    ArenaFree(c.category, nullptr);  // ignored
    EXPECT_EQ(heap->UsedBytes(), used);
    ArenaFree(c.category, p);
    EXPECT_EQ(heap->UsedBytes(), used - 112);
  }
  void* aligned = ArenaAllocAligned(23, 100, 64);
  ASSERT_NE(aligned, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 64, 0u);
  ArenaFree(23, aligned);
  // A category larger than its pool's room, and numbers out of range.
  EXPECT_EQ(ArenaAlloc(1, 4096), nullptr);
  for (int32_t c : {-1, 38}) {
    EXPECT_EQ(GetArenaHeap(c), nullptr);
    EXPECT_EQ(ArenaAlloc(c, 16), nullptr);
    ArenaFree(c, aligned);  // ignored
  }
}

TEST_F(GameArenaTest, LargeBlockTakesTwoAllocationsAndReusesFromTheTop) {
  const ArenaLargeBlock& large = arena().LargeBlock();
  char* first = static_cast<char*>(arena().AllocLarge(4096));
  char* second = static_cast<char*>(arena().AllocLarge(8192));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first, large.base);
  EXPECT_EQ(second, first + 4096);
  EXPECT_EQ(large.remaining, kArenaLargeBlockBytes - 12288);
  EXPECT_EQ(arena().GetScratchSize(), large.remaining);
  EXPECT_EQ(arena().AllocLarge(16), nullptr);  // a third one

  std::memset(second, 0x5A, 8192);
  arena().FreeLarge(second);
  EXPECT_EQ(large.remaining, kArenaLargeBlockBytes - 4096);
  char* again = static_cast<char*>(arena().AllocLarge(8192));
  EXPECT_EQ(again, second);
  EXPECT_EQ(again[0], 0);  // handed out zero-filled
  EXPECT_EQ(again[8191], 0);

  // Releasing the lower slot first frees no space until the upper one goes.
  uint64_t remaining = large.remaining;
  arena().FreeLarge(first);
  EXPECT_EQ(large.remaining, remaining);
  EXPECT_EQ(arena().AllocLarge(16), nullptr);
  arena().FreeLarge(first);  // no longer a slot: ignored
  arena().FreeLarge(nullptr);
  EXPECT_EQ(large.remaining, remaining);
  arena().FreeLarge(again);
  EXPECT_EQ(large.remaining, kArenaLargeBlockBytes);
  EXPECT_EQ(large.count, 0);
  EXPECT_EQ(large.freePointer, large.base);

  // Only index 0 exists.
  EXPECT_EQ(arena().AllocLargeIn(1, 16), nullptr);
  void* p = arena().AllocLargeIn(0, 16);
  EXPECT_EQ(p, large.base);
  arena().FreeLargeIn(1, p);
  EXPECT_EQ(large.count, 1);
  arena().FreeLargeIn(0, p);
  EXPECT_EQ(large.count, 0);
}

TEST_F(GameArenaTest, ScratchIsTheFreeSpaceAndReservesNothing) {
  const ArenaLargeBlock& large = arena().LargeBlock();
  void* slot = arena().AllocLarge(kMiB);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(arena().GetScratch(kArenaLargeBlockBytes - kMiB), large.base + kMiB);
  EXPECT_EQ(arena().GetScratch(kArenaLargeBlockBytes - kMiB + 1), nullptr);
  EXPECT_EQ(large.remaining, kArenaLargeBlockBytes - kMiB);
  EXPECT_EQ(large.count, 1);
  arena().FreeLarge(slot);
  EXPECT_EQ(arena().GetScratch(kArenaLargeBlockBytes), large.base);
}

TEST_F(GameArenaTest, SaveHeapLivesInTheLargeBlockUntilDestroyed) {
  const ArenaLargeBlock& large = arena().LargeBlock();
  engine::LockedHeapPool* heap = arena().GetSaveHeap(16 * kMiB);
  ASSERT_NE(heap, nullptr);
  EXPECT_EQ(arena().GetSaveHeap(16 * kMiB), heap);
  EXPECT_EQ(large.remaining, kArenaLargeBlockBytes - 16 * kMiB);
  engine::AllocInfo info{48, 0, 0};
  void* p = heap->Alloc(512'000, &info);
  ASSERT_NE(p, nullptr);
  EXPECT_GE(static_cast<char*>(p), large.base);
  EXPECT_LT(static_cast<char*>(p), large.base + 16 * kMiB);
  arena().DestroySaveHeap();
  EXPECT_EQ(large.remaining, kArenaLargeBlockBytes);
  EXPECT_EQ(heap->Alloc(16, &info), nullptr);
  arena().DestroySaveHeap();  // none: nothing
}

TEST_F(GameArenaTest, SaveHeapIsEmptyWhenTheLargeBlockCannotSupplyIt) {
  // Both slots taken: the large block refuses the save heap's memory.
  void* a = arena().AllocLarge(16);
  void* b = arena().AllocLarge(16);
  ASSERT_NE(b, nullptr);
  engine::LockedHeapPool* heap = arena().GetSaveHeap(16 * kMiB);
  ASSERT_NE(heap, nullptr);
  engine::AllocInfo info{48, 0, 0};
  EXPECT_EQ(heap->Alloc(16, &info), nullptr);
  EXPECT_EQ(heap->Capacity(), 0u);
  arena().DestroySaveHeap();
  EXPECT_EQ(arena().LargeBlock().count, 2);
  arena().FreeLarge(b);
  arena().FreeLarge(a);
  // Once the space is back the heap is made.
  heap = arena().GetSaveHeap(16 * kMiB);
  EXPECT_NE(heap->Alloc(16, &info), nullptr);
  arena().DestroySaveHeap();
  EXPECT_EQ(arena().LargeBlock().remaining, kArenaLargeBlockBytes);
}

TEST_F(GameArenaTest, FailedPoolBuildFailsAndIsReported) {
  // Give every pool back, fill category 17, and build again.
  [&]<int... I>(std::integer_sequence<int, I...>) {
    (vlib::GetListPool<I + 1>().Free(), ...);
  }(std::make_integer_sequence<int, vlib::kGlobalListPools>());
  engine::AllocatorInterface* heap = GetArenaHeap(17);
  EXPECT_EQ(heap->UsedBytes(), 0u);
  std::vector<void*> filler;
  engine::AllocInfo info{48, 0, 0};
  for (void* p; (p = heap->Alloc(heap->LargestFreeBlock(), &info)) != nullptr;) filler.push_back(p);

  win::testing_dialog::CaptureDebugOutput(true);
  EXPECT_EQ(InitFixedPools(), 0);
  std::string output = win::testing_dialog::TakeDebugOutput();
  win::testing_dialog::CaptureDebugOutput(false);
  EXPECT_NE(output.find("list pool 1 "), std::string::npos) << output;
  EXPECT_FALSE(vlib::MainListPool().IsBuilt());
  {
    vlib::ptr_list<int*> list;  // no list, harmless
    EXPECT_FALSE(list.HasList());
  }

  for (void* p : filler) heap->Free(p);
  EXPECT_EQ(InitFixedPools(), 1);
  EXPECT_TRUE(vlib::GetListPool<21>().IsBuilt());
  EXPECT_EQ(vlib::MainListPool().NodeCapacity(), 107'520u);
}

TEST(ArenaLargeBlockTest, RefusesWhatDoesNotFitAndWithoutABase) {
  ArenaLargeBlock none;
  EXPECT_EQ(none.Alloc(1), nullptr);
  none.Free(nullptr);

  std::vector<char> memory(1024, 0x11);
  ArenaLargeBlock b;
  b.base = b.freePointer = memory.data();
  b.capacity = b.remaining = memory.size();
  EXPECT_EQ(b.Alloc(1025), nullptr);
  char* p = static_cast<char*>(b.Alloc(1000));
  ASSERT_EQ(p, memory.data());
  EXPECT_EQ(p[999], 0);
  EXPECT_EQ(memory[1000], 0x11);  // only the slot is zero-filled
  EXPECT_EQ(b.Alloc(25), nullptr);
  char* q = static_cast<char*>(b.Alloc(24));
  EXPECT_EQ(q, memory.data() + 1000);
  EXPECT_EQ(b.remaining, 0u);
  std::memset(memory.data(), 0x22, memory.size());
  b.Free(q);
  EXPECT_EQ(memory[1000], 0);
  EXPECT_EQ(memory[999], 0x22);
  EXPECT_EQ(b.remaining, 24u);
  b.Free(p);
  EXPECT_EQ(b.remaining, 1024u);
}

// A block known to be zero: what was given back or never handed out is not
// cleared again, what was written (the written part of a slot, scratch) is.
TEST(ArenaLargeBlockTest, HandsOutZeroesClearingOnlyWhatMayHaveBeenWritten) {
  std::vector<char> memory(4096, 0);
  ArenaLargeBlock b;
  b.base = b.freePointer = memory.data();
  b.capacity = b.remaining = memory.size();
  b.dirtyBegin = b.dirtyEnd = 0;
  auto zero = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      if (memory[i] != 0) return false;
    }
    return true;
  };

  char* p = static_cast<char*>(b.Alloc(1000));
  std::memset(p, 0x5A, 300);
  b.Free(p, 300);  // only the first 300 bytes were written
  EXPECT_TRUE(zero(0, 4096));

  // Scratch past the slots is written and then covered by a slot.
  char* scratch = memory.data();
  b.MarkDirty(scratch + 100, 50);
  std::memset(scratch + 100, 0x33, 50);
  p = static_cast<char*>(b.Alloc(120));
  EXPECT_TRUE(zero(0, 120));
  EXPECT_EQ(memory[120], 0x33);  // the slot ends inside the scratch
  char* q = static_cast<char*>(b.Alloc(200));
  EXPECT_EQ(q, memory.data() + 120);
  EXPECT_TRUE(zero(0, 4096));
  b.Free(q);
  b.Free(p);

  // Garbage nobody was told of is not seen: the block trusts its record.
  // A written slot given back whole is cleared whole.
  p = static_cast<char*>(b.Alloc(4096));
  std::memset(p, 0x44, 4096);
  b.Free(p);
  EXPECT_TRUE(zero(0, 4096));
}

// The save heap's memory is zero again once the heap is destroyed, however
// far into it the heap went, and a new heap over it hands out zeroes.
TEST_F(GameArenaTest, DestroyedSaveHeapLeavesItsMemoryZero) {
  const ArenaLargeBlock& large = arena().LargeBlock();
  engine::AllocInfo info{48, 0, 0};
  for (uint64_t bytes : {uint64_t{100}, 3 * kMiB, 15 * kMiB}) {
    SCOPED_TRACE(bytes);
    engine::LockedHeapPool* heap = arena().GetSaveHeap(16 * kMiB);
    ASSERT_NE(heap, nullptr);
    auto* p = static_cast<char*>(heap->Alloc(bytes, &info));
    ASSERT_NE(p, nullptr);
    for (uint64_t i = 0; i < bytes; ++i) ASSERT_EQ(p[i], 0) << i;
    std::memset(p, 0x6B, bytes);
    auto* small = static_cast<char*>(heap->Alloc(64, &info));
    ASSERT_NE(small, nullptr);
    std::memset(small, 0x6C, 64);
    EXPECT_GE(heap->GetPool()->TouchedBytes(), static_cast<uint64_t>(small + 64 - large.base));
    arena().DestroySaveHeap();
    const std::vector<char> zeros(16 * kMiB, 0);
    EXPECT_EQ(std::memcmp(large.base, zeros.data(), zeros.size()), 0);
  }
}

}  // namespace
