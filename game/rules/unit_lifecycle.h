#pragma once
// The life of an army unit on the strategy map: its creation from a
// castle's troops and food, its daily supply, the departure draw and the
// return to its station, and its removal.

#include <cstdint>

#include "game/base/object_ref.h"
#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
class gundan;
class kind34;
class province;
class tribe;
class unit;

// What the army-planning screens fill for a new army.
struct ArmyComposition {
  int32_t troops = 0;
  int32_t own_food = 0;
  int32_t lord_food = 0;
  vlib::ptr_list<bushou*> officers;
};

// The road the unit starts on: its link, the two ends and the fraction of
// the road covered from `start`.
struct RouteBlock {
  kind34* road = nullptr;
  province* start = nullptr;
  province* end = nullptr;
  float fraction = 0;
  bool IsComplete() const;
};

// Creates an army of the corps at the origin (a castle, kind 2, or a
// kind-15 object) bound for the target; the composition is emptied and
// both references cleared before return. Null with no free slot, an
// invalid origin or a unit left inactive (its slot then given back).
unit* CreateArmyUnit(gundan* corps, ObjectRef& origin, ArmyComposition* composition, ObjectRef& target,
                     const vlib::ref_list* extra, const vlib::ptr_list<province*>* references, gundan* leader);
// Fills a freshly allocated unit.
void InitArmyUnit(unit* army, const ObjectRef& origin, const ArmyComposition& composition, gundan* owner,
                  province* originProvince, const int32_t direction[2], const RouteBlock* route);
// How many of the castle's own districts with condition 6 are held by an
// officer of the list.
int32_t CountMarchingFiefHolders(const castle* target, const vlib::ptr_list<bushou*>& officers);
// Feeds one unit (the daily hour-0 pass over the unit list).
void DailySupply(unit* army);

// The departure draw: troops and food taken from the station castle and
// the officers' fief soldiers drafted.
void DrawFromStation(unit* army);
// The return: troops (when giving back), food and drafted districts.
void ReturnToStation(unit* army, bool giveBack);
// The unit's food given back to its station castle.
void ReturnFood(unit* army);
// Soldiers sent back over the districts the unit drafted from.
void ReturnSoldiersHome(unit* army, province* from, int32_t soldiers);
// Soldiers of a unit raised at a tribe go back to it: they count as
// returning until the day they could arrive from the district.
void ReceiveReturningSoldiers(tribe* group, const province* from, int32_t soldiers, const daimyou* clan);
// Every district drafted by the unit released (condition 6 and its counter
// too when forced or the unit left before this hour).
void ReleaseDraftedDistricts(unit* army, bool force);
// Removes the unit from the map for a reason 0-8; mode 1 keeps its
// officers where they stand.
void DissolveUnit(unit* army, int32_t reason, int32_t mode);
// The main UI's unit panel drops a valid unit.
void RemoveUnitFromMapPanel(unit* army);
// Every unit of the clan (by its leader override) standing at a tribe is
// dissolved with reason 4.
void DissolveClanUnitsAtTribes(const daimyou* clan);
// The officer joins / leaves the unit's officer list; the tick cache is
// reset.
void AddUnitOfficer(unit* army, bushou* officer);
void RemoveUnitOfficer(unit* army, bushou* officer);
