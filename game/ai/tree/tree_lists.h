#pragma once
// The lists that tree variables hold. A list of clans, corps, castles,
// districts, armies or officers is a pointer list of the main list pool; a
// list of integers is an obj_list handle of the integer pool, each element
// one 32-bit integer.

#include <cstdint>

#include "game/base/shared_linked_list.h"

using TreePtrList = vlib::ptr_list<void*>;
using TreeIntList = vlib::obj_list<const void*>;

inline void AppendInt(TreeIntList& list, int32_t value) {
  list.push_back(reinterpret_cast<const void*>(static_cast<intptr_t>(value)));
}
inline int32_t IntOf(const TreeIntList::node* n) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(n->value)); }
