// The trace text of a running path, built after every leaf while tracing
// is on, and nothing while it is off.

#include "game/ai/bt/bt_trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ai/bt/bt_test_env.h"

namespace {

using bt_test::BtTest;
using bt_test::json;
using bt_test::Leaf;
using bt_test::Node;
using bt_test::S;

std::vector<std::string>& Lines() {
  static std::vector<std::string> lines;
  return lines;
}
void Collect(void*, const char* text) { Lines().push_back(text); }

class TraceTest : public BtTest {
 protected:
  void SetUp() override {
    BtTest::SetUp();
    Lines().clear();
  }
  void TraceOn() {
    system_.DestroyTrees();
    BehaviorTreeContextConfig config = bt_test::GameConfig(&heap_->pool());
    config.traceOn = 1;
    config.traceCallback = &Collect;
    config.traceAllocator = &heap_->pool();
    ASSERT_TRUE(Configure(config));
    ASSERT_TRUE(system_.Init());
  }
};

TEST_F(TraceTest, DescribesTheRunningPathAfterEachLeaf) {
  TraceOn();
  S().condition = [](int32_t id, const int32_t*, int32_t) { return id == 3; };
  const json tree = bt_test::Tree(
      {Node("StaticLink",
            {Node("Sequential",
                  {Leaf(1), Node("Condition", {Leaf(2)}, json::parse(R"({"conditions": [{"term": 3}, {"term": 4, "negate": 1}]})"))},
                  {{"order", "shuffle"}})},
            {{"link", 5}})},
      0x3e8);
  CBehaviorTreeRootNode* root = Build(tree);
  ASSERT_NE(root, nullptr);
  CBehaviorTreeAgent* agent = Agent(root);
  ASSERT_NE(agent->traceStack, nullptr);
  // The shuffle (random 0) runs child 1 first: the condition decorator.
  EXPECT_EQ(root->Execute(agent, nullptr), BT_RUNNING);
  EXPECT_EQ(root->Execute(agent, nullptr), BT_SUCCESS);
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_EQ(Lines()[0], "[0x3e8]^S^0^S^[0x5]^S^1\"[0x3]^TP^[0x4]^TP^\"^S^");
  EXPECT_EQ(Lines()[1], "[0x3e8]^S^0^S^[0x5]^S^0^S^");
}

TEST_F(TraceTest, NothingWithoutATraceAllocator) {
  Steps({Leaf(1)}, 1);
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(agents_.back()->traceStack, nullptr);
}

}  // namespace
