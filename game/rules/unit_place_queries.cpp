#include "game/rules/unit_place_queries.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/data/database/record_index.h"
#include "game/data/database/road_course.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/province.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_access.h"
#include "game/rules/clock_world_steps.h"
#include "game/rules/record_accessors.h"
#include "game/rules/road_geometry.h"
#include "game/rules/strategy_rules.h"
#include "game/rules/unit_helpers.h"
#include "game/rules/unit_movement.h"
#include "game/rules/unit_orders_run.h"
#include "game/rules/unit_position.h"

namespace {

bool Alive(const CWorldObject* object) { return IsValidPtr(object); }

bushou* PlayerOfficer() {
  const play_data* p = CurrentPlayData();
  return p != nullptr ? GetPlayerEntry(*p) : nullptr;
}

// The district the unit counts as being in: its current district, or on
// a road the end it is nearer to.
province* CountedDistrict(const unit* army) {
  if (IsInDistrict(army) || !IsRoadStateComplete(army)) return army->current_province;
  return army->road_distance * 2.0f < UnitRoadPath(army).Length() ? army->road_from : army->road_toward;
}

}  // namespace

// ---- Road distances ----

float DistanceFrom(const unit* army, const province* district) {
  if (army == nullptr || army->link == nullptr || district == nullptr) return 0;
  if (district == army->road_from) return army->road_distance;
  if (district == army->road_toward) return std::max(0.0f, UnitRoadPath(army).Length() - army->road_distance);
  return 0;
}

float DistanceBetween(const unit* a, const unit* b) {
  if (!IsRoadStateComplete(a) || !IsRoadStateComplete(b) || a->link != b->link) return 0;
  return std::fabs(a->road_distance - DistanceFrom(b, a->road_from));
}

float RoadDistanceToUnit(const unit* reference, const unit* army) {
  if (!IsValidUnit(army) || reference == nullptr) return 0;
  if (IsInDistrict(army)) {
    return reference->road_toward == army->current_province ? UnitRoadPath(reference).Length() : 0.0f;
  }
  if (army->link == nullptr) return 0;
  if (reference->road_from == army->road_from) return army->road_distance;
  if (reference->road_from == army->road_toward) {
    return std::max(0.0f, UnitRoadPath(army).Length() - army->road_distance);
  }
  return 0;
}

province* GetDistrictAlongRoute(float distance, const RoadPath& route, province* fallback) {
  const int32_t n = route.Count();
  CWorldDatabase* world = GetWorldDatabase();
  if (n < 2 || world == nullptr) return fallback;
  const auto& points = route.road->points;
  auto at = [&](int32_t i) -> const RoadPoint& {
    return route.backward ? points[points.size() - 1 - static_cast<size_t>(i)] : points[static_cast<size_t>(i)];
  };
  float walked = 0;
  for (int32_t i = 1; i < n; ++i) {
    const RoadPoint& p = at(i - 1);
    const RoadPoint& q = at(i);
    const float h = std::hypot(q.x - p.x, q.z - p.z);
    if (walked + h >= distance && h != 0.0f) {
      const RoadPoint& nearer = (distance - walked) / h < 0.5f ? p : q;
      province* d = world->GetProvince(nearer.district);
      return d != nullptr ? d : fallback;
    }
    walked += h;
  }
  return fallback;
}

province* GetNextPlace(const unit* army, const province* place, const unit* other) {
  if (!IsValidUnit(army)) return nullptr;
  if (IsInDistrict(army) || !IsRoadStateComplete(army)) return army->current_province;
  const bool otherOnRoad = IsValidUnit(other) && !IsInDistrict(other) && IsRoadStateComplete(other);
  const bool placeIsEnd = place != nullptr && (place == army->road_from || place == army->road_toward);
  if (otherOnRoad || !placeIsEnd) {
    if (otherOnRoad && other->link == army->link) {
      const float a = DistanceFrom(army, other->road_from);
      const float b = other->road_distance;
      if (a != b) return a > b ? other->road_toward : other->road_from;
    }
    return GetHeadingPlace(army, army->link);
  }
  return place == army->road_from ? army->road_toward : army->road_from;
}

province* GetCurrentOrWaypoint(const unit* army) {
  if (!IsValidUnit(army)) return nullptr;
  return IsInDistrict(army) ? army->current_province : army->road_toward;
}

// ---- Tests ----

bool IsEngaged(const unit* army) { return army != nullptr && Alive(army->GetEngagement()); }

bool IsEngagedOrHolding(const unit* army) {
  return IsValidUnit(army) && (IsEngaged(army) || UnitOrderStack::TopType(army) == UnitOrder::AttackCastle);
}

