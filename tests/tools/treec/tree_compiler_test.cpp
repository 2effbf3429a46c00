// The tree compiler: the exact bytes it writes, descriptions it refuses,
// and packs that go round through the dump and load through the game.

#include "tools/treec/tree_compiler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "game/ai/bt/name_hash.h"
#include "game/ai/tree/game_tree_system.h"
#include "tests/game/ai/bt/bt_test_env.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes FromHex(const std::string& hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

Bytes CompileOk(const std::string& source) {
  Bytes pack;
  std::string error;
  EXPECT_TRUE(treec::CompileSource(source, &pack, &error)) << error << "\n" << source;
  return pack;
}

TEST(TreeCompiler, WritesThePackFormat) {
  const Bytes pack = CompileOk(R"({
    "trees": [{"id": 5, "root": {"type": "Root", "children": [
      {"type": "Loop", "limit": 3, "children": [{"type": "AddToListNode", "words": [1, 2]}]}]}}]
  })");
  const Bytes expected = FromHex(
      "4254504b02000000000000000000000020000000a80000000000000000000000"
      "5442315900000000000000000000000002000000000000000000000000000000"
      "495a535930303030000000000000000000000000000000004954425960000000"
      "0000000000000000515642540000000005000000000000000300000000000000"
      "096383f3ffffffff01000000000000000000000066a540720000000001000000"
      "02000000030000000000000001000000814d54ed010000000000000002000000"
      "0100000002000000");
  EXPECT_EQ(pack, expected);
}

TEST(TreeCompiler, WordsFieldsAndDefaults) {
  // Texts are variable keys, floats their bits; readable fields give the
  // runtime nodes' words.
  const Bytes pack = CompileOk(R"({"version": 1, "trees": [{"id": 1, "root": {"type": "CBehaviorTreeRootNode",
    "children": [{"type": "Sequential", "policy": "run_all", "order": "weighted", "weights": [2, 0], "children": [
       {"type": "Interval", "seconds": 2.5, "children": [{"type": "AddToListNode", "words": ["L", {"float": 1.0}, -1]}]},
       {"type": "Condition", "mode": "until", "all": 0, "invert": true,
        "conditions": [{"term": 4, "args": [8]}, {"all_of": [{"term": 1}, {"term": 2, "negate": 1}]}]}]}]}}]})");
  std::string text, error;
  ASSERT_TRUE(treec::DumpPack(pack.data(), pack.size(), &text, &error)) << error;
  const auto dumped = bt_test::json::parse(text);
  EXPECT_EQ(dumped["version"], 1);
  const auto& seq = dumped["trees"][0]["root"]["children"][0];
  EXPECT_EQ(seq["type"], "Sequential");
  EXPECT_EQ(seq["words"], bt_test::json::parse("[3, 2, 0]"));
  EXPECT_EQ(seq["second"], bt_test::json::parse("[2, 0]"));
  EXPECT_EQ(seq["children"][0]["words"][0], 0x40200000);
  const auto& leaf = seq["children"][0]["children"][0];
  EXPECT_EQ(leaf["words"][0], static_cast<int32_t>(NameHash("L")));
  EXPECT_EQ(leaf["words"][1], 0x3F800000);
  EXPECT_EQ(leaf["words"][2], -1);
  EXPECT_EQ(seq["children"][1]["words"],
            bt_test::json::parse("[1, 0, 2, 4, 2, 0, 4, 0, 1, 8, 0, 0, 0, 2, 0, 2, 0, 1, 0, 0, 2, 1, 2, 0, 0]"));
}

