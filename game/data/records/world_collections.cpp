#include "game/data/records/world_collections.h"

#include <algorithm>

#include "game/base/random.h"
#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/list_order.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/database/world_refresh.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/castle_predicates.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/fief_tasks.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/province.h"
#include "game/data/records/record_helpers.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/unit.h"
#include "game/data/records/eligibility_tests.h"
#include "game/data/records/world_access.h"

namespace {

constexpr int32_t kFriendBits = 160;
// The officers whose clan the special rules follow, in order, and the old
// province whose main castle's clan stands in for them.
constexpr int32_t kSpecialOfficers[3] = {558, 754, 1871};
constexpr int32_t kSpecialKuni = 29;

CWorldDatabase* World() { return GetWorldDatabase(); }

void SetBit(uint32_t bits[5], int32_t index) {
  if (index >= 0 && index < kFriendBits) bits[index / 32] |= 1u << (index % 32);
}

// Adds the old province to the link table unless present; a full table
// has its last entry replaced.
void AddLink(kuni* target, kuni* link) {
  for (int32_t i = 0; i < target->link_count; ++i) {
    if (target->link_table[i] == link) return;
  }
  if (target->link_count < kuni::kLinkEntries) {
    target->link_table[target->link_count++] = link;
  } else {
    target->link_table[kuni::kLinkEntries - 1] = link;
  }
}

castle* FirstCastle(const kuni* k) {
  return k->castles.begin() != nullptr ? vlib::ptr_list<castle*>::value(k->castles.begin()) : nullptr;
}

void AddSoldiers(std::map<const bushou*, int32_t>& out, const bushou* holder, int32_t soldiers) {
  out[holder] += soldiers;
}

// Who is counted for a district's soldiers: the officer who holds it (its
// head officer where the castle lord holds it himself), else the lord of
// the clan owning the castle.
const bushou* SoldierHolder(const province* district, const castle* target) {
  const bushou* holder = GetProvinceHolder(district, 1);
  if (IsValidPtr(holder)) return holder;
  return GetOwnerObject(target->GetOwnerClan());
}

}  // namespace

// ---- Clans as bit sets ----

void MarkFriendlyClans(const daimyou* clan, uint32_t bits[5]) {
  std::fill(bits, bits + 5, 0u);
  CWorldDatabase* world = World();
  if (clan == nullptr) return;
  SetBit(bits, clan->GetIndex());
  if (world == nullptr) return;
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    const daimyou* other = vlib::ptr_list<daimyou*>::value(n);
    if (other != nullptr && other != clan && AreFriendlyClansCached(clan, other)) SetBit(bits, other->GetIndex());
  }
}

void MarkClansOfObject(const ObjectRef& object, uint64_t bits[3]) {
  std::fill(bits, bits + 3, uint64_t{0});
  if (!object.IsValid()) return;
  if (const daimyou* first = object.GetClan()) {
    const int32_t index = first->GetIndex();
    if (index >= 0 && index < 192) bits[index / 64] |= uint64_t{1} << (index % 64);
  }
  const gundan* commanding = object.GetCommandCorps();
  if (commanding == nullptr || commanding->clan == nullptr) return;
  // The commanding clan's friends take the place of the first 160 bits.
  uint32_t friends[5];
  MarkFriendlyClans(commanding->clan, friends);
  bits[0] = friends[0] | static_cast<uint64_t>(friends[1]) << 32;
  bits[1] = friends[2] | static_cast<uint64_t>(friends[3]) << 32;
  bits[2] = (bits[2] & ~uint64_t{0xFFFFFFFFu}) | friends[4];
}

// ---- Old provinces ----

void BuildLinkTable(kuni* target) {
  if (target == nullptr) return;
  std::fill(std::begin(target->link_table), std::end(target->link_table), nullptr);
  target->link_count = 0;
  AddLink(target, target);
  for (auto* n = target->neighbours.begin(); n != nullptr; n = n->next) {
    if (kuni* neighbour = vlib::ptr_list<kuni*>::value(n)) AddLink(target, neighbour);
  }
  for (auto* n = target->neighbours.begin(); n != nullptr; n = n->next) {
    const kuni* neighbour = vlib::ptr_list<kuni*>::value(n);
    if (neighbour == nullptr) continue;
    for (auto* m = neighbour->neighbours.begin(); m != nullptr; m = m->next) {
      kuni* further = vlib::ptr_list<kuni*>::value(m);
      if (further == nullptr) continue;
      const castle* first = FirstCastle(further);
      if (first != nullptr && HasCastleLinkFlag(first)) AddLink(target, further);
    }
  }
}

int32_t GetDistrictCount(kuni* target) {
  if (target == nullptr) return 0;
  if (target->district_count < 0) {
    int32_t count = 0;
    for (auto* n = target->castles.begin(); n != nullptr; n = n->next) {
      if (const castle* c = vlib::ptr_list<castle*>::value(n)) count += static_cast<int32_t>(c->controlled_provinces.size());
    }
    target->district_count = count;
  }
  return target->district_count;
}

