#pragma once
// How fast an envoy wins a clan over, how many months that takes, and the
// reinforcement agreements a new agreement between two clans overrides.

#include <cstdint>

class bushou;
class daimyou;

// The rate parameter and the parameters it reads.
inline constexpr int32_t kEnvoyRateParam = 591;
inline constexpr int32_t kEnvoyOverlordBonusParam = 594;
inline constexpr int32_t kEnvoyBaseParam = 2870;       // + relation level 1-5
inline constexpr int32_t kEnvoySkilledBaseParam = 2875;
inline constexpr int32_t kEnvoyPrestigeParam = 2985;   // + prestige standing 0-6

// 0-6: 3 for prestige within 50 of each other; 4-6 the higher a's
// prestige stands (50, 200, 500 and more above), 2-0 the lower.
int32_t GetPrestigeStanding(const daimyou* a, const daimyou* b);
// What the envoy adds to a's trust toward b each month; 0 for an invalid
// pair or envoy, no valid relation, or b regarding a at level 0.
int32_t CalcEnvoyRelationRate(daimyou* a, daimyou* b, bushou* envoy);
// Months until a's trust toward b reaches the target; -1 when it never
// does or the pair has no valid relation.
int32_t CalcPeriodsToRelationValue(daimyou* a, daimyou* b, bushou* envoy, int32_t target);
// The reinforcement agreements of every relation that an agreement of a
// and b conflicts with are ended.
void EndConflictingAgreements(daimyou* a, daimyou* b);
