#include "game/data/records/corps_reorganisation.h"

#include <algorithm>
#include <map>
#include <vector>

#include "game/data/database/clan_officer_iterator.h"
#include "game/data/database/rebuild_passes.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle_owner.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/record_services.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/data/records/unit_orders.h"
#include "game/data/records/world_rules.h"
#include "game/data/records/officer_affiliation.h"

namespace {

constexpr int32_t kChangeCorpsMember = 20;
constexpr int32_t kChangeNewLeader = 17;
constexpr int32_t kUnitGoHome = 4;

std::vector<bushou*> OfficersOf(const gundan* corps) {
  std::vector<bushou*> out;
  ForEachClanOfficer(corps->clan, [&](bushou* officer) {
    if (officer->corps.Get() == corps) out.push_back(officer);
  });
  return out;
}

unit* UnitOf(const bushou* officer) {
  if (officer->location.Kind() != ObjectRefKindId::Unit) return nullptr;
  unit* u = officer->location.GetUnit();
  return IsValidUnit(u) ? u : nullptr;
}

int64_t Distance2(const castle* a, const castle* b) {
  const int64_t dx = static_cast<int64_t>(a->map_location.x) - b->map_location.x;
  const int64_t dy = static_cast<int64_t>(a->map_location.y) - b->map_location.y;
  return dx * dx + dy * dy;
}

// The leader moves to the base castle with the staff who follow him and
// the members of his old castle's duties.
void MoveLeaderToBase(ReorganisationOrder& order) {
  bushou* leader = order.leader;
  castle* base = order.base_castle;
  castle* former = leader->GetCastle();
  if (!IsValidCastle(base) || base == former) return;
  if (unit* u = UnitOf(leader)) SetUnitOrder(u, kUnitGoHome, 0);
  MoveToCastle(leader, base, 0);
  SetBaseDeputy(base, leader);
  if (former == nullptr) return;
  std::vector<bushou*> followers;
  for (auto* n = former->staff[0].begin(); n != nullptr; n = n->next) {
    bushou* officer = vlib::ptr_list<bushou*>::value(n);
    if (officer != leader && order.members.contains(officer)) followers.push_back(officer);
  }
  for (const auto* duties : {&former->duties1, &former->duties2}) {
    for (const WeakRef<ninmu>& ref : *duties) {
      const ninmu* duty = ref.Get();
      if (duty == nullptr) continue;
      for (auto* n = duty->members.begin(); n != nullptr; n = n->next) {
        bushou* member = vlib::ptr_list<bushou*>::value(n);
        if (std::find(followers.begin(), followers.end(), member) == followers.end()) followers.push_back(member);
      }
    }
  }
  if (!followers.empty()) MoveOfficersToCastle(followers, base, 0);
  if (order.castles.contains(base)) {
    order.castles.remove(base);
    order.castles.push_front(base);
  }
}

}  // namespace

void SetLeader(gundan* corps, bushou* officer) {
  if (!IsValidPtr(corps) || !IsValidPtr(officer)) return;
  corps->leader = officer;
  RefreshCorps(corps);
  castle* seat = officer->GetCastle();
  if (IsValidCastle(seat)) SetBaseDeputy(seat, officer);
  for (bushou* member : OfficersOf(corps)) {
    if (IsValidPtr(member)) OnChanged(member, kChangeCorpsMember, 0, 0);
  }
  OnChanged(officer, kChangeNewLeader, 0, 0);
}

