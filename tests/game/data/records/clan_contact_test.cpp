// Clan contact and the relation level: neighbours through adjacent
// castles, contact through a third clan, and the level with its reasons
// and caps (lords' closeness, treaties, agreements, the time since the
// relation began).

#include <gtest/gtest.h>

#include <vector>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_contact.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/record_steps.h"
#include "game/data/records/world_access.h"
#include "tests/support/relation_world.h"

namespace {

class ClanContactTest : public RelationWorldTest {
 protected:
  void SetUp() override {
    RelationWorldTest::SetUp();
    for (int32_t i = 0; i < 4; ++i) {
      gundan* corps = nullptr;
      clans_.push_back(LedClan(100 + i * 10, &corps));
      castles_.push_back(OwnedCastle(i, corps));
    }
    // Lords far apart: closeness 1 gives the plain level 3.
    Param(170, -100000);
    Param(169, 100000);
  }
  daimyou* C(int32_t i) { return clans_[i]; }
  // Castles i and j adjacent; the neighbour lists made anew on next ask.
  void Border(int32_t i, int32_t j) {
    castles_[i]->neighbours[0] = castles_[j];
    castles_[j]->neighbours[0] = castles_[i];
    for (daimyou* c : clans_) c->other_clans_stale = 1;
  }
  // The relation begun days_ago, without a player cap.
  gaikou_relation* Relate(daimyou* a, daimyou* b, int32_t state, int32_t days_ago) {
    gaikou_relation* r = RelationWorldTest::Relate(a, b, state);
    r->b4 = 255;
    r->state_start.FromDays(TodayDays() - days_ago);
    ClanWarCache::Reset();
    return r;
  }
  int32_t Level(daimyou* a, daimyou* b, int32_t* reason) { return GetRelationLevel(a, b, reason, nullptr, nullptr, nullptr); }

