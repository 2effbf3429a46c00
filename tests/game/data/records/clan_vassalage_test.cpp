// A clan rising in standing: one clan made the overlord of another (the
// vassal's own vassals passing over, its other ties ended), and a clan
// obtaining a post, granted by the court or bought.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/log_data.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/court_titles.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/relation_pacts.h"
#include "game/system/msg_tag_expander.h"
#include "tests/support/log_texts.h"
#include "tests/support/relation_world.h"

namespace {

class VassalageTest : public RelationWorldTest {
 protected:
  void SetUp() override {
    test_support::GameHome();
    RelationWorldTest::SetUp();
    ASSERT_TRUE(LoadLogKindTable(ZORA26_SAMPLE_FOLDER "/PARAM/LogKindTable.bin"));
    ASSERT_TRUE(MsgTagExpander::GetInstance().LoadFile(ZORA26_SAMPLE_FOLDER "/MSG/JP/msggame.bin"));
    play().current_date = GameDate(1570, 3, 10, 0);
    a_ = LedClan(100, &corpsA_);
    b_ = LedClan(200, &corpsB_);
  }
  void TearDown() override {
    ClearLogKindTable();
    RelationWorldTest::TearDown();
  }
  daimyou* a_ = nullptr;
  daimyou* b_ = nullptr;
  gundan* corpsA_ = nullptr;
  gundan* corpsB_ = nullptr;
};

// Without a relation one is made with a on side 0 (state 2); an existing
// one with a on side 1 takes state 4. Either way b's overlord is a and the
// vassalage has no end.
TEST_F(VassalageTest, TheOverlordIsTheSideTheStateNames) {
  MakeVassal(a_, b_, 1);
  gaikou_relation* r = GetDiplomacyMatrix()->GetPair(a_, b_);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->sides[0].clan, a_);
  EXPECT_EQ(r->state, 2);
  EXPECT_EQ(GetDiplomacyMatrix()->GetOverlord(b_), a_);

  daimyou* c = LedClan(300);
  gaikou_relation* married = Relate(c, a_, 1);
  married->sides[0].marriage_officer = c->lord;
  married->state_end = GameDate(1571, 1, 1, 0);
  MakeVassal(a_, c, 1);
  EXPECT_EQ(married->state, 4) << "a is side 1";
  EXPECT_EQ(married->state_start, GameDate(1570, 3, 10, 0));
  EXPECT_EQ(married->state_end, GameDate(0, 1, 1, 0)) << "no end";
  EXPECT_EQ(married->sides[0].marriage_officer, nullptr);
  EXPECT_EQ(GetDiplomacyMatrix()->GetOverlord(c), a_);
  EXPECT_TRUE(LogShortTexts().empty()) << "no-log flag";
}

// b's own vassal passes to a; b's other ties end; a's vassal stays a's.
TEST_F(VassalageTest, TheVassalsOwnVassalsPassToTheOverlordAndItsOtherTiesEnd) {
  daimyou* v = LedClan(300);
  daimyou* ally = LedClan(400);
  Relate(b_, v, 2);  // b is v's overlord
  gaikou_relation* alliance = Relate(b_, ally, 1);
  ASSERT_EQ(GetDiplomacyMatrix()->GetOverlord(v), b_);
  MakeVassal(a_, b_, 1);
  EXPECT_EQ(GetDiplomacyMatrix()->GetOverlord(v), a_);
  gaikou_relation* av = GetDiplomacyMatrix()->GetPair(a_, v);
  ASSERT_NE(av, nullptr);
  EXPECT_EQ(av->state, av->sides[0].clan == a_ ? 2 : 4);
  EXPECT_NE(alliance->state, 1) << "the vassal's alliance ended";
  EXPECT_EQ(GetDiplomacyMatrix()->GetPair(a_, b_)->state, 2);
}

// The log: the player's overlordship (66), the player's submission (67),
// else the clans' record (74); invalid clans or the same clan change
// nothing.
TEST_F(VassalageTest, TheLogNamesThePlayersSide) {
  MakeVassal(a_, b_, 0);
  ASSERT_EQ(LogShortTexts().size(), 1u);
  EXPECT_NE(LogShortTexts()[0].find(u"became a vassal of"), std::u16string::npos);
  daimyou* c = LedClan(300);
  play().SetPlayerOfficer(a_->lord);
  MakeVassal(a_, c, 0);
  EXPECT_NE(LogShortTexts().back().find(u"became our vassal"), std::u16string::npos);
  daimyou* d = LedClan(500);
  play().SetPlayerOfficer(d->lord);
  MakeVassal(a_, d, 0);
  EXPECT_NE(LogShortTexts().back().find(u"We became vassals"), std::u16string::npos);
  const size_t logged = LogShortTexts().size();
  MakeVassal(a_, a_, 0);
  MakeVassal(nullptr, b_, 0);
  EXPECT_EQ(LogShortTexts().size(), logged);
  EXPECT_EQ(GetDiplomacyMatrix()->GetPair(a_, a_), nullptr);
}

// ---- Posts ----

class PostTest : public VassalageTest {
 protected:
  void SetUp() override {
    VassalageTest::SetUp();
    Expr(631, "360 + arg(0) * 60");
    Param(617, 15);
    for (int32_t t = 0; t < 8; ++t) Param(676 + t, (t + 1) * 300);
    court_ = LedClan(300);
    title* shogun = world().GetKind19(1);
    shogun->id = 1;
    shogun->holder = court_->lord;
    post_ = world().GetKind20(4);
    post_->id = 4;
    post_->level = 2;
    corpsA_->money = 5000;
  }
  daimyou* court_ = nullptr;
  kind20* post_ = nullptr;
};

TEST_F(PostTest, AGrantedPostRunsForItsTermFromTheCourt) {
  GrantPost(a_, post_, 1, 0);
  EXPECT_EQ(post_->holder, a_);
  EXPECT_EQ(post_->granter, court_);
  GameDate end;
  end.FromDays(DateToDays(GameDate(1570, 3, 10, 0)) + 480);
  EXPECT_EQ(post_->term, end) << "360 + type 2 x 60 days";
  EXPECT_EQ(corpsA_->money, 5000) << "a granted post costs nothing";
  ASSERT_EQ(LogShortTexts().size(), 1u) << "log 138";
}

// Bought: the trust toward the court falls by parameter 617 (not below 0)
// and the first corps pays 676 + type; a type outside 0-7 costs nothing.
TEST_F(PostTest, ABoughtPostCostsTrustAndItsPrice) {
  gaikou_relation* r = Relate(a_, court_, 0);
  r->sides[0].trust = 40;
  GrantPost(a_, post_, 0, 1);
  EXPECT_EQ(post_->holder, a_);
  EXPECT_EQ(post_->granter, nullptr);
  EXPECT_EQ(r->sides[0].trust, 25);
  EXPECT_EQ(corpsA_->money, 5000 - 900);
  EXPECT_TRUE(LogShortTexts().empty()) << "no-log flag";

  r->sides[0].trust = 10;
  post_->level = 9;
  GrantPost(a_, post_, 0, 1);
  EXPECT_EQ(r->sides[0].trust, 0);
  EXPECT_EQ(corpsA_->money, 5000 - 900) << "type 9 costs nothing";

  post_->id = -1;
  post_->holder = nullptr;
  GrantPost(a_, post_, 0, 1);
  EXPECT_EQ(post_->holder, nullptr) << "an invalid post is left";
}

}  // namespace
