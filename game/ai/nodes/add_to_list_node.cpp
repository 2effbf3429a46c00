#include "game/ai/nodes/add_to_list_node.h"

#include "game/ai/bt/bt_agent.h"
#include "game/ai/bt/bt_blackboard.h"
#include "game/ai/nodes/game_leaf_node.h"
#include "game/ai/nodes/game_nodes.h"
#include "game/ai/tree/game_tree_system.h"

void AddToListNode::ReadParams(const int32_t* words, int32_t) {
  listKey = static_cast<uint32_t>(words[0]);
  itemKey = static_cast<uint32_t>(words[1]);
}

int32_t AddToListNode::Execute(CBehaviorTreeAgent* agent, void*) const {
  GameBehaviorTreeSystem* system = GetGameBehaviorTreeSystem();
  CBehaviorTreeBlackboard* blackboard = agent != nullptr ? agent->GetBlackboard() : nullptr;
  if (system == nullptr || blackboard == nullptr) return BT_FAILURE;
  void* list = nullptr;
  if (!blackboard->GetObject(listKey, &list)) return BT_FAILURE;
  const int32_t type = system->GetVariableType(itemKey);
  if (!system->IsListOfType(listKey, type)) return BT_FAILURE;
  void* item = nullptr;
  if (blackboard->GetObject(itemKey, &item)) {
    if (type < kTreeTypeClan || type > kTreeTypeOfficer) return BT_FAILURE;
    if (type == kTreeTypeNoList) return BT_SUCCESS;
    TreePtrList* pointers = system->GetPointerList(listKey, agent);
    if (pointers == nullptr) return BT_FAILURE;  // no live list under the key
    pointers->push_back(item);
    return BT_SUCCESS;
  }
  if (type != kTreeTypeInteger) return BT_FAILURE;
  int32_t value = 0;
  blackboard->GetInt(itemKey, &value);
  TreeIntList* integers = system->GetIntegerList(listKey, agent);
  if (integers == nullptr) return BT_FAILURE;
  AppendInt(*integers, value);
  return BT_SUCCESS;
}

CBehaviorTreeNode* CreateAddToListNode(const int32_t* words, int32_t wordCount) {
  return NewGameLeafNode<AddToListNode>(words, wordCount);
}
