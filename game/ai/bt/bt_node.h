#pragma once
// Behaviour-tree nodes. A tree is a set of node objects linked from a root;
// the nodes hold only what the pack gave them and may be shared by several
// agents and several loads of the same tree, so everything that changes
// while a tree runs lives in the agent's run states (bt_agent.h). One call
// of the root's Execute is one step of the tree; every node answers a step
// with BT_SUCCESS, BT_FAILURE or BT_RUNNING (resume at the next step).

#include <cstdint>

#include "game/ai/bt/bt_array.h"
#include "game/ai/bt/bt_blackboard.h"
#include "game/ai/bt/bt_run_state.h"

class CBehaviorTreeAgent;
struct TreeGroup;

constexpr int32_t BT_SUCCESS = 1;
constexpr int32_t BT_FAILURE = 2;
constexpr int32_t BT_RUNNING = 3;

// Type hashes of the runtime's own node classes (NameHash of the type name).
constexpr uint32_t kBtRootHash = 0xF3836309;
constexpr uint32_t kBtSelectorHash = 0x0908082C;
constexpr uint32_t kBtSequentialHash = 0x416D418C;
constexpr uint32_t kBtPriorityHash = 0x313FB307;
constexpr uint32_t kBtProbabilityHash = 0x61BD23A4;
constexpr uint32_t kBtParallelHash = 0x9FB4C384;
constexpr uint32_t kBtOneSelectorHash = 0xD3178794;
constexpr uint32_t kBtStaticLinkHash = 0xBD1BADA3;
constexpr uint32_t kBtDynamicLinkHash = 0xFBA44708;
constexpr uint32_t kBtJointHash = 0x9A4DB939;
constexpr uint32_t kBtLoopDecoratorHash = 0x7240A566;
constexpr uint32_t kBtConditionDecoratorHash = 0x2252B2CB;
constexpr uint32_t kBtReverseDecoratorHash = 0xB0445F52;
constexpr uint32_t kBtIntervalDecoratorHash = 0x6A2539A5;

class CBehaviorTreeNode {
 public:
  CBehaviorTreeNode() = default;
  CBehaviorTreeNode(const CBehaviorTreeNode&) = delete;
  CBehaviorTreeNode& operator=(const CBehaviorTreeNode&) = delete;
  virtual ~CBehaviorTreeNode() = default;

  // Makes the node's run state; none for nodes without one.
  virtual RunStateFactory GetRunStateFactory() const { return nullptr; }
  virtual bool IsRoot() const { return false; }
  virtual bool IsLeaf() const { return false; }
  virtual bool IsComposite() const { return false; }
  virtual bool IsDecorator() const { return false; }
  // Made by the tree system's node factory.
  bool IsUserNode() const { return (flags & 1) != 0; }
  virtual bool CanRun(void* context) const;
  virtual int32_t GetPriority(void* context) const;
  virtual int32_t GetReserved() const { return 0; }
  // Called by the parent when it starts the node and when it is done with it.
  virtual void OnEnter(CBehaviorTreeAgent* agent, void* context) const;
  virtual void OnExit(CBehaviorTreeAgent* agent, void* context) const;
  virtual const char* GetClassName() const = 0;
  virtual const char* GetNodeName() const { return ""; }
  virtual const char* GetLabel() const { return ""; }
  // The display name registered for the agent's tree and this node's id.
  const char* GetDebugName(const CBehaviorTreeAgent* agent) const;
  virtual int32_t Execute(CBehaviorTreeAgent* agent, void* context) const = 0;

  uint32_t typeHash = 0;
  uint8_t flags = 0;
  int32_t nodeId = -1;
};

// Runs a child for its parent (with the trace after a leaf).
int32_t RunNode(const CBehaviorTreeNode* child, CBehaviorTreeAgent* agent, void* context);
// Runs the destructor and returns the memory to the node allocator.
void DestroyBtNode(CBehaviorTreeNode* node);

