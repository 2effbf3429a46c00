#include "game/rules/road_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

#include "game/data/database/road_course.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/rules/engagements.h"
#include "game/rules/record_accessors.h"
#include "game/rules/unit_movement.h"
#include "game/rules/unit_place_queries.h"
#include "game/rules/unit_position.h"

namespace {

constexpr int32_t kOne = 0x8000;

const RoadPoint& PointAt(const RoadPath& path, int32_t i) {
  const auto& points = path.road->points;
  return path.backward ? points[points.size() - 1 - static_cast<size_t>(i)] : points[static_cast<size_t>(i)];
}

MapCell GridOf(float x, float z) {
  MapCell cell;
  int32_t out[2] = {-1, -1};
  if (IsWorldMapLinked() && WorldMap().WorldToGrid(x, z, out)) {
    cell.x = out[0];
    cell.y = out[1];
  }
  return cell;
}

}  // namespace

int32_t RoadPath::Count() const { return road != nullptr ? static_cast<int32_t>(road->points.size()) : 0; }

float RoadPath::Length() const { return road != nullptr ? road->length : 0.0f; }

float CellsToWorld(int32_t cells) { return IsWorldMapLinked() ? WorldMap().CellsToWorld(cells) : 0.0f; }

uint64_t IntegerSqrt(uint64_t value) {
  uint64_t r = static_cast<uint64_t>(std::sqrt(static_cast<double>(value)));
  while (r > 0 && r * r > value) --r;
  while ((r + 1) * (r + 1) <= value) ++r;
  return r;
}

void NormaliseDirection(int64_t dx, int64_t dy, int64_t limit, int32_t out[2]) {
  int64_t hx = dx < 0 ? -dx : dx;
  int64_t hy = dy < 0 ? -dy : dy;
  int32_t halvings = 0;
  while (hx >= limit || hy >= limit) {
    hx /= 2;
    hy /= 2;
    ++halvings;
  }
  const int64_t length = static_cast<int64_t>(IntegerSqrt(static_cast<uint64_t>(hx * hx + hy * hy))) << halvings;
  if (length == 0) {
    out[0] = kOne;
    out[1] = 0;
    return;
  }
  // The products run past 32 bits for far points: taken in 64 bits, and
  // a unit vector's components never leave the 32-bit range.
  out[0] = static_cast<int32_t>(std::clamp<int64_t>(dx * kOne / length, -kOne, kOne));
  out[1] = static_cast<int32_t>(std::clamp<int64_t>(dy * kOne / length, -kOne, kOne));
}

RoadPath RoadPathBetween(const province* a, const province* b) {
  RoadPath path;
  if (a == nullptr || b == nullptr || !IsWorldMapLinked()) return path;
  const int32_t ia = a->GetIndex();
  const int32_t ib = b->GetIndex();
  path.road = WorldMap().FindRoadSegment(ia, ib);
  if (path.road != nullptr) path.backward = path.road->from != ia;
  return path;
}

kind34* RoadBetween(const province* a, const province* b) {
  if (a == nullptr || b == nullptr) return nullptr;
  for (auto* n = a->edges.begin(); n != nullptr; n = n->next) {
    const ProvinceEdge edge = a->GetEdge(n);
    if (edge.neighbour == b && edge.link != nullptr) return edge.link;
  }
  return nullptr;
}

void RoadEndDirection(const RoadPath& path, int32_t out[2]) {
  const int32_t n = path.Count();
  if (n <= 1) {
    out[0] = out[1] = 0;
    return;
  }
  const RoadPoint& p = PointAt(path, n - 2);
  const RoadPoint& q = PointAt(path, n - 1);
  const MapCell a = GridOf(p.x, p.z);
  const MapCell b = GridOf(q.x, q.z);
  const int64_t dx = int64_t{b.x} - a.x;
  const int64_t dy = int64_t{b.y} - a.y;
  NormaliseDirection(dx, dy, 0xFFFF, out);
  if ((dx != 0 || dy != 0) && out[0] == 0 && out[1] == 0) {
    const int64_t ax = dx < 0 ? -dx : dx;
    const int64_t ay = dy < 0 ? -dy : dy;
    if (ay < ax && dx != 0) out[0] = 1;
    else if (dy != 0) out[1] = 1;
  }
}

RoadPlace RoadPointAt(const RoadPath& path, float distance) {
  RoadPlace place;
  const int32_t n = path.Count();
  if (n < 2) return place;
  float walked = 0.0f;
  for (int32_t i = 1; i < n; ++i) {
    const RoadPoint& p = PointAt(path, i - 1);
    const RoadPoint& q = PointAt(path, i);
    const float h = std::hypot(q.x - p.x, q.z - p.z);
    if (distance > walked + h || h == 0.0f) {
      walked += h;
      continue;
    }
    const float t = (distance - walked) / h;
    place.cell = GridOf(p.x + (q.x - p.x) * t, p.z + (q.z - p.z) * t);
    const MapCell a = GridOf(p.x, p.z);
    const MapCell b = GridOf(q.x, q.z);
    NormaliseDirection(int64_t{b.x} - a.x, int64_t{b.y} - a.y, 0xFFFF, place.direction);
    return place;
  }
  const RoadPoint& end = PointAt(path, n - 1);
  place.cell = GridOf(end.x, end.z);
  RoadEndDirection(path, place.direction);
  return place;
}

MapCell RoadPositionAt(float distance, const RoadPath& path) { return RoadPointAt(path, distance).cell; }

