// The flow conditions that ask the rules a question instead of reading a
// record: the duty links and candidate lists of clans, a castle's worth
// and a clan's standing, the policy enactment check, the war-planning
// assessments and the battle forecast, the officers' reach, aptitude,
// bonds and leading traits, the castles' lines and staff strength, and
// the questions put to the player. Each takes its record and answers 1 or
// 0 (the evaluator applies the negate flag); an operand that names no
// live object makes the test false. Where the rule asked is not built yet
// its own service gives the "none" answer.

#include <algorithm>
#include <vector>

#include "game/data/database/object_list_iterator.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/derived_values.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/policy_effects.h"
#include "game/data/records/province.h"
#include "game/data/records/province_values.h"
#include "game/data/records/record_helpers.h"
#include "game/data/records/record_links.h"
#include "game/data/records/condition_services.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/target_evaluation.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_rules.h"
#include "game/events/condition_operands.h"
#include "game/events/event_host.h"
#include "game/events/event_manager.h"
#include "game/events/flow_condition.h"
#include "game/events/flow_operands.h"
#include "game/events/flow_records.h"
#include "game/events/submit_context.h"
#include "game/rules/policy_rules.h"
#include "game/rules/trait_effects.h"
#include "game/rules/unit_queries.h"
#include "game/rules/war_estimates.h"
#include "game/system/game_options.h"
#include "game/system/msg_tag_expander.h"

namespace {

gundan* CorpsAt(const FlowCondition* r, int32_t byte) { return Live(ResolveGundanOperand(r->At(byte))); }
castle* CastleAt(const FlowCondition* r, int32_t byte) {
  castle* c = ResolveCastleOperand(r->At(byte));
  return IsValidCastle(c) ? c : nullptr;
}

// The clan's first corps when it is live.
gundan* FirstCorps(const daimyou* clan) { return clan != nullptr ? Live(clan->GetFirstCorps()) : nullptr; }

// The summed maximum soldiers of the officers of the castle's placement
// walk.
int64_t StaffSoldiers(const castle* c) {
  int64_t sum = 0;
  for (auto it = BasePlacementList::begin(c, 0); !it.AtEnd(); ++it) {
    const bushou* officer = *it;
    if (IsValidPtr(officer)) sum += GetMaxSoldiers(officer, 0);
  }
  return sum;
}

// The player is asked while an event runs a trigger with the tutorials
// (option 10) on.
bool MayAskPlayer() {
  const EventManager* m = EventManager::GetInstance();
  return m != nullptr && m->currentTrigger != nullptr && SystemData::GetInstance().GetCurrentOptions().Get(10) != 0;
}

const char16_t* QuestionText(int32_t n) {
  MsgTagExpander& expander = MsgTagExpander::GetInstance();
  expander.Reset();
  return expander.Run(static_cast<uint32_t>(130009 + n));
}

}  // namespace

// ---- Clans ----

int32_t FlowCondition::TestClanDutyLinkedAny(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  const CWorldDatabase* world = GetWorldDatabase();
  if (clan == nullptr || world == nullptr) return 0;
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    const daimyou* other = vlib::ptr_list<daimyou*>::value(n);
    if (IsValidPtr(other) && HasDutyLink(clan, other)) return 1;
  }
  return 0;
}

int32_t FlowCondition::TestClanDutyLink(const FlowCondition* r) {
  const daimyou* a = ClanAt(r, 8);
  const daimyou* b = ClanAt(r, 12);
  return a != nullptr && b != nullptr && HasDutyLink(a, b) ? 1 : 0;
}

int32_t FlowCondition::TestClanLordCandidates(const FlowCondition* r) {
  daimyou* clan = ClanAt(r, 8);
  if (clan == nullptr || !IsValidPtr(clan->lord)) return 0;
  vlib::ptr_list<const void*> list;
  CollectLordCandidates(clan->lord, clan, list, r->At(12));
  return list.empty() ? 0 : 1;
}

int32_t FlowCondition::TestClanCandidates(const FlowCondition* r) {
  daimyou* clan = ClanAt(r, 8);
  if (clan == nullptr) return 0;
  vlib::ptr_list<const void*> list;
  return CollectClanCandidates(clan, list, nullptr, 0) != 0 ? 1 : 0;
}

int32_t FlowCondition::TestClanTargetCastle(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  const castle* c = CastleAt(r, 12);
  return clan != nullptr && c != nullptr && GetTargetCastle(clan) == c ? 1 : 0;
}

int32_t FlowCondition::TestCastleWorthFor(const FlowCondition* r) {
  const daimyou* a = ClanAt(r, 8);
  const daimyou* b = ClanAt(r, 12);
  castle* c = CastleAt(r, 16);
  if (a == nullptr || b == nullptr || c == nullptr) return 0;
  return EstimateCastleWarValue(a, b, c, nullptr) >= r->At(20) ? 1 : 0;
}

