// The castles' daily stock decay and the corps' quarterly tallies.

#include "game/data/records/clan_clock_steps.h"

#include <algorithm>

#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/facility_works.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/derived_values.h"
#include "game/data/records/lords_order_rules.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/world_object.h"
#include "game/data/records/gundan.h"
#include "game/data/records/record_helpers.h"

namespace {

constexpr int32_t kDecayParam = 3074;
constexpr int32_t kDecayStatistic = 13;
constexpr uint32_t kTallyCap = gundan::kTradeCap;

uint32_t Capped(uint32_t value) { return std::min(value, kTallyCap); }

constexpr int32_t kStockMax = 1000;
constexpr int32_t kSpecialCastleParam = 747;
constexpr int32_t kSpecialCastleEffect = 121;

template <class F>
void ForEachLiveCastle(const gundan* corps, F f) {
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    const castle* c = vlib::ptr_list<castle*>::value(n);
    if (c != nullptr && c->corps.Get() != nullptr) f(*c);
  }
}

// The stock each running construction of the castle holds.
int64_t WorkCharge(const castle& c) {
  int64_t sum = 0;
  for (const auto* duties : {&c.duties1, &c.duties2}) {
    for (const WeakRef<ninmu>& entry : *duties) {
      const ninmu* duty = entry.Get();
      if (!IsValidPtr(duty) || duty->GetSubtype() != 1) continue;
      sum += static_cast<const ninmu_construction*>(duty)->corps_amount;
    }
  }
  return sum;
}

// The labour each lord's order the castle runs draws.
int64_t OrderCharge(const castle& c) {
  CWorldDatabase* world = GetWorldDatabase();
  int64_t sum = 0;
  for (const LordsOrderSlot& slot : c.lords_order_slots) {
    if (slot.order_type > 49 || !IsValidPtr(slot.officer) || world == nullptr) continue;
    const lords_order* type = world->GetLordsOrder(slot.order_type);
    if (type != nullptr && type->IsValid()) sum += LordsOrderLabourCost(*type);
  }
  return sum;
}

}  // namespace

void DecayCastleStock() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  const uint32_t step = static_cast<uint32_t>(GetScriptParam(kDecayParam));
  for (auto* n = world->castleList.begin(); n != nullptr; n = n->next) {
    castle* target = vlib::ptr_list<castle*>::value(n);
    if (target == nullptr || static_cast<uint32_t>(target->GetIndex()) > 349) continue;
    if (target->corps.Get() == nullptr) continue;
    const uint32_t cap = static_cast<uint32_t>(EvalProvinceSum(target));
    const uint32_t stock = static_cast<uint32_t>(target->stock);
    if (stock <= cap) continue;
    SpendStock(target, static_cast<int32_t>(std::min(stock - cap, step)), kDecayStatistic);
  }
}

int32_t CalcCorpsStandingCharges(const gundan* corps) {
  if (corps == nullptr) return 0;
  int64_t works = 0;
  int64_t orders = 0;
  ForEachLiveCastle(corps, [&](const castle& c) {
    works += WorkCharge(c);
    orders += OrderCharge(c);
  });
  int64_t special = 0;
  const daimyou* clan = corps->clan;
  if (IsValidPtr(corps) && IsValidPtr(clan) && clan->policy_effect[kSpecialCastleEffect] <= 0) {
    int64_t count = 0;
    for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
      const castle* c = vlib::ptr_list<castle*>::value(n);
      if (c != nullptr && c->castle_class >= 1 && c->castle_class <= 5) ++count;
    }
    special = count * GetScriptParam(kSpecialCastleParam);
  }
  return static_cast<int32_t>(std::clamp<int64_t>(works + orders + special, INT32_MIN, INT32_MAX));
}

void RunMonthlyCorpsStock() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (auto* n = world->corpsList.begin(); n != nullptr; n = n->next) {
    gundan* corps = vlib::ptr_list<gundan*>::value(n);
    if (!IsValidPtr(corps) || !IsValidPtr(corps->leader)) continue;
    const int32_t cap = std::clamp(CalcLabour(corps), 0, kStockMax);
    const int64_t left = static_cast<int64_t>(cap) - CalcCorpsStandingCharges(corps);
    corps->stock_cap = static_cast<uint16_t>(cap);
    corps->stock = static_cast<uint16_t>(std::clamp<int64_t>(left, 0, kStockMax));
  }
}

void ChangeLabour(gundan* corps, int32_t amount, int32_t add, int32_t) { ChangeCorpsStock(corps, amount, add, 0); }

void SetQuarterTally1(gundan* corps, uint32_t value) {
  if (corps != nullptr) corps->food_bought = Capped(value);
}
void SetQuarterTally2(gundan* corps, uint32_t value) {
  if (corps != nullptr) corps->quarter_tally2 = Capped(value);
}
void SetQuarterTally3(gundan* corps, uint32_t value) {
  if (corps != nullptr) corps->muskets_bought = Capped(value);
}
void SetQuarterTally4(gundan* corps, uint32_t value) {
  if (corps != nullptr) corps->food_sold = Capped(value);
}

void ResetQuarterTallies() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (int32_t i = 0; i < gundan::kCapacity; ++i) {
    gundan* corps = world->GetGundan(i);
    if (corps == nullptr || !corps->IsValid()) continue;
    SetQuarterTally1(corps, 0);
    SetQuarterTally2(corps, 0);
    SetQuarterTally3(corps, 0);
    SetQuarterTally4(corps, 0);
  }
}
