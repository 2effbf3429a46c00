#pragma once
// What the holder of a district may take up next: the candidates each duty
// (fief-task) type offers for a district, from which the choice step draws.
// A candidate is a duty type and a target (a village slot, a district index,
// or -1), appended in the order found.

#include <cstdint>

class ActionCandidateList;
class district_action;
class province;
struct DistrictActionContext;

// Offer bits of a duty type record: it may be offered again while a slot
// holds it; offered in a district without / with a castle of its own.
inline constexpr uint8_t kDutyRepeatable = 1;
inline constexpr uint8_t kDutyWithoutCastle = 2;
inline constexpr uint8_t kDutyWithCastle = 4;

// The two checks made before any type's: the construction its lord has
// been sent on at the district's castle (20 an upgrade, 6 a new build), and
// once until the mark is cleared the war target the AI names from it (4).
// 1 when it added the war-target candidate: the per-type rules are then
// skipped.
int32_t AddFixedCandidates(province* district, ActionCandidateList& list);

// The candidates of one duty type for the context's district: none, one,
// or for types 1, 2 and 21 one per qualifying neighbour.
void AddDutyCandidates(const DistrictActionContext& context, const district_action* type,
                       ActionCandidateList& list);

// Duty type 2 towards the neighbours of the district's own castle area
// that have a fully developed field or market, when the acting officer's
// intelligence reaches the minimum.
void AddNeighbourHelpCandidates(ActionCandidateList& list, province* district, int32_t minimumIntelligence);
