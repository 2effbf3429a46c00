// The services of the world records whose rules are not built yet: each
// gives its "none" answer and reports itself once.
#include "game/data/records/record_stubs.h"
#include "game/data/records/relation_updates.h"

#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_requests.h"
#include "game/data/records/diplomatic_checks.h"
#include "game/data/records/clan_adviser.h"
#include "game/data/records/condition_services.h"
#include "game/data/records/corps_month_rules.h"
#include "game/data/records/corps_support.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/district_actions.h"
#include "game/data/records/gundan.h"
#include "game/data/records/lords_order_rules.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_services.h"
#include "game/data/records/record_steps.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_rules.h"
#include "game/data/records/world_collections.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/officer_affiliation.h"
#include "game/data/records/officer_appearance.h"
#include "game/data/records/officer_heirs.h"
#include "game/data/records/officer_month_passes.h"
#include "game/data/records/officer_release.h"
#include "game/data/records/officer_collections.h"
#include "game/data/records/policy_effects.h"
#include "platform/core/not_built_yet.h"


void MoveToCastle(bushou* officer, castle* target, int32_t keep_posts) {
  if (officer == nullptr || !officer->IsValid()) return;
  MoveOfficersToCastle(std::vector<bushou*>{officer}, target, keep_posts);
}

bushou* ChooseReportingOfficer(bushou*, const std::vector<bushou*>&, CWorldObject*) {
  NOT_BUILT_YET("data/ChooseReportingOfficer");
  return nullptr;
}
bool IsContentFaceImage(int32_t) {
  NOT_BUILT_YET("data/IsContentFaceImage");
  return false;
}
int32_t GetFaceContentId(int32_t) {
  NOT_BUILT_YET("data/GetFaceContentId");
  return -1;
}
bool IsFaceSlotRegistered(int32_t) {
  NOT_BUILT_YET("data/ManageData::IsRegistered");
  return false;
}
castle* GetJoinPlace(const bushou*, const daimyou*) {
  NOT_BUILT_YET("data/GetJoinPlace");
  return nullptr;
}
castle* FindReturnCastle(gundan*, castle*) {
  NOT_BUILT_YET("data/bushou::FindReturnCastle");
  return nullptr;
}
void OnOfficerDeparture(bushou*, int32_t) { NOT_BUILT_YET("data/bushou::OnDeparture"); }
void UpdateClanRelationsTo(bushou*, int32_t) { NOT_BUILT_YET("data/daimyou::UpdateRelationsToOfficer"); }
void RefreshClanFamily(bushou*) { NOT_BUILT_YET("data/bushou::RefreshClanFamily"); }
void OnLordChange(bushou*, bushou*, daimyou*) { NOT_BUILT_YET("data/daimyou::OnLordChange"); }

void MoveTo(bushou*, const ObjectRef*) { NOT_BUILT_YET("data/bushou::MoveTo(location)"); }
void RemoveFromGroup(CWorldObject*, int32_t, int32_t) { NOT_BUILT_YET("data/RemoveFromGroup"); }
void JoinClanCorps(bushou*, daimyou*) { NOT_BUILT_YET("data/bushou::JoinClanCorps"); }
void unit::Decide(int32_t, int32_t) { NOT_BUILT_YET("data/unit::Decide"); }
CWorldObject* unit::GetEntryLeader() const {
  NOT_BUILT_YET("data/unit::GetEntryLeader");
  return nullptr;
}
void DropCourtRole(bushou*) { NOT_BUILT_YET("data/bushou::DropCourtRole"); }
void DropProposals(bushou*) { NOT_BUILT_YET("data/bushou::DropProposals"); }
void RefreshLocation(const ObjectRef&) { NOT_BUILT_YET("data/RefreshLocation"); }
void StopActionsOf(const bushou*) { NOT_BUILT_YET("data/ActionEntry::SetState"); }

bool IsListedByPlayerProposal(const bushou*) {
  NOT_BUILT_YET("data/ProposalList::ListsOfficer");
  return false;
}



int32_t GetHorseEquipment(const castle*, int32_t) {
  NOT_BUILT_YET("data/castle::GetHorseEquipment");
  return 0;
}
int32_t GetMusketEquipment(const castle*, int32_t) {
  NOT_BUILT_YET("data/castle::GetMusketEquipment");
  return 0;
}

int32_t CalcTribeValue(const tribe*) {
  NOT_BUILT_YET("data/tribe::CalcValue");
  return 0;
}

void bushou::RemoveFromPlay() { NOT_BUILT_YET("data/bushou::RemoveFromPlay"); }
void castle::RefreshAfterCorpsChange() { NOT_BUILT_YET("data/castle::SetCorpsRef"); }

