// Step sequences of the composites, links and decorators: which children
// run in which step and what each step answers.

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/ai/bt/bt_test_env.h"

namespace {

using bt_test::BtTest;
using bt_test::json;
using bt_test::Leaf;
using bt_test::Node;
using bt_test::S;

constexpr int32_t R = BT_RUNNING;
constexpr int32_t OK = BT_SUCCESS;
constexpr int32_t NO = BT_FAILURE;
using Statuses = std::vector<int32_t>;

class NodesTest : public BtTest {};

TEST_F(NodesTest, Selector) {
  // The first child fails: running for that step, the second child runs at
  // the next one.
  EXPECT_EQ(Steps({Node("Selector", {Leaf(1, {NO}), Leaf(2, {OK})})}, 2), (Statuses{R, OK}));
  EXPECT_EQ(S().ran, (Statuses{1, 2}));
  // The last child fails in the step it runs.
  S().ran.clear();
  EXPECT_EQ(Steps({Node("Selector", {Leaf(1, {NO}), Leaf(2, {NO})})}, 2), (Statuses{R, NO}));
  // Children that cannot run are passed over; none at all fails at once.
  S().ran.clear();
  EXPECT_EQ(Steps({Node("Selector", {Leaf(1, {OK}, 0, 0), Leaf(2, {NO}), Leaf(3, {OK}, 0, 0), Leaf(4, {OK})})}, 2),
            (Statuses{R, OK}));
  EXPECT_EQ(S().ran, (Statuses{2, 4}));
  EXPECT_EQ(Steps({Node("Selector", {Leaf(1, {OK}, 0, 0)})}, 1), (Statuses{NO}));
  EXPECT_EQ(Steps({Node("Selector")}, 1), (Statuses{NO}));
}

TEST_F(NodesTest, SequentialPolicies) {
  const json three = {Leaf(1, {OK}), Leaf(2, {OK}), Leaf(3, {OK})};
  struct Case {
    json fields;
    json children;
    Statuses steps;
  } cases[] = {
      {{{"policy", 1}}, three, {R, R, OK}},
      {{{"policy", 1}, {"same_step", 1}}, three, {OK}},
      {{{"policy", 1}}, {Leaf(1, {OK}), Leaf(2, {NO}), Leaf(3, {OK})}, {R, NO}},
      {{{"policy", 0}}, {Leaf(1, {NO}), Leaf(2, {OK}), Leaf(3, {OK})}, {R, OK}},  // as a selector
      {{{"policy", 0}}, {Leaf(1, {NO}), Leaf(2, {NO})}, {R, NO}},
      {{{"policy", 2}, {"same_step", 1}}, {Leaf(1, {NO}), Leaf(2, {OK}), Leaf(3, {NO})}, {OK}},
      {{{"policy", 7}}, {Leaf(1, {NO}), Leaf(2, {OK})}, {NO}},  // other: the child's status
      {{{"policy", 1}}, {Leaf(1, {R, R, OK}), Leaf(2, {OK})}, {R, R, R, OK}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Steps({Node("Sequential", c.children, c.fields)}, static_cast<int>(c.steps.size())), c.steps)
        << c.fields.dump();
  }
}

TEST_F(NodesTest, SequentialOrders) {
  // With a random source that answers 0, a shuffle of three runs 1, 2, 0.
  const json three = {Leaf(0, {OK}, 0), Leaf(1, {OK}, 5), Leaf(2, {OK}, 5)};
  Steps({Node("Sequential", three, {{"order", "shuffle"}, {"same_step", 1}})}, 1);
  EXPECT_EQ(S().ran, (Statuses{1, 2, 0}));
  // By priority, highest first, equal ones in child order.
  S().ran.clear();
  Steps({Node("Sequential", three, {{"order", "priority"}, {"same_step", 1}})}, 1);
  EXPECT_EQ(S().ran, (Statuses{1, 2, 0}));
  // Weighted: with r = 0 the first child of positive weight goes first;
  // the zero weights end the order, shuffled among themselves.
  S().ran.clear();
  const json four = {Leaf(0, {OK}), Leaf(1, {OK}), Leaf(2, {OK}), Leaf(3, {OK})};
  Steps({Node("Sequential", four, {{"order", "weighted"}, {"same_step", 1}, {"weights", {0, 3, 0, 1}}})}, 1);
  EXPECT_EQ(S().ran, (Statuses{1, 3, 2, 0}));
  // Weights that do not match the children: a uniform shuffle.
  S().ran.clear();
  Steps({Node("Sequential", three, {{"order", "weighted"}, {"same_step", 1}, {"weights", {1}}})}, 1);
  EXPECT_EQ(S().ran, (Statuses{1, 2, 0}));
  // Another random source.
  S().ran.clear();
  S().random = 1;
  Steps({Node("Sequential", three, {{"order", "shuffle"}, {"same_step", 1}})}, 1);
  // k = 3: swap 2 and 1 -> 0 2 1; k = 2: swap 1 and 1 -> 0 2 1.
  EXPECT_EQ(S().ran, (Statuses{0, 2, 1}));
}

TEST_F(NodesTest, PriorityAndProbability) {
  EXPECT_EQ(Steps({Node("Priority", {Leaf(1, {NO}, 2), Leaf(2, {OK}, 9), Leaf(3, {OK}, 9, 0)})}, 1), (Statuses{OK}));
  EXPECT_EQ(S().ran, (Statuses{2}));
  S().ran.clear();
  EXPECT_EQ(Steps({Node("Priority", {Leaf(1, {NO}, 9), Leaf(2, {OK}, 1)})}, 2), (Statuses{NO, NO}))
      << "only the chosen child is tried";
  EXPECT_EQ(S().ran, (Statuses{1, 1}));
  // Random 0: the first child with a positive priority, or the first child.
  S().ran.clear();
  Steps({Node("Probability", {Leaf(1, {OK}, 0), Leaf(2, {OK}, 3), Leaf(3, {OK}, 4)})}, 1);
  Steps({Node("Probability", {Leaf(4, {OK}, 0), Leaf(5, {OK}, 0)})}, 1);
  S().random = 5;  // 5 mod 7: the running total 3 + 4 reaches it at the third child
  Steps({Node("Probability", {Leaf(6, {OK}, 0), Leaf(7, {OK}, 3), Leaf(8, {OK}, 4)})}, 1);
  EXPECT_EQ(S().ran, (Statuses{2, 4, 8}));
}

TEST_F(NodesTest, RootRestartsAndRefusesOtherAgents) {
  CBehaviorTreeRootNode* root = Build(bt_test::Tree({Node("Sequential", {Leaf(1), Leaf(2)}, {{"same_step", 1}})}));
  ASSERT_NE(root, nullptr);
  CBehaviorTreeAgent* agent = Agent(root);
  EXPECT_EQ(root->Execute(agent, nullptr), OK);
  EXPECT_EQ(root->Execute(agent, nullptr), OK);
  EXPECT_EQ(S().ran, (Statuses{1, 2, 1, 2}));
  CBehaviorTreeRootNode* other = Build(bt_test::Tree({Leaf(3)}, 8));
  EXPECT_EQ(other->Execute(agent, nullptr), NO);
  EXPECT_EQ(root->Execute(nullptr, nullptr), NO);
  EXPECT_EQ(Steps({}, 1), (Statuses{NO})) << "a root without a child";
}

TEST_F(NodesTest, RunningPathsThroughEveryClassResume) {
  // Each of these classes sits on a running path between the root and a
  // sequential node; the next step resumes the same leaf.
  for (const char* type : {"Selector", "Priority", "Probability", "DynamicLink", "Joint", "StaticLink", "Reverse",
                           "Interval", "OneSelector"}) {
    S().ran.clear();
    const json inner = Node("Sequential", {Leaf(1, {R, OK}), Leaf(2, {OK})}, {{"same_step", 1}});
    const Statuses steps = Steps({Node(type, {inner})}, 2);
    EXPECT_EQ(steps[0], R) << type;
    EXPECT_NE(steps[1], R) << type;
    EXPECT_EQ(S().ran, (Statuses{1, 1, 2})) << type;
  }
}

TEST_F(NodesTest, ARunningPathDeeperThanTheStackFailsTheTree) {
  json node = Leaf(1, {R});
  for (int i = 0; i < 64; ++i) node = Node("StaticLink", {node});
  // 64 links and the root push 65 states.
  EXPECT_EQ(Steps({node}, 2), (Statuses{NO, NO}));
  json shallow = Leaf(2, {R, OK});
  for (int i = 0; i < 63; ++i) shallow = Node("StaticLink", {shallow});
  EXPECT_EQ(Steps({shallow}, 2), (Statuses{R, OK}));
}

TEST_F(NodesTest, LoopDecorator) {
  EXPECT_EQ(Steps({Node("Loop", {Leaf(1, {OK})}, {{"limit", 3}})}, 4), (Statuses{R, R, OK, R}));
  EXPECT_EQ(Steps({Node("Loop", {Leaf(1, {NO, NO, OK})}, {{"limit", 5}, {"mode", "until_success"}})}, 3),
            (Statuses{R, R, OK}));
  EXPECT_EQ(Steps({Node("Loop", {Leaf(1, {OK})}, {{"limit", 2}, {"mode", "until_success"}})}, 1), (Statuses{OK}));
  EXPECT_EQ(Steps({Node("Loop", {Leaf(1, {OK, OK, NO})}, {{"limit", 9}, {"mode", "until_failure"}})}, 3),
            (Statuses{R, R, NO}));
  EXPECT_EQ(Steps({Node("Loop", {Leaf(1, {R, OK})}, {{"limit", 1}})}, 2), (Statuses{R, OK}));
}

TEST_F(NodesTest, AnEndlessLoopStopsAtTheCap) {
  CBehaviorTreeRootNode* root =
      Build(bt_test::Tree({Node("Loop", {Leaf(1, {OK})}, {{"limit", 2147483647}})}));
  CBehaviorTreeAgent* agent = Agent(root);
  int64_t steps = 1;
  while (root->Execute(agent, nullptr) == R && steps < 2 * kBtIterationCap) ++steps;
  EXPECT_EQ(steps, kBtIterationCap);
}

TEST_F(NodesTest, ReverseDecorator) {
  EXPECT_EQ(Steps({Node("Reverse", {Leaf(1, {OK})})}, 1), (Statuses{NO}));
  EXPECT_EQ(Steps({Node("Reverse", {Leaf(1, {NO})})}, 1), (Statuses{OK}));
  EXPECT_EQ(Steps({Node("Reverse", {Leaf(1, {R, OK})})}, 2), (Statuses{R, NO}));
}

TEST_F(NodesTest, IntervalDecoratorThrottlesByTheClock) {
  CBehaviorTreeRootNode* root = Build(bt_test::Tree({Node("Interval", {Leaf(1, {OK})}, {{"seconds", 2.5}})}));
  CBehaviorTreeAgent* agent = Agent(root);
  S().clock = 100.0;
  EXPECT_EQ(root->Execute(agent, nullptr), OK);  // at once the first time
  for (double t : {100.0, 101.0, 102.5}) {
    S().clock = t;
    EXPECT_EQ(root->Execute(agent, nullptr), NO) << t;
  }
  S().clock = 102.6;
  EXPECT_EQ(root->Execute(agent, nullptr), OK);
  S().clock = 104.0;
  EXPECT_EQ(root->Execute(agent, nullptr), NO);
  EXPECT_EQ(S().ran, (Statuses{1, 1}));
}

TEST_F(NodesTest, ConditionDecoratorExpressions) {
  // Which terms hold, by condition id.
  S().condition = [](int32_t id, const int32_t* args, int32_t count) {
    if (id == 5) return count == 2 && args[0] == 7 && args[1] == 8;
    return id == 1 || id == 3;
  };
  struct Case {
    const char* fields;
    int32_t status;
    Statuses asked;
  } cases[] = {
      // All must hold: a false term ends the test.
      {R"({"conditions": [{"term": 2}, {"term": 1}]})", NO, {2}},
      {R"({"conditions": [{"term": 1}, {"term": 3}]})", OK, {1, 3}},
      // Any may hold: a group of (1, 2) is false, so term 3 decides.
      {R"({"all": 0, "conditions": [{"all_of": [{"term": 1}, {"term": 2}]}, {"term": 3}]})", OK, {1, 2, 3}},
      {R"({"all": 0, "conditions": [{"any_of": [{"term": 4}, {"term": 1}, {"term": 9}]}]})", OK, {4, 1}},
      {R"({"conditions": [{"term": 2, "negate": 1}]})", OK, {2}},
      {R"({"invert": 1, "conditions": [{"term": 1}]})", NO, {1}},
      {R"({"conditions": [{"term": 5, "args": [7, 8]}]})", OK, {5}},
      // Empty: true with all, false without, then inverted.
      {R"({})", OK, {}},
      {R"({"all": 0})", NO, {}},
      {R"({"invert": 1})", NO, {}},
      {R"({"all": 0, "invert": 1})", OK, {}},
      // An item of an unknown kind makes the expression false whatever
      // invert says: invert 1, all 1, mode 0, one item of kind 4.
      {R"({"words": [1, 1, 0, 1, 4, 0, 1, 0, 0]})", NO, {}},
  };
  for (const Case& c : cases) {
    S().conditionsAsked.clear();
    EXPECT_EQ(Steps({Node("Condition", {Leaf(1, {OK})}, json::parse(c.fields))}, 1), Statuses{c.status}) << c.fields;
    EXPECT_EQ(S().conditionsAsked, c.asked) << c.fields;
  }
}

TEST_F(NodesTest, ConditionDecoratorModes) {
  bool holds = true;
  S().condition = [&](int32_t, const int32_t*, int32_t) { return holds; };
  CBehaviorTreeRootNode* root = Build(bt_test::Tree(
      {Node("Condition", {Leaf(1, {OK})}, json::parse(R"({"mode": "while", "conditions": [{"term": 1}]})"))}));
  CBehaviorTreeAgent* agent = Agent(root);
  EXPECT_EQ(root->Execute(agent, nullptr), R);
  EXPECT_EQ(root->Execute(agent, nullptr), R);
  holds = false;
  EXPECT_EQ(root->Execute(agent, nullptr), OK);
  EXPECT_EQ(S().ran, (Statuses{1, 1}));
  // Until: runs while the expression does not hold.
  EXPECT_EQ(Steps({Node("Condition", {Leaf(2, {OK})}, json::parse(R"({"mode": "until", "conditions": [{"term": 1}]})"))}, 2),
            (Statuses{R, R}));
  holds = true;
  EXPECT_EQ(Steps({Node("Condition", {Leaf(3, {OK})}, json::parse(R"({"mode": "until", "conditions": [{"term": 1}]})"))}, 1),
            (Statuses{OK}));
  // Check at entry: a running child is not tested again.
  S().conditionsAsked.clear();
  EXPECT_EQ(Steps({Node("Condition", {Leaf(4, {R, R, OK})}, json::parse(R"({"conditions": [{"term": 1}]})"))}, 3),
            (Statuses{R, R, OK}));
  EXPECT_EQ(S().conditionsAsked.size(), 1u);
}

TEST_F(NodesTest, AWhileConditionThatAlwaysHoldsStopsAtTheCap) {
  S().condition = [](int32_t, const int32_t*, int32_t) { return true; };
  CBehaviorTreeRootNode* root = Build(bt_test::Tree(
      {Node("Condition", {Leaf(1, {OK})}, json::parse(R"({"mode": "while", "conditions": [{"term": 1}]})"))}));
  CBehaviorTreeAgent* agent = Agent(root);
  int64_t steps = 1;
  while (root->Execute(agent, nullptr) == R && steps < 2 * kBtIterationCap) ++steps;
  EXPECT_EQ(steps, kBtIterationCap);
}

TEST_F(NodesTest, OneSelector) {
  S().condition = [](int32_t id, const int32_t*, int32_t) { return id == 1; };
  const json guarded = Node("Condition", {Leaf(10, {OK})}, json::parse(R"({"conditions": [{"term": 2}]})"));  // never eligible
  const json open = Node("Condition", {Leaf(11, {OK})}, json::parse(R"({"conditions": [{"term": 1}]})"));
  struct Case {
    json fields;
    json children;
    Statuses ran;
  } cases[] = {
      {{{"choice", "highest"}}, {Leaf(1, {}, 3), Leaf(2, {}, 8), Leaf(3, {}, 8)}, {2}},
      {{{"choice", "lowest"}}, {Leaf(1, {}, 3), Leaf(2, {}, 1), Leaf(3, {}, 1, 0)}, {2}},
      {{{"choice", "highest"}}, {guarded, Leaf(2, {}, 0)}, {2}},
      // Random draws of 0 keep finding the ineligible first child: after
      // the bounded draws the first eligible child runs.
      {{{"choice", "random"}}, {guarded, Leaf(5, {}, 0), Leaf(6, {}, 0)}, {5}},
      {{{"choice", "weighted"}, {"weights", {0, 4, 1}}}, {Leaf(1), Leaf(2), Leaf(3)}, {2}},
      {{{"choice", "weighted"}}, {Leaf(1, {}, 0), Leaf(2, {}, 2)}, {2}},
      // A condition decorator chosen in check-at-entry mode is not tested
      // again.
      {{{"choice", "highest"}}, {open}, {11}},
  };
  for (const Case& c : cases) {
    S().ran.clear();
    S().conditionsAsked.clear();
    Steps({Node("OneSelector", c.children, c.fields)}, 1);
    EXPECT_EQ(S().ran, c.ran) << c.fields.dump();
  }
  EXPECT_EQ(S().conditionsAsked, (Statuses{1}));
  EXPECT_EQ(Steps({Node("OneSelector", {guarded})}, 1), (Statuses{NO})) << "nothing eligible";
  EXPECT_EQ(Steps({Node("OneSelector", {Leaf(1, {R, NO})})}, 2), (Statuses{R, NO}));
}

TEST_F(NodesTest, ParallelRunsOnlyWhereStatesComeFromIndexes) {
  json parallel = Node("Parallel", {Leaf(1, {OK}), Leaf(2, {R})}, {{"policy", 0}});
  EXPECT_EQ(Build(bt_test::Tree({parallel})), nullptr);
  TearDown();
  BehaviorTreeContextConfig config = bt_test::GameConfig(&heap_->pool());
  config.indexOnly = 1;
  ASSERT_TRUE(Configure(config));
  ASSERT_TRUE(system_.Init());
  EXPECT_EQ(Steps({parallel}, 1), (Statuses{OK}));
  EXPECT_EQ(Steps({Node("Parallel", {Leaf(1, {OK}), Leaf(2, {R, NO})}, {{"policy", 1}})}, 2), (Statuses{R, NO}));
  EXPECT_EQ(Steps({Node("Parallel", {Leaf(1, {OK}), Leaf(2, {R, OK}), Leaf(3, {NO}, 0, 0)}, {{"policy", 2}})}, 2),
            (Statuses{R, OK}));
  EXPECT_EQ(Steps({Node("Parallel", {Leaf(1, {NO}), Leaf(2, {OK})}, {{"policy", 3}})}, 1), (Statuses{OK}));
  // Index-only: deep running paths need no stack.
  json node = Leaf(9, {R, OK});
  for (int i = 0; i < 80; ++i) node = Node("StaticLink", {node});
  EXPECT_EQ(Steps({node}, 2), (Statuses{R, OK}));
}

}  // namespace
