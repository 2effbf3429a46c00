#include "game/ai/operations/sorted_pair_array.h"

#include <gtest/gtest.h>

namespace {

TEST(SortedPairArray, FindOrInsertKeepsKeysInOrder) {
  SortedPairArray a;
  EXPECT_EQ(a.Count(), 0);
  const int32_t keys[] = {50, 10, 30, 70, 20, 60, 40};
  for (int32_t k : keys) {
    const SortedPairArray::Found f = a.FindOrInsert({k, k * 2});
    EXPECT_TRUE(f.inserted);
    EXPECT_EQ(a.At(f.position).key, k);
  }
  ASSERT_EQ(a.Count(), 7);
  for (int64_t i = 0; i < a.Count(); ++i) EXPECT_EQ(a.At(i).key, 10 * (i + 1));

  // An existing key: its position, and the value stays.
  const SortedPairArray::Found again = a.FindOrInsert({30, 999});
  EXPECT_FALSE(again.inserted);
  EXPECT_EQ(again.position, 2);
  EXPECT_EQ(a.At(2).value, 60);
  EXPECT_EQ(a.FindOrInsert({5, 1}).position, 0);
  EXPECT_EQ(a.FindOrInsert({99, 1}).position, 8);
}

TEST(SortedPairArray, GrowsBy128Pairs) {
  SortedPairArray a;
  for (int32_t k = 0; k < 128; ++k) a.FindOrInsert({1000 - k, k});
  EXPECT_EQ(a.Capacity(), 128);
  a.FindOrInsert({-1, 0});
  EXPECT_EQ(a.Capacity(), 256);
  EXPECT_EQ(a.Count(), 129);
  EXPECT_EQ(a.At(0).key, -1);
  a.Release();
  EXPECT_EQ(a.Count(), 0);
  EXPECT_EQ(a.Capacity(), 0);
}

}  // namespace