int32_t FlowCondition::CompareClanStanding(const FlowCondition* r) {
  const daimyou* a = ClanAt(r, 8);
  const daimyou* b = ClanAt(r, 12);
  if (a == nullptr || b == nullptr) return 0;
  return CompareWide(CalcStrengthScore(a), int64_t{r->At(20)} * CalcStrengthScore(b), r->At(16));
}

int32_t FlowCondition::TestHomeCastleWeak(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  const gundan* corps = FirstCorps(clan);
  if (corps == nullptr || !IsValidCastle(clan->home_castle)) return 0;
  return TotalTroopsOfBase(clan->home_castle) < CastleGarrisonFigure(corps) ? 1 : 0;
}

// ---- Policies ----

int32_t FlowCondition::TestClanCanEnactPolicy(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  const CWorldDatabase* world = GetWorldDatabase();
  if (clan == nullptr || world == nullptr) return 0;
  for (int32_t n = 0; n < daimyou::kPolicies; ++n) {
    const seisaku* policy = Live(world->GetSeisaku(n));
    if (policy == nullptr || GetRawCategory(policy) == 4) continue;
    if (CheckPolicyEnactment(clan, policy, nullptr, -1, 0, 0, 0)) return 1;
  }
  // The one policy of category 4 the clan may take: the one it holds.
  return CheckPolicyEnactment(clan, clan->policy, nullptr, -1, 1, 0, 0) ? 1 : 0;
}

int32_t FlowCondition::TestClanCanRaisePolicy(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  const CWorldDatabase* world = GetWorldDatabase();
  const seisaku* policy = world != nullptr ? world->GetSeisaku(r->At(12)) : nullptr;
  if (clan == nullptr || policy == nullptr) return 0;
  const int32_t level = GetPolicyLevel(clan, policy);
  if (level >= GetMaxLevel(policy)) return 0;
  const int32_t state = GetPolicyState(clan, policy);
  const int32_t target = state == 1 || state > 5 ? std::min(level + 1, 4) : level;
  return CheckPolicyEnactment(clan, policy, nullptr, target, 0, 0, 0) ? 1 : 0;
}

// ---- War planning ----

int32_t FlowCondition::TestTargetEvaluationFigure(const FlowCondition* r) {
  gundan* corps = FirstCorps(ClanAt(r, 8));
  if (corps == nullptr) return 0;
  TargetEvaluation record;
  EvaluateTargetForCastle(record, corps, nullptr, nullptr);
  return record.figures[0] == r->At(12) ? 1 : 0;
}

int32_t FlowCondition::TestWarTargetFigure(const FlowCondition* r) {
  // The clan must have a corps, but the assessment works for its default
  // corps and that corps' clan's target castle.
  if (FirstCorps(ClanAt(r, 8)) == nullptr) return 0;
  CorpsAttackSummary summary;
  SummariseCorpsAttack(summary, 0, 0, nullptr, nullptr);
  return summary.figures[0] == r->At(12) ? 1 : 0;
}

int32_t FlowCondition::TestWarPlanState(const FlowCondition* r) {
  const daimyou* clan = ClanAt(r, 8);
  if (clan == nullptr) return 0;
  CastleAttackersSummary plan;
  SummariseCastleAttackers(plan, clan->GetFirstCorps(), nullptr);
  return plan.state == r->At(12) ? 1 : 0;
}

int32_t FlowCondition::TestCastleWarTarget(const FlowCondition* r) {
  castle* c = CastleAt(r, 8);
  gundan* corps = Live(EventHost().ContextCorps());
  if (c == nullptr || corps == nullptr) return 0;
  TargetEvaluation record;
  EvaluateTargetForCastle(record, corps, c, nullptr);
  // The assessment reports figures but no result code: the code it leaves
  // is 0.
  constexpr int32_t kResultCode = 0;
  return r->At(12) == kResultCode ? 1 : 0;
}

int32_t FlowCondition::TestCastleBattleForecast(const FlowCondition* r) {
  castle* c = CastleAt(r, 8);
  const gundan* corps = CorpsAt(r, 12);
  const CWorldDatabase* world = GetWorldDatabase();
  if (c == nullptr || corps == nullptr || world == nullptr) return 0;
  std::vector<unit*> units;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    unit* army = vlib::ptr_list<unit*>::value(n);
    if (IsValidUnit(army) && GetTargetCastle(army) == c && army->GetOwnerCorps() == corps) units.push_back(army);
  }
  return EventHost().ForecastCastleBattle(c, units) != 0 ? 1 : 0;
}

