#include "game/data/records/castle_siege.h"

#include <algorithm>

#include "game/base/object_ref.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/record_helpers.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/record_values.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/system/msg_tag_expander.h"

namespace {

constexpr uint8_t kAttackOrder = 9;
constexpr uint16_t kMaxDamageCounter = 50000;
constexpr uint16_t kMaxSiegeGauge = 1000;
// Script parameters: the lord's surrender decision, the gauge's hourly
// drain.
constexpr int32_t kSurrenderParam = 991;
constexpr int32_t kGaugeDrainParam = 979;
constexpr int32_t kSurrenderMessage = 70107;
constexpr int32_t kSurrenderTutorial = 44;
// The garrison's strike: its trait effect and the damage kind it reports.
constexpr int32_t kStrikeEffect = 72;
constexpr int32_t kStrikeDamageKind = 5;
// The officer flag that keeps a lord from opening the gates.
constexpr uint64_t kNeverSurrenders = uint64_t{1} << 34;
constexpr int32_t kDurabilityStyle = 3;
// The district condition the fief test asks for.
constexpr int32_t kFiefCondition = 6;

CWorldDatabase* World() { return GetWorldDatabase(); }

province* DistrictOf(const castle* target) {
  CWorldDatabase* world = World();
  return world != nullptr && target != nullptr ? world->GetProvince(target->province_index) : nullptr;
}

int32_t CurrentOrder(const unit& army) { return std::clamp(army.route_plan.count, 0, 7); }

bool AttacksOnTop(const unit& army, const castle* target) {
  const RoutePlan::Step& step = army.route_plan.steps[CurrentOrder(army)];
  return step.flag == kAttackOrder && step.target.Kind() == ObjectRefKindId::Castle &&
         step.target.GetCastle() == target;
}

bool AttacksAnywhere(const unit& army, const ObjectRef& ref) {
  for (int32_t i = 0; i <= CurrentOrder(army); ++i) {
    const RoutePlan::Step& step = army.route_plan.steps[i];
    if (step.flag == kAttackOrder && step.target == ref) return true;
  }
  return false;
}

// The district, then each of its neighbours in list order.
template <class F>
bool AnyAround(const province* district, F f) {
  if (f(district)) return true;
  for (auto* n = district->edges.begin(); n != nullptr; n = n->next) {
    if (f(district->GetEdge(n).neighbour)) return true;
  }
  return false;
}

// An active unit standing in the district passes the test.
template <class F>
bool AnyActiveUnit(const province* district, F f) {
  if (!IsValidPtr(district)) return false;
  for (const WeakRef<unit>& entry : district->armies_here) {
    const unit* army = entry.Get();
    if (army != nullptr && army->IsValid() && f(*army)) return true;
  }
  return false;
}

int32_t MonthCount() {
  CWorldDatabase* world = World();
  return world != nullptr && world->play_data != nullptr ? MonthStartDays(world->play_data->current_date) : 0;
}

// The lord who may open the gates: valid, staying at this castle, not
// barred by his flag and not a corps leader.
bushou* SurrenderingLord(const castle* target) {
  bushou* lord = target->GetCastleLord();
  if (!IsValidPtr(lord)) return nullptr;
  if (lord->location.Kind() != ObjectRefKindId::Castle || lord->location.GetCastle() != target) return nullptr;
  if ((lord->flags & kNeverSurrenders) != 0 || IsCorpsLeader(lord)) return nullptr;
  return lord;
}

void TellSurrender(castle* target, bushou* lord, unit* attacker) {
  daimyou* owner = target->GetOwnerClan();
  daimyou* attackers = IsValidPtr(attacker) ? GetCommandClan(attacker) : nullptr;
  if (!IsValidPtr(owner) || !IsValidPtr(attackers)) return;
  daimyou* player = GetPlayerClan();
  if (player == nullptr || (owner != player && attackers != player)) return;
  MsgTagExpander& expander = MsgTagExpander::GetInstance();
  MsgArgs args;
  args.objects[0] = lord;
  args.objects[1] = owner->lord;
  args.objects[2] = target;
  args.objects[3] = attackers;
  WorldScreens().PostLogMessageAbout(lord, expander.ExpandWithArgs(kSurrenderMessage, args, 0));
  WorldScreens().ShowTutorialPopUp(kSurrenderTutorial);
}

}  // namespace

// ---- Siege and front tests ----

