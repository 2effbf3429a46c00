// The screens' and the HUD's services that are not built yet: each gives
// its "none" answer and reports itself once.

#include "game/screens/main_ui.h"
#include "game/screens/map_hud.h"
#include "game/screens/proposal_screens.h"
#include "game/screens/screen_services.h"
#include "platform/core/not_built_yet.h"

castle* PickCastleOnMap(const std::vector<castle*>&, int32_t) {
  NOT_BUILT_YET("screens/CastlePickHandler");
  return nullptr;
}
bushou* ChooseOfficerInList(const vlib::ptr_list<bushou*>&, int32_t, int32_t, int32_t, daimyou*, bushou*, int32_t) {
  NOT_BUILT_YET("screens/CSpringGameDataList");
  return nullptr;
}
void OpenCourtOfferWindow(daimyou*, title*, int32_t, int32_t) { NOT_BUILT_YET("screens/CourtOfferWindow"); }
void ShowPrestigeNotice(const char16_t*, int32_t) { NOT_BUILT_YET("screens/StrategyMapHud::ShowNotice"); }
void MapHudResetTracked() { NOT_BUILT_YET("screens/MapHud::ResetTracked"); }
void MapHudPassSavedValue(int32_t) { NOT_BUILT_YET("screens/MapHud::SetValue"); }
void MapHudStartStep() { NOT_BUILT_YET("screens/MapHud::StartStep"); }
void ProposalStartStep(bool) { NOT_BUILT_YET("screens/ProposalManager::StartStep"); }
bool IsOwnOrderUnlocked() {
  NOT_BUILT_YET("screens/IsOwnOrderUnlocked");
  return false;
}
void ShowAdviserNotice(bushou*, int32_t, int32_t) { NOT_BUILT_YET("screens/AdviserNotice"); }
void OpenAppearanceWindow(bushou*, int32_t) { NOT_BUILT_YET("screens/OfficerAppearanceWindow"); }
ObjectRef* CommandSelectionRef() {
  NOT_BUILT_YET("screens/CommandLayer::Selection");
  return nullptr;
}
ObjectRef* HudSelectionRef() {
  NOT_BUILT_YET("screens/Hud::Selection");
  return nullptr;
}
BushouEditStore* GetOfficerEditStore() {
  NOT_BUILT_YET("screens/BushouEditStore::GetInstance");
  return nullptr;
}
bool LoadDlcOfficerFromEditor(int32_t, bushou*) {
  NOT_BUILT_YET("screens/BushouEditStore::LoadDlcOfficer");
  return false;
}
void CloseMainUiForEnding() { NOT_BUILT_YET("screens/CMainUI::CloseForEnding"); }
void CMainUI::PostMapMessage(CMainUI*, int32_t, bushou*, castle*) { NOT_BUILT_YET("screens/CMainUI::PostMapMessage"); }
void CMainUI::PostNotice(CMainUI*, const MapNotice&) { NOT_BUILT_YET("screens/CMainUI::PostNotice"); }
void FocusMapPoint(const province*, int32_t) { NOT_BUILT_YET("screens/FocusMapPoint"); }
void EndMapFocus(int32_t) { NOT_BUILT_YET("screens/FocusMapPoint::End"); }
void ShowMapMessageBox(const MapNotice&) { NOT_BUILT_YET("screens/MapMessageBox"); }
void ShowMapHudParts(uint32_t) { NOT_BUILT_YET("screens/MapHud::ShowParts"); }
void RefreshMainUiWithoutPlayer() { NOT_BUILT_YET("screens/CMainUI::RefreshPanels"); }
void RunMapSceneCommand(int32_t) { NOT_BUILT_YET("screens/MapScene::RunCommand"); }
void RefreshCommandBar() { NOT_BUILT_YET("screens/CommandBar::Refresh"); }
void AddDutyMarker(ninmu*) { NOT_BUILT_YET("screens/ProposalManager::AddDutyMarker"); }
void RemoveDutyMarker(ninmu*, int32_t) { NOT_BUILT_YET("screens/ProposalManager::RemoveDutyMarker"); }
void RefreshProposalScreens(int32_t) { NOT_BUILT_YET("screens/ProposalScreens::Refresh"); }
void TakeDevelopmentBefore(castle*) { NOT_BUILT_YET("screens/castle::GetDevelopmentSummary"); }
void OpenConstructionReport(castle*, facility*, int32_t) { NOT_BUILT_YET("screens/ConstructionReportWindow"); }
void OpenDevelopmentDialog(castle*) { NOT_BUILT_YET("screens/CastleDevelopmentDialog"); }
void OpenPolicyReport(const PolicyReport&) { NOT_BUILT_YET("screens/PolicyReportWindow"); }
void OpenDebtReport(bushou*, const std::u16string&) { NOT_BUILT_YET("screens/DebtReportWindow"); }
void ShowTutorialPopUp(int32_t) { NOT_BUILT_YET("screens/ShowTutorialPopUp"); }
void PostLogMessageAbout(bushou*, const char16_t*) { NOT_BUILT_YET("screens/PostLogMessageAbout"); }
int32_t CheckCorpsCommand() {
  NOT_BUILT_YET("screens/CheckCorpsCommand");
  return -1;
}
bool AskLogQuestionAbout(bushou*, const char16_t*) {
  NOT_BUILT_YET("screens/AskLogQuestionAbout");
  return false;
}
void LordsOrderResultWindow(const std::vector<std::u16string>&, bushou*, int32_t) {
  NOT_BUILT_YET("screens/LordsOrderResultWindow");
}
void LordsOrderScreenOnSlotChanged(const LordsOrderSlot*) { NOT_BUILT_YET("screens/LordsOrderScreen::OnSlotChanged"); }
void CastleMarkersOnSlotChanged(const LordsOrderSlot*) { NOT_BUILT_YET("screens/CastleMarkers::OnChanged"); }
void CastleMarkersOnProvinceChanged(const province*) { NOT_BUILT_YET("screens/CastleMarkers::OnChanged"); }
void RefreshProposalMarkers(int32_t) { NOT_BUILT_YET("screens/RefreshProposalMarkers"); }
void HighlightProvinces(const vlib::ptr_list<province*>&) { NOT_BUILT_YET("screens/HighlightProvinces"); }

void QueueReinforcementRequest(gundan*, castle*, int32_t, int32_t) {
  NOT_BUILT_YET("screens/ReinforcementDialog::QueueRequest");
}
void DispatchAllyReinforcement(gundan*, gundan*, castle*, int32_t, int32_t) {
  NOT_BUILT_YET("screens/DispatchAllyReinforcement");
}
void PrepareArmyList(const daimyou*) { NOT_BUILT_YET("screens/ArmyPlanList::Prepare"); }
