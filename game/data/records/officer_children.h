#pragma once
// Officers born to an officer: a daughter in the generated kin slots
// 4863-4982 or a son in 4983-5103, with a generated name, the parent's
// corps and traits, and abilities from the parent's.

#include <cstdint>

class bushou;
struct OfficerBlueprint;

// The slot groups of generated daughters and sons.
inline constexpr int32_t kDaughterGroup = 7;
inline constexpr int32_t kSonGroup = 8;

// The first free officer record of slot group 0-9; null when all are in
// use or there is no world.
bushou* FindFreeOfficerSlot(int32_t group);
// A child of the parent in group 7 (a daughter; with flag she is a family
// member of status 6, else status 1) or 8 (a son, a retainer placed at his
// castle); null for another group, without play data or without a free
// record.
bushou* CreateChildOfficer(bushou* parent, int32_t group, int32_t flag);
// Everything of the child's record but the name, from the parent.
void BuildChildRecord(bushou* parent, OfficerBlueprint& record, int32_t group);
// The names of a son and of a daughter of the parent.
void NameSon(const bushou* parent, OfficerBlueprint& record);
void NameDaughter(const bushou* parent, OfficerBlueprint& record);
