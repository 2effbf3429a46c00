#include "game/ai/bt/bt_decorators.h"

#include <cstdio>
#include <cstring>

#include "game/ai/bt/bt_agent.h"
#include "game/ai/bt/bt_context.h"
#include "game/ai/bt/bt_trace.h"

// ---- Static link ----

RunStateFactory CBehaviorTreeStaticLinkNode::GetRunStateFactory() const { return &CreateRunState<LinkRunState>; }

void CBehaviorTreeStaticLinkNode::OnEnter(CBehaviorTreeAgent* agent, void*) const {
  LinkRunState* s = GetRunStateAs<LinkRunState>(agent, this);
  if (s == nullptr) return;
  s->linkId = linkId;
  EnterState(agent, s, -1, 0);
}

void CBehaviorTreeStaticLinkNode::OnExit(CBehaviorTreeAgent* agent, void*) const {
  if (LinkRunState* s = GetRunStateAs<LinkRunState>(agent, this)) ExitState(agent, s);
}

int32_t CBehaviorTreeStaticLinkNode::Execute(CBehaviorTreeAgent* agent, void* context) const {
  if (count == 0) return BT_FAILURE;
  LinkRunState* s = GetRunStateAs<LinkRunState>(agent, this);
  if (s == nullptr) return BT_FAILURE;
  const int32_t status = RunCurrentChild(s, agent, context);
  if (status == kNoChildRun) return BT_FAILURE;
  if (status != BT_RUNNING) s->cur = s->next = -1;
  return status;
}

// ---- Dynamic link and joint ----

RunStateFactory CBehaviorTreeDynamicLinkNode::GetRunStateFactory() const {
  return &CreateRunState<BasicRunState>;
}

void CBehaviorTreeDynamicLinkNode::OnEnter(CBehaviorTreeAgent* agent, void*) const {
  if (BasicRunState* s = GetRunStateAs<BasicRunState>(agent, this)) EnterState(agent, s, -1, 0);
}

void CBehaviorTreeDynamicLinkNode::OnExit(CBehaviorTreeAgent* agent, void*) const {
  if (BasicRunState* s = GetRunStateAs<BasicRunState>(agent, this)) ExitState(agent, s);
}

int32_t CBehaviorTreeDynamicLinkNode::Execute(CBehaviorTreeAgent* agent, void* context) const {
  if (count == 0) return BT_FAILURE;
  BasicRunState* s = GetRunStateAs<BasicRunState>(agent, this);
  if (s == nullptr) return BT_FAILURE;
  const int32_t status = RunCurrentChild(s, agent, context);
  if (status == kNoChildRun) return BT_FAILURE;
  if (status != BT_RUNNING) s->cur = s->next = -1;
  return status;
}

// ---- Decorator base ----

bool CBehaviorTreeDecoratorNode::CanRun(void* context) const {
  return count > 0 && children[0]->CanRun(context);
}

int32_t CBehaviorTreeDecoratorNode::GetPriority(void* context) const {
  return count > 0 ? children[0]->GetPriority(context) : -1;
}

// ---- Loop ----

RunStateFactory CBehaviorTreeLoopDecoratorNode::GetRunStateFactory() const {
  return &CreateRunState<LoopRunState>;
}

void CBehaviorTreeLoopDecoratorNode::OnEnter(CBehaviorTreeAgent* agent, void*) const {
  LoopRunState* s = GetRunStateAs<LoopRunState>(agent, this);
  if (s == nullptr) return;
  s->completed = 0;
  EnterState(agent, s, -1, 0);
}

void CBehaviorTreeLoopDecoratorNode::OnExit(CBehaviorTreeAgent* agent, void*) const {
  LoopRunState* s = GetRunStateAs<LoopRunState>(agent, this);
  if (s == nullptr) return;
  s->completed = 0;
  ExitState(agent, s);
}

