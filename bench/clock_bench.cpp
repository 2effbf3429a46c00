// Game hours per second at speed 3 on the full-size world the build
// generates: the in-game phase updated without frame pacing, one tick (the
// hour's handler rows, the month end and the month-change window when they
// fall due) per update. The budget is one tick in a 16 ms frame.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/system/qvgl_system.h"
#include "game/app/arena_save_memory.h"
#include "game/app/game_arena.h"
#include "game/app/game_phase.h"
#include "game/app/game_phase_table.h"
#include "game/data/daimyou.h"
#include "game/data/play_data.h"
#include "game/data/scenario_data.h"
#include "game/data/world_database.h"
#include "game/system/game_options.h"
#include "game/system/system_start_steps.h"

namespace {

constexpr double kFrameBudgetMs = 16.0;

CWorldDatabase* FullWorld() {
  static CWorldDatabase* world = []() -> CWorldDatabase* {
    const std::string home =
        std::filesystem::temp_directory_path().string() + "/zora_clock_bench_" + std::to_string(::getpid());
    std::filesystem::create_directories(home + "/Quorvane/ZORA26");
    setenv("ZORA26_HOME", home.c_str(), 1);
    alignas(64) static unsigned char block[4u << 20];
    engine::QvglSystemParams params{engine::kGameFsConfig, nullptr};
    engine::QvglSystem::Create(block, sizeof block, &params);
    InitArena();
    InstallArenaSaveMemory();
    CWorldDatabase::CreateInstance();
    testing_scenario::SetGameFolder(ZORA26_FULL_WORLD_FOLDER);
    CWorldDatabase* w = GetWorldDatabase();
    w->battlefieldData.Release(1);
    w->battlefieldData.LoadFile(ZORA26_FULL_WORLD_FOLDER "/SCENARIO/btlfld.bin");
    if (w->NewGame(1) != 1) return nullptr;
    daimyou* clan = w->GetDaimyou(0);
    if (clan != nullptr && clan->lord != nullptr) w->play_data->SetPlayerOfficer(clan->lord);
    // No autosaves: the figure is the clock's own work.
    SystemData::GetInstance().GetCurrentOptions().Set(66, 3);
    return w;
  }();
  return world;
}

void ClockHoursAtSpeed3(benchmark::State& state) {
  CWorldDatabase* world = FullWorld();
  if (world == nullptr) {
    state.SkipWithError("no full-size world");
    return;
  }
  CreateGamePhases();
  GamePhaseManager& m = GamePhaseManager::GetInstance();
  m.ResetForTesting();
  SetTimeSpeedSetting(3);
  ChangePhase(5);
  m.Update();
  const GameDate& date = world->play_data->current_date;
  auto hours = [&date] {
    return ((static_cast<int64_t>(date.year) * 12 + date.month) * 30 + date.day) * 24 + date.hour;
  };
  const int64_t first = hours();
  for (auto _ : state) m.Update();
  const int64_t ticks = hours() - first;
  if (ticks != static_cast<int64_t>(state.iterations())) state.SkipWithError("an update did not tick");
  state.SetItemsProcessed(ticks);
  state.counters["hours_per_s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
  // How many ticks fit in one 16 ms frame: the budget is one.
  state.counters["hours_per_16ms_frame"] =
      benchmark::Counter(static_cast<double>(ticks) * kFrameBudgetMs / 1000.0, benchmark::Counter::kIsRate);
  m.ResetForTesting();
}
BENCHMARK(ClockHoursAtSpeed3)->Iterations(8640)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
