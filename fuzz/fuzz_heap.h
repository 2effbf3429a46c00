#pragma once
// Bounded allocators for the fuzz targets: a block size read from the input
// can never make a target allocate more than their capacity.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>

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

// An allocator whose every block is a malloc of exactly its size, so that
// the address sanitizer guards each block on its own (inside a pool a read
// or write past a block's end would land in the pool's own memory and pass
// unseen). Requests above a cap fail as a full heap would.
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
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) return nullptr;
    blocks_[p] = Block{size, info != nullptr ? *info : engine::AllocInfo{}};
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
    blocks_.erase(it);
    std::free(ptr);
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
  struct Block {
    uint64_t size;
    engine::AllocInfo info;
  };
  std::unordered_map<void*, Block> blocks_;
  uint64_t used_ = 0;
  uint64_t peak_ = 0;
};

inline ExactHeap* Exact() {
  static ExactHeap* heap = new ExactHeap;
  return heap;
}

}  // namespace fuzz