void daimyou::RecomputePolicyLevels() { NOT_BUILT_YET("data/daimyou::RecomputePolicyLevels"); }
void province::StoreKind8Value() { NOT_BUILT_YET("data/province::StoreKind8Value"); }
void daimyou::ResetLordList() { NOT_BUILT_YET("data/daimyou::ResetLordList"); }
void RegisterKind17(kind17*) { NOT_BUILT_YET("data/RegisterKind17"); }
void RefreshStaffSummary(castle*) { NOT_BUILT_YET("data/castle::RefreshStaffSummary"); }
void daimyou::RecomputeTotals(int32_t) { NOT_BUILT_YET("data/daimyou::RecomputeTotals"); }
bool IsSecondListFief(const bushou*, const province*) {
  NOT_BUILT_YET("data/bushou::SecondListTest");
  return false;
}
void AddHolderSecondFief(bushou*, province*) { NOT_BUILT_YET("data/bushou::AddSecondFief"); }
bool IsExcludedFromCastle(const castle*, const province*) {
  NOT_BUILT_YET("data/castle::ExclusionMark");
  return false;
}
void UpdatePlayDataSummaries() { NOT_BUILT_YET("data/play_data::UpdateSummaries"); }
int32_t GetStationOrdinal(const unit*) {
  NOT_BUILT_YET("data/unit::GetStationOrdinal");
  return 0;
}
void SetStationOrdinal(unit*, int32_t) { NOT_BUILT_YET("data/unit::SetStationOrdinal"); }
province* GetPlacedProvince(const unit*) {
  NOT_BUILT_YET("data/unit::GetPlacedProvince");
  return nullptr;
}
void unit::AttachMapPiece() { NOT_BUILT_YET("data/unit::AttachMapPiece"); }
void castle::EnsureMapPiece() { NOT_BUILT_YET("data/castle::EnsureMapPiece"); }
int32_t CalcCastleValue(const castle*) {
  NOT_BUILT_YET("data/castle::CalcValue");
  return 0;
}
void SetCastleValue(castle*, int32_t) { NOT_BUILT_YET("data/castle::SetValue"); }
int32_t CalcCorpsValue(const gundan*) {
  NOT_BUILT_YET("data/gundan::CalcValue");
  return 0;
}
void SetCorpsValues(gundan*, int32_t) { NOT_BUILT_YET("data/gundan::SetValues"); }
void CacheClanLeader(daimyou*) { NOT_BUILT_YET("data/daimyou::CacheLeader"); }
void ClanEraStep(daimyou*, int32_t) { NOT_BUILT_YET("data/daimyou::EraStep"); }
void OfficerStartStep(bushou*, int32_t) { NOT_BUILT_YET("data/bushou::StartStep"); }
void CorpsStartStep(gundan*) { NOT_BUILT_YET("data/gundan::StartStep"); }
void gundan::CollectStationedBushou(vlib::ptr_list<bushou*>& out) const {
  NOT_BUILT_YET("data/gundan::CollectStationedBushou");
  out.clear();
}
void PlayerRelatedClanStep() { NOT_BUILT_YET("data/PlayerRelatedClanStep"); }
void OfficersStartValues() { NOT_BUILT_YET("data/bushou::StartValues"); }
void ClansStartValues() { NOT_BUILT_YET("data/daimyou::StartValues"); }
bool HoldsFirstListedDuty(const bushou*) {
  NOT_BUILT_YET("data/bushou::HoldsFirstListedDuty");
  return false;
}
void SetKind13Flag0(kind13*) { NOT_BUILT_YET("data/kind13::SetFlag0"); }
void ReapplyRelation(gaikou_relation*) { NOT_BUILT_YET("data/SetClanRelation"); }
void ClearRelationCache(daimyou*) { NOT_BUILT_YET("data/ClanRelationCache::Clear"); }
bool HasRelation(const daimyou*, const daimyou*) {
  NOT_BUILT_YET("data/daimyou::HasRelation");
  return false;
}
void CreateRelation(daimyou*, daimyou*, int32_t) { NOT_BUILT_YET("data/daimyou::CreateRelation"); }
int32_t GetClanIdentifier(const daimyou*) {
  NOT_BUILT_YET("data/daimyou::GetIdentifier");
  return -1;
}
castle* FindAppearanceCastle(bushou*, bool* moveOnly) {
  NOT_BUILT_YET("data/bushou::FindAppearanceCastle");
  if (moveOnly != nullptr) *moveOnly = false;
  return nullptr;
}
void MakeFreeOfficer(bushou*) { NOT_BUILT_YET("data/bushou::BecomeFree"); }
void MoveOfficerTo(bushou*, castle*) { NOT_BUILT_YET("data/bushou::MoveTo"); }
void RefreshCastleAfterMove(castle*) { NOT_BUILT_YET("data/castle::Refresh"); }
void JoinCastleAsRetainer(bushou*, castle*) { NOT_BUILT_YET("data/bushou::JoinAsRetainer"); }
void RefreshLocationAndDuty(bushou*) { NOT_BUILT_YET("data/bushou::RefreshLocationAndDuty"); }
bool ServesClanLord(const bushou*) {
  NOT_BUILT_YET("data/bushou::ServesClanLord");
  return false;
}
int32_t GetMinimumMerit() {
  NOT_BUILT_YET("data/play_data::MinimumMerit");
  return 0;
}
void ReviewUnlinkedFemaleOfficers(bushou*) { NOT_BUILT_YET("data/ReviewUnlinkedFemaleOfficers"); }
bool LordKnowsOfficer(const bushou*, const bushou*) {
  NOT_BUILT_YET("data/bushou::Knows");
  return false;
}
void SetClanLordCastle(daimyou*, castle*) { NOT_BUILT_YET("data/daimyou::SetLordCastle"); }
bool HasTargetReference(const bushou*) {
  NOT_BUILT_YET("data/bushou::TargetReference");
  return false;
}
void StoreProposalPrestige(int32_t) { NOT_BUILT_YET("data/play_data::ProposalPrestige"); }
void StoreProposalSecondValue(int32_t) { NOT_BUILT_YET("data/play_data::ProposalSecondValue"); }
void CollectClanOwnCastles(daimyou*, std::vector<castle*>&) { NOT_BUILT_YET("data/daimyou::OwnCastles"); }
void bushou::RemoveFromGame() { NOT_BUILT_YET("data/bushou::RemoveFromGame"); }
void castle::ReleaseMapPiece() { NOT_BUILT_YET("data/castle::ReleaseMapPiece"); }
void gundan::ClearMapMarker() { NOT_BUILT_YET("data/gundan::ClearMapMarker"); }

