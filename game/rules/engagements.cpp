#include "game/rules/engagements.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/unit_membership.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/unit.h"
#include "game/rules/engagement_clash.h"
#include "game/rules/engagement_services.h"
#include "game/rules/record_accessors.h"
#include "game/rules/record_validity.h"
#include "game/rules/road_geometry.h"
#include "game/rules/strategy_rules.h"
#include "game/rules/trait_effects.h"
#include "game/rules/unit_castle_rules.h"
#include "game/rules/unit_movement.h"
#include "game/rules/unit_orders_run.h"
#include "game/rules/unit_place_queries.h"
#include "game/rules/unit_position.h"
#include "game/rules/unit_set_rules.h"

namespace {

constexpr int32_t kReachParam = 851;
constexpr int32_t kBattleStartParam = 989;
constexpr int32_t kJoinRangeParam = 936;
constexpr int32_t kFrontProposal = 326;
constexpr int32_t kOrderAssaultCastle = 9;

int32_t Troops(const unit* army) { return army->actor_value; }
daimyou* Owner(const unit* army) { return GetCommandClan(army); }

bool Listed(const std::list<WeakRef<unit>>& list, const unit* army) {
  if (!IsValidUnit(army)) return false;
  return std::any_of(list.begin(), list.end(), [army](const WeakRef<unit>& r) { return r.Get() == army; });
}

void AppendLive(const std::list<WeakRef<unit>>& list, std::vector<unit*>& out) {
  for (const WeakRef<unit>& r : list) {
    if (unit* u = r.Get()) out.push_back(u);
  }
}

int64_t SquaredCellDistance(const int32_t a[2], const int32_t b[2]) {
  const int64_t dx = static_cast<int64_t>(a[0]) - b[0];
  const int64_t dy = static_cast<int64_t>(a[1]) - b[1];
  return dx * dx + dy * dy;
}

// The unit turns to face the cell (a unit vector of 32,768) when the cell
// lies more than 32 cells away.
void FaceCell(unit* army, const int32_t cell[2]) {
  if (SquaredCellDistance(army->cell, cell) <= 1024) return;
  const double dx = static_cast<double>(cell[0]) - army->cell[0];
  const double dy = static_cast<double>(cell[1]) - army->cell[1];
  const double length = std::sqrt(dx * dx + dy * dy);
  army->direction[0] = static_cast<int32_t>(dx / length * 32768.0);
  army->direction[1] = static_cast<int32_t>(dy / length * 32768.0);
}

std::vector<kind35*> EngagementSnapshot() {
  std::vector<kind35*> out;
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return out;
  for (auto* n = world->kind35List.begin(); n != nullptr; n = n->next) {
    out.push_back(vlib::ptr_list<kind35*>::value(n));
  }
  return out;
}

unit* StackLeader(const unit* army) { return army->unit2 != nullptr ? army->unit2 : const_cast<unit*>(army); }

}  // namespace

// ---- Membership ----

bool Engagement::IsOnFirstSide(const kind35* engagement, const unit* army) {
  return engagement != nullptr && Listed(engagement->sides[0], army);
}

bool Engagement::IsOnSecondSide(const kind35* engagement, const unit* army) {
  return engagement != nullptr && Listed(engagement->sides[1], army);
}

std::vector<unit*> Engagement::CollectUnits(const kind35* engagement) {
  std::vector<unit*> out;
  if (engagement == nullptr) return out;
  AppendLive(engagement->sides[0], out);
  AppendLive(engagement->sides[1], out);
  return out;
}

daimyou* Engagement::FirstOtherOwner(const kind35* engagement, const daimyou* clan) {
  if (engagement == nullptr) return nullptr;
  for (const WeakRef<unit>& r : engagement->sides[0]) {
    const unit* u = r.Get();
    daimyou* owner = u != nullptr ? Owner(u) : nullptr;
    if (IsValidPtr(owner) && owner != clan) return owner;
  }
  return nullptr;
}

