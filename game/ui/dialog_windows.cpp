#include "game/ui/dialog_windows.h"

#include "platform/core/not_built_yet.h"

void ClearWorldViewLists() { NOT_BUILT_YET("ClearWorldViewLists"); }
int32_t RunYesNoDialog(const char16_t*) {
  NOT_BUILT_YET("RunYesNoDialog");
  return 0;
}
void PostLogMessageKind22(const char16_t*) { NOT_BUILT_YET("PostLogMessageKind22"); }
