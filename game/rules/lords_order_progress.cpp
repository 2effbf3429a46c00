// The daily advance of the castles' lord's orders (hour 0): each running
// order adds the day's progress of its officer (or of the castle without
// one) and is completed once it has the work its type needs; a
// paired-castle order whose target no longer borders its clan's ground
// is given up.

#include <algorithm>

#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_facilities.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/lords_order_rules.h"
#include "game/data/records/province.h"
#include "game/data/records/rules_fields.h"
#include "game/rules/clock_world_steps.h"

namespace {

constexpr int32_t kPairedClass = 6;

daimyou* OwnerOf(const castle* c) { return c != nullptr ? c->GetOwnerClan() : nullptr; }

// Some district linked to the target belongs to the clan.
bool BordersClan(const province* target, const daimyou* clan) {
  for (auto* n = target->edges.begin(); n != nullptr; n = n->next) {
    const province* next = target->GetEdge(n).neighbour;
    if (next != nullptr && next->IsValid() && OwnerOf(next->controlling_castle) == clan) return true;
  }
  return false;
}

// The day's progress added; the order completed once it has its work.
void Advance(LordsOrderSlot& slot, const lords_order& type) {
  const int32_t progress = std::max<int32_t>(slot.progress, 0) + GetDailyProgress(&slot, slot.officer);
  slot.progress = static_cast<int16_t>(std::clamp(progress, 0, 32767));
  if (slot.progress >= LordsOrderWork(type)) LordsOrder::Complete(&slot);
}

}  // namespace

void LordsOrdersProgress() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (auto* n = world->castleList.begin(); n != nullptr; n = n->next) {
    castle* owner = vlib::ptr_list<castle*>::value(n);
    if (owner == nullptr || !owner->IsValid()) continue;
    const daimyou* clan = OwnerOf(owner);
    for (int32_t s = 0; s < castle::kOrderSlots; ++s) {
      LordsOrderSlot& slot = owner->lords_order_slots[s];
      if (!slot.IsSet() || slot.progress < 0) continue;
      const lords_order* type = world->GetLordsOrder(slot.order_type);
      province* target = slot.target;
      if (!IsValidPtr(type) || target == nullptr || !target->IsValid()) continue;
      if (s == 0) {
        if (OwnerOf(target->controlling_castle) != clan) continue;
        if (type->group == kPairedClass && !BordersClan(target, clan)) {
          LordsOrder::CancelOne(&slot, 1, target->controlling_castle->corps.Get());
          continue;
        }
      } else if (OwnerOf(target->controlling_castle) != OwnerOf(target->home_castle)) {
        continue;
      }
      Advance(slot, *type);
    }
  }
}