void ApplyCorpsMonthlyRoll(gundan*, int32_t, int32_t) { NOT_BUILT_YET("data/gundan::ApplyMonthlyRoll"); }
void PurgeDeadOfficers() { NOT_BUILT_YET("data/PurgeDeadOfficers"); }
int32_t GetRankValue(const bushou*) {
  NOT_BUILT_YET("data/bushou::GetRankValue");
  return 0;
}
bool OfficerTermFlag(const bushou*) {
  NOT_BUILT_YET("data/bushou::IsTermFlagSet");
  return false;
}
void SetOfficerTermFlag(bushou*, int32_t) { NOT_BUILT_YET("data/bushou::SetTermFlag"); }
void PlayDataGameStarts() { NOT_BUILT_YET("data/play_data::GameStarts"); }
bool PlayDataWantsRenderRefresh() {
  NOT_BUILT_YET("data/play_data::RenderFlag");
  return false;
}
bool PlayDataWantsOptionsCopy() {
  NOT_BUILT_YET("data/play_data::OptionsCopyFlag");
  return false;
}
void PlayDataSetSpecialStart(int32_t) { NOT_BUILT_YET("data/play_data::SetSpecialStart"); }
void PlayDataRefreshAfterLoad() { NOT_BUILT_YET("data/play_data::RefreshAfterLoad"); }
int32_t GetClanPolicyEffect(const daimyou*, int32_t) {
  NOT_BUILT_YET("data/GetClanPolicyEffect");
  return 0;
}
const char16_t* GetRegionName(int32_t) {
  NOT_BUILT_YET("data/GetRegionName");
  return nullptr;
}
int32_t GetPlayerHomeRegion() {
  NOT_BUILT_YET("data/GetPlayerHomeRegion");
  return -1;
}

CorpsMonthValue CorpsMonthlyValue(gundan*, int32_t) {
  NOT_BUILT_YET("data/gundan::MonthlyValue");
  return CorpsMonthValue{};
}
void ApplyCorpsMonthValue(gundan*, const CorpsMonthValue&) { NOT_BUILT_YET("data/gundan::ApplyMonthlyValue"); }
void ApplyCorpsMonthSecondEffect(gundan*, const CorpsMonthValue&) {
  NOT_BUILT_YET("data/gundan::ApplyMonthlySecondEffect");
}
void ApplyCastleMonthAmount(castle*, int32_t) { NOT_BUILT_YET("data/castle::ApplyMonthlyAmount"); }
void CorpsMonthStep(gundan*) { NOT_BUILT_YET("data/gundan::MonthStep"); }
void ClanMonthStep(daimyou*) { NOT_BUILT_YET("data/daimyou::MonthStep"); }
void ClanOwnerMonthStep(gundan*) { NOT_BUILT_YET("data/ClanOwnerMonthStep"); }
int32_t GetCorpsValue(const gundan*) {
  NOT_BUILT_YET("data/gundan::GetValue");
  return 0;
}
void RefreshOfficer(bushou*) { NOT_BUILT_YET("data/bushou::Refresh"); }

MonthlyReportTallies& MonthlyReportTallies::GetInstance() {
  static MonthlyReportTallies tallies;
  return tallies;
}
void MonthlyReportTallies::Add(int32_t counter, int64_t amount) {
  if (static_cast<uint32_t>(counter) < kCounters) counters_[counter] += amount;
}
int64_t MonthlyReportTallies::Get(int32_t counter) const {
  return static_cast<uint32_t>(counter) < kCounters ? counters_[counter] : 0;
}
void MonthlyReportTallies::Clear() {
  for (int64_t& c : counters_) c = 0;
}

void RefreshRelationCache(daimyou*, daimyou*) { NOT_BUILT_YET("data/RefreshRelationCache"); }

bool EvalKind20Condition(const kind20*, const daimyou*, int32_t, int32_t* code, int32_t, const kind20*) {
  NOT_BUILT_YET("data/EvalKind20Condition");
  if (code != nullptr) *code = 0;
  return false;
}



const void* GetAttachedForce(const unit*) {
  NOT_BUILT_YET("data/WeakRef68::GetAt768");
  return nullptr;
}

bool IsInMemberList(const void*, const daimyou*) {
  NOT_BUILT_YET("data/IsInMemberList");
  return false;
}

bool GetMessageTagSlot(const CWorldObject*, int32_t*, int32_t*) {
  NOT_BUILT_YET("data/CWorldObject::GetKind");
  return false;
}

castle* GetLinkedCastle(const gundan*) {
  NOT_BUILT_YET("data/GetLinkedCastle");
  return nullptr;
}

// ---- The world rules the event statements call ----

