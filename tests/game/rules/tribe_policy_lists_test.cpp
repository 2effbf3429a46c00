// Tribe standings ranked, the tribes the map marks for the player, a corps'
// tribes by mode, the policies a clan may enact and an officer group's
// context.

#include "game/rules/tribe_policy_lists.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/rules/combat_values.h"
#include "game/rules/tribe_standings.h"
#include "tests/support/officer_world.h"

namespace {

class TribeListsTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    clanA_ = LedClan(10, &corpsA_);
    clanB_ = LedClan(20, &corpsB_);
    castleA_ = OwnedCastle(1, corpsA_);
    castleB_ = OwnedCastle(2, corpsB_);
  }
  // Tribe n living in district d of the castle, with the standings given
  // (clan, value) in slots 0 upward.
  tribe* Tribe(int32_t n, int32_t d, castle* area, std::vector<std::pair<daimyou*, int32_t>> standings) {
    tribe* t = world().GetTribe(n);
    t->id = static_cast<int16_t>(n);
    t->home = District(d, area);
    int32_t s = 0;
    for (auto [clan, value] : standings) {
      t->standings[s].clan = clan;
      t->standings[s].value = static_cast<int16_t>(value);
      ++s;
    }
    return t;
  }
  std::vector<int32_t> ForCorps(const gundan* corps, int32_t mode) {
    vlib::ptr_list<tribe*> list;
    CollectTribesForCorps(list, corps, mode);
    std::vector<int32_t> ids;
    for (auto* n = list.begin(); n != nullptr; n = n->next) ids.push_back(vlib::ptr_list<tribe*>::value(n)->id);
    return ids;
  }
  std::vector<int32_t> Markers() {
    std::vector<tribe*> out;
    CollectTribeMarkers(out);
    std::vector<int32_t> ids;
    for (const tribe* t : out) ids.push_back(t->id);
    return ids;
  }
  daimyou* clanA_ = nullptr;
  daimyou* clanB_ = nullptr;
  gundan* corpsA_ = nullptr;
  gundan* corpsB_ = nullptr;
  castle* castleA_ = nullptr;
  castle* castleB_ = nullptr;
};

TEST_F(TribeListsTest, StandingRankOrdersSlots) {
  daimyou* clanC = LedClan(30);
  tribe* t = Tribe(4, 40, castleA_, {{nullptr, 90}, {clanA_, 40}, {clanB_, 70}});
  EXPECT_EQ(GetStandingRank(t, clanB_), 0);
  EXPECT_EQ(GetStandingRank(t, clanA_), 1);
  EXPECT_EQ(GetStandingRank(t, clanC), -1);
  EXPECT_EQ(GetStandingRank(nullptr, clanA_), -1);
  // Equal standings: the lower clan index first, whatever the slot.
  t->standings[0].clan = clanC;
  t->standings[0].value = 70;
  EXPECT_EQ(GetStandingRank(t, clanB_), clanB_->GetIndex() < clanC->GetIndex() ? 0 : 1);
  EXPECT_EQ(GetStandingRank(t, clanC), clanB_->GetIndex() < clanC->GetIndex() ? 1 : 0);
  EXPECT_EQ(GetStandingRank(t, clanA_), 2);
}

