// Officers leaving and entering clans: the tribe a leaver leads, the envoy
// and hostage posts he holds, his marriages, his merit and where he stays.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/kuni.h"
#include "game/data/records/list_copy.h"
#include "game/data/records/officer_affiliation.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/province.h"
#include "game/data/records/treasure_holdings.h"
#include "game/data/records/world_rules.h"
#include "game/system/msg_tag_expander.h"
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

TEST_F(OfficerAffiliationTest, AnOfficerLeftBehindLeavesForeignGroundOnlyWhenTheSidesAreAtPeace) {
  // District 40 of clan A's castle 1 is now ruled by castle 2; officer
  // 101 of clan A stayed behind in it.
  struct Case {
    const char* what;
    int32_t treaty;       // the pair's relation state: 0 at war, 1 allied
    bool sameClan;        // castle 2 is clan A's too
    bool homeRules;       // the district is back under castle 1
    bool listed;          // castle 1's area lists the district (he holds a deputy's post)
    bool homeSeat;        // castle 1 is clan A's home castle (post class 7, else 6)
    bool leaves;
  };
  const Case cases[] = {
      {"at war he holds out", 0, false, false, true, true, false},
      {"at peace he leaves", 1, false, false, true, true, true},
      {"away from the home area he leaves too", 1, false, false, true, false, true},
      {"ruled by his own clan he stays", 1, true, false, true, true, false},
      {"under its home castle again he stays", 1, false, true, true, true, false},
      {"without a deputy's post he stays", 1, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    world().ResetWorld(0);
    GetDiplomacyMatrix()->Clear();
    ClanWarCache::Reset();
    gundan* corpsA = nullptr;
    gundan* corpsB = nullptr;
    daimyou* a = LedClan(100, &corpsA);
    daimyou* b = LedClan(110, &corpsB);
    castle* home = OwnedCastle(1, corpsA);
    castle* ruler = OwnedCastle(2, c.sameClan ? corpsA : corpsB);
    if (c.sameClan) ruler->owner_clan = a;
    if (c.homeSeat) a->home_castle = home;
    province* district = District(40, c.listed ? home : nullptr);
    district->home_castle = home;
    district->controlling_castle = c.homeRules ? home : ruler;
    bushou* deputy = Serve(Retainer(101, corpsA), home);
    district->left_behind = deputy;
    deputy->assigned_province = district;
    Relation(a, b)->state = static_cast<uint8_t>(c.treaty);
    ClanWarCache::Reset();

    ReleaseForeignProvinceDeputies();
    if (c.leaves) {
      EXPECT_EQ(district->left_behind, nullptr) << c.what;
      EXPECT_EQ(deputy->assigned_province, nullptr) << c.what;
    } else {
      EXPECT_EQ(district->left_behind, deputy) << c.what;
      EXPECT_EQ(deputy->assigned_province, district) << c.what;
    }
    if (c.leaves && c.homeSeat) {
      EXPECT_EQ(deputy->location.GetCastle(), home) << c.what << ": he stays at his castle";
    }
  }
}

// What the player sees while an officer leaves service, and what the
// officer still holds at that moment.
struct ServiceScreens : WorldScreensLink {
  bushou* officer = nullptr;
  gundan* corps = nullptr;
  castle* seat = nullptr;
  std::vector<std::string> seen;  // "post", "close"
  bool corpsHandedOver = false;
  bool stillLord = false;
  std::u16string text;
  void PostLogMessageAbout(bushou*, const char16_t* posted) override {
    seen.push_back("post");
    text = posted;
    corpsHandedOver = officer->corps.Get() != corps;
    stillLord = seat->lord == officer;
  }
  void CloseMainMenus() override { seen.push_back("close"); }
};

class LeaveServiceTest : public OfficerAffiliationTest {
 protected:
  void SetUp() override {
    OfficerAffiliationTest::SetUp();
    savedScreens_ = &WorldScreens();
    SetWorldScreensLink(&screens_);
    ASSERT_TRUE(MsgTagExpander::GetInstance().LoadFile(ZORA26_SAMPLE_FOLDER "/MSG/JP/msggame.bin"));
    clan_ = LedClan(100, &main_);
    home_ = OwnedCastle(1, main_);
    clan_->home_castle = home_;
    Serve(clan_->lord, home_);
  }
  void TearDown() override {
    SetWorldScreensLink(savedScreens_);
    OfficerAffiliationTest::TearDown();
  }
  // Treasure n with its grade.
  kahou* Treasure(int32_t n, int32_t grade) {
    kahou* t = world().GetKind10(n);
    t->id = static_cast<int16_t>(n);
    t->state = 0;
    t->keys[0] = grade;
    t->keys[1] = 0;
    world().kahouList.push_back(t);
    return t;
  }
  static std::vector<kahou*> Held(const bushou* o) { return CopyOf(o->treasures); }

  ServiceScreens screens_;
  WorldScreensLink* savedScreens_ = nullptr;
  daimyou* clan_ = nullptr;
  gundan* main_ = nullptr;
  castle* home_ = nullptr;
};

TEST_F(LeaveServiceTest, APlayersCorpsLeaderIsAnnouncedOnceHisCorpsIsHandedOverAndBeforeHisCastleIsTaken) {
  play().player = clan_->lord;
  bushou* leader = Officer(101);
  leader->status = kStatusRetainer;
  gundan* corps = Corps(clan_, leader);
  castle* seat = OwnedCastle(2, corps);
  Serve(leader, seat);
  seat->lord = leader;
  screens_.officer = leader;
  screens_.corps = corps;
  screens_.seat = seat;

  LeaveService(leader, home_, 0);
  EXPECT_EQ(screens_.seen, (std::vector<std::string>{"post", "close"}));
  EXPECT_TRUE(screens_.corpsHandedOver);
  EXPECT_TRUE(screens_.stillLord) << "the castle is given up after the notice";
  EXPECT_NE(screens_.text.find(u"the corps he led is no more"), std::u16string::npos);
  EXPECT_EQ(leader->status, kStatusRonin);
  EXPECT_EQ(leader->location.GetCastle(), home_);

  // A castle lord who leads no corps gives his castle up, quietly.
  screens_.seen.clear();
  castle* kept = OwnedCastle(4, main_);
  bushou* lordOf = Serve(Retainer(104, main_), kept);
  kept->lord = lordOf;
  LeaveService(lordOf, home_, 0);
  EXPECT_NE(kept->lord, lordOf);
  EXPECT_TRUE(screens_.seen.empty());

  // Leading a corps of a clan that is not the player's: no notice.
  screens_.seen.clear();
  play().player = Officer(300);
  bushou* other = Officer(102);
  other->status = kStatusRetainer;
  gundan* second = Corps(clan_, other);
  castle* third = OwnedCastle(3, second);
  Serve(other, third);
  screens_.officer = other;
  screens_.corps = second;
  screens_.seat = third;
  LeaveService(other, home_, 0);
  EXPECT_TRUE(screens_.seen.empty());
  EXPECT_NE(other->corps.Get(), second);
}

TEST_F(LeaveServiceTest, ALivingOfficerKeepsHisBestTreasureAndOneWhoDiedKeepsNone) {
  struct Case {
    const char* what;
    std::vector<int32_t> grades;
    int32_t died;
    uint64_t departure;  // flag bits 24-25
    std::vector<int32_t> kept;    // the grades he still holds
  };
  const Case cases[] = {
      {"one treasure is kept", {30}, 0, 0, {30}},
      {"of three the best is kept", {30, 60, 10}, 0, 0, {60}},
      {"one who died leaves all to his clan", {30, 60}, 1, 0, {}},
  };
  int32_t index = 110;
  int32_t treasure = 1;
  for (const Case& c : cases) {
    bushou* o = Serve(Retainer(index++, main_), home_);
    o->flags |= c.departure << 24;
    std::vector<kahou*> given;
    for (size_t i = 0; i < c.grades.size(); ++i) {
      given.push_back(Treasure(treasure++, c.grades[i]));
      GiveTreasure(o, given.back(), nullptr, 0);
    }
    const std::vector<kahou*> lordBefore = Held(clan_->lord);
    LeaveService(o, home_, c.died);
    std::vector<int32_t> kept;
    for (kahou* t : Held(o)) kept.push_back(t->keys[0]);
    std::sort(kept.begin(), kept.end());
    std::vector<int32_t> want = c.kept;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(kept, want) << c.what;
    EXPECT_EQ(Held(clan_->lord).size(), lordBefore.size() + c.grades.size() - c.kept.size()) << c.what << ": the rest go to the lord";
    EXPECT_EQ(o->status, c.died != 0 ? kStatusDead : kStatusRonin) << c.what;
  }
}

TEST_F(LeaveServiceTest, AMoveThatKeepsPostsLeavesCastleLordsAndFiefsInPlace) {
  for (int32_t keep : {1, 0}) {
    world().ResetWorld(0);
    clan_ = LedClan(100, &main_);
    home_ = OwnedCastle(1, main_);
    clan_->home_castle = home_;
    Serve(clan_->lord, home_);
    bushou* lordOf = Officer(120);
    lordOf->status = kStatusRetainer;
    bushou* leader = Officer(121);
    leader->status = kStatusRetainer;
    gundan* corps = Corps(clan_, leader);
    castle* old = OwnedCastle(4, main_);
    Serve(lordOf, old);
    lordOf->corps.Set(main_);
    old->lord = lordOf;
    province* fief = District(50, old);
    AssignFiefHolder(fief, lordOf, 0, 0, 0);
    ASSERT_EQ(fief->holder, lordOf);
    castle* target = OwnedCastle(5, corps);

    MoveOfficersToCastle({lordOf}, target, keep);
    if (keep != 0) {
      EXPECT_EQ(old->lord, lordOf) << "keep-posts: still the castle's lord";
      EXPECT_EQ(fief->holder, lordOf) << "keep-posts: still the fief's holder";
    } else {
      EXPECT_NE(old->lord, lordOf);
      EXPECT_EQ(fief->holder, nullptr);
    }
    EXPECT_EQ(lordOf->corps.Get(), corps) << "keep " << keep << ": he serves the target's corps";
  }
}

}  // namespace
