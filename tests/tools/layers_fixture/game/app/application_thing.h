#pragma once
// The application may use the world below it.
#include "game/data/world_thing.h"
