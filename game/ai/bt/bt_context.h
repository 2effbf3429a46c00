#pragma once
// The behaviour-tree runtime context: one process-wide record of the
// services the runtime reaches the game through (random numbers, the
// condition test, trace output, the clock), the allocators it takes memory
// from, the lock that serialises tree building, two switches and the name
// registry of the trace. The game configures it once, before any pack is
// loaded, with InitBehaviorTreeContext.

#include <cstdint>
#include <map>
#include <string>

#include "game/ai/bt/fixed_size_allocator.h"

namespace engine {
class QvglLock;
}

class CBehaviorTreeAgent;

// A random integer (the C runtime's rand when none is configured).
using BtRandomCallback = int32_t (*)();
// (condition id, negate flag, agent, context, arguments, argument count).
using BtConditionCallback = bool (*)(int32_t conditionId, bool negate, CBehaviorTreeAgent* agent, void* context,
                                     const int32_t* args, int32_t argCount);
using BtTraceCallback = void (*)(void* context, const char* text);
// Seconds (the engine's high-resolution timer when none is configured).
using BtClockCallback = double (*)(void* context);

struct BehaviorTreeContextConfig {
  BtRandomCallback randomCallback = nullptr;
  BtConditionCallback conditionCallback = nullptr;
  BtTraceCallback traceCallback = nullptr;
  BtClockCallback clockCallback = nullptr;
  engine::AllocatorInterface* generalAllocator = nullptr;  // none: the engine system's
  engine::AllocatorInterface* defaultAllocator = nullptr;  // none: the general one
  engine::AllocatorInterface* traceAllocator = nullptr;    // none: no trace
  engine::QvglLock* lock = nullptr;                         // none: a new one
  uint8_t indexOnly = 0;
  uint8_t traceOn = 0;
  BtSizeClass classes[kBtMaxSizeClasses] = {};
  int32_t classCount = 0;  // 0 or less: the default classes
  uint8_t fallback = 1;
};

class CBehaviorTreeContext {
 public:
  BtRandomCallback randomCallback = nullptr;
  BtConditionCallback conditionCallback = nullptr;
  BtTraceCallback traceCallback = nullptr;
  BtClockCallback clockCallback = nullptr;
  engine::AllocatorInterface* generalAllocator = nullptr;
  engine::AllocatorInterface* defaultAllocator = nullptr;
  engine::AllocatorInterface* traceAllocator = nullptr;
  FixedSizeAllocator nodeAllocator;
  uint8_t lockingOn = 0;
  engine::QvglLock* lock = nullptr;
  uint8_t indexOnly = 0;
  uint8_t traceOn = 0;
  // Display names of nodes by tree id and node id (trace only).
  std::map<int32_t, std::map<int32_t, std::string>> names;
};

// The context, created on first use.
CBehaviorTreeContext* GetBehaviorTreeContext();
// Configures the context; false when no allocator or lock can be had or a
// class region cannot be allocated.
bool InitBehaviorTreeContext(const BehaviorTreeContextConfig& config);
// Gives back the node allocator's regions and the lock and clears the
// context, so that it can be configured again.
void ReleaseBehaviorTreeContext();

// The seven default size classes (alignment 16).
int32_t DefaultBtSizeClasses(BtSizeClass* out);

int32_t BehaviorTreeRandom();
double Clock(void* context);
// The condition callback's answer, false without one.
bool EvaluateCondition(int32_t conditionId, bool negate, CBehaviorTreeAgent* agent, void* context,
                       const int32_t* args, int32_t argCount);

// Blocks of the node allocator.
void* NodeAlloc(uint64_t size);
void NodeFree(void* block);
// Blocks of the general allocator (inside the lock while lockingOn is set).
void* BtGeneralAlloc(uint64_t size);
void BtGeneralFree(void* block);

// The display name of a node for the trace; "" when none is registered.
const char* GetNodeDisplayName(int32_t treeId, int32_t nodeId);
void SetNodeDisplayName(int32_t treeId, int32_t nodeId, const char* name);

// Work that an input can make unbounded (loops, re-runs) stops after this
// many rounds with a log line.
constexpr int64_t kBtIterationCap = 100000;
// True once count has reached the cap; logs what stopped.
bool BtIterationCapReached(int64_t count, const char* what);