void CountDistrictsByClan(const kuni* target, std::map<daimyou*, int32_t>& out) {
  out.clear();
  if (target == nullptr) return;
  for (auto* n = target->castles.begin(); n != nullptr; n = n->next) {
    const castle* c = vlib::ptr_list<castle*>::value(n);
    if (!IsValidPtr(c)) continue;
    daimyou* owner = c->GetOwnerClan();
    if (daimyou* overlord = GetOverlord(owner)) owner = overlord;
    out[owner] += static_cast<int32_t>(c->controlled_provinces.size());
  }
}

int32_t CollectKuniOfCastles(const vlib::ptr_list<castle*>& castles, vlib::ptr_list<kuni*>& out) {
  out.clear();
  for (auto* n = castles.begin(); n != nullptr; n = n->next) {
    kuni* own = GetCastleKuni(vlib::ptr_list<castle*>::value(n));
    if (own == nullptr) continue;
    if (!out.contains(own)) out.push_back(own);
    for (auto* m = own->neighbours.begin(); m != nullptr; m = m->next) {
      kuni* neighbour = vlib::ptr_list<kuni*>::value(m);
      if (IsValidPtr(neighbour) && !out.contains(neighbour)) out.push_back(neighbour);
    }
  }
  return static_cast<int32_t>(out.size());
}

int32_t CollectCastles(const region* target, vlib::ptr_list<castle*>* out) {
  if (!IsValidPtr(target)) return 0;
  int32_t count = 0;
  for (auto* n = target->members.begin(); n != nullptr; n = n->next) {
    const kuni* k = vlib::ptr_list<kuni*>::value(n);
    if (k == nullptr) continue;
    for (auto* m = k->castles.begin(); m != nullptr; m = m->next) {
      ++count;
      if (out != nullptr) out->push_back(vlib::ptr_list<castle*>::value(m));
    }
  }
  return count;
}

void PickRandomRegions(vlib::ptr_list<region*>& out) {
  out.clear();
  CWorldDatabase* world = World();
  if (world == nullptr) return;
  std::map<const region*, int32_t> rolls;
  region* pick = nullptr;
  int32_t lowest = 0;
  for (int32_t i = 0; i < region::kCapacity; ++i) {
    region* r = world->GetRegion(i);
    if (!IsValidPtr(r)) continue;
    const int32_t roll = RandomFromKeys(100, 1, i, 0, 0, 0);
    rolls[r] = roll;
    if (pick == nullptr || roll < lowest) pick = r, lowest = roll;
  }
  if (pick == nullptr) return;
  out.push_back(pick);
  for (auto* n = pick->neighbours.begin(); n != nullptr; n = n->next) {
    region* neighbour = vlib::ptr_list<region*>::value(n);
    const auto roll = rolls.find(neighbour);
    // A neighbour outside the table has no roll and is never taken.
    if (!IsValidPtr(neighbour) || roll == rolls.end() || roll->second < 50) continue;
    if (!out.contains(neighbour)) out.push_back(neighbour);
  }
}

void PickRandomProvinces(const vlib::ptr_list<region*>& regions, int32_t chance, vlib::ptr_list<kuni*>& out) {
  out.clear();
  for (auto* n = regions.begin(); n != nullptr; n = n->next) {
    region* r = vlib::ptr_list<region*>::value(n);
    if (!IsValidPtr(r)) continue;
    if (r->members.empty()) RebuildKuniList(r);
    for (auto* m = r->members.begin(); m != nullptr; m = m->next) {
      kuni* k = vlib::ptr_list<kuni*>::value(m);
      if (!IsValidPtr(k)) continue;
      if (RandomFromKeys(100, 1, k->id, 0, 0, 0) < chance && !out.contains(k)) out.push_back(k);
    }
  }
}

// ---- Districts ----

void CollectNeighbours(province* district, vlib::ptr_list<province*>& list, int32_t depth) {
  if (district == nullptr) return;
  if (!list.contains(district)) list.push_back(district);
  if (depth < 1) return;
  for (auto* n = district->edges.begin(); n != nullptr; n = n->next) {
    province* neighbour = district->GetEdge(n).neighbour;
    if (!IsValidPtr(neighbour) || list.contains(neighbour)) continue;
    if (depth == 1) {
      list.push_back(neighbour);
    } else {
      CollectNeighbours(neighbour, list, depth - 1);
    }
  }
}

void CollectSoldiersByHolder(const castle* target, const unit* army, std::map<const bushou*, int32_t>& out) {
  out.clear();
  if (IsValidPtr(target)) {
    for (auto* n = target->controlled_provinces.begin(); n != nullptr; n = n->next) {
      const province* d = vlib::ptr_list<province*>::value(n);
      if (!IsValidPtr(d) || d->home_castle != target) continue;
      AddSoldiers(out, SoldierHolder(d, target), d->soldiers);
    }
  }
  if (!IsValidUnit(army)) return;
  CWorldDatabase* world = World();
  if (world == nullptr) return;
  for (const province* d : world->province_table) {
    if (!IsValidPtr(d) || d->assigned_unit != army || d->controlling_castle == nullptr) continue;
    AddSoldiers(out, SoldierHolder(d, d->controlling_castle), d->committed_soldiers);
  }
}

