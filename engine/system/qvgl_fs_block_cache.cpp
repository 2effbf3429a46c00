#include "engine/system/qvgl_fs_block_cache.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace engine {

namespace {

constexpr int32_t kPathChars = 1024;
constexpr int32_t kMaxScan = 128;

uint64_t Round64(uint64_t x) { return (x + 63) & ~static_cast<uint64_t>(63); }

bool SamePath(const char16_t* a, const char16_t* b) {
  for (int32_t i = 0; i < kPathChars; ++i) {
    if (a[i] != b[i]) return false;
    if (a[i] == 0) return true;
  }
  return true;
}

}  // namespace

struct QvglFsBlockCache::Block {
  uint8_t* data;
  int32_t length;
  uint64_t start;
  int32_t useCount;
  char16_t path[kPathChars];
  uint32_t hash;
  Block* prev;  // towards the most recently used end
  Block* next;  // towards the least recently used end

  uint64_t End() const { return start + static_cast<uint64_t>(length); }
};

uint64_t QvglFsBlockCache::AreaSize(int32_t bytes) {
  return Round64(sizeof(QvglFsBlockCache)) + Round64(static_cast<uint64_t>(std::max(bytes, 0)));
}

uint64_t QvglFsBlockCache::DescriptorBytes() { return sizeof(Block); }

QvglFsBlockCache* QvglFsBlockCache::Create(void* area, int32_t bytes) {
  if (area == nullptr) return nullptr;
  uint64_t room = Round64(static_cast<uint64_t>(std::max(bytes, 0)));
  uint64_t blockSize = Round64(kBlockBytes);
  uint64_t n = room / (blockSize + sizeof(Block));
  auto fits = [&](uint64_t k) { return Round64(k * sizeof(Block)) + k * blockSize <= room; };
  while (n > 0 && !fits(n)) --n;
  if (n == 0) return nullptr;

  auto* base = static_cast<uint8_t*>(area);
  auto* cache = new (base) QvglFsBlockCache;
  uint8_t* descriptors = base + Round64(sizeof(QvglFsBlockCache));
  uint8_t* data = descriptors + Round64(n * sizeof(Block));
  cache->blocks_ = reinterpret_cast<Block*>(descriptors);
  cache->blockSize_ = static_cast<int32_t>(blockSize);
  cache->count_ = static_cast<int32_t>(n);
  for (uint64_t i = 0; i < n; ++i) {
    Block* b = new (&cache->blocks_[i]) Block;
    b->data = data + i * blockSize;
    cache->Clear(b);
    b->prev = nullptr;
    b->next = cache->free_;
    cache->free_ = b;
  }
  cache->scanLimit_ = std::clamp(static_cast<int32_t>(n / 5), 1, kMaxScan);
  return cache;
}

void QvglFsBlockCache::Destroy() {
  {
    win::CriticalSectionGuard guard(lock_);
    blocks_ = nullptr;
    mostRecent_ = leastRecent_ = free_ = nullptr;
    count_ = 0;
  }
  this->~QvglFsBlockCache();
}

uint32_t QvglFsBlockCache::PathHash(const char16_t* path) {
  uint32_t hash = 0;
  for (int32_t i = 0; i < kPathChars && path[i] != 0; i += 2) {
    uint32_t word = path[i];
    if (i + 1 < kPathChars && path[i + 1] != 0) {
      word |= static_cast<uint32_t>(path[i + 1]) << 16;
    } else {
      hash ^= word;
      break;
    }
    hash ^= word;
  }
  return hash;
}

int32_t QvglFsBlockCache::UsedBlockCount() {
  win::CriticalSectionGuard guard(lock_);
  int32_t n = 0;
  for (Block* b = mostRecent_; b != nullptr; b = b->next) ++n;
  return n;
}

void QvglFsBlockCache::Clear(Block* b) {
  b->length = 0;
  b->start = 0;
  b->useCount = 0;
  b->hash = 0;
  b->path[0] = 0;
}

void QvglFsBlockCache::Unlink(Block* b) {
  if (b->prev != nullptr) {
    b->prev->next = b->next;
  } else {
    mostRecent_ = b->next;
  }
  if (b->next != nullptr) {
    b->next->prev = b->prev;
  } else {
    leastRecent_ = b->prev;
  }
  b->prev = b->next = nullptr;
}

void QvglFsBlockCache::PushMostRecent(Block* b) {
  b->prev = nullptr;
  b->next = mostRecent_;
  if (mostRecent_ != nullptr) mostRecent_->prev = b;
  mostRecent_ = b;
  if (leastRecent_ == nullptr) leastRecent_ = b;
}

