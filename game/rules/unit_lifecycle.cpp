#include "game/rules/unit_lifecycle.h"

#include <algorithm>
#include <vector>

#include "game/data/database/log_data.h"
#include "game/system/msg_tag_expander.h"
#include "game/data/database/route_search.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/province.h"
#include "game/data/records/record_helpers.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/tribe_fields.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_access.h"
#include "game/rules/combat_values.h"
#include "game/rules/engagements.h"
#include "game/rules/game_clock.h"
#include "game/rules/officer_fates.h"
#include "game/rules/strategy_rules.h"
#include "game/rules/unit_orders_run.h"
#include "game/data/records/officer_growth.h"
#include "game/data/records/officer_values.h"
#include "game/data/database/world_links.h"
#include "game/rules/army_screen_link.h"
#include "game/data/records/record_links.h"
#include "game/rules/record_accessors.h"
#include "game/rules/record_setters_rules.h"
#include "game/rules/road_geometry.h"
#include "game/rules/trait_effects.h"
#include "game/rules/unit_castle_rules.h"
#include "game/rules/unit_helpers.h"
#include "game/rules/unit_movement.h"
#include "game/rules/unit_position.h"

namespace {

constexpr int32_t kMaxTroops = 500'000;
constexpr int32_t kMaxFood = 50'000;
constexpr int32_t kMaxCastleFood = 1'000'000;
constexpr int32_t kMaxDistrictSoldiers = 50'000;
// A tribe's strength and its returning soldiers stay below this.
constexpr int32_t kMaxTribeTroops = 50'000;
constexpr int32_t kLedgerSupply = 12;
constexpr int32_t kLedgerReturn = 10;
constexpr int32_t kStarveLog = 59;
constexpr int32_t kStarvedLog = 278;
constexpr int32_t kLeftLog = 49;
constexpr int32_t kTribeLeftLog = 51;
constexpr int32_t kDefeatTalk = 70036;
constexpr int32_t kEngagementMeritParam = 859;
constexpr int32_t kDefenderMeritParam = 860;
constexpr int32_t kHolderMeritParam = 861;
constexpr int32_t kStandingLossParam = 150;
constexpr int32_t kStandingLossBaseParam = 932;

bool Alive(const CWorldObject* object) { return IsValidPtr(object); }

// a x b / 120 in 64 bits: troops times food passes 32 bits.
int64_t FoodOf(int64_t troops, int64_t food) { return troops * food / 120; }

int32_t ClampInt(int64_t v, int64_t lo, int64_t hi) { return static_cast<int32_t>(std::clamp(v, lo, hi)); }

// The districts of the unit's officers' fiefs (each once), optionally only
// those of the castle's area.
std::vector<province*> OfficerFiefs(const unit* army, const castle* area) {
  std::vector<province*> out;
  for (auto* n = army->officers.begin(); n != nullptr; n = n->next) {
    const bushou* officer = vlib::ptr_list<bushou*>::value(n);
    if (officer == nullptr) continue;
    for (auto* f = officer->fief_list.begin(); f != nullptr; f = f->next) {
      province* d = vlib::ptr_list<province*>::value(f);
      if (d == nullptr || (area != nullptr && d->home_castle != area)) continue;
      if (std::find(out.begin(), out.end(), d) == out.end()) out.push_back(d);
    }
  }
  return out;
}

void ReleaseDistrict(province* d) {
  d->assigned_unit = nullptr;
  d->committed_soldiers = 0;
  SetCondition(d, 6, 0);
  d->war_footing = 0;
}

}  // namespace

bool RouteBlock::IsComplete() const {
  return road != nullptr && Alive(start) && Alive(end) && RoadPathBetween(start, end).road != nullptr;
}

int32_t CountMarchingFiefHolders(const castle* target, const vlib::ptr_list<bushou*>& officers) {
  if (!IsValidCastle(target) || officers.empty()) return 0;
  int32_t count = 0;
  for (auto* n = target->controlled_provinces.begin(); n != nullptr; n = n->next) {
    const province* d = vlib::ptr_list<province*>::value(n);
    if (!Alive(d) || d->home_castle != target || d->HasCondition(6) == 0) continue;
    const bushou* holder = GetProvinceHolder(d, 1);
    if (holder != nullptr && officers.contains(holder)) ++count;
  }
  return count;
}

