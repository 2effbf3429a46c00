#pragma once
// Appends a variable's value to a list variable: an object to a pointer
// list of its type, an integer to an integer list.

#include <cstdint>

#include "game/ai/bt/bt_node.h"

class AddToListNode : public CBehaviorTreeLeafNode {
 public:
  const char* GetNodeName() const override { return "AddToListNode"; }
  // Word 0: the list's key; word 1: the item's key.
  void ReadParams(const int32_t* words, int32_t wordCount) override;
  int32_t Execute(CBehaviorTreeAgent* agent, void* context) const override;

  uint32_t itemKey = 0;
  uint32_t listKey = 0;
};
