#pragma once
// The argument setters of a slot pair the caller took from the
// script-parameter system. (The evaluating forms every layer calls:
// game/data/database/script_params.h.)

#include <cstdint>

#include "game/data/database/script_params.h"

class bushou;
class province;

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
void SetScriptParamIntArgs6(int32_t thread, int32_t context, int32_t k, int32_t a, int32_t b, int32_t c,
                            int32_t d, int32_t e, int32_t f);
void SetScriptParamRefInt(int32_t thread, int32_t context, int32_t k, void* object, int32_t a);
void SetScriptParamRefInt2(int32_t thread, int32_t context, int32_t k, void* object, int32_t a, int32_t b);
void SetScriptParamRefInt4(int32_t thread, int32_t context, int32_t k, void* object, int32_t a, int32_t b,
                           int32_t c, int32_t d);
// Slot k value a; k+1 the officer; k+2 to k+5 values b, c, d, e.
void SetScriptParamOfficerArgs(int32_t thread, int32_t context, int32_t k, int32_t a, bushou* officer, int32_t b,
                               int32_t c, int32_t d, int32_t e);
// Slot k the district; k+1, k+2 values a, b; k+3 the officer; k+4, k+5
// values c, e.
void SetScriptParamProvinceArgs(int32_t thread, int32_t context, int32_t k, province* district, int32_t a, int32_t b,
                                bushou* officer, int32_t c, int32_t e);
