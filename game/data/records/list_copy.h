#pragma once
// A snapshot of a pooled list, for walks that change the list they read.

#include <vector>

#include "game/base/shared_linked_list.h"

template <class T>
std::vector<T*> CopyOf(const vlib::ptr_list<T*>& list) {
  std::vector<T*> out;
  for (auto* n = list.begin(); n != nullptr; n = n->next) out.push_back(vlib::ptr_list<T*>::value(n));
  return out;
}
