#include "game/data/records/diplomatic_checks.h"

#include <vector>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/castle_requests.h"
#include "game/data/records/clan_contact.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/record_counts.h"
#include "game/data/records/record_links.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_access.h"
#include "game/system/game_options.h"

namespace {

// The reason output, or a local stand-in, set to the start value.
struct Reason {
  explicit Reason(int32_t* out, int32_t start = -2) : ref(out != nullptr ? *out : local) { ref = start; }
  int32_t Refuse(int32_t code) {
    ref = code;
    return 0;
  }
  int32_t Allow() {
    ref = -1;
    return 1;
  }
  int32_t local = 0;
  int32_t& ref;
};

bool ValidPair(const daimyou* a, const daimyou* b) { return IsValidPtr(a) && IsValidPtr(b) && a != b; }

const gaikou_relation* ValidRelation(const daimyou* a, const daimyou* b) {
  const gaikou_relation* r = GetDiplomacyMatrix()->GetPair(a, b);
  return r != nullptr && r->IsValid() ? r : nullptr;
}

// Serves an overlord other than the partner.
bool IsForeignVassal(const daimyou* clan, const daimyou* partner) {
  const daimyou* lord = GetOverlord(clan);
  return IsValidPtr(lord) && lord != partner;
}

bool HasValidOverlord(const daimyou* clan) { return IsValidPtr(GetOverlord(clan)); }

int32_t DaysSince(const GameDate& date) { return -DaysFromToday(date); }

int32_t Trust(const gaikou_relation* r, const daimyou* clan) { return r != nullptr ? r->GetTrust(r->GetSideOf(clan)) : 0; }

bool SideReady(const gaikou_relation* r, const daimyou* clan) { return IsSideReady(r, r->GetSideOf(clan)); }

bool InState(const daimyou* a, const daimyou* b, bool alliance, bool vassalage) {
  return (alliance && AreAllied(a, b)) || (vassalage && (HaveState2Relation(a, b) || HaveState4Relation(a, b)));
}

template <class F>
bool AnyClan(F f) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return false;
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    const daimyou* c = vlib::ptr_list<daimyou*>::value(n);
    if (IsValidPtr(c) && f(c)) return true;
  }
  return false;
}

}  // namespace

bool IsSideReady(const gaikou_relation* relation, int32_t side) {
  return relation != nullptr && static_cast<uint32_t>(side) < 2 && GetSideLevel(relation, side) != 0 &&
         IsSideDateReached(relation, side);
}

int32_t GetTermDaysLeft(const gaikou_relation* relation) {
  if (relation == nullptr) return 0;
  const int32_t days = DaysFromToday(relation->state_end);
  return days > 0 ? days : 0;
}

bool IsAttackingClan(const daimyou* a, const daimyou* s) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || !IsValidPtr(a) || !IsValidPtr(s)) return false;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    const unit* army = vlib::ptr_list<unit*>::value(n);
    if (!IsValidPtr(army) || GetCommandClan(army) != a || GetPurpose(army) != 1) continue;
    const castle* target = GetTargetCastle(army);
    if (IsValidPtr(target) && target->GetOwnerClan() == s) return true;
  }
  return false;
}

int32_t HasArmyAgainstCastle(const castle* target, vlib::ptr_list<daimyou*>& clans) {
  int32_t found = 0;
  CWorldDatabase* world = GetWorldDatabase();
  if (world != nullptr && IsValidPtr(target)) {
    for (auto* n = world->unitList.begin(); n != nullptr && found == 0; n = n->next) {
      const unit* army = vlib::ptr_list<unit*>::value(n);
      if (IsValidPtr(army) && GetPurpose(army) == 1 && GetTargetCastle(army) == target &&
          clans.contains(GetCommandClan(army))) {
        found = 1;
      }
    }
  }
  clans.clear();
  return found;
}

