#pragma once
// Which officer holds which treasure: the world's list of treasures in
// play follows their state, an officer's list keeps his best treasure
// first, and a treasure handed over leaves its former holder.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class kahou;

// The treasure's state 0 free, 1 held, 2 out of the world, 3 in the world
// otherwise: one taken out of the world leaves the world's list and its
// holder; one brought back joins the list (and no officer's list).
void SetTreasureState(kahou* treasure, int32_t state);
// The treasures leave their holders (state 0 unless out of the world);
// each former holder's list is put in order again.
void ReleaseTreasures(const vlib::ptr_list<kahou*>& treasures);
// The officer holds the treasure (taken from its holder and from
// previousHolder); with rememberPrevious its previous holder is noted.
void GiveTreasure(bushou* officer, kahou* treasure, bushou* previousHolder, int32_t rememberPrevious);
// Grade descending, then order key ascending, the best treasure first.
void SortTreasures(bushou* officer);
// The highest grade, then the lowest kind (8 for a kind not known), then
// the lowest order key, then the lowest index; null without treasures.
kahou* GetBestTreasure(const bushou* officer);
