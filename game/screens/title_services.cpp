#include "game/screens/title_services.h"

#include "game/ui/widget.h"
#include "platform/core/not_built_yet.h"

widget* GetTitleScene() {
  widget* root = GetScreenRoot();
  return root != nullptr && root->IsA(kTitleSceneType) ? root : nullptr;
}
void TitleSceneResetCounter() { NOT_BUILT_YET("TitleSceneResetCounter"); }
int32_t TitleSceneAddFrameTime() {
  NOT_BUILT_YET("TitleSceneAddFrameTime");
  return 0;
}
int32_t TitleSceneCounter() {
  NOT_BUILT_YET("TitleSceneCounter");
  return 0;
}
void TitleSceneSetCounter(int32_t) { NOT_BUILT_YET("TitleSceneSetCounter"); }
void TitleSceneSetShown() { NOT_BUILT_YET("TitleSceneSetShown"); }
void TitleSceneClearMenuShown() { NOT_BUILT_YET("TitleSceneClearMenuShown"); }
void TitleScenePlayLogo() { NOT_BUILT_YET("TitleScenePlayLogo"); }
void TitleSceneSetWaiting(int32_t) { NOT_BUILT_YET("TitleSceneSetWaiting"); }
void TitleSceneReleaseWaiting() { NOT_BUILT_YET("TitleSceneReleaseWaiting"); }
void TitleSceneTellGameStarting() { NOT_BUILT_YET("TitleSceneTellGameStarting"); }
bool TitleSceneCustomStart() {
  NOT_BUILT_YET("TitleSceneCustomStart");
  return false;
}
void TitleSceneClearClanFlag() { NOT_BUILT_YET("TitleSceneClearClanFlag"); }
void TitleSceneClearRefreshMarks() { NOT_BUILT_YET("TitleSceneClearRefreshMarks"); }
void TitleSceneUpdate() { NOT_BUILT_YET("TitleSceneUpdate"); }
void TitleSceneSetFocusFlags(int32_t, int32_t) { NOT_BUILT_YET("TitleSceneSetFocusFlags"); }
void TitleSceneLock(bool) { NOT_BUILT_YET("TitleSceneLock"); }
void TitleSceneOpenPanel(int32_t) { NOT_BUILT_YET("TitleSceneOpenPanel"); }
bool StartMenuIsOpen() {
  NOT_BUILT_YET("StartMenuIsOpen");
  return false;
}
void StartMenuOpen(bool) { NOT_BUILT_YET("StartMenuOpen"); }
void StartMenuClose() { NOT_BUILT_YET("StartMenuClose"); }
void StartMenuRefresh() { NOT_BUILT_YET("StartMenuRefresh"); }
void StartMenuMarkRefresh() { NOT_BUILT_YET("StartMenuMarkRefresh"); }
void StartMenuResetSelection() { NOT_BUILT_YET("StartMenuResetSelection"); }
void StartMenuSelectSpecialStart() { NOT_BUILT_YET("StartMenuSelectSpecialStart"); }
bool StartMenuIntroReplayRequested() {
  NOT_BUILT_YET("StartMenuIntroReplayRequested");
  return false;
}
bool StartMenuLatestSave(int32_t*, const char**, bool*) {
  NOT_BUILT_YET("StartMenuLatestSave");
  return false;
}
int32_t& TitleRebuildRequest() {
  static int32_t value = 0;
  return value;
}
bool ScenarioSelectionIsOpen() {
  NOT_BUILT_YET("ScenarioSelectionIsOpen");
  return false;
}
void ScenarioSelectionOpen() { NOT_BUILT_YET("ScenarioSelectionOpen"); }
bool ScenarioPanelHolds() {
  NOT_BUILT_YET("ScenarioPanelHolds");
  return false;
}
void ScenarioPanelClearHold() { NOT_BUILT_YET("ScenarioPanelClearHold"); }
void ScenarioPanelSetReselect() { NOT_BUILT_YET("ScenarioPanelSetReselect"); }
bool ClanSelectionIsOpen() {
  NOT_BUILT_YET("ClanSelectionIsOpen");
  return false;
}
void ClanSelectionOpen(int32_t) { NOT_BUILT_YET("ClanSelectionOpen"); }
void ClanSelectionClose() { NOT_BUILT_YET("ClanSelectionClose"); }
void ClanSelectionRefresh() { NOT_BUILT_YET("ClanSelectionRefresh"); }
daimyou* ClanSelectionSelected() {
  NOT_BUILT_YET("ClanSelectionSelected");
  return nullptr;
}
void ClanSelectionClearPending() { NOT_BUILT_YET("ClanSelectionClearPending"); }
int32_t& ClanCustomisationRequest() {
  static int32_t value = -1;
  return value;
}
int32_t& ClanCustomisationKind() {
  static int32_t value = -1;
  return value;
}
bool StartPanelIsOpen() {
  NOT_BUILT_YET("StartPanelIsOpen");
  return false;
}
void StartPanelOpen(bushou*) { NOT_BUILT_YET("StartPanelOpen"); }
void StartPanelClose() { NOT_BUILT_YET("StartPanelClose"); }
bool StartPanelPlay() {
  NOT_BUILT_YET("StartPanelPlay");
  return false;
}
bool StartPanelEnded() {
  NOT_BUILT_YET("StartPanelEnded");
  return true;
}
bool StartPanelHasFrames() {
  NOT_BUILT_YET("StartPanelHasFrames");
  return false;
}
void StartPanelResetCounter() { NOT_BUILT_YET("StartPanelResetCounter"); }
int32_t RunSpecialStartWindow() {
  NOT_BUILT_YET("RunSpecialStartWindow");
  return -1;
}
void RunTitleOptionWindow() { NOT_BUILT_YET("RunTitleOptionWindow"); }
void RunStartMenuWindow(int32_t) { NOT_BUILT_YET("RunStartMenuWindow"); }
int32_t RunStartMenuDialog() {
  NOT_BUILT_YET("RunStartMenuDialog");
  return -1;
}
void RunPath43Window() { NOT_BUILT_YET("RunPath43Window"); }
int32_t RunClanStartWindow(int32_t*) {
  NOT_BUILT_YET("RunClanStartWindow");
  return -1;
}
void ReplaySpecialStartLogo() { NOT_BUILT_YET("ReplaySpecialStartLogo"); }
void HudMarkersPointAtNothing() { NOT_BUILT_YET("HudMarkersPointAtNothing"); }
void HudMarkersClearCount() { NOT_BUILT_YET("HudMarkersClearCount"); }
void HudMarkersHide() { NOT_BUILT_YET("HudMarkersHide"); }
void HudMarkersShow(bool) { NOT_BUILT_YET("HudMarkersShow"); }
void HudMarkersPointAtStartPanel() { NOT_BUILT_YET("HudMarkersPointAtStartPanel"); }
void HudMarkersPointAtScenarioObject() { NOT_BUILT_YET("HudMarkersPointAtScenarioObject"); }
void HudMarkersSetBusy(bool) { NOT_BUILT_YET("HudMarkersSetBusy"); }
void ClearMapHighlight() { NOT_BUILT_YET("ClearMapHighlight"); }
void TitleCameraToDefaultPosition(int32_t) { NOT_BUILT_YET("TitleCameraToDefaultPosition"); }
void TitleCameraReturn(int32_t) { NOT_BUILT_YET("TitleCameraReturn"); }
bool TitleCameraToChosenCastle() {
  NOT_BUILT_YET("TitleCameraToChosenCastle");
  return false;
}
bool TitleCameraToFocusObject() {
  NOT_BUILT_YET("TitleCameraToFocusObject");
  return false;
}
void TitleCameraSetMode(int32_t, int32_t) { NOT_BUILT_YET("TitleCameraSetMode"); }
bool TitleCameraMoving() {
  NOT_BUILT_YET("TitleCameraMoving");
  return false;
}
void SetMapReady() { NOT_BUILT_YET("SetMapReady"); }
void SetUiFocusMenuFlag() { NOT_BUILT_YET("SetUiFocusMenuFlag"); }
void StartOfficerEditing() { NOT_BUILT_YET("OfficerEditStore::BeginEdit"); }
void EndOfficerEditing() { NOT_BUILT_YET("OfficerEditStore::EndEdit"); }
int32_t OfficerEditStoreEntriesInUse() {
  NOT_BUILT_YET("OfficerEditStore::EntriesInUse");
  return 0;
}
bool OfficerEditStoreHolds(int32_t) {
  NOT_BUILT_YET("OfficerEditStore::Holds");
  return false;
}
void RegisterEditOfficer(int32_t, bool) { NOT_BUILT_YET("RegisterEditOfficer"); }
int32_t RunClanCustomisationWindow() {
  NOT_BUILT_YET("RunClanCustomisationWindow");
  return -1;
}
void ApplyClanCustomisationKind(int32_t) { NOT_BUILT_YET("ApplyClanCustomisationKind"); }
int32_t RunClanDetailWindow() {
  NOT_BUILT_YET("RunClanDetailWindow");
  return -1;
}
void BackUpClanSelectionRecord() { NOT_BUILT_YET("BackUpClanSelectionRecord"); }
bool RestoreClanSelectionRecord() {
  NOT_BUILT_YET("RestoreClanSelectionRecord");
  return false;
}
void DropClanSelectionBackup() { NOT_BUILT_YET("DropClanSelectionBackup"); }
void ConfirmClanCustomisation() { NOT_BUILT_YET("ConfirmClanCustomisation"); }
void ApplyClanDefaultAndReopen() { NOT_BUILT_YET("ApplyClanDefaultAndReopen"); }
void ClanPanelDirectAction(int32_t) { NOT_BUILT_YET("ClanPanelDirectAction"); }
int32_t ClanPanelMode() {
  NOT_BUILT_YET("ClanPanelMode");
  return 0;
}
int32_t RunOfficerEditMenu(int32_t) {
  NOT_BUILT_YET("OfficerEditMenuDialog");
  return 0;
}
int32_t RunOfficerEditDialog(int32_t, int32_t) {
  NOT_BUILT_YET("OfficerEditDialog");
  return 0;
}
void OfficerEditStoreFinish() { NOT_BUILT_YET("OfficerEditStore::Finish"); }
void RunStartUpSequenceWindow(int32_t) { NOT_BUILT_YET("StartUpSequenceWindow"); }
void TitleMenuOverlayMarkRefresh() { NOT_BUILT_YET("TitleMenuOverlay::MarkRefresh"); }
void TitleMenuOverlayShowParts() { NOT_BUILT_YET("TitleMenuOverlay::ShowParts"); }
void ResetInputDevices() { NOT_BUILT_YET("ResetInputDevices"); }
void ShowMouseCursor(bool) { NOT_BUILT_YET("ShowMouseCursor"); }
void RefreshLayoutCache() { NOT_BUILT_YET("RefreshLayoutCache"); }
int32_t RunMenuLoopWindow() {
  // Without the window nothing is chosen: the loop ends this update and
  // the phase stays.
  NOT_BUILT_YET("MenuLoopWindow");
  return 2;
}
void SortScenarioList(std::vector<TitleScenarioHeader>*) { NOT_BUILT_YET("SortScenarioList"); }
