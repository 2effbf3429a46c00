#pragma once
// The integer rectangle: right and bottom are exclusive. A point or a size
// travels packed in 64 bits: x (or width) in the low 32 bits, y (or height)
// in the high 32 bits.
//
// The static forms take pointers and keep the rules for a missing (null)
// rectangle.

#include <cstdint>

constexpr uint64_t PackPoint(int32_t x, int32_t y) {
  return static_cast<uint32_t>(x) | (static_cast<uint64_t>(static_cast<uint32_t>(y)) << 32);
}
constexpr int32_t PointX(uint64_t packed) { return static_cast<int32_t>(static_cast<uint32_t>(packed)); }
constexpr int32_t PointY(uint64_t packed) { return static_cast<int32_t>(static_cast<uint32_t>(packed >> 32)); }

struct Rect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;

  void Set(int32_t l, int32_t t, int32_t r, int32_t b);
  // left, top = position; right = left + width; bottom = top + height.
  void SetPosSize(uint64_t position, uint64_t size);
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  // (width, height) packed.
  void GetSize(uint64_t* out) const;
  // All four values are 0.
  bool IsEmpty() const;
  // left >= right or top >= bottom.
  bool IsEmptyOrInvalid() const;
  // Swaps left/right and top/bottom where they are reversed.
  void Normalize();
  // left <= x < right and top <= y < bottom, false for an empty or invalid
  // rectangle.
  bool Contains(uint64_t point) const;
  // destination := overlap of this rectangle and other (all 0 when they do
  // not meet); returns destination, null for a null destination.
  Rect* Intersect(Rect* destination, const Rect& other) const;
  // The same, in place.
  void IntersectWith(const Rect& other);

  // Nothing for a null rectangle.
  static void Set(Rect* rect, int32_t l, int32_t t, int32_t r, int32_t b);
  // Nothing when either is null.
  static void Copy(Rect* destination, const Rect* source);
  // True for a null rectangle.
  static bool IsEmptyOrInvalid(const Rect* rect);
  // False for a null rectangle.
  static bool Contains(const Rect* rect, uint64_t point);
  // Nothing for a null rectangle.
  static void IntersectWith(Rect* rect, const Rect& other);
};
static_assert(sizeof(Rect) == 16);
