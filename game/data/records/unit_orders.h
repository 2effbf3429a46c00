#pragma once
// Small operations between officers, units and castles: moving an officer
// into another corps, taking him out of his army unit, the unit-order
// tests behind siege detection, a unit's route starts and whether a castle
// can be reached for a clan pair (the AI's castle query and the armies
// around each castle it yields).

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
class gundan;
class province;
class unit;
struct ObjectRef;

// Nothing for an invalid officer or when he already serves the corps.
// Otherwise he goes to his own castle when the corps holds it, else to the
// given valid castle, else to the corps' base castle; a unit he leads goes
// with him, else he leaves his group and his duty, subtype-1 duty and
// proposal.
void TransferToCorps(bushou* officer, gundan* corps, castle* target);
// When his location names a deployed unit, the unit takes decision 5 when
// he is its only member, else he leaves the group; in every case he is
// appended to the list.
void TakeOutOfUnit(vlib::ptr_list<bushou*>& list, bushou* officer);
// Some live, deployed unit of the district has, among its orders up to the
// current one, a kind-9 order on the reference.
bool HasUnitOrderOn(const ObjectRef& ref, const province* district);
// Some live, deployed unit of the district has a current kind-9 order on
// the castle, and its clan and the castle's are at war.
bool HasUnitAttackingCastle(const castle* target, const province* district);
// 1 when the unit stands in the target district or its route ends there.
// Otherwise the ends of the road it stands on whose owners are not at war
// with it are appended (its own district when none is); 0.
int32_t CollectRouteStarts(const province* target, vlib::ptr_list<province*>& list, const unit* army);
// The AI's castle query from the castle with clans a and b yields a castle,
// and no owned castle of it marked for the query (flag bit 0) has armies
// around it with a negative margin.
bool IsCastleReachableFor(daimyou* a, daimyou* b, castle* target);

// The reachability test with its clan pair fixed, as the castle requests
// hold it.
struct CastleReachability {
  daimyou* a = nullptr;
  daimyou* b = nullptr;
  bool operator()(castle* target) const { return IsCastleReachableFor(a, b, target); }
};
