#pragma once
// Lists of weak references to records: the corps of a clan, the duties and
// units a record follows.

#include <list>

#include "game/data/records/world_object.h"

namespace WeakRefList {

// Takes off the list every entry that resolves to the record the given
// reference resolves to (a stale reference resolves to none, so a stale
// reference takes every stale entry with it). When the reference is itself
// an entry of the list it goes last, so that it can be read all through
// the walk.
template <class T>
void RemoveTarget(std::list<WeakRef<T>>& list, const WeakRef<T>& ref) {
  T* const target = ref.Get();
  auto self = list.end();
  for (auto it = list.begin(); it != list.end();) {
    if (&*it == &ref) {
      self = it++;
    } else if (it->Get() == target) {
      it = list.erase(it);
    } else {
      ++it;
    }
  }
  if (self != list.end()) list.erase(self);
}

}  // namespace WeakRefList
