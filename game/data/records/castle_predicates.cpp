#include "game/data/records/castle_predicates.h"

#include <algorithm>

#include "game/data/database/clan_officer_iterator.h"
#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/facility_works.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/castle_siege.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/derived_values.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/group_abilities.h"
#include "game/data/records/gundan.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/player_predicates.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/unit.h"

namespace {

// A castle that takes part: index 0-349 and its corps alive.
bool Live(const castle* c) { return c != nullptr && c->IsValid(); }

const province* DistrictOf(const castle* c) {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetProvince(c->province_index) : nullptr;
}

// The officer's condition (flag bits 3-5).
int32_t Condition(const bushou* o) { return static_cast<int32_t>((o->flags >> 3) & 7u); }

template <class F>
bool AnyListed(const vlib::ptr_list<province*>& list, F f) {
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    if (f(vlib::ptr_list<province*>::value(n))) return true;
  }
  return false;
}

// A live neighbour of another valid clan at war with the owner clan.
bool EnemyNeighbour(const castle* target, const daimyou* owner) {
  for (const castle* n : target->neighbours) {
    if (!Live(n)) continue;
    const daimyou* other = n->GetOwnerClan();
    if (IsValidPtr(other) && other != owner && AreAtWar(other, owner)) return true;
  }
  return false;
}

}  // namespace

// ---- Standing ----

bool IsHomeCastle(const castle* target) {
  if (!IsValidPtr(target)) return false;
  const daimyou* owner = target->GetOwnerClan();
  return owner != nullptr && owner->home_castle == target;
}

bool IsOwnerLordSeat(const castle* target) {
  if (target == nullptr) return false;
  const daimyou* owner = target->GetOwnerClan();
  if (!IsValidPtr(owner) || !IsValidPtr(owner->lord)) return false;
  return owner->lord->GetCastle() == target;
}

bool IsLordCorpsSeat(const castle* target) {
  const bushou* leader = GetCorpsLeader(target);
  return leader != nullptr && IsClanLord(leader) && leader->GetCastle() == target;
}

bool IsCorpsLeaderSeat(const castle* target) {
  const bushou* leader = GetCorpsLeader(target);
  return leader != nullptr && IsCorpsLeader(leader) && leader->GetCastle() == target;
}

bool IsCorpsSeat(const castle* target) {
  const gundan* corps = target != nullptr ? target->corps.Get() : nullptr;
  return corps != nullptr && corps->leader != nullptr && corps->leader->GetCastle() == target;
}

bool AreAllAreaDistrictsHeldByOwner(const castle* target) {
  if (!IsValidPtr(target)) return false;
  const daimyou* owner = target->GetOwnerClan();
  if (!IsValidPtr(owner)) return false;
  return !AnyListed(target->area_provinces, [owner](const province* p) {
    if (!IsValidPtr(p)) return false;
    const castle* control = p->controlling_castle;
    return !Live(control) || control->GetOwnerClan() != owner;
  });
}

bool AreAllAreaDistrictsDeveloped(const castle* target) {
  if (target == nullptr) return false;
  return !AnyListed(target->area_provinces, [target](const province* p) {
    return p == nullptr || p->controlling_castle != target || !IsFullyDeveloped(p);
  });
}

// ---- Works, flags and marks ----

bool HasWorksUnderway(const castle* target) {
  if (target == nullptr) return false;
  return std::any_of(std::begin(target->slot_state), std::end(target->slot_state),
                     [](int16_t s) { return s == 2 || s == 4; });
}

bool HasWorksUnderwayUnlessLordAway(const castle* target) {
  if (!IsValidPtr(target)) return false;
  const bushou* lord = target->GetCastleLord();
  if (IsValidPtr(lord)) {
    const unit* away = lord->location.Kind() == ObjectRefKindId::Unit ? lord->location.GetUnit() : nullptr;
    if (IsValidPtr(away) && (lord->flags & officer_flags::kOnAssignment) != 0 &&
        IsValidPtr(GetConstructionDuty(lord))) {
      return false;
    }
  }
  return HasWorksUnderway(target);
}

