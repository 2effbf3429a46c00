#include "game/data/records/officer_status.h"

#include <vector>

#include "game/base/object_ref.h"
#include "game/base/random.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/province.h"
#include "game/data/records/record_services.h"
#include "game/data/records/officer_affiliation.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/unit.h"
#include "game/system/game_options.h"

namespace {

// The castle a ronin goes to when nothing better is found.
constexpr int32_t kFallbackCastle = 39;

bool Valid(const bushou* officer) { return officer != nullptr && officer->IsValid(); }

// Option 71 lets a hime serve: she keeps her place in the hime list.
bool HimeMayServe() { return SystemData::GetInstance().GetOption71() != 0; }

castle* CastleOf(const ObjectRef* location) { return location != nullptr ? location->GetCastle() : nullptr; }

daimyou* ClanOf(const ObjectRef* location) { return location != nullptr ? location->GetClan() : nullptr; }

void ClearRetired(bushou* officer) { officer->flags &= ~officer_flags::kRetired; }

void Remove(vlib::ptr_list<bushou*>& list, bushou* officer) { list.remove(officer); }

// The castle list of the location when it names a castle (kind 2).
castle* LocationCastle(const ObjectRef& location) {
  return location.Kind() == ObjectRefKindId::Castle ? location.GetCastle() : nullptr;
}

void Register(bushou* officer) {
  if (CWorldDatabase* world = GetWorldDatabase()) world->RegisterOfficer(officer);
}

}  // namespace

castle* FindRoninCastle(const bushou* officer, const ObjectRef* location) {
  castle* found = CastleOf(location);
  if (IsValidPtr(found)) return found;
  const kuni* home = officer != nullptr ? officer->home_kuni : nullptr;
  if (IsValidPtr(home) && !home->castles.empty()) {
    const int32_t count = static_cast<int32_t>(home->castles.size());
    int32_t k = RandomFromKeys(count, 1, officer->GetIndex(), 0, 0, 0);
    for (auto* n = home->castles.begin(); n != nullptr; n = n->next, --k) {
      if (k == 0) return vlib::ptr_list<castle*>::value(n);
    }
  }
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return nullptr;
  castle* fallback = world->GetCastle(kFallbackCastle);
  if (IsValidPtr(fallback)) return fallback;
  for (auto* n = world->castleList.begin(); n != nullptr; n = n->next) {
    castle* c = vlib::ptr_list<castle*>::value(n);
    if (IsValidPtr(c)) return c;
  }
  return nullptr;
}

void JoinClanAsChild(bushou* officer, daimyou* clan) {
  if (clan == nullptr) {
    officer->SetCorps(nullptr);
    return;
  }
  officer->SetCorps(clan->GetFirstCorps());
  clan->child_list.push_back(officer);
}

void Place(bushou* officer, const ObjectRef* location, const ObjectRef&) {
  if (location == nullptr) return;
  switch (location->Kind()) {
    case ObjectRefKindId::Castle:
      if (castle* c = location->GetCastle()) {
        if (officer->status == kStatusRetainer) c->AddOfficer(0, officer);
        if (officer->status == kStatusRonin) c->AddOfficer(1, officer);
      }
      break;
    case ObjectRefKindId::Unit:
      if (unit* u = location->GetUnit()) u->AddOfficer(officer);
      break;
    case ObjectRefKindId::Duty:
      if (ninmu* d = location->GetDuty()) d->AddMember(officer);
      break;
    case ObjectRefKindId::Clan: {
      const bool joins = officer->status == kStatusHime || (HimeMayServe() && officer->status == kStatusRetainer);
      daimyou* clan = location->GetClan();
      if (joins && clan != nullptr) clan->hime_list.push_back(officer);
      break;
    }
    default:
      break;
  }
}

void LeaveChildStatus(bushou* officer, int32_t new_status, const ObjectRef* location, const ObjectRef& old_location) {
  if (daimyou* clan = officer->GetClan()) Remove(clan->child_list, officer);
  officer->status = static_cast<uint8_t>(new_status);
  Place(officer, location, old_location);
  switch (new_status) {
    case kStatusRonin:
      MoveToCastle(officer, FindRoninCastle(officer, location), 0);
      officer->SetCorps(nullptr);
      break;
    case kStatusHime:
      if (location != nullptr) officer->SetCorps(location->GetCorps());
      break;
    case kStatusRetainer:
      MoveTo(officer, location);
      break;
    case kStatusDead:
      MoveToCastle(officer, nullptr, 0);
      return;
    default:
      return;
  }
  Register(officer);
}

void LeaveHimeStatus(bushou* officer, int32_t new_status, const ObjectRef* location, const ObjectRef& old_location) {
  if (officer->spouse == nullptr && (!HimeMayServe() || new_status != kStatusRetainer)) {
    daimyou* clan = officer->GetClan();
    if (clan == nullptr) clan = old_location.GetClan();
    if (clan != nullptr) Remove(clan->hime_list, officer);
  }
  officer->status = static_cast<uint8_t>(new_status);
  Place(officer, location, old_location);
  switch (new_status) {
    case kStatusChild:
      officer->status = kStatusChild;
      JoinClanAsChild(officer, ClanOf(location));
      return;
    case kStatusRonin:
      if (location != nullptr) MoveToCastle(officer, CastleOf(location), 0);
      ClearRetired(officer);
      break;
    case kStatusRetainer:
      MoveTo(officer, location);
      break;
    case kStatusDead:
      MoveToCastle(officer, nullptr, 0);
      return;
    default:
      return;
  }
  Register(officer);
}

