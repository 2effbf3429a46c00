#include "game/data/records/record_helpers.h"

#include <algorithm>
#include <cstdint>

#include "game/base/object_ref.h"
#include "game/data/database/log_data.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_services.h"
#include "game/data/records/play_data.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_collections.h"
#include "game/data/save/post_load_fixup.h"

namespace {

constexpr int32_t kDefaultSpeaker = 2798;
constexpr int32_t kStockCap = 1'000'000;
// The district's unit slots: four stationed, then four incoming.
constexpr int32_t kIncomingFirst = 4;
constexpr int32_t kIncomingSlots = 4;

bool Valid(const province* d) { return d != nullptr && d->IsValid(); }


bushou* DefaultSpeaker() {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetBushou(kDefaultSpeaker) : nullptr;
}

// A fief-task slot of type 0 or 8 works on the village slot: the first
// such only, or any.
bool DevelopTaskOn(const province* d, int32_t slot, bool firstOnly) {
  for (int32_t e = 0; e < 3; ++e) {
    if (d->task_types[e] != 0 && d->task_types[e] != 8) continue;
    if (d->task_targets[e] == slot) return true;
    if (firstOnly) return false;
  }
  return false;
}

bool Stands(const unit* army, const province* d) {
  return IsValidPtr(army) && WorldRules().IsUnitAtDistrict(army, d);
}

}  // namespace

// ---- Spending ----

void SpendFunds(gundan* corps, int32_t amount) {
  if (corps == nullptr) return;
  corps->money = static_cast<int32_t>(std::clamp<int64_t>(int64_t{corps->money} - amount, 0, gundan::kMoneyCap));
}

void SpendFundsCounted(gundan* corps, int32_t amount, int32_t statKind) {
  if (!IsValidPtr(corps)) return;
  const int32_t before = corps->money;
  SpendFunds(corps, amount);
  if (statKind != -1 && IsLedByPlayer(corps)) AddPlayStatistic(statKind, before - corps->money);
}

gundan* GetCorpsOf(const ObjectRef& record) { return record.GetCorps(); }

void SpendFundsOf(const ObjectRef& record, int32_t amount, int32_t statKind) {
  SpendFundsCounted(GetCorpsOf(record), amount, statKind);
}

int32_t SpendStock(castle* target, int32_t amount, int32_t statKind) {
  if (target == nullptr) return 0;
  const int32_t before = target->stock;
  target->stock = static_cast<int32_t>(std::clamp<int64_t>(int64_t{before} - amount, 0, kStockCap));
  if (statKind == -1) return amount;
  if (IsLedByPlayer(target->corps.Get())) AddPlayStatistic(statKind, before - target->stock);
  return 0;
}

// ---- Adding ----

void AddStock(castle* target, int32_t amount, int32_t statKind) {
  if (!IsValidPtr(target)) return;
  const int32_t cap = EvalProvinceSum(target);
  const int32_t before = target->stock;
  const int64_t wanted = std::clamp<int64_t>(int64_t{before} + amount, std::min(0, cap), std::max(0, cap));
  target->SetStock(static_cast<int32_t>(wanted));
  if (statKind != -1 && IsLedByPlayer(target->corps.Get())) AddPlayStatistic(statKind, target->stock - before);
}

void AddFundsCounted(gundan* corps, int32_t amount, int32_t statKind) {
  if (!IsValidPtr(corps)) return;
  corps->AddMoney(amount);
  if (statKind != -1 && IsLedByPlayer(corps)) AddPlayStatistic(statKind, amount);
}

void AddFundsOf(const bushou* officer, int32_t amount, int32_t statKind) {
  if (!IsValidPtr(officer)) return;
  AddFundsCounted(GetServingCorps(officer), amount, statKind);
}

void AddFoodOf(const bushou* officer, int32_t amount) {
  if (!IsValidPtr(officer)) return;
  gundan* corps = GetServingCorps(officer);
  if (IsValidPtr(corps)) corps->AddMuskets(amount);
}

void AddArmyHere(province* district, unit* army) {
  if (district == nullptr || army == nullptr) return;
  for (const WeakRef<unit>& ref : district->armies_here) {
    if (ref.object == army && ref.IsAlive()) return;
  }
  WeakRef<unit> ref;
  ref.Set(army);
  district->armies_here.push_back(ref);
}