int32_t FlowCondition::TestCastlePosition(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  if (c == nullptr) return 0;
  switch (r->At(12)) {
    case 1:
      return IsFrontline(c) ? 1 : 0;
    case 2:
      return IsSecondLine(c, 1) ? 1 : 0;
    case 3:
      return IsThirdLine(c, 1, 1) ? 1 : 0;
    case 10:
      return c->ai_line_class == 10 ? 1 : 0;
    default:
      return 0;
  }
}

// ---- Officers ----

int32_t FlowCondition::TestBushouAptitudeCheck(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  return officer != nullptr && AptitudeCheck(officer, nullptr) ? 1 : 0;
}

int32_t FlowCondition::TestBushouBond(const FlowCondition* r) {
  const bushou* a = OfficerAt(r, 8);
  const bushou* b = OfficerAt(r, 12);
  return a != nullptr && b != nullptr && HasBond(a, b) ? 1 : 0;
}

int32_t FlowCondition::TestBushouLeadsTraitGroup(const FlowCondition* r) {
  const bushou* officer = OfficerAt(r, 8);
  const CWorldDatabase* world = GetWorldDatabase();
  const int32_t index = r->At(12);
  if (officer == nullptr || world == nullptr || index < 0 || index > 254) return 0;
  const tokusei* trait = Live(world->GetTokusei(index));
  if (trait == nullptr) return 0;
  if (!IsCastleLord(officer)) {
    int32_t standing = 4;
    GetFiefStanding(officer, &standing);
    if (standing != 3) return 0;
  }
  if (IsClanLord(officer)) return 0;
  const OfficerList holders = CollectFiefHoldersAtCastle(officer);
  const TraitEffectFilter filter = {TraitEffectId(trait)};
  TraitGroupEntry table[kTraitTableSize];
  GroupListElements(holders, table, &filter, 1, 0, nullptr, nullptr, nullptr);
  return table[0].trait == index ? 1 : 0;
}

int32_t FlowCondition::TestCastleLordReach(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  const bushou* officer = OfficerAt(r, 12);
  const bushou* lord = c != nullptr ? Live(c->GetCastleLord()) : nullptr;
  return lord != nullptr && officer != nullptr && IsWithinReach(lord, officer) ? 1 : 0;
}

// ---- Castles ----

int32_t FlowCondition::CompareCastleSoldiersWithStaff(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  if (c == nullptr) return 0;
  return CompareWide(c->soldiers, StaffSoldiers(c), r->At(12));
}

int32_t FlowCondition::CompareCastleTroopBaseWithStaff(const FlowCondition* r) {
  const castle* c = CastleAt(r, 8);
  if (c == nullptr) return 0;
  return CompareWide(TotalTroopsOfBase(c), StaffSoldiers(c), r->At(12));
}

int32_t FlowCondition::TestCastlePlacements(const FlowCondition* r) {
  // Beside the castle's staff its placement walk visits the women its
  // owner keeps at the home castle.
  const castle* c = CastleAt(r, 8);
  const daimyou* owner = c != nullptr ? Live(c->GetOwnerClan()) : nullptr;
  return owner != nullptr && owner->home_castle == c && !owner->hime_list.empty() ? 1 : 0;
}

// ---- Districts, units and the corps command ----

int32_t FlowCondition::TestProvinceDevelopmentOption(const FlowCondition* r) {
  const province* district = Live(ResolveProvinceOperand(r->At(8)));
  if (district == nullptr || !IsValidCastle(district->castle_here)) return 0;
  return ProvinceHasDevelopmentOption(district->castle_here->corps.Get(), district, r->At(12)) != 0 ? 1 : 0;
}

int32_t FlowCondition::TestUnitClan(const FlowCondition* r) {
  const unit* army = ResolveUnitOperand(r->At(8));
  const daimyou* clan = ClanAt(r, 12);
  return IsValidUnit(army) && clan != nullptr && ServesClan(army, clan) ? 1 : 0;
}

int32_t FlowCondition::TestCorpsCommandOpen(const FlowCondition*) {
  return EventHost().CheckCorpsCommand() == 0 ? 1 : 0;
}

// ---- Questions to the player ----

int32_t FlowCondition::AskTutorialQuestion(const FlowCondition* r) {
  if (!MayAskPlayer()) return 0;
  const int32_t n = r->At(8);
  const char16_t* text = n == -2 ? u"チュートリアルを行いますか?" : QuestionText(n);
  return WorldScreens().AskLogQuestionAbout(nullptr, text) ? 1 : 0;
}

int32_t FlowCondition::AskQuestionWithFace(const FlowCondition* r) {
  if (!MayAskPlayer()) return 0;
  const CWorldDatabase* world = GetWorldDatabase();
  bushou* officer = world != nullptr ? Live(world->GetBushou(r->At(12))) : nullptr;
  if (officer == nullptr) return 0;
  return WorldScreens().AskLogQuestionAbout(officer, QuestionText(r->At(8))) ? 1 : 0;
}
