#include "game/ai/bt/bt_node.h"

#include <algorithm>
#include <climits>
#include <new>

#include "game/ai/bt/bt_agent.h"
#include "game/ai/bt/bt_context.h"
#include "game/ai/bt/bt_decorators.h"
#include "game/ai/bt/bt_trace.h"
#include "game/base/log_file.h"

namespace {

bool IsConditionDecoratorNode(const CBehaviorTreeNode* node) {
  return node->IsDecorator() && static_cast<const CBehaviorTreeDecoratorNode*>(node)->IsConditionDecorator();
}

uint32_t RandomWord() { return static_cast<uint32_t>(BehaviorTreeRandom()); }

// A byte per child for one entry of a node: the one-selector's eligibility
// tests (0 not tested, 1 eligible, 2 not) and the weighted shuffle's placed
// marks. Small nodes keep it on the stack.
class ChildFlags {
 public:
  explicit ChildFlags(int32_t n) {
    if (n > kLocal) heap_ = new (std::nothrow) uint8_t[n]();
  }
  ~ChildFlags() { delete[] heap_; }
  uint8_t* Slot(int32_t i) { return i < kLocal ? &local_[i] : (heap_ != nullptr ? &heap_[i] : nullptr); }

 private:
  static constexpr int32_t kLocal = 128;
  uint8_t local_[kLocal] = {};
  uint8_t* heap_ = nullptr;
};

}  // namespace

// ---- CBehaviorTreeNode ----

bool CBehaviorTreeNode::CanRun(void*) const { return true; }
int32_t CBehaviorTreeNode::GetPriority(void*) const { return 0; }
void CBehaviorTreeNode::OnEnter(CBehaviorTreeAgent*, void*) const {}
void CBehaviorTreeNode::OnExit(CBehaviorTreeAgent*, void*) const {}

const char* CBehaviorTreeNode::GetDebugName(const CBehaviorTreeAgent* agent) const {
  return agent != nullptr ? GetNodeDisplayName(agent->treeId, nodeId) : "";
}

int32_t RunNode(const CBehaviorTreeNode* child, CBehaviorTreeAgent* agent, void* context) {
  const int32_t status = child->Execute(agent, context);
  if (child->IsLeaf() && BtTraceActive(agent)) TraceNode(agent, context);
  return status;
}

void DestroyBtNode(CBehaviorTreeNode* node) {
  if (node == nullptr) return;
  node->~CBehaviorTreeNode();
  NodeFree(node);
}

void CBehaviorTreeLeafNode::ReadParams(const int32_t*, int32_t) {}

// ---- CBehaviorTreeCompositeNode ----

CBehaviorTreeCompositeNode::~CBehaviorTreeCompositeNode() { NodeFree(children); }

bool CBehaviorTreeCompositeNode::CanRun(void* context) const {
  for (int32_t i = 0; i < count; ++i) {
    if (children[i]->CanRun(context)) return true;
  }
  return false;
}

int32_t CBehaviorTreeCompositeNode::GetPriority(void* context) const {
  int32_t best = -1;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t p = children[i]->GetPriority(context);
    if (i == 0 || p > best) best = p;
  }
  return best;
}

bool CBehaviorTreeCompositeNode::AllocChildren(int32_t childCapacity) {
  NodeFree(children);
  children = nullptr;
  capacity = count = 0;
  if (childCapacity <= 0) return childCapacity == 0;
  children = static_cast<CBehaviorTreeNode**>(NodeAlloc(sizeof(CBehaviorTreeNode*) * uint64_t(childCapacity)));
  if (children == nullptr) return false;
  capacity = childCapacity;
  return true;
}

int32_t CBehaviorTreeCompositeNode::AddChild(CBehaviorTreeNode* child) {
  if (count >= capacity) return -2;
  children[count++] = child;
  return 0;
}

const CBehaviorTreeNode* CBehaviorTreeCompositeNode::ChildAtPosition(int32_t position,
                                                                     const BtArray<int32_t>* order) const {
  if (order != nullptr) {
    if (position < 0 || position >= order->count) return nullptr;
    position = (*order)[position];
  }
  return Child(position);
}

