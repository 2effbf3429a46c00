// The game's tree system: pack loading from the game folder, the agents it
// makes, the node factory, the variable and list registries and the
// worked leaf AddToListNode.

#include "game/ai/tree/game_tree_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/ai/bt/name_hash.h"
#include "game/ai/nodes/add_to_list_node.h"
#include "game/ai/tree/game_node_types.h"
#include "tests/game/ai/bt/bt_test_env.h"

namespace {

using bt_test::json;
using Bytes = std::vector<uint8_t>;

class GameTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_support::GameHome() + "/trees";
    std::filesystem::create_directories(folder_);
    heap_ = std::make_unique<bt_test::Heap>(64u << 20);
    BehaviorTreeContextConfig config = bt_test::GameConfig(&heap_->pool());
    ASSERT_TRUE(InitBehaviorTreeContext(config));
    system_ = std::make_unique<GameBehaviorTreeSystem>();
    ASSERT_TRUE(system_->Init());
  }
  void TearDown() override {
    system_->DestroyTrees();
    system_.reset();
    ReleaseBehaviorTreeContext();
  }
  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = folder_ + "/" + name;
    EXPECT_TRUE(test_support::WriteFile(path, bytes));
    return path;
  }
  static Bytes Pack(const json& description) { return bt_test::Compile(description); }
  static json Described(json tree, json blackboard = nullptr, int32_t version = 2, int32_t extra = 0) {
    json d = {{"version", version}, {"trees", {tree}}};
    if (version >= 2) d["extra"] = extra;
    if (!blackboard.is_null()) d["blackboard"] = blackboard;
    return d;
  }
  static json OneTree(int32_t id, json children) {
    return json{{"id", id}, {"root", {{"type", "Root"}, {"children", children}}}};
  }
  CBehaviorTreeAgent* Strategic() const { return system_->strategicAgent; }

  std::string folder_;
  std::unique_ptr<bt_test::Heap> heap_;
  std::unique_ptr<GameBehaviorTreeSystem> system_;
};

const json kDefaults = json::parse(R"({"variables": [{"name": "SubTree", "int": 5}]})");
const json kAddToList = json::parse(R"({"type": "AddToListNode", "words": ["Targets", "Castle"]})");

TEST_F(GameTreeTest, LoadsBothPacksFromTheGameFolder) {
  const std::string strategic = Write("0.bin", Pack(Described(OneTree(0, {kAddToList}), kDefaults, 2, 77)));
  const std::string battle = Write("1.bin", Pack(Described(OneTree(1, {kAddToList}), kDefaults, 1)));
  ASSERT_EQ(LoadStrategyTreePack(system_.get(), strategic.c_str()), 1);
  EXPECT_EQ(system_->packVersion, 2);
  EXPECT_EQ(system_->packExtra, 77);
  ASSERT_NE(system_->strategicRoot, nullptr);
  CBehaviorTreeBlackboard* b = Strategic()->GetBlackboard();
  ASSERT_NE(b, nullptr);
  int32_t v = 0;
  EXPECT_TRUE(b->GetIntByName("AgentType", &v));
  EXPECT_EQ(v, 2);
  EXPECT_FALSE(b->GetIntByName("SubTree", &v)) << "the strategic agent starts without the tree's defaults";
  EXPECT_EQ(b->flags, 1);
  EXPECT_EQ(b->capacity, 32);
  EXPECT_EQ(b->growthPolicy, 0);
  EXPECT_EQ(b->replace, 1);

  ASSERT_EQ(LoadBattleTreePack(system_.get(), battle.c_str()), 1);
  EXPECT_EQ(system_->packVersion, 1);
  EXPECT_EQ(system_->packExtra, 0);
  ASSERT_NE(system_->battleAgent, nullptr);
  EXPECT_TRUE(system_->battleAgent->GetBlackboard()->GetIntByName("SubTree", &v)) << "the battle agent keeps them";
  EXPECT_EQ(v, 5);
  EXPECT_NE(system_->battleRoot, system_->strategicRoot);
}

TEST_F(GameTreeTest, TheSampleGameFolderHoldsBothTrees) {
  const std::string folder = ZORA26_SAMPLE_FOLDER;
  ASSERT_EQ(LoadStrategyTreePack(system_.get(), (folder + "/AI/0.bin").c_str()), 1);
  ASSERT_EQ(LoadBattleTreePack(system_.get(), (folder + "/AI/1.bin").c_str()), 1);
  EXPECT_EQ(system_->strategicRoot->treeId, 0);
  EXPECT_EQ(system_->battleRoot->treeId, 1);
  int32_t v = 0;
  EXPECT_TRUE(system_->battleAgent->GetBlackboard()->GetIntByName("AgentType", &v));
  EXPECT_EQ(v, 3);
}

