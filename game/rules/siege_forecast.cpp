#include "game/rules/siege_forecast.h"

#include <algorithm>
#include <climits>
#include <map>

#include "game/data/database/road_course.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_facilities.h"
#include "game/data/records/derived_values.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/rules/castle_assault.h"
#include "game/rules/combat_values.h"
#include "game/rules/record_accessors.h"
#include "game/rules/record_texts.h"
#include "game/rules/strategy_rules.h"

namespace {

constexpr int32_t kGivenUp = INT32_MAX;

int32_t ClanPolicy(const daimyou* clan, int32_t effect) {
  return IsValidPtr(clan) ? GetPolicyEffect(clan, effect, nullptr) : 0;
}

int32_t CastleTrait(castle* target, int32_t effect) {
  ObjectRef ref;
  ref.SetCastle(target);
  return GetRefTraitEffect(ref, effect, 0);
}

int32_t ValueHalf(int64_t packed) { return static_cast<int32_t>(packed >> 32); }

// The clan an attacker's losses answer to: the command clan of a live unit,
// else the clan of its reference.
daimyou* AttackerClan(const SiegeAttacker& a) {
  if (a.unitRef.Kind() == ObjectRefKindId::Unit) {
    const unit* army = a.unitRef.GetUnit();
    if (IsValidUnit(army)) return GetCommandClan(army);
  }
  return a.unitRef.GetClan();
}

struct Working {
  SiegeAttacker a;
  int32_t wallExtra = 0;
  int32_t assaultExtra = 0;
};

enum class Phase { Wall, Assault, Encirclement };

// What one step's selection found.
struct Selection {
  std::vector<Working*> attacking;
  int32_t active = 0;
  int32_t directions = 0;
  int32_t troops = 0;
};

class Forecaster {
 public:
  Forecaster(castle* target, const std::vector<SiegeAttacker>& attackers, int32_t supplyBonus)
      : target_(target), supplyBonus_(supplyBonus) {
    sorted_ = attackers;
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const SiegeAttacker& x, const SiegeAttacker& y) {
      if (x.arrivalStep != y.arrivalStep) return x.arrivalStep < y.arrivalStep;
      return x.unitRef.GetId() < y.unitRef.GetId();
    });
    const int32_t param975 = GetScriptParam(975);
    for (const SiegeAttacker& a : sorted_) {
      bushou* commander = a.officers.empty() ? nullptr : vlib::ptr_list<bushou*>::value(a.officers.begin());
      const int32_t e6 = GetListTraitEffect(a.officers, 6, 0, commander, &a.unitRef);
      wallExtra_.push_back(e6 + GetListTraitEffect(a.officers, 50, 0, commander, &a.unitRef));
      assaultExtra_.push_back(e6 + param975);
    }
  }

  bool Prepare(int32_t extraGarrison, int32_t withDistricts) {
    int64_t total = 0;
    firstArrival_ = INT32_MAX;
    for (const SiegeAttacker& a : sorted_) {
      total += a.troops;
      firstArrival_ = std::min(firstArrival_, a.arrivalStep);
    }
    if (total <= 0) return false;
    repair_ = CalcValue22(target_);
    maxDurability_ = target_->CalcMaxDurability();
    castleMalus_ = CastleTrait(target_, 5);
    castleGuard_ = GetFacilityEffect(target_, 20, 1) + CastleTrait(target_, 2);
    durability0_ = target_->durability;
    int64_t garrison = target_->soldiers;
    const bool players = target_->IsPlayersClan();
    for (const WeakRef<unit>& ref : target_->unit_list) {
      const unit* u = ref.Get();
      if (u == nullptr) continue;
      // The player's castle counts the armies standing at it; any other
      // castle those listed at it that are not set apart.
      if (players ? u->GetLocationCastle() == target_ : UnitPurpose(*u) != 1) garrison += UnitTroops(*u);
    }
    garrison = std::max<int64_t>(0, garrison + extraGarrison);
    if (withDistricts != 0) {
      CWorldDatabase* world = GetWorldDatabase();
      for (int32_t i = 0; world != nullptr && i < province::kCapacity; ++i) {
        const province* d = world->GetProvince(i);
        if (IsValidPtr(d) && d->castle_here == target_) garrison += d->soldiers;
      }
    }
    garrison0_ = static_cast<int32_t>(std::min<int64_t>(garrison, INT32_MAX));
    const province* home = GetCastleProvince(target_);
    if (IsValidPtr(home)) {
      for (auto* n = home->edges.begin(); n != nullptr; n = n->next) {
        const ProvinceEdge edge = home->GetEdge(n);
        if (!IsValidPtr(edge.neighbour)) continue;
        const RoadSegment* road = WorldMap().FindRoadSegment(edge.neighbour->GetIndex(), home->GetIndex());
        capacity_.emplace(edge.neighbour, road != nullptr ? GetRoadTypeParam(road->type) : 0);
      }
    }
    return true;
  }

  // The working copies of a phase, fresh from the caller's entries.
  void Fresh() {
    working_.clear();
    for (size_t i = 0; i < sorted_.size(); ++i) {
      Working w;
      w.a = sorted_[i];
      w.a.supplyDays = std::max(0, w.a.supplyDays + supplyBonus_);
      w.wallExtra = wallExtra_[i];
      w.assaultExtra = assaultExtra_[i];
      working_.push_back(w);
    }
  }

  Selection Select(Phase phase, int32_t step) {
    Selection s;
    std::map<const province*, int32_t> count;
    for (Working& w : working_) {
      SiegeAttacker& a = w.a;
      if (phase != Phase::Encirclement) {
        a.supplyDays = std::max(0, a.supplyDays - 1);
        if (a.supplyDays == 0) {
          a.troops = std::max(0, a.troops - GetScriptParam2(34, a.troops, ClanPolicy(a.unitRef.GetClan(), 99)));
        }
      }
      if (a.troops < 1) continue;
      ++s.active;
      if (a.arrivalStep >= step) continue;
      if (a.approachDistrict != nullptr) {
        const int32_t n = ++count[a.approachDistrict];
        auto cap = capacity_.find(a.approachDistrict);
        const int32_t capacity = cap != capacity_.end() ? cap->second : 0;
        if (capacity > 0) {
          if (n == 1) ++s.directions;
          if (capacity < n) continue;
        }
      }
      s.attacking.push_back(&w);
      s.troops += a.troops;
    }
    return s;
  }

  AssaultSummary Summary(Phase phase, const Selection& s, int32_t garrison, int32_t durability) const {
    AssaultContext attacking;
    attacking.slotFlags = phase == Phase::Wall ? 4u : 3u;
    attacking.target = target_;
    attacking.garrison = garrison;
    attacking.durability = durability;
    attacking.directionCount = std::max(1, s.directions);
    attacking.totalTroops = s.troops;
    AssaultContext defending = attacking;
    defending.slotFlags = 7u;
    return SummariseAssault(attacking, BuildCastleDefence(defending));
  }

  int32_t Repair(int32_t durability) const { return std::min(durability + repair_, maxDurability_); }

  int32_t WallPhase() {
    Fresh();
    int32_t durability = durability0_;
    for (int32_t step = 1; step <= kForecastLastStep; ++step) {
      const Selection s = Select(Phase::Wall, step);
      if (s.active == 0) return durability == 0 ? step - 1 : -1;
      if (s.attacking.empty()) {
        durability = Repair(durability);
        continue;
      }
      const AssaultSummary summary = Summary(Phase::Wall, s, garrison0_, durability);
      std::vector<RankedValue> ranked;
      const int32_t n = static_cast<int32_t>(s.attacking.size());
      for (int32_t i = 0; i < n; ++i) {
        const Working& w = *s.attacking[i];
        ranked.push_back({GetScriptParam6(963, garrison0_, summary.slotValue[2], w.a.castleAttack, w.a.troops, n,
                                          w.wallExtra - castleMalus_),
                          w.a.unitRef.GetId(), i});
      }
      RankValues(ranked);
      int32_t damage = 0;
      int32_t k = 0;
      for (const RankedValue& r : ranked) {
        damage += GetScriptParam5(964, r.value, damage, ++k, summary.encirclement, s.attacking[r.index]->a.wallPolicy);
      }
      durability = std::max(0, durability - damage);
      if (durability == 0) return step;
    }
    // Walls that never give (no damage, or armies held back for good)
    // must not keep the game thread: the phase gives up at the cap.
    return -1;
  }

  std::vector<SiegeStepEntry> StepList(const Selection& s) const {
    std::vector<SiegeStepEntry> list;
    for (const Working* w : s.attacking) list.push_back({&w->a, w->assaultExtra});
    return list;
  }

  int32_t Loss(const Working& w, int32_t garrison, const AssaultSummary& summary, int32_t n) const {
    return GetScriptParam6(972, garrison, summary.slotValue[1], w.a.defence, n, summary.encirclement,
                           castleGuard_ + ClanPolicy(AttackerClan(w.a), 125));
  }

  int32_t AssaultPhase() {
    Fresh();
    int32_t durability = durability0_;
    int32_t garrison = garrison0_;
    for (int32_t step = 1; step <= kForecastLastStep; ++step) {
      const Selection s = Select(Phase::Assault, step);
      if (working_.empty() || s.active == 0) return -1;
      if (s.attacking.empty()) {
        durability = Repair(durability);
        continue;
      }
      const AssaultSummary summary = Summary(Phase::Assault, s, garrison, durability);
      const SiegeStepDamage damage = ForecastStepDamage(StepList(s), garrison, summary, castleMalus_);
      durability = std::max(0, durability - damage.wallDamage);
      if (durability == 0) return step;
      garrison = std::max(0, garrison - damage.garrisonDamage);
      const int32_t n = static_cast<int32_t>(s.attacking.size());
      for (Working* w : s.attacking) w->a.troops = std::max(0, w->a.troops - Loss(*w, garrison, summary, n));
    }
    return -1;
  }

  // The encirclement's cost and last step (both kGivenUp when given up).
  std::pair<int32_t, int32_t> EncirclementPhase() {
    Fresh();
    const Working* main = nullptr;
    for (Working& w : working_) {
      if (main == nullptr || w.a.attack > main->a.attack) main = &w;
    }
    for (Working& w : working_) w.a.troops = 1;
    int64_t durability = std::min<int64_t>(static_cast<int64_t>(firstArrival_) * repair_ + durability0_,
                                           maxDurability_);
    int32_t garrison = garrison0_;
    int32_t step = firstArrival_;
    int32_t base = 0;
    for (;;) {
      ++step;
      const Selection s = Select(Phase::Encirclement, step);
      if (working_.empty() || s.active == 0) {
        base = garrison;
        break;
      }
      if (s.attacking.empty()) {
        if (step > kForecastLastStep) return {kGivenUp, kGivenUp};
        continue;
      }
      const AssaultSummary summary =
          Summary(Phase::Encirclement, s, garrison, static_cast<int32_t>(std::max<int64_t>(durability, 0)));
      const SiegeStepDamage damage = ForecastStepDamage(StepList(s), garrison, summary, castleMalus_);
      if ((durability == durability0_ && step >= firstArrival_ + 100) || step > kForecastLastStep) {
        return {kGivenUp, kGivenUp};
      }
      durability = std::max<int64_t>(0, durability - damage.wallDamage);
      if (durability == 0) {
        base = garrison;
        break;
      }
      garrison = std::max(0, garrison - damage.garrisonDamage);
      const int32_t n = static_cast<int32_t>(s.attacking.size());
      for (Working* w : s.attacking) {
        w->a.troops += Loss(*w, garrison, summary, n);
        if (w != main && w->a.troops >= w->a.initialTroops) w->a.troops = 0;  // the army leaves
      }
    }
    int64_t cost = base;
    for (const Working& w : working_) {
      if (w.a.arrivalStep < step) cost += w.a.troops != 0 ? w.a.troops : w.a.initialTroops;
    }
    return {static_cast<int32_t>(std::min<int64_t>(cost, INT32_MAX)), step};
  }

  int32_t garrison0() const { return garrison0_; }

 private:
  castle* target_;
  int32_t supplyBonus_;
  std::vector<SiegeAttacker> sorted_;
  std::vector<int32_t> wallExtra_;
  std::vector<int32_t> assaultExtra_;
  std::vector<Working> working_;
  std::map<const province*, int32_t> capacity_;
  int32_t firstArrival_ = 0;
  int32_t repair_ = 0;
  int32_t maxDurability_ = 0;
  int32_t castleMalus_ = 0;
  int32_t castleGuard_ = 0;
  int32_t durability0_ = 0;
  int32_t garrison0_ = 0;
};

}  // namespace

