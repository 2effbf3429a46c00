#include "game/base/shared_linked_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "tests/support/insertion_sort.h"

namespace {

using engine::EngineHeapPool;

// An engine pool over a region of its own: the allocator of the lists.
class Heap {
 public:
  explicit Heap(uint64_t bytes) : region_(new char[bytes + 16]) {
    char* base = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(region_.get()) + 15) & ~uintptr_t{15});
    pool_.Init(base, bytes, 4, 4, 16);
  }
  EngineHeapPool& pool() { return pool_; }

 private:
  std::unique_ptr<char[]> region_;
  EngineHeapPool pool_;
};

// ---- A small private pool: exhaustion with a handful of nodes ----

using IntPool = vlib::shared_linked_list<int64_t>;
IntPool& SmallPool() {
  static IntPool pool;
  return pool;
}
using small_list = vlib::pooled_list<int64_t, &SmallPool>;

constexpr uint64_t kSmallNodes = 8;
constexpr int32_t kSmallLists = 4;

class SmallPoolTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SmallPool().Build(kSmallNodes, kSmallLists, &heap_.pool(), true)); }
  void TearDown() override {
    SmallPool().Free();
    EXPECT_EQ(heap_.pool().UsedBytes(), 0u);
  }

  static std::vector<int64_t> Values(const small_list& list) {
    std::vector<int64_t> out;
    for (auto* n = list.begin(); n != nullptr; n = n->next) out.push_back(n->value);
    return out;
  }
  static void Fill(small_list& list, std::initializer_list<int64_t> values) {
    for (int64_t v : values) list.push_back(v);
  }
  // Walks the list both ways and checks the ends and the count.
  static void ExpectConsistent(const small_list& list) {
    IntPool& pool = SmallPool();
    if (!list.HasList()) return;
    int32_t id = list.Record()->id;
    uint64_t n = 0;
    const IntPool::node* last = nullptr;
    for (auto* p = pool.First(id); p != nullptr; p = p->next) {
      EXPECT_EQ(p->prev, last);
      last = p;
      ++n;
    }
    EXPECT_EQ(pool.Last(id), last);
    EXPECT_EQ(pool.Count(id), n);
  }

  Heap heap_{64 * 1024};
};

TEST_F(SmallPoolTest, BuildChainsEveryNodeFreeAndNamesEachIdentity) {
  IntPool& pool = SmallPool();
  EXPECT_TRUE(pool.IsBuilt());
  EXPECT_FALSE(pool.HasLock());
  EXPECT_EQ(pool.NodeCapacity(), kSmallNodes);
  EXPECT_EQ(pool.ListCapacity(), kSmallLists);
  EXPECT_EQ(pool.NodesInUse(), 0u);
  EXPECT_EQ(pool.FreeNodeCount(), kSmallNodes);
  // Free nodes are chained in array order with their elements cleared.
  const IntPool::node* n = pool.FreeNodes();
  for (uint64_t i = 0; i + 1 < kSmallNodes; ++i) {
    EXPECT_EQ(n->next, n + 1);
    EXPECT_EQ(n->value, 0);
    n = n->next;
  }
  EXPECT_EQ(n->next, nullptr);
  for (int32_t i = 0; i < kSmallLists; ++i) EXPECT_EQ(pool.RecordOf(i)->id, i);
  EXPECT_EQ(pool.RecordOf(kSmallLists), nullptr);
  EXPECT_EQ(pool.RecordOf(-1), nullptr);
}

TEST_F(SmallPoolTest, RebuildGivesTheOldArraysBack) {
  uint64_t used = heap_.pool().UsedBytes();
  ASSERT_TRUE(SmallPool().Build(kSmallNodes, kSmallLists, &heap_.pool(), true));
  EXPECT_EQ(heap_.pool().UsedBytes(), used);
}