// ---- Fief-task figures ----

int32_t GetDevelopTaskSlot(const province* district) {
  if (district == nullptr) return -1;
  for (int32_t e = 0; e < 3; ++e) {
    if (district->task_types[e] == 0) return district->task_targets[e];
  }
  return -1;
}

int32_t GetTaskParameter(const province* district) {
  return district != nullptr ? static_cast<int8_t>(district->task_parameter) : 0;
}

int32_t GetTaskDaysLeft(const province* district, int32_t slot) {
  if (district == nullptr || static_cast<uint32_t>(slot) > 3) return 0;
  return slot == 3 ? district->task_parameter : district->task_days[slot];
}

int32_t GetTaskTarget(const province* district, int32_t slot) {
  if (district == nullptr || static_cast<uint32_t>(slot) >= 3) return -1;
  return district->task_targets[slot];
}

bool IsSlotTaskTarget(const province* district, int32_t slot) {
  return district != nullptr && static_cast<uint32_t>(slot) < province::kSlots && DevelopTaskOn(district, slot, true);
}

bool IsSlotFreeOfDevelopTask(const province* district, int32_t slot) {
  return district != nullptr && !DevelopTaskOn(district, slot, false);
}

int32_t GetSettlementFigureA(const settlement* record) { return IsValidPtr(record) ? record->value_c : -1; }

int32_t GetSettlementFigureB(const settlement* record) {
  return IsValidPtr(record) ? static_cast<uint16_t>(record->value_d) : -1;
}

int32_t GetSettlementEffectValue(const province* district, const settlement* record, int32_t effect) {
  if (district == nullptr || !IsValidPtr(record) || static_cast<uint32_t>(effect) > 1) return 0;
  if (SettlementEffectId(*record, effect) != 13) return SettlementEffectValue(*record, effect);
  const tribe* group = district->resident_tribe;
  if (group == nullptr || (group->state & 1u) == 0 || !group->Exists()) return 0;
  return GetTribeEffectBonus(group);
}

// ---- Districts and old provinces ----

tribe* GetLiveTribeOf(const province* district) {
  tribe* group = district != nullptr ? district->resident_tribe : nullptr;
  return group != nullptr && (group->state & 1u) == 0 ? group : nullptr;
}

province* FindNearestProvince(const MapCell& cell) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return nullptr;
  province* nearest = nullptr;
  int64_t best = 0;
  for (province* d : world->province_table) {
    if (d == nullptr) continue;
    const int64_t dx = int64_t{d->grid_cell[0]} - cell.x;
    const int64_t dy = int64_t{d->grid_cell[1]} - cell.y;
    const int64_t distance = dx * dx + dy * dy;
    if (nearest == nullptr || distance < best) {
      nearest = d;
      best = distance;
    }
  }
  return nearest;
}

int32_t GetControlShare(kuni* target, const daimyou* clan, const daimyou* ally, int32_t withAllies) {
  if (target == nullptr || !IsValidPtr(clan) || !target->IsValid()) return 0;
  const int32_t total = GetDistrictCount(target);
  if (total <= 0) return 0;
  int32_t own = 0;
  int32_t allied = 0;
  for (auto* n = target->castles.begin(); n != nullptr; n = n->next) {
    const castle* c = vlib::ptr_list<castle*>::value(n);
    if (!IsValidPtr(c)) continue;
    const int32_t count = static_cast<int32_t>(c->controlled_provinces.size());
    const daimyou* owner = GetOwnerClan(c);
    if (owner == clan) own += count;
    if (withAllies != 0 && owner != nullptr && (owner == ally || AreAllied(owner, clan))) allied += count;
  }
  if (own == 0 && allied == 0) return 0;
  if (own * 100 / total > 50) return 1;
  return allied * 100 / total > 50 ? 2 : 0;
}

unit* FindArmyAtDistrict(const province* district) {
  if (!Valid(district)) return nullptr;
  for (const WeakRef<unit>& ref : district->armies_here) {
    unit* army = ref.Get();
    if (Stands(army, district)) return army;
  }
  return nullptr;
}

