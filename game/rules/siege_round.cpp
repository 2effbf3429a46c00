#include "game/rules/siege_round.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <map>

#include "game/data/database/script_params.h"
#include "game/data/database/siege_links.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_siege.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/relation_updates.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/rules/castle_assault.h"
#include "game/rules/clock_world_steps.h"
#include "game/rules/engagement_clash.h"
#include "game/rules/record_accessors.h"
#include "game/rules/trait_effects.h"
#include "game/rules/unit_lifecycle.h"
#include "game/rules/unit_orders_run.h"

namespace {

constexpr int32_t kCounterFull = 1000;
constexpr uint32_t kUnderAttackFlags = 0x1u | 0x1000u;
constexpr uint32_t kQuarterFlag = 0x400u;

CWorldDatabase* World() { return GetWorldDatabase(); }

play_data* PlayData() {
  CWorldDatabase* world = World();
  return world != nullptr ? world->play_data : nullptr;
}

ObjectRef CastleRef(castle* target) {
  ObjectRef ref;
  ref.SetCastle(target);
  return ref;
}

std::vector<WeakRef<unit>> AsVector(const AttackerList& list) { return {list.begin(), list.end()}; }

unit* FirstLive(const AttackerList& list) {
  for (const WeakRef<unit>& ref : list) {
    if (unit* army = ref.Get()) return army;
  }
  return nullptr;
}

// The unit that leads the unit's stack on the map (itself when it leads).
unit* StackLeader(unit* army) { return army->unit2 != nullptr ? army->unit2 : army; }

bool AttacksCastleOnTop(const unit* army, const castle* target) {
  if (UnitOrderStack::TopType(army) != UnitOrder::AttackCastle) return false;
  const ObjectRef& ref = UnitOrderStack::TopTarget(army);
  return ref.Kind() == ObjectRefKindId::Castle && ref.GetCastle() == target;
}

bool IsEngaged(const unit* army) { return army->GetEngagement() != nullptr; }

// A unit of the district claims it: its top order claims this district and
// its clan may claim it.
bool HasClaimant(const province* district) {
  for (const WeakRef<unit>& ref : district->armies_here) {
    const unit* army = ref.Get();
    if (!IsValidUnit(army) || UnitOrderStack::TopType(army) != UnitOrder::ClaimDistrict) continue;
    const ObjectRef& target = UnitOrderStack::TopTarget(army);
    if (target.Kind() != ObjectRefKindId::Province || target.GetProvince() != district) continue;
    if (IsClaimableBy(district, GetCommandClan(army))) return true;
  }
  return false;
}

}  // namespace

// ---- The daily round ----

void StartSiegeEffect(KassenInfo& info, const void* object, const SiegeEffectDescription& description) {
  if (object == nullptr) return;
  const int32_t* cell = nullptr;
  const CWorldObject* record = static_cast<const CWorldObject*>(object);
  if (record->GetKind() == 15) cell = static_cast<const province*>(object)->grid_cell;
  WorldMap().StartMapEffect(object, description.effect, description.scale, description.sound1, description.sound2,
                            description.toggle, cell);
  SiegeEffects(info)[object] = description.effect;
}

void ShowCastleTraitNotices(castle* target, const std::vector<int32_t>& filter) {
  if (!IsValidPtr(target)) return;
  OfficerList placed;
  for (auto* n = target->staff[0].begin(); n != nullptr; n = n->next) {
    bushou* officer = vlib::ptr_list<bushou*>::value(n);
    if (IsValidPtr(officer) && GetShokubun(officer, 0) <= 3) placed.push_back(officer);
  }
  ShowGroupTraitNotices(placed, filter, CastleRef(target));
}

void ShowSiegeTraitNotices(KassenInfo&, castle* target, const AttackerList& besiegers) {
  std::vector<int32_t> filter = {2, 5, 67};
  if (!InAssaultStage(target)) filter.push_back(70);
  ShowCastleTraitNotices(target, filter);
  for (const WeakRef<unit>& ref : besiegers) {
    unit* army = ref.Get();
    if (army == nullptr) continue;
    ObjectRef subject;
    subject.SetUnit(army);
    ShowGroupTraitNotices(army->officers, {6, 50}, subject);
  }
}

