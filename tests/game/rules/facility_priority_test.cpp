// The build priority of facility candidates at a castle.

#include "game/rules/facility_priority.h"

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "tests/support/officer_world.h"

namespace {

// Castle 5 of clan 100 with the sample world's priority parameters in
// small round numbers.
class FacilityPriorityTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    clan_ = LedClan(100, &corps_);
    castle_ = OwnedCastle(5, corps_);
    castle_->dirty_flags = 0;
    Expr(748, "0 - arg(0) * 10");
    Param(705, 1000);   // type 0 over its share
    Param(715, 50);     // type 0 may fill half the used slots
    Param(725, 300);    // type 0 on the front line
    Param(749, 7);      // type 0 under policy 4
    Param(763, 40);     // type 19 under policy 2
    Expr(730, "500 + arg(0)");
    Param(731, 60);
    for (int32_t i : {0, 2, 17, 19}) Type(i);
  }
  void TearDown() override {
    for (int32_t i = 0; i < facility::kCapacity; ++i) world().GetFacility(i)->Reset();
    world().GetTendency(0)->Reset();
    OfficerWorldTest::TearDown();
  }
  facility* Type(int32_t i) {
    facility* f = world().GetFacility(i);
    f->id = static_cast<int16_t>(i);
    f->first = 1;
    return f;
  }
  void Built(int32_t slot, int32_t type) {
    castle_->slot_facility[slot] = static_cast<int16_t>(type);
    castle_->slot_state[slot] = 3;
  }
  int32_t Score(int32_t type, int32_t override_policy = 0, const std::vector<const facility*>* planned = nullptr) {
    facility* f = world().GetFacility(type);
    f->score = -999;
    ScoreFacilityCandidates(castle_, {f}, planned, override_policy);
    return f->score;
  }

  daimyou* clan_ = nullptr;
  gundan* corps_ = nullptr;
  castle* castle_ = nullptr;
};

TEST_F(FacilityPriorityTest, AnOrdinaryTypeGetsTheCountTermOnly) {
  EXPECT_EQ(Score(2), 0);  // written even when 0
  Built(0, 2);
  EXPECT_EQ(Score(2), -10);
}

TEST_F(FacilityPriorityTest, OverItsShareOfTheUsedSlots) {
  // Two of four leading slots: 4 x 50 is not below 2 x 100.
  Built(0, 0);
  Built(1, 0);
  Built(2, 2);
  Built(3, 2);
  EXPECT_EQ(Score(0), -20);
  // Three of four: the over-share term comes in.
  Built(2, 0);
  EXPECT_EQ(Score(0), 1000 - 30);
}

TEST_F(FacilityPriorityTest, FrontLineAndPolicyTerms) {
  castle_->ai_line_class = 2;
  EXPECT_EQ(Score(0), 300);
  castle_->policy = 4;
  clan_->policy_points = 1;
  EXPECT_EQ(Score(0), 307);
  // Override 1 matches no policy term.
  EXPECT_EQ(Score(0, 1), 300);
}

TEST_F(FacilityPriorityTest, TendencyBonusOfTheCastlePolicy) {
  tendency* t = world().GetTendency(0);
  t->id = 0;
  t->bonus = 12;
  t->value = 1 << 7;  // favours type 19
  castle_->policy = 2;
  // Without policy points policy 2 reads as 1: no bonus, no policy term.
  EXPECT_EQ(Score(19), 0);
  clan_->policy_points = 1;
  EXPECT_EQ(Score(19), 12 + 40);
  // The override selects the tendency as well.
  castle_->policy = 0;
  EXPECT_EQ(Score(19, 2), 12 + 40);
}

TEST_F(FacilityPriorityTest, FirstSpecialFacilityWithTheClansPolicy) {
  clan_->policy_effect[51] = 1;
  clan_->policy_levels[8] = 3;
  EXPECT_EQ(Score(17), 503);
  // A planned one counts: no longer the first.
  std::vector<const facility*> planned{world().GetFacility(17)};
  EXPECT_EQ(Score(17, 0, &planned), -10);
  // Without the policy the site term decides (no district meets it here).
  clan_->policy_effect[51] = 0;
  EXPECT_EQ(Score(17), 0);
}

}  // namespace
