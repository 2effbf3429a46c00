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
class province;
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

// ---- Visitors over a set of units ----
// The active units whose command clan is at war with the clan.
void CollectHostileUnits(const daimyou* clan, const std::vector<unit*>& units, std::vector<unit*>& out);
// The active units whose command clan is the clan.
void CollectClanUnits(const daimyou* clan, const std::vector<unit*>& units, std::vector<unit*>& out);

// ---- Small unit and group rules ----
namespace UnitGroup {
// Other joins the unit's followers when it is active, not the unit itself
// and not yet one of them.
void AddFollower(unit* army, unit* other);
}  // namespace UnitGroup
// The player, as his clan's lord, has an army of his clan's first corps
// (based at one of its castles) standing in a district whose home castle
// is the castle or one of its neighbours.
bool IsPlayerArmyNearCastle(const castle* target);
// Every active unit of the clan (by its commanding corps, else by its
// station castle's corps) standing in the area leaves the map with reason
// 4; a district with a castle in it stands for all that castle's
// districts. True when any did.
bool DissolveClanUnitsInArea(const std::vector<province*>& area, const daimyou* clan);
