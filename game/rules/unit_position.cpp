#include "game/rules/unit_position.h"

#include <algorithm>

#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/castle.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/rules/road_geometry.h"
#include "game/rules/unit_movement.h"

namespace {

// The world distance from the unit to an end of its road; -1 when the
// district is not an end.
float DistanceToEnd(const unit* army, const province* district) {
  if (district == army->road_toward) return std::max(0.0f, UnitRoadPath(army).Length() - army->road_distance);
  if (district == army->road_from) return army->road_distance;
  return -1.0f;
}

}  // namespace

bool IsInDistrict(const unit* u) {
  if (u == nullptr || !IsValidPtr(u->current_province)) return false;
  const province* here = u->current_province;
  if (u->cell[0] == here->grid_cell[0] && u->cell[1] == here->grid_cell[1]) return true;
  return !IsRoadStateComplete(u);
}

province* CastleDistrict(const castle* target) {
  CWorldDatabase* world = GetWorldDatabase();
  if (target == nullptr || world == nullptr) return nullptr;
  return world->GetProvince(target->province_index);
}

bool IsAtRef(const unit* army, const ObjectRef& ref) {
  if (ref.IsNull()) return false;
  const province* place = ref.GetProvince();
  if (!IsValidUnit(army) || !IsValidPtr(place)) return false;
  if (IsInDistrict(army)) return army->current_province == place;
  const float d = DistanceToEnd(army, place);
  return d >= 0.0f && CellsToWorld(GetScriptParam(867)) >= d;
}

bool IsNearCastle(const unit* army, const castle* target) {
  const province* place = CastleDistrict(target);
  if (army == nullptr || place == nullptr || !IsRoadStateComplete(army)) return false;
  const float d = DistanceToEnd(army, place);
  return d >= 0.0f && CellsToWorld(GetScriptParam(852)) >= d - 2.0f;
}

const unit* FindNearestUnitToward(const unit* army, const province* district) {
  if (!IsValidUnit(army) || district == nullptr || !IsRoadStateComplete(army)) return nullptr;
  const float own = DistanceToEnd(army, district);
  if (own < 0.0f) return nullptr;
  const float reach = CellsToWorld(GetScriptParam(851)) + 2.0f;
  const unit* best = nullptr;
  float bestGap = 0;
  const province* ends[2] = {army->road_from, army->road_toward};
  for (const province* end : ends) {
    for (const WeakRef<unit>& ref : end->armies_here) {
      const unit* other = ref.Get();
      if (other == nullptr || other == army || !IsValidUnit(other)) continue;
      float d = -1.0f;
      if (IsInDistrict(other)) {
        if (other->current_province == district) d = 0.0f;
      } else if (other->link == army->link) {
        d = DistanceToEnd(other, district);
      }
      if (d < 0.0f || d > own) continue;
      const float gap = own - d;
      if (gap > reach) continue;
      if (best == nullptr || gap < bestGap) {
        best = other;
        bestGap = gap;
      }
    }
  }
  return best;
}