void CollectBesiegers(const province* district, std::vector<unit*>& out) {
  out.clear();
  if (!IsValidPtr(district)) return;
  const daimyou* holder = district->clan;
  const castle* target = district->castle_here;
  if (!IsValidPtr(holder) || target == nullptr) return;
  const daimyou* owner = target->GetOwnerClan();
  AnyAround(district, [&](const province* p) {
    if (p == nullptr) return false;
    for (const WeakRef<unit>& entry : p->armies_here) {
      unit* army = entry.Get();
      if (army == nullptr || !army->IsValid() || GetCommandClan(army) != holder) continue;
      if (!AttacksOnTop(*army, target) || !AreAtWar(holder, owner)) continue;
      if (army->PassesSiegeCheck(target) != 0) continue;
      if (std::find(out.begin(), out.end(), army) == out.end()) out.push_back(army);
    }
    return false;
  });
}

int32_t IsCastleBesieged(const castle* target, int32_t flag) {
  if (!IsValidPtr(target)) return 0;
  const province* district = DistrictOf(target);
  if (!IsValidPtr(district)) return 0;
  if (IsValidPtr(district->clan)) {
    std::vector<unit*> besiegers;
    CollectBesiegers(district, besiegers);
    if (!besiegers.empty()) return 1;
  }
  if (flag != 1) return 0;
  ObjectRef ref;
  ref.SetCastle(district->castle_here);
  return AnyAround(district, [&ref](const province* p) {
           return AnyActiveUnit(p, [&ref](const unit& army) { return AttacksAnywhere(army, ref); });
         })
             ? 1
             : 0;
}

int32_t IsCastleUnderAttack(const castle* target) {
  if (!IsValidPtr(target)) return 0;
  const province* district = DistrictOf(target);
  if (!IsValidPtr(district) || !IsValidPtr(district->clan)) return 0;
  const daimyou* owner = target->GetOwnerClan();
  return AnyAround(district, [&](const province* p) {
           return AnyActiveUnit(p, [&](const unit& army) {
             return AttacksOnTop(army, target) && AreAtWar(GetCommandClan(&army), owner);
           });
         })
             ? 1
             : 0;
}

int32_t IsCastleOnFront(const castle* target) {
  if (!IsValidPtr(target)) return 0;
  const daimyou* owner = target->GetOwnerClan();
  if (!IsValidPtr(owner)) return 0;
  const kuni* home = GetGroupOfObject(DistrictOf(target));
  if (home == nullptr) return 0;
  auto hasEnemyCastle = [owner](const kuni* k) {
    if (k == nullptr) return false;
    for (auto* n = k->castles.begin(); n != nullptr; n = n->next) {
      const castle* c = vlib::ptr_list<castle*>::value(n);
      const daimyou* clan = c != nullptr ? c->GetOwnerClan() : nullptr;
      if (IsValidPtr(clan) && AreAtWar(clan, owner)) return true;
    }
    return false;
  };
  if (hasEnemyCastle(home)) return 1;
  for (auto* n = home->neighbours.begin(); n != nullptr; n = n->next) {
    if (hasEnemyCastle(vlib::ptr_list<kuni*>::value(n))) return 1;
  }
  return 0;
}

int32_t IsCastleRegionState1(const castle* target) {
  if (!IsValidPtr(target)) return 0;
  const province* district = DistrictOf(target);
  if (!IsValidPtr(district)) return 0;
  return WorldMap().RegionState(district->GetIndex()) ? 1 : 0;
}

int32_t HasActiveClanCount(const castle* target) {
  if (target == nullptr) return 0;
  const daimyou* owner = target->GetOwnerClan();
  return IsValidPtr(owner) && owner->strength_floor_exempt > 0 ? 1 : 0;
}

int32_t HasProvinceCondition6(const bushou* officer) {
  if (!IsValidPtr(officer)) return 0;
  const int32_t index = officer->GetIndex();
  if (index >= bushou::kHeadOfficerFirst && index < bushou::kHeadOfficerEnd) {
    CWorldDatabase* world = World();
    const province* own = world != nullptr ? world->GetProvince(index - bushou::kHeadOfficerFirst) : nullptr;
    return IsValidPtr(own) && own->HasCondition(kFiefCondition) != 0 ? 1 : 0;
  }
  for (auto* n = officer->fief_list.begin(); n != nullptr; n = n->next) {
    const province* fief = vlib::ptr_list<province*>::value(n);
    if (IsValidPtr(fief) && fief->HasCondition(kFiefCondition) != 0) return 1;
  }
  return 0;
}

void UncountSettlement(const province* district, int32_t slot) {
  if (!IsValidPtr(district) || slot < 0 || slot >= province::kSlots) return;
  const int32_t kind = district->GetSlotSettlementIndex(slot);
  if (kind > 99 || district->GetSlotLevel(slot) != 10) return;
  const castle* linked = district->controlling_castle;
  daimyou* clan = linked != nullptr ? linked->GetOwnerClan() : nullptr;
  if (!IsValidPtr(clan)) return;
  for (int32_t i = 0; i < 6; ++i) {
    if (daimyou::kCountedSettlements[i] != kind) continue;
    if (clan->settlement_counts[i] > 0) --clan->settlement_counts[i];
    return;
  }
}

