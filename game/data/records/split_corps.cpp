#include "game/data/records/split_corps.h"

#include <algorithm>
#include <vector>

#include "game/base/object_ref.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_owner.h"
#include "game/data/records/castle_predicates.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/corps_formation.h"
#include "game/data/records/corps_headquarters.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/derived_values.h"
#include "game/data/records/family_moves.h"
#include "game/data/records/gundan.h"
#include "game/data/records/live_corps.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_transfers.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/unit_orders.h"
#include "game/data/records/world_rules.h"

namespace {

using OfficerList = vlib::ptr_list<bushou*>;

constexpr int32_t kLastSlot = 12;
constexpr int32_t kLastHistorical = 2399;
constexpr int32_t kDead = 13;
// The status rank a camp leader is raised to, unless his rank's flag byte
// has bit 1.
constexpr int32_t kLeaderRank = 5;
constexpr uint8_t kRankKeepsMerit = 2;
constexpr int32_t kMaxMerit = 65535;

struct Camp {
  int32_t side = 0;
  bushou* leader = nullptr;
  castle* base = nullptr;
  std::vector<bushou*> officers;
  std::vector<castle*> castles;
};

int32_t OwnSide(const bushou* officer, int32_t slot) { return GetHistoricalAttribute(officer, slot); }

bool ByCastleGroup(const bushou* officer) {
  const int32_t group = officer->GetIndexGroup();
  return group == 1 || group == 9;
}

bushou* OfficerAt(int32_t index) {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr && index >= 0 && index <= kLastHistorical ? world->GetBushou(index) : nullptr;
}
castle* CastleAt(int32_t index) {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr && index >= 0 && index < 350 ? world->GetCastle(index) : nullptr;
}

// A camp leader: valid, alive, not his clan's lord, of the side for the
// slot, serving a valid clan.
daimyou* LeaderClan(const bushou* officer, int32_t slot, int32_t side) {
  if (!IsValidPtr(officer) || officer->status == kDead || IsClanLord(officer)) return nullptr;
  if (OwnSide(officer, slot) != side) return nullptr;
  daimyou* clan = officer->GetClan();
  return IsValidPtr(clan) ? clan : nullptr;
}

std::vector<castle*> ClanCastles(const daimyou* clan) {
  std::vector<castle*> out;
  ForEachClanCastle(clan, [&out](castle* c) { out.push_back(c); });
  return out;
}

std::vector<bushou*> Members(const daimyou* clan) {
  std::vector<bushou*> out;
  const OfficerList& list = clan->GetCheckedMemberList();
  for (auto* n = list.begin(); n != nullptr; n = n->next) out.push_back(OfficerList::value(n));
  return out;
}

gundan* LedCorps(const bushou* officer) { return IsCorpsLeader(officer) ? officer->corps.Get() : nullptr; }

// Into the clan's main corps.
void MergeAway(gundan* corps) {
  if (IsValidPtr(corps)) MergeCorps(corps, nullptr, 0);
}

// He leaves any unit he marches with and joins the camp.
void Gather(Camp& camp, bushou* officer) {
  OfficerList taken;
  TakeOutOfUnit(taken, officer);
  camp.officers.push_back(officer);
}

void LeaveUnit(bushou* officer) {
  OfficerList taken;
  TakeOutOfUnit(taken, officer);
}

// The officer's move to the castle (his posts released, its corps
// served); a retainer the move left at his old castle is placed there
// at once, so that the camp's castle is where its leader and officers
// stand.
void MoveTo(bushou* officer, castle* target) {
  MoveToCastle(officer, target, 0);
  if (!IsValidPtr(officer) || target == nullptr || officer->status != 7) return;
  castle* here = officer->location.GetCastle();
  if (here == target || officer->location.Kind() == ObjectRefKindId::Unit) return;
  if (here != nullptr) here->RemoveFromStaffList(0, officer);
  officer->SetLocationCastle(target);
  target->AddOfficer(0, officer);
}

// The clan's castles are dealt out over the camps; a camp castle that is
// another corps leader's seat gives its corps up to the main corps (the
// home castle is noted to move instead). True when the clan keeps a castle
// of side 0.
bool DealCastles(const daimyou* clan, int32_t slot, std::vector<Camp>& camps, bool* homeMoves) {
  bool keeps = false;
  *homeMoves = false;
  for (castle* c : ClanCastles(clan)) {
    const int32_t side = GetSplitSide(c, slot);
    if (side == 0 || slot > kLastSlot) {
      keeps = true;
      continue;
    }
    Camp* camp = nullptr;
    for (Camp& k : camps) {
      if (k.side == side) camp = &k;
    }
    if (camp == nullptr) continue;
    camp->castles.push_back(c);
    if (!IsCorpsLeaderSeat(c)) continue;
    if (c == clan->home_castle) {
      *homeMoves = true;
    } else if (c->lord != camp->leader) {
      MergeAway(c->corps.Get());
    }
  }
  return keeps;
}

// The home moves to the first castle of side 0; false when there is none
// or the seat did not move.
bool MoveHomeToSideZero(daimyou* clan, int32_t slot) {
  castle* target = nullptr;
  for (castle* c : ClanCastles(clan)) {
    if (GetSplitSide(c, slot) == 0) {
      target = c;
      break;
    }
  }
  if (target == nullptr) return false;
  MoveHeadquarters(clan->home_castle, target, 0);
  return clan->home_castle == target;
}

void RaiseToLeaderRank(bushou* leader) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  const mibun* rank = world->GetMibun(GetMibunRank(leader, 0, -1));
  if (rank != nullptr && (rank->flags & kRankKeepsMerit) != 0) return;
  const mibun* target = world->GetMibun(kLeaderRank);
  if (target != nullptr && target->merit_threshold <= kMaxMerit) leader->SetMerit(target->merit_threshold);
}

