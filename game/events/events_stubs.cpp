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

// Fields no record names yet, whose role the tests cannot pin down: the
// clan's linked record (695), the officer's shijitsu-kind mask (716), mark
// byte (763) and secondary place (831), a district's castle reference list
// (923) and class byte (930), a unit's request corps (1051) and a facility
// type's per-castle figure (1212, 1216; the build options keep theirs in a
// table of their own).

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

int32_t FlowCondition::TestBushouPlaceByte(const FlowCondition*) {
  NOT_BUILT_YET("events/FlowCondition::TestBushouPlaceByte");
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