TEST(ListPoolBuildTest, FailedBuildGivesEverythingBackAndLeavesThePoolUnbuilt) {
  // Room for the nodes but not for the identity records.
  Heap heap(4096);
  IntPool pool;
  EXPECT_FALSE(pool.Build(16, 80, &heap.pool(), true));
  EXPECT_FALSE(pool.IsBuilt());
  EXPECT_EQ(pool.NodeCapacity(), 0u);
  EXPECT_EQ(pool.ListCapacity(), 0);
  EXPECT_EQ(pool.AllocListId(), nullptr);
  EXPECT_EQ(pool.PushNode(1, 0, true), nullptr);
  EXPECT_EQ(heap.pool().UsedBytes(), 0u);
  EXPECT_FALSE(pool.Build(1, 1, nullptr, true));
  // Without identities the same sizes fit.
  EXPECT_TRUE(pool.Build(16, 80, &heap.pool(), false));
  EXPECT_EQ(pool.AllocListId(), nullptr);
  EXPECT_NE(pool.PushNode(1, 79, true), nullptr);
  EXPECT_EQ(pool.PushNode(1, 80, true), nullptr);
  pool.Free();
  EXPECT_EQ(heap.pool().UsedBytes(), 0u);
}

TEST_F(SmallPoolTest, IdentitiesChainNewestFirstAndFreeFromAnyPlace) {
  IntPool& pool = SmallPool();
  vlib::list_record* a = pool.AllocListId();
  vlib::list_record* b = pool.AllocListId();
  vlib::list_record* c = pool.AllocListId();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(pool.IdTable().InUseHead(), c);
  EXPECT_EQ(pool.IdTable().InUseTail(), a);
  pool.FreeListId(b);  // from the middle
  EXPECT_EQ(c->next, a);
  EXPECT_EQ(a->prev, c);
  pool.FreeListId(a);  // the tail
  EXPECT_EQ(pool.IdTable().InUseTail(), c);
  pool.FreeListId(c);  // the last one
  EXPECT_EQ(pool.IdTable().InUseHead(), nullptr);
  EXPECT_EQ(pool.IdTable().InUseTail(), nullptr);
  EXPECT_EQ(pool.UsedListIds(), 0u);
  // Freed records are handed out again, the last freed first.
  EXPECT_EQ(pool.AllocListId(), c);
}

TEST_F(SmallPoolTest, PushEraseAndInsertKeepBothDirectionsLinked) {
  small_list list;
  Fill(list, {2, 3});
  SmallPool().PushNode(1, list.Record()->id, false);  // at the head
  EXPECT_EQ(Values(list), (std::vector<int64_t>{1, 2, 3}));
  ExpectConsistent(list);

  IntPool& pool = SmallPool();
  int32_t id = list.Record()->id;
  // Erasing the first, then the last node moves the ends.
  EXPECT_EQ(pool.EraseNode(pool.First(id), id)->value, 2);
  EXPECT_EQ(pool.EraseNode(pool.Last(id), id), nullptr);
  EXPECT_EQ(Values(list), (std::vector<int64_t>{2}));
  ExpectConsistent(list);
  EXPECT_EQ(pool.NodesInUse(), 1u);
  EXPECT_EQ(pool.EraseNode(pool.First(id), kSmallLists), nullptr);  // bad id: nothing
  EXPECT_EQ(list.size(), 1u);
}

TEST_F(SmallPoolTest, ClearSplicesTheWholeChainOntoTheFreeChainInOneStep) {
  small_list list;
  Fill(list, {1, 2, 3});
  IntPool& pool = SmallPool();
  int32_t id = list.Record()->id;
  IntPool::node* first = pool.First(id);
  IntPool::node* last = pool.Last(id);
  IntPool::node* oldFree = pool.FreeNodes();

  list.clear();
  EXPECT_EQ(pool.FreeNodes(), first);
  EXPECT_EQ(last->next, oldFree);
  EXPECT_EQ(pool.NodesInUse(), 0u);
  EXPECT_EQ(pool.FreeNodeCount(), kSmallNodes);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.size(), 0u);
  EXPECT_TRUE(list.HasList());  // the identity stays

  // Clearing an empty list changes nothing.
  IntPool::node* freeHead = pool.FreeNodes();
  list.clear();
  EXPECT_EQ(pool.FreeNodes(), freeHead);
  EXPECT_EQ(pool.FreeNodeCount(), kSmallNodes);
}