void SetClanSettableValue(daimyou*, int32_t, int32_t) { NOT_BUILT_YET("data/SetClanSettableValue"); }
void MoveHomeCastle(castle*, castle*) { NOT_BUILT_YET("data/MoveHomeCastle"); }
void LinkHomeCastle(castle*, castle*, int32_t) { NOT_BUILT_YET("data/LinkHomeCastle"); }
void StartJointOperation(int32_t, int32_t, int32_t, int32_t) { NOT_BUILT_YET("data/StartJointOperation"); }
void StartJointOperationGroup(int32_t, int32_t, const int32_t*, const int32_t*) { NOT_BUILT_YET("data/StartJointOperationGroup"); }
int32_t GetOperationRole(const castle*, int32_t) {
  NOT_BUILT_YET("data/castle::GetOperationRole");
  return 0;
}
int32_t GetOperationRole(const bushou*, int32_t) {
  NOT_BUILT_YET("data/bushou::GetOperationRole");
  return 0;
}
void AddToStore(CWorldObject*, int32_t, int32_t) { NOT_BUILT_YET("data/AddToStore"); }
void TakeFromStore(CWorldObject*, int32_t, int32_t) { NOT_BUILT_YET("data/TakeFromStore"); }
void TransferStore(gundan*, gundan*, int32_t) { NOT_BUILT_YET("data/TransferStore"); }
void MakeAlliance(daimyou*, daimyou*, int32_t, bushou*, bushou*) { NOT_BUILT_YET("data/MakeAlliance"); }
bool WouldAcceptAlliance(daimyou*, daimyou*) {
  NOT_BUILT_YET("data/WouldAcceptAlliance");
  return false;
}
bool WouldAcceptMarriage(daimyou*, daimyou*) {
  NOT_BUILT_YET("data/WouldAcceptMarriage");
  return false;
}
bool WouldAcceptSubordination(daimyou*, daimyou*, int32_t) {
  NOT_BUILT_YET("data/WouldAcceptSubordination");
  return false;
}
void SetRelationState(daimyou*, daimyou*, int32_t, int32_t, int32_t, int32_t, int32_t) { NOT_BUILT_YET("data/SetRelationState"); }
void MakeCeasefire(daimyou*, daimyou*, int32_t, int32_t) { NOT_BUILT_YET("data/MakeCeasefire"); }
void BreakLink(daimyou*, daimyou*) { NOT_BUILT_YET("data/BreakLink"); }
void MakeSubordinate(daimyou*, daimyou*, int32_t) { NOT_BUILT_YET("data/MakeSubordinate"); }
void SendRecordItem(bushou*, bushou*, int32_t, const GameDate&, int32_t) { NOT_BUILT_YET("data/SendRecordItem"); }
void GrantClanRecord(daimyou*, kind20*) { NOT_BUILT_YET("data/GrantClanRecord"); }
void RevokeClanRecord(daimyou*) { NOT_BUILT_YET("data/RevokeClanRecord"); }
void AddClanLogLine(daimyou*, int32_t, int32_t, const char16_t*) { NOT_BUILT_YET("data/AddClanLogLine"); }
void RemoveOfficer(bushou*) { NOT_BUILT_YET("data/RemoveOfficer"); }
void BringOfficerIntoPlay(bushou*, castle*, int32_t, int32_t) { NOT_BUILT_YET("data/BringOfficerIntoPlay"); }
void SendOfficer(bushou*, int32_t, castle*) { NOT_BUILT_YET("data/SendOfficer"); }
void FinishOfficerMove(bushou*, int32_t) { NOT_BUILT_YET("data/FinishOfficerMove"); }
void BindRetainer(bushou*, bushou*, int32_t, int32_t) { NOT_BUILT_YET("data/BindRetainer"); }
void ApplyOfficerRelations(daimyou*, const vlib::ptr_list<bushou*>&, const vlib::ptr_list<daimyou*>&) { NOT_BUILT_YET("data/ApplyOfficerRelations"); }
bool CanMarry(const bushou*, const bushou*) {
  NOT_BUILT_YET("data/CanMarry");
  return false;
}
void DissolveMarriage(bushou* officer, int32_t) { DissolveMarriages(officer); }
void DissolveSecondLink(bushou*) { NOT_BUILT_YET("data/DissolveSecondLink"); }
void ApplyOfficerChange(bushou*, int32_t, int32_t, int32_t) { NOT_BUILT_YET("data/ApplyOfficerChange"); }
void SetAbilities(bushou*, int32_t, int32_t, int32_t, int32_t) { NOT_BUILT_YET("data/SetAbilities"); }
void SetOfficerValue(bushou*, int32_t) { NOT_BUILT_YET("data/SetOfficerValue"); }
void DropRelative(bushou* officer, bushou* other) { ForgetSpouse(officer, other); }
void AddToPlacementList(castle*, int32_t, bushou*) { NOT_BUILT_YET("data/AddToPlacementList"); }
void AddClanMember(daimyou*, bushou*) { NOT_BUILT_YET("data/AddClanMember"); }
province* GetFiefStanding(const bushou*, int32_t*) {
  NOT_BUILT_YET("data/GetFiefStanding");
  return nullptr;
}
void ChangeCastleOwner(castle*, gundan*, int32_t) { NOT_BUILT_YET("data/ChangeCastleOwner"); }
castle* ResetCastleGroup(castle*) {
  NOT_BUILT_YET("data/ResetCastleGroup");
  return nullptr;
}
void SetCastleLevel(castle*, int32_t) { NOT_BUILT_YET("data/SetCastleLevel"); }
void SetTreasureValue(int32_t, int32_t) { NOT_BUILT_YET("data/SetTreasureValue"); }
bool IsPolicyActive(const daimyou*, const seisaku*) {
  NOT_BUILT_YET("data/daimyou::IsPolicyActive");
  return false;
}

bool IsPolicyPending(const daimyou*, const seisaku*) {
  NOT_BUILT_YET("data/daimyou::IsPolicyPending");
  return false;
}

// ---- Districts ----
void UpdateProvinceDerived(province*) { NOT_BUILT_YET("data/province::UpdateDerived"); }
void OnSoldiersChanged(province*, int32_t) { NOT_BUILT_YET("data/province::OnSoldiersChanged"); }
void EndConstructionDuty(bushou*) { NOT_BUILT_YET("data/ninmu::End"); }
castle* FindReturnCastle(gundan*, castle*, const MapCell*) {
  NOT_BUILT_YET("data/bushou::FindReturnCastle");
  return nullptr;
}
bool IsBlockedWith(const bushou*, const bushou*) {
  NOT_BUILT_YET("data/bushou::IsBlockedWith");
  return false;
}
void MoveCorpsToCastle(gundan*, castle*) { NOT_BUILT_YET("data/gundan::MoveToCastle"); }
void TransferHoldings(castle*, castle*) { NOT_BUILT_YET("data/castle::TransferHoldings"); }
void RefreshPolicyAvailability() { NOT_BUILT_YET("rules/RefreshPolicyAvailability"); }
bushou* ChooseReportingOfficer(daimyou*) {
  NOT_BUILT_YET("data/ChooseReportingOfficer");
  return nullptr;
}
void UpdatePetitionMarker(daimyou*, int32_t) { NOT_BUILT_YET("screens/UpdateMapMarker"); }
void OfferTitleProposals(gundan*, int32_t, int32_t) { NOT_BUILT_YET("ai/OfferProposalCandidates"); }
void RestartProvinceWork(province*) { NOT_BUILT_YET("data/province::RestartWork"); }
void TidyUnitAfterReference(unit*) { NOT_BUILT_YET("rules/unit::RefreshAfterReference"); }
void CountRelocation() { NOT_BUILT_YET("system/PlayRecordData::CountRelocation"); }
void HandPendingListToCorps(const vlib::ptr_list<const void*>&, gundan*, int32_t) {
  NOT_BUILT_YET("data/gundan::TakePendingList");
}
int32_t GetTribeEffectBonus(const tribe*) {
  NOT_BUILT_YET("data/tribe::GetEffectBonus");
  return 0;
}
bool AreFightingInField(const daimyou*, const daimyou*) {
  NOT_BUILT_YET("data/AreFightingInField");
  return false;
}
int32_t play_data::BlocksRecord(const kahou*) const {
  NOT_BUILT_YET("data/play_data::BlocksRecord");
  return 0;
}
bool HasHiddenTypesFlag() {
  NOT_BUILT_YET("data/play_data::HasHiddenTypesFlag");
  return false;
}
bool ProvinceMatch(const province*, int32_t*, int32_t*, int32_t) {
  NOT_BUILT_YET("data/province::Match");
  return false;
}
int32_t GetKuniRuleState(const kuni*, const daimyou*, const daimyou*, int32_t) {
  NOT_BUILT_YET("data/kuni::GetRuleState");
  return 0;
}

