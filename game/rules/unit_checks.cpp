#include "game/rules/unit_checks.h"

#include <algorithm>

#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_siege.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/world_access.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/player_context.h"
#include "game/data/records/player_predicates.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/rules/record_accessors.h"
#include "game/rules/strategy_rules.h"
#include "game/rules/unit_position.h"
#include "game/data/database/route_search.h"
#include "game/rules/army_screen_link.h"
#include "game/rules/unit_place_queries.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_values.h"

namespace {

constexpr uint32_t kTakesNoOrders = 0x4;
constexpr int32_t kSlots = 700;
constexpr int32_t kPlayerLimit = 200;
constexpr int32_t kOthersLimit = 500;
// The officer flag that has him stand by any army (a bit above 31).
constexpr int32_t kStandsByAnyArmy = 34;

bool AtTribe(const unit* army) {
  return army->location.Kind() == ObjectRefKindId::Tribe && IsValidPtr(GetStationTribe(army));
}

}  // namespace

bool CheckCommandable(const unit* army, const gundan* corps, int32_t* reason, bool ignoreOwnership) {
  auto fail = [reason](int32_t code) {
    if (reason != nullptr) *reason = code;
    return false;
  };
  if (!IsValidUnit(army) || !IsValidPtr(corps)) return fail(6);
  if (!ignoreOwnership && corps->clan != GetCommandClan(army)) return fail(1);
  const bool atTribe = AtTribe(army);
  if (!ignoreOwnership) {
    const gundan* own = atTribe ? GetLeaderOverride(army) : army->GetOwnerCorps();
    if (own != corps) return fail(2);
  }
  if ((army->flags & kTakesNoOrders) != 0) return fail(3);
  // A support army: the owner corps lends it to another leader. Every army
  // a corps sends out names that corps as its leader too, which is no
  // support.
  const gundan* leader = GetLeaderOverride(army);
  if (!ignoreOwnership && !atTribe && army->GetOwnerCorps() != nullptr && leader != nullptr &&
      leader != army->GetOwnerCorps()) {
    return fail(4);
  }
  if (reason != nullptr) *reason = 0;
  return true;
}

bool IsCommandableByPlayer(const unit* army) { return CheckCommandable(army, GetPlayerLedCorps(), nullptr, false); }

bool AnyUnitCommandableByPlayer(const std::vector<unit*>& armies) {
  return std::any_of(armies.begin(), armies.end(), [](const unit* u) { return IsCommandableByPlayer(u); });
}

bool AllUnitsCommandableByPlayer(const std::vector<unit*>& armies) {
  return std::all_of(armies.begin(), armies.end(), [](const unit* u) { return IsCommandableByPlayer(u); });
}

int32_t GetFormableUnits(const gundan* corps) {
  const CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return 0;
  int32_t player = 0;
  int32_t others = 0;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    const unit* army = vlib::ptr_list<unit*>::value(n);
    if (army == nullptr || army->serial == 0) continue;
    const daimyou* clan = GetOwnerClan(army);
    if (clan != nullptr && IsPlayerBushou(clan->lord)) ++player;
    else ++others;
  }
  const int32_t free = kSlots - player - others;
  const int32_t room = IsOfPlayerClan(corps) ? std::min(free, kPlayerLimit - player) : std::min(free, kOthersLimit - others);
  return std::max(room, 0);
}

bool IsSelectableByPlayer(const unit* army) {
  if (ArmyScreens().IsPlanningSelecting() && IsSelectedForPlanning(army)) return true;
  return IsCommandableByPlayer(army);
}

bool IsNotPartnerOf(const tribe* group, const daimyou* clan) {
  if (group == nullptr) return true;
  return std::none_of(std::begin(group->dated_clans), std::end(group->dated_clans),
                      [clan](const tribe::DatedClan& entry) { return entry.clan == clan; });
}

namespace {

// The clan can march to the district: a route from the corps' base (its
// first castle when no base is set).
bool HasApproach(const gundan* corps, daimyou* clan, province* district) {
  const castle* base = CorpsBaseCastle(*corps);
  if (base == nullptr && !corps->castle_list.empty()) base = vlib::ptr_list<castle*>::value(corps->castle_list.begin());
  province* start = base != nullptr ? CastleDistrict(base) : nullptr;
  ProvinceRouteGraph* graph = GetProvinceRouteGraph();
  if (start == nullptr || graph == nullptr) return false;
  if (start == district) return true;
  ObjectRef goal;
  goal.SetProvince(district);
  RouteList route;
  const int32_t cost = FindUnitRoute(&route, nullptr, clan, start, {goal}, 0, 0, -1);
  graph->ReleaseList(route);
  return cost >= 0;
}

}  // namespace