TEST_F(GameTreeTest, BadPacksAreNotLoaded) {
  const Bytes good = Pack(Described(OneTree(0, {kAddToList})));
  EXPECT_EQ(LoadStrategyTreePack(system_.get(), (folder_ + "/missing.bin").c_str()), 0);
  EXPECT_EQ(LoadStrategyTreePack(system_.get(), nullptr), 0);
  Bytes magic = good;
  magic[0] = 'b';
  Bytes outside = good;
  outside[20] += 1;  // the blob runs one byte past the file
  Bytes offset = good;
  offset[16] = 0xF0;
  Bytes shortHeader(good.begin(), good.begin() + 24);
  const Bytes unknownNode = Pack(Described(OneTree(0, {json::parse(R"({"type": "0x12345678", "user": true})")})));
  const Bytes runtimeOnly = Pack(Described(OneTree(0, {json::parse(R"({"type": "0xED544D81", "user": false})")})));
  for (const Bytes& bad : {magic, outside, offset, shortHeader, unknownNode, runtimeOnly, Bytes{}}) {
    EXPECT_EQ(LoadStrategyTreePackData(system_.get(), bad.data(), bad.size()), 0);
    EXPECT_EQ(LoadBattleTreePackData(system_.get(), bad.data(), bad.size()), 0);
  }
  EXPECT_EQ(system_->strategicAgent, nullptr);
  EXPECT_EQ(LoadStrategyTreePackData(system_.get(), good.data(), good.size()), 1);
}

TEST_F(GameTreeTest, TheFactoryKnowsTheGameTypesOnly) {
  const int32_t words[2] = {11, 22};
  CBehaviorTreeNode* node = system_->CreateNodeByHash(0xED544D81, words, 2);
  ASSERT_NE(node, nullptr);
  EXPECT_STREQ(node->GetNodeName(), "AddToListNode");
  EXPECT_STREQ(node->GetClassName(), "CBehaviorTreeLeafNode");
  EXPECT_TRUE(node->IsLeaf());
  EXPECT_EQ(node->GetRunStateFactory(), nullptr);
  EXPECT_EQ(static_cast<AddToListNode*>(node)->listKey, 11u);
  EXPECT_EQ(static_cast<AddToListNode*>(node)->itemKey, 22u);
  system_->DestroyNode(node);
  EXPECT_EQ(node, nullptr);
  EXPECT_EQ(system_->CreateNodeByHash(0x12345678, words, 2), nullptr);
  EXPECT_EQ(system_->CreateNodeByHash(kBtSelectorHash, words, 2), nullptr);
  EXPECT_NE(FindGameNodeType(0xCD2D93D7), nullptr);
  EXPECT_EQ(FindGameNodeType(kBtRootHash), nullptr);
}

class RegistryTest : public GameTreeTest {
 protected:
  void SetUp() override {
    GameTreeTest::SetUp();
    const Bytes pack = Pack(Described(OneTree(0, {kAddToList})));
    ASSERT_EQ(LoadStrategyTreePackData(system_.get(), pack.data(), pack.size()), 1);
    agent_ = Strategic();
  }
  int32_t Run() { return system_->strategicRoot->Execute(agent_, nullptr); }

  CBehaviorTreeAgent* agent_ = nullptr;
  const uint32_t targets_ = NameHash("Targets");
  const uint32_t castle_ = NameHash("Castle");
  int castleA_ = 0, castleB_ = 0, officer_ = 0;
};

TEST_F(RegistryTest, VariablesKeepTheirFirstType) {
  EXPECT_EQ(system_->GetVariableType(castle_), 0);
  EXPECT_EQ(system_->SetVariable(castle_, kTreeTypeCastle, &castleA_, agent_), 1);
  EXPECT_EQ(system_->SetVariable(castle_, kTreeTypeOfficer, &officer_, agent_), 0);
  void* held = nullptr;
  EXPECT_TRUE(agent_->GetBlackboard()->GetObject(castle_, &held));
  EXPECT_EQ(held, &castleA_);
  const int32_t n = 12;
  EXPECT_EQ(system_->SetVariable(NameHash("Count"), kTreeTypeInteger, &n, agent_), 1);
  int32_t v = 0;
  EXPECT_TRUE(agent_->GetBlackboard()->GetInt(NameHash("Count"), &v));
  EXPECT_EQ(v, 12);
  EXPECT_EQ(system_->GetVariableType(castle_), kTreeTypeCastle);
}

TEST_F(RegistryTest, AddToListAppendsToALiveListOfTheItemsType) {
  system_->SetVariable(castle_, kTreeTypeCastle, &castleA_, agent_);
  // No list yet.
  EXPECT_EQ(Run(), BT_FAILURE);
  auto* list = static_cast<TreePtrList*>(system_->CreateList(targets_, kTreeTypeCastle, agent_));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(system_->IsListOfType(targets_, kTreeTypeCastle));
  EXPECT_EQ(Run(), BT_SUCCESS);
  system_->SetVariable(castle_, kTreeTypeCastle, &castleB_, agent_);
  EXPECT_EQ(Run(), BT_SUCCESS);
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ(TreePtrList::value(list->begin()), static_cast<void*>(&castleA_));
  EXPECT_EQ(TreePtrList::value(list->begin()->next), static_cast<void*>(&castleB_));

  // An item of another type does not go into a list of castles.
  system_->CreateList(targets_, kTreeTypeCastle, agent_);
  EXPECT_EQ(system_->GetPointerList(targets_, agent_)->size(), 0u) << "a new list replaced the old one";
  system_->EndOfRun();
  system_->CreateList(targets_, kTreeTypeCastle, agent_);
  system_->SetVariable(castle_, kTreeTypeOfficer, &officer_, agent_);
  EXPECT_EQ(Run(), BT_FAILURE);
  EXPECT_EQ(system_->GetPointerList(targets_, agent_)->size(), 0u);
}