void ApplyReorganisation(ReorganisationOrder& order) {
  gundan* corps = order.corps;
  bushou* leader = order.leader;
  if (!IsValidPtr(corps) || order.castles.empty() || !IsValidPtr(leader)) return;
  daimyou* clan = corps->clan;
  castle* home = GetLordCastle(clan);
  gundan* first = clan != nullptr ? clan->GetFirstCorps() : nullptr;
  if (!IsValidCastle(home) || !IsValidPtr(first)) return;

  // 1. The leader to his base castle.
  MoveLeaderToBase(order);

  // 2. Corps that lose every castle to the order are dissolved.
  std::map<gundan*, bool> affected;  // corps -> dissolved
  for (auto* n = order.castles.begin(); n != nullptr; n = n->next) {
    gundan* holder = vlib::ptr_list<castle*>::value(n)->corps.Get();
    if (holder == nullptr || holder == corps || holder == first || affected.count(holder) != 0) continue;
    bool takesAll = true;
    for (auto* m = holder->castle_list.begin(); m != nullptr && takesAll; m = m->next) {
      takesAll = order.castles.contains(m->value);
    }
    affected[holder] = takesAll;
  }

  // 3. Castles changing hands; the staff of other corps follow their
  // corps or are set aside to return to it.
  std::vector<std::pair<bushou*, gundan*>> setAside;
  for (auto* n = order.castles.begin(); n != nullptr; n = n->next) {
    castle* c = vlib::ptr_list<castle*>::value(n);
    if (c->corps.Get() == corps) continue;
    c->previous_corps = -1;
    std::vector<bushou*> staff;
    for (auto* m = c->staff[0].begin(); m != nullptr; m = m->next) staff.push_back(vlib::ptr_list<bushou*>::value(m));
    for (bushou* officer : staff) {
      if (officer == leader || order.members.contains(officer)) continue;
      gundan* own = officer->corps.Get();
      if (own != nullptr && own != corps && own != first) {
        if (affected[own]) {
          MoveToCastle(officer, home, 0);
        } else {
          setAside.emplace_back(officer, own);
          if (c->previous_corps == -1) c->previous_corps = static_cast<int16_t>(own->GetIndex());
        }
      } else {
        MoveToCastle(officer, home, 0);
      }
    }
    ChangeOwner(c, corps, 1, 0, 1, 0, 0);
  }

  // 4. A leader outside the castles goes to the nearest of them.
  castle* seat = leader->GetCastle();
  if (seat == nullptr || !order.castles.contains(seat)) {
    castle* nearest = nullptr;
    for (auto* n = order.castles.begin(); n != nullptr; n = n->next) {
      castle* c = vlib::ptr_list<castle*>::value(n);
      if (seat == nullptr) {
        nearest = c;
        break;
      }
      if (nearest == nullptr || Distance2(c, seat) < Distance2(nearest, seat)) nearest = c;
    }
    unit* u = UnitOf(leader);
    if (u != nullptr && u->officers.begin() != nullptr && u->officers.begin()->value == leader) {
      SetUnitHomeCastle(u, nearest);
    } else {
      LeaveUnit(leader, 0, 0);
      PlaceAtCastle(leader, leader->status, nearest);
    }
  }

  // 5-7. The leader, the castles given up, the kept officers.
  if (leader != corps->leader) SetLeader(corps, leader);
  std::vector<castle*> givenUp;
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    castle* c = vlib::ptr_list<castle*>::value(n);
    if (!order.castles.contains(c)) givenUp.push_back(c);
  }
  for (castle* c : givenUp) ChangeOwner(c, first, 1, 0, 1, 0, 0);
  for (auto* n = order.members.begin(); n != nullptr; n = n->next) {
    TransferToCorps(vlib::ptr_list<bushou*>::value(n), corps, order.base_castle);
  }

  // 8. The set-aside officers return to their corps' leader, else home.
  for (const auto& [officer, previous] : setAside) {
    castle* back = IsValidPtr(previous) && IsValidPtr(previous->leader) ? previous->leader->GetCastle() : nullptr;
    if (IsValidCastle(back)) {
      TransferToCorps(officer, previous, back);
    } else {
      TransferToCorps(officer, first, home);
    }
  }
  for (auto* n = order.castles.begin(); n != nullptr; n = n->next) vlib::ptr_list<castle*>::value(n)->previous_corps = -1;

  // 9. Officers of the corps it does not keep go to the first corps.
  for (bushou* officer : OfficersOf(corps)) {
    if (IsValidPtr(officer) && officer != leader && !order.members.contains(officer)) {
      TransferToCorps(officer, first, home);
    }
  }

  // 10. The money between the corps and the first corps.
  if (corps != first) {
    const int64_t total = static_cast<int64_t>(first->money) + corps->money;
    const int64_t kept = std::clamp<int64_t>(order.money, 0, total);
    corps->money = static_cast<int32_t>(std::min<int64_t>(kept, gundan::kMoneyCap));
    first->money = static_cast<int32_t>(std::min<int64_t>(total - kept, gundan::kMoneyCap));
  }

  // 11. Its extra value and purpose.
  CorpsExtraValue(*corps) = order.extra;
  int32_t mode = order.purpose_mode;
  vlib::ptr_list<castle*>& list = CorpsPurposeList(*corps);
  gundan*& target = CorpsPurposeTarget(*corps);
  if (mode == 1) {
    list.clear();
    target = nullptr;
    if (order.purpose_list.empty()) {
      mode = 0;
    } else {
      for (auto* n = order.purpose_list.begin(); n != nullptr; n = n->next) list.push_back(n->value);
    }
  } else if (mode == 2) {
    list.clear();
    target = order.purpose_target;
    if (!IsValidPtr(target)) {
      target = nullptr;
      mode = 0;
    }
  } else {
    list.clear();
    target = nullptr;
    mode = 0;
  }
  CorpsPurposeMode(*corps) = static_cast<uint8_t>(mode);

  // 12. Order mode and number.
  if (order.order_mode >= 0 && order.order_mode <= 2) SetCorpsOrderMode(*corps, order.order_mode);
  if (order.corps_number >= 0 && order.corps_number <= 29) corps->corps_number = static_cast<uint8_t>(order.corps_number);

  // 13. The clan's corps bookkeeping.
  RefreshClanCorps(clan);
}
