#include "game/rules/supply_route_helpers.h"

#include "game/data/database/script_params.h"
#include "game/data/database/world_links.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/province.h"
#include "platform/core/not_built_yet.h"

namespace SupplyRouteHelpers {

void CandidateCastles(province*, std::vector<castle*>& out) {
  NOT_BUILT_YET("rules/SupplyRouteHelpers::CandidateCastles");
  out.clear();
}

void DistrictEntries(province*, std::vector<SupplyDistrictEntry>& out) {
  NOT_BUILT_YET("rules/SupplyRouteHelpers::DistrictEntries");
  out.clear();
}

bool IsEligibleCastle(castle*) {
  NOT_BUILT_YET("rules/SupplyRouteHelpers::IsEligibleCastle");
  return false;
}

bool IsFriendly(daimyou*, daimyou*) {
  NOT_BUILT_YET("rules/SupplyRouteHelpers::IsFriendly");
  return false;
}

bool IsMarkedFor(castle*, daimyou*) {
  NOT_BUILT_YET("rules/SupplyRouteHelpers::IsMarkedFor");
  return false;
}

const SupplyDistrictEntry* RankRoutes(province*, const std::vector<SupplyDistrictEntry>&,
                                      const std::unordered_map<uint64_t, int32_t>&) {
  NOT_BUILT_YET("rules/SupplyRouteHelpers::RankRoutes");
  return nullptr;
}

CWorldObject* LinkedObject(CWorldObject*, province*) {
  NOT_BUILT_YET("rules/SupplyRouteHelpers::LinkedObject");
  return nullptr;
}

SupplyPath* FindRoute(province*, CWorldObject*) {
  NOT_BUILT_YET("rules/SupplyRouteHelpers::FindRoute");
  return nullptr;
}

int32_t FirstLength(const SupplyPath*) {
  NOT_BUILT_YET("rules/SupplyRouteHelpers::FirstLength");
  return 0;
}

void SetSpeed(SupplyRoute& route, float factor) {
  NOT_BUILT_YET("rules/SupplyRouteHelpers::SetSpeed");
  route.speed = factor;
}

}  // namespace SupplyRouteHelpers

// ---- Supply targets ----

namespace {
// The score of a route entry whose castle is held by a friendly clan; the
// ranking weighs it against its own figures.
constexpr int32_t kFriendlyEntryScore = 100000;
// The cell count of a day's supply march.
constexpr int32_t kSupplyCellsParam = 862;
}  // namespace

int32_t FindSupplyTarget(daimyou* clan, province* record, SupplyRoute* out) {
  if (!IsValidPtr(clan) || !IsValidPtr(record) || out == nullptr) return 0;
  out->Clear();

  std::vector<castle*> candidates;
  SupplyRouteHelpers::CandidateCastles(record, candidates);
  castle* source = nullptr;
  for (castle* candidate : candidates) {
    if (!IsValidPtr(candidate) || !SupplyRouteHelpers::IsEligibleCastle(candidate)) continue;
    if (SupplyRouteHelpers::IsFriendly(candidate->GetOwnerClan(), clan) ||
        SupplyRouteHelpers::IsMarkedFor(candidate, clan)) {
      source = candidate;
      break;
    }
  }
  if (source == nullptr) return 1;

  std::vector<SupplyDistrictEntry> entries;
  SupplyRouteHelpers::DistrictEntries(record, entries);
  std::unordered_map<uint64_t, int32_t> scores;
  scores.reserve(entries.size());
  for (const SupplyDistrictEntry& entry : entries) {
    daimyou* holder = IsValidPtr(entry.entry_castle) ? entry.entry_castle->GetOwnerClan() : nullptr;
    scores[entry.key] = SupplyRouteHelpers::IsFriendly(holder, clan) ? kFriendlyEntryScore : 0;
  }
  const SupplyDistrictEntry* best = SupplyRouteHelpers::RankRoutes(record, entries, scores);
  if (best == nullptr) return 0;

  out->target = best->object;
  out->record = record;
  out->linked = SupplyRouteHelpers::LinkedObject(best->object, record);
  out->path = SupplyRouteHelpers::FindRoute(record, best->object);
  if (out->path == nullptr) {
    out->Clear();
    return 0;
  }
  // A route of no length would divide by zero; its speed stays unset.
  const int32_t length = SupplyRouteHelpers::FirstLength(out->path);
  if (length != 0) {
    SupplyRouteHelpers::SetSpeed(*out, WorldMap().CellsToWorld(GetScriptParam(kSupplyCellsParam)) / static_cast<float>(length));
  }
  return 1;
}
