#pragma once
// The argument area of script-parameter evaluations: 10 thread slots, each
// with 5 context slots of 8 arguments. An argument is a typed reference and
// an integer.
//
// Every evaluation follows the same steps: take the calling thread's slot,
// take a free context slot of it, clear the eight arguments, fill the ones
// the parameter reads, evaluate (which frees the context slot again).
// Callers that mix arguments of their own do these steps inline:
//
//   const int32_t t = ScriptParamSystem::GetThreadSlot();
//   const int32_t c = ScriptParamSystem::TakeContextSlot(t);
//   if (c >= 0) {
//     ScriptParamArg* args = ClearScriptParamArgs(t, c);
//     args[0].ref.SetCastle(target);
//     args[1].value = troops;
//     result = GetScriptParamSystem()->Evaluate(412, t, c);
//   }

#include <cstdint>

#include "game/ai/script_param/script_param_system.h"
#include "game/base/object_ref.h"
#include "game/data/database/script_params.h"

// (ScriptParamArg, one argument: game/data/database/script_params.h.)

// The eight arguments of a slot pair; null outside the ranges.
ScriptParamArg* GetScriptParamArgs(int32_t thread, int32_t context);
// Empties the eight arguments (empty reference, 0) and returns them; null
// outside the ranges.
ScriptParamArg* ClearScriptParamArgs(int32_t thread, int32_t context);

// Hands the evaluator over these slots down to the world's script
// parameters (start-up).
void InstallScriptParamEvaluator();
