#include "game/base/rect.h"

#include <algorithm>
#include <utility>

void Rect::Set(int32_t l, int32_t t, int32_t r, int32_t b) {
  left = l;
  top = t;
  right = r;
  bottom = b;
}

void Rect::SetPosSize(uint64_t position, uint64_t size) {
  left = PointX(position);
  top = PointY(position);
  // Wrap-around sums, as the platform's 32-bit arithmetic gives.
  right = static_cast<int32_t>(static_cast<uint32_t>(left) + static_cast<uint32_t>(PointX(size)));
  bottom = static_cast<int32_t>(static_cast<uint32_t>(top) + static_cast<uint32_t>(PointY(size)));
}

void Rect::GetSize(uint64_t* out) const {
  if (out != nullptr) *out = PackPoint(Width(), Height());
}

bool Rect::IsEmpty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }

bool Rect::IsEmptyOrInvalid() const { return left >= right || top >= bottom; }

void Rect::Normalize() {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
}

bool Rect::Contains(uint64_t point) const {
  if (IsEmptyOrInvalid()) return false;
  int32_t x = PointX(point);
  int32_t y = PointY(point);
  return left <= x && x < right && top <= y && y < bottom;
}

void Rect::IntersectWith(const Rect& other) { Intersect(this, other); }

void Rect::Set(Rect* rect, int32_t l, int32_t t, int32_t r, int32_t b) {
  if (rect != nullptr) rect->Set(l, t, r, b);
}

void Rect::Copy(Rect* destination, const Rect* source) {
  if (destination != nullptr && source != nullptr) *destination = *source;
}

bool Rect::IsEmptyOrInvalid(const Rect* rect) { return rect == nullptr || rect->IsEmptyOrInvalid(); }

bool Rect::Contains(const Rect* rect, uint64_t point) { return rect != nullptr && rect->Contains(point); }

Rect* Rect::Intersect(Rect* destination, const Rect& other) const {
  if (destination == nullptr) return nullptr;
  Rect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
         std::min(bottom, other.bottom)};
  if (r.IsEmptyOrInvalid()) r = Rect{0, 0, 0, 0};
  *destination = r;
  return destination;
}

void Rect::IntersectWith(Rect* rect, const Rect& other) {
  if (rect != nullptr) rect->IntersectWith(other);
}
