#include "game/rules/unit_movement.h"

#include <algorithm>
#include <cmath>

#include "game/data/database/road_course.h"
#include "game/data/database/record_index.h"
#include "game/data/database/route_search.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/province.h"
#include "game/data/records/record_helpers.h"
#include "game/data/records/record_services.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_access.h"
#include "game/rules/clock_world_steps.h"
#include "game/rules/engagement_services.h"
#include "game/rules/record_accessors.h"
#include "game/rules/unit_helpers.h"
#include "game/rules/unit_lifecycle.h"
#include "game/rules/unit_orders_run.h"
#include "game/rules/unit_place_queries.h"
#include "game/rules/unit_position.h"
#include "game/rules/value_formulas.h"

namespace {

bool Alive(const CWorldObject* object) { return IsValidPtr(object); }

// A district's unit slots: four for the units stationed there, then four
// for the units bound for it.
constexpr int32_t kStationedSlots = 4;
constexpr int32_t kIncomingSlots = 4;

bool IsStationedIn(const province* district, const unit* army) {
  if (district == nullptr) return false;
  for (int32_t i = 0; i < kStationedSlots; ++i) {
    if (district->unit_slots[i].Get() == army) return true;
  }
  return false;
}

daimyou* ClanOf(const unit* army) { return GetCommandClan(army); }

int32_t Hour() {
  const play_data* p = CurrentPlayData();
  return p != nullptr ? static_cast<int8_t>(p->hour_counter) : 0;
}

// A period parameter below 1 counts as 1, so that no run divides by 0.
int32_t Period(int32_t param) { return std::max(1, GetScriptParam(param)); }

int32_t StackCount(const unit* army) { return static_cast<int32_t>(army->visited.size()); }

bool HasLiveEngagement(const unit* army) { return army->GetEngagement() != nullptr && Alive(army->GetEngagement()); }

// The districts of the planned route, in order.
std::vector<province*> RouteDistricts(const unit* army) {
  std::vector<province*> out;
  for (auto* n = army->stored_list.begin(); n != nullptr; n = n->next) {
    out.push_back(static_cast<province*>(const_cast<void*>(n->value)));
  }
  return out;
}

void SetRoute(unit* army, const std::vector<province*>& route) {
  army->stored_list.Release();
  for (province* p : route) army->stored_list.push_back(p);
}

void DropRouteHeadIf(unit* army, const province* district) {
  auto* head = army->stored_list.begin();
  if (head == nullptr || head->value != district) return;
  std::vector<province*> route = RouteDistricts(army);
  route.erase(route.begin());
  SetRoute(army, route);
}

bool RouteContains(const unit* army, const province* district) {
  for (auto* n = army->stored_list.begin(); n != nullptr; n = n->next) {
    if (n->value == district) return true;
  }
  return false;
}

// Keeps the stored progress (the fraction from the link's first end) in
// step with the march distance.
void SyncProgress(unit* army) {
  if (army->link == nullptr || army->road_from == nullptr) {
    army->progress = 0;
    return;
  }
  const float length = RoadPathBetween(army->road_from, army->road_toward).Length();
  float fraction = length > 0 ? std::clamp(army->road_distance / length, 0.0f, 1.0f) : 0.0f;
  if (army->road_from != army->link->ends[0]) fraction = 1.0f - fraction;
  army->progress = fraction;
}

// Every unit of the stack gets the same stack-mates list and the leader
// picked among them.
void ShareStack(const std::vector<unit*>& mates) {
  unit* leader = PickArmyOfLeadingOfficer(mates);
  for (unit* u : mates) {
    u->visited.clear();
    for (unit* m : mates) {
      WeakRef<unit> r;
      r.Set(m);
      u->visited.push_back(r);
    }
    u->unit2 = leader;
  }
}

}  // namespace

// ---- The road state ----

bool IsRoadStateComplete(const unit* army) {
  return army != nullptr && army->link != nullptr && Alive(army->road_from) && Alive(army->road_toward) &&
         UnitRoadPath(army).road != nullptr;
}

void ClearRoadState(unit* army) {
  if (army == nullptr) return;
  army->link = nullptr;
  army->road_from = army->road_toward = nullptr;
  army->road_distance = army->road_marker = 0;
  army->progress = 0;
}

void SetRoadState(unit* army, kind34* road, province* from, province* toward, float distance, float marker) {
  if (army == nullptr) return;
  army->link = road;
  army->road_from = from;
  army->road_toward = toward;
  army->road_distance = distance;
  army->road_marker = marker;
  SyncProgress(army);
}

float DistanceFromFirstEnd(const unit* army) {
  if (army == nullptr || army->link == nullptr) return 0;
  if (army->road_from == army->link->ends[0]) return army->road_distance;
  const float length = UnitRoadPath(army).Length();
  return std::max(0.0f, length - army->road_distance);
}

RoadPath UnitRoadPath(const unit* army) {
  if (army == nullptr) return RoadPath();
  return RoadPathBetween(army->road_from, army->road_toward);
}

int32_t GetLocationIndex(const unit* army) {
  if (army == nullptr) return 0;
  if (IsInDistrict(army)) return army->current_province != nullptr ? army->current_province->GetIndex() : 0;
  if (army->link != nullptr) return IndexOf(army->link);
  return 0;
}

province* GetHeadingPlace(const unit* army, const kind34* road) {
  if (army == nullptr || road == nullptr) return nullptr;
  for (auto* n = army->stored_list.begin(); n != nullptr; n = n->next) {
    const void* p = n->value;
    if (p == road->ends[0] || p == road->ends[1]) return static_cast<province*>(const_cast<void*>(p));
  }
  return army->road_toward;
}

