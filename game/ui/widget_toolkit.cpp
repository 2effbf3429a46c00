#include "game/ui/widget_toolkit.h"

#include "game/ui/widget.h"
#include "platform/core/not_built_yet.h"

void CreatePartPool() { NOT_BUILT_YET("ui/CreatePartPool"); }
void PartPoolFrameStep() { NOT_BUILT_YET("ui/PartPool::FrameStep"); }
void ReleasePartPoolFrameParts() { NOT_BUILT_YET("ui/PartPool::ReleaseFrameParts"); }
void WidgetFocusStartUp() { NOT_BUILT_YET("ui/WidgetFocusStartUp"); }
void WidgetToolkitStartUp() { NOT_BUILT_YET("ui/WidgetToolkit::StartUp"); }
void WidgetToolkitFrameStep() { NOT_BUILT_YET("ui/WidgetToolkit::FrameStep"); }
void WidgetToolkitInputStep() { NOT_BUILT_YET("ui/WidgetToolkit::InputStep"); }
void WidgetToolkitDrawPreparation() { NOT_BUILT_YET("ui/WidgetToolkit::DrawPreparation"); }
widget* CreateOverlayPart(int32_t, int32_t, widget* previous) {
  delete previous;
  NOT_BUILT_YET("ui/imagepart::imagepart");
  return nullptr;
}
void ReadInfoListLayouts() { NOT_BUILT_YET("ui/InfoListLayoutFile"); }
void ReadTutorialListLayout(const char*) { NOT_BUILT_YET("ui/TutorialListLayout"); }
