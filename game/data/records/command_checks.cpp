#include "game/data/records/command_checks.h"

#include <algorithm>
#include <climits>

#include "game/base/random.h"
#include "game/data/database/clan_officer_iterator.h"
#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_predicates.h"
#include "game/data/records/castle_reach.h"
#include "game/data/records/castle_siege.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/derived_values.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/province.h"
#include "game/data/records/province_values.h"
#include "game/data/records/record_counts.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_access.h"

namespace {

void Put(int32_t* out, int32_t value) {
  if (out != nullptr) *out = value;
}

bool Answer(int32_t* out, int32_t code, bool answer) {
  Put(out, code);
  return answer;
}

bool HoldsArmy(const province* district) {
  if (district == nullptr) return false;
  for (const WeakRef<unit>& entry : district->armies_here) {
    if (IsValidPtr(entry.Get())) return true;
  }
  return false;
}

// A live castle: index 0-349 with its corps reference alive.
bool Live(const castle* c) { return c != nullptr && c->IsValid(); }

bool PostTest(const bushou* officer, int32_t any_duty) {
  return any_duty != 0 ? IsRetainerInPostClasses0125(officer) : IsIdleRetainerInPostClasses0125(officer);
}

// The hops of the officer's command range; -1 without a valid rank.
int32_t CommandRange(const bushou* officer) {
  const mibun* rank = GetMibunRecord(officer);
  if (!IsValidPtr(rank)) return -1;
  const daimyou* clan = officer->GetClan();
  int32_t bonus = 0;
  if (IsValidPtr(clan)) bonus = IsClanLord(officer) ? clan->command_range_lord : clan->command_range_retainer;
  return MibunCommandRange(*rank) + bonus;
}

// An enemy army of the clan aims at the castle.
bool EnemyArmyAims(const castle* target, const daimyou* clan) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return false;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    const unit* army = vlib::ptr_list<unit*>::value(n);
    if (IsValidPtr(army) && GetTargetCastle(army) == target && AreAtWar(GetCommandClan(army), clan)) return true;
  }
  return false;
}

}  // namespace

bool CanAssign(const LordsOrderSlot* slot, const bushou* officer, int32_t* out_flag, int32_t* out_reason) {
  Put(out_reason, -2);
  Put(out_flag, 0);
  if (slot == nullptr || slot->order_type > 49 || !IsValidPtr(officer)) return false;
  CWorldDatabase* world = GetWorldDatabase();
  const lords_order* type = world != nullptr ? world->GetLordsOrder(slot->order_type) : nullptr;
  if (!IsValidPtr(type)) return false;
  if (GetTargetCorps(*slot) != officer->corps.Get()) return Answer(out_reason, 0, false);
  const castle* area = GetTargetAreaCastle(*slot);
  const bool isLord = area != nullptr && area->GetCastleLord() == officer;
  if (!isLord && IsValidPtr(officer->GetMainFief()) && !IsCorpsLeader(officer)) return Answer(out_reason, 1, false);
  Put(out_flag, 1);
  if (type->group == 6 && isLord) return Answer(out_reason, 2, false);
  if (!IsIdleRetainerInPostClasses0125(officer)) return Answer(out_reason, 3, false);
  return Answer(out_reason, -1, true);
}

bool CanBecomeHomeCastle(const castle* target, const gundan* corps, std::vector<int32_t>& reasons,
                         int32_t skip_cost, int32_t cost_mode, int32_t* out_cost) {
  reasons.clear();
  Put(out_cost, 0);
  if (!IsValidPtr(target) || !IsValidPtr(corps) || !IsValidPtr(corps->clan)) return false;
  const daimyou* clan = corps->clan;
  const int32_t cost = skip_cost != 0 ? 0 : CalcRelocationDistanceValue(clan, target, cost_mode);
  if (clan->home_castle == target) reasons.push_back(0);
  if (target->GetOwnerClan() != clan) reasons.push_back(1);
  if (IsCastleBesieged(target, 0) != 0) reasons.push_back(2);
  if (EnemyArmyAims(target, clan)) reasons.push_back(2);
  if (skip_cost == 0 && corps->money < cost) {
    reasons.push_back(3);
    Put(out_cost, cost);
  }
  if (Live(target) && target->GetOwnerClan() == clan && target->corps.Get() != corps) reasons.push_back(4);
  return std::none_of(reasons.begin(), reasons.end(), [](int32_t r) { return r >= 0 && r <= 3; });
}

