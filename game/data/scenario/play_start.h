#pragma once
// Parts of the start of play that stand on their own: the game's random
// seed, the clans' turn order, the start-date values with the two era
// flags, the kind-17 agreements carried into play and the districts'
// soldier values.

#include <cstdint>

#include "game/data/records/game_date.h"

class province;

// The seed: the clock's milliseconds, or 0 with the fixed-seed flag (bit
// 14 of the current options' flag word). Its low 16 bits become the play
// data's random base; the whole value seeds the global generator.
uint32_t SeedPlayStart();
// Empties the play data's clan list, appends every clan of the world's
// clan list and orders them by RandomFromKeys(65536, 1, clan index, 0, 0,
// 0), lower key first, ties by lower clan index.
void OrderClanTurns();
// Value B: the days from date 2 to the current date plus script parameter
// 2237, 2238 or 2239 (by option 15). Era flag 1 (field 13, first byte): the
// current date is on or after 1 September 1543; era flag 2 (second byte)
// is set from 1 August 1549 and otherwise left as it was.
void SetStartDateValues();
// Year, then month, then day: a 31st is before the 1st of the next month.
bool IsOnOrAfter(const GameDate& date, int32_t year, int32_t month, int32_t day);

// Keeps the kind-17 agreements that have started before this month and
// have not ended, renewing those between two different valid clans; the
// others leave the list and lose their parties and value.
void ApplyKind17Records();

// A district's soldiers: (yield x 15 / 10 + rule 13 + rule 2 + castle
// bonus) x (policy sum + 100) / 100, in single precision, truncated.
int32_t ComputeSoldierValue(int32_t yield, int32_t rule13, int32_t rule2, int32_t castleBonus, int32_t policySum);
// Stores the value only when it lies in 0..50,000; true when stored.
bool StoreProvinceSoldiers(province* district, int32_t value);
// Every valid district: fief date = today, then its soldier value.
void ComputeProvinceSoldiers();
