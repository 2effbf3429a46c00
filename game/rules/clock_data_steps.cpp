#include "game/rules/clock_data_steps.h"

#include "game/data/records/record_values.h"
#include "platform/core/not_built_yet.h"

void ResetDistrictHourValues() { NOT_BUILT_YET("ResetDistrictHourValues"); }
void ClearDistrictHourCounters() { NOT_BUILT_YET("ClearDistrictHourCounters"); }

void ReturnEndedDuties() { NOT_BUILT_YET("ninmu_pool::ReturnEnded"); }

void CastleDistrictUpdate(castle*) { NOT_BUILT_YET("CastleDistrictUpdate"); }
void DistrictsDailyStep() { NOT_BUILT_YET("DistrictsDailyStep"); }
void ProvinceSlotAction(province*, int32_t, int32_t, int32_t) { NOT_BUILT_YET("ProvinceSlotAction"); }
void CastlesRepair() { NOT_BUILT_YET("CastlesRepair"); }
void DistrictsFiveDayStep(int32_t) { NOT_BUILT_YET("DistrictsFiveDayStep"); }
void DistrictsOrderStep() { NOT_BUILT_YET("DistrictsOrderStep"); }


bool CheckTimeLimitEnd() {
  NOT_BUILT_YET("CheckTimeLimitEnd");
  return false;
}
void CheckGameEndConditions() { NOT_BUILT_YET("CheckGameEndConditions"); }
bool IsGameEnded() {
  NOT_BUILT_YET("IsGameEnded");
  return false;
}

bool IsDeathExempt(const bushou*) {
  NOT_BUILT_YET("bushou::IsDeathExempt");
  return false;
}
bool IsOfficerGone(const bushou*) {
  NOT_BUILT_YET("bushou::IsGone");
  return false;
}
bool IsNoticeSuppressed(const bushou*) {
  NOT_BUILT_YET("bushou::IsNoticeSuppressed");
  return false;
}
bool HasPendingFollowUp(const bushou*) {
  NOT_BUILT_YET("bushou::HasPendingFollowUp");
  return false;
}
bool IsOfficerHidden(const bushou*) {
  NOT_BUILT_YET("bushou::IsHidden");
  return false;
}
bool HasRelationFirstField(const daimyou*, const daimyou*) {
  NOT_BUILT_YET("GetRelation");
  return false;
}
void AddLogDataFor(bushou*, int32_t) { NOT_BUILT_YET("AddLogDataFor"); }

void SetViewMode(int32_t) { NOT_BUILT_YET("SetViewMode"); }

void ClearPlayDeathNotice() { NOT_BUILT_YET("play_data::ClearDeathNotice"); }
void SetOfficerNoticeField(bushou*, int32_t) { NOT_BUILT_YET("bushou::SetNoticeField"); }
void CastleDistrictWalkUpdate(castle*, daimyou*, int32_t) { NOT_BUILT_YET("CastleDistrictWalk"); }
