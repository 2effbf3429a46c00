#pragma once
// An engine pool over its own memory, for tests that hand an allocator to
// the code under test.

#include <cstdint>
#include <cstdlib>

#include "engine/system/engine_heap.h"

namespace testing_heap {

class TestHeap {
 public:
  explicit TestHeap(uint64_t bytes) : memory_(static_cast<char*>(std::malloc(bytes))) {
    pool_.Init(memory_, bytes, 4, 4, 16);
  }
  ~TestHeap() {
    pool_.Detach();
    std::free(memory_);
  }
  TestHeap(const TestHeap&) = delete;
  TestHeap& operator=(const TestHeap&) = delete;

  engine::EngineHeapPool* pool() { return &pool_; }

 private:
  char* memory_;
  engine::EngineHeapPool pool_;
};

// Hands every call to a pool, except that allocation number failAt
// (counting from 1) and every later one fail.
class FailingAllocator : public engine::AllocatorInterface {
 public:
  FailingAllocator(engine::AllocatorInterface* inner, int failAt) : inner_(inner), failAt_(failAt) {}

  uint64_t LargestFreeBlock() override { return inner_->LargestFreeBlock(); }
  uint64_t UsedBytesWithTag(uint32_t tag) override { return inner_->UsedBytesWithTag(tag); }
  uint64_t UsedBytes() override { return inner_->UsedBytes(); }
  uint64_t Capacity() override { return inner_->Capacity(); }
  void* Alloc(uint64_t size, const engine::AllocInfo* info) override {
    return Fails() ? nullptr : inner_->Alloc(size, info);
  }
  void* AllocAligned(uint64_t size, uint64_t align, const engine::AllocInfo* info) override {
    return Fails() ? nullptr : inner_->AllocAligned(size, align, info);
  }
  void* Realloc(void* ptr, uint64_t size, const engine::AllocInfo* info) override {
    return Fails() ? nullptr : inner_->Realloc(ptr, size, info);
  }
  void* ReallocAligned(void* ptr, uint64_t size, uint64_t align, const engine::AllocInfo* info) override {
    return Fails() ? nullptr : inner_->ReallocAligned(ptr, size, align, info);
  }
  void Free(void* ptr) override { inner_->Free(ptr); }
  uint32_t UsedBlockCount() override { return inner_->UsedBlockCount(); }
  uint64_t PeakUsedBytes() override { return inner_->PeakUsedBytes(); }
  void ResetPeak() override { inner_->ResetPeak(); }
  uint64_t BlockSize(const void* ptr) override { return inner_->BlockSize(ptr); }
  engine::AllocInfo* BlockInfo(const void* ptr) override { return inner_->BlockInfo(ptr); }

  int calls() const { return calls_; }

 private:
  bool Fails() { return ++calls_ >= failAt_; }

  engine::AllocatorInterface* inner_;
  int failAt_;
  int calls_ = 0;
};

}  // namespace testing_heap
