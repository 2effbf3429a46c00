// The duty kinds: when a construction is due, how a party travels, the
// level a policy's duration is taken at, how a policy is aborted (reasons
// 0, 1 and 2 with their log entries), a construction whose castle or
// facility is gone, and the rank order of a party.

#include "game/data/records/duty_kinds.h"

#include <gtest/gtest.h>

#include <string>

#include "game/data/database/log_data.h"
#include "game/data/records/facility_works.h"
#include "game/data/records/ninmu.h"
#include "game/system/msg_tag_expander.h"
#include "tests/support/log_texts.h"
#include "tests/support/officer_world.h"

namespace {

class DutyKindsTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    WorldHome();  // the engine's file system reads the sample's tables
    OfficerWorldTest::SetUp();
    world().GetSeisaku(0)->id = 0;
    clan_ = LedClan(10, &corps_);
    castle_ = OwnedCastle(13, corps_);
    clan_->home_castle = castle_;
    Serve(clan_->lord, castle_);
    worker_ = Serve(Retainer(11, corps_), castle_);
    facility* type = world().GetFacility(4);
    type->id = 4;
    type->first = 1;
    for (int32_t i = 0; i < castle::kSlots; ++i) castle_->SetSlotState(i, 1);
  }
  vlib::ptr_list<bushou*> Party() {
    vlib::ptr_list<bushou*> party;
    party.push_back(worker_);
    return party;
  }
  ninmu_construction* Construction(uint32_t mask, int32_t amount) {
    vlib::ptr_list<bushou*> party = Party();
    return StartConstructionDuty(party, castle_, world().GetFacility(4), amount, 0, mask, 0, 0);
  }
  ninmu_policy* Policy(int32_t state, int32_t level) {
    seisaku* policy = world().GetSeisaku(0);
    EXPECT_TRUE(IsValidPtr(policy)) << "the policy table's first record";
    clan_->policy_state[0] = static_cast<uint8_t>(state);
    clan_->policy_levels[0] = static_cast<uint8_t>(level);
    auto* duty = static_cast<ninmu_policy*>(AllocateNinmu(2));
    duty->AddMember(worker_);
    duty->policy = policy;
    duty->clan = clan_;
    worker_->duty.SetDuty(duty);
    worker_->flags |= kDutyFlagBit;
    return duty;
  }
  daimyou* clan_ = nullptr;
  gundan* corps_ = nullptr;
  castle* castle_ = nullptr;
  bushou* worker_ = nullptr;
};

TEST_F(DutyKindsTest, AConstructionIsDueAtItsCastlesHour) {
  ninmu_construction* duty = Construction(1u << 2, 0);
  ASSERT_NE(duty, nullptr);
  for (int32_t h = 0; h < 24; ++h) EXPECT_EQ(duty->IsDueAt(h), h == 17) << h;  // (13 mod 8) x 3 + 2
  duty->duty_castle = nullptr;
  for (int32_t h = 0; h < 24; ++h) EXPECT_EQ(duty->IsDueAt(h), h == 7) << h;
  // The player's corps castle at the month's last hour.
  duty->duty_castle = castle_;
  play().player = clan_->lord;
  play().announced_categories = 1u << 2;
  play().current_date = GameDate(1570, 5, 30, 23);
  EXPECT_TRUE(duty->IsDueAt(23));
  EXPECT_TRUE(ninmu_construction::IsPlayerMonthEnd(castle_, 23));
  EXPECT_FALSE(ninmu_construction::IsPlayerMonthEnd(castle_, 22));
  play().announced_categories |= 1u << 14;
  EXPECT_FALSE(duty->IsDueAt(23));
  play().announced_categories = 1u << 2;
  play().current_date.day = 29;
  EXPECT_FALSE(duty->IsDueAt(23));
}

