#pragma once
// A bounded engine pool for the fuzz targets: a block size read from the
// input can never make a target allocate more than this.

#include <cstdlib>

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

}  // namespace fuzz
