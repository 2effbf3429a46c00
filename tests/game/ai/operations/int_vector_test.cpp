#include "game/ai/operations/int_vector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(IntVector, Length) {
  struct Case {
    IntVector v;
    int32_t expected;
  };
  const Case cases[] = {
      {{3, 4}, 5},
      {{0, 0}, 0},
      {{-3, -4}, 5},
      {{100000, 0}, 100000},     // halved to 50000, root 50000, shifted back
      {{0, -65534}, 65534},      // the largest magnitude kept whole
      {{65535, 0}, 65534},       // halved once: the low bit is lost
      {{1, 1}, 1},               // rounded down
      {{INT32_MIN, INT32_MIN}, INT32_MAX},  // beyond int32: the largest value
  };
  for (const Case& c : cases) EXPECT_EQ(IntVectorLength(c.v), c.expected) << c.v.x << "," << c.v.y;
  // Close to the exact length over a spread of vectors.
  for (int32_t x = -300000; x <= 300000; x += 12345) {
    for (int32_t y = -70000; y <= 70000; y += 6789) {
      const double exact = std::hypot(static_cast<double>(x), static_cast<double>(y));
      EXPECT_NEAR(IntVectorLength({x, y}), exact, 2.0 + exact * 1e-4) << x << "," << y;
    }
  }
  EXPECT_EQ(IntPointDistance({10, 10}, {13, 14}), 5);
  EXPECT_EQ(IntPointDistance({INT32_MIN, 0}, {INT32_MAX, 0}), INT32_MAX);
}

TEST(IntVector, Direction) {
  EXPECT_EQ(IntDirection({0, 0}, {10, 0}), (IntVector{32768, 0}));
  EXPECT_EQ(IntDirection({5, 5}, {5, 5}), (IntVector{32768, 0}));
  EXPECT_EQ(IntDirection({0, 0}, {0, -3}), (IntVector{0, -32768}));
  EXPECT_EQ(IntDirection({1, 1}, {4, 5}), (IntVector{19660, 26214}));  // (3, 4) * 32768 / 5, truncated
}

TEST(IntVector, ScaleAndNormalize) {
  IntVector v{-1, 0};
  EXPECT_EQ(IntScaleVector(v, 1, 4), 4);
  EXPECT_EQ(v, (IntVector{1, 0}));  // the unit step is positive
  v = {1, -3};
  IntScaleVector(v, 1, 10);
  EXPECT_EQ(v, (IntVector{0, 1}));
  v = {0, 0};
  IntScaleVector(v, 1, 10);
  EXPECT_EQ(v, (IntVector{0, 0}));
  v = {10, -20};
  EXPECT_EQ(IntScaleVector(v, 3, 2), 2);
  EXPECT_EQ(v, (IntVector{15, -30}));
  v = {7, 8};
  EXPECT_EQ(IntScaleVector(v, 0, 5), 0);
  EXPECT_EQ(v, (IntVector{0, 0}));
  v = {7, 8};
  EXPECT_EQ(IntScaleVector(v, -2, 0), -2);
  EXPECT_EQ(v, (IntVector{-2, 0}));

  v = {3, 4};
  EXPECT_EQ(IntNormalize(v, -1), 5);
  EXPECT_EQ(v, (IntVector{19660, 26214}));
  v = {0, 0};
  EXPECT_EQ(IntNormalize(v, -1), 32768);
  EXPECT_EQ(v, (IntVector{32768, 0}));
  v = {0, 9};
  EXPECT_EQ(IntNormalize(v, 3), 3);  // a given length is used as it is
  EXPECT_EQ(v, (IntVector{0, 98304}));
}

}  // namespace
