#include "game/screens/clock_menu_services.h"

#include "platform/core/not_built_yet.h"

void HeaderCloseSpeedSelection() { NOT_BUILT_YET("screens/HeaderClock::CloseSpeedSelection"); }
void HeaderPlayClockStopAnimation() { NOT_BUILT_YET("screens/HeaderClock::PlayStopAnimation"); }
void RefreshHeaderSpeedDisplay() { NOT_BUILT_YET("screens/HeaderClock::RefreshSpeed"); }
void BattleHeaderShowClock(bool) { NOT_BUILT_YET("screens/BattleHeader::ShowClock"); }
void RefreshBattleHeaderSpeedDisplay() { NOT_BUILT_YET("screens/BattleHeader::RefreshSpeed"); }
void MainUiStoreReturnCommand() { NOT_BUILT_YET("screens/CMainUI::StoreReturnCommand"); }
void MainUiFlushPendingList() { NOT_BUILT_YET("screens/CMainUI::FlushPendingList"); }
bool HudGlobalMenuMode() {
  NOT_BUILT_YET("screens/Hud::GlobalMenuMode");
  return false;
}
int32_t MapScreenOpenSystemMenu() {
  NOT_BUILT_YET("screens/MapScreen::OpenSystemMenu");
  return 0;
}
void MapScreenMarkHeld() { NOT_BUILT_YET("screens/MapScreen::MarkHeld"); }
bool MapScreenExists() {
  NOT_BUILT_YET("screens/MapScreen::GetInstance");
  return false;
}
void CurrentScreenOpenSystemMenu() { NOT_BUILT_YET("screens/Screen::OpenSystemMenu"); }
void CurrentScreenCloseSystemMenu() { NOT_BUILT_YET("screens/Screen::CloseSystemMenu"); }
bool MapModeControllerExists() {
  NOT_BUILT_YET("screens/MapModeController::GetInstance");
  return false;
}
int32_t MapModeControllerSwitch(int32_t mode, int32_t) {
  NOT_BUILT_YET("screens/MapModeController::Switch");
  return mode;
}
void HideBattleHudWidgets() { NOT_BUILT_YET("screens/CMainUI::HideBattleWidgets"); }
void SetBattleLeaveFlag() { NOT_BUILT_YET("screens/BattleState::SetLeaveFlag"); }
void RunBattleLeaveStep() { NOT_BUILT_YET("screens/CBtlSceneManager::Leave"); }
bool MessageLogViewOpen() {
  NOT_BUILT_YET("screens/MessageLogView::IsOpen");
  return false;
}
void MessageLogScrollToEnd() { NOT_BUILT_YET("screens/MessageLogView::ScrollToEnd"); }
bool MapHudExists() {
  NOT_BUILT_YET("screens/Hud::GetInstance");
  return false;
}
bool MapHudStepPending() {
  NOT_BUILT_YET("screens/Hud::Query475");
  return false;
}
int32_t MapHudRunPendingStep() {
  NOT_BUILT_YET("screens/Hud::RunPendingStep");
  return 0;
}
bool MapHudFlagBit1() {
  NOT_BUILT_YET("screens/MapHud::Flags");
  return false;
}
int32_t MapHudRootStepCounter() {
  NOT_BUILT_YET("screens/MapHud::RootStepCounter");
  return 0;
}
CMapCamera* MapHudCamera() {
  NOT_BUILT_YET("screens/MapHud::Camera");
  return nullptr;
}
