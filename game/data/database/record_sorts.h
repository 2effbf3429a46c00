#pragma once
// The comes-before tests of the record orders that screens, rules and the
// AI rely on when they take the first record of a sorted list. Each answers
// whether a comes before b.

#include <cstdint>
#include <tuple>

#include "game/base/shared_linked_list.h"

class CWorldObject;
class bushou;
class kahou;
class province;

// The current leadership (ability 0) / intelligence (ability 2) an officer
// is sorted by, and his status rank (0-7, -1 unknown).
int32_t OfficerSortLeadership(const bushou* officer);
int32_t OfficerSortIntelligence(const bushou* officer);
int32_t OfficerSortRank(const bushou* officer);

// Lower leadership first; then the higher status rank; then the lower
// officer index. The key orders the same way with <.
using OfficerLeadershipKey = std::tuple<int32_t, int32_t, int32_t>;
OfficerLeadershipKey GetOfficerLeadershipKey(const bushou* officer);
bool OfficerLeadershipOrder(const bushou* a, const bushou* b);

// Non-zero keys before 0; among non-zero keys the smaller first.
bool KeyOrder(int32_t a, int32_t b);

// Districts whose controlling castle belongs to the player's clan first;
// then by old-province index; then by district index.
bool PlayerDistrictOrder(const province* a, const province* b);

// The treasure order of the treasure screens. The second variant first
// puts the treasures that are not among the play data's three featured
// ones. With a budget, treasures whose price (script parameter 535) is at
// most budget + offset come first; with a record list, a treasure whose
// first (then second) key matches no record's comes first; with play data
// the lower (index mod month) first, so the order turns month by month;
// last the lower index.
struct TreasureOrder {
  int32_t variant = 1;
  bool has_budget = false;
  int32_t budget = 0;
  int32_t budget_offset = 0;
  const vlib::ptr_list<kahou*>* records = nullptr;

  bool operator()(const kahou* a, const kahou* b) const;
};
// The price the treasure order compares with the budget.
int32_t TreasurePrice(const kahou* treasure);

// A row of army planning and the information lists: an officer, a score
// and a second key.
struct OfficerScoreRow {
  bushou* officer = nullptr;
  int32_t score = 0;
  int32_t second_key = 0;
};
// Rows without an officer last; a clan lord's row before anyone else's,
// and among two clan lords the player's clan's (while the player is its
// lord); then the higher score, the lower second key, and last the
// officers' name readings in text order.
bool OfficerRowOrder(const OfficerScoreRow& a, const OfficerScoreRow& b);
