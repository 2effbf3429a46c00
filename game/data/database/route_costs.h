#pragma once
// The travel cost of a route of districts already found: each step costs
// what the route search charges for entering the next district, and a
// caller's callback may replace the running total after each district.

#include <cstdint>
#include <functional>

#include "game/base/shared_linked_list.h"
#include "game/data/database/route_search.h"

class province;
class unit;

struct RouteCostParams {
  const RouteClanSet* friendly = nullptr;  // null: every clan passes
  bool fortified = false;                   // castles on foreign ground cost more
};
// (district, total so far) -> the new total.
using RouteCostCallback = std::function<int32_t(province*, int32_t)>;

// The cost of entering district b from district a: the route value of
// their link through the district cost rule; -1 when they are not linked.
int32_t DistrictStepCost(const RouteCostParams& params, const province* a, const province* b);
// The cumulative cost of the route from start (a unit under way starts
// from the first district, entered from where it stands on its link).
int32_t RouteCost(const vlib::ptr_list<province*>& route, const RouteCostParams& params, province* start,
                  const unit* army, const RouteCostCallback& callback);
// The same over a result path of the district route search.
int32_t RouteCostOfTypedList(const RouteList& route, const RouteCostParams& params, province* start,
                             const unit* army, const RouteCostCallback& callback);