int32_t CBehaviorTreeCompositeNode::FirstRunnable(int32_t from, void* context, const BtArray<int32_t>* order) const {
  const int32_t end = order != nullptr ? order->count : count;
  for (int32_t p = std::max(from, 0); p < end; ++p) {
    const CBehaviorTreeNode* child = ChildAtPosition(p, order);
    if (child != nullptr && child->CanRun(context)) return p;
  }
  return -1;
}

const CBehaviorTreeNode* CBehaviorTreeCompositeNode::StepChild(NodeRunState* s, CBehaviorTreeAgent* agent,
                                                               void* context, const BtArray<int32_t>* order) const {
  if (s->cur == -1 && s->next == -1) return nullptr;
  bool enter = false;
  if (s->next != -1) {
    s->cur = s->next;
    s->next = -1;
    enter = true;
  }
  const CBehaviorTreeNode* child = ChildAtPosition(s->cur, order);
  if (child == nullptr) {
    s->cur = -1;
    return nullptr;
  }
  if (enter) child->OnEnter(agent, context);
  return child;
}

int32_t CBehaviorTreeCompositeNode::Running(CBehaviorTreeAgent* agent, NodeRunState* state) {
  PushRunning(agent, state);
  return BT_RUNNING;
}

int32_t CBehaviorTreeCompositeNode::RunCurrentChild(NodeRunState* s, CBehaviorTreeAgent* agent, void* context,
                                                    const BtArray<int32_t>* order) const {
  const CBehaviorTreeNode* child = StepChild(s, agent, context, order);
  if (child == nullptr) return kNoChildRun;
  const int32_t status = RunNode(child, agent, context);
  TraceCopyScratch(agent, s);
  if (status == BT_RUNNING) {
    PushRunning(agent, s);
  } else {
    child->OnExit(agent, context);
  }
  return status;
}

void CBehaviorTreeCompositeNode::EnterState(CBehaviorTreeAgent* agent, NodeRunState* s, int32_t cur, int32_t next) {
  s->cur = cur;
  s->next = next;
  SetPendingState(agent, s);
  TracePush(agent, s);
}

void CBehaviorTreeCompositeNode::ExitState(CBehaviorTreeAgent* agent, NodeRunState* s) {
  s->cur = s->next = -1;
  TracePop(agent, s);
}

// ---- Root ----

CBehaviorTreeRootNode::~CBehaviorTreeRootNode() {
  BtGeneralFree(nodeTable);
  nodeIndex.Release();
  blackboardTemplate.Release();
}

RunStateFactory CBehaviorTreeRootNode::GetRunStateFactory() const { return &CreateRunState<BasicRunState>; }

void CBehaviorTreeRootNode::Restart(BasicRunState* s) {
  s->cur = -1;
  s->next = 0;
  s->lastStatus = 0;
}

void CBehaviorTreeRootNode::OnEnter(CBehaviorTreeAgent* agent, void*) const {
  if (BasicRunState* s = GetRunStateAs<BasicRunState>(agent, this)) Restart(s);
}

int32_t CBehaviorTreeRootNode::Execute(CBehaviorTreeAgent* agent, void* context) const {
  if (agent == nullptr || agent->treeId != treeId || count == 0) return BT_FAILURE;
  BasicRunState* s = GetRunStateAs<BasicRunState>(agent, this);
  if (s == nullptr) {
    // The agent's running path does not lead here: start again.
    ClearAgentRun(agent);
    return BT_FAILURE;
  }
  if (s->cur == -1 && s->next == -1) {
    Restart(s);
    TracePush(agent, s);
  }
  const CBehaviorTreeNode* child = StepChild(s, agent, context);
  if (child == nullptr) {
    ClearAgentRun(agent);
    return BT_FAILURE;
  }
  const int32_t status = RunNode(child, agent, context);
  TraceCopyScratch(agent, s);
  if (status == BT_RUNNING) PushRunning(agent, s);
  if (agent->stackOverflow != 0) {
    WriteLog(OpenLogFile(), "behaviour tree %d: the running path is deeper than %d nodes; the run fails\n", treeId,
             kBtRunningStackSize);
    ClearAgentRun(agent);
    return BT_FAILURE;
  }
  if (status == BT_RUNNING) return BT_RUNNING;
  child->OnExit(agent, context);
  s->cur = -1;
  s->next = -1;
  TracePop(agent, s);
  // A finished run leaves nothing to resume.
  agent->runningTop = -1;
  agent->pendingState = nullptr;
  return status;
}