void CollectArmiesNear(vlib::ptr_list<unit*>& out, province* district, int32_t steps) {
  out.clear();
  if (!Valid(district)) return;
  vlib::ptr_list<province*> near;
  vlib::ptr_list<province*> wider;
  CollectNearby(district, near, steps);
  CollectNearby(district, wider, steps + 1);
  auto isNear = [&near](const province* p) {
    for (auto* n = near.begin(); n != nullptr; n = n->next) {
      if (vlib::ptr_list<province*>::value(n) == p) return true;
    }
    return false;
  };
  for (auto* n = wider.begin(); n != nullptr; n = n->next) {
    const province* x = vlib::ptr_list<province*>::value(n);
    if (x == nullptr) continue;
    for (const WeakRef<unit>& ref : x->armies_here) {
      unit* army = ref.Get();
      if (army == nullptr) continue;
      // An army on the move counts where it was last placed.
      const bool taken = Stands(army, x) ? isNear(x) : isNear(army->current_province);
      if (taken) out.push_back(army);
    }
  }
}

bool HasEnemyArmy(const province* district, const daimyou* clan) {
  if (!Valid(district)) return false;
  for (const WeakRef<unit>& ref : district->armies_here) {
    const unit* army = ref.Get();
    if (Stands(army, district) && AreAtWar(GetCommandClan(army), clan)) return true;
  }
  return false;
}

bool HasIncomingUnit(const province* district, const unit* army) {
  if (!Valid(district) || !IsValidPtr(army)) return false;
  for (int32_t i = 4; i < 8; ++i) {
    if (district->unit_slots[i].Get() == army) return true;
  }
  return false;
}

WeakRef<unit>* GetIncomingUnitSlots(province* district) {
  return district != nullptr ? &district->unit_slots[kIncomingFirst] : nullptr;
}

bool IsInPlacedProvinceSlots(const unit* army) { return HasIncomingUnit(GetPlacedProvince(army), army); }

void PruneIncomingUnitSlots(province* district) {
  WeakRef<unit>* slots = GetIncomingUnitSlots(district);
  if (slots == nullptr) return;
  for (int32_t i = 0; i < kIncomingSlots; ++i) {
    unit* army = slots[i].Get();
    if (army == nullptr) continue;
    const province* placed = GetPlacedProvince(army);
    if (placed == district) continue;
    if (!HasIncomingUnit(placed, army)) SetPlaced(army, 0);
    slots[i].Clear();
  }
}

void province::AddLink(province* neighbour, kind34* link) {
  if (!IsValidPtr(neighbour) || !IsValidPtr(link) || neighbour == this) return;
  for (auto* n = edges.begin(); n != nullptr; n = n->next) {
    if (GetEdge(n).neighbour == neighbour) return;
  }
  int32_t value = 0;
  if (!WorldMap().RouteValue(GetIndex(), neighbour->GetIndex(), &value)) return;
  AddEdge(ProvinceEdge{neighbour, value, link});
}

void ConnectRoad(kind34* link) {
  if (link == nullptr) return;
  province* a = link->ends[0];
  province* b = link->ends[1];
  if (!IsValidPtr(a) || !IsValidPtr(b) || a == b) return;
  a->AddLink(b, link);
  b->AddLink(a, link);
  link->flags = static_cast<int16_t>(link->flags & ~1);
}

bool IsOpenOwnGround(const LordsOrderSlot* slot) {
  if (slot == nullptr || !slot->IsSet() || slot->progress < 0) return false;
  const province* target = slot->target;
  if (!Valid(target) || IsValidPtr(slot->officer)) return false;
  return GetOwnerClan(target->home_castle) == GetOwnerClan(target->controlling_castle);
}

// ---- Officers and records ----

bool CanWed(const bushou* a, const bushou* b) {
  if (!IsValidPtr(a) || !IsValidPtr(b) || a->IsFemale() || !b->IsFemale() || a == b) return false;
  auto same = [](const bushou* x, const bushou* y) { return x != nullptr && x == y && x->IsValid(); };
  if (same(a->father, b->father) || same(a->mother, b->mother)) return false;
  if (b == a->mother || a == b->father || a == b->adoptive_father) return false;
  if (b->spouse != nullptr && (a == b->spouse->father || a == b->spouse->adoptive_father)) return false;
  if (a->father != nullptr && b == a->father->mother) return false;
  if (a->mother != nullptr && b == a->mother->mother) return false;
  if (b->father != nullptr && a == b->father->father) return false;
  if (b->mother != nullptr && a == b->mother->father) return false;
  return true;
}

