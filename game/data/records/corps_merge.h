#pragma once
// A corps merged into another corps of its clan: its castles, officers,
// money, reserve and units go over and it is removed. The main corps is
// never the one dissolved.

#include <cstdint>

class daimyou;
class gundan;

// (MergeCorps, the merge itself: world_rules.h.)
// The other corps of the clan whose castles lie fewest old-province steps
// from the corps' castles; of several, the one not led by the player that
// comes first in the clan's corps list; null when none.
gundan* PickMergeTarget(const gundan* corps);
// The corps' place in its clan's corps list (0: the main corps); -1
// without a clan or when it is not listed.
int32_t GetOrdinal(const gundan* corps);
// Every other live corps of the clan that supports the corps supports none.
void StopSupportOf(const daimyou* clan, const gundan* corps);
