#include "game/ai/ai_links.h"

#include "game/ai/proposal_points.h"
#include "game/ai/script_param/script_param_args.h"
#include "game/ai/strategic_ai.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/gundan.h"
#include "game/rules/object_ref_kinds.h"

namespace {

using object_ref_kinds::PointerKind;
using object_ref_kinds::Ptr;

class AiLink : public WorldAiLink {
 public:
  void EvaluateCorps(gundan* corps, int32_t mode) override { ::EvaluateCorps(corps, mode); }
  void RecomputeProposalWeights(gundan* corps) override { ::RecomputeProposalWeights(corps); }
  void PreStartPlanning(gundan* corps) override { RunAiPreStartPlanning(corps); }
  int32_t ChooseFacilityToBuild(castle* target, int32_t mode, int32_t arg,
                                const std::vector<const facility*>& chosen) override {
    return ::ChooseFacilityToBuild(target, mode, arg, chosen);
  }
  void CollectCorpsTargets(gundan* corps, std::vector<castle*>& out) override { ::CollectCorpsTargets(corps, out); }
  bool PlanCorpsAttack(gundan* corps, castle* target, gundan* partner) override {
    return ::PlanCorpsAttack(corps, target, partner);
  }
  bool IsAttackTarget(const gundan* corps, const castle* target, int32_t mode) override {
    return ::IsAttackTarget(corps, target, mode);
  }
  bool PlanAttack(const gundan* corps, const castle* target, int32_t mode, int32_t limit, WarPlanEstimate* out) override {
    return ::PlanAttack(corps, target, mode, limit, out);
  }
  bool PlanDefence(const gundan* corps, const castle* target, int32_t kind, int32_t flag, WarPlanEstimate* out) override {
    return ::PlanDefence(corps, target, kind, flag, out);
  }
  bool EstimateDefence(const castle* target, int32_t flag, DefenceEstimate* out) override {
    return ::EstimateDefence(target, flag, out);
  }
  void SearchOperationRoutes(const province* target, const daimyou* clan, const std::vector<province*>& starts,
                             int32_t first, int32_t second, std::map<const province*, OperationRoute>& found) override {
    ::SearchOperationRoutes(target, clan, starts, first, second, found);
  }
  void EvaluateWarPlan(gundan* corps, castle* target, std::vector<WarPlanRouteEntry>& route, WarPlanSummary& summary,
                       int32_t pass_a, int32_t pass_b, const void* planned) override {
    ::EvaluateWarPlan(corps, target, route, summary, pass_a, pass_b, planned);
  }
  void RunCastleQuery(castle* target, daimyou* a, daimyou* b, std::vector<castle*>& out) override {
    ::RunCastleQuery(target, a, b, out);
  }
  int32_t ArmyMarginAroundCastle(castle* target, int32_t type) override {
    return ::CollectArmiesAroundCastle(target, type);
  }
  province* FindCounterProvince(province* target) override { return ::FindCounterProvince(target); }
  bool RouteRelationPasses(daimyou* c, province* district, daimyou* own, daimyou* second, int32_t flag) override {
    return ::RouteRelationPasses(c, district, own, second, flag);
  }
  void AnnounceCategory(int32_t category, int32_t flag) override { SubmitManagerAnnounceCategory(category, flag); }
  int32_t ProposalCategory(int32_t kind) override { return GetProposalCategory(kind); }
  int32_t PickFiefTaskTarget(province* district, int32_t type) override { return ::PickFiefTaskTarget(district, type); }
  void PlanConstruction(castle* target, int32_t* facility, int32_t* freeSlot, int32_t* upgradeSlot) override {
    ::PlanConstruction(target, facility, freeSlot, upgradeSlot);
  }
  province* ChooseWarTarget(province* district) override { return ::ChooseWarTarget(district); }
  void ClearCandidates() override { ClearSubmitCandidates(); }
  void SetSubmitTarget(bushou* officer) override { ::SetSubmitTarget(officer); }
  void SetSubmitProvinces(province* district) override { ::SetSubmitProvinces(district); }
  void SetSubmitClan(daimyou* clan) override { ::SetSubmitClan(clan); }
  void CreateSubmit(int32_t kind, bushou* officer, gundan* corps) override { ::CreateSubmit(kind, officer, corps); }
  void CreateCorpsProposal(gundan* corps, int32_t subKind, int32_t value, bushou* officer) override {
    ::CreateCorpsProposal(corps, subKind, value, officer);
  }
  int32_t CastleStatistic(castle* target, int32_t n) override { return ::CastleStatistic(target, n); }
  bool AreProposalsOpen() override { return ::AreProposalsOpen(); }
  bool HasDevelopProposal(const province* district, int32_t slot) override {
    return ::HasDevelopProposal(district, slot);
  }
};

class ProposalKind : public PointerKind<kind21> {
 public:
  void GetWorldPoint(const ObjectRef& ref, float out[4]) const override { GetProposalPoint(Ptr<kind21>(ref), out); }
  gundan* GetCorps(const ObjectRef& ref) const override { return Ptr<kind21>(ref)->corps.Get(); }

 protected:
  kind21* Resolve(int32_t index) const override { CWorldDatabase* world = GetWorldDatabase();
    return world != nullptr ? world->GetKind21(index) : nullptr; }
};

const ProposalKind kProposal;

}  // namespace

void InstallAiLinks() {
  static AiLink link;
  SetWorldAiLink(&link);
  InstallScriptParamEvaluator();
  SetObjectRefKind(static_cast<int32_t>(ObjectRefKindId::Proposal), &kProposal);
}