int32_t CBehaviorTreeLoopDecoratorNode::Execute(CBehaviorTreeAgent* agent, void* context) const {
  if (count == 0) return BT_FAILURE;
  LoopRunState* s = GetRunStateAs<LoopRunState>(agent, this);
  if (s == nullptr) return BT_FAILURE;
  const int32_t status = RunCurrentChild(s, agent, context);
  if (status == kNoChildRun) return BT_FAILURE;
  if (status == BT_RUNNING) return BT_RUNNING;
  ++s->completed;
  s->cur = -1;
  s->next = 0;
  // A limit from the pack does not make the loop endless.
  if (BtIterationCapReached(s->completed, "a loop decorator")) return status;
  if (loopMode < 0 || loopMode > 2) return status;
  int32_t result;
  if ((loopMode == 1 && status == BT_SUCCESS) || (loopMode == 2 && status == BT_FAILURE)) {
    result = status;
  } else if (s->completed >= limit) {
    result = status;
  } else {
    result = BT_RUNNING;  // each iteration takes at least one step
  }
  return result == BT_RUNNING ? Running(agent, s) : result;
}

// ---- Condition ----

CBehaviorTreeConditionDecoratorNode::~CBehaviorTreeConditionDecoratorNode() {
  if (items != nullptr) {
    for (int32_t i = 0; i < itemCount; ++i) NodeFree(items[i].args);
    NodeFree(items);
  }
}

RunStateFactory CBehaviorTreeConditionDecoratorNode::GetRunStateFactory() const {
  return &CreateRunState<ConditionRunState>;
}

bool CBehaviorTreeConditionDecoratorNode::SetItems(const int32_t* words, int32_t wordCount) {
  if (items != nullptr) return false;
  if (wordCount < 1) return true;
  const int32_t n = words[0] & 0xFF;
  if (n == 0) return true;
  items = static_cast<ConditionItem*>(NodeAlloc(sizeof(ConditionItem) * static_cast<uint64_t>(n)));
  if (items == nullptr) return false;
  for (int32_t i = 0; i < n; ++i) items[i] = ConditionItem{};
  itemCount = static_cast<uint8_t>(n);
  int32_t w = 1;
  for (int32_t i = 0; i < n; ++i) {
    if (wordCount - w < 5) return false;
    ConditionItem& item = items[i];
    item.kind = static_cast<uint8_t>(words[w]);
    item.negate = static_cast<uint8_t>(words[w + 1]);
    item.conditionId = words[w + 2];
    item.groupSize = static_cast<uint8_t>(words[w + 3]);
    item.argCount = static_cast<uint8_t>(words[w + 4]);
    w += 5;
    if (wordCount - w < item.argCount) return false;
    // A group holds the items that follow it, and no more than there are.
    if ((item.kind == 0 || item.kind == 1) && item.groupSize > n - 1 - i) return false;
    if (item.argCount > 0) {
      item.args = static_cast<int32_t*>(NodeAlloc(sizeof(int32_t) * item.argCount));
      if (item.args == nullptr) return false;
      std::memcpy(item.args, words + w, sizeof(int32_t) * item.argCount);
    }
    w += item.argCount;
  }
  return true;
}

bool CBehaviorTreeConditionDecoratorNode::Term(const ConditionItem& item, CBehaviorTreeAgent* agent, void* context,
                                               NodeRunState* trace) const {
  const bool value =
      EvaluateCondition(item.conditionId, item.negate != 0, agent, context, item.args, item.argCount) !=
      (item.negate != 0);
  if (BtTraceActive(agent)) {
    char text[32];
    std::snprintf(text, sizeof text, "[0x%x]%s", static_cast<unsigned>(item.conditionId), value ? "^TP^" : "^FP^");
    TraceAppend(agent, trace, text);
  }
  return value;
}

