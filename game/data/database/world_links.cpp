#include "game/data/database/world_links.h"

#include <atomic>

namespace {

// One link: the layer's object once handed down, else the empty one.
template <class Link>
class Slot {
 public:
  Link& Get() {
    Link* link = link_.load();
    return link != nullptr ? *link : none_;
  }
  void Set(Link* link) { link_.store(link); }
  bool IsSet() const { return link_.load() != nullptr; }

 private:
  Link none_;
  std::atomic<Link*> link_{nullptr};
};

// Made on first use, so that a layer may hand its link down from any
// start-up code.
template <class Link>
Slot<Link>& SlotOf() {
  static Slot<Link> slot;
  return slot;
}

}  // namespace

WorldMapLink& WorldMap() { return SlotOf<WorldMapLink>().Get(); }
bool IsWorldMapLinked() { return SlotOf<WorldMapLink>().IsSet(); }
WorldBattleLink& WorldBattle() { return SlotOf<WorldBattleLink>().Get(); }
WorldAiLink& WorldAi() { return SlotOf<WorldAiLink>().Get(); }
WorldEventsLink& WorldEvents() { return SlotOf<WorldEventsLink>().Get(); }
WorldScreensLink& WorldScreens() { return SlotOf<WorldScreensLink>().Get(); }
WorldUiLink& WorldUi() { return SlotOf<WorldUiLink>().Get(); }
WorldAppLink& WorldApp() { return SlotOf<WorldAppLink>().Get(); }
WorldRulesLink& WorldRules() { return SlotOf<WorldRulesLink>().Get(); }

void SetWorldMapLink(WorldMapLink* link) { SlotOf<WorldMapLink>().Set(link); }
void SetWorldBattleLink(WorldBattleLink* link) { SlotOf<WorldBattleLink>().Set(link); }
void SetWorldAiLink(WorldAiLink* link) { SlotOf<WorldAiLink>().Set(link); }
void SetWorldEventsLink(WorldEventsLink* link) { SlotOf<WorldEventsLink>().Set(link); }
void SetWorldScreensLink(WorldScreensLink* link) { SlotOf<WorldScreensLink>().Set(link); }
void SetWorldUiLink(WorldUiLink* link) { SlotOf<WorldUiLink>().Set(link); }
void SetWorldAppLink(WorldAppLink* link) { SlotOf<WorldAppLink>().Set(link); }
void SetWorldRulesLink(WorldRulesLink* link) { SlotOf<WorldRulesLink>().Set(link); }
