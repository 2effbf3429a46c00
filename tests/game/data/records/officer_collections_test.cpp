// The officer collections and state rules: status at a scenario's start,
// partner state, the castle an officer belongs with, the house's
// treasures, and the candidates for a district.

#include "game/data/records/officer_collections.h"

#include <gtest/gtest.h>

#include "game/data/records/eligibility_tests.h"
#include "game/system/game_options.h"
#include "tests/support/officer_world.h"

namespace {

class OfficerCollectionsTest : public OfficerWorldTest {
 protected:
  void TearDown() override {
    for (kahou* k : world().kind10_table) k->Reset();
    world().kahouList.clear();
    OfficerWorldTest::TearDown();
  }
  kahou* Treasure(int32_t i, bushou* holder, int32_t state) {
    kahou* k = world().GetKind10(i);
    k->id = static_cast<int16_t>(i);
    k->holder = holder;
    k->state = state;
    world().kahouList.push_back(k);
    return k;
  }
  // A clan whose lord stays at castle 1 (its home castle).
  daimyou* SeatedClan(int32_t lord, gundan** corps) {
    daimyou* clan = LedClan(lord, corps);
    seat_ = OwnedCastle(1, *corps);
    clan->home_castle = seat_;
    Serve(clan->lord, seat_);
    return clan;
  }
  castle* seat_ = nullptr;
};

TEST_F(OfficerCollectionsTest, InitialStatusFollowsTheYear) {
  struct Case {
    int32_t birth, death, before, status;
  } cases[] = {
      {1500, 1570, 7, 7},   // dies this year: still alive
      {1500, 1569, 7, 13},  // died last year
      {1570, 1620, 7, 1},   // born this year: a child
      {1571, 1620, 7, 0},   // not yet born
      {1556, 1620, 7, 1},   // 14
      {1555, 1620, 0, 7},   // 15
      {1550, 1620, 3, 3},   // a ronin of age stays one
  };
  play().current_date = GameDate(1570, 6, 1, 0);
  for (const Case& c : cases) {
    bushou* o = Officer(40);
    o->birth_year = static_cast<int16_t>(c.birth);
    o->death_year = static_cast<int16_t>(c.death);
    o->status = static_cast<uint8_t>(c.before);
    SetInitialStatus(o);
    EXPECT_EQ(o->status, c.status) << c.birth << " " << c.death;
  }
  SetInitialStatus(nullptr);
}

TEST_F(OfficerCollectionsTest, PartnerStateOfPrincessesAndTheirPartners) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(10, &corps);
  play().player = clan->lord;
  bushou* wife = Officer(20);
  wife->flags2 |= 1u << 16;  // born a princess
  EXPECT_EQ(GetPartnerState(wife), 0);
  wife->spouse = clan->lord;
  EXPECT_EQ(GetPartnerState(wife), 2);
  wife->spouse = nullptr;
  wife->corps.Set(corps);  // of the player's clan
  EXPECT_EQ(GetPartnerState(wife), 2);
  EXPECT_EQ(GetPartnerState(nullptr), 4);
  // Option 71: a princess without a corps whose partner serves the player.
  GameOptions saved = SystemData::GetInstance().GetCurrentOptions();
  GameOptions options = saved;
  options.Set(71, 1);
  SystemData::GetInstance().SetCurrentOptions(options);
  bushou* other = Officer(21);
  other->flags2 |= 1u << 16;
  bushou* partner = Retainer(22, corps);
  other->spouse = partner;
  EXPECT_EQ(GetPartnerState(other), 1);
  SystemData::GetInstance().SetCurrentOptions(saved);
  EXPECT_EQ(GetPartnerState(other), 0);
}

TEST_F(OfficerCollectionsTest, TheFixedPairsTakeTheirSourcesCastle) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(1272, &corps);
  castle* home = OwnedCastle(5, corps);
  clan->home_castle = home;
  bushou* follower = Officer(172);
  EXPECT_EQ(GetAssociatedCastle(follower, nullptr), home);
  EXPECT_EQ(GetAssociatedCastle(Officer(173), nullptr), nullptr);
  // A retainer's partner who serves gives his castle.
  bushou* husband = Retainer(30, corps);
  husband->SetLocationCastle(home);
  bushou* wife = Retainer(31, corps);
  wife->spouse = husband;
  EXPECT_EQ(GetAssociatedCastle(wife, nullptr), home);
  // A linked officer who is neither a retainer nor a child with a corps
  // sets the flag.
  bushou* ronin = Officer(32);
  ronin->status = 3;
  ronin->SetLocationCastle(home);
  bushou* linked = Officer(33);
  linked->linked_officers[0] = ronin;
  int32_t flag = 0;
  EXPECT_EQ(GetAssociatedCastle(linked, &flag), home);
  EXPECT_EQ(flag, 1);
}

