// The flow conditions on clans and their relations, officers, districts
// and units that read the world's records directly. Each takes its record
// and answers 1 or 0 (the evaluator applies the negate flag); an operand
// that names no live object makes the test false, and with no game loaded
// every operand names none.

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <vector>

#include "game/data/database/clan_officer_iterator.h"
#include "game/data/database/object_list_iterator.h"
#include "game/data/database/script_params.h"
#include "game/data/database/record_sorts.h"
#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/castle_facilities.h"
#include "game/data/records/castle_predicates.h"
#include "game/data/records/castle_siege.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/group_abilities.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/player_context.h"
#include "game/data/records/clan_adviser.h"
#include "game/data/records/clan_contact.h"
#include "game/data/records/clan_predicates.h"
#include "game/data/records/facility_works.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/command_checks.h"
#include "game/data/records/corps_support.h"
#include "game/data/records/player_predicates.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit_membership.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/diplomatic_checks.h"
#include "game/data/records/eligibility_tests.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/game_date.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/live_corps.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/province_values.h"
#include "game/data/records/record_counts.h"
#include "game/data/records/record_helpers.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_steps.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/unit.h"
#include "game/events/condition_operands.h"
#include "game/events/event_host.h"
#include "game/events/event_manager.h"
#include "game/events/flow_condition.h"
#include "game/events/flow_operands.h"
#include "game/events/flow_records.h"
#include "game/rules/engagement_services.h"
#include "game/rules/record_accessors.h"
#include "game/rules/strategy_rules.h"
#include "game/rules/unit_queries.h"

namespace {

province* ProvinceAt(const FlowCondition* r, int32_t byte) { return Live(ResolveProvinceOperand(r->At(byte))); }

int32_t Today() {
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr && world->play_data != nullptr ? DateToDays(world->play_data->current_date) : 0;
}

// The live relation of two live clans and the side each stands on.
struct Relation {
  gaikou_relation* record = nullptr;
  int32_t sideA = 2;
  int32_t sideB = 2;
};
Relation RelationOf(const FlowCondition* r) {
  Relation out;
  daimyou* a = ClanAt(r, 8);
  daimyou* b = ClanAt(r, 12);
  if (a == nullptr || b == nullptr || a == b) return out;
  gaikou_relation* record = GetRelation(a, b, 0);
  if (!IsValidPtr(record)) return out;
  out.sideA = record->GetSideOf(a);
  out.sideB = record->GetSideOf(b);
  if (out.sideA > 1 || out.sideB > 1) return out;
  out.record = record;
  return out;
}

// The valid castles of the clan's first corps.
template <class F>
bool AnyFirstCorpsCastle(const daimyou* clan, F f) {
  const gundan* corps = clan->GetFirstCorps();
  if (!IsValidPtr(corps)) return false;
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    const castle* c = vlib::ptr_list<castle*>::value(n);
    if (IsValidCastle(c) && f(c)) return true;
  }
  return false;
}

// Policy n's state and level for the clan; -1 outside the 50.
int32_t PolicyState(const daimyou* clan, int32_t n) {
  return static_cast<uint32_t>(n) < daimyou::kPolicies ? clan->policy_state[n] : -1;
}

// The clan's soldiers: those of every castle of every live corps.
int32_t ClanSoldiers(const daimyou* clan) {
  int32_t sum = 0;
  ForEachListedClanCastle(clan, [&sum](const castle* c) {
    if (c != nullptr) sum += static_cast<int32_t>(c->soldiers);
  });
  return sum;
}

const title* PostAt(int32_t n) {
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? Live(world->GetKind19(n)) : nullptr;
}

// Condition n (0-7) of a district; -2 any of the eight, -3 none of them.
int32_t HasDistrictCondition(const province* p, int32_t n) {
  if (n >= 0 && n <= 7) return p->HasCondition(n) != 0 ? 1 : 0;
  if (n != -2 && n != -3) return 0;
  bool any = false;
  for (int32_t k = 0; k < 8; ++k) any = any || p->HasCondition(k) != 0;
  return any == (n == -2) ? 1 : 0;
}

uint32_t StateBits(const bushou* officer, int32_t shift, uint32_t mask) {
  return static_cast<uint32_t>(officer->flags >> shift) & mask;
}

}  // namespace

// ---- Clans and relations ----

int32_t FlowCondition::TestClanCastleOwnedBy(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  const daimyou* other = ClanAt(r, 12);
  if (clan == nullptr || other == nullptr) return 0;
  return AnyFirstCorpsCastle(clan, [&](const castle* c) { return c->GetOwnerClan() == other; }) ? 1 : 0;
}

int32_t FlowCondition::CompareClanPolicyTotal(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  if (clan == nullptr) return 0;
  int32_t total = 0;
  for (int32_t n = 0; n < daimyou::kPolicies; ++n) {
    const int32_t state = clan->policy_state[n];
    if (state == 1 || state == 4) total += clan->policy_levels[n] + 1;
  }
  return CompareOp(total, r->At(16), r->At(12));
}

int32_t FlowCondition::CompareClanTrust(const FlowCondition* r) {
  const Relation rel = RelationOf(r);
  if (rel.record == nullptr) return 0;
  return CompareOp(rel.record->GetTrust(rel.sideA), r->At(20), r->At(16));
}

int32_t FlowCondition::CompareRelationAge(const FlowCondition* r) {
  const Relation rel = RelationOf(r);
  if (rel.record == nullptr) return 0;
  return CompareOp(Today() - DateToDays(rel.record->state_start), r->At(20), r->At(16));
}

int32_t FlowCondition::CompareRelationStance(const FlowCondition* r) {
  const Relation rel = RelationOf(r);
  if (rel.record == nullptr) return 0;
  return CompareOp(rel.record->GetStance(rel.sideB), r->At(20), r->At(16));
}

int32_t FlowCondition::TestTrustReachesMark(const FlowCondition* r) {
  const Relation rel = RelationOf(r);
  if (rel.record == nullptr) return 0;
  return rel.record->GetTrust(rel.sideA) >= rel.record->GetSideFlag(rel.sideA) ? 1 : 0;
}

int32_t FlowCondition::TestClanHasEmissary(const FlowCondition* r) {
  const Relation rel = RelationOf(r);
  if (rel.record == nullptr) return 0;
  return IsValidPtr(rel.record->GetEmissary(rel.sideA)) ? 1 : 0;
}

int32_t FlowCondition::TestClanIndependent(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  if (clan == nullptr) return 0;
  return IsValidPtr(GetOverlord(clan)) ? 0 : 1;
}

int32_t FlowCondition::TestClanLordHoldsPost(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  const title* post = PostAt(r->At(12));
  if (clan == nullptr || post == nullptr) return 0;
  return IsValidPtr(clan->lord) && post->holder == clan->lord ? 1 : 0;
}

int32_t FlowCondition::TestBushouHoldsPost(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  const title* post = PostAt(r->At(12));
  if (officer == nullptr || post == nullptr) return 0;
  return post->holder == officer ? 1 : 0;
}

int32_t FlowCondition::ComparePrestigeRank(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  if (clan == nullptr) return 0;
  int32_t rank = 0;
  GetPrestigeLevel(clan, &rank);
  return CompareOp(rank, r->At(16), r->At(12));
}

int32_t FlowCondition::ComparePrestige(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  if (clan == nullptr) return 0;
  return CompareOp(GetIshin(clan), r->At(16), r->At(12));
}

int32_t FlowCondition::TestClanHasLordlessCastle(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  if (clan == nullptr) return 0;
  return AnyFirstCorpsCastle(clan, [](const castle* c) { return !IsValidPtr(GetLordRaw(c)); }) ? 1 : 0;
}

int32_t FlowCondition::TestClanPolicyPending(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  if (clan == nullptr) return 0;
  for (int32_t n = 0; n < daimyou::kPolicies; ++n) {
    if (clan->policy_state[n] == 3 || clan->policy_state[n] == 5) return 1;
  }
  return 0;
}

int32_t FlowCondition::TestClanPolicyState(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  const CWorldDatabase* world = GetWorldDatabase();
  if (clan == nullptr || world == nullptr || world->GetSeisaku(r->At(12)) == nullptr) return 0;
  return PolicyState(clan, r->At(12)) == r->At(16) ? 1 : 0;
}

int32_t FlowCondition::CompareClanSoldiers(const FlowCondition* r) {
  const daimyou* a = ClanAt(r, 8);
  const daimyou* b = ClanAt(r, 12);
  if (a == nullptr || b == nullptr) return 0;
  return CompareOp(ClanSoldiers(a), ClanSoldiers(b), r->At(16));
}

int32_t FlowCondition::CompareClanCastleCounts(const FlowCondition* r) {
  const daimyou* a = ClanAt(r, 8);
  const daimyou* b = ClanAt(r, 12);
  if (a == nullptr || b == nullptr) return 0;
  return CompareOp(SumCorpsValue(a), SumCorpsValue(b), r->At(16));
}

int32_t FlowCondition::CompareZeroWithReference(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  if (clan == nullptr || !IsValidPtr(clan->GetFirstCorps())) return 0;
  return CompareOp(0, r->At(16), r->At(12));
}

int32_t FlowCondition::CompareFirstCorpsTroops(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  if (clan == nullptr || !IsValidPtr(clan->GetFirstCorps())) return 0;
  int32_t troops = 0;
  AnyFirstCorpsCastle(clan, [&](const castle* c) {
    troops += TotalTroopsOfBase(c);
    return false;
  });
  return CompareOp(troops, r->At(16), r->At(12));
}

int32_t FlowCondition::CompareClanCount(const FlowCondition* r) {
  const CWorldDatabase* world = GetWorldDatabase();
  const int32_t count = world != nullptr ? static_cast<int32_t>(world->clanList.size()) : 0;
  return CompareOp(count, r->At(12), r->At(8));
}

int32_t FlowCondition::TestZeroEquals(const FlowCondition* r) {
  return ClanAt(r, 8) != nullptr && r->At(12) == 0 ? 1 : 0;
}

// ---- Officers ----

int32_t FlowCondition::TestSameClan(const FlowCondition* r) {
  const bushou* a = OfficerAt(r, 8);
  const bushou* b = OfficerAt(r, 12);
  if (a == nullptr || b == nullptr) return 0;
  const daimyou* clan = Live(a->GetClan());
  if (clan == nullptr) return 0;
  const daimyou* other = Live(b->GetClan());
  if (other != nullptr) return other == clan ? 1 : 0;
  // A woman of no clan belongs to the clan of her husband or father.
  if (b->status != 6 || IsValidCastle(b->GetCastle()) || b->corps.IsAlive()) return 0;
  for (const bushou* relative : {b->spouse, b->adoptive_father, b->father}) {
    if (!IsValidPtr(relative)) continue;
    const daimyou* theirs = Live(relative->GetClan());
    if (theirs != nullptr && theirs == clan) return 1;
  }
  return 0;
}

int32_t FlowCondition::TestSameClanAsLord(const FlowCondition* r) {
  const bushou* a = OfficerAt(r, 8);
  const bushou* b = OfficerAt(r, 12);
  if (a == nullptr || b == nullptr) return 0;
  const daimyou* clan = Live(a->GetClan());
  return clan != nullptr && IsClanLord(b) && b->GetClan() == clan ? 1 : 0;
}

int32_t FlowCondition::TestBushouBits3(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  if (officer == nullptr) return 0;
  const uint32_t field = StateBits(officer, 3, 7);
  const int32_t value = r->At(12);
  if (value >= 0 && value <= 2) return field == static_cast<uint32_t>(value) ? 1 : 0;
  if (value == 3) return field == 1 || field == 2 ? 1 : 0;
  return 0;
}

