#pragma once
// Family ties between officers: house numbers, fathers, mothers, spouses
// and concubines, who counts as kin (close or wide), who is the elder or
// younger relative, the precedence of two officers, a lord's kin and the
// order of the candidates to succeed a lord. Pure tests of the records'
// family fields and ages; they answer 0 for missing officers.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class daimyou;

// ---- Pair tests ----
// Both set, a's first house number set, and a house number of a equals
// one of b's (a second number of -1 never matches).
bool SharesBloodline(const bushou* a, const bushou* b);
bool SharesFamilyGroupWith(const bushou* a, const bushou* b);
// a's father equals b's, or a's adoptive father equals b's adoptive father
// or father, or b's adoptive father equals a's father.
bool SharesAFather(const bushou* a, const bushou* b);
bool IsSibling(const bushou* a, const bushou* b);
bool IsUncleOrNephew(const bushou* a, const bushou* b);
bool IsGrandparentOrGrandchild(const bushou* a, const bushou* b);
// Close ties (house, parents, grandparents through the father, the same
// father) and, unless close_only, wide ones (spouse, adoptive fathers and
// the spouses' families, one level deep).
bool IsKin(const bushou* a, const bushou* b, int32_t close_only, int32_t no_recursion);
bool IsOtherKin(const bushou* a, const bushou* b);
bool IsMothersSibling(const bushou* officer, const bushou* other);
bool IsFathersSibling(const bushou* officer, const bushou* other);
bool IsGrandparentOf(const bushou* grandparent, const bushou* grandchild);
// Other is his adoptive father, or his father while he has no living
// adoptive father.
bool IsActingFather(const bushou* officer, const bushou* other);
bool IsConcubineOf(const bushou* a, const bushou* b);
bool IsSpouseOrConcubine(const bushou* a, const bushou* b);
bool IsValidSpouseOrConcubine(const bushou* a, const bushou* b);
bool IsSameOfficer(const bushou* a, const bushou* b);
// b ranks as a's elder / younger relative.
bool IsSeniorKin(const bushou* a, const bushou* b, int32_t direct_only);
bool IsJuniorKin(const bushou* a, const bushou* b, int32_t direct_only);
// 1: b is a's adoptive father and counts; 2: b is a's real father and
// counts; else 0.
int32_t GetParentTie(const bushou* a, const bushou* b);
bool HasLivingFather(const bushou* officer);
bool IsKinOfClanLord(const bushou* officer);
// The kin link of c to o: 1 when c is o's second parent (the adoptive
// father), 2 when his first parent (the father), each only while both
// serve one valid clan (for the father: and o has no second parent or one
// of another clan) or o waits with status 6 without a live corps and c is
// a ronin or a retainer; else 0.
int32_t GetKinLink(const bushou* o, const bushou* c);
bool IsInFirstPersonList(const bushou* a, const bushou* b);
bool IsInSecondPersonList(const bushou* a, const bushou* b);
// a comes before b: clan lord, then clan family of his lord, then with a
// valid lord, then the higher status rank.
bool Outranks(const bushou* a, const bushou* b);
bool IsOutrankedBy(const bushou* a, const bushou* b);
bool CanBeBornIntoClanOf(const bushou* child, const bushou* parent);

// ---- Collections and the heir order ----
// Empties out, then appends the clan's officers who are kin of the
// officer; the count.
int32_t CollectKinOf(const bushou* officer, const daimyou* clan, vlib::ptr_list<bushou*>& out, int32_t whole_clan);
// The heir order comparators: true when a goes first.
bool HeirOrderByAge(const bushou* lord, const bushou* a, const bushou* b);
bool HeirOrderByMerit(const bushou* lord, const bushou* a, const bushou* b);
bool HeirOrderGrandchild(const bushou* lord, const bushou* reference, const bushou* a, const bushou* b);
// Heir precedence relative to a reference officer (corps leadership,
// posts, the reference's younger sons, grandchildren, ages): true when a
// ranks before b.
bool HeirOrderByReference(const bushou* reference, const bushou* a, const bushou* b);
// The designated successor of the lord index in the fixed table, -1 none
// (the first pair of the lord).
inline constexpr int32_t kSuccessorPairs = 13;
extern const int16_t kSuccessorTable[kSuccessorPairs][2];
// Reorders the candidates for the lord's succession in place.
void OrderSuccessors(const bushou* lord, vlib::ptr_list<bushou*>& candidates);
