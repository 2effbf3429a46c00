#pragma once
// Small operations screens and rules share: clans listed by their relation
// to a clan, the castles' two value caches switched on and off around a
// pass over many castles, the tidying of an object a reference to it was
// dropped from, an empty corps for a clan and a few officer tests.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
class gaikou_relation;
class gundan;
struct ObjectRef;

// Each list is emptied, then filled in the order of the world's clan list.
// The valid clans allied with the clan (marriage alliances only with the
// flag).
void ListAlliedClans(const daimyou* clan, int32_t marriageOnly, vlib::ptr_list<daimyou*>& out);
// The valid clans the clan is the overlord of.
void ListVassalClans(const daimyou* clan, vlib::ptr_list<daimyou*>& out);
// The valid clans in a truce (state 3) with the clan.
void ListTruceClans(const daimyou* clan, vlib::ptr_list<daimyou*>& out);
// The valid relations of the clan with the valid clans 0-147 in the state
// (every state for -1), in clan index order.
void ListRelationsByState(const daimyou* clan, vlib::ptr_list<gaikou_relation*>& out, int32_t state);

// Cache A: the combined abilities of a castle's staff; cache B: its food
// and money incomes. Switching one on forgets what it held.
void EnableCastleCacheA();
void EnableCastleCacheB();
void EnableOneCastleCacheB(castle* target);
void DisableCastleCacheA();
void DisableCastleCacheB();

// After a reference to it was dropped: a castle whose lord no longer
// serves there loses him; a valid duty without officers is deleted.
void TidyAfterReference(const ObjectRef& ref);
// A new corps of the clan (in its corps list, its clan set); null when the
// corps table is full or the clan is not valid.
gundan* NewCorps(daimyou* clan);
// The officer's name as the lists show it (full with flag bit 33, none for
// officer 567), at most length characters with the terminator.
void CopyOfficerListName(const bushou* officer, char16_t* buffer, int32_t length);
// Bit 18 of the officer's second flag word.
bool IsOfficerFlag18(const bushou* officer);
