#include "game/base/memory_file.h"

#include <algorithm>
#include <cstring>

MemoryFile::MemoryFile(const void* data, uint32_t size)
    : data_(static_cast<const uint8_t*>(data)), size_(data != nullptr ? size : 0) {
  open_ = 1;
}

MemoryFile::~MemoryFile() { open_ = 0; }

int32_t MemoryFile::Seek(int32_t offset, int32_t origin) {
  if (!IsOpen()) return -1;
  int64_t base = 0;
  switch (origin) {
    case 0: base = 0; break;
    case 1: base = position_; break;
    case 2: base = size_; break;
    default: return -1;
  }
  const int64_t target = base + offset;
  if (target < 0 || target > INT32_MAX) return -1;
  position_ = static_cast<uint32_t>(target);
  return static_cast<int32_t>(target);
}

uint32_t MemoryFile::Read(void* buffer, uint32_t count) {
  if (!IsOpen() || buffer == nullptr || position_ >= size_) return 0;
  const uint32_t n = std::min(count, size_ - position_);
  std::memcpy(buffer, data_ + position_, n);
  position_ += n;
  return n;
}
