// A castle's soldiers shared out over the districts of its own area, the
// setters that store them, and the castle policy change.

#include "game/data/records/castle_soldiers.h"

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "tests/support/officer_world.h"

namespace {

// Castle 5 of a clan with three districts 40, 41, 42 of its own area, each
// able to hold 1,000 soldiers (a yield of 667 gives 1,000).
class CastleSoldiersTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    clan_ = LedClan(100, &corps_);
    castle_ = CorpsCastle(5, corps_);
    for (int32_t i = 0; i < 3; ++i) {
      d_[i] = District(40 + i, castle_);
      castle_->controlled_provinces.push_back(d_[i]);
    }
    Param(152, 667);
  }
  void Hold(int32_t a, int32_t b, int32_t c) {
    const int32_t v[3] = {a, b, c};
    int32_t sum = 0;
    for (int32_t i = 0; i < 3; ++i) {
      d_[i]->soldiers = static_cast<uint16_t>(v[i]);
      sum += v[i];
    }
    castle_->soldiers = static_cast<uint32_t>(sum);
  }
  std::vector<int32_t> Held() const { return {d_[0]->soldiers, d_[1]->soldiers, d_[2]->soldiers}; }

  daimyou* clan_ = nullptr;
  gundan* corps_ = nullptr;
  castle* castle_ = nullptr;
  province* d_[3] = {};
};

