#include "game/data/records/officer_regroup.h"

#include <vector>

#include "game/base/object_ref.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/list_copy.h"
#include "game/data/records/gundan.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_transfers.h"
#include "game/data/records/province.h"
#include "game/data/records/record_services.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/unit.h"

namespace {

constexpr int32_t kHeadOfficerGroup = 6;
// Officers of this index group stay where they are.
constexpr int32_t kFixedGroup = 2;
constexpr int32_t kTravelDuty = 0;

// Officers going from one place to one castle.
struct Group {
  ObjectRef from;
  castle* to = nullptr;
  std::vector<bushou*> members;
};

// The officer taken out of the unit's member list.
void LeaveUnit(unit* army, bushou* officer) {
  if (IsValidUnit(army)) army->officers.remove(officer);
}

ninmu* LiveTravelDuty(const ObjectRef& ref) {
  if (ref.Kind() != ObjectRefKindId::Duty) return nullptr;
  ninmu* duty = ref.GetDuty();
  return IsValidPtr(duty) && duty->GetSubtype() == kTravelDuty ? duty : nullptr;
}

void Join(std::vector<Group>& groups, const ObjectRef& from, castle* to, bushou* officer) {
  for (Group& g : groups) {
    if (g.to == to && g.from == from) {
      g.members.push_back(officer);
      return;
    }
  }
  groups.push_back(Group{from, to, {officer}});
}

// Sorts one officer: he stays, is placed at once, or joins a group.
void Sort(std::vector<Group>& groups, bushou* officer, castle* destination, int32_t placeNow) {
  const ObjectRef from = officer->location;
  if (IsTribeMember(officer)) {
    if (from.Kind() == ObjectRefKindId::Unit) LeaveUnit(from.GetUnit(), officer);
    RemoveTribeMember(officer);
    return;
  }
  const int32_t group = officer->GetIndexGroup();
  if (group == kHeadOfficerGroup) {
    CWorldDatabase* world = GetWorldDatabase();
    province* own = world != nullptr ? world->GetProvince(officer->GetIndex() - bushou::kHeadOfficerFirst) : nullptr;
    if (IsValidPtr(own)) LeaveUnit(own->assigned_unit, officer);
    return;
  }
  if (group == kFixedGroup || destination == nullptr) return;
  switch (from.Kind()) {
    case ObjectRefKindId::Castle: {
      castle* here = from.GetCastle();
      if (here == destination) return;
      if (here != nullptr) here->RemoveFromStaffList(0, officer);
      Join(groups, from, destination, officer);
      return;
    }
    case ObjectRefKindId::Unit:
      LeaveUnit(from.GetUnit(), officer);
      Join(groups, from, destination, officer);
      return;
    default:
      break;
  }
  if (ninmu* duty = LiveTravelDuty(from)) {
    if (duty->GetCastle() == destination && placeNow == 0) return;
    Join(groups, from, destination, officer);
    return;
  }
  MoveToCastle(officer, destination);
}

void PlaceGroup(const Group& g) {
  ninmu* duty = LiveTravelDuty(g.from);
  for (bushou* officer : g.members) {
    if (duty != nullptr && IsValidPtr(duty)) {
      RemoveFromDuty(officer, duty);
      if (duty->members.empty()) duty_members::Release(duty);
    }
    MoveToCastle(officer, g.to);
  }
}

bool AllMembersIn(const ninmu* duty, const Group& g) {
  for (auto* n = duty->members.begin(); n != nullptr; n = n->next) {
    const bushou* member = vlib::ptr_list<bushou*>::value(n);
    bool found = false;
    for (const bushou* o : g.members) found = found || o == member;
    if (!found) return false;
  }
  return true;
}

MapCell PositionOf(const bushou* officer) {
  int32_t point[2] = {-1, -1};
  GetLocationPoint(officer, point);
  return MapCell{point[0], point[1]};
}

void SendGroup(const Group& g) {
  bushou* leader = g.members.front();
  ninmu* from = LiveTravelDuty(g.from);
  if (from != nullptr && AllMembersIn(from, g)) {
    // The party already travelling together goes on to the new castle.
    if (castle* old = from->GetCastle()) old->RemoveDuty(from);
    auto* travel = static_cast<ninmu_travel*>(from);
    const MapCell here = PositionOf(leader);
    travel->targets.clear();
    travel->Init(here, g.to);
    travel->UpdateDestination();
    g.to->AddDuty(travel);
    return;
  }
  ninmu_pool* pool = GetNinmuPool();
  auto* travel = pool != nullptr ? static_cast<ninmu_travel*>(pool->Allocate(kTravelDuty, -1)) : nullptr;
  if (travel == nullptr) {
    // No duty free: they arrive at once rather than stay nowhere.
    PlaceGroup(g);
    return;
  }
  travel->Init(PositionOf(leader), g.to);
  travel->UpdateDestination();
  vlib::ptr_list<bushou*> members;
  for (bushou* officer : g.members) members.push_back(officer);
  duty_members::AdoptMembers(members, travel, kTravelDuty);
  if (g.from.Kind() == ObjectRefKindId::Unit && travel->IsNearDestination()) duty_members::Dissolve(travel);
}

castle* DestinationOf(const bushou* officer, int32_t mode) {
  return mode == 0 ? GetHomeCastle(officer) : officer->GetCastle();
}

void Regroup(const vlib::ptr_list<bushou*>& officers, castle* fixed, int32_t mode, int32_t placeNow) {
  std::vector<Group> groups;
  for (bushou* officer : CopyOf(officers)) {
    if (!IsValidPtr(officer) || officer->status != kStatusRetainer) continue;
    Sort(groups, officer, fixed != nullptr ? fixed : DestinationOf(officer, mode), placeNow);
  }
  for (const Group& g : groups) {
    if (g.members.empty()) continue;
    if (placeNow == 1) {
      PlaceGroup(g);
    } else {
      SendGroup(g);
    }
  }
}

}  // namespace

castle* GetHomeCastle(const bushou* officer) {
  if (officer == nullptr || IsTribeMember(officer)) return nullptr;
  if (officer->GetIndexGroup() == kHeadOfficerGroup || IsClanLord(officer)) return officer->GetCastle();
  // Anyone else belongs to his corps' seat: the castle of its leader.
  const gundan* corps = officer->corps.Get();
  const bushou* leader = corps != nullptr ? corps->leader : nullptr;
  castle* seat = leader != nullptr && leader != officer ? leader->GetCastle() : nullptr;
  return seat != nullptr ? seat : officer->GetCastle();
}

void RegroupOfficers(const vlib::ptr_list<bushou*>& officers, int32_t destinationMode, int32_t placeNow) {
  if (destinationMode < 0 || destinationMode > 1 || officers.empty()) return;
  Regroup(officers, nullptr, destinationMode, placeNow);
}

void RegroupOfficer(bushou* officer, int32_t destinationMode, int32_t placeNow) {
  vlib::ptr_list<bushou*> one;
  one.push_back(officer);
  RegroupOfficers(one, destinationMode, placeNow);
}

void RegroupOfficersToCastle(vlib::ptr_list<bushou*>& officers, castle* destination, int32_t flag) {
  if (officers.empty()) return;
  Regroup(officers, destination, 0, flag);
}