bool FindThirdPartyConflict(const gaikou_relation* record, const daimyou* a, const daimyou* b, int32_t* reason) {
  if (record == nullptr || !IsValidPtr(a) || !IsValidPtr(b)) return false;
  std::vector<const daimyou*> camp;
  CollectClanAndVassals(b, camp);
  auto in_camp = [&camp](const daimyou* c) {
    for (const daimyou* d : camp) {
      if (d == c) return true;
    }
    return false;
  };
  auto attacked = [&camp](const castle* c) {
    vlib::ptr_list<daimyou*> clans;
    for (const daimyou* d : camp) clans.push_back(const_cast<daimyou*>(d));
    return HasArmyAgainstCastle(c, clans) != 0;
  };
  int32_t bits = 0;
  for (int32_t i = 0; i < 2; ++i) {
    if (record->sides[i].clan != a) continue;
    // A requested castle is judged only while it is a castle: an empty
    // slot is neither attacked nor owned by anybody.
    const RelationSide& own = record->sides[i];
    const RelationSide& other = record->sides[1 - i];
    if (IsValidPtr(own.reinforce_target)) {
      if (own.reinforce_state == 0 && attacked(own.reinforce_target)) bits |= 1;
      if (own.reinforce_state == 1 && in_camp(own.reinforce_target->GetOwnerClan())) bits |= 2;
    }
    if (IsValidPtr(other.reinforce_target)) {
      if (other.reinforce_state == 0 && attacked(other.reinforce_target)) bits |= 4;
      if (other.reinforce_state == 1 && in_camp(other.reinforce_target->GetOwnerClan())) bits |= 8;
    }
  }
  static constexpr int32_t kReasonOfBits[11] = {-1, 1, 6, -1, 0, 2, 4, -1, 7, 3, 5};
  if (bits > 10 || kReasonOfBits[bits] < 0) return false;
  if (reason != nullptr) *reason = kReasonOfBits[bits];
  return true;
}

int32_t CheckAllianceOffer(const daimyou* a, const daimyou* b, int32_t* reason) {
  Reason why(reason);
  if (!ValidPair(a, b)) return 0;
  const gaikou_relation* r = ValidRelation(a, b);
  // An alliance is offered again only within its last 59 days.
  if (r != nullptr && r->state == 1 && (!IsValidDate(r->state_end) || GetTermDaysLeft(r) >= 60)) return why.Refuse(0);
  if (HasValidOverlord(a)) return why.Refuse(1);
  if (HasValidOverlord(b)) return why.Refuse(2);
  if (r == nullptr || (IsValidDate(r->state_start) && DaysSince(r->state_start) < GetScriptParam(653))) {
    return why.Refuse(5);
  }
  if (CWorldDatabase* world = GetWorldDatabase()) {
    for (const gaikou_relation* record : world->relation_table) {
      if (record != nullptr && record->IsValid() && FindThirdPartyConflict(record, a, b, nullptr)) return why.Refuse(6);
    }
  }
  if (!SideReady(r, a)) return why.Refuse(3);
  if (Trust(r, a) < GetScriptParam(595)) return why.Refuse(4);
  return why.Allow();
}

int32_t CheckJointAttackRequest(const daimyou* a, const daimyou* b, int32_t* reason, int32_t mode) {
  Reason why(reason);
  if (!ValidPair(a, b)) return 0;
  if (IsForeignVassal(a, b)) return why.Refuse(0);
  if (IsForeignVassal(b, a)) return why.Refuse(1);
  if (!InState(a, b, true, true)) return why.Refuse(2);
  const gaikou_relation* r = ValidRelation(a, b);
  if (r != nullptr && !SideReady(r, a)) return why.Refuse(4);
  if (mode == 0) {
    vlib::ptr_list<daimyou*> targets;
    CollectWarPartners(a, b, targets);
    if (targets.size() == 0) return why.Refuse(3);
  }
  if (Trust(r, a) >= GetScriptParam(596)) return why.Allow();
  return why.Refuse(5);
}

int32_t IsJointAttackTarget(const daimyou* p, const daimyou* b, const daimyou* s, int32_t* bits, int32_t b_rank,
                            int32_t b_power) {
  int32_t local = 0;
  int32_t& out = bits != nullptr ? *bits : local;
  if (p == s || b == s || !IsValidPtr(b) || !IsValidPtr(s)) return 0;
  if (!IsAttackingClan(p, s)) out |= 1;
  if (IsAttackingClan(b, s)) {
    out |= 2;
    return 0;
  }
  if (b_rank == -1) b_rank = b->prestige;
  if (b_power == -1) b_power = CalcTotalTroops(b);
  if (GetScriptParam4(604, b_rank, b_power, s->prestige, CalcTotalTroops(s)) <= 0) {
    out |= 4;
    return 0;
  }
  if (ValidRelation(b, s) == nullptr || GetRelationLevel(s, b, nullptr, nullptr, nullptr, nullptr) != 0) return 1;
  out |= 8;
  return 0;
}

