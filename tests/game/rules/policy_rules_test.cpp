// Clan policies: the enactment check and its reason bits, the levels that
// exist, the upkeep still due this month, the status texts and the display
// lines of policy effects.

#include "game/rules/policy_rules.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/policy_effects.h"
#include "game/rules/clan_refresh.h"
#include "tests/support/officer_world.h"
#include "tests/support/test_messages.h"

namespace {

using test_support::Str;

class PolicyRulesTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    clan_ = LedClan(10, &corps_);
    corps_->money = 10000;
    kind41* group = world().GetKind41(0);
    for (int32_t l = 0; l < 5; ++l) {
      group->values_a[l] = 100 * (l + 1);  // upkeep
      group->values_c[l] = 1000 * (l + 1); // cost
      group->five[l] = 0;                  // officers
      group->values_b[l] = 7 * l;
    }
    policy_ = world().GetSeisaku(3);
    policy_->id = 0;  // group record 0
    for (int32_t l = 0; l < 3; ++l) {
      policy_->levels[l].effect[0] = static_cast<int16_t>(10 + l);
      policy_->levels[l].value[0] = static_cast<int16_t>(5 * (l + 1));
      policy_->levels[l].last = static_cast<int16_t>(100 * l);  // prestige threshold
    }
    policy_->RecomputeMaxLevel();
    Expr(644, "arg(0)");         // upkeep: the base
    Expr(657, "arg(0)");         // officers: the base
    Expr(687, "arg(0) + arg(1)");
    clan_->prestige = 1000;
    play().founding[1] = 1;
  }
  void SetState(int32_t state, int32_t level) {
    clan_->policy_state[3] = static_cast<uint8_t>(state);
    clan_->policy_levels[3] = static_cast<uint8_t>(level);
  }
  uint16_t Reasons(int32_t target = -1, int32_t requireUnheld = 0, int32_t checkAll = 0, int32_t skipUpkeep = 0) {
    uint16_t reasons = 0xFFFF;
    CheckPolicyEnactment(clan_, policy_, &reasons, target, requireUnheld, checkAll, skipUpkeep);
    return reasons;
  }
  gundan* corps_ = nullptr;
  daimyou* clan_ = nullptr;
  seisaku* policy_ = nullptr;
};

TEST_F(PolicyRulesTest, LevelsFromFiveHundredOnDoNotExist) {
  EXPECT_EQ(GetMaxLevel(policy_), 2);
  policy_->levels[2].effect[0] = 500;
  policy_->RecomputeMaxLevel();
  EXPECT_EQ(GetMaxLevel(policy_), 1);
  for (seisaku::Level& level : policy_->levels) level.effect[0] = 700;
  policy_->RecomputeMaxLevel();
  EXPECT_EQ(GetMaxLevel(policy_), 0);
  EXPECT_EQ(GetEffectId(policy_, 5, 0), -1);
  EXPECT_EQ(GetEffectId(policy_, 0, 4), -1);
  EXPECT_EQ(GetEffectValue(policy_, 5, 0), 0);
}

TEST_F(PolicyRulesTest, EachFailedRequirementLeavesItsBit) {
  SetState(0, 0);
  EXPECT_EQ(Reasons(), 0);
  EXPECT_TRUE(CheckPolicyEnactment(clan_, policy_, nullptr, -1, 0, 0, 0));

  struct Case {
    const char* what;
    std::function<void()> arrange;
    int32_t target, requireUnheld;
    uint16_t expected;
  } cases[] = {
      {"held, asked unheld", [this] { SetState(1, 0); }, -1, 1, 0x1},
      {"at the maximum", [this] { SetState(1, 2); }, -1, 0, 0x2},
      {"prestige", [this] { clan_->prestige = 99; }, 1, 0, 0x4},
      {"another's chosen policy", [this] { policy_->byte0 = 4; }, -1, 0, 0x10},
      {"locked", [this] {
         policy_->bytes[1] = 1;
         play().founding[1] = 0;
       }, -1, 0, 0x80},
      {"being enacted", [this] { SetState(2, 0); }, -1, 0, 0x100},
      {"being raised", [this] { SetState(4, 0); }, -1, 0, 0x400},
      {"officers", [this] { world().GetKind41(0)->five[0] = 1; }, -1, 0, 0x800},
      {"counter", [this] {
         policy_->bytes[0] = 1;
         policy_->levels[0].pair[0] = 2;  // settlement counter 0
         policy_->levels[0].pair[1] = 3;
         clan_->settlement_counts[0] = 2;
       }, -1, 0, 0x2000},
  };
  for (const Case& c : cases) {
    SetUp();
    SetState(0, 0);
    c.arrange();
    EXPECT_EQ(Reasons(c.target, c.requireUnheld), c.expected) << c.what;
    EXPECT_FALSE(CheckPolicyEnactment(clan_, policy_, nullptr, c.target, c.requireUnheld, 0, 0)) << c.what;
    TearDown();
  }
  SetUp();
  // Several at once, 0x40 never.
  SetState(4, 2);
  clan_->prestige = 0;
  policy_->byte0 = 4;
  EXPECT_EQ(Reasons(-1, 1), 0x1 | 0x2 | 0x10 | 0x400 | 0x4);
  EXPECT_EQ(Reasons(-1, 1) & 0x40, 0);
}

TEST_F(PolicyRulesTest, TargetLevelsOutsideTheRangeTestTheCurrentLevel) {
  policy_->levels[1].last = 500;
  SetState(1, 1);
  clan_->prestige = 400;
  EXPECT_EQ(Reasons(7), 0x4);  // 7: the current level 1
  EXPECT_EQ(Reasons(0), 0x4);  // below the current level
  EXPECT_EQ(Reasons(2), 0);    // level 2 needs 200
}