unit* Engagement::FindEnemyOf(const kind35* engagement, const unit* army) {
  if (engagement == nullptr || !IsValidUnit(army)) return nullptr;
  const daimyou* own = Owner(army);
  if (!IsValidPtr(own)) return nullptr;
  for (const WeakRef<unit>& r : engagement->sides[0]) {
    unit* u = r.Get();
    if (u != nullptr && AreAtWar(own, Owner(u))) return u;
  }
  return nullptr;
}

daimyou* Engagement::DominantOwner(const std::list<WeakRef<unit>>& units) {
  std::vector<std::pair<daimyou*, int64_t>> sums;
  for (const WeakRef<unit>& r : units) {
    const unit* u = r.Get();
    daimyou* owner = u != nullptr ? Owner(u) : nullptr;
    if (owner == nullptr) continue;
    auto it = std::find_if(sums.begin(), sums.end(), [owner](const auto& s) { return s.first == owner; });
    if (it == sums.end()) {
      sums.emplace_back(owner, 0);
      it = sums.end() - 1;
    }
    it->second += Troops(u);
  }
  std::sort(sums.begin(), sums.end(), [](const auto& a, const auto& b) { return a.first->GetIndex() < b.first->GetIndex(); });
  daimyou* best = nullptr;
  int64_t bestSum = 0;
  for (const auto& [clan, sum] : sums) {
    if (best == nullptr || sum > bestSum) {
      best = clan;
      bestSum = sum;
    }
  }
  return best;
}

void Engagement::RemoveUnit(kind35* engagement, unit* army) {
  if (engagement == nullptr || !IsValidUnit(army)) return;
  auto drop = [army](std::list<WeakRef<unit>>& list) {
    list.remove_if([army](const WeakRef<unit>& r) { return r.Get() == army; });
  };
  if (IsOnFirstSide(engagement, army)) {
    drop(engagement->sides[0]);
  } else if (IsOnSecondSide(engagement, army)) {
    drop(engagement->sides[1]);
  } else {
    return;
  }
  ReleaseUnit(engagement, army);
}

void Engagement::ReleaseUnit(kind35* engagement, unit* army) {
  if (IsValidUnit(army) && engagement != nullptr && army->GetEngagement() == engagement) army->group.Clear();
}

void Engagement::JoinUnit(kind35* engagement, unit* army) {
  if (engagement == nullptr || army == nullptr) return;
  army->group.Set(engagement);
  army->flags |= kUnitJoined;
  FaceCell(army, engagement->values);
  NoticeJoinTraits(engagement);
  const play_data* p = GetWorldDatabase() != nullptr ? GetWorldDatabase()->play_data : nullptr;
  if (p != nullptr && !IsTutorialShown(*p, 7) && PlayerMayAttack(engagement) != 0) {
    WorldScreens().ShowTutorialPopUp(7);
  }
}

void Engagement::NoticeJoinTraits(kind35* engagement) {
  static constexpr int32_t kJoinEffects[] = {1, 15, 31, 41, 53};
  for (unit* u : CollectUnits(engagement)) {
    ObjectRef ref;
    ref.SetUnit(u);
    for (int32_t effect : kJoinEffects) {
      if (GetRefTraitEffect(ref, effect, 0) > 0) ShowGroupTraitNotices(u->officers, {effect}, ref);
    }
  }
}

namespace {

void AddToList(kind35* engagement, unit* army, int32_t side) {
  if (engagement == nullptr || army == nullptr) return;
  std::list<WeakRef<unit>>& list = engagement->sides[side];
  if (static_cast<int32_t>(list.size()) >= Engagement::kListLimit) return;
  if (Engagement::IsOnFirstSide(engagement, army) || Engagement::IsOnSecondSide(engagement, army)) return;
  WeakRef<unit> ref;
  ref.Set(army);
  list.push_back(ref);
  Engagement::JoinUnit(engagement, army);
}

}  // namespace

