#pragma once
// Whether a corps may command an army, how many more armies a corps may
// form, and whether an officer sides with an army.

#include <cstdint>
#include <vector>

class bushou;
class castle;
class daimyou;
class gundan;
class tribe;
class unit;

// The corps may command the unit; else the reason: 1 not the command
// clan's corps, 2 not its own army, 3 it takes no orders, 4 a support
// army, 6 unit or corps not valid. ignoreOwnership skips 1, 2 and 4.
bool CheckCommandable(const unit* army, const gundan* corps, int32_t* reason, bool ignoreOwnership);
// CheckCommandable for the corps the player leads.
bool IsCommandableByPlayer(const unit* army);
// Picked by an army planning screen in its selection mode, or
// commandable by the player.
bool IsSelectableByPlayer(const unit* army);
bool AnyUnitCommandableByPlayer(const std::vector<unit*>& armies);
bool AllUnitsCommandableByPlayer(const std::vector<unit*>& armies);

// The armies the world may still take for the corps: of the 700 slots,
// the player's clan holds at most 200 and the other clans at most 500; 0
// at the least.
int32_t GetFormableUnits(const gundan* corps);

// The officer may be moved from his castle to the target (or anywhere,
// with no valid target): not marching, his castle not besieged, the
// target another castle of the same corps, not the clan's lord nor a corps
// leader, no castle lord while the player's clan is organised below level
// 2, holding a fief or serving at his lord's castle, and his rank allowing
// fiefs.
bool CanRelocateTo(const bushou* officer, const castle* target);
// The AI's test of an officer on his castle's staff going to a castle.
bool CanMoveToCastle(const bushou* officer, const castle* target);
// The castle is not another corps' and not besieged.
bool IsOpenFor(const castle* target, const gundan* corps);
// A clan's organisation level: 2 with policy effect 69, 1 with effect 68,
// else 0.
int32_t OrganisationLevel(const daimyou* clan);

// The tribe does not count the clan among its three partner clans.
bool IsNotPartnerOf(const tribe* group, const daimyou* clan);
// CheckDispatch with every test; false at once for an invalid corps.
// (CheckDispatch itself: strategy_rules.h.)
bool CanDispatch(const tribe* group, const gundan* corps, int32_t* reason);

// The officer stands by the unit (officer fates after a defeat).
bool SidesWithUnit(const bushou* officer, const unit* army);
