#include "game/rules/tribe_policy_lists.h"

#include <algorithm>

#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/player_context.h"
#include "game/data/records/player_predicates.h"
#include "game/data/records/province.h"
#include "game/data/records/record_values.h"
#include "game/data/records/unit.h"
#include "game/rules/policy_rules.h"
#include "game/rules/record_accessors.h"
#include "game/rules/strategy_rules.h"
#include "game/rules/tribe_standings.h"

namespace {

castle* RulingCastle(const tribe* group) {
  return group->home != nullptr ? group->home->controlling_castle : nullptr;
}

daimyou* RulingClan(const tribe* group) {
  const castle* ruling = RulingCastle(group);
  return ruling != nullptr ? ruling->GetOwnerClan() : nullptr;
}

// The tribe's troops fall short of what it should hold (its ceiling, with
// the ruling clan's policy), or it has none.
bool IsShortOfTroops(const tribe* group) {
  const int32_t troops = GetTribeSoldiers(*group);
  const int32_t needed = group->Exists() ? GetMaxTroops(group) : 0;
  return troops < needed || troops < 1;
}

const tribe::Standing* SlotOf(const tribe* group, const daimyou* clan) {
  for (const tribe::Standing& slot : group->standings) {
    if (slot.clan == clan) return &slot;
  }
  return nullptr;
}

// A tribe with an army standing in it.
bool HasArmyIn(const CWorldDatabase& world, const tribe* group) {
  for (int32_t k = 0; k < unit::kCapacity; ++k) {
    const unit* army = world.GetUnit(k);
    if (IsValidPtr(army) && army->location.Kind() == ObjectRefKindId::Tribe && GetStationTribe(army) == group) {
      return true;
    }
  }
  return false;
}

}  // namespace

void CollectTribeMarkers(std::vector<tribe*>& out) {
  out.clear();
  const CWorldDatabase* world = GetWorldDatabase();
  gundan* led = GetPlayerLedCorps();
  if (world == nullptr || led == nullptr) return;
  const daimyou* lordClan = GetPlayerLordClan();
  std::vector<tribe*> candidates;
  for (int32_t t = 0; t < tribe::kCapacity; ++t) {
    tribe* group = world->GetTribe(t);
    if (!IsValidPtr(group)) continue;
    const castle* ruling = RulingCastle(group);
    const gundan* corps = ruling != nullptr ? ruling->corps.Get() : nullptr;
    if (!IsValidPtr(corps) || (IsOfPlayerClan(corps) && !IsLedByPlayer(corps))) continue;
    if (lordClan == nullptr || GetStandingRank(group, lordClan) != 0) continue;
    if (HasArmyIn(*world, group)) {
      out.push_back(group);
    } else {
      candidates.push_back(group);
    }
  }
  const daimyou* own = led->clan;
  for (tribe* group : candidates) {
    bool marked = true;
    if (IsValidPtr(led) && IsValidPtr(own)) {
      const castle* ruling = RulingCastle(group);
      marked = AreAtWar(own, RulingClan(group)) ||
               (IsValidPtr(ruling) && ruling->GetOwnerClan() == own && ruling->corps.Get() != led) ||
               GetStandingRank(group, own) != 0 || IsShortOfTroops(group);
    }
    if (marked) out.push_back(group);
  }
  // Both passes walk the table in order; the marks keep that order.
  std::sort(out.begin(), out.end(), [](const tribe* a, const tribe* b) { return a->GetIndex() < b->GetIndex(); });
}

void CollectTribesForCorps(vlib::ptr_list<tribe*>& list, const gundan* corps, int32_t mode) {
  list.clear();
  const CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || !IsValidPtr(corps) || mode < 0 || mode > 3) return;
  const daimyou* clan = corps->clan;
  for (int32_t t = 0; t < tribe::kCapacity; ++t) {
    tribe* group = world->GetTribe(t);
    if (!IsValidPtr(group)) continue;
    const tribe::Standing* slot = clan != nullptr ? SlotOf(group, clan) : nullptr;
    bool take = false;
    switch (mode) {
      case 0:
        take = slot != nullptr && slot->value > 0;
        break;
      case 1:
        take = slot != nullptr && CheckDispatch(group, corps, nullptr, 0);
        break;
      case 2:
        take = (slot != nullptr ? slot->value : 0) < 100;
        break;
      default: {
        const castle* ruling = RulingCastle(group);
        const castle* seat = IsValidPtr(group->home) ? group->home->castle_here : nullptr;
        take = slot != nullptr && slot->value >= 100 && IsValidPtr(group->home) && ruling != nullptr &&
               ruling->GetOwnerClan() == clan && IsValidPtr(seat) && seat->GetOwnerClan() == clan;
        break;
      }
    }
    if (take) list.push_back(group);
  }
}

void CollectEnactablePolicies(const daimyou* clan, vlib::ptr_list<seisaku*>& list) {
  list.clear();
  const CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || !IsValidPtr(clan)) return;
  for (int32_t p = 0; p < seisaku::kCapacity; ++p) {
    seisaku* policy = world->GetSeisaku(p);
    if (!IsValidPtr(policy)) continue;
    uint16_t reasons = 0;
    CheckPolicyEnactment(clan, policy, &reasons, -1, 0, 0, 0);
    if ((reasons & (policy_reason::kOtherChosen | policy_reason::kLocked)) == 0) list.push_back(policy);
  }
}
