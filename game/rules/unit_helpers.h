#pragma once
// Small operations on army units that the order, movement, removal and
// creation rules share: the travel step and the two order prechecks,
// pruning dead targets, the target slot, the stop test, and the per-trait
// unit sets.

#include <cstdint>
#include <vector>

#include "game/base/object_ref.h"

class province;
class unit;

// The travel step of order types 2 and 10: 0 target gone, 1 arrived, 2
// pushed a leg (also when the stack is full).
int32_t TravelStep(unit* army);
// The unit stands at a castle-less district its command clan may claim;
// unless ignoreRoute, not when its next waypoint is its previous district
// and that one is not claimable.
bool CanClaimHere(const unit* army, bool ignoreRoute);
// The unit stands in its current district, held by a castle of its
// command clan, and the district has condition 4 or 7.
bool MaySuppressUnrestHere(const unit* army);
// Waypoints whose reference died are removed (with every equal entry); a
// dead destination is cleared with the planned route.
void PruneDeadTargets(unit* army);
// The old target goes to the waypoint list; the slot takes the new one.
void SetUnitTarget(unit* army, const ObjectRef& target);
// The unit stands in the district and its planned route is empty, does
// not end there, or is the district alone.
bool IsStoppedIn(const unit* army, const province* district);
// The pursuit of a unit target by a move leg (the engagement rules);
// true = done for this hour.
bool PursueStep(unit* army);

// (The per-trait unit sets: TraitEffectCache, trait_effects.h.)
