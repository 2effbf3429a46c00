#include "game/data/records/officer_transfers.h"

#include <vector>

#include "game/base/object_ref.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/list_copy.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/fief_holders.h"
#include "game/data/records/gundan.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_status.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/treasure_holdings.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_rules.h"
#include "game/data/records/world_access.h"

namespace {

// The rank whose merit threshold a lord or a flagged officer starts with.
constexpr int32_t kLordMeritRank = 5;
constexpr int32_t kNotifyClanJoined = 2;
constexpr int32_t kNotifyCorpsChanged = 20;
// A unit with this state bit stays when its last member leaves.
constexpr uint32_t kUnitKeptEmpty = 1u << 6;
constexpr uint64_t kFlag30 = uint64_t{1} << 30;

bool Valid(const bushou* officer) { return officer != nullptr && officer->IsValid(); }

// The joining date: today's date and hour, with flag bit 0 cleared.
void StampJoinDate(bushou* officer) {
  officer->SetFlag0(0);
  if (const play_data* play = CurrentPlayData()) officer->SetServiceDate(play->current_date);
}

int32_t KinMeritFloor() {
  const play_data* play = CurrentPlayData();
  return play != nullptr ? play->kin_min_merit : 0;
}

bool IsKinOfLeader(const bushou* officer, const bushou* leader) {
  return leader != nullptr && (IsKin(officer, leader, 0, 0) || IsSpouseOf(officer, leader));
}

// His fiefs go back: the home district of a castle loses him as its
// deputy, any other district as its holder.
void ReturnFiefs(bushou* officer) {
  for (province* district : CopyOf(officer->fief_list)) {
    if (district == nullptr || !district->IsValid()) continue;
    castle* standing = district->castle_here;
    if (IsValidPtr(standing) && standing->province_index == district->GetIndex()) {
      SetBaseDeputy(standing, nullptr);
    } else {
      AssignHolder(district, nullptr, 0, 0, 0);
    }
  }
}

// He keeps his best treasure; the others are handed over.
void KeepBestTreasure(bushou* officer) {
  if (officer->treasures.size() <= 1) return;
  kahou* best = GetBestTreasure(officer);
  vlib::ptr_list<kahou*> others;
  for (kahou* treasure : CopyOf(officer->treasures)) {
    if (treasure != best) others.push_back(treasure);
  }
  HandOverTreasures(officer, others, nullptr, 0, 0);
}

void LeaveClan(bushou* officer, daimyou* oldClan, daimyou* newClan, gundan* corps, bool wasLord) {
  ReleaseOptions all;
  all.mode = 0;
  for (uint8_t& leave : all.leave) leave = 1;
  ReleasePosts(officer, all);
  EndDiplomaticPosting(officer, 2);
  EndKind19Of(officer);
  oldClan->member_list.remove(officer);
  officer->SetCorps(corps);
  if (HasFiefs(officer)) ReturnFiefs(officer);
  StampJoinDate(officer);
  KeepBestTreasure(officer);
  officer->SetRankValue(0);
  RecheckRank(officer, wasLord ? 1 : 0);
  RefreshTribe(officer, 1);
  if (newClan != nullptr && newClan->lord != officer) {
    OnChanged(officer, kNotifyClanJoined, (officer->flags & kFlag30) == 0 ? 1 : 0, 0);
  }
  officer->status_date = GameDate(0, 1, 1, 0);
  officer->SetFlagBits20to23(0);
  officer->SetFlag30(0);
}

}  // namespace

bool IsSpouseOf(const bushou* officer, const bushou* other) {
  if (officer == nullptr || other == nullptr) return false;
  if (officer->spouse == other) return true;
  for (const bushou* concubine : officer->concubines) {
    if (concubine == other) return true;
  }
  return false;
}

