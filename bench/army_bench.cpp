// The army units' hourly order run on the full-size world the build
// generates, after a new game on it with the sample world's script
// parameters: every one of the 700 unit slots holds an army marching from
// its castle toward a castle across the map.
//
// "UnitOrdersHourEveryUnitDue": one hour of the order run with the turn
// and step periods (parameters 2968 and 2967) at 1, so every army works its
// orders and steps along its road in that hour.
// "UnitOrdersHourSample": one hour with the sample's own periods (half the
// armies are due in an hour).
// Armies that arrive are sent on again between the timed hours.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/full_world_setup.h"
#include "game/ai/script_param/script_param_system.h"
#include "game/base/game_arena.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/rules/unit_lifecycle.h"
#include "game/rules/unit_movement.h"
#include "game/rules/unit_orders_run.h"
#include "game/rules/unit_position.h"

namespace {

struct Armies {
  CWorldDatabase* world = nullptr;
  std::vector<castle*> castles;
  std::vector<unit*> units;
};

void SetParam(int32_t n, int32_t value) {
  ScriptParamSystem* system = GetScriptParamSystem();
  ScriptParamExpr* entry = system->GetEntry(n);
  if (entry == nullptr) return;
  system->ReleaseChain(entry);
  const int32_t tokens[1] = {value};
  system->BuildExpression(entry, tokens, 1);
}

// The castle the i-th army marches to: one far down the castle list.
castle* GoalOf(const Armies& a, size_t i) { return a.castles[(i * 7 + a.castles.size() / 2) % a.castles.size()]; }

void SendOn(const Armies& a, unit* army, size_t i, size_t leg) {
  ObjectRef goal;
  goal.SetCastle(GoalOf(a, i + leg));
  UnitOrderStack::Push(army, UnitOrder::GoTo, &goal);
}

const Armies& Setup() {
  static Armies setup = [] {
    Armies a;
    CWorldDatabase* w = OpenFullWorld("zora_army_bench_");
    if (w == nullptr || w->NewGame(1) != 1) return a;
    ScriptParamSystem* params = GetScriptParamSystem();
    if (ScriptParamSystem::Init(params, 3389, 32768, GetArenaHeap(25)) == 0) return a;
    params->LoadScriptParamsFrom(ZORA26_SAMPLE_FOLDER);
    for (castle* c : w->castle_table) {
      if (IsValidCastle(c) && CastleDistrict(c) != nullptr && CastleDistrict(c)->IsValid()) a.castles.push_back(c);
    }
    if (a.castles.size() < 2) return a;
    for (size_t i = 0; a.units.size() < static_cast<size_t>(unit::kCapacity); ++i) {
      castle* home = a.castles[i % a.castles.size()];
      home->soldiers = 500'000;
      ArmyComposition comp;
      comp.troops = 1000;
      comp.own_food = 5000;
      ObjectRef origin;
      origin.SetCastle(home);
      ObjectRef target;
      target.SetCastle(GoalOf(a, i));
      unit* army = CreateArmyUnit(home->corps.Get(), origin, &comp, target, nullptr, nullptr, nullptr);
      if (army == nullptr) break;
      ObjectRef goal;
      goal.SetCastle(GoalOf(a, i));
      UnitOrderStack::Push(army, UnitOrder::GoTo, &goal);
      a.units.push_back(army);
    }
    a.world = w;
    return a;
  }();
  return setup;
}

const Armies* Ready(benchmark::State& state) {
  const Armies& a = Setup();
  if (a.world == nullptr || a.units.size() < static_cast<size_t>(unit::kCapacity)) {
    state.SkipWithError("no full-size world or fewer than 700 armies");
    return nullptr;
  }
  return &a;
}

void RunHours(benchmark::State& state, int32_t period) {
  const Armies* a = Ready(state);
  if (a == nullptr) return;
  SetParam(2967, period);
  SetParam(2968, period);
  play_data* play = a->world->play_data;
  int64_t onRoad = 0;
  int64_t hours = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (size_t i = 0; i < a->units.size(); ++i) {
      unit* army = a->units[i];
      if (IsValidUnit(army) && UnitOrderStack::TopType(army) == UnitOrder::Idle) {
        SendOn(*a, army, i, static_cast<size_t>(hours) + 1);
      }
    }
    play->hour_counter = static_cast<uint8_t>((play->hour_counter + 1) % 24);
    state.ResumeTiming();
    RunUnitOrdersHourly();
    state.PauseTiming();
    for (unit* army : a->units) onRoad += IsValidUnit(army) && !IsInDistrict(army) ? 1 : 0;
    ++hours;
    state.ResumeTiming();
  }
  state.counters["armies"] = static_cast<double>(a->units.size());
  state.counters["on_road_per_hour"] = hours > 0 ? static_cast<double>(onRoad) / static_cast<double>(hours) : 0;
}

void UnitOrdersHourEveryUnitDue(benchmark::State& state) { RunHours(state, 1); }
BENCHMARK(UnitOrdersHourEveryUnitDue)->Unit(benchmark::kMicrosecond);

void UnitOrdersHourSample(benchmark::State& state) { RunHours(state, 2); }
BENCHMARK(UnitOrdersHourSample)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
