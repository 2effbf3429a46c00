#pragma once
// Queries of army units that the script-parameter built-ins read: their
// route entries and their world-object queries. The rules behind them are
// not built yet: each answers its "none" value until they are.

#include <cstdint>

#include "game/data/records/unit.h"

class bushou;
class daimyou;

// World-object queries 9 (a relation test on the unit's leader) and 11 (on
// its clan).
int32_t QueryUnitRelation(const unit& army, int32_t query);
// The flag byte of the unit's current route entry.
int32_t GetCurrentEntryFlag(const unit& army);
// The unit's current route entry (its current order), whose flag
// GetCurrentEntryFlag reads.
const RoutePlan::Step* GetCurrentEntryData(const unit& army);
// True when a route entry up to the current one has the flag.
bool UnitRouteHasFlag(const unit& army, int32_t flag);
// Context query 7 of a unit for the script-parameter evaluation of slot
// number: the route-entry flag of the object it gives (-1 without one),
// and the officer it gives (null without one).
int32_t GetUnitContextRouteFlag(const unit& army, int32_t slotNumber);
bushou* GetUnitContextOfficer(const unit& army, int32_t slotNumber);
// The active unit is on a mission for the clan and the mission's target
// test holds (false until the mission rules are built).
bool ServesClan(const unit* army, const daimyou* clan);
