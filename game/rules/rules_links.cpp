#include "game/rules/rules_links.h"

#include "game/data/database/world_links.h"
#include "game/rules/clan_refresh.h"
#include "game/rules/clock_world_steps.h"
#include "game/rules/duty_candidates.h"
#include "game/rules/monthly_passes.h"
#include "game/rules/object_ref_kinds.h"
#include "game/rules/policy_rules.h"
#include "game/rules/strategy_rules.h"
#include "game/rules/trait_effects.h"
#include "game/rules/unit_registry.h"
#include "game/rules/value_formulas.h"

namespace {

class RulesLink : public WorldRulesLink {
 public:
  void RemoveFromUnitRegistry(unit* target) override { UnitRegistry::Remove(target); }
  void RefreshUnitMovement(unit* target) override { ::RefreshUnitMovement(target); }
  bool IsUnitAtDistrict(const unit* target, const province* district) override {
    return ::IsUnitAtDistrict(target, district);
  }
  void RegisterIncomingUnits(unit* target) override { ::RegisterIncomingUnits(target); }
  bool CanBePlaced(const unit* target) override { return ::CanBePlaced(target); }
  void RefreshCorpsState(int32_t mode) override { ::RefreshCorpsState(mode); }
  bool IsPolicyEnactable(const daimyou* clan, const seisaku* policy) override {
    uint16_t reasons = 0;
    return CheckPolicyEnactment(clan, policy, &reasons, -1, 0, 0, 0);
  }
  void RefreshClan(daimyou* clan, bool partial) override { ::RefreshClan(clan, partial); }
  int32_t CalcPolicyUpkeep(const daimyou* clan, int32_t) override {
    return PolicyMonthlyUpkeep(clan, nullptr, -1);
  }
  void RefreshObjectSetsAfterDiplomacy() override { ::RefreshObjectSetsAfterDiplomacy(); }
  void EstimateSiege(const castle* target, const std::vector<OperationForce>& forces, int32_t a, int32_t b,
                     int32_t c, int32_t plan_form, int32_t (&values)[5]) override {
    ::EstimateSiege(target, forces, a, b, c, plan_form, values);
  }
  int32_t UnitDaysAlongRoute(const unit* army, const province* target) override {
    return ::UnitDaysAlongRoute(army, target);
  }
  bool IsUnitInContactWith(const unit* army, const castle* target) override {
    return ::IsUnitInContactWith(army, target);
  }
  void MonthlyCorpsUpkeep(int32_t silent) override { ::MonthlyCorpsUpkeep(silent); }
  void MonthlyCastleFood(int32_t silent) override { ::MonthlyCastleFood(silent); }
  int32_t AddPriorityCandidates(ActionCandidateList& list, province* district) override {
    return AddFixedCandidates(district, list);
  }
  void AddTypeCandidates(ActionCandidateList& list, district_action* type,
                         const DistrictActionContext& context) override {
    AddDutyCandidates(context, type, list);
  }
  int32_t DevelopmentSortKey(const province* district, int32_t key) override {
    return ::DevelopmentSortKey(district, key);
  }
  int32_t TaskDuration(const province* district, int32_t type) override {
    return GetHolderDutyAptitude(district, type);
  }
  void EndDuty(ninmu* duty, int32_t subtype, int32_t a, int32_t b, int32_t c) override {
    ::EndDuty(duty, subtype, a, b, c);
  }
  void QueryCastleTraits(castle* target, int32_t skill, std::vector<CastleTraitEntry>& out) override {
    TraitGroupEntry table[kTraitTableSize];
    const TraitEffectFilter filter{skill};
    GroupCastleTraits(target, table, &filter, 0, 0);
    for (TraitGroupEntry& entry : table) {
      if (entry.trait < 0) continue;
      CastleTraitEntry& row = out.emplace_back();
      row.trait = entry.trait;
      row.level = entry.level;
      for (auto* n = entry.officers.begin(); n != nullptr; n = n->next) row.officers.push_back(OfficerList::value(n));
    }
  }
  std::u16string LordsOrderEffectText(const lords_order* type, int32_t effect, int32_t amount, int32_t before,
                                      int32_t after) override {
    return ::LordsOrderEffectText(type, effect, amount, before, after);
  }
};

}  // namespace

void InstallRulesLinks() {
  static RulesLink link;
  SetWorldRulesLink(&link);
  InstallObjectRefKinds();
}
