// Services of the event engine and the talk player whose own parts are not
// built yet: they give the "none" answer and say so once.
//
// The talk player's stand-ins keep a record of what they were asked to
// play (talk_player.h), so that the scenes a run would show can be seen.

#include <vector>

#include "game/data/database/type_tables.h"
#include "game/events/flow_records.h"
#include "game/events/talk_player.h"
#include "platform/core/not_built_yet.h"

namespace {

std::vector<TalkRequest>& Requests() {
  static std::vector<TalkRequest> requests;
  return requests;
}

}  // namespace

const std::vector<TalkRequest>& TalkRequests() { return Requests(); }
void ClearTalkRequests() { Requests().clear(); }

void ShowEventRecord(kind32* record) {
  NOT_BUILT_YET("events/ShowEventRecord");
  Requests().push_back({TalkRequest::kScene, record != nullptr ? record->id : -1});
}

void ShowEventNotices(const vlib::ptr_list<kind32*>& records, const vlib::ptr_list<bushou*>& officers) {
  NOT_BUILT_YET("events/ShowEventNotices");
  Requests().push_back({TalkRequest::kNotices, static_cast<int32_t>(records.size() + officers.size())});
}

void PlayFixedSceneSequence(int32_t n) {
  NOT_BUILT_YET("events/PlayFixedSceneSequence");
  Requests().push_back({TalkRequest::kFixedSequence, n});
}

void PlayMilestoneSequence(int32_t group) {
  NOT_BUILT_YET("events/PlayMilestoneSequence");
  Requests().push_back({TalkRequest::kMilestone, group});
}

void ApplyOfficerAdjustment(int32_t n) {
  NOT_BUILT_YET("events/ApplyOfficerAdjustment");
  Requests().push_back({TalkRequest::kAdjustment, n});
}

int32_t StartRecordWithForce(int32_t record) {
  NOT_BUILT_YET("events/StartRecordWithForce");
  Requests().push_back({TalkRequest::kRecordStart, record});
  return 0;
}

void RefreshTalkOptions() { NOT_BUILT_YET("events/RefreshTalkOptions"); }

// ---- Flow conditions of the condition library ----

// A service of the clan, officer and diplomacy rules that is not built:
// the duty link of two clans (501, 611), the lord's and the clan's
// candidate lists (542, 652), a castle's worth to a clan (625), the clan's
// standing (696), the garrison figure of a corps (699), the policy
// enactment test (671, 673; the rules' CanTakePolicy is still a stub), the
// aptitude check with the officer's fief (772), the reach of two officers
// (1150), an officer's maximum soldiers (1171, 1172), a unit's service of a
// clan (1030), the player's corps command check (1360).

int32_t FlowCondition::TestClanDutyLinkedAny(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestClanDutyLinkedAny");
  return 0;
}

int32_t FlowCondition::TestClanDutyLink(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestClanDutyLink");
  return 0;
}

int32_t FlowCondition::TestClanLordCandidates(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestClanLordCandidates");
  return 0;
}

int32_t FlowCondition::TestClanCandidates(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestClanCandidates");
  return 0;
}

int32_t FlowCondition::TestCastleWorthFor(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestCastleWorthFor");
  return 0;
}

int32_t FlowCondition::CompareClanStanding(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::CompareClanStanding");
  return 0;
}

int32_t FlowCondition::TestHomeCastleWeak(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestHomeCastleWeak");
  return 0;
}

int32_t FlowCondition::TestClanCanEnactPolicy(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestClanCanEnactPolicy");
  return 0;
}

int32_t FlowCondition::TestClanCanRaisePolicy(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestClanCanRaisePolicy");
  return 0;
}

int32_t FlowCondition::TestBushouAptitudeCheck(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestBushouAptitudeCheck");
  return 0;
}

int32_t FlowCondition::TestCastleLordReach(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestCastleLordReach");
  return 0;
}

int32_t FlowCondition::CompareCastleSoldiersWithStaff(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::CompareCastleSoldiersWithStaff");
  return 0;
}

int32_t FlowCondition::CompareCastleTroopBaseWithStaff(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::CompareCastleTroopBaseWithStaff");
  return 0;
}

int32_t FlowCondition::TestUnitClan(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestUnitClan");
  return 0;
}

int32_t FlowCondition::TestCorpsCommandOpen(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestCorpsCommandOpen");
  return 0;
}

// The strategic AI's war planning and battle forecast are not built: the
// target assessment (645, 1174), the war target (646), the war plan (647),
// the castle battle forecast (1144) and the front-line tests (1160).

int32_t FlowCondition::TestTargetEvaluationFigure(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestTargetEvaluationFigure");
  return 0;
}

int32_t FlowCondition::TestCastleWarTarget(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestCastleWarTarget");
  return 0;
}

int32_t FlowCondition::TestWarTargetFigure(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestWarTargetFigure");
  return 0;
}

int32_t FlowCondition::TestWarPlanState(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestWarPlanState");
  return 0;
}

int32_t FlowCondition::TestCastleBattleForecast(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestCastleBattleForecast");
  return 0;
}

int32_t FlowCondition::TestCastlePosition(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestCastlePosition");
  return 0;
}

// Fields no record names yet, whose role the tests cannot pin down: the
// clan's target castle (551) and linked record (695), the officer's
// treasure-kind mask (716; a treasure's kind is not built either), mark
// byte (763), bonds (781) and secondary place (831), the trait's grouping
// key (719; the grouping query keys traits by their effect id), a
// district's castle reference list (923) and class byte (930), a unit's
// request corps (1051), a facility type's per-castle figure (1212, 1216;
// the build options keep theirs in a table of their own) and a castle's
// node list of placed entries (1223). The district development options
// (925) are not built.

int32_t FlowCondition::TestClanTargetCastle(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestClanTargetCastle");
  return 0;
}

int32_t FlowCondition::TestClanSameName(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestClanSameName");
  return 0;
}

int32_t FlowCondition::TestLordHasBetterShijitsu(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestLordHasBetterShijitsu");
  return 0;
}

int32_t FlowCondition::TestBushouMarkByte(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestBushouMarkByte");
  return 0;
}

int32_t FlowCondition::TestBushouBond(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestBushouBond");
  return 0;
}

int32_t FlowCondition::TestBushouPlaceByte(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestBushouPlaceByte");
  return 0;
}

int32_t FlowCondition::TestBushouLeadsTraitGroup(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestBushouLeadsTraitGroup");
  return 0;
}

int32_t FlowCondition::TestProvinceCastleOfCorps(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestProvinceCastleOfCorps");
  return 0;
}

int32_t FlowCondition::TestProvinceClassByte(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestProvinceClassByte");
  return 0;
}

int32_t FlowCondition::TestUnitHasRequestCorps(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestUnitHasRequestCorps");
  return 0;
}

int32_t FlowCondition::CompareFacilityFigure(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::CompareFacilityFigure");
  return 0;
}

int32_t FlowCondition::CompareSlotFacilityFigure(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::CompareSlotFacilityFigure");
  return 0;
}

int32_t FlowCondition::TestCastlePlacements(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestCastlePlacements");
  return 0;
}

int32_t FlowCondition::TestProvinceDevelopmentOption(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestProvinceDevelopmentOption");
  return 0;
}

// The questions put to the player wait for the log's choice dialogs.

int32_t FlowCondition::AskTutorialQuestion(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::AskTutorialQuestion");
  return 0;
}

int32_t FlowCondition::AskQuestionWithFace(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::AskQuestionWithFace");
  return 0;
}
