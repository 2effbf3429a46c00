#pragma once
// Services of the clan, officer and castle rules that the event conditions
// ask; each gives its "none" answer until its rules are built
// (record_stubs.cpp).

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
class gundan;

// A live duty links the two clans (other null: any duty of the clan).
bool HasDutyLink(const daimyou* clan, const daimyou* other);
// The lord's candidates for the clan under the mode, into list; their
// number (0 until built).
int32_t CollectLordCandidates(bushou* lord, daimyou* clan, vlib::ptr_list<const void*>& list, int32_t mode);
// The clan's candidate list filled; 1 on success, 0 otherwise.
int32_t CollectClanCandidates(daimyou* clan, vlib::ptr_list<const void*>& list, const void* none, int32_t flag);
// The garrison figure of the castle of the corps' leader (0 when invalid).
int32_t CastleGarrisonFigure(const gundan* corps);
// The yes/no rule on the officer's aptitude and his main fief.
bool AptitudeCheck(const bushou* officer, const void* none);
// A keeps a relation record naming B whose value is above 0.
bool HasBond(const bushou* a, const bushou* b);
// The most soldiers the officer can lead (flag 1: those of his fiefs);
// MAX_SOLDIERS in the officer lists.
int32_t GetMaxSoldiers(const bushou* officer, int32_t flag);
// The two officers stand within the reach the trait levels of the
// grouping query give (script parameter 3227).
bool IsWithinReach(const bushou* officer, const bushou* other);
// The castle's front-line tests, recomputed (flags set) or by its stored
// role (flags 0).
bool IsFrontline(const castle* target);
bool IsSecondLine(const castle* target, int32_t recompute);
bool IsThirdLine(const castle* target, int32_t recompute1, int32_t recompute2);
