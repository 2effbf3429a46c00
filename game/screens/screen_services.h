#pragma once
// Start-up and per-frame steps of the screen subsystems that the
// application shell runs.

// Command screens: the UI focus state's start-up and the command
// controllers' frame steps (the second only on step frames).
void CommandScreensStartUp();
void CommandScreensAndHudStartUp();
void CommandControllersFrameStep();
void CommandControllersSecondStep();
// Details dialogs, portraits and crests, title menus.
void DetailsDialogsStartUp();
void PortraitTablesStartUp();
void PortraitsStartUp();
void TitleMenusStartUp();
void TitleSceneUpdates();
void TitleSceneMenuUpdates();
// The officer editor's store (once).
void CreateOfficerEditStore();
// The proposal manager, the proposal screens and the tutorial.
void CreateSubmitManager();
void ProposalScreensStartUp();
bool TutorialActive();
void ClearTutorialStepFlag();

#include <cstdint>
#include <string>

class BushouEditStore;
class bushou;

// The start of play's notice from the player's adviser (face and message),
// and the window that shows an officer appearing.
void ShowAdviserNotice(bushou* adviser, int32_t face, int32_t messageId);
void OpenAppearanceWindow(bushou* officer, int32_t flag);
// The officer editor's store (null while the editor has none) and its
// loading of downloadable officer n (0-49) into the record.
BushouEditStore* GetOfficerEditStore();
bool LoadDlcOfficerFromEditor(int32_t n, bushou* target);

// The endings close the main UI: every open window of its ten window slots
// closed, the selection layer and the map HUD's root layer hidden.
void CloseMainUiForEnding();
// A game without the player's officer: the map HUD's parts of the mask
// shown; the main UI's sub-panels, its message list (window 423) and the
// HUD refreshed; the map scene's command run when the scene accepts it;
// the command bar refreshed.
void ShowMapHudParts(uint32_t mask);
void RefreshMainUiWithoutPlayer();
void RunMapSceneCommand(int32_t command);
void RefreshCommandBar();

// The modal windows of the player's finished duties: the construction
// report (the castle's development summary taken before the work), the
// castle development dialog and the policy report; a tutorial pop-up.
class castle;
class facility;
struct PolicyReport;
void TakeDevelopmentBefore(castle* target);
void OpenConstructionReport(castle* target, facility* type, int32_t level);
void OpenDevelopmentDialog(castle* target);
void OpenPolicyReport(const PolicyReport& report);
// The modal report of policies cancelled for debt.
void OpenDebtReport(bushou* adviser, const std::u16string& lostText);
void ShowTutorialPopUp(int32_t id);
// The map message window about an officer: a text, and a yes/no question.
void PostLogMessageAbout(bushou* about, const char16_t* text);
bool AskLogQuestionAbout(bushou* about, const char16_t* text);