void InitArmyUnit(unit* army, const ObjectRef& origin, const ArmyComposition& composition, gundan* owner,
                  province* originProvince, const int32_t direction[2], const RouteBlock* route) {
  if (army == nullptr) return;
  const uint32_t serial = army->serial;
  army->Reset();
  army->serial = serial;
  army->state_flags |= 1u;
  army->state_flags &= ~(1u << 3);
  UnitTroops(*army) = std::clamp(composition.troops, 0, kMaxTroops);
  army->officers.Assign(composition.officers.begin(), nullptr);
  if (static_cast<uint32_t>(composition.own_food) <= static_cast<uint32_t>(kMaxFood)) {
    UnitFoodStore(*army, 1) = static_cast<int16_t>(composition.own_food);
  }
  if (static_cast<uint32_t>(composition.lord_food) <= static_cast<uint32_t>(kMaxFood)) {
    UnitFoodStore(*army, 0) = static_cast<int16_t>(composition.lord_food);
  }
  army->location = origin;
  army->owner.Set(owner);
  castle* station = army->GetLocationCastle();
  const bool atCastle = IsValidCastle(station);
  ObjectRef self;
  self.SetUnit(army);
  const uint32_t horse = static_cast<uint32_t>(HorseRateOf(self, atCastle ? GetHorseLevel(station) : 0));
  const uint32_t musket = static_cast<uint32_t>(MusketRateOf(self, atCastle ? GetMusketLevel(station) : 0));
  UnitHorseRate(*army) = static_cast<uint8_t>(std::min<uint32_t>(horse, 100));
  UnitMusketRate(*army) = static_cast<uint8_t>(std::min<uint32_t>(musket, 100));
  const int32_t holders = CountMarchingFiefHolders(station, army->officers);
  if (holders <= 10) UnitMarchingFiefHolders(*army) = static_cast<uint8_t>(holders);
  if (originProvince != nullptr) {
    MoveToDistrict(army, originProvince);
    army->cell[0] = originProvince->grid_cell[0];
    army->cell[1] = originProvince->grid_cell[1];
  } else {
    army->current_province = nullptr;
    army->cell[0] = army->cell[1] = -1;
  }
  army->direction[0] = direction[0];
  army->direction[1] = direction[1];
  UnitTroopMax(*army) = static_cast<uint32_t>(UnitTroops(*army));
  if (const GameDate* today = Today()) army->date = *today;
  StampTime(army);
  if (route != nullptr && route->IsComplete()) {
    const RoadPath path = RoadPathBetween(route->start, route->end);
    const float distance = path.Length() * route->fraction;
    SetRoadState(army, route->road, route->start, route->end, distance, route->fraction);
    const RoadPlace place = RoadPointAt(path, distance);
    if (place.cell.x != -1 || place.cell.y != -1) {
      army->cell[0] = place.cell.x;
      army->cell[1] = place.cell.y;
    }
  }
}

