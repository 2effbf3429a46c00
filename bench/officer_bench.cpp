// The officer predicates every rule asks most, over all 6,133 officers of
// the full-size world the build generates, after a new game on it with
// the first clan's lord as the player: IsClanLord, IsPlayerBushou and
// GetAbility (the four abilities of each officer). None of them allocates.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/full_world_setup.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"

namespace {

CWorldDatabase* FullWorld() {
  static CWorldDatabase* world = []() -> CWorldDatabase* {
    CWorldDatabase* w = OpenFullWorld("zora_officer_bench_");
    if (w == nullptr || w->NewGame(1) != 1) return nullptr;
    daimyou* clan = w->GetDaimyou(0);
    if (clan != nullptr && clan->lord != nullptr) w->play_data->SetPlayerOfficer(clan->lord);
    return w;
  }();
  return world;
}

template <class F>
void OverAllOfficers(benchmark::State& state, F f) {
  CWorldDatabase* world = FullWorld();
  if (world == nullptr) {
    state.SkipWithError("no full-size world");
    return;
  }
  int64_t hits = 0;
  int32_t valid = 0;
  for (bushou* o : world->bushou_table) valid += o->IsValid() ? 1 : 0;
  for (auto _ : state) {
    int64_t sum = 0;
    for (bushou* o : world->bushou_table) sum += f(o);
    benchmark::DoNotOptimize(sum);
    hits = sum;
  }
  state.SetItemsProcessed(state.iterations() * bushou::kCapacity);
  state.counters["officers"] = bushou::kCapacity;
  state.counters["valid_officers"] = valid;
  state.counters["answer"] = static_cast<double>(hits);
}

void IsClanLordAllOfficers(benchmark::State& state) {
  OverAllOfficers(state, [](const bushou* o) { return IsClanLord(o) ? 1 : 0; });
}
BENCHMARK(IsClanLordAllOfficers)->Unit(benchmark::kMicrosecond);

void IsPlayerBushouAllOfficers(benchmark::State& state) {
  OverAllOfficers(state, [](const bushou* o) { return IsPlayerBushou(o) ? 1 : 0; });
}
BENCHMARK(IsPlayerBushouAllOfficers)->Unit(benchmark::kMicrosecond);

void GetAbilityAllOfficers(benchmark::State& state) {
  OverAllOfficers(state, [](const bushou* o) {
    return GetAbility(o, 0, 0) + GetAbility(o, 1, 0) + GetAbility(o, 2, 0) + GetAbility(o, 3, 0);
  });
}
BENCHMARK(GetAbilityAllOfficers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
