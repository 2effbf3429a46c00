#pragma once
// A growable array of plain values whose storage comes from the runtime
// context's general allocator: the runtime's weight lists, child orders,
// blackboard entries, root and group lists. Growing never shrinks; a failed
// growth leaves the array as it was.

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "game/ai/bt/bt_context.h"

template <typename T>
struct BtArray {
  static_assert(std::is_trivially_copyable_v<T>);

  int32_t count = 0;
  int32_t capacity = 0;
  T* data = nullptr;

  // Room for at least n elements.
  bool Reserve(int32_t n) {
    if (n <= capacity) return true;
    if (n < 0 || static_cast<uint64_t>(n) > (uint64_t{1} << 31) / sizeof(T)) return false;
    T* grown = static_cast<T*>(BtGeneralAlloc(sizeof(T) * static_cast<uint64_t>(n)));
    if (grown == nullptr) return false;
    if (count > 0) std::memcpy(grown, data, sizeof(T) * static_cast<uint64_t>(count));
    BtGeneralFree(data);
    data = grown;
    capacity = n;
    return true;
  }
  // n elements; new ones take fill.
  bool Resize(int32_t n, const T& fill) {
    if (n < 0 || !Reserve(n)) return false;
    for (int32_t i = count; i < n; ++i) data[i] = fill;
    count = n;
    return true;
  }
  bool PushBack(const T& value) {
    if (count == capacity && !Reserve(capacity < 4 ? 8 : capacity * 2)) return false;
    data[count++] = value;
    return true;
  }
  void EraseAt(int32_t i) {
    if (i < 0 || i >= count) return;
    std::memmove(data + i, data + i + 1, sizeof(T) * static_cast<uint64_t>(count - i - 1));
    --count;
  }
  // Copies another array's elements (growing as needed).
  bool Assign(const T* values, int32_t n) {
    if (n < 0 || !Reserve(n)) return false;
    if (n > 0) std::memcpy(data, values, sizeof(T) * static_cast<uint64_t>(n));
    count = n;
    return true;
  }
  void Clear() { count = 0; }
  void Release() {
    BtGeneralFree(data);
    data = nullptr;
    count = capacity = 0;
  }
  T& operator[](int32_t i) { return data[i]; }
  const T& operator[](int32_t i) const { return data[i]; }
};