SiegeAttacker& BuildSiegeAttackerFromUnit(SiegeAttacker& entry, unit* army, int32_t supplyDays, int32_t arrivalStep,
                                          province* approachDistrict) {
  entry = SiegeAttacker();
  entry.unitRef.SetUnit(army);
  entry.arrivalStep = arrivalStep;
  entry.approachDistrict = approachDistrict;
  if (army == nullptr) {
    entry.supplyDays = supplyDays < 0 ? 0 : supplyDays;
    return entry;
  }
  entry.officers = army->officers;
  entry.initialTroops = entry.troops = UnitTroops(*army);
  const UnitCombatContext context(army);
  entry.attack = ValueHalf(CalcUnitAttack(context));
  entry.castleAttack = ValueHalf(CalcUnitCastleAttack(context));
  entry.defence = ValueHalf(CalcUnitDefence(context));
  if (supplyDays < 0) {
    supplyDays = IsValidUnit(army) ? GetScriptParam2(891, UnitLordFood(*army), UnitOwnFood(*army)) : 0;
  }
  entry.supplyDays = supplyDays;
  const daimyou* clan = GetCommandClanOf(army);
  entry.assaultPolicy = ClanPolicy(clan, 127);
  entry.wallPolicy = ClanPolicy(clan, 128);
  return entry;
}