TEST_F(SmallPoolTest, WithEveryNodeInUsePushBackAddsNothing) {
  small_list a;
  small_list b;
  for (uint64_t i = 0; i < kSmallNodes; ++i) a.push_back(static_cast<int64_t>(i));
  EXPECT_EQ(SmallPool().NodesInUse(), kSmallNodes);
  a.push_back(99);
  b.push_back(99);
  EXPECT_EQ(a.size(), kSmallNodes);
  EXPECT_TRUE(b.empty());
  ExpectConsistent(a);
  // A copy gets an identity but finds no node: its values are dropped.
  small_list c(a);
  EXPECT_TRUE(c.HasList());
  EXPECT_EQ(c.size(), 0u);
  // Freed nodes serve again.
  a.remove(0);
  b.push_back(99);
  EXPECT_EQ(b.size(), 1u);
}

TEST_F(SmallPoolTest, HandleWithoutIdentityIsHarmless) {
  std::vector<std::unique_ptr<small_list>> all;
  for (int32_t i = 0; i < kSmallLists; ++i) all.push_back(std::make_unique<small_list>());
  all[0]->push_back(7);
  EXPECT_EQ(SmallPool().UsedListIds(), static_cast<uint64_t>(kSmallLists));

  small_list none;
  EXPECT_FALSE(none.HasList());
  none.push_back(1);
  none.remove(1);
  none.clear();
  none.InsertRange(nullptr, all[0]->begin(), nullptr);
  none.Assign(all[0]->begin(), nullptr);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.size(), 0u);
  EXPECT_EQ(none.begin(), nullptr);
  EXPECT_EQ(SmallPool().NodesInUse(), 1u);

  // Assignment to a handle without a list takes one once one is free.
  all[1].reset();
  none = *all[0];
  EXPECT_TRUE(none.HasList());
  EXPECT_EQ(Values(none), (std::vector<int64_t>{7}));
}

TEST_F(SmallPoolTest, CopyIsASecondIdentityWithTheSameValues) {
  small_list a;
  Fill(a, {4, 5, 6});
  {
    small_list copy(a);
    EXPECT_NE(copy.Record(), a.Record());
    EXPECT_EQ(Values(copy), Values(a));
    copy.push_back(7);
    EXPECT_EQ(a.size(), 3u);
  }
  EXPECT_EQ(Values(a), (std::vector<int64_t>{4, 5, 6}));
  EXPECT_EQ(SmallPool().UsedListIds(), 1u);
  EXPECT_EQ(SmallPool().NodesInUse(), 3u);

  small_list b;
  Fill(b, {9});
  b = a;
  EXPECT_EQ(Values(b), (std::vector<int64_t>{4, 5, 6}));
  b = b;  // assigning a list to itself keeps its values
  EXPECT_EQ(Values(b), (std::vector<int64_t>{4, 5, 6}));
  ExpectConsistent(b);
}

TEST_F(SmallPoolTest, RemoveTakesEveryEqualValueAndKeepsTheOrder) {
  small_list list;
  Fill(list, {3, 1, 3, 2, 3});
  list.remove(3);
  EXPECT_EQ(Values(list), (std::vector<int64_t>{1, 2}));
  ExpectConsistent(list);
  EXPECT_EQ(SmallPool().NodesInUse(), 2u);
  EXPECT_EQ(SmallPool().FreeNodeCount(), kSmallNodes - 2);
  list.remove(8);
  EXPECT_EQ(list.size(), 2u);
}

TEST_F(SmallPoolTest, InsertRangeKeepsTheOrderOfTheRange) {
  small_list source;
  Fill(source, {7, 8});
  struct Case {
    int position;  // index of the node to insert before; -1 = the tail
    std::vector<int64_t> expected;
  };
  const Case cases[] = {
      {0, {7, 8, 1, 2, 3}},
      {1, {1, 7, 8, 2, 3}},
      {2, {1, 2, 7, 8, 3}},
      {-1, {1, 2, 3, 7, 8}},
  };
  for (const Case& c : cases) {
    small_list list;
    Fill(list, {1, 2, 3});
    small_list::node* position = nullptr;
    if (c.position >= 0) {
      position = list.begin();
      for (int i = 0; i < c.position; ++i) position = position->next;
    }
    list.InsertRange(position, source.begin(), nullptr);
    EXPECT_EQ(Values(list), c.expected) << "before node " << c.position;
    ExpectConsistent(list);
  }
  // Only up to (not including) last.
  small_list list;
  Fill(list, {1});
  list.InsertRange(list.begin(), source.begin(), source.begin()->next);
  EXPECT_EQ(Values(list), (std::vector<int64_t>{7, 1}));
}