province* GetCurrentPlace(const unit* army) {
  if (!IsValidUnit(army)) return nullptr;
  if (IsInDistrict(army)) return GetNextWaypoint(army);
  return GetHeadingPlace(army, army->link);
}

bool CanReachRef(const unit* army, const ObjectRef& target) { return IsAtRef(army, target); }

void RefreshUnitMovement(unit* army) {
  if (army == nullptr) return;
  kind34* road = army->link;
  // A stored progress that is not a number counts as none covered.
  const float stored = std::isfinite(army->progress) ? army->progress : 0.0f;
  army->road_from = army->road_toward = nullptr;
  army->road_distance = army->road_marker = 0;
  if (road == nullptr || !road->IsValid()) {
    army->link = nullptr;
    army->progress = 0;
  } else {
    province* toward = nullptr;
    for (auto* n = army->stored_list.begin(); n != nullptr && toward == nullptr; n = n->next) {
      if (n->value == road->ends[0] || n->value == road->ends[1]) toward = static_cast<province*>(const_cast<void*>(n->value));
    }
    if (toward == nullptr) toward = army->current_province == road->ends[0] ? road->ends[1] : road->ends[0];
    province* from = toward == road->ends[0] ? road->ends[1] : road->ends[0];
    const RoadPath path = RoadPathBetween(from, toward);
    if (path.road == nullptr) {
      army->link = nullptr;
      army->progress = 0;
    } else {
      // A stored progress runs from the lower-numbered end.
      const float f = toward->GetIndex() < from->GetIndex() ? 1.0f - stored : stored;
      const float distance = path.Length() * std::clamp(f, 0.0f, 1.0f);
      SetRoadState(army, road, from, toward, distance, std::clamp(f, 0.0f, 1.0f));
    }
  }
  if (IsRoadStateComplete(army)) {
    const RoadPlace place = RoadPointAt(UnitRoadPath(army), army->road_distance);
    if (place.cell.x != -1 || place.cell.y != -1) {
      army->cell[0] = place.cell.x;
      army->cell[1] = place.cell.y;
      // Saves do not keep the heading: on a road it is the road's.
      army->direction[0] = place.direction[0];
      army->direction[1] = place.direction[1];
    }
  } else if (Alive(army->current_province)) {
    army->cell[0] = army->current_province->grid_cell[0];
    army->cell[1] = army->current_province->grid_cell[1];
  }
}

void RebuildUnitRoadPositions() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) RefreshUnitMovement(vlib::ptr_list<unit*>::value(n));
}

int32_t GetTerrainParam(const unit* army) {
  return IsInDistrict(army) ? DistrictCapacity() : RoadCapacity(army != nullptr ? army->link : nullptr);
}

// ---- Route and steps ----

bool PlanRoute(unit* army, const ObjectRef& target) {
  if (army == nullptr || !target.IsValid()) return false;
  std::vector<ObjectRef> destinations;
  if (army->target.kind == target.kind && army->target.IsValid() && army->target == target) {
    for (auto* n = army->queued_targets.begin(); n != nullptr; n = n->next) destinations.push_back(n->value);
  }
  destinations.push_back(target);
  RouteList result;
  const int32_t cost = FindUnitRoute(&result, army, GetOwnerClan(army), nullptr, destinations, 0, 0, -1);
  ProvinceRouteGraph* graph = GetProvinceRouteGraph();
  std::vector<province*> route;
  if (cost >= 0 && graph != nullptr) {
    const RoutePathPool& paths = graph->Paths();
    for (int32_t e = paths.First(result.id); e >= 0; e = paths.Next(e)) {
      route.push_back(static_cast<province*>(paths.At(e)));
    }
  }
  if (graph != nullptr) graph->ReleaseList(result);
  SetRoute(army, route);
  return cost >= 0 && !route.empty();
}

bool HandleMoveLeg(unit* army) {
  const ObjectRef target = UnitOrderStack::TopTarget(army);
  if (!target.IsValid()) {
    UnitOrderStack::Pop(army);
    return false;
  }
  const int32_t period = Period(2967);
  if (Hour() % period != GetLocationIndex(army) % period) return true;
  if (target.Kind() == ObjectRefKindId::Unit) return PursueStep(army);
  province* place = target.GetProvince();
  if (!Alive(place) || IsStoppedIn(army, place)) {
    UnitOrderStack::Pop(army);
    return false;
  }
  const int32_t top = UnitOrderStack::Top(army);
  if (top >= 1) {
    const RoutePlan::Step& below = army->route_plan.steps[top - 1];
    if (below.flag == UnitOrder::EnterAndDisband && below.target.IsValid() &&
        IsFriendlyTargetDistrict(army, below.target, true)) {
      const std::vector<province*> route = RouteDistricts(army);
      const province* home = below.target.GetProvince();
      if (route.empty() || (route.size() == 1 && route.front() == home)) {
        UnitOrderStack::Pop(army);
        return false;
      }
    }
  }
  if (army->stored_list.empty() || !RouteContains(army, place)) PlanRoute(army, target);
  MoveAlongRoad(army);
  return true;
}