int32_t FlowCondition::CompareBushouBits11(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  if (officer == nullptr) return 0;
  return CompareOp(static_cast<int32_t>(StateBits(officer, 11, 7)), r->At(16), r->At(12));
}

int32_t FlowCondition::TestBushouHasTrait(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  const CWorldDatabase* world = GetWorldDatabase();
  if (officer == nullptr || world == nullptr) return 0;
  const tokusei* trait = Live(world->GetTokusei(r->At(12)));
  if (trait == nullptr) return 0;
  for (int32_t slot = 0; slot < 3; ++slot) {
    if (GetTraitSlot(officer, slot) == trait) return 1;
  }
  return 0;
}

int32_t FlowCondition::TestBushouLocatedAtCastle(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  const castle* at = ResolveCastleOperand(r->At(12));
  if (officer == nullptr || !IsValidCastle(at)) return 0;
  return officer->location.Kind() == ObjectRefKindId::Castle && officer->location.target.pointer == at ? 1 : 0;
}

int32_t FlowCondition::CompareBushouLoyaltyFactor(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  if (officer == nullptr) return 0;
  const int32_t n = r->At(12);
  const int32_t value = static_cast<uint32_t>(n) < bushou::kLoyaltyEntries ? officer->loyalty_block[n] : 0;
  return CompareOp(value, r->At(20), r->At(16));
}

int32_t FlowCondition::TestBushouBit0(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  return officer != nullptr && StateBits(officer, 0, 1) != 0 ? 1 : 0;
}

int32_t FlowCondition::TestBushouAbilityBelow100(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  if (officer == nullptr) return 0;
  const int32_t ability = r->At(12);
  if (ability >= 0 && ability <= 3) return GetAbility(officer, ability, 0) < 100 ? 1 : 0;
  if (ability == 4) {
    int32_t sum = 0;
    for (int32_t k = 0; k < 4; ++k) sum += GetAbility(officer, k, 0);
    return sum / 4 < 100 ? 1 : 0;
  }
  return 1;
}

int32_t FlowCondition::TestBushouDeathKind(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  if (officer == nullptr || !IsDead(officer)) return 0;
  return static_cast<int32_t>(StateBits(officer, 24, 3)) == r->At(12) ? 1 : 0;
}

int32_t FlowCondition::TestBushouInSecondList(const FlowCondition* r) {
  const bushou* a = OfficerAt(r, 8);
  const bushou* b = OfficerAt(r, 12);
  if (a == nullptr || b == nullptr) return 0;
  return (IsInSecondPersonList(a, b) ? 1 : 0) == r->At(16) ? 1 : 0;
}

int32_t FlowCondition::TestBushouLocatedInUnit(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  return officer != nullptr && officer->location.Kind() == ObjectRefKindId::Unit ? 1 : 0;
}

int32_t FlowCondition::TestBushouFiefsFull(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  const CWorldDatabase* world = GetWorldDatabase();
  if (officer == nullptr || world == nullptr) return 0;
  const mibun* rank = world->GetMibun(GetMibunRank(officer, 0, -1));
  if (rank == nullptr) return 0;
  return rank->max_fiefs == CountFiefs(officer, 1) ? 1 : 0;
}

int32_t FlowCondition::TestBushouHasFiefs(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  return officer != nullptr && HasFiefs(officer) ? 1 : 0;
}

int32_t FlowCondition::TestBushouIsEmissary(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  const CWorldDatabase* world = GetWorldDatabase();
  if (officer == nullptr || world == nullptr) return 0;
  const daimyou* clan = Live(officer->GetClan());
  if (clan == nullptr) return 0;
  for (auto* n = world->relationList.begin(); n != nullptr; n = n->next) {
    const gaikou_relation* rel = vlib::ptr_list<gaikou_relation*>::value(n);
    if (!IsValidPtr(rel) || rel->GetSideOf(clan) > 1) continue;
    if (rel->GetEmissary(0) == officer || rel->GetEmissary(1) == officer) return 1;
  }
  return 0;
}

int32_t FlowCondition::TestBushouFemale(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  if (officer == nullptr) return 0;
  return (officer->IsFemale() ? 1 : 0) == r->At(12) ? 1 : 0;
}

int32_t FlowCondition::TestBushouBit34(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  return officer != nullptr && StateBits(officer, 34, 1) != 0 ? 1 : 0;
}

// ---- Districts and units ----

int32_t FlowCondition::TestProvinceSeat(const FlowCondition* r) {
  const province* p = ProvinceAt(r, 8);
  if (p == nullptr) return 0;
  const bool hasCastle = p->HasCastle() && IsValidCastle(p->castle_here);
  const bool hasTribe = IsValidPtr(GetLiveTribeOf(p));
  switch (r->At(12)) {
    case 0: return !hasCastle && !hasTribe ? 1 : 0;
    case 1: return hasCastle ? 1 : 0;
    case 2: return hasTribe ? 1 : 0;
    default: return 0;
  }
}

int32_t FlowCondition::TestProvinceHasHolder(const FlowCondition* r) {
  const province* p = ProvinceAt(r, 8);
  return p != nullptr && IsValidPtr(p->holder) ? 1 : 0;
}

int32_t FlowCondition::TestProvinceHolder(const FlowCondition* r) {
  const province* p = ProvinceAt(r, 8);
  const bushou* officer = OfficerAt(r, 12);
  if (p == nullptr || officer == nullptr) return 0;
  return GetProvinceHolder(p, 0) == officer ? 1 : 0;
}

int32_t FlowCondition::TestProvinceSlotByte(const FlowCondition* r) {
  const province* p = ProvinceAt(r, 8);
  if (p == nullptr) return 0;
  const int32_t value = r->At(12) == -2 ? -1 : r->At(12);
  for (int32_t entry = 0; entry < 3; ++entry) {
    if (GetSlotByte(p, entry) == value) return 1;
  }
  return 0;
}

int32_t FlowCondition::TestProvinceCondition(const FlowCondition* r) {
  const province* p = ProvinceAt(r, 8);
  return p != nullptr ? HasDistrictCondition(p, r->At(12)) : 0;
}

int32_t FlowCondition::TestProvinceCondition4(const FlowCondition* r) {
  const province* p = ProvinceAt(r, 8);
  return p != nullptr && p->HasCondition(4) != 0 ? 1 : 0;
}

int32_t FlowCondition::CountProvinceSlots(const FlowCondition* r) {
  const province* p = ProvinceAt(r, 8);
  const CWorldDatabase* world = GetWorldDatabase();
  if (p == nullptr || world == nullptr) return 0;
  const int32_t wanted = r->At(12);
  const int32_t levelClass = r->At(16);
  const int32_t status = r->At(20);
  int32_t count = 0;
  for (int32_t slot = 0; slot < province::kSlots; ++slot) {
    const int32_t index = p->GetSlotSettlementIndex(slot);
    if (!IsValidPtr(world->GetSettlement(index))) continue;
    if (wanted != -2 && index != wanted) continue;
    const int32_t level = p->GetSlotLevel(slot);
    if (levelClass == 0 && level < 10) continue;
    if (levelClass == 1 && level >= 10) continue;
    if (status != -2 && p->GetSlotStatus(slot) != status) continue;
    ++count;
  }
  return CompareOp(count, r->At(28), r->At(24));
}

int32_t FlowCondition::TestProvinceBit6(const FlowCondition* r) {
  const province* p = ProvinceAt(r, 8);
  return p != nullptr && (p->state_flags & 0x40u) != 0 ? 1 : 0;
}

int32_t FlowCondition::TestUnitActive(const FlowCondition* r) {
  return IsValidUnit(ResolveUnitOperand(r->At(8))) ? 1 : 0;
}

// ---- Officers: places, families, abilities, rank and age ----

namespace {

// The castle a reference places its subject at: his castle, the castle
// his unit stands at, the castle of his duty; none for the other kinds.
castle* CastleOfPlace(const bushou* subject, const ObjectRef& ref) {
  switch (ref.Kind()) {
    case ObjectRefKindId::Castle:
      return subject->GetCastle();
    case ObjectRefKindId::Unit: {
      const unit* u = static_cast<const unit*>(ref.target.pointer);
      return IsValidUnit(u) ? u->GetLocationCastle() : nullptr;
    }
    case ObjectRefKindId::Duty: {
      const ninmu* duty = static_cast<const ninmu*>(ref.target.pointer);
      return IsValidPtr(duty) ? duty->GetCastle() : nullptr;
    }
    default:
      return nullptr;
  }
}

int32_t GroupAbility(const bushou* officer, int32_t selector) {
  switch (selector) {
    case 5: return CalcGroupLeadership(officer);
    case 6: return CalcGroupValor(officer);
    case 7: return CalcGroupIntelligence(officer);
    case 8: return CalcGroupPolitics(officer);
    default: {
      uint8_t out[4] = {};
      GetGroupAbilities(officer, out, nullptr);
      return out[0] + out[1] + out[2] + out[3];
    }
  }
}

}  // namespace

int32_t FlowCondition::TestBushouAtCastle(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  const castle* at = ResolveCastleOperand(r->At(12));
  if (officer == nullptr || !IsValidCastle(at)) return 0;
  // A woman with no place of her own is where her husband or father is.
  const bushou* subject = officer;
  ObjectRef ref = officer->location;
  if (officer->status == 6 && ref.Kind() == ObjectRefKindId::None) {
    for (const bushou* relative : {officer->spouse, officer->adoptive_father, officer->father}) {
      if (!IsValidPtr(relative) || ref.Kind() != ObjectRefKindId::None) continue;
      ref = relative->location;
      subject = relative;
    }
  }
  if (!IsValidPtr(subject)) return 0;
  const castle* found = CastleOfPlace(subject, ref);
  return IsValidCastle(found) && found == at ? 1 : 0;
}

int32_t FlowCondition::TestBushouInUnit(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  if (officer == nullptr || officer->location.Kind() != ObjectRefKindId::Unit) return 0;
  return IsValidUnit(static_cast<const unit*>(officer->location.target.pointer)) ? 1 : 0;
}

int32_t FlowCondition::TestBushouHasSpouse(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  return officer != nullptr && officer->spouse != nullptr ? 1 : 0;
}

int32_t FlowCondition::TestBushouSpouses(const FlowCondition* r) {
  const bushou* a = OfficerAt(r, 8);
  const bushou* b = OfficerAt(r, 12);
  return a != nullptr && b != nullptr && a->spouse == b && b->spouse == a ? 1 : 0;
}

int32_t FlowCondition::CompareBushouAbility(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  if (officer == nullptr) return 0;
  const int32_t selector = r->At(12);
  int32_t figure = 0;
  if (selector >= 0 && selector <= 3) {
    figure = GetAbility(officer, selector, 0);
  } else if (selector == 4) {
    for (int32_t k = 0; k < 4; ++k) figure += GetAbility(officer, k, 0);
  } else if (selector >= 5 && selector <= 9) {
    figure = GroupAbility(officer, selector);
  }
  return CompareOp(figure, r->At(20), r->At(16));
}

int32_t FlowCondition::CompareBushouMibun(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  if (officer == nullptr) return 0;
  return CompareOp(GetMibunRank(officer, 0, -1), r->At(16), r->At(12));
}

int32_t FlowCondition::TestCorpsLeaderOfClan(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  const daimyou* clan = ClanAt(r, 12);
  if (officer == nullptr || clan == nullptr) return 0;
  return IsCorpsLeader(officer) && officer->GetClan() == clan ? 1 : 0;
}