unit* CreateArmyUnit(gundan* corps, ObjectRef& origin, ArmyComposition* composition, ObjectRef& target,
                     const vlib::ref_list* extra, const vlib::ptr_list<province*>* references, gundan* leader) {
  ArmyComposition empty;
  ArmyComposition& comp = composition != nullptr ? *composition : empty;
  auto finish = [&](unit* result) {
    comp.troops = comp.own_food = comp.lord_food = 0;
    comp.officers.clear();
    origin.Clear();
    target.Clear();
    return result;
  };
  castle* station = origin.Kind() == ObjectRefKindId::Castle ? origin.GetCastle() : nullptr;
  const bool kind15 = origin.Kind() == ObjectRefKindId::Tribe;
  const bool castleOrigin = IsValidCastle(station);
  if (!castleOrigin && !(kind15 && Alive(static_cast<const CWorldObject*>(origin.GetPointer())))) {
    return finish(nullptr);
  }
  CWorldDatabase* world = GetWorldDatabase();
  unit* army = world != nullptr ? world->AllocateUnit() : nullptr;
  if (army == nullptr) return finish(nullptr);
  province* originProvince = origin.GetProvince();
  MapCell start;
  if (originProvince != nullptr) start = MapCell{originProvince->grid_cell[0], originProvince->grid_cell[1]};
  const MapCell goal = target.IsNull() ? MapCell() : target.GetMapCell();
  int32_t direction[2] = {0, 0};
  NormaliseDirection(int64_t{goal.x} - start.x, int64_t{goal.y} - start.y, 65535, direction);
  InitArmyUnit(army, origin, comp, castleOrigin ? station->corps.Get() : nullptr, originProvince, direction, nullptr);
  if (!IsValidUnit(army)) {
    // A unit left inactive gives its slot back.
    if (army->current_province != nullptr) {
      army->current_province->armies_here.remove_if([army](const WeakRef<unit>& r) { return r.object == army; });
    }
    world->ReleaseUnit(army);
    army->Reset();
    return finish(nullptr);
  }
  UnitLeaderOverride(*army) = leader != nullptr || kind15 ? leader : corps;
  if (extra != nullptr) army->queued_targets = *extra;
  SetUnitTarget(army, target);
  if (references != nullptr) {
    for (auto* n = references->begin(); n != nullptr; n = n->next) army->stored_list.push_back(n->value);
  }
  DrawFromStation(army);
  bool recorded = false;
  for (auto* n = army->officers.begin(); n != nullptr; n = n->next) {
    bushou* officer = vlib::ptr_list<bushou*>::value(n);
    if (officer == nullptr) continue;
    if (castleOrigin && officer->location.GetUnit() == nullptr) {
      station->staff[0].remove(officer);
      if (!recorded) {
        WeakRef<unit> self;
        self.Set(army);
        station->unit_list.push_back(self);
        recorded = true;
      }
    }
    officer->SetLocationUnit(army);
  }
  RegroupStack(army);
  GetTraitEffectCache().Add(army);
  return finish(army);
}

// ---- Daily supply ----

void DailySupply(unit* army) {
  if (!IsValidUnit(army)) return;
  const play_data* play = CurrentPlayData();
  const int32_t day = play != nullptr ? play->current_date.day : 0;
  daimyou* own = GetCommandClan(army);
  province* here = army->current_province;
  if (day % 2 == 1 && Alive(here) && IsValidPtr(here->controlling_castle) &&
      here->controlling_castle->GetOwnerClan() == own && GetProvinceEffectTotal(here, 4, 0) > 0) {
    return;
  }
  const int32_t troops = UnitTroops(*army);
  castle* station = army->GetLocationCastle();
  if (IsInDistrict(army) && IsValidCastle(station) && Alive(here) && IsValidCastle(here->castle_here) &&
      !AreAtWar(GetOwnerClan(army), here->castle_here->GetOwnerClan())) {
    const int32_t need = GetScriptParam2(944, troops, 120);
    if (need > 0 && station->stock >= need) {
      station->SetStock(station->stock - need);
      if (IsLedByPlayer(station->corps.Get())) AddPlayStatistic(kLedgerSupply, -need);
      return;
    }
  }
  const int32_t need = GetScriptParam1(943, static_cast<int32_t>(UnitTroopMax(*army)));
  if (need <= 0) return;
  const int32_t ownFood = UnitOwnFood(*army);
  const int32_t lordFood = UnitLordFood(*army);
  if (ownFood != 0) {
    UnitFoodStore(*army, 1) = static_cast<int16_t>(std::max(ownFood - need, 0));
    if (ownFood > need) return;
  }
  int32_t rest = need - ownFood;
  if (lordFood != 0) {
    UnitFoodStore(*army, 0) = static_cast<int16_t>(std::max(lordFood - rest, 0));
    if (rest == 0 || lordFood > rest) return;
  }
  rest = std::max(0, rest - lordFood);
  if ((ownFood != 0 || lordFood != 0) && IsLedByPlayer(GetCommandingCorps(army))) {
    MsgArgs args;
    args.objects[0] = army;
    args.objects[1] = GetCommander(army);
    AddLogDataAt(kStarveLog, args, army->cell, army, GetCommander(army));
  }
  if (rest == 0) return;
  const int32_t loss = GetScriptParam2(34, troops, GetPolicyEffect(GetOwnerClan(army), 99, nullptr));
  UnitTroops(*army) = ClampInt(int64_t{troops} - loss, 0, kMaxTroops);
  if (UnitTroops(*army) == 0) DissolveUnit(army, 3, 0);
}

