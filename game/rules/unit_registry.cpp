#include "game/rules/unit_registry.h"

#include "platform/core/not_built_yet.h"

void UnitRegistry::Remove(unit*) { NOT_BUILT_YET("rules/UnitRegistry::Remove"); }
