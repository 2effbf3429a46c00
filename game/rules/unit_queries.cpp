#include "game/rules/unit_queries.h"

#include "platform/core/not_built_yet.h"

int32_t QueryUnitRelation(const unit&, int32_t) {
  NOT_BUILT_YET("unit::QueryRelation");
  return 0;
}

int32_t GetCurrentEntryFlag(const unit&) {
  NOT_BUILT_YET("GetCurrentEntryFlag");
  return 0;
}

bool UnitRouteHasFlag(const unit&, int32_t) {
  NOT_BUILT_YET("unit::RouteHasFlag");
  return false;
}

int32_t GetUnitContextRouteFlag(const unit&, int32_t) {
  NOT_BUILT_YET("unit::GetContextRouteFlag");
  return -1;
}

bushou* GetUnitContextOfficer(const unit&, int32_t) {
  NOT_BUILT_YET("unit::GetContextOfficer");
  return nullptr;
}
