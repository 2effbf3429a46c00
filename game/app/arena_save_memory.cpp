#include "game/app/arena_save_memory.h"

#include "game/base/game_arena.h"
#include "game/base/save_archive.h"

namespace {

// The arena category of the archive's long-string scratch.
constexpr int32_t kScratchCategory = 26;

class ArenaSaveMemory : public SaveArchiveMemory {
 public:
  engine::AllocatorInterface* GetSaveHeap(uint64_t size) override {
    heap_ = GameArena::GetInstance().GetSaveHeap(size);
    return CurrentSaveHeap();
  }
  // The arena keeps an empty heap when the large block could not supply
  // one; that counts as none.
  engine::AllocatorInterface* CurrentSaveHeap() override {
    return heap_ != nullptr && heap_->GetPool()->IsInitialised() ? heap_ : nullptr;
  }
  void DestroySaveHeap() override { GameArena::GetInstance().DestroySaveHeap(); }
  void* AllocScratch(uint64_t size) override { return ArenaAlloc(kScratchCategory, size); }
  void FreeScratch(void* block) override { ArenaFree(kScratchCategory, block); }

 private:
  engine::LockedHeapPool* heap_ = nullptr;
};

}  // namespace

void InstallArenaSaveMemory() {
  static ArenaSaveMemory memory;
  SetSaveArchiveMemory(&memory);
}