bool CBehaviorTreeRootNode::SetNodeTable(CBehaviorTreeNode** table, int32_t tableCount) {
  BtGeneralFree(nodeTable);
  nodeTable = table;
  nodeIndex.Clear();
  if (!nodeIndex.Reserve(tableCount)) return false;
  for (int32_t i = 0; i < tableCount; ++i) nodeIndex.PushBack(IndexPair{table[i], i});
  // Sorted by address; of a node listed twice the first index stays.
  std::stable_sort(nodeIndex.data, nodeIndex.data + nodeIndex.count,
                   [](const IndexPair& a, const IndexPair& b) { return std::less<>()(a.node, b.node); });
  auto end = std::unique(nodeIndex.data, nodeIndex.data + nodeIndex.count,
                         [](const IndexPair& a, const IndexPair& b) { return a.node == b.node; });
  nodeIndex.count = static_cast<int32_t>(end - nodeIndex.data);
  return true;
}

int32_t CBehaviorTreeRootNode::IndexOf(const CBehaviorTreeNode* node) const {
  const IndexPair* begin = nodeIndex.data;
  const IndexPair* end = begin + nodeIndex.count;
  const IndexPair* it = std::lower_bound(
      begin, end, node, [](const IndexPair& a, const CBehaviorTreeNode* n) { return std::less<>()(a.node, n); });
  return it != end && it->node == node ? it->index : -1;
}

// ---- Selector ----

RunStateFactory CBehaviorTreeSelectorNode::GetRunStateFactory() const { return &CreateRunState<BasicRunState>; }

void CBehaviorTreeSelectorNode::OnEnter(CBehaviorTreeAgent* agent, void* context) const {
  BasicRunState* s = GetRunStateAs<BasicRunState>(agent, this);
  if (s == nullptr) return;
  s->lastStatus = 0;
  EnterState(agent, s, -1, FirstRunnable(0, context));
}

void CBehaviorTreeSelectorNode::OnExit(CBehaviorTreeAgent* agent, void*) const {
  BasicRunState* s = GetRunStateAs<BasicRunState>(agent, this);
  if (s == nullptr) return;
  s->lastStatus = 0;
  ExitState(agent, s);
}

int32_t CBehaviorTreeSelectorNode::Execute(CBehaviorTreeAgent* agent, void* context) const {
  if (count == 0) return BT_FAILURE;
  BasicRunState* s = GetRunStateAs<BasicRunState>(agent, this);
  if (s == nullptr) return BT_FAILURE;
  const int32_t status = RunCurrentChild(s, agent, context);
  if (status == kNoChildRun) return BT_FAILURE;
  if (status == BT_RUNNING || status == BT_SUCCESS) return status;
  const int32_t after = FirstRunnable(s->cur + 1, context);
  s->next = after >= 0 ? after : count;
  s->cur = -1;
  // The next child starts at the next step.
  return after >= 0 ? Running(agent, s) : BT_FAILURE;
}

// ---- Sequential ----

RunStateFactory CBehaviorTreeSequentialNode::GetRunStateFactory() const {
  return &CreateRunState<OrderedRunState>;
}

namespace {

void UniformShuffle(BtArray<int32_t>& order) {
  const int32_t n = order.count;
  for (int32_t i = 0; i < n; ++i) order[i] = i;
  for (int32_t k = n; k >= 2; --k) {
    const int32_t j = static_cast<int32_t>(RandomWord() % static_cast<uint32_t>(k));
    std::swap(order[k - 1], order[j]);
  }
}

}  // namespace