// ---- Departure and return ----

void DrawFromStation(unit* army) {
  if (!IsValidUnit(army)) return;
  castle* station = army->GetLocationCastle();
  const int32_t troops = UnitTroops(*army);
  if (IsValidCastle(station)) {
    // A composition larger than the garrison takes the garrison, no more:
    // the unit marches with what the castle had.
    const int64_t garrison = std::min<int64_t>(station->soldiers, kMaxTroops);
    const int64_t taken = std::min<int64_t>(troops, garrison);
    station->soldiers = static_cast<uint32_t>(garrison - taken);
    UnitTroops(*army) = static_cast<int32_t>(taken);
    UnitTroopMax(*army) = static_cast<uint32_t>(taken);
    const int64_t food = FoodOf(taken, UnitLordFood(*army));
    const int32_t before = station->stock;
    station->SetStock(ClampInt(int64_t{before} - food, 0, kMaxCastleFood));
    if (IsLedByPlayer(station->corps.Get())) AddPlayStatistic(kLedgerSupply, before - station->stock);
    for (province* d : OfficerFiefs(army, nullptr)) {
      d->assigned_unit = army;
      d->committed_soldiers = d->soldiers;
      d->soldiers = 0;
    }
  } else if (tribe* group = army->location.Kind() == ObjectRefKindId::Tribe ? GetStationTribe(army) : nullptr;
             Alive(group)) {
    const int64_t left = int64_t{TribeStrength(*group)} - troops;
    if (left >= 0 && left < kMaxTribeTroops) TribeStrength(*group) = static_cast<int32_t>(left);
  }
}

void ReturnFood(unit* army) {
  castle* station = army != nullptr ? army->GetLocationCastle() : nullptr;
  if (!IsValidCastle(station)) return;
  const int64_t back = FoodOf(UnitLordFood(*army), UnitTroops(*army));
  const int32_t before = station->stock;
  station->SetStock(ClampInt(int64_t{before} + back, 0, kMaxCastleFood));
  const int32_t change = station->stock - before;
  if (!IsLedByPlayer(station->corps.Get())) return;
  if ((army->supply_flags & 1u) != 0) AddPlayStatistic(kLedgerSupply, -change);
  else AddPlayStatistic(kLedgerReturn, change);
}

void ReturnToStation(unit* army, bool giveBack) {
  if (!IsValidUnit(army)) return;
  castle* station = army->GetLocationCastle();
  const bool atCastle = IsValidCastle(station);
  std::vector<province*> districts;
  int64_t sum = 0;
  if (atCastle) {
    districts = OfficerFiefs(army, station);
    for (const province* d : districts) sum += d->committed_soldiers;
  }
  int64_t back = 0;
  if (giveBack && atCastle && !districts.empty() && sum > 0) {
    const int64_t before = station->soldiers;
    station->soldiers = static_cast<uint32_t>(std::min<int64_t>(before + UnitTroops(*army), kMaxTroops));
    back = int64_t{station->soldiers} - before;
  } else if (tribe* group = army->location.Kind() == ObjectRefKindId::Tribe ? GetStationTribe(army) : nullptr;
             giveBack && !atCastle && Alive(group)) {
    const int64_t total = int64_t{TribeStrength(*group)} + UnitTroops(*army);
    if (total >= 0 && total < kMaxTribeTroops) TribeStrength(*group) = static_cast<int32_t>(total);
  }
  ReturnFood(army);
  if (back > 0) {
    int64_t given = 0;
    for (province* d : districts) {
      const int64_t share = back * d->committed_soldiers / sum;
      given += share;
      d->soldiers = static_cast<uint16_t>(std::min<int64_t>(d->soldiers + share, kMaxDistrictSoldiers));
    }
    if (province* seat = CastleDistrict(station)) {
      seat->soldiers = static_cast<uint16_t>(std::min<int64_t>(seat->soldiers + (back - given), kMaxDistrictSoldiers));
    }
  }
  ReleaseDraftedDistricts(army, false);
}