bool CanRelocateHome(const daimyou* clan, std::vector<int32_t>& reasons, int32_t* out_cost, int32_t cost_mode) {
  reasons.clear();
  Put(out_cost, 0);
  if (!IsValidPtr(clan)) {
    reasons.push_back(0);
    return false;
  }
  if (CountLiveCastles(clan) == 1) {
    reasons.push_back(1);
    return false;
  }
  const gundan* first = clan->GetFirstCorps();
  std::vector<const castle*> kept;
  bool costOrCorps = false;
  std::vector<int32_t> temp;
  for (const WeakRef<gundan>& entry : clan->corps_list) {
    const gundan* corps = entry.Get();
    if (corps == nullptr) continue;
    for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
      const castle* c = vlib::ptr_list<castle*>::value(n);
      if (CanBecomeHomeCastle(c, first, temp, 1, 0, nullptr)) kept.push_back(c);
      const bool homeOrSiege = std::any_of(temp.begin(), temp.end(), [](int32_t r) { return r == 0 || r == 2; });
      if (!homeOrSiege) costOrCorps = true;
    }
  }
  if (!costOrCorps) {
    reasons.push_back(2);
    return false;
  }
  const castle* home = clan->home_castle;
  if (Live(home)) {
    bool away = false;
    ForEachPlacedOfficer(home, 0, [&](bushou* officer) {
      if (officer == nullptr || officer->location.Kind() != ObjectRefKindId::Castle) return;
      if (officer->location.GetCastle() != home) away = true;
    });
    if (away) {
      reasons.push_back(3);
      return false;
    }
  }
  if (kept.empty()) {
    reasons.push_back(0);
    return false;
  }
  int32_t cheapest = INT32_MAX;
  for (const castle* c : kept) cheapest = std::min(cheapest, CalcRelocationDistanceValue(clan, c, cost_mode));
  if (first == nullptr || first->money < cheapest) {
    reasons.push_back(4);
    Put(out_cost, cheapest);
    return false;
  }
  return true;
}

bool CheckLeaderCastle(const gundan* corps, int32_t* out) {
  if (!IsValidPtr(corps) || !IsValidPtr(corps->leader)) return Answer(out, 4, false);
  const castle* at = corps->leader->GetCastle();
  if (!IsValidPtr(at)) return Answer(out, 4, false);
  if (IsClanLord(corps->leader)) return Answer(out, 3, false);
  if (IsCastleBesieged(at, 0) != 0) return Answer(out, 1, false);
  return Answer(out, 0, true);
}

bool CheckCorpsCastleCommand(const castle* target, const gundan* corps, int32_t* out) {
  Put(out, -1);
  if (!IsValidPtr(target) || !IsValidPtr(corps)) return false;
  const daimyou* owner = target->GetOwnerClan();
  if (!IsValidPtr(owner) || !IsValidPtr(corps->clan)) return false;
  if (owner != corps->clan) return Answer(out, 0, false);
  const gundan* own = target->corps.Get();
  if (!IsValidPtr(own) || own != corps) return Answer(out, 1, false);
  if (IsHomeCastle(target)) return Answer(out, 2, false);
  if (corps->clan->policy_points == 0) return Answer(out, 3, false);
  CWorldDatabase* world = GetWorldDatabase();
  const province* here = world != nullptr ? world->GetProvince(target->province_index) : nullptr;
  if (!IsValidPtr(here) || !IsValidPtr(GetProvinceHolder(here, 0))) return Answer(out, 4, false);
  if (target->policy >= 1 && target->policy <= 5) return Answer(out, 6, true);
  if (corps->funds_new < GetCommandCost(corps, 0)) return Answer(out, 5, false);
  return true;
}

bool CheckMuster(const bushou* officer, int32_t* out) {
  Put(out, 5);
  if (!IsValidPtr(officer)) return false;
  vlib::ptr_list<province*> held;
  officer->CollectProvinces(held, 1, nullptr);
  int32_t sum = 0;
  bool condition4 = false;
  for (auto* n = held.begin(); n != nullptr; n = n->next) {
    const province* p = vlib::ptr_list<province*>::value(n);
    if (HoldsArmy(p)) return Answer(out, 0, false);
    sum += GetSoldiers(p);
    condition4 = condition4 || (p != nullptr && p->HasCondition(4) != 0);
  }
  const province* own = nullptr;
  CWorldDatabase* world = GetWorldDatabase();
  const int32_t index = officer->GetIndex();
  if (world != nullptr && index >= bushou::kHeadOfficerFirst && index < bushou::kHeadOfficerFirst + province::kCapacity) {
    own = world->GetProvince(index - bushou::kHeadOfficerFirst);
  } else if (const tribe* group = officer->GetTribe(); IsValidPtr(group)) {
    own = group->home;
  }
  if (own == nullptr) {
    if (officer->location.Kind() == ObjectRefKindId::Castle && IsValidPtr(officer->location.GetCastle())) {
      return Answer(out, 1, false);
    }
  } else if (HoldsArmy(own)) {
    return Answer(out, 1, false);
  }
  if (sum <= 0) return Answer(out, 2, false);
  if (condition4) return Answer(out, 4, false);
  return true;
}

// ---- Officers for a post ----

bool CheckOfficerForRequest(const CWorldObject* request, int32_t request_kind, const bushou* officer,
                            int32_t any_duty) {
  if (!IsValidPtr(request) || !IsValidPtr(officer) || !PostTest(officer, any_duty)) return false;
  if (GetMibunRank(officer, 0, -1) <= 2) return false;
  const int32_t kind = request_kind >= 1 && request_kind <= 3 ? request_kind : -1;
  return kind == -1 || kind == OfficerRequestKind(*officer);
}