int32_t FlowCondition::CompareBushouAge(const FlowCondition* r) {
  const bushou* a = OfficerAt(r, 8);
  const bushou* b = OfficerAt(r, 12);
  if (a == nullptr || b == nullptr || a->birth_year == 0 || b->birth_year == 0) return 0;
  return CompareOp(GetAge(a), GetAge(b), r->At(16));
}

// ---- Clans: castles, yields, facilities, relations ----

namespace {

int32_t WorldCastleCount() {
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? static_cast<int32_t>(world->castleList.size()) : 0;
}

// The castle is the clan's or a subordinate clan's.
bool HeldByOrUnder(const castle* c, const daimyou* clan) {
  const daimyou* owner = c->GetOwnerClan();
  return IsValidPtr(owner) && (owner == clan || GetOverlord(owner) == clan);
}

// Whether a slot state is in a slot class: -4 a facility stands (3, 4),
// -3 a usable slot (not -1), -2 an empty slot (-1), 0 and up that state.
bool InSlotClass(int32_t state, int32_t slotClass) {
  switch (slotClass) {
    case -4: return state == 3 || state == 4;
    case -3: return state != -1;
    case -2: return state == -1;
    default: return slotClass >= 0 && state == slotClass;
  }
}
int32_t CountSlots(const castle* c, int32_t slotClass) {
  int32_t count = 0;
  for (int32_t slot = 0; slot < castle::kSlots; ++slot) count += InSlotClass(c->slot_state[slot], slotClass) ? 1 : 0;
  return count;
}

// The districts of a castle's district list that it rules as their home
// castle.
template <class F>
void ForEachRuledProvince(const castle* c, F f) {
  for (auto* n = c->controlled_provinces.begin(); n != nullptr; n = n->next) {
    const province* p = vlib::ptr_list<province*>::value(n);
    if (IsValidPtr(p) && p->controlling_castle == p->home_castle) f(p);
  }
}

int32_t SumClanDistricts(const daimyou* clan, int32_t (*value)(const province*, int32_t), int32_t mode) {
  int32_t sum = 0;
  ForEachClanCastle(clan, [&](const castle* c) { ForEachRuledProvince(c, [&](const province* p) { sum += value(p, mode); }); });
  return sum;
}

int32_t CompareClanDistricts(const FlowCondition* r, int32_t (*value)(const province*, int32_t), int32_t mode) {
  const daimyou* clan = ClanAt(r, 8);
  if (clan == nullptr) return 0;
  return CompareOp(SumClanDistricts(clan, value, mode), r->At(16), r->At(12));
}

// The relation kinds between two clans. The castle-owner form takes war
// plainly, accepts only state 2 for kind 4 and has no kind 8.
int32_t RelationKind(daimyou* a, daimyou* b, int32_t kind, bool ownerForm) {
  gaikou_relation* rel = a != b ? GetRelation(a, b, 0) : nullptr;
  const bool live = IsValidPtr(rel);
  const int32_t state = live ? rel->state : -1;
  const EventManager* m = EventManager::GetInstance();
  const bool evaluating = m != nullptr && m->evaluatingEvent != nullptr;
  switch (kind) {
    case 0:
      return live && state == 1 && IsValidPtr(rel->GetMarriageOfficer(0)) && IsValidPtr(rel->GetMarriageOfficer(1)) ? 1 : 0;
    case 1: return AreAllied(a, b) ? 1 : 0;
    case 2: return AreInCeasefire(a, b) ? 1 : 0;
    case 3:
      if (!ownerForm && evaluating) return state != 1 && state != 2 && state != 4 ? 1 : 0;
      return AreAtWar(a, b) ? 1 : 0;
    case 4:
      return live && (state == 2 || (!ownerForm && state == 4)) && IsValidPtr(GetOverlord(a)) ? 1 : 0;
    case 6: return !live || state == 0 ? 1 : 0;
    case 7: return live && (IsValidDate(*rel->GetSideDate(0)) || IsValidDate(*rel->GetSideDate(1))) ? 1 : 0;
    case 8:
      if (ownerForm) return 0;
      if (evaluating) return state == 1 || state == 2 || state == 4 ? 1 : 0;
      return AreAtWar(a, b) ? 0 : 1;
    default: return 0;
  }
}

}  // namespace

int32_t FlowCondition::TestNeighbourClan(const FlowCondition* r) {
  const daimyou* a = ClanAt(r, 8);
  const daimyou* b = ClanAt(r, 12);
  return a != nullptr && b != nullptr && a != b && IsInOwnerList(a, b) ? 1 : 0;
}

int32_t FlowCondition::CompareClanCastleCount(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  if (clan == nullptr) return 0;
  return CompareOp(SumCorpsValue(clan), r->At(16), r->At(12));
}

int32_t FlowCondition::TestClanCastleShare(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  const CWorldDatabase* world = GetWorldDatabase();
  if (clan == nullptr || world == nullptr) return 0;
  const int32_t share = r->At(12);
  const int32_t total = WorldCastleCount();
  if (r->At(16) == 0) {
    const int32_t count = SumCorpsValue(clan);
    switch (share) {
      case 0: return count > 0 ? 1 : 0;
      case 1: return total < 2 * count ? 1 : 0;
      case 2: return total == count ? 1 : 0;
      default: return 0;
    }
  }
  if (share < 0 || share > 2) return 0;
  int32_t counted = 0;
  for (auto* n = world->castleList.begin(); n != nullptr; n = n->next) {
    const castle* c = vlib::ptr_list<castle*>::value(n);
    if (!IsValidCastle(c)) continue;
    const bool counts = HeldByOrUnder(c, clan);
    if (share == 0 && counts) return 1;
    if (share == 2 && !counts) return 0;
    counted += counts ? 1 : 0;
  }
  if (share == 0) return 0;
  return share == 1 ? (total < 2 * counted ? 1 : 0) : (counted == total ? 1 : 0);
}

int32_t FlowCondition::CompareClanCastlePercent(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  const CWorldDatabase* world = GetWorldDatabase();
  if (clan == nullptr || world == nullptr) return 0;
  int32_t count = 0;
  if (r->At(20) == 0) {
    count = SumCorpsValue(clan);
  } else {
    for (auto* n = world->castleList.begin(); n != nullptr; n = n->next) {
      const castle* c = vlib::ptr_list<castle*>::value(n);
      count += IsValidCastle(c) && HeldByOrUnder(c, clan) ? 1 : 0;
    }
  }
  const int64_t left = int64_t{100} * count;
  const int64_t right = int64_t{WorldCastleCount()} * r->At(16);
  return CompareOp(left < right ? -1 : (left > right ? 1 : 0), 0, r->At(12));
}

int32_t FlowCondition::CompareClanCrop(const FlowCondition* r) { return CompareClanDistricts(r, CalcYield, 0); }
int32_t FlowCondition::CompareClanCommerce(const FlowCondition* r) { return CompareClanDistricts(r, CalcCommerce, 0); }
int32_t FlowCondition::CompareClanFullCrop(const FlowCondition* r) { return CompareClanDistricts(r, CalcYield, 1); }
int32_t FlowCondition::CompareClanFullCommerce(const FlowCondition* r) {
  return CompareClanDistricts(r, CalcCommerce, 1);
}

int32_t FlowCondition::CountClanFacilitySlots(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  if (clan == nullptr) return 0;
  int32_t count = 0;
  ForEachClanCastle(clan, [&](const castle* c) { count += CountSlots(c, r->At(12)); });
  return CompareOp(count, r->At(20), r->At(16));
}

int32_t FlowCondition::TestClanRelation(const FlowCondition* r) {
  daimyou* a = ClanAt(r, 8);
  daimyou* b = ClanAt(r, 12);
  if (a == nullptr || b == nullptr) return 0;
  return RelationKind(a, b, r->At(16), false);
}

int32_t FlowCondition::TestClanHasOverlord(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  return clan != nullptr && IsValidPtr(GetOverlord(clan)) ? 1 : 0;
}

int32_t FlowCondition::TestProvinceCastleOwner(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  const province* p = ProvinceAt(r, 12);
  if (clan == nullptr || p == nullptr || p->controlling_castle == nullptr) return 0;
  return p->controlling_castle->GetOwnerClan() == clan ? 1 : 0;
}

// ---- Castles ----

namespace {

castle* CastleAt(const FlowCondition* r, int32_t byte) {
  castle* c = ResolveCastleOperand(r->At(byte));
  return IsValidCastle(c) ? c : nullptr;
}

int64_t Percent100(int64_t value, int64_t maximum) { return value * 100 / maximum * 100; }

int32_t PrestigeGapClass(int32_t gap) {
  if (gap < 50) return 0;
  if (gap < 200) return 1;
  if (gap < 500) return 2;
  return 3;
}

// Every slot holding settlement n in the districts the castle rules is
// developed (level 10 or more).
int32_t SettlementsDeveloped(const FlowCondition* r, int32_t n) {
  const castle* c = CastleAt(r, 8);
  if (c == nullptr) return 0;
  bool developed = true;
  ForEachRuledProvince(c, [&](const province* p) {
    for (int32_t slot = 0; slot < province::kSlots; ++slot) {
      if (p->GetSlotSettlementIndex(slot) == n && p->GetSlotLevel(slot) < 10) developed = false;
    }
  });
  return developed ? 1 : 0;
}

}  // namespace

int32_t FlowCondition::CompareCastleBushouCount(const FlowCondition* r) {
  castle* c = CastleAt(r, 8);
  if (c == nullptr) return 0;
  int32_t count = 0;
  for (auto it = BasePlacementList::begin(c, 0); !it.AtEnd(); ++it) ++count;
  return CompareOp(count, r->At(16), r->At(12));
}

int32_t FlowCondition::TestCastleBesieged(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  return c != nullptr && IsBesieged(c) ? 1 : 0;
}

int32_t FlowCondition::TestCastleOfCorps(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  const gundan* corps = Live(ResolveGundanOperand(r->At(12)));
  return c != nullptr && corps != nullptr && GetLinkedCastle(corps) == c ? 1 : 0;
}

int32_t FlowCondition::TestCastleOwner(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  const daimyou* clan = ClanAt(r, 12);
  if (c == nullptr || clan == nullptr) return 0;
  return c->GetOwnerClan() == clan ? 1 : 0;
}

int32_t FlowCondition::TestCastleOwnerRelation(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  daimyou* clan = ClanAt(r, 12);
  if (c == nullptr || clan == nullptr) return 0;
  daimyou* owner = Live(c->GetOwnerClan());
  return owner != nullptr ? RelationKind(owner, clan, r->At(16), true) : 0;
}

int32_t FlowCondition::TestCastleNeighbours(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  const int32_t mode = r->At(12);
  if (c == nullptr || mode < 0 || mode > 2) return 0;
  const daimyou* owner = Live(c->GetOwnerClan());
  if (owner == nullptr) return 0;
  for (const castle* next : c->neighbours) {
    if (!IsValidCastle(next)) continue;
    const daimyou* other = next->GetOwnerClan();
    bool passes = false;
    switch (mode) {
      case 0: passes = AreAtWar(owner, other); break;
      case 1: passes = AreFriendlyClans(owner, other); break;
      default: {
        const bushou* player = GetPlayerBushou();
        passes = IsValidPtr(other) && player != nullptr && other->lord == player;
      }
    }
    if (passes) return 1;
  }
  return 0;
}

int32_t FlowCondition::TestCastleOwnerIsNeighbourOf(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  const daimyou* clan = ClanAt(r, 12);
  if (c == nullptr || clan == nullptr) return 0;
  const daimyou* owner = Live(c->GetOwnerClan());
  return owner != nullptr && IsInOwnerList(clan, owner) ? 1 : 0;
}

