// The event manager's lists, slot state and flags, and the triggers that
// run events: a kind list walked in priority order, an event started once
// and leaving its list, re-enlisting, story groups, the subject list of the
// month-end trigger and the statement step cap.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/events/event_manager.h"
#include "game/events/flow_statements.h"
#include "tests/game/events/events_fixture.h"

namespace {

using events_test::EventsTest;

class EventManagerTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    player_ = MakeValidOfficer(world(), 0);
    data().player = player_;
  }
  // One clock check: the kind-0 and kind-2 triggers.
  void Tick() { EventManager::CheckTimedEvents(0); }
  bushou* player_ = nullptr;
};

TEST_F(EventManagerTest, ListsKeepPriorityOrderAndFreeTheirNodesOnRemoval) {
  LoadSource(R"({"slot": 0, "events": [{"priority": 5}, {"priority": 7}, {"priority": 5}]})");
  EventList& list = m().kindEvents[0];
  const FlowFile* file = m().flowFiles[0];
  ASSERT_EQ(list.count, 3);
  EXPECT_EQ(list.First()->event, file->Event(1));
  // Removing every node and inserting again reuses the freed nodes.
  for (int round = 0; round < 3; ++round) {
    while (list.First() != nullptr) list.Remove(list.First());
    EXPECT_EQ(list.count, 0);
    for (int32_t i = 0; i < 3; ++i) list.InsertByPriority(const_cast<FlowFile*>(file)->Event(i));
  }
  EXPECT_EQ(list.count, 3);
  EXPECT_EQ(list.Remove(nullptr), nullptr);
}

TEST_F(EventManagerTest, AFullListDropsTheEventSilently) {
  LoadSource(R"({"slot": 0, "events": [{"kind": 5}]})");
  EventList& list = m().kindEvents[5];
  FlowEvent* e = m().flowFiles[0]->Event(0);
  for (int32_t i = 1; i < EventList::kCapacity; ++i) list.InsertByPriority(e);
  EXPECT_EQ(list.count, EventList::kCapacity);
  list.InsertByPriority(e);
  EXPECT_EQ(list.count, EventList::kCapacity);
}

TEST_F(EventManagerTest, FlagsSlotsAndTimersStartAsTheResetLeavesThem) {
  m().progressFlags = 1u << 3;
  EXPECT_EQ(EventManager::TestFlag(35), 1) << "bit 35 modulo 32";
  EventManager::SetFlag(33, 1);
  EXPECT_EQ(m().progressFlags, (1u << 3) | (1u << 1));
  m().Reset();
  for (const FlowSlotState& s : m().slots) {
    EXPECT_TRUE(s.TimerRunning(0));
    for (int32_t t = 1; t < FlowSlotState::kTimers; ++t) EXPECT_FALSE(s.TimerRunning(t));
  }
  EXPECT_EQ(m().progressFlags, 0u);
}

TEST_F(EventManagerTest, AnEventFiresOnceWhenTheClockReachesItsDate) {
  LoadSource(R"({"slot": 0, "events": [{"flag": 4, "kind": 0,
    "when": {"op": "CompareDate", "args": [1560, 4, 3]},
    "then": [{"op": 10, "args": [0, 1, 1]}]}]})");
  Tick();
  EXPECT_EQ(m().slots[0].vars[0], 0) << "March: not yet";
  data().current_date = GameDate(1560, 4, 1, 0);
  Tick();
  EXPECT_EQ(m().slots[0].vars[0], 1);
  EXPECT_EQ(FlowSlotState::IsFired(&m().slots[0], 4), 1);
  EXPECT_EQ(m().kindEvents[0].count, 0) << "the event left its kind list";
  EXPECT_EQ(m().allEvents.count, 1);
  Tick();
  EXPECT_EQ(m().slots[0].vars[0], 1) << "it does not fire again";
  EXPECT_EQ(m().busy, 0);
  EXPECT_EQ(m().triggerCount, 0);
}

TEST_F(EventManagerTest, EventsOfOneTriggerStartInPriorityOrderAndBlock2ChoosesTheList) {
  LoadSource(R"({"slot": 0, "events": [
    {"kind": 0, "priority": 1, "then": [{"op": 10, "args": [0, 10, 1]}]},
    {"kind": 0, "priority": 9, "then": [{"op": 10, "args": [0, 5, 0]}]},
    {"kind": 0, "priority": 5, "branch": {"op": 30, "args": [31]},
     "then": [{"op": 10, "args": [1, 1, 0]}], "else": [{"op": 10, "args": [1, 2, 0]}]}]})");
  Tick();
  EXPECT_EQ(m().slots[0].vars[0], 15) << "set to 5 first, then 10 added";
  EXPECT_EQ(m().slots[0].vars[1], 2) << "block 2 false: list B";
}

TEST_F(EventManagerTest, StatementFortyPutsAnEventBackAfterTheRun) {
  LoadSource(R"({"slot": 0, "events": [{"kind": 2,
    "then": [{"op": 10, "args": [0, 1, 1]}, {"op": 40, "args": [0]}]}]})");
  Tick();
  Tick();
  Tick();
  EXPECT_EQ(m().slots[0].vars[0], 3);
  EXPECT_EQ(m().kindEvents[2].count, 1);
  EXPECT_EQ(FlowSlotState::IsFired(&m().slots[0], 0), 0) << "re-enlisting clears the fired flag";
}

