#pragma once
// The daily pass over the units in play.

#include <cstdint>

#include "game/data/records/unit_membership.h"

class daimyou;
class kind34;
class kind35;
class province;
class unit;

// Runs the per-unit daily step on a copy of the world's unit list, in list
// order, so that the step may add units to the list or take them off it;
// units added during the pass wait for the next one.
void DailyUnitPass();
// The same pass with another step (DailyUnitPass gives the army rules').
void RunDailyUnitPass(void (*step)(unit*));

// (The membership tests over units, unit groups and district links:
// game/data/records/unit_membership.h.)