SiegeAttacker& BuildSiegeAttackerFromGroup(SiegeAttacker& entry, const ObjectRef& ref, const OfficerList& officers,
                                           int32_t troops, int32_t attack, int32_t castleAttack, int32_t defence,
                                           int32_t supplyDays, int32_t arrivalStep, province* approachDistrict) {
  entry = SiegeAttacker();
  entry.unitRef = ref;
  entry.officers = officers;
  entry.initialTroops = entry.troops = troops;
  entry.attack = attack < 0 ? GetScriptParam(938) : attack;
  entry.castleAttack = castleAttack < 0 ? GetScriptParam(940) : castleAttack;
  entry.defence = defence < 0 ? GetScriptParam(939) : defence;
  entry.supplyDays = supplyDays < 0 ? 120 : supplyDays;
  entry.arrivalStep = arrivalStep;
  entry.approachDistrict = approachDistrict;
  const bushou* first = officers.empty() ? nullptr : vlib::ptr_list<bushou*>::value(officers.begin());
  const daimyou* clan = first != nullptr ? first->GetClan() : nullptr;
  entry.assaultPolicy = ClanPolicy(clan, 127);
  entry.wallPolicy = ClanPolicy(clan, 128);
  return entry;
}

SiegeStepDamage ForecastStepDamage(const std::vector<SiegeStepEntry>& stepList, int32_t garrison,
                                   const AssaultSummary& summary, int32_t castleMalus) {
  SiegeStepDamage damage;
  const int32_t n = static_cast<int32_t>(stepList.size());
  std::vector<RankedValue> walls;
  std::vector<RankedValue> men;
  for (int32_t i = 0; i < n; ++i) {
    const SiegeAttacker& a = *stepList[i].attacker;
    const int32_t position = a.unitRef.GetId();
    walls.push_back({GetScriptParam6(963, garrison, summary.slotValue[0], a.attack, a.troops, n,
                                     stepList[i].assaultExtra - castleMalus),
                     position, i});
    men.push_back({GetScriptParam6(968, garrison, summary.slotValue[0], a.attack, a.troops, n, 0), position, i});
  }
  RankValues(walls);
  int32_t k = 0;
  for (const RankedValue& r : walls) {
    damage.wallDamage += GetScriptParam5(964, r.value, damage.wallDamage, ++k, summary.encirclement,
                                         stepList[r.index].attacker->assaultPolicy);
  }
  RankValues(men);
  k = 0;
  for (const RankedValue& r : men) {
    damage.garrisonDamage += GetScriptParam4(969, r.value, damage.garrisonDamage, ++k, summary.encirclement);
  }
  return damage;
}