void Engagement::AddToFirstList(kind35* engagement, unit* army) { AddToList(engagement, army, 0); }
void Engagement::AddToSecondList(kind35* engagement, unit* army) { AddToList(engagement, army, 1); }

int32_t Engagement::TryAdd(kind35* engagement, int32_t first, unit* army) {
  if (engagement == nullptr || !IsValidUnit(army)) return 0;
  if (IsOnFirstSide(engagement, army) || IsOnSecondSide(engagement, army)) return 0;
  const kind35* other = army->GetEngagement();
  if (other != nullptr && other != engagement && IsEngagementLive(other)) return 0;
  const int32_t side = first != 0 ? 0 : 1;
  if (static_cast<int32_t>(engagement->sides[side].size()) >= kListLimit) return 0;
  AddToList(engagement, army, side);
  return 1;
}

void Engagement::AddWithStackMates(kind35* engagement, unit* army, int32_t first) {
  if (TryAdd(engagement, first, army) == 0) return;
  std::vector<unit*> mates;
  AppendLive(army->visited, mates);
  for (unit* mate : mates) {
    if (mate != army) TryAdd(engagement, first, mate);
  }
}

// ---- Liveness, dissolution, purge ----

bool IsEngagementLive(const kind35* engagement) {
  if (!IsValidPtr(engagement) || engagement->sides[0].size() < 2) return false;
  const auto& list = engagement->sides[0];
  auto it = list.begin();
  const daimyou* firstOwner = nullptr;
  for (; it != list.end(); ++it) {
    const unit* u = it->Get();
    if (IsValidUnit(u) && IsValidPtr(Owner(u)) && Troops(u) >= 1) {
      firstOwner = Owner(u);
      ++it;
      break;
    }
  }
  if (firstOwner == nullptr) return false;
  for (; it != list.end(); ++it) {
    const unit* u = it->Get();
    if (IsValidUnit(u) && IsValidPtr(Owner(u)) && Troops(u) > 0 && AreAtWar(Owner(u), firstOwner)) return true;
  }
  return false;
}

void DissolveEngagement(kind35* engagement) {
  if (engagement == nullptr) return;
  for (unit* u : Engagement::CollectUnits(engagement)) {
    if (u->group.object == engagement) u->group.Clear();
  }
  WorldMap().ForgetMapObject(engagement);
  engagement->Reset();
  if (CWorldDatabase* world = GetWorldDatabase()) world->ReleaseKind35(engagement);
}

void PurgeEngagements() {
  for (kind35* e : EngagementSnapshot()) {
    if (e != nullptr && (!IsValidPtr(e) || !IsEngagementLive(e))) DissolveEngagement(e);
  }
}

void DropStaleUnitRefs(std::list<WeakRef<unit>>& units) {
  units.remove_if([](const WeakRef<unit>& r) { return !IsValidUnit(r.Get()); });
}

// ---- The battle-start test ----

namespace {

struct StartSide {
  daimyou* clan = nullptr;
  std::vector<unit*> units;
  int32_t troops = 0;
  int32_t troopsHere = 0;
  int32_t fighting = 0;
};

}  // namespace