TEST_F(DutyKindsTest, StartingAConstructionMarksTheSlotsAndEnrolsTheParty) {
  castle_->SetSlotState(5, 2);  // being built already
  EXPECT_EQ(Construction(1u << 5, 0), nullptr);
  castle_->SetSlotState(6, 0);  // not open
  EXPECT_EQ(Construction(1u << 6, 0), nullptr);
  EXPECT_EQ(Construction(1u << 1, -1), nullptr);
  ninmu_construction* duty = Construction((1u << 1) | (1u << 3), 40);
  ASSERT_NE(duty, nullptr);
  EXPECT_EQ(castle_->slot_state[1], 2);
  EXPECT_EQ(castle_->slot_state[3], 2);
  EXPECT_EQ(castle_->slot_facility[3], 4);
  EXPECT_EQ(duty->castle_index, 13);
  EXPECT_EQ(worker_->duty.GetDuty(), duty);
  EXPECT_FALSE(castle_->duties1.empty() && castle_->duties2.empty());
  // An immediate one costs nothing and has one step of work.
  vlib::ptr_list<bushou*> party = Party();
  ninmu_construction* now = StartConstructionDuty(party, castle_, world().GetFacility(4), 30, 20, 1u << 7, 0, 1);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->remaining, 1);
  EXPECT_EQ(now->corps_amount, 0);
  EXPECT_EQ(now->cost, 0);
  // An upgrade of a slot at level 4 takes no time (there is no level 5).
  castle_->slot_level[7] = 4;
  now->is_upgrade = 1;
  EXPECT_EQ(now->GetDuration(), 0);
  EXPECT_EQ(GetBuildTime(world().GetFacility(4), 5), 0);
}

TEST_F(DutyKindsTest, AConstructionWhoseFacilityIsGoneLetsThePartyAndTheAmountGo) {
  corps_->stock = 100;
  corps_->stock_cap = 1000;
  ninmu_construction* duty = Construction(1u << 2, 250);
  ASSERT_NE(duty, nullptr);
  worker_->flags |= kDutyFlagBit;
  duty->remaining = 0;
  world().GetFacility(4)->first = 0;  // the facility type is gone
  EXPECT_EQ(duty->Step(), 0);
  EXPECT_EQ(worker_->flags & kDutyFlagBit, 0u);
  EXPECT_TRUE(worker_->duty.IsNull());
  EXPECT_EQ(corps_->stock, 350);
  EXPECT_EQ(castle_->slot_state[2], 1);  // the slot is an open site again
  EXPECT_EQ(castle_->slot_facility[2], -1);
  // Its castle gone: the party is let go all the same.
  world().GetFacility(4)->first = 1;
  ninmu_construction* second = Construction(1u << 4, 10);
  ASSERT_NE(second, nullptr);
  worker_->flags |= kDutyFlagBit;
  second->remaining = 0;
  castle_->corps.Set(nullptr);
  EXPECT_EQ(second->Step(), 0);
  EXPECT_EQ(worker_->flags & kDutyFlagBit, 0u);
  EXPECT_TRUE(second->members.empty());
}

TEST_F(DutyKindsTest, AFinishedConstructionReleasesThePartyAndLogsForThePlayer) {
  ASSERT_TRUE(LoadLogKindTable(ZORA26_SAMPLE_FOLDER "/PARAM/LogKindTable.bin"));
  play().player = corps_->leader;
  corps_->stock_cap = 1000;
  ninmu_construction* duty = Construction(1u << 2, 60);
  ASSERT_NE(duty, nullptr);
  duty->remaining = 0;
  const uint64_t before = GetLogDataStore()->notices.size();
  EXPECT_EQ(duty->Step(), 0);
  EXPECT_TRUE(worker_->duty.IsNull());
  EXPECT_EQ(corps_->stock, 60);
  EXPECT_EQ(GetLogDataStore()->notices.size(), before + 1);  // kind 173
  ClearLogKindTable();
}