bool HasFacilityFlag(const castle* target, int32_t type) {
  return target != nullptr && static_cast<uint32_t>(type) < 50 && ((target->facility_flags >> type) & 1u) != 0;
}

bool IsPreparing0(const castle* target) { return IsPreparing(target, 0); }
bool IsPreparing1(const castle* target) { return IsPreparing(target, 1); }
bool IsPreparing2(const castle* target) { return IsPreparing(target, 2); }
bool IsPreparing(const castle* target, int32_t kind) {
  return target != nullptr && static_cast<uint32_t>(kind) <= 2 && ((target->flags >> (5 + kind)) & 1u) != 0;
}

int32_t GetLordMark(const castle* target) { return target != nullptr ? target->lord_mark : 0; }

bool IsDistrictMarked(const castle* target) {
  if (!IsValidPtr(target)) return false;
  const province* here = DistrictOf(target);
  return IsValidPtr(here) && (here->state_flags & 1u) != 0;
}

bool HasDistrictCondition4(const castle* target) {
  if (!IsValidPtr(target)) return false;
  vlib::ptr_list<province*> own;
  GetOwnProvinces(target, own);
  return AnyListed(own, [](const province* p) { return p->HasCondition(4) != 0; });
}

bool HasDistrictOrder(const castle* target) {
  if (!IsValidPtr(target)) return false;
  return AnyListed(target->controlled_provinces, [](const province* p) {
    if (!IsValidPtr(p) || p->home_castle != p->controlling_castle) return false;
    return HasActiveOrder(p, 1, 1) || HasActiveOrder(p, 6, 0);
  });
}

bool HasDefenceEffect(const castle* target) {
  if (!IsValidPtr(target)) return false;
  const daimyou* owner = target->GetOwnerClan();
  if (!IsValidPtr(owner)) return false;
  if (owner->policy_effect[73] > 0 || owner->policy_effect[72] > 0) return true;
  const province* here = DistrictOf(target);
  return owner->policy_effect[71] > 0 && IsValidPtr(here) &&
         WorldMap().DistrictRegionKind(target->province_index) == 1;
}

// ---- War ----

bool IsBesieged(const castle* target) { return target != nullptr && IsCastleBesieged(target, 0) != 0; }

bool IsValidAndBesieged(const castle* target) { return IsValidPtr(target) && IsBesieged(target); }

bool BordersEnemy(const castle* target) {
  if (!IsValidPtr(target)) return false;
  const daimyou* owner = target->GetOwnerClan();
  return IsValidPtr(owner) && EnemyNeighbour(target, owner);
}

bool IsThreatened(const castle* target, int32_t within_margin) {
  if (target == nullptr) return false;
  const int32_t own = TotalTroopsOfBase(target);
  daimyou* p = target->GetOwnerClan();
  const int32_t notice = GetScriptParam(744);
  for (castle* q : target->neighbours) {
    if (q == nullptr) continue;
    daimyou* r = q->GetOwnerClan();
    gaikou_relation* s = nullptr;
    if (p != nullptr && r != nullptr && p != r) {
      s = GetDiplomacyMatrix()->GetPair(p, r);
      if (s == nullptr || !s->IsValid()) s = ResetRelation(p, r, 0, 0, nullptr, nullptr, 0);
    }
    const bool endingAlliance =
        s != nullptr && s->state == 1 && s->GetDaysLeft() <= notice && !IsRelationLocked(p, r, nullptr);
    if (!AreAtWar(p, r) && !endingAlliance) continue;
    const int32_t theirs = TotalTroopsOfBase(q);
    if (own < theirs && (within_margin == 0 || theirs - own < GetScriptParam(746))) return true;
    if (s != nullptr) {
      const int32_t side = s->GetSideOf(p) == 0 ? 1 : 0;
      if (GetDiplomaticStance(s->GetClan(side), s->GetClan(1 - side), nullptr, nullptr) < 2) return true;
    }
  }
  return false;
}