void Engagement::CheckBattleStart(kind35* engagement) {
  if (engagement == nullptr || (engagement->flags & kDecided) != 0 || engagement->district == nullptr) return;
  StartSide sides[2];
  for (const WeakRef<unit>& r : engagement->district->armies_here) {
    unit* u = r.Get();
    if (!IsValidUnit(u)) continue;
    const kind35* e = u->GetEngagement();
    if (e != engagement) {
      if (IsValidPtr(e)) continue;
      if (UnitOrderStack::TopType(u) == kOrderAssaultCastle) continue;
    }
    daimyou* c = Owner(u);
    StartSide& side = sides[0].clan == nullptr || sides[0].clan == c ? sides[0] : sides[1];
    StartSide& other = &side == &sides[0] ? sides[1] : sides[0];
    side.clan = c;
    side.units.push_back(u);
    const int32_t t = std::max(0, Troops(u));
    side.troops += t;
    if (e == engagement) side.troopsHere += t;
    if ((u->flags & kUnitFighting) != 0) side.fighting = 1;
    if (side.fighting != 0 && other.fighting != 0) return;
  }
  for (const StartSide& s : sides) {
    if (!IsValidPtr(s.clan) || s.troops <= 0 || s.units.empty()) return;
  }
  if (sides[0].troops == sides[1].troops) return;
  StartSide& weaker = sides[0].troops < sides[1].troops ? sides[0] : sides[1];
  StartSide& stronger = &weaker == &sides[0] ? sides[1] : sides[0];
  if (weaker.fighting != 0) return;
  if (GetScriptParam2(kBattleStartParam, weaker.troops, stronger.troopsHere) != 1) return;
  engagement->flags |= kDecided;
  for (unit* u : weaker.units) u->flags |= kUnitFighting;
  BattleStartContext context;
  context.engagement = engagement;
  context.weakerClan = weaker.clan;
  context.weakerUnits = weaker.units;
  const gundan* playerCorps = GetPlayerLedCorps();
  if (IsValidPtr(playerCorps) && IsValidPtr(playerCorps->clan)) {
    for (unit* u : CollectUnits(engagement)) {
      if (!IsValidUnit(u) || GetCommandingCorps(u) != playerCorps) continue;
      const daimyou* owner = GetOwnerClan(u);
      if (owner != nullptr && owner != playerCorps->clan) continue;
      context.show = 1;
      break;
    }
  }
  if (context.show != 0 && weaker.clan == GetPlayerLordClan()) {
    unit* leader = PickSideLeaderUnit(SideSelection{engagement, weaker.clan}, weaker.units);
    unit* strong = nullptr;
    for (unit* u : stronger.units) {
      if (strong == nullptr || Troops(u) > Troops(strong)) strong = u;
    }
    if (IsValidUnit(leader) && IsValidUnit(strong)) {
      FocusCameraOnMeeting(context);
      PostBattleStartNotice(GetCommander(leader), strong, stronger.troopsHere);
    }
  }
  WithdrawWaveringUnits(context);
  if (context.focused != 0) WorldScreens().ShowConfirmWindow(500);
}

// ---- Joining and opening ----

kind35* StartOrJoinEngagement(unit* army, unit* opponent) {
  if (!IsValidUnit(army) || !IsValidUnit(opponent) || IsEngaged(army)) return nullptr;
  kind35* e = opponent->GetEngagement();
  if (e == nullptr) {
    const MeetingPlace place = MeetingMapPosition(army, opponent);
    if (!IsValidPtr(place.district)) return nullptr;
    CWorldDatabase* world = GetWorldDatabase();
    kind35* fresh = world != nullptr ? world->AllocUnitGroup() : nullptr;
    if (fresh == nullptr) return nullptr;
    fresh->values[0] = place.cell.x;
    fresh->values[1] = place.cell.y;
    fresh->district = place.district;
    Engagement::AddWithStackMates(fresh, army, 1);
    Engagement::AddWithStackMates(fresh, opponent, 1);
    ShowClashEffect(fresh);
    return fresh;
  }
  if (!IsValidPtr(e) || !(Engagement::IsOnFirstSide(e, opponent) || Engagement::IsOnSecondSide(e, opponent))) {
    return nullptr;
  }
  // A unit at rest joins the second list; one under way the first, unless
  // a participant came by the same road start.
  if (IsInDistrict(army)) {
    Engagement::AddWithStackMates(e, army, 0);
  } else {
    const province* start = army->road_from;
    if (!IsValidPtr(start)) return e;
    bool sameStart = false;
    for (const WeakRef<unit>& r : e->sides[0]) {
      const unit* u = r.Get();
      sameStart = sameStart || (u != nullptr && u->road_from == start);
    }
    Engagement::AddWithStackMates(e, army, sameStart ? 0 : 1);
  }
  return e;
}

