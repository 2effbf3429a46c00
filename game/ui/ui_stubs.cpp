// The UI toolkit's services that are not built yet: each gives its "none"
// answer and reports itself once.

#include "game/ui/dialog_windows.h"
#include "game/ui/info_lists.h"
#include "game/ui/widget.h"
#include "game/ui/widget_toolkit.h"
#include "platform/core/not_built_yet.h"

void ClearListMarks(int32_t) { NOT_BUILT_YET("ui/ListMarkStore::Clear"); }
void RebuildListRows() { NOT_BUILT_YET("ui/RebuildListRows"); }
void AddToMonthlyReport(int32_t, bushou* const*, int32_t) { NOT_BUILT_YET("ui/MonthlyReport::AddList"); }
void UpdateWidget(widget*) { NOT_BUILT_YET("ui/widget::Update"); }
void PostUpdateWidget(widget*) { NOT_BUILT_YET("ui/widget::PostUpdate"); }
void DrawWidget(widget*) { NOT_BUILT_YET("ui/widget::Draw"); }
void RefreshLayoutCache() { NOT_BUILT_YET("ui/RefreshLayoutCache"); }
void ShowModalMessage(const char16_t*, int32_t) { NOT_BUILT_YET("ui/ShowModalMessage"); }
int32_t ForcePadCursorOn() {
  NOT_BUILT_YET("ui/PadCursor::ForceOn");
  return -1;
}
void RestorePadCursor(int32_t) { NOT_BUILT_YET("ui/PadCursor::Restore"); }
