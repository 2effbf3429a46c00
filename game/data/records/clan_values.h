#pragma once
// What every diplomacy rule and screen reads of a clan: its relation with
// another clan (made on demand), its overlord and subordinates, the months
// a treaty has left, its allies, its stance through a relation, its
// prestige and prestige level, lookups of clans by number, crest and
// title, its friendly-force slots, a free corps number, and the kind-20
// records it is eligible for.

#include <cstdint>
#include <map>

#include "game/base/shared_linked_list.h"

class daimyou;
class gaikou_relation;
class kind20;

// ---- Relations ----
// Null for a missing clan or a clan with itself; the pair's valid
// relation; else with create a relation reset to state 0 (made when the
// pair had none); else the pair's entry as stored (null or not valid).
gaikou_relation* GetRelation(daimyou* a, daimyou* b, int32_t create);
// The same for clan table indexes; null outside 0-147 or for clans that
// are not valid.
gaikou_relation* GetRelationByClanIndex(int32_t a, int32_t b, int32_t create);
// The clan of table index 0-147, valid or not; null outside.
daimyou* GetDaimyou(int32_t index);

// The first clan of the clan list whose valid relation with the clan
// makes it the clan's overlord (state 2 with the clan on side 1, state 4
// with it on side 0); null for none.
daimyou* GetOverlord(const daimyou* clan);
// Appends every clan that serves the (valid) clan, after emptying the
// list when clear is set.
void CollectSubordinates(const daimyou* clan, vlib::ptr_list<daimyou*>& out, int32_t clear);

// Months left of the pair's valid relation (0 for none or the same
// clan); only for an alliance; only while AreAllied.
int32_t GetRelationMonthsLeft(const daimyou* a, const daimyou* b);
int32_t GetAllianceMonthsLeft(const daimyou* a, const daimyou* b);
int32_t GetAlliedMonthsLeft(const daimyou* a, const daimyou* b);

// The valid clans allied with the clan; *found (when given) tells whether
// other is among them. 0 for a null clan.
int32_t CountAllies(const daimyou* clan, const daimyou* other, int32_t* found);
// a's stance toward b through their valid relation; -1 for a missing,
// equal or unrelated pair.
int32_t GetStanceViaRelation(const daimyou* a, const daimyou* b);

// ---- Prestige ----
int32_t GetIshin(const daimyou* clan);
// 0-4 by prestige above 99, 299, 699 and 999; 0 for an invalid clan.
void GetPrestigeLevel(const daimyou* clan, int32_t* out);

// ---- Lookups ----
// The first clan of the table whose fixed number is the number.
daimyou* FindClanByNumber(int32_t number);
// The first clan of the clan list with the crest.
daimyou* FindClanByCrest(int32_t key);
// The first clan of the clan list whose lord holds the title of the index
// (-1: whose lord holds no valid title).
daimyou* FindClanByLordTitle(int32_t titleIndex);
// Friendly-force slot 0-4; null for another slot.
daimyou* GetFriendlyForce(const daimyou* clan, int32_t slot);

// The first corps number of 0, 3, 4, 7, 9, 6, 1, 8, 2, 5 that no live
// corps of the clan (an invalid clan: the player's) uses; when all ten
// are taken 10, or with allow_high the first free one of 10-29 (10 when
// none).
int32_t PickFreeCorpsNumber(const daimyou* clan, int32_t allow_high);

// ---- Kind-20 records ----
// The kind-20 records whose condition the clan meets (none for a clan
// whose lord holds title 1 or that serves an overlord); with stop_at_first
// 1 at the first. The codes of the failed records go into the code map
// when given. 1 when any was found.
int32_t CollectEligibleKind20(vlib::ptr_list<kind20*>& out, const daimyou* clan, int32_t a, int32_t stop_at_first,
                              std::map<kind20*, int32_t>* codes);
// Classes every valid clan toward the holder of title 1: 0 the holder's
// clan, 1 a vassal, 5 a recent relation with the holder, 2 or 3 by stance
// (use_stance), 4 refused or not eligible; eligible clans go to out.
void ClassifyClansForKind20(vlib::ptr_list<daimyou*>& out, int32_t use_stance, std::map<daimyou*, int32_t>& classes);
