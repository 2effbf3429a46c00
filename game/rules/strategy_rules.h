#pragma once
// The strategy rules' start-up step (their function-local static).

void StrategyRulesStartUp();

#include <cstdint>
#include <vector>

class castle;
class daimyou;
class gundan;
class province;
class tribe;
class unit;
struct OperationForce;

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
// The object sets refreshed after relations between clans changed.
void RefreshObjectSetsAfterDiplomacy();
// The siege estimate of an operation's forces against a castle.
void EstimateSiege(const castle* target, const std::vector<OperationForce>& forces, int32_t a, int32_t b, int32_t c,
                   int32_t plan_form, int32_t (&values)[5]);
// A unit's days along its own route to a province; whether it already
// stands in contact with a castle.
int32_t UnitDaysAlongRoute(const unit* army, const province* target);
bool IsUnitInContactWith(const unit* army, const castle* target);
// The story-group checks of the events' preparation for play.
void CheckStoryGroup0();
void CheckStoryGroup1();
// Whether the army is caught between enemies.
bool IsPincered(const unit* army);
// (The armies registered by trait effect: TraitEffectCache::GetList,
// trait_effects.h.)
// Whether the tribe may send the corps an army (fullCheck: every test, as
// the dispatch command asks); the reason code into reason when it may not.
bool CheckDispatch(const tribe* group, const gundan* corps, int32_t* reason, int32_t fullCheck);
// How the tribe stands towards the corps: 0 not applicable, 1 possible, 2,
// 3 a unit already heads for the tribe, 5 a friendship of 100 or more.
int32_t GetCorpsRuleState(const gundan* corps, const tribe* group);

// Key 0-2 of the district development order: whether the district passes
// the development test (1), its counted slot surplus, its slot count.
int32_t DevelopmentSortKey(const province* district, int32_t key);
