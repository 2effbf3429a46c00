// Officer posts, fiefs, marks and placing, and the group abilities of
// castles and officers.

#include <gtest/gtest.h>

#include "game/data/database/world_lookups.h"
#include "game/data/records/castle_predicates.h"
#include "game/data/records/group_abilities.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/base/object_ref.h"
#include "tests/support/officer_world.h"

namespace {

class OfficerPostsTest : public OfficerWorldTest {
 protected:
  // A clan (lord 10) whose main corps holds home castle 1 standing in
  // district 100 with districts 101-103 of its area; castle 2 stands in
  // district 200 outside the home area.
  void SetUp() override {
    OfficerWorldTest::SetUp();
    clan_ = LedClan(10, &corps_);
    home_ = Castle(1, corps_);
    other_ = Castle(2, corps_);
    corps_->AddCastle(home_);
    corps_->AddCastle(other_);
    clan_->home_castle = home_;
    home_->province_index = 100;
    other_->province_index = 200;
    seat_ = District(100, home_);
    seat_->castle_here = home_;
    for (int32_t d : {101, 102, 103}) District(d, home_);
    away_ = District(200, other_);
    away_->castle_here = other_;
    plain_ = District(201, other_);
  }

  gundan* corps_ = nullptr;
  daimyou* clan_ = nullptr;
  castle* home_ = nullptr;
  castle* other_ = nullptr;
  province* seat_ = nullptr;
  province* away_ = nullptr;
  province* plain_ = nullptr;
};

TEST_F(OfficerPostsTest, PostClassesAndPostDistricts) {
  bushou* lord = clan_->lord;
  bushou* r = Retainer(20, corps_);
  lord->fief_list.push_back(plain_);
  int32_t kind = -1;
  EXPECT_EQ(GetShokubun(lord, 0), 0);
  EXPECT_EQ(GetPostProvince(lord, &kind), plain_);
  EXPECT_EQ(kind, 0);

  // Home area first, then a castle district: 4 and kind 3; the other way
  // round: 2 and kind 1.
  r->fief_list.push_back(world().GetProvince(101));
  r->fief_list.push_back(away_);
  EXPECT_EQ(GetShokubun(r, 0), 4);
  EXPECT_EQ(GetPostProvince(r, &kind), world().GetProvince(101));
  EXPECT_EQ(kind, 3);
  r->fief_list.clear();
  r->fief_list.push_back(away_);
  r->fief_list.push_back(world().GetProvince(101));
  EXPECT_EQ(GetShokubun(r, 0), 2);
  EXPECT_EQ(GetPostProvince(r, &kind), away_);
  EXPECT_EQ(kind, 1);
  r->fief_list.clear();
  r->fief_list.push_back(plain_);
  EXPECT_EQ(GetShokubun(r, 0), 3);
  EXPECT_EQ(GetPostProvince(r, &kind), plain_);
  EXPECT_EQ(kind, 2);
  r->fief_list.clear();
  EXPECT_EQ(GetPostProvince(r, &kind), nullptr);
  EXPECT_EQ(kind, 4);

  // Without fiefs: an assigned officer of a district of his castle's area.
  r->location.SetCastle(home_);
  EXPECT_EQ(GetShokubun(r, 1), 5);
  world().GetProvince(102)->left_behind = r;
  EXPECT_EQ(GetShokubun(r, 1), 7);  // the home castle
  EXPECT_EQ(GetShokubun(r, 0), 4);
  r->location.SetCastle(other_);
  plain_->left_behind = r;
  EXPECT_EQ(GetShokubun(r, 1), 6);
  EXPECT_EQ(GetShokubun(r, 0), 3);

  // District head officers: 2 with a castle in their district.
  bushou* head = Head(200);
  EXPECT_EQ(GetShokubun(head, 0), 2);
  EXPECT_EQ(GetShokubun(head, 1), 2);
  EXPECT_EQ(GetShokubun(Head(201), 0), 3);
  EXPECT_EQ(GetShokubun(Head(101), 0), 4);  // the lord's corps sits at the home castle
  EXPECT_EQ(GetShokubun(nullptr, 0), 5);

  EXPECT_TRUE(IsHomeCastle(home_));
  EXPECT_FALSE(IsHomeCastle(other_));
  EXPECT_TRUE(IsLordCorpsSeat(home_));
}

TEST_F(OfficerPostsTest, FiefCountsAndCollections) {
  bushou* r = Retainer(21, corps_);
  EXPECT_EQ(CountFiefs(r, 1), 0);
  for (province* p : {world().GetProvince(101), away_, plain_}) r->fief_list.push_back(p);
  EXPECT_EQ(CountFiefs(r, 1), 3);
  EXPECT_EQ(CountFiefs(r, 0), 2);
  vlib::ptr_list<province*> out;
  CollectFiefs(r, out, 1, 0);
  EXPECT_EQ(out.size(), 3u);
  CollectFiefs(r, out, 0, 1);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(vlib::ptr_list<province*>::value(out.begin()), away_);  // the main fief has a castle
  CollectFiefs(r, out, 0, 0);
  EXPECT_EQ(out.size(), 2u);
  EXPECT_EQ(CountCollectedFiefs(r, 0), 2);
  CollectFiefs(Head(101), out, 0, 0);
  EXPECT_TRUE(out.empty());  // his own district lies in the home area
  CollectFiefs(Head(101), out, 1, 0);
  EXPECT_EQ(out.size(), 1u);

  // Soldiers at home: a district whose soldiers marched out in a live unit
  // gives none.
  EXPECT_EQ(SumFiefSoldiers(nullptr, 1, nullptr, nullptr), 0);
  home_->staff[0].push_back(r);
  home_->staff[0].push_back(clan_->lord);
  clan_->lord->fief_list.push_back(seat_);
  EXPECT_EQ(CountFiefHolders(clan_), 1);  // the lord is not counted
}

TEST_F(OfficerPostsTest, ClosenessFromThePairScore) {
  bushou* a = Retainer(22, corps_);
  bushou* b = Retainer(23, corps_);
  // The pair score is 0 until the pair rules come: the parameters decide.
  Param(170, 0);
  Param(169, 0);
  EXPECT_EQ(GetCloseness(a, b), 2);
  Param(169, 1);
  EXPECT_EQ(GetCloseness(a, b), 1);
  Param(170, 1);
  EXPECT_EQ(GetCloseness(a, b), 0);
  Param(170, 0);
  Param(169, 0);
  EXPECT_EQ(GetCloseness(a, Head(101)), 0);  // a district head is close to nobody
  EXPECT_EQ(GetCloseness(a, Officer(2400)), 0);
  EXPECT_EQ(GetCloseness(a, nullptr), 0);
}

TEST_F(OfficerPostsTest, MarksFromTheOfficerOrHisCastle) {
  bushou* historical = Retainer(24, corps_);
  world().GetKind40(24)->value = 2 << 6;  // mark 3 is 2
  EXPECT_EQ(GetSplitSideByCastle(historical, 3), 2);
  bushou* made = Officer(5200);
  made->family_name_id = made->given_name_id = 5100;  // the user-made name range
  made->status = 7;
  made->corps.Set(corps_);
  made->location.SetCastle(home_);
  home_->mark_bits = 3u << 24;  // mark 12 is 3
  EXPECT_EQ(GetSplitSideByCastle(made, 12), 3);
  EXPECT_EQ(GetSplitSideByCastle(made, 13), 0);
  EXPECT_EQ(GetSplitSideByCastle(nullptr, 0), -1);
  // A woman without a mark of her own takes her husband's of the same clan.
  bushou* wife = Retainer(25, corps_);
  wife->flags = 2;
  wife->spouse = historical;
  EXPECT_EQ(GetEffectiveSplitSide(wife, 3), 2);
  wife->spouse = nullptr;
  wife->father = made;
  EXPECT_EQ(GetEffectiveSplitSide(wife, 12), 3);
  // Her father counts before an adoptive father of another clan.
  gundan* elsewhere = nullptr;
  LedClan(40, &elsewhere);
  wife->adoptive_father = Retainer(41, elsewhere);
  world().GetKind40(41)->value = 1 << 24;
  EXPECT_EQ(GetEffectiveSplitSide(wife, 12), 3);
  wife->father = nullptr;
  EXPECT_EQ(GetEffectiveSplitSide(wife, 12), 0);  // her own mark: none
  wife->adoptive_father->corps.Set(corps_);
  EXPECT_EQ(GetEffectiveSplitSide(wife, 12), 1);
  world().GetKind40(41)->value = 0;
  world().GetKind40(24)->value = 0;
}

TEST_F(OfficerPostsTest, PlacingAndCollectingOfficers) {
  bushou* o = Officer(26);
  PlaceAtCastle(o, 7, home_);
  EXPECT_EQ(o->status, 7);
  EXPECT_EQ(o->corps.Get(), corps_);
  EXPECT_EQ(o->location.GetCastle(), home_);
  PlaceAtCastle(o, 7, home_);
  EXPECT_EQ(home_->staff[0].size(), 1u);  // no duplicate
  bushou* ronin = Officer(27);
  ronin->corps.Set(corps_);
  PlaceAtCastle(ronin, 3, home_);
  EXPECT_EQ(ronin->corps.Get(), nullptr);
  EXPECT_EQ(home_->staff[1].size(), 1u);

  bushou* hime = Officer(28);
  clan_->hime_list.push_back(hime);
  vlib::ptr_list<bushou*> out;
  EXPECT_EQ(CollectOfficers(home_, &out, 0, 0), 1);
  EXPECT_EQ(CollectOfficers(home_, nullptr, 0, 1), 2);  // the home castle walks the clan's list too
  play().player = o;
  EXPECT_EQ(CollectOfficers(home_, nullptr, 1, 1), 1);
  EXPECT_EQ(out.size(), 1u);
}

TEST_F(OfficerPostsTest, KumigashiraActionByAbilityBounds) {
  Ranks({0, 1000});
  bushou* r = Retainer(29, corps_);
  SetAbilities(r, 50, 60, 70, 80);
  district_action* wide = world().GetDistrictAction(3);
  district_action* narrow = world().GetDistrictAction(7);
  for (district_action* a : {wide, narrow}) {
    a->scope = 3;
    std::fill(std::begin(a->bytes_a), std::end(a->bytes_a), uint8_t{255});
    std::fill(std::begin(a->bytes_b), std::end(a->bytes_b), uint8_t{255});
  }
  narrow->bytes_a[3] = 90;  // politics at least 90
  EXPECT_EQ(PickKumigashiraAction(r), wide);
  narrow->bytes_a[3] = 80;
  narrow->bytes_b[0] = 50;  // leadership at most 50: admitted
  const district_action* picked = PickKumigashiraAction(r);
  EXPECT_TRUE(picked == wide || picked == narrow);
  EXPECT_EQ(PickKumigashiraAction(r), picked);  // the same state gives the same pick
  r->merit = 1000;  // rank 1: no action
  EXPECT_EQ(PickKumigashiraAction(r), nullptr);
  for (district_action* a : {wide, narrow}) a->scope = -1;
}

// Group combination: from the head, each stronger member lifts the value
// halfway; close companions add 2 each; at most 200.
TEST_F(OfficerPostsTest, CombineOneLiftsTheHeadHalfway) {
  struct Case {
    int32_t head;
    std::vector<int32_t> members;
    int32_t bonus, expected;
  } cases[] = {
      {50, {80, 60, 40}, 0, 65},  {50, {80, 60, 40}, 2, 67}, {90, {70, 60}, 0, 90},
      {10, {100, 100}, 0, 78},    {199, {}, 4, 200},         {50, {40, 80, 60}, 0, 65},
  };
  for (const Case& c : cases) {
    bushou* head = Officer(30);
    SetAbilities(head, c.head, 0, 0, 0);
    vlib::ptr_list<bushou*> members;
    int32_t index = 31;
    for (int32_t v : c.members) {
      bushou* m = Officer(index++);
      SetAbilities(m, v, 0, 0, 0);
      members.push_back(m);
    }
    EXPECT_EQ(StaffList::CombineOne(members, head, c.bonus, 0, 0), c.expected) << "head " << c.head;
  }
}

TEST_F(OfficerPostsTest, CastleGroupCloseCompanionsAndCache) {
  // The seat's holder heads; two holders of the area join.
  bushou* holder = Retainer(40, corps_);
  bushou* strong = Retainer(41, corps_);
  bushou* weak = Retainer(42, corps_);
  SetAbilities(holder, 50, 50, 50, 50);
  SetAbilities(strong, 80, 80, 80, 80);
  SetAbilities(weak, 40, 40, 40, 40);
  seat_->holder = holder;
  world().GetProvince(101)->holder = strong;
  world().GetProvince(102)->holder = weak;
  Param(170, 1);  // nobody is close
  Param(169, 2);
  uint8_t out[4] = {};
  CalcGroupAbilities(home_, out, nullptr, 0);
  // District 103 has no holder: its head officer (not valid) joins with 0.
  EXPECT_EQ(out[0], 65);
  EXPECT_EQ(GetGroupAbility(home_, 3), 65);
  EXPECT_EQ(GetGroupAbility(home_, 4), 0);
  Param(170, 0);  // everybody valid is close: 2 for each of the two holders
  Param(169, 0);
  EXPECT_EQ(GetGroupAbility(home_, 0), 69);

  // With the cache on a cached byte is served, a 255 computed and kept.
  home_->group_cache_on = 1;
  home_->group_cache[0][0] = 255;
  home_->group_cache[0][3] = 120;
  CalcGroupAbilities(home_, out, nullptr, 0);
  EXPECT_EQ(out[0], 69);
  EXPECT_EQ(out[3], 120);
  EXPECT_EQ(home_->group_cache[0][0], 69);
  EXPECT_EQ(home_->group_cache[1][0], 255);  // the other mode stays
}

TEST_F(OfficerPostsTest, OfficerGroup) {
  bushou* holder = Retainer(50, corps_);
  SetAbilities(holder, 30, 30, 30, 30);
  bushou* strong = Retainer(51, corps_);
  SetAbilities(strong, 90, 10, 10, 10);
  holder->fief_list.push_back(away_);  // post class 2: the group of castle 2's area
  away_->holder = holder;
  plain_->holder = strong;
  Param(170, 1);
  Param(169, 2);
  EXPECT_EQ(CalcGroupLeadership(holder), 60);
  EXPECT_EQ(CalcGroupValor(holder), 30);
  uint8_t out[4] = {};
  vlib::ptr_list<bushou*> members;
  GetGroupAbilities(holder, out, &members);
  EXPECT_EQ(out[0], 60);
  EXPECT_EQ(members.size(), 1u);  // the others of his group
  vlib::ptr_list<bushou*> traitGroup;
  CollectTraitGroup(holder, traitGroup);
  EXPECT_EQ(traitGroup.size(), 2u);

  // Post classes 3-5 give the officer's own four abilities whatever is asked.
  bushou* plainHolder = Retainer(52, corps_);
  SetAbilities(plainHolder, 11, 22, 33, 44);
  plainHolder->fief_list.push_back(world().GetProvince(101));  // post class 4
  EXPECT_EQ(GetShokubun(plainHolder, 0), 4);
  uint8_t own[4] = {};
  GroupRequest onlyLeadership;
  onlyLeadership.head = plainHolder;
  onlyLeadership.wanted[1] = onlyLeadership.wanted[2] = onlyLeadership.wanted[3] = 0;
  CalcGroup(onlyLeadership, own, nullptr);
  EXPECT_EQ(own[3], 44);
}

}  // namespace
