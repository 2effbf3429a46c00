#pragma once
// Whether an officer may receive a fief or hold a castle, why a corps
// cannot act (its status message), which retainers lack a record of the
// lord's, which castles a clan may command from, and the unit an officer
// is with. (The war estimates that price military help: the rules'
// war_estimates.h.)

#include <cstdint>
#include <string>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
class gundan;
class kahou;
class province;
class unit;

// ---- Eligibility (1 or 0) ----
// A valid retainer, not in a unit (check_unit), whose castle is not under
// siege and whose rank may hold fiefs (unless mode 1 or force), for a
// district without a castle: 1 without a main fief; with a main fief in
// the district's home area (a castle standing in it) while his collected
// fiefs stay within his rank's limit; else when he is not his clan's lord
// and his main fief is in the home area or open to assignment.
int32_t CanReceiveFief(const bushou* officer, const province* district, int32_t mode, int32_t check_unit,
                       int32_t force);
// For a district with a castle (when given): his rank may hold a castle,
// he does not lead his corps (unless allow_leader), is not in a unit
// (check_unit) and his castle is not under siege; with mode set and
// fiefs of his own, not when his main fief's castle belongs to a clan of
// fief-rule level below 2.
int32_t CanBeCastleLord(const bushou* officer, const province* district, int32_t allow_leader, int32_t check_unit,
                        int32_t mode);
// Whether the corps' clan may take the treasure: it has no holder, its
// state is 1 and its grade is within the clan's limit (script parameter
// 101, refreshed first); a hidden kind only while the play data counts
// hidden kinds; then for the player's clan always, for another clan
// unless the play data keeps the treasure back.
int32_t CanTakeKind10Record(const gundan* corps, const kahou* record);

// ---- A corps' status ----
// Message ids of the corps' status, and the codes GetStatusText gives.
constexpr int32_t kCorpsStatusUnitOut = 25498;      // code 0
constexpr int32_t kCorpsStatusBaseCastle = 26936;   // code 1
constexpr int32_t kCorpsStatusCanAttack = 26395;    // code 2
constexpr int32_t kCorpsStatusDeveloped = 26980;    // code 3
constexpr int32_t kCorpsStatusUndeveloped = 26937;  // code 4
// Why the corps stands as it does: a unit of its castles is out (0), it
// has a base castle (1), a castle is worth attacking (2), else whether
// every district of its castles' areas is developed (3) or not (4); the
// developed district and its holder go to out_a and out_b.
void GetStatusText(std::u16string* out_text, const gundan* corps, province** out_a, bushou** out_b,
                   int32_t* out_code);

// ---- Collections ----
// Empties out; the clan's retainers who lack the record, or (without one)
// who lack some treasure the lord's collection holds (CollectKin of the
// lord, officer_collections.h). The count.
int32_t CollectRetainersLackingRecord(const daimyou* clan, vlib::ptr_list<bushou*>& out, const kahou* record);
// Empties out; the clan's castles that could become its home castle. The
// count.
int32_t CollectCommandCastles(const daimyou* clan, vlib::ptr_list<castle*>& out);
// The active unit the officer is in (his location), else the first active
// unit of the world that carries him; null otherwise.
unit* FindUnit(const bushou* officer);
// The unit has the officer among its members.
bool Carries(const unit* army, const bushou* officer);
