#pragma once
// The estimate before an army is sent against a castle: when the forces
// (deployed units, or planned forces from castles) can be there, forces
// marching together waiting for their slowest member, and what the siege
// estimate makes of them.

#include <cstdint>
#include <list>
#include <vector>

#include "game/data/records/world_object.h"

class castle;
class CWorldObject;
class daimyou;
class unit;

// The estimate record: 0 arrival days (360 when no force arrives), 1 the
// smaller non-negative of siege values 1 and 2 (-1 when both are
// negative), 2-6 the siege values 1-5.
struct OperationEstimate {
  int32_t values[7] = {};
};
// Written when the castle is not owned or there is nothing to send.
inline constexpr int32_t kFailedEstimate[7] = {-1, -1, -1, -1, 1, 0, 0};

// The units' operation against the castle; a, b and c go to the siege
// estimate unchanged.
void EstimateOperationForUnits(castle* target, const std::list<WeakRef<unit>>& units, OperationEstimate& out,
                               int32_t a, int32_t b, int32_t c);
// The forces planned from the castles of the list for the clan; with a
// reference object the last force decides the arrival, else the first.
void EstimateOperationForPlan(castle* target, const std::vector<castle*>& plan, const CWorldObject* reference,
                              daimyou* clan, OperationEstimate& out, int32_t a, int32_t b, int32_t c);
