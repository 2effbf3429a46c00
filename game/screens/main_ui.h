#pragma once
// The strategy map's main UI as the shell uses it.

class CMainUI {
 public:
  static CMainUI* GetInstance();
  static void Build(CMainUI* ui);
  // Closes the twelve mini ring menus.
  static void CloseRingMenus(CMainUI* ui);
  // Closes the main UI's menus.
  static void CloseMenus(CMainUI* ui);
};
