#include "game/data/database/type_tables.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/unit.h"
#include "game/rules/engagement_services.h"
#include "game/rules/record_accessors.h"

void SplitEngagementSides(const kind35* engagement, const daimyou* clan, std::vector<const unit*>& own,
                          std::vector<const unit*>& other) {
  own.clear();
  other.clear();
  if (engagement == nullptr || clan == nullptr) return;
  for (const auto& list : engagement->sides) {
    for (const WeakRef<unit>& ref : list) {
      const unit* u = ref.Get();
      if (!IsValidUnit(u)) continue;
      (GetOwnerClan(u) == clan ? own : other).push_back(u);
    }
  }
}
