#include "game/ai/bt/bt_blackboard.h"

#include <cstring>

#include "engine/system/qvgl_system.h"
#include "game/ai/bt/bt_context.h"
#include "game/ai/bt/name_hash.h"

namespace {

const engine::AllocInfo kInfo{kBtAllocTag, 0, 0};
constexpr int64_t kMostEntries = int64_t{1} << 24;

BlackboardEntry MakeEntry(uint32_t key, int32_t type, const void* value, uint32_t bytes) {
  BlackboardEntry e;
  e.key = key;
  e.type = type;
  std::memcpy(e.value, value, bytes);
  return e;
}

}  // namespace

void CBehaviorTreeBlackboard::Enter() {
  if ((flags & 1) == 0 && lock != nullptr) lock->Enter();
}

void CBehaviorTreeBlackboard::Leave() {
  if ((flags & 1) == 0 && lock != nullptr) lock->Leave();
}

bool CBehaviorTreeBlackboard::InitBlackboard(const BlackboardConfig* given) {
  Release();
  const BlackboardConfig defaults;
  const BlackboardConfig& c = given != nullptr ? *given : defaults;
  allocator = c.allocator != nullptr ? c.allocator : GetBehaviorTreeContext()->generalAllocator;
  if (allocator == nullptr || c.initialCapacity < 0) {
    allocator = nullptr;
    return false;
  }
  if (c.lock != nullptr) {
    c.lock->AddRefLocked();
    lock = c.lock;
  } else if (engine::QvglSystem* system = engine::QvglSystem::GetCurrent()) {
    lock = system->CreateLock();
  }
  if (lock == nullptr) {
    allocator = nullptr;
    return false;
  }
  if (c.initialCapacity > 0) {
    entries = static_cast<BlackboardEntry*>(
        allocator->Alloc(sizeof(BlackboardEntry) * static_cast<uint64_t>(c.initialCapacity), &kInfo));
    if (entries == nullptr) {
      Release();
      return false;
    }
  }
  capacity = c.initialCapacity;
  count = 0;
  replace = c.replace;
  growthPolicy = c.growthPolicy;
  flags = c.flags;
  config = c;
  config.lock = nullptr;  // a copy makes a lock of its own
  return true;
}

void CBehaviorTreeBlackboard::Release() {
  if (entries != nullptr && allocator != nullptr) allocator->Free(entries);
  entries = nullptr;
  count = capacity = 0;
  if (lock != nullptr) lock->ReleaseLocked();
  lock = nullptr;
  allocator = nullptr;
}

bool CBehaviorTreeBlackboard::CopyFrom(const CBehaviorTreeBlackboard& source) {
  if (!source.HasStorage()) return false;
  if (!InitBlackboard(&source.config)) return false;
  for (int32_t i = 0; i < source.count; ++i) {
    const BlackboardEntry& e = source.entries[i];
    if (e.type < kBbVector || e.type > kBbFloat) continue;
    Enter();
    AddEntry(e, growthPolicy, replace != 0);
    Leave();
  }
  return true;
}

bool CBehaviorTreeBlackboard::Grow(int64_t newCapacity) {
  if (newCapacity <= capacity || newCapacity > kMostEntries || allocator == nullptr) return false;
  auto* grown = static_cast<BlackboardEntry*>(
      allocator->Alloc(sizeof(BlackboardEntry) * static_cast<uint64_t>(newCapacity), &kInfo));
  if (grown == nullptr) return false;
  if (count > 0) std::memcpy(grown, entries, sizeof(BlackboardEntry) * static_cast<uint64_t>(count));
  if (entries != nullptr) allocator->Free(entries);
  entries = grown;
  capacity = static_cast<int32_t>(newCapacity);
  return true;
}

bool CBehaviorTreeBlackboard::AddEntry(const BlackboardEntry& entry, int32_t policy, bool replaceKey) {
  if (lock == nullptr) return false;  // never initialised
  if (count == capacity) {
    int64_t wanted = capacity;
    if (policy == 0) {
      wanted = capacity + capacity / 2;
    } else if (policy == 1) {
      wanted = int64_t{capacity} * 2;
    } else if (policy == 2) {
      return false;
    }
    if (wanted > capacity && !Grow(wanted)) return false;
  }
  if (replaceKey) {
    for (int32_t i = 0; i < count; ++i) {
      if (entries[i].key == entry.key) {
        entries[i] = entry;
        return true;
      }
    }
  }
  if (count == capacity && !Grow(int64_t{capacity} + 64)) return false;
  entries[count++] = entry;
  return true;
}

BlackboardEntry* CBehaviorTreeBlackboard::Find(uint32_t key, int32_t n) {
  if (n < 0) return nullptr;
  for (int32_t i = 0; i < count; ++i) {
    if (entries[i].key != key) continue;
    if (n == 0) return &entries[i];
    --n;
  }
  return nullptr;
}

bool CBehaviorTreeBlackboard::GetInt(uint32_t key, int32_t* out, int32_t n) {
  Enter();
  const BlackboardEntry* e = Find(key, n);
  const bool ok = e != nullptr && e->type == kBbInt;
  if (ok && out != nullptr) std::memcpy(out, e->value, 4);
  Leave();
  return ok;
}

bool CBehaviorTreeBlackboard::GetIntByName(const char* name, int32_t* out, int32_t n) {
  Enter();
  const bool ok = GetInt(NameHash(name), out, n);
  Leave();
  return ok;
}

bool CBehaviorTreeBlackboard::GetObject(uint32_t key, void** out, int32_t n) {
  Enter();
  const BlackboardEntry* e = Find(key, n);
  const bool ok = e != nullptr && e->type == kBbObject;
  if (ok && out != nullptr) std::memcpy(out, e->value, sizeof(void*));
  Leave();
  return ok;
}

bool CBehaviorTreeBlackboard::GetObjectByName(const char* name, void** out, int32_t n) {
  Enter();
  const bool ok = GetObject(NameHash(name), out, n);
  Leave();
  return ok;
}

bool CBehaviorTreeBlackboard::SetInt(uint32_t key, int32_t value) {
  Enter();
  const bool ok = AddEntry(MakeEntry(key, kBbInt, &value, 4), growthPolicy, replace != 0);
  Leave();
  return ok;
}

bool CBehaviorTreeBlackboard::SetIntByName(const char* name, int32_t value) {
  Enter();
  const bool ok = SetInt(NameHash(name), value);
  Leave();
  return ok;
}

bool CBehaviorTreeBlackboard::SetFloat(uint32_t key, float value) {
  Enter();
  const bool ok = AddEntry(MakeEntry(key, kBbFloat, &value, 4), growthPolicy, replace != 0);
  Leave();
  return ok;
}

bool CBehaviorTreeBlackboard::SetObject(uint32_t key, const void* value) {
  Enter();
  const bool ok = AddEntry(MakeEntry(key, kBbObject, &value, sizeof value), growthPolicy, replace != 0);
  Leave();
  return ok;
}

bool CBehaviorTreeBlackboard::SetVector(uint32_t key, const uint8_t value[16]) {
  Enter();
  const bool ok = AddEntry(MakeEntry(key, kBbVector, value, 16), growthPolicy, replace != 0);
  Leave();
  return ok;
}
