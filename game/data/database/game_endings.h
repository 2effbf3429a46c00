#pragma once
// The end of the campaign by conquest. (The year ending, the start of an
// ending and giving up the player's officer are the world database's:
// CWorldDatabase::CheckYearEnding, StartEnding and ReleasePlayerControl.)

#include <cstdint>

class daimyou;

// 3 when one clan is left (whatever it holds), 2 when the clan holding the
// most castles (the first of the clan list among equals) stands in an
// alliance or vassal relation with every other valid clan, else 0; the
// winner in out.
int32_t FindConquestWinner(daimyou** out);
// Nothing once an ending has started; with the play data's flag bit 2
// clear the event engine's end hook runs instead; else a winner starts
// its ending, of the winner's result as type.
void CheckConquestEnding();
