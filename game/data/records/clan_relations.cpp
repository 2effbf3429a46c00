#include "game/data/records/clan_relations.h"

#include <cstdlib>

#include "game/data/database/script_params.h"
#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/player_context.h"
#include "game/data/records/record_counts.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_access.h"
#include "game/data/database/clan_officer_iterator.h"
#include "game/system/game_options.h"
#include "game/system/message_tables.h"

namespace {

gaikou_relation* Pair(const daimyou* a, const daimyou* b) { return GetDiplomacyMatrix()->GetPair(a, b); }

// The pair's relation is valid and in the state.
bool PairInState(const daimyou* a, const daimyou* b, int32_t state) {
  if (a == nullptr || b == nullptr || a == b) return false;
  const gaikou_relation* r = Pair(a, b);
  return r != nullptr && r->IsValid() && r->state == state;
}

// A relation that binds: it exists, is valid and is neither "none" nor a
// ceasefire.
bool IsFriendlyRelation(const gaikou_relation* r) {
  return r != nullptr && r->IsValid() && r->state != 0 && r->state != 3;
}

daimyou* MatrixOverlord(const daimyou* clan) { return GetDiplomacyMatrix()->GetOverlord(clan); }

}  // namespace

// ---- Clan-pair predicates ----

bool HasNoTreaty(const daimyou* a, const daimyou* b) {
  if (a == nullptr || b == nullptr) return false;
  if (a == b) return true;
  const gaikou_relation* r = Pair(a, b);
  if (r == nullptr || !r->IsValid()) return true;
  return r->state == 0;
}

bool AreAllied(const daimyou* a, const daimyou* b) { return PairInState(a, b, 1); }

bool AreAlliedOrState2(const daimyou* a, const daimyou* b) {
  return PairInState(a, b, 1) || PairInState(a, b, 2);
}

bool AreAlliedOrState2B(const daimyou* a, const daimyou* b) { return AreAlliedOrState2(a, b); }
bool HaveState2Relation(const daimyou* a, const daimyou* b) { return PairInState(a, b, 2); }
bool AreInCeasefire(const daimyou* a, const daimyou* b) { return PairInState(a, b, 3); }
bool HaveState4Relation(const daimyou* a, const daimyou* b) { return PairInState(a, b, 4); }

bool AreMarriageAllied(const daimyou* a, const daimyou* b) {
  if (a == nullptr || b == nullptr || a == b) return false;
  return IsMarriageAlliance(Pair(a, b));
}

bool IsOverlordOf(const daimyou* a, const daimyou* b) {
  return a != nullptr && b != nullptr && a == GetOverlord(b);
}

bool AreAtWar(const daimyou* a, const daimyou* b) {
  if (a == b || !IsValidPtr(a) || !IsValidPtr(b)) return false;
  if (!HasNoTreaty(a, b)) return false;
  const daimyou* pa = MatrixOverlord(a);
  const daimyou* pb = MatrixOverlord(b);
  if (IsValidPtr(pa)) {
    if (!HasNoTreaty(pa, b)) return false;
    if (pa == pb) return false;
    if (!IsValidPtr(pb)) return true;
    return HasNoTreaty(pa, pb);
  }
  if (!IsValidPtr(pb)) return true;
  return HasNoTreaty(a, pb);
}

bool AreOnFriendlyTerms(const daimyou* a, const daimyou* b) {
  if (!IsValidPtr(a) || !IsValidPtr(b)) return false;
  if (a == b) return true;
  if (AreAtWar(a, b)) return false;
  return AreAlliedOrState2(a, b);
}

namespace {

// Whether the date the pair's relation keeps (picked by date) lies days or
// more in the past; 1 for the same clan, without a valid relation or date.
template <class D>
bool RelationDatePassed(const daimyou* a, const daimyou* b, int32_t days, D date) {
  if (!IsValidPtr(a) || !IsValidPtr(b)) return false;
  if (a == b) return true;
  const gaikou_relation* r = Pair(a, b);
  if (r == nullptr || !r->IsValid() || !IsValidDate(date(*r))) return true;
  if (CurrentPlayData() == nullptr) return false;
  return int64_t{TodayDays()} >= int64_t{DateToDays(date(*r))} + days;
}

}  // namespace

