#pragma once
// Pooled lists. Every element node and every list identity of a pool is
// taken once, at start-up, from an allocator; afterwards creating, filling,
// copying and destroying lists never allocates. A list is named by an
// identity record whose id indexes the pool's first-node, last-node and
// count arrays; a handle (ptr_list and friends) is two words: its slot
// table and the identity it owns.
//
// The main pool (pointer elements) is shared by every thread: every change
// to one of its lists runs between Lock and Unlock, while begin, empty and
// size read without the lock. The program's other global pools follow the
// same rule with locks of their own; private pools built without a lock are
// for one thread only.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "engine/system/engine_heap.h"
#include "game/base/small_utils.h"
#include "game/base/object_ref.h"

namespace win {
class CriticalSection;
}

namespace vlib {

// One list identity; id is its index in the table and never changes.
struct list_record {
  int32_t id = 0;
  list_record* next = nullptr;
  list_record* prev = nullptr;
};

// The identity records of a pool: a chain of free records and a doubly
// linked chain of the records in use, newest first.
class list_id_table {
 public:
  constexpr list_id_table() = default;

  // Takes count records from the allocator, all free, record i with id i.
  bool Build(int32_t count, engine::AllocatorInterface* allocator);
  // Gives the records back to their allocator; the table becomes empty.
  void Free();

  // A free record moved to the head of the in-use chain, or null when all
  // are taken.
  list_record* Alloc();
  // Moves a record in use back to the free chain.
  void Release(list_record* record);

  // The record of an id, null when the id is out of range.
  list_record* RecordOf(int32_t id) const {
    return (records_ != nullptr && id >= 0 && static_cast<uint64_t>(id) < capacity_) ? &records_[id] : nullptr;
  }
  uint64_t UsedCount() const { return usedCount_; }
  uint64_t Capacity() const { return capacity_; }
  const list_record* InUseHead() const { return inUseHead_; }
  const list_record* InUseTail() const { return inUseTail_; }

 private:
  engine::AllocatorInterface* allocator_ = nullptr;
  list_record* records_ = nullptr;
  list_record* inUseHead_ = nullptr;
  list_record* inUseTail_ = nullptr;
  list_record* freeHead_ = nullptr;
  uint64_t usedCount_ = 0;
  uint64_t capacity_ = 0;
};

namespace detail {
// Raw blocks for the pools, tagged like every request of the game's code.
void* PoolAlloc(engine::AllocatorInterface* allocator, uint64_t bytes);
void PoolFree(engine::AllocatorInterface* allocator, void* block);
// A critical section placed in memory of the allocator; null when it has
// no room.
win::CriticalSection* CreatePoolLock(engine::AllocatorInterface* allocator);
void DestroyPoolLock(engine::AllocatorInterface* allocator, win::CriticalSection* section);
void EnterPoolLock(win::CriticalSection* section);
void LeavePoolLock(win::CriticalSection* section);
}  // namespace detail

template <typename T>
class shared_linked_list {
 public:
  struct node {
    T value;
    node* next;
    node* prev;
  };
  using value_type = T;
  class iterator_type;

  constexpr shared_linked_list() = default;
  shared_linked_list(const shared_linked_list&) = delete;
  shared_linked_list& operator=(const shared_linked_list&) = delete;

  // Builds the pool (again: whatever it held before goes back to its old
  // allocator): nodeCount nodes chained free in array order with their
  // elements cleared, listCount empty lists and, when asked, the identity
  // table. On failure everything taken is given back and the pool stays
  // unbuilt.
  bool Build(uint64_t nodeCount, int32_t listCount, engine::AllocatorInterface* allocator, bool withIds);

  // Builds the pool with identities and turns its lock on; the main pool is
  // made this way. False when the pool or its lock cannot be made.
  bool Init(uint64_t nodeCount, int32_t listCount, engine::AllocatorInterface* allocator) {
    return Build(nodeCount, listCount, allocator, true) && EnableLock();
  }

