#pragma once
// The blackboard: typed variables keyed by the NameHash of their names,
// through which the game sets a tree's inputs and the nodes pass values to
// one another. Lookups are linear scans; with replace clear several entries
// may share a key and readers pick the nth one. Every operation takes the
// blackboard's lock unless flags bit 0 is set.

#include <cstdint>

#include "engine/system/engine_heap.h"

namespace engine {
class QvglLock;
}

// Value types of an entry.
constexpr int32_t kBbVector = 0;  // 16 bytes
constexpr int32_t kBbObject = 1;  // a pointer
constexpr int32_t kBbInt = 2;
constexpr int32_t kBbFloat = 3;
constexpr int32_t kBbNoValue = -1;

struct BlackboardEntry {
  uint32_t key = 0;
  uint8_t value[16] = {};
  int32_t type = kBbNoValue;
  uint32_t extra = 0;  // carried along, not interpreted
};

struct BlackboardConfig {
  engine::AllocatorInterface* allocator = nullptr;  // none: the runtime's general allocator
  engine::QvglLock* lock = nullptr;                 // none: a new one
  uint8_t replace = 1;
  int32_t initialCapacity = 32;
  int32_t growthPolicy = 0;  // 0 grow by half, 1 double, 2 never
  int32_t flags = 0;         // bit 0: no locking
};

class CBehaviorTreeBlackboard {
 public:
  CBehaviorTreeBlackboard() = default;
  CBehaviorTreeBlackboard(const CBehaviorTreeBlackboard&) = delete;
  CBehaviorTreeBlackboard& operator=(const CBehaviorTreeBlackboard&) = delete;
  ~CBehaviorTreeBlackboard() { Release(); }

  // config null: the defaults (replace 1, capacity 32, growth 0, flags 0).
  bool InitBlackboard(const BlackboardConfig* config);
  // An independent copy of the template's settings and entries; false when
  // the template has no storage.
  bool CopyFrom(const CBehaviorTreeBlackboard& source);
  void Release();
  bool HasStorage() const { return entries != nullptr; }

  bool GetInt(uint32_t key, int32_t* out, int32_t n = 0);
  bool GetIntByName(const char* name, int32_t* out, int32_t n = 0);
  bool GetObject(uint32_t key, void** out, int32_t n = 0);
  bool GetObjectByName(const char* name, void** out, int32_t n = 0);
  bool SetInt(uint32_t key, int32_t value);
  bool SetIntByName(const char* name, int32_t value);
  bool SetFloat(uint32_t key, float value);
  bool SetObject(uint32_t key, const void* value);
  bool SetVector(uint32_t key, const uint8_t value[16]);

  // Writes one entry by the rules of the growth policy and the replace flag.
  bool AddEntry(const BlackboardEntry& entry, int32_t policy, bool replaceKey);

  int32_t Count() const { return count; }
  const BlackboardEntry* Entry(int32_t i) const { return i >= 0 && i < count ? &entries[i] : nullptr; }

  engine::QvglLock* lock = nullptr;
  engine::AllocatorInterface* allocator = nullptr;
  uint8_t replace = 1;
  int32_t growthPolicy = 0;
  int32_t flags = 0;
  int32_t count = 0;
  int32_t capacity = 0;
  BlackboardEntry* entries = nullptr;
  BlackboardConfig config;  // what it was made with, for copies

 private:
  bool Grow(int64_t newCapacity);
  BlackboardEntry* Find(uint32_t key, int32_t n);
  void Enter();
  void Leave();
};
