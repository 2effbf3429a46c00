#include "game/data/records/castle_upkeep.h"

#include <algorithm>

#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/facility_values.h"
#include "game/data/records/gundan.h"
#include "game/data/records/live_corps.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/province.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/world_rules.h"

namespace {

constexpr int32_t kCastleValueParam = 18;
constexpr int32_t kTroopFigureParam = 958;
constexpr int32_t kMaxTroopFigure = 1'000'000;
constexpr int32_t kConstructionWork = 1;
constexpr int32_t kDevelopedLevel = 10;

bool Live(const castle* target) { return target != nullptr && target->IsValid(); }

}  // namespace

void RefreshAllCastles() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (int32_t i = 0; i < castle::kCapacity; ++i) {
    castle* target = world->GetCastle(i);
    if (!Live(target)) continue;
    const int32_t troops = TotalTroopsOfBase(target);
    if (troops >= 0) target->SetSoldiersRaw(static_cast<uint32_t>(troops));
    // The maximum durability is not kept: its readers compute it.
    target->province_arg = GetScriptParam(kCastleValueParam);
    bushou* lord = target->lord;
    if (IsValidPtr(lord)) {
      target->lord = nullptr;
      target->RefreshLordCount();
      target->MarkChanged();
      SetBaseDeputy(target, lord, 0, 1);
    }
    const int32_t figure = GetScriptParam1(kTroopFigureParam, static_cast<int32_t>(target->soldiers));
    target->troop_figure = figure < 0 ? 0 : std::min(figure, kMaxTroopFigure);
    TrimFacilitySlots(target);
  }
}

void TrimFacilitySlots(castle* target) {
  if (!IsValidPtr(target)) return;
  int32_t used = 0;
  for (int32_t s = 0; s < castle::kSlots; ++s) used += target->slot_state[s] != -1 && target->slot_state[s] != 0;
  const int32_t allowed = CalcFacilityScore(target);
  if (used <= allowed) return;
  int32_t excess = used - allowed;
  for (int32_t s = castle::kSlots - 1; s >= 0 && excess > 0; --s) {
    if (target->slot_state[s] != 1) continue;
    target->slot_state[s] = -1;
    --excess;
  }
}

int32_t SumProvinceRuleValue(const castle* target, int32_t kind) {
  if (!IsValidPtr(target)) return 0;
  int32_t sum = 0;
  for (auto* n = target->controlled_provinces.begin(); n != nullptr; n = n->next) {
    const province* district = vlib::ptr_list<province*>::value(n);
    if (IsValidPtr(district)) sum += GetProvinceRuleValue(district, kind);
  }
  return sum;
}

void SwapFacilityType(daimyou* clan, int32_t direction) {
  const int32_t from = direction == 0 ? 38 : 37;
  const int32_t to = direction == 0 ? 37 : 38;
  CWorldDatabase* world = GetWorldDatabase();
  if (!IsValidPtr(clan) || world == nullptr) return;
  const facility* replaced = world->GetFacility(from);
  const facility* replacement = world->GetFacility(to);
  if (!IsValidPtr(replaced) || !IsValidPtr(replacement)) return;
  ForEachClanCastle(clan, [&](castle* held) {
    for (int32_t s = 0; s < castle::kSlots; ++s) {
      if (held->slot_state[s] < 2 || held->slot_facility[s] != from) continue;
      if (held->slot_state[s] == 3) {
        CompleteFacilityWork(held, replacement, 1u << s, 0, 1);
      } else {
        held->SetSlotFacility(s, to);
      }
    }
  });
  ForEachClanCastle(clan, [&](castle* held) {
    for (const auto* duties : {&held->duties1, &held->duties2}) {
      for (const WeakRef<ninmu>& entry : *duties) {
        ninmu* duty = entry.Get();
        if (!IsValidPtr(duty) || duty->GetSubtype() != kConstructionWork) continue;
        auto* work = static_cast<ninmu_construction*>(duty);
        if (work->facility_index == from) work->facility_index = to;
      }
    }
  });
}

void UncountSettlementKind(daimyou* clan, int32_t kind) {
  if (clan == nullptr) return;
  for (int32_t i = 0; i < 6; ++i) {
    if (daimyou::kCountedSettlements[i] != kind) continue;
    uint8_t& counter = clan->settlement_counts[i];
    counter = counter < 2 ? 0 : static_cast<uint8_t>(counter - 1);
    return;
  }
}

void ChangeClanSettlements(daimyou* from, daimyou* to, province* district) {
  if (!IsValidPtr(from) || !IsValidPtr(to) || !IsValidPtr(district) || from == to) return;
  if (district->settlements_counted != 0) return;
  for (int32_t s = 0; s < province::kSlots; ++s) {
    if (district->GetSlotLevel(s) != kDevelopedLevel) continue;
    const int32_t kind = district->GetSlotSettlementIndex(s);
    const int32_t* counted = std::find(std::begin(daimyou::kCountedSettlements),
                                       std::end(daimyou::kCountedSettlements), kind);
    if (counted == std::end(daimyou::kCountedSettlements)) continue;
    UncountSettlementKind(from, kind);
    to->CountSettlement(kind);
  }
  district->settlements_counted = 1;
}
