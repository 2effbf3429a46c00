// The strategy rules whose Parts are not built yet: each gives its "none"
// answer and reports itself once.

#include "game/rules/clock_world_steps.h"
#include "game/rules/engagement_services.h"
#include "game/rules/siege_services.h"
#include "game/rules/strategy_rules.h"
#include "game/rules/unit_queries.h"
#include "platform/core/not_built_yet.h"

void ClearDistrictHourMarks() { NOT_BUILT_YET("rules/ClearDistrictHourMarks"); }
void MarkCastlesForHour(bool) { NOT_BUILT_YET("rules/MarkCastlesForHour"); }
void TribesStep(int32_t) { NOT_BUILT_YET("rules/TribesStep"); }
void CorpsMonthlyStep(int32_t) { NOT_BUILT_YET("rules/CorpsMonthlyStep"); }
int32_t CorpsRollValue(const gundan*) {
  NOT_BUILT_YET("rules/CorpsRollValue");
  return 0;
}
int32_t GetCorpsMemberCount(const gundan*) {
  NOT_BUILT_YET("rules/GetCorpsMemberCount");
  return 0;
}
void RollYearEvent() { NOT_BUILT_YET("rules/RollYearEvent"); }
void RunYearEvent() { NOT_BUILT_YET("rules/RunYearEvent"); }
void AnnounceYearEvent() { NOT_BUILT_YET("rules/AnnounceYearEvent"); }
void PlayerPolicyCheck() { NOT_BUILT_YET("rules/PlayerPolicyCheck"); }
void DistrictsCountdown() { NOT_BUILT_YET("rules/DistrictsCountdown"); }
void HandOverToClan(bushou*, daimyou*) { NOT_BUILT_YET("rules/HandOverToClan"); }
const char16_t* GetMibunTitle(int32_t) {
  NOT_BUILT_YET("rules/GetMibunTitle");
  return u"";
}
void ProvinceAssignmentRelease(province*, int32_t, int32_t) { NOT_BUILT_YET("rules/ProvinceAssignmentRelease"); }
void ProvinceRecompute(province*) { NOT_BUILT_YET("rules/ProvinceRecompute"); }
void LordsOrdersStart() { NOT_BUILT_YET("rules/LordsOrdersStart"); }
void LordsOrdersSpread() { NOT_BUILT_YET("rules/LordsOrdersSpread"); }
void DistrictCondition4Spread() { NOT_BUILT_YET("rules/DistrictCondition4Spread"); }
int32_t DevelopmentSortKey(const province*, int32_t) {
  NOT_BUILT_YET("rules/province::DevelopmentSortKey");
  return 0;
}
void HalfYearOfficerMoves() { NOT_BUILT_YET("rules/HalfYearOfficerMoves"); }
void QuarterlyRecordSlots() { NOT_BUILT_YET("rules/QuarterlyRecordSlots"); }
void QuarterlyRecordAward() { NOT_BUILT_YET("rules/QuarterlyRecordAward"); }
void QuarterlyCastleOrders() { NOT_BUILT_YET("rules/QuarterlyCastleOrders"); }
void OfficersMonthlyDesertion() { NOT_BUILT_YET("rules/OfficersMonthlyDesertion"); }
void RunSetUpRulePasses() { NOT_BUILT_YET("rules/RunSetUpRulePasses"); }
void FirstRulesRefresh() { NOT_BUILT_YET("rules/FirstRulesRefresh"); }
void SecondRulesRefresh() { NOT_BUILT_YET("rules/SecondRulesRefresh"); }
bool OfficerHoldsReferenceKind(const bushou*, int32_t) {
  NOT_BUILT_YET("rules/OfficerHoldsReferenceKind");
  return false;
}
void RegisterIncomingUnits(unit*) { NOT_BUILT_YET("rules/RegisterIncomingUnits"); }
bool CanBePlaced(const unit*) {
  NOT_BUILT_YET("rules/unit::CanBePlaced");
  return false;
}
void RefreshCorpsState(int32_t) { NOT_BUILT_YET("rules/RefreshCorpsState"); }
bool IsUnitAtDistrict(const unit*, const province*) {
  NOT_BUILT_YET("rules/unit::IsAtDistrict");
  return false;
}

void SetUnitState(unit*, int32_t) { NOT_BUILT_YET("rules/SetUnitState"); }
void ResetUnitOrder(unit*) { NOT_BUILT_YET("rules/ResetUnitOrder"); }
void MoveUnitToProvince(unit*, province*) { NOT_BUILT_YET("rules/MoveUnitToProvince"); }
void ShiftTribeRelation(tribe*, daimyou*, int32_t, int32_t, int32_t) { NOT_BUILT_YET("rules/ShiftTribeRelation"); }
void TribeJoinClan(province*, int32_t, daimyou*) { NOT_BUILT_YET("rules/TribeJoinClan"); }
void RefreshProvince(province*) { NOT_BUILT_YET("rules/RefreshProvince"); }
void CheckStoryGroup0() { NOT_BUILT_YET("rules/CheckStoryGroup0"); }
void CheckStoryGroup1() { NOT_BUILT_YET("rules/CheckStoryGroup1"); }


int32_t GetCorpsRuleState(const gundan*, const tribe*) {
  NOT_BUILT_YET("rules/tribe::GetCorpsRuleState");
  return 0;
}
bool PursueStep(unit*) {
  NOT_BUILT_YET("rules/PursueStep");
  return true;
}
std::u16string LordsOrderEffectText(const lords_order*, int32_t, int32_t, int32_t, int32_t) {
  NOT_BUILT_YET("rules/LordsOrder::EffectText");
  return {};
}
void RefreshObjectSetsAfterDiplomacy() { NOT_BUILT_YET("rules/RefreshObjectSetsAfterDiplomacy"); }
int32_t UnitDaysAlongRoute(const unit*, const province*) {
  NOT_BUILT_YET("rules/unit::DaysAlongRoute");
  return 360;
}
bool IsUnitInContactWith(const unit*, const castle*) {
  NOT_BUILT_YET("rules/unit::IsInContactWith");
  return false;
}
bool ServesClan(const unit*, const daimyou*) {
  NOT_BUILT_YET("rules/unit::ServesClan");
  return false;
}
