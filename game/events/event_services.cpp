#include "game/events/event_services.h"

#include "platform/core/not_built_yet.h"

void CreateEventManager() { NOT_BUILT_YET("events/EventManager"); }
void EventPlayerStartUp() { NOT_BUILT_YET("events/EventPlayerStartUp"); }
void EventSceneUpdates() { NOT_BUILT_YET("events/EventScene"); }
void RebuildEventLinks() { NOT_BUILT_YET("events/RebuildEventLinks"); }
void SettlePastEvents() { NOT_BUILT_YET("events/EventSystem::SettlePast"); }
void ReadFlowScriptsAndStart() { NOT_BUILT_YET("events/EventSystem::Start"); }
void ClearSelectedEventStartMarks() { NOT_BUILT_YET("events/EventSystem::ClearStartMarks"); }
