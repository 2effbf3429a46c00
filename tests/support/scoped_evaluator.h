#pragma once
// A script-parameter evaluator of a test's own, put in place for the
// test's life and the previous one put back after it.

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
