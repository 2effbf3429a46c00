// Engine heap against the C runtime's malloc: allocation and release pairs
// of 16 to 4,096 bytes on one thread, with one size pattern for all.
//
// "Pairs": each allocation is released at once.
// "Ring": 1,024 blocks stay live; each step releases the oldest and
// allocates a new one, so the pools see fragmentation and coalescing.

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/system/engine_heap.h"

namespace {

constexpr int kSizes = 4096;  // power of two
constexpr int kRing = 1024;   // power of two
constexpr int kLockedCategory = 1;  // 60 MiB, under the heap's lock
constexpr uint64_t kPoolBytes = 64ull * 1024 * 1024;

// Sizes 16..4096 from a fixed linear congruential sequence.
const std::vector<uint32_t>& Sizes() {
  static const std::vector<uint32_t> sizes = [] {
    std::vector<uint32_t> v(kSizes);
    uint32_t x = 12345;
    for (auto& s : v) {
      x = x * 1664525u + 1013904223u;
      s = 16 + (x >> 8) % (4096 - 16 + 1);
    }
    return v;
  }();
  return sizes;
}

const engine::AllocInfo kInfo{engine::kDefaultAllocTag, 0, 0};

// The three allocators behind one shape.
struct PoolAllocator {
  PoolAllocator() : region(std::malloc(kPoolBytes)) { pool.Init(region, kPoolBytes, 4, 4, 16); }
  ~PoolAllocator() { std::free(region); }
  void* Alloc(uint64_t n) { return pool.Alloc(n, &kInfo); }
  void Free(void* p) { pool.Free(p); }
  void* region;
  engine::EngineHeapPool pool;
};

struct CategoryAllocator {
  void* Alloc(uint64_t n) { return engine::EngineAlloc(kLockedCategory, n, 0); }
  void Free(void* p) { engine::EngineFree(kLockedCategory, p); }
};

struct MallocAllocator {
  void* Alloc(uint64_t n) { return std::malloc(n); }
  void Free(void* p) { std::free(p); }
};

template <typename A>
void Pairs(benchmark::State& state) {
  A a;
  const auto& sizes = Sizes();
  uint32_t i = 0;
  for (auto _ : state) {
    void* p = a.Alloc(sizes[i++ & (kSizes - 1)]);
    if (p == nullptr) {
      state.SkipWithError("allocation failed");
      break;
    }
    *static_cast<volatile char*>(p) = 1;
    benchmark::DoNotOptimize(p);
    a.Free(p);
  }
  state.SetItemsProcessed(state.iterations());
}

template <typename A>
void Ring(benchmark::State& state) {
  A a;
  const auto& sizes = Sizes();
  std::vector<void*> live(kRing, nullptr);
  uint32_t i = 0;
  for (auto _ : state) {
    void*& slot = live[i & (kRing - 1)];
    a.Free(slot);
    slot = a.Alloc(sizes[i & (kSizes - 1)]);
    if (slot == nullptr) {
      state.SkipWithError("allocation failed");
      break;
    }
    *static_cast<volatile char*>(slot) = 1;
    ++i;
  }
  for (void* p : live) a.Free(p);
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(Pairs<PoolAllocator>)->Name("Pairs/EngineHeapPool");
BENCHMARK(Pairs<CategoryAllocator>)->Name("Pairs/EngineAllocLocked");
BENCHMARK(Pairs<MallocAllocator>)->Name("Pairs/malloc");
BENCHMARK(Ring<PoolAllocator>)->Name("Ring/EngineHeapPool");
BENCHMARK(Ring<CategoryAllocator>)->Name("Ring/EngineAllocLocked");
BENCHMARK(Ring<MallocAllocator>)->Name("Ring/malloc");

}  // namespace

BENCHMARK_MAIN();