bushou* GetSpeaker(const logdata* record) {
  bushou* subject = record != nullptr ? dynamic_cast<bushou*>(record->subject) : nullptr;
  return subject != nullptr ? subject : DefaultSpeaker();
}

CWorldObject* GetSubject(const logdata* record, int32_t n) {
  if (n == 0) {
    CWorldObject* subject = record != nullptr ? record->subject : nullptr;
    return subject != nullptr ? subject : DefaultSpeaker();
  }
  return n == 1 && record != nullptr ? record->subject2 : nullptr;
}

// ---- Shared accessors ----

kuni* GetGroupOfObject(const province* district) {
  CWorldDatabase* world = GetWorldDatabase();
  if (district == nullptr || world == nullptr || district->old_province > 71) return nullptr;
  return world->GetKuni(district->old_province);
}

region* GetRegionOfObject(const province* district) {
  const kuni* group = GetGroupOfObject(district);
  return group != nullptr ? group->parent_region : nullptr;
}

province* FindProvinceByAnchor(int32_t n) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || n < 0 || static_cast<size_t>(n) >= GetProvinceAnchors().size()) return nullptr;
  for (province* d : world->province_table) {
    if (d != nullptr && d->map_anchor == n) return d;
  }
  return nullptr;
}

province* FindProvinceByAnchorEntry(const ProvinceAnchor* entry) {
  const std::vector<ProvinceAnchor>& anchors = GetProvinceAnchors();
  if (entry == nullptr || anchors.empty() || entry < anchors.data() || entry >= anchors.data() + anchors.size()) {
    return nullptr;
  }
  return FindProvinceByAnchor(static_cast<int32_t>(entry - anchors.data()));
}

gundan* GetServingCorps(const bushou* officer) {
  if (officer == nullptr) return nullptr;
  if (IsDistrictHead(officer)) {
    const province* district = GetHeadProvince(officer);
    const castle* ruling = district != nullptr ? district->controlling_castle : nullptr;
    return ruling != nullptr && ruling->IsValid() ? ruling->corps.Get() : nullptr;
  }
  if (IsTribeMember(officer)) return nullptr;
  return officer->corps.Get();
}

int32_t GetTreasureCount(const bushou* officer) {
  int32_t n = 0;
  if (officer != nullptr) {
    for (auto* node = officer->treasures.begin(); node != nullptr; node = node->next) ++n;
  }
  return n;
}

void RebuildKuniList(region* target) {
  CWorldDatabase* world = GetWorldDatabase();
  if (target == nullptr || world == nullptr) return;
  target->members.clear();
  for (auto* n = world->kuniList.begin(); n != nullptr; n = n->next) {
    kuni* group = vlib::obj_list<kuni*>::value(n);
    if (group != nullptr && group->parent_region == target) target->members.push_back(group);
  }
}

void GetProvincesBounds(float out[4], const float rect[4], const vlib::ptr_list<province*>& districts) {
  for (int32_t i = 0; i < 4; ++i) out[i] = rect[i];
  const std::vector<ProvinceAnchor>& anchors = GetProvinceAnchors();
  for (auto* n = districts.begin(); n != nullptr; n = n->next) {
    const province* d = vlib::ptr_list<province*>::value(n);
    if (d == nullptr || !d->IsValid() || d->map_anchor < 0 || static_cast<size_t>(d->map_anchor) >= anchors.size()) {
      continue;
    }
    const float* a = anchors[static_cast<size_t>(d->map_anchor)].rect;
    if (!(a[0] < a[2] && a[1] < a[3])) continue;
    if (!(out[0] < out[2] && out[1] < out[3])) {
      for (int32_t i = 0; i < 4; ++i) out[i] = a[i];
      continue;
    }
    out[0] = std::min(out[0], a[0]);
    out[1] = std::min(out[1], a[1]);
    out[2] = std::max(out[2], a[2]);
    out[3] = std::max(out[3], a[3]);
  }
}

// ---- Duties ----

void EndSubtype2(ninmu* duty, int32_t a, int32_t b, int32_t c) { WorldRules().EndDuty(duty, 2, a, b, c); }