void CBehaviorTreeSequentialNode::FillOrder(OrderedRunState* s, void* context) const {
  BtArray<int32_t>& order = s->order;
  const int32_t n = order.count;
  switch (orderMode) {
    case 0:
    case 1:
      for (int32_t i = 0; i < n; ++i) order[i] = i;
      if (orderMode == 1) {
        // Highest priority first; equal priorities keep child order.
        for (int32_t pass = 0; pass + 1 < n; ++pass) {
          for (int32_t i = 0; i + 1 < n - pass; ++i) {
            if (children[order[i]]->GetPriority(context) < children[order[i + 1]]->GetPriority(context)) {
              std::swap(order[i], order[i + 1]);
            }
          }
        }
      }
      break;
    case 2:
      UniformShuffle(order);
      break;
    case 3: {
      int64_t sum = 0;
      int32_t zeros = 0;
      const bool weighted = weights.count == n;
      if (weighted) {
        for (int32_t i = 0; i < n; ++i) {
          sum += weights[i];
          if (weights[i] == 0) ++zeros;
        }
      }
      if (!weighted || sum <= 0) {
        UniformShuffle(order);
        break;
      }
      ChildFlags marks(n);
      auto placed = [&](int32_t child) {
        const uint8_t* mark = marks.Slot(child);
        return mark == nullptr || *mark != 0;
      };
      for (int32_t p = 0; p < n; ++p) {
        const uint32_t r = sum > 0 ? static_cast<uint32_t>(RandomWord() % static_cast<uint64_t>(sum)) : 0;
        int64_t total = 0;
        int32_t chosen = -1;
        for (int32_t i = 0; i < n && chosen < 0; ++i) {
          if (placed(i)) continue;
          total += weights[i];
          if (total > r) chosen = i;
        }
        for (int32_t i = 0; i < n && chosen < 0; ++i) {
          if (!placed(i)) chosen = i;
        }
        if (chosen < 0) break;  // no memory for the marks
        order[p] = chosen;
        *marks.Slot(chosen) = 1;
        sum -= weights[chosen];
      }
      if (zeros >= 2) {
        for (int32_t k = zeros; k >= 2; --k) {
          const uint32_t r = RandomWord();
          std::swap(order[n - zeros + k - 1], order[n - zeros + static_cast<int32_t>(r % static_cast<uint32_t>(k))]);
        }
      }
      break;
    }
    default:
      break;  // left unfilled
  }
}

void CBehaviorTreeSequentialNode::OnEnter(CBehaviorTreeAgent* agent, void* context) const {
  OrderedRunState* s = GetRunStateAs<OrderedRunState>(agent, this);
  if (s == nullptr) return;
  s->lastStatus = 0;
  s->order.Clear();
  s->childCount = count;
  int32_t first = -1;
  if (s->order.Resize(count, -1)) {
    FillOrder(s, context);
    first = FirstRunnable(0, context, &s->order);
  }
  EnterState(agent, s, -1, first);
}

void CBehaviorTreeSequentialNode::OnExit(CBehaviorTreeAgent* agent, void* context) const {
  OrderedRunState* s = GetRunStateAs<OrderedRunState>(agent, this);
  if (s == nullptr) return;
  if (s->cur != -1 && s->lastStatus == BT_RUNNING) {
    if (const CBehaviorTreeNode* child = ChildAtPosition(s->cur, &s->order)) child->OnExit(agent, context);
  }
  s->lastStatus = 0;
  s->order.Clear();
  ExitState(agent, s);
}

int32_t CBehaviorTreeSequentialNode::Execute(CBehaviorTreeAgent* agent, void* context) const {
  if (count == 0) return BT_FAILURE;
  OrderedRunState* s = GetRunStateAs<OrderedRunState>(agent, this);
  if (s == nullptr) return BT_FAILURE;
  for (;;) {
    const int32_t status = RunCurrentChild(s, agent, context, &s->order);
    if (status == kNoChildRun) return BT_FAILURE;
    s->lastStatus = status;
    if (status == BT_RUNNING) return BT_RUNNING;
    bool advance = false;
    int32_t whenDone = status;
    switch (resultPolicy) {
      case 0:
        if (status == BT_SUCCESS) return BT_SUCCESS;
        advance = true;
        whenDone = BT_FAILURE;
        break;
      case 1:
        if (status != BT_SUCCESS) return BT_FAILURE;
        advance = true;
        whenDone = BT_SUCCESS;
        break;
      case 2:
        advance = true;
        whenDone = BT_SUCCESS;
        break;
      default:
        return status;
    }
    if (!advance) return status;
    const int32_t after = FirstRunnable(s->cur + 1, context, &s->order);
    s->cur = -1;
    s->next = after;
    if (after < 0) return whenDone;
    if (sameStep == 0) return Running(agent, s);
    // Positions only move forward, so this ends after the last child.
  }
}

