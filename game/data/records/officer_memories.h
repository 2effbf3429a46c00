#pragma once
// The memories officers keep of one another (the kind-17 records, reused
// in turn): a lord remembers the pacts, submissions and breaches between
// clans, relatives what befell their kin. And the order of officers by
// their court titles.

#include <cstdint>

#include "game/data/records/game_date.h"

class bushou;
class kind17;
using officer_memory = kind17;

// The months a memory of the kind lasts (its kind-18 row); -1 open-ended.
int32_t GetMemoryKindMonths(int32_t kind);
// When a memory from start ends: days on (30-day months) when days is not
// negative, else the kind's months on (hour 0); open-ended: the empty date.
GameDate GetMemoryEnd(const GameDate& start, int32_t days, int32_t kind);
// The record filled: owner, the other officer, the third (by index), the
// kind and the two dates.
void InitOfficerMemory(officer_memory* memory, bushou* owner, bushou* other, bushou* third, int32_t kind,
                       const GameDate& start, const GameDate& end);
// Officer a remembers b (and c): two clans' officers, or kind 12 within
// one clan. An existing record renews the memory instead (and goes when
// its two clans are one or gone). Memories of kinds 0-2 are shared as
// kind 3 by the lords of clans that stand by either clan.
void RecordOfficerMemory(bushou* a, bushou* b, bushou* c, int32_t kind, const GameDate& start, int32_t days,
                         officer_memory* existing);
void RecordOfficerMemoryToday(bushou* a, bushou* b, bushou* c, int32_t kind);
// x's court title ranks higher than y's (no title: below all).
bool CompareByCourtTitle(const bushou* x, const bushou* y);
