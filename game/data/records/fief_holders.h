#pragma once
// A district given as a fief to one officer, its holder: a holder set,
// replaced or removed with the bookkeeping that follows (his fief list,
// the castles' refresh, the adjacent battle, the fief tasks, the officer
// left behind in enemy ground), and a district put under another
// controlling castle.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class gundan;
class province;

// The officer (null: nobody) becomes the holder: 1 when done, 0 when
// refused (no district, an officer of another corps) or unchanged.
// keepTasks skips the castles' dirty marks and the policy review (which
// also needs noPolicy 0); leaveBehind lets a removed holder stay in enemy
// ground.
int32_t AssignHolder(province* district, bushou* officer, int32_t keepTasks, int32_t leaveBehind, int32_t noPolicy);
// The district leaves the officer; losing the district his castle stands
// in costs him every other fief too.
void RemoveHolder(bushou* officer, province* district);
// The holder-change mark and the fief tasks cleared, the controlling
// castle refreshed and (unless keepDirty) both castles marked changed.
void ResetForNewHolder(province* district, int32_t keepDirty);
// The player is told of the district's holder: the proposal categories it
// announces (a castle's own district; a fief in the clan's home castle
// area, or one outside it with the guide proposal to outer fiefs until its
// category is announced), the map effect with its sound when showEffect,
// and the district highlighted on the map when highlight.
void AnnounceHolder(province* district, int32_t highlight, int32_t showEffect);
// The officer becomes the holder (of a castle's own district as the
// castle's deputy) and it is announced.
void AssignHolderAndAnnounce(province* district, bushou* officer, int32_t highlight, int32_t showEffect);
// Mode 0: the first free district of his castle area he may receive;
// mode 1: his first fief without a castle taken from him, mode 3: all of
// them; mode 2: free districts in order up to his rank's fief limit.
// Other modes do nothing.
void AutoAssignFiefs(bushou* officer, int32_t mode);
// The district goes under the castle (null or invalid: back under its home
// castle), with its soldiers moved (transferSoldiers) or taken off the
// home castle's total; a change of corps runs the district's corps-change
// rule with the reason.
void MoveToCastle(province* district, castle* target, int32_t transferSoldiers, gundan* corps, int32_t reason);