bool QvglFsBlockCache::Lookup(const char16_t* path, uint64_t position, uint64_t count, uint8_t* out) {
  win::CriticalSectionGuard guard(lock_);
  if (blocks_ == nullptr) return false;
  uint32_t hash = PathHash(path);
  while (count > 0) {
    Block* found = nullptr;
    for (Block* b = mostRecent_; b != nullptr; b = b->next) {
      if (b->hash == hash && b->start <= position && position < b->End() && SamePath(b->path, path)) {
        found = b;
        break;
      }
    }
    if (found == nullptr) return false;
    uint64_t take = std::min(count, found->End() - position);
    std::memcpy(out, found->data + position % static_cast<uint64_t>(blockSize_), take);
    Unlink(found);
    PushMostRecent(found);
    found->useCount += 1;
    position += take;
    out += take;
    count -= take;
  }
  return true;
}

void QvglFsBlockCache::Store(const char16_t* path, uint64_t position, const uint8_t* data, uint64_t count,
                             bool written) {
  win::CriticalSectionGuard guard(lock_);
  if (blocks_ == nullptr) return;
  uint32_t hash = PathHash(path);
  const uint64_t bs = static_cast<uint64_t>(blockSize_);
  while (count > 0) {
    uint64_t windowEnd = (position / bs + 1) * bs;
    uint64_t g = std::min(count, windowEnd - position);
    StorePiece(path, hash, position, data, g, written);
    position += g;
    data += g;
    count -= g;
  }
}

QvglFsBlockCache::Block* QvglFsBlockCache::FindTouching(const char16_t* path, uint32_t hash, uint64_t a,
                                                        uint64_t end) {
  const uint64_t bs = static_cast<uint64_t>(blockSize_);
  for (Block* b = mostRecent_; b != nullptr; b = b->next) {
    if (b->hash == hash && b->start / bs == a / bs && b->End() >= a && b->start <= end &&
        SamePath(b->path, path)) {
      return b;
    }
  }
  return nullptr;
}

void QvglFsBlockCache::StorePiece(const char16_t* path, uint32_t hash, uint64_t a, const uint8_t* data,
                                  uint64_t g, bool written) {
  const uint64_t bs = static_cast<uint64_t>(blockSize_);
  const uint64_t end = a + g;
  Block* b = FindTouching(path, hash, a, end);
  if (b != nullptr) {
    uint64_t oldStart = b->start;
    uint64_t oldEnd = b->End();
    auto copy = [&](uint64_t from, uint64_t to) {
      if (to > from) std::memcpy(b->data + from % bs, data + (from - a), to - from);
    };
    if (written) {
      copy(a, end);
    } else {
      copy(a, std::min(oldStart, end));
      copy(std::max(oldEnd, a), end);
    }
    uint64_t newStart = std::min(oldStart, a);
    uint64_t newEnd = std::max(oldEnd, end);
    b->start = newStart;
    b->length = static_cast<int32_t>(newEnd - newStart);
    if (newStart < oldStart || newEnd > oldEnd) Absorb(b);
    Unlink(b);
    PushMostRecent(b);
    b->useCount += 1;
    return;
  }
  b = TakeBlock();
  b->start = a;
  b->length = static_cast<int32_t>(g);
  int32_t i = 0;
  for (; i < kPathChars - 1 && path[i] != 0; ++i) b->path[i] = path[i];
  b->path[i] = 0;
  b->hash = hash;
  std::memcpy(b->data + a % bs, data, g);
  b->useCount = 1;
  PushMostRecent(b);
}

// Blocks less recently used than `into` that hold the same window and now
// overlap or touch its range give it their bytes and go back to the free
// list.
void QvglFsBlockCache::Absorb(Block* into) {
  const uint64_t bs = static_cast<uint64_t>(blockSize_);
  bool again = true;
  while (again) {
    again = false;
    for (Block* c = into->next; c != nullptr;) {
      Block* next = c->next;
      if (c->hash == into->hash && c->start / bs == into->start / bs && c->End() >= into->start &&
          c->start <= into->End() && SamePath(c->path, into->path)) {
        uint64_t s = into->start;
        uint64_t e = into->End();
        if (c->start < s) std::memcpy(into->data + c->start % bs, c->data + c->start % bs, s - c->start);
        if (c->End() > e) std::memcpy(into->data + e % bs, c->data + e % bs, c->End() - e);
        uint64_t newStart = std::min(s, c->start);
        uint64_t newEnd = std::max(e, c->End());
        into->start = newStart;
        into->length = static_cast<int32_t>(newEnd - newStart);
        into->useCount = std::max(into->useCount, c->useCount);
        Unlink(c);
        Clear(c);
        c->next = free_;
        free_ = c;
        again = true;
      }
      c = next;
    }
  }
}

// A free block, or the least used of the scan-limit least recently used
// ones (every block walked loses one use).
QvglFsBlockCache::Block* QvglFsBlockCache::TakeBlock() {
  if (free_ != nullptr) {
    Block* b = free_;
    free_ = b->next;
    b->next = nullptr;
    return b;
  }
  Block* victim = nullptr;
  int32_t walked = 0;
  for (Block* b = leastRecent_; b != nullptr && walked < scanLimit_; b = b->prev, ++walked) {
    b->useCount -= 1;
    if (victim == nullptr || b->useCount < victim->useCount) victim = b;
  }
  Unlink(victim);
  Clear(victim);
  return victim;
}

}  // namespace engine
