#pragma once
// Regional play: a freshly read scenario cut down to the region group that
// option 91 names.

#include <cstdint>

class castle;

// Whether the castle's region (through the old province of its district)
// is in play.
bool IsCastleInPlay(const castle* target);
// Officers of sub-ranges 1 and 9 leave the game instead of moving.
bool LeavesWithCastle(int32_t officerIndex);
// Every relation ended; clans keep their castles in play (or disappear),
// their officers move to the kept castle or leave the game; districts and
// old provinces outside the group emptied; castle lists rebuilt.
void ApplyRegionalPlay();
