#pragma once
// The one way an officer's life status changes: birth, coming of age,
// service, dismissal, marriage into a clan, moves between castles and
// death all call SetStatus with the new status and, usually, the new
// location. It keeps the status byte, the location, the lists of castles,
// clans, corps, units and duties, the corps link and the side records
// consistent.
//
// Allowed changes: 0 to 1; 1 to 3, 6, 7 or 13; 3 to 3 (a move), 7 or 13;
// 6 to 1, 3, 7 or 13; 7 to 3, 6, 7 (a move) or 13; 13 is final. Another
// request leaves an unborn officer or a ronin as he was (after the
// clean-up) and is written as asked for the others.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
struct ObjectRef;

// Nothing for a null or invalid officer, or for a unit or duty location.
void SetStatus(bushou* officer, int32_t new_status, const ObjectRef* new_location);
// Adds the officer to the list of the location by its kind and his status.
void Place(bushou* officer, const ObjectRef* new_location, const ObjectRef& old_location);
// Into the clan's first corps and its child list (no clan: out of any corps).
void JoinClanAsChild(bushou* officer, daimyou* clan);
// Every valid ronin or retainer of the list to the target, keeping his
// status: plain officers first, then corps leaders, then clan lords.
void MoveOfficersTo(const vlib::ptr_list<bushou*>& officers, const ObjectRef& target);
void LeaveRetainerStatus(bushou* officer, int32_t new_status, const ObjectRef* new_location,
                         const ObjectRef& old_location);
void LeaveChildStatus(bushou* officer, int32_t new_status, const ObjectRef* new_location,
                      const ObjectRef& old_location);
void LeaveHimeStatus(bushou* officer, int32_t new_status, const ObjectRef* new_location,
                     const ObjectRef& old_location);
// Where a child who becomes a ronin stays: the location's castle when
// valid; else a castle of his home old province picked by his index; else
// castle 39; else the first valid castle of the world.
castle* FindRoninCastle(const bushou* officer, const ObjectRef* location);
