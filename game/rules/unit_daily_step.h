#pragma once
// The per-unit daily step of the army rules, run once a day for every
// unit in play.

class unit;

// Nothing for a unit that is not valid.
void UnitDailyStep(unit* army);