TEST(TreeCompiler, RefusesFaultyDescriptions) {
  struct Case {
    const char* source;
    const char* message;
  } cases[] = {
      {R"({"trees": []})", "at least one tree"},
      {R"({"tree": []})", "unknown key \"tree\""},
      {R"({"trees": [{"root": {"type": "Selector"}}]})", "must be a Root"},
      {R"({"trees": [{"root": {"type": "Root", "children": [{"type": "Nonsense"}]}}]})", "unknown node type"},
      {R"({"trees": [{"root": {"type": "Root", "children": [{"type": "Loop", "limt": 3}]}}]})", "unknown key \"limt\""},
      {R"({"trees": [{"root": {"type": "Root", "children": [{"type": "Loop", "limit": 3, "words": [1]}]}}]})",
       "not both"},
      {R"({"trees": [{"root": {"type": "Root", "children": [{"type": "0x1234"}]}}]})", "needs \"user\""},
      {R"({"trees": [{"root": {"type": "Root", "children": [{"type": "0xZZ", "user": 1}]}}]})", "bad type hash"},
      {R"({"trees": [{"root": {"type": "Root", "children": [{"type": "Selector", "user": 1}]}}]})", "only with a type"},
      {R"({"trees": [{"root": {"type": "Root", "children": [{"type": "AddToListNode", "words": [1.5]}]}}]})",
       "an integer is expected"},
      {R"({"trees": [{"root": {"type": "Root", "children": [{"type": "AddToListNode", "words": [4294967296]}]}}]})",
       "out of range"},
      {R"({"trees": [{"root": {"type": "Root", "children": [{"type": "Sequential", "order": "sideways"}]}}]})",
       "unknown mode"},
      {R"({"blackboard": {"variables": [{"name": "P", "object": 5}]}, "trees": [{"root": {"type": "Root"}}]})",
       "only null"},
      {R"({"blackboard": {"variables": [{"name": "P", "int": 1, "float": 2}]}, "trees": [{"root": {"type": "Root"}}]})",
       "exactly one"},
      {R"({"blackboard": {"variables": [{"int": 1}]}, "trees": [{"root": {"type": "Root"}}]})", "\"name\" or"},
      {R"({"version": 1, "extra": 3, "trees": [{"root": {"type": "Root"}}]})", "no extra word"},
      {R"({"trees": [{"root": {"type": "Root"}}]} trailing)", "parse error"},
  };
  for (const Case& c : cases) {
    Bytes pack;
    std::string error;
    EXPECT_FALSE(treec::CompileSource(c.source, &pack, &error)) << c.source;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  const std::string longName =
      R"({"trees": [{"root": {"type": "Root", "name": ")" + std::string(256, 'x') + R"("}}]})";
  Bytes pack;
  std::string error;
  EXPECT_FALSE(treec::CompileSource(longName, &pack, &error));
  EXPECT_NE(error.find("longer than 255"), std::string::npos) << error;
  CompileOk(R"({"trees": [{"root": {"type": "Root", "name": ")" + std::string(255, 'x') + R"("}}]})");
  // Comments are allowed.
  CompileOk("// the smallest tree\n{\"trees\": [{\"root\": {\"type\": \"Root\", \"comment\": \"empty\"}}]}");
}

class RoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::GameHome();
    heap_ = std::make_unique<bt_test::Heap>(64u << 20);
    ASSERT_TRUE(InitBehaviorTreeContext(bt_test::GameConfig(&heap_->pool())));
  }
  void TearDown() override { ReleaseBehaviorTreeContext(); }
  std::unique_ptr<bt_test::Heap> heap_;
};

TEST_F(RoundTripTest, PacksGoRoundThroughTheDumpAndLoadInTheGame) {
  std::string many = "[";
  for (int i = 0; i < 130; ++i) many += (i > 0 ? ", " : "") + std::to_string(i);
  many += "]";
  const std::string sources[] = {
      R"({"trees": [{"id": 3, "root": {"type": "Root", "children": [{"type": "AddToListNode", "words": ["A", "B"]}]}}]})",
      R"({"version": 3, "extra": 9,
          "blackboard": {"replace": 0, "capacity": 5, "growth": 1, "variables": [
            {"name": "SubTree", "int": -4, "extra": 2}, {"name": "F", "float": 0.25}, {"key": 77, "object": null},
            {"name": "V", "vector": [1, 2, 3, 4]}, {"key": 8, "type": 7, "value": [5]}]},
          "trees": [
            {"id": 1, "root": {"type": "Root", "id": 100, "name": "strategy", "capacity": 3, "children": [
              {"type": "OneSelector", "choice": "weighted", "weights": [1, 2], "unused": 6, "children": [
                {"type": "Reverse", "children": [{"type": "AddToListNode", "words": )" + many + R"(}]},
                {"type": "StaticLink", "link": 12, "capacity": 0, "children": []}]},
              {"type": "Priority", "children": [{"type": "Probability"}, {"type": "DynamicLink"}, {"type": "Joint"}]}]}},
            {"id": 2, "root": {"type": "Root", "children": [{"type": "Selector"}]}}]})",
  };
  for (const std::string& source : sources) {
    const Bytes pack = CompileOk(source);
    std::string text, error;
    ASSERT_TRUE(treec::DumpPack(pack.data(), pack.size(), &text, &error)) << error;
    EXPECT_EQ(CompileOk(text), pack) << text;

    GameBehaviorTreeSystem system;
    ASSERT_TRUE(system.Init());
    EXPECT_EQ(LoadStrategyTreePackData(&system, pack.data(), pack.size()), 1) << source;
    EXPECT_EQ(LoadBattleTreePackData(&system, pack.data(), pack.size()), 1);
    EXPECT_EQ(system.battleRoot, system.strategicRoot) << "the same blob twice gives the same root";
    system.DestroyTrees();
  }
}

TEST(TreeCompiler, DumpRefusesWhatItCannotDescribe) {
  const Bytes good = CompileOk(R"({"trees": [{"root": {"type": "Root", "children": [{"type": "Selector"}]}}]})");
  for (size_t n = 0; n < good.size(); ++n) {
    std::string text, error;
    EXPECT_FALSE(treec::DumpPack(good.data(), n, &text, &error)) << n;
  }
}

TEST(TreeCompiler, TheReadmeExampleCompiles) {
  std::ifstream in(std::string(ZORA26_SOURCE_DIR) + "/tools/treec/README.md");
  const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t start = readme.find("```json\n");
  ASSERT_NE(start, std::string::npos);
  const size_t end = readme.find("```", start + 8);
  CompileOk(readme.substr(start + 8, end - start - 8));
}

}  // namespace