// ---- Castles ----
int32_t CalcConstructionNeed(const castle*, const facility*, int32_t) {
  NOT_BUILT_YET("data/castle::CalcConstructionNeed");
  return 0;
}
void NotifyCastleChanged(castle*, int32_t) { NOT_BUILT_YET("data/castle::NotifyChanged"); }
void OnSoldiersChanged(castle*, int32_t) { NOT_BUILT_YET("data/castle::OnSoldiersChanged"); }
int32_t GetCorpsFigure(const gundan*, int32_t) {
  NOT_BUILT_YET("data/gundan::GetFigure");
  return 0;
}
int32_t EvalAmountByKind(const gundan*, int32_t, int32_t*, int32_t, int32_t) {
  NOT_BUILT_YET("data/gundan::EvalAmountByKind");
  return 0;
}
bool CanBeSupported(const gundan*) {
  NOT_BUILT_YET("data/gundan::CanBeSupported");
  return false;
}
int32_t GetTroopFigure(const gundan*) {
  NOT_BUILT_YET("data/gundan::GetTroopFigure");
  return 0;
}
bool IsRelationLocked(const daimyou*, const daimyou*, int32_t* reason) {
  NOT_BUILT_YET("data/IsRelationLocked");
  if (reason != nullptr) *reason = -2;
  return false;
}

// ---- Officers ----
bool HasLiveTie(const bushou*, const bushou*) {
  NOT_BUILT_YET("data/TieEntry::GetDaysLeft");
  return false;
}

// ---- The castle search of the player's corps ----
void CollectCastlesInRange(std::vector<AttackCandidate>& out, const castle*, const gundan*, int32_t, int32_t,
                           int32_t) {
  NOT_BUILT_YET("data/CollectCastlesInRange");
  out.clear();
}
int32_t EvaluateCastleTarget(int32_t* result, int32_t, int32_t, const gundan*, const castle*) {
  NOT_BUILT_YET("data/EvaluateCastleTarget");
  if (result != nullptr) *result = 0;
  return 0;
}

bool HasCastleLinkFlag(const castle*) {
  NOT_BUILT_YET("data/castle::HasLinkFlag");
  return false;
}

bool EvaluateCastleForms(castle*, gundan*, int32_t* bestForm) {
  NOT_BUILT_YET("data/castle::EvaluateForms");
  if (bestForm != nullptr) *bestForm = -1;
  return false;
}



int32_t PlayDataModeValue() {
  NOT_BUILT_YET("data/play_data::GetModeValue");
  return 0;
}

bool MatchesOfficer(const bushou*, const bushou*) {
  NOT_BUILT_YET("data/bushou::MatchesOfficer");
  return false;
}

void RefreshList(const vlib::ptr_list<province*>&, int32_t) { NOT_BUILT_YET("data/province::RefreshList"); }

void ActivateLinkedRecord(province*, daimyou*, int32_t, int32_t, int32_t) {
  NOT_BUILT_YET("data/ActivateLinkedRecord");
}

bool Notices(const daimyou*, const daimyou*, int32_t) {
  NOT_BUILT_YET("data/daimyou::Notices");
  return false;
}

void SortClans(vlib::ptr_list<daimyou*>&) { NOT_BUILT_YET("data/SortClans"); }

void SetUnitOrder(unit*, int32_t, int32_t) { NOT_BUILT_YET("data/unit::SetOrder"); }
void SetUnitHomeCastle(unit*, castle*) { NOT_BUILT_YET("data/unit::SetHomeCastle"); }
void LeaveUnit(bushou*, int32_t, int32_t) { NOT_BUILT_YET("data/bushou::LeaveUnit"); }
void RefreshClanCorps(daimyou*) { NOT_BUILT_YET("data/daimyou::RefreshCorps"); }
void OnChanged(bushou*, int32_t, int32_t, int32_t) { NOT_BUILT_YET("data/bushou::OnChanged"); }

int32_t CalcDutyProgress(const ninmu*, int32_t, int32_t) {
  NOT_BUILT_YET("data/CalcDutyProgress");
  return 0;
}
void GainAbilityExperience(bushou*, int32_t, int32_t) { NOT_BUILT_YET("data/GainAbilityExperience"); }
int32_t AcceptDevelopmentOffer(castle*) {
  NOT_BUILT_YET("data/castle::AcceptDevelopmentOffer");
  return 0;
}
void RefreshCastleCache(castle*) { NOT_BUILT_YET("data/castle::RefreshCache"); }
int32_t GetLevelTime(const facility*, int32_t) {
  NOT_BUILT_YET("data/facility::GetLevelTime");
  return 0;
}
int32_t GetPolicyDuration(const seisaku*, const daimyou*, int32_t) {
  NOT_BUILT_YET("data/seisaku::GetDuration");
  return 0;
}
void RecomputeCastlePolicyValues(daimyou*, castle*) { NOT_BUILT_YET("data/daimyou::RecomputeCastlePolicyValues"); }
void RefreshCastle(castle*) { NOT_BUILT_YET("data/castle::Refresh"); }
void UpdateCastlePowerSummary(castle*) { NOT_BUILT_YET("data/castle::UpdatePowerSummary"); }
void RecomputeOfficerValue(bushou*, int32_t, int16_t*) { NOT_BUILT_YET("data/bushou::RecomputeValue"); }
void UpdateRelationAfterAttack(daimyou*, daimyou*) { NOT_BUILT_YET("data/UpdateRelationAfterAttack"); }
void UpdateRelationForEncounter(daimyou*, daimyou*) { NOT_BUILT_YET("data/UpdateRelationForEncounter"); }
void UpdateRelationForLostProvince(daimyou*, daimyou*, province*) {
  NOT_BUILT_YET("data/UpdateRelationForLostProvince");
}
void ApplyHomeCastleRule(daimyou*) { NOT_BUILT_YET("data/daimyou::ApplyHomeCastleRule"); }
void RefreshDistrictSlots(province*, int32_t, bool) { NOT_BUILT_YET("data/province::RefreshSlots"); }
void ResumePolicy(daimyou*, seisaku*) { NOT_BUILT_YET("data/daimyou::ResumePolicy"); }
bushou* PickBestCommander(const vlib::ptr_list<bushou*>&) {
  NOT_BUILT_YET("data/PickBestCommander");
  return nullptr;
}
int32_t DistrictType(const province*) {
  NOT_BUILT_YET("data/province::GetType");
  return -1;
}
bool IsQualifiedPolicyOfficer(const seisaku*, const bushou*, int32_t) {
  NOT_BUILT_YET("data/seisaku::IsQualifiedOfficer");
  return false;
}
void CancelPolicy(daimyou*, seisaku*) { NOT_BUILT_YET("data/daimyou::CancelPolicy"); }
int32_t CalcPolicyValue(const daimyou*, const void*, int32_t, int32_t) {
  NOT_BUILT_YET("data/daimyou::CalcPolicyValue");
  return 0;
}
int32_t GetTribeValue(const tribe*) {
  NOT_BUILT_YET("data/tribe::GetValue");
  return 0;
}
void SetTribeValue(tribe*, int32_t) { NOT_BUILT_YET("data/tribe::SetValue"); }

