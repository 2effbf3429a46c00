// A new game on the full-size world the build generates (build/full-world:
// 148 clans, every officer slot of its groups, 350 castles, 1,883
// districts): read and expand the fixed data and the scenario, read the
// battlefield rows, run the post-load fix-up. Reports the two files' sizes.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/system/qvgl_system.h"
#include "game/app/arena_save_memory.h"
#include "game/app/game_arena.h"
#include "game/data/post_load_fixup.h"
#include "game/data/scenario_data.h"
#include "game/data/world_database.h"

namespace {

CWorldDatabase& World() {
  static CWorldDatabase* world = [] {
    const std::string home = std::filesystem::temp_directory_path().string() + "/zora_scenario_bench_" +
                             std::to_string(::getpid());
    std::filesystem::create_directories(home + "/Quorvane/ZORA26");
    setenv("ZORA26_HOME", home.c_str(), 1);
    alignas(64) static unsigned char block[4u << 20];
    engine::QvglSystemParams params{engine::kGameFsConfig, nullptr};
    engine::QvglSystem::Create(block, sizeof block, &params);
    InitArena();
    InstallArenaSaveMemory();
    CWorldDatabase::CreateInstance();
    testing_scenario::SetGameFolder(ZORA26_FULL_WORLD_FOLDER);
    GetWorldDatabase()->battlefieldData.Release(1);
    GetWorldDatabase()->battlefieldData.LoadFile(ZORA26_FULL_WORLD_FOLDER "/SCENARIO/btlfld.bin");
    return GetWorldDatabase();
  }();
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
