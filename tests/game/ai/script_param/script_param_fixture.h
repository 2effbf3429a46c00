#pragma once
// A script-parameter system of its own for each test, over a heap of its
// own, with helpers to set expressions from tokens and evaluate them with
// arguments.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/system/engine_heap.h"
#include "game/ai/script_param/script_param_args.h"
#include "game/ai/script_param/script_param_system.h"

namespace sp_test {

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

class ScriptParamTest : public ::testing::Test {
 protected:
  static constexpr int32_t kNodes = 4096;

  void SetUp() override {
    testing_script_params::ResetSlots();
    ASSERT_TRUE(system_.Init(kScriptParamCount, kNodes, &heap_.pool()));
  }
  void TearDown() override { testing_script_params::ResetSlots(); }

  void Set(int32_t index, const std::vector<int32_t>& tokens) { SetTokens(system_, index, tokens); }
  // The value of an expression set into parameter 0.
  int32_t Value(const std::vector<int32_t>& tokens, std::initializer_list<int32_t> values = {}) {
    Set(0, tokens);
    return EvaluateWith(system_, 0, values);
  }
  int32_t Eval(int32_t index, std::initializer_list<int32_t> values = {}) {
    return EvaluateWith(system_, index, values);
  }

  Heap heap_{8u << 20};
  ScriptParamSystem system_;
};

}  // namespace sp_test