// A leaf: the game's leaf classes derive from it and read their fields from
// the parameter words of their pack record.
class CBehaviorTreeLeafNode : public CBehaviorTreeNode {
 public:
  bool IsLeaf() const override { return true; }
  const char* GetClassName() const override { return "CBehaviorTreeLeafNode"; }
  // Copies the record's parameter words into the class's fields.
  virtual void ReadParams(const int32_t* words, int32_t wordCount);
};

// The base of every node with children.
class CBehaviorTreeCompositeNode : public CBehaviorTreeNode {
 public:
  ~CBehaviorTreeCompositeNode() override;
  bool IsComposite() const override { return true; }
  // True when any child can run.
  bool CanRun(void* context) const override;
  // The children's highest priority, -1 without children.
  int32_t GetPriority(void* context) const override;
  const char* GetClassName() const override { return ""; }
  int32_t Execute(CBehaviorTreeAgent*, void*) const override { return BT_FAILURE; }

  // Room for capacity children; false without memory.
  bool AllocChildren(int32_t childCapacity);
  // 0, or -2 when the array is full (the child is not attached).
  int32_t AddChild(CBehaviorTreeNode* child);
  const CBehaviorTreeNode* Child(int32_t i) const { return i >= 0 && i < count ? children[i] : nullptr; }

  CBehaviorTreeNode** children = nullptr;
  int32_t capacity = 0;
  int32_t count = 0;

 protected:
  // The child step: a state that was not entered gives null; a pending
  // next child becomes the current one and is entered; the current child
  // (at position cur, mapped through order when given) is returned.
  const CBehaviorTreeNode* StepChild(NodeRunState* state, CBehaviorTreeAgent* agent, void* context,
                                     const BtArray<int32_t>* order = nullptr) const;
  const CBehaviorTreeNode* ChildAtPosition(int32_t position, const BtArray<int32_t>* order) const;
  // The first position from `from` on whose child can run; -1 when none.
  int32_t FirstRunnable(int32_t from, void* context, const BtArray<int32_t>* order = nullptr) const;
  // Pushes a running state (the agent's overflow mark shows a full stack).
  static int32_t Running(CBehaviorTreeAgent* agent, NodeRunState* state);
  // The child step and a run of the current child: a running child leaves
  // the state pushed, a finished one receives OnExit. kNoChildRun when the
  // state was not entered or names no child.
  int32_t RunCurrentChild(NodeRunState* state, CBehaviorTreeAgent* agent, void* context,
                          const BtArray<int32_t>* order = nullptr) const;
  static constexpr int32_t kNoChildRun = -1;
  // Entering: the positions set, the state pending for the Execute that
  // follows, its trace entry opened. Exiting: no positions, entry closed.
  static void EnterState(CBehaviorTreeAgent* agent, NodeRunState* state, int32_t cur, int32_t next);
  static void ExitState(CBehaviorTreeAgent* agent, NodeRunState* state);
};

class CBehaviorTreeRootNode : public CBehaviorTreeCompositeNode {
 public:
  struct IndexPair {
    const CBehaviorTreeNode* node;
    int32_t index;
  };

  ~CBehaviorTreeRootNode() override;
  RunStateFactory GetRunStateFactory() const override;
  bool IsRoot() const override { return true; }
  bool CanRun(void*) const override { return true; }
  void OnEnter(CBehaviorTreeAgent* agent, void* context) const override;
  const char* GetClassName() const override { return "CBehaviorTreeRootNode"; }
  // Fails when the agent was made for another tree or the root has no
  // child; a finished run restarts the tree at the next call.
  int32_t Execute(CBehaviorTreeAgent* agent, void* context) const override;

  // Takes the node table (the root owns it) and builds the index pairs
  // sorted by node address.
  bool SetNodeTable(CBehaviorTreeNode** table, int32_t tableCount);
  // The index of a node of this tree, -1 for another node.
  int32_t IndexOf(const CBehaviorTreeNode* node) const;