TEST_F(TribeListsTest, CorpsTribesByMode) {
  Tribe(1, 41, castleA_, {{clanA_, 0}, {clanB_, 30}});    // A holds a slot at 0
  Tribe(2, 42, castleA_, {{clanA_, 55}});                 // A favoured
  Tribe(3, 43, castleB_, {{clanB_, 80}});                 // A holds no slot
  tribe* won = Tribe(5, 45, castleA_, {{clanA_, 100}});   // won, on A's ground
  Tribe(6, 46, castleB_, {{clanA_, 100}});                // won, on B's ground
  EXPECT_EQ(ForCorps(corpsA_, 0), (std::vector<int32_t>{2, 5, 6}));
  // A clan without a slot counts as standing 0: listed as not yet won.
  EXPECT_EQ(ForCorps(corpsA_, 2), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(ForCorps(corpsA_, 3).empty());  // no castle stands in the district yet
  won->home->castle_here = castleA_;
  world().GetProvince(46)->castle_here = castleB_;
  EXPECT_EQ(ForCorps(corpsA_, 3), (std::vector<int32_t>{5}));
  // Mode 1 asks the dispatch rule, which answers no while it is not built.
  EXPECT_TRUE(ForCorps(corpsA_, 1).empty());
  EXPECT_TRUE(ForCorps(corpsA_, 4).empty());
  EXPECT_TRUE(ForCorps(nullptr, 0).empty());
}

TEST_F(TribeListsTest, MarkersFollowThePlayersCorps) {
  // The player leads clan A's main corps.
  play().player = clanA_->lord;
  gundan* other = Corps(clanA_, Retainer(12, corpsA_));
  castle* otherCastle = OwnedCastle(7, other);
  Tribe(1, 41, castleA_, {{clanA_, 60}});                 // A first: marked (no troops)
  Tribe(2, 42, castleA_, {{clanB_, 60}, {clanA_, 20}});   // A second: left out
  Tribe(3, 43, otherCastle, {{clanA_, 60}});              // another leader's corps of A
  Tribe(4, 44, castleB_, {{clanA_, 90}});                 // B's ground, A first
  EXPECT_EQ(Markers(), (std::vector<int32_t>{1, 4}));
  // Not leading a corps: nothing.
  play().player = other->leader;
  EXPECT_TRUE(Markers().empty());
  play().player = nullptr;
  EXPECT_TRUE(Markers().empty());
}

class EnactablePoliciesTest : public OfficerWorldTest {};

TEST_F(EnactablePoliciesTest, LockedAndOtherChosenPoliciesAreLeftOut) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(10, &corps);
  corps->money = 0;  // too poor for anything: still listed
  auto policy = [&](int32_t n, int32_t category, int32_t flags) {
    seisaku* p = world().GetSeisaku(n);
    p->id = 0;
    p->byte0 = static_cast<uint8_t>(category);
    p->bytes[1] = static_cast<uint8_t>(flags);
    p->levels[0].effect[0] = 6;
    p->levels[0].value[0] = 5;
    p->levels[1].effect[0] = 6;
    p->levels[1].last = 900;  // the prestige for level 1
    p->RecomputeMaxLevel();
    return p;
  };
  policy(2, 1, 0);
  policy(4, 1, 1);  // locked until the clan is founded
  policy(5, 4, 0);  // a chosen policy the clan has not chosen
  policy(9, 2, 0);
  play().founding[1] = 0;
  vlib::ptr_list<seisaku*> list;
  CollectEnactablePolicies(clan, list);
  std::vector<int32_t> got;
  for (auto* n = list.begin(); n != nullptr; n = n->next) got.push_back(vlib::ptr_list<seisaku*>::value(n)->GetIndex());
  EXPECT_EQ(got, (std::vector<int32_t>{2, 9}));
  play().founding[1] = 1;
  CollectEnactablePolicies(clan, list);
  EXPECT_EQ(list.size(), 3u);
  CollectEnactablePolicies(nullptr, list);
  EXPECT_TRUE(list.empty());
}

class GroupContextTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    Param(169, 100000);  // nobody close
    Param(170, 100000);
  }
};

TEST_F(GroupContextTest, AbilitiesAndTraitSumsOfTheGroup) {
  tokusei* trait = world().GetTokusei(6);
  trait->id = 6;
  trait->six[tokusei::kAbilityByte] = 1;
  trait->six[tokusei::kEffectByte] = 14;
  for (int32_t l = 0; l < 5; ++l) trait->bytes2[l] = static_cast<uint8_t>(10 * (l + 1));
  trait->level = 9;
  bushou* a = Officer(300);
  bushou* b = Officer(301);
  SetAbilities(a, 40, 66, 30, 20);
  SetAbilities(b, 70, 50, 90, 20);
  a->traits[0] = trait;
  UnitCombatContext context;
  SetSingleOfficer(context, a, 0);
  EXPECT_EQ(GetAbility(context, 5), 66);  // valor
  EXPECT_EQ(GetAbility(context, 4), 40);  // leadership
  EXPECT_EQ(GetAbility(context, 8), 0);
  EXPECT_EQ(context.traitEffects[14], 10);
  // Two holders of a non-stacking trait: one level-0 value each.
  b->traits[0] = trait;
  OfficerList both;
  both.push_back(a);
  both.push_back(b);
  context.commander = a;
  SetGroup(context, both, 0, a);
  EXPECT_EQ(context.officers.size(), 2u);
  EXPECT_EQ(context.traitEffects[14], 10);
  // b is stronger in intelligence: a's group is pulled halfway up.
  EXPECT_EQ(GetAbility(context, 6), 60);
  // A flagged trait is left out at level 1.
  trait->value = 8;
  SetGroup(context, both, 1, a);
  EXPECT_EQ(context.traitEffects[14], 0);
  EXPECT_EQ(context.excludeFlagged, 1);
}

}  // namespace
