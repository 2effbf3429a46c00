#include "game/ai/bt/bt_context.h"

#include <cstdlib>

#include "engine/system/qvgl_system.h"
#include "game/base/log_file.h"
#include "platform/win/clock.h"

namespace {

const engine::AllocInfo kInfo{kBtAllocTag, 0, 0};

constexpr BtSizeClass kDefaultClasses[] = {
    {32, 1024, 4}, {64, 1536, 4}, {128, 512, 4}, {256, 256, 4}, {512, 128, 4}, {1024, 64, 4}, {4096, 32, 4},
};

class GeneralLock {
 public:
  explicit GeneralLock(CBehaviorTreeContext* c) : lock_(c->lockingOn != 0 ? c->lock : nullptr) {
    if (lock_ != nullptr) lock_->Enter();
  }
  ~GeneralLock() {
    if (lock_ != nullptr) lock_->Leave();
  }

 private:
  engine::QvglLock* lock_;
};

}  // namespace

CBehaviorTreeContext* GetBehaviorTreeContext() {
  static CBehaviorTreeContext context;
  return &context;
}

int32_t DefaultBtSizeClasses(BtSizeClass* out) {
  constexpr int32_t n = static_cast<int32_t>(sizeof kDefaultClasses / sizeof kDefaultClasses[0]);
  for (int32_t i = 0; i < n; ++i) out[i] = kDefaultClasses[i];
  return n;
}

bool InitBehaviorTreeContext(const BehaviorTreeContextConfig& config) {
  CBehaviorTreeContext* c = GetBehaviorTreeContext();
  ReleaseBehaviorTreeContext();
  engine::QvglSystem* system = engine::QvglSystem::GetCurrent();
  c->generalAllocator = config.generalAllocator;
  if (c->generalAllocator == nullptr && system != nullptr) c->generalAllocator = system->Allocator();
  if (c->generalAllocator == nullptr) return false;
  c->defaultAllocator = config.defaultAllocator != nullptr ? config.defaultAllocator : c->generalAllocator;
  c->traceAllocator = config.traceAllocator;

  if (config.lock != nullptr) {
    config.lock->AddRefLocked();
    c->lock = config.lock;
  } else if (system != nullptr) {
    c->lock = system->CreateLock();
  }
  if (c->lock == nullptr) {
    ReleaseBehaviorTreeContext();
    return false;
  }

  c->randomCallback = config.randomCallback;
  c->conditionCallback = config.conditionCallback;
  c->traceCallback = config.traceCallback;
  c->clockCallback = config.clockCallback;

  BtSizeClass defaults[kBtMaxSizeClasses];
  const BtSizeClass* classes = config.classes;
  int32_t count = config.classCount;
  if (count <= 0) {
    count = DefaultBtSizeClasses(defaults);
    classes = defaults;
  }
  const bool ok = c->nodeAllocator.Init(classes, count, c->generalAllocator, config.fallback != 0);
  c->lockingOn = 0;
  c->indexOnly = config.indexOnly;
  c->traceOn = config.traceOn;
  if (!ok) ReleaseBehaviorTreeContext();
  return ok;
}

void ReleaseBehaviorTreeContext() {
  CBehaviorTreeContext* c = GetBehaviorTreeContext();
  c->nodeAllocator.Release();
  if (c->lock != nullptr) c->lock->ReleaseLocked();
  c->lock = nullptr;
  c->randomCallback = nullptr;
  c->conditionCallback = nullptr;
  c->traceCallback = nullptr;
  c->clockCallback = nullptr;
  c->generalAllocator = nullptr;
  c->defaultAllocator = nullptr;
  c->traceAllocator = nullptr;
  c->lockingOn = 0;
  c->indexOnly = 0;
  c->traceOn = 0;
  c->names.clear();
}

int32_t BehaviorTreeRandom() {
  CBehaviorTreeContext* c = GetBehaviorTreeContext();
  return c->randomCallback != nullptr ? c->randomCallback() : std::rand();
}

double Clock(void* context) {
  CBehaviorTreeContext* c = GetBehaviorTreeContext();
  if (c->clockCallback != nullptr) return c->clockCallback(context);
  if (engine::QvglSystem* system = engine::QvglSystem::GetCurrent()) {
    return static_cast<double>(system->GetTicks()) / static_cast<double>(system->TimerFrequency());
  }
  const uint64_t frequency = win::QueryPerformanceFrequency();
  return frequency != 0 ? static_cast<double>(win::QueryPerformanceCounter()) / static_cast<double>(frequency) : 0.0;
}

bool EvaluateCondition(int32_t conditionId, bool negate, CBehaviorTreeAgent* agent, void* context,
                       const int32_t* args, int32_t argCount) {
  CBehaviorTreeContext* c = GetBehaviorTreeContext();
  if (c->conditionCallback == nullptr) return false;
  return c->conditionCallback(conditionId, negate, agent, context, args, argCount);
}

void* NodeAlloc(uint64_t size) { return GetBehaviorTreeContext()->nodeAllocator.Alloc(size, &kInfo); }

void NodeFree(void* block) { GetBehaviorTreeContext()->nodeAllocator.Free(block); }

void* BtGeneralAlloc(uint64_t size) {
  CBehaviorTreeContext* c = GetBehaviorTreeContext();
  if (c->generalAllocator == nullptr) return nullptr;
  GeneralLock guard(c);
  return c->generalAllocator->Alloc(size, &kInfo);
}

void BtGeneralFree(void* block) {
  if (block == nullptr) return;
  CBehaviorTreeContext* c = GetBehaviorTreeContext();
  if (c->generalAllocator == nullptr) return;
  GeneralLock guard(c);
  c->generalAllocator->Free(block);
}

const char* GetNodeDisplayName(int32_t treeId, int32_t nodeId) {
  const CBehaviorTreeContext* c = GetBehaviorTreeContext();
  auto tree = c->names.find(treeId);
  if (tree == c->names.end()) return "";
  auto node = tree->second.find(nodeId);
  return node != tree->second.end() ? node->second.c_str() : "";
}

void SetNodeDisplayName(int32_t treeId, int32_t nodeId, const char* name) {
  GetBehaviorTreeContext()->names[treeId][nodeId] = name != nullptr ? name : "";
}

bool BtIterationCapReached(int64_t count, const char* what) {
  if (count < kBtIterationCap) return false;
  WriteLog(OpenLogFile(), "behaviour tree: %s stopped after %lld rounds\n", what != nullptr ? what : "a loop",
           static_cast<long long>(count));
  return true;
}
