#pragma once
// Run states: what changes while a tree runs lives here, one state per node
// and agent, never in the shared nodes. Every kind starts with cur (the
// position of the child now running, -1 none) and next (the position of the
// child to start at the next step, -1 none).

#include <cstdint>

#include "game/ai/bt/bt_array.h"

namespace engine {
class InputStream;
}

class CBehaviorTreeNode;

enum class RunStateKind : uint8_t { kBasic, kOrdered, kParallel, kLink, kLoop, kCondition, kInterval };

class NodeRunState {
 public:
  virtual ~NodeRunState() = default;
  // Bytes of the state object.
  virtual uint32_t Size() const = 0;
  // cur and next -1 and the kind's counters cleared.
  virtual void Reset();
  // Called once after creation.
  virtual void OnCreate() {}
  // Frees the arrays the state owns.
  virtual void ReleaseArrays() {}
  // The written form: consecutive 32-bit words (the interval's time as 8
  // bytes and its ready flag as 1 byte, arrays as a count and elements),
  // optionally byte-swapped. Nothing in the game saves run states.
  virtual uint32_t WrittenSize() const { return 8; }
  virtual void Write(uint8_t* out, bool swap) const;
  virtual bool Read(engine::InputStream& in, bool swap);
  virtual RunStateKind Kind() const = 0;

  bool IsParallel() const { return Kind() == RunStateKind::kParallel; }
  bool IsCondition() const { return Kind() == RunStateKind::kCondition; }
  bool IsInterval() const { return Kind() == RunStateKind::kInterval; }
  bool IsLink() const { return Kind() == RunStateKind::kLink; }
  bool IsOrdered() const { return Kind() == RunStateKind::kOrdered; }

  int32_t cur = -1;
  int32_t next = -1;
  // The node the state belongs to; a state handed to another node is
  // refused.
  const CBehaviorTreeNode* owner = nullptr;
};

// Root, selector, priority, probability, one-selector, dynamic link, joint.
class BasicRunState : public NodeRunState {
 public:
  static constexpr RunStateKind kKind = RunStateKind::kBasic;
  uint32_t Size() const override { return sizeof(*this); }
  void Reset() override;
  uint32_t WrittenSize() const override { return 12; }
  void Write(uint8_t* out, bool swap) const override;
  bool Read(engine::InputStream& in, bool swap) override;
  RunStateKind Kind() const override { return kKind; }

  int32_t lastStatus = 0;
};

// Sequential.
class OrderedRunState : public NodeRunState {
 public:
  static constexpr RunStateKind kKind = RunStateKind::kOrdered;
  uint32_t Size() const override { return sizeof(*this); }
  void Reset() override;
  void ReleaseArrays() override { order.Release(); }
  uint32_t WrittenSize() const override;
  void Write(uint8_t* out, bool swap) const override;
  bool Read(engine::InputStream& in, bool swap) override;
  RunStateKind Kind() const override { return kKind; }

  int32_t lastStatus = 0;
  BtArray<int32_t> order;  // child index at each position
  int32_t childCount = 0;
};

// Parallel.
class ParallelRunState : public NodeRunState {
 public:
  static constexpr RunStateKind kKind = RunStateKind::kParallel;
  uint32_t Size() const override { return sizeof(*this); }
  void Reset() override;
  void ReleaseArrays() override { results.Release(); }
  uint32_t WrittenSize() const override;
  void Write(uint8_t* out, bool swap) const override;
  bool Read(engine::InputStream& in, bool swap) override;
  RunStateKind Kind() const override { return kKind; }

  int32_t firstStep = 1;
  BtArray<int32_t> results;  // per child: 0 not run, 1-3 status, 4 skipped
  int32_t childCount = 0;
};

// Static link.
class LinkRunState : public NodeRunState {
 public:
  static constexpr RunStateKind kKind = RunStateKind::kLink;
  uint32_t Size() const override { return sizeof(*this); }
  void Reset() override;
  uint32_t WrittenSize() const override { return 16; }
  void Write(uint8_t* out, bool swap) const override;
  bool Read(engine::InputStream& in, bool swap) override;
  RunStateKind Kind() const override { return kKind; }

  int32_t word = 0;
  int32_t linkId = 0;
};

// Loop and reverse decorators.
class LoopRunState : public NodeRunState {
 public:
  static constexpr RunStateKind kKind = RunStateKind::kLoop;
  uint32_t Size() const override { return sizeof(*this); }
  void Reset() override;
  uint32_t WrittenSize() const override { return 16; }
  void Write(uint8_t* out, bool swap) const override;
  bool Read(engine::InputStream& in, bool swap) override;
  RunStateKind Kind() const override { return kKind; }

  int32_t word = 0;
  int32_t completed = 0;
};

// Condition decorator.
class ConditionRunState : public NodeRunState {
 public:
  static constexpr RunStateKind kKind = RunStateKind::kCondition;
  uint32_t Size() const override { return sizeof(*this); }
  void Reset() override;
  uint32_t WrittenSize() const override { return 16; }
  void Write(uint8_t* out, bool swap) const override;
  bool Read(engine::InputStream& in, bool swap) override;
  RunStateKind Kind() const override { return kKind; }

  int32_t lastStatus = 0;
  int32_t lastChildStatus = 0;
  // Child runs of a while or until loop since it was entered (for the cap).
  int64_t rounds = 0;
};

// Interval decorator.
class IntervalRunState : public NodeRunState {
 public:
  static constexpr RunStateKind kKind = RunStateKind::kInterval;
  uint32_t Size() const override { return sizeof(*this); }
  void Reset() override;
  uint32_t WrittenSize() const override { return 21; }
  void Write(uint8_t* out, bool swap) const override;
  bool Read(engine::InputStream& in, bool swap) override;
  RunStateKind Kind() const override { return kKind; }

  int32_t word = 0;
  double lastTime = 0.0;  // seconds
  uint8_t ready = 1;
};

// Makes a state of a kind from the node allocator; null without memory.
using RunStateFactory = NodeRunState* (*)();
template <typename S>
NodeRunState* CreateRunState();
// Frees the state's arrays and the state.
void DestroyRunState(NodeRunState* state);

extern template NodeRunState* CreateRunState<BasicRunState>();
extern template NodeRunState* CreateRunState<OrderedRunState>();
extern template NodeRunState* CreateRunState<ParallelRunState>();
extern template NodeRunState* CreateRunState<LinkRunState>();
extern template NodeRunState* CreateRunState<LoopRunState>();
extern template NodeRunState* CreateRunState<ConditionRunState>();
extern template NodeRunState* CreateRunState<IntervalRunState>();
