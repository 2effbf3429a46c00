#pragma once
// The roles of a tribe's stored values: its strength (the soldiers it can
// send; an army raised there draws on it), its base strength, and the
// soldiers on their way back to it with the date they arrive.

#include "game/data/records/kuni.h"

inline int32_t& TribeStrength(tribe& t) { return t.value1; }
inline int32_t TribeStrength(const tribe& t) { return t.value1; }
inline int32_t TribeBaseStrength(const tribe& t) { return t.value3; }
inline int32_t& TribeReturningSoldiers(tribe& t) { return t.value2; }
inline GameDate& TribeReturnDate(tribe& t) { return t.date; }
