#pragma once
// Whether the units that march as one group have all come to their
// rendezvous district, or as close to it as the crowded districts and
// roads in between let them. The district and road tests are cached for
// one question.

#include <functional>
#include <list>
#include <unordered_map>

#include "game/data/records/world_object.h"

class kind34;
class province;
class unit;

class ReachCache {
 public:
  explicit ReachCache(const province* target);

  // The unit stands at the target, or every district and road between it
  // and the target is full, so that it can come no closer.
  bool IsSettled(const unit* army);
  // The district holds as many units (standing there, or stale entries) as
  // a district takes.
  bool IsDistrictFull(const province* district);
  // The road is so short (script parameter 850 cells at most) that it
  // counts as blocked, or the units on it from both ends fill it.
  bool IsRoadBlocked(const kind34* link);

 private:
  const province* target_;
  std::unordered_map<const province*, bool> districts_;
  std::unordered_map<const kind34*, bool> roads_;
};

namespace Rendezvous {
// Every live member of the group (inGroup) has settled, unless it is
// engaged or holds order type 9.
bool AllMembersSettled(const province* target, const std::list<WeakRef<unit>>& members,
                       const std::function<bool(const unit*)>& inGroup);
}  // namespace Rendezvous
