#pragma once
// The arena's side of the save archive for tests, over memory of its own,
// with switches that make its heap or its scratch unavailable.

#include <cstdlib>

#include "engine/system/locked_heap_pool.h"
#include "game/base/save_archive.h"

namespace testing_heap {

// The arena's side of the archive, over memory of its own.
class TestArchiveMemory : public SaveArchiveMemory {
 public:
  ~TestArchiveMemory() override { DestroySaveHeap(); }

  engine::AllocatorInterface* GetSaveHeap(uint64_t size) override {
    if (refuseHeap) return nullptr;
    if (memory_ == nullptr) {
      memory_ = static_cast<char*>(std::malloc(size));
      heap_.Init(memory_, size);
      ++made;
    }
    return &heap_;
  }
  engine::AllocatorInterface* CurrentSaveHeap() override { return memory_ != nullptr ? &heap_ : nullptr; }
  void DestroySaveHeap() override {
    if (memory_ == nullptr) return;
    heap_.Clear();
    std::free(memory_);
    memory_ = nullptr;
    ++destroyed;
  }
  void* AllocScratch(uint64_t size) override {
    if (refuseScratch) return nullptr;
    ++scratchTaken;
    return std::malloc(size);
  }
  void FreeScratch(void* block) override {
    --scratchTaken;
    std::free(block);
  }

  bool refuseHeap = false;
  bool refuseScratch = false;
  int made = 0;
  int destroyed = 0;
  int scratchTaken = 0;

 private:
  char* memory_ = nullptr;
  engine::LockedHeapPool heap_;
};

}  // namespace testing_heap
