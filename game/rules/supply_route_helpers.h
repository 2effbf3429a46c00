#pragma once
// What the choice of a supply target for a district runs on: which castles
// may supply it, which clans count as friends, how the district's routes
// rank, and the route record a supply target fills.

#include <cstdint>
#include <unordered_map>
#include <vector>

class CWorldObject;
class castle;
class daimyou;
class province;

// A route found between a district and a target; its lengths are the
// rules' own.
struct SupplyPath;

// One entry of a district's route list: the object it leads to, the castle
// standing there, and the key the ranking knows it by.
struct SupplyDistrictEntry {
  uint64_t key = 0;
  CWorldObject* object = nullptr;
  castle* entry_castle = nullptr;
};

// The supply route a district is given: the chosen entry's object, the
// district, one of the object's two linked objects and the route between
// the district and it.
struct SupplyRoute {
  CWorldObject* target = nullptr;
  province* record = nullptr;
  CWorldObject* linked = nullptr;
  SupplyPath* path = nullptr;
  float speed = 0.0f;

  void Clear() { *this = SupplyRoute{}; }
};

namespace SupplyRouteHelpers {

// The district's candidate castles in list order; a candidate whose weak
// reference no longer resolves is null.
void CandidateCastles(province* record, std::vector<castle*>& out);
// The entries of the district's route list.
void DistrictEntries(province* record, std::vector<SupplyDistrictEntry>& out);
// Whether the castle may serve as a supply source.
bool IsEligibleCastle(castle* candidate);
// Whether clan a counts as friendly to clan b.
bool IsFriendly(daimyou* a, daimyou* b);
// Whether the castle is marked as a supply source for the clan.
bool IsMarkedFor(castle* candidate, daimyou* clan);
// The best of the scored entries for routes out of the district; null
// when none ranks.
const SupplyDistrictEntry* RankRoutes(province* record, const std::vector<SupplyDistrictEntry>& entries,
                                      const std::unordered_map<uint64_t, int32_t>& scores);
// The one of the object's two linked objects a route from the district
// takes.
CWorldObject* LinkedObject(CWorldObject* object, province* record);
// The route between the district and the object; null when none exists.
SupplyPath* FindRoute(province* record, CWorldObject* object);
// The route's first length value.
int32_t FirstLength(const SupplyPath* path);
// Sets the route record's speed factor.
void SetSpeed(SupplyRoute& route, float factor);

}  // namespace SupplyRouteHelpers

// The supply route of a district for a clan. 0 when the clan or the
// district is not a valid object or out is missing; 1 when no candidate
// castle of the district can supply the clan (out left clear) or when a
// route to the best-ranked entry was found (out filled); 0 when that entry
// has no route (out clear).
int32_t FindSupplyTarget(daimyou* clan, province* record, SupplyRoute* out);