  // Gives the pool its own critical section, taken from its allocator (kept
  // across rebuilds). False when there is no room: the pool stays unlocked.
  bool EnableLock() {
    if (lock_ == nullptr && allocator_ != nullptr) {
      lock_ = detail::CreatePoolLock(allocator_);
      lockAllocator_ = allocator_;
    }
    return lock_ != nullptr;
  }

  // Gives everything back to the allocator, the lock included.
  void Free() {
    ReleaseArrays();
    if (lock_ != nullptr) detail::DestroyPoolLock(lockAllocator_, lock_);
    lock_ = nullptr;
    lockAllocator_ = nullptr;
  }

  // Enters the pool's lock (nothing while it has none) and returns the pool.
  shared_linked_list& Lock() {
    if (lock_ != nullptr) detail::EnterPoolLock(lock_);
    return *this;
  }
  void Unlock() {
    if (lock_ != nullptr) detail::LeavePoolLock(lock_);
  }

  bool IsBuilt() const { return nodes_ != nullptr; }
  bool HasLock() const { return lock_ != nullptr; }

  // Identities; the caller empties a list before freeing its record.
  list_record* AllocListId() { return ids_.Alloc(); }
  void FreeListId(list_record* record) {
    if (record != nullptr) ids_.Release(record);
  }
  list_record* RecordOf(int32_t id) const { return ids_.RecordOf(id); }

  // Links a new node holding value at the tail (or the head) of list id.
  // Null when the id is out of range or no node is free.
  node* PushNode(const T& value, int32_t id, bool atTail) {
    if (!ValidId(id) || freeNodes_ == nullptr) return nullptr;
    node* n = TakeFreeNode(value);
    if (atTail) {
      n->prev = lastNode_[id];
      if (lastNode_[id] != nullptr) {
        lastNode_[id]->next = n;
      } else {
        firstNode_[id] = n;
      }
      lastNode_[id] = n;
    } else {
      n->next = firstNode_[id];
      if (firstNode_[id] != nullptr) {
        firstNode_[id]->prev = n;
      } else {
        lastNode_[id] = n;
      }
      firstNode_[id] = n;
    }
    ++counts_[id];
    return n;
  }

  // Links a new node holding value just before position (at the tail when
  // position is null). Null when no node is free.
  node* InsertBefore(node* position, const T& value, int32_t id) {
    if (position == nullptr) return PushNode(value, id, true);
    if (!ValidId(id) || freeNodes_ == nullptr) return nullptr;
    node* n = TakeFreeNode(value);
    n->next = position;
    n->prev = position->prev;
    if (position->prev != nullptr) {
      position->prev->next = n;
    } else {
      firstNode_[id] = n;
    }
    position->prev = n;
    ++counts_[id];
    return n;
  }

  // Unlinks node from list id and returns it to the free chain; the node
  // that followed it, or null.
  node* EraseNode(node* n, int32_t id) {
    if (n == nullptr || !ValidId(id)) return nullptr;
    if (n == lastNode_[id]) lastNode_[id] = n->prev;
    if (n == firstNode_[id]) firstNode_[id] = n->next;
    node* following = n->next;
    if (n->prev != nullptr) n->prev->next = n->next;
    if (n->next != nullptr) n->next->prev = n->prev;
    n->prev = nullptr;
    n->next = freeNodes_;
    freeNodes_ = n;
    --counts_[id];
    --nodesInUse_;
    return following;
  }

  // Empties list id in one step: its whole chain goes onto the free chain.
  void ClearList(int32_t id) {
    if (!ValidId(id) || firstNode_[id] == nullptr) return;
    lastNode_[id]->next = freeNodes_;
    freeNodes_ = firstNode_[id];
    firstNode_[id] = lastNode_[id] = nullptr;
    nodesInUse_ -= counts_[id];
    counts_[id] = 0;
  }

  // Erases every node of list id whose value equals value.
  void RemoveValue(const T& value, int32_t id) {
    if (!ValidId(id)) return;
    for (node* n = firstNode_[id]; n != nullptr;) {
      n = Equal(n->value, value) ? EraseNode(n, id) : n->next;
    }
  }

