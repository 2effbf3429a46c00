#pragma once
// What a pooled list holds, in order, for the list tests.

#include <vector>

#include "game/base/shared_linked_list.h"

namespace list_test {

template <class P>
std::vector<P> Items(const vlib::ptr_list<P>& list) {
  std::vector<P> out;
  for (auto* n = list.begin(); n != nullptr; n = n->next) out.push_back(vlib::ptr_list<P>::value(n));
  return out;
}

// Empties the list, then appends the values.
template <class P>
void Fill(vlib::ptr_list<P>& list, const std::vector<P>& values) {
  list.clear();
  for (P p : values) list.push_back(p);
}

}  // namespace list_test