bool HasRelationLastedDays(const daimyou* a, const daimyou* b, int32_t days) {
  return RelationDatePassed(a, b, days, [](const gaikou_relation& r) -> const GameDate& { return r.state_start; });
}

bool RelationDateOlderThan(const daimyou* a, const daimyou* b, int32_t days) {
  return RelationDatePassed(a, b, days, LastContactDate);
}

bool AreFriendlyClans(const daimyou* a, const daimyou* b) {
  if (!IsValidPtr(a) || !IsValidPtr(b)) return false;
  if (a == b) return true;
  if (IsFriendlyRelation(Pair(a, b))) return true;
  const daimyou* oa = MatrixOverlord(a);
  if (IsValidPtr(oa)) {
    if (IsFriendlyRelation(Pair(oa, b))) return true;
  } else {
    oa = a;
  }
  const daimyou* ob = MatrixOverlord(b);
  if (!IsValidPtr(ob)) return false;
  if (oa == ob) return true;
  return IsFriendlyRelation(Pair(oa, ob));
}

bool IsCastleOwnerNotHostile(const daimyou* clan, const castle* holder, const daimyou* other,
                             const daimyou* allowed, int32_t flag) {
  if (holder == nullptr) return true;
  const daimyou* owner = holder->GetOwnerClan();
  if (!IsValidPtr(owner) || owner == clan || !IsValidPtr(clan)) return true;
  if (!AreAtWarCached(clan, owner)) return true;
  if (owner == allowed) return true;
  return flag != 0 && owner == other;
}

// ---- Prestige comparisons ----

int32_t GetIshinGrade(const daimyou* clan) {
  const play_data* p = CurrentPlayData();
  if (clan == nullptr || p == nullptr) return -1;
  for (int32_t i = 0; i < 10; ++i) {
    if (static_cast<uint16_t>(p->triples[i].a) >= clan->prestige) return i;
  }
  return -1;
}

int32_t GradeDifference(int32_t x, int32_t y) {
  const int32_t d = std::abs(x - y);
  if (d < 50) return 0;
  if (d < 200) return 1;
  if (d < 500) return 2;
  return 3;
}

int32_t CompareIshin(const daimyou* a, const daimyou* b) {
  const int32_t pa = a != nullptr ? a->prestige : 0;
  const int32_t pb = b != nullptr ? b->prestige : 0;
  const int32_t g = GradeDifference(pa, pb);
  if (pa == pb || g == 0) return 3;
  return pa > pb ? 3 + g : 3 - g;
}

const char16_t* CompareIshinText(const daimyou* a, const daimyou* b) {
  static constexpr int32_t kTexts[7] = {26500, 26499, 26515, 26501, 26514, 26502, 26503};
  const int32_t v = CompareIshin(a, b);
  return GetStrDataText1(static_cast<uint32_t>(kTexts[static_cast<uint32_t>(v) <= 6 ? v : 0]));
}

// ---- Diplomatic acceptance tests ----

int32_t IsBelowCastleLimit(const daimyou*, const daimyou* other, int32_t check) {
  if (check == 0) return 1;
  return SumCorpsValue(other) < GetScriptParam(603) ? 1 : 0;
}

int32_t PassesTroopThreshold(const daimyou* clan, const daimyou* other, int32_t skip, int32_t own_troops) {
  if (skip != 0) return 1;
  if (own_troops < 0) own_troops = CalcTotalTroops(clan);
  return GetScriptParam1(602, own_troops) < CalcTotalTroops(other) ? 1 : 0;
}

