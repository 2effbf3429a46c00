#pragma once
// Script parameters: the game's tuning formulas, evaluated by number (0 to
// 3388) with up to eight arguments. Each answer is the formula's value
// truncated toward zero; a parameter without a formula answers 0. Tuning
// values are read where they are used, never cached between calls.
//
// Safe on any thread. The forms below fill the arguments named in their
// comment and leave the others empty; object arguments are typed
// references (game/rules/object_ref.h).

#include <cstdint>

struct ObjectRef;

int32_t GetScriptParam(int32_t n);
// Integer arguments in slots 0, 0-1, 0-2 ...
int32_t GetScriptParam1(int32_t n, int32_t a);
int32_t GetScriptParam2(int32_t n, int32_t a, int32_t b);
int32_t GetScriptParam3(int32_t n, int32_t a, int32_t b, int32_t c);
int32_t GetScriptParam4(int32_t n, int32_t a, int32_t b, int32_t c, int32_t d);
int32_t GetScriptParam5(int32_t n, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e);
int32_t GetScriptParam6(int32_t n, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f);
// Slot 0: the object; then integers from slot 1.
int32_t GetScriptParamRef(int32_t n, const ObjectRef& object);
int32_t GetScriptParamRef1(int32_t n, const ObjectRef& object, int32_t a);
int32_t GetScriptParamRef5(int32_t n, const ObjectRef& object, int32_t a, int32_t b, int32_t c, int32_t d,
                           int32_t e);
// Slot 0 integer, slots 1 and 2 objects, then integers from slot 3.
int32_t GetScriptParamIntRefRefInt(int32_t n, int32_t a, const ObjectRef& first, const ObjectRef& second,
                                   int32_t b);
int32_t GetScriptParamIntRefRefInt2(int32_t n, int32_t a, const ObjectRef& first, const ObjectRef& second,
                                    int32_t b, int32_t c);

// Setters of a slot pair taken by the caller (ScriptParamSystem): each
// clears the arguments it sets before storing; k is the first argument set,
// and arguments past slot 7 are not stored. An object argument is a field-
// battle object (a kind-7 reference) with integer part 0.
void SetScriptParamIntArg(int32_t thread, int32_t context, int32_t k, int32_t value);
void SetScriptParamIntArgs(int32_t thread, int32_t context, int32_t k, int32_t a, int32_t b);
void SetScriptParamIntArgs3(int32_t thread, int32_t context, int32_t k, int32_t a, int32_t b, int32_t c);
void SetScriptParamIntArgs4(int32_t thread, int32_t context, int32_t k, int32_t a, int32_t b, int32_t c,
                            int32_t d);
void SetScriptParamIntArgs5(int32_t thread, int32_t context, int32_t k, int32_t a, int32_t b, int32_t c,
                            int32_t d, int32_t e);
void SetScriptParamRefInt(int32_t thread, int32_t context, int32_t k, void* object, int32_t a);
void SetScriptParamRefInt2(int32_t thread, int32_t context, int32_t k, void* object, int32_t a, int32_t b);
void SetScriptParamRefInt4(int32_t thread, int32_t context, int32_t k, void* object, int32_t a, int32_t b,
                           int32_t c, int32_t d);