// ---- Priority and probability ----

RunStateFactory CBehaviorTreePriorityNode::GetRunStateFactory() const { return &CreateRunState<BasicRunState>; }

void CBehaviorTreePriorityNode::OnEnter(CBehaviorTreeAgent* agent, void* context) const {
  BasicRunState* s = GetRunStateAs<BasicRunState>(agent, this);
  if (s == nullptr) return;
  int32_t best = -1;
  for (int32_t i = 0; i < count; ++i) {
    if (!children[i]->CanRun(context)) continue;
    const int32_t p = children[i]->GetPriority(context);
    if (p > best) {
      best = p;
      s->next = i;
    }
  }
  EnterState(agent, s, -1, s->next);
}

void CBehaviorTreePriorityNode::OnExit(CBehaviorTreeAgent* agent, void*) const {
  BasicRunState* s = GetRunStateAs<BasicRunState>(agent, this);
  if (s == nullptr) return;
  s->lastStatus = 0;
  ExitState(agent, s);
}

int32_t CBehaviorTreePriorityNode::Execute(CBehaviorTreeAgent* agent, void* context) const {
  if (count == 0) return BT_FAILURE;
  BasicRunState* s = GetRunStateAs<BasicRunState>(agent, this);
  if (s == nullptr) return BT_FAILURE;
  const int32_t status = RunCurrentChild(s, agent, context);
  if (status == BT_RUNNING || status == BT_SUCCESS) return status;
  return BT_FAILURE;
}

void CBehaviorTreeProbabilityNode::OnEnter(CBehaviorTreeAgent* agent, void* context) const {
  BasicRunState* s = GetRunStateAs<BasicRunState>(agent, this);
  if (s == nullptr) return;
  int64_t sum = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (children[i]->CanRun(context)) sum += children[i]->GetPriority(context);
  }
  if (sum <= 0) {
    s->next = 0;
  } else {
    const uint64_t r = RandomWord() % static_cast<uint64_t>(sum);
    int64_t total = 0;
    for (int32_t i = 0; i < count; ++i) {
      if (!children[i]->CanRun(context)) continue;
      const int32_t p = children[i]->GetPriority(context);
      if (p <= 0) continue;
      total += p;
      if (total >= static_cast<int64_t>(r)) {
        s->next = i;
        break;
      }
    }
  }
  EnterState(agent, s, -1, s->next);
}

// ---- Parallel ----

RunStateFactory CBehaviorTreeParallelNode::GetRunStateFactory() const { return &CreateRunState<ParallelRunState>; }

void CBehaviorTreeParallelNode::OnEnter(CBehaviorTreeAgent* agent, void*) const {
  ParallelRunState* s = GetRunStateAs<ParallelRunState>(agent, this);
  if (s == nullptr) return;
  s->firstStep = 1;
  s->results.Clear();
  s->results.Resize(count, 0);
  s->childCount = count;
  EnterState(agent, s, -1, s->next);
}

void CBehaviorTreeParallelNode::OnExit(CBehaviorTreeAgent* agent, void* context) const {
  ParallelRunState* s = GetRunStateAs<ParallelRunState>(agent, this);
  if (s == nullptr) return;
  for (int32_t i = 0; i < s->results.count && i < count; ++i) {
    if (s->results[i] == BT_RUNNING) children[i]->OnExit(agent, context);
  }
  s->firstStep = 1;
  s->results.Clear();
  ExitState(agent, s);
}