int32_t FlowCondition::TestCastleLord(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  const bushou* officer = OfficerAt(r, 12);
  return c != nullptr && officer != nullptr && c->GetCastleLord() == officer ? 1 : 0;
}

int32_t FlowCondition::TestCastleProvinceCondition(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  if (c == nullptr) return 0;
  const province* first = nullptr;
  for (auto* n = c->controlled_provinces.begin(); n != nullptr && first == nullptr; n = n->next) {
    first = Live(vlib::ptr_list<province*>::value(n));
  }
  return first != nullptr ? HasDistrictCondition(first, r->At(12)) : 0;
}

int32_t FlowCondition::TestCastleAreaLost(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  if (c == nullptr) return 0;
  const daimyou* owner = c->GetOwnerClan();
  const CWorldDatabase* world = GetWorldDatabase();
  const province* standing = world != nullptr ? world->GetProvince(c->province_index) : nullptr;
  for (auto* n = c->controlled_provinces.begin(); n != nullptr; n = n->next) {
    const province* p = vlib::ptr_list<province*>::value(n);
    if (!IsValidPtr(p) || p == standing || p->controlling_castle == nullptr) continue;
    if (p->controlling_castle->GetOwnerClan() == owner) return 0;
  }
  return 1;
}

int32_t FlowCondition::CompareOwnerPrestige(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  const daimyou* clan = ClanAt(r, 12);
  if (c == nullptr || clan == nullptr) return 0;
  const daimyou* owner = Live(c->GetOwnerClan());
  return owner != nullptr ? CompareOp(GetIshin(owner), GetIshin(clan), r->At(16)) : 0;
}

int32_t FlowCondition::CompareOwnerPrestigeGap(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  const daimyou* clan = ClanAt(r, 12);
  if (c == nullptr || clan == nullptr) return 0;
  const daimyou* owner = Live(c->GetOwnerClan());
  if (owner == nullptr) return 0;
  const int32_t gap = GetIshin(owner) - GetIshin(clan);
  return CompareOp(PrestigeGapClass(gap < 0 ? -gap : gap), r->At(20), r->At(16));
}

int32_t FlowCondition::CompareCastleSoldiers(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  return c != nullptr ? CompareOp(static_cast<int32_t>(c->soldiers), r->At(16), r->At(12)) : 0;
}

int32_t FlowCondition::CompareCastleDurability(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  return c != nullptr ? CompareOp(c->durability, r->At(16), r->At(12)) : 0;
}

int32_t FlowCondition::CompareCastleDurabilityPercent(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  if (c == nullptr) return 0;
  const int32_t maximum = GetMaxDurability(c);
  if (maximum <= 0) return 0;
  return CompareWide(Percent100(c->durability, maximum), int64_t{r->At(16)} * 100, r->At(12));
}

int32_t FlowCondition::TestCastleFlag3(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  return c != nullptr && (c->flags & 8u) != 0 ? 1 : 0;
}

int32_t FlowCondition::CountCastleFacilitySlots(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  return c != nullptr ? CompareOp(CountSlots(c, r->At(12)), r->At(20), r->At(16)) : 0;
}

int32_t FlowCondition::TestMoreUsedSlotsThan(const FlowCondition* r) {
  const castle* a = CastleAt(r, 8);
  const castle* b = CastleAt(r, 12);
  if (a == nullptr || b == nullptr) return 0;
  auto used = [](const castle* c) {
    int32_t count = 0;
    for (int32_t slot = 0; slot < castle::kSlots; ++slot) count += c->slot_state[slot] > 0 ? 1 : 0;
    return count;
  };
  return used(a) > used(b) ? 1 : 0;
}

int32_t FlowCondition::TestFacilityStanding(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  const facility* type = Live(ResolveFacilityOperand(r->At(12)));
  if (c == nullptr || type == nullptr) return 0;
  for (int32_t slot = 0; slot < castle::kSlots; ++slot) {
    if (c->slot_facility[slot] == type->id && c->slot_state[slot] == 3) return 1;
  }
  return 0;
}

int32_t FlowCondition::TestCastleFacilityTypeFlag(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  const facility* type = Live(ResolveFacilityOperand(r->At(12)));
  if (c == nullptr || type == nullptr || type->id < 0 || type->id >= 50) return 0;
  return (c->facility_flags >> type->id) & 1u ? 1 : 0;
}

int32_t FlowCondition::TestCastleCorpsCommand(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  const gundan* corps = Live(ResolveGundanOperand(r->At(12)));
  int32_t reason = -1;
  return c != nullptr && corps != nullptr && CheckCorpsCastleCommand(c, corps, &reason) ? 1 : 0;
}

int32_t FlowCondition::TestSettlement0Developed(const FlowCondition* r) { return SettlementsDeveloped(r, 0); }
int32_t FlowCondition::TestSettlement1Developed(const FlowCondition* r) { return SettlementsDeveloped(r, 1); }

int32_t FlowCondition::TestCastleOfCorpsRef(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  const gundan* corps = Live(ResolveGundanOperand(r->At(12)));
  if (c == nullptr || corps == nullptr) return 0;
  const gundan* own = c->corps.Get();
  return IsValidPtr(own) && own == corps ? 1 : 0;
}

// ---- Corps ----

namespace {

gundan* CorpsAt(const FlowCondition* r, int32_t byte) { return Live(ResolveGundanOperand(r->At(byte))); }

}  // namespace

int32_t FlowCondition::TestCorpsClan(const FlowCondition* r) {
  const gundan* corps = CorpsAt(r, 8);
  const daimyou* clan = ClanAt(r, 12);
  return corps != nullptr && clan != nullptr && IsValidPtr(corps->clan) && corps->clan == clan ? 1 : 0;
}

int32_t FlowCondition::CompareCorpsMoney(const FlowCondition* r) {
  const gundan* corps = CorpsAt(r, 8);
  return corps != nullptr ? CompareOp(corps->money, r->At(16), r->At(12)) : 0;
}

int32_t FlowCondition::CompareCorpsFood(const FlowCondition* r) {
  const gundan* corps = CorpsAt(r, 8);
  if (corps == nullptr) return 0;
  int64_t food = 0;
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    const castle* c = vlib::ptr_list<castle*>::value(n);
    if (c != nullptr) food += c->stock;
  }
  const int32_t clamped = food > INT32_MAX ? INT32_MAX : static_cast<int32_t>(food);
  return CompareOp(clamped, r->At(16), r->At(12));
}

int32_t FlowCondition::TestCorpsLedByLord(const FlowCondition* r) {
  const gundan* corps = CorpsAt(r, 8);
  return corps != nullptr && IsValidPtr(corps->leader) && IsClanLord(corps->leader) ? 1 : 0;
}

int32_t FlowCondition::TestCorpsHasLordlessCastle(const FlowCondition* r) {
  const gundan* corps = CorpsAt(r, 8);
  if (corps == nullptr) return 0;
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    const castle* c = vlib::ptr_list<castle*>::value(n);
    if (IsValidCastle(c) && !IsValidPtr(GetLordRaw(c))) return 1;
  }
  return 0;
}

int32_t FlowCondition::CompareCorpsAmount(const FlowCondition* r) {
  const gundan* corps = CorpsAt(r, 8);
  if (corps == nullptr) return 0;
  int32_t reason = 0;
  const int32_t amount = EvalAmountByKind(corps, r->At(12), &reason, r->At(16), r->At(20));
  return CompareOp(amount, r->At(28), r->At(24));
}

int32_t FlowCondition::TestCorpsCanAffordShijitsu(const FlowCondition* r) {
  const gundan* corps = CorpsAt(r, 8);
  const kahou* record = Live(ResolveShijitsuOperand(r->At(12)));
  if (corps == nullptr || record == nullptr) return 0;
  return int64_t{corps->money} >= int64_t{r->At(16)} * TreasurePrice(record) ? 1 : 0;
}

int32_t FlowCondition::TestCorpsRegionTarget(const FlowCondition* r) {
  const gundan* corps = CorpsAt(r, 8);
  return corps != nullptr && corps->mode == r->At(12) ? 1 : 0;
}

int32_t FlowCondition::TestCorpsCanBeSupported(const FlowCondition* r) {
  const gundan* corps = CorpsAt(r, 8);
  return corps != nullptr && CanBeSupported(corps) ? 1 : 0;
}

int32_t FlowCondition::TestCorpsCanSupport(const FlowCondition* r) {
  const gundan* a = CorpsAt(r, 8);
  const gundan* b = CorpsAt(r, 12);
  return a != nullptr && b != nullptr && CanSupport(a, b) ? 1 : 0;
}

int32_t FlowCondition::TestCorpsCanAttack(const FlowCondition* r) {
  gundan* a = CorpsAt(r, 8);
  gundan* b = CorpsAt(r, 12);
  if (a == nullptr || b == nullptr) return 0;
  std::vector<castle*> targets;
  WorldAi().CollectCorpsTargets(a, targets);
  for (castle* c : targets) {
    if (c == nullptr || (IsValidCastle(c) && c->GetOwnerClan() == a->clan)) continue;
    if (WorldAi().PlanCorpsAttack(a, c, b)) return 1;
  }
  return 0;
}

int32_t FlowCondition::CompareCorpsPlacedPerCastle(const FlowCondition* r) {
  const gundan* corps = CorpsAt(r, 8);
  if (corps == nullptr) return 0;
  int32_t castles = 0;
  int32_t placed = 0;
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    const castle* c = vlib::ptr_list<castle*>::value(n);
    ++castles;
    if (c != nullptr) placed += static_cast<int32_t>(c->staff[0].size());
  }
  const float average = castles > 0 ? static_cast<float>(placed) / static_cast<float>(castles) : 0.0f;
  const float reference = static_cast<float>(r->At(16));
  switch (r->At(12)) {
    case 0: return average < reference ? 1 : 0;
    case 1: return average <= reference ? 1 : 0;
    case 2: return average == reference ? 1 : 0;
    case 3: return average >= reference ? 1 : 0;
    case 4: return average > reference ? 1 : 0;
    default: return 0;
  }
}

// ---- Tribes, treasures, district links and posts ----

namespace {

tribe* TribeAt(const FlowCondition* r, int32_t byte) {
  tribe* t = ResolveTribeOperand(r->At(byte));
  return IsValidPtr(t) && t->home != nullptr && GetLiveTribeOf(t->home) == t ? t : nullptr;
}

kahou* TreasureAt(const FlowCondition* r, int32_t byte) { return Live(ResolveShijitsuOperand(r->At(byte))); }
kind34* LinkAt(const FlowCondition* r, int32_t byte) { return Live(ResolveProvinceLinkOperand(r->At(byte))); }

// Both, one (the two differing) or neither side of a link is the object.
int32_t SidesMatch(const void* side0, const void* side1, const void* object, int32_t mode) {
  const bool a = side0 == object;
  const bool b = side1 == object;
  switch (mode) {
    case 0: return !a && !b ? 1 : 0;
    case 1: return (a || b) && side0 != side1 ? 1 : 0;
    case 2: return a && b ? 1 : 0;
    default: return 0;
  }
}

const daimyou* SideClan(const kind34* link, int32_t side) {
  const province* p = link->ends[side];
  return p != nullptr && p->controlling_castle != nullptr ? p->controlling_castle->GetOwnerClan() : nullptr;
}
const castle* SideCastle(const kind34* link, int32_t side) {
  const province* p = link->ends[side];
  return p != nullptr ? p->controlling_castle : nullptr;
}

}  // namespace

int32_t FlowCondition::TestTribeHeldByCastle(const FlowCondition* r) {
  const tribe* t = TribeAt(r, 8);
  const castle* c = CastleAt(r, 12);
  if (t == nullptr || c == nullptr) return 0;
  return t->home->controlling_castle == c && t->home->home_castle == c ? 1 : 0;
}

