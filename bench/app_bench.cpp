// The cost of one idle frame step of the game's main loop: the phase
// manager's step, the timed update, the per-frame systems and the frame
// hand-over, with the frame limiter's wait left out (no engine timer runs
// here, so the limiter neither measures nor waits).

#include <benchmark/benchmark.h>
#include <cstdlib>

#include "game/app/game_phase.h"
#include "game/app/game_phase_table.h"
#include "game/app/zora26app.h"

namespace {

void BM_IdleFrameStep(benchmark::State& state) {
  setenv("ZORA26_QUIET_PENDING", "1", 1);
  CreateGamePhases();
  zora26app app;
  app.SetStarted(1);
  // A phase on the stack, as in a running game (the title).
  ChangePhase(phase_id::kBoot);
  app.IdleFrame();
  app.IdleFrame();
  for (auto _ : state) {
    app.IdleFrame();
    benchmark::DoNotOptimize(app.FrameCounter());
  }
}
BENCHMARK(BM_IdleFrameStep);

void BM_PhaseManagerStep(benchmark::State& state) {
  CreateGamePhases();
  for (auto _ : state) GamePhaseManager::GetInstance().Update();
}
BENCHMARK(BM_PhaseManagerStep);

}  // namespace

BENCHMARK_MAIN();
