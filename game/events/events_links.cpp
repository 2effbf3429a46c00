#include "game/events/events_links.h"

#include "game/data/database/world_links.h"
#include "game/events/event_host.h"
#include "game/events/event_manager.h"
#include "game/events/event_services.h"

namespace {

class EventsLink : public WorldEventsLink {
 public:
  bool SerializeEngine(SaveArchive& archive) override {
    EventManager* manager = EventManager::GetInstance();
    return manager == nullptr || manager->Serialize(archive);
  }
  void CheckTimedEvents(int32_t noTick) override { EventManager::CheckTimedEvents(noTick); }
  void RebuildLinks() override { RebuildEventLinks(); }
  void SettlePast() override { SettlePastEvents(); }
  void ReadFlowScriptsAndStart() override { ::ReadFlowScriptsAndStart(); }
  void ClearSelectedStartMarks() override { ClearSelectedEventStartMarks(); }
  void RunEndHook() override { RunEventEndHook(); }
  void NotifyClanFell(daimyou* fallen, daimyou* conqueror, castle* at) override {
    EventManager::RaiseClanFallTrigger(fallen, conqueror, at);
  }
};

EventHostLink g_emptyHost;
EventHostLink* g_host = &g_emptyHost;

}  // namespace

EventHostLink& EventHost() { return *g_host; }
void SetEventHostLink(EventHostLink* link) { g_host = link != nullptr ? link : &g_emptyHost; }

void InstallEventsLinks() {
  static EventsLink link;
  SetWorldEventsLink(&link);
  // The engine's progress is part of every world stream once the engine
  // exists: it exists from the moment the world can reach it, so that
  // every program that writes or reads worlds through these links writes
  // and reads the same stream.
  CreateEventManager();
}
