#pragma once
// The lists of officers that commands and proposals need (who may receive
// a district or take its castle, a clan's idle members, members related
// to a corps' lord, members old enough for a role, the treasures of the
// lord's house), and the rules of an officer's state that stand beside
// them: his status at the start of a scenario, his tie to the player as a
// partner, and the castle he belongs with.
//
// The officer links 1-3 are the record's three linked officers, link 4
// his father, and his partner his spouse.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
class gundan;
class kahou;
class province;

// Script parameter of the age from which CollectMembersOfAge takes a
// member.
constexpr int32_t kMemberAgeParam = 173;

// Empties the list; the officers of the player's corps who may hold the
// district as a fief (no castle stands in it; then its home castle's lord
// too when its holder holds several fiefs), or who may become its castle
// lord (a castle stands in it, outside its owner's home area).
void CollectOfficerCandidates(vlib::ptr_list<bushou*>& out, const province* district);
// The district's holder (or, without a valid one, its head officer) holds
// more than one fief; false when no valid clan owns its controlling
// castle.
bool HolderHasSeveralFiefs(const province* district);
// The officer's status from the current year: 13 after his death year, 0
// before his birth, 1 under 15, else 7 (a ronin stays 3). In game mode 2
// only officers 2,350-2,399 change: they become retainers.
void SetInitialStatus(bushou* officer);
// 4 invalid; 3 a kin woman (index group 7) linked to the player's officer;
// 2 a born princess of the player's clan or his wife; 1 (game option 71)
// a born princess without a corps whose partner serves the player's corps
// or castle; else 0.
int32_t GetPartnerState(const bushou* officer);
// The castle the officer belongs with (through his corps, his partner,
// his linked officers, his father, or the three fixed pairs); null when
// none. *out_flag becomes 1 when the castle is that of a linked officer
// who is neither a retainer nor a child with a corps.
castle* GetAssociatedCastle(const bushou* officer, int32_t* out_flag);

// Empties out; the treasures of the lord's house (header list 5) whose
// state bit 5 is clear and, unless keep_family, that the officer does not
// hold himself. With whole_clan, those of the object clan's lord, or
// (without a valid object) of every retainer of the officer's clan;
// without, those of the object's lord, else of the officer's clan lord.
// The count.
int32_t CollectKin(vlib::ptr_list<kahou*>& out, const bushou* officer, int32_t keep_family, int32_t whole_clan,
                   const daimyou* object);
// Empties out; the members of the corps' clan but its lord (with all),
// or only those not away in a unit or on a duty.
void CollectIdleMembers(vlib::ptr_list<bushou*>& out, const gundan* record, int32_t all);
// Men of the corps' clan serving it (retainers, link 1 empty); with
// kin_only the clan lord or kin of the corps' lord. Appended to the list
// (the count), or, without a list, 1 as soon as one qualifies.
int32_t CollectMembersRelatedTo(const gundan* record, vlib::ptr_list<bushou*>* out, int32_t kin_only);
// The clan's children, its unmarried women and the unmarried princesses
// tied to it who are eligible (mode 0: anyone unless restricted, kin of
// the corps' lord or the other a clan lord; mode 1: kin, princesses or
// retainers at a castle, no clan lord or corps leader) and old enough
// (parameter 173). Appended (the count), or 1 as soon as one qualifies
// without a list; 0 for an invalid corps or a female other.
int32_t CollectMembersOfAge(const gundan* record, const bushou* other, vlib::ptr_list<bushou*>* out,
                            int32_t restricted, int32_t mode);
// Whether the candidate suits the other officer (the test the member
// collections apply when an officer is given).
bool MatchesOfficer(const bushou* other, const bushou* candidate);
