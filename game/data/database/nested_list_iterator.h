#pragma once
// A walk over two levels of lists at once: a standard list of weak
// references and, for each reference still alive, the pooled member list of
// the referenced record (the castles of every corps of a clan, say). A dead
// reference binds an empty member list and is stepped over, so the walk
// never reaches a record whose slot was handed out again. Nothing is
// allocated; the lists must not change while the walk is in use.

#include <cstdint>
#include <list>

#include "game/base/shared_linked_list.h"
#include "game/data/records/gundan.h"
#include "game/data/records/world_object.h"

template <class T, class P, vlib::ptr_list<P> T::*Members>
class NestedListIterator {
 public:
  using outer_iterator = typename std::list<WeakRef<T>>::const_iterator;
  using node = typename vlib::ptr_list<P>::node;

  // Positioned on the first member of the first live record from outer on.
  NestedListIterator(outer_iterator outer, outer_iterator end) : outer_(outer), end_(end) { Rebind(); }
  // The walk over a whole list of references.
  static NestedListIterator Begin(const std::list<WeakRef<T>>& list) { return {list.begin(), list.end()}; }
  static NestedListIterator End(const std::list<WeakRef<T>>& list) { return {list.end(), list.end()}; }

  bool AtEnd() const { return outer_ == end_; }
  // The current member; only while not at the end.
  P operator*() const { return vlib::ptr_list<P>::value(inner_); }
  // The record whose member list is walked now (null at the end).
  T* Outer() const { return AtEnd() ? nullptr : outer_->Get(); }

  // The inner list of the current reference: empty when it is dead.
  void Bind() {
    const T* record = outer_->Get();
    inner_ = record != nullptr ? (record->*Members).begin() : nullptr;
  }
  // From the current reference on, the first whose inner list is not empty.
  void Rebind() {
    for (; outer_ != end_; ++outer_) {
      Bind();
      if (inner_ != nullptr) return;
    }
    inner_ = nullptr;
  }
  // The next reference, bound again; nothing at the end.
  void Advance() {
    if (outer_ == end_) return;
    ++outer_;
    Rebind();
  }

  NestedListIterator& operator++() {
    if (inner_ != nullptr) inner_ = inner_->next;
    if (inner_ == nullptr) Advance();
    return *this;
  }
  bool operator==(const NestedListIterator& other) const {
    return outer_ == other.outer_ && inner_ == other.inner_;
  }

  // The steps from this position to other; the steps to the end when other
  // is not ahead of this one.
  int32_t Distance(const NestedListIterator& other) const {
    int32_t steps = 0;
    for (NestedListIterator at = *this; !(at == other) && !at.AtEnd(); ++at) ++steps;
    return steps;
  }

 private:
  outer_iterator outer_;
  outer_iterator end_;
  node* inner_ = nullptr;
};

// The castles of every live corps of a clan's corps list, corps by corps.
using CorpsCastlesIterator = NestedListIterator<gundan, castle*, &gundan::castle_list>;