bool IsSelectedForPlanning(const unit* army) { return army != nullptr && (army->value_i & 1u) != 0; }

void SetSelectedForPlanning(unit* army, bool on) {
  if (army != nullptr) army->value_i = on ? (army->value_i | 1u) : (army->value_i & ~1u);
}

bool IsFree(const unit* army) {
  return IsValidUnit(army) && !IsEngaged(army) && UnitOrderStack::TopType(army) != UnitOrder::AttackCastle &&
         !IsBesiegingHeldDistrict(army);
}

bool NeedsPlayerAttention(const unit* army) {
  if (!IsValidUnit(army) || !IsLedByPlayer(GetOwnerCorps(army)) || IsSelectedForPlanning(army)) return false;
  const int32_t type = UnitOrderStack::TopType(army);
  if (type == UnitOrder::Idle) return UnitPurpose(*army) == 8;
  if (type != UnitOrder::Hold) return false;
  const ObjectRef& target = UnitOrderStack::TopTarget(army);
  return IsStoppedIn(army, target.IsNull() ? nullptr : target.GetProvince());
}

bool ShowsOwnMarker(const unit* army) {
  if (!IsValidUnit(army) || army->map_marker == nullptr) return false;
  const unit* leader = army->unit2;
  if (leader == nullptr || leader == army) return true;
  // A follower's marker is hidden under its leader's when the leader heads
  // a stack of several and shows a marker of its own.
  return !(leader->visited.size() > 1 && leader->map_marker != army->map_marker);
}

bool IsWaitingWithOrder3(const unit* army) {
  return IsValidUnit(army) && (army->flags & (1u << 6)) != 0 && UnitOrderStack::TopType(army) == UnitOrder::MoveLeg &&
         !IsEngaged(army);
}

bool IsBesiegingHeldDistrict(const unit* army) {
  if (!IsValidUnit(army) || UnitOrderStack::TopType(army) != UnitOrder::ClaimDistrict) return false;
  const ObjectRef& target = UnitOrderStack::TopTarget(army);
  province* here = army->current_province;
  return target.Kind() == ObjectRefKindId::Province && target.GetProvince() == here &&
         IsClaimableBy(here, GetCommandClan(army)) && GetProvinceEffectTotal(here, 8, 0) > 0;
}

bool IsAtOwnFacilityDistrict(const unit* army) {
  if (army == nullptr) return false;
  const province* here = CountedDistrict(army);
  const gundan* owner = GetOwnerCorps(army);
  if (!Alive(here) || owner == nullptr || !IsValidPtr(here->controlling_castle)) return false;
  return here->controlling_castle->GetOwnerClan() == owner->clan && GetProvinceEffectTotal(here, 4, 0) > 0;
}

bool IsPlaceFull(const unit* army) {
  return army != nullptr && static_cast<int32_t>(army->visited.size()) >= GetTerrainParam(army);
}

bool IsInGroup(const unit* army, const unit* other) {
  if (!IsValidUnit(army) || !IsValidUnit(other)) return false;
  return std::any_of(army->visited.begin(), army->visited.end(), [other](const WeakRef<unit>& r) {
    return r.Get() == other;
  });
}

bool IsNearEnemyCastle(const unit* army, const castle* target) {
  const province* place = CastleDistrict(target);
  if (!IsValidCastle(target) || !Alive(place) || army == nullptr) return false;
  if (!AreAtWar(GetCommandClan(army), target->GetOwnerClan())) return false;
  if (IsInDistrict(army)) return army->current_province == place;
  return IsNearCastle(army, target);
}

// ---- Pincers ----

namespace {

std::vector<unit*> EngagementUnits(const unit* army) {
  std::vector<unit*> out;
  const kind35* engagement = army->GetEngagement();
  if (engagement == nullptr) return out;
  for (const auto& side : engagement->sides) {
    for (const WeakRef<unit>& ref : side) {
      unit* u = ref.Get();
      if (IsValidUnit(u) && u != army) out.push_back(u);
    }
  }
  return out;
}

float PincerReach() { return CellsToWorld(GetScriptParam(851)) + 2.0f; }

}  // namespace

bool IsPincered(const unit* army) {
  if (!IsValidUnit(army) || !IsEngaged(army)) return false;
  return IsInDistrict(army) ? IsPinceredInDistrict(army) : IsPinceredOnRoad(army);
}