void ForgetLordsOrder(bushou*) { NOT_BUILT_YET("data/bushou::ForgetLordsOrder"); }
void OnSettlementFinished(province*, int32_t) { NOT_BUILT_YET("data/daimyou::FinishedSettlementKinds"); }
void RecordFinishedSettlement(daimyou*, int32_t, int32_t) { NOT_BUILT_YET("data/daimyou::FinishedSettlementKinds"); }
GameDate GetCastleTraitUseDate(const castle*, int32_t) {
  NOT_BUILT_YET("data/castle::TraitUseMemory");
  return GameDate();
}

// ---- A castle changing owner ----
void RelocateCorpsSeat(castle*, int32_t) { NOT_BUILT_YET("data/RelocateCorpsSeat"); }
void AdvanceUnitPlanPast(unit*, const castle*) { NOT_BUILT_YET("data/unit::AdvancePlanPast"); }
void UpdateTribeTies(castle*, daimyou*) { NOT_BUILT_YET("data/castle::UpdateTribeTies"); }
void ClearUnitMarker(unit*) { NOT_BUILT_YET("data/unit::ClearMarker"); }
bool HasUnitAgainstCastle(const province*, const castle*) {
  NOT_BUILT_YET("data/province::HasUnitAgainstCastle");
  return false;
}
void ClearProvinceMark(province*) { NOT_BUILT_YET("data/play_data::ClearProvinceMark"); }
void EndTerms(gaikou_relation*, int32_t, int32_t, int32_t) { NOT_BUILT_YET("data/gaikou_relation::EndTerms"); }
void AbortDuty(ninmu*, int32_t, int32_t, int32_t, int32_t) { NOT_BUILT_YET("data/ninmu::Abort"); }
void ClearUnitClanRefs(daimyou*) { NOT_BUILT_YET("data/ClearUnitClanRefs"); }
void RaiseTribeGoodwill(tribe*, daimyou*, int32_t) { NOT_BUILT_YET("data/RaiseTribeGoodwill"); }
void TellProposalsOfPost(gundan*, kind20*) { NOT_BUILT_YET("data/TellProposalsOfPost"); }
void DropProposalsOfClan(int32_t, int32_t) { NOT_BUILT_YET("data/DropProposalsOfClan"); }
void daimyou::CollectExcludedFacilities(std::vector<int32_t>&) const {
  NOT_BUILT_YET("data/daimyou::CollectExcludedFacilities");
}
void AfterCapturePolicies(castle*) { NOT_BUILT_YET("data/castle::AfterCapturePolicies"); }
void AfterCaptureUnits(castle*, gundan*) { NOT_BUILT_YET("data/castle::AfterCaptureUnits"); }
void RefreshLeaderRank(gundan*) { NOT_BUILT_YET("data/gundan::RefreshLeaderRank"); }
void RefreshAssignments(bushou*, int32_t, int32_t) { NOT_BUILT_YET("data/bushou::RefreshAssignments"); }
void RefreshClanLinks(bushou*) { NOT_BUILT_YET("data/bushou::RefreshClanLinks"); }
void UpdateCastleKnowledge(castle*, const std::vector<gundan*>&, int32_t) { NOT_BUILT_YET("data/UpdateCastleKnowledge"); }
void AddChronicle(daimyou*, int32_t, int32_t, const std::u16string&) { NOT_BUILT_YET("data/daimyou::AddChronicle"); }
void ClearPolicy(castle*) { NOT_BUILT_YET("data/castle::ClearPolicy"); }
void ResetOrders(bushou*, int32_t, int32_t) { NOT_BUILT_YET("data/bushou::ResetOrders"); }
castle* FindRetreatCastle(gundan*, castle*, castle*) {
  NOT_BUILT_YET("data/FindRetreatCastle");
  return nullptr;
}
void SetNewOrders(unit*, int32_t) { NOT_BUILT_YET("data/unit::SetNewOrders"); }
void RefreshUnitOfficers(unit*) { NOT_BUILT_YET("data/RefreshListOfficers"); }
void ReviewAllCorps(daimyou*) { NOT_BUILT_YET("data/daimyou::ReviewAllCorps"); }
void RecallUnitForSplit(unit*) { NOT_BUILT_YET("data/unit::RecallForSplit"); }
void RefreshForSplit(bushou*) { NOT_BUILT_YET("data/bushou::Refresh"); }
void RegisterClanLord(daimyou*, bushou*) { NOT_BUILT_YET("data/RegisterClanLord"); }
void ChangeOfficerClan(bushou*, daimyou*, daimyou*, int32_t) { NOT_BUILT_YET("data/bushou::ChangeClan"); }