// The leader comes to his base, is raised and becomes its lord.
void InstallLeader(Camp& camp) {
  bushou* leader = camp.leader;
  castle* base = camp.base;
  if (leader->GetCastle() != base) {
    LeaveUnit(leader);
    MoveTo(leader, base);
  }
  RaiseToLeaderRank(leader);
  if (base->lord != leader) {
    gundan* own = leader->corps.Get();
    if (base->corps.Get() != own) TransferToCorps(base, own, 0);
    SetBaseDeputy(base, leader);
  }
}

bool AtCastleOfSide(const bushou* officer, int32_t slot, int32_t side) {
  const castle* at = officer->GetCastle();
  return IsValidPtr(at) && GetSplitSide(at, slot) == side;
}

// Officers of another side leave the camp's castles for the clan's home;
// camp officers not at a castle of the side go to the base.
void SortOutStaff(const Camp& camp, const daimyou* clan, int32_t slot) {
  for (castle* c : camp.castles) {
    std::vector<bushou*> staff;
    for (auto* n = c->staff[0].begin(); n != nullptr; n = n->next) staff.push_back(OfficerList::value(n));
    for (bushou* o : staff) {
      if (IsValidPtr(o) && OwnSide(o, slot) != camp.side) MoveTo(o, clan->home_castle);
    }
  }
  for (bushou* o : camp.officers) {
    if (IsValidPtr(o) && !AtCastleOfSide(o, slot, camp.side)) MoveTo(o, camp.base);
  }
}

// The new corps under the camp's leader with the camp's castles and
// officers, its funds from the clan's main corps, and the clan's first
// free corps number.
gundan* BuildCampCorps(const Camp& camp, daimyou* clan) {
  gundan* main = clan->GetFirstCorps();
  const int32_t number = PickFreeCorpsNumber(clan, 1);
  const int32_t castles = static_cast<int32_t>(camp.castles.size());
  const int32_t funds = CalcCorpsFormationValue(main, castles, 0);
  CorpsFormationPlan plan;
  plan.leader = camp.leader;
  plan.castles = camp.castles;
  gundan* corps = CreateCorps(plan);
  if (!IsValidPtr(corps)) return nullptr;
  corps->corps_number = static_cast<uint8_t>(number);
  for (castle* c : camp.castles) {
    if (IsValidPtr(c) && c->corps.Get() != corps) TransferToCorps(c, corps, 0);
  }
  for (bushou* o : camp.officers) {
    if (IsValidPtr(o) && o->corps.Get() != corps) MoveToCorps(o, corps);
  }
  if (IsValidPtr(main) && main != corps && funds > 0) {
    const int32_t taken = std::min(funds, main->money);
    main->SetFunds(main->money - taken);
    corps->SetFunds(corps->money + taken);
  }
  return corps;
}

void SettleCamp(const Camp& camp, daimyou* clan, int32_t slot) {
  for (bushou* o : camp.officers) {
    if (IsValidPtr(o) && o->fief_list.empty() && o->GetCastle() != camp.base) MoveTo(o, camp.base);
  }
  PlaceHistoricalOfficers(clan->child_list, camp.leader->corps.Get(), slot, camp.side);
}

}  // namespace

int32_t GetSplitSide(const castle* target, int32_t slot) {
  if (target == nullptr || slot < 0 || slot > kLastSlot) return 0;
  return static_cast<int32_t>((target->mark_bits >> (2 * slot)) & 3u);
}

