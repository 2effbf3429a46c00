#pragma once
// How two clans stand to each other: the relation of a pair read from the
// diplomacy matrix, with their overlords taken into account for war and
// friendship; the relation's reset to a new state; prestige comparisons;
// the diplomatic acceptance tests and the army-involvement tests.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
class gaikou_relation;

// ---- Clan-pair predicates (the pair's relation from the matrix) ----
// 0 for a missing clan; 1 for the same clan; else 1 without a valid
// relation, and state 0 otherwise.
bool HasNoTreaty(const daimyou* a, const daimyou* b);
// Two set, different clans whose relation is valid and in the state(s).
bool AreAllied(const daimyou* a, const daimyou* b);                 // 1
bool AreAlliedOrState2(const daimyou* a, const daimyou* b);         // 1 or 2
bool AreAlliedOrState2B(const daimyou* a, const daimyou* b);        // 1 or 2
bool HaveState2Relation(const daimyou* a, const daimyou* b);        // 2
bool AreInCeasefire(const daimyou* a, const daimyou* b);            // 3
bool HaveState4Relation(const daimyou* a, const daimyou* b);        // 4
bool AreMarriageAllied(const daimyou* a, const daimyou* b);
// a is b's overlord.
bool IsOverlordOf(const daimyou* a, const daimyou* b);
// Two valid, different clans without a treaty, unless an overlord on
// either side has a treaty with the other party (or its overlord); two
// vassals of one overlord are never at war.
bool AreAtWar(const daimyou* a, const daimyou* b);
// 1 for the same valid clan; 0 at war; 1 allied or in state 2.
bool AreOnFriendlyTerms(const daimyou* a, const daimyou* b);
// 1 for the same clan, without a valid relation or without a valid
// relation date; else whether the relation's date lies days or more in
// the past (0 without play data).
bool HasRelationLastedDays(const daimyou* a, const daimyou* b, int32_t days);
// The same with the relation's last contact date.
bool RelationDateOlderThan(const daimyou* a, const daimyou* b, int32_t days);
// 1 when the pair's relation (or, through overlords, their overlords')
// is a treaty other than a ceasefire; vassals of one overlord are
// friendly.
bool AreFriendlyClans(const daimyou* a, const daimyou* b);
// The holder names a castle: 1 when it has none, its owner is missing,
// invalid or the clan, the clan is invalid, the owner is not at war with
// the clan (memoised), the owner is allowed, or flag is set and the owner
// is other.
bool IsCastleOwnerNotHostile(const daimyou* clan, const castle* holder, const daimyou* other,
                             const daimyou* allowed, int32_t flag);

// ---- Prestige comparisons ----
// The first grade 0-9 whose play-data threshold is at least the clan's
// prestige; -1 for none.
int32_t GetIshinGrade(const daimyou* clan);
// The grade 0-3 of a prestige difference |x - y|: below 50, 200, 500, and
// above.
int32_t GradeDifference(int32_t x, int32_t y);
// 0-6: 3 for equal or near prestige; 4-6 when a stands higher, 2-0 when
// lower.
int32_t CompareIshin(const daimyou* a, const daimyou* b);
const char16_t* CompareIshinText(const daimyou* a, const daimyou* b);

// ---- Diplomatic acceptance tests ----
int32_t IsBelowCastleLimit(const daimyou* clan, const daimyou* other, int32_t check);
int32_t PassesTroopThreshold(const daimyou* clan, const daimyou* other, int32_t skip, int32_t own_troops);
int32_t PassesPrestigeFormula(const daimyou* clan, const daimyou* other, int32_t check, int32_t own_troops);

// ---- Army involvement ----
// An army of purpose 1 of a against b (or anyone while b is missing or
// invalid), or of b (or anyone) against a castle of a, or an attached
// force that lists a (and b).
int32_t IsClanInAttackAgainst(const daimyou* a, const daimyou* b);
int32_t IsClanInAnyAttack(const daimyou* a);

// ---- Relation change ----
// Finds or creates the relation of a and b and sets it to the new state
// (0 and -1 clear it; an existing valid relation asked for state 0 is left
// as it is): trust, envoys, side dates and the impression are cleared,
// officers on a duty for the relation released; a marriage alliance places
// the two officers. Days of the state: up to 65,535 (negative: no end).
// Null when no record can be made.
gaikou_relation* ResetRelation(daimyou* a, daimyou* b, int32_t new_state, int32_t days, bushou* officer1,
                               bushou* officer2, int32_t guarded);

// ---- Lists ----
// The valid clans other than clan and other that clan attacks and other
// does not, strong enough against other by script parameter 604, and
// without a relation with other or with a stance toward it.
void CollectWarPartners(const daimyou* clan, const daimyou* other, vlib::ptr_list<daimyou*>& out);
// The officers of the clan who may go as envoys to other (mode 0: those on
// a relation duty and the reserved officer; else the side's emissary or
// the reserved officer), then every free officer of rank above 2.
void CollectEnvoyCandidates(const daimyou* clan, const daimyou* other, vlib::ptr_list<bushou*>& out,
                            int32_t mode);
