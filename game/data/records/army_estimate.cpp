#include "game/data/records/army_estimate.h"

#include <algorithm>
#include <map>

#include "game/data/database/type_tables.h"
#include "game/data/database/world_links.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/unit.h"
#include "game/data/records/unit_membership.h"

namespace {

constexpr int32_t kNoArrival = 360;
// The route search's option pairs, tried in turn until every start is
// reached.
constexpr int32_t kRouteOptions[3][2] = {{0, 1}, {1, 0}, {0, 0}};

void Fail(OperationEstimate& out) { std::copy(std::begin(kFailedEstimate), std::end(kFailedEstimate), out.values); }

std::map<const province*, OperationRoute> SearchRoutes(const province* target, const daimyou* clan,
                                                       const std::vector<province*>& starts) {
  std::map<const province*, OperationRoute> found;
  for (const auto& options : kRouteOptions) {
    WorldAi().SearchOperationRoutes(target, clan, starts, options[0], options[1], found);
    bool all = true;
    for (const province* start : starts) all = all && found.count(start) != 0;
    if (all) break;
  }
  return found;
}

// The provinces a unit may set out from: the ends of the road it is on
// that no clan at war with its owner holds, else where it stands.
std::vector<province*> StartsOf(const unit* army) {
  std::vector<province*> starts;
  const daimyou* owner = GetCommandClan(army);
  if (army->link != nullptr) {
    for (province* end : army->link->ends) {
      if (end == nullptr) continue;
      const castle* holder = end->controlling_castle;
      if (holder != nullptr && AreAtWar(holder->GetOwnerClan(), owner)) continue;
      starts.push_back(end);
    }
  }
  if (starts.empty() && army->current_province != nullptr) starts.push_back(army->current_province);
  return starts;
}

void Finish(castle* target, std::vector<OperationForce>& forces, int32_t plan_form, int32_t arrival, int32_t a,
            int32_t b, int32_t c, OperationEstimate& out) {
  int32_t values[5] = {};
  WorldRules().EstimateSiege(target, forces, a, b, c, plan_form, values);
  out.values[0] = arrival;
  const int32_t first = values[0];
  const int32_t second = values[1];
  if (first < 0 && second < 0) {
    out.values[1] = -1;
  } else if (first < 0 || second < 0) {
    out.values[1] = std::max(first, second);
  } else {
    out.values[1] = std::min(first, second);
  }
  for (int32_t i = 0; i < 5; ++i) out.values[2 + i] = values[i];
}

}  // namespace

void EstimateOperationForUnits(castle* target, const std::list<WeakRef<unit>>& units, OperationEstimate& out,
                               int32_t a, int32_t b, int32_t c) {
  if (target == nullptr || !target->IsValid() || units.empty()) {
    Fail(out);
    return;
  }
  const daimyou* clan = GetCommandClan(units.front().Get());
  const province* goal = GetCastleProvince(target);

  std::map<const unit*, OperationForce> byUnit;  // ordered by unit address: the map order
  std::vector<std::pair<const unit*, std::vector<province*>>> waiting;
  std::vector<province*> starts;
  for (const WeakRef<unit>& ref : units) {
    const unit* army = ref.Get();
    if (army == nullptr || !army->IsDeployed()) continue;
    if (army->current_province == goal || UnitProgress::IsEnd(army, goal) != 0) {
      OperationForce& force = byUnit[army];
      force.force = army;
      force.days = army->current_province == goal || WorldRules().IsUnitInContactWith(army, target)
                       ? 0
                       : WorldRules().UnitDaysAlongRoute(army, goal);
      continue;
    }
    std::vector<province*> own = StartsOf(army);
    for (province* p : own) {
      if (std::find(starts.begin(), starts.end(), p) == starts.end()) starts.push_back(p);
    }
    waiting.emplace_back(army, std::move(own));
  }
  if (!starts.empty()) {
    const std::map<const province*, OperationRoute> found = SearchRoutes(goal, clan, starts);
    for (const auto& [army, own] : waiting) {
      const OperationRoute* best = nullptr;
      for (const province* p : own) {
        auto it = found.find(p);
        if (it != found.end() && it->second.days >= 0 && (best == nullptr || it->second.days < best->days)) {
          best = &it->second;
        }
      }
      if (best == nullptr) continue;
      OperationForce& force = byUnit[army];
      force.force = army;
      force.days = best->days;
      force.route = best->route;
    }
  }
  WorldScreens().PrepareArmyList(clan);
  int32_t arrival = kNoArrival;
  std::vector<OperationForce> forces;
  for (auto& [army, force] : byUnit) {
    const kind35* group = army->group.Get();
    if (group != nullptr && (!group->sides[0].empty() || !group->sides[1].empty())) {
      for (const auto& side : group->sides) {
        for (const WeakRef<unit>& member : side) {
          auto it = byUnit.find(member.Get());
          if (it != byUnit.end()) force.days = std::max(force.days, it->second.days);
        }
      }
    }
    arrival = std::min(arrival, force.days);
    forces.push_back(force);
  }
  Finish(target, forces, 0, arrival, a, b, c, out);
}

void EstimateOperationForPlan(castle* target, const std::vector<castle*>& plan, const CWorldObject* reference,
                              daimyou* clan, OperationEstimate& out, int32_t a, int32_t b, int32_t c) {
  if (target == nullptr || !target->IsValid() || plan.empty() || !IsValidPtr(clan)) {
    Fail(out);
    return;
  }
  const province* goal = GetCastleProvince(target);
  std::vector<province*> starts;
  for (const castle* from : plan) {
    province* p = GetCastleProvince(from);
    if (p != nullptr && std::find(starts.begin(), starts.end(), p) == starts.end()) starts.push_back(p);
  }
  const std::map<const province*, OperationRoute> found = SearchRoutes(goal, clan, starts);
  WorldScreens().PrepareArmyList(clan);
  std::vector<OperationForce> forces;
  int32_t arrival = -1;
  for (const castle* from : plan) {
    OperationForce force;
    force.force = from;
    auto it = found.find(GetCastleProvince(from));
    if (it != found.end() && it->second.days >= 0) {
      force.days = it->second.days;
      force.route = it->second.route;
    }
    if (arrival < 0) {
      arrival = force.days;
    } else {
      arrival = IsValidPtr(reference) ? std::max(arrival, force.days) : std::min(arrival, force.days);
    }
    forces.push_back(force);
  }
  Finish(target, forces, 1, arrival < 0 ? kNoArrival : arrival, a, b, c, out);
}