kind35* JoinMatesEngagement(unit* army) {
  if (!IsValidUnit(army)) return nullptr;
  std::vector<unit*> mates;
  AppendLive(army->visited, mates);
  const daimyou* own = Owner(army);
  for (unit* mate : mates) {
    if (mate == army) continue;
    kind35* e = mate->GetEngagement();
    if (e == nullptr) continue;
    bool hostile = false;
    for (const WeakRef<unit>& r : e->sides[0]) {
      const unit* u = r.Get();
      hostile = hostile || (u != nullptr && AreAtWar(Owner(u), own));
    }
    if (!hostile) continue;
    if (Engagement::IsOnFirstSide(e, mate)) {
      Engagement::AddToFirstList(e, army);
      return e;
    }
    if (Engagement::IsOnSecondSide(e, mate)) {
      Engagement::AddToSecondList(e, army);
      return e;
    }
  }
  return nullptr;
}

kind35* EnterEngagement(unit* army, bool noRefresh) {
  if (!IsValidUnit(army) || IsEngaged(army)) return nullptr;
  kind35* e = JoinMatesEngagement(army);
  if (e == nullptr) {
    const HostileMeeting meeting = FindNearestHostileUnit(army, nullptr);
    if (IsValidUnit(meeting.other)) e = StartOrJoinEngagement(army, meeting.other);
  }
  if (!IsValidPtr(e)) return nullptr;
  if (noRefresh) return e;
  Engagement::CheckBattleStart(e);
  ShowEngagementTutorial(e);
  return e;
}

// ---- The nearest hostile unit ----

namespace {

province* OtherEnd(const kind34* road, const province* end) {
  if (road == nullptr) return nullptr;
  return road->ends[0] == end ? road->ends[1] : road->ends[0];
}

// The nearest unit on the road toward end within the reach.
HostileMeeting NearestOnRoad(const unit* army, const kind34* segment, province* end) {
  HostileMeeting best;
  province* far = OtherEnd(segment, end);
  if (far == nullptr || end == nullptr) return best;
  const bool standing = IsInDistrict(army);
  float own = 0;
  if (standing) {
    const RoadPath path = RoadPathBetween(far, end);
    if (path.road == nullptr) return best;
    own = path.Length();
  } else {
    own = DistanceFrom(army, end);
  }
  const float reach = CellsToWorld(GetScriptParam(kReachParam)) + 2.0f;
  float bestDistance = reach;
  for (const province* place : {static_cast<const province*>(far), static_cast<const province*>(end)}) {
    for (const WeakRef<unit>& r : place->armies_here) {
      unit* c = r.Get();
      if (!IsValidUnit(c) || c == army || IsInGroup(army, c)) continue;
      float d = 0;
      if (!IsInDistrict(c)) {
        if (c->link != segment) continue;
        const float theirs = DistanceFrom(c, end);
        if (theirs > own) continue;
        d = own - theirs;
      } else {
        if (standing || c->current_province != end) continue;
        d = own;
      }
      if (d == 0.0f || d >= bestDistance) continue;
      bestDistance = d;
      best = {c, d};
    }
  }
  return best;
}

bool Accepts(const unit* army, const unit* c, const kind35* filter) {
  if (!IsValidUnit(c)) return false;
  const daimyou* own = Owner(army);
  const daimyou* theirs = Owner(c);
  if (!IsValidPtr(own) || !IsValidPtr(theirs) || !AreAtWar(own, theirs)) return false;
  const bool a = IsInDistrict(army);
  const bool b = IsInDistrict(c);
  if (a && b) return false;
  if (!a && !b && army->link != c->link) return false;
  if (a != b) {
    const unit* onRoad = a ? c : army;
    const province* at = a ? army->current_province : c->current_province;
    if (onRoad->link == nullptr || (onRoad->link->ends[0] != at && onRoad->link->ends[1] != at)) return false;
  }
  if (const kind35* e = c->GetEngagement()) {
    const unit* leader = StackLeader(army);
    bool ok = Engagement::IsOnFirstSide(e, leader) || Engagement::IsOnSecondSide(e, leader);
    if (!ok && Engagement::IsOnFirstSide(e, c)) {
      for (const WeakRef<unit>& r : e->sides[0]) {
        const unit* u = r.Get();
        ok = ok || (u != nullptr && Owner(u) == own);
      }
    }
    if (!ok) return false;
  }
  return filter == nullptr || Engagement::IsOnFirstSide(filter, c);
}

HostileMeeting Probe(const unit* army, const kind34* segment, province* end, const kind35* filter) {
  const HostileMeeting m = NearestOnRoad(army, segment, end);
  if (m.other == nullptr || !Accepts(army, m.other, filter)) return {};
  return m;
}

}  // namespace