  // Orders list id in place: a value moves in front of another only when
  // before(value, other) holds, so equal values keep their order. A merge
  // sort over the list's own nodes: no node is taken or given back, the
  // count stays, and a long list costs n log n comparisons. Its result is
  // the one an insertion sort that moves each node back while
  // before(node, predecessor) holds gives, for a strict weak order and for
  // a "not after" test (before = !(b < a)), which keeps equal values in
  // reverse. The caller holds the lock.
  template <class Before>
  void SortList(int32_t id, Before before) {
    if (!ValidId(id) || firstNode_[id] == nullptr || firstNode_[id]->next == nullptr) return;
    node* list = firstNode_[id];
    // Bottom-up: runs of width 1, 2, 4 ... merged pairwise along next; a
    // node of the second run goes first only when it is before the first
    // run's node.
    for (uint64_t width = 1;; width *= 2) {
      node* p = list;
      node* tail = nullptr;
      list = nullptr;
      uint64_t merges = 0;
      while (p != nullptr) {
        ++merges;
        node* q = p;
        uint64_t pSize = 0;
        while (pSize < width && q != nullptr) {
          ++pSize;
          q = q->next;
        }
        uint64_t qSize = width;
        while (pSize > 0 || (qSize > 0 && q != nullptr)) {
          node* e;
          if (pSize == 0) {
            e = q, q = q->next, --qSize;
          } else if (qSize == 0 || q == nullptr) {
            e = p, p = p->next, --pSize;
          } else if (before(q->value, p->value)) {
            e = q, q = q->next, --qSize;
          } else {
            e = p, p = p->next, --pSize;
          }
          if (tail != nullptr) {
            tail->next = e;
          } else {
            list = e;
          }
          tail = e;
        }
        p = q;
      }
      tail->next = nullptr;
      if (merges <= 1) break;
    }
    node* prev = nullptr;
    for (node* n = list; n != nullptr; n = n->next) {
      n->prev = prev;
      prev = n;
    }
    firstNode_[id] = list;
    lastNode_[id] = prev;
  }

  // Links the nodes of list id again in the given order; order holds
  // exactly the list's nodes, each once (a sort that ordered them outside
  // the list hands them back this way). The caller holds the lock.
  void RelinkInOrder(int32_t id, node* const* order, uint64_t count) {
    if (!ValidId(id) || count != counts_[id]) return;
    node* prev = nullptr;
    for (uint64_t i = 0; i < count; ++i) {
      order[i]->prev = prev;
      if (prev != nullptr) prev->next = order[i];
      prev = order[i];
    }
    if (prev != nullptr) prev->next = nullptr;
    firstNode_[id] = count > 0 ? order[0] : nullptr;
    lastNode_[id] = prev;
  }

  // No lock needed for these reads.
  node* First(int32_t id) const { return ValidId(id) ? firstNode_[id] : nullptr; }
  node* Last(int32_t id) const { return ValidId(id) ? lastNode_[id] : nullptr; }
  uint64_t Count(int32_t id) const { return ValidId(id) ? counts_[id] : 0; }

  uint64_t NodesInUse() const { return nodesInUse_; }
  uint64_t NodeCapacity() const { return nodeCapacity_; }
  int32_t ListCapacity() const { return listCapacity_; }
  uint64_t UsedListIds() const { return ids_.UsedCount(); }
  uint64_t ListIdCapacity() const { return ids_.Capacity(); }
  const list_id_table& IdTable() const { return ids_; }
  engine::AllocatorInterface* Allocator() const { return allocator_; }
  // Head of the free chain and its length (a walk; for statistics).
  node* FreeNodes() const { return freeNodes_; }
  uint64_t FreeNodeCount() const {
    uint64_t n = 0;
    for (node* p = freeNodes_; p != nullptr; p = p->next) ++n;
    return n;
  }

  static bool Equal(const T& a, const T& b) { return a == b; }

 private:
  bool ValidId(int32_t id) const { return firstNode_ != nullptr && id >= 0 && id < listCapacity_; }

  node* TakeFreeNode(const T& value) {
    node* n = freeNodes_;
    freeNodes_ = n->next;
    n->next = n->prev = nullptr;
    n->value = value;
    ++nodesInUse_;
    return n;
  }