TEST_F(CastleSoldiersTest, SpreadsAChange) {
  struct Case {
    const char* what;
    int32_t held[3];
    int32_t delta;
    std::vector<int32_t> expected;
  } cases[] = {
      // Even share 200 each within their room (100, 200, 200), then the
      // last 100 to the emptiest.
      {"even share then fill", {900, 100, 0}, 600, {1000, 300, 300}},
      // No room anywhere: past the capacities, the first two one more.
      {"overflow", {1000, 1000, 1000}, 5000, {2667, 2667, 2666}},
      // In proportion to what each holds.
      {"proportional loss", {300, 100, 0}, -200, {150, 50, 0}},
      // Shares of 0 each: the rest from the fullest, the lower index first.
      {"remainder from the fullest", {1, 1, 0}, -1, {0, 1, 0}},
      {"a loss larger than all", {30, 10, 0}, -100, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Hold(c.held[0], c.held[1], c.held[2]);
    castle_->SpreadSoldierChange(c.delta);
    EXPECT_EQ(Held(), c.expected) << c.what;
  }
}

TEST_F(CastleSoldiersTest, OverflowCountsOnlyWhatADistrictTook) {
  // District 40 is near the districts' bound: its share of the overflow
  // would pass 50,000 and is refused, the others still get theirs.
  Hold(49'500, 1000, 1000);
  castle_->SpreadSoldierChange(3000);
  EXPECT_EQ(Held(), (std::vector<int32_t>{49'500, 2000, 2000}));
}

TEST_F(CastleSoldiersTest, NothingToSpread) {
  Hold(500, 500, 0);
  castle_->SpreadSoldierChange(0);
  EXPECT_EQ(Held(), (std::vector<int32_t>{500, 500, 0}));
  // A loss from districts that hold nothing changes nothing.
  Hold(0, 0, 0);
  castle_->SpreadSoldierChange(-50);
  EXPECT_EQ(Held(), (std::vector<int32_t>{0, 0, 0}));
  // A castle nobody owns spreads nothing.
  Hold(100, 0, 0);
  castle_->corps.Clear();
  castle_->SpreadSoldierChange(300);
  EXPECT_EQ(Held(), (std::vector<int32_t>{100, 0, 0}));
}

TEST_F(CastleSoldiersTest, SetSoldiersSpreadsWhatItStored) {
  Hold(900, 100, 0);
  castle_->SetSoldiers(1600);
  EXPECT_EQ(castle_->soldiers, 1600u);
  EXPECT_EQ(Held(), (std::vector<int32_t>{1000, 300, 300}));
  // Above 500,000 nothing is stored, so nothing is spread either.
  castle_->SetSoldiers(600'000);
  EXPECT_EQ(castle_->soldiers, 1600u);
  EXPECT_EQ(Held(), (std::vector<int32_t>{1000, 300, 300}));
  // The same count again spreads nothing.
  castle_->SetSoldiers(1600);
  EXPECT_EQ(Held(), (std::vector<int32_t>{1000, 300, 300}));
  // The raw setter never spreads.
  castle_->SetSoldiersRaw(10);
  EXPECT_EQ(castle_->soldiers, 10u);
  EXPECT_EQ(Held(), (std::vector<int32_t>{1000, 300, 300}));
  castle_->SetSoldiersRaw(500'001);
  EXPECT_EQ(castle_->soldiers, 10u);
}

TEST_F(CastleSoldiersTest, DistrictAddsToItsCastle) {
  castle_->soldiers = 100;
  AddCastleSoldiers(d_[0], 50);
  EXPECT_EQ(castle_->soldiers, 150u);
  AddCastleSoldiers(d_[0], -500);
  EXPECT_EQ(castle_->soldiers, 0u);
  castle_->soldiers = 499'990;
  AddCastleSoldiers(d_[0], 20);
  EXPECT_EQ(castle_->soldiers, 499'990u);
  // A district ruled by a castle that is not its area castle adds nothing.
  castle* other = CorpsCastle(6, corps_);
  d_[1]->controlling_castle = other;
  other->soldiers = 7;
  AddCastleSoldiers(d_[1], 5);
  EXPECT_EQ(other->soldiers, 7u);
  EXPECT_EQ(castle_->soldiers, 499'990u);
}

// The policy change: the castle's district needs a holder; policies 2-5
// need the clan's policy points and the castle's tendency.
class CastlePolicyTest : public CastleSoldiersTest {
 protected:
  void SetUp() override {
    CastleSoldiersTest::SetUp();
    castle_->province_index = 40;
    d_[0]->holder = Retainer(101, corps_);
    corps_->stock_cap = 1000;
    corps_->stock = 500;
    corps_->funds_new = 100;
    Param(747, 30);
  }
};

TEST_F(CastlePolicyTest, StoresThePolicyAndCharges) {
  clan_->policy_points = 1;
  EXPECT_EQ(castle_->SetPolicy(corps_, 1), 1);
  EXPECT_EQ(castle_->policy, 1);
  EXPECT_EQ(corps_->stock, 470);
  // The same policy again: refused, nothing charged.
  EXPECT_EQ(castle_->SetPolicy(corps_, 1), 0);
  EXPECT_EQ(corps_->stock, 470);
  // From a set policy to another the change costs nothing more.
  castle_->tendency[1] = 1;
  castle_->dirty_flags = 0;
  EXPECT_EQ(castle_->SetPolicy(corps_, 3), 1);
  EXPECT_EQ(castle_->policy, 3);
  EXPECT_EQ(corps_->stock, 470);
}

TEST_F(CastlePolicyTest, WithoutTheTendencyThePolicyIsOne) {
  clan_->policy_points = 1;
  castle_->dirty_flags = 0;  // the tendencies (all 0) are current
  EXPECT_EQ(castle_->SetPolicy(corps_, 3), 1);
  EXPECT_EQ(castle_->policy, 1);
  EXPECT_EQ(corps_->stock, 470);
}

TEST_F(CastlePolicyTest, Refusals) {
  clan_->policy_points = 1;
  EXPECT_EQ(castle_->SetPolicy(corps_, 0), 0);
  EXPECT_EQ(castle_->SetPolicy(nullptr, 1), 0);
  // Without policy points the castle commands refuse.
  clan_->policy_points = 0;
  EXPECT_EQ(castle_->SetPolicy(corps_, 1), 0);
  EXPECT_EQ(castle_->policy, 0);
  EXPECT_EQ(corps_->stock, 500);
}

}  // namespace
