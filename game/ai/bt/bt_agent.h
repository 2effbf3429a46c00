#pragma once
// The agent runs one loaded tree: it owns the run state of every node, the
// running stack that resumes a tree between steps and a blackboard.
//
// Run-state protocol: GetRunState answers the pending state when one is
// set (and clears it), else the state on top of the running stack
// (popped), else the state at the node's index. A node that enters a child
// makes the child's state pending so that the child's Execute, which
// follows at once, reads the same object. Every node that returns running
// pushes its state as the last thing it does, so the states of a running
// path are popped again top-down at the next step. The stack holds 64
// states; a running path deeper than that fails the tree.

#include <cstdint>

#include "game/ai/bt/bt_run_state.h"

class CBehaviorTreeBlackboard;
class CBehaviorTreeNode;
class CBehaviorTreeRootNode;
struct BlackboardConfig;

constexpr int32_t kBtRunningStackSize = 64;

// A trace text in the trace allocator's memory.
struct BtTraceText {
  char* text = nullptr;
  uint32_t length = 0;
  uint32_t capacity = 0;
};

struct BtTraceEntry {
  NodeRunState* state = nullptr;
  BtTraceText text;
};

class CBehaviorTreeAgent {
 public:
  CBehaviorTreeBlackboard* GetBlackboard() const { return blackboard; }

  CBehaviorTreeRootNode* root = nullptr;
  int32_t treeId = 0;
  CBehaviorTreeBlackboard* blackboard = nullptr;
  NodeRunState** runStates = nullptr;  // by node index
  int32_t stateCount = 0;
  NodeRunState** runningStack = nullptr;
  int32_t runningTop = -1;
  NodeRunState* pendingState = nullptr;
  // Trace (only with a trace allocator): a scratch text that a leaf may
  // fill, a label shown after the tree id, and the stack of entered states.
  BtTraceText scratchText;
  BtTraceText labelText;
  BtTraceEntry* traceStack = nullptr;
  int32_t traceDepth = 0;
  // Set when a push found the running stack full.
  uint8_t stackOverflow = 0;
};

// An agent for the tree of root, with every run state and, when the root
// has default variables, a blackboard copied from them. Null when a state
// or the agent cannot be made.
CBehaviorTreeAgent* CreateAgent(CBehaviorTreeRootNode* root);
// Frees the states, the stacks, the blackboard and the agent.
void DestroyAgent(CBehaviorTreeAgent* agent);
// A new, empty blackboard made with config (the defaults when null) in
// place of the agent's.
bool ResetAgentBlackboard(CBehaviorTreeAgent* agent, const BlackboardConfig* config);

NodeRunState* GetRunState(CBehaviorTreeAgent* agent, const CBehaviorTreeNode* node);
// The state at the node's index, leaving the pending state and the stack
// alone.
NodeRunState* PeekRunState(CBehaviorTreeAgent* agent, const CBehaviorTreeNode* node);
// False (and the agent's overflow mark set) when the stack is full.
bool PushRunning(CBehaviorTreeAgent* agent, NodeRunState* state);
void SetPendingState(CBehaviorTreeAgent* agent, NodeRunState* state);
// Forgets a running path: empties the stack, drops the pending state and
// resets every run state.
void ClearAgentRun(CBehaviorTreeAgent* agent);

// GetRunState, refusing (null) a state of another node or kind.
template <typename S>
S* GetRunStateAs(CBehaviorTreeAgent* agent, const CBehaviorTreeNode* node) {
  NodeRunState* s = GetRunState(agent, node);
  if (s == nullptr || s->owner != node || s->Kind() != S::kKind) return nullptr;
  return static_cast<S*>(s);
}
