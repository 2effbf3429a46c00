#include "game/rules/rendezvous_reach.h"

#include <vector>

#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/province.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/unit.h"
#include "game/rules/record_validity.h"
#include "game/rules/road_geometry.h"
#include "game/rules/unit_place_queries.h"
#include "game/rules/unit_position.h"
#include "game/rules/unit_set_rules.h"

namespace {

constexpr int32_t kShortRoadParam = 850;
constexpr int32_t kRendezvousOrder = 9;


}  // namespace

ReachCache::ReachCache(const province* target) : target_(target) {
  districts_.reserve(8);
  roads_.reserve(8);
}

bool ReachCache::IsDistrictFull(const province* district) {
  if (district == nullptr) return false;
  if (auto found = districts_.find(district); found != districts_.end()) return found->second;
  const int32_t capacity = DistrictCapacity();
  int32_t count = 0;
  for (const WeakRef<unit>& r : district->armies_here) {
    if (count >= capacity) break;
    const unit* u = r.Get();
    // Units on a road are only passing; the others take the room.
    if (!(IsValidUnit(u) && !IsInDistrict(u))) ++count;
  }
  const bool full = count >= capacity;
  districts_.emplace(district, full);
  return full;
}

bool ReachCache::IsRoadBlocked(const kind34* link) {
  if (link == nullptr) return false;
  if (auto found = roads_.find(link); found != roads_.end()) return found->second;
  bool blocked = false;
  const RoadPath path = RoadPathBetween(link->ends[0], link->ends[1]);
  if (path.road != nullptr) {
    if (path.Length() <= CellsToWorld(GetScriptParam(kShortRoadParam))) {
      blocked = true;
    } else {
      const int32_t capacity = RoadCapacity(link);
      int32_t count = 0;
      for (const province* end : link->ends) {
        if (end == nullptr || count >= capacity) continue;
        CountUnitsOnRoad(LiveUnits(end->armies_here), link, count, capacity);
      }
      blocked = count >= capacity;
    }
  }
  roads_.emplace(link, blocked);
  return blocked;
}

bool ReachCache::IsSettled(const unit* army) {
  if (army == nullptr) return false;
  const province* here = army->current_province;
  const bool standing = IsInDistrict(army);
  if (here == target_ && standing) return true;
  if (!IsValidPtr(here)) return false;
  // The way back: the planned districts up to the target, reversed, so
  // that it runs from the target to the unit's next district.
  std::vector<const province*> way;
  bool found = false;
  for (auto* n = army->list_d.begin(); n != nullptr && !found; n = n->next) {
    const province* d = vlib::ptr_list<province*>::value(n);
    way.insert(way.begin(), d);
    found = d == target_;
  }
  if (!found) return false;
  const kind34* own = army->link;
  if (standing) {
    if (way.back() != here) way.push_back(here);
  } else if (own != nullptr && (way.back() == own->ends[0] || way.back() == own->ends[1])) {
    way.push_back(way.back() == own->ends[0] ? own->ends[1] : own->ends[0]);
  }
  for (size_t i = 0; i < way.size(); ++i) {
    if (i > 0) {
      const kind34* link = RoadBetween(way[i - 1], way[i]);
      if (link != nullptr && link == own) return true;
      if (link == nullptr || !IsRoadBlocked(link)) return false;
    }
    if (way[i] == here && standing) return true;
    if (!IsDistrictFull(way[i])) return false;
  }
  return false;
}

bool Rendezvous::AllMembersSettled(const province* target, const std::list<WeakRef<unit>>& members,
                                   const std::function<bool(const unit*)>& inGroup) {
  ReachCache cache(target);
  for (unit* member : LiveUnits(members)) {
    if (inGroup && !inGroup(member)) continue;
    if (!IsEngaged(member) && GetCurrentOrderType(member) != kRendezvousOrder && !cache.IsSettled(member)) {
      return false;
    }
  }
  return true;
}
