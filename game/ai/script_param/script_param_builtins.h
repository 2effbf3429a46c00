#pragma once
// The built-in functions of script-parameter expressions: 285 of them,
// numbered 0-284 (token 0x20000000 + number). Each takes one operand, the
// index of the argument it reads, resolves the argument by its family
// (integer, reference, unit, castle, officer, battle unit ...) and answers
// a number about it. An argument that does not resolve to the family's
// kind answers the fallback 1; so the rows that answer 0 for a resolved
// argument tell an expression whether the argument is of that kind.

#include <cstdint>

// The slot pair of an evaluation.
struct ScriptParamSlots {
  int32_t thread;
  int32_t context;
  // The number that objects' context queries receive to reach the other
  // arguments of the same evaluation.
  int32_t Number() const { return thread * 5 + context; }
};

// Built-in number (0-284) on argument argIndex (0-7) of the slot pair. An
// index outside 0-7 reads an empty argument; a number outside 0-284 gives 0.
float EvaluateScriptParamBuiltin(int32_t number, int32_t argIndex, ScriptParamSlots slots);

// The families of the built-ins.
enum class ScriptParamFamily : uint8_t {
  Integer,     // the argument's integer part
  Reference,   // the reference itself
  UnitAny,     // a kind-3 reference with an object, stale or not
  Unit,        // a kind-3 reference whose unit is live
  World,       // no argument: a value of the world database
  Castle,      // the castle of whatever the reference names
  Corps,       // the corps of whatever the reference names
  Officer,     // a kind-1 reference, or a live battle unit's first officer in battle
  BattleUnit,  // a kind-7 reference
  BattlePoint, // a kind-8 reference
  Kind12,      // a kind-12 reference whose object has an officer
  Tribe,       // a kind-15 reference
};

// The family of a built-in number (Integer for numbers outside 0-284).
ScriptParamFamily GetScriptParamBuiltinFamily(int32_t number);
