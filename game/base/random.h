#pragma once
// The game's random numbers: one global state for the ordinary stream, and
// stateless draws derived from caller keys, so that the same question asked
// again on the same game day (or after reloading a save) gets the same
// answer. The global state has no lock: it serves the thread that runs the
// game logic. The stateless draws are safe from any thread.
//
// Every draw lies in 0 .. range - 1; a range below 2 gives 0.

#include <cstdint>

// One step of the generator on a 32-bit state.
uint32_t RandomStep(uint32_t x);

// Advances the global state (not for a range below 2).
int32_t Random(int32_t range);
// Always advances the global state; true when the draw mod 100 < percent.
bool RandomPercent(int32_t percent);
// Advances the global state; its low 31 bits.
int32_t RandomNext();
uint32_t GetRandomSeed();
void SetRandomSeed(uint32_t value);

// From one step of the seed; the global state is untouched.
int32_t RandomFromSeed(int32_t range, uint32_t seed);
// From the sum of the keys plus, while a game is loaded, the game's random
// base and the day counter (or, during a field battle, the battle's counter)
// divided by the divisor (below 1 counts as 1). The global state is
// untouched.
int32_t RandomFromKeys(int32_t range, int32_t divisor, int32_t key1, int32_t key2, int32_t key3,
                       int32_t key4);
// From the key plus, while a game is loaded, the global state and the
// ten-day counter. The global state is read, not advanced.
int32_t RandomFromKeyAndSeed(int32_t range, int32_t key);
// From the seed mixed, while a game is loaded, with the game's random base,
// stepped (seed & 15) + 1 times: the same seed in the same game gives the
// same number. The global state is untouched.
int32_t RandomSeeded(int32_t range, int32_t seed);

// The counters keyed draws add to their keys live higher up: the game's
// day in the world's play data, the battle counter in the field battle.
// Their owners hand them down once at start-up; without them draws use the
// keys alone (as without a loaded game or a running battle).
struct RandomGameDay {
  uint32_t randomBase = 0;
  int32_t dayCount = 0;
  int32_t tenDayCount = 0;
};
// True with the day of the loaded game; false without one.
using RandomGameDaySource = bool (*)(RandomGameDay* day);
// True with the counter while a field battle runs; false otherwise.
using RandomBattleCounterSource = bool (*)(uint32_t* counter);
void SetRandomGameDaySource(RandomGameDaySource source);
void SetRandomBattleCounterSource(RandomBattleCounterSource source);
