#pragma once
// Walks over the officer lists that hang off other records, as one
// sequence: a clan's officers (its live corps, their castles, each
// castle's staff list), the objects placed at a base, the live elements of
// an object set. Each walk skips what it is not to yield. The lists must
// not change while a walk is in use; nothing is allocated.

#include <cstdint>
#include <list>

#include "game/base/shared_linked_list.h"
#include "game/data/records/world_object.h"

class bushou;
class castle;
class daimyou;
class gundan;
class ninmu;
class unit;

// The element test of the officer walks: a valid officer who is not a
// district head officer, of a valid clan, and at the given castle when one
// is given.
bool IsListedOfficer(const bushou* officer, const castle* filter);

class ObjectListIterator {
 public:
  using node = vlib::shared_linked_list<const void*>::node;
  using CorpsPosition = std::list<WeakRef<gundan>>::const_iterator;

  // An iterator at its end.
  ObjectListIterator() = default;
  // The officers of staff list `slot` of every castle of every live corps
  // of [first, end), corps by corps and castle by castle, that pass the
  // element test (with the castle filter); value is kept for the walk's
  // owner.
  ObjectListIterator(CorpsPosition first, CorpsPosition end, int32_t slot, const castle* filter, int32_t value);
  // The non-null objects of up to two lists, in order (the placement
  // lists of a base).
  ObjectListIterator(const node* first, const node* second, int32_t value);

  bool AtEnd() const { return current_ == nullptr; }
  const void* Value() const { return current_ != nullptr ? current_->value : nullptr; }
  bushou* operator*() const { return static_cast<bushou*>(const_cast<void*>(Value())); }
  // To the next object the walk yields, or the end.
  ObjectListIterator& operator++();

  // The end value of the walk this iterator belongs to.
  static ObjectListIterator EndOf(const ObjectListIterator& it);
  // Both at their end, or on the same node (a node lies in one list only).
  friend bool operator==(const ObjectListIterator& a, const ObjectListIterator& b) {
    return a.current_ == b.current_;
  }
  friend bool operator!=(const ObjectListIterator& a, const ObjectListIterator& b) { return !(a == b); }

  // An object the walk skips (null: none), and the kept value.
  void SetExcluded(const void* object) { excluded_ = object; }
  int32_t GetValue() const { return value_; }

 private:
  // From an exhausted list on to the first node of the next list that has
  // one, or the end.
  void StepRange();
  // On from the current node until it holds an object the walk yields.
  void Settle();
  bool Accepts(const void* object) const;

  const node* current_ = nullptr;
  // The castle whose list is walked, and the rest of its corps' castles.
  const node* castle_ = nullptr;
  // The corps walked, and the end of the corps range.
  CorpsPosition corps_{};
  CorpsPosition corpsEnd_{};
  bool overCorps_ = false;
  // The given lists of a placement walk and the one walked (2: done).
  const node* lists_[2] = {nullptr, nullptr};
  int32_t listPos_ = 0;
  int32_t slot_ = 0;
  const void* excluded_ = nullptr;
  const castle* filter_ = nullptr;
  int32_t value_ = 0;
};

// Every officer of every live corps of a clan (the castle filter: only the
// officers at that castle).
struct ClanMemberList {
  static ObjectListIterator begin(const daimyou* clan, const castle* filter = nullptr);
  static ObjectListIterator end(const daimyou* clan);
};

// The objects placed at a base in slot 0 or 1 (staff and unattached
// officers); slot 0 of a castle that is its owner's home castle also
// covers the clan's own list.
struct BasePlacementList {
  static ObjectListIterator begin(const castle* base, int32_t slot);
  static ObjectListIterator end() { return ObjectListIterator(); }
};

// The clans of a pooled list and, for each, its members: the inner walk of
// one clan after another.
class NestedObjectIterator {
 public:
  NestedObjectIterator() = default;
  NestedObjectIterator(const ObjectListIterator::node* first, int32_t value);

  bool AtEnd() const { return outer_ == nullptr; }
  bushou* operator*() const { return *inner_; }
  NestedObjectIterator& operator++();
  friend bool operator==(const NestedObjectIterator& a, const NestedObjectIterator& b) {
    return a.outer_ == b.outer_ && a.inner_ == b.inner_;
  }
  friend bool operator!=(const NestedObjectIterator& a, const NestedObjectIterator& b) { return !(a == b); }

 private:
  // From the current outer node on, the first clan that has a member.
  void Rebind();

  const ObjectListIterator::node* outer_ = nullptr;
  ObjectListIterator inner_;
  int32_t value_ = 0;
};

// The members of a pooled list of clans, as a new list.
vlib::ptr_list<bushou*> MakeListFrom(NestedObjectIterator begin, NestedObjectIterator end);

// The live elements of an object set (a list of weak references), skipping
// the one equal to the filter.
template <class T>
class ObjectSet {
 public:
  using Position = typename std::list<WeakRef<T>>::const_iterator;
  class iterator {
   public:
    iterator(Position at, Position end, const T* filter) : at_(at), end_(end), filter_(filter) { Skip(); }
    T* operator*() const { return at_->Get(); }
    iterator& operator++() {
      ++at_;
      Skip();
      return *this;
    }
    bool operator==(const iterator& other) const { return at_ == other.at_; }
    bool operator!=(const iterator& other) const { return at_ != other.at_; }

   private:
    void Skip() {
      while (at_ != end_ && (at_->Get() == nullptr || at_->Get() == filter_)) ++at_;
    }
    Position at_;
    Position end_;
    const T* filter_;
  };
  static iterator begin(const std::list<WeakRef<T>>& set, const T* filter = nullptr) {
    return iterator(set.begin(), set.end(), filter);
  }
  static iterator end(const std::list<WeakRef<T>>& set) { return iterator(set.end(), set.end(), nullptr); }
};

// ---- Weak-reference getters the walks and their users share ----
// The duty of a duty reference while it is alive, else null.
ninmu* GetLiveDuty(const WeakRef<ninmu>& ref);
// The corps reference is alive.
bool IsCorpsRefAlive(const WeakRef<gundan>& ref);
// The unit of the unit reference a record holds, while it is alive.
unit* GetHeldUnit(const WeakRef<unit>* held);

// The empty value of an index slot: no pointer, index -1.
struct IndexPair {
  void* pointer = nullptr;
  int32_t index = -1;
};

// The list slot of a reference kind: castles 0, units 1, duties 2, clans
// 3; -1 for any other kind.
inline int32_t KindToSlotIndex(int32_t kind) { return kind >= 2 && kind <= 5 ? kind - 2 : -1; }