TEST_F(EventManagerTest, TimersCountOnlyForSlotsWithAFile) {
  LoadSource(R"({"slot": 2, "events": []})");
  Tick();
  Tick();
  EXPECT_EQ(m().slots[2].hours[0], 2);
  EXPECT_EQ(m().slots[3].hours[0], 0);
  EventManager::CheckTimedEvents(1);
  EXPECT_EQ(m().slots[2].hours[0], 2) << "no tick at the start of a game";
}

TEST_F(EventManagerTest, NothingRunsWithoutAPlayerOrWhileSuspendedOrBusy) {
  LoadSource(R"({"slot": 0, "events": [{"kind": 0, "then": [{"op": 10, "args": [0, 1, 1]}]}]})");
  m().suspended = 1;
  Tick();
  EXPECT_EQ(m().slots[0].vars[0], 0);
  m().suspended = 0;
  data().player = nullptr;
  Tick();
  EXPECT_EQ(m().slots[0].vars[0], 0) << "no player officer";
  EXPECT_EQ(m().triggerCount, 2) << "the triggers wait on the stack";
  data().player = player_;
  m().busy = 1;
  m().PushTrigger(EventTrigger{0, -1, -1, -1});
  EXPECT_EQ(m().triggerCount, 2) << "no trigger is pushed while busy";
  m().busy = 0;
  Tick();
  EXPECT_EQ(m().slots[0].vars[0], 1);
  EXPECT_EQ(m().triggerCount, 0);
}

TEST_F(EventManagerTest, RestrictedPlayStartsOnlyEventsOfTheStorySlots) {
  Load({{"a.bsf", events_test::Compile(R"({"slot": 12, "events": [{"kind": 0, "then": [{"op": 105, "args": [0, 1, 1]}]}]})")},
        {"b.bsf", events_test::Compile(R"({"slot": 29, "events": [{"kind": 0, "then": [{"op": 105, "args": [1, 1, 1]}]}]})")}});
  data().play_flags |= 4;
  Tick();
  EXPECT_EQ(m().globalVars[0], 0) << "slot 12";
  EXPECT_EQ(m().globalVars[1], 1) << "slot 29";
}

TEST_F(EventManagerTest, StoryGroupsLeaveTheirKindListsButNotTheGuidanceList) {
  LoadSource(R"({"slot": 0, "events": [
    {"kind": 0, "then": [{"op": 1900, "args": [1]}]},
    {"kind": 3, "then": [{"op": 1900, "args": [1]}]},
    {"kind": 0, "else": [{"op": 1900, "args": [0]}]}]})");
  EventManager::WithdrawStoryGroup(1);
  EXPECT_EQ(m().kindEvents[0].count, 1);
  EXPECT_EQ(m().kindEvents[3].count, 1);
  EXPECT_EQ(EventManager::TestFlag(3), 1);
  EventManager::WithdrawStoryGroup(0);
  EXPECT_EQ(m().kindEvents[0].count, 0);
  EXPECT_EQ(EventManager::TestFlag(2), 1);
}

TEST_F(EventManagerTest, TheMonthEndTriggerSeesItsSubjectsAndHandsTheListBack) {
  bushou* dying = MakeValidOfficer(world(), 40);
  bushou* other = MakeValidOfficer(world(), 41);
  dying->status = 7;
  LoadSource(R"({"slot": 0, "events": [{"kind": 4,
    "when": {"op": "TestBushouIsTriggerSubject", "args": [40]},
    "then": [{"op": 10, "args": [0, 1, 0]}]}]})");
  vlib::ptr_list<bushou*> subjects;
  subjects.push_back(dying);
  subjects.push_back(other);
  EventManager::RunMonthlyTriggers(subjects);
  EXPECT_EQ(m().slots[0].vars[0], 1);
  EXPECT_EQ(subjects.size(), 2u);
  EXPECT_TRUE(m().subjectObjects.empty());
}

TEST_F(EventManagerTest, AnOpcodeTheLanguageLacksRepeatsWithResultOneAndNeverHangs) {
  // Built by hand: list A holds a million statements, the first of an
  // opcode the language lacks.
  std::vector<uint8_t> bytes = events_test::Compile(
      R"({"slot": 0, "events": [{"kind": 0, "then": [{"op": 120, "args": [100]}, {"op": 30, "args": [5, 1]}]}]})");
  kind32* record = world().GetKind32(0);
  record->id = 100;
  record->value_g = 0;
  const size_t secondStatement = bytes.size() - 12;
  int32_t unknown = 77777;
  std::memcpy(bytes.data() + secondStatement, &unknown, 4);
  int32_t count = 1000000;
  std::memcpy(bytes.data() + 28 + 40, &count, 4);
  Load({{"x.bsf", bytes}});
  ASSERT_NE(m().flowFiles[0], nullptr);
  Tick();
  EXPECT_EQ(EventManager::TestFlag(5), 0) << "statement 30 was never reached";
  EXPECT_EQ(record->TestCarriedOut(0), 0) << "statement 120 reports 0";
  for (int32_t i = 1; i < 64; ++i) ASSERT_EQ(record->TestCarriedOut(i), 1) << i;
  EXPECT_EQ(m().kindEvents[0].count, 0) << "the event ended";
}

}  // namespace
