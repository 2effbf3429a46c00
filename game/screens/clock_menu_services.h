#pragma once
// The HUD and map-screen services the clock's pause helpers call: the
// header's clock part, the battle header, the system menu of the map
// screen and of the current screen, the return-to-screen command, the
// map-mode controller and the message log view.

#include <cstdint>

// ---- Header clock part ----
void HeaderCloseSpeedSelection();
void HeaderPlayClockStopAnimation();
void RefreshHeaderSpeedDisplay();
// ---- Battle header ----
void BattleHeaderShowClock(bool stopped);
void RefreshBattleHeaderSpeedDisplay();
// ---- Main UI and screens ----
// The return-to-current-screen command (command 47 with the two castles of
// the current command context) stored in the main UI.
void MainUiStoreReturnCommand();
void MainUiFlushPendingList();
// The HUD's global menu mode flag.
bool HudGlobalMenuMode();
// 1 when the map screen opened its system menu.
int32_t MapScreenOpenSystemMenu();
void MapScreenMarkHeld();
bool MapScreenExists();
void CurrentScreenOpenSystemMenu();
void CurrentScreenCloseSystemMenu();
// ---- Map-mode controller ----
bool MapModeControllerExists();
// Switches to the mode; the controller's result.
int32_t MapModeControllerSwitch(int32_t mode, int32_t refresh);
// ---- Field battle display ----
void HideBattleHudWidgets();
void SetBattleLeaveFlag();
// The battle manager's leave step (battle mode 12).
void RunBattleLeaveStep();
// ---- Message log ----
bool MessageLogViewOpen();
void MessageLogScrollToEnd();
// ---- Map HUD ----
bool MapHudExists();
// The map HUD's flag bit 1; false without the HUD.
bool MapHudFlagBit1();
// The map HUD root's step counter; 0 without the HUD.
int32_t MapHudRootStepCounter();
// The map HUD's map camera; null without the HUD.
class CMapCamera;
CMapCamera* MapHudCamera();
// The HUD's query 475: a pending step is waiting.
bool MapHudStepPending();
int32_t MapHudRunPendingStep();