bool CheckDispatch(const tribe* group, const gundan* corps, int32_t* reason, int32_t fullCheck) {
  daimyou* clan = corps != nullptr ? corps->clan : nullptr;
  if (!IsValidPtr(group) || !IsValidPtr(corps) || !IsValidPtr(clan)) return false;
  auto refuse = [reason](int32_t code) {
    if (reason != nullptr) *reason = code;
    return false;
  };
  province* place = group->home;
  const castle* ruling = place != nullptr ? place->controlling_castle : nullptr;
  daimyou* rulingClan = IsValidPtr(ruling) ? ruling->GetOwnerClan() : nullptr;
  if (IsValidPtr(place) && AreAtWar(rulingClan, clan)) return refuse(4);
  if (IsValidPtr(ruling) && rulingClan == clan && ruling->corps.Get() != corps) return refuse(5);
  if (!IsNotPartnerOf(group, clan)) return refuse(0);
  const CWorldDatabase* world = GetWorldDatabase();
  if (fullCheck != 0 && world != nullptr) {
    for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
      const unit* army = vlib::ptr_list<unit*>::value(n);
      if (IsValidUnit(army) && army->location.Kind() == ObjectRefKindId::Tribe && GetStationTribe(army) == group) {
        return refuse(1);
      }
    }
  }
  const int32_t strength = GetTribeSoldiers(*group);
  if (strength < GetMaxTroops(group) || strength < 1) return refuse(2);
  if (fullCheck == 0) return true;
  bool hostileHere = false;
  if (place != nullptr) {
    for (const WeakRef<unit>& ref : place->armies_here) {
      const unit* army = ref.Get();
      if (IsValidUnit(army) && IsInDistrict(army) && AreAtWar(GetCommandClan(army), clan)) hostileHere = true;
    }
  }
  if (hostileHere || place == nullptr || !HasApproach(corps, clan, place)) return refuse(3);
  if (GetFormableUnits(corps) <= 0) return refuse(6);
  return true;
}

bool CanDispatch(const tribe* group, const gundan* corps, int32_t* reason) {
  if (!IsValidPtr(corps)) return false;
  return CheckDispatch(group, corps, reason, 1);
}

bool SidesWithUnit(const bushou* officer, const unit* army) {
  if (!IsValidUnit(army) || IsPlayerBushou(officer) || IsCorpsLeader(officer)) return true;
  if (officer == nullptr) return false;
  if (((officer->flags >> kStandsByAnyArmy) & 1u) != 0) return true;
  const daimyou* clan = officer->GetClan();
  const gundan* owner = GetOwnerCorps(army);
  return (owner != nullptr && owner->clan == clan) || clan == GetCommandClan(army);
}

int32_t OrganisationLevel(const daimyou* clan) {
  if (!IsValidPtr(clan)) return 0;
  if (GetPolicyEffect(clan, 69, nullptr) != 0) return 2;
  return GetPolicyEffect(clan, 68, nullptr) != 0 ? 1 : 0;
}

bool CanRelocateTo(const bushou* officer, const castle* target) {
  if (!IsValidPtr(officer)) return false;
  const castle* home = officer->GetCastle();
  if (!IsValidCastle(home) || IsValidUnit(officer->location.GetUnit()) || IsCastleBesieged(home, 0) != 0) return false;
  if (IsValidCastle(target) && (target == home || target->corps.Get() != home->corps.Get())) return false;
  if (IsClanLord(officer) || IsCorpsLeader(officer)) return false;
  const play_data* play = CurrentPlayData();
  const bushou* player = play != nullptr ? GetPlayerEntry(*play) : nullptr;
  const daimyou* playerClan = player != nullptr ? player->GetClan() : nullptr;
  if (home->lord == officer && OrganisationLevel(playerClan) < 2) return false;
  const daimyou* clan = officer->GetClan();
  const bool atLordsCastle = clan != nullptr && clan->lord != nullptr && clan->lord->GetCastle() == home;
  if (officer->fief_list.empty() && !atLordsCastle) return false;
  const CWorldDatabase* world = GetWorldDatabase();
  const mibun* rank = world != nullptr ? world->GetMibun(GetMibunRank(officer)) : nullptr;
  return rank != nullptr && rank->max_fiefs > 0;
}

bool CanMoveToCastle(const bushou* officer, const castle* target) {
  if (!IsValidPtr(officer)) return false;
  const castle* home = officer->GetCastle();
  if (!IsValidCastle(home) || !home->staff[0].contains(officer)) return false;
  if (IsCastleBesieged(home, 0) != 0 || target == home) return false;
  if (!IsValidCastle(target) || !IsCorpsLeader(officer)) return true;
  const gundan* theirs = target->corps.Get();
  if (!IsValidPtr(theirs)) return true;
  const gundan* led = officer->corps.Get();
  if (IsValidPtr(led) && led != theirs && led->clan == target->GetOwnerClan()) return IsClanLord(officer);
  return true;
}

bool IsOpenFor(const castle* target, const gundan* corps) {
  if (!IsValidCastle(target)) return false;
  const gundan* owner = target->corps.Get();
  if (IsValidPtr(corps) && IsValidPtr(owner) && owner != corps) return false;
  return IsCastleBesieged(target, 0) == 0;
}
