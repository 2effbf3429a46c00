#pragma once
// The strategy rules' start-up step (their function-local static).

void StrategyRulesStartUp();

#include <cstdint>
#include <vector>

class castle;
class daimyou;
class province;
class tribe;
class unit;

// ---- Rules the event statements call ----
// A unit's state (5: back to its base).
void SetUnitState(unit* target, int32_t state);
// A unit's current order dropped.
void ResetUnitOrder(unit* target);
// A unit moved to a district.
void MoveUnitToProvince(unit* target, province* district);
// A tribe's relation with a clan moved one step (direction 1 down, 0 up).
void ShiftTribeRelation(tribe* target, daimyou* clan, int32_t direction, int32_t step, int32_t flag);
// The tribe of the district joins the clan.
void TribeJoinClan(province* district, int32_t tribeIndex, daimyou* clan);
// The district's values and display refreshed after its castle changed.
void RefreshProvince(province* district);
// The story-group checks of the events' preparation for play.
void CheckStoryGroup0();
void CheckStoryGroup1();
// The unit's group condition of a selector (1, 15, 53: the unit's group
// stands together, on ground its clan holds, ...).
class unit;
bool UnitGroupTest(const unit* army, int32_t selector);
// (The armies registered by trait effect: TraitEffectCache::GetList,
// trait_effects.h.)
