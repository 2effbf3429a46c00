#include "game/ai/bt/fixed_size_allocator.h"

#include <cstdio>
#include <cstring>

#include "platform/win/dialog.h"

namespace {

struct BlockHeader {
  uint64_t size;
  int64_t link;  // next free header while free; -1 for a parent block; 0 in use
};
static_assert(sizeof(BlockHeader) == 16);

constexpr int64_t kParentLink = -1;
const engine::AllocInfo kInfo{kBtAllocTag, 0, 0};

BlockHeader* HeaderOf(void* block) { return reinterpret_cast<BlockHeader*>(static_cast<char*>(block) - 16); }

// The first address at or after p whose caller memory (16 bytes further)
// is aligned to alignment.
char* CarveStart(char* p, uint64_t alignment) {
  const uint64_t caller = reinterpret_cast<uint64_t>(p) + 16;
  const uint64_t aligned = (caller + alignment - 1) & ~(alignment - 1);
  return reinterpret_cast<char*>(aligned - 16);
}

bool IsPowerOfTwo(uint64_t v) { return v != 0 && (v & (v - 1)) == 0; }

class Locking {
 public:
  Locking(win::CriticalSection& lock, bool on) : lock_(lock), on_(on) {
    if (on_) lock_.Enter();
  }
  ~Locking() {
    if (on_) lock_.Leave();
  }

 private:
  win::CriticalSection& lock_;
  bool on_;
};

}  // namespace

uint64_t RegionSize(uint64_t blockSize, uint64_t blockCount, int32_t alignExponent) {
  if (alignExponent < 0 || alignExponent > 30) return 0;
  const uint64_t a = uint64_t{1} << alignExponent;
  const uint64_t p = (a + 15) & ~(a - 1);
  if (a >= blockSize) return 0;
  return a + blockCount * (blockSize + p + 16);
}

bool FixedSizeAllocator::Init(const BtSizeClass* classes, int32_t classCount, engine::AllocatorInterface* parent,
                              bool fallback) {
  Release();
  if (parent == nullptr || classes == nullptr || classCount <= 0 || classCount > kBtMaxSizeClasses) return false;
  parent_ = parent;
  classes_ = static_cast<SizeClassState*>(parent->AllocZeroed(sizeof(SizeClassState) * classCount, &kInfo));
  if (classes_ == nullptr) {
    parent_ = nullptr;
    return false;
  }
  classCount_ = classCount;
  for (int32_t i = 0; i < classCount; ++i) {
    const BtSizeClass& spec = classes[i];
    SizeClassState& c = classes_[i];
    const uint64_t bytes = RegionSize(spec.blockSize, spec.blockCount, spec.alignExponent);
    if (bytes == 0 || spec.blockSize > (uint64_t{1} << 40) || spec.blockCount > (uint64_t{1} << 32)) {
      Release();
      return false;
    }
    c.region = static_cast<char*>(parent->Alloc(bytes, &kInfo));
    if (c.region == nullptr) {
      Release();
      return false;
    }
    c.blockSize = spec.blockSize;
    c.blockCount = spec.blockCount;
    c.alignment = uint64_t{1} << spec.alignExponent;
    // The free list runs in address order.
    char* cursor = CarveStart(c.region, c.alignment);
    BlockHeader* previous = nullptr;
    for (uint64_t b = 0; b < c.blockCount; ++b) {
      auto* h = reinterpret_cast<BlockHeader*>(cursor);
      h->size = c.blockSize;
      h->link = 0;
      if (previous != nullptr) {
        previous->link = reinterpret_cast<int64_t>(h);
      } else {
        c.freeHead = cursor;
      }
      previous = h;
      cursor = CarveStart(cursor + 16 + c.blockSize, c.alignment);
    }
  }
  fallback_ = fallback ? 1 : 0;
  lockOn = 0;
  return true;
}

void FixedSizeAllocator::Release() {
  if (classes_ != nullptr) {
    for (int32_t i = 0; i < classCount_; ++i) {
      if (classes_[i].region != nullptr) parent_->Free(classes_[i].region);
    }
    parent_->Free(classes_);
  }
  classes_ = nullptr;
  classCount_ = 0;
  parent_ = nullptr;
  fallback_ = 0;
}

