// A castle's soldiers and how a change of them is shared out over the
// districts of its own area, and the castle policy change with the
// villages it converts.

#include <algorithm>
#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/castle_soldiers.h"
#include "game/data/records/command_checks.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/derived_values.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/facility_works.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "game/data/records/province_values.h"
#include "game/data/records/record_stubs.h"
#include "game/system/play_records.h"

namespace {

constexpr int32_t kVillageSlots = 20;
// The settlement a converted village becomes.
constexpr int32_t kConvertedSettlement = 19;
// The fief task that builds in a village slot.
constexpr int32_t kSlotBuildTask = 8;
constexpr int32_t kPolicyStockCause = 4;
constexpr int32_t kPolicyRecordEntry = 10;

struct Share {
  province* district;
  int64_t capacity;
};

int64_t Held(const Share& s) { return s.district->soldiers; }

// Sets the district's soldiers to soldiers + amount; the amount its setter
// accepted (a value above 50,000 is refused and counts nothing).
int64_t Give(const Share& s, int64_t amount) {
  const int64_t before = Held(s);
  const int64_t wanted = before + amount;
  if (wanted >= 0 && wanted <= INT32_MAX) s.district->SetSoldiers(static_cast<int32_t>(wanted));
  return static_cast<int64_t>(s.district->soldiers) - before;
}

// Fewest soldiers first, then the larger capacity, then the lower index.
bool EmptiestFirst(const Share& a, const Share& b) {
  if (Held(a) != Held(b)) return Held(a) < Held(b);
  if (a.capacity != b.capacity) return a.capacity > b.capacity;
  return a.district->GetIndex() < b.district->GetIndex();
}

// Most soldiers first, then the smaller capacity, then the lower index.
bool FullestFirst(const Share& a, const Share& b) {
  if (Held(a) != Held(b)) return Held(a) > Held(b);
  if (a.capacity != b.capacity) return a.capacity < b.capacity;
  return a.district->GetIndex() < b.district->GetIndex();
}

void Spread(std::vector<Share>& list, int64_t delta) {
  const auto n = static_cast<int64_t>(list.size());
  const int64_t even = delta / n;
  if (even >= 1) {
    for (const Share& s : list) {
      const int64_t room = s.capacity - Held(s);
      const int64_t give = even < room ? even : room;
      if (give > 0) delta -= Give(s, give);
    }
  }
  if (delta <= 0) return;
  std::stable_sort(list.begin(), list.end(), EmptiestFirst);
  for (const Share& s : list) {
    const int64_t room = s.capacity - Held(s);
    const int64_t give = delta < room ? std::max<int64_t>(delta, 0) : room;
    if (give > 0) delta -= Give(s, give);
    if (delta < 1) return;
  }
  // Past the capacities: as evenly as it goes, the first ones one more.
  const int64_t q = delta / n;
  int64_t r = delta % n;
  for (const Share& s : list) {
    delta -= Give(s, r > 0 ? q + 1 : q);
    if (delta < 1) return;
    if (r > 0) --r;
  }
}

void Remove(std::vector<Share>& list, int64_t loss, int64_t total) {
  int64_t need = loss;
  for (const Share& s : list) {
    const int64_t share = std::clamp<int64_t>(loss * Held(s) / total, 0, Held(s));
    if (share > 0) need -= -Give(s, -share);
  }
  if (need <= 0) return;
  std::stable_sort(list.begin(), list.end(), FullestFirst);
  for (const Share& s : list) {
    const int64_t take = std::max<int64_t>(std::min(need, Held(s)), 0);
    if (take > 0) need -= -Give(s, -take);
    if (need < 1) return;
  }
}

const tendency* TendencyOf(int32_t policy) {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetTendency(policy - 2) : nullptr;
}

// Every village of the castle's own districts that offer the tendency's
// settlement kind becomes a converted village; work on it stops first.
void ConvertVillages(castle* target, int32_t kind) {
  std::vector<province*> districts;
  for (auto* n = target->controlled_provinces.begin(); n != nullptr; n = n->next) {
    province* district = vlib::ptr_list<province*>::value(n);
    if (!IsValidPtr(district) || district->home_castle != target || !IsValidPtr(district->holder)) continue;
    std::vector<const settlement*> offered;
    GetBuildableSettlements(district, offered);
    const bool offers = std::any_of(offered.begin(), offered.end(),
                                    [&](const settlement* s) { return s != nullptr && s->GetIndex() == kind; });
    if (offers) districts.push_back(district);
  }
  for (province* district : districts) {
    for (int32_t i = 0; i < kVillageSlots; ++i) {
      const settlement* village = district->GetSlot(i);
      if (!IsValidPtr(village) || (village->state != 2 && village->state != 3)) continue;
      if (village->GetIndex() == kind || GetFixedSettlementKind(district) == kind) continue;
      if (district->selected_slot == i) CancelSelectedBuild(district);
      for (int32_t j = 0; j < 3; ++j) {
        if (district->task_types[j] == kSlotBuildTask && district->task_targets[j] == i) {
          ResetAssignment(district, 0, 0, 0);
          break;
        }
      }
      district->SetSlotType(i, kConvertedSettlement);
    }
  }
}

}  // namespace

