#pragma once
// Ordering pooled lists in place. Every sort relinks the list's own nodes
// (shared_linked_list::SortList): no node is taken or given back, the
// element values and the count stay, and equal elements keep their order
// (callers rely on those ties). Each gives the order of a stable insertion
// sort that moves a node in front of its predecessors while
// goesBefore(node value, predecessor value) holds, in n log n steps, so a
// list of every officer sorts as fast as a castle's few.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "game/base/shared_linked_list.h"
#include "game/data/database/record_index.h"
#include "game/data/records/world_object.h"

class bushou;
class daimyou;
class facility;
class unit;

// Sorts list id of the pool under the pool's lock.
template <class T, class GoesBefore>
void SortPooledList(vlib::shared_linked_list<T>& pool, int32_t id, GoesBefore goesBefore) {
  pool.Lock();
  pool.SortList(id, goesBefore);
  pool.Unlock();
}

// The same over a pointer list handle, with a test on the element type.
template <class P, class GoesBefore>
void SortPtrList(vlib::ptr_list<P>& list, GoesBefore goesBefore) {
  list.Sort([&](const void* a, const void* b) {
    return goesBefore(static_cast<P>(const_cast<void*>(a)), static_cast<P>(const_cast<void*>(b)));
  });
}

// The same for an order on a key that is dear to compute (abilities,
// loyalty, standing): keyOf(element) is asked once per element, then the
// nodes are ordered by keyBefore on the keys (a strict weak order) and
// linked again. Equal keys keep their order, so the result is the one
// SortPtrList gives with goesBefore(a, b) = keyBefore(keyOf(a), keyOf(b)).
template <class P, class KeyOf, class KeyBefore>
void SortPtrListByKey(vlib::ptr_list<P>& list, KeyOf keyOf, KeyBefore keyBefore) {
  if (!list.HasList()) return;
  using node = vlib::shared_linked_list<const void*>::node;
  using Key = decltype(keyOf(std::declval<P>()));
  vlib::shared_linked_list<const void*>& pool = vlib::MainListPool().Lock();
  const int32_t id = list.Record()->id;
  if (pool.Count(id) > 1) {
    std::vector<std::pair<Key, node*>> keyed;
    keyed.reserve(pool.Count(id));
    for (node* n = pool.First(id); n != nullptr; n = n->next) keyed.emplace_back(keyOf(vlib::ptr_list<P>::value(n)), n);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](const std::pair<Key, node*>& a, const std::pair<Key, node*>& b) {
                       return keyBefore(a.first, b.first);
                     });
    std::vector<node*> order;
    order.reserve(keyed.size());
    for (const auto& entry : keyed) order.push_back(entry.second);
    pool.RelinkInOrder(id, order.data(), order.size());
  }
  pool.Unlock();
}

// ---- The sorts ----

// Lower leadership first, then higher status rank, then lower index.
void SortOfficersByLeadership(vlib::ptr_list<bushou*>& list);
// Higher intelligence first; equal intelligence by the leadership order.
void SortOfficersByIntelligence(vlib::ptr_list<bushou*>& list);
// Lower key (keys[clan index], 148 of them) first; equal keys by index.
void SortClansByKey(vlib::ptr_list<daimyou*>& list, const int32_t* keys);
// Retainers (status 7) before the others.
void SortRetainersFirst(vlib::ptr_list<bushou*>& list);
// Lower unit index first.
void SortUnitsByIndex(vlib::ptr_list<unit*>& list);
// Officers who are not castle lords, then castle lords who do not lead a
// corps, then corps leaders who are not clan lords, then clan lords;
// equal posts by lower index.
void SortOfficersByPost(vlib::ptr_list<bushou*>& list);

// Higher weight first, weight = 1000 when the link is set plus 40, 30,
// 20, 10 for state 0-3; a later element moves before earlier equal ones.
template <class P, class State, class Linked>
void SortByWeightedState(vlib::ptr_list<P>& list, State state, Linked linked) {
  auto weight = [&](P p) {
    static constexpr int32_t kStateWeight[4] = {40, 30, 20, 10};
    const int32_t s = state(p);
    return (linked(p) ? 1000 : 0) + (s >= 0 && s <= 3 ? kStateWeight[s] : 0);
  };
  SortPtrList(list, [&](P a, P b) { return weight(a) >= weight(b); });
}