bool HasBorderTrait(const bushou* officer, const castle* target, int32_t min_level) {
  if (target == nullptr || !HasTraitAtLevel(officer, 75, min_level)) return false;
  const daimyou* owner = target->GetOwnerClan();
  for (const castle* n : target->neighbours) {
    if (!Live(n)) continue;
    const daimyou* other = n->GetOwnerClan();
    if (other != owner && AreAtWar(other, owner)) return true;
  }
  return false;
}

// ---- Lord and tendencies ----

bool IsLordAbilityImpaired(const castle* target, int32_t ability) {
  if (target == nullptr) return false;
  const bushou* lord = target->GetCastleLord();
  if (lord == nullptr) return false;
  if (Condition(lord) != 0) return true;
  const int32_t own = GetAbility(lord, ability, 0);
  return AnyListed(target->controlled_provinces, [&](const province* p) {
    const bushou* holder = GetProvinceHolder(p, 0);
    if (holder == nullptr || Condition(holder) == 0) return false;
    int32_t b = 0;
    if (static_cast<uint32_t>(ability) <= 3) {
      b = std::max(1, holder->ability_base[ability] + holder->ability_growth[ability]);
      const daimyou* clan = holder->GetClan();
      if (HoldsHomeAreaFief(holder) && IsValidPtr(clan)) b += clan->home_area_bonus;
      b += GetAssignmentBonus(holder, ability) + holder->ability_bonus[ability];
    }
    return b > own;
  });
}

bool HasUnmetTendency(castle* target, int32_t kind) {
  if (kind < 2 || kind > 5 || !IsValidPtr(target)) return false;
  const int32_t ability = kind - 2;
  if ((target->dirty_flags & 8u) != 0) UpdateTendencyFlags(target);
  if (target->tendency[ability] == 0) return false;
  if (GetGroupAbility(target, ability) >= static_cast<uint8_t>(GetScriptParam(2971))) return false;
  bool troubled = false;
  ForEachPlacedOfficer(target, 0, [&](bushou* o) {
    troubled = troubled || (IsValidPtr(o) && (Condition(o) == 1 || Condition(o) == 2));
  });
  return troubled;
}

bool HasFacilityDutyFree(castle* target) {
  if (!IsValidPtr(target) || !IsPlayerCorpsCastle(target)) return false;
  int32_t slot = -1;
  for (int32_t i = 0; i < castle::kSlots && slot < 0; ++i) {
    int32_t out = 0;
    if (target->slot_state[i] == 3 && CheckFacilitySlot(target, 1u << i, &out, 0, nullptr, nullptr, nullptr) != 0) slot = i;
  }
  if (slot < 0) return false;
  if (!target->IsValid()) return true;
  for (const auto* duties : {&target->duties1, &target->duties2}) {
    for (const WeakRef<ninmu>& entry : *duties) {
      const ninmu* duty = entry.Get();
      if (duty == nullptr || duty->GetSubtype() != 1) continue;
      const uint32_t mask = static_cast<const ninmu_construction*>(duty)->slot_mask;
      if (mask == 0 || (mask & (mask - 1)) != 0 || mask >= (1u << castle::kSlots)) continue;
      for (auto* n = duty->members.begin(); n != nullptr; n = n->next) {
        const bushou* member = vlib::ptr_list<bushou*>::value(n);
        if (member != nullptr && (member->flags & officer_flags::kOnAssignment) != 0) return false;
      }
    }
  }
  return true;
}

void PlayMapEffect(const castle* target, int32_t effect) {
  if (target == nullptr) return;
  const int32_t state = WorldBattle().FieldStateNumber();
  if (state != 0 && state != 1 && state != 2 && state != 3 && state != 10 && state != 11) return;
  float point[4] = {0, 0, 0, 1};
  if (!WorldMap().GridToWorld(target->map_location.x, target->map_location.y, point)) return;
  point[3] = 1.0f;
  WorldBattle().PushMapEffect(effect, point);
}
