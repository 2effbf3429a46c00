// A corps leader founding a clan of his own with one of his castles.

#include <gtest/gtest.h>

#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/world_rules.h"
#include "tests/support/test_world.h"

namespace {

class ClanFoundingTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    old_ = LedClan(100, &main_);
    leader_ = Retainer(101, nullptr);
    second_ = Corps(old_, leader_);
    home_ = OwnedCastle(4, second_);
    OwnedCastle(3, main_);
    play().current_date = GameDate(1563, 7, 1, 0);
  }
  daimyou* old_ = nullptr;
  gundan* main_ = nullptr;
  gundan* second_ = nullptr;
  bushou* leader_ = nullptr;
  castle* home_ = nullptr;
};

TEST_F(ClanFoundingTest, OnlyACorpsLeaderWhoIsNotTheLordMayBreakAway) {
  EXPECT_EQ(PrepareIndependence(old_->lord), 0) << "the clan's lord";
  EXPECT_EQ(PrepareIndependence(Retainer(102, second_)), 0) << "not a corps leader";
  EXPECT_EQ(PrepareIndependence(nullptr), 0);
  EXPECT_EQ(PrepareIndependence(leader_), 1);
  EXPECT_FALSE(IsClanSplitting());
}

TEST_F(ClanFoundingTest, TheCorpsFoundsAClanWithTheCastleAsItsHome) {
  FoundNewClan(leader_, home_, -1, 1);
  daimyou* founded = second_->clan;
  ASSERT_NE(founded, nullptr);
  EXPECT_NE(founded, old_);
  EXPECT_EQ(founded->lord, leader_);
  EXPECT_EQ(founded->home_castle, home_);
  EXPECT_EQ(founded->GetFirstCorps(), second_);
  EXPECT_EQ(home_->GetOwnerClan(), founded);
  EXPECT_EQ(old_->GetFirstCorps(), main_);
  for (const WeakRef<gundan>& ref : old_->corps_list) EXPECT_NE(ref.object, second_);
  EXPECT_FALSE(IsClanSplitting());
}

// With no free clan record the corps is not taken out of its clan.
TEST_F(ClanFoundingTest, WithoutAFreeClanRecordNothingChanges) {
  std::vector<daimyou*> marked;
  for (daimyou* clan : world().daimyou_table) {
    if (clan == nullptr || clan->IsValid()) continue;
    marked.push_back(clan);
    clan->crest_id = 1;
  }
  const size_t corpsBefore = old_->corps_list.size();
  FoundNewClan(leader_, home_, 77, 1);
  EXPECT_EQ(second_->clan, old_);
  EXPECT_EQ(old_->corps_list.size(), corpsBefore);
  EXPECT_EQ(home_->GetOwnerClan(), old_);
  EXPECT_FALSE(IsClanSplitting());
  for (daimyou* clan : marked) clan->crest_id = -1;
}

TEST_F(ClanFoundingTest, TheLordOrAnUnheldCastleFoundsNothing) {
  FoundNewClan(old_->lord, world().GetCastle(3), -1, 1);
  EXPECT_EQ(main_->clan, old_);
  FoundNewClan(leader_, world().GetCastle(9), -1, 1);
  EXPECT_EQ(second_->clan, old_);
}

}  // namespace