  std::vector<daimyou*> clans_;
  std::vector<castle*> castles_;
};

TEST_F(ClanContactTest, NeighboursAndContact) {
  EXPECT_EQ(AreClansInContact(C(0), C(1)), 0);
  Border(0, 1);
  EXPECT_EQ(RebuildNeighbourClans(C(0)), 1);
  EXPECT_TRUE(IsInOwnerList(C(0), C(1)));
  EXPECT_FALSE(IsInOwnerList(C(0), C(0)));
  EXPECT_FALSE(IsInOwnerList(C(0), C(1), 1, 0));  // no relation yet
  EXPECT_TRUE(IsInOwnerList(C(0), C(1), 0, 1));   // at war without one
  EXPECT_EQ(AreClansInContact(C(0), C(1)), 1);
  // A third clan bordering both puts them in contact.
  EXPECT_EQ(AreClansInContact(C(0), C(2)), 0);
  Border(1, 2);
  castles_[1]->neighbours[1] = castles_[0];
  EXPECT_EQ(AreClansInContact(C(0), C(2)), 1);
  // The vassal's border counts for its overlord.
  EXPECT_EQ(AreClansInContact(C(3), C(1)), 0);
  Relate(C(3), C(2), 2, 1000);  // C(2) serves C(3)
  EXPECT_EQ(AreClansInContact(C(3), C(1)), 1);
  EXPECT_EQ(AreClansInContact(C(0), nullptr), 0);
}

TEST_F(ClanContactTest, AClanThatLeavesIsForgottenByTheOthersButKeepsItsOwnList) {
  auto list = [](const daimyou* clan) {
    std::vector<const daimyou*> out;
    for (auto* n = clan->other_clans.begin(); n != nullptr; n = n->next) out.push_back(vlib::ptr_list<daimyou*>::value(n));
    return out;
  };
  for (daimyou* c : clans_) c->other_clans_stale = 0;
  C(1)->other_clans.push_back(C(0));
  C(1)->other_clans.push_back(C(3));
  C(2)->other_clans.push_back(C(3));
  C(2)->other_clans.push_back(C(0));
  C(0)->other_clans.push_back(C(1));
  C(0)->RemoveFromOtherClanLists();
  EXPECT_EQ(list(C(1)), (std::vector<const daimyou*>{C(3)}));
  EXPECT_EQ(list(C(2)), (std::vector<const daimyou*>{C(3)}));
  EXPECT_EQ(list(C(0)), (std::vector<const daimyou*>{C(1)}));
  EXPECT_TRUE(list(C(3)).empty());
  for (daimyou* c : clans_) EXPECT_EQ(c->other_clans_stale, 0) << "the lists are cut, not marked to be read anew";
}

TEST_F(ClanContactTest, LevelWithoutRecordFollowsTheLords) {
  int32_t reason = -7;
  EXPECT_EQ(Level(C(0), C(1), &reason), 3);
  EXPECT_EQ(reason, 0);
  Border(0, 1);
  Param(170, -100000);
  Param(169, -100000);  // closeness 2
  EXPECT_EQ(Level(C(0), C(1), &reason), 4);
  EXPECT_EQ(reason, 0);
  EXPECT_EQ(Level(C(0), nullptr, &reason), -1);
}

TEST_F(ClanContactTest, TreatyScoresAndTheirCaps) {
  Param(2884, 2);
  Param(2885, 1);
  Param(653, 30);
  Param(654, 60);
  Param(655, 90);
  struct Case {
    int32_t state;
    int32_t days_ago;
    int32_t level;
    int32_t reason;
  };
  // Base 3: an alliance scores 5, a vassalage 4.
  const Case cases[] = {
      {1, 10, 1, 10},    // score above 1, younger than P653
      {1, 45, 2, 10},    // score above 2, younger than P654
      {1, 75, 3, 10},    // score 4 or more, younger than P655
      {1, 100, 5, 3},    // no cap
      {2, 100, 4, 4},    // vassalage
      {0, 100, 3, 0},    // no treaty
  };
  for (const Case& c : cases) {
    Relate(C(0), C(1), c.state, c.days_ago);
    int32_t reason = -7;
    EXPECT_EQ(Level(C(0), C(1), &reason), c.level) << c.state << " " << c.days_ago;
    EXPECT_EQ(reason, c.reason) << c.state << " " << c.days_ago;
  }
}

TEST_F(ClanContactTest, AnAgreementCapsUntilItExpires) {
  Param(2884, 2);
  gaikou_relation* r = Relate(C(0), C(1), 1, 1000);
  kind17* agreement = world().GetKind17(0);
  agreement->officer = C(0)->lord;
  agreement->lord = C(1)->lord;
  agreement->type = 1;
  agreement->kind18_ref = 3;
  world().GetKind18(3)->value = 2;
  r->sides[0].link = agreement;
  int32_t reason = -7;
  int32_t type = -7;
  EXPECT_EQ(GetRelationLevel(C(0), C(1), &reason, &type, nullptr, nullptr), 2);
  EXPECT_EQ(reason, 5);
  EXPECT_EQ(type, 3);
  // Expired an hour ago: no cap. The other side's view never had one.
  play().current_date = GameDate(1570, 1, 1, 5);
  agreement->dates[1] = GameDate(1570, 1, 1, 4);
  EXPECT_EQ(Level(C(0), C(1), &reason), 5);
  agreement->dates[1] = GameDate(1570, 1, 1, 5);
  EXPECT_EQ(Level(C(0), C(1), &reason), 2);
  EXPECT_EQ(Level(C(1), C(0), &reason), 5);
  EXPECT_EQ(GetSideLevel(r, 0), 2);
  EXPECT_EQ(GetSideLevel(r, 2), 0);
}

TEST_F(ClanContactTest, TargetClanCapAppliesOnlyToComputerLords) {
  Param(2884, 2);
  Relate(C(0), C(1), 3, 1000);  // ceasefire: not friendly, score 3
  C(0)->priority_force[0] = C(1);
  int32_t reason = 0;
  EXPECT_EQ(Level(C(0), C(1), &reason), 1);
  play().player = C(0)->lord;
  EXPECT_EQ(Level(C(0), C(1), &reason), 3);
}

TEST_F(ClanContactTest, NoCampaignCheckReasons) {
  int32_t reason = 0;
  EXPECT_EQ(CheckNoCampaignAgainst(C(0), C(0), &reason), 0);
  EXPECT_EQ(reason, -2);
  EXPECT_EQ(CheckNoCampaignAgainst(C(0), C(1), &reason), 0);
  EXPECT_EQ(reason, 0);
  gaikou_relation* r = Relate(C(0), C(1), 1, 1000);
  EXPECT_EQ(CheckNoCampaignAgainst(C(0), C(1), &reason), 1);
  EXPECT_EQ(reason, -1);
  r->sides[1].reinforce_target = castles_[2];
  EXPECT_EQ(CheckNoCampaignAgainst(C(0), C(1), &reason), 0);
  EXPECT_EQ(reason, 1);
}

}  // namespace
