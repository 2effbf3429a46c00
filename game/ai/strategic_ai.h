#pragma once
// The strategic AI's services that the world's refresh and the start of a
// campaign call (the AI scheduler and its corps evaluation), and the
// facility chooser the castles ask.

#include <cstdint>
#include <map>
#include <vector>

class castle;
class daimyou;
class facility;
class gundan;
class province;
class unit;
struct DefenceEstimate;
struct WarPlanEstimate;
struct OperationRoute;
struct WarPlanRouteEntry;
struct WarPlanSummary;

void EvaluateCorps(gundan* corps, int32_t mode);
// The weights of the proposals of the corps recomputed.
void RecomputeProposalWeights(gundan* corps);
// The AI scheduler's planning step before play starts.
void RunAiPreStartPlanning(gundan* corps);
// The facility type (0-49) the castle should build next after those
// already chosen; -1 for none.
int32_t ChooseFacilityToBuild(castle* target, int32_t mode, int32_t arg, const std::vector<const facility*>& chosen);
// The corps' attack target castles, in order; the attack planner asked
// for a plan of the corps against the castle with a partner corps (null:
// none), true when it finds one.
void CollectCorpsTargets(gundan* corps, std::vector<castle*>& out);
bool PlanCorpsAttack(gundan* corps, castle* target, gundan* partner);
// Whether the castle is a target the corps may attack now.
bool IsAttackTarget(const gundan* corps, const castle* target, int32_t mode);
// The war planners: an attack of the corps on the castle (limit 0: no
// troop limit), a defence of the castle by the corps, and the defence
// estimate of the castle; false when nothing is planned.
bool PlanAttack(const gundan* corps, const castle* target, int32_t mode, int32_t limit, WarPlanEstimate* out);
bool PlanDefence(const gundan* corps, const castle* target, int32_t kind, int32_t flag, WarPlanEstimate* out);
bool EstimateDefence(const castle* target, int32_t flag, DefenceEstimate* out);
// The route search of an operation from the target province toward the
// start provinces.
void SearchOperationRoutes(const province* target, const daimyou* clan, const std::vector<province*>& starts,
                           int32_t first, int32_t second, std::map<const province*, OperationRoute>& found);
// The war-planning evaluation of a corps against a castle (called with
// -1, 1, 0, 0 before its route list and after its planned forces 0, none).
void EvaluateWarPlan(gundan* corps, castle* target, std::vector<WarPlanRouteEntry>& route, WarPlanSummary& summary,
                     int32_t pass_a, int32_t pass_b, const void* planned);
// The castles the AI's castle query built from the castle with the two
// clans yields, in order.
void RunCastleQuery(castle* target, daimyou* a, daimyou* b, std::vector<castle*>& out);
// The battle forecast for the castle against the units (two day estimates
// and an outcome word): the outcome word, 1 when no forecast can be made.
int32_t ForecastCastleBattle(castle* target, const std::vector<unit*>& units);
// The armies around the castle (CollectArmiesAroundCastle) and their
// margin of the type (parameters 2215 and 2214).
int32_t CollectArmiesAroundCastle(castle* target, int32_t type);
