#pragma once
// Whether a corps may command an army, how many more armies a corps may
// form, and whether an officer sides with an army.

#include <cstdint>
#include <vector>

class bushou;
class gundan;
class unit;

// The corps may command the unit; else the reason: 1 not the command
// clan's corps, 2 not its own army, 3 it takes no orders, 4 a support
// army, 6 unit or corps not valid. ignoreOwnership skips 1, 2 and 4.
bool CheckCommandable(const unit* army, const gundan* corps, int32_t* reason, bool ignoreOwnership);
// CheckCommandable for the corps the player leads.
bool IsCommandableByPlayer(const unit* army);
bool AnyUnitCommandableByPlayer(const std::vector<unit*>& armies);
bool AllUnitsCommandableByPlayer(const std::vector<unit*>& armies);

// The armies the world may still take for the corps: of the 700 slots,
// the player's clan holds at most 200 and the other clans at most 500; 0
// at the least.
int32_t GetFormableUnits(const gundan* corps);

// The officer stands by the unit (officer fates after a defeat).
bool SidesWithUnit(const bushou* officer, const unit* army);
