// The checks of the diplomatic actions and of castle requests and post
// claims: every check refuses the same clan on both ends with -2, then the
// reasons in the order the checks ask them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_requests.h"
#include "game/data/records/clan_contact.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/diplomatic_checks.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/world_access.h"
#include "tests/support/relation_world.h"

namespace {

class DiplomaticChecksTest : public RelationWorldTest {
 protected:
  void SetUp() override {
    RelationWorldTest::SetUp();
    for (int32_t i = 0; i < 4; ++i) {
      gundan* corps = nullptr;
      clans_.push_back(LedClan(100 + i * 10, &corps));
      corps_.push_back(corps);
      castles_.push_back(OwnedCastle(i, corps));
    }
    // Castles 0 and 1 adjacent: clans 0 and 1 border.
    castles_[0]->neighbours[0] = castles_[1];
    castles_[1]->neighbours[0] = castles_[0];
  }
  daimyou* C(int32_t i) { return clans_[i]; }
  // The relation begun long ago, ending in days (none when negative).
  gaikou_relation* Treaty(daimyou* a, daimyou* b, int32_t state, int32_t days_left) {
    gaikou_relation* r = Relate(a, b, state);
    r->state_start.FromDays(TodayDays() - 1000);
    if (days_left >= 0) r->state_end.FromDays(TodayDays() + days_left);
    ClanWarCache::Reset();
    return r;
  }