bool HaveMarriageCandidates(const daimyou* a, const daimyou* b) {
  if (!IsValidPtr(a) || !IsValidPtr(b)) return false;
  const gundan* corps_a = a->GetFirstCorps();
  const gundan* corps_b = b->GetFirstCorps();
  vlib::ptr_list<bushou*> list_a;
  vlib::ptr_list<bushou*> list_b;
  const int32_t c = CollectMarriageCandidates(corps_a, list_a, 1);
  const int32_t d = CollectMarriageCandidates(corps_b, list_b, 1);
  const bushou* first_a = list_a.begin() != nullptr ? vlib::ptr_list<bushou*>::value(list_a.begin()) : nullptr;
  const bushou* first_b = list_b.begin() != nullptr ? vlib::ptr_list<bushou*>::value(list_b.begin()) : nullptr;
  const int32_t partners_for_b = first_b != nullptr ? CountMarriagePartners(corps_a, first_b) : 0;
  const int32_t partners_for_a = first_a != nullptr ? CountMarriagePartners(corps_b, first_a) : 0;
  return (c > 0 && partners_for_a > 0) || (d > 0 && partners_for_b > 0);
}

bool IsMarriageAllianceIntact(const daimyou* a, const daimyou* b, const CWorldObject* c) {
  if (!IsValidPtr(a) || !IsValidPtr(b) || !IsValidPtr(c) || a == b || !AreMarriageAllied(a, b)) return false;
  const gaikou_relation* r = ValidRelation(a, b);
  if (r == nullptr) return false;
  const bushou* s = r->GetMarriageOfficer(r->GetSideOf(a));
  const bushou* t = r->GetMarriageOfficer(r->GetSideOf(b));
  if (s == nullptr || t == nullptr) return false;
  const bool option71 = SystemData::GetInstance().GetCurrentOptions().Get(71) != 0;
  if (IsFemale(s)) {
    bool result = (t->status == 7 || t->status == 1) && (s->status == 1 || s->status == 6 || s->status == 7);
    if (a != t->GetClan()) result = result && b == t->GetClan();
    if (option71 && s->status != 6) result = result && t->GetClan() == s->GetClan();
    return result;
  }
  bool result = (s->status == 1 || s->status == 7) && (t->status == 1 || t->status == 6 || t->status == 7);
  if (a != s->GetClan()) result = result && b == s->GetClan();
  if (option71 && t->status != 6 && t->GetClan() != a && t->GetClan() != b) return false;
  return result;
}

int32_t CheckMarriageAlliance(const daimyou* a, const daimyou* b, int32_t* reason) {
  Reason why(reason);
  if (!ValidPair(a, b)) return 0;
  if (AreMarriageAllied(a, b)) return why.Refuse(0);
  if (HasValidOverlord(a)) return why.Refuse(1);
  if (!AreAllied(a, b)) return why.Refuse(2);
  if (IsForeignVassal(b, a)) return why.Refuse(3);
  const gaikou_relation* r = ValidRelation(a, b);
  if (r == nullptr || !SideReady(r, a)) return why.Refuse(5);
  if (!HaveMarriageCandidates(a, b)) return why.Refuse(4);
  if (Trust(r, a) < GetScriptParam(597)) return why.Refuse(6);
  return why.Allow();
}

int32_t CheckSubmission(const daimyou* a, const daimyou* b, int32_t* reason, int32_t mode) {
  Reason why(reason);
  if (!ValidPair(a, b)) return 0;
  const daimyou* designated = GetDesignatedClan();
  if (designated != nullptr && designated == (mode == 0 ? a : b)) return why.Refuse(0);
  if (InState(a, b, false, true)) return why.Refuse(1);
  const gaikou_relation* r = ValidRelation(a, b);
  if (r != nullptr && IsValidDate(r->state_start) && DaysSince(r->state_start) <= GetScriptParam(653)) {
    return why.Refuse(10);
  }
  if (HasValidOverlord(a)) return why.Refuse(2);
  if (mode == 0 && HasValidOverlord(b)) return why.Refuse(4);
  if (mode != 0 && AnyClan([a, b](const daimyou* c) { return c != a && c != b && InState(b, c, true, true); })) {
    return why.Refuse(3);
  }
  std::vector<const daimyou*> group_a;
  std::vector<const daimyou*> group_b;
  CollectClanAndVassals(a, group_a);
  CollectClanAndVassals(b, group_b);
  if (!GroupsBorder(group_a, group_b)) return why.Refuse(5);
  if (r != nullptr) {
    const int32_t side = r->GetSideOf(a);
    const kind17* agreement = side < 2 ? r->sides[1 - side].link : nullptr;
    const kind18* type = IsValidPtr(agreement) ? agreement->GetKind18Record() : nullptr;
    if ((type != nullptr && type->value < 2) || !IsSideReady(r, side)) return why.Refuse(6);
  }
  if (mode != 0) {
    if (SumCorpsValue(b) >= GetScriptParam(603)) return why.Refuse(7);
    if (!CanDemandSubmission(a, b)) return why.Refuse(8);
  } else if (GetScriptParam1(602, CalcTotalTroops(a)) >= CalcTotalTroops(b)) {
    return why.Refuse(9);
  }
  return why.Allow();
}

