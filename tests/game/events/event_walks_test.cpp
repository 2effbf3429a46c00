// The walks over the event lists: retiring events that can no longer come
// true (and, wave by wave, those that depend on them), the searches by
// event record, the events against the player's clan, and the milestone
// events kept for a milestone game.

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/events/event_manager.h"
#include "game/events/event_services.h"
#include "tests/game/events/events_fixture.h"

namespace {

using events_test::EventsTest;

class EventWalksTest : public EventsTest {
 protected:
  kind32* Record(int32_t slot, int32_t id) {
    kind32* r = world().GetKind32(slot);
    r->id = static_cast<int16_t>(id);
    r->value_g = 0;
    r->flags = 0;
    r->list.clear();
    return r;
  }
};

TEST_F(EventWalksTest, RetiringFollowsTheDependentsWaveByWave) {
  data().current_date = GameDate(1565, 1, 1, 0);
  kind32* x = Record(0, 100);
  kind32* y = Record(1, 101);
  kind32* z = Record(2, 102);
  // Y stands first and waits for X (condition 1860 on X occurring); X can
  // no longer happen (its date range passed); Z has nothing to wait for.
  LoadSource(R"({"slot": 0, "events": [
    {"kind": 0, "priority": 9, "when": {"all": [{"op": 1860, "args": [100, 1]}]}, "then": [{"op": 120, "args": [101]}]},
    {"kind": 0, "priority": 5, "when": {"all": [{"op": 312, "args": [1560, 1, 1561, 1]}]}, "then": [{"op": 120, "args": [100]}]},
    {"kind": 0, "priority": 1, "when": {"all": [{"op": 310, "args": [1566, 1, 3]}]}, "then": [{"op": 120, "args": [102]}]}]})");
  EventManager::RegisterDependencies();
  ASSERT_EQ(x->list.size(), 1u) << "Y depends on X";
  EventManager::RetireImpossibleEvents();
  EXPECT_TRUE(x->IsImpossible());
  EXPECT_FALSE(x->IsActive());
  EXPECT_TRUE(y->IsImpossible()) << "tested again in the next wave";
  EXPECT_FALSE(z->IsImpossible());
  EXPECT_EQ(m().allEvents.runCursor, nullptr);
}

TEST_F(EventWalksTest, SearchesByRecordAndTheSubjectFilter) {
  kind32* a = Record(0, 110);
  kind32* b = Record(1, 111);
  kind32* none = Record(2, 112);
  LoadSource(R"({"slot": 0, "events": [
    {"kind": 1, "then": [{"op": 120, "args": [110]}], "else": [{"op": 30, "args": [1, 1]}]},
    {"kind": 1, "then": [{"op": 30, "args": [1, 1]}, {"op": 120, "args": [111]}]}]})");
  EXPECT_EQ(EventManager::RecordEventHasBranchB(a), 1);
  EXPECT_EQ(EventManager::RecordEventHasBranchB(b), 0) << "listed, but its list B is empty";
  EXPECT_EQ(EventManager::IsRecordListed(b), 1);
  EXPECT_EQ(EventManager::IsRecordListed(none), 0);
  EXPECT_EQ(m().allEvents.subjectFilter, -1);
  b->id = -1;  // no longer a live record
  EXPECT_EQ(EventManager::IsRecordListed(b), 0);
}

TEST_F(EventWalksTest, AnOccurredSubjectKeepsItsEventFromStarting) {
  bushou* player = MakeValidOfficer(world(), 0);
  data().player = player;
  kind32* done = Record(0, 120);
  Record(1, 121);
  done->SetOccurred(1);
  LoadSource(R"({"slot": 0, "events": [
    {"kind": 0, "then": [{"op": 120, "args": [120]}, {"op": 120, "args": [121]}, {"op": 105, "args": [0, 1, 1]}]}]})");
  EventManager::CheckTimedEvents(0);
  EXPECT_EQ(m().globalVars[0], 0) << "the first statement 120 names an occurred record";
}

TEST_F(EventWalksTest, EventsAgainstThePlayersClanAreDeactivated) {
  daimyou* clan = MakeLedClan(world(), 0);
  bushou* lord = clan->lord;
  clan->number = 33;
  data().player = lord;
  kind32* against = Record(0, 130);
  kind32* other = Record(1, 131);
  LoadSource(R"({"slot": 0, "events": [
    {"kind": 0, "then": [{"op": 120, "args": [130]}, {"op": 510, "args": [33, 34, 0]}]},
    {"kind": 0, "then": [{"op": 120, "args": [131]}, {"op": 510, "args": [34, 33, 0]}]}]})");
  EventManager::DeactivateEventsAgainstPlayer();
  EXPECT_FALSE(against->IsActive());
  EXPECT_TRUE(other->IsActive());
  clan->number = -1;
}

TEST_F(EventWalksTest, AMilestoneGameKeepsOnlyMilestoneAndOpeningEvents) {
  LoadSource(R"({"slot": 0, "events": [
    {"kind": 0, "then": [{"op": 1900, "args": [2]}]},
    {"kind": 0, "when": {"all": [{"op": 350}]}},
    {"kind": 0, "when": {"all": [{"op": 350, "not": true}]}},
    {"kind": 2},
    {"kind": 3}]})");
  EventManager::KeepOnlyMilestoneEvents();
  EXPECT_EQ(m().kindEvents[0].count, 2);
  EXPECT_EQ(m().kindEvents[2].count, 1) << "a single record or no block counts as holding the opening check";
  EXPECT_EQ(m().kindEvents[3].count, 1) << "guidance stays";
}

TEST_F(EventWalksTest, TheStartMarksOfListedEventsAreCleared) {
  kind32* listed = Record(0, 140);
  kind32* unlisted = Record(1, 141);
  kind32* occurred = Record(2, 142);
  occurred->SetOccurred(1);
  LoadSource(R"({"slot": 0, "events": [
    {"kind": 0, "then": [{"op": 120, "args": [140]}]},
    {"kind": 0, "then": [{"op": 120, "args": [142]}]}]})");
  ClearSelectedEventStartMarks();
  EXPECT_FALSE(listed->IsActive());
  EXPECT_TRUE(unlisted->IsActive());
  EXPECT_TRUE(occurred->IsActive());
}

}  // namespace
