#include "game/ui/log_panels.h"

#include "platform/core/not_built_yet.h"

void LogNoticePanel::AddRecord(logdata*) { NOT_BUILT_YET("ui/LogNoticePanel::AddRecord"); }
void LogNoticePanel::RemoveRecord(logdata*) { NOT_BUILT_YET("ui/LogNoticePanel::RemoveRecord"); }
void LogNoticePanel::ReleaseRecord(logdata*) { NOT_BUILT_YET("ui/LogNoticePanel::ReleaseRecord"); }
void MessageLogWidget::QueueRecord(logdata*) { NOT_BUILT_YET("ui/MessageLogWidget::QueueRecord"); }
void MessageLogWidget::RemoveRecord(logdata*) { NOT_BUILT_YET("ui/MessageLogWidget::RemoveRecord"); }