int32_t CBehaviorTreeParallelNode::Execute(CBehaviorTreeAgent* agent, void* context) const {
  if (count == 0) return BT_FAILURE;
  ParallelRunState* s = GetRunStateAs<ParallelRunState>(agent, this);
  if (s == nullptr || s->results.count < count) return BT_FAILURE;
  for (int32_t i = 0; i < count; ++i) {
    const CBehaviorTreeNode* child = children[i];
    if (s->firstStep != 0 && !child->CanRun(context)) {
      s->results[i] = 4;
      continue;
    }
    if (s->results[i] != 0 && s->results[i] != BT_RUNNING) continue;
    if (s->firstStep != 0) child->OnEnter(agent, context);
    const int32_t status = RunNode(child, agent, context);
    TraceCopyScratch(agent, s);
    s->results[i] = status;
    if (status != BT_RUNNING) child->OnExit(agent, context);
  }
  s->firstStep = 0;
  int32_t running = 0, successes = 0, failures = 0, notSkipped = 0;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t r = s->results[i];
    if (r == BT_RUNNING) ++running;
    if (r == BT_SUCCESS) ++successes;
    if (r == BT_FAILURE) ++failures;
    if (r != 4) ++notSkipped;
  }
  switch (policy) {
    case 0:
      if (successes > 0) return BT_SUCCESS;
      if (running == 0) return BT_FAILURE;
      break;
    case 1:
      if (failures > 0) return BT_FAILURE;
      if (running == 0) return BT_SUCCESS;
      break;
    case 2:
      if (running == 0) return successes == notSkipped ? BT_SUCCESS : BT_FAILURE;
      break;
    case 3:
      if (running == 0) return failures == notSkipped ? BT_FAILURE : BT_SUCCESS;
      break;
    default:
      break;
  }
  return Running(agent, s);
}

// ---- One-selector ----

RunStateFactory CBehaviorTreeOneSelectorNode::GetRunStateFactory() const {
  return &CreateRunState<BasicRunState>;
}

void CBehaviorTreeOneSelectorNode::OnEnter(CBehaviorTreeAgent* agent, void* context) const {
  BasicRunState* s = GetRunStateAs<BasicRunState>(agent, this);
  if (s == nullptr) return;
  s->lastStatus = 0;
  ChildFlags cache(count);
  auto eligible = [&](int32_t i) {
    uint8_t* slot = cache.Slot(i);
    if (slot != nullptr && *slot != 0) return *slot == 1;
    const CBehaviorTreeNode* child = children[i];
    bool ok = child->CanRun(context);
    if (ok && IsConditionDecoratorNode(child)) {
      ok = static_cast<const CBehaviorTreeConditionDecoratorNode*>(child)->EvaluateConditions(agent, context);
    }
    if (slot != nullptr) *slot = ok ? 1 : 2;
    return ok;
  };
  int32_t first = -1;
  for (int32_t i = 0; i < count && first < 0; ++i) {
    if (eligible(i)) first = i;
  }
  if (first >= 0) {
    int32_t chosen = -1;
    int32_t mode = choiceMode;
    if (mode == 3) {
      const bool own = weights.count == count;
      int64_t sum = 0;
      for (int32_t i = 0; i < count; ++i) {
        if (eligible(i)) sum += own ? weights[i] : children[i]->GetPriority(context);
      }
      if (sum <= 0) {
        mode = 2;
      } else {
        const uint64_t r = RandomWord() % static_cast<uint64_t>(sum);
        int64_t total = 0;
        for (int32_t i = 0; i < count && chosen < 0; ++i) {
          if (!eligible(i)) continue;
          const int32_t w = own ? weights[i] : children[i]->GetPriority(context);
          if (w <= 0) continue;
          total += w;
          if (total >= static_cast<int64_t>(r)) chosen = i;
        }
      }
    }
    if (mode == 0) {
      int32_t best = -1;
      for (int32_t i = 0; i < count; ++i) {
        if (!eligible(i)) continue;
        const int32_t p = children[i]->GetPriority(context);
        if (p > best) {
          best = p;
          chosen = i;
        }
      }
    } else if (mode == 1) {
      int32_t best = INT32_MAX;
      for (int32_t i = 0; i < count; ++i) {
        if (!eligible(i)) continue;
        const int32_t p = children[i]->GetPriority(context);
        if (p < best) {
          best = p;
          chosen = i;
        }
      }
    } else if (mode == 2) {
      // A source that keeps drawing ineligible children does not hold the
      // tree: after a bounded number of draws the first eligible one goes.
      for (int32_t draw = 0; draw < kOneSelectorDrawLimit && chosen < 0; ++draw) {
        const int32_t j = static_cast<int32_t>(RandomWord() % static_cast<uint32_t>(count));
        if (eligible(j)) chosen = j;
      }
      if (chosen < 0) chosen = first;
    }
    if (chosen >= 0) {
      s->next = chosen;
      s->cur = -1;
    }
  }
  EnterState(agent, s, s->cur, s->next);
}

