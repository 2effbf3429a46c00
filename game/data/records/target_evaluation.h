#pragma once
// The candidate target castles of a corps and how each rates against it:
// castles of the right owners near the corps' lands, each rated by the
// war-planning evaluation, ordered nearest and best first; and two small
// summaries of a corps' attack and of the armies marching on a castle.

#include <cstdint>
#include <utility>
#include <vector>

#include "game/base/shared_linked_list.h"

class castle;
class daimyou;
class gundan;

// The search radius on the map (script parameter 2754).
inline constexpr int32_t kTargetRangeParam = 2754;

// One rated candidate.
struct TargetEvaluation {
  // 2 next to a castle of the corps, 1 next to one of its clan, else 0.
  int32_t closeness = 0;
  gundan* corps = nullptr;
  castle* target = nullptr;
  daimyou* owner = nullptr;
  // 0-1 the first evaluation's values 0-1, 7 the rating ratio, 8 the
  // second evaluation's value 5, 9 the first's value 6 plus the soldiers.
  int32_t figures[13] = {};
  std::vector<std::pair<castle*, int32_t>> route_castles;

  void Reset() { *this = TargetEvaluation(); }
};

// The clan's attack target castle (its castle link 1, the TARGET_CASTLE
// column); null for none.
castle* GetTargetCastle(const daimyou* clan);
// The corps an operation without one works for: the player's corps when
// he leads one, else the first corps of the world's first clan.
gundan* DefaultTargetCorps(gundan* corps);
// Rates the castle for the corps (none: the default corps); planned forces
// are handed to the second evaluation.
void EvaluateTargetForCastle(TargetEvaluation& record, gundan* corps, castle* target, const void* planned);
// The candidates near the corps' lands whose owners pass owner mode 0 (at
// war), 1 (friendly, not the clan's own), 2 (not the clan's own) or any
// (other values); nearness mode 0 counts friendly neighbours, 1 the clan's
// own, 2 only the corps' castles within range. Rating mode 0 only lists
// castle and owner; 1 rates by figures 8 / 9, 2 by figures 0 / 1, and
// orders the result. The owners, once each, go to clans when given.
void CollectCastlesInRange(std::vector<TargetEvaluation>& result, vlib::ptr_list<daimyou*>* clans, gundan* corps,
                           int32_t owner_mode, int32_t nearness_mode, int32_t rating_mode);

// The corps' attack on the castle (none: its clan's target castle): nine
// slots, the corps and castle then the figures 2, 100, 0, 0, 0.
struct CorpsAttackSummary {
  gundan* corps = nullptr;
  castle* target = nullptr;
  int32_t figures[5] = {};
};
void SummariseCorpsAttack(CorpsAttackSummary& result, int32_t a, int32_t b, gundan* corps, castle* target);
// The troops of the corps' armies marching on the castle; state 3 when
// there are any, else 0.
struct CastleAttackersSummary {
  int32_t state = 0;
  int32_t total = 0;
  std::vector<daimyou*> friendly;
  std::vector<daimyou*> others;
};
void SummariseCastleAttackers(CastleAttackersSummary& result, gundan* corps, castle* target);
