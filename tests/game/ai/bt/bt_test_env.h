#pragma once
// What the behaviour-tree tests share: the runtime context configured as
// the game configures it (twelve size classes, fallback, random source 0)
// over a heap of each test's own, with a clock, a random source and a
// condition test the test sets; a scripted leaf that answers the statuses
// it is given; and trees written in treec's readable form.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/system/engine_heap.h"
#include "engine/system/input_stream.h"
#include "game/ai/bt/bt_agent.h"
#include "game/ai/bt/bt_builder.h"
#include "game/ai/bt/bt_context.h"
#include "game/ai/bt/bt_decorators.h"
#include "game/ai/bt/bt_node.h"
#include "tests/support/script_params.h"
#include "tests/support/system_test_env.h"
#include "tools/treec/tree_compiler.h"

namespace bt_test {

using json = nlohmann::json;

using Heap = sp_test::Heap;

// The game's node classes.
inline BehaviorTreeContextConfig GameConfig(engine::AllocatorInterface* heap) {
  BehaviorTreeContextConfig c;
  c.generalAllocator = heap;
  c.fallback = 1;
  const BtSizeClass classes[] = {{8, 100, 2},    {16, 100, 2},   {32, 200, 2},  {48, 200, 2},
                                 {64, 1000, 2},  {128, 100, 2},  {256, 100, 2}, {512, 50, 2},
                                 {1024, 10, 2},  {2048, 50, 2},  {3072, 50, 2}, {4096, 5, 2}};
  c.classCount = 12;
  for (int i = 0; i < 12; ++i) c.classes[i] = classes[i];
  return c;
}

// What the test's callbacks answer and record.
struct Script {
  int32_t random = 0;
  double clock = 0.0;
  std::function<bool(int32_t id, const int32_t* args, int32_t count)> condition;
  std::vector<int32_t> conditionsAsked;
  std::vector<int32_t> ran;  // node ids of scripted leaves, in order
};
inline Script& S() {
  static Script script;
  return script;
}
inline int32_t ScriptRandom() { return S().random; }
inline double ScriptClock(void*) { return S().clock; }
inline bool ScriptCondition(int32_t id, bool, CBehaviorTreeAgent*, void*, const int32_t* args, int32_t count) {
  S().conditionsAsked.push_back(id);
  return S().condition ? S().condition(id, args, count) : false;
}

// A leaf of the tests: words priority, can-run flag, then the statuses it
// answers in turn (success when none).
constexpr uint32_t kScriptedLeafHash = 0x7E570001;

class ScriptedLeaf : public CBehaviorTreeLeafNode {
 public:
  bool CanRun(void*) const override { return canRun; }
  int32_t GetPriority(void*) const override { return priority; }
  void ReadParams(const int32_t* words, int32_t count) override {
    priority = words[0];
    canRun = words[1] != 0;
    for (int32_t i = 2; i < count; ++i) statuses.push_back(words[i]);
  }
  int32_t Execute(CBehaviorTreeAgent*, void*) const override {
    S().ran.push_back(nodeId);
    return statuses.empty() ? BT_SUCCESS : statuses[calls++ % statuses.size()];
  }

  int32_t priority = 0;
  bool canRun = true;
  std::vector<int32_t> statuses;
  mutable size_t calls = 0;
};

class TestSystem : public CBehaviorTreeSystem {
 public:
  CBehaviorTreeNode* CreateNode(uint32_t hash, const int32_t* words, int32_t count) override {
    if (hash != kScriptedLeafHash) return nullptr;
    void* memory = NodeAlloc(sizeof(ScriptedLeaf));
    if (memory == nullptr) return nullptr;
    ++created;
    auto* leaf = ::new (memory) ScriptedLeaf;
    leaf->ReadParams(words, count);
    return leaf;
  }
  void DestroyNode(CBehaviorTreeNode*& node) override {
    ++destroyed;
    DestroyBtNode(node);
    node = nullptr;
  }
  int32_t created = 0;
  int32_t destroyed = 0;
};

// A scripted leaf in treec's form.
inline json Leaf(int32_t id, std::vector<int32_t> statuses = {}, int32_t priority = 0, int32_t canRun = 1) {
  json words = json::array({priority, canRun});
  for (int32_t s : statuses) words.push_back(s);
  return json{{"type", "0x7E570001"}, {"user", true}, {"id", id}, {"words", words}};
}
// A brace list of one node reaches here as that node itself: lists of
// children are made lists again.
inline json Children(json children) {
  if (children.is_null()) return json::array();
  return children.is_array() ? children : json::array({children});
}
inline json Node(const std::string& type, json children = json::array(), json fields = json::object()) {
  children = Children(children);
  json n = fields;
  n["type"] = type;
  if (!children.empty()) n["children"] = children;
  return n;
}
// A description of one tree; every tree without an id given gets one of
// its own (a second load of an id shares the first load's nodes).
inline json Tree(json rootChildren, int32_t id = -1) {
  static int32_t next = 1000;
  if (id < 0) id = next++;
  return json{{"trees", json::array({json{{"id", id}, {"root", Node("Root", Children(rootChildren))}}})}};
}

inline treec::Bytes Compile(const json& description) {
  treec::Bytes pack;
  std::string error;
  EXPECT_TRUE(treec::CompileSource(description.dump(), &pack, &error)) << error;
  return pack;
}
// The blob of a pack this compiler wrote (it always starts at offset 32).
inline treec::Bytes BlobOf(const treec::Bytes& pack) {
  return pack.size() > 32 ? treec::Bytes(pack.begin() + 32, pack.end()) : treec::Bytes{};
}

class BtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::GameHome();
    S() = Script{};
    heap_ = std::make_unique<Heap>(64u << 20);
    ASSERT_TRUE(Configure(GameConfig(&heap_->pool())));
    ASSERT_TRUE(system_.Init());
  }
  void TearDown() override {
    for (CBehaviorTreeAgent* a : agents_) DestroyAgent(a);
    agents_.clear();
    system_.DestroyTrees();
    ReleaseBehaviorTreeContext();
  }
  bool Configure(BehaviorTreeContextConfig config) {
    config.randomCallback = &ScriptRandom;
    config.clockCallback = &ScriptClock;
    config.conditionCallback = &ScriptCondition;
    return InitBehaviorTreeContext(config);
  }

  CBehaviorTreeRootNode* BuildBlob(const treec::Bytes& blob) {
    engine::MemoryStream stream;
    if (!stream.Open(blob.data(), 0, blob.size())) return nullptr;
    return BuildTreeFromStream(&system_, &stream, 0);
  }
  CBehaviorTreeRootNode* Build(const json& description) { return BuildBlob(BlobOf(Compile(description))); }
  CBehaviorTreeAgent* Agent(CBehaviorTreeRootNode* root) {
    CBehaviorTreeAgent* a = CreateAgent(root);
    if (a != nullptr) agents_.push_back(a);
    return a;
  }
  // Statuses of n steps of a tree made of rootChildren.
  std::vector<int32_t> Steps(const json& rootChildren, int n) {
    CBehaviorTreeRootNode* root = Build(Tree(rootChildren));
    EXPECT_NE(root, nullptr);
    if (root == nullptr) return {};
    CBehaviorTreeAgent* agent = Agent(root);
    std::vector<int32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(root->Execute(agent, nullptr));
    return out;
  }

  std::unique_ptr<Heap> heap_;
  TestSystem system_;
  std::vector<CBehaviorTreeAgent*> agents_;
};

}  // namespace bt_test
