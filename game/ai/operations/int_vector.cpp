#include "game/ai/operations/int_vector.h"

#include <cstdlib>

namespace {

// The length of (x, y): both magnitudes halved until they fit 16 bits, an
// integer square root by Newton's method, and the halvings undone.
int64_t Length(int64_t x, int64_t y) {
  int64_t ax = std::llabs(x);
  int64_t ay = std::llabs(y);
  int32_t halvings = 0;
  while (ax > 65534 || ay > 65534) {
    ax >>= 1;
    ay >>= 1;
    ++halvings;
  }
  const int64_t n = ax * ax + ay * ay;
  if (n == 0) return 0;
  int64_t r = 1;
  for (int64_t m = n; r < m; m >>= 1) r <<= 1;
  for (int64_t next = (r + n / r) / 2; next < r; next = (r + n / r) / 2) r = next;
  return r << halvings;
}

int32_t Clamp32(int64_t v) { return v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v); }

}  // namespace

int32_t IntVectorLength(const IntVector& v) { return Clamp32(Length(v.x, v.y)); }

int32_t IntPointDistance(const IntVector& a, const IntVector& b) {
  return Clamp32(Length(int64_t{b.x} - a.x, int64_t{b.y} - a.y));
}

IntVector IntDirection(const IntVector& from, const IntVector& to) {
  const int64_t dx = int64_t{to.x} - from.x;
  const int64_t dy = int64_t{to.y} - from.y;
  const int64_t d = Length(dx, dy);
  if (d == 0) return IntVector{kIntUnitLength, 0};
  return IntVector{static_cast<int32_t>(dx * kIntUnitLength / d), static_cast<int32_t>(dy * kIntUnitLength / d)};
}

int32_t IntScaleVector(IntVector& v, int32_t a, int32_t b) {
  if (a == 0 || b == 0) {
    v = IntVector{a, 0};
    return a;
  }
  const int64_t x = int64_t{v.x} * a / b;
  const int64_t y = int64_t{v.y} * a / b;
  if (x != 0 || y != 0) {
    v = IntVector{static_cast<int32_t>(x), static_cast<int32_t>(y)};
  } else if (int64_t{v.y} * v.y < int64_t{v.x} * v.x && v.x != 0) {
    v = IntVector{1, 0};
  } else if (v.y != 0) {
    v = IntVector{0, 1};
  }
  return b;
}

int32_t IntNormalize(IntVector& v, int32_t length) {
  if (length < 0) length = IntVectorLength(v);
  if (length == 0) {
    v = IntVector{kIntUnitLength, 0};
    return kIntUnitLength;
  }
  IntScaleVector(v, kIntUnitLength, length);
  return length;
}
