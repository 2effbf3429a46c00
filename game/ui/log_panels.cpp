#include "game/ui/log_panels.h"

#include "platform/core/not_built_yet.h"

void LogNoticePanel::AddRecord(logdata*) { NOT_BUILT_YET("LogNoticePanel::AddRecord"); }
void LogNoticePanel::RemoveRecord(logdata*) { NOT_BUILT_YET("LogNoticePanel::RemoveRecord"); }
void LogNoticePanel::ReleaseRecord(logdata*) { NOT_BUILT_YET("LogNoticePanel::ReleaseRecord"); }
void MessageLogWidget::QueueRecord(logdata*) { NOT_BUILT_YET("MessageLogWidget::QueueRecord"); }
void MessageLogWidget::RemoveRecord(logdata*) { NOT_BUILT_YET("MessageLogWidget::RemoveRecord"); }
