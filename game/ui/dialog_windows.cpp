#include "game/ui/dialog_windows.h"

#include "platform/core/not_built_yet.h"

void ClearWorldViewLists() { NOT_BUILT_YET("ui/ClearWorldViewLists"); }
int32_t RunYesNoDialog(const char16_t*) {
  NOT_BUILT_YET("ui/RunYesNoDialog");
  return 0;
}
void PostLogMessageKind22(const char16_t*) { NOT_BUILT_YET("ui/PostLogMessageKind22"); }

void AddToMonthlyReportList(int32_t, bushou*, int32_t) { NOT_BUILT_YET("ui/AddToMonthlyReportList"); }
void ShowMonthlyReportList(int32_t, int32_t) { NOT_BUILT_YET("ui/ShowMonthlyReportList"); }
void PostMessageToLog(int32_t, bushou*, int32_t, const char16_t*) { NOT_BUILT_YET("ui/PostMessageToLog"); }
void ShowTalk(int32_t, bushou*, int32_t, const char16_t*) { NOT_BUILT_YET("ui/ShowTalk"); }
void ShowMessageWindow(const char16_t*) { NOT_BUILT_YET("ui/ShowMessageWindow"); }
void ShowNoticeWindow(int32_t) { NOT_BUILT_YET("ui/ShowNoticeWindow"); }
