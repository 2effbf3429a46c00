#pragma once
// Distances on the map's two graphs: the old provinces within a number of
// steps of one, and the days an army of a clan takes along a path of
// districts, its friends' land counting as friendly ground. The searches
// are the route graphs' own (game/data/database/route_search.h).

#include <cstdint>
#include <utility>
#include <vector>

#include "game/base/shared_linked_list.h"
#include "game/data/database/route_search.h"

class daimyou;
class kuni;
class province;
class unit;

// The clan's own bit and the bit of every clan its friendship test
// accepts; empty for an invalid clan.
RouteClanSet GetFriendlyClanSet(const daimyou* clan);

// Every old province within maxSteps steps of the start, with its step
// count, in non-decreasing count order (equal counts in the order found);
// the start first with 0. Empty for a start outside the graph.
void CollectWithin(const kuni* start, std::vector<std::pair<kuni*, int32_t>>& out, int32_t maxSteps);

using DistrictPath = vlib::ptr_list<province*>;
// The cost of the path from the from-district (its first element when
// null) to its end or to the to-district; 0 for an empty path or a
// from-district not on it. The unit's road position counts for its first
// step.
int32_t PathCostFrom(const DistrictPath& path, const RouteClanSet* friendly, const province* from,
                     const province* to, const unit* routeBlock);
// Days along the path for the clan: the cost over the clan's march speed
// base, rounded up; 0 for the same district, for anything invalid and for
// a speed of 0 or less.
int32_t PathTravelDays(const daimyou* clan, const DistrictPath& path, const province* from, const province* to);
// The same for the unit (to: its current district when null): the friends
// of its corps' clan, its road position, its owning clan's march speed.
int32_t PathTravelDays(const unit* army, const DistrictPath& path, const province* from, const province* to);