bool IsPinceredInDistrict(const unit* army) {
  if (!IsValidUnit(army) || !IsEngaged(army)) return false;
  const province* here = army->current_province;
  if (here == nullptr) return false;
  const std::vector<unit*> units = EngagementUnits(army);
  const float reach = PincerReach();
  const daimyou* own = GetCommandClan(army);
  int32_t sides = 0;
  for (auto* n = here->edges.begin(); n != nullptr; n = n->next) {
    const kind34* road = here->GetEdge(n).link;
    if (road == nullptr) continue;
    const unit* nearest = nullptr;
    float best = 0;
    for (const unit* u : units) {
      if (IsInDistrict(u) || u->link != road || (u->road_from != here && u->road_toward != here)) continue;
      const float d = DistanceFrom(u, here);
      if (d <= 0.0f || d > reach) continue;
      if (nearest == nullptr || d <= best) {
        nearest = u;
        best = d;
      }
    }
    if (nearest != nullptr && AreAtWar(GetCommandClan(nearest), own) && ++sides == 2) return true;
  }
  return false;
}

bool IsPinceredOnRoad(const unit* army) {
  if (!IsValidUnit(army) || !IsEngaged(army) || army->link == nullptr) return false;
  const kind34* road = army->link;
  const std::vector<unit*> units = EngagementUnits(army);
  const float reach = PincerReach();
  const daimyou* own = GetCommandClan(army);
  for (const province* end : road->ends) {
    const float mine = DistanceFrom(army, end);
    const unit* nearest = nullptr;
    float best = 0;
    for (const unit* u : units) {
      float theirs = 0;
      if (IsInDistrict(u)) {
        if (u->current_province != end) continue;
      } else if (u->link == road) {
        theirs = DistanceFrom(u, end);
      } else {
        continue;
      }
      const float gap = mine - theirs;
      if (gap <= 0.0f || gap > reach) continue;
      if (nearest == nullptr || gap <= best) {
        nearest = u;
        best = gap;
      }
    }
    if (nearest == nullptr || !AreAtWar(GetCommandClan(nearest), own)) return false;
  }
  return true;
}

// ---- Road distances and hops ----

int32_t RoadDistanceMap::Build(const unit* army) {
  if (army == nullptr || army->link == nullptr || !army->link->IsValid()) return 0;
  province* here = army->current_province;
  province* other = army->link->ends[0] == here ? army->link->ends[1] : army->link->ends[0];
  const float along = DistanceFrom(army, here);
  const float length = RoadPathBetween(army->link->ends[0], army->link->ends[1]).Length();
  Set(here, along, 0);
  Set(other, length - along, 2);
  Explore(other, 2);
  Explore(here, 0);
  return 1;
}

void RoadDistanceMap::Explore(province* district, int32_t hops) {
  if (district == nullptr || hops > maxHops_ + 2) return;
  const Entry base = map_.emplace(district, Entry{}).first->second;
  for (auto* n = district->edges.begin(); n != nullptr; n = n->next) {
    province* far = district->GetEdge(n).neighbour;
    if (!Alive(far)) continue;
    const float l = RoadPathBetween(district, far).Length() + base.distance;
    const int32_t next = hops + 2;
    auto found = map_.find(far);
    if (found == map_.end()) {
      map_.emplace(far, Entry{l, next});
    } else if (found->second.distance <= l && found->second.hops <= next) {
      continue;
    } else {
      found->second.hops = std::min(next, found->second.hops);
      found->second.distance = std::min(l, found->second.distance);
    }
    if (next <= maxHops_) Explore(far, next);
  }
}

const RoadDistanceMap::Entry* RoadDistanceMap::Find(const province* district) const {
  auto found = map_.find(district);
  return found != map_.end() ? &found->second : nullptr;
}

void DistrictHopMap::Collect(province* district, uint32_t depth, uint32_t maxDepth) {
  if (district == nullptr) return;
  for (auto* n = district->edges.begin(); n != nullptr; n = n->next) {
    const ProvinceEdge edge = district->GetEdge(n);
    province* far = edge.neighbour;
    if (edge.link == nullptr || !edge.link->IsValid() || !Alive(far)) continue;
    auto found = map_.find(far);
    if (found != map_.end() && found->second <= depth + 1) continue;
    if (found == map_.end()) list_.push_back(far);
    map_[far] = depth + 1;
    if (depth + 1 < maxDepth) Collect(far, depth + 1, maxDepth);
  }
}

int64_t DistrictHopMap::DepthOf(const province* district) const {
  auto found = map_.find(district);
  return found != map_.end() ? static_cast<int64_t>(found->second) : -1;
}

// ---- The order stack below the top ----

int32_t GetPreviousType(const unit* army) {
  const int32_t top = UnitOrderStack::Top(army);
  return army == nullptr || top == 0 ? static_cast<int32_t>(UnitOrder::None) : army->route_plan.steps[top - 1].flag;
}