TEST_F(DutyKindsTest, APartyTravels4000UnitsAStepAtHour22) {
  auto* duty = static_cast<ninmu_travel*>(AllocateNinmu(0));
  ASSERT_NE(duty, nullptr);
  duty->SetPosition(MapCell{1000, 500});
  duty->destination[0] = 11000;
  duty->destination[1] = 500;
  play().current_date = GameDate(1570, 1, 1, 21);
  EXPECT_EQ(duty->Step(), 1);
  EXPECT_EQ(duty->position[0], 1000);  // not hour 22: nothing
  play().current_date.hour = 22;
  const int32_t expected[] = {5000, 9000, 11000};
  for (int32_t x : expected) {
    EXPECT_EQ(duty->Step(), 1);
    EXPECT_EQ(duty->position[0], x);
    EXPECT_EQ(duty->position[1], 500);
  }
  // A party going home takes the finished duty's members and heads for the
  // first member's castle.
  ninmu_construction* finished = Construction(1u << 2, 0);
  ASSERT_NE(finished, nullptr);
  auto* home = static_cast<ninmu_travel*>(AllocateNinmu(0));
  home->InitFromFinished(finished);
  EXPECT_TRUE(finished->members.empty());
  EXPECT_TRUE(home->HasMember(worker_));
  EXPECT_EQ(home->duty_castle, castle_);
  ASSERT_NE(home->GetFirstTarget(), nullptr);
  EXPECT_EQ(home->GetFirstTarget()->GetCastle(), castle_);
}

TEST_F(DutyKindsTest, ThePolicyDurationLevelFollowsTheState) {
  struct Case {
    int32_t state, level, expected;
  } cases[] = {{4, 2, 3}, {4, 4, 4}, {4, 9, 4}, {1, 2, 2}, {1, 6, 4}, {2, 1, -1}, {0, 1, -1}};
  for (const Case& c : cases) {
    ninmu_policy* duty = Policy(c.state, c.level);
    EXPECT_EQ(duty->GetDurationLevel(), c.expected) << c.state << " " << c.level;
  }
}

TEST_F(DutyKindsTest, APolicyIsAbortedForItsReasons) {
  ASSERT_TRUE(LoadLogKindTable(ZORA26_SAMPLE_FOLDER "/PARAM/LogKindTable.bin"));
  ASSERT_TRUE(MsgTagExpander::GetInstance().LoadFile(ZORA26_SAMPLE_FOLDER "/MSG/JP/msggame.bin"));
  play().player = clan_->lord;
  LogDataStore& store = *GetLogDataStore();
  auto lastText = [&] {
    auto* last = store.notices.begin();
    while (last != nullptr && last->next != nullptr) last = last->next;
    return last != nullptr ? std::u16string(vlib::ptr_list<logdata*>::value(last)->short_text) : std::u16string();
  };
  // A live clan with its lord and a first member: it goes on.
  ninmu_policy* duty = Policy(4, 0);
  EXPECT_EQ(duty->CheckAbort(0, 0, 0), 0);
  EXPECT_EQ(worker_->duty.GetDuty(), duty);
  // Reason 0, cancelled: log 195.
  EXPECT_EQ(duty->Abort(), 1);
  EXPECT_NE(lastText().find(u"called off"), std::u16string::npos);
  EXPECT_EQ(worker_->flags & kDutyFlagBit, 0u);
  EXPECT_TRUE(duty->members.empty());
  // Reason 2, forced: log 196.
  duty = Policy(4, 0);
  EXPECT_EQ(duty->CheckAbort(0, 0, 1), 1);
  EXPECT_NE(lastText().find(u"abandoned"), std::u16string::npos);
  // Reason 1: the clan lost its lord; no log entry.
  duty = Policy(4, 0);
  const uint64_t before = store.notices.size();
  bushou* lord = clan_->lord;
  clan_->lord = nullptr;
  EXPECT_EQ(duty->Step(), 0);
  EXPECT_EQ(store.notices.size(), before);
  EXPECT_TRUE(duty->members.empty());
  clan_->lord = lord;
  // Silent: no entry either.
  duty = Policy(4, 0);
  EXPECT_EQ(duty->CheckAbort(1, 1, 0), 1);
  EXPECT_EQ(store.notices.size(), before);
  ClearLogKindTable();
}