  void ReleaseArrays() {
    if (allocator_ != nullptr) {
      detail::PoolFree(allocator_, nodes_);
      detail::PoolFree(allocator_, firstNode_);
      detail::PoolFree(allocator_, lastNode_);
      detail::PoolFree(allocator_, counts_);
    }
    ids_.Free();
    allocator_ = nullptr;
    nodes_ = nullptr;
    firstNode_ = lastNode_ = nullptr;
    freeNodes_ = nullptr;
    counts_ = nullptr;
    nodesInUse_ = nodeCapacity_ = 0;
    listCapacity_ = 0;
  }

  engine::AllocatorInterface* allocator_ = nullptr;
  node* nodes_ = nullptr;
  node** firstNode_ = nullptr;
  node** lastNode_ = nullptr;
  node* freeNodes_ = nullptr;
  uint64_t* counts_ = nullptr;
  uint64_t nodesInUse_ = 0;
  uint64_t nodeCapacity_ = 0;
  int32_t listCapacity_ = 0;
  list_id_table ids_;
  win::CriticalSection* lock_ = nullptr;
  // The allocator the lock came from (a rebuild may change allocator_).
  engine::AllocatorInterface* lockAllocator_ = nullptr;
};

template <typename T>
bool shared_linked_list<T>::Build(uint64_t nodeCount, int32_t listCount, engine::AllocatorInterface* allocator,
                                  bool withIds) {
  ReleaseArrays();
  if (allocator == nullptr || listCount < 0 || nodeCount > UINT64_MAX / sizeof(node)) return false;
  allocator_ = allocator;
  nodes_ = static_cast<node*>(detail::PoolAlloc(allocator, nodeCount * sizeof(node)));
  if (nodes_ == nullptr) {
    ReleaseArrays();
    return false;
  }
  for (uint64_t i = 0; i < nodeCount; ++i) {
    node* n = ::new (static_cast<void*>(&nodes_[i])) node{T{}, nullptr, nullptr};
    n->next = i + 1 < nodeCount ? &nodes_[i + 1] : nullptr;
  }
  freeNodes_ = nodeCount > 0 ? nodes_ : nullptr;
  nodeCapacity_ = nodeCount;

  const uint64_t arrayBytes = static_cast<uint64_t>(listCount) * 8;
  firstNode_ = static_cast<node**>(detail::PoolAlloc(allocator, arrayBytes));
  lastNode_ = static_cast<node**>(detail::PoolAlloc(allocator, arrayBytes));
  counts_ = static_cast<uint64_t*>(detail::PoolAlloc(allocator, arrayBytes));
  if (firstNode_ == nullptr || lastNode_ == nullptr || counts_ == nullptr ||
      (withIds && !ids_.Build(listCount, allocator))) {
    ReleaseArrays();
    return false;
  }
  std::memset(firstNode_, 0, arrayBytes);
  std::memset(lastNode_, 0, arrayBytes);
  std::memset(counts_, 0, arrayBytes);
  listCapacity_ = listCount;
  return true;
}

// A filtered walk over a range of nodes whose elements are weak references
// (an `object` pointer and the `serial` kept with it): it stands only on
// elements whose reference is still valid and that the filter accepts.
template <typename T>
class shared_linked_list<T>::iterator_type {
 public:
  iterator_type(node* current, node* end) : current_(current), end_(end) {}
  virtual ~iterator_type() = default;
  virtual bool filter(const T& value) = 0;

  // One step, then on to the next element the walk yields.
  iterator_type& operator++() {
    if (current_ != end_ && current_ != nullptr) current_ = current_->next;
    SkipRejected();
    return *this;
  }

  // Moves on until the current element is live and accepted, or the end.
  void SkipRejected() {
    while (current_ != end_ && current_ != nullptr) {
      const T& value = current_->value;
      if (IsReferenceValid(value.object, value.serial) && filter(value)) return;
      current_ = current_->next;
    }
  }

  node* current() const { return current_; }
  node* end() const { return end_; }
  bool done() const { return current_ == end_ || current_ == nullptr; }