void RunSiegeRound(KassenInfo& info, province* district, const AttackerList& besiegers) {
  castle* target = district != nullptr ? district->castle_here : nullptr;
  if (!IsValidPtr(target) || besiegers.empty()) return;
  daimyou* owner = target->GetOwnerClan();
  unit* first = besiegers.front().Get();
  daimyou* attackerClan = first != nullptr ? GetCommandClan(first) : nullptr;
  const OfficerList staff = target->staff[0];
  ShowSiegeTraitNotices(info, target, besiegers);
  if (IsCastleBesieged(target, 0) != 0) {
    const int32_t g = GetScriptParamCastle2(977, target, IsValidPtr(owner) ? GetPolicyEffect(owner, 73, nullptr) : 0,
                                            MonthStartDays(PlayData() != nullptr ? PlayData()->current_date
                                                                                 : GameDate()));
    const int32_t counter = target->siege_gauge;
    target->siege_gauge = static_cast<uint16_t>(std::min(kCounterFull, std::max(counter, counter + g)));
  }
  const std::vector<WeakRef<unit>> units = AsVector(besiegers);
  unit* figure = FirstLive(besiegers);
  if ((district->state_flags & 1u) != 0) {
    const int32_t taken = ApplyDamage(target, CastleWallDamage(&info, target, besiegers), figure, units);
    if (taken == 0 && !WorldSiege().IsPhaseChangePending()) {
      const int32_t loss = CastleGarrisonDamage(&info, target, besiegers);
      LoseSoldiers(target, static_cast<uint32_t>(std::max(loss, 0)));
      ShowDamageNumber(target, loss, 0, 30);
      CastleDefendersStrikeBack(info, target, besiegers);
      StartSiegeEffect(info, district, {98, GetScriptParam(957) / 80.0f, 166, 172, 1});
    }
  } else {
    const int32_t taken = ApplyDamage(target, CastleWallDamage(&info, target, besiegers), figure, units);
    if (taken == 0) {
      StartSiegeEffect(info, district, {98, GetScriptParam(956) / 80.0f, 168, -1, 1});
      if (GetRefTraitEffect(CastleRef(target), 70, 0) > 0 || target->siege_gauge >= kCounterFull) {
        CastleDefendersStrikeBack(info, target, besiegers);
      }
    }
  }
  if (target->GetOwnerClan() != owner) RemoveDistrict(info, district);
  if (target->siege_gauge >= kCounterFull) target->siege_gauge = 0;
  if (IsValidPtr(attackerClan) && IsValidPtr(owner)) UpdateRelationAfterAttack(owner, attackerClan);
  if (IsValidPtr(owner)) {
    for (auto* n = staff.begin(); n != nullptr; n = n->next) {
      bushou* officer = vlib::ptr_list<bushou*>::value(n);
      if (officer != nullptr && officer->GetClan() == owner) RecomputeOfficerValue(officer, 9, nullptr);
    }
  }
}

// ---- Bookkeeping ----

std::unordered_map<const void*, int32_t>& SiegeEffects(const KassenInfo& info) {
  // Kept beside the battle record rather than in it: the effects are the
  // map's, live only while the game runs and started anew every day.
  static std::unordered_map<const KassenInfo*, std::unordered_map<const void*, int32_t>> sets;
  return sets[&info];
}

bool IsDistrictBesieged(const KassenInfo& info, const province* district) {
  return district != nullptr && SiegeEffects(info).count(district) != 0;
}

void RemoveDistrict(KassenInfo& info, const province* district) {
  auto& effects = SiegeEffects(info);
  auto it = effects.find(district);
  if (it == effects.end()) return;
  WorldMap().ForgetMapObject(district);
  effects.erase(it);
}

void CastleDefendersStrikeBack(KassenInfo& info, castle* target, const AttackerList& attackers) {
  std::vector<unit*> leaders;
  std::map<unit*, int64_t> totals;
  for (const WeakRef<unit>& ref : attackers) {
    unit* army = ref.Get();
    if (!IsValidUnit(army)) continue;
    const int32_t loss = CastleCounterLosses(&info, target, army, attackers);
    UnitTroops(*army) = std::max(UnitTroops(*army) - loss, 0);
    unit* leader = StackLeader(army);
    if (totals.count(leader) == 0) leaders.push_back(leader);
    totals[leader] += loss;
  }
  for (unit* leader : leaders) {
    if (IsValidUnit(leader)) {
      ShowUnitLossEffect(leader, static_cast<int32_t>(std::min<int64_t>(totals[leader], INT32_MAX)), 0, 0);
    }
  }
  if (target != nullptr && target->siege_gauge >= kCounterFull) ShowAssaultEffects(info, target, attackers);
  for (const WeakRef<unit>& ref : attackers) {
    unit* army = ref.Get();
    if (army != nullptr && IsValidUnit(army) && UnitTroops(*army) <= 0) DissolveUnit(army, 2, 0);
  }
}

