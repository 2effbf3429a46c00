#include "game/ai/bt/bt_agent.h"

#include <new>

#include "game/ai/bt/bt_blackboard.h"
#include "game/ai/bt/bt_context.h"
#include "game/ai/bt/bt_node.h"
#include "game/ai/bt/bt_trace.h"

namespace {

void FreeStates(CBehaviorTreeAgent* agent) {
  if (agent->runStates != nullptr) {
    for (int32_t i = 0; i < agent->stateCount; ++i) DestroyRunState(agent->runStates[i]);
    NodeFree(agent->runStates);
  }
  agent->runStates = nullptr;
  agent->stateCount = 0;
}

void FreeTrace(CBehaviorTreeAgent* agent) {
  if (agent->traceStack != nullptr) {
    for (int32_t i = 0; i < kBtRunningStackSize; ++i) TraceTextFree(&agent->traceStack[i].text);
    NodeFree(agent->traceStack);
  }
  agent->traceStack = nullptr;
  agent->traceDepth = 0;
  TraceTextFree(&agent->scratchText);
  TraceTextFree(&agent->labelText);
}

CBehaviorTreeBlackboard* NewBlackboard() {
  void* memory = NodeAlloc(sizeof(CBehaviorTreeBlackboard));
  return memory != nullptr ? ::new (memory) CBehaviorTreeBlackboard : nullptr;
}

void DeleteBlackboard(CBehaviorTreeBlackboard* blackboard) {
  if (blackboard == nullptr) return;
  blackboard->~CBehaviorTreeBlackboard();
  NodeFree(blackboard);
}

}  // namespace

CBehaviorTreeAgent* CreateAgent(CBehaviorTreeRootNode* root) {
  if (root == nullptr) return nullptr;
  void* memory = NodeAlloc(sizeof(CBehaviorTreeAgent));
  if (memory == nullptr) return nullptr;
  auto* agent = ::new (memory) CBehaviorTreeAgent;
  agent->root = root;
  agent->treeId = root->treeId;

  const int32_t n = root->nodeTable != nullptr ? root->nodeCount : 0;
  if (n > 0) {
    agent->runStates = static_cast<NodeRunState**>(NodeAlloc(sizeof(NodeRunState*) * static_cast<uint64_t>(n)));
    if (agent->runStates == nullptr) {
      DestroyAgent(agent);
      return nullptr;
    }
    for (int32_t i = 0; i < n; ++i) agent->runStates[i] = nullptr;
    agent->stateCount = n;
    for (int32_t i = 0; i < n; ++i) {
      const CBehaviorTreeNode* node = root->nodeTable[i];
      RunStateFactory factory = node != nullptr ? node->GetRunStateFactory() : nullptr;
      if (factory == nullptr) continue;
      NodeRunState* state = factory();
      if (state == nullptr) {
        DestroyAgent(agent);
        return nullptr;
      }
      state->owner = node;
      agent->runStates[i] = state;
      state->OnCreate();
      state->Reset();
    }
  }
  agent->runningStack = static_cast<NodeRunState**>(NodeAlloc(sizeof(NodeRunState*) * kBtRunningStackSize));
  if (agent->runningStack == nullptr) {
    DestroyAgent(agent);
    return nullptr;
  }
  agent->runningTop = -1;
  agent->pendingState = nullptr;

  if (GetBehaviorTreeContext()->traceAllocator != nullptr) {
    agent->traceStack = static_cast<BtTraceEntry*>(NodeAlloc(sizeof(BtTraceEntry) * kBtRunningStackSize));
    if (agent->traceStack != nullptr) {
      for (int32_t i = 0; i < kBtRunningStackSize; ++i) agent->traceStack[i] = BtTraceEntry{};
    }
  }

  if (root->blackboardTemplate.HasStorage()) {
    agent->blackboard = NewBlackboard();
    if (agent->blackboard == nullptr || !agent->blackboard->CopyFrom(root->blackboardTemplate)) {
      DestroyAgent(agent);
      return nullptr;
    }
  }
  return agent;
}

void DestroyAgent(CBehaviorTreeAgent* agent) {
  if (agent == nullptr) return;
  FreeStates(agent);
  NodeFree(agent->runningStack);
  FreeTrace(agent);
  DeleteBlackboard(agent->blackboard);
  agent->~CBehaviorTreeAgent();
  NodeFree(agent);
}

bool ResetAgentBlackboard(CBehaviorTreeAgent* agent, const BlackboardConfig* config) {
  if (agent == nullptr) return false;
  CBehaviorTreeBlackboard* fresh = NewBlackboard();
  if (fresh == nullptr) return false;
  if (!fresh->InitBlackboard(config)) {
    DeleteBlackboard(fresh);
    return false;
  }
  DeleteBlackboard(agent->blackboard);
  agent->blackboard = fresh;
  return true;
}

NodeRunState* GetRunState(CBehaviorTreeAgent* agent, const CBehaviorTreeNode* node) {
  if (agent == nullptr || node == nullptr) return nullptr;
  if (GetBehaviorTreeContext()->indexOnly == 0) {
    if (NodeRunState* pending = agent->pendingState) {
      agent->pendingState = nullptr;
      return pending;
    }
    if (agent->runningTop >= 0) return agent->runningStack[agent->runningTop--];
  }
  return PeekRunState(agent, node);
}

NodeRunState* PeekRunState(CBehaviorTreeAgent* agent, const CBehaviorTreeNode* node) {
  if (agent == nullptr || node == nullptr) return nullptr;
  const int32_t index = agent->root != nullptr ? agent->root->IndexOf(node) : -1;
  return index >= 0 && index < agent->stateCount ? agent->runStates[index] : nullptr;
}

bool PushRunning(CBehaviorTreeAgent* agent, NodeRunState* state) {
  if (agent == nullptr || GetBehaviorTreeContext()->indexOnly != 0) return true;
  if (agent->runningTop + 1 >= kBtRunningStackSize) {
    agent->stackOverflow = 1;
    return false;
  }
  agent->runningStack[++agent->runningTop] = state;
  return true;
}

void SetPendingState(CBehaviorTreeAgent* agent, NodeRunState* state) {
  if (agent != nullptr && GetBehaviorTreeContext()->indexOnly == 0) agent->pendingState = state;
}

void ClearAgentRun(CBehaviorTreeAgent* agent) {
  if (agent == nullptr) return;
  agent->runningTop = -1;
  agent->pendingState = nullptr;
  agent->stackOverflow = 0;
  for (int32_t i = 0; i < agent->stateCount; ++i) {
    if (agent->runStates[i] != nullptr) agent->runStates[i]->Reset();
  }
  if (agent->traceStack != nullptr) {
    for (int32_t i = 0; i < agent->traceDepth; ++i) TraceTextClear(&agent->traceStack[i].text);
  }
  agent->traceDepth = 0;
}
