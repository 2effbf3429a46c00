#include "game/data/records/target_evaluation.h"

#include <algorithm>

#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/live_corps.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/record_links.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_access.h"

namespace {

bool WithinRange(const castle* a, const castle* b, int64_t range) {
  const int64_t dx = static_cast<int64_t>(a->map_location.x) - b->map_location.x;
  const int64_t dy = static_cast<int64_t>(a->map_location.y) - b->map_location.y;
  return dx * dx + dy * dy <= range * range;
}

bool PassesOwner(const castle* k, const daimyou* clan, int32_t mode) {
  const daimyou* owner = k->GetOwnerClan();
  switch (mode) {
    case 0: return AreAtWar(owner, clan);
    case 1: return owner != clan && AreFriendlyClans(owner, clan);
    case 2: return owner != clan;
    default: return true;
  }
}

bool IsNear(const castle* k, const gundan* corps, const daimyou* clan, int32_t mode, int64_t range) {
  for (const castle* n : k->neighbours) {
    if (n == nullptr) continue;
    if (n->corps.Get() == corps) return true;
    if (mode == 1 && n->GetOwnerClan() == clan) return true;
    if (mode == 0 && AreFriendlyClans(n->GetOwnerClan(), clan)) return true;
    const castle* found = nullptr;
    for (const WeakRef<gundan>& entry : clan->corps_list) {
      const gundan* own = entry.Get();
      if (own == nullptr) continue;
      for (auto* node = own->castle_list.begin(); node != nullptr && found == nullptr; node = node->next) {
        const castle* c = vlib::ptr_list<castle*>::value(node);
        if (c != nullptr && WithinRange(c, k, range)) found = c;
      }
      if (found != nullptr) break;
    }
    if (found != nullptr && (mode != 2 || found->corps.Get() == corps)) return true;
  }
  return false;
}

int32_t Closeness(const castle* k, const gundan* corps, const daimyou* clan) {
  int32_t closeness = 0;
  for (const castle* n : k->neighbours) {
    if (n == nullptr) continue;
    if (n->corps.Get() == corps) return 2;
    if (n->GetOwnerClan() == clan) closeness = 1;
  }
  return closeness;
}

}  // namespace

castle* GetTargetCastle(const daimyou* clan) { return clan != nullptr ? clan->castle_link1 : nullptr; }

gundan* DefaultTargetCorps(gundan* corps) {
  if (corps != nullptr) return corps;
  play_data* data = CurrentPlayData();
  if (data != nullptr) {
    if (gundan* own = GetPlayerRefTarget(*data)) return own;
  }
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || world->clanList.empty()) return nullptr;
  const daimyou* first = vlib::ptr_list<daimyou*>::value(world->clanList.begin());
  return first != nullptr ? first->GetFirstCorps() : nullptr;
}

void EvaluateTargetForCastle(TargetEvaluation& record, gundan* corps, castle* target, const void* planned) {
  record.Reset();
  if (target == nullptr) return;
  corps = DefaultTargetCorps(corps);
  record.corps = corps;
  record.target = target;
  record.owner = target->GetOwnerClan();
  std::vector<WarPlanRouteEntry> route;
  WarPlanSummary summary;
  WorldAi().EvaluateWarPlan(corps, target, route, summary, 1, 0, nullptr);
  record.figures[0] = summary.values[0];
  record.figures[1] = summary.values[1];
  record.figures[8] = summary.values[5];
  record.figures[9] = summary.values[6];
  summary.Reset();
  WorldAi().EvaluateWarPlan(corps, target, route, summary, 0, 1, planned);
  for (const WarPlanRouteEntry& entry : route) {
    if (entry.target != nullptr) record.route_castles.emplace_back(entry.target, entry.value);
  }
  record.figures[8] = summary.values[5];
  record.figures[9] += static_cast<int32_t>(std::min<uint32_t>(target->soldiers, 500'000));
}

void CollectCastlesInRange(std::vector<TargetEvaluation>& result, vlib::ptr_list<daimyou*>* clans, gundan* corps,
                           int32_t owner_mode, int32_t nearness_mode, int32_t rating_mode) {
  result.clear();
  if (clans != nullptr) clans->clear();
  corps = DefaultTargetCorps(corps);
  CWorldDatabase* world = GetWorldDatabase();
  const daimyou* clan = corps != nullptr ? corps->clan : nullptr;
  if (world == nullptr || clan == nullptr) return;
  const int64_t range = GetScriptParam(kTargetRangeParam);
  std::vector<castle*> candidates;
  for (auto* n = world->castleList.begin(); n != nullptr; n = n->next) {
    castle* k = vlib::ptr_list<castle*>::value(n);
    if (k == nullptr || !PassesOwner(k, clan, owner_mode)) continue;
    if (IsNear(k, corps, clan, nearness_mode, range)) candidates.push_back(k);
  }
  for (castle* k : candidates) {
    TargetEvaluation& record = result.emplace_back();
    if (rating_mode == 0) {
      record.target = k;
      record.owner = k->GetOwnerClan();
      continue;
    }
    EvaluateTargetForCastle(record, corps, k, nullptr);
    record.closeness = Closeness(k, corps, clan);
    record.figures[7] = rating_mode == 1 ? record.figures[8] * 100 / std::max(record.figures[9], 1)
                                         : record.figures[0] * 100 / std::max(record.figures[1], 1);
  }
  if (rating_mode != 0) {
    std::stable_sort(result.begin(), result.end(), [](const TargetEvaluation& x, const TargetEvaluation& y) {
      if (x.closeness != y.closeness) return x.closeness > y.closeness;
      if (x.figures[7] != y.figures[7]) return x.figures[7] > y.figures[7];
      return x.target->GetIndex() < y.target->GetIndex();
    });
  }
  if (clans == nullptr) return;
  for (const TargetEvaluation& record : result) {
    if (!clans->contains(record.owner)) clans->push_back(record.owner);
  }
}

void SummariseCorpsAttack(CorpsAttackSummary& result, int32_t, int32_t, gundan* corps, castle* target) {
  result = CorpsAttackSummary();
  corps = DefaultTargetCorps(corps);
  if (target == nullptr && corps != nullptr && corps->clan != nullptr) target = GetTargetCastle(corps->clan);
  if (target == nullptr) return;
  result.corps = corps;
  result.target = target;
  result.figures[0] = 2;
  result.figures[1] = 100;
}

void SummariseCastleAttackers(CastleAttackersSummary& result, gundan* corps, castle* target) {
  result = CastleAttackersSummary();
  corps = DefaultTargetCorps(corps);
  if (target == nullptr && corps != nullptr && corps->clan != nullptr) target = GetTargetCastle(corps->clan);
  CWorldDatabase* world = GetWorldDatabase();
  if (target == nullptr || world == nullptr) return;
  int64_t total = 0;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    const unit* army = vlib::ptr_list<unit*>::value(n);
    if (army == nullptr || army->GetOwnerCorps() == nullptr) continue;
    if (GetTargetCastle(army) != target || army->GetOwnerCorps() != corps) continue;
    total += UnitTroops(*army);
  }
  result.total = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
  result.state = result.total > 0 ? 3 : 0;
}