void ReturnSoldiersHome(unit* army, province* from, int32_t soldiers) {
  if (!IsValidUnit(army) || soldiers <= 0 || UnitTroopMax(*army) == 0) return;
  castle* station = army->GetLocationCastle();
  CWorldDatabase* world = GetWorldDatabase();
  if (!IsValidCastle(station) || world == nullptr) return;
  int32_t days = 1;
  const province* seat = CastleDistrict(station);
  if (from != nullptr && seat != nullptr) {
    days = GetTravelDays(MapCell{from->grid_cell[0], from->grid_cell[1]},
                         MapCell{seat->grid_cell[0], seat->grid_cell[1]});
  }
  GameDate arrival;
  arrival.FromDays(TodayDays() + days);
  const int64_t initial = UnitTroopMax(*army);
  for (province* d : world->province_table) {
    if (d == nullptr || d->assigned_unit != army) continue;
    const int64_t share = std::max<int64_t>(1, int64_t{soldiers} * d->committed_soldiers / initial);
    d->returning_soldiers = static_cast<uint16_t>(std::min<int64_t>(share + d->returning_soldiers, kMaxDistrictSoldiers));
    if (!IsValidDate(d->return_date) || DateToDays(d->return_date) < DateToDays(arrival)) d->return_date = arrival;
  }
}

// The travel time is the map's distance, as for soldiers going home to a
// castle, whichever clan they marched for.
void ReceiveReturningSoldiers(tribe* group, const province* from, int32_t soldiers, const daimyou* /*clan*/) {
  if (!Alive(group) || soldiers <= 0) return;
  const int64_t total = int64_t{TribeReturningSoldiers(*group)} + soldiers;
  if (total < kMaxTribeTroops) TribeReturningSoldiers(*group) = static_cast<int32_t>(total);
  int32_t days = 1;
  const province* home = group->home;
  if (from != nullptr && home != nullptr) {
    days = GetTravelDays(MapCell{from->grid_cell[0], from->grid_cell[1]},
                         MapCell{home->grid_cell[0], home->grid_cell[1]});
  }
  GameDate arrival;
  arrival.FromDays(TodayDays() + days);
  GameDate& due = TribeReturnDate(*group);
  if (!IsValidDate(due) || DateToDays(due) < DateToDays(arrival)) due = arrival;
}

void ReleaseDraftedDistricts(unit* army, bool force) {
  if (!IsValidUnit(army)) return;
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  const GameDate* today = Today();
  const bool forced = force || (today != nullptr && army->date.HourOrdinal() < today->HourOrdinal());
  for (province* d : world->province_table) {
    if (d == nullptr || d->assigned_unit != army) continue;
    d->assigned_unit = nullptr;
    d->committed_soldiers = 0;
    if (forced) ReleaseDistrict(d);
  }
}

// ---- Removal ----