void CollectAssignableFiefs(const bushou* officer, vlib::ptr_list<province*>& out) {
  out.clear();
  if (officer == nullptr) return;
  const province* main = officer->GetMainFief();
  if (main == nullptr || !main->HasCastle()) return;
  vlib::ptr_list<province*> own;
  CollectOwnProvinces(main->home_castle, own);
  for (auto* n = own.begin(); n != nullptr; n = n->next) {
    province* d = vlib::ptr_list<province*>::value(n);
    if (d->holder == nullptr && CanReceiveFief(officer, d, 0, 1, 0)) out.push_back(d);
  }
  SortPtrList(out, [](const province* a, const province* b) { return a->GetIndex() < b->GetIndex(); });
}

void CollectTakeableDistricts(const vlib::ptr_list<province*>& set, vlib::ptr_list<province*>& out) {
  const play_data* play = CurrentPlayData();
  const gundan* corps = play != nullptr ? GetPlayerRefTarget(*play) : nullptr;
  for (auto* n = set.begin(); n != nullptr; n = n->next) {
    province* d = vlib::ptr_list<province*>::value(n);
    if (d != nullptr && !d->HasCastle() && CanBeTakenBy(corps, d, 0, 0, 1, 0)) out.push_back(d);
  }
}

kind35* FindKind35Of(const province* owner) {
  CWorldDatabase* world = World();
  if (world == nullptr) return nullptr;
  for (auto* n = world->kind35List.begin(); n != nullptr; n = n->next) {
    kind35* record = vlib::ptr_list<kind35*>::value(n);
    if (IsValidPtr(record) && record->district == owner) return record;
  }
  return nullptr;
}

// ---- Castles of a corps ----

bool IsAvailableToCorps(const castle* target, const gundan* corps) {
  if (!IsValidCastle(target)) return false;
  if (IsValidPtr(corps)) {
    const gundan* holder = target->corps.Get();
    if (IsValidPtr(holder) && holder != corps) return false;
  }
  return !IsBesieged(target);
}

int32_t CollectAvailableCastles(const gundan* corps, vlib::ptr_list<castle*>& out) {
  if (corps == nullptr) return 0;
  int32_t added = 0;
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    castle* c = vlib::ptr_list<castle*>::value(n);
    if (!IsAvailableToCorps(c, corps)) continue;
    out.push_back(c);
    ++added;
  }
  return added;
}

// ---- Clans ----

int32_t GetFiefRuleLevel(const daimyou* clan) {
  if (GetPolicyEffect(clan, 69, nullptr) != 0) return 2;
  return GetPolicyEffect(clan, 68, nullptr) != 0 ? 1 : 0;
}

daimyou* GetSpecialOfficersClan() {
  CWorldDatabase* world = World();
  if (world == nullptr) return nullptr;
  for (int32_t index : kSpecialOfficers) {
    const bushou* officer = world->GetBushou(index);
    if (officer != nullptr && !IsDead(officer)) return officer->GetClan();
  }
  return GetMainCastleOwnerClan(world->GetKuni(kSpecialKuni));
}

// ---- The next action of a district ----

int32_t AddPriorityCandidates(ActionCandidateList& list, province* district) {
  return WorldRules().AddPriorityCandidates(list, district);
}

void AddTypeCandidates(ActionCandidateList& list, district_action* type, const DistrictActionContext& context) {
  WorldRules().AddTypeCandidates(list, type, context);
}

DistrictActionContext DistrictActionContext::For(province* district) {
  DistrictActionContext context;
  context.district = district;
  if (district == nullptr) return context;
  context.controlling = district->controlling_castle;
  if (context.controlling != nullptr) {
    context.clan = context.controlling->GetOwnerClan();
    context.preparing = IsPreparing0(context.controlling) || IsPreparing1(context.controlling) ||
                                IsPreparing2(context.controlling)
                            ? 1
                            : 0;
  }
  return context;
}

void DistrictActionContext::CollectCandidates(ActionCandidateList& out, int32_t force) const {
  out.Clear();
  if (district == nullptr || district->controlling_castle == nullptr) return;
  if (!IsValidPtr(district->controlling_castle->GetOwnerClan())) return;
  if (district->assigned_unit != nullptr) return;
  if (!IsValidPtr(district->holder) && district->GetHeadBushou() == nullptr) return;
  if (district->holder != nullptr && !IsDistrictHead(district->holder)) {
    ObjectRef target;
    CopyTargetRef(district->holder, &target);
    if (target.kind == static_cast<int32_t>(ObjectRefKindId::Unit)) return;
  }
  ActionCandidateList candidates;
  bool chosen = force == 0 && AddPriorityCandidates(candidates, district) != 0;
  if (!chosen) {
    const FiefTaskTypeTable& table = preparing != 0 ? FiefTaskTypesPreparing() : FiefTaskTypesNormal();
    for (int32_t i = 0; i < table.count; ++i) AddTypeCandidates(candidates, table.types[i], *this);
  }
  if (!candidates.Empty()) DrawFiefTaskCandidates(candidates, out, district);
}

