// The load-time passes: officers' growth and minimum merits, clans'
// standing, dates and corps counts, and a castle reset that keeps its
// district.

#include "game/data/database/rebuild_passes.h"

#include <gtest/gtest.h>

#include "game/data/database/world_refresh.h"
#include "game/system/game_options.h"
#include "tests/support/officer_world.h"

namespace {

class RebuildTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    saved_ = SystemData::GetInstance().GetCurrentOptions();
    Ranks({0, 100, 200, 300, 400, 500, 600, 700});
  }
  void TearDown() override {
    SystemData::GetInstance().SetCurrentOptions(saved_);
    OfficerWorldTest::TearDown();
  }
  void SetOption71(int32_t value) {
    GameOptions options = SystemData::GetInstance().GetCurrentOptions();
    options.Set(71, value);
    SystemData::GetInstance().SetCurrentOptions(options);
  }
  GameOptions saved_;
};

TEST_F(RebuildTest, GrowthFollowsExperience) {
  Expr(71, "arg(0) / 10");
  gundan* corps = nullptr;
  LedClan(10, &corps);
  bushou* o = Retainer(11, corps);
  o->ability_experience[0] = 55;
  o->ability_experience[3] = 7;
  bushou* gone = world().GetBushou(12);  // not valid: growth cleared
  gone->ability_growth[1] = 9;
  RebuildOfficerValues();
  EXPECT_EQ(o->ability_growth[0], 5);
  EXPECT_EQ(o->ability_growth[3], 0);
  EXPECT_EQ(gone->ability_growth[1], 0);
  world().GetBushou(10)->ability_experience[2] = 30;
  RebuildOfficerValues();
  EXPECT_EQ(world().GetBushou(10)->ability_growth[2], 3);  // lords too
}

TEST_F(RebuildTest, LordsRetiredOfficersAndKinReachTheirMinimumMerit) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(10, &corps);
  bushou* lord = clan->lord;
  lord->merit = 10;
  bushou* rich = Officer(20);
  rich->merit = 900;
  rich->flags |= 1u;  // retired
  bushou* retired = Retainer(21, corps);
  retired->flags |= 1u;
  retired->merit = 499;
  bushou* son = Retainer(22, corps);
  son->father = lord;
  son->merit = 3;
  bushou* wife = Retainer(23, corps);
  wife->spouse = lord;
  wife->status = 6;
  wife->merit = 3;
  bushou* stranger = Retainer(24, corps);
  stranger->merit = 3;
  play().kin_min_merit = 250;
  SetOption71(0);
  RebuildOfficerValues();
  EXPECT_EQ(lord->merit, 500);
  EXPECT_EQ(rich->merit, 900);
  EXPECT_EQ(retired->merit, 500);
  EXPECT_EQ(son->merit, 250);
  EXPECT_EQ(wife->merit, 3);  // a hime stays while option 71 is off
  EXPECT_EQ(stranger->merit, 3);
  SetOption71(1);
  RebuildOfficerValues();
  EXPECT_EQ(wife->merit, 250);
  // A lord whose merit reaches the threshold keeps it.
  lord->merit = 800;
  RebuildOfficerValues();
  EXPECT_EQ(lord->merit, 800);
}

TEST_F(RebuildTest, ClansTakeTheirDateAndCorpsCount) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(10, &corps);
  Corps(clan, Officer(11));
  clan->corps_count = 0;
  play().current_date = GameDate(1575, 3, 4, 5);
  RebuildClanValues();
  EXPECT_EQ(clan->corps_count, 2);
  EXPECT_EQ(clan->last_update, GameDate(1575, 3, 4, 5));
}

TEST_F(RebuildTest, ACastleResetKeepsItsDistrict) {
  castle* c = world().GetCastle(7);
  c->province_index = 44;
  c->soldiers = 1234;
  ResetKeepingProvince(c);
  EXPECT_EQ(c->province_index, 44);
  EXPECT_EQ(c->soldiers, 0u);
  ResetKeepingProvince(nullptr);
}

TEST_F(RebuildTest, SpecialtyIsTheLargestBaseAbility) {
  struct Case {
    uint8_t abilities[4];
    int32_t specialty;
  } cases[] = {{{70, 80, 80, 60}, 1}, {{80, 80, 90, 90}, 2}, {{90, 80, 90, 80}, 0}, {{1, 1, 1, 2}, 3}};
  for (const Case& c : cases) {
    bushou* o = Officer(30);
    std::copy(std::begin(c.abilities), std::end(c.abilities), o->ability_base);
    SetUpAfterLoad(o, 30);
    EXPECT_EQ(o->specialty, c.specialty);
  }
}

}  // namespace