void MoveAlongRoad(unit* army) {
  if (!IsValidUnit(army)) return;
  const bool inPlace = IsInDistrict(army);
  if (inPlace) {
    DropRouteHeadIf(army, army->current_province);
    if (army->stored_list.empty()) return;
  } else if (army->link != nullptr && GetHeadingPlace(army, army->link) == army->road_from) {
    // Turning back: the road state runs the other way.
    const float length = UnitRoadPath(army).Length();
    SetRoadState(army, army->link, army->road_toward, army->road_from,
                 std::max(0.0f, length - army->road_distance), army->road_marker);
    army->direction[0] = -army->direction[0];
    army->direction[1] = -army->direction[1];
  }
  MarchState move;
  move.army = army;
  bool progress = false;
  bool ready = false;
  if (inPlace) {
    ready = move.Setup(army->current_province, GetNextWaypoint(army));
    move.start = 0;
  } else {
    province* heading = GetHeadingPlace(army, army->link);
    if (Alive(heading) && move.Setup(army->road_from, army->road_toward)) {
      move.marker = army->road_marker;
      move.start = army->road_distance;
      ready = true;
      if (heading != move.toward) {
        move.Reverse();
        move.start = std::max(0.0f, move.Length() - move.start);
      }
    }
  }
  if (ready) {
    daimyou* owner = GetOwnerClan(army);
    const castle* ahead = move.toward->castle_here;
    const int32_t hostile = Alive(ahead) && AreAtWar(owner, ahead->GetOwnerClan()) ? 1 : 0;
    const int32_t cells = GetScriptParam2(15, GetMarchSpeedBase(army), hostile);
    const float step = CellsToWorld(cells) * static_cast<float>(Period(2967)) / 24.0f;
    if (step > 0.0f) {
      move.target = move.start + step;
      move.limit = move.target;
      MarchState next;
      LimitAdvanceBySpacing(move, &next);
      progress = move.crossed != 0 || move.limit > move.start || move.limit >= move.Length();
      // Handing over to a next leg needs both of its districts.
      if (progress && move.handOver != 0 && move.nextPrepared == 0 && next.nextPrepared != 0 &&
          (!Alive(next.from) || !Alive(next.toward))) {
        progress = false;
      }
    }
  }
  army->flags &= ~(kUnitWaiting | kUnitProgressed);
  if (!progress && move.blocked != 0) army->flags |= kUnitWaiting;
  if (progress && move.handOver != 0) army->flags |= kUnitProgressed;
  if (!progress) return;
  if (kind35* engagement = army->GetEngagement()) {
    for (auto& side : engagement->sides) side.remove_if([army](const WeakRef<unit>& r) { return r.object == army; });
    army->group.Clear();
    if (!Alive(engagement)) DissolveEngagement(engagement);
  }
  ApplyMove(army, move);
}

// ---- The march ----

bool MarchState::Setup(province* a, province* b) {
  road = nullptr;
  from = toward = nullptr;
  path = RoadPath();
  marker = 0;
  if (!Alive(a) || !Alive(b)) return false;
  kind34* link = RoadBetween(a, b);
  RoadPath course = RoadPathBetween(a, b);
  if (link == nullptr || course.road == nullptr) return false;
  road = link;
  path = course;
  from = a;
  toward = b;
  return true;
}

void MarchState::Reverse() {
  std::swap(from, toward);
  path.backward = !path.backward;
}

float MarchState::DistanceOf(const unit* other) const {
  if (!IsValidUnit(other)) return 0;
  if (IsInDistrict(other)) return other->current_province == toward ? Length() : 0.0f;
  if (other->link == nullptr || other->link != road) return 0;
  if (other->road_from == from) return other->road_distance;
  if (other->road_toward == from) {
    return std::max(0.0f, UnitRoadPath(other).Length() - other->road_distance);
  }
  return 0;
}

bool MarchState::IsOnSameSegment(const unit* other) const {
  return other != nullptr && !IsInDistrict(other) && other->link == road && other->road_toward == toward;
}

