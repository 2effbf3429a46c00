#pragma once
// Small rules over sets of army units: the castles a unit knows, units
// counted on a road, a unit's stack-mates by map cell, the captives that
// refuse service, and whether a pincered unit can still escape.

#include <cstdint>
#include <vector>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
class kind34;
class unit;

// A valid castle joins the unit's castle list while it holds at most 9 and
// does not hold it yet.
void AddKnownCastle(unit* army, castle* target);
// Counts the active units of the list moving on the road (not standing in
// a district) whose road starts at it; never past the limit.
void CountUnitsOnRoad(const std::vector<unit*>& units, const kind34* road, int32_t& counter, int32_t limit);
// Every other active unit at the unit's map cell of the unit's clan.
void CollectStackMates(const unit* army, const std::vector<unit*>& units, std::vector<unit*>& out);
// The captives who would not serve the side's clan, and those who are
// special (flag bit 21, or under 16 while option 5 is not 2).
void SplitCaptives(const std::vector<bushou*>& captives, const daimyou* clan, int32_t mode,
                   std::vector<bushou*>& refusing, std::vector<bushou*>& special);
// A pincered unit of the clan standing in a district can go back along its
// road, or on to another district its clan may not claim.
bool CanEscape(const unit* army, const daimyou* clan);
