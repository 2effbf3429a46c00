#include "game/rules/monthly_passes.h"

#include <algorithm>

#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/corps_month_rules.h"

namespace {

constexpr testing_monthly_passes::Services kRules = {
    &CorpsMonthlyValue, &ApplyCorpsMonthValue, &ApplyCorpsMonthSecondEffect, &ApplyCastleMonthAmount,
    &CorpsMonthStep,    &ClanMonthStep,        &ClanOwnerMonthStep,          &GetCorpsValue,
    &CalcFoodIncome,    &EvalProvinceSum,      &RefreshOfficer,
};
const testing_monthly_passes::Services* g_services = &kRules;

constexpr int32_t kGuideFormula = 1029;

bushou* PlayerOfficer() {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr && world->play_data != nullptr ? world->play_data->player : nullptr;
}

bool LedByPlayer(const gundan* corps) {
  bushou* player = PlayerOfficer();
  return player != nullptr && corps != nullptr && corps->leader == player;
}

bool LedByClanLord(const gundan* corps) {
  if (corps == nullptr || corps->leader == nullptr) return false;
  daimyou* clan = corps->leader->GetClan();
  return clan != nullptr && clan->lord == corps->leader;
}

// Calls visit on every corps of every clan, clan by clan; the first entry
// whose corps is gone ends the walk. clanStep runs before a clan's corps.
template <class ClanStep, class Visit>
void WalkCorps(ClanStep clanStep, Visit visit) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    daimyou* clan = vlib::ptr_list<daimyou*>::value(n);
    if (clan == nullptr) continue;
    clanStep(clan);
    for (const WeakRef<gundan>& entry : clan->corps_list) {
      if (!entry.IsAlive()) return;
      gundan* corps = entry.object;
      if (corps->leader == nullptr) continue;
      visit(corps);
    }
  }
}

// The corps that shares a leader's month value: a district head officer's
// district's ruling castle's corps, else the corps his reference names.
gundan* LeaderCorps(const bushou* leader) {
  if (leader == nullptr) return nullptr;
  const int32_t index = leader->GetIndex();
  if (index >= bushou::kHeadOfficerFirst && index < bushou::kHeadOfficerEnd) {
    CWorldDatabase* world = GetWorldDatabase();
    province* district = world != nullptr ? world->GetProvince(index - bushou::kHeadOfficerFirst) : nullptr;
    castle* ruler = district != nullptr ? district->controlling_castle : nullptr;
    if (ruler != nullptr && ruler->IsValid()) return ruler->corps.Get();
  }
  return leader->corps.Get();
}

}  // namespace

int32_t ClampCastleFood(int32_t old, int32_t income, int32_t cap) {
  const int64_t sum = static_cast<int64_t>(old) + income;
  const int64_t low = std::min<int64_t>(cap, 0);
  const int64_t high = std::max<int64_t>(cap, 0);
  return static_cast<int32_t>(std::min(std::max(sum, low), high));
}

void MonthlyCorpsUpkeep(int32_t silent) {
  const auto& s = *g_services;
  WalkCorps(
      [&](daimyou* clan) {
        s.corpsMonth(clan->GetFirstCorps());
        s.clanMonth(clan);
      },
      [&](gundan* corps) {
        if (LedByClanLord(corps)) s.ownerStep(corps);
        const CorpsMonthValue value = s.monthlyValue(corps, 1);
        const bool player = LedByPlayer(corps);
        if (silent == 0 && player) {
          static constexpr int32_t kTallies[5] = {0, 1, 2, 6, 5};
          for (int32_t i = 0; i < 5; ++i) MonthlyReportTallies::GetInstance().Add(kTallies[i], value.amounts[i]);
        }
        if (silent == 0) {
          s.applyValue(corps, value);
          for (const auto& [target, amount] : value.castleAmounts) s.applyCastle(target, amount);
        }
        s.applySecond(corps, value);
        bushou* player_officer = PlayerOfficer();
        if (player_officer != nullptr && player_officer->corps.Get() == corps && LedByClanLord(corps)) {
          CWorldDatabase* world = GetWorldDatabase();
          const int32_t guide = GetScriptParam2(kGuideFormula, value.value, s.corpsValue(corps));
          world->play_data->SetGuideFlag(1, guide == 1 ? 1 : 0);
        }
      });
}

void MonthlyCastleFood(int32_t silent) {
  if (silent != 0) return;
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  const auto& s = *g_services;
  for (auto* n = world->castleList.begin(); n != nullptr; n = n->next) {
    castle* target = vlib::ptr_list<castle*>::value(n);
    if (target == nullptr || !target->IsValid()) continue;
    const int32_t income = s.foodIncome(target);
    const int32_t cap = s.foodCap(target);
    const int32_t old = target->stock;
    const int32_t food = ClampCastleFood(old, income, cap);
    // Stored as computed: with a negative cap the month ends between the
    // cap and 0, as the cap asks.
    target->stock = food;
    if (LedByPlayer(target->corps.Get())) MonthlyReportTallies::GetInstance().Add(9, static_cast<int64_t>(food) - old);
  }
}

void MonthlyCorpsValue3(int32_t) {
  const auto& s = *g_services;
  WalkCorps([](daimyou*) {}, [&](gundan* corps) { s.applyValue(corps, s.monthlyValue(corps, 3)); });
}

void MonthlyCorpsValue4(int32_t silent) {
  const auto& s = *g_services;
  WalkCorps([](daimyou*) {},
            [&](gundan* corps) {
              const CorpsMonthValue value = s.monthlyValue(corps, 4);
              gundan* shared = silent == 0 ? LeaderCorps(corps->leader) : nullptr;
              if (shared != nullptr) s.applyValue(shared, value);
              s.applyValue(corps, value);
            });
}

void RefreshListOfficers(MapActor* object) {
  auto* army = dynamic_cast<unit*>(object);
  if (army == nullptr) return;
  vlib::ptr_list<bushou*> copy;
  copy.Assign(army->officers.begin(), nullptr);
  for (auto* n = copy.begin(); n != nullptr; n = n->next) g_services->refreshOfficer(vlib::ptr_list<bushou*>::value(n));
}

namespace testing_monthly_passes {
void SetServices(const Services* services) { g_services = services != nullptr ? services : &kRules; }
}  // namespace testing_monthly_passes
