// Officer status changes, and the clan, corps and castle counts.

#include <gtest/gtest.h>

#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_status.h"
#include "game/data/records/record_counts.h"
#include "game/data/records/unit.h"
#include "game/base/object_ref.h"
#include "game/system/game_options.h"
#include "tests/support/officer_world.h"

namespace {

bool Lists(const vlib::ptr_list<bushou*>& list, const bushou* officer) {
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    if (vlib::ptr_list<bushou*>::value(n) == officer) return true;
  }
  return false;
}

class OfficerStatusTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    saved_ = SystemData::GetInstance().GetCurrentOptions();
    clan_ = LedClan(10, &corps_);
    home_ = Castle(1, corps_);
    corps_->AddCastle(home_);
  }
  void TearDown() override {
    SystemData::GetInstance().SetCurrentOptions(saved_);
    OfficerWorldTest::TearDown();
  }
  static void SetOption71(int32_t value) {
    GameOptions options = SystemData::GetInstance().GetCurrentOptions();
    options.Set(71, value);
    SystemData::GetInstance().SetCurrentOptions(options);
  }
  static ObjectRef At(castle* c) {
    ObjectRef ref;
    ref.SetCastle(c);
    return ref;
  }
  static ObjectRef Of(daimyou* clan) {
    ObjectRef ref;
    ref.SetClan(clan);
    return ref;
  }

  GameOptions saved_;
  gundan* corps_ = nullptr;
  daimyou* clan_ = nullptr;
  castle* home_ = nullptr;
};

TEST_F(OfficerStatusTest, AnUnbornOfficerCanOnlyBeBorn) {
  bushou* o = Officer(20);
  o->status = 0;
  const ObjectRef castleRef = At(home_);
  for (int32_t status : {3, 6, 7, 13}) {
    SetStatus(o, status, &castleRef);
    EXPECT_EQ(o->status, 0) << status;
  }
  const ObjectRef clanRef = Of(clan_);
  SetStatus(o, 1, &clanRef);
  EXPECT_EQ(o->status, 1);
  EXPECT_TRUE(Lists(clan_->child_list, o));
  EXPECT_EQ(o->corps.Get(), corps_);  // the clan's first corps
}

TEST_F(OfficerStatusTest, AChildWhoBecomesRoninWithNowhereToGoStaysAtCastle39) {
  bushou* child = Officer(21);
  child->status = 1;
  child->corps.Set(corps_);
  clan_->child_list.push_back(child);
  castle* fallback = Castle(39, corps_);
  EXPECT_EQ(FindRoninCastle(child, nullptr), fallback);
  // A castle of his home old province comes first, the location's before.
  kuni* home = world().GetKuni(4);
  home->id = 4;
  home->castles.push_back(home_);
  child->home_kuni = home;
  ASSERT_TRUE(IsValidPtr(home));
  EXPECT_EQ(FindRoninCastle(child, nullptr), home_);
  child->home_kuni = nullptr;
  castle* other = Castle(2, corps_);
  const ObjectRef otherRef = At(other);
  EXPECT_EQ(FindRoninCastle(child, &otherRef), other);
  // Without castle 39 the first valid castle of the world.
  fallback->corps.Clear();
  EXPECT_EQ(FindRoninCastle(child, nullptr), home_);

  SetStatus(child, 3, nullptr);
  EXPECT_EQ(child->status, 3);
  EXPECT_FALSE(Lists(clan_->child_list, child));
  EXPECT_EQ(child->corps.Get(), nullptr);
  EXPECT_TRUE(Lists(world().officerList, child));  // registered
}

TEST_F(OfficerStatusTest, RetainersMoveAndLeave) {
  bushou* o = Retainer(22, corps_);
  o->location.SetCastle(home_);
  home_->AddOfficer(0, o);
  province* district = District(30, home_);
  district->left_behind = o;
  o->assigned_province = district;
  const GameDate dated(1569, 3, 1, 0);
  o->status_date = dated;

  // The same status at the same place changes nothing.
  const ObjectRef same = At(home_);
  SetStatus(o, 7, &same);
  EXPECT_EQ(o->status_date, dated);
  EXPECT_EQ(district->left_behind, o);

  // A retainer moved to another castle leaves the first one's list and his
  // assignment there, and enters the second's.
  castle* other = Castle(2, corps_);
  const ObjectRef there = At(other);
  SetStatus(o, 7, &there);
  EXPECT_FALSE(Lists(home_->staff[0], o));
  EXPECT_TRUE(Lists(other->staff[0], o));
  EXPECT_EQ(district->left_behind, nullptr);
  EXPECT_EQ(o->assigned_province, nullptr);
  EXPECT_EQ(o->status_date, GameDate(0, 1, 1, 0));

  // Dismissed: a ronin of the castle without a corps.
  o->location.SetCastle(other);
  o->flags |= 1;  // retired
  SetStatus(o, 3, &there);
  EXPECT_EQ(o->status, 3);
  EXPECT_FALSE(Lists(other->staff[0], o));
  EXPECT_TRUE(Lists(other->staff[1], o));
  EXPECT_EQ(o->corps.Get(), nullptr);
  EXPECT_FALSE(IsRetired(o));

  // Death is final; units and duties are no place to send anyone.
  SetStatus(o, 13, nullptr);
  EXPECT_EQ(o->status, 13);
  SetStatus(o, 7, &there);
  EXPECT_EQ(o->status, 13);
  bushou* r = Retainer(23, corps_);
  unit* u = world().GetUnit(0);
  ObjectRef unitRef;
  unitRef.SetUnit(u);
  SetStatus(r, 3, &unitRef);
  EXPECT_EQ(r->status, 7);
  SetStatus(nullptr, 3, &there);
}

