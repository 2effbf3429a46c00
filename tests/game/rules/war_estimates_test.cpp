// The war value of a castle and the price of military help for it, with
// the planners of the AI answering fixed figures.

#include "game/rules/war_estimates.h"

#include <gtest/gtest.h>

#include "game/data/database/world_links.h"
#include "tests/support/officer_world.h"

namespace {

// Planners that answer the test's figures.
class FixedPlanners : public WorldAiLink {
 public:
  bool PlanAttack(const gundan*, const castle*, int32_t mode, int32_t limit, WarPlanEstimate* out) override {
    attackMode = mode;
    attackLimit = limit;
    out->figures = {attackValue};
    out->troops[0] = attackTroops;
    out->troops[1] = 1;
    return true;
  }
  bool PlanDefence(const gundan*, const castle*, int32_t kind, int32_t flag, WarPlanEstimate* out) override {
    defenceKind = kind * 10 + flag;
    out->figures = {defenceValue / 2, defenceValue - defenceValue / 2};
    return true;
  }
  bool EstimateDefence(const castle*, int32_t, DefenceEstimate* out) override {
    out->figures[0] = defenceTroops;
    out->figures[3] = 44;
    return true;
  }
  int32_t attackValue = 0, attackTroops = 0, defenceValue = 0, defenceTroops = 0;
  int32_t attackMode = -1, attackLimit = -1, defenceKind = -1;
};

class WarEstimatesTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    previous_ = &WorldAi();
    SetWorldAiLink(&planners_);
    clan_ = LedClan(10, &corps_);
    other_ = LedClan(20);
    target_ = CorpsCastle(3, corps_);
    target_->owner_clan = clan_;
    Param(633, 100);
    Param(642, 1);
  }
  void TearDown() override {
    SetWorldAiLink(previous_);
    OfficerWorldTest::TearDown();
  }
  FixedPlanners planners_;
  WorldAiLink* previous_ = nullptr;
  gundan* corps_ = nullptr;
  daimyou* clan_ = nullptr;
  daimyou* other_ = nullptr;
  castle* target_ = nullptr;
};

TEST_F(WarEstimatesTest, ThePriceIsTheSmallerShareRoundedUpToHundreds) {
  struct Case {
    int32_t warValue, given, defenceTroops, price;
  } cases[] = {
      {99999, 500, 0, 0},       // below 100,000 after parameter 642
      {100000, 101, 0, 200},    // 101 rounds up
      {100000, 100, 0, 100},
      {100000, 0, 0, 0},        // given 0: the defence estimate's 0
      {100000, -1, 250, 300},   // the defence estimate's troops
      {300000, 5000, 0, 3000},  // the war value's hundredth is smaller
  };
  for (const Case& c : cases) {
    planners_.defenceValue = c.warValue;
    planners_.defenceTroops = c.defenceTroops;
    DefenceEstimate out;
    EXPECT_EQ(EstimateWarSupportPrice(clan_, other_, target_, &out, c.given), c.price) << c.warValue << " " << c.given;
  }
  EXPECT_EQ(planners_.defenceKind, 41);  // kind 4, flag 1
  DefenceEstimate out;
  planners_.defenceValue = 100000;
  EstimateWarSupportPrice(clan_, other_, target_, &out, 0);
  EXPECT_EQ(out.figures[3], 44);  // the estimate is handed out
  EXPECT_EQ(EstimateWarSupportPrice(clan_, nullptr, target_, &out, 100), 0);
}

TEST_F(WarEstimatesTest, TheWarValueNeedsACastleOfALiveCorps) {
  planners_.defenceValue = 1234;
  int32_t out = 7;
  EXPECT_EQ(EstimateCastleWarValue(clan_, other_, target_, &out), 1234);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(EstimateCastleWarValue(clan_, other_, nullptr, nullptr), 0);
  target_->corps.Set(nullptr);
  EXPECT_EQ(EstimateCastleWarValue(clan_, other_, target_, nullptr), 0);
}

}  // namespace
