#include "game/screens/screen_services.h"

#include "platform/core/not_built_yet.h"

void CommandScreensStartUp() { NOT_BUILT_YET("screens/GetUiFocusState"); }
void CommandScreensAndHudStartUp() { NOT_BUILT_YET("screens/CommandScreens::HudStartUp"); }
void CommandControllersFrameStep() { NOT_BUILT_YET("screens/CommandControllers::FrameStep"); }
void CommandControllersSecondStep() { NOT_BUILT_YET("screens/CommandControllers::SecondStep"); }
void DetailsDialogsStartUp() { NOT_BUILT_YET("screens/DetailsDialogs"); }
void PortraitTablesStartUp() { NOT_BUILT_YET("screens/PortraitTables"); }
void PortraitsStartUp() { NOT_BUILT_YET("screens/Portraits::StartUp"); }
void TitleMenusStartUp() { NOT_BUILT_YET("screens/TitleScene::TitleMenusStartUp"); }
void TitleSceneUpdates() { NOT_BUILT_YET("screens/TitleScene::Update"); }
void TitleSceneMenuUpdates() { NOT_BUILT_YET("screens/TitleScene::MenuUpdates"); }
void CreateOfficerEditStore() { NOT_BUILT_YET("screens/OfficerEditStore"); }
void CreateSubmitManager() { NOT_BUILT_YET("screens/CreateSubmitManager"); }

int32_t GatherTaskCandidates(gundan*, vlib::ptr_list<const void*>& out, int32_t, int32_t, int32_t, int32_t, int32_t,
                             int32_t) {
  NOT_BUILT_YET("screens/GatherTaskCandidates");
  out.clear();
  return 0;
}

bushou* PickCandidateBushou(gundan*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                            int32_t) {
  NOT_BUILT_YET("screens/PickCandidateBushou");
  return nullptr;
}
void ArmyPlanList::AddRequest(gundan*, const ObjectRef&) { NOT_BUILT_YET("screens/ArmyPlanList::AddRequest"); }

void ProposalScreensStartUp() { NOT_BUILT_YET("screens/ProposalScreens::StartUp"); }
bool TutorialActive() { return false; }
void ClearTutorialStepFlag() {}
