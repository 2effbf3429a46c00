#include "game/screens/clock_hud_services.h"

#include "game/ui/widget.h"
#include "platform/core/not_built_yet.h"

bool MainUiHasTimeControl() {
  NOT_BUILT_YET("CMainUI::GetTimeControl");
  return false;
}
void MainUiShowClock(bool, bool) { NOT_BUILT_YET("CMainUI::ShowClock"); }
bool MainUiIsBusy() {
  NOT_BUILT_YET("CMainUI::IsBusy");
  return false;
}
void MainUiMonthlyReset() { NOT_BUILT_YET("CMainUI::MonthlyReset"); }
void RefreshStrategyHud() { NOT_BUILT_YET("RefreshStrategyHud"); }
bool MainUiHasHeader() {
  NOT_BUILT_YET("CMainUI::GetHeader");
  return false;
}
void RefreshHeaderClockIndicator() { NOT_BUILT_YET("RefreshHeaderClockIndicator"); }
void RefreshHeaderDate() { NOT_BUILT_YET("RefreshHeaderDate"); }
void RefreshHeaderClanTotals() { NOT_BUILT_YET("RefreshHeaderClanTotals"); }

widget* CreateInGameScene(int32_t) {
  NOT_BUILT_YET("InGameScene::InGameScene");
  return nullptr;
}
void InGameSceneResumeAfterLoad() { NOT_BUILT_YET("InGameScene::ResumeAfterLoad"); }
bool InGameSceneReady(const widget*) {
  NOT_BUILT_YET("InGameScene::IsReady");
  return false;
}
bool MapSelectionHoldsClock() {
  NOT_BUILT_YET("CMapHudScene::IsCameraMoving");
  return false;
}
void MapHudSceneHourlyHook(int32_t, int32_t, int32_t) { NOT_BUILT_YET("CMapHudScene::HourlyHook"); }
void RunQueuedMapNotices() { NOT_BUILT_YET("MapNotices::RunQueue"); }
void ShowGuidanceNotice(bushou*) { NOT_BUILT_YET("ShowGuidanceNotice"); }

bool IsGuidanceHintSuppressed() {
  NOT_BUILT_YET("IsGuidanceHintSuppressed");
  return true;
}

void AnnounceAlertEnd() { NOT_BUILT_YET("AnnounceAlertEnd"); }
bool RetainerRequestListAccepts() {
  NOT_BUILT_YET("CMainUI::GetRequestList");
  return true;
}
void PostRetainerRequest(daimyou*) { NOT_BUILT_YET("PostRetainerRequest"); }

widget* CreateLoadingScene() {
  NOT_BUILT_YET("LoadingScene::LoadingScene");
  return nullptr;
}
void SetLoadingSceneBarMode(int32_t) { NOT_BUILT_YET("LoadingScene::SetBarMode"); }
void HideHudLog() { NOT_BUILT_YET("HideHudLog"); }
bool LoadingSceneAnimationDone(int32_t) {
  NOT_BUILT_YET("LoadingScene::AnimationDone");
  return true;
}
void ResetHudAfterLoad(bool) { NOT_BUILT_YET("ResetHudAfterLoad"); }
widget* CreateLoadingGauge(int32_t, int32_t) {
  NOT_BUILT_YET("CreateLoadingGauge");
  return nullptr;
}
widget* CreateLoadingAnimation() {
  NOT_BUILT_YET("CreateLoadingAnimation");
  return nullptr;
}
void SetGaugeValue(widget*, int32_t) { NOT_BUILT_YET("Gauge::SetValue"); }
void UpdateWidget(widget*) { NOT_BUILT_YET("widget::Update"); }
void PostUpdateWidget(widget*) { NOT_BUILT_YET("widget::PostUpdate"); }
void DrawWidget(widget*) { NOT_BUILT_YET("widget::Draw"); }
void DeleteWidget(widget* w) { delete w; }
void ShowSaveWaitCursor() { NOT_BUILT_YET("CWaitCursor::Show"); }
void StoreMapCameraInOptions() { NOT_BUILT_YET("StoreMapCameraInOptions"); }
