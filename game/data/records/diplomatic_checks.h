#pragma once
// The checks of the diplomatic actions one clan (a) may propose to another
// (b): each returns 1 (allowed) or 0 and writes its reason code (-2 for
// invalid input, -1 allowed) to an optional output.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class CWorldObject;
class bushou;
class castle;
class daimyou;
class gaikou_relation;
class gundan;

// The side (0-1) has a non-zero relation level toward the other side and
// its cooldown date has passed.
bool IsSideReady(const gaikou_relation* relation, int32_t side);
// Days from today to the relation's term date; 0 once it has passed.
int32_t GetTermDaysLeft(const gaikou_relation* relation);
// a has an army of purpose 1 against a castle of s.
bool IsAttackingClan(const daimyou* a, const daimyou* s);
// A clan of the list has an attacking army aimed at the castle; the list
// is emptied.
int32_t HasArmyAgainstCastle(const castle* target, vlib::ptr_list<daimyou*>& clans);
// A relation's requested castles that b's camp attacks or owns; the reason
// of the conflict when there is one.
bool FindThirdPartyConflict(const gaikou_relation* record, const daimyou* a, const daimyou* b, int32_t* reason);

// Action types 0, 2, 3, 5/6 and 7.
int32_t CheckAllianceOffer(const daimyou* a, const daimyou* b, int32_t* reason);
int32_t CheckJointAttackRequest(const daimyou* a, const daimyou* b, int32_t* reason, int32_t mode);
int32_t CheckMarriageAlliance(const daimyou* a, const daimyou* b, int32_t* reason);
int32_t CheckSubmission(const daimyou* a, const daimyou* b, int32_t* reason, int32_t mode);
int32_t CheckDesignatedClanAction(const daimyou* a, const daimyou* b, int32_t* reason);
// The assistance check of the army planning screens.
int32_t CheckAssistanceRequest(const daimyou* a, const daimyou* b, int32_t* reason);
// The check of the diplomatic action of the type (0-8) a may propose to b:
// 1 allowed, 0 refused or another type.
int32_t DiplomacyActionAvailable(daimyou* a, daimyou* b, int32_t type);
// 1 when any action may be proposed (the first allowed in the order 4, 0,
// 3, 7, 5, 6, 1, 2); reason 4 when none.
int32_t HasAnyDiplomaticAction(const daimyou* a, const daimyou* b, int32_t* reason);
// One candidate target s of a joint attack asked by p of b: the refusal
// bits (1 p not attacking, 2 b already attacking, 4 b too weak, 8 s and b
// on good terms); a rank value or power of -1 is b's own.
int32_t IsJointAttackTarget(const daimyou* p, const daimyou* b, const daimyou* s, int32_t* bits, int32_t b_rank,
                            int32_t b_power);
bool HaveMarriageCandidates(const daimyou* a, const daimyou* b);
// The marriage alliance of a and b still stands: its two bond officers are
// still in place (alive, serving or married, on their clans' sides). c is
// whom it is asked for (a clan's lord when a clan splits or a kinsman
// leaves); it has to be valid, nothing more.
bool IsMarriageAllianceIntact(const daimyou* a, const daimyou* b, const CWorldObject* c);

// ---- Services of the corps and clans these checks read ----
// The corps' officers who may marry (flag 1: unmarried ones only) and the
// partners in the corps for the officer; 0 / none until built.
int32_t CollectMarriageCandidates(const gundan* corps, vlib::ptr_list<bushou*>& out, int32_t flag);
int32_t CountMarriagePartners(const gundan* corps, const bushou* officer);
// a is strong enough to demand b's submission.
bool CanDemandSubmission(const daimyou* a, const daimyou* b);
// b's officers who may go to a's aid.
int32_t CollectAssistanceCandidates(const daimyou* b, const daimyou* a, vlib::ptr_list<bushou*>& out);
