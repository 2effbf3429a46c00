// The node allocator: region sizes, first-fit classes, the parent fallback,
// reallocation in place and the dump text.

#include "game/ai/bt/fixed_size_allocator.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win/dialog.h"
#include "tests/game/ai/bt/bt_test_env.h"

namespace {

using bt_test::GameConfig;
using bt_test::Heap;

TEST(RegionSize, FollowsTheFormula) {
  struct Case {
    uint64_t size, count;
    int32_t exponent;
    uint64_t bytes;
  } cases[] = {
      {8, 100, 2, 4004},                    // 4 + 100 * (8 + 16 + 16)
      {64, 1000, 2, 4 + 1000 * (64 + 32)},  //
      {32, 1024, 4, 16 + 1024 * (32 + 16 + 16)},
      {4096, 32, 4, 16 + 32 * (4096 + 32)},
      {64, 10, 5, 32 + 10 * (64 + 32 + 16)},  // P = 47 rounded down to 32
      {16, 10, 4, 0},                         // alignment not below the block size
      {8, 10, 3, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RegionSize(c.size, c.count, c.exponent), c.bytes) << c.size << "/" << c.exponent;
}

class AllocatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BehaviorTreeContextConfig config = GameConfig(&heap_.pool());
    ASSERT_TRUE(allocator_.Init(config.classes, config.classCount, &heap_.pool(), true));
  }
  static uint64_t Header(void* block, int word) { return reinterpret_cast<uint64_t*>(static_cast<char*>(block) - 16)[word]; }

  Heap heap_{8u << 20};
  FixedSizeAllocator allocator_;
};

TEST_F(AllocatorTest, TakesTheFirstClassThatFitsThenTheNextOne) {
  void* first = allocator_.Alloc(40, nullptr);
  EXPECT_EQ(allocator_.BlockSize(first), 48u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 4, 0u);
  std::vector<void*> blocks{first};
  for (int i = 1; i < 200; ++i) blocks.push_back(allocator_.Alloc(40, nullptr));
  EXPECT_EQ(allocator_.Class(3)->inUse, 200u);
  for (void* b : blocks) EXPECT_EQ(allocator_.BlockSize(b), 48u);
  // Blocks come in address order and never overlap.
  for (size_t i = 1; i < blocks.size(); ++i) EXPECT_GE(static_cast<char*>(blocks[i]) - static_cast<char*>(blocks[i - 1]), 48 + 16);
  void* next = allocator_.Alloc(40, nullptr);
  EXPECT_EQ(allocator_.BlockSize(next), 64u);
  allocator_.Free(blocks[7]);
  EXPECT_EQ(allocator_.Alloc(40, nullptr), blocks[7]) << "a freed block is the first one taken again";
}

TEST_F(AllocatorTest, LargeRequestsGoToTheParentWithAMarkedHeader) {
  const uint64_t before = heap_.pool().UsedBytes();
  void* big = allocator_.Alloc(5000, nullptr);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(Header(big, 0), 5000u);
  EXPECT_EQ(static_cast<int64_t>(Header(big, 1)), -1);
  EXPECT_GT(heap_.pool().UsedBytes(), before);
  allocator_.Free(big);
  EXPECT_EQ(heap_.pool().UsedBytes(), before);

  // Without fallback nothing is served beyond the classes.
  FixedSizeAllocator strict;
  const BtSizeClass one[] = {{32, 1, 2}};
  ASSERT_TRUE(strict.Init(one, 1, &heap_.pool(), false));
  void* a = strict.Alloc(16, nullptr);
  EXPECT_NE(a, nullptr);
  EXPECT_EQ(strict.Alloc(16, nullptr), nullptr);
  EXPECT_EQ(strict.Alloc(64, nullptr), nullptr);
}

TEST_F(AllocatorTest, ReallocKeepsABlockThatIsLargeEnough) {
  void* b = allocator_.Alloc(30, nullptr);
  EXPECT_EQ(allocator_.BlockSize(b), 32u);
  EXPECT_EQ(allocator_.Realloc(b, 24, nullptr), b);
  std::memset(b, 0x5A, 32);
  void* grown = allocator_.Realloc(b, 100, nullptr);
  EXPECT_EQ(allocator_.BlockSize(grown), 128u);
  EXPECT_EQ(static_cast<unsigned char*>(grown)[31], 0x5A);
  EXPECT_EQ(allocator_.Class(2)->inUse, 0u) << "the old block went back";
  EXPECT_NE(allocator_.Realloc(nullptr, 8, nullptr), nullptr);
}

TEST_F(AllocatorTest, AlignedRequestsNeedAClassAlignedEnough) {
  EXPECT_EQ(allocator_.AllocAligned(8, 8, nullptr) != nullptr, true) << "falls back to the parent";
  FixedSizeAllocator aligned;
  const BtSizeClass sixteen[] = {{32, 4, 4}};
  ASSERT_TRUE(aligned.Init(sixteen, 1, &heap_.pool(), false));
  void* p = aligned.AllocAligned(32, 16, nullptr);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
  EXPECT_EQ(aligned.AllocAligned(32, 32, nullptr), nullptr);
  EXPECT_EQ(aligned.AllocAligned(32, 12, nullptr), nullptr) << "not a power of two";
}

TEST_F(AllocatorTest, InitFailsWholeAndGivesEverythingBack) {
  const uint64_t before = heap_.pool().UsedBytes();
  FixedSizeAllocator bad;
  const BtSizeClass classes[] = {{32, 10, 2}, {16, 10, 4}};
  EXPECT_FALSE(bad.Init(classes, 2, &heap_.pool(), true));
  EXPECT_EQ(heap_.pool().UsedBytes(), before);
  const BtSizeClass huge[] = {{32, 10, 2}, {64, uint64_t{1} << 30, 2}};
  EXPECT_FALSE(bad.Init(huge, 2, &heap_.pool(), true)) << "the parent has no room";
  EXPECT_EQ(heap_.pool().UsedBytes(), before);
}

TEST_F(AllocatorTest, DumpListsEveryClass) {
  allocator_.Alloc(8, nullptr);
  allocator_.Alloc(5, nullptr);
  win::testing_dialog::CaptureDebugOutput(true);
  win::testing_dialog::TakeDebugOutput();
  allocator_.Dump();
  const std::string text = win::testing_dialog::TakeDebugOutput();
  win::testing_dialog::CaptureDebugOutput(false);
  EXPECT_EQ(text,
            "----- Dump FixedSizeAllocator -----\n"
            " + BlockSize[8] Alignment[4], Use[2/100]\n"
            " + BlockSize[16] Alignment[4], Use[0/100]\n"
            " + BlockSize[32] Alignment[4], Use[0/200]\n"
            " + BlockSize[48] Alignment[4], Use[0/200]\n"
            " + BlockSize[64] Alignment[4], Use[0/1000]\n"
            " + BlockSize[128] Alignment[4], Use[0/100]\n"
            " + BlockSize[256] Alignment[4], Use[0/100]\n"
            " + BlockSize[512] Alignment[4], Use[0/50]\n"
            " + BlockSize[1024] Alignment[4], Use[0/10]\n"
            " + BlockSize[2048] Alignment[4], Use[0/50]\n"
            " + BlockSize[3072] Alignment[4], Use[0/50]\n"
            " + BlockSize[4096] Alignment[4], Use[0/5]\n");
}

}  // namespace
