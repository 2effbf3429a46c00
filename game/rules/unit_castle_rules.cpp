#include "game/rules/unit_castle_rules.h"

#include <algorithm>

#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_facilities.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/kuni.h"
#include "game/data/records/player_context.h"
#include "game/data/records/policy_effects.h"
#include "game/data/records/province.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/unit.h"
#include "game/data/records/unit_membership.h"
#include "game/rules/engagement_services.h"
#include "game/rules/record_accessors.h"
#include "game/rules/trait_effects.h"
#include "game/rules/unit_position.h"

namespace {

constexpr int32_t kHorseRateParam = 871;
constexpr int32_t kMusketRateParam = 873;
constexpr int32_t kHorseStockParam = 987;
constexpr int32_t kMusketStockParam = 988;
constexpr int32_t kItemPriceParam = 535;
constexpr int32_t kSupplyNeedParam = 944;

int32_t Troops(const unit* army) { return army->actor_value; }

int32_t RateOf(const ObjectRef& ref, int32_t castleLevel, int32_t param, int32_t effect, int32_t stockParam,
               bool horses) {
  const int32_t traits = GetRefTraitEffect(ref, effect, 0) + GetRefTraitEffect(ref, 35, 0);
  const daimyou* clan = ref.GetClan();
  const int32_t stock = IsValidPtr(clan) ? GetScriptParam1(stockParam, horses ? clan->horse_stock : clan->musket_stock)
                                         : 0;
  return GetScriptParam3(param, castleLevel, traits, stock);
}

}  // namespace

int32_t GetHorseLevel(const castle* target) {
  if (!IsValidCastle(target)) return 0;
  return GetHorseEquipment(target, GetFacilityEffect(target, 26, 1));
}

int32_t GetMusketLevel(const castle* target) {
  if (!IsValidCastle(target)) return 0;
  return GetMusketEquipment(target, GetFacilityEffect(target, 25, 1));
}

int32_t HorseRateOf(const ObjectRef& ref, int32_t castleLevel) {
  return RateOf(ref, castleLevel, kHorseRateParam, 33, kHorseStockParam, true);
}

int32_t MusketRateOf(const ObjectRef& ref, int32_t castleLevel) {
  return RateOf(ref, castleLevel, kMusketRateParam, 34, kMusketStockParam, false);
}

int32_t GetHorseRate(const unit* army) {
  if (!IsValidPtr(army)) return 0;
  ObjectRef ref;
  ref.SetUnit(const_cast<unit*>(army));
  return HorseRateOf(ref, GetHorseLevel(army->GetLocationCastle()));
}

int32_t GetMusketRate(const unit* army) {
  if (!IsValidPtr(army)) return 0;
  ObjectRef ref;
  ref.SetUnit(const_cast<unit*>(army));
  return MusketRateOf(ref, GetMusketLevel(army->GetLocationCastle()));
}

int32_t GetHorseRate(const castle* target) {
  ObjectRef ref;
  ref.SetCastle(const_cast<castle*>(target));
  return HorseRateOf(ref, GetHorseLevel(target));
}

int32_t GetMusketRate(const castle* target) {
  ObjectRef ref;
  ref.SetCastle(const_cast<castle*>(target));
  return MusketRateOf(ref, GetMusketLevel(target));
}

int32_t SumUnitTroops(const std::list<WeakRef<unit>>& units) {
  int32_t sum = 0;
  for (const WeakRef<unit>& entry : units) {
    if (const unit* army = entry.Get()) sum += Troops(army);
  }
  return sum;
}

int32_t SumListTroops(const vlib::ptr_list<unit*>& units) {
  int32_t sum = 0;
  for (auto* n = units.begin(); n != nullptr; n = n->next) {
    if (const unit* army = vlib::ptr_list<unit*>::value(n)) sum += Troops(army);
  }
  return sum;
}

int32_t ItemPrice(const kahou* item, int32_t selling) {
  if (!IsValidPtr(item)) return 0;
  return GetScriptParam2(kItemPriceParam, item->value, selling != 0 ? 1 : 0);
}

CastleSupply CastleSupplyOffer(const unit* army) {
  if (!IsValidPtr(army) || !IsInDistrict(army)) return {};
  castle* source = army->GetLocationCastle();
  const province* district = army->current_province;
  const castle* here = district != nullptr ? district->castle_here : nullptr;
  if (!IsValidCastle(source) || !IsValidCastle(here)) return {};
  if (AreAtWar(GetCommandClanOf(army), here->GetOwnerClan())) return {};
  const int32_t need = GetScriptParam2(kSupplyNeedParam, Troops(army), 120);
  if (source->stock < need) return {};
  return {source, need};
}

AttackCheck CheckAttack(const kind35* engagement, const daimyou* clan) {
  if (!IsValidPtr(engagement) || !IsValidPtr(clan)) return {0, -1};
  EngagementSides sides;
  if (!CollectSides(engagement, clan, sides) || !IsValidPtr(sides.opponent) || sides.first.empty() ||
      sides.second.empty()) {
    return {0, -1};
  }
  // The place the engagement is fought over: its district's ruling castle.
  if (!IsValidPtr(engagement->district) || !IsValidCastle(engagement->district->controlling_castle)) {
    return {0, 27809};
  }
  const bushou* lord = clan->lord;
  const unit* lordsArmy = IsValidPtr(lord) ? lord->location.GetUnit() : nullptr;
  const bool ownsSecond = GetOwnerClan(sides.second.front()) == clan;
  const std::vector<unit*>& own = ownsSecond ? sides.second : sides.first;
  if (lordsArmy != nullptr && std::find(own.begin(), own.end(), lordsArmy) != own.end()) {
    return own.size() > 1 ? AttackCheck{1, -1} : AttackCheck{0, 28370};
  }
  return {0, 28456};
}

int32_t PlayerMayAttack(const kind35* engagement) {
  const bushou* player = GetPlayerBushou();
  if (!IsValidPtr(player) || !IsValidPtr(engagement)) return 0;
  const unit* army = player->location.GetUnit();
  if (!IsValidPtr(army) || engagement->sides[0].size() <= 1) return 0;
  const daimyou* clan = GetPlayerClan();
  if (!IsValidPtr(engagement) || GetCommandClanOf(army) != clan || Kind35::HasUnitOfClan(engagement, clan) == 0) {
    return 0;
  }
  return CheckAttack(engagement, clan).ok;
}

void PurgePeacefulEngagements() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  std::vector<kind35*> engagements;
  for (auto* n = world->kind35List.begin(); n != nullptr; n = n->next) {
    engagements.push_back(vlib::ptr_list<kind35*>::value(n));
  }
  for (kind35* engagement : engagements) {
    if (engagement == nullptr) continue;
    const daimyou* sides[2] = {nullptr, nullptr};
    for (const auto& list : engagement->sides) {
      for (const WeakRef<unit>& entry : list) {
        const unit* army = entry.Get();
        const daimyou* clan = army != nullptr ? GetOwnerClan(army) : nullptr;
        if (!IsValidPtr(clan) || clan == sides[0] || sides[1] != nullptr) continue;
        (sides[0] == nullptr ? sides[0] : sides[1]) = clan;
      }
    }
    if (sides[1] == nullptr || !AreAtWar(sides[0], sides[1])) DissolveEngagement(engagement);
  }
}
