#include "game/screens/title_services.h"

#include "game/ui/widget.h"
#include "platform/core/not_built_yet.h"

widget* GetTitleScene() {
  widget* root = GetScreenRoot();
  return root != nullptr && root->IsA(kTitleSceneType) ? root : nullptr;
}
void TitleSceneResetCounter() { NOT_BUILT_YET("screens/TitleSceneResetCounter"); }
int32_t TitleSceneAddFrameTime() {
  NOT_BUILT_YET("screens/TitleSceneAddFrameTime");
  return 0;
}
int32_t TitleSceneCounter() {
  NOT_BUILT_YET("screens/TitleSceneCounter");
  return 0;
}
void TitleSceneSetCounter(int32_t) { NOT_BUILT_YET("screens/TitleSceneSetCounter"); }
void TitleSceneSetShown() { NOT_BUILT_YET("screens/TitleSceneSetShown"); }
void TitleSceneClearMenuShown() { NOT_BUILT_YET("screens/TitleSceneClearMenuShown"); }
void TitleScenePlayLogo() { NOT_BUILT_YET("screens/TitleScenePlayLogo"); }
void TitleSceneSetWaiting(int32_t) { NOT_BUILT_YET("screens/TitleSceneSetWaiting"); }
void TitleSceneReleaseWaiting() { NOT_BUILT_YET("screens/TitleSceneReleaseWaiting"); }
void TitleSceneTellGameStarting() { NOT_BUILT_YET("screens/TitleSceneTellGameStarting"); }
bool TitleSceneCustomStart() {
  NOT_BUILT_YET("screens/TitleSceneCustomStart");
  return false;
}
void TitleSceneClearClanFlag() { NOT_BUILT_YET("screens/TitleSceneClearClanFlag"); }
void TitleSceneClearRefreshMarks() { NOT_BUILT_YET("screens/TitleSceneClearRefreshMarks"); }
void TitleSceneUpdate() { NOT_BUILT_YET("screens/TitleSceneUpdate"); }
void TitleSceneSetFocusFlags(int32_t, int32_t) { NOT_BUILT_YET("screens/TitleSceneSetFocusFlags"); }
void TitleSceneLock(bool) { NOT_BUILT_YET("screens/TitleSceneLock"); }
void TitleSceneOpenPanel(int32_t) { NOT_BUILT_YET("screens/TitleSceneOpenPanel"); }
bool StartMenuIsOpen() {
  NOT_BUILT_YET("screens/StartMenuIsOpen");
  return false;
}
void StartMenuOpen(bool) { NOT_BUILT_YET("screens/StartMenuOpen"); }
void StartMenuClose() { NOT_BUILT_YET("screens/StartMenuClose"); }
void StartMenuRefresh() { NOT_BUILT_YET("screens/StartMenuRefresh"); }
void StartMenuMarkRefresh() { NOT_BUILT_YET("screens/StartMenuMarkRefresh"); }
void StartMenuResetSelection() { NOT_BUILT_YET("screens/StartMenuResetSelection"); }
void StartMenuSelectSpecialStart() { NOT_BUILT_YET("screens/StartMenuSelectSpecialStart"); }
bool StartMenuIntroReplayRequested() {
  NOT_BUILT_YET("screens/StartMenuIntroReplayRequested");
  return false;
}
bool StartMenuLatestSave(int32_t*, const char**, bool*) {
  NOT_BUILT_YET("screens/StartMenuLatestSave");
  return false;
}
int32_t& TitleRebuildRequest() {
  static int32_t value = 0;
  return value;
}
bool ScenarioSelectionIsOpen() {
  NOT_BUILT_YET("screens/ScenarioSelectionIsOpen");
  return false;
}
void ScenarioSelectionOpen() { NOT_BUILT_YET("screens/ScenarioSelectionOpen"); }
bool ScenarioPanelHolds() {
  NOT_BUILT_YET("screens/ScenarioPanelHolds");
  return false;
}
void ScenarioPanelClearHold() { NOT_BUILT_YET("screens/ScenarioPanelClearHold"); }
void ScenarioPanelSetReselect() { NOT_BUILT_YET("screens/ScenarioPanelSetReselect"); }
bool ClanSelectionIsOpen() {
  NOT_BUILT_YET("screens/ClanSelectionIsOpen");
  return false;
}
void ClanSelectionOpen(int32_t) { NOT_BUILT_YET("screens/ClanSelectionOpen"); }
void ClanSelectionClose() { NOT_BUILT_YET("screens/ClanSelectionClose"); }
void ClanSelectionRefresh() { NOT_BUILT_YET("screens/ClanSelectionRefresh"); }
daimyou* ClanSelectionSelected() {
  NOT_BUILT_YET("screens/ClanSelectionSelected");
  return nullptr;
}
void ClanSelectionClearPending() { NOT_BUILT_YET("screens/ClanSelectionClearPending"); }
int32_t& ClanCustomisationRequest() {
  static int32_t value = -1;
  return value;
}
int32_t& ClanCustomisationKind() {
  static int32_t value = -1;
  return value;
}
bool StartPanelIsOpen() {
  NOT_BUILT_YET("screens/StartPanelIsOpen");
  return false;
}
void StartPanelOpen(bushou*) { NOT_BUILT_YET("screens/StartPanelOpen"); }
void StartPanelClose() { NOT_BUILT_YET("screens/StartPanelClose"); }
bool StartPanelPlay() {
  NOT_BUILT_YET("screens/StartPanelPlay");
  return false;
}
bool StartPanelEnded() {
  NOT_BUILT_YET("screens/StartPanelEnded");
  return true;
}
bool StartPanelHasFrames() {
  NOT_BUILT_YET("screens/StartPanelHasFrames");
  return false;
}
void StartPanelResetCounter() { NOT_BUILT_YET("screens/StartPanelResetCounter"); }
int32_t RunSpecialStartWindow() {
  NOT_BUILT_YET("screens/RunSpecialStartWindow");
  return -1;
}
void RunTitleOptionWindow() { NOT_BUILT_YET("screens/RunTitleOptionWindow"); }
void RunStartMenuWindow(int32_t) { NOT_BUILT_YET("screens/RunStartMenuWindow"); }
int32_t RunStartMenuDialog() {
  NOT_BUILT_YET("screens/RunStartMenuDialog");
  return -1;
}
void RunPath43Window() { NOT_BUILT_YET("screens/RunPath43Window"); }
int32_t RunClanStartWindow(int32_t*) {
  NOT_BUILT_YET("screens/RunClanStartWindow");
  return -1;
}
void ReplaySpecialStartLogo() { NOT_BUILT_YET("screens/ReplaySpecialStartLogo"); }
void HudMarkersPointAtNothing() { NOT_BUILT_YET("screens/HudMarkersPointAtNothing"); }
void HudMarkersClearCount() { NOT_BUILT_YET("screens/HudMarkersClearCount"); }
void HudMarkersHide() { NOT_BUILT_YET("screens/HudMarkersHide"); }
void HudMarkersShow(bool) { NOT_BUILT_YET("screens/HudMarkersShow"); }
void HudMarkersPointAtStartPanel() { NOT_BUILT_YET("screens/HudMarkersPointAtStartPanel"); }
void HudMarkersPointAtScenarioObject() { NOT_BUILT_YET("screens/HudMarkersPointAtScenarioObject"); }
void HudMarkersSetBusy(bool) { NOT_BUILT_YET("screens/HudMarkersSetBusy"); }
void TitleCameraToDefaultPosition(int32_t) { NOT_BUILT_YET("screens/TitleCameraToDefaultPosition"); }
void TitleCameraReturn(int32_t) { NOT_BUILT_YET("screens/TitleCameraReturn"); }
bool TitleCameraToChosenCastle() {
  NOT_BUILT_YET("screens/TitleCameraToChosenCastle");
  return false;
}
bool TitleCameraToFocusObject() {
  NOT_BUILT_YET("screens/TitleCameraToFocusObject");
  return false;
}
void TitleCameraSetMode(int32_t, int32_t) { NOT_BUILT_YET("screens/TitleCameraSetMode"); }
bool TitleCameraMoving() {
  NOT_BUILT_YET("screens/TitleCameraMoving");
  return false;
}
void SetUiFocusMenuFlag() { NOT_BUILT_YET("screens/SetUiFocusMenuFlag"); }
void StartOfficerEditing() { NOT_BUILT_YET("screens/OfficerEditStore::BeginEdit"); }
void EndOfficerEditing() { NOT_BUILT_YET("screens/OfficerEditStore::EndEdit"); }
int32_t OfficerEditStoreEntriesInUse() {
  NOT_BUILT_YET("screens/OfficerEditStore::EntriesInUse");
  return 0;
}
bool OfficerEditStoreHolds(int32_t) {
  NOT_BUILT_YET("screens/OfficerEditStore::Holds");
  return false;
}
void RegisterEditOfficer(int32_t, bool) { NOT_BUILT_YET("screens/RegisterEditOfficer"); }
int32_t RunClanCustomisationWindow() {
  NOT_BUILT_YET("screens/RunClanCustomisationWindow");
  return -1;
}
void ApplyClanCustomisationKind(int32_t) { NOT_BUILT_YET("screens/ApplyClanCustomisationKind"); }
int32_t RunClanDetailWindow() {
  NOT_BUILT_YET("screens/RunClanDetailWindow");
  return -1;
}
void BackUpClanSelectionRecord() { NOT_BUILT_YET("screens/BackUpClanSelectionRecord"); }
bool RestoreClanSelectionRecord() {
  NOT_BUILT_YET("screens/RestoreClanSelectionRecord");
  return false;
}
void DropClanSelectionBackup() { NOT_BUILT_YET("screens/DropClanSelectionBackup"); }
void ConfirmClanCustomisation() { NOT_BUILT_YET("screens/ConfirmClanCustomisation"); }
void ApplyClanDefaultAndReopen() { NOT_BUILT_YET("screens/ApplyClanDefaultAndReopen"); }
void ClanPanelDirectAction(int32_t) { NOT_BUILT_YET("screens/ClanPanelDirectAction"); }
int32_t ClanPanelMode() {
  NOT_BUILT_YET("screens/ClanPanelMode");
  return 0;
}
int32_t RunOfficerEditMenu(int32_t) {
  NOT_BUILT_YET("screens/OfficerEditMenuDialog");
  return 0;
}
int32_t RunOfficerEditDialog(int32_t, int32_t) {
  NOT_BUILT_YET("screens/OfficerEditDialog");
  return 0;
}
void OfficerEditStoreFinish() { NOT_BUILT_YET("screens/OfficerEditStore::Finish"); }
void RunStartUpSequenceWindow(int32_t) { NOT_BUILT_YET("screens/StartUpSequenceWindow"); }
void TitleMenuOverlayMarkRefresh() { NOT_BUILT_YET("screens/TitleMenuOverlay::MarkRefresh"); }
void TitleMenuOverlayShowParts() { NOT_BUILT_YET("screens/TitleMenuOverlay::ShowParts"); }
void ResetInputDevices() { NOT_BUILT_YET("screens/ResetInputDevices"); }
void ShowMouseCursor(bool) { NOT_BUILT_YET("screens/ShowMouseCursor"); }
int32_t RunMenuLoopWindow() {
  // Without the window nothing is chosen: the loop ends this update and
  // the phase stays.
  NOT_BUILT_YET("screens/MenuLoopWindow");
  return 2;
}
void SortScenarioList(std::vector<TitleScenarioHeader>*) { NOT_BUILT_YET("screens/SortScenarioList"); }
