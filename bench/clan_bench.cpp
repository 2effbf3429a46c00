// The clan-pair war test over every ordered pair of the 148 clans of the
// full-size world the build generates, after a new game on it: AreAtWar
// itself (matrix and overlord reads, no scan of the relation records),
// the memo filled from empty on every pass (each pair evaluated once),
// and the memo answering from its rows.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/full_world_setup.h"
#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/world_database.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"

namespace {

CWorldDatabase* FullWorld() {
  static CWorldDatabase* world = []() -> CWorldDatabase* {
    CWorldDatabase* w = OpenFullWorld("zora_clan_bench_");
    if (w == nullptr || w->NewGame(1) != 1) return nullptr;
    return w;
  }();
  return world;
}

constexpr int32_t kPairs = daimyou::kCapacity * daimyou::kCapacity;

template <class Test>
int64_t AllPairs(CWorldDatabase* world, Test test) {
  int64_t wars = 0;
  for (daimyou* a : world->daimyou_table) {
    for (daimyou* b : world->daimyou_table) wars += test(a, b) ? 1 : 0;
  }
  return wars;
}

template <class Body>
void OverAllPairs(benchmark::State& state, Body body) {
  CWorldDatabase* world = FullWorld();
  if (world == nullptr) {
    state.SkipWithError("no full-size world");
    return;
  }
  int32_t valid = 0;
  for (daimyou* clan : world->daimyou_table) valid += clan->IsValid() ? 1 : 0;
  int64_t wars = 0;
  for (auto _ : state) {
    wars = body(world);
    benchmark::DoNotOptimize(wars);
  }
  state.SetItemsProcessed(state.iterations() * kPairs);
  state.counters["valid_clans"] = valid;
  state.counters["pairs_at_war"] = static_cast<double>(wars);
}

void AreAtWarAllPairs(benchmark::State& state) {
  OverAllPairs(state, [](CWorldDatabase* world) { return AllPairs(world, AreAtWar); });
}
BENCHMARK(AreAtWarAllPairs)->Unit(benchmark::kMicrosecond);

void AreAtWarCachedColdAllPairs(benchmark::State& state) {
  OverAllPairs(state, [](CWorldDatabase* world) {
    ClanWarCache::Reset();
    return AllPairs(world, AreAtWarCached);
  });
}
BENCHMARK(AreAtWarCachedColdAllPairs)->Unit(benchmark::kMicrosecond);

void AreAtWarCachedWarmAllPairs(benchmark::State& state) {
  ClanWarCache::Reset();
  OverAllPairs(state, [](CWorldDatabase* world) { return AllPairs(world, AreAtWarCached); });
}
BENCHMARK(AreAtWarCachedWarmAllPairs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
