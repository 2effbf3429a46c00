#include "game/screens/main_ui.h"

#include "platform/core/not_built_yet.h"

CMainUI* CMainUI::GetInstance() {
  NOT_BUILT_YET("screens/CMainUI::GetInstance");
  return nullptr;
}
void CMainUI::Build(CMainUI*) { NOT_BUILT_YET("screens/CMainUI::Build"); }
void CMainUI::CloseRingMenus(CMainUI*) { NOT_BUILT_YET("screens/CMainUI::CloseRingMenus"); }
void CMainUI::CloseMenus(CMainUI*) { NOT_BUILT_YET("screens/CMainUI::CloseMenus"); }
LogNoticePanel* CMainUI::GetLogNoticePanel(CMainUI*) {
  NOT_BUILT_YET("screens/CMainUI::GetLogNoticePanel");
  return nullptr;
}
MessageLogWidget* CMainUI::GetMessageLogWidget(CMainUI*) {
  NOT_BUILT_YET("screens/CMainUI::GetMessageLogWidget");
  return nullptr;
}
void CMainUI::DropRelation(CMainUI*, const gaikou_relation*) { NOT_BUILT_YET("screens/CMainUI::DropRelation"); }
void CMainUI::SetPartsVisible(int32_t, uint32_t) { NOT_BUILT_YET("screens/CMainUI::SetPartsVisible"); }
ModeManager* ModeManager::GetInstance() {
  NOT_BUILT_YET("screens/ModeManager::GetInstance");
  return nullptr;
}
int32_t ModeManager::GetCurrentModeId() const {
  NOT_BUILT_YET("screens/ModeManager::GetCurrentModeId");
  return 0;
}
