#include "game/base/small_utils.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/base/map_circle_state.h"

namespace {

struct PlainObject {
  uint32_t serial;
};

// A class whose serial sits in a place of its own, reached through its
// accessor.
class OwnPlaceObject {
 public:
  explicit OwnPlaceObject(uint32_t s) : other_(99), mySerial_(s) {}
  const uint32_t* GetSerialAddress() const { return &mySerial_; }
  void Reuse(uint32_t s) { mySerial_ = s; }

 private:
  uint32_t other_;
  uint32_t mySerial_;
};

TEST(WeakReferenceTest, SerialRule) {
  PlainObject plain{42};
  EXPECT_EQ(GetObjectSerial(&plain), 42u);
  EXPECT_EQ(GetObjectSerial(static_cast<PlainObject*>(nullptr)), 0u);
  EXPECT_TRUE(IsReferenceValid(&plain, 42));
  EXPECT_FALSE(IsReferenceValid(&plain, 41));
  EXPECT_FALSE(IsReferenceValid(static_cast<PlainObject*>(nullptr), 42));
  plain.serial = 0;
  EXPECT_FALSE(IsReferenceValid(&plain, 0));  // a kept serial of 0 is never valid

  OwnPlaceObject object(7);
  EXPECT_EQ(GetObjectSerial(&object), 7u);
  EXPECT_TRUE(IsReferenceValid(&object, 7));
  object.Reuse(8);  // the slot was reused: old references go stale
  EXPECT_FALSE(IsReferenceValid(&object, 7));
}

struct Node {
  int id;
  Node* left = nullptr;
  Node* right = nullptr;
};

TEST(FreeBinaryTreeTest, FreesChildrenFirstAndKeepsTheRoot) {
  //        0
  //      1   2
  //     3 4   5
  Node n[6] = {{0}, {1}, {2}, {3}, {4}, {5}};
  n[0].left = &n[1];
  n[0].right = &n[2];
  n[1].left = &n[3];
  n[1].right = &n[4];
  n[2].right = &n[5];
  std::vector<int> freed;
  FreeBinaryTree(&n[0], [&](Node* node) { freed.push_back(node->id); });
  EXPECT_EQ(freed, (std::vector<int>{3, 4, 1, 5, 2}));
  EXPECT_EQ(n[0].left, nullptr);
  EXPECT_EQ(n[0].right, nullptr);
  FreeBinaryTree(static_cast<Node*>(nullptr), [&](Node*) { freed.push_back(-1); });
  EXPECT_EQ(freed.size(), 5u);

  Node* root = new Node{0};
  root->left = new Node{1};
  root->left->right = new Node{2};
  FreeBinaryTree(root);  // frees with delete
  EXPECT_EQ(root->left, nullptr);
  delete root;
}

TEST(SmallRecordsTest, ResetsAndComparator) {
  PairAndCount pair{1, 2, 3};
  ResetPairAndCount(pair);
  EXPECT_EQ(pair.first, 0u);
  EXPECT_EQ(pair.second, 0u);
  EXPECT_EQ(pair.count, 0);
  ValueAndCount value{5, 6};
  ClearTriple(&value);
  EXPECT_EQ(value.value, 0u);
  EXPECT_EQ(value.count, 0);
  ClearTriple(nullptr);
  EXPECT_TRUE(IsLess(-1, 0));
  EXPECT_FALSE(IsLess(0, 0));
  EXPECT_FALSE(IsLess(1, -5));
}

TEST(MapCircleStateTest, ZeroAtFirstUseAndShared) {
  MapCircleState& state = MapCircleState::GetInstance();
  EXPECT_EQ(state.x, 0.0f);
  EXPECT_EQ(state.y, 0.0f);
  EXPECT_EQ(state.radius, 0.0f);
  state.radius = 3.5f;
  EXPECT_EQ(MapCircleState::GetInstance().radius, 3.5f);
  state.radius = 0.0f;
}

}  // namespace
