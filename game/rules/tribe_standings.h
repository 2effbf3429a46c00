#pragma once
// A tribe's three clan-standing slots ranked: the clans a tribe favours,
// first to last.

#include <cstdint>

class daimyou;
class tribe;

// 0, 1 or 2: the clan's place when the slots are ranked (slots with a valid
// clan before free ones, the higher standing first, equal standings by the
// lower clan index); -1 when the clan holds no slot or either is not valid.
int32_t GetStandingRank(const tribe* group, const daimyou* clan);
// The standing of the clan's slot; 0 when it holds none or either is not
// valid.
int32_t GetStanding(const tribe* group, const daimyou* clan);
