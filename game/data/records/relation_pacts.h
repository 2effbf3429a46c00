#pragma once
// The pacts between two clans: an alliance formed or extended (sealed by a
// marriage when two officers are given), a truce, a breach with the
// grudge it leaves, the marriage behind an alliance ending, an envoy's
// monthly trust work, and the end of a pact with its follow-up truce.

#include <cstdint>

class bushou;
class daimyou;
class gaikou_relation;

// Script parameters of the pacts.
inline constexpr int32_t kAllianceDaysParam = 608;        // an agreed alliance's term
inline constexpr int32_t kTruceDaysParam = 610;           // an agreed truce's term
inline constexpr int32_t kMediatorTrustCostParam = 613;   // trust a mediated truce costs
inline constexpr int32_t kAllianceTrustCostParam = 616;   // trust an alliance costs
inline constexpr int32_t kMarriageTrustCostParam = 618;   // trust a marriage alliance costs
inline constexpr int32_t kMarriageEndDaysParam = 632;     // the alliance left once a marriage ends

// Grudge days of the wronged clan after a breach.
inline constexpr int32_t kGrudgeMarriage = 1049;
inline constexpr int32_t kGrudgeAlliance = 509;
inline constexpr int32_t kGrudgeVassalage = 329;
inline constexpr int32_t kGrudgeOther = 689;
// Trust every clan that took offence at the player's alliance loses.
inline constexpr int32_t kSpurnedTrustLoss = 60;
// The truce that follows a pact's end.
inline constexpr int32_t kTruceAfterPactDays = 90;

// a allies with b for days (-1: no end; an alliance that already has an
// end and days > 0 is extended by the days it has left). Officers x and y,
// both valid, seal a marriage alliance. no_log leaves the log alone,
// no_cost charges no trust.
void FormAlliance(daimyou* a, daimyou* b, int32_t days, bushou* x, bushou* y, int32_t no_log, int32_t no_cost);
// a and b stand in a truce for days (negative: no end); a mediator m other
// than a costs a trust toward m.
void MakeTruce(daimyou* a, daimyou* m, daimyou* b, int32_t days, int32_t no_log);
// a breaks its pact (any state 1-7 but a truce) with b: b bears a grudge.
void BreakRelation(daimyou* a, daimyou* b, int32_t keep_standing);
// The marriage behind the alliance of a and b ends: a plain alliance of
// script parameter 632 days remains.
void EndMarriageBond(daimyou* a, daimyou* b);
// The monthly step of a's envoy at b: a's trust grows toward its target;
// the envoy is recalled once it is reached.
void AdvanceEnvoyTrust(gaikou_relation* relation, daimyou* a, daimyou* b);

// Ends the relation's pact: state 0. keep_envoys leaves the envoys,
// clear_trust zeroes both trusts, forced skips the follow-up truce and
// turns every army of one side marching on the other side's camp back;
// truce_flag is handed to the truce; silent gives no notice.
void EndPact(gaikou_relation* relation, int32_t keep_envoys, int32_t clear_trust, int32_t forced, int32_t truce_flag,
             int32_t silent);
// EndPact on the relation of two different clans, when they have one.
void EndPactBetween(daimyou* a, daimyou* b, int32_t keep_envoys, int32_t clear_trust, int32_t forced,
                    int32_t truce_flag, int32_t silent);
// a becomes the overlord of b: their relation a vassalage without end,
// b's own vassals passing to a and b's other ties ended; no_log writes no
// log entry.
void MakeVassal(daimyou* a, daimyou* b, int32_t no_log);
