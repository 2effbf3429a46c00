// Ability growth from experience and the season's merit gains, for an
// officer and the group that governs with him.

#include "game/data/records/officer_growth.h"

#include <gtest/gtest.h>

#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/province.h"
#include "tests/support/district_world.h"

namespace {

using district_test::DistrictWorldTest;

// The clan lord (officer 10) holds district 0, the seat of the home
// castle; retainer 20 holds district 1 of the same area: his group.
class OfficerGrowthTest : public DistrictWorldTest {
 protected:
  void SetUp() override {
    DistrictWorldTest::SetUp();
    Expr(71, "arg(0) / 500");
    lord_ = clan_->lord;
    seat_ = District(0, home_);
    seat_->castle_here = home_;
    home_->province_index = 0;
    member_ = Retainer(20, corps_);
    Hold(lord_, seat_);
    Hold(member_, District(1, home_));
  }
  static void Hold(bushou* officer, province* district) {
    officer->fief_list.push_back(district);
    district->holder = officer;
  }

  bushou* lord_ = nullptr;
  bushou* member_ = nullptr;
  province* seat_ = nullptr;
};

TEST_F(OfficerGrowthTest, ExperienceIsKeptInRangeAndGivesTheGrowth) {
  struct Case {
    int32_t answer;
    int16_t experience;
    int16_t growth;
  };
  const Case cases[] = {{600, 600, 1}, {12000, 10000, 20}, {-5, 0, 0}, {10000, 10000, 20}};
  for (const Case& c : cases) {
    Param(58, c.answer);
    lord_->ability_experience[2] = 0;
    lord_->ability_growth[2] = 0;
    GrowOfficerAbility(lord_, 2, 1, 0);
    EXPECT_EQ(lord_->ability_experience[2], c.experience) << c.answer;
    EXPECT_EQ(lord_->ability_growth[2], c.growth) << c.answer;
  }
}

TEST_F(OfficerGrowthTest, TheGroupGrowsWithItsLeaderAtTheMembersRate) {
  // Leader: 100 per point; his group (argument 3 set) half.
  Expr(58, "arg(0) + arg(1) * 100 / (1 + arg(3))");
  GrowCorpsAbilities(lord_, 1, 10);
  EXPECT_EQ(lord_->ability_experience[1], 1000);
  EXPECT_EQ(member_->ability_experience[1], 500);
  EXPECT_EQ(member_->ability_growth[1], 1);
  EXPECT_EQ(lord_->ability_experience[0], 0);  // only the ability named

  // An ability index of 4 and an invalid leader change nothing.
  GrowCorpsAbilities(lord_, 4, 10);
  GrowCorpsAbilities(nullptr, 1, 10);
  EXPECT_EQ(lord_->ability_experience[1], 1000);

  // An officer who does not serve (status 3) does not grow.
  member_->status = 3;
  GrowCorpsAbilities(lord_, 1, 10);
  EXPECT_EQ(lord_->ability_experience[1], 2000);
  EXPECT_EQ(member_->ability_experience[1], 500);
}

TEST_F(OfficerGrowthTest, OfficersOfTheFrozenGroupsNeverChange) {
  Param(58, 5000);
  for (int32_t index : {2400, 2779, bushou::kHeadOfficerFirst, bushou::kHeadOfficerEnd - 1}) {
    bushou* officer = Retainer(index, corps_);
    officer->ability_experience[0] = 7;
    GrowOfficerAbility(officer, 0, 1, 0);
    EXPECT_EQ(officer->ability_experience[0], 7) << index;
    EXPECT_EQ(officer->ability_growth[0], 0) << index;
  }
  bushou* plain = Retainer(2300, corps_);
  GrowOfficerAbility(plain, 0, 1, 0);
  EXPECT_EQ(plain->ability_experience[0], 5000);
}

TEST_F(OfficerGrowthTest, AChangedGrowthMarksTheCastleAndOnlyARiseInThePlayersCorpsIsLogged) {
  PlayerLeads();
  home_->dirty_flags = 0;
  Param(58, 400);  // no new growth point: nothing marked, nothing logged
  GrowOfficerAbility(lord_, 3, 1, 0);
  EXPECT_EQ(home_->dirty_flags & 8, 0);
  EXPECT_TRUE(LogTexts().empty());

  Param(58, 1600);  // growth 3
  GrowOfficerAbility(lord_, 3, 1, 0);
  EXPECT_EQ(home_->dirty_flags & 8, 8);
  ASSERT_EQ(LogTexts().size(), 1u);

  home_->dirty_flags = 0;
  Param(58, 0);  // a fall is stored and marks the castle but is not logged
  GrowOfficerAbility(lord_, 3, 1, 0);
  EXPECT_EQ(lord_->ability_growth[3], 0);
  EXPECT_EQ(home_->dirty_flags & 8, 8);
  EXPECT_EQ(LogTexts().size(), 1u);

  // Another clan's officer grows without a log entry.
  gundan* otherCorps = nullptr;
  daimyou* other = LedClan(30, &otherCorps);
  Param(58, 5000);
  GrowOfficerAbility(other->lord, 3, 1, 0);
  EXPECT_EQ(other->lord->ability_growth[3], 10);
  EXPECT_EQ(LogTexts().size(), 1u);
}

TEST_F(OfficerGrowthTest, TheClanPolicyAndTheLordsKinEnterTheExperience) {
  clan_->policy_effect[1] = 15;
  Expr(58, "arg(2) * 100 + arg(3) * 10 + arg(4)");
  GrowOfficerAbility(member_, 0, 1, 1);
  EXPECT_EQ(member_->ability_experience[0], 1510);
}

TEST_F(OfficerGrowthTest, AGainIsStoredOnlyWithinItsRange) {
  struct Case {
    int32_t answer;
    int32_t stored;
  };
  const Case cases[] = {{-1, 40}, {70000, 40}, {65535, 65535}, {0, 0}, {123, 123}};
  for (const Case& c : cases) {
    Param(100, c.answer);
    lord_->merit_year[2] = 40;
    AwardCorpsMerit(lord_, 2, 5);
    EXPECT_EQ(lord_->merit_year[2], c.stored) << c.answer;
  }
}

TEST_F(OfficerGrowthTest, CategoriesZeroAndTwoReachTheGroupAndCategoryOneDoesNot) {
  // The officer gains twice the amount, his group once (argument 4 set).
  Expr(100, "arg(0) + arg(1) * (2 - arg(4))");
  struct Case {
    int32_t category;
    int32_t own;
    int32_t member;
  };
  const Case cases[] = {{0, 20, 10}, {1, 20, 0}, {2, 20, 10}, {3, 0, 0}};
  for (const Case& c : cases) {
    for (bushou* o : {lord_, member_}) std::fill(std::begin(o->merit_year), std::end(o->merit_year), 0);
    AwardCorpsMerit(lord_, c.category, 10);
    const int32_t k = c.category <= 2 ? c.category : 0;
    EXPECT_EQ(lord_->merit_year[k], c.own) << c.category;
    EXPECT_EQ(member_->merit_year[k], c.member) << c.category;
  }
  EXPECT_EQ(CalcMeritGain(lord_, 3, 10, 0), -1);
  EXPECT_EQ(CalcMeritGain(nullptr, 0, 10, 0), -1);
}

TEST_F(OfficerGrowthTest, TheHomeAreaBonusIsAddedForRetainersButNotTheLord) {
  Expr(100, "arg(2)");
  clan_->policy_effect[0] = 7;
  clan_->policy_effect[8] = 3;
  EXPECT_EQ(CalcMeritGain(member_, 0, 0, 0), 10);  // holds a district of the home area
  EXPECT_EQ(CalcMeritGain(lord_, 0, 0, 0), 7);
  member_->corps.Set(nullptr);  // without a clan: no bonus at all
  EXPECT_EQ(CalcMeritGain(member_, 0, 0, 0), 0);
}

}  // namespace
