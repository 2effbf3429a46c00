#pragma once
// Officers moved between corps, castles and duties, keeping each one
// consistent with one corps, one clan member list and at most one duty:
// the clan he leaves takes back his fiefs, treasures beyond his best one,
// his orders and postings; the clan he joins stamps his joining date and,
// for a lord or a kin of its leader, lifts his merit to its floor.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class gundan;
class ninmu;
class daimyou;
class unit;
struct ObjectRef;

// The officer serves the corps (null: no corps; it may be of another
// clan). Nothing for a null or invalid officer.
void MoveToCorps(bushou* officer, gundan* corps);
// The officer joins the corps at the castle (null: no place): with
// keepStatus 0 his status becomes 7 when he had no live corps, changes
// clan or had status 1. A unit he leaves and that is left empty closes
// unless its state bit 6 keeps it. Ignored for district head officers.
void JoinCorps(bushou* officer, gundan* corps, castle* at, int32_t keepStatus);
// An officer of status 7 (staff list 0) or 3 (list 1) stays at the
// castle and serves its corps.
void MoveToCastle(bushou* officer, castle* target);
// The officer leaves his castle's list for a duty on the map; his duty
// reference then names the duty.
void LeaveDuty(bushou* officer, ninmu* duty);
// The officer's office renewed: joining date, rank class, tribe link;
// with applyFloor a kin of his clan's leader gets at least the kin merit
// floor and another member of a clan loses his merit.
void SetOffice(bushou* officer, int32_t applyFloor);
// With a place (a clan) the officer waits there with status 6; without
// one a woman of the generated kin (or one flagged so) waits nowhere;
// anyone else becomes a ronin at his castle.
void SetLocation(bushou* officer, daimyou* place);
void RemoveFromDuty(bushou* officer, ninmu* duty);
// The officer takes the referenced place: a castle or a unit as his
// location, a travelling duty as his location, another valid duty as his
// duty (leaving the one he had); then he serves the place's corps.
void AssignByRef(bushou* officer, const ObjectRef* ref);
// The holder of his duty of subtype 1 or 2.
ObjectRef* GetDutyHolder(bushou* officer);
// Whether the other officer is his spouse or one of his concubines.
bool IsSpouseOf(const bushou* officer, const bushou* other);

namespace duty_members {
// Every member leaves a duty that releases its party; a duty that holds a
// castle slot is filed again by its castle.
void DisbandMembers(ninmu* duty);
// Members away from the duty's castle go back to it; all leave the duty,
// which ends once it has no member.
void Dissolve(ninmu* duty);
// The officers of the list (of the source duty) join the duty, leaving a
// duty they are in when its subtype matches (-1: any).
void AdoptMembers(const vlib::ptr_list<bushou*>& members, ninmu* duty, int32_t subtype);
void AdoptMembersOf(ninmu* source, ninmu* duty, int32_t subtype);
// The duty goes off its castle and back to the pool; the second form also
// sorts the pool's free slots.
void Release(ninmu* duty);
void ReleaseAndCompact(ninmu* duty);
}  // namespace duty_members
