#pragma once
// The game clock of the strategy layer: one hour per tick, 24 hours to a
// day, 30 days to a month, 12 months to a year, kept in the play-data
// record; the per-tick caches of the army units; the month-end shift of
// the player's monthly ledger.

#include <cstdint>

#include "game/data/records/rules_fields.h"

class play_data;
class unit;

// Neither paused by the player nor held by another part of the game.
bool IsClockRunning(const play_data& p);

// Moves the clock one hour. On a change of day the day, the day count and
// (on days 1, 11 and 21) the ten-day count move, a day past 30 turns the
// month (and month 13 the year), and the event engine checks its timed
// events once. True when the month is unchanged, false when it changed.
bool AdvanceGameClock(play_data& p);
// The tick's entry: AdvanceGameClock of the world's play data; false and
// nothing changed when there is none.
bool AdvanceWorldClock();
// Advances the clock one hour: 0 on a change of month, else 1; 0 without a
// play data (the clock takes that as a month change).
int32_t AdvanceClockHour();

// Every occupied unit slot: cache open, both cached values -1.
void OpenUnitTickCaches();
// Every occupied unit slot: cache closed (the values stay, unused).
void CloseUnitTickCaches();

// Every ledger row (a, b, c) becomes (0, a, b).
void ShiftMonthlyLedger(play_data& p);
// The same on the world's play data; nothing without one.
void ShiftMonthlyLedger();

// A unit value computed at most once per tick: while the unit's cache is
// open the stored value (slot 0 or 1) is answered when it is not -1, else
// computed and stored; while it is closed the value is computed and not
// stored.
template <class Compute>
int32_t UnitTickCached(unit& u, int32_t slot, Compute compute) {
  if (UnitTickCacheOpen(u) == 0) return compute();
  int32_t& cached = UnitTickCacheValue(u, slot);
  if (cached == -1) cached = compute();
  return cached;
}

namespace testing_clock {
// Replaces the timed-event check the clock calls on a change of day
// (null restores the event engine's).
void SetTimedEventCheck(void (*check)(int32_t noTick));
}  // namespace testing_clock
