// A district passing to a corps of another clan, and its holder letting go
// of it.

#include <cstdint>

#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/fief_holders.h"
#include "game/data/records/lords_order_rules.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/relation_updates.h"
#include "game/data/records/world_rules.h"

namespace {

constexpr uint32_t kControlFlags = 1u << 5 | 1u << 6;
// Set while a neighbour's order (a plot, types 2 and 7) aims at the
// district; bit 8 goes with it.
constexpr uint32_t kTargetedFlags = 1u << 7 | 1u << 8;

bool IsPlotOn(const province* from, int32_t slot, const province* target) {
  const int32_t type = from->task_types[slot];
  return (type == 2 || type == 7) && from->task_targets[slot] == target->GetIndex();
}

}  // namespace

void ReleaseHolder(province* district) {
  if (district == nullptr) return;
  const castle* ruler = district->controlling_castle;
  if (IsValidPtr(ruler) && IsValidPtr(ruler->GetOwnerClan())) {
    if (bushou* acting = GetActingOfficer(district)) acting->fief_list.remove(district);
  }
  if (district->holder != nullptr) district->ResetDerivedCache();
  district->holder = nullptr;
}

void OnCorpsChange(province* district, gundan* oldCorps, gundan* newCorps, int32_t) {
  if (!IsValidPtr(district) || !IsValidPtr(oldCorps) || !IsValidPtr(newCorps)) return;
  if (oldCorps->clan == newCorps->clan) return;
  if (bushou* holder = district->holder; IsValidPtr(holder)) {
    RecomputeOfficerValue(holder, 11, nullptr);
    if (IsValidPtr(district->castle_here)) {
      SetBaseDeputy(district->castle_here, nullptr);
    } else {
      AssignHolder(district, nullptr, 0, 0, 0);
    }
  }
  district->state_flags &= ~kControlFlags;
  district->ResetDerivedCache();
  WorldMap().FlagHighlightRedraw();
  if ((district->state_flags & (1u << 7)) != 0) {
    district->state_flags &= ~kTargetedFlags;
    for (auto* n = district->edges.begin(); n != nullptr; n = n->next) {
      province* neighbour = district->GetEdge(n).neighbour;
      if (neighbour == nullptr) continue;
      for (int32_t slot = 0; slot < 3; ++slot) {
        if (IsPlotOn(neighbour, slot, district)) ClearFiefTask(neighbour, slot, 0);
      }
    }
  }
  // The home castle's lord's order on the district is given up: the clan
  // changed, so its slot is cleared.
  if (castle* home = district->home_castle; IsValidPtr(home)) {
    for (LordsOrderSlot& slot : home->lords_order_slots) {
      if (slot.target != district) continue;
      LordsOrder::CancelOne(&slot, 1, home->corps.Get());
      break;
    }
  }
  if (IsValidPtr(oldCorps->clan) && IsValidPtr(newCorps->clan)) {
    UpdateRelationForLostProvince(oldCorps->clan, newCorps->clan, district);
  }
}