int32_t FormSplitCorps(int32_t a, int32_t b, int32_t c, int32_t e) {
  if (a < 0 || a > kLastSlot || b < 1 || b > 3) return 0;
  bushou* leader = OfficerAt(c);
  daimyou* clan = LeaderClan(leader, a, b);
  castle* base = CastleAt(e);
  if (clan == nullptr || !IsValidPtr(base) || base->GetOwnerClan() != clan || GetSplitSide(base, a) != b) return 0;
  if (ClanCastles(clan).size() < 2) return 0;

  Camp camp;
  camp.side = b;
  camp.leader = leader;
  camp.base = base;
  gundan* ownCorps = LedCorps(leader);
  const bushou* lord = clan->lord;
  const std::vector<bushou*> members = Members(clan);
  for (bushou* o : members) {
    if (!IsValidPtr(o) || o == leader || o == lord) continue;
    const bool joins = o->IsFemale() ? GetEffectiveSplitSide(o, a) == b
                                     : ByCastleGroup(o) && GetSplitSideByCastle(o, a) == b;
    if (joins) Gather(camp, o);
  }
  for (bushou* o : camp.officers) MergeAway(LedCorps(o));
  MergeAway(ownCorps);
  for (bushou* o : members) {
    if (!IsValidPtr(o) || o->IsFemale() || ByCastleGroup(o) || o == leader || o == lord) continue;
    if (OwnSide(o, a) != b) continue;
    MergeAway(LedCorps(o));
    Gather(camp, o);
  }

  std::vector<Camp> camps{camp};
  bool homeMoves = false;
  if (!DealCastles(clan, a, camps, &homeMoves)) return 0;
  Camp& only = camps.front();
  if (homeMoves && !MoveHomeToSideZero(clan, a)) return 0;
  InstallLeader(only);
  SortOutStaff(only, clan, a);

  if (gundan* led = LedCorps(leader)) {
    gundan* main = clan->GetFirstCorps();
    std::vector<castle*> held;
    for (auto* n = led->castle_list.begin(); n != nullptr; n = n->next) held.push_back(vlib::ptr_list<castle*>::value(n));
    for (castle* h : held) {
      if (GetSplitSide(h, a) != b && IsValidPtr(main) && main != led) TransferToCorps(h, main, 0);
    }
    for (castle* k : only.castles) {
      if (IsValidPtr(k) && k->corps.Get() != led) TransferToCorps(k, led, 0);
    }
  } else if (BuildCampCorps(only, clan) == nullptr) {
    return 0;
  }
  SettleCamp(only, clan, a);
  return 1;
}

int32_t FormSplitCorpsMulti(int32_t a, int32_t n, const int32_t* officers, const int32_t* castles) {
  if (a < 0 || a > kLastSlot || n < 1 || n > 3 || officers == nullptr || castles == nullptr) return 0;
  std::vector<Camp> camps(static_cast<size_t>(n));
  daimyou* clan = nullptr;
  for (int32_t i = 0; i < n; ++i) {
    Camp& camp = camps[static_cast<size_t>(i)];
    camp.side = i + 1;
    camp.leader = OfficerAt(officers[i]);
    daimyou* own = LeaderClan(camp.leader, a, camp.side);
    if (own == nullptr) return 0;
    if (i == 0) clan = own;
  }
  if (static_cast<int32_t>(ClanCastles(clan).size()) < n + 1) return 0;
  for (int32_t i = 0; i < n; ++i) {
    Camp& camp = camps[static_cast<size_t>(i)];
    camp.base = CastleAt(castles[i]);
    if (!IsValidPtr(camp.base) || camp.base->GetOwnerClan() != clan || GetSplitSide(camp.base, a) != camp.side) {
      return 0;
    }
  }

  const bushou* lord = clan->lord;
  for (bushou* o : Members(clan)) {
    if (!IsValidPtr(o) || o == lord) continue;
    const int32_t side =
        o->IsFemale() || ByCastleGroup(o) ? GetEffectiveSplitSide(o, a) : OwnSide(o, a);
    if (side < 1 || side > n || o == camps[static_cast<size_t>(side - 1)].leader) continue;
    Gather(camps[static_cast<size_t>(side - 1)], o);
  }
  for (Camp& camp : camps) MergeAway(LedCorps(camp.leader));

  bool homeMoves = false;
  if (!DealCastles(clan, a, camps, &homeMoves)) return 0;
  if (homeMoves && !MoveHomeToSideZero(clan, a)) return 0;
  for (Camp& camp : camps) InstallLeader(camp);
  for (const Camp& camp : camps) SortOutStaff(camp, clan, a);
  for (const Camp& camp : camps) {
    if (BuildCampCorps(camp, clan) == nullptr) return 0;
    SettleCamp(camp, clan, a);
  }
  return 1;
}
