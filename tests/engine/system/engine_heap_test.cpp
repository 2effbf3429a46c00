#include "engine/system/engine_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using engine::AllocInfo;
using engine::EngineHeapPool;

const AllocInfo kInfo{48, 0, 0};

// A pool over its own region, as the engine lays every pool.
class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    region_.resize(kRegion + 64);
    base_ = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(region_.data()) + 15) & ~uintptr_t{15});
    pool_.Init(base_, kRegion, 4, 4, 16);
  }
  static constexpr uint64_t kRegion = 64 * 1024;
  std::vector<char> region_;
  char* base_ = nullptr;
  EngineHeapPool pool_;
};

TEST_F(PoolTest, FreshPoolIsOneFreeBlockInTheTopList) {
  EXPECT_EQ(pool_.Capacity(), (kRegion - 128) & ~uint64_t{15});
  EXPECT_EQ(pool_.LargestFreeBlock(), pool_.Capacity() - 32);
  EXPECT_EQ(pool_.FreeBlockCount(), 1u);
  EXPECT_EQ(pool_.FreeBlocksInList(15), 1u);
  EXPECT_EQ(pool_.TopList(), 15);
  EXPECT_EQ(pool_.UsedBytes(), 0u);
  EXPECT_EQ(pool_.UsedBlockCount(), 0u);
}

TEST_F(PoolTest, RequestsRoundUpToTheGranularity) {
  struct Case {
    uint64_t request, payload;
  } cases[] = {{0, 16}, {1, 16}, {16, 16}, {17, 32}, {100, 112}, {4096, 4096}};
  for (const Case& c : cases) {
    void* p = pool_.Alloc(c.request, &kInfo);
    ASSERT_NE(p, nullptr) << c.request;
    EXPECT_EQ(pool_.BlockSize(p), c.payload) << c.request;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    pool_.Free(p);
  }
  EXPECT_EQ(pool_.FreeBlockCount(), 1u);
}

TEST_F(PoolTest, AdjacentFreesCoalesceInEitherOrder) {
  for (int order = 0; order < 2; ++order) {
    void* a = pool_.Alloc(64, &kInfo);
    void* b = pool_.Alloc(64, &kInfo);
    void* guard = pool_.Alloc(64, &kInfo);  // keeps a and b off the tail
    ASSERT_TRUE(a && b && guard);
    if (order == 0) {
      pool_.Free(a);
      pool_.Free(b);
    } else {
      pool_.Free(b);
      pool_.Free(a);
    }
    // a and b make one free block: both payloads plus one header.
    EXPECT_EQ(pool_.FreeBlockCount(), 2u);
    EXPECT_EQ(pool_.FreeBlocksInList(pool_.ListIndexOf(64 + 64 + 32)), 1u) << order;
    pool_.Free(guard);
    EXPECT_EQ(pool_.FreeBlockCount(), 1u);
    EXPECT_EQ(pool_.LargestFreeBlock(), pool_.Capacity() - 32);
  }
}

TEST_F(PoolTest, NoSplitWhenTheExcessIsAHeaderOrLess) {
  // Carve a free block of exactly 64 payload bytes between two used blocks.
  void* a = pool_.Alloc(64, &kInfo);
  void* guard = pool_.Alloc(16, &kInfo);
  ASSERT_TRUE(a && guard);
  // Fill the rest so the 64-byte hole is the only candidate.
  void* rest = pool_.Alloc(pool_.LargestFreeBlock(), &kInfo);
  ASSERT_NE(rest, nullptr);
  pool_.Free(a);
  // 64 - 32 = 32: excess of exactly a header: handed out whole.
  void* p = pool_.Alloc(32, &kInfo);
  ASSERT_EQ(p, a);
  EXPECT_EQ(pool_.BlockSize(p), 64u);
  pool_.Free(p);
  // A 16-byte request leaves 48 = header + 16: split.
  void* q = pool_.Alloc(16, &kInfo);
  ASSERT_EQ(q, a);
  EXPECT_EQ(pool_.BlockSize(q), 16u);
  EXPECT_EQ(pool_.FreeBlocksInList(pool_.ListIndexOf(16)), 1u);
}

TEST_F(PoolTest, AllocationCarvesFromTheHighestNonEmptyList) {
  // Free blocks of 48 bytes (list 3) and 1,000 bytes (list 15), nothing else.
  void* small = pool_.Alloc(48, &kInfo);
  void* sep1 = pool_.Alloc(16, &kInfo);
  void* big = pool_.Alloc(1008, &kInfo);
  void* sep2 = pool_.Alloc(16, &kInfo);
  void* rest = pool_.Alloc(pool_.LargestFreeBlock(), &kInfo);
  ASSERT_TRUE(small && sep1 && big && sep2 && rest);
  pool_.Free(small);
  pool_.Free(big);
  EXPECT_EQ(pool_.FreeBlocksInList(3), 1u);
  EXPECT_EQ(pool_.FreeBlocksInList(15), 1u);

  void* p = pool_.Alloc(16, &kInfo);
  EXPECT_EQ(p, big) << "cut from the 1,000-byte block";
  EXPECT_EQ(pool_.FreeBlocksInList(3), 1u) << "the 48-byte block stays free";
  pool_.Free(p);

  // A request that no block of the highest list can hold fails, even though
  // nothing lower could hold it either.
  EXPECT_EQ(pool_.Alloc(2000, &kInfo), nullptr);

  // Once the high list is empty the top list steps down to the 48-byte list.
  void* whole = pool_.Alloc(1008, &kInfo);
  ASSERT_EQ(whole, big);
  void* from48 = pool_.Alloc(48, &kInfo);
  EXPECT_EQ(from48, small);
  EXPECT_EQ(pool_.TopList(), 3);
}