  std::vector<daimyou*> clans_;
  std::vector<gundan*> corps_;
  std::vector<castle*> castles_;
};

using Check = std::function<int32_t(daimyou*, daimyou*, int32_t*)>;

TEST_F(DiplomaticChecksTest, EveryCheckRefusesTheSameClanWithMinusTwo) {
  const std::vector<std::pair<std::string, Check>> checks = {
      {"alliance", [](daimyou* a, daimyou* b, int32_t* r) { return CheckAllianceOffer(a, b, r); }},
      {"attack request", [](daimyou* a, daimyou* b, int32_t* r) { return CheckCastleRequest(a, b, nullptr, 0, r, nullptr, 0); }},
      {"joint attack", [](daimyou* a, daimyou* b, int32_t* r) { return CheckJointAttackRequest(a, b, r, 0); }},
      {"marriage", [](daimyou* a, daimyou* b, int32_t* r) { return CheckMarriageAlliance(a, b, r); }},
      {"no campaign", [](daimyou* a, daimyou* b, int32_t* r) { return CheckNoCampaignAgainst(a, b, r); }},
      {"submit", [](daimyou* a, daimyou* b, int32_t* r) { return CheckSubmission(a, b, r, 1); }},
      {"demand", [](daimyou* a, daimyou* b, int32_t* r) { return CheckSubmission(a, b, r, 0); }},
      {"designated", [](daimyou* a, daimyou* b, int32_t* r) { return CheckDesignatedClanAction(a, b, r); }},
      {"aid request", [](daimyou* a, daimyou* b, int32_t* r) { return CheckCastleRequest(a, b, nullptr, 1, r, nullptr, 0); }},
  };
  for (const auto& [name, check] : checks) {
    for (daimyou* b : {C(0), static_cast<daimyou*>(nullptr)}) {
      int32_t reason = 99;
      EXPECT_EQ(check(C(0), b, &reason), 0) << name;
      EXPECT_EQ(reason, -2) << name;
    }
  }
}

TEST_F(DiplomaticChecksTest, ReasonsOfTheChecks) {
  Param(595, 0);
  Param(653, 30);
  struct Case {
    const char* name;
    std::function<void()> setup;
    Check check;
    int32_t result;
    int32_t reason;
  };
  const Check alliance = [](daimyou* a, daimyou* b, int32_t* r) { return CheckAllianceOffer(a, b, r); };
  const Check joint = [](daimyou* a, daimyou* b, int32_t* r) { return CheckJointAttackRequest(a, b, r, 0); };
  const Check marriage = [](daimyou* a, daimyou* b, int32_t* r) { return CheckMarriageAlliance(a, b, r); };
  const Check demand = [](daimyou* a, daimyou* b, int32_t* r) { return CheckSubmission(a, b, r, 0); };
  const Check designated = [](daimyou* a, daimyou* b, int32_t* r) { return CheckDesignatedClanAction(a, b, r); };
  const Check attack = [](daimyou* a, daimyou* b, int32_t* r) { return CheckCastleRequest(a, b, nullptr, 0, r, nullptr, 0); };
  const Check aid = [](daimyou* a, daimyou* b, int32_t* r) { return CheckCastleRequest(a, b, nullptr, 1, r, nullptr, 0); };
  const Case cases[] = {
      {"alliance 60 days left", [&] { Treaty(C(0), C(1), 1, 60); }, alliance, 0, 0},
      {"alliance 59 days left", [&] { Treaty(C(0), C(1), 1, 59); }, alliance, 1, -1},
      {"alliance without end", [&] { Treaty(C(0), C(1), 1, -1); }, alliance, 0, 0},
      {"alliance a serves", [&] { Treaty(C(2), C(0), 2, -1); Treaty(C(0), C(1), 0, -1); }, alliance, 0, 1},
      {"alliance b serves", [&] { Treaty(C(2), C(1), 2, -1); Treaty(C(0), C(1), 0, -1); }, alliance, 0, 2},
      {"alliance no relation", [] {}, alliance, 0, 5},
      {"alliance cooldown", [&] { Treaty(C(0), C(1), 0, -1)->sides[0].side_date.FromDays(TodayDays() + 1); },
       alliance, 0, 3},
      {"joint no treaty", [] {}, joint, 0, 2},
      {"joint partner's vassal", [&] { Treaty(C(1), C(0), 2, -1); }, joint, 0, 3},
      {"joint foreign vassal", [&] { Treaty(C(2), C(0), 2, -1); }, joint, 0, 0},
      {"marriage not allied", [] {}, marriage, 0, 2},
      {"marriage no candidates", [&] { Treaty(C(0), C(1), 1, 100); }, marriage, 0, 4},
      {"demand in vassalage", [&] { Treaty(C(0), C(1), 4, -1); }, demand, 0, 1},
      {"demand not bordering", [&] { castles_[0]->neighbours[0] = nullptr; castles_[1]->neighbours[0] = nullptr; },
       demand, 0, 5},
      {"designated none", [] {}, designated, 0, 1},
      {"attack no treaty", [] {}, attack, 0, 2},
      {"attack slot open", [&] { Treaty(C(0), C(1), 1, 100)->sides[0].reinforce_target = castles_[3]; }, attack, 0, 3},
      {"attack nothing to ask", [&] { Treaty(C(0), C(1), 1, 100); }, attack, 0, 4},
      {"aid nothing to ask", [&] { Treaty(C(0), C(1), 1, 100); }, aid, 0, 8},
      {"aid foreign overlord", [&] { Treaty(C(2), C(0), 2, -1); Treaty(C(0), C(1), 1, 100); }, aid, 0, 0},
  };
  for (const Case& c : cases) {
    ClearRelations();
    for (daimyou* clan : clans_) clan->other_clans_stale = 1;
    castles_[0]->neighbours[0] = castles_[1];
    castles_[1]->neighbours[0] = castles_[0];
    c.setup();
    for (daimyou* clan : clans_) clan->other_clans_stale = 1;
    int32_t reason = 99;
    EXPECT_EQ(c.check(C(0), C(1), &reason), c.result) << c.name;
    EXPECT_EQ(reason, c.reason) << c.name;
  }
}

TEST_F(DiplomaticChecksTest, HasAnyDiplomaticActionStopsAtTheFirstAllowed) {
  int32_t reason = 99;
  EXPECT_EQ(HasAnyDiplomaticAction(C(0), C(2), &reason), 0);
  EXPECT_EQ(reason, 0);  // out of contact
  Treaty(C(0), C(1), 1, 100);  // no campaign against an ally is allowed
  EXPECT_EQ(HasAnyDiplomaticAction(C(0), C(1), &reason), 1);
  EXPECT_EQ(reason, -1);
}

TEST_F(DiplomaticChecksTest, PostClaimsFollowTheRankOrder) {
  Param(676 + 7, 0);
  Param(676 + 5, 0);
  kind20* low = world().GetKind20(10);
  low->id = 10;
  low->level = 7;
  kind20* mid = world().GetKind20(11);
  mid->id = 11;
  mid->level = 5;
  kind20* held = world().GetKind20(12);
  held->id = 12;
  held->level = 6;
  int32_t reason = 99;
  EXPECT_EQ(CheckPostClaim(low, C(0), 0, &reason, 1, nullptr), 1);  // type 7 without any post
  EXPECT_EQ(reason, -1);
  EXPECT_EQ(CheckPostClaim(mid, C(0), 0, &reason, 1, nullptr), 0);
  EXPECT_EQ(reason, 2);
  held->holder = C(0);
  EXPECT_EQ(GetRankRecord(C(0)), held);
  EXPECT_EQ(CheckPostClaim(mid, C(0), 0, &reason, 1, nullptr), 1);
  EXPECT_EQ(CheckPostClaim(held, C(1), 0, &reason, 1, nullptr), 0);
  EXPECT_EQ(reason, 0);  // already held
  EXPECT_EQ(CheckPostClaim(world().GetKind20(1), C(0), 0, &reason, 1, nullptr), 0);
  EXPECT_EQ(reason, -2);  // not a post (invalid record)
  // A home province without castles passes; one with a castle of another
  // clan does not.
  low->home = world().GetKuni(0);
  low->home->id = 0;
  EXPECT_EQ(CheckPostClaim(low, C(0), 0, &reason, 1, nullptr), 1);
  low->home->castles.push_back(castles_[1]);
  EXPECT_EQ(CheckPostClaim(low, C(0), 0, &reason, 1, nullptr), 0);
  EXPECT_EQ(reason, 3);
  low->home->castles.clear();
}

}  // namespace
