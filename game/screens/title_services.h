#pragma once
// The title screens as the title phase and the new-game set-up use them:
// the title scene with its counter, start menu and panels, the scenario and
// clan selections, the game-start panel, the start-menu windows, the HUD
// markers of the title and the map camera's title moves.

#include <cstdint>
#include <vector>

class bushou;
class castle;
class daimyou;
class widget;

// ---- Title scene ----
constexpr int32_t kTitleSceneType = 487;
// The title scene that is the screen root, or null.
widget* GetTitleScene();
void TitleSceneResetCounter();
// Adds the frame time; the counter afterwards.
int32_t TitleSceneAddFrameTime();
int32_t TitleSceneCounter();
void TitleSceneSetCounter(int32_t value);
void TitleSceneSetShown();
void TitleSceneClearMenuShown();
void TitleScenePlayLogo();
// The title scene's waiting mode (0 or 3) while the world is prepared;
// release: back to normal.
void TitleSceneSetWaiting(int32_t mode);
void TitleSceneReleaseWaiting();
void TitleSceneTellGameStarting();
bool TitleSceneCustomStart();
void TitleSceneClearClanFlag();
void TitleSceneClearRefreshMarks();
void TitleSceneUpdate();
void TitleSceneSetFocusFlags(int32_t a, int32_t b);
void TitleSceneLock(bool locked);
// Opens the title scene's panel of a step (8: path 7, 18) unless open.
void TitleSceneOpenPanel(int32_t step);

// ---- Start menu ----
bool StartMenuIsOpen();
void StartMenuOpen(bool animate);
void StartMenuClose();
void StartMenuRefresh();
void StartMenuMarkRefresh();
void StartMenuResetSelection();
void StartMenuSelectSpecialStart();
bool StartMenuIntroReplayRequested();
// The latest save the start menu offers: slot, name and autosave flag;
// false when none is valid.
bool StartMenuLatestSave(int32_t* slot, const char** name, bool* autosave);
// The title-rebuild request a start-menu window sets.
int32_t& TitleRebuildRequest();

// ---- Scenario and clan selection ----
bool ScenarioSelectionIsOpen();
void ScenarioSelectionOpen();
// The panel holds back the next step (its hold value is not 0).
bool ScenarioPanelHolds();
void ScenarioPanelClearHold();
void ScenarioPanelSetReselect();
bool ClanSelectionIsOpen();
void ClanSelectionOpen(int32_t selectionMode);
void ClanSelectionClose();
void ClanSelectionRefresh();
daimyou* ClanSelectionSelected();
void ClanSelectionClearPending();
// The clan customisation request (0..4, -1 none) and the global kind.
int32_t& ClanCustomisationRequest();
int32_t& ClanCustomisationKind();

// ---- Game-start panel ----
bool StartPanelIsOpen();
void StartPanelOpen(bushou* leader);
void StartPanelClose();
// The panel shows; true the first time (sounds then).
bool StartPanelPlay();
bool StartPanelEnded();
bool StartPanelHasFrames();
void StartPanelResetCounter();

// ---- Start-menu windows (modal) ----
// Negative: cancelled.
int32_t RunSpecialStartWindow();
void RunTitleOptionWindow();
void RunStartMenuWindow(int32_t entry);
int32_t RunStartMenuDialog();
void RunPath43Window();
// The answer and the window's second answer.
int32_t RunClanStartWindow(int32_t* second);
void ReplaySpecialStartLogo();

// ---- HUD markers and camera of the title ----
void HudMarkersPointAtNothing();
void HudMarkersClearCount();
void HudMarkersHide();
void HudMarkersShow(bool on);
void HudMarkersPointAtStartPanel();
void HudMarkersPointAtScenarioObject();
void HudMarkersSetBusy(bool busy);
// The camera moves of the title: to the default title position (mode 5),
// back to its default (mode), to the chosen castle or the focus object.
void TitleCameraToDefaultPosition(int32_t mode);
void TitleCameraReturn(int32_t mode);
bool TitleCameraToChosenCastle();
bool TitleCameraToFocusObject();
void TitleCameraSetMode(int32_t mode, int32_t zoom);
bool TitleCameraMoving();
void SetUiFocusMenuFlag();

// ---- Officer-edit store ----
// Editing starts / ended (the store's working copy).
void StartOfficerEditing();
void EndOfficerEditing();
// The store's entries in use and whether it holds officer id.
int32_t OfficerEditStoreEntriesInUse();
bool OfficerEditStoreHolds(int32_t id);
// Registration of an edit officer id (2350..2399).
void RegisterEditOfficer(int32_t id, bool registered);

// ---- Clan customisation (the clan selection's windows) ----
// The customisation window; -1 cancelled.
int32_t RunClanCustomisationWindow();
// Applies a kind the window left: below 8 a clan kind, 8..15 an officer
// kind (kind - 8).
void ApplyClanCustomisationKind(int32_t kind);
// The detail window; -1 cancelled, 1 confirmed.
int32_t RunClanDetailWindow();
// Backs up / restores / drops the selection's selected-object record.
void BackUpClanSelectionRecord();
bool RestoreClanSelectionRecord();
void DropClanSelectionBackup();
// Applies the panel's choice and refreshes (the confirmation).
void ConfirmClanCustomisation();
void ApplyClanDefaultAndReopen();
// The panel's direct actions 1..3 and its mode.
void ClanPanelDirectAction(int32_t n);
int32_t ClanPanelMode();

// ---- Officer editor (modal dialogs given the store) ----
// The editor menu with the last choice; its answer.
int32_t RunOfficerEditMenu(int32_t lastChoice);
// The dialog of an editor step (2..10) with its mode; its change marker.
int32_t RunOfficerEditDialog(int32_t step, int32_t mode);
// The store finishes (menu answer 16).
void OfficerEditStoreFinish();

// ---- Intro and start-menu screens ----
// The start-up sequence window of kind 0, 1 or 2.
void RunStartUpSequenceWindow(int32_t kind);
void TitleMenuOverlayMarkRefresh();
void TitleMenuOverlayShowParts();
void ResetInputDevices();
void ShowMouseCursor(bool show);
// The start-menu window of the menu loop phase; its answer.
int32_t RunMenuLoopWindow();

// The scenario selection's order of the offered scenarios.
struct TitleScenarioHeader;
void SortScenarioList(std::vector<TitleScenarioHeader>* list);