int32_t PassesPrestigeFormula(const daimyou* clan, const daimyou* other, int32_t check, int32_t own_troops) {
  if (check == 0) return 1;
  if (own_troops < 0) own_troops = CalcTotalTroops(clan);
  const int32_t t = CalcTotalTroops(other);
  int32_t c = 0;
  if (clan != nullptr) {
    ObjectRef lord;
    lord.SetOfficer(clan->lord);
    c = CountInRefRange(lord, 45, 0);
  }
  int32_t d = 0;
  if (IsValidPtr(clan) && IsValidPtr(other)) {
    static constexpr int32_t kHigher[4] = {10, 5, 3, 2};
    static constexpr int32_t kLower[4] = {10, 20, 30, 100};
    const int32_t g = GradeDifference(clan->prestige, other->prestige);
    d = clan->prestige > other->prestige ? kHigher[g] : kLower[g];
  }
  return GetScriptParam6(601, 0, own_troops, 0, t, c, d) >= 1 ? 1 : 0;
}

// ---- Army involvement ----

namespace {

// The clan that owns the army (the clan it fights for).
const daimyou* ArmyOwner(const unit* army) { return GetCommandClan(army); }

// The army's attached force is valid and lists the clan.
bool ForceLists(const unit* army, const daimyou* clan) {
  const void* force = GetAttachedForce(army);
  return force != nullptr && IsInMemberList(force, clan);
}

template <class F>
bool AnyValidArmy(F f) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return false;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    const unit* army = vlib::ptr_list<unit*>::value(n);
    if (IsValidPtr(army) && f(army)) return true;
  }
  return false;
}

}  // namespace

int32_t IsClanInAttackAgainst(const daimyou* a, const daimyou* b) {
  if (a == nullptr) return 0;
  const bool anyB = !IsValidPtr(b);
  return AnyValidArmy([a, b, anyB](const unit* army) {
    if (GetPurpose(army) == 1) {
      const daimyou* owner = ArmyOwner(army);
      const castle* target = GetTargetCastle(army);
      const bool validTarget = IsValidPtr(target);
      if (owner == a && (anyB || (validTarget && target->GetOwnerClan() == b))) return true;
      if (validTarget && target->GetOwnerClan() == a && (anyB || owner == b)) return true;
    }
    return ForceLists(army, a) && (anyB || ForceLists(army, b));
  }) ? 1 : 0;
}

int32_t IsClanInAnyAttack(const daimyou* a) {
  if (a == nullptr) return 0;
  return AnyValidArmy([a](const unit* army) {
    if (GetPurpose(army) == 1) {
      if (ArmyOwner(army) == a) return true;
      const castle* target = GetTargetCastle(army);
      if (IsValidPtr(target) && target->GetOwnerClan() == a) return true;
    }
    return ForceLists(army, a);
  }) ? 1 : 0;
}

// ---- Relation change ----