int32_t ForecastSiege(castle* target, const std::vector<SiegeAttacker>& attackers, SiegeForecast* out,
                      int32_t supplyBonus, int32_t extraGarrison, int32_t withDistricts) {
  if (!IsValidPtr(target) || attackers.empty()) return 0;
  Forecaster forecaster(target, attackers, supplyBonus);
  if (!forecaster.Prepare(extraGarrison, withDistricts)) return 0;
  SiegeForecast result;
  result.breachStep = forecaster.WallPhase();
  result.fallStep = forecaster.AssaultPhase();
  result.holds = result.breachStep == -1 && result.fallStep == -1 ? 1 : 0;
  const auto [encirclementCost, lastStep] = forecaster.EncirclementPhase();
  const int32_t wallCost = result.breachStep >= 0 ? forecaster.garrison0() : kGivenUp;
  result.cost = std::min(wallCost, encirclementCost);
  result.encirclementStep =
      result.breachStep >= 0 && result.breachStep < lastStep ? result.breachStep : lastStep;
  if (out != nullptr) *out = result;
  return 1 - result.holds;
}

int32_t ForecastSiegeForRoutes(castle* target, const std::vector<SiegeUnitRoute>& unitRoutes, SiegeForecast* out,
                               int32_t supplyBonus, int32_t extraGarrison, int32_t withDistricts) {
  std::vector<SiegeAttacker> attackers(unitRoutes.size());
  for (size_t i = 0; i < unitRoutes.size(); ++i) {
    const SiegeUnitRoute& r = unitRoutes[i];
    BuildSiegeAttackerFromUnit(attackers[i], r.army, r.supplyDays, r.arrivalStep, r.approachDistrict);
  }
  return ForecastSiege(target, attackers, out, supplyBonus, extraGarrison, withDistricts);
}