int32_t FlowCondition::CompareTribeFriendship(const FlowCondition* r) {
  const tribe* t = TribeAt(r, 8);
  const daimyou* clan = ClanAt(r, 12);
  if (t == nullptr || clan == nullptr) return 0;
  const int32_t friendship = t->GetClanFriendship(clan);
  return friendship >= 0 ? CompareOp(friendship, r->At(20), r->At(16)) : 0;
}

int32_t FlowCondition::TestTribePlaced(const FlowCondition* r) { return TribeAt(r, 8) != nullptr ? 1 : 0; }

// The tribe's rule for the first corps of the clan of byte 12 (the
// dispatch check with every test): true on success, else the reason.
bool TribeRuleForClan(const FlowCondition* r, int32_t* reason) {
  const tribe* t = TribeAt(r, 8);
  const daimyou* clan = ClanAt(r, 12);
  const gundan* corps = clan != nullptr ? Live(clan->GetFirstCorps()) : nullptr;
  *reason = -1;
  if (t == nullptr || corps == nullptr) return false;
  return CheckDispatch(t, corps, reason, 1);
}

int32_t FlowCondition::TestTribeRuleForClan(const FlowCondition* r) {
  int32_t reason = -1;
  return TribeRuleForClan(r, &reason) ? 1 : 0;
}

int32_t FlowCondition::TestTribeRuleRefusal(const FlowCondition* r) {
  int32_t reason = -1;
  const tribe* t = TribeAt(r, 8);
  const daimyou* clan = ClanAt(r, 12);
  if (t == nullptr || clan == nullptr || !IsValidPtr(clan->GetFirstCorps())) return 0;
  return !TribeRuleForClan(r, &reason) && reason == r->At(16) ? 1 : 0;
}

int32_t FlowCondition::TestTribeRuleStateForCorps(const FlowCondition* r) {
  const tribe* t = TribeAt(r, 8);
  const gundan* corps = Live(ResolveGundanOperand(r->At(12)));
  return t != nullptr && corps != nullptr && GetCorpsRuleState(corps, t) == 1 ? 1 : 0;
}

int32_t FlowCondition::TestTribeHead(const FlowCondition* r) {
  const tribe* t = TribeAt(r, 8);
  const bushou* officer = OfficerAt(r, 12);
  if (t == nullptr || officer == nullptr) return 0;
  const bushou* head = IsValidPtr(t->head) ? t->head : t->second_officer;
  return head == officer ? 1 : 0;
}

int32_t FlowCondition::TestShijitsuHolder(const FlowCondition* r) {
  const kahou* k = TreasureAt(r, 8);
  const bushou* officer = OfficerAt(r, 12);
  return k != nullptr && officer != nullptr && k->holder == officer ? 1 : 0;
}

int32_t FlowCondition::TestShijitsuHeld(const FlowCondition* r) {
  const kahou* k = TreasureAt(r, 8);
  return k != nullptr && IsValidPtr(k->holder) ? 1 : 0;
}

int32_t FlowCondition::TestProvinceLinkFlag(const FlowCondition* r) {
  const kind34* link = LinkAt(r, 8);
  return link != nullptr && (link->flags & 1) != 0 ? 1 : 0;
}

int32_t FlowCondition::TestProvinceLinkClans(const FlowCondition* r) {
  const kind34* link = LinkAt(r, 8);
  const daimyou* clan = ClanAt(r, 12);
  if (link == nullptr || clan == nullptr) return 0;
  return SidesMatch(SideClan(link, 0), SideClan(link, 1), clan, r->At(16));
}

int32_t FlowCondition::TestProvinceLinkCastles(const FlowCondition* r) {
  const kind34* link = LinkAt(r, 8);
  const castle* c = CastleAt(r, 12);
  if (link == nullptr || c == nullptr) return 0;
  return SidesMatch(SideCastle(link, 0), SideCastle(link, 1), c, r->At(16));
}

int32_t FlowCondition::TestPostVacant(const FlowCondition* r) {
  const title* post = PostAt(r->At(8));
  return post != nullptr && !IsValidPtr(post->holder) ? 1 : 0;
}

// ---- The proposal side's context ----

int32_t FlowCondition::TestBushouOfContextClan(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  const gundan* corps = Live(EventHost().ContextCorps());
  if (officer == nullptr || corps == nullptr || !IsValidPtr(corps->clan)) return 0;
  const castle* c = officer->GetCastle();
  return IsValidCastle(c) && c->GetOwnerClan() == corps->clan ? 1 : 0;
}

int32_t FlowCondition::TestBushouOfContextCorps(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  const gundan* corps = Live(EventHost().ContextCorps());
  if (officer == nullptr || corps == nullptr) return 0;
  const castle* c = officer->GetCastle();
  return IsValidCastle(c) && c->corps.Get() == corps ? 1 : 0;
}

// ---- Loyalty, traits, units and districts ----

int32_t FlowCondition::TestBushouLoyaltyBand(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  if (officer == nullptr || IsLoyaltyExempt(officer)) return 0;
  // Band 2 at or below the low mark, 0 at or above the high one.
  const int32_t band = 2 - GetLoyaltyLevel(officer, -1);
  return band == r->At(12) ? 1 : 0;
}

int32_t FlowCondition::TestBushouTraitFlag(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  const int32_t n = r->At(12);
  if (officer == nullptr || n < 0 || n > 7) return 0;
  for (int32_t slot = 0; slot < 3; ++slot) {
    const tokusei* trait = static_cast<const tokusei*>(GetTraitSlot(officer, slot));
    if (IsValidPtr(trait) && ((trait->value >> n) & 1) != 0) return 1;
  }
  return 0;
}

int32_t FlowCondition::TestProvinceListed(const FlowCondition*) { return 0; }

int32_t FlowCondition::TestProvinceUnits(const FlowCondition* r) {
  const province* p = ProvinceAt(r, 8);
  const int32_t mode = r->At(12);
  if (p == nullptr || mode < 0 || mode > 3) return 0;
  const daimyou* player = mode == 0 ? nullptr : Live(GetPlayerClan());
  if (mode != 0 && player == nullptr) return 0;
  for (const WeakRef<unit>& ref : p->armies_here) {
    const unit* u = ref.Get();
    if (!IsValidUnit(u)) continue;
    const daimyou* clan = Live(GetOwnerClan(u));
    if (clan == nullptr) continue;
    switch (mode) {
      case 0: return 1;
      case 1: if (clan == player) return 1; break;
      case 2: if (!AreAtWar(clan, player)) return 1; break;
      default: if (AreAtWar(clan, player)) return 1; break;
    }
  }
  return 0;
}

int32_t FlowCondition::TestBushouUnitInProvince(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  const province* p = ProvinceAt(r, 12);
  if (officer == nullptr || p == nullptr || officer->location.Kind() != ObjectRefKindId::Unit) return 0;
  const unit* u = static_cast<const unit*>(officer->location.target.pointer);
  return IsValidUnit(u) && u->current_province == p ? 1 : 0;
}

int32_t FlowCondition::TestUnitOfCorps(const FlowCondition* r) {
  const unit* u = ResolveUnitOperand(r->At(8));
  const gundan* corps = Live(ResolveGundanOperand(r->At(12)));
  if (!IsValidUnit(u) || corps == nullptr) return 0;
  return u->GetOwnerCorps() == corps ? 1 : 0;
}

// ---- Engagements ----

namespace {

const unit* UnitAt(const FlowCondition* r, int32_t byte) {
  const unit* u = ResolveUnitOperand(r->At(byte));
  return IsValidUnit(u) ? u : nullptr;
}

// The active unit the officer's location names, else null.
const unit* UnitOf(const bushou* officer) {
  const unit* u = officer->location.Kind() == ObjectRefKindId::Unit ? officer->location.GetUnit() : nullptr;
  return IsValidUnit(u) ? u : nullptr;
}

const kind35* EngagementOf(const unit* u) {
  const kind35* e = u != nullptr ? u->GetEngagement() : nullptr;
  return IsValidPtr(e) ? e : nullptr;
}

// Byte 20 above 0 asks that the engagement takes place in the district of
// byte 16; the district must then resolve before anything else is read.
struct PlaceRule {
  bool required = false;
  const province* district = nullptr;
  bool Unresolved() const { return required && district == nullptr; }
  bool Holds(const kind35* e) const { return !required || (IsValidPtr(e->district) && e->district == district); }
};
PlaceRule PlaceOf(const FlowCondition* r) {
  PlaceRule rule;
  rule.required = r->At(20) > 0;
  if (rule.required) rule.district = ProvinceAt(r, 16);
  return rule;
}

// The soldiers of the unit's clan's side of its engagement and of the
// other side; false when the unit has no clan or no engagement.
bool EngagementSoldiers(const unit* u, int64_t* own, int64_t* other) {
  const daimyou* clan = Live(GetOwnerClan(u));
  const kind35* e = EngagementOf(u);
  if (clan == nullptr || e == nullptr) return false;
  std::vector<const unit*> a;
  std::vector<const unit*> b;
  SplitEngagementSides(e, clan, a, b);
  *own = 0;
  *other = 0;
  for (const unit* x : a) *own += UnitTroops(*x);
  for (const unit* x : b) *other += UnitTroops(*x);
  return true;
}

}  // namespace

// ---- Sieges ----

namespace {

// The live district the castle stands in.
province* DistrictOf(const castle* c) {
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? Live(world->GetProvince(c->province_index)) : nullptr;
}

// The active units besieging the castle standing in the district.
std::vector<unit*> Besiegers(const province* district) {
  std::vector<unit*> out;
  CollectBesiegers(district, out);
  std::erase_if(out, [](const unit* u) { return !IsValidUnit(u); });
  return out;
}

// A unit of the clan besieges the castle, which must stand in a live
// district and be besieged.
bool BesiegedByClan(const castle* c, const daimyou* clan) {
  const province* district = DistrictOf(c);
  if (district == nullptr || !IsBesieged(c)) return false;
  for (const unit* u : Besiegers(district)) {
    if (GetOwnerClan(u) == clan) return true;
  }
  return false;
}

}  // namespace

int32_t FlowCondition::TestClanBesiegedBy(const FlowCondition* r) {
  const daimyou* a = ClanAt(r, 8);
  const daimyou* b = ClanAt(r, 12);
  if (a == nullptr || b == nullptr || a == b) return 0;
  bool found = false;
  ForEachClanCastle(a, [&](const castle* c) { found = found || BesiegedByClan(c, b); });
  return found ? 1 : 0;
}

int32_t FlowCondition::TestCastleBesiegedByClan(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  const daimyou* clan = ClanAt(r, 12);
  if (c == nullptr || clan == nullptr) return 0;
  const daimyou* owner = c->GetOwnerClan();
  return IsValidPtr(owner) && owner != clan && BesiegedByClan(c, clan) ? 1 : 0;
}

int32_t FlowCondition::TestCastleBesiegedByUnit(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  const bushou* officer = OfficerAt(r, 12);
  const province* district = c != nullptr ? DistrictOf(c) : nullptr;
  const unit* own = officer != nullptr ? UnitOf(officer) : nullptr;
  if (district == nullptr || own == nullptr || !IsBesieged(c)) return 0;
  const std::vector<unit*> besiegers = Besiegers(district);
  return std::find(besiegers.begin(), besiegers.end(), own) != besiegers.end() ? 1 : 0;
}

int32_t FlowCondition::TestCastleBesiegingClan(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  const daimyou* clan = ClanAt(r, 12);
  const province* district = c != nullptr ? DistrictOf(c) : nullptr;
  // The clan holding the castle's district is the one whose units besiege
  // it (CollectBesiegers).
  return district != nullptr && clan != nullptr && district->clan == clan ? 1 : 0;
}

