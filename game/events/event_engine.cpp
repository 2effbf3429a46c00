#include "game/events/event_engine.h"

#include "platform/core/not_built_yet.h"

EventEngine* EventEngine::GetInstance() {
  NOT_BUILT_YET("events/EventEngine::GetInstance");
  return nullptr;
}

bool EventEngine::Serialize(SaveArchive&) {
  NOT_BUILT_YET("events/EventEngine::Serialize");
  return true;  // no state: nothing moves in either direction
}