namespace {

// The district a force's route enters the target's district from.
province* ApproachOf(const std::vector<province*>& route, const province* goal) {
  if (route.size() < 2) return nullptr;
  if (route.back() == goal) return route[route.size() - 2];
  if (route.front() == goal) return route[1];
  return nullptr;
}

}  // namespace

void EstimateSiege(const castle* target, const std::vector<OperationForce>& forces, int32_t a, int32_t b, int32_t c,
                   int32_t plan_form, int32_t (&values)[5]) {
  castle* goal = const_cast<castle*>(target);
  const province* home = GetCastleProvince(goal);
  std::vector<SiegeAttacker> attackers;
  for (const OperationForce& force : forces) {
    SiegeAttacker entry;
    province* approach = ApproachOf(force.route, home);
    if (plan_form == 0) {
      BuildSiegeAttackerFromUnit(entry, static_cast<unit*>(const_cast<void*>(force.force)), -1, force.days, approach);
    } else {
      // A planned force is the castle it would set out from: its staff
      // with the castle's soldiers.
      castle* from = static_cast<castle*>(const_cast<void*>(force.force));
      if (from == nullptr) continue;
      ObjectRef ref;
      ref.SetCastle(from);
      BuildSiegeAttackerFromGroup(entry, ref, from->staff[0], static_cast<int32_t>(from->soldiers), -1, -1, -1, -1,
                                  force.days, approach);
    }
    attackers.push_back(entry);
  }
  SiegeForecast forecast;
  forecast.holds = 1;
  forecast.breachStep = forecast.fallStep = -1;
  ForecastSiege(goal, attackers, &forecast, a, b, c);
  values[0] = forecast.breachStep;
  values[1] = forecast.fallStep;
  values[2] = forecast.holds;
  values[3] = forecast.cost;
  values[4] = forecast.encirclementStep;
}
