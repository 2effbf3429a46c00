#pragma once
// Nodes that run a single child (the first of their child array): three
// links that pass the child's outcome through, and the decorators, which
// repeat, guard, invert or throttle it. The condition decorator is where
// the game's conditions are tested, through the runtime context's
// condition callback.

#include <cstdint>

#include "game/ai/bt/bt_node.h"

class CBehaviorTreeStaticLinkNode : public CBehaviorTreeCompositeNode {
 public:
  RunStateFactory GetRunStateFactory() const override;
  void OnEnter(CBehaviorTreeAgent* agent, void* context) const override;
  void OnExit(CBehaviorTreeAgent* agent, void* context) const override;
  const char* GetClassName() const override { return "CBehaviorTreeStaticLinkNode"; }
  int32_t Execute(CBehaviorTreeAgent* agent, void* context) const override;

  int32_t linkId = 0;  // shown by the trace only
};

class CBehaviorTreeDynamicLinkNode : public CBehaviorTreeCompositeNode {
 public:
  RunStateFactory GetRunStateFactory() const override;
  void OnEnter(CBehaviorTreeAgent* agent, void* context) const override;
  void OnExit(CBehaviorTreeAgent* agent, void* context) const override;
  const char* GetClassName() const override { return "CBehaviorTreeDynamicLinkNode"; }
  int32_t Execute(CBehaviorTreeAgent* agent, void* context) const override;
};

class CBehaviorTreeJointNode : public CBehaviorTreeDynamicLinkNode {
 public:
  const char* GetClassName() const override { return "CBehaviorTreeJointNode"; }
};

class CBehaviorTreeDecoratorNode : public CBehaviorTreeCompositeNode {
 public:
  bool IsDecorator() const override { return true; }
  // The child's answers (false and -1 without a child).
  bool CanRun(void* context) const override;
  int32_t GetPriority(void* context) const override;
  const char* GetClassName() const override { return "CBehaviorTreeDecoratorNode"; }
  virtual bool IsConditionDecorator() const { return false; }
};

class CBehaviorTreeLoopDecoratorNode : public CBehaviorTreeDecoratorNode {
 public:
  RunStateFactory GetRunStateFactory() const override;
  void OnEnter(CBehaviorTreeAgent* agent, void* context) const override;
  void OnExit(CBehaviorTreeAgent* agent, void* context) const override;
  const char* GetClassName() const override { return "CBehaviorTreeLoopDecoratorNode"; }
  int32_t Execute(CBehaviorTreeAgent* agent, void* context) const override;

  int32_t limit = 1;
  int32_t loopMode = 0;  // 0 count, 1 until success, 2 until failure
};

// One element of a condition expression: a single term, or a group header
// followed by groupSize member items.
struct ConditionItem {
  uint8_t kind = 0;  // 0 all-of group, 1 any-of group, 2 single term
  uint8_t negate = 0;
  uint8_t groupSize = 0;
  uint8_t argCount = 0;
  int32_t conditionId = 0;
  int32_t* args = nullptr;  // argCount words, owned
};

class CBehaviorTreeConditionDecoratorNode : public CBehaviorTreeDecoratorNode {
 public:
  ~CBehaviorTreeConditionDecoratorNode() override;
  RunStateFactory GetRunStateFactory() const override;
  void OnEnter(CBehaviorTreeAgent* agent, void* context) const override;
  void OnExit(CBehaviorTreeAgent* agent, void* context) const override;
  const char* GetClassName() const override { return "CBehaviorTreeConditionDecoratorNode"; }
  int32_t Execute(CBehaviorTreeAgent* agent, void* context) const override;
  bool IsConditionDecorator() const override { return true; }

  // The expression's value.
  bool EvaluateConditions(CBehaviorTreeAgent* agent, void* context) const;
  // Runs the child without testing the conditions (for a one-selector that
  // has just tested them); fails unless the node is in mode 0 and entered.
  int32_t RunChildSkippingCheck(CBehaviorTreeAgent* agent, void* context) const;
  // Reads the items from parameter words (word 0's low byte the count, then
  // per item kind, negate, condition id, group size, argument count and the
  // arguments). False when an item or a group reaches past the words.
  bool SetItems(const int32_t* words, int32_t wordCount);

  uint8_t invert = 0;
  uint8_t combineAll = 1;
  uint8_t conditionMode = 0;  // 0 check at entry, 1 while, 2 until
  uint8_t itemCount = 0;
  ConditionItem* items = nullptr;

 private:
  bool Term(const ConditionItem& item, CBehaviorTreeAgent* agent, void* context, NodeRunState* trace) const;
  int32_t RunChild(ConditionRunState* s, CBehaviorTreeAgent* agent, void* context) const;
};

class CBehaviorTreeReverseDecoratorNode : public CBehaviorTreeDecoratorNode {
 public:
  RunStateFactory GetRunStateFactory() const override;
  void OnEnter(CBehaviorTreeAgent* agent, void* context) const override;
  void OnExit(CBehaviorTreeAgent* agent, void* context) const override;
  const char* GetClassName() const override { return "CBehaviorTreeReverseDecoratorNode"; }
  int32_t Execute(CBehaviorTreeAgent* agent, void* context) const override;
};

class CBehaviorIntervalDecoratorNode : public CBehaviorTreeDecoratorNode {
 public:
  RunStateFactory GetRunStateFactory() const override;
  void OnEnter(CBehaviorTreeAgent* agent, void* context) const override;
  void OnExit(CBehaviorTreeAgent* agent, void* context) const override;
  const char* GetClassName() const override { return "CBehaviorIntervalDecoratorNode"; }
  int32_t Execute(CBehaviorTreeAgent* agent, void* context) const override;

  float interval = 0.0f;  // seconds
};
