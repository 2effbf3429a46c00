#pragma once
// Where an officer stands in his clan: his post class ("SHOKUBUN"), his
// post district, his fiefs and the soldiers they give, the closeness of
// two officers, the post bonus of his specialty, the two-bit marks, his
// placing at a castle and the kumigashira action he would take. Read-only
// except PlaceAtCastle; null or invalid records give the neutral value.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
class district_action;
class province;
class tribe;

// A tribe's troop ceiling: its base and the policy effect 107 of the clan
// holding its district's castle; 0 for an invalid tribe.
int32_t GetMaxTroops(const tribe* group);

// Post classes: 0 clan lord, 1 corps leader, 2 holds a district with a
// castle, 3 holds other land, 4 holds land of the home area, 5 no post;
// with alt, 6 and 7 stand for 3 and 4 for an assigned officer without
// fiefs. 5 for a null or invalid officer.
int32_t GetShokubun(const bushou* officer, int32_t alt);
// His first fief unless a rule picks another; kind 0 clan lord, 3 a
// home-area fief, 1 a fief with a castle, 2 another, 4 none (null).
province* GetPostProvince(const bushou* officer, int32_t* kind);
// With all: every fief; else those outside the home area.
int32_t CountFiefs(const bushou* officer, int32_t all);
// Empties out, then his fiefs by the switches: a district head officer
// his own district (with all, or when outside the home area); else all:
// every fief; main_only: the main fief; neither: the fiefs outside the
// home area or with a castle.
void CollectFiefs(const bushou* officer, vlib::ptr_list<province*>& out, int32_t all, int32_t main_only);
int32_t CountCollectedFiefs(const bushou* officer, int32_t all);
// The soldiers of his districts (the given list, else his own with the
// castle): those at home (available_only) or the most they can give. A
// tribe member answers from his tribe.
int32_t SumFiefSoldiers(const bushou* officer, int32_t available_only, const vlib::ptr_list<province*>* provinces,
                        castle* area);
// 0-2 from their pair score and parameters 170 and 169; 0 unless both are
// valid and neither is of index range 1 or 3.
int32_t GetCloseness(const bushou* a, const bushou* b);
// For a retainer of a valid clan, not its lord, and only for his
// specialty: the first non-zero of the clan's bonus, the corps' (not for
// its leader) and the castle's (not for its lord).
int32_t GetAssignmentBonus(const bushou* officer, int32_t ability);
// Mark k (0-3): officers of index groups 1 and 9 read their castle's,
// others their own; -1 for an invalid officer or castle.
int32_t GetSplitSideByCastle(const bushou* officer, int32_t k);
// His own mark when set; else for a woman her husband's, father's or
// adoptive father's, the first of them who serves her clan; else the
// effective mark.
int32_t GetEffectiveSplitSide(const bushou* officer, int32_t k);
// Status and place at the castle: a retainer joins its officers and its
// corps, a ronin its free officers without a corps.
void PlaceAtCastle(bushou* officer, int32_t status, castle* target);
// Appends the castle's officers (every placed one with all_placed; the
// player's skipped with exclude_player) to out when given; their count.
int32_t CollectOfficers(const castle* target, vlib::ptr_list<bushou*>* out, int32_t exclude_player,
                        int32_t all_placed);
// A kumigashira action (type 3) whose ability bounds admit the officer,
// picked with a seed from the play data; null for none.
district_action* PickKumigashiraAction(const bushou* officer);
// The clan's officers but its lord who hold a main fief.
int32_t CountFiefHolders(const daimyou* clan);
