#pragma once
// Visual effects at a castle on the strategy map, with their sounds.

#include <cstdint>

class castle;

// The effect at the castle's map object at the scale, its sound (-1 none)
// played there; nothing while the map shows no effects or the object has
// no position.
void PlayEffect(castle* target, int32_t effect, int32_t sound, float scale);
// The effect (none for 262) and sound (-1 none) at the map point of the
// castle's district slot 0-9, sized for the camera's zoom level; only for
// an owned castle seen at zoom levels 0-3.
void PlaySlotEffect(castle* target, int32_t slot, int32_t effect, int32_t sound);
