#include "game/data/database/route_costs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/data/records/unit_membership.h"

namespace {

int32_t Call(const RouteCostCallback& callback, province* district, int32_t total) {
  return callback ? callback(district, total) : total;
}

// The route value of the link from a to b; -1 when there is none.
int32_t LinkValue(const province* a, const province* b) {
  if (a == nullptr || b == nullptr) return -1;
  for (auto* e = a->edges.begin(); e != nullptr; e = e->next) {
    const ProvinceEdge edge = a->GetEdge(e);
    if (edge.neighbour == nullptr) break;
    if (edge.neighbour == b) return edge.value;
  }
  return -1;
}

int32_t Add(int32_t total, int32_t step) {
  if (step == -1) return total;
  const int64_t sum = int64_t{total} + step;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int32_t Walk(const std::vector<province*>& route, const RouteCostParams& params, province* start, const unit* army,
             const RouteCostCallback& callback) {
  if (route.empty()) return 0;
  province* s = start;
  int32_t total = 0;
  if (army != nullptr && army->link != nullptr) {
    // Under way: the first district is entered from the unit's point on
    // its link, at the share of the link still to go.
    province* first = route.front();
    if (first != nullptr && UnitProgress::IsEnd(army, first) != 0) {
      s = first;
      const int32_t whole = LinkValue(army->current_province, first);
      const float left = 1.0f - std::clamp(army->progress, 0.0f, 1.0f);
      const int32_t value = whole < 0 ? whole : static_cast<int32_t>(std::lround(whole * left));
      total = CalcRouteCost(first, value, params.friendly, 0, params.fortified, 0);
      if (total == -1 || route.size() == 1) return total;
      total = Call(callback, s, total);
    }
  } else {
    total = Call(callback, start, 0);
  }
  if (route.size() > 1) {
    for (province* b : route) {
      if (b == s) continue;
      total = Add(total, DistrictStepCost(params, s, b));
      total = Call(callback, b, total);
      s = b;
    }
    return total;
  }
  province* d = route.front();
  if (s != d) {
    total = Add(total, DistrictStepCost(params, start, d));
    total = Call(callback, d, total);
  }
  return total;
}

}  // namespace

int32_t DistrictStepCost(const RouteCostParams& params, const province* a, const province* b) {
  const int32_t value = LinkValue(a, b);
  if (value < 0) return -1;
  return CalcRouteCost(b, value, params.friendly, 0, params.fortified, 0);
}

int32_t RouteCost(const vlib::ptr_list<province*>& route, const RouteCostParams& params, province* start,
                  const unit* army, const RouteCostCallback& callback) {
  std::vector<province*> districts;
  for (auto* n = route.begin(); n != nullptr; n = n->next) districts.push_back(vlib::ptr_list<province*>::value(n));
  return Walk(districts, params, start, army, callback);
}

int32_t RouteCostOfTypedList(const RouteList& route, const RouteCostParams& params, province* start,
                             const unit* army, const RouteCostCallback& callback) {
  std::vector<province*> districts;
  if (const ProvinceRouteGraph* graph = GetProvinceRouteGraph()) {
    const RoutePathPool& paths = graph->Paths();
    for (int32_t e = paths.First(route.id); e >= 0; e = paths.Next(e)) {
      districts.push_back(static_cast<province*>(paths.At(e)));
    }
  }
  return Walk(districts, params, start, army, callback);
}