// ---- Officers moved between corps, castles and duties ----
void OnCorpsChange(bushou*, daimyou*, daimyou*, int32_t, int32_t, int32_t) { NOT_BUILT_YET("data/bushou::OnCorpsChange"); }
void EndDiplomaticPosting(bushou*, int32_t) { NOT_BUILT_YET("data/bushou::EndDiplomaticPosting"); }
void EndKind19Of(bushou*) { NOT_BUILT_YET("data/Kind19::End"); }
void RecheckRank(bushou*, int32_t) { NOT_BUILT_YET("data/bushou::RecheckRank"); }
void RefreshTribe(bushou*, int32_t) { NOT_BUILT_YET("data/bushou::RefreshTribe"); }
void RefreshRankClass(bushou*, int32_t) { NOT_BUILT_YET("data/bushou::RefreshRankClass"); }
bool WillServe(const bushou*, const daimyou*, int32_t, int32_t) {
  NOT_BUILT_YET("data/bushou::WillServe");
  return false;
}
void EnterService(bushou*, gundan*, int32_t) { NOT_BUILT_YET("data/bushou::EnterService"); }
void OnTreasureLost(bushou*, kahou*) { NOT_BUILT_YET("data/bushou::OnTreasureLost"); }
void CloseEmptyUnit(unit*) { NOT_BUILT_YET("data/unit::CloseEmpty"); }
bushou* GetAwaited(const ninmu*) {
  NOT_BUILT_YET("data/ninmu::GetAwaited");
  return nullptr;
}
void StopAwaiting(ninmu*) { NOT_BUILT_YET("data/ninmu::StopAwaiting"); }
void RemoveTribeMember(bushou*) { NOT_BUILT_YET("data/tribe::RemoveMember"); }

// ---- Fief holders ----
void CollectAffectedOfficers(province*, vlib::ptr_list<bushou*>&) { NOT_BUILT_YET("data/province::CollectAffectedOfficers"); }
void ReviewFiefPolicies(province*, bushou*, bushou*) { NOT_BUILT_YET("data/province::LogPolicyChange"); }
void ForgetCastleDeputy(castle*, bushou*) { NOT_BUILT_YET("data/castle::ForgetDeputy"); }
void ClearPost(bushou*, int32_t) { NOT_BUILT_YET("data/bushou::ClearPost"); }
void RefreshStanding(bushou*) { NOT_BUILT_YET("data/bushou::RefreshStanding"); }
void NotifyCastleMarkers(province*) { NOT_BUILT_YET("data/province::NotifyCastleMarkers"); }

// ---- Castle lords, policies and works ----
void CancelSelectedBuild(province*) { NOT_BUILT_YET("data/province::CancelSelectedBuild"); }
int32_t GetFixedSettlementKind(const province*) {
  NOT_BUILT_YET("data/province::GetFixedSettlementKind");
  return -1;
}
bool TestCategoryBit(const play_data*, int32_t) {
  NOT_BUILT_YET("data/play_data::TestCategoryBit");
  return false;
}
int32_t CountMembersOnMission(const bushou*) {
  NOT_BUILT_YET("data/OfficerGroup::CountMembersOnMission");
  return 0;
}
void AnnounceTraitEffects(castle*, const std::vector<int32_t>&) { NOT_BUILT_YET("data/AnnounceTraitEffects"); }
void WithdrawProposal(kind21*, int32_t) { NOT_BUILT_YET("data/WithdrawProposal"); }
void LeaveLordsOrder(bushou*) { NOT_BUILT_YET("data/bushou::LeaveLordsOrder"); }
int32_t EvaluateCastleRequest(daimyou*, daimyou*, castle*, int32_t) {
  NOT_BUILT_YET("data/EvaluateCastleRequest");
  return 0;
}
int32_t CollectMarriageCandidates(const gundan*, vlib::ptr_list<bushou*>& out, int32_t) {
  NOT_BUILT_YET("data/gundan::CollectMarriageCandidates");
  out.clear();
  return 0;
}
int32_t CountMarriagePartners(const gundan*, const bushou*) {
  NOT_BUILT_YET("data/gundan::CountMarriagePartners");
  return 0;
}
bool CanDemandSubmission(const daimyou*, const daimyou*) {
  NOT_BUILT_YET("data/daimyou::CanDemandSubmission");
  return false;
}
int32_t CollectAssistanceCandidates(const daimyou*, const daimyou*, vlib::ptr_list<bushou*>& out) {
  NOT_BUILT_YET("data/CollectAssistanceCandidates");
  out.clear();
  return 0;
}

int32_t unit::PassesSiegeCheck(const castle*) const {
  NOT_BUILT_YET("rules/unit::PassesSiegeCheck");
  return 0;
}
void* GetUnitGroupObject(const unit*) {
  NOT_BUILT_YET("rules/unit::GetGroupObject");
  return nullptr;
}
void ReportDamage(void*, int32_t, int32_t) { NOT_BUILT_YET("rules/ReportDamage"); }
void AnnounceTraitEffect(castle*, int32_t) { NOT_BUILT_YET("rules/AnnounceTraitEffects"); }
bool CastleMarkerScreenPoint(const castle*, float[2]) {
  NOT_BUILT_YET("map/CMapCamera::GetZoomLevel");
  return false;
}
void ShowFloatingNumber(const float[2], int32_t, bool, int32_t, int32_t) {
  NOT_BUILT_YET("battle/FloatingNumbers::ShowNumber");
}
void ShowFloatingLabel(const float[2], int32_t, int32_t) { NOT_BUILT_YET("battle/FloatingNumbers::ShowLabel"); }
void ShowFloatingText(const float[2], const char16_t*, int32_t) {
  NOT_BUILT_YET("battle/FloatingNumbers::ShowText");
}