// Records owning a member list: the one with more members that are valid
// and not attached elsewhere (attachment(member) null) first.
template <class P, class Members, class Attachment>
void SortByUnattachedMembers(vlib::ptr_list<P>& list, Members members, Attachment attachment) {
  auto free = [&](P p) {
    int32_t count = 0;
    const auto& owned = members(p);
    for (auto* n = owned.begin(); n != nullptr; n = n->next) {
      const auto* member = static_cast<const CWorldObject*>(n->value);
      if (IsValidPtr(member) && attachment(n->value) == nullptr) ++count;
    }
    return count;
  };
  SortPtrList(list, [&](P a, P b) { return free(a) > free(b); });
}

// Records with a 16-bit priority value: the lower value first.
template <class P, class Priority>
void SortByPriorityValue(vlib::ptr_list<P>& list, Priority priority) {
  SortPtrList(list, [&](P a, P b) { return static_cast<int16_t>(priority(a)) < static_cast<int16_t>(priority(b)); });
}

// Lower non-zero rank first; rank 0 (none) after every ranked element.
template <class P, class Rank>
void SortByRankByteNonZeroFirst(vlib::ptr_list<P>& list, Rank rank) {
  SortPtrList(list, [&](P a, P b) {
    const uint8_t ra = rank(a);
    const uint8_t rb = rank(b);
    if (ra == 0) return false;
    return rb == 0 || ra < rb;
  });
}

// Flagged elements first; within each group the higher score first.
template <class P, class Flagged, class Score>
void SortFlaggedThenByScore(vlib::ptr_list<P>& list, Flagged flagged, Score score) {
  SortPtrList(list, [&](P a, P b) {
    const bool fa = flagged(a);
    const bool fb = flagged(b);
    if (fa != fb) return fa;
    return score(a) > score(b);
  });
}

// Entries of a clan and a 16-bit value: a valid clan first, then the
// higher value, then the lower clan index.
template <class P, class Clan, class Value>
void SortClanEntriesByValue(vlib::ptr_list<P>& list, Clan clanOf, Value value) {
  SortPtrList(list, [&](P a, P b) {
    const auto* ca = clanOf(a);
    const auto* cb = clanOf(b);
    const bool va = IsValidPtr(ca);
    const bool vb = IsValidPtr(cb);
    if (va != vb) return va;
    const int32_t xa = value(a);
    const int32_t xb = value(b);
    if (xa != xb) return xa > xb;
    return IndexOf(ca) < IndexOf(cb);
  });
}

// Entries of a reference and a value: lower value first, then the lower
// id of the referenced object (-1 for a null reference).
template <class P, class Ref, class Value>
void SortRefsByValueThenId(vlib::ptr_list<P>& list, Ref refOf, Value value) {
  auto id = [&](P p) {
    const auto& ref = refOf(p);
    return ref.IsNull() ? -1 : ref.GetId();
  };
  SortPtrList(list, [&](P a, P b) {
    const int32_t va = value(a);
    const int32_t vb = value(b);
    if (va != vb) return va < vb;
    return id(a) < id(b);
  });
}

// Shuffles the values of the nodes from first up to (not including) end:
// n x (n / 2) swaps of the values at draws i and n - 1 - j, both from the
// keyed generator (keys key + 2k and key + 2k + 1), so the same key gives
// the same order.
void ShuffleListRange(vlib::shared_linked_list<const void*>::node* first,
                      vlib::shared_linked_list<const void*>::node* end, int32_t key);

// Orders the list by the ranks the map gives its elements (lower first,
// stable), then empties the map. An element the map does not hold ranks
// after every ranked one.
template <class P>
void SortByRankMap(vlib::ptr_list<P>& list, std::map<P, int32_t>& ranks) {
  auto rankOf = [&](P p) -> int64_t {
    auto found = ranks.find(p);
    return found != ranks.end() ? found->second : INT64_MAX;
  };
  SortPtrList(list, [&](P a, P b) { return rankOf(a) < rankOf(b); });
  ranks.clear();
}

// 1 when the clan is valid, the reference alive, the unit valid and the
// clan at war with the unit's clan; 0 otherwise (also for a null clan).
int32_t IsEnemyUnitOf(const daimyou* clan, const WeakRef<unit>& ref);

class kahou;
class tokusei;
// Treasures for display, by the running language: Chinese, lower index
// first; English, the name texts in message-table order; Japanese, the
// reading texts (message 14235 + id; the play data's readings for the
// downloadable ids 180-199) ascending.
void SortKahouForDisplay(vlib::ptr_list<kahou*>& list);
// Traits for display: the reverse of the treasure rule (higher index
// first; name texts in reverse table order; message 23869 + id
// descending; ids 180-254 read the empty text until the play data holds
// their texts).
void SortTokuseiForDisplay(vlib::ptr_list<tokusei*>& list);
