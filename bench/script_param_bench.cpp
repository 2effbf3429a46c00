// Evaluations per second of a typical script parameter: 33 tokens with two
// built-ins that read world records (leadership of argument 0, troops of
// the castle of argument 2) and four reads of integer arguments.
//
// "Evaluator": the evaluation alone, on a slot pair taken beforehand.
// "GetScriptParam": the whole call as the game makes it (thread slot,
// context slot, clearing and filling the arguments, evaluation).

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/system/engine_heap.h"
#include "game/ai/script_param/script_param_args.h"
#include "game/ai/script_param/script_param_system.h"
#include "game/ai/script_params.h"
#include "tools/paramc/param_compiler.h"

namespace {

constexpr int32_t kParam = 1200;
constexpr char kExpression[] =
    "arg(1) > 100 ? max(arg(1) * 3 / 2, leadership(0) * 10) + castle_troops(2) / 100"
    " : min(arg(1) + 50, 200) - round(arg(2) / 4)";

// The process-wide system with the one parameter, on a heap of its own.
ScriptParamSystem* Setup() {
  static ScriptParamSystem* system = [] {
    constexpr uint64_t kBytes = 8u << 20;
    static engine::EngineHeapPool heap;
    heap.Init(std::aligned_alloc(16, kBytes), kBytes, 4, 4, 16);
    ScriptParamSystem* s = GetScriptParamSystem();
    if (!s->Init(kScriptParamCount, kScriptParamNodeCount, &heap)) std::abort();
    // The world's script-parameter calls reach the system through its
    // evaluator, as in the game.
    InstallScriptParamEvaluator();
    paramc::Tokens tokens;
    std::string error;
    if (!paramc::CompileExpression(kExpression, &tokens, &error) || tokens.size() != 33) std::abort();
    s->BuildExpression(s->GetEntry(kParam), tokens.data(), static_cast<int32_t>(tokens.size()));
    return s;
  }();
  return system;
}

void Evaluator(benchmark::State& state) {
  const ScriptParamSystem* system = Setup();
  const int32_t thread = ScriptParamSystem::GetThreadSlot();
  int32_t i = 0;
  for (auto _ : state) {
    const int32_t context = ScriptParamSystem::TakeContextSlot(thread);
    ScriptParamArg* args = GetScriptParamArgs(thread, context);
    args[1].value = i & 255;
    args[2].value = i;
    benchmark::DoNotOptimize(system->Evaluate(kParam, thread, context));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Evaluator);

void GetScriptParamCall(benchmark::State& state) {
  Setup();
  int32_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetScriptParam3(kParam, 0, i & 255, i));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GetScriptParamCall)->Name("GetScriptParam");

}  // namespace

BENCHMARK_MAIN();