HostileMeeting FindNearestHostileUnit(const unit* army, const kind35* filter) {
  HostileMeeting best{nullptr, FLT_MAX};
  if (!IsValidUnit(army)) return {};
  if (IsInDistrict(army)) {
    province* here = army->current_province;
    if (here == nullptr) return {};
    for (auto* n = here->edges.begin(); n != nullptr; n = n->next) {
      const ProvinceEdge edge = here->GetEdge(n);
      const HostileMeeting m = Probe(army, edge.link, edge.neighbour, filter);
      if (m.other != nullptr && m.distance < best.distance) best = m;
    }
  } else {
    const HostileMeeting toward = Probe(army, army->link, army->road_toward, filter);
    if (toward.other != nullptr) best = toward;
    const HostileMeeting from = Probe(army, army->link, army->road_from, filter);
    if (from.other != nullptr && from.distance < best.distance) best = from;
  }
  if (best.other == nullptr) return {};
  return best;
}

// ---- The engagement a lord's army joins ----

kind35* FindEngagementToJoin(const unit* army) {
  if (!IsValidUnit(army)) return nullptr;
  const daimyou* clan = GetCorpsClan(army);
  const bushou* commander = GetCommander(army);
  if (!IsValidPtr(clan) || commander == nullptr || clan->lord != commander || Owner(army) != clan) return nullptr;
  province* place = IsInDistrict(army) ? army->current_province : GetCurrentOrWaypoint(army);
  kind35* best = nullptr;
  bool bestInPlace = false;
  uint32_t bestHops = 0;
  int64_t bestSquare = 0;
  DistrictHopMap hops;
  bool hopsBuilt = false;
  for (kind35* e : EngagementSnapshot()) {
    if (!IsValidPtr(e) || Kind35::HasUnitOfClan(e, clan) == 0 || !IsEngagementLive(e)) continue;
    if (CheckAttack(e, clan).ok == 0) continue;
    if (Engagement::IsOnFirstSide(e, army) || Engagement::IsOnSecondSide(e, army)) return e;
    const bool inPlace = e->district == place;
    uint32_t h = 0;
    if (!inPlace) {
      if (!hopsBuilt) {
        hops.Collect(place, 0, static_cast<uint32_t>(std::max(0, GetScriptParam(kJoinRangeParam) / 2 + 1)));
        hopsBuilt = true;
      }
      const int64_t depth = hops.DepthOf(e->district);
      h = depth < 0 ? 2147483647u : static_cast<uint32_t>(depth);
    }
    const int64_t square = SquaredCellDistance(e->values, army->cell);
    bool better = false;
    if (best == nullptr) {
      better = true;
    } else if (inPlace != bestInPlace) {
      better = inPlace;
    } else if (!inPlace && h != bestHops) {
      better = h < bestHops;
    } else {
      better = square <= bestSquare;
    }
    if (better) {
      best = e;
      bestInPlace = inPlace;
      bestHops = h;
      bestSquare = square;
    }
  }
  return best;
}