bool HasEligibleOfficer(const castle* target, const vlib::ptr_list<bushou*>& list, int32_t fief_test,
                        int32_t any_duty) {
  if (!IsValidPtr(target) || !IsValidPtr(target->GetOwnerClan())) return false;
  const gundan* corps = target->corps.Get();
  if (!IsValidPtr(corps)) return false;
  const bushou* lord = target->GetCastleLord();
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    const bushou* officer = vlib::ptr_list<bushou*>::value(n);
    if (!IsValidPtr(officer) || officer->corps.Get() != corps || !PostTest(officer, any_duty)) continue;
    if (officer == lord || (fief_test != 0 && !IsValidPtr(officer->GetMainFief()))) return true;
  }
  return false;
}

bool HasEligibleOfficerFor(const castle* target, int32_t from_corps, int32_t any_duty) {
  if (!IsValidPtr(target)) return false;
  const gundan* corps = target->corps.Get();
  if (corps == nullptr) return false;
  vlib::ptr_list<bushou*> list;
  if (from_corps != 0) {
    for (auto* c = corps->castle_list.begin(); c != nullptr; c = c->next) {
      ForEachPlacedOfficer(vlib::ptr_list<castle*>::value(c), 0, [&](bushou* officer) {
        if (officer != nullptr && officer->corps.Get() == corps) list.push_back(officer);
      });
    }
  } else if (bushou* lord = target->GetCastleLord()) {
    list.push_back(lord);
  }
  return HasEligibleOfficer(target, list, from_corps, any_duty);
}

// ---- Command range ----

bool CanReachCastle(const bushou* officer, const castle* from, const castle* target) {
  if (!IsValidPtr(officer) || !IsValidPtr(from) || !IsValidPtr(target)) return false;
  const int32_t range = CommandRange(officer);
  return range >= 0 && CollectReachable(from, range, nullptr, nullptr, nullptr, target) == 1;
}

bool CanReachCastleFromHome(const bushou* officer, const castle* target) {
  if (officer == nullptr) return false;
  const castle* from = officer->GetCastle();
  return IsValidPtr(from) && CanReachCastle(officer, from, target);
}

bool CanReachCastle(const gundan* corps, const castle* target) {
  if (corps == nullptr || corps->leader == nullptr) return false;
  return CanReachCastleFromHome(corps->leader, target);
}

// ---- Recruiting ----

bool AcceptsRecruitment(const bushou* officer, const daimyou* clan, int32_t enemy_mode, int32_t force) {
  if (!IsValidPtr(officer) || !IsValidPtr(clan) || !IsValidPtr(clan->lord)) return false;
  const int32_t loyalty = GetLoyalty(officer);
  const castle* at = officer->location.Kind() == ObjectRefKindId::Castle ? officer->location.GetCastle() : nullptr;
  const daimyou* own = officer->GetClan();
  const castle* home = IsValidPtr(own) ? own->home_castle : nullptr;
  int32_t index = 865;
  int32_t sameCastle = 0;
  if ((at != nullptr && at == home) || enemy_mode != 0) {
    index = enemy_mode == 0 ? 865 : 866;
    sameCastle = 1;
  }
  const int32_t g =
      GetScriptParam4(index, loyalty, 10, static_cast<int32_t>((officer->flags >> 20) & 0xFu), sameCastle);
  if (IsCastleLord(officer)) {
    const castle* seat = officer->GetCastle();
    if (seat != nullptr && seat->lord_mark != 0) return true;
  }
  bool passed = IsRonin(officer) || force != 0;
  if (!passed) passed = RandomFromKeys(100, TodayDays(), officer->GetIndex(), 0, 0, 0) < std::min(g, 100);
  if (!IsClanLord(officer) && !passed) return false;
  const bushou* recruiter = clan->lord;
  if (IsInSecondPersonList(officer, recruiter) || IsInSecondPersonList(recruiter, officer) ||
      HasActiveTieWith(officer, recruiter) || IsRonin(officer)) {
    return false;
  }
  const bushou* ownLord = IsValidPtr(own) ? own->lord : nullptr;
  const bool lordValid = IsValidPtr(ownLord);
  const int32_t closeness = lordValid ? GetCloseness(officer, ownLord) : 0;
  const int32_t kin = lordValid && IsKin(officer, ownLord, 0, 0) ? 1 : 0;
  int32_t bond = 0;
  for (auto* n = officer->person_list1.begin(); n != nullptr; n = n->next) {
    const bushou* person = vlib::ptr_list<bushou*>::value(n);
    if (IsValidPtr(person) && person == ownLord) bond = 1;
  }
  const int32_t args[6] = {enemy_mode != 0 ? 1 : 0, static_cast<int32_t>((officer->flags >> 15) & 0x1Fu), closeness,
                           kin, bond, loyalty};
  return GetScriptParamN(994, args, 6) < 3;
}

bool HasActiveTieWith(const bushou* officer, const bushou* other) {
  return IsValidPtr(officer) && IsValidPtr(other) && HasLiveTie(officer, other);
}

