#include "game/data/records/officer_pair_score.h"

#include <algorithm>
#include <cstdlib>

#include "game/data/database/script_params.h"
#include "game/data/records/bushou.h"
#include "game/data/records/officer_kinship.h"

namespace {

bool Valid(const bushou* officer) { return officer != nullptr && officer->IsValid(); }

// b is a's spouse or one of a's concubines.
bool IsPartnerOf(const bushou* a, const bushou* b) {
  if (a->spouse == b) return true;
  return std::find(a->concubines.begin(), a->concubines.end(), b) != a->concubines.end();
}

// b is a's real father or mother.
bool IsParentOf(const bushou* child, const bushou* parent) {
  return child->father == parent || child->mother == parent;
}

// Different officers with a set father, adoptive father (either way
// round with the real one) or mother in common.
bool AreSiblings(const bushou* a, const bushou* b) {
  if (a == b) return false;
  if (a->father != nullptr && (a->father == b->father || a->father == b->adoptive_father)) return true;
  if (a->adoptive_father != nullptr && (a->adoptive_father == b->adoptive_father || a->adoptive_father == b->father)) {
    return true;
  }
  return a->mother != nullptr && a->mother == b->mother;
}

}  // namespace

int32_t CalcCompatibilityDistance(const bushou* a, const bushou* b) {
  if (!Valid(a) || !Valid(b)) return 0;
  const int32_t k = a->compatibility - b->compatibility;
  return std::min({std::abs(k), std::abs(k + 100), std::abs(k - 100)});
}

int32_t CalcOfficerPairScore(const bushou* a, const bushou* b) {
  if (!Valid(a) || !Valid(b)) return 0;
  const bool partner = IsPartnerOf(a, b);
  const bool parent = IsParentOf(a, b) || IsParentOf(b, a);
  const bool adoptive = a->adoptive_father == b || b->adoptive_father == a;
  const bool siblings = AreSiblings(a, b);
  const bool bloodline = SharesBloodline(a, b);

  const int32_t kin = (partner || parent || adoptive || siblings || bloodline) ? GetScriptParam(134) : 1;
  const bool aLikesB = IsInFirstPersonList(a, b);
  const bool bLikesA = IsInFirstPersonList(b, a);
  const bool aDislikesB = IsInSecondPersonList(a, b);
  const bool bDislikesA = IsInSecondPersonList(b, a);
  int32_t score = 0;
  if (aLikesB || bLikesA || aDislikesB || bDislikesA) {
    const int32_t like = GetScriptParam(124);
    const int32_t dislike = GetScriptParam(125);
    score += kin * ((aLikesB ? like : 0) + (bLikesA ? like : 0) - (aDislikesB ? dislike : 0) -
                    (bDislikesA ? dislike : 0));
  } else {
    // The family terms count only for a pair that neither lists.
    if (partner) score += GetScriptParam(126);
    if (parent) score += GetScriptParam(127);
    if (adoptive) score += GetScriptParam(128);
    if (siblings) score += GetScriptParam(129);
    if (!parent && !adoptive && !siblings && bloodline) score += GetScriptParam(130);
  }
  // Faith and origin are read unsigned: a negative byte never counts.
  const uint8_t faithA = a->faith;
  const uint8_t faithB = b->faith;
  if (faithA <= 3 && faithB <= 3 && faithA >= 2 && faithA == faithB) score += GetScriptParam(131);
  const uint8_t originA = a->origin;
  const uint8_t originB = b->origin;
  if (originA <= 12 && originB <= 12 && originA != 0 && originA == originB) score += GetScriptParam(132);
  score += GetScriptParam1(135, CalcCompatibilityDistance(a, b));
  return score;
}

int32_t GetAbilityExperience(const bushou* officer, int32_t ability) {
  if (officer == nullptr || static_cast<uint32_t>(ability) > 3) return 0;
  return officer->ability_experience[ability];
}

int32_t GetGrowthFromExperience(const bushou* officer, int32_t ability) {
  if (!Valid(officer) || static_cast<uint32_t>(ability) > 3) return 0;
  return GetScriptParam1(71, GetAbilityExperience(officer, ability));
}
