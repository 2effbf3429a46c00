#pragma once
// Script parameters for tests: an engine pool over a region of its own
// for a parameter system of the test's own, expressions set from tokens
// as a record would set them, and evaluation with arguments.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/system/engine_heap.h"
#include "game/ai/script_param/script_param_args.h"
#include "game/ai/script_param/script_param_system.h"

namespace sp_test {

// The tokens of an operator and of a built-in function.
constexpr int32_t Op(int32_t k) { return kScriptParamOperatorBit + k; }
constexpr int32_t Bi(int32_t k) { return kScriptParamBuiltinBit + k; }

// An engine pool over a region of its own.
class Heap {
 public:
  explicit Heap(uint64_t bytes) : region_(new char[bytes + 16]) {
    char* base = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(region_.get()) + 15) & ~uintptr_t{15});
    pool_.Init(base, bytes, 4, 4, 16);
  }
  engine::EngineHeapPool& pool() { return pool_; }

 private:
  std::unique_ptr<char[]> region_;
  engine::EngineHeapPool pool_;
};

// Replaces the expression of a parameter by tokens, as a record would.
inline void SetTokens(ScriptParamSystem& system, int32_t index, const std::vector<int32_t>& tokens) {
  ScriptParamExpr* entry = system.GetEntry(index);
  ASSERT_NE(entry, nullptr);
  system.ReleaseChain(entry);
  system.BuildExpression(entry, tokens.data(), static_cast<int32_t>(tokens.size()));
}

// Evaluates with integer arguments in slots 0, 1 ... on the calling thread.
inline int32_t EvaluateWith(const ScriptParamSystem& system, int32_t index, std::initializer_list<int32_t> values = {}) {
  const int32_t thread = ScriptParamSystem::GetThreadSlot();
  const int32_t context = ScriptParamSystem::TakeContextSlot(thread);
  ScriptParamArg* args = ClearScriptParamArgs(thread, context);
  if (args == nullptr) return INT32_MAX;
  int32_t k = 0;
  for (int32_t v : values) args[k++].value = v;
  return system.Evaluate(index, thread, context);
}

}  // namespace sp_test
