#include "game/screens/battle_hud.h"

#include "platform/core/not_built_yet.h"

void BattleHudStatic::Reset() { NOT_BUILT_YET("screens/BattleHudStatic::Reset"); }
