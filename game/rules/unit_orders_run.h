#pragma once
// The order stacks of the army units and their hourly run. Every unit
// carries eight order slots (its route plan's steps) with a top index; the
// bottom slot holds the idle order. Each hour the units whose turn it is
// work through their top orders until one is done for the hour.

#include <cstdint>
#include <set>

#include "game/base/object_ref.h"

class castle;
class unit;

// Order types.
namespace UnitOrder {
enum Type : uint8_t {
  Idle = 1,
  GoTo = 2,
  MoveLeg = 3,
  Gather = 4,
  EnterAndDisband = 5,
  ClaimDistrict = 6,
  AttackCastleOnWay = 8,
  AttackCastle = 9,
  Hold = 10,
  SuppressUnrest = 11,
  None = 255,
};
}  // namespace UnitOrder

// Unit flags of the hourly run.
constexpr uint32_t kUnitActed = 0x2;
constexpr uint32_t kUnitWaiting = 0x40;
constexpr uint32_t kUnitProgressed = 0x80;
constexpr uint32_t kUnitSkipRun = 0x800;

namespace UnitOrderStack {
// Nothing when the top is 7 or more (the stack is full); else the top
// moves up and the new slot takes the type and a copy of the target (the
// empty reference when none is given).
void Push(unit* army, int32_t type, const ObjectRef* target);
// The top moves down; the bottom slot is never popped.
void Pop(unit* army);
int32_t Top(const unit* army);
int32_t TopType(const unit* army);
const ObjectRef& TopTarget(const unit* army);
}  // namespace UnitOrderStack

// Pushes a move leg: type 3 with a copy of the top order's target.
void PushMoveLeg(unit* army);

// The hour handler: the units due this hour run their orders.
void RunUnitOrdersHourly();
// The per-unit work of the hourly run for one unit, flags not looked at.
void RunUnitOrdersNow(unit* army);
// Handles the unit's top order once: true = done for this hour.
bool ProcessTopOrder(unit* army);
// The check before every order; true when it pushed an order or the unit
// became engaged or disappeared.
bool PrecheckTopOrder(unit* army);

// The tutorial pop-up of the id at the unit, unless it was shown already
// or (onlyForPlayer) the unit's clan is not the player's.
void ShowTutorialAtUnit(const unit* army, int32_t id, bool onlyForPlayer);

// The castle-attack test (0 may attack; 1 invalid; 2 not hostile; 3 not
// near on a road; 4 a hostile unit in the way; 5 a unit on the road).
int32_t CheckCastleApproach(const unit* army, const castle* target);
// The set of castles a top order of type 9 of an active unit attacks while
// their owner is hostile (engaged units only when asked).
std::set<castle*> CollectCastlesUnderAttack(bool includeEngaged);
// Pops the castle attacks of units whose clan is no longer hostile.
void DropStaleCastleAttacks();
