#pragma once
// What a castle is worth in a war, and what military help for it costs:
// the diplomacy screens price requests for help with these figures, which
// combine the strategic AI's war planners with script parameters 633 and
// 642.

#include <cstdint>

class castle;
class daimyou;
struct DefenceEstimate;

// The war value of the castle for the clan (0 unless it is a castle of a
// live corps of a valid clan): at war with its owner, the figures of the
// attack the other clan's first corps would plan from a castle that may
// sortie (0 when none may); otherwise those of the defence the clan's
// first corps would plan. out, when given, is set to 0 first.
int32_t EstimateCastleWarValue(const daimyou* clan, const daimyou* other, castle* target, int32_t* out);
// The price of military help for the castle: the war value times
// parameter 642 (0 below 100,000), against the troops (given, else the
// planned attack's or the defence estimate's) times parameter 633, the
// smaller in hundredths, rounded up to a multiple of 100. The defence
// estimate is copied into out when it is computed.
int32_t EstimateWarSupportPrice(const daimyou* clan, const daimyou* other, castle* target, DefenceEstimate* out,
                                int32_t given);