namespace {

// Merit for the victors of an army that breaks up in defeat: the hostile
// armies of its engagement by strength, the defenders of the castle it
// assaulted, or the holder of the district whose defenders struck it.
void AwardDissolveMerit(unit* army, int32_t reason) {
  if (reason == 1) {
    const kind35* engagement = army->GetEngagement();
    if (engagement == nullptr) return;
    const daimyou* own = GetCommandClan(army);
    std::vector<std::pair<unit*, int64_t>> ranked;
    for (unit* e : Engagement::CollectUnits(engagement)) {
      if (!IsValidUnit(e) || !AreAtWar(GetCommandClan(e), own)) continue;
      UnitCombatContext context(e);
      context.conditionFlag = IsPincered(e) ? 1 : 0;
      ranked.emplace_back(e, (CalcUnitAttack(context) >> 32) + (CalcUnitDefence(context) >> 32));
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    int32_t k = 0;
    for (const auto& [victor, key] : ranked) {
      ++k;
      const bushou* commander = GetCommander(victor);
      for (auto* n = victor->officers.begin(); n != nullptr; n = n->next) {
        bushou* o = vlib::ptr_list<bushou*>::value(n);
        if (o == nullptr) continue;
        AwardCorpsMerit(o, 1, GetScriptParam3(kEngagementMeritParam, k, o->GetIndex(), o == commander ? 1 : 0));
      }
    }
  } else if (reason == 2) {
    if (UnitOrderStack::TopType(army) != UnitOrder::AttackCastle) return;
    const castle* target = UnitOrderStack::TopTarget(army).GetCastle();
    if (!IsValidCastle(target)) return;
    std::vector<std::pair<bushou*, int32_t>> ranked;
    for (auto* n = target->staff[0].begin(); n != nullptr; n = n->next) {
      bushou* o = vlib::ptr_list<bushou*>::value(n);
      if (!Alive(o)) continue;
      ranked.emplace_back(o, GetAbility(o, 2, 0) / 2 + GetAbility(o, 1, 0) + GetAbility(o, 0, 0));
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    int32_t i = 0;
    for (const auto& [o, key] : ranked) {
      ++i;
      AwardCorpsMerit(o, 1, GetScriptParam3(kDefenderMeritParam, i, o->GetIndex(), o == target->lord ? 1 : 0));
    }
  } else if (reason == 8) {
    bushou* holder = GetProvinceHolder(army->current_province, 0);
    if (Alive(holder)) AwardCorpsMerit(holder, 1, GetScriptParam1(kHolderMeritParam, holder->GetIndex()));
  }
}

// The player hears that his army was destroyed where it fought.
void DefeatNotice(unit* army, bushou* commander) {
  const gundan* corps = GetCommandingCorps(army);
  if (!Alive(corps) || !IsLedByPlayer(corps) || UnitTroops(*army) >= 1) return;
  if (army->location.Kind() == ObjectRefKindId::Tribe && Alive(GetStationTribe(army))) return;
  MsgArgs args;
  args.objects[0] = commander;
  WorldScreens().ShowTalk(commander, MsgTagExpander::GetInstance().ExpandWithArgs(kDefeatTalk, args, 0), kDefeatTalk);
  MsgArgs log;
  log.objects[0] = army;
  log.objects[1] = commander;
  AddLogData(kLeftLog, log, army, commander);
}

// A unit that leaves a tribe's lands in defeat costs its clan standing
// with the tribe.
void LowerTribeStanding(tribe* group, daimyou* clan) {
  const int32_t amount = GetScriptParam2(kStandingLossParam, GetScriptParam(kStandingLossBaseParam),
                                         GetPolicyEffect(clan, 28, nullptr));
  for (tribe::Standing& slot : group->standings) {
    if (slot.clan != clan) continue;
    slot.value = static_cast<int16_t>(std::clamp<int32_t>(slot.value - amount, 0, INT16_MAX));
    if (const GameDate* today = Today()) slot.date = *today;
    if (slot.value <= 0) {
      slot.clan = nullptr;
      slot.value = 0;
      slot.date = GameDate();
    }
    break;
  }
}

}  // namespace

void DissolveUnit(unit* army, int32_t reason, int32_t mode) {
  if (!IsValidUnit(army)) return;
  AwardDissolveMerit(army, reason);
  tribe* group = army->location.Kind() == ObjectRefKindId::Tribe ? GetStationTribe(army) : nullptr;
  bushou* commander = GetCommander(army);
  const gundan* owner = GetOwnerCorps(army);
  if (reason == 2 || reason == 8) DefeatNotice(army, commander);
  if ((reason == 3 || reason == 7) && owner != nullptr && IsLedByPlayer(owner)) {
    MsgArgs args;
    args.objects[0] = army;
    args.objects[1] = commander;
    AddLogData(reason == 3 ? kStarvedLog : kLeftLog, args, army, commander);
  }
  if (reason == 4 && IsValidCastle(army->GetLocationCastle())) {
    ReturnSoldiersHome(army, army->current_province, UnitTroops(*army));
    ReturnFood(army);
  }
  RemoveUnitFromMapPanel(army);
  if (Alive(commander)) {
    const gundan* leader = UnitLeaderOverride(*army);
    bool tribeNotice = false;
    if (group != nullptr && reason != 4 && Alive(group) && Alive(leader) && IsLedByPlayer(leader)) {
      MsgArgs args;
      args.objects[0] = army;
      args.objects[1] = group;
      AddLogData(kTribeLeftLog, args, army, commander);
      tribeNotice = true;
    }
    for (auto* n = army->officers.begin(); n != nullptr; n = n->next) {
      bushou* officer = vlib::ptr_list<bushou*>::value(n);
      if (officer == nullptr) continue;
      for (auto* f = officer->fief_list.begin(); f != nullptr; f = f->next) {
        if (province* d = vlib::ptr_list<province*>::value(f)) ReleaseDistrict(d);
      }
    }
    if (mode != 1) {
      vlib::ptr_list<bushou*> home;
      for (auto* n = army->officers.begin(); n != nullptr; n = n->next) {
        bushou* officer = vlib::ptr_list<bushou*>::value(n);
        if (officer != nullptr && officer->status != 13) home.push_back(officer);
      }
      ReturnOfficersHome(home, mode == 2 ? 1 : 0);
    }
    if (group != nullptr && Alive(group)) {
      daimyou* clan = Alive(leader) ? leader->clan : nullptr;
      if (reason != 4 && Alive(clan)) {
        LowerTribeStanding(group, clan);
        if (tribeNotice && reason != 0) PostOfficerNotice(commander, clan);
      }
      ObjectRef home;
      home.SetTribe(group);
      for (auto* n = army->officers.begin(); n != nullptr; n = n->next) {
        bushou* officer = vlib::ptr_list<bushou*>::value(n);
        if (officer != nullptr && officer->location.GetUnit() == army) officer->location = home;
      }
    }
  }
  ReleaseDraftedDistricts(army, false);
  army->officers.clear();
  GetTraitEffectCache().Remove(army);
  TakeUnitOffMap(army);
}

void RemoveUnitFromMapPanel(unit* army) {
  if (IsValidUnit(army)) ArmyScreens().DropFromUnitPanel(army);
}

void DissolveClanUnitsAtTribes(const daimyou* clan) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  std::vector<WeakRef<unit>> copy;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    WeakRef<unit> ref;
    ref.Set(vlib::ptr_list<unit*>::value(n));
    copy.push_back(ref);
  }
  for (const WeakRef<unit>& ref : copy) {
    unit* army = ref.Get();
    if (!IsValidUnit(army)) continue;
    const gundan* leader = UnitLeaderOverride(*army);
    if (!Alive(leader) || leader->clan != clan) continue;
    if (army->location.Kind() != ObjectRefKindId::Tribe || !Alive(GetStationTribe(army))) continue;
    DissolveUnit(army, 4, 0);
  }
}

void AddUnitOfficer(unit* army, bushou* officer) {
  if (army == nullptr) return;
  if (!army->officers.contains(officer)) army->officers.push_back(officer);
  UnitTickCacheValue(*army, 0) = UnitTickCacheValue(*army, 1) = -1;
}

void RemoveUnitOfficer(unit* army, bushou* officer) {
  if (!IsValidUnit(army) || !Alive(officer)) return;
  for (auto* f = officer->fief_list.begin(); f != nullptr; f = f->next) {
    if (province* d = vlib::ptr_list<province*>::value(f)) ReleaseDistrict(d);
  }
  army->officers.remove(officer);
  UnitTickCacheValue(*army, 0) = UnitTickCacheValue(*army, 1) = -1;
}
