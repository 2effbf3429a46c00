#pragma once
// A script-parameter evaluator of a test's own, put in place for the
// test's life and the previous one put back after it.

#include <map>

#include "game/data/database/script_params.h"

class ScopedEvaluator {
 public:
  explicit ScopedEvaluator(ScriptParamEvaluator* evaluator) : previous_(GetScriptParamEvaluator()) {
    SetScriptParamEvaluator(evaluator);
  }
  ~ScopedEvaluator() { SetScriptParamEvaluator(previous_); }
  ScopedEvaluator(const ScopedEvaluator&) = delete;
  ScopedEvaluator& operator=(const ScopedEvaluator&) = delete;

 private:
  ScriptParamEvaluator* previous_;
};

// Parameters by number, each a fixed value whatever its arguments; any
// other answers 0.
class FixedParams : public ScriptParamEvaluator {
 public:
  int32_t Evaluate(int32_t n, const ScriptParamArg (&)[kScriptParamArgCount]) override {
    auto found = values.find(n);
    return found != values.end() ? found->second : 0;
  }
  std::map<int32_t, int32_t> values;
};
