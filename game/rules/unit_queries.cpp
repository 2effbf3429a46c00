#include "game/rules/unit_queries.h"

#include <algorithm>

#include "game/rules/record_validity.h"
#include "platform/core/not_built_yet.h"

int32_t QueryUnitRelation(const unit&, int32_t) {
  NOT_BUILT_YET("rules/unit::QueryRelation");
  return 0;
}

int32_t GetCurrentEntryFlag(const unit& army) { return GetCurrentOrderType(&army); }

const RoutePlan::Step* GetCurrentEntryData(const unit& army) {
  // A cursor read from a damaged save is held inside the eight entries, as
  // the flag read holds it.
  return &army.route_plan.steps[std::clamp(army.route_plan.count, 0, 7)];
}

bool UnitRouteHasFlag(const unit& army, int32_t flag) { return HasOrderUpToCursor(&army, flag); }

int32_t GetUnitContextRouteFlag(const unit&, int32_t) {
  NOT_BUILT_YET("rules/unit::GetContextRouteFlag");
  return -1;
}

bushou* GetUnitContextOfficer(const unit&, int32_t) {
  NOT_BUILT_YET("rules/unit::GetContextOfficer");
  return nullptr;
}
