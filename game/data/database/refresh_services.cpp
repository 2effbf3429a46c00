#include "game/data/database/refresh_services.h"

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "platform/core/not_built_yet.h"

void daimyou::RecomputePolicyLevels() { NOT_BUILT_YET("daimyou::RecomputePolicyLevels"); }
void seisaku::RefreshTopLevel() { NOT_BUILT_YET("seisaku::RefreshTopLevel"); }
void RecomputeCastleRuleValues(castle*) { NOT_BUILT_YET("RecomputeCastleRuleValues"); }
void province::StoreKind8Value() { NOT_BUILT_YET("province::StoreKind8Value"); }
void RebuildClanPairMatrix() { NOT_BUILT_YET("RebuildClanPairMatrix"); }
void daimyou::ResetLordList() { NOT_BUILT_YET("daimyou::ResetLordList"); }
void RegisterKind17(kind17*) { NOT_BUILT_YET("RegisterKind17"); }
void castle::RefreshLeaderBonus() { NOT_BUILT_YET("castle::RefreshLeaderBonus"); }
void gundan::RefreshLeaderBonus() { NOT_BUILT_YET("gundan::RefreshLeaderBonus"); }
void daimyou::RefreshLeaderBonus() { NOT_BUILT_YET("daimyou::RefreshLeaderBonus"); }
void RefreshStaffSummary(castle*) { NOT_BUILT_YET("castle::RefreshStaffSummary"); }
void daimyou::RecomputeTotals(int32_t) { NOT_BUILT_YET("daimyou::RecomputeTotals"); }
bool IsSecondListFief(const bushou*, const province*) {
  NOT_BUILT_YET("bushou::SecondListTest");
  return false;
}
void AddHolderSecondFief(bushou*, province*) { NOT_BUILT_YET("bushou::AddSecondFief"); }
bool IsExcludedFromCastle(const castle*, const province*) {
  NOT_BUILT_YET("castle::ExclusionMark");
  return false;
}

void RefreshUnitMovement(unit*) { NOT_BUILT_YET("RefreshUnitMovement"); }
void RegisterIncomingUnits(unit*) { NOT_BUILT_YET("RegisterIncomingUnits"); }
void UpdatePlayDataSummaries() { NOT_BUILT_YET("play_data::UpdateSummaries"); }
void RefreshCorpsState(int32_t) { NOT_BUILT_YET("RefreshCorpsState"); }
int32_t GetStationOrdinal(const unit*) {
  NOT_BUILT_YET("unit::GetStationOrdinal");
  return 0;
}
void SetStationOrdinal(unit*, int32_t) { NOT_BUILT_YET("unit::SetStationOrdinal"); }
bool IsUnitAtDistrict(const unit*, const province*) {
  NOT_BUILT_YET("unit::IsAtDistrict");
  return false;
}
province* GetUnitHeading(const unit*) {
  NOT_BUILT_YET("unit::GetHeading");
  return nullptr;
}
void ClearUnitHeading(unit*) { NOT_BUILT_YET("unit::ClearHeading"); }
void QueryKuniRoutes(kuni*, int32_t, std::vector<KuniRoute>&) { NOT_BUILT_YET("KuniRouteGraph::QueryRoutes"); }

void unit::AttachMapPiece() { NOT_BUILT_YET("unit::AttachMapPiece"); }
void castle::EnsureMapPiece() { NOT_BUILT_YET("castle::EnsureMapPiece"); }
void* TakeProvincePiece(int32_t) {
  NOT_BUILT_YET("MapPieceManager::TakePiece");
  return nullptr;
}
void PlaceUnitPieces(int32_t) { NOT_BUILT_YET("MapPieceManager::PlaceUnits"); }
void PruneMapPieces() { NOT_BUILT_YET("MapPieceManager::Prune"); }
void SetMapPiecePoints(void*, const float*, const float*) { NOT_BUILT_YET("MapPieceManager::SetPoints"); }
void MapHudResetTracked() { NOT_BUILT_YET("MapHud::ResetTracked"); }
void MapHudPassSavedValue(int32_t) { NOT_BUILT_YET("MapHud::SetValue"); }
void MapHudStartStep() { NOT_BUILT_YET("MapHud::StartStep"); }

void EvaluateCorps(gundan*, int32_t) { NOT_BUILT_YET("EvaluateCorps"); }
void RunAiPreStartPlanning(gundan*) { NOT_BUILT_YET("AiScheduler::PreStartPlanning"); }
void ClearListMarks(int32_t) { NOT_BUILT_YET("ListMarkStore::Clear"); }
void RebuildEventLinks() { NOT_BUILT_YET("RebuildEventLinks"); }
void RebuildListRows() { NOT_BUILT_YET("RebuildListRows"); }
void SettlePastEvents() { NOT_BUILT_YET("EventSystem::SettlePast"); }
void ReadFlowScriptsAndStart() { NOT_BUILT_YET("EventSystem::Start"); }
void ClearSelectedEventStartMarks() { NOT_BUILT_YET("EventSystem::ClearStartMarks"); }
void ProposalStartStep(bool) { NOT_BUILT_YET("ProposalManager::StartStep"); }
void RunApplicationPostStart() { NOT_BUILT_YET("Application::PostStart"); }