int32_t FlowCondition::CompareBesiegerSoldiers(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  const province* district = c != nullptr ? DistrictOf(c) : nullptr;
  if (district == nullptr || !IsBesieged(c)) return 0;
  int64_t soldiers = 0;
  for (const unit* u : Besiegers(district)) soldiers += UnitTroops(*u);
  return CompareWide(soldiers, r->At(16), r->At(12));
}

int32_t FlowCondition::TestBushouDutyKind(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  const ninmu* duty = officer != nullptr && officer->location.Kind() == ObjectRefKindId::Duty
                          ? Live(officer->location.GetDuty())
                          : nullptr;
  if (duty == nullptr) return 0;
  return r->At(12) == 0 || duty->IsSubtype(r->At(12)) ? 1 : 0;
}

int32_t FlowCondition::TestBushouOnDuty(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  return officer != nullptr && officer->duty.GetPointer() != nullptr ? 1 : 0;
}

int32_t FlowCondition::TestProvinceTakeable(const FlowCondition* r) {
  const province* p = ProvinceAt(r, 8);
  const gundan* corps = Live(ResolveGundanOperand(r->At(12)));
  return p != nullptr && corps != nullptr && CanBeTakenBy(corps, p, r->At(20), r->At(16), 1, 0) ? 1 : 0;
}

int32_t FlowCondition::TestCastleInClanRange(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  const castle* c = ResolveCastleOperand(r->At(16));
  const gundan* corps = clan != nullptr ? Live(clan->GetFirstCorps()) : nullptr;
  if (corps == nullptr || !IsValidCastle(c)) return 0;
  std::vector<AttackCandidate> entries;
  CollectCastlesInRange(entries, nullptr, corps, r->At(12), 0, 1);
  for (const AttackCandidate& entry : entries) {
    if (entry.target == c) return 1;
    if (r->At(20) > 0) break;
  }
  return 0;
}

int32_t FlowCondition::TestBushouUnitStage(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  const unit* u = officer != nullptr ? UnitOf(officer) : nullptr;
  return u != nullptr && GetCurrentEntryFlag(*u) == (r->At(12) & 0xFF) ? 1 : 0;
}

int32_t FlowCondition::TestBushouUnitHasTarget(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  const unit* u = officer != nullptr ? UnitOf(officer) : nullptr;
  return u != nullptr && u->target.IsValid() ? 1 : 0;
}

int32_t FlowCondition::TestUnitEngaged(const FlowCondition* r) { return EngagementOf(UnitAt(r, 8)) != nullptr ? 1 : 0; }

int32_t FlowCondition::TestBushousInOneEngagement(const FlowCondition* r) {
  const PlaceRule place = PlaceOf(r);
  if (place.Unresolved()) return 0;
  const bushou* a = OfficerAt(r, 8);
  const bushou* b = OfficerAt(r, 12);
  const unit* ua = a != nullptr ? UnitOf(a) : nullptr;
  const unit* ub = b != nullptr ? UnitOf(b) : nullptr;
  if (ua == nullptr || ub == nullptr) return 0;
  const kind35* e = EngagementOf(ua);
  return e != nullptr && Kind35::HasUnit(e, ub) != 0 && place.Holds(e) ? 1 : 0;
}

int32_t FlowCondition::TestBushouEngagedWithClan(const FlowCondition* r) {
  const PlaceRule place = PlaceOf(r);
  if (place.Unresolved()) return 0;
  const bushou* officer = OfficerAt(r, 8);
  const daimyou* clan = ClanAt(r, 12);
  const kind35* e = officer != nullptr ? EngagementOf(UnitOf(officer)) : nullptr;
  if (e == nullptr || clan == nullptr) return 0;
  for (const auto& list : e->sides) {
    for (const WeakRef<unit>& ref : list) {
      const unit* u = ref.Get();
      if (u != nullptr && GetOwnerClan(u) == clan) return place.Holds(e) ? 1 : 0;
    }
  }
  return 0;
}

int32_t FlowCondition::CompareEngagementUnitCounts(const FlowCondition* r) {
  const unit* u = UnitAt(r, 8);
  const daimyou* owner = u != nullptr ? Live(GetOwnerClan(u)) : nullptr;
  const kind35* e = EngagementOf(u);
  if (owner == nullptr || e == nullptr) return 0;
  std::vector<const unit*> own;
  std::vector<const unit*> other;
  SplitEngagementSides(e, owner, own, other);
  if (own.empty()) return 0;  // the engagement does not involve the owner
  const int32_t code = r->At(12);
  const int64_t reference = r->At(16);
  return CompareWide(static_cast<int64_t>(own.size()), reference, code) != 0 &&
                 CompareWide(static_cast<int64_t>(other.size()), reference, code) != 0
             ? 1
             : 0;
}

int32_t FlowCondition::CompareEngagementSoldiers(const FlowCondition* r) {
  const unit* u = UnitAt(r, 8);
  int64_t own = 0;
  int64_t other = 0;
  if (u == nullptr || !EngagementSoldiers(u, &own, &other)) return 0;
  const int32_t code = r->At(12);
  const int64_t threshold = int64_t{r->At(16)} * 4000;
  return CompareWide(own * 100, threshold, code) != 0 && CompareWide(other * 100, threshold, code) != 0 ? 1 : 0;
}

int32_t FlowCondition::CompareEngagementBalance(const FlowCondition* r) {
  const unit* u = UnitAt(r, 8);
  int64_t own = 0;
  int64_t other = 0;
  if (u == nullptr || !EngagementSoldiers(u, &own, &other)) return 0;
  const int64_t smaller = other < own ? other : own;
  const int64_t larger = other < own ? own : other;
  return CompareWide(int64_t{r->At(16)} * smaller, larger * 100, r->At(12));
}

int32_t FlowCondition::CompareUnitSoldiers(const FlowCondition* r) {
  const unit* u = UnitAt(r, 8);
  return u != nullptr ? CompareOp(UnitTroops(*u), r->At(16), r->At(12)) : 0;
}

int32_t FlowCondition::TestCorpsCanMeetUnitTarget(const FlowCondition* r) {
  gundan* corps = Live(ResolveGundanOperand(r->At(8)));
  const unit* u = UnitAt(r, 12);
  if (corps == nullptr || u == nullptr) return 0;
  // The unit must be heading for a castle of the player's clan: the castle
  // itself, or a district whose castle the player's clan owns.
  const ObjectRef& target = u->target;
  bool playerCastle = false;
  if (target.Kind() == ObjectRefKindId::Castle) {
    const castle* c = target.GetCastle();
    playerCastle = IsValidCastle(c) && IsPlayerCastle(c);
  } else if (target.Kind() == ObjectRefKindId::Province) {
    const province* p = target.GetProvince();
    playerCastle = p != nullptr && IsPlayerCastleOf(p);
  }
  if (!playerCastle) return 0;
  return WorldScreens().CountArmyPlans(corps, target) > 0 ? 1 : 0;
}

// ---- Old provinces and their groups ----

namespace {

kuni* KuniAt(int32_t n) {
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetKuni(n) : nullptr;
}

}  // namespace

int32_t FlowCondition::TestKuniGroupHeld(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 12);
  const CWorldDatabase* world = GetWorldDatabase();
  const region* group = world != nullptr ? world->GetRegion(r->At(8)) : nullptr;
  if (clan == nullptr || group == nullptr) return 0;
  for (auto* n = group->members.begin(); n != nullptr; n = n->next) {
    const kuni* k = vlib::ptr_list<kuni*>::value(n);
    if (k == nullptr) continue;
    for (auto* c = k->castles.begin(); c != nullptr; c = c->next) {
      const castle* at = vlib::ptr_list<castle*>::value(c);
      if (IsValidCastle(at) && at->GetOwnerClan() != clan) return 0;
    }
  }
  return 1;
}

int32_t FlowCondition::TestKuniCastlesHeld(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 12);
  const kuni* k = KuniAt(r->At(8));
  if (clan == nullptr || k == nullptr) return 0;
  const int32_t mode = r->At(16);
  const bool underlings = r->At(20) != 0;
  int32_t counted = 0;
  for (auto* n = k->castles.begin(); n != nullptr; n = n->next) {
    const castle* at = vlib::ptr_list<castle*>::value(n);
    if (!IsValidCastle(at)) continue;
    const daimyou* owner = at->GetOwnerClan();
    const bool counts = owner == clan || (underlings && IsValidPtr(owner) && GetOverlord(owner) == clan);
    if (mode == 0 && counts) return 1;
    if (mode == 2 && !counts) return 0;
    counted += counts ? 1 : 0;
  }
  if (mode == 0) return 0;
  return static_cast<int32_t>(k->castles.size()) < 2 * counted ? 1 : 0;
}

int32_t FlowCondition::TestPlayerCastleInKuni(const FlowCondition* r) {
  const kuni* k = KuniAt(r->At(8));
  const CWorldDatabase* world = GetWorldDatabase();
  if (k == nullptr || world == nullptr || world->play_data == nullptr) return 0;
  const castle* own = world->play_data->castle_b;
  if (!IsValidCastle(own)) return 0;
  for (auto* n = k->castles.begin(); n != nullptr; n = n->next) {
    if (vlib::ptr_list<castle*>::value(n) == own) return 1;
  }
  return 0;
}

int32_t FlowCondition::TestRenameApplied(const FlowCondition* r) {
  const CWorldDatabase* world = GetWorldDatabase();
  const kind13* rename = world != nullptr ? world->GetKind13(r->At(8)) : nullptr;
  return IsValidPtr(rename) && rename->IsFlagBit0() != 0 ? 1 : 0;
}

// ---- The running trigger and the proposals ----

int32_t FlowCondition::TestFadeRunning(const FlowCondition*) {
  const EventManager* m = EventManager::GetInstance();
  return m != nullptr && m->currentTrigger != nullptr && EventHost().IsFadeRunning() ? 1 : 0;
}

int32_t FlowCondition::TestCategoryProposalLive(const FlowCondition*) {
  const EventManager* m = EventManager::GetInstance();
  const CWorldDatabase* world = GetWorldDatabase();
  if (m == nullptr || m->currentTrigger == nullptr || world == nullptr) return 0;
  for (auto* n = world->kind21List.begin(); n != nullptr; n = n->next) {
    const kind21* proposal = static_cast<const kind21*>(n->value);
    if (!IsValidPtr(proposal) || proposal->officer == nullptr) continue;
    const int32_t type = proposal->GetTypeId();
    if (type >= 200 && type <= 299 && type != 216 && (type < 290 || type > 292)) return 1;
  }
  return 0;
}

