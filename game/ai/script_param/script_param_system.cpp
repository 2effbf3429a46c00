#include "game/ai/script_param/script_param_system.h"

#include <atomic>
#include <new>

#include "game/ai/script_param/script_param_builtins.h"
#include "game/base/log_file.h"
#include "game/base/shared_linked_list.h"

// ---- Operand rule ----

const ScriptParamNode* ScriptParamNode::FindOperand(int32_t i) const {
  const ScriptParamNode* n = next;
  if (i == 0 || n == nullptr) return n;
  int32_t found = 0;
  for (n = n->next; n != nullptr; n = n->next) {
    if (n->depth > depth + 1) continue;  // inside an earlier operand
    if (++found == i) return n;
  }
  return nullptr;
}

void ScriptParamNode::AssignDepth(int32_t newDepth) {
  depth = newDepth;
  const int32_t arity = GetArity();
  ScriptParamNode* previous = nullptr;
  for (int32_t i = 0; i < arity; ++i) {
    ScriptParamNode* operand = const_cast<ScriptParamNode*>(FindOperand(i));
    if (operand == nullptr) return;
    if (previous != nullptr) previous->sibling = operand;
    operand->AssignDepth(newDepth + 1);
    previous = operand;
  }
}

// ---- Node pool ----

bool ScriptParamNodePool::Build(int32_t count, engine::AllocatorInterface* allocator) {
  Release();
  if (count < 0 || allocator == nullptr) return false;
  void* block = vlib::detail::PoolAlloc(allocator, static_cast<uint64_t>(count) * sizeof(ScriptParamNode));
  if (block == nullptr && count > 0) return false;
  allocator_ = allocator;
  nodes_ = static_cast<ScriptParamNode*>(block);
  for (int32_t i = 0; i < count; ++i) {
    ScriptParamNode* n = ::new (static_cast<void*>(&nodes_[i])) ScriptParamNode();
    n->poolNext = i + 1 < count ? &nodes_[i + 1] : nullptr;
  }
  freeHead_ = count > 0 ? nodes_ : nullptr;
  capacity_ = count;
  usedCount_ = 0;
  return true;
}

void ScriptParamNodePool::Release() {
  if (allocator_ != nullptr && nodes_ != nullptr) vlib::detail::PoolFree(allocator_, nodes_);
  allocator_ = nullptr;
  nodes_ = nullptr;
  usedHead_ = usedTail_ = freeHead_ = nullptr;
  usedCount_ = capacity_ = 0;
}

ScriptParamNode* ScriptParamNodePool::Take() {
  ScriptParamNode* n = freeHead_;
  if (n == nullptr) return nullptr;
  freeHead_ = n->poolNext;
  n->poolNext = nullptr;
  n->poolPrev = usedTail_;
  if (usedTail_ != nullptr) {
    usedTail_->poolNext = n;
  } else {
    usedHead_ = n;
  }
  usedTail_ = n;
  ++usedCount_;
  n->Reset();
  return n;
}

void ScriptParamNodePool::Give(ScriptParamNode* n) {
  if (n == nullptr) return;
  if (n->poolPrev != nullptr) {
    n->poolPrev->poolNext = n->poolNext;
  } else {
    usedHead_ = n->poolNext;
  }
  if (n->poolNext != nullptr) {
    n->poolNext->poolPrev = n->poolPrev;
  } else {
    usedTail_ = n->poolPrev;
  }
  n->Reset();
  n->poolPrev = nullptr;
  n->poolNext = freeHead_;
  freeHead_ = n;
  --usedCount_;
}

// ---- The system ----

ScriptParamSystem::~ScriptParamSystem() {
  ReleaseTable();
  pool_.Release();
}

ScriptParamSystem* ScriptParamSystem::GetInstance() {
  static ScriptParamSystem system;
  return &system;
}

ScriptParamSystem* GetScriptParamSystem() { return ScriptParamSystem::GetInstance(); }

void ScriptParamSystem::ReleaseTable() {
  if (tableAllocator_ != nullptr && entries_ != nullptr) {
    for (int32_t i = 0; i < capacity_; ++i) entries_[i].~ScriptParamExpr();
    vlib::detail::PoolFree(tableAllocator_, entries_);
  }
  entries_ = nullptr;
  tableAllocator_ = nullptr;
  count_ = capacity_ = 0;
}

bool ScriptParamSystem::Init(int32_t count, int32_t nodeCount, engine::AllocatorInterface* allocator) {
  ready_ = 1;
  ReleaseTable();
  pool_.Release();
  if (count < 0 || nodeCount < 0 || allocator == nullptr) return false;
  // Room for one entry more than asked, as the table has always kept.
  const uint64_t bytes = (static_cast<uint64_t>(count) + 1) * sizeof(ScriptParamExpr);
  void* block = vlib::detail::PoolAlloc(allocator, bytes);
  if (block == nullptr) return false;
  entries_ = static_cast<ScriptParamExpr*>(block);
  for (int32_t i = 0; i < count; ++i) ::new (static_cast<void*>(&entries_[i])) ScriptParamExpr();
  tableAllocator_ = allocator;
  count_ = capacity_ = count;
  return pool_.Build(nodeCount, allocator);
}

int32_t ScriptParamSystem::Init(ScriptParamSystem* system, int32_t count, int32_t nodeCount,
                                engine::AllocatorInterface* allocator) {
  return system != nullptr && system->Init(count, nodeCount, allocator) ? 1 : 0;
}

const ScriptParamExpr* ScriptParamSystem::GetEntry(int32_t index) const {
  return index >= 0 && index < count_ ? &entries_[index] : nullptr;
}

