#pragma once
// A script-parameter system of its own for each test, over a heap of its
// own (tests/support/script_params.h).

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "game/ai/script_param/script_param_system.h"
#include "tests/support/script_params.h"

namespace sp_test {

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
