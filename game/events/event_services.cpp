#include "game/events/event_services.h"

#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/play_data.h"
#include "game/events/event_manager.h"
#include "platform/core/not_built_yet.h"

void EventPlayerStartUp() { NOT_BUILT_YET("events/EventPlayerStartUp"); }
void EventSceneUpdates() { NOT_BUILT_YET("events/EventScene"); }
void SettlePastEvents() { NOT_BUILT_YET("events/EventSystem::SettlePast"); }

void RebuildEventLinks() {
  CWorldDatabase* w = GetWorldDatabase();
  if (w == nullptr) return;
  for (kind32* record : w->kind32_table) {
    if (IsValidPtr(record)) record->list.clear();
  }
  EventManager::RegisterDependencies();
}

void ReadFlowScriptsAndStart() {
  EventManager* m = EventManager::GetInstance();
  if (m == nullptr) return;
  LoadFlowScripts(m);
  CWorldDatabase* w = GetWorldDatabase();
  const play_data* p = w != nullptr ? w->play_data : nullptr;
  if (p != nullptr && p->MilestoneModeWord() != 0) {
    EventManager::KeepOnlyMilestoneEvents();
  } else {
    EventManager::PrepareEventsForPlay();
  }
}

void ClearSelectedEventStartMarks() {
  CWorldDatabase* w = GetWorldDatabase();
  if (w == nullptr) return;
  for (kind32* record : w->kind32_table) {
    if (!IsValidPtr(record) || !record->IsEnabled() || record->HasOccurred() || record->IsImpossible()) continue;
    if (EventManager::IsRecordListed(record) != 0) record->SetActive(0);
  }
}

void ReloadFlowScriptsForPlay() {
  EventManager* m = EventManager::GetInstance();
  if (m == nullptr) return;
  LoadFlowScripts(m);
  if (EventManager::TestFlag(2) != 0) EventManager::WithdrawStoryGroup(0);
  if (EventManager::TestFlag(3) != 0) EventManager::WithdrawStoryGroup(1);
}

void RunEventEndHook() { NOT_BUILT_YET("events/EventSystem::EndHook"); }
