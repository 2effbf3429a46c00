#include "game/screens/screen_services.h"

#include "platform/core/not_built_yet.h"

void CommandScreensStartUp() { NOT_BUILT_YET("GetUiFocusState"); }
void CommandScreensAndHudStartUp() { NOT_BUILT_YET("CommandScreens::HudStartUp"); }
void CommandControllersFrameStep() { NOT_BUILT_YET("CommandControllers::FrameStep"); }
void CommandControllersSecondStep() { NOT_BUILT_YET("CommandControllers::SecondStep"); }
void DetailsDialogsStartUp() { NOT_BUILT_YET("DetailsDialogs"); }
void PortraitTablesStartUp() { NOT_BUILT_YET("PortraitTables"); }
void PortraitsStartUp() { NOT_BUILT_YET("Portraits::StartUp"); }
void TitleMenusStartUp() { NOT_BUILT_YET("TitleScene::TitleMenusStartUp"); }
void TitleSceneUpdates() { NOT_BUILT_YET("TitleScene::Update"); }
void TitleSceneMenuUpdates() { NOT_BUILT_YET("TitleScene::MenuUpdates"); }
void CreateOfficerEditStore() { NOT_BUILT_YET("OfficerEditStore"); }
void CreateSubmitManager() { NOT_BUILT_YET("CreateSubmitManager"); }
void ProposalScreensStartUp() { NOT_BUILT_YET("ProposalScreens::StartUp"); }
bool TutorialActive() { return false; }
void ClearTutorialStepFlag() {}
