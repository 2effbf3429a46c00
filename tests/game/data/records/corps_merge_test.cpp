// A corps merged into another of its clan: the receiver takes its castles,
// money and reserve; the main corps is never dissolved.

#include "game/data/records/corps_merge.h"

#include <gtest/gtest.h>

#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/world_rules.h"
#include "tests/support/test_world.h"

namespace {

class CorpsMergeTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    clan_ = LedClan(100, &main_);
    second_ = Corps(clan_, Retainer(101, nullptr));
    OwnedCastle(3, main_);
    OwnedCastle(4, second_);
  }
  daimyou* clan_ = nullptr;
  gundan* main_ = nullptr;
  gundan* second_ = nullptr;
};

TEST_F(CorpsMergeTest, FundsAndReserveSaturateAtTheirCaps) {
  second_->money = 9000000;
  main_->money = 2000000;
  second_->muskets = 9000000;
  main_->muskets = 5000000;
  MergeCorps(second_, main_, 1);
  EXPECT_EQ(main_->money, 10000000);
  EXPECT_EQ(main_->muskets, 9999999);
  EXPECT_EQ(second_->money, 0);
  EXPECT_EQ(second_->muskets, 0);
  EXPECT_TRUE(main_->HasCastle(world().GetCastle(4)));
  EXPECT_EQ(world().GetCastle(4)->corps.Get(), main_);
  EXPECT_EQ(second_->serial, 0u) << "the dissolved corps is gone";
  EXPECT_EQ(GetOrdinal(main_), 0);
}

// Merging the main corps makes the other corps merge into it.
TEST_F(CorpsMergeTest, TheMainCorpsIsNeverDissolved) {
  main_->money = 100;
  second_->money = 50;
  MergeCorps(main_, second_, 1);
  EXPECT_EQ(main_->money, 150);
  EXPECT_NE(main_->serial, 0u);
  EXPECT_EQ(second_->serial, 0u);
  EXPECT_EQ(world().GetCastle(4)->corps.Get(), main_);
}

TEST_F(CorpsMergeTest, WithoutATargetTheMainCorpsReceives) {
  gundan* third = Corps(clan_, Retainer(102, nullptr));
  SetCorpsOrderMode(*third, 2);
  third->target_corps = second_;
  second_->money = 7;
  MergeCorps(second_, nullptr, 1);
  EXPECT_EQ(main_->money, 7);
  EXPECT_EQ(CorpsOrderMode(*third), 0) << "no corps supports the dissolved one";
  EXPECT_EQ(third->target_corps, nullptr);
}

TEST_F(CorpsMergeTest, AClanWithOnlyItsMainCorpsHasNoMergeTarget) {
  gundan* lone = nullptr;
  daimyou* other = LedClan(200, &lone);
  OwnedCastle(5, lone);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(PickMergeTarget(lone), nullptr);
  lone->money = 9;
  MergeCorps(lone, nullptr, 1);
  EXPECT_EQ(lone->money, 9) << "nothing merged";
  EXPECT_EQ(PickMergeTarget(main_), second_) << "the only other corps";
  EXPECT_EQ(GetOrdinal(second_), 1);
  EXPECT_EQ(GetOrdinal(nullptr), -1);
}

}  // namespace
