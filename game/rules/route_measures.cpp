#include "game/rules/route_measures.h"

#include <algorithm>

#include "game/data/database/route_costs.h"
#include "game/data/database/world_database.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/unit.h"
#include "game/data/database/world_lookups.h"
#include "game/rules/record_accessors.h"
#include "game/rules/value_formulas.h"

namespace {

void SetBit(RouteClanSet& set, const daimyou* clan) {
  const int32_t i = clan != nullptr ? clan->GetIndex() : -1;
  if (i >= 0 && static_cast<size_t>(i) < set.size()) set.set(static_cast<size_t>(i));
}

int32_t Days(int32_t cost, int32_t speed) {
  if (speed <= 0 || cost <= 0) return 0;
  return static_cast<int32_t>((int64_t{cost} + speed - 1) / speed);
}

}  // namespace

RouteClanSet GetFriendlyClanSet(const daimyou* clan) {
  RouteClanSet set;
  if (!IsValidPtr(clan)) return set;
  SetBit(set, clan);
  if (CWorldDatabase* world = GetWorldDatabase()) {
    for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
      const daimyou* other = vlib::ptr_list<daimyou*>::value(n);
      if (IsValidPtr(other) && other != clan && AreFriendlyClans(clan, other)) SetBit(set, other);
    }
  }
  return set;
}

void CollectWithin(const kuni* start, std::vector<std::pair<kuni*, int32_t>>& out, int32_t maxSteps) {
  out.clear();
  KuniRouteGraph* graph = GetKuniRouteGraph();
  if (graph == nullptr || start == nullptr) return;
  std::vector<RouteSearch::Reached> reached;
  if (!graph->SearchAll(graph->IndexOfObject(start), reached)) return;
  out.emplace_back(const_cast<kuni*>(start), 0);
  // Every step costs 1: the search closes the old provinces by their step
  // count, those found first first.
  for (const RouteSearch::Reached& r : reached) {
    if (static_cast<int64_t>(r.cost) > maxSteps) break;
    out.emplace_back(static_cast<kuni*>(r.object), static_cast<int32_t>(r.cost));
  }
}

int32_t PathCostFrom(const DistrictPath& path, const RouteClanSet* friendly, const province* from,
                     const province* to, const unit* routeBlock) {
  std::vector<province*> steps;
  for (auto* n = path.begin(); n != nullptr; n = n->next) steps.push_back(DistrictPath::value(n));
  if (from != nullptr) steps.erase(steps.begin(), std::find(steps.begin(), steps.end(), from));
  if (to != nullptr) {
    auto last = std::find(steps.begin(), steps.end(), to);
    if (last != steps.end()) steps.erase(last + 1, steps.end());
  }
  if (steps.empty()) return 0;
  DistrictPath walk;
  for (province* p : steps) walk.push_back(p);
  RouteCostParams params;
  params.friendly = friendly;
  return RouteCost(walk, params, steps.front(), routeBlock, {});
}

int32_t PathTravelDays(const daimyou* clan, const DistrictPath& path, const province* from, const province* to) {
  if (from != nullptr && from == to && IsValidPtr(from)) return 0;
  if (!IsValidPtr(clan) || path.empty() || !IsValidPtr(from) || !IsValidPtr(to)) return 0;
  const RouteClanSet friendly = GetFriendlyClanSet(clan);
  return Days(PathCostFrom(path, &friendly, from, to, nullptr), GetMarchSpeedBase(clan));
}

int32_t PathTravelDays(const unit* army, const DistrictPath& path, const province* from, const province* to) {
  if (!IsValidUnit(army) || path.empty() || !IsValidPtr(from)) return 0;
  const daimyou* corpsClan = GetCorpsClan(army);
  RouteClanSet friendly;
  if (IsValidPtr(corpsClan)) {
    friendly = GetFriendlyClanSet(corpsClan);
  } else {
    SetBit(friendly, GetCommandClan(army));
  }
  if (to == nullptr) to = army->current_province;
  return Days(PathCostFrom(path, &friendly, from, to, army), GetMarchSpeedBase(army));
}