TEST_F(PoolTest, ReallocNeverShrinksAndMovesWhenGrowing) {
  void* p = pool_.Alloc(100, &kInfo);
  std::memset(p, 0x5A, 100);
  AllocInfo other{7, 0, 99};
  EXPECT_EQ(pool_.Realloc(p, 10, &other), p);
  EXPECT_EQ(pool_.BlockSize(p), 112u);
  EXPECT_EQ(pool_.BlockInfo(p)->tag, 7u);
  void* q = pool_.Realloc(p, 500, &kInfo);
  ASSERT_NE(q, nullptr);
  EXPECT_NE(q, p);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(static_cast<unsigned char*>(q)[i], 0x5A);
  EXPECT_EQ(pool_.UsedBlockCount(), 1u);
  // A failed growth keeps the old block.
  EXPECT_EQ(pool_.Realloc(q, 1u << 30, &kInfo), nullptr);
  EXPECT_EQ(pool_.UsedBlockCount(), 1u);
}

TEST_F(PoolTest, AlignedAllocationLeavesTheLeadingPartFree) {
  for (uint64_t align : {32u, 64u, 256u, 4096u}) {
    void* p = pool_.AllocAligned(100, align, &kInfo);
    ASSERT_NE(p, nullptr) << align;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % align, 0u) << align;
    EXPECT_GE(pool_.BlockSize(p), 100u);
    pool_.Free(p);
    EXPECT_EQ(pool_.UsedBytes(), 0u);
    EXPECT_EQ(pool_.FreeBlockCount(), 1u) << "everything coalesces back";
  }
  // Alignment at or below the granularity is a plain allocation.
  void* p = pool_.AllocAligned(10, 8, &kInfo);
  EXPECT_EQ(pool_.BlockSize(p), 16u);
}

// When the first aligned address lies exactly one header past the block's
// payload, the leading part must not become a zero-sized free block (it
// would never coalesce or be used again).
TEST(EngineHeapPoolAligned, LeadingPartIsNeverAZeroSizedBlock) {
  std::vector<char> region(64 * 1024 + 128);
  char* base = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(region.data()) + 63) & ~uintptr_t{63});
  EngineHeapPool pool;
  pool.Init(base, 64 * 1024, 4, 4, 16);  // first block at base + 128: payload at 32 mod 64
  void* p = pool.AllocAligned(100, 64, &kInfo);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
  EXPECT_EQ(pool.FreeBlocksInList(0), 0u);
  pool.Free(p);
  EXPECT_EQ(pool.FreeBlockCount(), 1u);
  EXPECT_EQ(pool.LargestFreeBlock(), pool.Capacity() - 32);
}

TEST_F(PoolTest, StatisticsFollowUse) {
  void* a = pool_.Alloc(40, &kInfo);
  AllocInfo tagged{0x10007, 0, 0};  // only the low 16 bits of the tag count
  void* b = pool_.Alloc(200, &tagged);
  EXPECT_EQ(pool_.UsedBytes(), 48u + 208u);
  EXPECT_EQ(pool_.UsedBytesWithTag(48), 48u);
  EXPECT_EQ(pool_.UsedBytesWithTag(7), 208u);
  EXPECT_EQ(pool_.UsedBlockCount(), 2u);
  pool_.Free(b);
  EXPECT_EQ(pool_.PeakUsedBytes(), 256u);
  pool_.ResetPeak();
  EXPECT_EQ(pool_.PeakUsedBytes(), 48u);
  EXPECT_TRUE(pool_.Contains(a));
  EXPECT_FALSE(pool_.Contains(nullptr));
  EXPECT_FALSE(pool_.Contains(base_));  // the list heads are not a block
  pool_.Reset();
  EXPECT_EQ(pool_.UsedBytes(), 0u);
  EXPECT_EQ(pool_.FreeBlockCount(), 1u);
}

TEST(EngineHeapPoolUninitialised, AnswersNone) {
  EngineHeapPool pool;
  EXPECT_EQ(pool.Alloc(16, &kInfo), nullptr);
  EXPECT_EQ(pool.AllocAligned(16, 64, &kInfo), nullptr);
  EXPECT_EQ(pool.Capacity(), 0u);
  EXPECT_EQ(pool.UsedBlockCount(), 0xFFFFFFFFu);
  EXPECT_EQ(pool.LargestFreeBlock(), 0u);
  pool.Free(reinterpret_cast<void*>(0x1000));  // ignored
  uint64_t a, b, c;
  EXPECT_TRUE(pool.QueryTriple(&a, &b, &c));
}

