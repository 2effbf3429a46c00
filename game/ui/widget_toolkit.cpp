#include "game/ui/widget_toolkit.h"

#include "game/ui/widget.h"
#include "platform/core/not_built_yet.h"

void CreatePartPool() { NOT_BUILT_YET("CreatePartPool"); }
void PartPoolFrameStep() { NOT_BUILT_YET("PartPool::FrameStep"); }
void ReleasePartPoolFrameParts() { NOT_BUILT_YET("PartPool::ReleaseFrameParts"); }
void WidgetFocusStartUp() { NOT_BUILT_YET("WidgetFocusStartUp"); }
void WidgetToolkitStartUp() { NOT_BUILT_YET("WidgetToolkit::StartUp"); }
void WidgetToolkitFrameStep() { NOT_BUILT_YET("WidgetToolkit::FrameStep"); }
void WidgetToolkitInputStep() { NOT_BUILT_YET("WidgetToolkit::InputStep"); }
void WidgetToolkitDrawPreparation() { NOT_BUILT_YET("WidgetToolkit::DrawPreparation"); }
widget* CreateOverlayPart(int32_t, int32_t, widget* previous) {
  delete previous;
  NOT_BUILT_YET("imagepart::imagepart");
  return nullptr;
}
void ReadInfoListLayouts() { NOT_BUILT_YET("InfoListLayoutFile"); }
void ReadTutorialListLayout(const char*) { NOT_BUILT_YET("TutorialListLayout"); }
