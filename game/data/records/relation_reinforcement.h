#pragma once
// Reinforcement agreements: each side of a relation may have asked the
// other clan for help at one castle, to attack it (kind 1) or to defend
// it (kind 0); 255 stands for none. Asking, the daily re-check that ends
// an agreement with its outcome, and the silent reset of a side.

#include <cstdint>

class castle;
class daimyou;
class gaikou_relation;

// Trust an attack request costs the asking clan.
inline constexpr int32_t kAttackRequestTrustCostParam = 612;
// The re-check reason the daily relation update passes.
inline constexpr int32_t kRecheckReason = -2;

// r asks its ally h to help at castle c for days; size below 1 asks the
// ally's own figure for the castle. 1 when recorded; 0 for an invalid
// argument, days <= 0 or no valid relation.
int32_t RequestReinforcement(daimyou* r, daimyou* h, int32_t days, castle* c, int32_t size, int32_t silent);
// Ends (reasons 0-6 and 8 name the outcome) or re-checks (any other
// reason but 7, which does nothing) the agreement of clan x's side. quiet
// leaves out the spoken notices, silent the log record as well.
void EndReinforcement(gaikou_relation* relation, daimyou* x, int32_t reason, int32_t quiet, int32_t silent);
// The side's agreement emptied without a word: its date the relation's
// reference date, no castle, kind 255.
void ResetReinforcementSide(gaikou_relation* relation, int32_t side);
// The outcome a re-check of clan x's agreement comes to: 0-6, or -1 while
// the agreement keeps running; -2 for nothing to check.
int32_t EvaluateReinforcement(const gaikou_relation* relation, const daimyou* x);