int32_t CheckDesignatedClanAction(const daimyou* a, const daimyou* b, int32_t* reason) {
  Reason why(reason);
  if (!ValidPair(a, b)) return 0;
  const daimyou* designated = GetDesignatedClan();
  if (a == designated) return why.Refuse(0);
  if (b != designated) return why.Refuse(1);
  if (IsForeignVassal(a, designated)) return why.Refuse(2);
  const gaikou_relation* r = ValidRelation(a, designated);
  if (r != nullptr && IsValidDate(r->state_start) && DaysSince(r->state_start) >= GetScriptParam(653)) {
    return why.Refuse(6);
  }
  if (r != nullptr && !SideReady(r, a)) return why.Refuse(3);
  CWorldDatabase* world = GetWorldDatabase();
  const title* first = world != nullptr ? world->GetKind19(1) : nullptr;
  if ((first != nullptr && a->lord != nullptr && first->holder == a->lord) || HasValidOverlord(a)) {
    return why.Refuse(4);
  }
  bool claimable = false;
  const kind20* rank = GetRankRecord(a);
  for (const kind20* post : world->kind20_table) {
    if (CheckPostClaim(post, a, 0, nullptr, 0, rank) != 0) {
      claimable = true;
      break;
    }
  }
  if (!claimable) return why.Refuse(4);
  if (r != nullptr && Trust(r, a) < GetScriptParam(598)) return why.Refuse(5);
  return why.Allow();
}

namespace {

// The opening of the assistance and any-action checks: a pair in contact,
// neither serving a third clan, and b not hostile to a. False with the
// reason set (or left at -2) when the pair does not pass.
bool PassesOpening(const daimyou* a, const daimyou* b, Reason& why) {
  if (!ValidPair(a, b) || !IsValidPtr(a->GetFirstCorps())) return false;
  if (AreClansInContact(a, b) == 0) return why.Refuse(0) != 0;
  if (IsForeignVassal(a, b)) return why.Refuse(1) != 0;
  if (IsForeignVassal(b, a)) return why.Refuse(2) != 0;
  const gaikou_relation* r = ValidRelation(a, b);
  if (r != nullptr && GetSideLevel(r, r->GetSideOf(b)) == 0) return why.Refuse(3) != 0;
  return true;
}

}  // namespace

int32_t CheckAssistanceRequest(const daimyou* a, const daimyou* b, int32_t* reason) {
  Reason why(reason);
  if (!PassesOpening(a, b, why)) return 0;
  vlib::ptr_list<bushou*> helpers;
  if (CollectAssistanceCandidates(b, a, helpers) <= 0) return why.Refuse(5);
  return why.Allow();
}

int32_t DiplomacyActionAvailable(daimyou* a, daimyou* b, int32_t type) {
  switch (type) {
    case 0: return CheckAllianceOffer(a, b, nullptr);
    case 1: return CheckCastleRequest(a, b, nullptr, 0, nullptr, nullptr, 0);
    case 2: return CheckJointAttackRequest(a, b, nullptr, 0);
    case 3: return CheckMarriageAlliance(a, b, nullptr);
    case 4: return CheckNoCampaignAgainst(a, b, nullptr) != 0 ? 1 : 0;
    case 5: return CheckSubmission(a, b, nullptr, 1);
    case 6: return CheckSubmission(a, b, nullptr, 0);
    case 7: return CheckDesignatedClanAction(a, b, nullptr);
    case 8: return CheckCastleRequest(a, b, nullptr, 1, nullptr, nullptr, 0);
    default: return 0;
  }
}

int32_t HasAnyDiplomaticAction(const daimyou* a, const daimyou* b, int32_t* reason) {
  Reason why(reason);
  if (!PassesOpening(a, b, why)) return 0;
  daimyou* ma = const_cast<daimyou*>(a);
  daimyou* mb = const_cast<daimyou*>(b);
  if (CheckNoCampaignAgainst(a, b, nullptr) != 0 || CheckAllianceOffer(a, b, nullptr) != 0 ||
      CheckMarriageAlliance(a, b, nullptr) != 0 || CheckDesignatedClanAction(a, b, nullptr) != 0 ||
      CheckSubmission(a, b, nullptr, 1) != 0 || CheckSubmission(a, b, nullptr, 0) != 0 ||
      CheckCastleRequest(ma, mb, nullptr, 0, nullptr, nullptr, 0) != 0 || CheckJointAttackRequest(a, b, nullptr, 0) != 0) {
    return why.Allow();
  }
  return why.Refuse(4);
}