void LeaveRetainerStatus(bushou* officer, int32_t new_status, const ObjectRef* location, const ObjectRef&) {
  const ObjectRef current = officer->location;
  castle* here = LocationCastle(current);
  if (new_status == kStatusRetainer && here == nullptr) {
    ReleaseOptions unitAndDuty;
    unitAndDuty.mode = 2;
    unitAndDuty.leave[0] = unitAndDuty.leave[1] = 1;
    ReleasePosts(officer, unitAndDuty);
  }
  if (!(new_status == kStatusRetainer && location == nullptr) && here != nullptr) {
    here->RemoveFromStaffList(0, officer);
  }
  officer->status = static_cast<uint8_t>(new_status);
  Place(officer, location, current);
  castle* former = officer->GetCastle();
  switch (new_status) {
    case kStatusDead:
      MoveToCastle(officer, nullptr, 0);
      break;
    case kStatusRetainer:
      MoveTo(officer, location);
      // A move within the castle keeps his districts.
      if (location != nullptr && location->GetCastle() == former) return;
      break;
    case kStatusRonin:
      if (location != nullptr) MoveToCastle(officer, CastleOf(location), 0);
      officer->corps.Clear();
      officer->PostLoad();
      ClearRetired(officer);
      break;
    default:
      break;
  }
  if (IsValidPtr(former)) {
    for (auto* n = former->area_provinces.begin(); n != nullptr; n = n->next) {
      province* district = vlib::ptr_list<province*>::value(n);
      if (district != nullptr && district->left_behind == officer) district->left_behind = nullptr;
    }
    officer->assigned_province = nullptr;
  }
}

void SetStatus(bushou* officer, int32_t new_status, const ObjectRef* location) {
  if (!Valid(officer)) return;
  // Officers never go into a unit or a duty this way.
  if (location != nullptr &&
      (location->Kind() == ObjectRefKindId::Unit || location->Kind() == ObjectRefKindId::Duty)) {
    return;
  }
  const int32_t old = officer->status;
  if (new_status == old && location != nullptr && *location == officer->location) return;
  if (new_status == kStatusRonin || new_status == kStatusHime || new_status == kStatusRetainer) {
    StopActionsOf(officer);
    officer->status_date = GameDate(0, 1, 1, 0);
  }
  const ObjectRef old_location = officer->location;

  // Leaving the old status.
  const int32_t mode = new_status == kStatusRonin || new_status == kStatusRetainer ? 2 : new_status == kStatusDead ? 1 : 0;
  auto leaveService = [&] {
    WithdrawEnvoy(officer, 0, 0);
    DropCourtRole(officer);
    DissolveHostageExchange(officer, mode);
  };
  daimyou* oldClan = old_location.GetClan();
  const int32_t group = officer->GetIndexGroup();
  const bool servingWoman = (group == 0 && IsFemale(officer)) || group == 7;
  if (HimeMayServe() && oldClan != nullptr && servingWoman) {
    if (old == kStatusRetainer) {
      if (officer->spouse != nullptr || (new_status != kStatusHime && new_status != kStatusRetainer)) {
        Remove(oldClan->hime_list, officer);
      }
      if (new_status != kStatusRetainer) leaveService();
    } else if (old == kStatusHime && new_status != old) {
      DissolveHostageExchange(officer, mode);
    }
  } else if (old == kStatusRetainer && new_status != kStatusRetainer) {
    leaveService();
  } else if (old == kStatusHime && new_status != kStatusHime) {
    DissolveHostageExchange(officer, mode);
  }

  switch (old) {
    case kStatusUnborn:
      // An unborn officer can only be born.
      if (new_status == kStatusChild) {
        officer->status = kStatusChild;
        JoinClanAsChild(officer, ClanOf(location));
      }
      break;
    case kStatusChild:
      LeaveChildStatus(officer, new_status, location, old_location);
      break;
    case kStatusRonin:
      if (castle* c = LocationCastle(old_location)) c->RemoveFromStaffList(1, officer);
      if (new_status == kStatusRonin && location != nullptr) {
        officer->status = kStatusRonin;
        ClearRetired(officer);
        Place(officer, location, old_location);
        MoveToCastle(officer, LocationCastle(*location), 0);
      } else if (new_status == kStatusRetainer) {
        ReleaseOptions all;
        all.mode = 2;
        std::fill(std::begin(all.leave), std::end(all.leave), uint8_t{1});
        ReleasePosts(officer, all);
        officer->status = kStatusRetainer;
        ClearRetired(officer);
        Place(officer, location, old_location);
        MoveTo(officer, location);
      } else if (new_status == kStatusDead) {
        officer->status = kStatusDead;
        MoveToCastle(officer, nullptr, 0);
      }
      break;
    case kStatusHime:
      LeaveHimeStatus(officer, new_status, location, old_location);
      break;
    case kStatusRetainer:
      LeaveRetainerStatus(officer, new_status, location, old_location);
      break;
    default:
      break;
  }
  DropProposals(officer);
}

void MoveOfficersTo(const vlib::ptr_list<bushou*>& officers, const ObjectRef& target) {
  std::vector<bushou*> copy;
  for (auto* n = officers.begin(); n != nullptr; n = n->next) copy.push_back(vlib::ptr_list<bushou*>::value(n));
  // Plain officers first, then the corps leaders, then the clan lords.
  auto rank = [](const bushou* o) { return IsClanLord(o) ? 2 : IsCorpsLeader(o) ? 1 : 0; };
  for (int32_t pass = 0; pass < 3; ++pass) {
    for (bushou* officer : copy) {
      if (!Valid(officer) || (officer->status != kStatusRonin && officer->status != kStatusRetainer)) continue;
      if (rank(officer) != pass) continue;
      const ObjectRef former = officer->location;
      SetStatus(officer, officer->status, &target);
      RefreshLocation(former);
    }
  }
}
