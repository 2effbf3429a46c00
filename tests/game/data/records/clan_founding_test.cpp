// A corps leader founding a clan of his own with one of his castles.

#include <gtest/gtest.h>

#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/officer_kinship.h"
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

// An officer's unattached daughters of his family, waiting without a
// master, are drawn into his clan and its main corps.
TEST_F(ClanFoundingTest, UnattachedKinOfTheFamilyJoinTheClan) {
  leader_->family_group = 5;
  bushou* outsider = Retainer(150, nullptr);
  daimyou* rival = LedClan(200);
  outsider->corps.Set(rival->GetFirstCorps());
  struct Case {
    int32_t index;
    int32_t status;
    int16_t family;
    bushou* father;
    bool linked;
    bool joins;
  };
  const Case cases[] = {
      {130, 6, 5, leader_, false, true},    // his waiting daughter
      {131, 6, 9, leader_, false, false},   // another family
      {132, 3, 5, leader_, false, false},   // a ronin
      {133, 6, 5, leader_, true, false},    // already linked to someone
      {134, 6, 5, outsider, false, false},  // her father serves another clan
      {135, 6, 5, nullptr, false, false},   // no parent at all
  };
  for (const Case& c : cases) {
    bushou* o = Officer(c.index);
    o->flags |= 2u;
    o->status = static_cast<uint8_t>(c.status);
    o->family_group = c.family;
    o->father = c.father;
    if (c.linked) o->linked_officers[0] = outsider;
    world().unlinkedFemaleList.push_back(o);
  }
  GatherKinIntoClan(leader_);
  for (const Case& c : cases) {
    bushou* o = world().GetBushou(c.index);
    EXPECT_EQ(old_->hime_list.contains(o), c.joins) << c.index;
    EXPECT_EQ(o->corps.Get() == main_, c.joins) << c.index;
  }
  GatherKinIntoClan(leader_);
  EXPECT_EQ(old_->hime_list.size(), 1u) << "listed once";
}

TEST_F(ClanFoundingTest, KinLinksNameTheParentWhileTheyServeTogether) {
  bushou* daughter = Retainer(140, second_);
  bushou* adopter = Retainer(141, main_);
  daughter->father = leader_;
  EXPECT_EQ(GetKinLink(daughter, leader_), 2);
  daughter->adoptive_father = adopter;
  EXPECT_EQ(GetKinLink(daughter, adopter), 1);
  EXPECT_EQ(GetKinLink(daughter, leader_), 0) << "a second parent of the same clan comes first";
  daughter->corps.Clear();
  daughter->status = 6;
  EXPECT_EQ(GetKinLink(daughter, leader_), 2) << "waiting without a master";
  leader_->status = 13;
  EXPECT_EQ(GetKinLink(daughter, leader_), 0);
  EXPECT_EQ(GetKinLink(nullptr, leader_), 0);
}

TEST_F(ClanFoundingTest, TheFoundedClanCountsItsCorps) {
  FoundNewClan(leader_, home_, -1, 1);
  ASSERT_NE(second_->clan, old_);
  EXPECT_EQ(CountValidRefsAt656(second_->clan), 1);
  EXPECT_EQ(second_->clan->corps_count, 1);
  EXPECT_EQ(CountValidRefsAt656(old_), 1);
  EXPECT_EQ(CountValidRefsAt656(nullptr), 0);
}

}  // namespace
