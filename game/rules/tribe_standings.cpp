#include "game/rules/tribe_standings.h"

#include <algorithm>

#include "game/data/database/world_lookups.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/kuni.h"

int32_t GetStandingRank(const tribe* group, const daimyou* clan) {
  if (!IsValidPtr(group) || !IsValidPtr(clan)) return -1;
  int32_t order[3] = {0, 1, 2};
  const auto& slots = group->standings;
  auto before = [&slots](int32_t a, int32_t b) {
    const bool va = IsValidPtr(slots[a].clan);
    const bool vb = IsValidPtr(slots[b].clan);
    if (va != vb) return va;
    if (!va) return false;
    if (slots[a].value != slots[b].value) return slots[a].value > slots[b].value;
    return slots[a].clan->GetIndex() < slots[b].clan->GetIndex();
  };
  std::stable_sort(std::begin(order), std::end(order), before);
  for (int32_t rank = 0; rank < 3; ++rank) {
    if (slots[order[rank]].clan == clan) return rank;
  }
  return -1;
}

int32_t GetStanding(const tribe* group, const daimyou* clan) {
  if (!IsValidPtr(group) || !IsValidPtr(clan)) return 0;
  for (const auto& slot : group->standings) {
    if (slot.clan == clan) return slot.value;
  }
  return 0;
}