void ShowEngagementTutorial(kind35* engagement) {
  const play_data* p = GetWorldDatabase() != nullptr ? GetWorldDatabase()->play_data : nullptr;
  const gundan* corps = GetPlayerLedCorps();
  if (p == nullptr || corps == nullptr || IsTutorialShown(*p, 59)) return;
  const std::vector<unit*> units = Engagement::CollectUnits(engagement);
  const bool ours = std::any_of(units.begin(), units.end(), [corps](const unit* u) {
    return IsValidUnit(u) && GetCommandingCorps(u) == corps;
  });
  if (!ours) return;
  for (unit* u : units) {
    if (IsPincered(u)) {
      WorldScreens().ShowTutorialPopUp(59);
      return;
    }
  }
}

// ---- The daily step ----

namespace {

// A unit of the clan caught in a pincer that could still get away.
bool CanMarchOn(const unit* u, const daimyou* clan) {
  return IsValidUnit(u) && GetOwnerClan(u) == clan && CanEscape(u, GetCommandClan(u));
}

void OfferMarchOnProposal() {
  gundan* corps = GetPlayerLedCorps();
  CWorldDatabase* world = GetWorldDatabase();
  if (!IsValidPtr(corps) || world == nullptr || WorldAi().HasPendingProposal(corps, kFrontProposal)) return;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    unit* u = vlib::ptr_list<unit*>::value(n);
    if (GetOwnerCorps(u) != corps) continue;
    if (!CanMarchOn(u, corps->clan)) continue;
    bushou* commander = GetCommander(u);
    if (commander == nullptr) return;
    if (!WorldAi().ProposalPreCheck(commander, 1, 0, 0)) return;
    WorldAi().ClearCandidates();
    WorldAi().SetSubmitTarget(commander);
    WorldAi().SetSubmitUnit(u);
    WorldAi().SetSubmitClan(corps->clan);
    WorldAi().CreateSubmit(kFrontProposal, commander, corps);
    return;
  }
}

}  // namespace

void RunDailyEngagementStep() {
  PurgeEngagements();
  for (kind35* e : EngagementSnapshot()) {
    if (IsValidPtr(e)) ResolveEngagement(e);
  }
  OfferMarchOnProposal();
}

// ---- Sides ----

unit* PickSideLeaderUnit(const SideSelection& selection, const std::vector<unit*>& candidates) {
  unit* kept = nullptr;
  auto ofClan = [&](const unit* u) {
    const gundan* corps = GetOwningCorps(u);
    return corps != nullptr && corps->clan == selection.clan;
  };
  auto intelligence = [](const unit* u) {
    const bushou* leader = GetCommander(u);
    return leader != nullptr ? GetAbility(leader, 2, 0) : 0;
  };
  for (unit* u : candidates) {
    if (!IsValidUnit(u) || u->GetEngagement() != selection.engagement) continue;
    if (kept == nullptr) {
      kept = u;
      continue;
    }
    bool better = false;
    if (ofClan(u) != ofClan(kept)) {
      better = ofClan(u);
    } else if (intelligence(u) != intelligence(kept)) {
      better = intelligence(u) > intelligence(kept);
    } else if (Troops(u) != Troops(kept)) {
      better = Troops(u) > Troops(kept);
    } else {
      better = u->GetIndex() < kept->GetIndex();
    }
    if (better) kept = u;
  }
  return kept;
}

std::vector<daimyou*> CollectSideClans(const std::vector<unit*>& side) {
  std::vector<daimyou*> out;
  for (const unit* u : side) {
    if (!IsValidPtr(u)) continue;
    daimyou* c = Owner(u);
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  }
  return out;
}

std::vector<unit*> CollectEnemyUnits(const kind35* engagement, const daimyou* clan) {
  std::vector<unit*> out;
  if (clan != nullptr) ::CollectHostileUnits(clan, Engagement::CollectUnits(engagement), out);
  return out;
}

std::vector<unit*> CollectClanUnits(const kind35* engagement, const daimyou* clan) {
  std::vector<unit*> out;
  if (clan != nullptr) ::CollectClanUnits(clan, Engagement::CollectUnits(engagement), out);
  return out;
}

