// Name hashes, blackboard reads and writes with their growth and replace
// rules, template copies, and agents with and without default variables.

#include "game/ai/bt/bt_blackboard.h"

#include <gtest/gtest.h>

#include "game/ai/bt/name_hash.h"
#include "tests/game/ai/bt/bt_test_env.h"

namespace {

using bt_test::BtTest;
using bt_test::json;

TEST(NameHash, Examples) {
  EXPECT_EQ(NameHash(""), 0u);
  EXPECT_EQ(NameHash("A"), 2015u);
  EXPECT_EQ(NameHash("AB"), 65u * 31 + 66u * 961);
  EXPECT_EQ(NameHash(nullptr), 0u);
  // Bytes count as signed.
  EXPECT_EQ(NameHash("\xFF"), static_cast<uint32_t>(-31));
  struct {
    const char* name;
    uint32_t hash;
  } runtime[] = {
      {"CBehaviorTreeRootNode", kBtRootHash},
      {"CBehaviorTreeSelectorNode", kBtSelectorHash},
      {"CBehaviorTreeSequentialNode", kBtSequentialHash},
      {"CBehaviorTreePriorityNode", kBtPriorityHash},
      {"CBehaviorTreeProbabilityNode", kBtProbabilityHash},
      {"CBehaviorTreeParallelNode", kBtParallelHash},
      {"CBehaviorTreeOneSelectorNode", kBtOneSelectorHash},
      {"CBehaviorTreeStaticLinkNode", kBtStaticLinkHash},
      {"CBehaviorTreeDynamicLinkNode", kBtDynamicLinkHash},
      {"CBehaviorTreeJointNode", kBtJointHash},
      {"CBehaviorTreeLoopDecoratorNode", kBtLoopDecoratorHash},
      {"CBehaviorTreeConditionDecoratorNode", kBtConditionDecoratorHash},
      {"CBehaviorTreeReverseDecoratorNode", kBtReverseDecoratorHash},
      {"CBehaviorTreeIntervalDecoratorNode", kBtIntervalDecoratorHash},
  };
  for (const auto& r : runtime) EXPECT_EQ(NameHash(r.name), r.hash) << r.name;
}

class BlackboardTest : public BtTest {
 protected:
  CBehaviorTreeBlackboard& Make(uint8_t replace, int32_t capacity, int32_t growth) {
    BlackboardConfig c;
    c.replace = replace;
    c.initialCapacity = capacity;
    c.growthPolicy = growth;
    EXPECT_TRUE(board_.InitBlackboard(&c));
    return board_;
  }
  void TearDown() override {
    board_.Release();
    BtTest::TearDown();
  }
  CBehaviorTreeBlackboard board_;
};

TEST_F(BlackboardTest, ReplaceDecidesWhetherAKeyIsWrittenAgain) {
  CBehaviorTreeBlackboard& b = Make(0, 32, 0);
  EXPECT_TRUE(b.SetInt(5, 10));
  EXPECT_TRUE(b.SetInt(5, 20));
  EXPECT_EQ(b.Count(), 2);
  int32_t v = 0;
  EXPECT_TRUE(b.GetInt(5, &v, 1));
  EXPECT_EQ(v, 20);
  EXPECT_TRUE(b.GetInt(5, &v, 0));
  EXPECT_EQ(v, 10);
  EXPECT_FALSE(b.GetInt(5, &v, 2));
  EXPECT_FALSE(b.GetInt(6, &v));

  CBehaviorTreeBlackboard& r = Make(1, 32, 0);
  int castle = 0;
  EXPECT_TRUE(r.SetObject(9, &castle));
  EXPECT_TRUE(r.SetInt(9, 3));
  EXPECT_EQ(r.Count(), 1);
  void* object = nullptr;
  EXPECT_FALSE(r.GetObject(9, &object)) << "the entry is an integer now";
  EXPECT_TRUE(r.GetInt(9, &v));
  EXPECT_EQ(v, 3);
  EXPECT_TRUE(r.SetIntByName("SubTree", 4));
  EXPECT_TRUE(r.GetInt(NameHash("SubTree"), &v));
  EXPECT_EQ(v, 4);
  EXPECT_TRUE(r.SetObject(NameHash("Castle"), &castle));
  EXPECT_TRUE(r.GetObjectByName("Castle", &object));
  EXPECT_EQ(object, &castle);
  EXPECT_FALSE(r.GetIntByName("Castle", &v));
}

TEST_F(BlackboardTest, GrowthPolicies) {
  // Never grow: a third new key fails and changes nothing.
  CBehaviorTreeBlackboard& fixed = Make(1, 2, 2);
  EXPECT_TRUE(fixed.SetInt(1, 1));
  EXPECT_TRUE(fixed.SetInt(2, 2));
  EXPECT_FALSE(fixed.SetInt(3, 3));
  EXPECT_EQ(fixed.Count(), 2);
  EXPECT_EQ(fixed.capacity, 2);

  // Half of 1 is 0: the array grows by 64 instead.
  CBehaviorTreeBlackboard& half = Make(1, 1, 0);
  EXPECT_TRUE(half.SetInt(1, 1));
  EXPECT_TRUE(half.SetInt(2, 2));
  EXPECT_EQ(half.capacity, 65);

  CBehaviorTreeBlackboard& doubling = Make(0, 4, 1);
  for (int32_t i = 0; i < 5; ++i) EXPECT_TRUE(doubling.SetInt(1, i));
  EXPECT_EQ(doubling.capacity, 8);
  CBehaviorTreeBlackboard& byHalf = Make(0, 4, 0);
  for (int32_t i = 0; i < 5; ++i) EXPECT_TRUE(byHalf.SetInt(1, i));
  EXPECT_EQ(byHalf.capacity, 6);
  int32_t v = 0;
  EXPECT_TRUE(byHalf.GetInt(1, &v, 4));
  EXPECT_EQ(v, 4) << "entries survive the growth";
}

TEST_F(BlackboardTest, CopiesTakeTheTemplatesSettingsAndEntries) {
  CBehaviorTreeBlackboard empty;
  CBehaviorTreeBlackboard copy;
  EXPECT_FALSE(copy.CopyFrom(empty));

  CBehaviorTreeBlackboard& t = Make(0, 4, 2);
  t.SetInt(1, 10);
  t.SetFloat(2, 1.5f);
  t.SetInt(1, 11);
  ASSERT_TRUE(copy.CopyFrom(t));
  EXPECT_EQ(copy.Count(), 3);
  EXPECT_EQ(copy.growthPolicy, 2);
  EXPECT_NE(copy.lock, t.lock) << "a copy has a lock of its own";
  int32_t v = 0;
  EXPECT_TRUE(copy.GetInt(1, &v, 1));
  EXPECT_EQ(v, 11);
  t.SetInt(3, 1);
  EXPECT_FALSE(copy.GetInt(3, &v)) << "independent of the template";
  copy.Release();
}

TEST_F(BlackboardTest, AgentsTakeTheTreesDefaultsOnlyWhenItHasThem) {
  json d = bt_test::Tree({bt_test::Leaf(1)}, 7);
  CBehaviorTreeRootNode* bare = Build(d);
  ASSERT_NE(bare, nullptr);
  CBehaviorTreeAgent* a = Agent(bare);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetBlackboard(), nullptr);
  EXPECT_EQ(a->treeId, 7);
  ASSERT_TRUE(ResetAgentBlackboard(a, nullptr));
  ASSERT_NE(a->GetBlackboard(), nullptr);
  EXPECT_EQ(a->GetBlackboard()->capacity, 32);
  EXPECT_EQ(a->GetBlackboard()->replace, 1);