void castle::SetSoldiersRaw(uint32_t value) {
  if (value <= castle::kMaxSoldiers) soldiers = value;
}

void castle::SetSoldiers(uint32_t value) {
  if (!IsValid()) return;
  // A value that cannot be stored changes nothing, so nothing is spread.
  if (value > castle::kMaxSoldiers) return;
  const int64_t previous = soldiers;
  soldiers = value;
  if (value != previous) SpreadSoldierChange(static_cast<int32_t>(static_cast<int64_t>(value) - previous));
}

void castle::SpreadSoldierChange(int32_t delta) {
  if (!IsValid() || delta == 0) return;
  vlib::ptr_list<province*> own;
  CollectOwnProvinces(this, own);
  std::vector<Share> list;
  int64_t total = 0;
  for (auto* n = own.begin(); n != nullptr; n = n->next) {
    province* district = vlib::ptr_list<province*>::value(n);
    if (district == nullptr) continue;
    list.push_back({district, CalcSoldiers(district, -1, 0)});
    total += district->soldiers;
  }
  if (list.empty()) return;
  if (delta > 0) {
    Spread(list, delta);
  } else if (total > 0) {
    Remove(list, -static_cast<int64_t>(delta), total);
  }
}

void AddCastleSoldiers(province* district, int32_t delta) {
  if (district == nullptr) return;
  castle* target = district->controlling_castle;
  if (!IsValidPtr(target) || district->home_castle != target) return;
  const int64_t next = std::max<int64_t>(0, static_cast<int64_t>(target->soldiers) + delta);
  if (next <= castle::kMaxSoldiers) target->soldiers = static_cast<uint32_t>(next);
}

int32_t castle::SetPolicy(gundan* owner, int32_t value) {
  if (!IsValid() || !IsValidPtr(owner) || value == 0) return 0;
  if (value == policy || !CheckCorpsCastleCommand(this, owner, nullptr)) return 0;
  int32_t stored = 1;
  if (value >= 2 && value <= 5) {
    const daimyou* clan = GetOwnerClan();
    const int32_t allowance = IsValidPtr(clan) ? clan->policy_points : 0;
    int32_t tendencies[4] = {};
    GetTendencyValues(this, tendencies);
    if (allowance != 0 && tendencies[value - 2] != 0) stored = value;
    const ::tendency* record = TendencyOf(value);
    ConvertVillages(this, IsValidPtr(record) ? record->settlement_kind : -1);
  }
  if (!IsValidPtr(owner)) return 0;
  const int32_t cost = GetCommandCost(owner, 0);
  if (policy == 0) ChangeCorpsStock(owner, cost, 0, kPolicyStockCause);
  if (stored <= 5) policy = static_cast<uint8_t>(stored);
  if (value >= 2 && value <= 5) UnlockAchievementN(kPolicyRecordEntry, 1, 1, 0);
  return 1;
}

void GetBuildableSettlements(const province* district, std::vector<const settlement*>& out) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || !IsValidPtr(district)) return;
  bool holds13 = false;
  for (int32_t s = 13; s <= 15; ++s) holds13 = holds13 || district->GetSlotSettlementIndex(s) == 13;
  for (int32_t k = 0; k < settlement::kCapacity; ++k) {
    const settlement* record = world->GetSettlement(k);
    if (!IsValidPtr(record) || record->state != 2) continue;
    if (k == 14 && district->castle_here == nullptr) continue;
    if (k == 17 && !(district->IsHomeAreaProvince() && district->castle_here == nullptr)) continue;
    if (k == 13 && holds13) continue;
    out.push_back(record);
  }
}
