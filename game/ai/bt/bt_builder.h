#pragma once
// Tree building: a tree blob ("TB1Y"/"IZSY" headers, then chunks: "IBBY"
// default variables, "ITBY" one tree) becomes node objects. The builder
// makes the runtime's own classes itself and asks the tree system for
// every user node type. The first load of a tree id makes the nodes and a
// tree group; later loads of the same id share them and return the same
// root.
//
// A blob is outside input: every count, index and size is checked, and a
// blob that fails a check is refused whole, with every node it made
// destroyed.

#include <cstdint>

#include "game/ai/bt/bt_array.h"

namespace engine {
class InputStream;
}

class CBehaviorTreeNode;
class CBehaviorTreeRootNode;
class CBehaviorTreeBlackboard;

// Parameter words and second-list words a record keeps.
constexpr int32_t kBtMaxRecordWords = 128;
// Deepest tree a blob may hold (the root is level 0).
constexpr int32_t kBtMaxTreeDepth = 1024;

// The roots of one tree id, one entry per load.
struct TreeGroup {
  int32_t treeId = 0;
  BtArray<CBehaviorTreeRootNode*> roots;
};

class CBehaviorTreeSystem {
 public:
  CBehaviorTreeSystem() = default;
  CBehaviorTreeSystem(const CBehaviorTreeSystem&) = delete;
  CBehaviorTreeSystem& operator=(const CBehaviorTreeSystem&) = delete;
  virtual ~CBehaviorTreeSystem();

  // The group list with room for 128 groups.
  virtual bool Init();
  // Frees the group records and the list (the trees stay).
  virtual void Shutdown();
  // The name is not used here.
  virtual CBehaviorTreeNode* CreateNodeWithName(uint32_t typeHash, const int32_t* words, int32_t wordCount,
                                                const char* name);
  virtual CBehaviorTreeNode* CreateNode(uint32_t typeHash, const int32_t* words, int32_t wordCount) = 0;
  virtual void DestroyNode(CBehaviorTreeNode*& node) = 0;

  // Teardown: destroys the nodes of every loaded tree, then Shutdown.
  // Nothing of the game calls it; a process keeps its trees to the end.
  void DestroyTrees();

  TreeGroup* FindGroup(int32_t treeId) const;
  bool AddGroup(TreeGroup* group);
  void RemoveGroup(TreeGroup* group);

  BtArray<TreeGroup*> groups;
};

// mode 0: a tree blob; mode 1: a bare tree chunk body. The root of the
// built tree, null on any failure.
CBehaviorTreeRootNode* BuildTreeFromStream(CBehaviorTreeSystem* system, engine::InputStream* stream, int32_t mode);
// One tree chunk (from its "QVBT" header).
CBehaviorTreeRootNode* BuildBehaviorTree(CBehaviorTreeSystem* system, engine::InputStream* stream);
// One blackboard chunk into a blackboard without storage.
bool ReadBlackboardChunk(CBehaviorTreeBlackboard* blackboard, engine::InputStream* stream);