ScriptParamExpr* ScriptParamSystem::GetEntry(int32_t index) {
  return index >= 0 && index < count_ ? &entries_[index] : nullptr;
}

int32_t ScriptParamSystem::BuildExpression(ScriptParamExpr* entry, const int32_t* tokens, int32_t count) {
  if (entry == nullptr) return 1;
  ScriptParamNode* previous = &entry->head;
  for (int32_t i = 0; i < count; ++i) {
    ScriptParamNode* n = pool_.Take();
    if (n == nullptr) continue;  // no free node: the token is dropped
    n->token = tokens[i];
    previous->next = n;
    previous = n;
  }
  entry->head.token = kScriptParamOperatorBit;  // operator 0
  entry->head.AssignDepth(0);
  return 1;
}

void ScriptParamSystem::ReleaseChain(ScriptParamExpr* entry) {
  if (entry == nullptr) return;
  ScriptParamNode* n = entry->head.next;
  while (n != nullptr) {
    ScriptParamNode* following = n->next;
    pool_.Give(n);
    n = following;
  }
  entry->head.Reset();
}

bool ScriptParamSystem::CanTakeRecord(const ScriptParamExpr& entry, const int32_t* tokens, int32_t count) const {
  if (count <= 0 || count > kScriptParamMaxTokens) return false;
  for (int32_t i = 0; i < count; ++i) {
    if (!IsScriptParamTokenHandled(tokens[i])) return false;
  }
  // Operands still owed, starting with the one of the head. Tokens left
  // after the tree is complete are kept and never evaluated.
  int64_t owed = 1;
  for (int32_t i = 0; i < count && owed > 0; ++i) owed += ScriptParamTokenArity(tokens[i]) - 1;
  if (owed > 0) return false;
  int64_t old = 0;
  for (const ScriptParamNode* n = entry.head.next; n != nullptr; n = n->next) ++old;
  return pool_.FreeCount() + old >= count;
}

// ---- Evaluation ----

int32_t ScriptParamTruncate32(float value) {
  if (!(value >= -2147483648.0f && value < 2147483648.0f)) return INT32_MIN;
  return static_cast<int32_t>(value);
}

int64_t ScriptParamTruncate64(float value) {
  if (!(value >= -9223372036854775808.0f && value < 9223372036854775808.0f)) return INT64_MIN;
  return static_cast<int64_t>(value);
}

int32_t ScriptParamSystem::Evaluate(int32_t index, int32_t thread, int32_t context) const {
  ScriptParamEvalState state{thread, context, 0, 0};
  const int32_t result = EvaluateEntry(index, state);
  FreeContextSlot(thread, context);
  return result;
}

int32_t ScriptParamSystem::EvaluateEntry(int32_t index, ScriptParamEvalState& state) const {
  if (state.thread < 0 || state.thread >= kScriptParamThreadSlots || state.context < 0 ||
      state.context >= kScriptParamContextSlots) {
    return 0;
  }
  if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(count_)) return 0;
  const ScriptParamExpr& entry = entries_[index];
  if (!entry.HasExpression()) return 0;
  const ScriptParamCallFrame frame{index, state.innermost};
  state.innermost = &frame;
  const int32_t value = ScriptParamTruncate32(EvaluateNode(entry.Root(), state));
  state.innermost = frame.caller;
  return value;
}

namespace {

// Each parameter's cut is reported once: an evaluation that loops in the
// data would otherwise fill the log every frame.
std::atomic<uint8_t> g_cutReported[kScriptParamCount];

void ReportCut(int32_t index, const ScriptParamEvalState& state, const char* why) {
  if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(kScriptParamCount)) return;
  if (g_cutReported[index].exchange(1) != 0) return;
  const int32_t caller = state.innermost != nullptr ? state.innermost->index : -1;
  WriteLog(OpenLogFile(), "script parameter %d: the call of parameter %d is cut (%s); it answers 0\n", caller, index,
           why);
}

}  // namespace

float ScriptParamSystem::EvaluateCall(int32_t index, ScriptParamEvalState& state) const {
  for (const ScriptParamCallFrame* f = state.innermost; f != nullptr; f = f->caller) {
    if (f->index == index) {
      ReportCut(index, state, "a cycle");
      return 0.0f;
    }
  }
  if (state.callDepth >= kScriptParamMaxCallDepth) {
    ReportCut(index, state, "too deep");
    return 0.0f;
  }
  if (state.calls >= kScriptParamMaxCalls) {
    ReportCut(index, state, "too many calls");
    return 0.0f;
  }
  ++state.calls;
  ++state.callDepth;
  const int32_t value = EvaluateEntry(index, state);
  --state.callDepth;
  return static_cast<float>(value);
}

namespace testing_script_params {
void ForgetReportedCuts() {
  for (std::atomic<uint8_t>& reported : g_cutReported) reported.store(0);
}
}  // namespace testing_script_params

float ScriptParamSystem::EvaluateNode(const ScriptParamNode* node, ScriptParamEvalState& state) const {
  if (node == nullptr) return -2147483648.0f;  // a missing operand
  const int32_t token = node->token;
  switch (ClassifyScriptParamToken(token)) {
    case ScriptParamTokenKind::Literal:
      return static_cast<float>(token);
    case ScriptParamTokenKind::Operator:
      return EvaluateOperator(node, state);
    case ScriptParamTokenKind::Builtin:
      break;
  }
  const int32_t argument = ScriptParamTruncate32(EvaluateNode(node->next, state));
  return EvaluateScriptParamBuiltin(ScriptParamBuiltinNumber(token), argument,
                                    ScriptParamSlots{state.thread, state.context});
}
