// A new game on the full-size world the build generates (build/full-world:
// 148 clans, every officer slot of its groups, 350 castles, 1,883
// districts): read and expand the fixed data and the scenario, read the
// battlefield rows, run the post-load fix-up. Reports the two files' sizes.

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

#include "bench/full_world_setup.h"
#include "game/data/database/world_database.h"

namespace {

CWorldDatabase& World() {
  static CWorldDatabase* world = OpenFullWorld("zora_scenario_bench_");
  return *world;
}

void NewGameFullWorld(benchmark::State& state) {
  CWorldDatabase& world = World();
  for (auto _ : state) {
    if (world.NewGame(1) != 1) state.SkipWithError("new game failed");
  }
  const std::string folder = ZORA26_FULL_WORLD_FOLDER "/SCENARIO/";
  state.counters["fixdata_bytes"] = static_cast<double>(std::filesystem::file_size(folder + "fixdata.z26"));
  state.counters["scenario_bytes"] = static_cast<double>(std::filesystem::file_size(folder + "sceda01.z26"));
}
BENCHMARK(NewGameFullWorld)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