  d = bt_test::Tree({bt_test::Leaf(1)}, 8);
  d["blackboard"] = {{"replace", 0}, {"capacity", 3}, {"growth", 1},
                     {"variables", {{{"name", "SubTree"}, {"int", 4}}, {{"name", "Ratio"}, {"float", 0.5}}}}};
  CBehaviorTreeRootNode* withDefaults = Build(d);
  ASSERT_NE(withDefaults, nullptr);
  CBehaviorTreeAgent* b = Agent(withDefaults);
  ASSERT_NE(b->GetBlackboard(), nullptr);
  int32_t v = 0;
  EXPECT_TRUE(b->GetBlackboard()->GetIntByName("SubTree", &v));
  EXPECT_EQ(v, 4);
  EXPECT_EQ(b->GetBlackboard()->replace, 0);
  EXPECT_EQ(b->GetBlackboard()->growthPolicy, 1);
  EXPECT_EQ(b->GetBlackboard()->capacity, 3);
  // Each agent writes its own copy.
  b->GetBlackboard()->SetIntByName("SubTree", 9);
  CBehaviorTreeAgent* c = Agent(withDefaults);
  EXPECT_TRUE(c->GetBlackboard()->GetIntByName("SubTree", &v));
  EXPECT_EQ(v, 4);
}

}  // namespace