void CollectUnitsOnRoad(MarchState& move) {
  move.ahead.clear();
  if (move.road == nullptr) return;
  std::vector<std::pair<float, unit*>> found;
  const province* ends[2] = {move.from, move.toward};
  for (const province* end : ends) {
    if (end == nullptr) continue;
    for (const WeakRef<unit>& ref : end->armies_here) {
      unit* other = ref.Get();
      if (other == nullptr || other == move.army || !IsValidUnit(other)) continue;
      const bool standing = IsInDistrict(other);
      if (standing ? other->current_province != move.toward : other->link != move.road) continue;
      const float d = move.DistanceOf(other);
      if (!standing && d < move.start) continue;
      if (std::any_of(found.begin(), found.end(), [other](const auto& f) { return f.second == other; })) continue;
      found.emplace_back(d, other);
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& f : found) move.ahead.push_back(f.second);
}

void ApplyAdvanceLimit(MarchState& move, MarchState* next) {
  const daimyou* own = ClanOf(move.army);
  const float length = move.Length();
  // A road start jammed by the clan's own armies.
  if (move.start == 0.0f) {
    int32_t onRoad = 0;
    for (const unit* u : move.ahead) {
      if (ClanOf(u) == own && !IsInDistrict(u)) ++onRoad;
    }
    if (onRoad >= 2 * RoadCapacity(move.road)) {
      move.limit = 0;
      move.blocked = 1;
      return;
    }
  }
  CheckRoadMeeting(move.meeting, move);
  // The first army ahead.
  const float near = CellsToWorld(GetScriptParam(883));
  bool ownPassed = false;
  for (unit* u : move.ahead) {
    const daimyou* clan = ClanOf(u);
    if (clan == own) ownPassed = true;
    const bool hostile = AreAtWar(clan, own);
    const bool same = move.IsOnSameSegment(u);
    const float d = move.DistanceOf(u);
    bool stop = false;
    if (move.marker == 0.0f && hostile) {
      if (IsInDistrict(u) || same) {
        stop = true;
      } else if (!ownPassed && !HasLiveEngagement(u) && near >= d) {
        move.limit = 0;
        move.blocked = 1;
        return;
      } else {
        stop = true;
      }
    } else {
      stop = IsInDistrict(u) || same || hostile;
    }
    if (!stop) continue;
    move.limit = std::min(move.limit, d);
    if (d <= move.limit + 2.0f && clan == own) {
      move.blocked = 1;
      if (StackCount(u) < GetTerrainParam(u)) {
        move.blocker = u;
        move.limit = d;
      }
    }
    break;
  }
  const float saved = move.blocker != nullptr ? move.limit : 0.0f;
  LimitByQueue(move, next);
  // Hostile armies ahead keep their distance.
  const float keep = CellsToWorld(GetScriptParam(851));
  const bool inPlace = IsInDistrict(move.army);
  bool done = false;
  for (unit* u : move.ahead) {
    const bool hostile = AreAtWar(ClanOf(u), own);
    if (!hostile) {
      if (move.IsOnSameSegment(u)) break;
      continue;
    }
    float v = 0;
    float w = 0;
    if (IsInDistrict(u)) {
      v = length;
      w = inPlace && length <= keep ? length / 2 : length - keep;
    } else {
      v = move.DistanceOf(u);
      w = v - keep;
    }
    if (w > move.limit || (move.blocker != nullptr && move.limit == saved && v >= move.limit)) break;
    move.limit = w;
    if (v - move.target < keep + 2.0f) {
      move.limit = move.target;
      done = true;
    } else if (w <= move.target) {
      done = true;
    }
    break;
  }
  // A hostile castle at the road's end.
  if (!done) {
    const castle* c = move.toward != nullptr ? move.toward->castle_here : nullptr;
    if (IsValidCastle(c) && AreAtWar(c->GetOwnerClan(), own)) {
      bool sameFriend = false;
      for (const unit* u : move.ahead) {
        if (AreAtWar(ClanOf(u), own)) break;
        if (move.IsOnSameSegment(u)) {
          sameFriend = true;
          break;
        }
      }
      const float reach = CellsToWorld(GetScriptParam(852));
      const float m = inPlace && length <= reach ? length / 2 : length - reach;
      if (!sameFriend && move.limit >= m) move.limit = m;
    }
  }
  KeepBlocker(move, saved);
}

void KeepBlocker(MarchState& move, float saved) {
  if (move.blocker != nullptr && move.limit != saved) move.blocker = nullptr;
}

void LimitByQueue(MarchState& move, MarchState* next) {
  daimyou* own = ClanOf(move.army);
  const float length = move.Length();
  const bool selfInPlace = IsInDistrict(move.army);
  // The armies bound for the place ahead.
  const daimyou* firstSlotClan = nullptr;
  bool firstSlotSeen = false;
  bool selfInSlots = false;
  int32_t otherCount = 0;
  const WeakRef<unit>* incoming = GetIncomingUnitSlots(move.toward);
  for (int32_t i = 0; incoming != nullptr && i < kIncomingSlots; ++i) {
    const unit* u = incoming[i].Get();
    if (!IsValidUnit(u)) continue;
    if (!firstSlotSeen) {
      firstSlotClan = ClanOf(u);
      firstSlotSeen = true;
    }
    if (u == move.army) {
      selfInSlots = true;
      continue;
    }
    const bool behind = IsInDistrict(u) ? u->current_province == move.from : u->link == move.road;
    if (!behind) ++otherCount;
  }
  // The queue, walked from the farthest army back.
  unit* head = nullptr;
  unit* blocker = nullptr;
  int32_t count = 0;
  int32_t capacity = 0;
  for (auto it = move.ahead.rbegin(); it != move.ahead.rend(); ++it) {
    unit* u = *it;
    const daimyou* clan = ClanOf(u);
    if (AreAtWar(clan, own)) {
      head = blocker = nullptr;
      continue;
    }
    if (!IsInDistrict(u) && !move.IsOnSameSegment(u)) continue;
    if (clan != own || StackCount(u) >= GetTerrainParam(u)) {
      head = nullptr;
      blocker = u;
      continue;
    }
    if (head != nullptr) {
      if (IsInGroup(head, u)) continue;
      if (++count >= capacity) {
        head = nullptr;
        blocker = u;
      }
      continue;
    }
    head = u;
    capacity = GetTerrainParam(u);
    count = std::max(1, StackCount(u));
    if (IsInDistrict(u) && otherCount > 0) {
      if (firstSlotClan == own) count += otherCount;
      if (firstSlotClan != own || count >= capacity) {
        head = nullptr;
        blocker = u;
      }
    }
  }
  // How far short of the queue the army keeps.
  float reach = CellsToWorld(GetScriptParam(850));
  if (move.nextPrepared != 0) {
    reach = std::min(reach, length / 2);
  } else if (move.meeting.flag != 0 || selfInSlots) {
    reach = std::min(reach, length / 2);
    if (selfInSlots && selfInPlace && blocker != nullptr && HasIncomingUnit(move.toward, blocker)) {
      const daimyou* facing = nullptr;
      const WeakRef<unit>* behind = GetIncomingUnitSlots(move.from);
      for (int32_t i = 0; behind != nullptr && i < kIncomingSlots; ++i) {
        const unit* u = behind[i].Get();
        if (IsValidUnit(u) && IsInDistrict(u) && u->current_province == move.from) {
          facing = ClanOf(u);
          break;
        }
      }
      if (facing != nullptr && facing != own) reach = std::min(reach, length / 4);
    }
  }
  if (IsValidUnit(head) && reach > move.DistanceOf(head) - move.target) {
    move.capacityLeft = capacity - count;
  } else if (move.limit >= length) {
    move.capacityLeft = DistrictCapacity();
  } else {
    move.capacityLeft = RoadCapacity(RoadBetween(move.from, move.toward));
  }
  float m = 0;
  if (!move.ahead.empty()) {
    if (IsValidUnit(head)) {
      if ((head->flags & kUnitProgressed) == 0 || UnitOrderStack::TopType(head) != UnitOrder::MoveLeg ||
          HasLiveEngagement(head)) {
        return;
      }
    } else if (!IsValidUnit(blocker)) {
      return;
    }
    m = move.DistanceOf(IsValidUnit(head) ? head : blocker);
  } else {
    if (otherCount == 0 || (otherCount < DistrictCapacity() && firstSlotClan == own)) return;
    m = length;
  }
  move.gap = m - reach;
  if (move.gap >= move.limit) return;
  move.blocked = 1;
  if (otherCount > 0) {
    move.limit = std::min(move.limit, move.gap);
    return;
  }
  // Past a blocker that goes nowhere the army may take the next road.
  province* onward = nullptr;
  for (province* d : RouteDistricts(move.army)) {
    if (d != move.toward) {
      onward = d;
      break;
    }
  }
  bool tryNext = move.nextPrepared == 0 && next != nullptr && Alive(onward);
  if (tryNext && blocker != nullptr) {
    const castle* ruling = IsInDistrict(blocker) ? blocker->current_province->controlling_castle : nullptr;
    tryNext = IsInDistrict(blocker) && !HasLiveEngagement(blocker) && (ClanOf(blocker) != own || IsPlaceFull(blocker)) &&
              !AreAtWar(IsValidPtr(ruling) ? ruling->GetOwnerClan() : nullptr, own) &&
              onward != GetNextWaypoint(blocker);
  }
  if (tryNext) {
    if (next->nextPrepared == 0) {
      next->usable = 1;
      next->army = move.army;
      next->Setup(move.toward, onward);
      next->start = 0;
      next->target = next->limit = CellsToWorld(GetScriptParam(862));
      next->nextPrepared = 1;
      next->usable = next->road != nullptr && LimitAdvanceBySpacing(*next, nullptr) != 0 && next->limit > 0.0f ? 1 : 0;
    }
    if (next->usable != 0 && next->capacityLeft > count) {
      move.handOver = 1;
      return;
    }
  }
  if (MarchBlockedBy(move, blocker)) {
    if (next != nullptr) next->usable = 1;
    move.handOver = 1;
    move.limit = std::min(move.limit, std::max(0.0f, length - CellsToWorld(GetScriptParam(867)) + 2.0f));
    return;
  }
  move.limit = std::min(move.limit, move.gap);
}

// ---- The road meeting ----

DistrictEntryCheck::DistrictEntryCheck(unit* u, province* t) : army(u), target(t), clan(GetCommandClan(u)) {}

bool DistrictEntryCheck::Evaluate(const DistrictEntryCheck* other) {
  const bool foreign = other != nullptr && other->clan != clan;
  for (int32_t i = 0; target != nullptr && i < kStationedSlots; ++i) {
    const unit* u = target->unit_slots[i].Get();
    if (!IsValidUnit(u)) continue;
    if (foreign || GetCommandClan(u) != clan || IsEngaged(u)) return false;
    if (++stationed >= kStationedSlots) return false;
  }
  for (const WeakRef<unit>& ref : army->visited) {
    unit* mate = ref.Get();
    if (!IsValidUnit(mate)) continue;
    if (GetCurrentPlace(mate) == target && IsFree(mate)) {
      candidates.push_back(mate);
    } else if (foreign) {
      return false;
    } else {
      ++blocked;
    }
  }
  return !candidates.empty() && stationed + blocked < kStationedSlots;
}

namespace {

// Ordered by station ordinal, ascending; units without one keep their
// place.
void SortByStationOrdinal(std::vector<unit*>& units) {
  std::vector<size_t> places;
  std::vector<unit*> ordered;
  for (size_t i = 0; i < units.size(); ++i) {
    if (GetStationOrdinal(units[i]) != 0) {
      places.push_back(i);
      ordered.push_back(units[i]);
    }
  }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const unit* a, const unit* b) { return GetStationOrdinal(a) < GetStationOrdinal(b); });
  for (size_t k = 0; k < places.size(); ++k) units[places[k]] = ordered[k];
}

