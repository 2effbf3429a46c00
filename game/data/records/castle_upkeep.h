#pragma once
// The values castles keep for other rules, rebuilt after a load or a
// change: troops, the two script-parameter values, the lord installed
// anew and the facility slots trimmed to what the castle may keep; the
// sums of its districts' rule values; one facility type swapped for
// another over a clan; and the clans' settlement counters when a district
// changes hands.

#include <cstdint>

class castle;
class daimyou;
class province;

// For every live castle 0-349 in index order: troops, the parameter-18
// and parameter-958 values, the lord installed again and the slots
// trimmed.
void RefreshAllCastles();
// Open sites (state 1) from slot 9 down become no slot while more slots
// are used than the castle's facility score allows.
void TrimFacilitySlots(castle* target);
// The sum of rule value k over the castle's valid districts; 0 for an
// invalid castle.
int32_t SumProvinceRuleValue(const castle* target, int32_t kind);
// Facility 38 becomes 37 (direction 0) or 37 becomes 38 (other) in every
// castle and construction work of the clan.
void SwapFacilityType(daimyou* clan, int32_t direction);
// The counted settlement kinds of the district's developed slots move from
// the old clan's counters to the new clan's, once per district.
void ChangeClanSettlements(daimyou* from, daimyou* to, province* district);
// A counter of a counted settlement kind one lower (below 2: 0).
void UncountSettlementKind(daimyou* clan, int32_t kind);