int32_t CalcCastleValue(const castle*) {
  NOT_BUILT_YET("castle::CalcValue");
  return 0;
}
void SetCastleValue(castle*, int32_t) { NOT_BUILT_YET("castle::SetValue"); }
int32_t CalcCorpsValue(const gundan*) {
  NOT_BUILT_YET("gundan::CalcValue");
  return 0;
}
void SetCorpsValues(gundan*, int32_t) { NOT_BUILT_YET("gundan::SetValues"); }
void CacheClanLeader(daimyou*) { NOT_BUILT_YET("daimyou::CacheLeader"); }
void ClanEraStep(daimyou*, int32_t) { NOT_BUILT_YET("daimyou::EraStep"); }
void OfficerStartStep(bushou*, int32_t) { NOT_BUILT_YET("bushou::StartStep"); }
void CorpsStartStep(gundan*) { NOT_BUILT_YET("gundan::StartStep"); }
void PlayerRelatedClanStep() { NOT_BUILT_YET("PlayerRelatedClanStep"); }
void OfficersStartValues() { NOT_BUILT_YET("bushou::StartValues"); }
void ClansStartValues() { NOT_BUILT_YET("daimyou::StartValues"); }
void RechooseAllFiefTasks() { NOT_BUILT_YET("RechooseAllFiefTasks"); }
void RegroupOfficer(bushou*, int32_t, int32_t) { NOT_BUILT_YET("RegroupOfficer"); }
bool HoldsFirstListedDuty(const bushou*) {
  NOT_BUILT_YET("bushou::HoldsFirstListedDuty");
  return false;
}
void SetKind13Flag0(kind13*) { NOT_BUILT_YET("kind13::SetFlag0"); }

void ReapplyRelation(gaikou_relation*) { NOT_BUILT_YET("SetClanRelation"); }
void ClearRelationCache(daimyou*) { NOT_BUILT_YET("ClanRelationCache::Clear"); }
bool HasRelation(const daimyou*, const daimyou*) {
  NOT_BUILT_YET("daimyou::HasRelation");
  return false;
}
void CreateRelation(daimyou*, daimyou*, int32_t) { NOT_BUILT_YET("daimyou::CreateRelation"); }
void EnsureRelation(daimyou*, daimyou*) { NOT_BUILT_YET("GetRelation"); }
int32_t GetClanIdentifier(const daimyou*) {
  NOT_BUILT_YET("daimyou::GetIdentifier");
  return -1;
}

castle* FindAppearanceCastle(bushou*, bool* moveOnly) {
  NOT_BUILT_YET("bushou::FindAppearanceCastle");
  if (moveOnly != nullptr) *moveOnly = false;
  return nullptr;
}
void MakeFreeOfficer(bushou*) { NOT_BUILT_YET("bushou::BecomeFree"); }
void MoveOfficerTo(bushou*, castle*) { NOT_BUILT_YET("bushou::MoveTo"); }
void RefreshCastleAfterMove(castle*) { NOT_BUILT_YET("castle::Refresh"); }
void JoinCastleAsRetainer(bushou*, castle*) { NOT_BUILT_YET("bushou::JoinAsRetainer"); }
void RefreshLocationAndDuty(bushou*) { NOT_BUILT_YET("bushou::RefreshLocationAndDuty"); }
bool ServesClanLord(const bushou*) {
  NOT_BUILT_YET("bushou::ServesClanLord");
  return false;
}
int32_t GetMinimumMerit() {
  NOT_BUILT_YET("play_data::MinimumMerit");
  return 0;
}
void ReviewUnlinkedFemaleOfficers(bushou*) { NOT_BUILT_YET("ReviewUnlinkedFemaleOfficers"); }
bool LordKnowsOfficer(const bushou*, const bushou*) {
  NOT_BUILT_YET("bushou::Knows");
  return false;
}
void ShowAdviserNotice(bushou*, int32_t, int32_t) { NOT_BUILT_YET("AdviserNotice"); }
void OpenAppearanceWindow(bushou*, int32_t) { NOT_BUILT_YET("OfficerAppearanceWindow"); }
void AddToMonthlyReport(int32_t, bushou* const*, int32_t) { NOT_BUILT_YET("MonthlyReport::AddList"); }
void SetClanLordCastle(daimyou*, castle*) { NOT_BUILT_YET("daimyou::SetLordCastle"); }
bool HasTargetReference(const bushou*) {
  NOT_BUILT_YET("bushou::TargetReference");
  return false;
}
void StoreProposalPrestige(int32_t) { NOT_BUILT_YET("play_data::ProposalPrestige"); }
void StoreProposalSecondValue(int32_t) { NOT_BUILT_YET("play_data::ProposalSecondValue"); }

void EndClanRelation(int32_t, int32_t) { NOT_BUILT_YET("EndClanRelation"); }
void CollectClanOwnCastles(daimyou*, std::vector<castle*>&) { NOT_BUILT_YET("daimyou::OwnCastles"); }
void MoveOfficersToCastle(const std::vector<bushou*>&, castle*) { NOT_BUILT_YET("OfficerList::MoveToCastle"); }
void bushou::RemoveFromGame() { NOT_BUILT_YET("bushou::RemoveFromGame"); }
void castle::ReleaseMapPiece() { NOT_BUILT_YET("castle::ReleaseMapPiece"); }
void gundan::ClearMapMarker() { NOT_BUILT_YET("gundan::ClearMapMarker"); }
void ClearMapHighlightRegions() { NOT_BUILT_YET("MapHighlightState::SetRegions"); }
