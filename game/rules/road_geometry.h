#pragma once
// Geometry on the strategy map's roads as the army rules use it: a road
// walked one way, the point and heading at a distance along it, the
// meeting point of two armies, and the unit vectors of map directions
// (fixed point, 32,768 = 1.0). Positions are map cells; distances along a
// road are world units (MapCellToWorld converts parameter figures).

#include <cstdint>
#include <vector>

#include "game/base/object_ref.h"

class kind34;
class province;
class unit;
struct RoadSegment;

// A road walked one way: forward from the road's first point, or backward
// from its last.
struct RoadPath {
  const RoadSegment* road = nullptr;
  bool backward = false;

  int32_t Count() const;
  // The road's length in world units (0 without a road).
  float Length() const;
};

// A map position with the heading there.
struct RoadPlace {
  MapCell cell;                // (-1, -1): no position
  int32_t direction[2] = {0, 0};
};

// The world length of a number of map cells (the map's scale; 0 before a
// map is linked).
float CellsToWorld(int32_t cells);

// The unit vector of a displacement in fixed point: both components halved
// together while either is `limit` or more (counting the halvings), the
// length the integer root of the halved squares shifted back, each
// component times 32,768 over the length, in 64 bits. A zero length gives
// (32,768, 0).
void NormaliseDirection(int64_t dx, int64_t dy, int64_t limit, int32_t out[2]);
// The floor of the square root.
uint64_t IntegerSqrt(uint64_t value);

// The road's course between two districts from a to b; an empty path when
// either is null or the map has no road between them.
RoadPath RoadPathBetween(const province* a, const province* b);
// The road link record joining two districts (their edge's link); null
// when they are not neighbours.
kind34* RoadBetween(const province* a, const province* b);

// The heading at the end of the path: its last two points' direction;
// (0, 0) with fewer than two points, (32,768, 0) when they coincide.
void RoadEndDirection(const RoadPath& path, int32_t out[2]);
// The point and heading at a distance along the path; a distance past the
// end gives the end point with the end heading; fewer than two points give
// no position with (0, 0).
RoadPlace RoadPointAt(const RoadPath& path, float distance);
// Only the position of RoadPointAt.
MapCell RoadPositionAt(float distance, const RoadPath& path);

// Where two armies meet on a road: the road link and the distance from
// its first end (road null: they do not meet on a road).
struct RoadMeeting {
  kind34* road = nullptr;
  float distance = 0;
};
RoadMeeting MeetingPointOnRoad(const unit* a, const unit* b);

// The map position and district of the meeting of two armies on a road;
// the no-position value and null when they do not meet on one.
struct MeetingPlace {
  MapCell cell;
  province* district = nullptr;
};
MeetingPlace MeetingMapPosition(const unit* a, const unit* b);

// Of the meetings of a group's armies with their nearest hostile armies on
// the roads that end at the district, the one nearest the reference cell:
// its road, its distance along the road and the road's length.
struct GroupMeetingRequest {
  MapCell reference;
  province* district = nullptr;
  std::vector<unit*> units;
  kind34* road = nullptr;
  float distance = 0;
  float length = 0;
};
// True at once when a meeting lies at the reference cell itself; else
// false, with the nearest meeting found (if any) in the request.
bool NearestGroupMeeting(GroupMeetingRequest& request);

// Whether the unit may march from its district onto the road to the
// district: no army of another clan on that road or in that district, and
// the room its own clan's armies take on the road below the road's
// capacity (script parameter 884, 885 or 886 by road type).
bool CanPassRoad(const unit* army, const province* district);
// The capacity of a road by its type (parameters 884-886; 0 for another
// type or no road) and of any district (parameter 887).
int32_t RoadCapacity(const kind34* road);
int32_t DistrictCapacity();
// Whether the target's district is friendly ground for the unit: its
// castle (standing in that district) serves the unit's clan, or, for a
// unit stationed at a tribe, the district is that tribe's.
bool IsFriendlyTargetDistrict(const unit* army, const ObjectRef& target, bool checkReach);