const ObjectRef* GetPreviousTarget(const unit* army) {
  const int32_t top = UnitOrderStack::Top(army);
  return army == nullptr || top == 0 ? nullptr : &army->route_plan.steps[top - 1].target;
}

// ---- Acting unit ----

unit* PickActingUnit(const province* district) {
  if (!Alive(district)) return nullptr;
  const castle* holding = district->controlling_castle;
  const daimyou* holder = IsValidPtr(holding) ? holding->GetOwnerClan() : nullptr;
  const daimyou* occupier = district->clan;
  unit* chosen = nullptr;
  bool occupierSeen = false;
  bool lordsOnly = false;
  for (const WeakRef<unit>& ref : district->armies_here) {
    unit* u = ref.Get();
    if (!IsValidUnit(u) || u->current_province != district) continue;
    if (UnitOrderStack::TopType(u) != UnitOrder::ClaimDistrict) continue;
    const daimyou* clan = GetCommandClan(u);
    if (IsValidPtr(holder) && !AreAtWar(clan, holder)) continue;
    const bool ofOccupier = occupier != nullptr && clan == occupier;
    if (occupierSeen && !ofOccupier) continue;
    if (ofOccupier && !occupierSeen) {
      occupierSeen = true;
      chosen = nullptr;
      lordsOnly = false;
    }
    const bushou* commander = GetCommander(u);
    const bool byLord = commander != nullptr && IsClanLord(commander);
    if (byLord) {
      if (occupierSeen) return u;
      if (!lordsOnly) {
        lordsOnly = true;
        chosen = u;
        continue;
      }
    } else if (lordsOnly) {
      continue;
    }
    if (chosen == nullptr || UnitTroops(*u) > UnitTroops(*chosen) ||
        (UnitTroops(*u) == UnitTroops(*chosen) && u->GetIndex() < chosen->GetIndex())) {
      chosen = u;
    }
  }
  return chosen;
}

int32_t GetCommanderAbility(const unit* army, int32_t n) {
  const bushou* commander = GetCommander(army);
  return commander != nullptr ? GetAbility(commander, n, 0) : 0;
}

// ---- The army's player relations ----

namespace army {

bool IsCommandedByPlayer(const unit* u) {
  const bushou* commander = GetCommander(u);
  return commander != nullptr && commander == PlayerOfficer();
}

bool IsAtPlayerLordCastle(const unit* u) {
  const castle* station = u != nullptr ? GetStationCastle(u) : nullptr;
  if (station == nullptr) return false;
  const bushou* lord = station->lord;
  if (lord == nullptr) {
    const province* seat = CastleDistrict(station);
    lord = seat != nullptr ? seat->GetHeadBushou() : nullptr;
  }
  return lord != nullptr && lord == PlayerOfficer();
}

bool IsOwnedByPlayerCorps(const unit* u) {
  const gundan* corps = GetOwnerCorps(u);
  return corps != nullptr && IsLedByPlayer(corps);
}

bool IsOwnedByPlayerClan(const unit* u) {
  const daimyou* clan = GetOwnerClan(u);
  return clan != nullptr && clan->lord != nullptr && clan->lord == PlayerOfficer();
}

bool IsAtPlayerCastle(const unit* u) {
  const bushou* player = PlayerOfficer();
  const castle* station = u != nullptr ? GetStationCastle(u) : nullptr;
  return player != nullptr && station != nullptr && station == player->GetCastle();
}

bool IsOfPlayerCorps(const unit* u) {
  const bushou* player = PlayerOfficer();
  const gundan* corps = u != nullptr ? u->GetOwnerCorps() : nullptr;
  return player != nullptr && corps != nullptr && corps == player->corps.Get();
}

bool IsOfPlayerClan(const unit* u) {
  const bushou* player = PlayerOfficer();
  const daimyou* clan = GetOwnerClan(u);
  return player != nullptr && clan != nullptr && clan == player->GetClan();
}

}  // namespace army

// ---- Seasonal reset ----

void ResetSummerProvinceConditions() {
  const play_data* p = CurrentPlayData();
  CWorldDatabase* world = GetWorldDatabase();
  if (p == nullptr || world == nullptr || p->current_date.month != 7) return;
  for (province* d : world->province_table) {
    if (!Alive(d)) continue;
    for (int32_t condition = 0; condition <= 3; ++condition) SetCondition(d, condition, 0);
  }
}

std::vector<unit*> LiveUnits(const std::list<WeakRef<unit>>& list) {
  std::vector<unit*> out;
  for (const WeakRef<unit>& r : list) {
    if (unit* u = r.Get()) out.push_back(u);
  }
  return out;
}