void MoveToCorps(bushou* officer, gundan* corps) {
  if (!Valid(officer)) return;
  const bool wasLord = IsClanLord(officer);
  gundan* oldCorps = officer->corps.Get();
  daimyou* oldClan = oldCorps != nullptr ? oldCorps->clan : nullptr;
  daimyou* newClan = corps != nullptr ? corps->clan : nullptr;
  const bool corpsChanges = oldCorps != corps;
  if (corpsChanges) OnCorpsChange(officer, oldClan, newClan, 0, 1, 0);
  // The new clan's member list is a cache of its officers: read anew.
  if (newClan != nullptr && newClan != oldClan) newClan->members_dirty = 1;
  if (IsValidPtr(oldClan)) {
    if (oldClan == newClan) {
      officer->SetCorps(corps);
    } else {
      LeaveClan(officer, oldClan, newClan, corps, wasLord);
    }
    if (corpsChanges) {
      RefreshAssignments(officer, 0, 1);
      RefreshClanLinks(officer);
    }
  } else {
    officer->SetCorps(corps);
    const int32_t threshold = GetMibunThreshold(kLordMeritRank);
    if ((IsClanLord(officer) || (officer->flags & 1u) != 0)) {
      if (officer->merit < threshold) officer->SetMerit(threshold);
    } else if (newClan != nullptr && IsKinOfLeader(officer, newClan->lord)) {
      const int32_t floor = KinMeritFloor();
      if (officer->merit < floor) officer->SetMerit(floor);
    }
    StampJoinDate(officer);
    officer->SetRankValue(0);
    officer->SetFlag30(0);
    RefreshTribe(officer, 1);
  }
  OnChanged(officer, kNotifyCorpsChanged, 0, 0);
  if (corpsChanges) WorldScreens().HudRefreshOfficer(officer);
}

void JoinCorps(bushou* officer, gundan* corps, castle* at, int32_t keepStatus) {
  if (officer == nullptr || corps == nullptr || IsDistrictHead(officer)) return;
  gundan* current = officer->corps.Get();
  int32_t status = officer->status;
  if (keepStatus == 0 && (current == nullptr || current->clan != corps->clan || status == kStatusChild)) {
    status = kStatusRetainer;
  }
  const ObjectRef before = officer->location;
  ObjectRef place;
  if (at != nullptr) place.SetCastle(at);
  SetStatus(officer, status, &place);
  if (corps != nullptr && corps != officer->corps.Get()) MoveToCorps(officer, corps);
  if (before.Kind() == ObjectRefKindId::Unit) {
    unit* left = before.GetUnit();
    if (IsValidUnit(left) && (left->state_flags & kUnitKeptEmpty) == 0 && left->officers.empty()) CloseEmptyUnit(left);
  }
}

void MoveToCorps(bushou* officer, gundan* corps, castle* place, int32_t flag) { JoinCorps(officer, corps, place, flag); }

void MoveToCastle(bushou* officer, castle* target) {
  if (!Valid(officer) || target == nullptr) return;
  int32_t list = -1;
  if (officer->status == kStatusRetainer) list = 0;
  if (officer->status == kStatusRonin) list = 1;
  if (list < 0) return;
  officer->SetLocationCastle(target);
  target->AddOfficer(list, officer);
  MoveToCorps(officer, target->corps.Get());
}

void LeaveDuty(bushou* officer, ninmu* duty) {
  if (officer == nullptr || duty == nullptr) return;
  castle* here = officer->GetCastle();
  if (duty->IsSubtype(4) && here != nullptr) {
    if (officer->status == kStatusRetainer) here->RemoveFromStaffList(0, officer);
    if (officer->status == kStatusRonin) here->RemoveFromStaffList(1, officer);
    officer->location.Clear();
  }
  officer->SetLocationOrPost(duty);
}

void SetOffice(bushou* officer, int32_t applyFloor) {
  if (!Valid(officer)) return;
  StampJoinDate(officer);
  RefreshRankClass(officer, 0);
  RefreshTribe(officer, 1);
  if (applyFloor == 0) return;
  daimyou* clan = officer->GetClan();
  const bushou* leader = clan != nullptr ? clan->lord : nullptr;
  if (IsKinOfLeader(officer, leader)) {
    const int32_t floor = KinMeritFloor();
    if (officer->merit < floor) officer->SetMerit(floor);
    return;
  }
  if (clan != nullptr) officer->SetMerit(0);
}

