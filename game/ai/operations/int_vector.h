#pragma once
// Integer 2D vectors of map and battlefield positions: lengths, distances
// and directions in whole numbers. A direction is a fixed-point vector of
// length 32768 (32768 stands for 1.0).

#include <cstdint>

struct IntVector {
  int32_t x = 0;
  int32_t y = 0;

  friend bool operator==(const IntVector& a, const IntVector& b) { return a.x == b.x && a.y == b.y; }
};

constexpr int32_t kIntUnitLength = 32768;

// The length of v, rounded down (at most INT32_MAX).
int32_t IntVectorLength(const IntVector& v);
// The length of b - a.
int32_t IntPointDistance(const IntVector& a, const IntVector& b);
// The direction from one point to another, of length 32768; (32768, 0)
// from a point to itself.
IntVector IntDirection(const IntVector& from, const IntVector& to);
// Scales v by a / b (truncating). When the scaled vector would vanish, v
// becomes a positive unit step along its larger component instead ((0, 0)
// stays). When a or b is 0, v becomes (a, 0) and the result is a; else the
// result is b.
int32_t IntScaleVector(IntVector& v, int32_t a, int32_t b);
// Scales v to length 32768; length is v's length when known, or negative
// to have it computed. A zero length gives (32768, 0) and the result
// 32768; otherwise the result is the length.
int32_t IntNormalize(IntVector& v, int32_t length);
