#include "game/rules/clock_world_steps.h"

#include "platform/core/not_built_yet.h"

void ClearDistrictHourMarks() { NOT_BUILT_YET("ClearDistrictHourMarks"); }
void MarkCastlesForHour(bool) { NOT_BUILT_YET("MarkCastlesForHour"); }
void ClearClanPairMemo() { NOT_BUILT_YET("ClearClanPairMemo"); }

void UnitsHourlyStep(int32_t) { NOT_BUILT_YET("UnitsHourlyStep"); }
void PlayDataDailyUpdate() { NOT_BUILT_YET("play_data::DailyUpdate"); }
void CastlesDecay() { NOT_BUILT_YET("CastlesDecay"); }
void CastlesSupplyCap() { NOT_BUILT_YET("CastlesSupplyCap"); }
void TribesStep(int32_t) { NOT_BUILT_YET("TribesStep"); }
void OfficersTraitCountdown() { NOT_BUILT_YET("OfficersTraitCountdown"); }
void ClansDailyStep() { NOT_BUILT_YET("ClansDailyStep"); }
void ClanPairsDailyStep() { NOT_BUILT_YET("ClanPairsDailyStep"); }
void ClanRelationsDailyUpdate() { NOT_BUILT_YET("ClanRelationsDailyUpdate"); }
void GrowAbility(bushou*, int32_t, int32_t) { NOT_BUILT_YET("bushou::GrowAbility"); }

void CorpsMonthlyStep(int32_t) { NOT_BUILT_YET("CorpsMonthlyStep"); }
void ApplyCorpsMonthlyRoll(gundan*, int32_t, int32_t) { NOT_BUILT_YET("gundan::ApplyMonthlyRoll"); }
int32_t CorpsRollValue(const gundan*) {
  NOT_BUILT_YET("CorpsRollValue");
  return 0;
}
int32_t GetCorpsMemberCount(const gundan*) {
  NOT_BUILT_YET("GetCorpsMemberCount");
  return 0;
}
void NewYearClanStep() { NOT_BUILT_YET("NewYearClanStep"); }
void NewYearOfficers() { NOT_BUILT_YET("NewYearOfficers"); }
void OfficersMonthlyStep() { NOT_BUILT_YET("OfficersMonthlyStep"); }
void QuarterlyClanStep() { NOT_BUILT_YET("QuarterlyClanStep"); }
void ResetDistrictConditions() { NOT_BUILT_YET("ResetDistrictConditions"); }
void RollYearEvent() { NOT_BUILT_YET("RollYearEvent"); }
void RunYearEvent() { NOT_BUILT_YET("RunYearEvent"); }
void AnnounceYearEvent() { NOT_BUILT_YET("AnnounceYearEvent"); }
void LordsOrdersMonthly() { NOT_BUILT_YET("LordsOrdersMonthly"); }
void ClansMonthlyStep() { NOT_BUILT_YET("ClansMonthlyStep"); }
void QuarterlyCorpsStep() { NOT_BUILT_YET("QuarterlyCorpsStep"); }
void RelationsMonthlyStep() { NOT_BUILT_YET("RelationsMonthlyStep"); }
void ClanRelationsMonthly() { NOT_BUILT_YET("ClanRelationsMonthly"); }
void PlayerPolicyCheck() { NOT_BUILT_YET("PlayerPolicyCheck"); }
void DistrictsQuarterCountdown() { NOT_BUILT_YET("DistrictsQuarterCountdown"); }
void NewYearOfficerValues() { NOT_BUILT_YET("NewYearOfficerValues"); }
void DistrictsCountdown() { NOT_BUILT_YET("DistrictsCountdown"); }

void OfficerDie(bushou*, int32_t) { NOT_BUILT_YET("bushou::Die"); }
bushou* ChooseHeir(bushou*, daimyou*, char16_t* text, int32_t capacity) {
  NOT_BUILT_YET("daimyou::ChooseHeir");
  if (text != nullptr && capacity > 0) text[0] = 0;
  return nullptr;
}
bool IsInOwnerList(const daimyou*, const daimyou*) {
  NOT_BUILT_YET("IsInOwnerList");
  return false;
}
void PurgeDeadOfficers() { NOT_BUILT_YET("PurgeDeadOfficers"); }
void HandOverToClan(bushou*, daimyou*) { NOT_BUILT_YET("HandOverToClan"); }
const char16_t* GetMibunTitle(int32_t) {
  NOT_BUILT_YET("GetMibunTitle");
  return u"";
}
int32_t GetRankValue(const bushou*) {
  NOT_BUILT_YET("bushou::GetRankValue");
  return 0;
}

void ProvinceAssignmentRelease(province*, int32_t, int32_t) { NOT_BUILT_YET("ProvinceAssignmentRelease"); }
void ProvinceRecompute(province*) { NOT_BUILT_YET("ProvinceRecompute"); }

void LordsOrdersProgress() { NOT_BUILT_YET("LordsOrdersProgress"); }
void LordsOrdersStart() { NOT_BUILT_YET("LordsOrdersStart"); }
void LordsOrdersSpread() { NOT_BUILT_YET("LordsOrdersSpread"); }
void DistrictCondition4Spread() { NOT_BUILT_YET("DistrictCondition4Spread"); }
void HalfYearOfficerMoves() { NOT_BUILT_YET("HalfYearOfficerMoves"); }
void QuarterlyRecordSlots() { NOT_BUILT_YET("QuarterlyRecordSlots"); }
void QuarterlyRecordAward() { NOT_BUILT_YET("QuarterlyRecordAward"); }
void QuarterlyCastleOrders() { NOT_BUILT_YET("QuarterlyCastleOrders"); }
bool OfficerTermFlag(const bushou*) {
  NOT_BUILT_YET("bushou::IsTermFlagSet");
  return false;
}
void SetOfficerTermFlag(bushou*, int32_t) { NOT_BUILT_YET("bushou::SetTermFlag"); }
int32_t PlayDataModeValue() {
  NOT_BUILT_YET("play_data::GetModeValue");
  return 0;
}
void OfficersMonthlyDesertion() { NOT_BUILT_YET("OfficersMonthlyDesertion"); }
void ResetCorpsQuarterCounters(gundan*) { NOT_BUILT_YET("gundan::ResetQuarterCounters"); }
void RunSetUpRulePasses() { NOT_BUILT_YET("RunSetUpRulePasses"); }
void FirstRulesRefresh() { NOT_BUILT_YET("FirstRulesRefresh"); }
void SecondRulesRefresh() { NOT_BUILT_YET("SecondRulesRefresh"); }
void PlayDataGameStarts() { NOT_BUILT_YET("play_data::GameStarts"); }
bool PlayDataWantsRenderRefresh() {
  NOT_BUILT_YET("play_data::RenderFlag");
  return false;
}
bool PlayDataWantsOptionsCopy() {
  NOT_BUILT_YET("play_data::OptionsCopyFlag");
  return false;
}
void PlayDataSetSpecialStart(int32_t) { NOT_BUILT_YET("play_data::SetSpecialStart"); }
void PlayDataRefreshAfterLoad() { NOT_BUILT_YET("play_data::RefreshAfterLoad"); }
int32_t GetClanPolicyEffect(const daimyou*, int32_t) {
  NOT_BUILT_YET("GetClanPolicyEffect");
  return 0;
}
bool OfficerHoldsReferenceKind(const bushou*, int32_t) {
  NOT_BUILT_YET("OfficerHoldsReferenceKind");
  return false;
}
