#pragma once
// Operations of the world records that the officer values, posts and
// status changes call, whose own rules are built with their subsystems.
// Until then each gives its "none" answer (record_stubs.cpp).

#include <cstdint>

class bushou;
class castle;
class daimyou;
class province;
class tribe;
struct ObjectRef;

// ---- Officers ----
// Raises his merit counter 0-2 (and his relatives') by the amount.
void ApplyMerit(bushou* officer, int32_t counter, int32_t amount);
// Moves a valid officer to the castle (null: out of every castle) through
// the list move of the officers (MoveOfficersToCastle).
void MoveToCastle(bushou* officer, castle* target, int32_t keep_posts);
// Moves the officer to the location (a castle, or a clan for a hime).
void MoveTo(bushou* officer, const ObjectRef* location);
// The switches of LeaveAssignments: a mode 0-2, then unit, duty group,
// envoy role, court role, two further groups, pending submission and
// district-head post.
struct AssignmentSwitches {
  int32_t mode = 0;
  uint8_t leave[8] = {};
};
void LeaveAssignments(bushou* officer, const AssignmentSwitches& switches);
void DropEnvoyRoles(bushou* officer, int32_t silent, int32_t no_popup);
void DropCourtRole(bushou* officer);
// Ends the marriage tie his clan's relation holds through him (mode 0-2).
void EndMarriageTie(bushou* officer, int32_t mode);
// Withdraws the proposals about him.
void DropProposals(bushou* officer);
// After a member left it: a castle whose lord left loses him, a unit is
// refreshed, an emptied duty ends.
void RefreshLocation(const ObjectRef& location);
// Every running entry of the world's action list acted by the officer is
// set to state 1.
void StopActionsOf(const bushou* officer);
// Some retainer proposal of the player's corps about an officer of
// another clan than the officer's lists him among the candidates of an
// unblocked candidate list.
bool IsListedByPlayerProposal(const bushou* officer);
// The count of entry `index` in the reference's count range (officers:
// the per-skill counts of his traits; castles: those of their officers).
int32_t CountInRefRange(const ObjectRef& ref, int32_t index, int32_t flag);

// ---- Districts and tribes ----
// The district's soldiers at home, and the most it can give (type -1,
// flag 0 for the ordinary count).
int32_t GetProvinceSoldiers(const province* district);
int32_t CalcProvinceSoldiers(const province* district, int32_t type, int32_t flag);
// The total of effect id over the district's settlements.
int32_t GetProvinceEffectTotal(const province* district, int32_t effect, int32_t flag);
// The tribe's base soldiers.
int32_t GetTribeBaseSoldiers(const tribe* group);

// ---- Castles ----
// The four tendency values recomputed; the dirty bit cleared.
void RecomputeTendency(castle* target);

// ---- Clans and relations ----
class gaikou_relation;
class kind20;
class unit;
// The stance 0-5 of the clan toward the other (0 or less: none) with two
// reason codes (either out may be null); -1 for invalid input.
int32_t GetDiplomaticStance(const daimyou* clan, const daimyou* other, int32_t* reason1, int32_t* reason2);
// The clan's cached relation-side data refreshed after a change.
void RefreshRelationCache(daimyou* clan, daimyou* other);
// The condition of a kind-20 record for the clan (a: its first argument);
// the failure code goes to *code.
bool EvalKind20Condition(const kind20* record, const daimyou* clan, int32_t a, int32_t* code, int32_t flag,
                         const kind20* top);
// The sum of TotalTroopsOfBase over every castle of every live corps of
// the clan; 0 for an invalid clan.
int32_t GetTotalTroops(const daimyou* clan);
// The soldiers of the districts the castle controls in its own list; 0
// for an unowned castle.
int32_t TotalTroopsOfBase(const castle* target);

// ---- Armies ----
// The force record an army is attached to, and whether its member list
// lists the clan.
const void* GetAttachedForce(const unit* army);
bool IsInMemberList(const void* force, const daimyou* clan);
