#pragma once
// The common form of the game's leaf nodes: a leaf class holds its fields
// after the node's own, zeroes them in its constructor and fills them from
// its pack record's parameter words in ReadParams. Missing words read as 0
// (the tree builder hands over a zero-filled buffer of 128 words).

#include <cstdint>
#include <new>

#include "game/ai/bt/bt_context.h"
#include "game/ai/bt/bt_node.h"

// Allocates a node of class T from the node allocator, constructs it and
// reads its parameter words; null without memory.
template <typename T>
CBehaviorTreeNode* NewGameLeafNode(const int32_t* words, int32_t wordCount) {
  void* memory = NodeAlloc(sizeof(T));
  if (memory == nullptr) return nullptr;
  T* node = ::new (memory) T;
  node->ReadParams(words, wordCount);
  return node;
}