TEST_F(PolicyRulesTest, SuspendedPolicyIsTestedOnItsUpkeepOnly) {
  SetState(5, 2);  // also at its maximum level
  Expr(644, "300");
  play().current_date = GameDate(1570, 1, 1, 0);
  EXPECT_EQ(PolicyUpkeepRestOfMonth(clan_, policy_), 290);  // 29/30 of 300
  corps_->money = 289;
  EXPECT_EQ(Reasons(), 0x1000);
  EXPECT_EQ(Reasons(-1, 0, 0, 1), 0);  // the AI skips the upkeep test
  EXPECT_EQ(Reasons(-1, 0, 1, 1), 0x2);
  corps_->money = 290;
  EXPECT_EQ(Reasons(), 0);
  play().current_date = GameDate(1570, 1, 30, 0);
  EXPECT_EQ(PolicyUpkeepRestOfMonth(clan_, policy_), 0);
  play().current_date = GameDate(1570, 1, 15, 0);
  EXPECT_EQ(PolicyUpkeepRestOfMonth(clan_, policy_), 150);
}

TEST_F(PolicyRulesTest, UpkeepPricesRaisedPoliciesAtTheNextLevel) {
  SetState(4, 1);
  EXPECT_EQ(PolicyMonthlyUpkeep(clan_, nullptr, -1), 300);  // level 2's base
  SetState(4, 2);
  EXPECT_EQ(PolicyMonthlyUpkeep(clan_, nullptr, -1), 300);  // never above the maximum
  SetState(0, 2);
  EXPECT_EQ(PolicyMonthlyUpkeep(clan_, nullptr, -1), 0);    // not held
  EXPECT_EQ(PolicyMonthlyUpkeep(clan_, policy_, 0), 100);
}

TEST_F(PolicyRulesTest, EnactCostTakesTheClanOfTheOfficers) {
  SetState(1, 0);
  EXPECT_EQ(EnactCost(policy_, clan_, nullptr, 9), 2000);  // held: the next level
  EXPECT_EQ(EnactCost(policy_, clan_, nullptr, 0), 1000);
  gundan* otherCorps = nullptr;
  LedClan(20, &otherCorps);
  vlib::ptr_list<bushou*> officers;
  officers.push_back(Retainer(21, otherCorps));
  EXPECT_EQ(EnactCost(policy_, clan_, &officers, 0), 0);
}

TEST_F(PolicyRulesTest, StatusTextsOfALevel) {
  SetState(0, 2);
  policy_->levels[2].effect[0] = 12;
  policy_->RecomputeMaxLevel();
  EXPECT_EQ(GetPolicyLevelStatusText(clan_, policy_, 2, 1, 0), 73982);  // at the maximum: fails, reachable
  EXPECT_EQ(GetPolicyLevelStatusText(clan_, policy_, 1, 1, 0), 73984);
  EXPECT_EQ(GetPolicyLevelStatusText(clan_, policy_, 3, 1, 0), -1);
  SetState(0, 1);
  EXPECT_EQ(GetPolicyLevelStatusText(clan_, policy_, 1, 1, 0), 73980);
  EXPECT_EQ(GetPolicyLevelStatusText(clan_, policy_, 1, 0, 0), 73983);
}

TEST_F(PolicyRulesTest, EffectTextsFormatTheValue) {
  EXPECT_EQ(Str(FormatEffectText(81, 3)), u"Pm26605");
  EXPECT_EQ(Str(FormatEffectText(81, 10)), u"Pm26598");
  EXPECT_EQ(Str(FormatEffectText(81, 0)), u"");
  EXPECT_EQ(Str(FormatEffectText(81, 11)), u"");
  play().effect_rate = 120;
  EXPECT_EQ(Str(FormatEffectText(76, 50)), u"R60");
  EXPECT_EQ(Str(FormatEffectText(72, 4)), u"Tm26740/m26741" u"4");
  EXPECT_EQ(Str(FormatEffectText(500, 4)), u"");
}

}  // namespace

namespace {

// The policy command's switch on a suspended policy: it resumes only once
// the first corps pays the rest of the month's upkeep; nothing is paid on
// the month's last day.
TEST_F(PolicyRulesTest, ASuspendedPolicyResumesOnlyWhenItsRestOfTheMonthIsPaid) {
  const vlib::ptr_list<bushou*> officers;
  SetState(5, 2);
  Expr(644, "300");
  play().current_date = GameDate(1570, 1, 1, 0);
  corps_->money = 289;
  TogglePolicy(clan_, policy_, officers);
  EXPECT_EQ(corps_->money, 289);
  corps_->money = 1000;
  TogglePolicy(clan_, policy_, officers);
  EXPECT_EQ(corps_->money, 710);
  play().current_date = GameDate(1570, 1, 30, 0);
  TogglePolicy(clan_, policy_, officers);
  EXPECT_EQ(corps_->money, 710);
}

TEST_F(PolicyRulesTest, WithdrawingFallsBackOnlyFromEnactingOrRaising) {
  struct Case {
    int32_t state, after;
  } cases[] = {{2, 0}, {4, 1}, {0, 0}, {1, 1}, {3, 3}, {5, 5}};
  for (const Case& c : cases) {
    SetState(c.state, 1);
    WithdrawPolicy(clan_, policy_);
    EXPECT_EQ(clan_->policy_state[3], c.after) << c.state;
  }
  WithdrawPolicy(nullptr, policy_);
  WithdrawPolicy(clan_, nullptr);
}

}  // namespace
