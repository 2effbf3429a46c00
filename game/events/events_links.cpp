#include "game/events/events_links.h"

#include "game/data/database/world_links.h"
#include "game/events/event_engine.h"
#include "game/events/event_manager.h"
#include "game/events/event_services.h"

namespace {

class EventsLink : public WorldEventsLink {
 public:
  bool SerializeEngine(SaveArchive& archive) override {
    EventEngine* engine = EventEngine::GetInstance();
    return engine == nullptr || engine->Serialize(archive);
  }
  void CheckTimedEvents(int32_t noTick) override { EventManager::CheckTimedEvents(noTick); }
  void RebuildLinks() override { RebuildEventLinks(); }
  void SettlePast() override { SettlePastEvents(); }
  void ReadFlowScriptsAndStart() override { ::ReadFlowScriptsAndStart(); }
  void ClearSelectedStartMarks() override { ClearSelectedEventStartMarks(); }
};

}  // namespace

void InstallEventsLinks() {
  static EventsLink link;
  SetWorldEventsLink(&link);
}
