#include "game/base/shared_linked_list.h"

#include "platform/win/sync.h"

namespace vlib {

namespace detail {

namespace {
const engine::AllocInfo kPoolAllocInfo{engine::kDefaultAllocTag, 0, 0};
}  // namespace

void* PoolAlloc(engine::AllocatorInterface* allocator, uint64_t bytes) {
  return allocator != nullptr ? allocator->Alloc(bytes, &kPoolAllocInfo) : nullptr;
}

void PoolFree(engine::AllocatorInterface* allocator, void* block) {
  if (allocator != nullptr && block != nullptr) allocator->Free(block);
}

win::CriticalSection* CreatePoolLock(engine::AllocatorInterface* allocator) {
  static_assert(alignof(win::CriticalSection) <= 16, "pool blocks are 16-byte aligned");
  void* memory = PoolAlloc(allocator, sizeof(win::CriticalSection));
  return memory != nullptr ? ::new (memory) win::CriticalSection : nullptr;
}

void DestroyPoolLock(engine::AllocatorInterface* allocator, win::CriticalSection* section) {
  if (section == nullptr) return;
  section->~CriticalSection();
  PoolFree(allocator, section);
}

void EnterPoolLock(win::CriticalSection* section) { section->Enter(); }
void LeavePoolLock(win::CriticalSection* section) { section->Leave(); }

}  // namespace detail

bool list_id_table::Build(int32_t count, engine::AllocatorInterface* allocator) {
  Free();
  if (allocator == nullptr || count < 0) return false;
  records_ = static_cast<list_record*>(
      detail::PoolAlloc(allocator, static_cast<uint64_t>(count) * sizeof(list_record)));
  if (records_ == nullptr) return false;
  allocator_ = allocator;
  for (int32_t i = 0; i < count; ++i) {
    list_record* r = ::new (static_cast<void*>(&records_[i])) list_record;
    r->id = i;
    r->next = i + 1 < count ? &records_[i + 1] : nullptr;
  }
  freeHead_ = count > 0 ? records_ : nullptr;
  capacity_ = static_cast<uint64_t>(count);
  return true;
}

void list_id_table::Free() {
  detail::PoolFree(allocator_, records_);
  allocator_ = nullptr;
  records_ = nullptr;
  inUseHead_ = inUseTail_ = freeHead_ = nullptr;
  usedCount_ = 0;
  capacity_ = 0;
}

list_record* list_id_table::Alloc() {
  if (usedCount_ == capacity_ || freeHead_ == nullptr) return nullptr;
  list_record* r = freeHead_;
  freeHead_ = r->next;
  r->prev = nullptr;
  r->next = inUseHead_;
  if (inUseHead_ != nullptr) {
    inUseHead_->prev = r;
  } else {
    inUseTail_ = r;
  }
  inUseHead_ = r;
  ++usedCount_;
  return r;
}

void list_id_table::Release(list_record* r) {
  if (r->prev != nullptr) {
    r->prev->next = r->next;
  } else {
    inUseHead_ = r->next;
  }
  if (r->next != nullptr) {
    r->next->prev = r->prev;
  } else {
    inUseTail_ = r->prev;
  }
  r->prev = nullptr;
  r->next = freeHead_;
  freeHead_ = r;
  --usedCount_;
}

}  // namespace vlib
