// The flow conditions on clans and their relations, officers, districts
// and units that read the world's records directly. Each takes its record
// and answers 1 or 0 (the evaluator applies the negate flag); an operand
// that names no live object makes the test false, and with no game loaded
// every operand names none.

#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/game_date.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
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
#include "game/data/records/unit.h"
#include "game/events/flow_condition.h"
#include "game/events/flow_operands.h"
#include "game/events/flow_records.h"

namespace {

template <class T>
T* Live(T* object) {
  return IsValidPtr(object) ? object : nullptr;
}

daimyou* ClanAt(const FlowCondition* r, int32_t byte) { return Live(ResolveDaimyouOperand(r->At(byte))); }
bushou* OfficerAt(const FlowCondition* r, int32_t byte) { return Live(ResolveBushouOperand(r->At(byte))); }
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
  for (const WeakRef<gundan>& entry : clan->corps_list) {
    const gundan* corps = entry.Get();
    if (!IsValidPtr(corps)) continue;
    for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
      const castle* c = vlib::ptr_list<castle*>::value(n);
      if (c != nullptr) sum += static_cast<int32_t>(c->soldiers);
    }
  }
  return sum;
}

const title* PostAt(int32_t n) {
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? Live(world->GetKind19(n)) : nullptr;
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
  if (p == nullptr) return 0;
  const int32_t n = r->At(12);
  if (n >= 0 && n <= 7) return p->HasCondition(n) != 0 ? 1 : 0;
  if (n != -2 && n != -3) return 0;
  bool any = false;
  for (int32_t k = 0; k < 8; ++k) any = any || p->HasCondition(k) != 0;
  return any == (n == -2) ? 1 : 0;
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
