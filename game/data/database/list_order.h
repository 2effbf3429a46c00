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
#include <cstdlib>
#include <tuple>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "game/base/shared_linked_list.h"
#include "game/data/database/record_index.h"
#include "game/data/records/game_date.h"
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
// loyalty, standing): keyOf(element value) is asked once per element, then
// the nodes are ordered by keyBefore on the keys (a strict weak order) and
// linked again. Equal keys keep their order, so the result is the one
// SortPooledList gives with goesBefore(a, b) = keyBefore(keyOf(a),
// keyOf(b)). With nullsStay a null element keeps its place and nothing
// moves past it: each run between nulls is ordered on its own, as the
// insertion sort does with a test that is false for null on either side.
template <class T, class KeyOf, class KeyBefore>
void SortPooledListByKey(vlib::shared_linked_list<T>& pool, int32_t id, KeyOf keyOf, KeyBefore keyBefore,
                         bool nullsStay = false) {
  using node = typename vlib::shared_linked_list<T>::node;
  using Key = decltype(keyOf(std::declval<T>()));
  pool.Lock();
  if (pool.Count(id) > 1) {
    std::vector<std::pair<Key, node*>> keyed;
    keyed.reserve(pool.Count(id));
    for (node* n = pool.First(id); n != nullptr; n = n->next) keyed.emplace_back(keyOf(n->value), n);
    auto byKey = [&](const std::pair<Key, node*>& a, const std::pair<Key, node*>& b) {
      return keyBefore(a.first, b.first);
    };
    auto run = keyed.begin();
    while (run != keyed.end()) {
      auto end = keyed.end();
      if (nullsStay) {
        while (run != keyed.end() && run->second->value == T{}) ++run;
        end = std::find_if(run, keyed.end(), [](const std::pair<Key, node*>& e) { return e.second->value == T{}; });
      }
      std::stable_sort(run, end, byKey);
      run = end;
    }
    std::vector<node*> order;
    order.reserve(keyed.size());
    for (const auto& entry : keyed) order.push_back(entry.second);
    pool.RelinkInOrder(id, order.data(), order.size());
  }
  pool.Unlock();
}