TEST_F(SmallPoolTest, AssignReplacesTheValuesWithARange) {
  small_list source;
  Fill(source, {1, 2, 3});
  small_list list;
  Fill(list, {9, 9});
  list.Assign(source.begin()->next, nullptr);
  EXPECT_EQ(Values(list), (std::vector<int64_t>{2, 3}));
  list.AssignFrom(source.begin(), source.begin()->next->next);
  EXPECT_EQ(Values(list), (std::vector<int64_t>{1, 2}));
  ExpectConsistent(list);
  EXPECT_EQ(SmallPool().NodesInUse(), 5u);
}

TEST_F(SmallPoolTest, ReleaseGivesNodesAndIdentityBack) {
  small_list list;
  Fill(list, {1, 2});
  list.Release();
  EXPECT_FALSE(list.HasList());
  EXPECT_EQ(SmallPool().NodesInUse(), 0u);
  EXPECT_EQ(SmallPool().UsedListIds(), 0u);
  list.Release();  // twice: nothing
}

// ---- Sorting: the merge sort gives the stable insertion sort's order ----

IntPool& SortPool() {
  static IntPool pool;
  return pool;
}
using sort_list = vlib::pooled_list<int64_t, &SortPool>;

using sort_test::InsertionSorted;

TEST(ListSortTest, MergeSortGivesTheInsertionSortOrderOnInputsWithManyTies) {
  Heap heap(1 << 20);
  ASSERT_TRUE(SortPool().Build(4096, 4, &heap.pool(), true));
  // A value is key * 10,000 + its first position: the orders compare keys
  // only, so every tie shows whether it kept (or reversed) its order.
  auto key = [](int64_t v) { return v / 10000; };
  using Order = std::function<bool(int64_t, int64_t)>;
  const std::pair<const char*, Order> orders[] = {
      {"lower key", [&](int64_t a, int64_t b) { return key(a) < key(b); }},
      {"higher key", [&](int64_t a, int64_t b) { return key(a) > key(b); }},
      {"not after (ties reversed)", [&](int64_t a, int64_t b) { return key(a) <= key(b); }},
      {"not before", [&](int64_t a, int64_t b) { return key(a) >= key(b); }},
      {"odd keys first, then lower key", [&](int64_t a, int64_t b) {
         if (key(a) % 2 != key(b) % 2) return key(a) % 2 == 1;
         return key(a) < key(b);
       }},
      {"zero last, else lower", [&](int64_t a, int64_t b) { return key(a) != 0 && (key(b) == 0 || key(a) < key(b)); }},
  };
  std::mt19937 random(118);
  struct Input {
    int length;
    int keys;  // keys drawn from 0 .. keys - 1
  };
  const Input inputs[] = {{0, 1}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {7, 3}, {16, 2}, {31, 4},
                          {64, 3}, {100, 10}, {257, 5}, {1000, 7}, {1000, 1000}, {3000, 4}};
  for (const Input& in : inputs) {
    for (int shape = 0; shape < 3; ++shape) {  // random, ascending, descending keys
      std::vector<int64_t> values;
      for (int i = 0; i < in.length; ++i) {
        int64_t k = static_cast<int64_t>(random() % static_cast<uint32_t>(in.keys));
        if (shape == 1) k = static_cast<int64_t>(i) * in.keys / std::max(in.length, 1);
        if (shape == 2) k = static_cast<int64_t>(in.length - i) * in.keys / std::max(in.length, 1);
        values.push_back(k * 10000 + i);
      }
      for (const auto& [name, before] : orders) {
        sort_list list;
        for (int64_t v : values) list.push_back(v);
        const uint64_t inUse = SortPool().NodesInUse();
        list.Sort(before);
        std::vector<int64_t> sorted;
        const IntPool::node* last = nullptr;
        for (auto* n = list.begin(); n != nullptr; n = n->next) {
          EXPECT_EQ(n->prev, last);
          last = n;
          sorted.push_back(n->value);
        }
        EXPECT_EQ(SortPool().Last(list.Record()->id), last);
        EXPECT_EQ(list.size(), values.size());
        EXPECT_EQ(SortPool().NodesInUse(), inUse);
        EXPECT_EQ(sorted, InsertionSorted(values, before))
            << name << ", " << in.length << " values of " << in.keys << " keys, shape " << shape;
      }
    }
  }
  SortPool().Free();
}