TEST_F(RegistryTest, IntegerListsAndListsWithoutAList) {
  const int32_t n = 41;
  system_->SetVariable(castle_, kTreeTypeInteger, &n, agent_);
  auto* numbers = static_cast<TreeIntList*>(system_->CreateList(targets_, kTreeTypeInteger, agent_));
  ASSERT_NE(numbers, nullptr);
  EXPECT_EQ(Run(), BT_SUCCESS);
  EXPECT_EQ(Run(), BT_SUCCESS);
  ASSERT_EQ(numbers->size(), 2u);
  EXPECT_EQ(IntOf(numbers->begin()), 41);
  EXPECT_EQ(system_->GetPointerList(targets_, agent_), nullptr) << "not a pointer list";

  // Type 5 stores an empty object and makes no list; adding to it does
  // nothing and succeeds.
  system_->EndOfRun();
  EXPECT_EQ(system_->CreateList(targets_, kTreeTypeNoList, agent_), nullptr);
  EXPECT_EQ(system_->GetListType(targets_), kTreeTypeNoList);
  void* held = reinterpret_cast<void*>(1);
  EXPECT_TRUE(agent_->GetBlackboard()->GetObject(targets_, &held));
  EXPECT_EQ(held, nullptr);
  system_->SetVariable(castle_, kTreeTypeNoList, &castleA_, agent_);
  EXPECT_EQ(Run(), BT_SUCCESS);
  for (int32_t none : {10, 11, 9, 0, -1}) {
    EXPECT_EQ(system_->CreateList(NameHash("Other"), none, agent_), nullptr) << none;
  }
}

TEST_F(RegistryTest, AListIsNeverReachedAfterItIsDestroyed) {
  system_->SetVariable(castle_, kTreeTypeCastle, &castleA_, agent_);
  system_->CreateList(targets_, kTreeTypeCastle, agent_);
  system_->DestroyList(targets_, agent_);
  EXPECT_EQ(system_->GetListType(targets_), kTreeTypeCastle) << "the registration stays";
  EXPECT_EQ(Run(), BT_FAILURE) << "the blackboard still names the old list";
  system_->DestroyList(targets_, agent_);  // twice is harmless

  // A key made again with another kind keeps its first registered type;
  // the castle is not pushed into an integer list.
  system_->CreateList(targets_, kTreeTypeInteger, agent_);
  EXPECT_EQ(system_->GetListType(targets_), kTreeTypeCastle);
  EXPECT_EQ(Run(), BT_FAILURE);
  EXPECT_EQ(system_->GetIntegerList(targets_, agent_)->size(), 0u);

  // The pools get every list back at the end of a run.
  const uint64_t idsBefore = vlib::MainListPool().UsedListIds();
  for (int i = 0; i < 5; ++i) system_->CreateList(NameHash(("L" + std::to_string(i)).c_str()), kTreeTypeClan, agent_);
  EXPECT_EQ(vlib::MainListPool().UsedListIds(), idsBefore + 5);
  system_->EndOfRun();
  EXPECT_EQ(vlib::MainListPool().UsedListIds(), idsBefore);
  EXPECT_EQ(system_->GetListType(targets_), 0);
  EXPECT_EQ(system_->GetVariableType(castle_), 0);
  EXPECT_TRUE(system_->listTypes.empty());
}

TEST_F(RegistryTest, PerObjectIntegers) {
  EXPECT_EQ(system_->GetObjectParameter(&castleA_, 2), 0);
  EXPECT_EQ(system_->objectParameters.size(), 1u) << "a zeroed entry is made on first use";
  EXPECT_TRUE(system_->SetObjectParameter(&castleA_, 4, 9));
  EXPECT_TRUE(system_->SetObjectEvaluation(&castleA_, 0, -3));
  EXPECT_EQ(system_->GetObjectParameter(&castleA_, 4), 9);
  EXPECT_EQ(system_->GetObjectEvaluation(&castleA_, 0), -3);
  EXPECT_EQ(system_->GetObjectEvaluation(&castleA_, 4), 0);
  for (int32_t bad : {5, -1, 1000}) {
    EXPECT_FALSE(system_->SetObjectParameter(&castleB_, bad, 1)) << bad;
    EXPECT_EQ(system_->GetObjectParameter(&castleB_, bad), 0) << bad;
    EXPECT_FALSE(IsObjectSlotIndex(bad));
  }
  EXPECT_EQ(system_->objectParameters.count(&castleB_), 0u) << "a bad index makes no entry";
  system_->EndOfRun();
  EXPECT_TRUE(system_->objectParameters.empty());
  EXPECT_TRUE(system_->objectEvaluations.empty());
}

}  // namespace
