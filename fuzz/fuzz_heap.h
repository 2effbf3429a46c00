#pragma once
// Bounded allocators for the fuzz targets: a block size read from the input
// can never make a target allocate more than their capacity.

#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include <sanitizer/asan_interface.h>

#include "engine/system/engine_heap.h"
#include "engine/system/locked_heap_pool.h"

namespace fuzz {

inline engine::LockedHeapPool* Heap() {
  static engine::LockedHeapPool* heap = [] {
    constexpr uint64_t kBytes = 64u << 20;
    auto* pool = new engine::LockedHeapPool;
    pool->Init(std::malloc(kBytes), kBytes);
    return pool;
  }();
  return heap;
}

// An allocator whose every block is guarded on its own by the address
// sanitizer (inside a pool a read or write past a block's end would land in
// the pool's own memory and pass unseen): a small block is a malloc of
// exactly its size; one of 4 KiB or more (a compressor's work memory, its
// stream and its output) is a kept block, reused from input to input, of
// which only the bytes handed out are addressable: a new block per input
// (mapped, or filled, and quarantined when freed) took much of the time.
// Requests above a cap fail as a full heap would.
class ExactHeap : public engine::AllocatorInterface {
 public:
  static constexpr uint64_t kCapBytes = 64u << 20;

  uint64_t LargestFreeBlock() override { return kCapBytes - used_; }
  uint64_t UsedBytesWithTag(uint32_t) override { return used_; }
  uint64_t UsedBytes() override { return used_; }
  uint64_t Capacity() override { return kCapBytes; }
  void* Alloc(uint64_t size, const engine::AllocInfo* info) override { return AllocAligned(size, 16, info); }
  void* AllocAligned(uint64_t size, uint64_t, const engine::AllocInfo* info) override {
    if (size > kCapBytes - used_) return nullptr;
    void* p = nullptr;
    uint64_t capacity = 0;
    if (size >= kKeptBytes) {
      // The smallest kept block that is large enough, else a new one.
      size_t best = spares_.size();
      for (size_t i = 0; i < spares_.size(); ++i) {
        if (spares_[i].capacity >= size && (best == spares_.size() || spares_[i].capacity < spares_[best].capacity)) {
          best = i;
        }
      }
      if (best < spares_.size()) {
        p = spares_[best].ptr;
        capacity = spares_[best].capacity;
        spares_.erase(spares_.begin() + static_cast<std::ptrdiff_t>(best));
      } else {
        capacity = size;
        p = std::malloc(capacity);
      }
      if (p != nullptr) {
        ASAN_UNPOISON_MEMORY_REGION(p, size);
        ASAN_POISON_MEMORY_REGION(static_cast<uint8_t*>(p) + size, capacity - size);
      }
    } else {
      p = std::malloc(size == 0 ? 1 : size);
    }
    if (p == nullptr) return nullptr;
    blocks_[p] = Block{size, info != nullptr ? *info : engine::AllocInfo{}, capacity};
    used_ += size;
    peak_ = std::max(peak_, used_);
    return p;
  }
  void* Realloc(void*, uint64_t, const engine::AllocInfo*) override { return nullptr; }
  void* ReallocAligned(void*, uint64_t, uint64_t, const engine::AllocInfo*) override { return nullptr; }
  void Free(void* ptr) override {
    auto it = blocks_.find(ptr);
    if (it == blocks_.end()) std::abort();  // not a block of this heap
    used_ -= it->second.size;
    const uint64_t capacity = it->second.capacity;
    blocks_.erase(it);
    if (capacity == 0) {
      std::free(ptr);
      return;
    }
    // Kept for a later input, all of it unaddressable until then.
    ASAN_POISON_MEMORY_REGION(ptr, capacity);
    spares_.push_back(Spare{ptr, capacity});
    if (spares_.size() > kSpares) {
      ASAN_UNPOISON_MEMORY_REGION(spares_.front().ptr, spares_.front().capacity);
      std::free(spares_.front().ptr);
      spares_.erase(spares_.begin());
    }
  }
  uint32_t UsedBlockCount() override { return static_cast<uint32_t>(blocks_.size()); }
  uint64_t PeakUsedBytes() override { return peak_; }
  void ResetPeak() override { peak_ = used_; }
  uint64_t BlockSize(const void* ptr) override {
    auto it = blocks_.find(const_cast<void*>(ptr));
    return it != blocks_.end() ? it->second.size : 0;
  }
  engine::AllocInfo* BlockInfo(const void* ptr) override {
    auto it = blocks_.find(const_cast<void*>(ptr));
    return it != blocks_.end() ? &it->second.info : nullptr;
  }

 private:
  static constexpr uint64_t kKeptBytes = 4u << 10;
  static constexpr size_t kSpares = 8;
  struct Block {
    uint64_t size;
    engine::AllocInfo info;
    uint64_t capacity;  // of a kept block; 0 for a malloc of its own
  };
  struct Spare {
    void* ptr;
    uint64_t capacity;
  };
  std::unordered_map<void*, Block> blocks_;
  std::vector<Spare> spares_;
  uint64_t used_ = 0;
  uint64_t peak_ = 0;
};

inline ExactHeap* Exact() {
  static ExactHeap* heap = new ExactHeap;
  return heap;
}

}  // namespace fuzz
