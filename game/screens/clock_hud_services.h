#pragma once
// The strategy map's main UI and HUD as the game clock and the title use
// them: the time-control part, the busy test, the header's refreshes, the
// in-game scene, the hourly hooks and notices, and the title scene's
// panels.

#include <cstdint>

class bushou;
class daimyou;
class castle;
class widget;

// ---- Main UI (time control, busy, lists) ----
// The main UI has its time-control part.
bool MainUiHasTimeControl();
// Shows the clock stopped (true) or running (false; animate: with its
// start animation).
void MainUiShowClock(bool stopped, bool animate);
// The map camera is in an automatic move or a followed object is active.
bool MainUiIsBusy();
// The monthly reset of the main UI's lists.
void MainUiMonthlyReset();
// Refreshes the strategy-map HUD after an hour.
void RefreshStrategyHud();
// The main UI has its header part.
bool MainUiHasHeader();
// The header's clock indicator (in a field battle: the battle header's).
void RefreshHeaderClockIndicator();
void RefreshHeaderDate();
void RefreshHeaderClanTotals();

// ---- In-game scene and map HUD scene ----
widget* CreateInGameScene(int32_t argument);
void InGameSceneResumeAfterLoad();
// The ready flag of the in-game scene that is the screen root.
bool InGameSceneReady(const widget* root);
// The current map HUD scene's camera is in an automatic move, or the map's
// selection state is in mode 2 or 36.
bool MapSelectionHoldsClock();
// The current map HUD scene's hourly hook; nothing without one.
void MapHudSceneHourlyHook(int32_t month, int32_t day, int32_t hour);
// A notice of the strategy map: its group and sub-kind, its sound, the
// voice category of its line and the officer who speaks it (-1: none).
struct MapNotice {
  int32_t group = 0;
  int32_t subKind = 0;
  int32_t soundId = -1;
  int32_t voiceCategory = 0;
  int32_t officer = -1;
};
// Plays the queued map notices (effects 125 and 126).
void RunQueuedMapNotices();
// The adviser's guidance notice (messages 130199-130201).
void ShowGuidanceNotice(bushou* adviser);

// ---- Retainer proposal screens ----
// Hint 35 shown, day counter above 120 or the play data's flag 0x1000.
bool IsGuidanceHintSuppressed();

// ---- Daily notices and requests ----
// Castles whose alert state ended since yesterday: the player corps' units
// standing there are announced (messages 72398, 72399).
void AnnounceAlertEnd();
// The main UI's request list is absent or its counter is at least 5,000.
bool RetainerRequestListAccepts();
// Picks a fief holder of the clan and posts one accepted request source.
void PostRetainerRequest(daimyou* clan);

// ---- Loading ----
// The loading scene (type 640) and its bar mode; the HUD log hidden.
widget* CreateLoadingScene();
void SetLoadingSceneBarMode(int32_t mode);
void HideHudLog();
// The loading scene's fade-out / closing animation of ms has finished.
bool LoadingSceneAnimationDone(int32_t ms);
// After a load: the map HUD's icon and widget groups, the header's cached
// values (rebuilt when the load succeeded), the command screens' cache.
void ResetHudAfterLoad(bool rebuild);
// The loading bar's gauge (layout rectangle 4, range 0..200, colour 2318)
// and its animation (layout 425, clip "LOOP", texture 74208); null when
// they cannot be made.
widget* CreateLoadingGauge(int32_t range, int32_t colour);
widget* CreateLoadingAnimation();
void SetGaugeValue(widget* gauge, int32_t value);
void DeleteWidget(widget* w);
// The saving phase: the wait cursor (id -2, two frames drawn), and, when
// the map scene is shown, its camera position, angles and zoom stored in
// the current options.
void ShowSaveWaitCursor();
void StoreMapCameraInOptions();