void* FixedSizeAllocator::Take(uint64_t size, uint64_t alignment, bool aligned) {
  for (int32_t i = 0; i < classCount_; ++i) {
    SizeClassState& c = classes_[i];
    if (c.blockSize < size || c.freeHead == nullptr) continue;
    if (aligned && !(c.alignment > 1 && c.alignment >= alignment && IsPowerOfTwo(alignment))) continue;
    auto* h = reinterpret_cast<BlockHeader*>(c.freeHead);
    c.freeHead = reinterpret_cast<char*>(h->link);
    h->link = 0;
    ++c.inUse;
    return reinterpret_cast<char*>(h) + 16;
  }
  if (fallback_ == 0 || parent_ == nullptr || size > UINT64_MAX - 16) return nullptr;
  // A parent block keeps the header in its first 16 bytes, so the caller's
  // memory is aligned only as far as 16 bytes allow.
  if (aligned && (!IsPowerOfTwo(alignment) || alignment > 16)) return nullptr;
  void* p = aligned ? parent_->AllocAligned(size + 16, alignment, &kInfo) : parent_->Alloc(size + 16, &kInfo);
  if (p == nullptr) return nullptr;
  auto* h = static_cast<BlockHeader*>(p);
  h->size = size;
  h->link = kParentLink;
  return static_cast<char*>(p) + 16;
}

void FixedSizeAllocator::Give(void* block) {
  BlockHeader* h = HeaderOf(block);
  if (h->link != kParentLink) {
    for (int32_t i = 0; i < classCount_; ++i) {
      SizeClassState& c = classes_[i];
      if (c.blockSize != h->size) continue;
      h->link = reinterpret_cast<int64_t>(c.freeHead);
      c.freeHead = reinterpret_cast<char*>(h);
      --c.inUse;
      return;
    }
  }
  if (fallback_ != 0 && parent_ != nullptr) parent_->Free(h);
}

void* FixedSizeAllocator::Alloc(uint64_t size, const engine::AllocInfo*) {
  Locking guard(lock_, lockOn != 0);
  return Take(size, 0, false);
}

void* FixedSizeAllocator::AllocZeroed(uint64_t size, const engine::AllocInfo* info) {
  void* p = Alloc(size, info);
  if (p != nullptr) std::memset(p, 0, size);
  return p;
}

void* FixedSizeAllocator::AllocAligned(uint64_t size, uint64_t alignment, const engine::AllocInfo*) {
  Locking guard(lock_, lockOn != 0);
  return Take(size, alignment, true);
}

void* FixedSizeAllocator::AllocAlignedZeroed(uint64_t size, uint64_t alignment, const engine::AllocInfo* info) {
  void* p = AllocAligned(size, alignment, info);
  if (p != nullptr) std::memset(p, 0, size);
  return p;
}

void* FixedSizeAllocator::Realloc(void* block, uint64_t size, const engine::AllocInfo* info) {
  if (block == nullptr) return Alloc(size, info);
  Locking guard(lock_, lockOn != 0);
  const uint64_t old = HeaderOf(block)->size;
  if (old >= size) return block;
  void* p = Take(size, 0, false);
  if (p == nullptr) return nullptr;
  std::memcpy(p, block, old);
  Give(block);
  return p;
}

void* FixedSizeAllocator::ReallocAligned(void* block, uint64_t size, uint64_t alignment,
                                         const engine::AllocInfo* info) {
  if (block == nullptr) return AllocAligned(size, alignment, info);
  if (alignment == 0 || (reinterpret_cast<uint64_t>(block) & (alignment - 1)) != 0) return nullptr;
  return Realloc(block, size, info);
}

void FixedSizeAllocator::Free(void* block) {
  if (block == nullptr) return;
  Locking guard(lock_, lockOn != 0);
  Give(block);
}

void FixedSizeAllocator::Dump() {
  char line[160];
  win::OutputDebugStringA("----- Dump FixedSizeAllocator -----\n");
  for (int32_t i = 0; i < classCount_; ++i) {
    const SizeClassState& c = classes_[i];
    std::snprintf(line, sizeof line, " + BlockSize[%d] Alignment[%d], Use[%d/%d]\n", static_cast<int>(c.blockSize),
                  static_cast<int>(c.alignment), static_cast<int>(c.inUse), static_cast<int>(c.blockCount));
    win::OutputDebugStringA(line);
  }
}

uint64_t FixedSizeAllocator::UsedBytes() {
  uint64_t sum = 0;
  for (int32_t i = 0; i < classCount_; ++i) sum += classes_[i].inUse * classes_[i].blockSize;
  return sum;
}

uint64_t FixedSizeAllocator::Capacity() {
  uint64_t sum = 0;
  for (int32_t i = 0; i < classCount_; ++i) sum += classes_[i].blockCount * classes_[i].blockSize;
  return sum;
}

uint32_t FixedSizeAllocator::UsedBlockCount() {
  uint64_t sum = 0;
  for (int32_t i = 0; i < classCount_; ++i) sum += classes_[i].inUse;
  return static_cast<uint32_t>(sum);
}

uint64_t FixedSizeAllocator::BlockSize(const void* block) {
  return block != nullptr ? HeaderOf(const_cast<void*>(block))->size : 0;
}