std::vector<unit*> FirstOf(const std::vector<unit*>& units, int32_t n) {
  if (n <= 0) return {};
  return std::vector<unit*>(units.begin(), units.begin() + std::min<size_t>(units.size(), static_cast<size_t>(n)));
}

}  // namespace

void CheckRoadMeeting(RoadMeetingCheck& result, const MarchState& move) {
  result.flag = 0;
  if (move.blocked != 0) return;
  result.from = move.from;
  result.toward = move.toward;
  unit* army = move.army;
  if (army == nullptr) return;
  if ((army->flags & unit::kPlacedFlag) != 0 && IsStationedIn(move.toward, army)) {
    result.flag = result.flag2 = 1;
    return;
  }
  if (move.start != 0.0f || move.ahead.empty() || !IsInDistrict(move.ahead.front())) return;
  DistrictEntryCheck ours(army, move.toward);
  if (!ours.Evaluate(nullptr)) return;
  DistrictEntryCheck theirs(move.ahead.front(), move.from);
  if (!theirs.Evaluate(&ours)) return;
  SortByStationOrdinal(ours.candidates);
  SortByStationOrdinal(theirs.candidates);
  if (ours.clan == theirs.clan) {
    result.ours = FirstOf(ours.candidates, kStationedSlots - (ours.stationed + ours.blocked));
    result.theirs = FirstOf(theirs.candidates, kStationedSlots - (theirs.stationed + theirs.blocked));
  } else if (ours.stationed == 0 && ours.blocked == 0 && theirs.stationed == 0 && theirs.blocked == 0) {
    result.ours = ours.candidates;
    result.theirs = theirs.candidates;
  }
  result.flag = !result.ours.empty() && !result.theirs.empty() ? 1 : 0;
}

