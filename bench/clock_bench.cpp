// Game hours per second at speed 3 on the full-size world the build
// generates: the in-game phase updated without frame pacing, one tick (the
// hour's handler rows, the month end and the month-change window when they
// fall due) per update. The budget is one tick in a 16 ms frame.

#include <benchmark/benchmark.h>
#include <cstdint>

#include "bench/full_world_setup.h"
#include "game/app/game_phase.h"
#include "game/app/game_phase_table.h"
#include "game/data/database/world_database.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/play_data.h"
#include "game/system/game_options.h"
#include "game/system/system_start_steps.h"

namespace {

constexpr double kFrameBudgetMs = 16.0;

CWorldDatabase* FullWorld() {
  static CWorldDatabase* world = []() -> CWorldDatabase* {
    CWorldDatabase* w = OpenFullWorld("zora_clock_bench_");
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
  ChangePhase(phase_id::kInGame);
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