void SetLocation(bushou* officer, daimyou* place) {
  if (officer == nullptr) return;
  ObjectRef where;
  if (place != nullptr) {
    where.SetClan(place);
    SetStatus(officer, kStatusHime, &where);
    officer->location.SetCastle(nullptr);
  } else if ((officer->flags2 & 1u) != 0 || officer->GetIndexGroup() == 7) {
    SetStatus(officer, kStatusHime, nullptr);
    officer->location.SetCastle(nullptr);
  } else {
    where.SetCastle(officer->GetCastle());
    SetStatus(officer, kStatusRonin, &where);
  }
}

void AssignByRef(bushou* officer, const ObjectRef* ref) {
  if (officer == nullptr || ref == nullptr) return;
  switch (ref->Kind()) {
    case ObjectRefKindId::Castle:
      officer->SetLocationCastle(ref->GetCastle());
      break;
    case ObjectRefKindId::Unit:
      officer->SetLocationUnit(ref->GetUnit());
      break;
    case ObjectRefKindId::Duty:
      officer->SetLocationOrPost(ref->GetDuty());
      break;
    default:
      return;
  }
  gundan* corps = ref->GetCorps();
  if (corps != nullptr && corps != officer->corps.Get()) MoveToCorps(officer, corps);
}

ObjectRef* GetDutyHolder(bushou* officer) { return officer != nullptr ? &officer->duty : nullptr; }

void RemoveFromDuty(bushou* officer, ninmu* duty) {
  if (officer == nullptr || duty == nullptr) return;
  duty->members.remove(officer);
  officer->LeaveDuty();
  if (officer->location.Kind() == ObjectRefKindId::Duty && officer->location.GetDuty() == duty) officer->location.Clear();
}

namespace duty_members {

void DisbandMembers(ninmu* duty) {
  if (duty == nullptr) return;
  if (!duty->Continues()) {
    for (bushou* member : CopyOf(duty->members)) LeaveDuty(member, duty);
  }
  if (duty->NotifiesCastleOnEnd()) {
    if (castle* home = duty->GetCastle()) home->AddDuty(duty);
  }
}

void Dissolve(ninmu* duty) {
  if (duty == nullptr) return;
  castle* home = duty->GetCastle();
  for (bushou* member : CopyOf(duty->members)) {
    if (home != nullptr && !home->staff[0].contains(member)) MoveToCastle(member, home);
    RemoveFromDuty(member, duty);
  }
  if (duty->members.empty()) WorldRules().EndDuty(duty, duty->GetSubtype(), 1, 0, 0);
}

void AdoptMembers(const vlib::ptr_list<bushou*>& members, ninmu* duty, int32_t subtype) {
  if (duty == nullptr) return;
  for (bushou* officer : CopyOf(members)) {
    if (officer == nullptr) continue;
    ninmu* current = officer->location.Kind() == ObjectRefKindId::Duty ? officer->location.GetDuty() : officer->duty.GetDuty();
    if (current != nullptr && (subtype == -1 || current->GetSubtype() == subtype)) RemoveFromDuty(officer, current);
    if (GetAwaited(duty) == officer) StopAwaiting(duty);
    officer->SetLocationOrPost(duty);
    duty->AddMember(officer);
    MoveToCorps(officer, duty->GetCorps());
  }
  if (castle* home = duty->GetCastle()) home->AddDuty(duty);
}

void AdoptMembersOf(ninmu* source, ninmu* duty, int32_t subtype) {
  if (source == nullptr) return;
  vlib::ptr_list<bushou*> copy;
  for (bushou* member : CopyOf(source->members)) copy.push_back(member);
  AdoptMembers(copy, duty, subtype);
}

void Release(ninmu* duty) {
  if (duty == nullptr) return;
  if (duty->NotifiesCastleOnEnd()) {
    if (castle* home = duty->GetCastle()) home->RemoveDuty(duty);
  }
  if (ninmu_pool* pool = GetNinmuPool()) pool->Free(duty);
}

// The pool always hands out its lowest free slot, so its free slots are
// in order already.
void ReleaseAndCompact(ninmu* duty) { Release(duty); }

}  // namespace duty_members
