#pragma once
// Army units travelling the strategy map: a unit stands at a district or
// is on the road between two districts. Its road state is the stored road
// link with its progress (from the link's first end) and the march state
// kept beside it: the end it left from, the end it heads for and the world
// distance covered. This file holds the road state, route planning, the
// movement step of a move leg, the march's advance limit and the move's
// application, entering a district, the stack of units at one place, and
// arrival with disbanding and leaving the map.

#include <cstdint>
#include <vector>

#include "game/base/object_ref.h"
#include "game/base/shared_linked_list.h"
#include "game/rules/road_geometry.h"

class bushou;
class castle;
class daimyou;
class kind34;
class province;
class tribe;
class unit;
struct RoutePlan;

// ---- The road state ----
// The link, both ends and the road's course are all present.
bool IsRoadStateComplete(const unit* army);
// The road state cleared (link, ends, distance, marker, progress).
void ClearRoadState(unit* army);
// Puts the unit on the road from `from` toward `toward` at a distance from
// `from` (world units); the stored progress follows.
void SetRoadState(unit* army, kind34* road, province* from, province* toward, float distance, float marker);
// The unit's world distance from its link's first end; 0 without a link.
float DistanceFromFirstEnd(const unit* army);
// The unit's path: from its from end toward its toward end.
RoadPath UnitRoadPath(const unit* army);
// The position key of the hourly runs: the district index when the unit
// stands at a district, the road link's index on a road, 0 otherwise.
int32_t GetLocationIndex(const unit* army);
// The capacity of the unit's place: a district's (parameter 887) or its
// road's by type.
int32_t GetTerrainParam(const unit* army);
// The end of the unit's road it moves toward: the first district of its
// planned route that is an end of the road, else its toward end; null
// without a road.
province* GetHeadingPlace(const unit* army, const kind34* road);
// The next place of its route while it stands at a district, else its
// heading place; null for an inactive unit.
province* GetCurrentPlace(const unit* army);
// The reach test of a target: the unit has reached its district
// (IsAtRef).
bool CanReachRef(const unit* army, const ObjectRef& target);

// Every unit's road position rebuilt from its stored link and progress:
// the end it moves to (the first district of its route at an end of the
// link, else the end it does not stand at), the distance from the other
// end, and its map cell at that point (its district's cell off a road).
void RebuildUnitRoadPositions();

// ---- Route and steps ----
// Plans the unit's route through its waypoints (when the target is its
// destination already) and the target into its planned route; true when
// a route exists and is not empty.
bool PlanRoute(unit* army, const ObjectRef& target);
// Order type 3 for the unit's top order: true = done for this hour.
bool HandleMoveLeg(unit* army);
// One movement step of the unit along its route.
void MoveAlongRoad(unit* army);

// What the road-meeting check of a march finds: whether the armies at the
// two ends of its road may change places, with the armies of each side.
struct RoadMeetingCheck {
  int32_t flag = 0;
  int32_t flag2 = 0;
  std::vector<unit*> ours;
  std::vector<unit*> theirs;
  province* from = nullptr;
  province* toward = nullptr;
};

// Whether a unit's stack may enter a district: the units stationed there
// and the stack-mates heading for it.
struct DistrictEntryCheck {
  DistrictEntryCheck(unit* army, province* target);
  // other: the check of the armies coming the other way, or null.
  bool Evaluate(const DistrictEntryCheck* other);

  unit* army = nullptr;
  province* target = nullptr;
  daimyou* clan = nullptr;
  int32_t stationed = 0;
  int32_t blocked = 0;
  std::vector<unit*> candidates;
};

