#include "game/data/records/unit_membership.h"

#include <list>

#include "game/data/database/type_tables.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/unit.h"

namespace {

bool ValidUnit(const unit* army) { return army != nullptr && army->IsValid(); }

bool ListHolds(const std::list<WeakRef<unit>>& list, const unit* army) {
  for (const WeakRef<unit>& entry : list) {
    if (entry.object == army && entry.IsAlive()) return true;
  }
  return false;
}

}  // namespace

int32_t Kind35::HasUnit(const kind35* group, const unit* army) {
  if (group == nullptr || !ValidUnit(army)) return 0;
  return ListHolds(group->sides[0], army) || ListHolds(group->sides[1], army) ? 1 : 0;
}

daimyou* UnitClan(const unit* army) {
  if (army == nullptr) return nullptr;
  const gundan* corps = army->battle_group.corps;
  if (corps != nullptr && corps->IsValid()) return corps->clan;
  const gundan* owner = army->owner.Get();
  return owner != nullptr ? owner->clan : nullptr;
}

int32_t Kind35::HasUnitOfClan(const kind35* group, const daimyou* clan) {
  if (group == nullptr) return 0;
  for (const WeakRef<unit>& entry : group->sides[0]) {
    if (!entry.IsAlive() || !ValidUnit(entry.object)) continue;
    if (UnitClan(entry.object) == clan) return 1;
  }
  return 0;
}

namespace {

// The clan of an engagement entry that is alive and valid, else null.
daimyou* EntryClan(const WeakRef<unit>& entry) {
  return entry.IsAlive() && ValidUnit(entry.object) ? GetCommandClan(entry.object) : nullptr;
}

}  // namespace

bool Engagement::HasClan(const kind35* engagement, const daimyou* clan) {
  if (engagement == nullptr || clan == nullptr) return false;
  for (const auto& side : engagement->sides) {
    for (const WeakRef<unit>& entry : side) {
      if (EntryClan(entry) == clan) return true;
    }
  }
  return false;
}

daimyou* Engagement::FirstOtherClan(const kind35* engagement, const daimyou* clan) {
  if (engagement == nullptr) return nullptr;
  for (const auto& side : engagement->sides) {
    for (const WeakRef<unit>& entry : side) {
      daimyou* other = EntryClan(entry);
      if (IsValidPtr(other) && other != clan) return other;
    }
  }
  return nullptr;
}

int32_t BattleGroup::Contains(const BattleGroup* group, const unit* army) {
  if (group == nullptr || army == nullptr) return 0;
  if (group->owner == army) return 1;
  return ListHolds(group->units, army) ? 1 : 0;
}

int32_t DistrictLink::IsEnd(const kind34* link, const province* district) {
  if (link == nullptr || district == nullptr || !district->IsValid()) return 0;
  return district == link->ends[0] || district == link->ends[1] ? 1 : 0;
}

int32_t UnitProgress::IsEnd(const unit* army, const province* district) {
  if (army == nullptr || army->link == nullptr) return 0;
  return district == army->link->ends[0] || district == army->link->ends[1] ? 1 : 0;
}