bool ParticipantBefore(const ParticipantEntry& a, const ParticipantEntry& b) {
  if ((a.inFirst != 0) != (b.inFirst != 0)) return a.inFirst != 0;
  if ((a.inSecond != 0) != (b.inSecond != 0)) return b.inSecond != 0;
  if (a.distance != b.distance) return a.distance < b.distance;
  if (Troops(a.army) != Troops(b.army)) return Troops(a.army) > Troops(b.army);
  return a.army->GetIndex() < b.army->GetIndex();
}

bool SplitParticipants(ParticipantCollection& collection) {
  collection.firstSide.clear();
  collection.secondSide.clear();
  const kind35* e = collection.engagement;
  if (e == nullptr) return false;
  // The engagement's units and their stack-mates, each once, with their
  // grid distance from the engagement's cell.
  std::vector<ParticipantEntry> entries;
  auto add = [&](unit* u) {
    if (!IsValidUnit(u)) return;
    if (std::any_of(entries.begin(), entries.end(), [u](const ParticipantEntry& x) { return x.army == u; })) return;
    const bool mine = u->GetEngagement() == e;
    ParticipantEntry entry;
    entry.army = u;
    entry.inFirst = mine && Engagement::IsOnFirstSide(e, u) ? 1 : 0;
    entry.inSecond = mine && entry.inFirst == 0 && Engagement::IsOnSecondSide(e, u) ? 1 : 0;
    entry.distance = static_cast<float>(std::sqrt(static_cast<double>(SquaredCellDistance(u->cell, e->values))));
    entries.push_back(entry);
  };
  for (unit* u : Engagement::CollectUnits(e)) {
    add(u);
    std::vector<unit*> mates;
    AppendLive(u->visited, mates);
    for (unit* m : mates) add(m);
  }
  if (entries.empty()) return false;
  if (static_cast<int32_t>(entries.size()) > collection.limit + 1) {
    std::stable_sort(entries.begin(), entries.end(), ParticipantBefore);
  }
  for (const ParticipantEntry& entry : entries) {
    const daimyou* c = Owner(entry.army);
    if (c == collection.first && static_cast<int32_t>(collection.firstSide.size()) < collection.limit) {
      collection.firstSide.push_back(entry.army);
    } else if (c == collection.second && static_cast<int32_t>(collection.secondSide.size()) < collection.limit) {
      collection.secondSide.push_back(entry.army);
    }
  }
  return !collection.firstSide.empty() && !collection.secondSide.empty();
}

void AssignSidesByDistrictParity(const daimyou*, const province* district, const std::vector<unit*>& clanSide,
                                 const std::vector<unit*>& otherSide, std::vector<unit*>& out1,
                                 std::vector<unit*>& out2) {
  const bool odd = district != nullptr && (district->GetIndex() % 2) != 0;
  out1 = odd ? clanSide : otherSide;
  out2 = odd ? otherSide : clanSide;
}

bool CollectSides(const kind35* engagement, const daimyou* clan, EngagementSides& out) {
  out.first.clear();
  out.second.clear();
  out.opponent = nullptr;
  daimyou* foe = Engagement::FirstOtherOwner(engagement, clan);
  if (foe == nullptr) return false;
  ParticipantCollection collection;
  collection.engagement = engagement;
  collection.range = GetScriptParam(kJoinRangeParam);
  collection.limit = 16;
  collection.first = clan;
  collection.second = foe;
  SplitParticipants(collection);
  if (collection.firstSide.empty() || collection.secondSide.empty()) return false;
  const province* district = engagement->district;
  if (!IsValidPtr(district)) return false;
  const castle* seat = district->castle_here;
  const daimyou* defender = IsValidPtr(seat) && seat->GetOwnerClan() == clan ? clan : foe;
  const std::vector<unit*>& defenderSide = defender == clan ? collection.firstSide : collection.secondSide;
  const std::vector<unit*>& attackerSide = defender == clan ? collection.secondSide : collection.firstSide;
  AssignSidesByDistrictParity(defender, district, defenderSide, attackerSide, out.first, out.second);
  out.opponent = foe;
  return true;
}