bool CBehaviorTreeConditionDecoratorNode::EvaluateConditions(CBehaviorTreeAgent* agent, void* context) const {
  NodeRunState* trace = BtTraceActive(agent) ? PeekRunState(agent, this) : nullptr;
  auto skipped = [&](int32_t n) {
    for (int32_t k = 0; k < n; ++k) TraceAppend(agent, trace, "^SP^");
  };
  bool result = combineAll != 0;
  int32_t i = 0;
  while (i < itemCount) {
    const ConditionItem& item = items[i];
    bool value;
    if (item.kind == 2) {
      value = Term(item, agent, context, trace);
      ++i;
    } else if (item.kind == 0 || item.kind == 1) {
      const int32_t size = item.groupSize;
      const bool anyOf = item.kind == 1;
      value = !anyOf;
      int32_t m = 0;
      for (; m < size; ++m) {
        if (Term(items[i + 1 + m], agent, context, trace) == anyOf) {
          value = anyOf;
          ++m;
          break;
        }
      }
      skipped(size - m);
      i += 1 + size;
    } else {
      return false;  // whatever invert says
    }
    if (combineAll != 0 && !value) {
      result = false;
      break;
    }
    if (combineAll == 0 && value) {
      result = true;
      break;
    }
  }
  return invert != 0 ? !result : result;
}

void CBehaviorTreeConditionDecoratorNode::OnEnter(CBehaviorTreeAgent* agent, void*) const {
  ConditionRunState* s = GetRunStateAs<ConditionRunState>(agent, this);
  if (s == nullptr) return;
  s->lastStatus = 0;
  s->lastChildStatus = 0;
  s->rounds = 0;
  EnterState(agent, s, 0, 0);
}

void CBehaviorTreeConditionDecoratorNode::OnExit(CBehaviorTreeAgent* agent, void* context) const {
  ConditionRunState* s = GetRunStateAs<ConditionRunState>(agent, this);
  if (s == nullptr) return;
  if (s->lastChildStatus == BT_RUNNING && count > 0) children[0]->OnExit(agent, context);
  s->lastStatus = 0;
  s->lastChildStatus = 0;
  s->rounds = 0;
  ExitState(agent, s);
}

int32_t CBehaviorTreeConditionDecoratorNode::RunChild(ConditionRunState* s, CBehaviorTreeAgent* agent,
                                                      void* context) const {
  const int32_t status = RunNode(children[0], agent, context);
  TraceCopyScratch(agent, s);
  s->lastChildStatus = status;
  return status;
}

int32_t CBehaviorTreeConditionDecoratorNode::Execute(CBehaviorTreeAgent* agent, void* context) const {
  if (count == 0) return BT_FAILURE;
  ConditionRunState* s = GetRunStateAs<ConditionRunState>(agent, this);
  if (s == nullptr || (s->cur == -1 && s->next == -1)) return BT_FAILURE;
  const CBehaviorTreeNode* child = children[0];
  const bool childRunning = s->lastChildStatus == BT_RUNNING;
  if (conditionMode == 0) {
    if (!childRunning) {
      if (!EvaluateConditions(agent, context)) {
        TraceAppend(agent, s, "^N^");
        return s->lastStatus = BT_FAILURE;
      }
      child->OnEnter(agent, context);
    }
    const int32_t status = RunChild(s, agent, context);
    s->lastStatus = status;
    if (status == BT_RUNNING) return Running(agent, s);
    child->OnExit(agent, context);
    s->cur = s->next = -1;
    return status;
  }
  if (conditionMode == 1 || conditionMode == 2) {
    if (!childRunning) {
      // While: done once the expression stops holding; until: once it holds.
      if (EvaluateConditions(agent, context) != (conditionMode == 1)) {
        TraceAppend(agent, s, "^N^");
        return s->lastStatus = BT_SUCCESS;
      }
      child->OnEnter(agent, context);
    }
    const int32_t status = RunChild(s, agent, context);
    if (status != BT_RUNNING) {
      child->OnExit(agent, context);
      s->cur = s->next = 0;
      if (BtIterationCapReached(++s->rounds, conditionMode == 1 ? "a while condition" : "an until condition")) {
        return s->lastStatus = BT_FAILURE;
      }
    }
    s->lastStatus = BT_RUNNING;
    return Running(agent, s);
  }
  if (childRunning) child->OnExit(agent, context);
  s->lastChildStatus = 0;
  return 0;
}