TEST_F(DutyKindsTest, APartyIsOrderedByRankThenIndex) {
  Ranks({0, 100, 200, 300, 400, 500, 600, 700});
  bushou* a = Retainer(30, corps_);
  bushou* b = Retainer(20, corps_);
  bushou* c = Retainer(25, corps_);
  a->merit = 350;
  b->merit = 120;
  c->merit = 350;
  vlib::ptr_list<bushou*> list;
  for (bushou* o : {b, a, c}) list.push_back(o);
  SortOfficersByRank(list);
  std::vector<bushou*> order;
  for (auto* n = list.begin(); n != nullptr; n = n->next) order.push_back(vlib::ptr_list<bushou*>::value(n));
  EXPECT_EQ(order, (std::vector<bushou*>{c, a, b}));
}

// A construction ends by its outcome: forced to an end (the castle changed
// hands) or stopped, the player's corps reads why unless quiet; the work is
// closed by the caller or, with apply, here: an upgrade's slots stand
// built, a new build's are cleared, and the party is let go.
TEST_F(DutyKindsTest, AConstructionEndsByItsOutcomeAndThePlayerReadsWhy) {
  ASSERT_TRUE(LoadLogKindTable(ZORA26_SAMPLE_FOLDER "/PARAM/LogKindTable.bin"));
  ASSERT_TRUE(MsgTagExpander::GetInstance().LoadFile(ZORA26_SAMPLE_FOLDER "/MSG/JP/msggame.bin"));
  play().player = corps_->leader;
  corps_->stock_cap = 1000;
  auto logged = [](const std::u16string& fragment) {
    int32_t n = 0;
    for (const std::u16string& text : LogShortTexts()) n += text.find(fragment) != std::u16string::npos ? 1 : 0;
    return n;
  };
  struct Case {
    const char* what;
    int32_t quiet, forceDone, forceStop, upgrade;
    const char16_t* reason;
    int32_t slotState;
  };
  const Case cases[] = {
      {"forced to an end", 0, 1, 0, 0, u"ended: the castle changed hands", 1},
      {"stopped", 0, 0, 1, 1, u"stopped: no one to direct it", 3},
      {"stopped quietly", 1, 0, 1, 0, nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ninmu_construction* duty = Construction(1u << 2, 0);
    ASSERT_NE(duty, nullptr);
    duty->is_upgrade = c.upgrade;
    castle_->slot_facility[2] = 4;
    EXPECT_EQ(CompleteConstructionDuties(duty, c.quiet, 0, 0, 1), 0) << "the work goes on";
    EXPECT_FALSE(duty->members.empty());
    const int32_t before = c.reason != nullptr ? logged(c.reason) : 0;
    const uint64_t notices = GetLogDataStore()->notices.size();
    EXPECT_EQ(CompleteConstructionDuties(duty, c.quiet, c.forceDone, c.forceStop, 1), 1);
    EXPECT_EQ(GetLogDataStore()->notices.size(), notices + (c.reason != nullptr ? 1 : 0));
    if (c.reason != nullptr) EXPECT_EQ(logged(c.reason), before + 1);
    EXPECT_EQ(castle_->slot_state[2], c.slotState);
    EXPECT_TRUE(worker_->duty.IsNull());
    EXPECT_TRUE(duty->members.empty());
    castle_->SetSlotState(2, 1);
    castle_->slot_facility[2] = -1;
  }

  // Without a duty every work of the pool is tested, and each that ends is
  // closed; a duty given without apply is left for its caller to close.
  ninmu_construction* first = Construction(1u << 1, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CompleteConstructionDuties(first, 1, 0, 1, 0), 1);
  EXPECT_FALSE(first->members.empty());
  EXPECT_EQ(castle_->slot_state[1], 2);
  EXPECT_EQ(CompleteConstructionDuties(nullptr, 1, 0, 1, 0), 1);
  EXPECT_TRUE(first->members.empty());
  EXPECT_EQ(castle_->slot_state[1], 1);
  EXPECT_EQ(CompleteConstructionDuties(nullptr, 1, 0, 1, 0), 0);
  ClearLogKindTable();
}

}  // namespace