// ---- Damage, surrender and the siege gauge ----

int32_t ApplyDamage(castle* target, int32_t amount, unit* attacker, const std::vector<WeakRef<unit>>& units) {
  if (!IsValidPtr(target) || amount <= 0) return 0;
  ShowDamageNumber(target, amount, kDurabilityStyle, 0);
  const int32_t before = target->durability;
  const int32_t lost = std::min(amount, before);
  const int32_t left = before - lost;
  const int32_t maximum = target->CalcMaxDurability();
  // A castle without a maximum (no owning clan) has no cap.
  target->durability = static_cast<uint16_t>(maximum < 0 ? left : std::min(maximum, left));
  const province* district = DistrictOf(target);
  if (IsValidPtr(district) && (district->state_flags & 1u) != 0) {
    target->damage_counter =
        static_cast<uint16_t>(std::min<int32_t>(target->damage_counter + lost, kMaxDamageCounter));
  }
  if (amount >= before) {
    StrikeAttackers(target, units);
  } else {
    bushou* lord = SurrenderingLord(target);
    if (lord == nullptr) return 0;
    if (GetScriptParam5(kSurrenderParam, GetLoyalty(lord), left, maximum, lord->GetIndex(), MonthCount()) != 1) {
      return 0;
    }
    TellSurrender(target, lord, attacker);
    target->surrender = 1;
  }
  // Without a maximum the durability stays at 0 too: nothing sensible fits.
  target->durability = 0;
  CaptureCastle(target, attacker);
  return 1;
}

void StrikeAttackers(castle* target, const std::vector<WeakRef<unit>>& units) {
  if (!IsValidPtr(target)) return;
  ObjectRef staff;
  staff.SetCastle(target);
  const int32_t percent = CountInRefRange(staff, kStrikeEffect, 0);
  if (percent <= 0) return;
  std::vector<std::pair<void*, int32_t>> groups;
  for (const WeakRef<unit>& entry : units) {
    unit* army = entry.Get();
    if (army == nullptr || !army->IsValid()) continue;
    const int64_t troops = UnitTroops(*army);
    const int64_t loss = std::min<int64_t>(troops * percent / 100, troops - 1);
    if (loss <= 0) continue;
    UnitTroops(*army) = static_cast<int32_t>(troops - loss);
    void* group = GetUnitGroupObject(army);
    auto found = std::find_if(groups.begin(), groups.end(), [group](const auto& g) { return g.first == group; });
    if (found == groups.end()) {
      groups.emplace_back(group, static_cast<int32_t>(loss));
    } else {
      found->second += static_cast<int32_t>(loss);
    }
  }
  for (const auto& [group, loss] : groups) ReportDamage(group, loss, kStrikeDamageKind);
  AnnounceTraitEffect(target, kStrikeEffect);
}

void LoseSoldiers(castle* target, uint32_t amount) {
  if (!IsValidPtr(target)) return;
  const uint32_t before = target->soldiers;
  const uint32_t after = before > amount ? before - amount : 0;
  if (after > castle::kMaxSoldiers) return;
  target->soldiers = after;
  if (after != before) target->SpreadSoldierChange(-static_cast<int32_t>(before - after));
}

void DrainSiegeGauges() {
  CWorldDatabase* world = World();
  if (world == nullptr) return;
  const int32_t drain = GetScriptParam(kGaugeDrainParam);
  for (auto* n = world->castleList.begin(); n != nullptr; n = n->next) {
    castle* c = vlib::ptr_list<castle*>::value(n);
    if (c == nullptr || c->index < 0 || c->index > 349 || c->corps.Get() == nullptr) continue;
    if (c->siege_gauge == 0 || IsCastleBesieged(c, 0) != 0) continue;
    const int64_t gauge = c->siege_gauge;
    const int64_t next = gauge - drain;
    if (next >= gauge) continue;
    const int64_t stored = std::max<int64_t>(next, 0);
    if (stored <= kMaxSiegeGauge) c->siege_gauge = static_cast<uint16_t>(stored);
  }
}

void ShowDamageNumber(const castle* target, int32_t amount, int32_t style, int32_t extra) {
  if (target == nullptr) return;
  float at[2] = {0, 0};
  if (!CastleMarkerScreenPoint(target, at)) return;
  const bool hostile = AreAtWar(GetPlayerClan(), target->GetOwnerClan());
  ShowFloatingNumber(at, amount, hostile, style, extra);
}

void ShowNameLabel(const castle* target, int32_t style) {
  if (!IsValidPtr(target)) return;
  float at[2] = {0, 0};
  if (!CastleMarkerScreenPoint(target, at)) return;
  const char16_t* name = target->GetName();
  int32_t length = 0;
  while (name != nullptr && name[length] != 0) ++length;
  ShowFloatingLabel(at, style, length);
}
