#pragma once
// Tests of a castle's state: its standing in its clan (home castle, seats
// of lords and leaders), its area, works under way, its flags and marks,
// sieges and threats from its neighbours, its lord's ability and its
// tendencies; and the map effect played at a castle. (The validity test
// is the record's own, castle::IsValid.)

#include <cstdint>

class bushou;
class castle;

// ---- Standing ----
// A valid castle whose owner clan has it as its home castle.
bool IsHomeCastle(const castle* target);
// The owner clan's lord acts from the castle.
bool IsOwnerLordSeat(const castle* target);
// The leader of the castle's corps is his clan's lord and stays at this
// castle.
bool IsLordCorpsSeat(const castle* target);
// The leader of the castle's corps leads a corps and stays at this castle.
bool IsCorpsLeaderSeat(const castle* target);
// The castle's corps is alive and its leader stays at this castle.
bool IsCorpsSeat(const castle* target);
// Every valid district of its area is ruled by a live castle of its
// owner clan.
bool AreAllAreaDistrictsHeldByOwner(const castle* target);
// Every district of its area is ruled by it and fully developed (true
// for an empty area).
bool AreAllAreaDistrictsDeveloped(const castle* target);

// ---- Works, flags and marks ----
// A facility slot is being built or upgraded (states 2 and 4).
bool HasWorksUnderway(const castle* target);
// Works are under way and its lord is not away on a construction duty.
bool HasWorksUnderwayUnlessLordAway(const castle* target);
bool HasFacilityFlag(const castle* target, int32_t type);
// The three preparation marks (state flag bits 5-7); any other kind false.
bool IsPreparing0(const castle* target);
bool IsPreparing1(const castle* target);
bool IsPreparing2(const castle* target);
bool IsPreparing(const castle* target, int32_t kind);
int32_t GetLordMark(const castle* target);
// Bit 0 of the state flags of the district it stands in.
bool IsDistrictMarked(const castle* target);
// One of its own districts has condition 4.
bool HasDistrictCondition4(const castle* target);
// The first of its districts ruled by its area castle holds an active
// order of type 1 (for it) or 6.
bool HasDistrictOrder(const castle* target);
// The owner clan's policy effects 72 or 73 (or 71 in a region of kind 1)
// are set.
bool HasDefenceEffect(const castle* target);

// ---- War ----
bool IsBesieged(const castle* target);
bool IsValidAndBesieged(const castle* target);
// A live neighbour of another clan is at war with the owner clan.
bool BordersEnemy(const castle* target);
// A neighbour at war (or allied with little time left and not locked)
// has more troops (within parameter 746 with the margin), or its clan
// stands badly toward this one. Makes missing relations.
bool IsThreatened(const castle* target, int32_t within_margin);
// The officer holds trait 75 at the level and the castle borders a clan
// at war with its own.
bool HasBorderTrait(const bushou* officer, const castle* target, int32_t min_level);

// ---- Lord and tendencies ----
// The castle lord has a condition, or a holder of its districts with a
// condition has more of the ability than he.
bool IsLordAbilityImpaired(const castle* target, int32_t ability);
// Kinds 2-5 (abilities 0-3): a tendency its group cannot meet while an
// officer of the castle has condition 1 or 2.
bool HasUnmetTendency(castle* target, int32_t kind);
// The player's corps castle has a built facility whose rule holds and no
// officer of a construction duty on that slot is away.
bool HasFacilityDutyFree(castle* target);
// The map effect at the castle while the field allows it.
void PlayMapEffect(const castle* target, int32_t effect);