void MoveCameraToCastle(const castle*) { NOT_BUILT_YET("map/MoveCameraToCastle"); }
void RestoreCamera() { NOT_BUILT_YET("map/CMapCamera::MoveTo"); }
void OpenCastleFallWindow(castle*, daimyou*, int32_t) { NOT_BUILT_YET("ui/CastleFallWindow::Run"); }
void CalcCastleParam927(const unit*, const castle*, int32_t out[2]) {
  NOT_BUILT_YET("rules/CalcCastleParam927");
  out[0] = out[1] = 0;
}
void CalcCastleParam928(const unit*, const castle*, int32_t out[2]) {
  NOT_BUILT_YET("rules/CalcCastleParam928");
  out[0] = out[1] = 0;
}
void AddAttackLogRecord(daimyou*, castle*) { NOT_BUILT_YET("data/AddAttackLogRecord"); }
void DeleteUnit(unit*) { NOT_BUILT_YET("data/DeleteUnit"); }
void MarkBesieger(unit*) { NOT_BUILT_YET("rules/MarkBesieger"); }
void SetProvinceCaptureValues(province*, daimyou*, int32_t) { NOT_BUILT_YET("rules/SetProvinceCaptureValues"); }
bool MayKeepCastle(const gundan*, const castle*) {
  NOT_BUILT_YET("rules/GetReceivingCorpsOfCapture");
  return true;
}
int32_t OpenCaptureProposal(gundan*) {
  NOT_BUILT_YET("ai/SubmitManager::OpenCaptureProposal");
  return -1;
}
void CompleteCaptureProposal(gundan*, int32_t) { NOT_BUILT_YET("ai/SubmitManager::CompleteProposal"); }
void TransferOccupationAfterCapture(castle*, unit*) { NOT_BUILT_YET("rules/TransferOccupationAfterCapture"); }
void CountCastleAssignments(const castle*, int32_t* naming, int32_t* valid) {
  NOT_BUILT_YET("data/castle::CountAssignments");
  *naming = *valid = 0;
}
void MoveOfficerToClanCastle(bushou*, daimyou*, int32_t) { NOT_BUILT_YET("data/MoveOfficerToClanCastle"); }
void PauseGameClock() { NOT_BUILT_YET("app/PauseGameTime"); }
bool IsCorpsCastleFit(const gundan*, const castle*) {
  NOT_BUILT_YET("data/gundan::IsCastleFit");
  return true;
}
void TellProposalsOfNewCastle(gundan*, castle*) { NOT_BUILT_YET("ai/SubmitManager::OnNewCastle"); }
void RunCorpsStrategy(gundan*) { NOT_BUILT_YET("ai/RunStrategyTree"); }
void ReplanCorps(gundan*) { NOT_BUILT_YET("ai/SubmitManager::Replan"); }
void SettleDefeatedClan(daimyou*, daimyou*) { NOT_BUILT_YET("data/SettleDefeatedClan"); }
void AdjustCapturedCastle(castle*, int32_t) { NOT_BUILT_YET("data/castle::AdjustAfterCapture"); }
void FinishCastleHandOver(castle*, gundan*) { NOT_BUILT_YET("data/FinishCastleHandOver"); }
void CountCastleFall(int32_t) { NOT_BUILT_YET("system/PlayRecordData::CountCastleFall"); }
void RefreshMapHud() { NOT_BUILT_YET("ui/MapHud::Refresh"); }

void ReturnOfficersHome(vlib::ptr_list<bushou*>&, int32_t) { NOT_BUILT_YET("data/ReturnOfficersHome"); }

// ---- Services the diplomacy rules call ----

void UpdateStandingAfterBreach(daimyou*, daimyou*) { NOT_BUILT_YET("data/UpdateStandingAfterBreach"); }
int32_t GetReinforcementSize(const daimyou*, const castle*) {
  NOT_BUILT_YET("data/daimyou::GetReinforcementSize");
  return 0;
}

// ---- Services the event conditions ask of the clan, officer and castle
// rules ----

bool HasDutyLink(const daimyou*, const daimyou*) {
  NOT_BUILT_YET("data/HasDutyLink");
  return false;
}
int32_t CollectLordCandidates(bushou*, daimyou*, vlib::ptr_list<const void*>& list, int32_t) {
  NOT_BUILT_YET("data/CollectLordCandidates");
  list.clear();
  return 0;
}
int32_t CollectClanCandidates(daimyou*, vlib::ptr_list<const void*>& list, const void*, int32_t) {
  NOT_BUILT_YET("data/CollectClanCandidates");
  list.clear();
  return 0;
}
int32_t CastleGarrisonFigure(const gundan*) {
  NOT_BUILT_YET("data/CastleGarrisonFigure");
  return 0;
}
bool AptitudeCheck(const bushou*, const void*) {
  NOT_BUILT_YET("data/AptitudeCheck");
  return false;
}
bool HasBond(const bushou*, const bushou*) {
  NOT_BUILT_YET("data/HasBond");
  return false;
}
int32_t GetMaxSoldiers(const bushou*, int32_t) {
  NOT_BUILT_YET("data/bushou::GetMaxSoldiers");
  return 0;
}
bool IsWithinReach(const bushou*, const bushou*) {
  NOT_BUILT_YET("data/bushou::IsWithinReach");
  return false;
}
bool IsFrontline(const castle*) {
  NOT_BUILT_YET("data/castle::IsFrontline");
  return false;
}
bool IsSecondLine(const castle*, int32_t) {
  NOT_BUILT_YET("data/castle::IsSecondLine");
  return false;
}
bool IsThirdLine(const castle*, int32_t, int32_t) {
  NOT_BUILT_YET("data/castle::IsThirdLine");
  return false;
}
bool IsProtectedFromDeath(const bushou*) {
  NOT_BUILT_YET("data/bushou::IsProtectedFromDeath");
  return false;
}
bool IsCastleGuard(const bushou*, const castle*) {
  NOT_BUILT_YET("data/bushou::IsCastleGuard");
  return false;
}
void HandleOfficerDeath(bushou*, daimyou*) { NOT_BUILT_YET("data/daimyou::HandleOfficerDeath"); }
void RegisterClanPairEvent(bushou*, bushou*, void*, int32_t) { NOT_BUILT_YET("data/RegisterClanPairEvent"); }
