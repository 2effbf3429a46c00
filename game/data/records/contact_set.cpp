#include "game/data/records/contact_set.h"

#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/data/records/unit_membership.h"

namespace {

constexpr int32_t kClans = 148;
constexpr int32_t kCastles = 350;
constexpr int32_t kProvinces = 1883;
constexpr int32_t kAttackPurpose = 1;

bool TestBit(const uint64_t* bits, int32_t index) { return (bits[index / 64] >> (index % 64) & 1u) != 0; }
void SetBit(uint64_t* bits, int32_t index) { bits[index / 64] |= uint64_t{1} << (index % 64); }

// A castle of the table whose corps reference is alive (castle::IsValid).
bool IsHeld(const castle* c) { return IsValidPtr(c); }

template <class F>
void ForEachLiveCorps(const daimyou* clan, F f) {
  for (const WeakRef<gundan>& entry : clan->corps_list) {
    const gundan* corps = entry.Get();
    if (corps != nullptr && corps->IsValid() && f(corps)) return;
  }
}

}  // namespace

bool ContactSet::HasClan(int32_t index) const {
  return static_cast<uint32_t>(index) < static_cast<uint32_t>(kClans) && TestBit(clan_bits, index);
}

bool ContactSet::HasProvince(int32_t index) const {
  return static_cast<uint32_t>(index) < static_cast<uint32_t>(kProvinces) && TestBit(province_bits, index);
}

void ContactSet::AddClan(const daimyou* other) {
  if (other == nullptr) return;
  const int32_t index = other->GetIndex();
  if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(kClans) || TestBit(clan_bits, index)) return;
  if (AreAtWar(clan, other)) SetBit(clan_bits, index);
}

void ContactSet::AddCorpsBaseOwners() {
  if (clan == nullptr) return;
  ForEachLiveCorps(clan, [this](const gundan* corps) {
    const castle* base = CorpsBaseCastle(*corps);
    if (IsHeld(base)) AddClan(base->GetOwnerClan());
    return false;
  });
}

void ContactSet::AddPressingClan(const daimyou* other) {
  if (clan == nullptr || other == nullptr || !AreAtWar(clan, other)) return;
  // A corps of the other clan based at one of the clan's castles.
  bool pressing = false;
  ForEachLiveCorps(other, [&](const gundan* corps) {
    const castle* base = CorpsBaseCastle(*corps);
    pressing = IsHeld(base) && base->GetOwnerClan() == clan;
    return pressing;
  });
  // Else an attacking army of it marching on one of the clan's castles.
  const CWorldDatabase* world = GetWorldDatabase();
  if (!pressing && world != nullptr) {
    for (auto* n = world->unitList.begin(); n != nullptr && !pressing; n = n->next) {
      const unit* army = vlib::ptr_list<unit*>::value(n);
      if (army == nullptr || GetCommandClan(army) != other || GetPurpose(army) != kAttackPurpose) continue;
      const castle* target = GetTargetCastle(army);
      pressing = IsHeld(target) && target->GetOwnerClan() == clan;
    }
  }
  if (pressing) AddClan(other);
}

void ContactSet::AddOwnersOnArmyPaths() {
  CWorldDatabase* world = GetWorldDatabase();
  if (clan == nullptr || world == nullptr) return;
  uint64_t castlesSeen[(kCastles + 63) / 64] = {};
  uint64_t provincesSeen[kProvinceWords] = {};
  // Each district and each castle is looked at once, however many armies
  // stand in or pass it; a castle that is not held has no owner.
  auto visit = [&](const province* district) {
    if (district == nullptr) return;
    const int32_t p = district->GetIndex();
    if (static_cast<uint32_t>(p) >= static_cast<uint32_t>(kProvinces) || TestBit(provincesSeen, p)) return;
    SetBit(provincesSeen, p);
    for (const castle* c : {district->controlling_castle, district->home_castle}) {
      if (c == nullptr) continue;
      const int32_t k = c->GetIndex();
      if (static_cast<uint32_t>(k) >= static_cast<uint32_t>(kCastles) || TestBit(castlesSeen, k)) continue;
      SetBit(castlesSeen, k);
      AddClan(c->GetOwnerClan());
    }
  };
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    const unit* army = vlib::ptr_list<unit*>::value(n);
    if (army == nullptr || GetCommandClan(army) != clan) continue;
    visit(army->current_province);
    for (auto* step = army->list_d.begin(); step != nullptr; step = step->next) {
      visit(vlib::ptr_list<province*>::value(step));
    }
  }
}

void ContactSet::Build(ContactSet& set, daimyou* clan) {
  set = ContactSet();
  set.clan = clan;
  CWorldDatabase* world = GetWorldDatabase();
  if (!IsValidPtr(clan) || world == nullptr) return;
  set.AddCorpsBaseOwners();
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    set.AddPressingClan(vlib::ptr_list<daimyou*>::value(n));
  }
  set.AddOwnersOnArmyPaths();
  for (auto* n = world->kind35List.begin(); n != nullptr; n = n->next) {
    const kind35* engagement = vlib::ptr_list<kind35*>::value(n);
    if (engagement == nullptr || !engagement->IsValid() || !Engagement::HasClan(engagement, clan)) continue;
    const daimyou* other = Engagement::FirstOtherClan(engagement, clan);
    if (other == nullptr) continue;
    set.AddClan(other);
    const province* place = engagement->district;
    if (IsValidPtr(place) && static_cast<uint32_t>(place->GetIndex()) < static_cast<uint32_t>(kProvinces)) {
      SetBit(set.province_bits, place->GetIndex());
    }
  }
}
