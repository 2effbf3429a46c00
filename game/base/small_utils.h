#pragma once
// Small shared helpers: record resets, the signed comparator of sorted
// tables, freeing a binary tree, and the weak-reference serial rule.

#include <cstdint>

// A record of two 64-bit fields and a 32-bit count.
struct PairAndCount {
  uint64_t first;
  uint64_t second;
  int32_t count;
};
// Zeroes all three fields.
void ResetPairAndCount(PairAndCount& record);

// A record of one 64-bit and one 32-bit field.
struct ValueAndCount {
  uint64_t value;
  int32_t count;
};
// Zeroes both fields; nothing for null.
void ClearTriple(ValueAndCount* record);

// a < b, signed: the ordering of several sorted tables.
inline bool IsLess(int32_t a, int32_t b) { return a < b; }

// Frees the left subtree, then the right subtree of node (each node of a
// subtree after its own children), and clears both links. The node itself
// stays. Node has `left` and `right` pointers; freeNode releases one node.
template <class Node, class FreeNode>
void FreeBinaryTree(Node* node, FreeNode freeNode) {
  if (node == nullptr) return;
  struct Walk {
    static void Subtree(Node* n, FreeNode& f) {
      if (n == nullptr) return;
      Subtree(n->left, f);
      Subtree(n->right, f);
      n->left = nullptr;
      n->right = nullptr;
      f(n);
    }
  };
  Walk::Subtree(node->left, freeNode);
  Walk::Subtree(node->right, freeNode);
  node->left = nullptr;
  node->right = nullptr;
}

template <class Node>
void FreeBinaryTree(Node* node) {
  FreeBinaryTree(node, [](Node* n) { delete n; });
}

// The empty text every name lookup falls back on.
const char16_t* EmptyName();

// Weak references. A holder keeps a pointer to a game object and the 32-bit
// serial the object had when the reference was made; a reused or destroyed
// object slot carries a new serial, so stale references test invalid without
// any notification.
//
// GetObjectSerial: 0 for a null object, else the object's serial, read
// through its GetSerialAddress() when the class has one (classes whose
// serial sits in a place of their own), else from its `serial` field.
template <class T>
uint32_t GetObjectSerial(const T* object) {
  if (object == nullptr) return 0;
  if constexpr (requires { object->GetSerialAddress(); }) {
    return *object->GetSerialAddress();
  } else {
    return object->serial;
  }
}

// A reference {object, kept serial} is valid only when the object is not
// null, the kept serial is not 0 and the object's serial still equals it.
template <class T>
bool IsReferenceValid(const T* object, uint32_t keptSerial) {
  return object != nullptr && keptSerial != 0 && GetObjectSerial(object) == keptSerial;
}
