#include "game/ai/bt/name_hash.h"

uint32_t NameHash(const char* name) { return name != nullptr ? NameHashOf(name) : 0; }
