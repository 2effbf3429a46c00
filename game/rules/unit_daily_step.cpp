#include "game/rules/unit_daily_step.h"

#include "platform/core/not_built_yet.h"

void UnitDailyStep(unit*) { NOT_BUILT_YET("rules/unit::DailyStep"); }
