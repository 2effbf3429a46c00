#include "game/rules/war_estimates.h"

#include <algorithm>

#include "game/data/database/script_params.h"
#include "game/data/database/world_links.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/record_stubs.h"
#include "game/rules/sortie_check.h"

namespace {

// The price's two rates: of the troops, and of the war value.
constexpr int32_t kTroopRateParam = 633;
constexpr int32_t kValueRateParam = 642;
constexpr float kMinimumValue = 100000.0f;
constexpr int32_t kAttackMode = 3;
constexpr int32_t kDefenceKind = 4;

int32_t Sum(const WarPlanEstimate& plan) {
  int32_t total = 0;
  for (int32_t figure : plan.figures) total += figure;
  return total;
}

// Whether some castle of the clan may send out a sortie.
bool HasSortieCastle(const daimyou* clan) {
  if (clan == nullptr) return false;
  for (const WeakRef<gundan>& ref : clan->corps_list) {
    const gundan* corps = ref.Get();
    if (corps == nullptr) continue;
    for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
      castle* c = vlib::ptr_list<castle*>::value(n);
      if (IsValidPtr(c) && CheckSortie(c, nullptr, 0)) return true;
    }
  }
  return false;
}

}  // namespace

int32_t EstimateCastleWarValue(const daimyou* clan, const daimyou* other, castle* target, int32_t* out) {
  if (out != nullptr) *out = 0;
  if (target == nullptr || target->GetIndex() < 0 || target->GetIndex() >= castle::kCapacity) return 0;
  if (target->corps.Get() == nullptr) return 0;
  const daimyou* owner = target->GetOwnerClan();
  if (!IsValidPtr(owner)) return 0;
  WarPlanEstimate plan;
  if (AreAtWar(clan, owner)) {
    if (!HasSortieCastle(other)) return 0;
    WorldAi().PlanAttack(other->GetFirstCorps(), target, kAttackMode, 0, &plan);
  } else {
    WorldAi().PlanDefence(clan != nullptr ? clan->GetFirstCorps() : nullptr, target, kDefenceKind, 1, &plan);
  }
  return Sum(plan);
}

int32_t EstimateWarSupportPrice(const daimyou* clan, const daimyou* other, castle* target, DefenceEstimate* out,
                                int32_t given) {
  if (!IsValidPtr(clan) || !IsValidPtr(other) || !IsValidPtr(target)) return 0;
  const float troopRate = static_cast<float>(GetScriptParam(kTroopRateParam));
  const float valueRate = static_cast<float>(GetScriptParam(kValueRateParam));
  const float value = static_cast<float>(EstimateCastleWarValue(clan, other, target, nullptr)) * valueRate;
  if (value < kMinimumValue) return 0;
  if (given <= 0) {
    if (AreAtWar(clan, target->GetOwnerClan())) {
      const gundan* corps = other->GetFirstCorps();
      WarPlanEstimate plan;
      WorldAi().PlanAttack(corps, target, kAttackMode, IsValidPtr(corps) ? GetTroopFigure(corps) : 0, &plan);
      given = plan.troops[0] + plan.troops[1];
    } else {
      DefenceEstimate estimate;
      WorldAi().EstimateDefence(target, 1, &estimate);
      if (out != nullptr) *out = estimate;
      given = estimate.figures[0];
    }
  }
  const double price = std::min(static_cast<double>(value) / 100.0, static_cast<double>(given) * troopRate / 100.0);
  const auto whole = static_cast<int32_t>(price);
  return (whole + 99) / 100 * 100;
}
