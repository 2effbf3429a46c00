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
