// The daily district sweep over the 1,883 districts of the full-size world
// the build generates, after a new game on it with the first clan's lord
// as the player and the sample world's script parameters: the four hourly
// quarters of the castles (each district's countdown, fief tasks and
// tenure notice), the plot discovery of hour 5 and the five-day
// recoveries of soldiers and ratings.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/full_world_setup.h"
#include "game/ai/script_param/script_param_system.h"
#include "game/base/game_arena.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/district_sweep.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"

namespace {

CWorldDatabase* FullWorld() {
  static CWorldDatabase* world = []() -> CWorldDatabase* {
    CWorldDatabase* w = OpenFullWorld("zora_district_bench_");
    if (w == nullptr || w->NewGame(1) != 1) return nullptr;
    daimyou* clan = w->GetDaimyou(0);
    if (clan != nullptr && clan->lord != nullptr) w->play_data->SetPlayerOfficer(clan->lord);
    ScriptParamSystem* params = GetScriptParamSystem();
    if (ScriptParamSystem::Init(params, 3389, 32768, GetArenaHeap(25)) == 0) return nullptr;
    params->LoadScriptParamsFrom(ZORA26_SAMPLE_FOLDER);
    return w;
  }();
  return world;
}

int32_t ValidDistricts(CWorldDatabase* world) {
  int32_t n = 0;
  for (province* d : world->province_table) n += d->IsValid() ? 1 : 0;
  return n;
}

// The world ready for a run, its counters set; null (the run skipped)
// without it.
CWorldDatabase* Ready(benchmark::State& state) {
  CWorldDatabase* world = FullWorld();
  if (world == nullptr) {
    state.SkipWithError("no full-size world");
    return nullptr;
  }
  state.counters["districts"] = ValidDistricts(world);
  // The sample's level rule answers: a parameter file that was not read
  // would leave every rule switched off.
  state.counters["param_660_ok"] = GetScriptParam2(660, 5, 10) == 10 ? 1 : 0;
  return world;
}

// One day of the sweep: hours 1-4.
void DailyProvinceSweepFullWorld(benchmark::State& state) {
  if (Ready(state) == nullptr) return;
  for (auto _ : state) {
    for (int32_t hour = 1; hour <= 4; ++hour) DailyProvinceSweep(hour);
  }
  state.SetItemsProcessed(state.iterations() * province::kCapacity);
}
BENCHMARK(DailyProvinceSweepFullWorld)->Unit(benchmark::kMicrosecond);

// One hour's quarter (the most the clock runs in one hour).
void DailyProvinceSweepOneQuarter(benchmark::State& state) {
  if (Ready(state) == nullptr) return;
  for (auto _ : state) DailyProvinceSweep(1);
}
BENCHMARK(DailyProvinceSweepOneQuarter)->Unit(benchmark::kMicrosecond);

void PlotDiscoveryAndRecoveriesFullWorld(benchmark::State& state) {
  if (Ready(state) == nullptr) return;
  for (auto _ : state) {
    PlotDiscoverySweep();
    RecoverProvinceSoldiers(5);
    RecoverProvinceRatings();
  }
  state.SetItemsProcessed(state.iterations() * province::kCapacity);
}
BENCHMARK(PlotDiscoveryAndRecoveriesFullWorld)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