TEST(EngineHeap, DefaultPoolTakesTheRemainder) {
  EngineHeapPool& pool = engine::GetEngineHeapDefaultPool();
  EXPECT_EQ(pool.Capacity(), (engine::kEngineHeapDefaultPoolBytes - 128) & ~uint64_t{15});
  uint64_t total = engine::kEngineHeapDefaultPoolBytes;
  for (int i = 0; i < engine::kEngineHeapCategories; ++i) total += engine::EngineHeapCategoryBytes(i);
  EXPECT_EQ(total, engine::kEngineHeapBlockBytes);
}

TEST(EngineHeap, CategoriesAllocateAndFreeWithTheirLock) {
  for (int cat = 0; cat < engine::kEngineHeapCategories; ++cat) {
    EngineHeapPool& pool = engine::GetEngineHeapCategoryPool(cat);
    uint64_t before = pool.UsedBytes();
    void* p = engine::EngineAlloc(cat, 16, 0);
    ASSERT_NE(p, nullptr) << cat;
    EXPECT_TRUE(pool.Contains(p));
    EXPECT_EQ(pool.BlockInfo(p)->tag, engine::kDefaultAllocTag);
    engine::EngineFree(cat, p);
    EXPECT_EQ(pool.UsedBytes(), before);
  }
  EXPECT_FALSE(engine::EngineHeapCategoryLocked(7));
  EXPECT_FALSE(engine::EngineHeapCategoryLocked(11));
  EXPECT_TRUE(engine::EngineHeapCategoryLocked(0));
  EXPECT_EQ(engine::EngineAlloc(12, 16, 0), nullptr);
  EXPECT_EQ(engine::EngineAlloc(-1, 16, 0), nullptr);
  // Category 2 is 1 KiB: a larger request fails without a hook.
  EXPECT_EQ(engine::EngineAlloc(2, 4096, 0), nullptr);
  void* aligned = engine::EngineAlloc(3, 100, 64);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 64, 0u);
  engine::EngineFree(3, aligned);
}

uint64_t g_hook_size = 0;
void RecordHook(uint64_t size) { g_hook_size = size; }

TEST(EngineHeap, DefaultPoolFailureCallsTheHook) {
  engine::OutOfMemoryHook = &RecordHook;
  EXPECT_EQ(engine::DefaultHeapAlloc(uint64_t{1} << 40, 0), nullptr);
  EXPECT_EQ(g_hook_size, uint64_t{1} << 40);
  void* p = engine::DefaultHeapAlloc(100, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_GE(engine::GetEngineHeapDefaultPool().UsedBytesWithTag(48), 112u);
  engine::DefaultHeapFree(p);
}

TEST(EngineHeap, LockedCategoryIsSafeAcrossThreads) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([] {
      std::vector<void*> blocks;
      for (int i = 0; i < 2000; ++i) {
        blocks.push_back(engine::EngineAlloc(8, 16 + (i % 50) * 16, 0));
        if (i % 3 == 0) {
          engine::EngineFree(8, blocks.back());
          blocks.pop_back();
        }
      }
      for (void* b : blocks) engine::EngineFree(8, b);
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(engine::GetEngineHeapCategoryPool(8).UsedBytes(), 0u);
  EXPECT_EQ(engine::GetEngineHeapCategoryPool(8).FreeBlockCount(), 1u);
}

// Random alloc/free traffic keeps the pool's bookkeeping consistent: used
// bytes match what was handed out, and freeing everything gives one block.
TEST_F(PoolTest, RandomTrafficKeepsTheRegionConsistent) {
  srand(12345);
  std::vector<std::pair<void*, uint64_t>> live;
  uint64_t expected = 0;
  for (int i = 0; i < 20000; ++i) {
    if (live.empty() || rand() % 3 != 0) {
      uint64_t size = static_cast<uint64_t>(rand() % 600);
      uint64_t align = (rand() % 4 == 0) ? (32u << (rand() % 3)) : 0;
      void* p = align ? pool_.AllocAligned(size, align, &kInfo) : pool_.Alloc(size, &kInfo);
      if (p == nullptr) continue;
      if (align) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % align, 0u);
      }
      live.push_back({p, pool_.BlockSize(p)});
      expected += pool_.BlockSize(p);
    } else {
      size_t k = static_cast<size_t>(rand()) % live.size();
      expected -= live[k].second;
      pool_.Free(live[k].first);
      live[k] = live.back();
      live.pop_back();
    }
    ASSERT_EQ(pool_.UsedBytes(), expected);
  }
  EXPECT_EQ(pool_.UsedBlockCount(), live.size());
  for (auto& [p, s] : live) pool_.Free(p);
  EXPECT_EQ(pool_.UsedBytes(), 0u);
  EXPECT_EQ(pool_.FreeBlockCount(), 1u);
  EXPECT_EQ(pool_.LargestFreeBlock(), pool_.Capacity() - 32);
}

}  // namespace
