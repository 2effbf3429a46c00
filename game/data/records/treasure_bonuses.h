#pragma once
// What treasures add to their holders' abilities: per treasure and ability
// parameter 67 over the treasure's rank and the value its kind gives the
// ability (none for some kinds), the best treasure counting per ability.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class kahou;

// The treasure alone when it is valid, else every treasure of the officer:
// the largest bonus for ability 0-3 (16 bits); 0 above ability 3 and
// without treasures.
int32_t GetAbilityBonus(const kahou* treasure, const bushou* officer, int32_t ability);
// The same over any list of treasures.
int32_t GetAbilityBonus(const vlib::ptr_list<kahou*>& treasures, int32_t ability);
// The officer's four stored bonuses: per ability the best of his
// treasures, each counted with its tie to him (in its officer list or not).
void CalcTreasureBonuses(const bushou* officer, int16_t (&out)[4]);