// A pool that is never built: handles made before start-up.
IntPool& UnbuiltPool() {
  static IntPool pool;
  return pool;
}

TEST(ListBeforeBuildTest, HandlesHaveNoListAndReadEmpty) {
  vlib::pooled_list<int64_t, &UnbuiltPool> list;
  EXPECT_FALSE(list.HasList());
  list.push_back(1);
  EXPECT_EQ(list.begin(), nullptr);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.size(), 0u);
  EXPECT_FALSE(UnbuiltPool().IsBuilt());
}

// ---- The iterator over weak references ----

struct Obj {
  uint32_t serial;
  int kind;
};

struct WeakRef {
  Obj* object;
  uint32_t serial;
  bool operator==(const WeakRef&) const = default;
};

using RefPool = vlib::shared_linked_list<WeakRef>;

class KindFilter : public RefPool::iterator_type {
 public:
  KindFilter(RefPool::node* first, RefPool::node* end, int kind) : iterator_type(first, end), kind_(kind) {}
  bool filter(const WeakRef& r) override {
    ++calls;
    return r.object->kind == kind_;
  }
  int calls = 0;

 private:
  int kind_;
};

TEST(ListIteratorTest, WalkYieldsOnlyLiveAcceptedElementsUpToTheEnd) {
  Heap heap(16 * 1024);
  RefPool pool;
  ASSERT_TRUE(pool.Build(16, 1, &heap.pool(), false));
  Obj objs[6] = {{5, 1}, {6, 1}, {7, 2}, {8, 1}, {9, 1}, {10, 1}};
  pool.PushNode({&objs[0], 5}, 0, true);   // live, kind 1
  pool.PushNode({&objs[1], 0}, 0, true);   // kept serial 0: dead
  pool.PushNode({&objs[2], 7}, 0, true);   // live, rejected
  pool.PushNode({nullptr, 3}, 0, true);    // null object: dead
  pool.PushNode({&objs[3], 99}, 0, true);  // slot reused: dead
  pool.PushNode({&objs[4], 9}, 0, true);   // live, kind 1
  pool.PushNode({&objs[5], 10}, 0, true);  // live, but at the end

  RefPool::node* end = pool.Last(0);
  KindFilter it(pool.First(0), end, 1);
  it.SkipRejected();
  ASSERT_FALSE(it.done());
  EXPECT_EQ(it.current()->value.object, &objs[0]);
  ++it;
  ASSERT_FALSE(it.done());
  EXPECT_EQ(it.current()->value.object, &objs[4]);
  // Dead elements never reach the filter.
  EXPECT_EQ(it.calls, 3);
  ++it;
  EXPECT_TRUE(it.done());
  EXPECT_EQ(it.current(), end);
  ++it;  // at the end: stays
  EXPECT_EQ(it.current(), end);

  // An object whose slot was reused drops out of later walks.
  objs[0].serial = 11;
  KindFilter again(pool.First(0), nullptr, 1);
  again.SkipRejected();
  EXPECT_EQ(again.current()->value.object, &objs[4]);
  ++again;
  EXPECT_EQ(again.current()->value.object, &objs[5]);
  ++again;
  EXPECT_TRUE(again.done());
  pool.Free();
}

// ---- Saved lists ----

IntPool& SavedPool() {
  static IntPool pool;
  return pool;
}
using int_saved_list = vlib::saved_list<int64_t, &SavedPool>;

