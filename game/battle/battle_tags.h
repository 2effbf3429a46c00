#pragma once
// What the object tags of the compiled messages show of a field-battle
// unit held by a pointer slot.

#include <cstdint>

class BattleUnit;

// Prints into out (64 units) and answers the selector's value; 0,
// printing nothing, for a null unit or an unknown selector.
int32_t GetBattleUnitTag(const BattleUnit* unit, uint8_t selector, int32_t altColour, char16_t* out);
