// The AI's services that are not built yet: each gives its "none" answer
// and reports itself once.

#include "game/ai/proposal_points.h"
#include "game/ai/strategic_ai.h"
#include "platform/core/not_built_yet.h"

void EvaluateCorps(gundan*, int32_t) { NOT_BUILT_YET("ai/EvaluateCorps"); }
void RecomputeProposalWeights(gundan*) { NOT_BUILT_YET("ai/gundan::RecomputeProposalWeights"); }
void RunAiPreStartPlanning(gundan*) { NOT_BUILT_YET("ai/AiScheduler::PreStartPlanning"); }
int32_t ChooseFacilityToBuild(castle*, int32_t, int32_t, const std::vector<const facility*>&) {
  NOT_BUILT_YET("ai/ChooseFacilityToBuild");
  return -1;
}
void CollectCorpsTargets(gundan*, std::vector<castle*>& out) {
  NOT_BUILT_YET("ai/CollectCorpsTargets");
  out.clear();
}
bool PlanCorpsAttack(gundan*, castle*, gundan*) {
  NOT_BUILT_YET("ai/PlanCorpsAttack");
  return false;
}
bool IsAttackTarget(const gundan*, const castle*, int32_t) {
  NOT_BUILT_YET("ai/IsAttackTarget");
  return false;
}
bool PlanAttack(const gundan*, const castle*, int32_t, int32_t, WarPlanEstimate*) {
  NOT_BUILT_YET("ai/PlanAttack");
  return false;
}
bool PlanDefence(const gundan*, const castle*, int32_t, int32_t, WarPlanEstimate*) {
  NOT_BUILT_YET("ai/PlanDefence");
  return false;
}
bool EstimateDefence(const castle*, int32_t, DefenceEstimate*) {
  NOT_BUILT_YET("ai/EstimateDefence");
  return false;
}
void RunCastleQuery(castle*, daimyou*, daimyou*, std::vector<castle*>&) { NOT_BUILT_YET("ai/CastleQuery"); }
void SearchOperationRoutes(const province*, const daimyou*, const std::vector<province*>&, int32_t, int32_t,
                           std::map<const province*, OperationRoute>&) {
  NOT_BUILT_YET("ai/SearchOperationRoutes");
}
void EvaluateWarPlan(gundan*, castle*, std::vector<WarPlanRouteEntry>&, WarPlanSummary&, int32_t, int32_t, const void*) {
  NOT_BUILT_YET("ai/EvaluateWarPlan");
}
int32_t ForecastCastleBattle(castle*, const std::vector<unit*>&) {
  NOT_BUILT_YET("ai/ForecastCastleBattle");
  return 1;
}
int32_t CollectArmiesAroundCastle(castle*, int32_t) {
  NOT_BUILT_YET("ai/CollectArmiesAroundCastle");
  return 0;
}
void SubmitManagerAnnounceCategory(int32_t, int32_t) { NOT_BUILT_YET("ai/SubmitManager::AnnounceCategory"); }
province* FindCounterProvince(province*) {
  NOT_BUILT_YET("ai/province::FindCounterProvince");
  return nullptr;
}
bool RouteRelationPasses(daimyou*, province*, daimyou*, daimyou*, int32_t) {
  NOT_BUILT_YET("ai/RouteRelationRule");
  return false;
}
int32_t PickFiefTaskTarget(province*, int32_t) {
  NOT_BUILT_YET("ai/PickFiefTaskTarget");
  return -1;
}
void ClearSubmitCandidates() { NOT_BUILT_YET("ai/SubmitManager::ClearCandidates"); }
void SetSubmitTarget(bushou*) { NOT_BUILT_YET("ai/SetSubmitTarget"); }
void SetSubmitProvinces(province*) { NOT_BUILT_YET("ai/SetSubmitProvinces"); }
void SetSubmitClan(daimyou*) { NOT_BUILT_YET("ai/SetSubmitClan"); }
void CreateSubmit(int32_t, bushou*, gundan*) { NOT_BUILT_YET("ai/CreateSubmit"); }
int32_t GetProposalCategory(int32_t) {
  NOT_BUILT_YET("ai/GetProposalCategory");
  return -1;
}
void CreateCorpsProposal(gundan*, int32_t, int32_t, bushou*) { NOT_BUILT_YET("ai/CreateCorpsProposal"); }
province* ChooseWarTarget(province*) {
  NOT_BUILT_YET("ai/province::ChooseWarTarget");
  return nullptr;
}
int32_t CastleStatistic(castle*, int32_t) {
  NOT_BUILT_YET("ai/castle::ComputeStatistics");
  return 0;
}
bool AreProposalsOpen() {
  NOT_BUILT_YET("ai/SubmitManager::IsAvailable");
  return false;
}
bool HasDevelopProposal(const province*, int32_t) {
  NOT_BUILT_YET("ai/SubmitManager::HasDevelopProposal");
  return false;
}
void PlanConstruction(castle*, int32_t* facility, int32_t* freeSlot, int32_t* upgradeSlot) {
  NOT_BUILT_YET("ai/castle::PlanConstruction");
  *facility = *freeSlot = *upgradeSlot = -1;
}
