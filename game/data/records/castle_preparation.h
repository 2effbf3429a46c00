#pragma once
// A corps' target castle, which its castles prepare against (preparation
// flag bit 5 of each castle), dropped when diplomacy no longer allows it
// or when the preparation ends; the player hears why.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class castle;
class gundan;

// Kind 0 only: the castle's preparation flag cleared (its districts' work
// restarted once no preparation flag is left); unless keep is set, the
// castle's corps loses its target when none of its castles prepares any
// more (log record 237 unless silent).
void EndPreparation(castle* target, int32_t kind, int32_t keep, int32_t silent);
// Every corps of the list (null: of the world) targeting the castle ends
// the preparation of its castles and drops the target; the player's corps
// hears the reason (238-242, 305) unless silent.
void ReleaseCorpsTarget(castle* target, const vlib::ptr_list<gundan*>* list, int32_t keep, int32_t reason,
                        int32_t silent);
// The corps' target castle: the first of its target list while its target
// flag is set; null when none.
castle* GetCorpsTarget(const gundan* corps);