void CollectDistrictUnits(AttackerList& out, const province* district, int32_t rewind) {
  AttackerList found;
  const castle* target = district != nullptr ? district->castle_here : nullptr;
  const daimyou* holder = district != nullptr ? district->clan : nullptr;
  if (!IsValidPtr(target) || !IsValidPtr(holder)) {
    out.clear();
    return;
  }
  std::vector<const province*> places = {district};
  for (auto* n = district->edges.begin(); n != nullptr; n = n->next) {
    const province* p = district->GetEdge(n).neighbour;
    if (p != nullptr && std::find(places.begin(), places.end(), p) == places.end()) places.push_back(p);
  }
  std::vector<unit*> seen;
  for (const province* p : places) {
    for (const WeakRef<unit>& ref : p->armies_here) {
      unit* army = ref.Get();
      if (!IsValidUnit(army) || std::find(seen.begin(), seen.end(), army) != seen.end()) continue;
      seen.push_back(army);
      if (UnitOrderStack::TopType(army) != UnitOrder::AttackCastle) continue;
      if (GetCommandClan(army) == holder) {
        if (IsEngaged(army) || !AttacksCastleOnTop(army, target)) continue;
        if (CheckCastleApproach(army, target) != 0) continue;
        WeakRef<unit> entry;
        entry.Set(army);
        found.push_back(entry);
      } else if (rewind != 0) {
        UnitOrderStack::Pop(army);
      }
    }
  }
  out = std::move(found);
}

void RunDailySiegeUpkeep() {
  play_data* data = PlayData();
  if (data != nullptr) RunDailySiegeUpkeep(data->kassen);
}

void RunDailySiegeUpkeep(KassenInfo& info) {
  CWorldDatabase* world = World();
  if (world == nullptr) return;
  auto byIndex = [](const std::set<castle*>& set) {
    std::vector<castle*> list(set.begin(), set.end());
    std::sort(list.begin(), list.end(), [](const castle* a, const castle* b) { return a->GetIndex() < b->GetIndex(); });
    return list;
  };
  for (castle* target : byIndex(CollectCastlesUnderAttack(false))) {
    province* district = GetCastleProvince(target);
    if (!IsValidPtr(district)) continue;
    AttackerList besiegers;
    CollectDistrictUnits(besiegers, district, 1);
    if (!besiegers.empty()) {
      RunSiegeRound(info, district, besiegers);
    } else {
      RemoveDistrict(info, district);
    }
  }
  const std::set<castle*> targets = CollectCastlesUnderAttack(true);
  for (int32_t i = 0; i < province::kCapacity; ++i) {
    province* district = world->GetProvince(i);
    if (district == nullptr || !IsValidPtr(district->clan)) continue;
    if (IsValidPtr(district->castle_here) && targets.count(district->castle_here) != 0) continue;
    if (HasClaimant(district)) continue;
    district->clan = nullptr;
    district->state_flags &= ~kUnderAttackFlags;
    RemoveDistrict(info, district);
  }
  const int32_t monthStart = MonthStartDays(PlayData() != nullptr ? PlayData()->current_date : GameDate());
  for (castle* target : byIndex(targets)) {
    if (!InAssaultStage(target) || target->damage_counter == 0) continue;
    const int32_t m = GetScriptParam4(992, target->damage_counter, target->GetIndex(), monthStart, target->durability);
    if (m > 0) {
      DamageFacilities(target, m);
      target->damage_counter = 0;
    }
  }
}

void DecayDistrictCounters() {
  CWorldDatabase* world = World();
  play_data* data = PlayData();
  if (world == nullptr || data == nullptr || data->current_date.month % 3 != 0) return;
  for (int32_t i = 0; i < province::kCapacity; ++i) {
    province* district = world->GetProvince(i);
    if (!IsValidPtr(district)) continue;
    if (district->plot_cooldown > 0) --district->plot_cooldown;
    district->state_flags &= ~kQuarterFlag;
  }
}