 protected:
  node* current_;
  node* end_;
};

// The handle of a list in the pool that PoolFn returns. It owns one identity
// (or none when the pool had none left or was not built, and then every
// operation on it is harmless) and takes the pool's lock itself.
template <typename T, shared_linked_list<T>& (*PoolFn)()>
class pooled_list {
 public:
  using pool_type = shared_linked_list<T>;
  using node = typename pool_type::node;

  pooled_list() {
    pool_type& pool = PoolFn().Lock();
    record_ = pool.AllocListId();
    pool.Unlock();
  }

  // A new identity holding the other list's values in order.
  pooled_list(const pooled_list& other) {
    pool_type& pool = PoolFn().Lock();
    record_ = pool.AllocListId();
    AppendRange(pool, other.begin(), nullptr);
    pool.Unlock();
  }

  pooled_list& operator=(const pooled_list& other) {
    if (this == &other) return *this;
    pool_type& pool = PoolFn().Lock();
    if (record_ == nullptr) record_ = pool.AllocListId();
    pool.Unlock();
    Assign(other.begin(), nullptr);
    return *this;
  }

  virtual ~pooled_list() { Release(); }

  // Empties the list and appends the values of [first, last), following next.
  void Assign(const node* first, const node* last) {
    if (record_ == nullptr) return;
    pool_type& pool = PoolFn().Lock();
    pool.ClearList(record_->id);
    AppendRange(pool, first, last);
    pool.Unlock();
  }
  void AssignFrom(const node* first, const node* last) { Assign(first, last); }

  // Empties the list, then appends value(it) for every it of [first, last)
  // of any container (an ordered set, a list of weak references ...).
  template <class It, class ValueOf>
  void AssignMapped(It first, It last, ValueOf valueOf) {
    if (record_ == nullptr) return;
    pool_type& pool = PoolFn().Lock();
    pool.ClearList(record_->id);
    for (; first != last; ++first) pool.PushNode(valueOf(first), record_->id, true);
    pool.Unlock();
  }

  // Inserts value(it) for every it of [first, last) in order before
  // position (null: at the tail); position then names the last node
  // inserted. Values that find no free node are skipped.
  template <class It, class ValueOf>
  void InsertMapped(node*& position, It first, It last, ValueOf valueOf) {
    if (record_ == nullptr) return;
    pool_type& pool = PoolFn().Lock();
    node* before = position;
    for (; first != last; ++first) {
      node* inserted = pool.InsertBefore(before, valueOf(first), record_->id);
      if (inserted != nullptr) position = inserted;
    }
    pool.Unlock();
  }

  // Orders the list in place (shared_linked_list::SortList), under the
  // pool's lock.
  template <class Before>
  void Sort(Before before) {
    if (record_ == nullptr) return;
    pool_type& pool = PoolFn().Lock();
    pool.SortList(record_->id, before);
    pool.Unlock();
  }

  // Inserts the values of [first, last) in order before position (at the
  // tail when position is null). Values that find no free node are skipped.
  void InsertRange(node* position, const node* first, const node* last) {
    if (record_ == nullptr) return;
    pool_type& pool = PoolFn().Lock();
    for (const node* n = first; n != last && n != nullptr; n = n->next) {
      pool.InsertBefore(position, n->value, record_->id);
    }
    pool.Unlock();
  }

  // Appends value; nothing when the pool has no free node.
  void push_back(const T& value) {
    if (record_ == nullptr) return;
    pool_type& pool = PoolFn().Lock();
    pool.PushNode(value, record_->id, true);
    pool.Unlock();
  }

  // Puts value at the head; nothing when the pool has no free node.
  void push_front(const T& value) {
    if (record_ == nullptr) return;
    pool_type& pool = PoolFn().Lock();
    pool.PushNode(value, record_->id, false);
    pool.Unlock();
  }

  // Removes every node whose value equals value.
  void remove(const T& value) {
    if (record_ == nullptr) return;
    pool_type& pool = PoolFn().Lock();
    pool.RemoveValue(value, record_->id);
    pool.Unlock();
  }