namespace {

// The index of the object of byte 8 in its world table, by the kind of
// the proposal target lists (0 officer ... 8 district link); -1 when it
// names nothing.
int32_t TargetIndex(int32_t kind, int32_t code) {
  switch (kind) {
    case 0: return IndexOf(Live(ResolveBushouOperand(code)));
    case 1: return IndexOf(Live(ResolveDaimyouOperand(code)));
    case 2: return IndexOf(Live(ResolveGundanOperand(code)));
    case 3: {
      const unit* u = ResolveUnitOperand(code);
      return IsValidUnit(u) ? IndexOf(u) : -1;
    }
    case 4: {
      const castle* c = ResolveCastleOperand(code);
      return IsValidCastle(c) ? IndexOf(c) : -1;
    }
    case 5: return IndexOf(Live(ResolveProvinceOperand(code)));
    case 6: return IndexOf(Live(ResolveShijitsuOperand(code)));
    case 7: {
      const tribe* t = ResolveTribeOperand(code);
      return IsValidPtr(t) && t->home != nullptr && GetLiveTribeOf(t->home) == t ? IndexOf(t) : -1;
    }
    default: return IndexOf(Live(ResolveProvinceLinkOperand(code)));
  }
}

// A filed proposal of the type (of the context corps' clan, or of any
// clan) holds the index in its target slot: slots 0-4 its integer
// parameters, 5-7 its target lists of the kind.
int32_t ProposalTargets(const FlowCondition* r, int32_t kind) {
  const int32_t index = TargetIndex(kind, r->At(8));
  const gundan* context = Live(EventHost().ContextCorps());
  const CWorldDatabase* world = GetWorldDatabase();
  const int32_t scope = r->At(12);
  const int32_t type = r->At(16);
  const int32_t slot = r->At(20);
  if (index < 0 || context == nullptr || world == nullptr) return 0;
  if (slot < 0 || slot > 7 || scope < 0 || scope > 1 || type < 0 || type >= 500) return 0;
  for (auto* n = world->kind21List.begin(); n != nullptr; n = n->next) {
    const kind21* proposal = static_cast<const kind21*>(n->value);
    if (proposal == nullptr || proposal->officer == nullptr || proposal->GetTypeId() != type) continue;
    if (scope == 0) {
      const gundan* corps = proposal->corps.Get();
      if (!IsValidPtr(corps) || corps->clan != context->clan) continue;
    }
    if (slot <= 4) {
      if (proposal->GetParam(slot) == index) return 1;
      continue;
    }
    if (proposal->GetListKind(slot - 5) != kind) continue;
    for (auto* e = proposal->lists[slot - 5].begin(); e != nullptr; e = e->next) {
      if (static_cast<int32_t>(reinterpret_cast<intptr_t>(e->value)) == index) return 1;
    }
  }
  return 0;
}

}  // namespace

int32_t FlowCondition::TestProposalTargetsBushou(const FlowCondition* r) { return ProposalTargets(r, 0); }
int32_t FlowCondition::TestProposalTargetsClan(const FlowCondition* r) { return ProposalTargets(r, 1); }
int32_t FlowCondition::TestProposalTargetsCorps(const FlowCondition* r) { return ProposalTargets(r, 2); }
int32_t FlowCondition::TestProposalTargetsUnit(const FlowCondition* r) { return ProposalTargets(r, 3); }
int32_t FlowCondition::TestProposalTargetsCastle(const FlowCondition* r) { return ProposalTargets(r, 4); }
int32_t FlowCondition::TestProposalTargetsProvince(const FlowCondition* r) { return ProposalTargets(r, 5); }
int32_t FlowCondition::TestProposalTargetsShijitsu(const FlowCondition* r) { return ProposalTargets(r, 6); }
int32_t FlowCondition::TestProposalTargetsTribe(const FlowCondition* r) { return ProposalTargets(r, 7); }
int32_t FlowCondition::TestProposalTargetsProvinceLink(const FlowCondition* r) { return ProposalTargets(r, 8); }

// ---- Relations, troops, tendencies and places ----

int32_t FlowCondition::CompareRelationDaysLeft(const FlowCondition* r) {
  const Relation rel = RelationOf(r);
  if (rel.record == nullptr) return 0;
  return CompareOp(rel.record->GetDaysLeft(), r->At(20), r->At(16));
}

int32_t FlowCondition::TestRelationWithEnemiesOf(const FlowCondition* r) {
  daimyou* a = ClanAt(r, 8);
  daimyou* b = ClanAt(r, 12);
  const CWorldDatabase* world = GetWorldDatabase();
  if (a == nullptr || b == nullptr || world == nullptr) return 0;
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    daimyou* c = vlib::ptr_list<daimyou*>::value(n);
    if (!IsValidPtr(c) || c == b || !AreAtWar(b, c)) continue;
    // The plain form of the kinds, as between a castle's owner and a clan.
    if (RelationKind(a, c, r->At(16), true) != 0) return 1;
  }
  return 0;
}

int32_t FlowCondition::CompareClanTroopTotals(const FlowCondition* r) {
  const daimyou* a = ClanAt(r, 8);
  const daimyou* b = ClanAt(r, 12);
  if (a == nullptr || b == nullptr) return 0;
  return CompareOp(CalcTotalTroops(a), CalcTotalTroops(b), r->At(16));
}

int32_t FlowCondition::CompareCastleFoodPercent(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  const int32_t maximum = c != nullptr ? EvalProvinceSum(c) : 0;
  if (maximum <= 0) return 0;
  return CompareWide(Percent100(c->stock, maximum), int64_t{r->At(16)} * 100, r->At(12));
}

int32_t FlowCondition::TestFacilityBuildOption(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  const facility* type = Live(ResolveFacilityOperand(r->At(12)));
  if (c == nullptr || type == nullptr) return 0;
  std::map<const facility*, FacilityOption> options;
  EvalFacilityOptions(c, 0, options, type, r->At(16));
  const auto it = options.find(type);
  return it != options.end() && it->second.available != 0 ? 1 : 0;
}

// A unit of the clan at war with the castle's owner has an order of code 9
// (attack) on the castle among its orders up to the current one.
int32_t FlowCondition::TestCastleAttackedByClan(const FlowCondition* r) {
  constexpr uint8_t kAttackOrder = 9;
  const castle* c = CastleAt(r, 8);
  const daimyou* clan = ClanAt(r, 12);
  const CWorldDatabase* world = GetWorldDatabase();
  if (c == nullptr || clan == nullptr || world == nullptr || !IsValidPtr(world->GetProvince(c->province_index))) return 0;
  if (!AreAtWar(clan, c->GetOwnerClan())) return 0;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    const unit* u = vlib::ptr_list<unit*>::value(n);
    if (!IsValidUnit(u) || GetCorpsClan(u) != clan) continue;
    const int32_t current = std::clamp(u->route_plan.count, 0, 7);
    for (int32_t k = 0; k <= current; ++k) {
      const RoutePlan::Step& step = u->route_plan.steps[k];
      if (step.flag == kAttackOrder && step.target.Kind() == ObjectRefKindId::Castle && step.target.GetCastle() == c) {
        return 1;
      }
    }
  }
  return 0;
}

int32_t FlowCondition::CompareCastleSoldierPercent(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  if (c == nullptr) return 0;
  int64_t stored = 0;
  int64_t strength = 0;
  for (auto* n = c->controlled_provinces.begin(); n != nullptr; n = n->next) {
    const province* p = vlib::ptr_list<province*>::value(n);
    if (!IsValidPtr(p) || p->home_castle != c) continue;
    stored += GetSoldiers(p);
    strength += CalcSoldiers(p, -1, 0);
  }
  if (strength <= 0) return 0;
  return CompareWide(Percent100(stored, strength), int64_t{r->At(16)} * 100, r->At(12));
}

int32_t FlowCondition::TestCastleTendency(const FlowCondition* r) {
  castle* c = CastleAt(r, 8);
  if (c == nullptr) return 0;
  int32_t values[4] = {};
  GetTendencyValues(c, values);
  const int32_t n = r->At(12);
  if (n >= 0 && n <= 3) return values[n] != 0 ? 1 : 0;
  if (n != -2) return 0;
  return values[0] != 0 || values[1] != 0 || values[2] != 0 || values[3] != 0 ? 1 : 0;
}

int32_t FlowCondition::TestBushouPlaceBesieged(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  if (officer == nullptr) return 0;
  // A woman with no place of her own is where her husband or father is.
  const bushou* subject = officer;
  if (officer->status == 6 && officer->location.Kind() == ObjectRefKindId::None) {
    for (const bushou* relative : {officer->spouse, officer->adoptive_father, officer->father}) {
      if (IsValidPtr(relative) && relative->location.Kind() != ObjectRefKindId::None) {
        subject = relative;
        break;
      }
    }
  }
  const castle* at = CastleOfPlace(subject, subject->location);
  return IsValidCastle(at) && IsBesieged(at) ? 1 : 0;
}

int32_t FlowCondition::TestBushouProposalType(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  const CWorldDatabase* world = GetWorldDatabase();
  if (officer == nullptr || world == nullptr || !IsValidPtr(world->GetKind29(r->At(12)))) return 0;
  if (officer->duty.Kind() != ObjectRefKindId::Proposal) return 0;
  const kind21* proposal = static_cast<const kind21*>(officer->duty.target.pointer);
  return proposal != nullptr && static_cast<int16_t>(proposal->GetTypeId()) == r->At(12) ? 1 : 0;
}

int32_t FlowCondition::TestBushouAtContextCastles(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  const gundan* corps = Live(EventHost().ContextCorps());
  if (officer == nullptr || corps == nullptr) return 0;
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    const castle* c = vlib::ptr_list<castle*>::value(n);
    if (!IsValidCastle(c)) continue;
    vlib::ptr_list<bushou*> officers;
    CollectOfficers(c, &officers, 0, 0);
    for (auto* o = officers.begin(); o != nullptr; o = o->next) {
      if (vlib::ptr_list<bushou*>::value(o) == officer) return 1;
    }
  }
  return 0;
}

// ---- The proposal manager's state ----

int32_t FlowCondition::TestSubmitSlotFlag(const FlowCondition* r) {
  const int32_t n = r->At(8);
  return n >= 0 && n < 512 && EventHost().SubmitFiredFlag(n) != 0 ? 1 : 0;
}

int32_t FlowCondition::CountTaskCandidates(const FlowCondition* r) {
  gundan* corps = Live(EventHost().ContextCorps());
  if (corps == nullptr) return 0;
  vlib::ptr_list<const void*> gathered;
  return EventHost().GatherTaskCandidates(corps, gathered, r->At(16), r->At(20), r->At(24),
                                          EventHost().LordsOrderFlag(), -1, EventHost().CurrentProposalType());
}

int32_t FlowCondition::TestTaskCandidate(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  gundan* corps = Live(EventHost().ContextCorps());
  if (officer == nullptr || corps == nullptr) return 0;
  const int32_t flag = EventHost().LordsOrderFlag();
  if (r->At(12) == 0) {
    return EventHost().PickCandidateBushou(corps, r->At(16), r->At(20), r->At(24), r->At(28), flag, 0, -1, 0, -1) ==
                   officer
               ? 1
               : 0;
  }
  vlib::ptr_list<const void*> gathered;
  if (EventHost().GatherTaskCandidates(corps, gathered, r->At(20), r->At(24), r->At(28), flag, -1, -1) <= 0) return 0;
  for (auto* n = gathered.begin(); n != nullptr; n = n->next) {
    if (n->value == officer) return 1;
  }
  return 0;
}

int32_t FlowCondition::TestLordsOrderFlag(const FlowCondition*) {
  switch (EventHost().SubmitTriggerKind()) {
    case 0:
      return EventHost().LordsOrderFlag() != 0 ? 1 : 0;
    case 1: {
      const kind21* proposal = EventHost().CurrentProposal();
      return proposal != nullptr && (proposal->flags & 8u) != 0 ? 1 : 0;
    }
    default:
      return 0;
  }
}

int32_t FlowCondition::TestProposalFocus(const FlowCondition*) {
  if (EventHost().SubmitTriggerKind() != 0) return 0;
  const EventHostLink::ProposalFocus focus = EventHost().AcceptedFocus();
  if (!focus.active) return 0;
  return IsValidPtr(focus.officer) || IsValidCastle(focus.place) || IsValidPtr(focus.district) ||
                 IsValidPtr(focus.clan)
             ? 1
             : 0;
}

// ---- Corps figures and treasure ranks ----