// ---- Map effects ----

void ShowUnitLossEffect(unit* army, int32_t amount, int32_t type, int32_t extra) {
  if (!IsValidUnit(army)) return;
  WorldMap().ShowUnitLoss(StackLeader(army), amount, type, extra);
}

void ShowDistrictCaptureEffect(province* district, unit* army, daimyou* clan, int32_t highlight) {
  if (district == nullptr || !IsValidUnit(army)) return;
  const daimyou* player = GetPlayerClan();
  const bool friendly = IsValidPtr(clan) && IsValidPtr(player) && (clan == player || AreFriendlyClans(clan, player));
  WorldSiege().ShowDistrictCapture(district, army, friendly, highlight != 0);
}

namespace {

bool CellPoint(const int32_t cell[2], float out[4]) { return WorldMap().GridToWorld(cell[0], cell[1], out); }

// The unit's display anchor of the index, else the world point of its map
// cell.
bool UnitPoint(const unit* army, int32_t index, float out[4]) {
  return WorldSiege().UnitAnchorPoint(army, index, out) || CellPoint(army->cell, out);
}

}  // namespace

bool BuildMissileTransform(const float source[3], const float target[3], float (&out)[4][4]) {
  const float d[3] = {target[0] - source[0], target[1] - source[1], target[2] - source[2]};
  const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  const float scale = length / 1300.0f;
  if (scale < 0.01f) return false;
  const float forward[3] = {d[0] / length, d[1] / length, d[2] / length};
  float side[3] = {forward[2], 0.0f, -forward[0]};
  const float sideLength = std::sqrt(side[0] * side[0] + side[2] * side[2]);
  if (sideLength > 0.0f) {
    side[0] /= sideLength;
    side[2] /= sideLength;
  }
  const float up[3] = {forward[1] * side[2] - forward[2] * side[1], forward[2] * side[0] - forward[0] * side[2],
                       forward[0] * side[1] - forward[1] * side[0]};
  for (int32_t i = 0; i < 3; ++i) {
    out[0][i] = 0.5f * side[i];
    out[1][i] = up[i];
    out[2][i] = scale * forward[i];
    out[3][i] = source[i];
  }
  out[0][3] = out[1][3] = out[2][3] = 0.0f;
  out[3][3] = 1.0f;
  return true;
}

void ShowAssaultMissile(castle* target, unit* army, int32_t zoom) {
  if (target == nullptr || army == nullptr || zoom < 0 || zoom > 3) return;
  const int32_t index = zoom <= 2 ? 0 : 1;
  float to[4] = {};
  float from[4] = {};
  const int32_t castleCell[2] = {target->map_location.x, target->map_location.y};
  if (!UnitPoint(army, index, to) || !CellPoint(castleCell, from)) return;
  float transform[4][4];
  if (!BuildMissileTransform(from, to, transform)) return;
  WorldSiege().PlayViewEffect(23, transform, 1.0f);
  WorldApp().PlaySoundAt(186, to[0], to[1], to[2]);
}

void ShowAssaultEffects(KassenInfo&, castle* target, const AttackerList& attackers) {
  if (target == nullptr || !WorldSiege().MapSceneExists()) return;
  const bool hits = WorldSiege().CastleShowsHits(target);
  WorldSiege().PlayCastleAnimation(target, hits ? 71 : 72);
  const int32_t zoom = WorldSiege().MapZoomLevel();
  if (zoom > 2) return;
  std::vector<const unit*> handled;
  for (const WeakRef<unit>& ref : attackers) {
    unit* army = ref.Get();
    if (army == nullptr) continue;
    unit* leader = StackLeader(army);
    if (!IsValidUnit(leader) || std::find(handled.begin(), handled.end(), leader) != handled.end()) continue;
    handled.push_back(leader);
    if (!WorldSiege().IsUnitShown(leader)) continue;
    if (hits) {
      float at[4] = {};
      if (!UnitPoint(army, 0, at)) continue;
      float transform[4][4] = {{0.5f, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0, 0.5f, 0}, {at[0], at[1], at[2], 1.0f}};
      WorldSiege().PlayViewEffect(22, transform, 1.0f);
      WorldApp().PlaySoundAt(185, at[0], at[1], at[2]);
    } else {
      ShowAssaultMissile(target, army, zoom);
    }
  }
}