  // Empties the list; the identity stays.
  void clear() {
    if (record_ == nullptr) return;
    pool_type& pool = PoolFn().Lock();
    pool.ClearList(record_->id);
    pool.Unlock();
  }

  // Walk from begin along next to null. No lock.
  node* begin() const { return record_ != nullptr ? PoolFn().First(record_->id) : nullptr; }
  node* FirstNode() const { return begin(); }
  bool empty() const { return begin() == nullptr; }
  uint64_t size() const { return record_ != nullptr ? PoolFn().Count(record_->id) : 0; }

  // Empties the list and gives its identity back; the handle has no list.
  void Release() {
    if (record_ == nullptr) return;
    pool_type& pool = PoolFn();
    if (pool.IsBuilt()) {
      pool.Lock();
      pool.ClearList(record_->id);
      pool.FreeListId(record_);
      pool.Unlock();
    }
    record_ = nullptr;
  }

  bool HasList() const { return record_ != nullptr; }
  const list_record* Record() const { return record_; }

 protected:
  // Appends the values of [first, last) under the caller's lock; values
  // that find no free node are dropped.
  void AppendRange(pool_type& pool, const node* first, const node* last) {
    if (record_ == nullptr) return;
    for (const node* n = first; n != last && n != nullptr; n = n->next) {
      pool.PushNode(n->value, record_->id, true);
    }
  }

  list_record* record_ = nullptr;
};

// A list id kept in a saved record: the handle stores the id itself (-1 =
// none) and reaches its pool through pool().
template <typename T, shared_linked_list<T>& (*PoolFn)()>
class saved_list {
 public:
  using pool_type = shared_linked_list<T>;
  using node = typename pool_type::node;

  saved_list() = default;
  saved_list(const saved_list&) = delete;
  saved_list& operator=(const saved_list&) = delete;
  virtual ~saved_list() { Release(); }

  // Equal counts and equal values in order.
  virtual bool operator==(const saved_list& other) const {
    if (size() != other.size()) return false;
    const node* a = begin();
    const node* b = other.begin();
    for (; a != nullptr && b != nullptr; a = a->next, b = b->next) {
      if (!pool_type::Equal(a->value, b->value)) return false;
    }
    return a == nullptr && b == nullptr;
  }
  virtual bool operator!=(const saved_list& other) const { return !(*this == other); }
  virtual pool_type& pool() const { return PoolFn(); }

  int32_t id() const { return id_; }
  node* begin() const { return id_ >= 0 ? PoolFn().First(id_) : nullptr; }
  bool empty() const { return begin() == nullptr; }
  uint64_t size() const { return id_ >= 0 ? PoolFn().Count(id_) : 0; }

  // Replaces the list by a fresh, empty identity (-1 when none is free).
  void Renew() {
    Release();
    pool_type& p = PoolFn().Lock();
    list_record* record = p.AllocListId();
    id_ = record != nullptr ? record->id : -1;
    p.Unlock();
  }

  // Appends value, taking an identity first when the handle has none.
  void push_back(const T& value) {
    if (id_ < 0) Renew();
    if (id_ < 0) return;
    pool_type& p = PoolFn().Lock();
    p.PushNode(value, id_, true);
    p.Unlock();
  }

  // Empties the list and gives its identity back.
  void Release() {
    if (id_ < 0) return;
    pool_type& p = PoolFn();
    if (p.IsBuilt()) {
      p.Lock();
      p.ClearList(id_);
      p.FreeListId(p.RecordOf(id_));
      p.Unlock();
    }
    id_ = -1;
  }