gaikou_relation* ResetRelation(daimyou* a, daimyou* b, int32_t new_state, int32_t days, bushou* officer1,
                               bushou* officer2, int32_t guarded) {
  gaikou_relation* r = GetDiplomacyMatrix()->GetPair(a, b);
  if (r == nullptr || !r->IsValid()) {
    r = FindOrCreateRelation(a, b);
    if (r == nullptr) return nullptr;
  } else if (new_state == 0) {
    return r;
  }
  const bool blocked = guarded != 0 && SystemData::GetInstance().GetCurrentOptions().Get(101) == 0;
  if (new_state == 0 || blocked) {
    r->state = 0;
    r->state_start = r->end_reference_date;
    r->state_end = r->end_reference_date;
    r->sides[0].marriage_officer = nullptr;
    r->sides[1].marriage_officer = nullptr;
  }
  const daimyou* playerClan = GetPlayerClan();
  for (RelationSide& side : r->sides) {
    side.trust = 0;
    side.side_flag = 0;
    if (side.clan != nullptr && side.clan == playerClan) WorldScreens().DropRelation(r);
    side.emissary = nullptr;
    side.date_a = r->end_reference_date;
    side.date_b = r->end_reference_date;
    side.side_date = r->end_reference_date;
    side.reinforce_date = r->end_reference_date;
    side.link = nullptr;
    side.reinforce_target = nullptr;
    side.reinforce_state = -1;
  }
  r->extra = 0;
  r->date_x.Clear();
  r->impression_until.Clear();
  r->impression = 0;
  r->b3 = 0;
  r->b4 = 255;

  if (CWorldDatabase* world = GetWorldDatabase()) {
    for (bushou* officer : world->bushou_table) {
      if (officer == nullptr || GetDutyRelation(officer) != r) continue;
      officer->duty.Clear();
      officer->flags &= ~officer_flags::kOnAssignment;
    }
  }

  if (new_state != -1 && new_state != 0 && !blocked) {
    r->state = static_cast<uint8_t>(new_state);
    if (const GameDate* today = Today()) r->state_start = *today;
    if (days < 0) {
      r->state_end.Clear();
    } else {
      GameDate end;
      end.FromDays(TodayDays() + (days > 65535 ? 65535 : days));
      r->state_end = end;
    }
    RelationSide* const sides = r->sides;
    sides[0].marriage_officer = nullptr;
    sides[1].marriage_officer = nullptr;
    if (IsValidPtr(officer1) && IsValidPtr(officer2)) {
      bushou* male = IsFemale(officer1) ? officer2 : officer1;
      bushou* other = male == officer1 ? officer2 : officer1;
      const int32_t side = r->GetSideOf(male->GetClan());
      if (side < 2) {
        sides[side].marriage_officer = male;
        sides[1 - side].marriage_officer = other;
      }
    }
  }
  RefreshRelationCache(a, b);
  RefreshRelationCache(b, a);
  return r;
}

// ---- Lists ----

void CollectWarPartners(const daimyou* clan, const daimyou* other, vlib::ptr_list<daimyou*>& out) {
  out.clear();
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    daimyou* s = vlib::ptr_list<daimyou*>::value(n);
    if (!IsValidPtr(s) || s == clan || s == other) continue;
    if (IsClanInAttackAgainst(clan, s) == 0 || IsClanInAttackAgainst(other, s) != 0) continue;
    const int32_t otherPrestige = other != nullptr ? other->prestige : 0;
    if (GetScriptParam4(604, otherPrestige, CalcTotalTroops(other), s->prestige, CalcTotalTroops(s)) <= 0) continue;
    const gaikou_relation* r = Pair(s, other);
    bool take = r == nullptr || !r->IsValid();
    if (!take) {
      const int32_t otherSide = r->GetSideOf(other);
      const int32_t stance = otherSide == 0 ? r->GetStance10() : otherSide == 1 ? r->GetStance01() : 0;
      take = stance != 0;
    }
    if (take) out.push_back(s);
  }
}

void CollectEnvoyCandidates(const daimyou* clan, const daimyou* other, vlib::ptr_list<bushou*>& out, int32_t mode) {
  if (clan == nullptr || clan->GetFirstCorps() == nullptr) return;
  out.clear();
  const bushou* emissary = nullptr;
  const bool withOther = IsValidPtr(other) && other != clan;
  if (withOther) {
    const gaikou_relation* r = Pair(clan, other);
    if (r != nullptr) {
      const int32_t side = r->GetSideOf(clan);
      emissary = r->GetEmissary(side);
    }
  }
  const bushou* reserved = clan->reserved_officer;
  ForEachClanOfficer(clan, [&](bushou* officer) {
    bool take;
    if (mode == 0) {
      take = IsValidPtr(GetDutyRelation(officer)) || officer == reserved;
    } else {
      take = withOther ? officer == emissary : officer == reserved;
    }
    if (!take) take = GetMibunRank(officer) > 2 && IsIdleRetainerInPostClasses0125(officer);
    if (take) out.push_back(officer);
  });
}
