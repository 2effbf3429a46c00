#pragma once
// Whether an officer, castle, corps or clan may carry out a command, and
// why not: each check answers 1 or 0 and writes its reason code (or
// appends reason codes) for the calling screen, which switches on them;
// -1 means no objection. Also the command-range tests and the recruiting
// acceptance test. (The sortie check, which asks the supply routes, is in
// game/rules/sortie_check.h.)

#include <cstdint>
#include <vector>

#include "game/base/shared_linked_list.h"

class CWorldObject;
class bushou;
class castle;
class daimyou;
class gundan;
struct LordsOrderSlot;

// The officer may take the lord's-order slot: reason -2 (bad input), 0
// (another corps), 1 (holds a fief and is neither the area's castle lord
// nor a corps leader), 2 (the castle lord and an order of group 6: flag
// set), 3 (not free for orders), -1 (may).
bool CanAssign(const LordsOrderSlot* slot, const bushou* officer, int32_t* out_flag, int32_t* out_reason);
// The castle may become the clan's home castle: reasons 0 (already it), 1
// (another clan's), 2 (under siege, and again when an enemy army aims at
// it), 3 (the corps lacks the cost, written out), 4 (another corps' castle;
// does not refuse).
bool CanBecomeHomeCastle(const castle* target, const gundan* corps, std::vector<int32_t>& reasons,
                         int32_t skip_cost, int32_t cost_mode, int32_t* out_cost);
// The clan may move its home: reasons 0 (invalid clan or no castle fits),
// 1 (one castle), 2 (no castle fails only for cost or corps), 3 (officers
// of the home castle away at another castle), 4 (the cheapest move costs
// more than the first corps has, written out).
bool CanRelocateHome(const daimyou* clan, std::vector<int32_t>& reasons, int32_t* out_cost, int32_t cost_mode);
// The corps' leader may act from his castle: 4 (invalid), 3 (the clan
// lord), 1 (besieged), 0 (may).
bool CheckLeaderCastle(const gundan* corps, int32_t* out);
// The corps may give the castle a command: 0 another clan's, 1 another
// corps', 2 the home castle, 3 no policy points, 4 no valid district or
// holder, 5 funds below the strength floor; 6 (may: a policy is set), -1
// (may).
bool CheckCorpsCastleCommand(const castle* target, const gundan* corps, int32_t* out);
// The officer may muster his districts' soldiers: 0 a district holds an
// army, 1 his own district holds one (or he has none and stands at a
// castle), 2 no soldiers, 4 a district has condition 4, 5 (may).
bool CheckMuster(const bushou* officer, int32_t* out);

// ---- Officers for a post ----
// The officer fits a request of the kind (1-3; -1 any): valid, a retainer
// of post class 0-2 or 5 (free unless any_duty), of rank above 2.
bool CheckOfficerForRequest(const CWorldObject* request, int32_t request_kind, const bushou* officer,
                            int32_t any_duty);
// An officer of the list serves the castle's corps, passes the post test
// and is its castle lord (or, with fief_test, holds no valid main fief).
bool HasEligibleOfficer(const castle* target, const vlib::ptr_list<bushou*>& list, int32_t fief_test,
                        int32_t any_duty);
// The same over the officers of the castle's corps (from_corps), else its
// castle lord.
bool HasEligibleOfficerFor(const castle* target, int32_t from_corps, int32_t any_duty);

// ---- Command range ----
bool CanReachCastle(const bushou* officer, const castle* from, const castle* target);
bool CanReachCastleFromHome(const bushou* officer, const castle* target);
bool CanReachCastle(const gundan* corps, const castle* target);

// ---- Recruiting ----
// The officer accepts to serve the clan.
bool AcceptsRecruitment(const bushou* officer, const daimyou* clan, int32_t enemy_mode, int32_t force);
// A live tie of the officer's names the other officer.
bool HasActiveTieWith(const bushou* officer, const bushou* other);