  int32_t treeId = 0;
  TreeGroup* group = nullptr;
  int32_t nodeCount = 0;
  CBehaviorTreeNode** nodeTable = nullptr;
  BtArray<IndexPair> nodeIndex;
  CBehaviorTreeBlackboard blackboardTemplate;

 private:
  static void Restart(BasicRunState* s);
};

class CBehaviorTreeSelectorNode : public CBehaviorTreeCompositeNode {
 public:
  RunStateFactory GetRunStateFactory() const override;
  void OnEnter(CBehaviorTreeAgent* agent, void* context) const override;
  void OnExit(CBehaviorTreeAgent* agent, void* context) const override;
  const char* GetClassName() const override { return "CBehaviorTreeSelectorNode"; }
  int32_t Execute(CBehaviorTreeAgent* agent, void* context) const override;
};

class CBehaviorTreeSequentialNode : public CBehaviorTreeCompositeNode {
 public:
  ~CBehaviorTreeSequentialNode() override { weights.Release(); }
  RunStateFactory GetRunStateFactory() const override;
  void OnEnter(CBehaviorTreeAgent* agent, void* context) const override;
  void OnExit(CBehaviorTreeAgent* agent, void* context) const override;
  const char* GetClassName() const override { return "CBehaviorTreeSequentialNode"; }
  int32_t Execute(CBehaviorTreeAgent* agent, void* context) const override;

  BtArray<int32_t> weights;
  int32_t orderMode = 0;     // 0 child order, 1 by priority, 2 shuffle, 3 weighted shuffle
  int32_t resultPolicy = 1;  // 0 first success, 1 all must succeed, 2 run all
  int32_t sameStep = 0;      // start the next child in the same step

 private:
  void FillOrder(OrderedRunState* s, void* context) const;
};

class CBehaviorTreePriorityNode : public CBehaviorTreeCompositeNode {
 public:
  RunStateFactory GetRunStateFactory() const override;
  void OnEnter(CBehaviorTreeAgent* agent, void* context) const override;
  void OnExit(CBehaviorTreeAgent* agent, void* context) const override;
  const char* GetClassName() const override { return "CBehaviorTreePriorityNode"; }
  int32_t Execute(CBehaviorTreeAgent* agent, void* context) const override;
};

// Picks one child at random, weighted by the children's priorities.
class CBehaviorTreeProbabilityNode : public CBehaviorTreePriorityNode {
 public:
  void OnEnter(CBehaviorTreeAgent* agent, void* context) const override;
  const char* GetClassName() const override { return "CBehaviorTreeProbabilityNode"; }
};

class CBehaviorTreeParallelNode : public CBehaviorTreeCompositeNode {
 public:
  RunStateFactory GetRunStateFactory() const override;
  void OnEnter(CBehaviorTreeAgent* agent, void* context) const override;
  void OnExit(CBehaviorTreeAgent* agent, void* context) const override;
  const char* GetClassName() const override { return "CBehaviorTreeParallelNode"; }
  int32_t Execute(CBehaviorTreeAgent* agent, void* context) const override;

  int32_t policy = 0;
};

class CBehaviorTreeOneSelectorNode : public CBehaviorTreeCompositeNode {
 public:
  ~CBehaviorTreeOneSelectorNode() override { weights.Release(); }
  RunStateFactory GetRunStateFactory() const override;
  void OnEnter(CBehaviorTreeAgent* agent, void* context) const override;
  void OnExit(CBehaviorTreeAgent* agent, void* context) const override;
  const char* GetClassName() const override { return "CBehaviorTreeOneSelectorNode"; }
  int32_t Execute(CBehaviorTreeAgent* agent, void* context) const override;

  BtArray<int32_t> weights;
  int32_t choiceMode = 0;  // 0 highest priority, 1 lowest, 2 random, 3 weighted
};

// Random draws of the one-selector before it takes the first eligible child.
constexpr int32_t kOneSelectorDrawLimit = 64;

// Makes a runtime node of a type hash from the node allocator (null for an
// unknown hash or without memory).
CBehaviorTreeNode* CreateRuntimeNode(uint32_t typeHash);
