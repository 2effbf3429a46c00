#pragma once
// A castle changing owner: every consequence of a castle passing to
// another corps (stormed, surrendered, handed over, given away, or moved
// between two corps of one clan), the castle's move with its districts,
// duties, units and officers, its units' withdrawal, and a unit entering a
// castle of another corps.

#include <cstdint>
#include <string>

class castle;
class daimyou;
class gundan;
class unit;

// internal 1: a reorganisation inside one clan (the caller has dealt with
// the corps); seatArg goes to the corps-seat relocation, clanFallArg to the
// clan's destruction, termArg to the ending of relation terms; eventRefresh
// 1 asks the event engine to re-check its lists when no clan falls.
void ChangeOwner(castle* target, gundan* newCorps, int32_t internal, int32_t seatArg, int32_t clanFallArg,
                       int32_t termArg, int32_t eventRefresh);
// The castle, its districts, duties, units and officers move to the corps;
// quiet 1 releases fiefs instead of handing them over and asks no redraw.
void TransferToCorps(castle* target, gundan* newCorps, int32_t quiet);
// The castle's units withdraw to the retreat castle (null: the castle's
// preferred one, then the clan's nearest); without one they stay.
void EvacuateUnits(castle* target, castle* retreat);
// A unit entering a castle of another corps joins that corps.
void EnterCastle(unit* army, castle* target);

// The chronicle line of a castle changing clan: its name between the
// colour codes "\033CG" and "\033CZ".
std::u16string CastleChronicleText(const castle* target);
// Stores the clan's castle count as its highest, with the date, when it is
// above the highest so far and at most 350.
void RecordHighestCastleCount(daimyou* clan, int32_t count);