TEST_F(OfficerStatusTest, AHimeWhoServesKeepsHerPlaceOnlyWithOption71) {
  for (int32_t option : {0, 1}) {
    SetOption71(option);
    bushou* hime = Officer(24 + option);
    hime->flags = 2;
    hime->status = 6;
    hime->location.SetClan(clan_);
    clan_->hime_list.push_back(hime);
    const ObjectRef castleRef = At(home_);
    SetStatus(hime, 7, &castleRef);
    EXPECT_EQ(hime->status, 7);
    EXPECT_EQ(Lists(clan_->hime_list, hime), option == 1) << "option 71 " << option;
    EXPECT_TRUE(Lists(home_->staff[0], hime));
  }
}

TEST_F(OfficerStatusTest, OfficersAreMovedPlainOnesFirst) {
  bushou* lord = clan_->lord;
  bushou* plain = Retainer(26, corps_);
  bushou* child = Officer(27);
  child->status = 1;
  for (bushou* o : {lord, plain}) {
    o->location.SetCastle(home_);
    home_->AddOfficer(0, o);
  }
  castle* other = Castle(2, corps_);
  vlib::ptr_list<bushou*> list;
  for (bushou* o : {lord, child, plain}) list.push_back(o);
  MoveOfficersTo(list, At(other));
  // The lord is moved after the plain retainer; the child stays.
  std::vector<bushou*> order;
  for (auto* n = other->staff[0].begin(); n != nullptr; n = n->next) order.push_back(vlib::ptr_list<bushou*>::value(n));
  EXPECT_EQ(order, (std::vector<bushou*>{plain, lord}));
  EXPECT_EQ(child->status, 1);
}

// ---- Counts ----

TEST_F(OfficerStatusTest, ClanCorpsAndCastleCounts) {
  bushou* a = Retainer(30, corps_);
  bushou* b = Retainer(31, corps_);
  bushou* ronin = Officer(32);
  home_->AddOfficer(0, a);
  home_->AddOfficer(0, b);
  home_->AddOfficer(1, ronin);
  castle* second = Castle(2, corps_);
  corps_->AddCastle(second);
  second->AddOfficer(0, clan_->lord);
  EXPECT_EQ(CountOfficers(home_), 2);
  EXPECT_EQ(CountOfficers(corps_), 3);
  EXPECT_EQ(CountOfficers(clan_), 3);
  EXPECT_EQ(SumCorpsValue(clan_), 2);
  EXPECT_EQ(CountCastles(corps_), 2);
  EXPECT_EQ(CountCastlesB(corps_), 2);
  EXPECT_EQ(CountRonin(clan_, 1), 1);
  EXPECT_EQ(CountRonin(clan_, 0), 3);  // list 0 counts the retainers

  // A castle listed in two corps counts twice.
  gundan* other = Corps(clan_, b);
  other->AddCastle(home_);
  EXPECT_EQ(CountOfficers(clan_), 5);
  EXPECT_EQ(SumCorpsValue(clan_), 3);

  // The clan's home castle also counts the officers the clan keeps there.
  clan_->home_castle = second;
  clan_->hime_list.push_back(Officer(33));
  EXPECT_EQ(CountOfficers(second), 2);

  // Stale corps references count nothing.
  for (gundan* g : {corps_, other}) g->serial += 1;
  EXPECT_EQ(CountOfficers(clan_), 0);
  EXPECT_EQ(SumCorpsValue(clan_), 0);
  EXPECT_EQ(CountRonin(clan_, 1), 0);
  for (gundan* g : {corps_, other}) g->serial -= 1;
}

TEST_F(OfficerStatusTest, DutyMembersAndGroupTraits) {
  ninmu* duty = world().GetNinmu(0);
  ASSERT_NE(duty, nullptr);
  bushou* a = Retainer(40, corps_);
  bushou* b = Retainer(41, corps_);
  duty->AddMember(a);
  duty->AddMember(b);
  int32_t out = -1;
  EXPECT_EQ(CountMembers(duty), 2);
  EXPECT_FALSE(HasFlaggedMember(duty));
  EXPECT_EQ(FindBlockedMember(duty, &out), 0);
  b->flags |= uint64_t{1} << 28;
  EXPECT_TRUE(HasFlaggedMember(duty));
  EXPECT_EQ(FindBlockedMember(duty, &out), 0);  // nobody blocked
  a->location.SetCastle(home_);
  home_->flags |= 1u << 6;  // preparing
  EXPECT_EQ(FindBlockedMember(duty, &out), 1);
  EXPECT_EQ(out, 1);
  unit* u = world().GetUnit(3);
  a->location.SetUnit(u);
  EXPECT_EQ(FindBlockedMember(duty, &out), 1);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(FindBlockedMember(duty, nullptr), 0);
  duty->members.clear();
  home_->flags = 0;

  tokusei* trait = world().GetTokusei(9);
  trait->id = 9;
  b->traits[0] = trait;
  EXPECT_TRUE(GroupHasTrait(b, 9));
  EXPECT_FALSE(GroupHasTrait(a, 9));
  home_->AddOfficer(0, a);
  EXPECT_FALSE(AnyGroupHasTrait(home_, 9));
  home_->AddOfficer(0, b);
  EXPECT_TRUE(AnyGroupHasTrait(home_, 9));
  trait->id = -1;

  TribeIndexFilter byTribe{4};
  CorpsIndexFilter byCorps{corps_->GetIndex()};
  u->location.SetTribe(world().GetTribe(4));
  EXPECT_TRUE(byTribe(u));
  EXPECT_FALSE(TribeIndexFilter{350}(u));
  u->owner.Set(corps_);
  EXPECT_TRUE(byCorps(u));
  EXPECT_FALSE(CorpsIndexFilter{350}(u));
}

}  // namespace