// The march of one step along one road segment.
struct MarchState {
  unit* army = nullptr;
  kind34* road = nullptr;
  province* from = nullptr;
  province* toward = nullptr;
  RoadPath path;
  float marker = 0;
  float start = 0;    // the distance the unit stands at
  float target = 0;   // the distance this step moves it to
  float limit = 0;    // the farthest it may get in this step
  std::vector<unit*> ahead;  // armies on the segment or at its ends, nearest first
  MapCell cell;
  int32_t direction[2] = {0, 0};
  unit* blocker = nullptr;
  float gap = 0;           // left before the queue ahead
  int32_t blocked = 0;     // the queue ahead cut the advance
  int32_t handOver = 0;    // hand over to the next leg, or stop at the end
  int32_t nextPrepared = 0;  // this state is a prepared next leg
  int32_t capacityLeft = 0;  // room for further armies at the place ahead
  int32_t usable = 0;      // a prepared next leg may be taken
  int32_t crossed = 0;     // the step crossed into the from district
  RoadMeetingCheck meeting;

  // The segment from a toward b: empty (road null) when either is not
  // alive or no road with a course joins them.
  bool Setup(province* a, province* b);
  void Reverse();
  float Length() const { return path.Length(); }
  // Another army's distance along this segment.
  float DistanceOf(const unit* other) const;
  // Whether another army is on this same segment (same road and heading).
  bool IsOnSameSegment(const unit* other) const;
};
// The armies on the march's segment and at its ends, nearest first.
void CollectUnitsOnRoad(MarchState& move);
// The cut of the advance limit by the armies and castles ahead; next is
// the state of the next leg, prepared when the army may go on past the
// road's end.
void ApplyAdvanceLimit(MarchState& move, MarchState* next);
// The queue of friendly armies ahead, up to the room of their place.
void LimitByQueue(MarchState& move, MarchState* next);
// The blocker stays only while the limit is still the one it set.
void KeepBlocker(MarchState& move, float saved);
// Armies at both ends of the march's road that may change places: only
// for an army at the very start of its road with an army standing at the
// far end.
void CheckRoadMeeting(RoadMeetingCheck& result, const MarchState& move);
// The limit kept within the road, then cut by the armies ahead and
// spaced behind allied armies; past the road's end the army takes over a
// usable next leg.
int32_t LimitAdvanceBySpacing(MarchState& move, MarchState* next);
// The army bound to disband at the march's destination, its way ending
// there, is held by the other unit when that one is of another clan or its
// place is full and it goes nowhere further; true for no valid unit.
bool MarchBlockedBy(const MarchState& move, const unit* other);
// Applies a finished step to the unit: position, road state, arrival,
// new orders, the stack.
void ApplyMove(unit* army, MarchState& move);

// ---- Places ----
// The unit has come into the district.
void EnterDistrict(unit* army, province* district);
// The unit's current district set (the previous one kept); its road state
// cleared unless the district is an end of its road.
void SetCurrentDistrict(unit* army, province* district);
// The current district forgets the unit; the new one registers it.
void MoveToDistrict(unit* army, province* district);
// Rebuilds the stack-mates list and stack leader of the units at the
// unit's place.
void RegroupStack(unit* army);
// The army whose commander leads the list's commanders (the clan lord
// first); null when none.
unit* PickArmyOfLeadingOfficer(const std::vector<unit*>& armies);
// Takes the unit out of the stack-mates list given and regroups the rest.
void LeaveStack(unit* army);

// ---- Arrival and leaving the map ----
// The unit arrives at its station district and disbands: soldiers and
// food go back, officers return, the unit leaves the map.
void ArriveAndDisband(unit* army, province* district);
// The unit leaves the map and its slot is freed.
void TakeUnitOffMap(unit* army);
// The officer of the tribe (its leader, or the substitute when the leader
// is gone, or one of its four members) returns to it; false when either is
// not valid or he is not the tribe's.
bool ReturnOfficerToTribe(tribe* group, bushou* officer);
// At its castle the unit's officers (those of its list) go back to the
// castle's staff and corps, and the new officers leave the castle for it.
void ExchangeOfficersAtCastle(unit* army, const vlib::ptr_list<bushou*>& newOfficers);
// A unit read from a save older than version 239 standing at a castle
// counts its marching fief holders again.
void UpgradeMarchingFiefHolders(unit* army, int32_t saveVersion);