void CBehaviorTreeOneSelectorNode::OnExit(CBehaviorTreeAgent* agent, void* context) const {
  BasicRunState* s = GetRunStateAs<BasicRunState>(agent, this);
  if (s == nullptr) return;
  if (s->cur != -1 && s->lastStatus == BT_RUNNING) {
    if (const CBehaviorTreeNode* child = Child(s->cur)) child->OnExit(agent, context);
  }
  s->lastStatus = 0;
  ExitState(agent, s);
}

int32_t CBehaviorTreeOneSelectorNode::Execute(CBehaviorTreeAgent* agent, void* context) const {
  if (count == 0) return BT_FAILURE;
  BasicRunState* s = GetRunStateAs<BasicRunState>(agent, this);
  if (s == nullptr) return BT_FAILURE;
  const CBehaviorTreeNode* child = StepChild(s, agent, context);
  if (child == nullptr) return BT_FAILURE;
  int32_t status;
  if (IsConditionDecoratorNode(child) &&
      static_cast<const CBehaviorTreeConditionDecoratorNode*>(child)->conditionMode == 0) {
    // Its conditions were tested for eligibility when this node was entered.
    status = static_cast<const CBehaviorTreeConditionDecoratorNode*>(child)->RunChildSkippingCheck(agent, context);
  } else {
    status = RunNode(child, agent, context);
  }
  TraceCopyScratch(agent, s);
  s->lastStatus = status;
  if (status == BT_RUNNING) return Running(agent, s);
  child->OnExit(agent, context);
  return status;
}

// ---- Factory of the runtime's classes ----

namespace {

template <typename T>
CBehaviorTreeNode* Make() {
  void* memory = NodeAlloc(sizeof(T));
  return memory != nullptr ? ::new (memory) T : nullptr;
}

}  // namespace

CBehaviorTreeNode* CreateRuntimeNode(uint32_t typeHash) {
  CBehaviorTreeNode* node = nullptr;
  switch (typeHash) {
    case kBtRootHash: node = Make<CBehaviorTreeRootNode>(); break;
    case kBtSelectorHash: node = Make<CBehaviorTreeSelectorNode>(); break;
    case kBtSequentialHash: node = Make<CBehaviorTreeSequentialNode>(); break;
    case kBtPriorityHash: node = Make<CBehaviorTreePriorityNode>(); break;
    case kBtProbabilityHash: node = Make<CBehaviorTreeProbabilityNode>(); break;
    case kBtParallelHash: node = Make<CBehaviorTreeParallelNode>(); break;
    case kBtOneSelectorHash: node = Make<CBehaviorTreeOneSelectorNode>(); break;
    case kBtStaticLinkHash: node = Make<CBehaviorTreeStaticLinkNode>(); break;
    case kBtDynamicLinkHash: node = Make<CBehaviorTreeDynamicLinkNode>(); break;
    case kBtJointHash: node = Make<CBehaviorTreeJointNode>(); break;
    case kBtLoopDecoratorHash: node = Make<CBehaviorTreeLoopDecoratorNode>(); break;
    case kBtConditionDecoratorHash: node = Make<CBehaviorTreeConditionDecoratorNode>(); break;
    case kBtReverseDecoratorHash: node = Make<CBehaviorTreeReverseDecoratorNode>(); break;
    case kBtIntervalDecoratorHash: node = Make<CBehaviorIntervalDecoratorNode>(); break;
    default: return nullptr;
  }
  if (node != nullptr) node->typeHash = typeHash;
  return node;
}
