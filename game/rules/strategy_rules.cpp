#include "game/rules/strategy_rules.h"

#include "platform/core/not_built_yet.h"

void StrategyRulesStartUp() { NOT_BUILT_YET("rules/StrategyRulesStartUp"); }
