#pragma once
// How close two officers stand: the pair score from their family links,
// their personal relation lists, shared faith and origin and the distance
// of their compatibility values (every weight a script parameter), the
// compatibility distance alone, and the growth an ability's experience
// gives. Null or invalid officers give 0.

#include <cstdint>

class bushou;

// Not symmetric in every term: the spouse term reads a's links only.
int32_t CalcOfficerPairScore(const bushou* a, const bushou* b);
// The distance of the two compatibility values on a ring of 100: 0-50 for
// values 0-99.
int32_t CalcCompatibilityDistance(const bushou* a, const bushou* b);
// The officer's experience of ability 0-3 (0-10,000), and the growth it
// gives: script parameter 71 over it. 0 for another ability or an invalid
// officer.
int32_t GetAbilityExperience(const bushou* officer, int32_t ability);
int32_t GetGrowthFromExperience(const bushou* officer, int32_t ability);
