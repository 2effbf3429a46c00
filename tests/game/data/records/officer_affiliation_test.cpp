// Officers leaving and entering clans: the tribe a leaver leads, the envoy
// and hostage posts he holds, his marriages, his merit and where he stays.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_affiliation.h"
#include "game/data/records/officer_predicates.h"
#include "tests/support/scoped_evaluator.h"
#include "tests/support/test_world.h"

namespace {

struct Sounds : WorldAppLink {
  std::vector<int32_t> played;
  int32_t PlaySound(int32_t entry) override {
    played.push_back(entry);
    return 0;
  }
};

class OfficerAffiliationTest : public PlayWorldTest {
 protected:
  void SetUp() override {
    PlayWorldTest::SetUp();
    saved_ = GetScriptParamEvaluator();
    SetScriptParamEvaluator(&params_);
    savedApp_ = &WorldApp();
    SetWorldAppLink(&sounds_);
  }
  void TearDown() override {
    SetScriptParamEvaluator(saved_);
    SetWorldAppLink(savedApp_);
    GetDiplomacyMatrix()->Clear();
    PlayWorldTest::TearDown();
  }
  gaikou_relation* Relation(daimyou* a, daimyou* b) {
    gaikou_relation* r = world().AllocateRelation();
    r->sides[0].clan = a;
    r->sides[1].clan = b;
    r->state = 0;
    RegisterRelation(GetDiplomacyMatrix(), r);
    return r;
  }
  FixedParams params_;
  Sounds sounds_;
  ScriptParamEvaluator* saved_ = nullptr;
  WorldAppLink* savedApp_ = nullptr;
};

TEST_F(OfficerAffiliationTest, ATribeLeaderHandsHisTribeOnWhenHeLeaves) {
  struct Case {
    const char* what;
    int32_t leader;
    std::vector<int32_t> members;
    int32_t heir;  // -1: none
  };
  const Case cases[] = {
      {"officer 1564 hands it to officer 1567", 1564, {1565, 1567}, 1567},
      {"another leader hands it to the first member", 1200, {1565, 1567}, 1565},
      {"a leader alone leaves it without a leader", 1200, {}, -1},
  };
  for (const Case& c : cases) {
    world().ResetWorld(0);
    tribe* group = world().GetTribe(3);
    group->id = 3;
    group->home = District(40, nullptr);
    bushou* leader = Officer(c.leader);
    leader->status = kStatusRetainer;
    leader->location.SetTribe(group);
    group->head = leader;
    for (bushou*& m : group->members) m = nullptr;
    for (size_t i = 0; i < c.members.size(); ++i) {
      group->members[i] = Officer(c.members[i]);
      group->members[i]->status = kStatusRetainer;
      group->members[i]->location.SetTribe(group);
    }
    LeaveClan(leader, nullptr, 1, 0, nullptr, 0);
    if (c.heir < 0) {
      EXPECT_EQ(group->head, nullptr) << c.what;
      continue;
    }
    ASSERT_NE(group->head, nullptr) << c.what;
    EXPECT_EQ(group->head->GetIndex(), c.heir) << c.what;
    for (bushou* m : group->members) EXPECT_NE(m, group->head) << c.what << ": the heir left his member slot";
  }
}

TEST_F(OfficerAffiliationTest, AnEnvoyOfBothSidesIsClearedFromSideOneOnly) {
  daimyou* a = LedClan(100);
  daimyou* b = LedClan(101);
  bushou* envoy = Officer(102);
  gaikou_relation* r = Relation(a, b);
  ASSERT_TRUE(r->IsValid());
  r->sides[0].emissary = envoy;
  r->sides[1].emissary = envoy;
  r->sides[1].date_a = GameDate(1560, 3, 4, 0);
  r->sides[1].side_flag = 1;
  envoy->flags |= uint64_t{1} << 28;
  WithdrawEnvoy(envoy, 0, 0);
  EXPECT_EQ(r->sides[0].emissary, envoy);
  EXPECT_EQ(r->sides[1].emissary, nullptr);
  EXPECT_EQ(r->sides[1].date_a, GameDate(0, 1, 1, 0));
  EXPECT_EQ(r->sides[1].side_flag, 0);
  EXPECT_EQ(envoy->flags & (uint64_t{1} << 28), 0u);
  EXPECT_TRUE(sounds_.played.empty()) << "neither side is the player's clan";
}

TEST_F(OfficerAffiliationTest, AHostageExchangeBetweenComputerClansEndsSilently) {
  params_.values[632] = 90;
  play().current_date = GameDate(1560, 12, 20, 0);
  gundan* corpsA = nullptr;
  daimyou* a = LedClan(110, &corpsA);
  daimyou* b = LedClan(111);
  bushou* hostageA = Retainer(112, corpsA);
  bushou* hostageB = Retainer(113, b->GetFirstCorps());
  gaikou_relation* r = Relation(a, b);
  r->sides[0].marriage_officer = hostageA;
  r->sides[1].marriage_officer = hostageB;
  DissolveHostageExchange(hostageA, 0);
  EXPECT_EQ(r->sides[0].marriage_officer, nullptr);
  EXPECT_EQ(r->sides[1].marriage_officer, nullptr);
  EXPECT_EQ(r->state_start, GameDate(1561, 3, 20, 0)) << "90 days after 1560-12-20";
  EXPECT_TRUE(sounds_.played.empty());
}

TEST_F(OfficerAffiliationTest, AnOfficerWhoIsNobodysHostageChangesNothing) {
  daimyou* a = LedClan(110);
  daimyou* b = LedClan(111);
  gaikou_relation* r = Relation(a, b);
  bushou* stranger = Retainer(114, a->GetFirstCorps());
  r->state_start = GameDate(1555, 1, 1, 0);
  DissolveHostageExchange(stranger, 1);
  EXPECT_EQ(r->state_start, GameDate(1555, 1, 1, 0));
}

TEST_F(OfficerAffiliationTest, DemotionTakesTheThresholdOfTheRankBelow) {
  for (int32_t i = 0; i < 8; ++i) {
    mibun* m = world().GetMibun(i);
    m->id = static_cast<int16_t>(i);
    m->merit_threshold = i * 1000;
  }
  gundan* corps = nullptr;
  LedClan(120, &corps);
  struct Case {
    const char* what;
    int32_t param180;
    int32_t forced;
    int32_t merit;
    int32_t expected;
  };
  const Case cases[] = {
      {"forced with 180 at 6: rank 0", 6, 1, 4500, 0},
      {"forced with 180 at 2: rank 3", 2, 1, 4500, 3000},
      {"no corps: unchanged", 2, 1, 4500, 4500},
  };
  for (const Case& c : cases) {
    params_.values[180] = c.param180;
    bushou* o = Retainer(121, corps);
    if (std::string(c.what).rfind("no corps", 0) == 0) o->corps.Clear();
    o->merit = c.merit;
    o->merit_year[0] = 7;
    DemoteMerit(o, c.forced);
    EXPECT_EQ(o->merit, c.expected) << c.what;
    if (o->corps.IsAlive()) {
      EXPECT_EQ(o->merit_year[0], 0) << c.what;
    }
  }
}

TEST_F(OfficerAffiliationTest, DissolvingMarriagesMakesBothSidesForget) {
  bushou* husband = Officer(130);
  bushou* wife = Officer(131);
  bushou* second = Officer(132);
  husband->spouse = wife;
  wife->spouse = husband;
  husband->concubines = {second, nullptr};
  second->concubines = {husband};
  wife->status = kStatusRetainer;
  second->status = kStatusRetainer;
  DissolveMarriages(husband);
  EXPECT_EQ(husband->spouse, nullptr);
  EXPECT_EQ(wife->spouse, nullptr);
  EXPECT_EQ(husband->concubines, std::vector<bushou*>{nullptr});
  EXPECT_TRUE(second->concubines.empty());

  bushou* single = Officer(133);
  DissolveMarriages(single);
  EXPECT_EQ(single->spouse, nullptr);
}

TEST_F(OfficerAffiliationTest, ThePlayersOfficerIsNeverMovedIntoAClan) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(140, &corps);
  castle* home = OwnedCastle(5, corps);
  bushou* player = Officer(141);
  player->status = kStatusRonin;
  Serve(player, home);
  play().player = player;
  EnterClan(player, clan, 0, 1);
  EXPECT_EQ(player->status, kStatusRonin);
  EXPECT_EQ(player->location.GetCastle(), home);
}

TEST_F(OfficerAffiliationTest, TheLordSeatIsTheCastleOfTheClanLord) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(150, &corps);
  castle* seat = OwnedCastle(6, corps);
  castle* other = OwnedCastle(7, corps);
  clan->home_castle = seat;
  Serve(clan->lord, seat);
  EXPECT_TRUE(IsLordSeat(seat));
  EXPECT_FALSE(IsLordSeat(other));
  EXPECT_FALSE(IsLordSeat(nullptr));
}

}  // namespace