int32_t LimitAdvanceBySpacing(MarchState& move, MarchState* next) {
  const float length = move.Length();
  move.limit = std::min(move.limit, length);
  const float nearEnd = length < 2.0f ? 0.0f : length - 2.0f;
  if (move.limit < length && move.limit > nearEnd) move.limit = nearEnd;
  CollectUnitsOnRoad(move);
  ApplyAdvanceLimit(move, next);
  if (next != nullptr && next->usable != 0 && next->road != nullptr && move.limit >= length) {
    // Past the road's end the army goes on along the next road.
    move = *next;
    move.crossed = 1;
    return 1;
  }
  const float spacing = CellsToWorld(GetScriptParam(854));
  const daimyou* own = ClanOf(move.army);
  for (const unit* u : move.ahead) {
    if (AreAtWar(ClanOf(u), own) || move.IsOnSameSegment(u) || IsInDistrict(u)) continue;
    const float d = move.DistanceOf(u) - move.limit;
    if (d > 2.0f) continue;
    if (d < -2.0f) break;
    move.limit -= spacing;
    move.blocker = nullptr;
  }
  return 1;
}

bool MarchBlockedBy(const MarchState& move, const unit* other) {
  if (!IsValidUnit(other)) return true;
  unit* army = move.army;
  if (UnitOrderStack::TopType(army) != UnitOrder::EnterAndDisband) return false;
  const std::vector<province*> route = RouteDistricts(army);
  if (route.size() != 1 || route.front() != move.toward) return false;
  const ObjectRef& target = UnitOrderStack::TopTarget(army);
  if (target.IsNull() || !IsFriendlyTargetDistrict(army, target, false)) return false;
  const bool foreign = GetCommandClan(other) != ClanOf(army);
  if (!foreign && StackCount(other) < GetTerrainParam(other)) return false;
  return GetNextWaypoint(other) == nullptr;
}

void ApplyMove(unit* army, MarchState& move) {
  if (army == nullptr) return;
  UnitStateNumber(*army) = 0;
  const int32_t key0 = GetLocationIndex(army);
  const float length = move.Length();
  if (IsInDistrict(army) && move.toward != army->place_before) army->place_before = army->current_province;
  if (move.crossed != 0 && move.from != nullptr) {
    // The step went on past the end of the last road.
    DropRouteHeadIf(army, move.from);
    if (move.from != army->current_province) EnterDistrict(army, move.from);
    army->place_before = move.from;
  }
  unit* blocker = IsValidUnit(move.blocker) ? move.blocker : nullptr;
  if (blocker != nullptr && IsInDistrict(blocker)) {
    // Joining an army that stands at the road's end: the army arrives.
    move.limit = std::max(move.limit, length);
  }
  if (blocker != nullptr && !IsInDistrict(blocker) && blocker->link != nullptr) {
    move.road = blocker->link;
    move.from = blocker->road_from;
    move.toward = blocker->road_toward;
    move.limit = blocker->road_distance;
    move.marker = blocker->road_marker;
    move.cell = MapCell{blocker->cell[0], blocker->cell[1]};
    move.direction[0] = blocker->direction[0];
    move.direction[1] = blocker->direction[1];
  } else if (move.limit >= length) {
    move.limit = length;
    move.marker = 1.0f;
    move.cell = MapCell{move.toward->grid_cell[0], move.toward->grid_cell[1]};
    RoadEndDirection(move.path, move.direction);
  } else {
    move.marker = length > 0 ? std::clamp(move.limit / length, 0.0f, 1.0f) : 0.0f;
    const RoadPlace place = RoadPointAt(move.path, move.limit);
    if (place.cell.x == -1 && place.cell.y == -1) {
      move.cell = MapCell{army->cell[0], army->cell[1]};
      move.direction[0] = army->direction[0];
      move.direction[1] = army->direction[1];
    } else {
      move.cell = place.cell;
      move.direction[0] = place.direction[0];
      move.direction[1] = place.direction[1];
    }
  }
  SetRoadState(army, move.road, move.from, move.toward, move.limit, move.marker);
  army->base_cell[0] = army->cell[0];
  army->base_cell[1] = army->cell[1];
  army->cell[0] = move.cell.x;
  army->cell[1] = move.cell.y;
  army->direction[0] = move.direction[0];
  army->direction[1] = move.direction[1];
  // Arrival.
  if (length <= move.limit) {
    province* reached = move.toward;
    ClearRoadState(army);
    auto* first = army->queued_targets.begin();
    if (first != nullptr && first->value.GetProvince() == reached && IsClaimableBy(reached, ClanOf(army)) &&
        UnitOrderStack::Top(army) < 7) {
      ObjectRef claim;
      claim.SetProvince(reached);
      UnitOrderStack::Push(army, UnitOrder::ClaimDistrict, &claim);
    }
    DropRouteHeadIf(army, reached);
    if (reached != army->current_province) EnterDistrict(army, reached);
  }
  const int32_t period = Period(2968);
  if (GetLocationIndex(army) % period != key0 % period) army->flags |= kUnitSkipRun;
  RegroupStack(army);
  if (!HasLiveEngagement(army) && !IsInDistrict(army) && army->road_toward != nullptr) {
    castle* c = army->road_toward->castle_here;
    if (CheckCastleApproach(army, c) == 0 && UnitOrderStack::Top(army) < 7) {
      ObjectRef attack;
      attack.SetCastle(c);
      UnitOrderStack::Push(army, UnitOrder::AttackCastleOnWay, &attack);
    }
  }
}