RoadMeeting MeetingPointOnRoad(const unit* a, const unit* b) {
  RoadMeeting meeting;
  if (a == nullptr || b == nullptr) return meeting;
  const bool aIn = IsInDistrict(a);
  const bool bIn = IsInDistrict(b);
  if (aIn && bIn) return meeting;
  if (!aIn && !bIn) {
    if (a->link != nullptr && a->link == b->link && a->link->IsValid()) {
      meeting.road = a->link;
      meeting.distance = (DistanceFromFirstEnd(a) + DistanceFromFirstEnd(b)) / 2.0f;
    }
    return meeting;
  }
  const unit* standing = aIn ? a : b;
  const unit* moving = aIn ? b : a;
  kind34* road = moving->link;
  if (road == nullptr || !road->IsValid()) return meeting;
  const float d = DistanceFromFirstEnd(moving);
  if (standing->current_province == road->ends[0]) {
    meeting.road = road;
    meeting.distance = d / 2.0f;
  } else if (standing->current_province == road->ends[1]) {
    meeting.road = road;
    meeting.distance = (d + RoadPathBetween(road->ends[0], road->ends[1]).Length()) / 2.0f;
  }
  return meeting;
}

bool NearestGroupMeeting(GroupMeetingRequest& request) {
  std::unordered_set<const unit*> seen;
  int64_t best = INT64_MAX;
  for (const unit* army : request.units) {
    if (army == nullptr || !seen.insert(army).second) continue;
    const unit* enemy = FindNearestHostileUnit(army, nullptr).other;
    if (!IsValidUnit(enemy)) continue;
    seen.insert(enemy);
    const RoadMeeting meeting = MeetingPointOnRoad(army, enemy);
    kind34* road = meeting.road;
    if (road == nullptr || !road->IsValid() || !IsValidPtr(request.district)) continue;
    if (road->ends[0] != request.district && road->ends[1] != request.district) continue;
    const RoadPath path = RoadPathBetween(road->ends[0], road->ends[1]);
    if (path.road == nullptr) continue;
    const MapCell at = RoadPositionAt(meeting.distance, path);
    const int64_t dx = int64_t{at.x} - request.reference.x;
    const int64_t dy = int64_t{at.y} - request.reference.y;
    const int64_t d2 = dx * dx + dy * dy;
    if (d2 < best) {
      best = d2;
      request.road = road;
      request.distance = meeting.distance;
      request.length = path.Length();
    }
    if (d2 == 0) return true;
  }
  return false;
}

MeetingPlace MeetingMapPosition(const unit* a, const unit* b) {
  MeetingPlace place;
  const RoadMeeting meeting = MeetingPointOnRoad(a, b);
  if (meeting.road == nullptr) return place;
  const RoadPath path = RoadPathBetween(meeting.road->ends[0], meeting.road->ends[1]);
  const MapCell cell = RoadPositionAt(meeting.distance, path);
  province* district = GetDistrictAlongRoute(meeting.distance, path, nullptr);
  if ((cell.x == -1 && cell.y == -1) || !IsValidPtr(district)) return place;
  place.cell = cell;
  place.district = district;
  return place;
}

int32_t RoadCapacity(const kind34* road) {
  if (road == nullptr || road->ends[0] == nullptr || road->ends[1] == nullptr) return 0;
  const RoadPath path = RoadPathBetween(road->ends[0], road->ends[1]);
  if (path.road == nullptr) return 0;
  switch (path.road->type) {
    case 0:
      return GetScriptParam(884);
    case 1:
      return GetScriptParam(885);
    case 2:
      return GetScriptParam(886);
    default:
      return 0;
  }
}

int32_t DistrictCapacity() { return GetScriptParam(887); }

bool CanPassRoad(const unit* army, const province* district) {
  if (army == nullptr || district == nullptr) return false;
  const kind34* road = RoadBetween(army->current_province, district);
  const int32_t capacity = RoadCapacity(road);
  const daimyou* own = GetCommandClan(army);
  int32_t occupied = 0;
  bool foreignThere = false;
  const province* places[2] = {army->current_province, district};
  for (const province* place : places) {
    if (place == nullptr) continue;
    std::vector<const unit*> seen;
    for (const WeakRef<unit>& ref : place->armies_here) {
      const unit* other = ref.Get();
      if (other == nullptr || other == army || !IsValidUnit(other)) continue;
      if (std::find(seen.begin(), seen.end(), other) != seen.end()) continue;
      seen.push_back(other);
      const bool sameClan = GetCommandClan(other) == own;
      if (road != nullptr && other->link == road && !IsInDistrict(other)) {
        if (!sameClan) return false;
        occupied += other->road_size;
        if (occupied >= capacity) return false;
      } else if (place == district && place != army->current_province && !sameClan && IsInDistrict(other)) {
        foreignThere = true;
      }
    }
  }
  return occupied < capacity && !foreignThere;
}

bool IsFriendlyTargetDistrict(const unit* army, const ObjectRef& target, bool checkReach) {
  if (!IsValidUnit(army)) return false;
  if (checkReach && !CanReachRef(army, target)) return false;
  const province* district = target.GetProvince();
  castle* c = target.GetCastle();
  if (c != nullptr && (district == nullptr || c->province_index != district->GetIndex())) c = nullptr;
  tribe* station = GetStationTribe(army);
  if (station != nullptr && IsValidPtr(station)) {
    if (IsValidCastle(c) && c->GetOwnerClan() == GetCommandClan(army)) return true;
    return district != nullptr && district->resident_tribe == station;
  }
  if (!IsValidCastle(c)) return false;
  const gundan* corps = GetCommandingCorps(army);
  if (corps == nullptr) return c->GetOwnerClan() == nullptr;
  return corps->clan == c->GetOwnerClan();
}
