#pragma once
// The plain walks over the placement lists, through the object-list walks
// (object_list_iterator.h).

#include <cstdint>

#include "game/data/database/object_list_iterator.h"

// f(officer) for every officer of officer list list_no (0 retainers, 1
// ronin) of the castle; for list 0 of a live castle that is its owner
// clan's home castle, also for the officers the clan keeps with it (its
// hime list).
template <class F>
void ForEachPlacedOfficer(const castle* at, int32_t list_no, F f) {
  for (ObjectListIterator it = BasePlacementList::begin(at, list_no); !it.AtEnd(); ++it) f(*it);
}
// f(officer) for every officer the clan walk accepts (IsListedOfficer),
// corps by corps (stale corps references skipped), castle by castle, in
// the order of their officers lists.
template <class F>
void ForEachClanOfficer(const daimyou* clan, F f) {
  for (ObjectListIterator it = ClanMemberList::begin(clan); !it.AtEnd(); ++it) f(*it);
}
