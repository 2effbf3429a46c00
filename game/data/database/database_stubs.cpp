// The world database's and the save layer's services that are not built
// yet: each gives its "none" answer and reports itself once.

#include "game/base/small_utils.h"
#include "game/data/database/clock_data_steps.h"

#include "game/data/database/rebuild_passes.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/record_values.h"
#include "platform/core/not_built_yet.h"

void ResetDistrictHourValues() { NOT_BUILT_YET("data/ResetDistrictHourValues"); }
void ClearDistrictHourCounters() { NOT_BUILT_YET("data/ClearDistrictHourCounters"); }


void ProvinceSlotAction(province*, int32_t, int32_t, int32_t) { NOT_BUILT_YET("data/ProvinceSlotAction"); }
void CastlesRepair() { NOT_BUILT_YET("data/CastlesRepair"); }


bool IsDeathExempt(const bushou*) {
  NOT_BUILT_YET("data/bushou::IsDeathExempt");
  return false;
}
bool IsOfficerGone(const bushou*) {
  NOT_BUILT_YET("data/bushou::IsGone");
  return false;
}
bool IsNoticeSuppressed(const bushou*) {
  NOT_BUILT_YET("data/bushou::IsNoticeSuppressed");
  return false;
}
bool HasPendingFollowUp(const bushou*) {
  NOT_BUILT_YET("data/bushou::HasPendingFollowUp");
  return false;
}
bool IsOfficerHidden(const bushou*) {
  NOT_BUILT_YET("data/bushou::IsHidden");
  return false;
}
void AddLogDataFor(bushou*, int32_t) { NOT_BUILT_YET("data/AddLogDataFor"); }

void SetViewMode(int32_t) { NOT_BUILT_YET("data/SetViewMode"); }

void ClearPlayDeathNotice() { NOT_BUILT_YET("data/play_data::ClearDeathNotice"); }
void SetOfficerNoticeField(bushou*, int32_t) { NOT_BUILT_YET("data/bushou::SetNoticeField"); }

bool HeirOrderByReference(const bushou*, const bushou*, const bushou*) {
  NOT_BUILT_YET("data/HeirOrderByReference");
  return false;
}

void RefreshRankMarker(bushou*, int32_t) { NOT_BUILT_YET("data/bushou::RefreshRankMarker"); }
void RecomputeAttachedBonus(bushou*) { NOT_BUILT_YET("data/bushou::RecomputeAttachedBonus"); }
void RefreshCorps(gundan*) { NOT_BUILT_YET("data/gundan::Refresh"); }
void ResetClanState(daimyou*, int32_t, int32_t, const char16_t*, int32_t) { NOT_BUILT_YET("data/daimyou::ResetState"); }
void ResetClanSchedule(daimyou*, int32_t) { NOT_BUILT_YET("data/daimyou::ResetSchedule"); }
bool CanTakePolicy(daimyou*, seisaku*, int32_t, int32_t, int32_t, int32_t) {
  NOT_BUILT_YET("data/daimyou::CanTakePolicy");
  return false;
}
int32_t CalcMorale(const unit*) {
  NOT_BUILT_YET("data/unit::CalcMorale");
  return -1;
}
void RefreshUnit(unit*) { NOT_BUILT_YET("data/unit::Refresh"); }

int32_t kahou::GetType() const {
  NOT_BUILT_YET("data/kind10::GetType");
  return -1;
}

const char16_t* settlement::GetPlainText() const {
  NOT_BUILT_YET("data/settlement::GetPlainText");
  return EmptyName();
}
