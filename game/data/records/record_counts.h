#pragma once
// How many officers, ronin, castles and members clans, corps, castles,
// units and duties have (the clan list's "BUSHOUNUM", "ROUNINNUM",
// "CASTLENUM" and "UNITNUM"), the small member tests of duties and officer
// groups, and two list filters. Stale corps references count nothing.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
class gundan;
class ninmu;
class unit;

// The officers of officer list 0 of every castle of every live corps (a
// home castle also counts the officers its clan keeps with it).
int32_t CountOfficers(const daimyou* clan);
int32_t CountOfficers(const gundan* corps);
int32_t CountOfficers(const castle* target);
// The castles of every live corps ("CASTLENUM"; "UNITNUM" shows the same).
int32_t SumCorpsValue(const daimyou* clan);
int32_t CountCastles(const gundan* corps);
// The live castles of the clan's live corps: a castle whose own corps
// reference has gone (a stale entry) is not counted.
int32_t CountLiveCastles(const daimyou* clan);
int32_t CountCastlesB(const gundan* corps);
// The sizes of officer list list_no (0 retainers, 1 ronin) of the castles
// of every live corps.
int32_t CountRonin(const daimyou* clan, int32_t list_no);
int32_t SumCastleListSizes(const gundan* corps, int32_t list_no);
int32_t CountMembers(const unit* army);
int32_t CountMembers(const ninmu* duty);
// Some valid member has flag bit 28 (an envoy or court role).
bool HasFlaggedMember(const ninmu* duty);
// For a duty with a flagged member: 1 with out 0 when a valid member is in
// a unit, 1 with out 1 when a valid member's castle prepares (state bits
// 5-7); else 0. 0 without out.
int32_t FindBlockedMember(const ninmu* duty, int32_t* out);
// The officer is valid and he or an officer of his group has the trait.
bool GroupHasTrait(const bushou* officer, int32_t trait);
// Some valid officer of the unit's / castle's officer list passes
// GroupHasTrait.
bool AnyGroupHasTrait(const unit* holder, int32_t trait);
bool AnyGroupHasTrait(const castle* holder, int32_t trait);

// List filters over units by a table index; an index of 350 or more
// accepts nothing.
struct TribeIndexFilter {
  int32_t index = 350;
  // The unit is bound to the tribe of the index (its kind-15 location).
  bool operator()(const unit* element) const;
};
struct CorpsIndexFilter {
  int32_t index = 350;
  // The unit's owner corps (while its reference lives, and valid) is the
  // corps of the index.
  bool operator()(const unit* element) const;
};
