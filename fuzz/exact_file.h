#pragma once
// A file held in memory for a reader under test, in one block kept for the
// whole run: the file lies at the block's end, so a read past it runs into
// the allocation's own guard, and the bytes before it are made
// unaddressable. A copy of exactly the file's size, without a heap block
// allocated (and filled, and for a large file mapped) for each input.

#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace fuzz {

template <size_t kCapacity>
class ExactFile {
 public:
  // The file of the front bytes followed by the rest (the front may be
  // null); null when it is longer than the capacity.
  uint8_t* Place(const uint8_t* front, size_t frontBytes, const uint8_t* rest, size_t restBytes) {
    if (frontBytes > kCapacity || restBytes > kCapacity - frontBytes) return nullptr;
    static uint8_t* const block = [] {
      auto* b = static_cast<uint8_t*>(std::malloc(kCapacity));
      if (b == nullptr) std::abort();
      return b;
    }();
    bytes_ = frontBytes + restBytes;
    uint8_t* begin = block + (kCapacity - bytes_);
    ASAN_POISON_MEMORY_REGION(block, kCapacity - bytes_);
    ASAN_UNPOISON_MEMORY_REGION(begin, bytes_);
    if (frontBytes != 0) std::memcpy(begin, front, frontBytes);
    if (restBytes != 0) std::memcpy(begin + frontBytes, rest, restBytes);
    return begin;
  }
  size_t Size() const { return bytes_; }

 private:
  size_t bytes_ = 0;
};

}  // namespace fuzz
