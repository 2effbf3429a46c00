// The proposal context and the proposal queries: proposals of a corps by
// their state and type, the tribes of under-way tribe proposals, an
// officer's home district, the progress of a proposal and the history
// record to overwrite.

#include <gtest/gtest.h>

#include <thread>

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/gundan.h"
#include "game/events/submit_context.h"
#include "tests/game/events/events_fixture.h"

namespace {

using events_test::EventsTest;

class SubmitQueryTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    bushou* lord = MakeValidOfficer(world(), 0);
    corps_ = MakeCorps(world(), MakeClan(world(), lord), lord);
    adviser_ = MakeValidOfficer(world(), 1);
  }
  // A live proposal of the corps.
  kind21* Proposal(int32_t n, int32_t type, bool underWay) {
    kind21* p = world().GetKind21(n);
    p->officer = adviser_;
    p->corps.Set(corps_);
    p->block_key = static_cast<int16_t>(type);
    p->flags = underWay ? 1u : 0u;
    world().kind21List.push_back(p);
    return p;
  }
  gundan* corps_ = nullptr;
  bushou* adviser_ = nullptr;
};

TEST(SubmitContextTest, IsBuiltOnceWithItsStartValues) {
  SubmitContext* seen[2] = {};
  std::thread a([&] { seen[0] = GetSubmitContext(); });
  std::thread b([&] { seen[1] = GetSubmitContext(); });
  a.join();
  b.join();
  EXPECT_EQ(seen[0], seen[1]);
  SubmitContext* c = GetSubmitContext();
  EXPECT_EQ(c->presetValue, -1);
  EXPECT_EQ(c->currentSubmit, nullptr);
  EXPECT_EQ(c->presetRef[0].kind, 0);
  EXPECT_TRUE(c->valueCache.empty());
}

TEST_F(SubmitQueryTest, ProposalsOfACorpsByStateAndType) {
  Proposal(0, 5, false);
  Proposal(1, 3, true);
  Proposal(2, 5, true);
  kind21* free = Proposal(3, 5, true);
  free->officer = nullptr;  // a free record is passed over
  vlib::ptr_list<kind21*> out;
  out.push_back(world().GetKind21(9));
  EXPECT_EQ(CollectCorpsSubmits(corps_, out), 3);
  EXPECT_EQ(CollectPendingSubmits(corps_, out), 1);
  EXPECT_EQ(CollectUnderWaySubmits(corps_, out, -1), 2);
  EXPECT_EQ(CollectUnderWaySubmits(corps_, out, 5), 1);
  EXPECT_EQ(out.begin()->value, world().GetKind21(2));
  EXPECT_EQ(CollectCorpsSubmits(nullptr, out), 0);
  EXPECT_TRUE(out.empty());
}

TEST_F(SubmitQueryTest, TribesOfUnderWayTribeProposalsAppendANullForAnEmptyList) {
  kind21* withTribe = Proposal(0, 3, true);
  withTribe->values3[0] = 7;
  withTribe->lists[0].push_back(reinterpret_cast<const void*>(intptr_t{4}));
  Proposal(1, 3, true);
  vlib::ptr_list<tribe*> out;
  out.push_back(world().GetTribe(9));
  CollectUnderWayTribeTargets(corps_, out);
  ASSERT_EQ(out.size(), 3u) << "what the list held stays";
  auto* n = out.begin()->next;
  EXPECT_EQ(n->value, world().GetTribe(4));
  EXPECT_EQ(n->next->value, nullptr);
  withTribe->lists[0].clear();
}

TEST_F(SubmitQueryTest, ProgressAndItsZeroDuration) {
  kind21* p = Proposal(0, 1, true);
  p->value_b = 300;  // remaining
  p->value_c = 1200;  // duration
  int32_t remaining = -5;
  EXPECT_FLOAT_EQ(GetProgressRatio(p, &remaining), 0.75f);
  EXPECT_EQ(remaining, 300);
  p->value_c = 0;
  EXPECT_FLOAT_EQ(GetProgressRatio(p, &remaining), 0.0f) << "no duration: no progress, no division";
}

TEST_F(SubmitQueryTest, HomeDistrictOfAnOfficerAtAStaleCastle) {
  bushou* lord = MakeValidOfficer(world(), 5);
  castle* c = MakeCastle(world(), 3, MakeCorps(world(), MakeClan(world(), lord), lord));
  c->province_index = 8;
  adviser_->location.SetCastle(c);
  EXPECT_EQ(GetHomeProvince(adviser_), world().GetProvince(8));
  c->corps.Set(nullptr);  // the castle is no longer valid
  EXPECT_EQ(GetHomeProvince(adviser_), nullptr);
}

TEST_F(SubmitQueryTest, TheOldestHistoryRecordIsOverwrittenFirst) {
  EXPECT_EQ(PickSubmitHistorySlot(), world().GetKind28(0)) << "a fresh game: record 0";
  for (int32_t i = 0; i < kind28::kCapacity; ++i) world().GetKind28(i)->date = GameDate(1561, 2, 1, 0);
  world().GetKind28(40)->date = GameDate(1560, 12, 30, 23);
  EXPECT_EQ(PickSubmitHistorySlot(), world().GetKind28(40));
}

}  // namespace
