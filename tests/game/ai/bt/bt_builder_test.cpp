// Tree building from blobs: shared loads, the record format's edges, and
// every refusal of a bad blob, which must leave nothing behind.

#include "game/ai/bt/bt_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ai/bt/bt_test_env.h"

namespace {

using bt_test::BtTest;
using bt_test::json;
using bt_test::Leaf;
using bt_test::Node;
using Bytes = std::vector<uint8_t>;

void U32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Tag(Bytes& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// One node record as the pack stores it.
struct Rec {
  uint32_t flags = 0;
  uint32_t hash = 0;
  int32_t parent = -1;
  int32_t capacity = 0;
  std::vector<uint32_t> words;
  uint32_t nodeId = 0;
  std::string name;
  uint32_t nameLength = 0;
};

Bytes TreeChunk(int32_t treeId, const std::vector<Rec>& records) {
  Bytes b;
  Tag(b, "QVBT");
  U32(b, 0);
  U32(b, static_cast<uint32_t>(treeId));
  U32(b, 0);
  U32(b, static_cast<uint32_t>(records.size()));
  for (const Rec& r : records) {
    U32(b, r.flags);
    U32(b, r.hash);
    if (r.flags & 4) U32(b, r.nodeId);
    U32(b, static_cast<uint32_t>(r.parent));
    U32(b, static_cast<uint32_t>(r.capacity));
    U32(b, static_cast<uint32_t>(r.words.size()));
    for (uint32_t w : r.words) U32(b, w);
    if (r.flags & 2) {
      U32(b, r.nameLength);
      b.insert(b.end(), r.name.begin(), r.name.end());
    }
  }
  return b;
}

Bytes Chunk(const char* tag, const Bytes& body) {
  Bytes b;
  Tag(b, tag);
  b.resize(16, 0);
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

Bytes Blob(const std::vector<Bytes>& chunks, uint32_t count = 0) {
  Bytes b;
  Tag(b, "TB1Y");
  b.resize(16, 0);
  U32(b, count != 0 ? count : static_cast<uint32_t>(chunks.size()) + 1);
  b.resize(32, 0);
  Tag(b, "IZSY");
  Tag(b, "0000");
  b.resize(56, 0);
  for (const Bytes& c : chunks) b.insert(b.end(), c.begin(), c.end());
  return b;
}

// A blackboard chunk body of typed entries {key, type, word 0}.
Bytes BlackboardBody(const std::vector<std::array<uint32_t, 3>>& entries, int8_t capacity = 32) {
  Bytes b(48, 0);
  U32(b, 1);
  b.resize(68, 0);
  b.push_back(1);
  b.push_back(static_cast<uint8_t>(capacity));
  b.push_back(0);
  b.push_back(0);
  U32(b, static_cast<uint32_t>(entries.size()));
  for (const auto& e : entries) {
    U32(b, e[2]);
    U32(b, 0x11111111);  // the rest of the value
    U32(b, 0);
    U32(b, 0);
    U32(b, e[0]);
    U32(b, e[1]);
    U32(b, 0);
    U32(b, 0);
  }
  return b;
}

constexpr uint32_t kLeaf = bt_test::kScriptedLeafHash;
Rec Make(uint32_t flags, uint32_t hash, int32_t parent, int32_t capacity, std::vector<uint32_t> words = {}) {
  Rec r;
  r.flags = flags;
  r.hash = hash;
  r.parent = parent;
  r.capacity = capacity;
  r.words = std::move(words);
  return r;
}
const Rec kRoot = Make(0, kBtRootHash, -1, 1);
Rec Sel(int32_t parent, int32_t capacity) { return Make(0, kBtSelectorHash, parent, capacity); }
Rec LeafRec(int32_t parent, std::vector<uint32_t> words = {0, 1}) { return Make(1, kLeaf, parent, 0, words); }

class BuilderTest : public BtTest {
 protected:
  struct Usage {
    uint32_t blocks;
    uint64_t heap;
    int32_t groups;
    bool operator==(const Usage& o) const { return blocks == o.blocks && heap == o.heap && groups == o.groups; }
  };
  Usage Use() {
    return Usage{GetBehaviorTreeContext()->nodeAllocator.UsedBlockCount(), heap_->pool().UsedBytes(),
                 system_.groups.count};
  }
  // A refused blob builds nothing and leaves nothing behind.
  void ExpectRefused(const Bytes& blob, const std::string& what) {
    const Usage before = Use();
    const int32_t destroyedBefore = system_.destroyed;
    const int32_t createdBefore = system_.created;
    EXPECT_EQ(BuildBlob(blob), nullptr) << what;
    EXPECT_TRUE(Use() == before) << what << ": blocks " << Use().blocks << " vs " << before.blocks;
    EXPECT_EQ(system_.created - createdBefore, system_.destroyed - destroyedBefore) << what;
  }
};

TEST_F(BuilderTest, ALaterLoadOfATreeSharesItsNodes) {
  const Bytes blob = bt_test::BlobOf(bt_test::Compile(bt_test::Tree({Leaf(1)}, 40)));
  CBehaviorTreeRootNode* first = BuildBlob(blob);
  ASSERT_NE(first, nullptr);
  const int32_t created = system_.created;
  CBehaviorTreeRootNode* second = BuildBlob(blob);
  EXPECT_EQ(second, first);
  EXPECT_EQ(system_.created, created) << "no node is made again";
  ASSERT_NE(first->group, nullptr);
  EXPECT_EQ(first->group->roots.count, 2);
  EXPECT_EQ(first->group->roots[1], first);
  EXPECT_EQ(first->nodeCount, 2);
  EXPECT_EQ(first->treeId, 40);
  EXPECT_EQ(first->Execute(Agent(second), nullptr), BT_SUCCESS);

  // A second load must describe the same tree.
  ExpectRefused(bt_test::BlobOf(bt_test::Compile(bt_test::Tree({Leaf(1), Leaf(2)}, 40))), "other node count");
  ExpectRefused(bt_test::BlobOf(bt_test::Compile(bt_test::Tree({Node("Selector")}, 40))), "other type");
  EXPECT_EQ(first->group->roots.count, 2);
}

TEST_F(BuilderTest, RecordsKeep128WordsAndReadOn) {
  std::vector<uint32_t> words = {0, 1};
  for (uint32_t i = 0; i < 128; ++i) words.push_back(i < 126 ? BT_SUCCESS : 0xDEAD);
  ASSERT_EQ(words.size(), 130u);
  const Bytes blob = Blob({Chunk("ITBY", TreeChunk(3, {kRoot, Sel(0, 2), LeafRec(1, words), LeafRec(1, {0, 1, BT_FAILURE})}))});
  CBehaviorTreeRootNode* root = BuildBlob(blob);
  ASSERT_NE(root, nullptr);
  const auto* sel = static_cast<const CBehaviorTreeCompositeNode*>(root->Child(0));
  ASSERT_EQ(sel->count, 2);
  EXPECT_EQ(static_cast<const bt_test::ScriptedLeaf*>(sel->Child(0))->statuses.size(), 126u);
  EXPECT_EQ(static_cast<const bt_test::ScriptedLeaf*>(sel->Child(1))->statuses, (std::vector<int32_t>{BT_FAILURE}));
}

TEST_F(BuilderTest, NodeIdsNamesAndTheRootsFields) {
  Rec named = LeafRec(0);
  named.flags |= 2 | 4;
  named.name = "Scout";
  named.nameLength = 5;
  named.nodeId = 77;
  CBehaviorTreeRootNode* root = BuildBlob(Blob({Chunk("ITBY", TreeChunk(9, {kRoot, named, LeafRec(0)}))}));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Child(0)->nodeId, 77);
  EXPECT_EQ(root->Child(0)->IsUserNode(), true);
  EXPECT_EQ(root->IsUserNode(), false);
  // The root's capacity is 1: the second child is left out, the load goes on.
  EXPECT_EQ(root->count, 1);
  EXPECT_EQ(root->nodeCount, 3);
  EXPECT_EQ(root->nodeIndex.count, 3);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(root->IndexOf(root->nodeTable[i]), i);
  EXPECT_EQ(root->IndexOf(nullptr), -1);
  EXPECT_EQ(root->nodeTable[2]->nodeId, -1) << "a record without an id";
}

TEST_F(BuilderTest, BadRecordsAreRefusedWhole) {
  Rec longName = LeafRec(1);
  longName.flags |= 2 | 4;
  longName.nameLength = 256;
  longName.name = std::string(256, 'x');
  Rec cycle1 = Sel(2, 1), cycle2 = Sel(1, 1);
  Rec nested = kRoot;
  nested.parent = 1;
  Rec userRoot = kRoot;
  userRoot.flags = 1;
  Rec rootWithParent = kRoot;
  rootWithParent.parent = 0;
  Rec negativeCapacity = Sel(0, -1);
  struct Case {
    const char* what;
    std::vector<Rec> records;
  } cases[] = {
      {"a name of 256 bytes", {kRoot, Sel(0, 2), LeafRec(1), longName}},
      {"an unknown game node", {kRoot, Sel(0, 2), LeafRec(1), Make(1, 0x12345678, 1, 0)}},
      {"an unknown runtime node", {kRoot, Sel(0, 2), Make(0, 0x12345678, 1, 0)}},
      {"no parent", {kRoot, Sel(0, 1), LeafRec(-1)}},
      {"a parent past the records", {kRoot, Sel(0, 1), LeafRec(3)}},
      {"a leaf as parent", {kRoot, Sel(0, 1), LeafRec(1), LeafRec(2)}},
      {"its own parent", {kRoot, Sel(1, 1)}},
      {"a loop of parents", {kRoot, cycle1, cycle2}},
      {"a second root", {kRoot, Sel(0, 1), nested}},
      {"record 0 made by the factory", {userRoot, LeafRec(0)}},
      {"record 0 with a parent", {rootWithParent, LeafRec(0)}},
      {"record 0 not a root", {Sel(-1, 1), LeafRec(0)}},
      {"a negative child capacity", {kRoot, negativeCapacity}},
      {"a parallel node", {kRoot, Make(0, kBtParallelHash, 0, 0, {0})}},
  };
  for (const Case& c : cases) ExpectRefused(Blob({Chunk("ITBY", TreeChunk(11, c.records))}), c.what);

  // Cut short anywhere.
  const Bytes good = Blob({Chunk("ITBY", TreeChunk(12, {kRoot, Sel(0, 2), LeafRec(1, {0, 1, 1, 2}), LeafRec(1)}))});
  for (size_t n = 0; n < good.size(); n += 3) ExpectRefused(Bytes(good.begin(), good.begin() + n), "cut at " + std::to_string(n));
  // A word count beyond the data.
  Bytes huge = Blob({Chunk("ITBY", TreeChunk(13, {kRoot, LeafRec(0)}))});
  huge[huge.size() - 12] = 0xFF;
  huge[huge.size() - 11] = 0xFF;
  ExpectRefused(huge, "a word count beyond the data");
}

TEST_F(BuilderTest, ConditionItemsMustFitTheirWords) {
  auto condition = [](std::vector<uint32_t> words) {
    return Blob({Chunk("ITBY", TreeChunk(20, {kRoot, Make(0, kBtConditionDecoratorHash, 0, 1, words), LeafRec(1)}))});
  };
  // Two items announced, one present.
  ExpectRefused(condition({0, 1, 0, 2, 2, 0, 5, 0, 0}), "a missing item");
  // Arguments past the words.
  ExpectRefused(condition({0, 1, 0, 1, 2, 0, 5, 0, 3, 1, 2}), "missing arguments");
  // A group of two with one member after it.
  ExpectRefused(condition({0, 1, 0, 2, 0, 0, 0, 2, 0, 2, 0, 5, 0, 0}), "a group past the items");
  CBehaviorTreeRootNode* root = BuildBlob(condition({0, 1, 0, 3, 1, 0, 0, 2, 0, 2, 0, 5, 0, 1, 9, 2, 1, 6, 0, 0}));
  ASSERT_NE(root, nullptr);
  const auto* c = static_cast<const CBehaviorTreeConditionDecoratorNode*>(root->Child(0));
  ASSERT_EQ(c->itemCount, 3);
  EXPECT_EQ(c->items[0].kind, 1);
  EXPECT_EQ(c->items[0].groupSize, 2);
  EXPECT_EQ(c->items[1].conditionId, 5);
  ASSERT_EQ(c->items[1].argCount, 1);
  EXPECT_EQ(c->items[1].args[0], 9);
  EXPECT_EQ(c->items[2].negate, 1);
  EXPECT_EQ(c->items[2].conditionId, 6);
}

TEST_F(BuilderTest, TreesDeeperThanTheLimitAreRefused) {
  std::vector<Rec> records = {kRoot};
  for (int32_t i = 0; i < kBtMaxTreeDepth; ++i) records.push_back(Sel(i, 1));
  EXPECT_NE(BuildBlob(Blob({Chunk("ITBY", TreeChunk(21, records))})), nullptr);
  records.push_back(Sel(kBtMaxTreeDepth, 1));
  ExpectRefused(Blob({Chunk("ITBY", TreeChunk(22, records))}), "one level deeper");
}

TEST_F(BuilderTest, BlobHeadersAndChunks) {
  const Bytes tree = Chunk("ITBY", TreeChunk(30, {kRoot, LeafRec(0)}));
  Bytes badMagic = Blob({tree});
  badMagic[0] = 'X';
  ExpectRefused(badMagic, "TB1Y");
  Bytes badSecond = Blob({tree});
  badSecond[32] = 'X';
  ExpectRefused(badSecond, "IZSY");
  Bytes oldVersion = Blob({tree});
  oldVersion[39] = '/';  // "000/" reads below "0000"
  ExpectRefused(oldVersion, "version");
  ExpectRefused(Blob({tree}, 1), "no chunk");
  ExpectRefused(Blob({Chunk("IBBY", BlackboardBody({{5, 2, 1}}))}), "no tree chunk");
  ExpectRefused(Blob({Chunk("IBBY", BlackboardBody({{5, 2, 1}})), Chunk("IBBY", BlackboardBody({})), tree}),
                "a second blackboard");
  ExpectRefused(Blob({Chunk("IBBY", BlackboardBody({}, -1)), tree}), "a negative capacity");
  Bytes required = Blob({Chunk("IBBY", BlackboardBody({})), tree});
  required[56 + 16 + 48] = 2;
  ExpectRefused(required, "the required word");
  // A tree that fails after a good one in the same blob takes that one
  // back as well.
  const Bytes bad = Chunk("ITBY", TreeChunk(31, {kRoot, Make(1, 0x12345678, 0, 0)}));
  ExpectRefused(Blob({tree, bad}), "a bad second tree");
  EXPECT_EQ(system_.FindGroup(30), nullptr);

  // An unknown chunk is not read: the next header comes from its body.
  Bytes unknown = Blob({Chunk("XXXX", {}), tree});
  EXPECT_NE(BuildBlob(unknown), nullptr);
  // A later tree chunk gives the result.
  CBehaviorTreeRootNode* last = BuildBlob(Blob({Chunk("ITBY", TreeChunk(32, {kRoot, LeafRec(0)})),
                                                Chunk("ITBY", TreeChunk(33, {kRoot, LeafRec(0)}))}));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->treeId, 33);
  EXPECT_NE(system_.FindGroup(32), nullptr);
  // A bare tree chunk (mode 1); other modes build nothing.
  const Bytes body = TreeChunk(34, {kRoot, LeafRec(0)});
  engine::MemoryStream stream;
  stream.Open(body.data(), 0, body.size());
  EXPECT_NE(BuildTreeFromStream(&system_, &stream, 1), nullptr);
  stream.Open(body.data(), 0, body.size());
  EXPECT_EQ(BuildTreeFromStream(&system_, &stream, 2), nullptr);
}

TEST_F(BuilderTest, DefaultVariables) {
  const Bytes chunk =
      BlackboardBody({{5, 2, 42}, {6, 7, 1}, {7, 1, 0x12345678}, {5, 2, 43}, {8, 3, 0x3F800000}});
  CBehaviorTreeBlackboard read;
  engine::MemoryStream stream;
  stream.Open(chunk.data(), 0, chunk.size());
  ASSERT_TRUE(ReadBlackboardChunk(&read, &stream));
  ASSERT_EQ(read.Count(), 4) << "the repeated key replaced its entry";
  EXPECT_EQ(read.Entry(1)->type, kBbNoValue) << "type 7";
  for (uint8_t byte : read.Entry(1)->value) EXPECT_EQ(byte, 0);
  EXPECT_EQ(read.Entry(2)->type, kBbObject);
  for (uint8_t byte : read.Entry(2)->value) EXPECT_EQ(byte, 0) << "no address comes from a file";
  stream.Open(chunk.data(), 0, chunk.size());
  EXPECT_FALSE(ReadBlackboardChunk(&read, &stream)) << "a blackboard that has entries already";
  read.Release();

  CBehaviorTreeRootNode* root = BuildBlob(Blob({Chunk("IBBY", chunk), Chunk("ITBY", TreeChunk(40, {kRoot, LeafRec(0)}))}));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->blackboardTemplate.Count(), 3) << "entries without a value are not copied";
  CBehaviorTreeAgent* agent = Agent(root);
  ASSERT_NE(agent->GetBlackboard(), nullptr);
  int32_t v = 0;
  EXPECT_TRUE(agent->GetBlackboard()->GetInt(5, &v));
  EXPECT_EQ(v, 43);
  void* object = reinterpret_cast<void*>(1);
  EXPECT_TRUE(agent->GetBlackboard()->GetObject(7, &object));
  EXPECT_EQ(object, nullptr);
}

}  // namespace
