#pragma once
// Script parameters: the game's tuning formulas, evaluated by number (0 to
// 3388) with up to eight arguments. Each answer is the formula's value
// truncated toward zero; a parameter without a formula answers 0. Tuning
// values are read where they are used, never cached between calls.
//
// The AI's script-parameter system evaluates them: it hands its evaluator
// down once at start-up, and until then every parameter answers 0. Each
// form below starts from eight empty arguments, fills the ones its shape
// names (a null object leaves its reference empty) and evaluates. Safe on
// any thread.

#include <cstdint>

#include "game/base/object_ref.h"

class bushou;
class castle;
class province;
class unit;

constexpr int32_t kScriptParamArgCount = 8;

// One argument: a typed reference and an integer.
struct ScriptParamArg {
  ObjectRef ref;
  int32_t value = 0;
};

class ScriptParamEvaluator {
 public:
  virtual ~ScriptParamEvaluator() = default;
  virtual int32_t Evaluate(int32_t n, const ScriptParamArg (&args)[kScriptParamArgCount]) = 0;
};
// The AI's evaluator, once at start-up (null: every parameter answers 0).
void SetScriptParamEvaluator(ScriptParamEvaluator* evaluator);
// The evaluator in place (null: none).
ScriptParamEvaluator* GetScriptParamEvaluator();

int32_t GetScriptParam(int32_t n);
// Integer arguments in slots 0, 0-1, 0-2 ...
int32_t GetScriptParam1(int32_t n, int32_t a);
int32_t GetScriptParam2(int32_t n, int32_t a, int32_t b);
int32_t GetScriptParam3(int32_t n, int32_t a, int32_t b, int32_t c);
// GetScriptParam2 with b cut to a signed 16-bit value first (70,000
// passes 4,464).
int32_t GetScriptParam2S(int32_t n, int32_t a, int32_t b);
// The same as GetScriptParam3.
int32_t GetScriptParamValue3(int32_t n, int32_t a, int32_t b, int32_t c);
// A value in slot 0 and three integers after it (GetScriptParam4).
int32_t GetScriptParamV3(int32_t n, int32_t value, int32_t a, int32_t b, int32_t c);
int32_t GetScriptParam4(int32_t n, int32_t a, int32_t b, int32_t c, int32_t d);
int32_t GetScriptParam5(int32_t n, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e);
int32_t GetScriptParam6(int32_t n, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f);
// The first count integers (at most eight; more are left out) in slots 0
// upward.
int32_t GetScriptParamN(int32_t n, const int32_t* values, int32_t count);
// Slot 0: the object; then integers from slot 1.
int32_t GetScriptParamRef(int32_t n, const ObjectRef& object);
int32_t GetScriptParamForObject(int32_t n, const ObjectRef& object, int32_t a);
int32_t GetScriptParamRef5(int32_t n, const ObjectRef& object, int32_t a, int32_t b, int32_t c, int32_t d,
                           int32_t e);
// Slot 0 integer, slots 1 and 2 objects, then integers from slot 3.
int32_t GetScriptParamIntRefRefInt(int32_t n, int32_t a, const ObjectRef& first, const ObjectRef& second,
                                   int32_t b);
// Slots 0 and 1 objects, slot 2 an integer.
int32_t GetScriptParamRefRefInt(int32_t n, const ObjectRef& first, const ObjectRef& second, int32_t a);
int32_t GetScriptParamIntRefRefInt2(int32_t n, int32_t a, const ObjectRef& first, const ObjectRef& second,
                                    int32_t b, int32_t c);

// The typed forms of the world rules.
int32_t GetScriptParamIntFlagInt(int32_t n, int32_t a, uint8_t b, int32_t c);
int32_t GetScriptParamOfficerInt(int32_t n, bushou* officer, int32_t a);
int32_t GetScriptParamIntProvince(int32_t n, int32_t a, province* district);
int32_t GetScriptParamIntProvinceArgs(int32_t n, int32_t a, province* district, int32_t b, int32_t c,
                                      bushou* officer, int32_t e, int32_t f);
int32_t GetScriptParamCastle2(int32_t n, castle* target, int32_t a, int32_t b);
int32_t GetScriptParamCastle3(int32_t n, castle* target, int32_t a, int32_t b, int32_t c);
// Slot 0 holds the unit with its current serial.
int32_t GetScriptParamUnitInt(int32_t n, unit* target, int32_t a);