TEST(SavedListTest, IdentityEqualityAndRelease) {
  Heap heap(16 * 1024);
  ASSERT_TRUE(SavedPool().Build(8, 3, &heap.pool(), true));
  {
    int_saved_list a;
    int_saved_list b;
    EXPECT_EQ(a.id(), -1);
    EXPECT_TRUE(a == b);  // both empty
    a.push_back(1);       // takes an identity
    EXPECT_GE(a.id(), 0);
    EXPECT_TRUE(a != b);
    b.push_back(1);
    EXPECT_TRUE(a == b);
    b.push_back(2);
    a.push_back(3);
    EXPECT_FALSE(a == b);  // same count, different values
    EXPECT_EQ(&a.pool(), &SavedPool());

    a.Renew();
    EXPECT_NE(a.id(), -1);
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(SavedPool().NodesInUse(), 2u);

    int_saved_list c;
    c.Renew();  // all three identities now in use
    int_saved_list d;
    d.push_back(5);
    EXPECT_EQ(d.id(), -1);
    EXPECT_EQ(d.size(), 0u);
  }
  EXPECT_EQ(SavedPool().UsedListIds(), 0u);
  EXPECT_EQ(SavedPool().NodesInUse(), 0u);
  SavedPool().Free();
  EXPECT_EQ(heap.pool().UsedBytes(), 0u);
}

// ---- The main pool at its full size ----

constexpr uint64_t kMainNodes = 107'520;
constexpr int32_t kMainLists = 262'144;

class MainPoolTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(vlib::MainListPool().Init(kMainNodes, kMainLists, &heap_.pool())); }
  void TearDown() override {
    EXPECT_EQ(vlib::MainListPool().NodesInUse(), 0u);
    EXPECT_EQ(vlib::MainListPool().UsedListIds(), 0u);
    vlib::MainListPool().Free();
  }
  Heap heap_{20 * 1024 * 1024};
};

struct Officer {
  int n;
};

TEST_F(MainPoolTest, BuiltWithItsLockAndTypedValues) {
  EXPECT_TRUE(vlib::MainListPool().HasLock());
  EXPECT_EQ(vlib::MainListPool().NodeCapacity(), kMainNodes);
  EXPECT_EQ(vlib::MainListPool().ListIdCapacity(), static_cast<uint64_t>(kMainLists));
  Officer a{1}, b{2};
  vlib::ptr_list<Officer*> list;
  list.push_back(&a);
  list.push_back(&b);
  vlib::ptr_list<Officer*> copy = list;
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(vlib::ptr_list<Officer*>::value(copy.begin())->n, 1);
  EXPECT_EQ(vlib::ptr_list<Officer*>::value(copy.begin()->next), &b);
  copy.remove(&a);
  EXPECT_EQ(copy.size(), 1u);
  EXPECT_EQ(list.size(), 2u);
}

TEST_F(MainPoolTest, NodeExhaustionAtFullSize) {
  static int values[2];
  vlib::ptr_list<int*> list;
  for (uint64_t i = 0; i < kMainNodes; ++i) list.push_back(&values[i & 1]);
  EXPECT_EQ(list.size(), kMainNodes);
  EXPECT_EQ(vlib::MainListPool().FreeNodes(), nullptr);
  list.push_back(&values[0]);
  EXPECT_EQ(list.size(), kMainNodes);
  list.remove(&values[1]);
  EXPECT_EQ(list.size(), kMainNodes / 2);
  list.clear();
  EXPECT_EQ(vlib::MainListPool().FreeNodeCount(), kMainNodes);
}

TEST_F(MainPoolTest, IdentityExhaustionAtFullSize) {
  std::vector<vlib::ptr_list<int*>> lists(kMainLists);
  EXPECT_EQ(vlib::MainListPool().UsedListIds(), static_cast<uint64_t>(kMainLists));
  static int value;
  vlib::ptr_list<int*> late;
  EXPECT_FALSE(late.HasList());
  late.push_back(&value);
  EXPECT_TRUE(late.empty());
  EXPECT_EQ(late.size(), 0u);
  EXPECT_EQ(late.begin(), nullptr);
  EXPECT_EQ(vlib::MainListPool().NodesInUse(), 0u);
  lists.back().push_back(&value);
  EXPECT_EQ(lists.back().size(), 1u);
}

TEST_F(MainPoolTest, ThreadsChangeListsUnderThePoolLock) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 2000;
  static int value;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([] {
      for (int r = 0; r < kRounds; ++r) {
        vlib::ptr_list<int*> list;
        for (int i = 0; i < 8; ++i) list.push_back(&value);
        vlib::ptr_list<int*> copy(list);
        copy.remove(&value);
        if (list.size() != 8 || !copy.empty()) ADD_FAILURE() << "a list changed under another thread";
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(vlib::MainListPool().FreeNodeCount(), kMainNodes);
}

}  // namespace
