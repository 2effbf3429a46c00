#pragma once
// Memory of exactly the size a reader under test is given, in one block
// kept for the whole run: the bytes lie at the block's end, so a read or
// write past them runs into the allocation's own guard, and the bytes
// before them are made unaddressable. No heap block is allocated (and
// filled, and for a large one mapped) for each input; the bytes handed out
// are not cleared.

#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace fuzz {

class ExactBlock {
 public:
  explicit ExactBlock(size_t capacity) : capacity_(capacity), block_(static_cast<uint8_t*>(std::malloc(capacity))) {
    if (block_ == nullptr) std::abort();
  }
  ~ExactBlock() {
    ASAN_UNPOISON_MEMORY_REGION(block_, capacity_);
    std::free(block_);
  }
  ExactBlock(const ExactBlock&) = delete;
  ExactBlock& operator=(const ExactBlock&) = delete;

  // The last `bytes` of the block, their content left as it was; null
  // when they are more than the block holds.
  uint8_t* Take(size_t bytes) {
    if (bytes > capacity_) return nullptr;
    bytes_ = bytes;
    uint8_t* begin = block_ + (capacity_ - bytes);
    ASAN_POISON_MEMORY_REGION(block_, capacity_ - bytes);
    ASAN_UNPOISON_MEMORY_REGION(begin, bytes);
    return begin;
  }
  // A file of the front bytes followed by the rest (the front may be
  // null); null when it is longer than the block.
  uint8_t* Place(const uint8_t* front, size_t frontBytes, const uint8_t* rest, size_t restBytes) {
    if (frontBytes > capacity_ || restBytes > capacity_ - frontBytes) return nullptr;
    uint8_t* begin = Take(frontBytes + restBytes);
    if (frontBytes != 0) std::memcpy(begin, front, frontBytes);
    if (restBytes != 0) std::memcpy(begin + frontBytes, rest, restBytes);
    return begin;
  }
  size_t Size() const { return bytes_; }

 private:
  size_t capacity_;
  uint8_t* block_;
  size_t bytes_ = 0;
};

}  // namespace fuzz
