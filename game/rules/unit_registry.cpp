#include "game/rules/unit_registry.h"

#include "game/rules/trait_effects.h"

void UnitRegistry::Remove(unit* target) { GetTraitEffectCache().Remove(target); }
