#pragma once
// The names of districts (provinces) that officer name ids may point at.

#include <cstdint>

// The index of the castle of district p when it is a valid castle, else -1.
int32_t GetProvinceCastleIndex(int32_t province);
// The district record's display name and its reading; the empty text when
// there is none.
const char16_t* GetProvinceDisplayName(int32_t province);
const char16_t* GetProvinceNameReading(int32_t province);
