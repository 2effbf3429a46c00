#pragma once
// A new corps formed from a plan (the corps whose castles the plan takes
// whole are dissolved into the clan's main corps first) and a corps'
// shuffled sequence of proposal-type records.

#include <cstdint>
#include <vector>

class bushou;
class castle;
class gundan;

// What a corps-formation plan names: its leader and its castles; the new
// corps is its result.
struct CorpsFormationPlan {
  bushou* leader = nullptr;
  std::vector<castle*> castles;
  gundan* result = nullptr;
};

// The first half of the plan: null when the leader is invalid, his clan's
// lord, already leads a corps, or his clan is invalid.
gundan* CreateCorps(CorpsFormationPlan& plan);
// The corps' sequence of the valid proposal-type records 0-199 with a
// count, shuffled from the game seed, the date and the corps index; with
// reset the last-used record is forgotten first, else the sequence goes on
// after it.
void RefillRecordSequence(gundan* corps, int32_t reset);