template <class P, class KeyOf, class KeyBefore>
void SortPtrListByKey(vlib::ptr_list<P>& list, KeyOf keyOf, KeyBefore keyBefore, bool nullsStay = false) {
  if (!list.HasList()) return;
  SortPooledListByKey(
      vlib::MainListPool(), list.Record()->id,
      [&](const void* value) { return keyOf(static_cast<P>(const_cast<void*>(value))); }, keyBefore, nullsStay);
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
// Each officer kept once (his first place), then the higher status rank
// first, equal ranks by lower index.
void OrderOfficerList(vlib::ptr_list<bushou*>& list);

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

// ---- The list orders of the rules, the AI and the screens ----
class title;
class province;
class KinOrder;
class KinOrderNoAge;
class KinOrderByFather;

// The older first (GetAge).
void SortOfficersByAge(vlib::ptr_list<bushou*>& list);
// The higher total the map holds for the element first (an element it
// does not hold counts 0); the map is emptied afterwards.
template <class P>
void SortByMappedTotal(vlib::ptr_list<P>& list, std::map<P, int32_t>& totals) {
  SortPtrListByKey(
      list,
      [&](P p) {
        auto found = totals.find(p);
        return found != totals.end() ? -static_cast<int64_t>(found->second) : 0;
      },
      std::less<>());
  totals.clear();
}
// Clan lords, then corps leaders, then castle lords, then the higher
// status rank, then the lower index.
void SortOfficersByStanding(vlib::ptr_list<bushou*>& list);
// A list of ints (values kept as pointers in pool 15): the smaller first.
void SortIntList(vlib::obj_list<const void*>& list);
// By PrestigeThenCastleTotalBefore.
void SortClansByPrestige(vlib::ptr_list<daimyou*>& list);
// The higher prestige, then the lower index.
void SortClansByPrestigeTotal(vlib::ptr_list<daimyou*>& list);

// What the dated-entry orders read of an entry.
struct DatedEntryKeys {
  int32_t type_flags = 0;  // the flag byte of the entry's type record
  int32_t value = 0;       // INT32_MAX: not set
  GameDate date;
  int32_t index = 0;
};
// The hour stamp the dated orders compare: year x 8,640 + month x 720 +
// day x 24 + hour.
int64_t DatedEntryStamp(const GameDate& date);
// The higher type byte; then the higher value, an unset one before every
// other; then the later date; then the lower index.
template <class P, class KeysOf>
void SortDatedEntriesByKind(vlib::ptr_list<P>& list, KeysOf keysOf) {
  SortPtrListByKey(
      list,
      [&](P p) {
        const DatedEntryKeys k = keysOf(p);
        const bool unset = k.value == INT32_MAX;
        return std::make_tuple(-k.type_flags, unset ? 0 : 1, unset ? 0 : -static_cast<int64_t>(k.value),
                               -DatedEntryStamp(k.date), k.index);
      },
      std::less<>());
}
// Entries dated before the current hour first, the earliest first; then
// the others by days from today (30-day months), the soonest first; then
// the lower index.
int64_t DaysFromTodayOfEntry(const GameDate& date);
int64_t CurrentEntryStamp();
template <class P, class KeysOf>
void SortDatedEntriesByDate(vlib::ptr_list<P>& list, KeysOf keysOf) {
  const int64_t now = CurrentEntryStamp();
  SortPtrListByKey(
      list,
      [&](P p) {
        const DatedEntryKeys k = keysOf(p);
        const int64_t stamp = DatedEntryStamp(k.date);
        const bool past = stamp < now;
        return std::make_tuple(past ? 0 : 1, past ? stamp : DaysFromTodayOfEntry(k.date), k.index);
      },
      std::less<>());
}
// The nearer to the point first, by |dx| + |dy| of the element's map
// position (pointOf(element, out[2])).
template <class P, class PointOf>
void SortByDistance(vlib::ptr_list<P>& list, int32_t x, int32_t y, PointOf pointOf) {
  SortPtrListByKey(
      list,
      [&](P p) {
        int32_t point[2] = {0, 0};
        pointOf(p, point);
        return std::llabs(static_cast<int64_t>(point[0]) - x) + std::llabs(static_cast<int64_t>(point[1]) - y);
      },
      std::less<>());
}
// The higher sort key (the officer's temporary 16-bit key), then the lower
// index.
void SortOfficersByCachedValue(vlib::ptr_list<bushou*>& list);
// By the sort key, ascending or descending, ties by index in the direction
// of indexAscending.
void SortOfficersBySecondCachedValue(vlib::ptr_list<bushou*>& list, int32_t ascending, int32_t indexAscending);
// The court titles a list holds: the higher title (the smaller grade)
// first, then the lower record index.
struct CourtTitleList {
  static void SortHeld(vlib::ptr_list<title*>& list);
};
// The higher ability total of the district's officer (its holder, else its
// head officer; 0 when its ruling castle has no owner) first.
void SortProvincesByHolderAbility(vlib::ptr_list<province*>& list);
// Succession candidates of officer o, the higher score first: 100,000 for
// a son (real or adopted), 50,000 for o's house, -25,000 for a woman,
// 25,000 + age. Null entries keep their places.
int32_t SuccessorCandidateScore(const bushou* candidate, const bushou* reference);
void SortSuccessorCandidates(vlib::ptr_list<bushou*>& list, const bushou* reference);
// By the district's rating, the smaller (Ascending) or larger
// (Descending) first; then by the mapped value, the higher (Ascending) or
// smaller (Descending) first (a missing entry counts 0); then the lower
// index.
void SortProvincesByRankAscending(vlib::ptr_list<province*>& list, const std::map<province*, int32_t>& mapped);
void SortProvincesByRankDescending(vlib::ptr_list<province*>& list, const std::map<province*, int32_t>& mapped);
// Years of service as the list orders count them: at least 1, 0 while the
// corps reference is stale.
int32_t ServiceYearsForOrder(const bushou* officer);
// The higher leadership plus valor, then more years of service, then the
// lower index.
void SortOfficersByMartialAbility(vlib::ptr_list<bushou*>& list);
// The lower loyalty, then fewer years of service.
void SortOfficersByLoyalty(vlib::ptr_list<bushou*>& list);
// Family lists by one of the kin orders.
void SortKin(vlib::ptr_list<bushou*>& list, const KinOrder& order);
void SortKin(vlib::ptr_list<bushou*>& list, const KinOrderNoAge& order);
void SortKin(vlib::ptr_list<bushou*>& list, const KinOrderByFather& order);
// The officer ability totals the ability order sorts by: each officer of
// the list once, with the sum of his four current abilities.
void BuildAbilityTotalMap(std::map<bushou*, int32_t>& totals, const vlib::ptr_list<bushou*>& officers);

// A small record that owns a pooled list: two 64-bit fields cleared and
// its list, empty.
struct ListHolder {
  ListHolder() { list.clear(); }
  int64_t first = 0;
  int64_t second = 0;
  vlib::ptr_list<const void*> list;
};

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
