// An event end to end: a compiled flow file in slot 0 holds a kind-0 event
// dated April 1561. The clock's checks start it once when the date comes;
// its statements show its scene (the talk player's stand-in records it),
// make the player's clan trust its neighbour fully and take a retainer of
// the neighbour into the player's clan, whose notice follows the run.

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/database/diplomacy_matrix.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/rules_fields.h"
#include "game/events/event_manager.h"
#include "game/events/officer_join.h"
#include "tests/game/events/events_fixture.h"

namespace {

using events_test::EventsTest;

class EventStoryTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    gundan* corpsA = nullptr;
    gundan* corpsB = nullptr;
    clanA_ = MakeLedClan(world(), 0, &corpsA);
    clanB_ = MakeLedClan(world(), 1, &corpsB);
    lordA_ = clanA_->lord;
    lordB_ = clanB_->lord;
    clanA_->number = 10;
    clanB_->number = 20;
    clanA_->home_castle = MakeCastle(world(), 0, corpsA);
    clanB_->home_castle = MakeCastle(world(), 1, corpsB);
    retainer_ = MakeRetainer(world(), 2, corpsB);
    data().player = lordA_;
    record_ = world().GetKind32(5);
    record_->id = 300;
    record_->value_g = 0;
    record_->flags = 0;
    SetRecordPointerAt(record_->bytes, 0, clanA_);
  }
  void TearDown() override {
    clanA_->number = -1;
    clanB_->number = -1;
    EventsTest::TearDown();
  }

  bushou* lordA_ = nullptr;
  bushou* lordB_ = nullptr;
  bushou* retainer_ = nullptr;
  daimyou* clanA_ = nullptr;
  daimyou* clanB_ = nullptr;
  kind32* record_ = nullptr;
};

TEST_F(EventStoryTest, ADatedEventFiresOnceChangesTheWorldAndShowsItsScene) {
  LoadSource(R"({"slot": 0, "events": [{"flag": 7, "kind": 0, "priority": 10,
    "when": {"op": "CompareDate", "args": [1561, 4, 3]},
    "then": [{"op": 120, "args": [300]}, {"op": 600, "args": [10, 20, 0]}, {"op": 700, "args": [2, 10]}]}]})");
  ASSERT_EQ(m().kindEvents[0].count, 1);
  ASSERT_EQ(GetRelation(clanA_, clanB_, 0), nullptr) << "no relation before the event";

  data().current_date = GameDate(1561, 3, 29, 0);
  for (int day = 0; day < 2; ++day) EventManager::CheckTimedEvents(0);
  EXPECT_FALSE(record_->HasOccurred()) << "March: not yet";
  EXPECT_TRUE(TalkRequests().empty());

  data().current_date = GameDate(1561, 4, 1, 0);
  EventManager::CheckTimedEvents(0);
  // Started once: its fired flag is set and it left its kind list.
  EXPECT_EQ(FlowSlotState::IsFired(&m().slots[0], 7), 1);
  EXPECT_EQ(m().kindEvents[0].count, 0);
  EXPECT_TRUE(record_->HasOccurred());
  // The relation was made, and the player's clan trusts the other fully.
  gaikou_relation* relation = GetRelation(clanA_, clanB_, 0);
  ASSERT_NE(relation, nullptr);
  EXPECT_EQ(relation->GetTrust(relation->GetSideOf(clanA_)), 100);
  // The retainer joined (statement 700 reports 1 in the record's results).
  EXPECT_EQ(record_->TestCarriedOut(0), 0) << "statement 120";
  EXPECT_EQ(record_->TestCarriedOut(2), 1) << "statement 700";
  // The talk player's stand-in: the scene, then the notices of the run (the
  // record and the officer who joined the player's clan).
  ASSERT_EQ(TalkRequests().size(), 2u);
  EXPECT_EQ(TalkRequests()[0].kind, TalkRequest::kScene);
  EXPECT_EQ(TalkRequests()[0].value, 300);
  EXPECT_EQ(TalkRequests()[1].kind, TalkRequest::kNotices);
  EXPECT_EQ(TalkRequests()[1].value, 2);

  // Later days start nothing again.
  ClearTalkRequests();
  data().current_date = GameDate(1561, 5, 1, 0);
  EventManager::CheckTimedEvents(0);
  EXPECT_TRUE(TalkRequests().empty());
}

TEST_F(EventStoryTest, JoiningRefusesLordsTheDeadAndChildren) {
  EXPECT_EQ(JoinClan(lordB_, clanA_), 0) << "a clan lord";
  retainer_->status = 13;
  EXPECT_EQ(JoinClan(retainer_, clanA_), 0) << "dead";
  retainer_->status = 1;
  EXPECT_EQ(JoinClan(retainer_, clanA_), 0) << "a child";
  retainer_->status = 7;
  m().newRetainers.clear();
  EXPECT_EQ(JoinClan(retainer_, clanA_), 1);
  EXPECT_EQ(m().newRetainers.size(), 1u) << "he joined the player's clan";
  EXPECT_EQ(JoinClan(retainer_, clanB_), 1);
  EXPECT_EQ(m().newRetainers.size(), 1u) << "clan B is not the player's";
}

// A daughter of clan B's lord marries into clan A: of B's marriage
// alliances, the one whose bond officers are no longer both in place ends
// (a plain alliance remains); the sound one stands.
TEST_F(EventStoryTest, AKinsWomanLeavingEndsOnlyTheBrokenMarriageAlliances) {
  gundan* corpsC = nullptr;
  gundan* corpsD = nullptr;
  daimyou* clanC = MakeLedClan(world(), 3, &corpsC);
  daimyou* clanD = MakeLedClan(world(), 4, &corpsD);
  bushou* daughter = MakeRetainer(world(), 5, clanB_->GetFirstCorps());
  daughter->flags |= 2u;
  daughter->status = 6;
  daughter->father = lordB_;
  daughter->family_group = 77;
  clanA_->family_id = 77;
  // B and other allied by the marriage of a woman of B to the husband.
  auto marry = [&](daimyou* other, bushou* husband) {
    bushou* wife = MakeRetainer(world(), husband->GetIndex() + 10, clanB_->GetFirstCorps());
    wife->flags |= 2u;
    wife->status = 6;
    gaikou_relation* r = FindOrCreateRelation(clanB_, other);
    r->state = 1;
    r->sides[r->GetSideOf(clanB_)].marriage_officer = wife;
    r->sides[r->GetSideOf(other)].marriage_officer = husband;
    return r;
  };
  bushou* lostHusband = MakeRetainer(world(), 6, corpsC);
  gaikou_relation* broken = marry(clanC, lostHusband);
  gaikou_relation* sound = marry(clanD, MakeRetainer(world(), 7, corpsD));
  RebuildDiplomacyMatrix();
  ClanWarCache::Reset();
  lostHusband->status = 13;
  ASSERT_TRUE(AreMarriageAllied(clanB_, clanC));

  EXPECT_EQ(JoinClan(daughter, clanA_), 1);
  EXPECT_FALSE(AreMarriageAllied(clanB_, clanC));
  EXPECT_EQ(broken->state, 1);
  EXPECT_TRUE(AreMarriageAllied(clanB_, clanD));
  EXPECT_NE(sound->sides[0].marriage_officer, nullptr);

  for (gaikou_relation* r : world().relation_table) r->Reset();
  world().relationList.clear();
  GetDiplomacyMatrix()->Clear();
  ClanWarCache::Reset();
}

}  // namespace
