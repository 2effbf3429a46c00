// A corps reorganised in one step: its money against the first corps', its
// purpose, number and order mode, and a leader who stands outside its
// castles.

#include "game/data/records/corps_reorganisation.h"

#include <gtest/gtest.h>

#include "game/data/records/rules_fields.h"
#include "tests/support/officer_world.h"

namespace {

class ReorganisationTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    clan_ = LedClan(10, &first_);
    home_ = OwnedCastle(1, first_);
    clan_->home_castle = home_;
    Serve(clan_->lord, home_);
    leader_ = Retainer(11, first_);
    corps_ = Corps(clan_, leader_);
    a_ = OwnedCastle(2, corps_);
    b_ = OwnedCastle(3, corps_);
    a_->map_location = {10, 10};
    b_->map_location = {50, 50};
    Serve(leader_, a_);
    first_->money = 3000;
    corps_->money = 1000;
  }
  ReorganisationOrder Order() {
    ReorganisationOrder order;
    order.corps = corps_;
    order.leader = leader_;
    order.castles.push_back(a_);
    order.castles.push_back(b_);
    order.money = corps_->money;
    order.corps_number = corps_->corps_number;
    return order;
  }
  daimyou* clan_ = nullptr;
  gundan* first_ = nullptr;
  gundan* corps_ = nullptr;
  castle* home_ = nullptr;
  castle* a_ = nullptr;
  castle* b_ = nullptr;
  bushou* leader_ = nullptr;
};

TEST_F(ReorganisationTest, MoneyMovesBetweenTheCorpsAndTheFirstCorps) {
  struct Case {
    int32_t money, corps, first;
  } cases[] = {
      {1500, 1500, 2500},
      {9000, 4000, 0},    // more than both hold: all of it
      {-50, 0, 4000},     // negative: none
      {0, 0, 4000},
  };
  for (const Case& c : cases) {
    first_->money = 3000;
    corps_->money = 1000;
    ReorganisationOrder order = Order();
    order.money = c.money;
    ApplyReorganisation(order);
    EXPECT_EQ(corps_->money, c.corps) << c.money;
    EXPECT_EQ(first_->money, c.first) << c.money;
  }
  // Each holds at most 10,000,000.
  first_->money = gundan::kMoneyCap;
  corps_->money = gundan::kMoneyCap;
  ReorganisationOrder order = Order();
  order.money = 1;
  ApplyReorganisation(order);
  EXPECT_EQ(corps_->money, 1);
  EXPECT_EQ(first_->money, gundan::kMoneyCap);
}

TEST_F(ReorganisationTest, NumberOrderModeAndPurpose) {
  ReorganisationOrder order = Order();
  order.corps_number = 7;
  order.order_mode = 2;
  order.extra = 44;
  order.purpose_mode = 1;
  order.purpose_list.push_back(home_);
  ApplyReorganisation(order);
  EXPECT_EQ(corps_->corps_number, 7);
  EXPECT_EQ(CorpsOrderMode(*corps_), 2);
  EXPECT_EQ(CorpsExtraValue(*corps_), 44);
  EXPECT_EQ(CorpsPurposeMode(*corps_), 1);
  EXPECT_TRUE(CorpsPurposeList(*corps_).contains(home_));
  // Out of range: unchanged; a list purpose without targets: none.
  order.corps_number = 30;
  order.order_mode = 3;
  order.purpose_list.clear();
  ApplyReorganisation(order);
  EXPECT_EQ(corps_->corps_number, 7);
  EXPECT_EQ(CorpsOrderMode(*corps_), 2);
  EXPECT_EQ(CorpsPurposeMode(*corps_), 0);
  EXPECT_TRUE(CorpsPurposeList(*corps_).empty());
  // Supporting a live corps keeps it; a dead target means no purpose.
  order.purpose_mode = 2;
  order.purpose_target = first_;
  ApplyReorganisation(order);
  EXPECT_EQ(CorpsPurposeMode(*corps_), 2);
  EXPECT_EQ(CorpsPurposeTarget(*corps_), first_);
  order.purpose_target = nullptr;
  ApplyReorganisation(order);
  EXPECT_EQ(CorpsPurposeMode(*corps_), 0);
  EXPECT_EQ(CorpsPurposeTarget(*corps_), nullptr);
}

TEST_F(ReorganisationTest, ALeaderOutsideTheCastlesGoesToTheNearestListed) {
  bushou* newLeader = Serve(Retainer(12, corps_), home_);
  home_->map_location = {45, 40};
  ReorganisationOrder order = Order();
  order.leader = newLeader;
  ApplyReorganisation(order);
  EXPECT_EQ(newLeader->location.GetCastle(), b_);  // (50, 50) is nearer than (10, 10)
  EXPECT_EQ(corps_->leader, newLeader);
}

TEST_F(ReorganisationTest, NothingHappensWithoutCastlesOrAValidLeader) {
  ReorganisationOrder order = Order();
  order.castles.clear();
  order.money = 0;
  ApplyReorganisation(order);
  EXPECT_EQ(corps_->money, 1000);
  order = Order();
  order.leader = world().GetBushou(900);  // not valid
  order.money = 0;
  ApplyReorganisation(order);
  EXPECT_EQ(corps_->money, 1000);
}

}  // namespace
