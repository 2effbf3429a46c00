#include "game/events/event_services.h"

#include "platform/core/not_built_yet.h"

void CreateEventManager() { NOT_BUILT_YET("EventManager"); }
void EventPlayerStartUp() { NOT_BUILT_YET("EventPlayerStartUp"); }
void EventSceneUpdates() { NOT_BUILT_YET("EventScene"); }