int32_t FlowCondition::CompareCorpsIncome(const FlowCondition* r) {
  const gundan* corps = CorpsAt(r, 8);
  return corps != nullptr ? CompareOp(GetCorpsFigure(corps, 1), r->At(16), r->At(12)) : 0;
}

int32_t FlowCondition::CompareCorpsFoodFigure(const FlowCondition* r) {
  const gundan* corps = CorpsAt(r, 8);
  return corps != nullptr ? CompareOp(GetCorpsFigure(corps, 0), r->At(16), r->At(12)) : 0;
}

int32_t FlowCondition::CompareZeroWithCorpsIncome(const FlowCondition* r) {
  const gundan* corps = CorpsAt(r, 8);
  if (corps == nullptr || ClanAt(r, 12) == nullptr) return 0;
  const int64_t scaled = int64_t{r->At(20)} * GetCorpsFigure(corps, 1);
  const int32_t reference = scaled > INT32_MAX ? INT32_MAX : (scaled < INT32_MIN ? INT32_MIN : static_cast<int32_t>(scaled));
  return CompareOp(0, reference, r->At(16));
}

int32_t FlowCondition::CompareFirstCorpsIncome(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  const gundan* corps = clan != nullptr ? Live(clan->GetFirstCorps()) : nullptr;
  return corps != nullptr ? CompareOp(GetCorpsFigure(corps, 1), r->At(16), r->At(12)) : 0;
}

int32_t FlowCondition::CompareShijitsuRank(const FlowCondition* r) {
  const kahou* k = TreasureAt(r, 8);
  if (k == nullptr) return 0;
  if (r->At(12) != -2 && k->GetType() != r->At(12)) return 0;
  return CompareWide(k->value, 11 - int64_t{r->At(20)}, r->At(16));
}

// ---- Services of the rules read by the conditions ----

int32_t FlowCondition::TestClanHasPromotable(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  if (clan == nullptr) return 0;
  bool found = false;
  ForEachClanOfficer(clan, [&found](const bushou* o) { found = found || (IsValidPtr(o) && GetRankGain(o, nullptr) != 0); });
  return found ? 1 : 0;
}

int32_t FlowCondition::TestBushouPromotable(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  return officer != nullptr && GetRankGain(officer, nullptr) != 0 ? 1 : 0;
}

int32_t FlowCondition::TestRelationSettled(const FlowCondition* r) {
  const daimyou* a = ClanAt(r, 8);
  const daimyou* b = ClanAt(r, 12);
  const int32_t days = r->At(16);
  return a != nullptr && b != nullptr && days >= 0 && RelationDateOlderThan(a, b, days) ? 1 : 0;
}

int32_t FlowCondition::CompareDaysSinceRelationDate(const FlowCondition* r) {
  if (ClanAt(r, 8) == nullptr || ClanAt(r, 12) == nullptr || r->At(20) < 0) return 0;
  const Relation rel = RelationOf(r);
  int64_t days = 0;
  if (rel.record != nullptr && IsValidDate(LastContactDate(*rel.record))) {
    days = int64_t{Today()} - DateToDays(LastContactDate(*rel.record));
  }
  return CompareWide(days, r->At(20), r->At(16));
}

int32_t FlowCondition::TestDiplomacyOpen(const FlowCondition* r) {
  daimyou* a = ClanAt(r, 8);
  daimyou* b = ClanAt(r, 12);
  return a != nullptr && b != nullptr && DiplomacyActionAvailable(a, b, r->At(16)) != 0 ? 1 : 0;
}

int32_t FlowCondition::TestBushouAptitudeClass(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  return officer != nullptr && GetAptitudeClass(officer) == r->At(12) ? 1 : 0;
}

int32_t FlowCondition::CompareBushouLoyaltyWarning(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  return officer != nullptr ? CompareOp(GetLoyaltyWarning(officer), r->At(16), r->At(12)) : 0;
}

// An officer's eligibility for a district: as its fief holder (the three
// settings of the record), or as the lord of its castle or of any castle.
int32_t FlowCondition::TestBushouCanTakeProvince(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  const province* district = ProvinceAt(r, 12);
  if (officer == nullptr || district == nullptr) return 0;
  return CanReceiveFief(officer, district, r->At(16), r->At(20), r->At(24)) != 0 ? 1 : 0;
}

int32_t FlowCondition::TestBushouCanAssignProvince(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  const province* district = ProvinceAt(r, 12);
  if (officer == nullptr || district == nullptr) return 0;
  return CanBeCastleLord(officer, district, 0, r->At(16), r->At(20)) != 0 ? 1 : 0;
}

int32_t FlowCondition::TestBushouCanAssign(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  return officer != nullptr && CanBeCastleLord(officer, nullptr, 0, r->At(12), r->At(16)) != 0 ? 1 : 0;
}

int32_t FlowCondition::TestClanHasAssignable(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  const gundan* first = clan != nullptr ? clan->GetFirstCorps() : nullptr;
  if (!IsValidPtr(first)) return 0;
  bool found = false;
  ForEachClanOfficer(clan, [&](const bushou* o) {
    found = found || (o->corps.Get() == first && CanBeCastleLord(o, nullptr, 0, r->At(12), r->At(16)) != 0);
  });
  return found ? 1 : 0;
}

int32_t FlowCondition::CompareUnitFigure(const FlowCondition* r) {
  constexpr int32_t kSupplyDaysParam = 891;
  const unit* u = UnitAt(r, 8);
  if (u == nullptr) return 0;
  // The days the unit's two food stores last.
  return CompareOp(GetScriptParam2(kSupplyDaysParam, UnitLordFood(*u), UnitOwnFood(*u)), r->At(16), r->At(12));
}

int32_t FlowCondition::TestCastleTargeted(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  const daimyou* owner = c != nullptr ? Live(c->GetOwnerClan()) : nullptr;
  const CWorldDatabase* world = GetWorldDatabase();
  const int32_t mode = r->At(12);
  if (owner == nullptr || world == nullptr || mode < 0 || mode > 2) return 0;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    const unit* u = vlib::ptr_list<unit*>::value(n);
    if (!IsValidUnit(u) || GetPurpose(u) != 1) continue;
    if (u->target.Kind() != ObjectRefKindId::Castle || u->target.GetCastle() != c) continue;
    const daimyou* clan = Live(GetCorpsClan(u));
    if (clan == nullptr) continue;
    const bool holds = mode == 0 ? AreAtWar(owner, clan) : mode == 1 ? !AreAtWar(owner, clan) : clan == GetPlayerClan();
    if (holds) return 1;
  }
  return 0;
}

int32_t FlowCondition::TestCastleRegionKind(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  const province* district = c != nullptr ? DistrictOf(c) : nullptr;
  return district != nullptr && WorldMap().DistrictRegionKind(district->GetIndex()) == 1 ? 1 : 0;
}

// The castle's state class is its castle policy (0-5), the class the
// corps' castle command asks for.
int32_t FlowCondition::TestCastleStateClass(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  return c != nullptr && c->policy == r->At(12) ? 1 : 0;
}

int32_t FlowCondition::CompareCorpsLabour(const FlowCondition* r) {
  const gundan* corps = Live(ResolveGundanOperand(r->At(8)));
  return corps != nullptr ? CompareOp(CorpsRemainingLabour(*corps), r->At(16), r->At(12)) : 0;
}

int32_t FlowCondition::TestPlayerCorpsOutweighsEnemy(const FlowCondition* r) {
  const gundan* corps = Live(GetPlayerCorps());
  const daimyou* clan = corps != nullptr ? Live(corps->clan) : nullptr;
  if (clan == nullptr) return 0;
  int64_t own = 0;
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    const castle* c = vlib::ptr_list<castle*>::value(n);
    if (IsValidCastle(c)) own += c->soldiers;
  }
  // The share of the player's soldiers an enemy must stay below, taken in
  // single precision and truncated.
  const double share = std::trunc(static_cast<float>(r->At(12)) / 100.0f * static_cast<float>(own));
  const vlib::ptr_list<daimyou*>& neighbours = const_cast<daimyou*>(clan)->GetRelatedClans();
  for (auto* n = neighbours.begin(); n != nullptr; n = n->next) {
    const daimyou* enemy = vlib::ptr_list<daimyou*>::value(n);
    if (!IsValidPtr(enemy) || !AreAtWar(clan, enemy)) continue;
    int64_t theirs = 0;
    ForEachClanCastle(enemy, [&theirs](const castle* c) { theirs += c->soldiers; });
    if (own - theirs >= r->At(8) || static_cast<double>(theirs) < share) return 1;
  }
  return 0;
}

// The strategic AI's view of b from a: a clan of its five-clan list (the
// unfriendly ones); else not a friendly clan, and one of its three target
// clans or the owner of a castle its war goals aim at.
int32_t FlowCondition::TestClanHostileTowards(const FlowCondition* r) {
  const daimyou* a = ClanAt(r, 8);
  const daimyou* b = ClanAt(r, 12);
  if (a == nullptr || b == nullptr) return 0;
  if (IsUnfriendlyForce(a, b)) return 1;
  if (AreFriendlyClans(a, b)) return 0;
  if (IsPriorityForce(a, b)) return 1;
  bool goal = false;
  ForEachClanCastle(b, [&](const castle* c) { goal = goal || IsGoalCastle(a, c); });
  return goal ? 1 : 0;
}

namespace {

// Tendency n (0-3) of the castle passes f (its value, whether its class
// allows it); -2: some tendency does; other values none.
template <class F>
int32_t AnyTendency(const FlowCondition* r, F f) {
  castle* c = CastleAt(r, 8);
  if (c == nullptr) return 0;
  int32_t values[4] = {};
  int32_t allowed[4] = {};
  GetTendencyValues(c, values);
  GetAllowedTendencies(c, allowed);
  const int32_t n = r->At(12);
  if (n >= 0 && n <= 3) return f(values[n], allowed[n] != 0) ? 1 : 0;
  if (n != -2) return 0;
  for (int32_t k = 0; k < 4; ++k) {
    if (f(values[k], allowed[k] != 0)) return 1;
  }
  return 0;
}

}  // namespace

int32_t FlowCondition::TestCastleTendencyAllowed(const FlowCondition* r) {
  return AnyTendency(r, [](int32_t value, bool allowed) { return value != 0 && allowed; });
}

int32_t FlowCondition::TestCastleTendencySlot(const FlowCondition* r) {
  return AnyTendency(r, [](int32_t, bool allowed) { return allowed; });
}

int32_t FlowCondition::TestCastleCanBuild(const FlowCondition* r) {
  castle* c = CastleAt(r, 8);
  gundan* corps = Live(ResolveGundanOperand(r->At(12)));
  return c != nullptr && corps != nullptr && CheckCastleWorks(c, corps, 0, nullptr, nullptr, 0, 0, nullptr) != 0 ? 1 : 0;
}

// A district keeps two castle references, the castle ruling it and its
// area's home castle, beside the castle standing in it.
int32_t FlowCondition::TestProvinceCastle(const FlowCondition* r) {
  const province* district = ProvinceAt(r, 8);
  const castle* c = CastleAt(r, 12);
  if (district == nullptr || c == nullptr) return 0;
  const castle* first = district->controlling_castle != nullptr ? district->controlling_castle : district->home_castle;
  return first == c ? 1 : 0;
}

int32_t FlowCondition::TestProvinceCorps(const FlowCondition* r) {
  const province* district = ProvinceAt(r, 8);
  const gundan* corps = Live(ResolveGundanOperand(r->At(12)));
  if (district == nullptr || corps == nullptr || !IsValidCastle(district->castle_here)) return 0;
  return district->castle_here->corps.Get() == corps ? 1 : 0;
}