// ---- Places ----

void SetCurrentDistrict(unit* army, province* district) {
  if (army == nullptr || army->current_province == district) return;
  army->SetCurrentProvince(district);
  if (Alive(district) && IsRoadStateComplete(army)) {
    const bool end = district == army->road_from || district == army->road_toward;
    if (!(IsValidUnit(army) && end)) {
      ClearRoadState(army);
      army->cell[0] = district->grid_cell[0];
      army->cell[1] = district->grid_cell[1];
    }
  }
  if (IsWorldMapLinked()) WorldMap().RefreshHighlight();
}

void MoveToDistrict(unit* army, province* district) {
  if (!IsValidUnit(army)) return;
  if (province* old = army->current_province) {
    old->armies_here.remove_if([army](const WeakRef<unit>& r) { return r.object == army; });
  }
  SetCurrentDistrict(army, district);
  if (district != nullptr) {
    WeakRef<unit> self;
    self.Set(army);
    district->armies_here.push_back(self);
  }
}

void EnterDistrict(unit* army, province* district) {
  if (army == nullptr || district == nullptr) return;
  province* before = army->previous_province;
  MoveToDistrict(army, district);
  if (before != army->current_province && before != nullptr) army->place_before = before;
  DropRouteHeadIf(army, district);
  auto* first = army->queued_targets.begin();
  if (first != nullptr && first->value.GetProvince() == district) {
    const ObjectRef reached = first->value;
    army->queued_targets.remove(reached);
  }
  if (army->stored_list.empty() && army->target.Kind() != ObjectRefKindId::Unit &&
      army->target.GetProvince() == district) {
    army->target.Clear();
  }
}

unit* PickArmyOfLeadingOfficer(const std::vector<unit*>& armies) {
  unit* best = nullptr;
  for (unit* u : armies) {
    if (!IsValidUnit(u) || !Alive(GetCommander(u))) continue;
    if (best == nullptr) best = u;
    if (IsClanLord(GetCommander(u))) return u;
  }
  return best;
}

void RegroupStack(unit* army) {
  if (!IsValidUnit(army)) return;
  std::vector<unit*> mates;
  const bool standing = IsInDistrict(army);
  if (!standing && !Alive(army->road_toward)) return;
  auto gather = [&](const province* place) {
    if (place == nullptr) return;
    for (const WeakRef<unit>& ref : place->armies_here) {
      unit* u = ref.Get();
      if (!IsValidUnit(u) || std::find(mates.begin(), mates.end(), u) != mates.end()) continue;
      const bool here = standing ? IsInDistrict(u) && u->current_province == place
                                 : !IsInDistrict(u) && u->link == army->link;
      if (here) mates.push_back(u);
    }
  };
  if (standing) {
    gather(army->current_province);
  } else {
    gather(army->road_from);
    gather(army->road_toward);
  }
  if (std::find(mates.begin(), mates.end(), army) == mates.end()) mates.push_back(army);
  // The units that were with it and are not any more keep their own stack.
  std::vector<unit*> left;
  for (const WeakRef<unit>& ref : army->visited) {
    unit* u = ref.Get();
    if (IsValidUnit(u) && std::find(mates.begin(), mates.end(), u) == mates.end()) left.push_back(u);
  }
  ShareStack(mates);
  for (unit* u : left) {
    u->visited.remove_if([&](const WeakRef<unit>& r) {
      return std::find(mates.begin(), mates.end(), r.object) != mates.end();
    });
  }
}

void LeaveStack(unit* army) {
  if (!IsValidUnit(army)) return;
  std::vector<unit*> rest;
  for (const WeakRef<unit>& ref : army->visited) {
    unit* u = ref.Get();
    if (IsValidUnit(u) && u != army && std::find(rest.begin(), rest.end(), u) == rest.end()) rest.push_back(u);
  }
  army->visited.clear();
  army->unit2 = nullptr;
  if (!rest.empty()) ShareStack(rest);
}

// ---- Arrival and leaving the map ----

