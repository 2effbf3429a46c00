#pragma once
// The widget toolkit's start-up and frame steps, the drawable-part pool and
// the information-list layouts, as the application shell calls them.

#include <cstdint>

class widget;

void CreatePartPool();
void PartPoolFrameStep();
void ReleasePartPoolFrameParts();
void WidgetFocusStartUp();
void WidgetToolkitStartUp();
void WidgetToolkitFrameStep();
void WidgetToolkitInputStep();
void WidgetToolkitDrawPreparation();
// Deletes the previous overlay part and makes a part widget (id -1) at
// (x, y).
widget* CreateOverlayPart(int32_t x, int32_t y, widget* previous);
// The layout cache refreshed (the title).
void RefreshLayoutCache();
// Clears the list-layout store and reads every list layout file, then the
// tutorial list's layout file.
void ReadInfoListLayouts();
void ReadTutorialListLayout(const char* path);
