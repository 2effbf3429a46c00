#include "game/events/event_manager.h"

#include "platform/core/not_built_yet.h"

void EventManager::CheckTimedEvents(int32_t) { NOT_BUILT_YET("events/EventManager::CheckTimedEvents"); }
void EventManager::DayStartTutorialCheck() { NOT_BUILT_YET("events/EventManager::DayStartTutorialCheck"); }
void EventManager::OnOfficersDying(bushou* const*, int32_t) { NOT_BUILT_YET("events/EventManager::OnOfficersDying"); }
void EventManager::ReloadFlowScripts() { NOT_BUILT_YET("events/EventManager::ReloadFlowScripts"); }
bool EventManager::Exists() {
  NOT_BUILT_YET("events/EventManager::GetInstance");
  return false;
}
int32_t EventManager::TestFlag(int32_t) {
  NOT_BUILT_YET("events/EventManager::TestFlag");
  return 0;
}
