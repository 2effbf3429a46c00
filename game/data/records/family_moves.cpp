#include "game/data/records/family_moves.h"

#include <map>

#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/record_stubs.h"

namespace {

// A woman of the historical officers (indexes 0-2304).
bool IsHistoricalWoman(const bushou* officer) { return officer->GetIndexGroup() == 0 && officer->IsFemale(); }

using Children = std::map<int32_t, bushou*>;

// Takes the dependent children of the parent out of the clan's officer
// list into the set.
void TakeFromClan(daimyou* clan, const bushou* parent, Children& children, bool keep_women, bool need_valid) {
  vlib::ptr_list<bushou*> taken;
  for (auto* n = clan->child_list.begin(); n != nullptr; n = n->next) {
    bushou* x = vlib::ptr_list<bushou*>::value(n);
    if (x == nullptr || !IsDependentChildOf(x, parent)) continue;
    const bool stays = keep_women && (!need_valid || IsValidPtr(x)) && IsHistoricalWoman(x);
    if (stays) continue;
    children.emplace(x->GetIndex(), x);
    taken.push_back(x);
  }
  for (auto* n = taken.begin(); n != nullptr; n = n->next) clan->child_list.remove(vlib::ptr_list<bushou*>::value(n));
}

}  // namespace

bool IsDependentChildOf(const bushou* child, const bushou* parent) {
  if (child == nullptr || parent == nullptr) return false;
  if (child->adoptive_father == parent) return true;
  const bushou* adoptive = child->adoptive_father;
  return child->father == parent && (!IsValidPtr(adoptive) || adoptive->status == kStatusDead);
}

void MoveDependentChildren(bushou* officer, daimyou* oldClan, daimyou* newClan, int32_t skip, int32_t direct) {
  if (!IsValidPtr(officer)) return;
  const bool oldGiven = oldClan != nullptr;
  if (oldClan == nullptr) {
    if (newClan == nullptr) return;
    oldClan = officer->GetClan();
    if (oldClan == newClan) return;
  }
  if (newClan == oldClan || (skip != 0 && oldGiven)) return;
  if (!IsValidPtr(officer->GetClan()) && !IsValidPtr(newClan)) return;

  const bool keepWomen = newClan != nullptr;
  Children children;
  CWorldDatabase* world = GetWorldDatabase();
  if (officer->corps.Get() != nullptr) {
    if (oldClan != nullptr) TakeFromClan(oldClan, officer, children, keepWomen, false);
  } else if (world != nullptr) {
    for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
      if (daimyou* clan = vlib::ptr_list<daimyou*>::value(n)) TakeFromClan(clan, officer, children, keepWomen, true);
    }
    for (int32_t i = 0; i < bushou::kCapacity; ++i) {
      bushou* x = world->GetBushou(i);
      if (!IsValidPtr(x) || x->status != kStatusChild || children.count(i) != 0) continue;
      if (keepWomen && IsHistoricalWoman(x)) continue;
      if (IsDependentChildOf(x, officer)) children.emplace(i, x);
    }
  }

  for (const auto& [index, child] : children) {
    if (direct != 0) {
      child->SetCorps(newClan != nullptr ? newClan->GetFirstCorps() : nullptr);
      if (oldClan != nullptr && newClan != nullptr) MoveDependentChildren(child, oldClan, newClan, 0, 1);
      if (newClan != nullptr) newClan->child_list.push_back(child);
    } else if (newClan != nullptr) {
      JoinClanCorps(child, newClan);
      newClan->child_list.push_back(child);
    } else {
      child->SetCorps(nullptr);
    }
  }
}

void PlaceHistoricalOfficers(const vlib::ptr_list<bushou*>& officers, gundan* corps, int32_t a, int32_t b) {
  if (!IsValidPtr(corps) || b < 1 || b > 3) return;
  for (auto* n = officers.begin(); n != nullptr; n = n->next) {
    bushou* officer = vlib::ptr_list<bushou*>::value(n);
    if (!IsValidPtr(officer) || GetHistoricalAttribute(officer, a) != b || HasLivingFather(officer)) continue;
    officer->SetCorps(corps);
  }
}
