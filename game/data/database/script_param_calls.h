#pragma once
// Typed calls of script parameters for the world rules: each wrapper takes
// the parameter number first, starts from eight cleared argument slots,
// fills the slots its shape names (a null object leaves its reference
// empty) and evaluates. The setters fill slots of a slot pair the caller
// took, without evaluating.

#include <cstdint>

class bushou;
class castle;
class province;
class unit;

int32_t GetScriptParamIntFlagInt(int32_t n, int32_t a, uint8_t b, int32_t c);
int32_t GetScriptParamOfficerInt(int32_t n, bushou* officer, int32_t a);
int32_t GetScriptParamIntProvince(int32_t n, int32_t a, province* district);
int32_t GetScriptParamIntProvinceArgs(int32_t n, int32_t a, province* district, int32_t b, int32_t c,
                                      bushou* officer, int32_t e, int32_t f);
int32_t GetScriptParamCastle2(int32_t n, castle* target, int32_t a, int32_t b);
int32_t GetScriptParamCastle3(int32_t n, castle* target, int32_t a, int32_t b, int32_t c);
// Slot 0 holds the unit with its current serial.
int32_t GetScriptParamUnitInt(int32_t n, unit* target, int32_t a);

// Slot k value a; k+1 the officer; k+2 to k+5 values b, c, d, e.
void SetScriptParamOfficerArgs(int32_t thread, int32_t context, int32_t k, int32_t a, bushou* officer, int32_t b,
                               int32_t c, int32_t d, int32_t e);
// Slot k the district; k+1, k+2 values a, b; k+3 the officer; k+4, k+5
// values c, e.
void SetScriptParamProvinceArgs(int32_t thread, int32_t context, int32_t k, province* district, int32_t a, int32_t b,
                                bushou* officer, int32_t c, int32_t e);