 private:
  int32_t id_ = -1;
};

// ---- The program's global pools ----

// A fixed-size element whose meaning belongs to the pool's users; pools of
// such elements compare them byte by byte and clear them to zero.
template <size_t Bytes>
struct raw_element {
  alignas(8) unsigned char bytes[Bytes];
  friend bool operator==(const raw_element& a, const raw_element& b) {
    return std::memcmp(a.bytes, b.bytes, Bytes) == 0;
  }
};

constexpr int kGlobalListPools = 21;
// Element bytes of pools 1..21 (index 0 unused).
inline constexpr size_t kListPoolElementBytes[kGlobalListPools + 1] = {
    0, 8, 24, 8, 16, 16, 8, 8, 24, 16, 16, 32, 24, 16, 16, 8, 8, 8, 2816, 16376, 4088, 24,
};

// Pools 1 (the main pool) and 15 hold pointers and pool 2 object
// references; the others hold elements of their table size.
template <int Pool>
using list_pool_element =
    std::conditional_t<Pool == 1 || Pool == 15, const void*,
                       std::conditional_t<Pool == 2, ObjectRef, raw_element<kListPoolElementBytes[Pool]>>>;
template <int Pool>
using list_pool = shared_linked_list<list_pool_element<Pool>>;

template <int Pool>
inline constinit list_pool<Pool> global_list_pool{};

template <int Pool>
list_pool<Pool>& GetListPool() {
  static_assert(Pool >= 1 && Pool <= kGlobalListPools);
  return global_list_pool<Pool>;
}

// The main pool.
inline shared_linked_list<const void*>& MainListPool() { return global_list_pool<1>; }

// The list of pointers of the main pool: ptr_list<officer*> and so on.
template <typename P>
class ptr_list : public pooled_list<const void*, &MainListPool> {
  static_assert(std::is_pointer_v<P>);

 public:
  using pooled_list<const void*, &MainListPool>::pooled_list;
  static P value(const node* n) { return static_cast<P>(const_cast<void*>(n->value)); }

  // ---- Filling from other containers (under the pool's lock; a value
  // that finds no free node is skipped) ----
  // The live target of a weak reference ({object, serial}): the object
  // while it still carries the serial, else null.
  template <class Ref>
  static const void* LiveTarget(const Ref& ref) {
    return GetObjectSerial(ref.object) == ref.serial ? static_cast<const void*>(ref.object) : nullptr;
  }
  // Empties the list, then appends the live target (possibly null) of every
  // weak reference of the range, in order.
  template <class It>
  void AssignFromWeakRange(It first, It last) {
    this->AssignMapped(first, last, [](const It& it) { return LiveTarget(*it); });
  }
  // Empties the list, then appends every element of an ordered set range.
  template <class It>
  void AssignFromSetRange(It first, It last) {
    this->AssignMapped(first, last, [](const It& it) { return static_cast<const void*>(*it); });
  }
  // Insert before position (null: at the tail), in order; position then
  // names the last node inserted. From an array [values, end) ...
  void InsertArray(node*& position, P const* values, P const* end) {
    this->InsertMapped(position, values, end, [](P const* it) { return static_cast<const void*>(*it); });
  }
  // ... from the live targets of a weak-reference range ...
  template <class It>
  void InsertWeakRange(node*& position, It first, It last) {
    this->InsertMapped(position, first, last, [](const It& it) { return LiveTarget(*it); });
  }
  // ... and from what an iterator walk yields until begin reaches end (the
  // clan member walk, the two-level walk of records and their weak
  // references). Both iterators are used up.
  template <class It>
  void InsertClanMembers(node*& position, It begin, It end) {
    this->InsertMapped(position, begin, end, [](const It& it) { return static_cast<const void*>(*it); });
  }
  template <class It>
  void InsertNestedRange(node*& position, It begin, It end) {
    this->InsertMapped(position, begin, end, [](const It& it) { return static_cast<const void*>(*it); });
  }
  // Whether an element of the list is the value.
  bool contains(const void* value) const {
    for (const node* n = begin(); n != nullptr; n = n->next) {
      if (n->value == value) return true;
    }
    return false;
  }
};

// Lists of pool 15 (pointers) and pool 2 (object references).
template <typename P>
class obj_list : public pooled_list<const void*, &GetListPool<15>> {
  static_assert(std::is_pointer_v<P>);

 public:
  using pooled_list<const void*, &GetListPool<15>>::pooled_list;
  static P value(const node* n) { return static_cast<P>(const_cast<void*>(n->value)); }
};

using ref_list = pooled_list<list_pool_element<2>, &GetListPool<2>>;

static_assert(sizeof(ptr_list<int*>) == 2 * sizeof(void*), "a list handle is two words");

}  // namespace vlib
