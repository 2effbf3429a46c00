#pragma once
// Small queries and tests of army units on the map: where a unit goes
// next, its distance from a district along its road, the district at a
// distance along a road, whether it is engaged, holding, waiting or
// besieging, whether its place is full, the unit that acts for a district,
// the army player-relation tests, and the summer reset of the districts'
// conditions.

#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "game/base/object_ref.h"

class castle;
class province;
class unit;
struct RoadPath;
template <class T>
struct WeakRef;

// The units of a list of weak references that are still alive, in order.
std::vector<unit*> LiveUnits(const std::list<WeakRef<unit>>& list);

// ---- Road distances ----
// The distance covered from the district when it is the unit's start end;
// the road length minus it (at least 0) at the end district; 0 otherwise.
float DistanceFrom(const unit* army, const province* district);
// Two units on the same road link: the distance between them; else 0.
// (DistanceBetween.) The distance from the reference unit's road to the
// unit: a unit standing in the district the reference heads for is a road
// length away, one standing elsewhere 0; a unit on a road its distance
// from the reference's start end (the rest of its road from its far end).
float RoadDistanceToUnit(const unit* reference, const unit* army);
float DistanceBetween(const unit* a, const unit* b);
// The district at a distance along the road's points (walked in the
// path's direction): the nearer point of the segment that holds the
// distance; fallback past the end or with fewer than two points.
province* GetDistrictAlongRoute(float distance, const RoadPath& route, province* fallback);
// Where the unit heads next, seen from place and another unit.
province* GetNextPlace(const unit* army, const province* place, const unit* other);
// The current district in a district, else the end it moves toward.
province* GetCurrentOrWaypoint(const unit* army);

// ---- Tests ----
// Picked by an army planning screen: bit 0 of a word that is never saved.
bool IsSelectedForPlanning(const unit* army);
void SetSelectedForPlanning(unit* army, bool on);
bool IsEngaged(const unit* army);
bool IsEngagedOrHolding(const unit* army);
// Not engaged, not assaulting a castle, not occupying its district.
bool IsFree(const unit* army);
// A unit of a corps the player leads, not picked by a planning screen,
// that stands idle with purpose 8 or holds where it has stopped.
bool NeedsPlayerAttention(const unit* army);
// The unit's own marker shows: it has one and leads itself, or its leader
// does not head a stack of several under another marker.
bool ShowsOwnMarker(const unit* army);
bool IsWaitingWithOrder3(const unit* army);
bool IsBesiegingHeldDistrict(const unit* army);
bool IsAtOwnFacilityDistrict(const unit* army);
bool IsPlaceFull(const unit* army);
bool IsInGroup(const unit* army, const unit* other);
bool IsNearEnemyCastle(const unit* army, const castle* target);

// ---- Pincers ----
// Engaged and held by hostile units from two sides: standing in a district,
// on two of its roads; on a road, at both of its ends. A side is the
// nearest unit of its engagement within parameter 851 (map cells) plus 2.
bool IsPinceredInDistrict(const unit* army);
bool IsPinceredOnRoad(const unit* army);
// (IsPincered, which asks the one of the two that fits: strategy_rules.h.)

// ---- Road distances and hops over districts ----
// The districts a unit reaches by road from its place: each with the
// shortest road distance and the fewest hops (2 a road) found, each kept
// on its own, up to the hop limit.
class RoadDistanceMap {
 public:
  struct Entry {
    float distance = 0;
    int32_t hops = 0;
  };
  explicit RoadDistanceMap(int32_t maxHops) : maxHops_(maxHops) {}
  // From the unit's district and the far end of its road; 0 when the unit
  // is on no valid road.
  int32_t Build(const unit* army);
  void Explore(province* district, int32_t hops);
  const Entry* Find(const province* district) const;
  void Set(province* district, float distance, int32_t hops) { map_[district] = Entry{distance, hops}; }

 private:
  int32_t maxHops_;
  std::unordered_map<const province*, Entry> map_;
};

// The districts within a number of links of one, with their depth, in the
// order found.
class DistrictHopMap {
 public:
  void Collect(province* district, uint32_t depth, uint32_t maxDepth);
  const std::vector<province*>& Districts() const { return list_; }
  // The depth of a district; -1 when it was not reached.
  int64_t DepthOf(const province* district) const;

 private:
  std::unordered_map<const province*, uint32_t> map_;
  std::vector<province*> list_;
};

// ---- The order stack below the top ----
int32_t GetPreviousType(const unit* army);
const ObjectRef* GetPreviousTarget(const unit* army);

// The unit acting for a district: of the units standing in it on a claim
// order whose clan is at war with the district's holder, those of the
// clan occupying it first, clan lords' units before others, then the most
// troops, then the lower index.
unit* PickActingUnit(const province* district);
// The current ability n (0-3) of the army's commander; 0 without one.
int32_t GetCommanderAbility(const unit* army, int32_t n);

// ---- The army's player relations ----
namespace army {
bool IsCommandedByPlayer(const unit* u);
bool IsAtPlayerLordCastle(const unit* u);
bool IsOwnedByPlayerCorps(const unit* u);
bool IsOwnedByPlayerClan(const unit* u);
bool IsAtPlayerCastle(const unit* u);
bool IsOfPlayerCorps(const unit* u);
bool IsOfPlayerClan(const unit* u);
}  // namespace army
