#include "game/screens/clock_hud_services.h"

#include "game/ui/widget.h"
#include "platform/core/not_built_yet.h"

bool MainUiHasTimeControl() {
  NOT_BUILT_YET("screens/CMainUI::GetTimeControl");
  return false;
}
void MainUiShowClock(bool, bool) { NOT_BUILT_YET("screens/CMainUI::ShowClock"); }
bool MainUiIsBusy() {
  NOT_BUILT_YET("screens/CMainUI::IsBusy");
  return false;
}
void MainUiMonthlyReset() { NOT_BUILT_YET("screens/CMainUI::MonthlyReset"); }
void RefreshStrategyHud() { NOT_BUILT_YET("screens/RefreshStrategyHud"); }
bool MainUiHasHeader() {
  NOT_BUILT_YET("screens/CMainUI::GetHeader");
  return false;
}
void RefreshHeaderClockIndicator() { NOT_BUILT_YET("screens/RefreshHeaderClockIndicator"); }
void RefreshHeaderDate() { NOT_BUILT_YET("screens/RefreshHeaderDate"); }
void RefreshHeaderClanTotals() { NOT_BUILT_YET("screens/RefreshHeaderClanTotals"); }

widget* CreateInGameScene(int32_t) {
  NOT_BUILT_YET("screens/InGameScene::InGameScene");
  return nullptr;
}
void InGameSceneResumeAfterLoad() { NOT_BUILT_YET("screens/InGameScene::ResumeAfterLoad"); }
bool InGameSceneReady(const widget*) {
  NOT_BUILT_YET("screens/InGameScene::IsReady");
  return false;
}
bool MapSelectionHoldsClock() {
  NOT_BUILT_YET("screens/CMapHudScene::IsCameraMoving");
  return false;
}
void MapHudSceneHourlyHook(int32_t, int32_t, int32_t) { NOT_BUILT_YET("screens/CMapHudScene::HourlyHook"); }
void RunQueuedMapNotices() { NOT_BUILT_YET("screens/MapNotices::RunQueue"); }
void ShowGuidanceNotice(bushou*) { NOT_BUILT_YET("screens/ShowGuidanceNotice"); }

bool IsGuidanceHintSuppressed() {
  NOT_BUILT_YET("screens/IsGuidanceHintSuppressed");
  return true;
}

void AnnounceAlertEnd() { NOT_BUILT_YET("screens/AnnounceAlertEnd"); }
bool RetainerRequestListAccepts() {
  NOT_BUILT_YET("screens/CMainUI::GetRequestList");
  return true;
}
void PostRetainerRequest(daimyou*) { NOT_BUILT_YET("screens/PostRetainerRequest"); }

widget* CreateLoadingScene() {
  NOT_BUILT_YET("screens/LoadingScene::LoadingScene");
  return nullptr;
}
void SetLoadingSceneBarMode(int32_t) { NOT_BUILT_YET("screens/LoadingScene::SetBarMode"); }
void HideHudLog() { NOT_BUILT_YET("screens/HideHudLog"); }
bool LoadingSceneAnimationDone(int32_t) {
  NOT_BUILT_YET("screens/LoadingScene::AnimationDone");
  return true;
}
void ResetHudAfterLoad(bool) { NOT_BUILT_YET("screens/ResetHudAfterLoad"); }
widget* CreateLoadingGauge(int32_t, int32_t) {
  NOT_BUILT_YET("screens/CreateLoadingGauge");
  return nullptr;
}
widget* CreateLoadingAnimation() {
  NOT_BUILT_YET("screens/CreateLoadingAnimation");
  return nullptr;
}
void SetGaugeValue(widget*, int32_t) { NOT_BUILT_YET("screens/Gauge::SetValue"); }
void DeleteWidget(widget* w) { delete w; }
void ShowSaveWaitCursor() { NOT_BUILT_YET("screens/CWaitCursor::Show"); }
void StoreMapCameraInOptions() { NOT_BUILT_YET("screens/StoreMapCameraInOptions"); }
