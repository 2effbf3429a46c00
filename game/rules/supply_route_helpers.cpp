#include "game/rules/supply_route_helpers.h"

#include "platform/core/not_built_yet.h"

namespace SupplyRouteHelpers {

void CandidateCastles(province*, std::vector<castle*>& out) {
  NOT_BUILT_YET("SupplyRouteHelpers::CandidateCastles");
  out.clear();
}

void DistrictEntries(province*, std::vector<SupplyDistrictEntry>& out) {
  NOT_BUILT_YET("SupplyRouteHelpers::DistrictEntries");
  out.clear();
}

bool IsEligibleCastle(castle*) {
  NOT_BUILT_YET("SupplyRouteHelpers::IsEligibleCastle");
  return false;
}

bool IsFriendly(daimyou*, daimyou*) {
  NOT_BUILT_YET("SupplyRouteHelpers::IsFriendly");
  return false;
}

bool IsMarkedFor(castle*, daimyou*) {
  NOT_BUILT_YET("SupplyRouteHelpers::IsMarkedFor");
  return false;
}

const SupplyDistrictEntry* RankRoutes(province*, const std::vector<SupplyDistrictEntry>&,
                                      const std::unordered_map<uint64_t, int32_t>&) {
  NOT_BUILT_YET("SupplyRouteHelpers::RankRoutes");
  return nullptr;
}

CWorldObject* LinkedObject(CWorldObject*, province*) {
  NOT_BUILT_YET("SupplyRouteHelpers::LinkedObject");
  return nullptr;
}

SupplyPath* FindRoute(province*, CWorldObject*) {
  NOT_BUILT_YET("SupplyRouteHelpers::FindRoute");
  return nullptr;
}

int32_t FirstLength(const SupplyPath*) {
  NOT_BUILT_YET("SupplyRouteHelpers::FirstLength");
  return 0;
}

void SetSpeed(SupplyRoute& route, float factor) {
  NOT_BUILT_YET("SupplyRouteHelpers::SetSpeed");
  route.speed = factor;
}

}  // namespace SupplyRouteHelpers
