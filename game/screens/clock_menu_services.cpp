#include "game/screens/clock_menu_services.h"

#include "platform/core/not_built_yet.h"

void HeaderCloseSpeedSelection() { NOT_BUILT_YET("HeaderClock::CloseSpeedSelection"); }
void HeaderPlayClockStopAnimation() { NOT_BUILT_YET("HeaderClock::PlayStopAnimation"); }
void RefreshHeaderSpeedDisplay() { NOT_BUILT_YET("HeaderClock::RefreshSpeed"); }
void BattleHeaderShowClock(bool) { NOT_BUILT_YET("BattleHeader::ShowClock"); }
void RefreshBattleHeaderSpeedDisplay() { NOT_BUILT_YET("BattleHeader::RefreshSpeed"); }
void MainUiStoreReturnCommand() { NOT_BUILT_YET("CMainUI::StoreReturnCommand"); }
void MainUiFlushPendingList() { NOT_BUILT_YET("CMainUI::FlushPendingList"); }
bool HudGlobalMenuMode() {
  NOT_BUILT_YET("Hud::GlobalMenuMode");
  return false;
}
int32_t MapScreenOpenSystemMenu() {
  NOT_BUILT_YET("MapScreen::OpenSystemMenu");
  return 0;
}
void MapScreenMarkHeld() { NOT_BUILT_YET("MapScreen::MarkHeld"); }
bool MapScreenExists() {
  NOT_BUILT_YET("MapScreen::GetInstance");
  return false;
}
void CurrentScreenOpenSystemMenu() { NOT_BUILT_YET("Screen::OpenSystemMenu"); }
void CurrentScreenCloseSystemMenu() { NOT_BUILT_YET("Screen::CloseSystemMenu"); }
bool MapModeControllerExists() {
  NOT_BUILT_YET("MapModeController::GetInstance");
  return false;
}
int32_t MapModeControllerSwitch(int32_t mode, int32_t) {
  NOT_BUILT_YET("MapModeController::Switch");
  return mode;
}
void HideBattleHudWidgets() { NOT_BUILT_YET("CMainUI::HideBattleWidgets"); }
void SetBattleLeaveFlag() { NOT_BUILT_YET("BattleState::SetLeaveFlag"); }
void RunBattleLeaveStep() { NOT_BUILT_YET("CBtlSceneManager::Leave"); }
bool MessageLogViewOpen() {
  NOT_BUILT_YET("MessageLogView::IsOpen");
  return false;
}
void MessageLogScrollToEnd() { NOT_BUILT_YET("MessageLogView::ScrollToEnd"); }
bool MapHudExists() {
  NOT_BUILT_YET("Hud::GetInstance");
  return false;
}
bool MapHudStepPending() {
  NOT_BUILT_YET("Hud::Query475");
  return false;
}
int32_t MapHudRunPendingStep() {
  NOT_BUILT_YET("Hud::RunPendingStep");
  return 0;
}
bool MapHudFlagBit1() {
  NOT_BUILT_YET("MapHud::Flags");
  return false;
}
int32_t MapHudRootStepCounter() {
  NOT_BUILT_YET("MapHud::RootStepCounter");
  return 0;
}
CMapCamera* MapHudCamera() {
  NOT_BUILT_YET("MapHud::Camera");
  return nullptr;
}