int32_t CBehaviorTreeConditionDecoratorNode::RunChildSkippingCheck(CBehaviorTreeAgent* agent, void* context) const {
  if (count == 0 || conditionMode != 0) return BT_FAILURE;
  ConditionRunState* s = GetRunStateAs<ConditionRunState>(agent, this);
  if (s == nullptr || (s->cur == -1 && s->next == -1)) return BT_FAILURE;
  const CBehaviorTreeNode* child = children[0];
  if (s->lastChildStatus != BT_RUNNING) child->OnEnter(agent, context);
  const int32_t status = RunChild(s, agent, context);
  s->lastStatus = status;
  if (status == BT_RUNNING) return Running(agent, s);
  child->OnExit(agent, context);
  s->cur = s->next = -1;
  return status;
}

// ---- Reverse ----

RunStateFactory CBehaviorTreeReverseDecoratorNode::GetRunStateFactory() const {
  return &CreateRunState<LoopRunState>;
}

void CBehaviorTreeReverseDecoratorNode::OnEnter(CBehaviorTreeAgent* agent, void*) const {
  if (LoopRunState* s = GetRunStateAs<LoopRunState>(agent, this)) EnterState(agent, s, -1, 0);
}

void CBehaviorTreeReverseDecoratorNode::OnExit(CBehaviorTreeAgent* agent, void*) const {
  LoopRunState* s = GetRunStateAs<LoopRunState>(agent, this);
  if (s == nullptr) return;
  s->word = 0;
  s->completed = 0;
  ExitState(agent, s);
}

int32_t CBehaviorTreeReverseDecoratorNode::Execute(CBehaviorTreeAgent* agent, void* context) const {
  if (count == 0) return BT_FAILURE;
  LoopRunState* s = GetRunStateAs<LoopRunState>(agent, this);
  if (s == nullptr) return BT_FAILURE;
  const int32_t status = RunCurrentChild(s, agent, context);
  if (status == kNoChildRun) return BT_FAILURE;
  if (status == BT_RUNNING) return BT_RUNNING;
  s->cur = -1;
  s->next = 0;
  if (status == BT_SUCCESS) return BT_FAILURE;
  if (status == BT_FAILURE) return BT_SUCCESS;
  return status;
}

// ---- Interval ----

RunStateFactory CBehaviorIntervalDecoratorNode::GetRunStateFactory() const {
  return &CreateRunState<IntervalRunState>;
}

void CBehaviorIntervalDecoratorNode::OnEnter(CBehaviorTreeAgent* agent, void*) const {
  // The ready flag and the last completion outlive the entry.
  if (IntervalRunState* s = GetRunStateAs<IntervalRunState>(agent, this)) EnterState(agent, s, -1, 0);
}

void CBehaviorIntervalDecoratorNode::OnExit(CBehaviorTreeAgent* agent, void*) const {
  if (IntervalRunState* s = GetRunStateAs<IntervalRunState>(agent, this)) ExitState(agent, s);
}

int32_t CBehaviorIntervalDecoratorNode::Execute(CBehaviorTreeAgent* agent, void* context) const {
  if (count == 0) return BT_FAILURE;
  IntervalRunState* s = GetRunStateAs<IntervalRunState>(agent, this);
  if (s == nullptr || (s->cur == -1 && s->next == -1)) return BT_FAILURE;
  if (s->ready == 0) {
    const double elapsed = Clock(context) - s->lastTime;
    if (elapsed > static_cast<double>(interval)) s->ready = 1;
    if (BtTraceActive(agent)) {
      char text[64];
      std::snprintf(text, sizeof text, "elapsed time %lf [s]", elapsed);
      TraceAppend(agent, s, text);
    }
    if (s->ready == 0) {
      TraceAppend(agent, s, "^N^");
      return BT_FAILURE;
    }
  }
  const int32_t status = RunCurrentChild(s, agent, context);
  if (status == kNoChildRun) return BT_FAILURE;
  if (status == BT_RUNNING) return BT_RUNNING;
  s->cur = -1;
  s->next = 0;
  s->lastTime = Clock(context);
  s->ready = 0;
  return status;
}
