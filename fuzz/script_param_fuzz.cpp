// Feeds arbitrary bytes to the parameter-file loader as one file, then
// evaluates the parameters it took, with integer arguments from the input.

#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_heap.h"
#include "game/ai/script_param/script_param_args.h"
#include "game/ai/script_param/script_param_system.h"

namespace {

// Parameters evaluated per input, so that each input runs quickly.
constexpr int32_t kEvaluations = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScriptParamSystem* system = [] {
    auto* s = new ScriptParamSystem;
    s->Init(kScriptParamCount, kScriptParamNodeCount, fuzz::Heap());
    return s;
  }();
  // Start every input from an empty table.
  for (int32_t i = 0; i < system->GetCount(); ++i) system->ReleaseChain(system->GetEntry(i));
  if (system->GetPool().UsedCount() != 0) __builtin_trap();

  // A copy of exactly the input's size, so a read past it is caught.
  std::vector<uint8_t> block(data, data + size);
  system->ParseScriptParamFile(block.empty() ? nullptr : block.data(), block.size());

  int32_t values[kScriptParamArgCount] = {};
  std::memcpy(values, data, size < sizeof values ? size : sizeof values);
  int32_t evaluated = 0;
  volatile int64_t sink = 0;
  for (int32_t i = 0; i < system->GetCount() && evaluated < kEvaluations; ++i) {
    if (!system->GetEntry(i)->HasExpression()) continue;
    ++evaluated;
    const int32_t thread = ScriptParamSystem::GetThreadSlot();
    const int32_t context = ScriptParamSystem::TakeContextSlot(thread);
    ScriptParamArg* args = ClearScriptParamArgs(thread, context);
    if (args == nullptr) __builtin_trap();  // a context slot was not freed
    for (int32_t k = 0; k < kScriptParamArgCount; ++k) args[k].value = values[k];
    sink = sink + system->Evaluate(i, thread, context);
  }
  return 0;
}