TEST_F(OfficerCollectionsTest, TheHousesTreasuresLeaveOutMarkedAndOwnOnes) {
  gundan* corps = nullptr;
  daimyou* clan = SeatedClan(10, &corps);
  bushou* son = Serve(Retainer(11, corps), seat_);
  kahou* plain = Treasure(1, clan->lord, 0);
  Treasure(2, clan->lord, 1 << 5);  // state bit 5: never collected
  kahou* held = Treasure(3, clan->lord, 0);
  son->treasures.push_back(held);
  vlib::ptr_list<kahou*> out;
  EXPECT_EQ(CollectKin(out, son, 0, 0, nullptr), 1);
  EXPECT_TRUE(out.contains(plain));
  EXPECT_EQ(CollectKin(out, son, 1, 0, nullptr), 2);  // keeping his own
  EXPECT_EQ(CollectKin(out, son, 1, 1, clan), 2);
  Treasure(4, son, 0);
  EXPECT_EQ(CollectKin(out, nullptr, 1, 1, nullptr), 0);
  EXPECT_EQ(CollectKin(out, son, 1, 1, nullptr), 3);  // every retainer's
  // The retainers lacking one of the lord's treasures.
  vlib::ptr_list<bushou*> lacking;
  EXPECT_EQ(CollectRetainersLackingRecord(clan, lacking, held), 1);
  EXPECT_TRUE(lacking.contains(clan->lord));
  EXPECT_EQ(CollectRetainersLackingRecord(clan, lacking, nullptr), 2);
}

TEST_F(OfficerCollectionsTest, ADistrictWithACastleOfAnotherHomeGivesNoCastleLordCandidates) {
  Ranks({0, 100, 200, 300, 400, 500, 600, 700}, {2, 2, 2, 2, 2, 2, 2, 2});
  for (int32_t r = 0; r < 8; ++r) world().GetMibun(r)->flags = 1;
  gundan* corps = nullptr;
  daimyou* clan = SeatedClan(10, &corps);
  play().player = clan->lord;
  castle* home = seat_;
  castle* other = OwnedCastle(2, corps);
  bushou* member = Serve(Retainer(11, corps), other);
  province* d = District(7, other);
  d->castle_here = other;
  other->province_index = 7;
  vlib::ptr_list<bushou*> out;
  CollectOfficerCandidates(out, d);
  EXPECT_TRUE(out.contains(member));
  EXPECT_FALSE(out.contains(clan->lord));  // he leads the corps
  d->home_castle = home;  // the owner's home area: no castle lords
  CollectOfficerCandidates(out, d);
  EXPECT_TRUE(out.empty());
  play().player = nullptr;
  d->home_castle = other;
  CollectOfficerCandidates(out, d);
  EXPECT_TRUE(out.empty());  // no player's corps
}

TEST_F(OfficerCollectionsTest, MembersRelatedToTheLordAnswerOneWithoutAList) {
  gundan* corps = nullptr;
  daimyou* clan = SeatedClan(10, &corps);
  bushou* son = Serve(Retainer(11, corps), seat_);
  son->father = clan->lord;
  bushou* stranger = Serve(Retainer(12, corps), seat_);
  Serve(Retainer(13, corps), seat_)->flags |= 2u;  // a woman: never
  vlib::ptr_list<bushou*> out;
  EXPECT_EQ(CollectMembersRelatedTo(corps, &out, 0), 3);
  EXPECT_EQ(CollectMembersRelatedTo(corps, nullptr, 0), 1);
  out.clear();
  EXPECT_EQ(CollectMembersRelatedTo(corps, &out, 1), 2);
  EXPECT_TRUE(out.contains(son));
  EXPECT_FALSE(out.contains(stranger));
  vlib::ptr_list<bushou*> idle;
  unit* army = Unit(corps);
  son->location.SetUnit(army);
  CollectIdleMembers(idle, corps, 0);
  EXPECT_EQ(idle.size(), 2u);  // not the lord, not the son away with a unit
  CollectIdleMembers(idle, corps, 1);
  EXPECT_EQ(idle.size(), 3u);
}

TEST_F(OfficerCollectionsTest, MembersOfAgeNeedTheAgeOfParameter173) {
  gundan* corps = nullptr;
  daimyou* clan = SeatedClan(10, &corps);
  bushou* girl = Serve(Retainer(11, corps), seat_);
  girl->flags |= 2u;
  girl->birth_year = 1560;  // 10 in 1570
  Param(kMemberAgeParam, 12);
  EXPECT_EQ(CollectMembersOfAge(corps, nullptr, nullptr, 0, 0), 0);
  girl->birth_year = 1550;
  vlib::ptr_list<bushou*> out;
  EXPECT_EQ(CollectMembersOfAge(corps, nullptr, &out, 0, 0), 1);
  EXPECT_TRUE(out.contains(girl));
  // Restricted: only kin of the lord (or for a clan lord).
  EXPECT_EQ(CollectMembersOfAge(corps, nullptr, nullptr, 1, 0), 0);
  girl->father = clan->lord;
  EXPECT_EQ(CollectMembersOfAge(corps, nullptr, nullptr, 1, 0), 1);
  bushou* woman = Officer(20);
  woman->flags |= 2u;
  EXPECT_EQ(CollectMembersOfAge(corps, woman, nullptr, 0, 0), 0);
}

}  // namespace