void ArriveAndDisband(unit* army, province* district) {
  if (!IsValidUnit(army)) return;
  castle* here = district != nullptr && IsValidCastle(district->castle_here) ? district->castle_here : nullptr;
  const ObjectRefKindId kind = army->location.Kind();
  castle* station = kind == ObjectRefKindId::Castle ? army->location.GetCastle() : nullptr;
  // A castle army that cannot disband here (no castle, or its station is
  // gone) stays on the map with its troops and food: they go back once,
  // when it leaves the map, never here as well.
  if (kind == ObjectRefKindId::Castle && (here == nullptr || !IsValidCastle(station))) return;
  army->byte_flags |= 0x40;
  RemoveUnitFromMapPanel(army);
  const int32_t troops = UnitTroops(*army);
  bool matched = false;
  tribe* home = kind == ObjectRefKindId::Tribe ? GetStationTribe(army) : nullptr;
  if (kind == ObjectRefKindId::Castle) {
    matched = true;
    if (here != station) {
      ReturnSoldiersHome(army, district, troops);
      matched = false;
    }
  } else if (Alive(home)) {
    matched = true;
    const tribe* tribeHere = district != nullptr ? district->resident_tribe : nullptr;
    if (tribeHere != home) {
      ReceiveReturningSoldiers(home, here != nullptr ? CastleDistrict(here) : district, troops, GetCommandClan(army));
      matched = false;
    }
  }
  ReturnToStation(army, matched);
  if (Alive(home)) {
    std::vector<bushou*> officers;
    for (auto* n = army->officers.begin(); n != nullptr; n = n->next) {
      officers.push_back(vlib::ptr_list<bushou*>::value(n));
    }
    for (bushou* officer : officers) {
      if (Alive(officer) && officer->location.GetUnit() == army) ReturnOfficerToTribe(home, officer);
    }
  }
  if (kind == ObjectRefKindId::Castle) {
    std::vector<bushou*> officers;
    for (auto* n = army->officers.begin(); n != nullptr; n = n->next) {
      officers.push_back(vlib::ptr_list<bushou*>::value(n));
    }
    for (bushou* officer : officers) {
      if (!Alive(officer) || officer->location.GetUnit() != army) continue;
      officer->SetLocationCastle(here);
    }
  }
  army->stored_list.Release();
  TakeUnitOffMap(army);
}

bool ReturnOfficerToTribe(tribe* group, bushou* officer) {
  if (!Alive(group) || !Alive(officer)) return false;
  const bushou* leader = Alive(group->head) ? group->head : group->second_officer;
  const bool member = officer == leader || std::find(std::begin(group->members), std::end(group->members), officer) !=
                                               std::end(group->members);
  if (!member) return false;
  officer->location.SetTribe(group);
  return true;
}

void ExchangeOfficersAtCastle(unit* army, const vlib::ptr_list<bushou*>& newOfficers) {
  if (army == nullptr || army->location.Kind() != ObjectRefKindId::Castle) return;
  castle* station = army->location.GetCastle();
  if (station == nullptr) return;
  std::vector<bushou*> leaving;
  for (auto* n = army->officers.begin(); n != nullptr; n = n->next) {
    leaving.push_back(vlib::ptr_list<bushou*>::value(n));
  }
  for (bushou* officer : leaving) {
    if (officer == nullptr) continue;
    station->AddOfficer(0, officer);
    officer->SetLocationCastle(station);
    officer->SetCorps(station->corps.Get());
  }
  army->officers.Assign(newOfficers.begin(), nullptr);
  for (auto* n = newOfficers.begin(); n != nullptr; n = n->next) {
    bushou* officer = vlib::ptr_list<bushou*>::value(n);
    if (officer == nullptr) continue;
    station->staff[0].remove(officer);
    officer->SetLocationUnit(army);
  }
}

void UpgradeMarchingFiefHolders(unit* army, int32_t saveVersion) {
  if (!IsValidUnit(army) || saveVersion >= 239 || army->location.Kind() != ObjectRefKindId::Castle) return;
  const int32_t holders = CountMarchingFiefHolders(army->location.GetCastle(), army->officers);
  if (holders <= 10) UnitMarchingFiefHolders(*army) = static_cast<uint8_t>(holders);
}

void TakeUnitOffMap(unit* army) {
  if (army == nullptr) return;
  ReleaseDraftedDistricts(army, true);
  kind35* engagement = army->GetEngagement();
  if (engagement != nullptr) {
    for (auto& side : engagement->sides) side.remove_if([army](const WeakRef<unit>& r) { return r.object == army; });
    army->group.Clear();
  }
  LeaveStack(army);
  if (IsValidUnit(army) && army->battle_group.district != nullptr && !army->battle_group.units.empty()) {
    if (army->battle_group.units.size() > 1) {
      for (const WeakRef<unit>& ref : army->battle_group.units) {
        unit* member = ref.Get();
        if (IsValidUnit(member) && member != army) {
          member->battle_group.units.remove_if([army](const WeakRef<unit>& r) { return r.object == army; });
        }
      }
    } else if (unit* member = army->battle_group.units.front().Get()) {
      member->battle_group.district = nullptr;
      member->battle_group.units.clear();
    }
    army->battle_group.district = nullptr;
    army->battle_group.units.clear();
  }
  if (province* here = army->current_province) {
    here->armies_here.remove_if([army](const WeakRef<unit>& r) { return r.object == army; });
  }
  if (castle* station = army->GetLocationCastle()) {
    station->unit_list.remove_if([army](const WeakRef<unit>& r) { return r.object == army; });
  }
  const bool pruneAll = (army->flags & 0x1u) == 0;
  if (CWorldDatabase* world = GetWorldDatabase()) world->ReleaseUnit(army);
  army->Reset();
  if (pruneAll) {
    if (CWorldDatabase* world = GetWorldDatabase()) {
      for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
        PruneDeadTargets(vlib::ptr_list<unit*>::value(n));
      }
    }
  }
  if (IsWorldMapLinked()) WorldMap().RefreshHighlight();
}
