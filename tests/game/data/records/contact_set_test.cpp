// The enemy contact set: each way a clan touches another (its corps' bases,
// corps and attacks pressing on its castles, the districts its armies stand
// in or pass, its engagements) brings in only clans it is at war with, and
// a clan at peace with everybody has no contact at all.

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/records/castle.h"
#include "game/data/records/contact_set.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/data/records/unit_membership.h"
#include "tests/support/relation_world.h"

namespace {

// Clan 0 is the set's clan, clan 1 its enemy (no treaty), clan 2 its ally;
// castle i is clan i's.
class ContactSetTest : public RelationWorldTest {
 public:
  void SetUp() override {
    RelationWorldTest::SetUp();
    for (int32_t i = 0; i < 3; ++i) {
      gundan* corps = nullptr;
      clans_[i] = LedClan(100 + i * 10, &corps);
      corps_[i] = corps;
      castles_[i] = OwnedCastle(i, corps);
      clans_[i]->home_castle = castles_[i];
    }
    Relate(clans_[0], clans_[2], 1);
  }
  void TearDown() override {
    world().kind35List.clear();
    for (int32_t i = 0; i < kind35::kCapacity; ++i) world().GetKind35(i)->Reset();
    RelationWorldTest::TearDown();
  }
  province* District(int32_t d, castle* area) { return RelationWorldTest::District(d, area); }
  unit* Army(int32_t clan) { return Unit(corps_[clan]); }
  int32_t Index(int32_t clan) const { return clans_[clan]->GetIndex(); }
  // An engagement at district d between an army of each listed clan.
  kind35* Engage(int32_t d, int32_t first, int32_t second) {
    kind35* engagement = world().GetKind35(3);
    engagement->serial = 9;
    engagement->values[0] = engagement->values[1] = 1;
    engagement->district = District(d, castles_[0]);
    engagement->sides[0].emplace_back().Set(Army(first));
    engagement->sides[1].emplace_back().Set(Army(second));
    world().kind35List.push_back(engagement);
    return engagement;
  }
  int32_t CountClans(const ContactSet& set) const {
    int32_t n = 0;
    for (int32_t i = 0; i < 148; ++i) n += set.HasClan(i) ? 1 : 0;
    return n;
  }

  daimyou* clans_[3] = {};
  gundan* corps_[3] = {};
  castle* castles_[3] = {};
};

struct ContactCase {
  const char* name;
  void (*arrange)(ContactSetTest&);
  bool enemy;  // clan 1 ends in contact
  bool ally;   // clan 2 ends in contact
};

void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }

class ContactSourceTest : public ContactSetTest, public ::testing::WithParamInterface<ContactCase> {};

// Clan 1's castle with its corps reference gone: no longer held.
castle* LostCastle(ContactSetTest& t) {
  castle* c = t.castles_[1];
  c->corps.Clear();
  return c;
}

const ContactCase kCases[] = {
    {"OwnCorpsBasedAtEnemyCastle", [](ContactSetTest& t) { CorpsBaseCastle(*t.corps_[0]) = t.castles_[1]; }, true,
     false},
    {"OwnCorpsBasedAtAllyCastle", [](ContactSetTest& t) { CorpsBaseCastle(*t.corps_[0]) = t.castles_[2]; }, false,
     false},
    {"EnemyCorpsBasedAtOwnCastle", [](ContactSetTest& t) { CorpsBaseCastle(*t.corps_[1]) = t.castles_[0]; }, true,
     false},
    {"EnemyCorpsBasedAtAllyCastle", [](ContactSetTest& t) { CorpsBaseCastle(*t.corps_[1]) = t.castles_[2]; },
     false, false},
    {"EnemyAttackOnOwnCastle",
     [](ContactSetTest& t) {
       unit* enemy = t.Army(1);
       enemy->target.SetCastle(t.castles_[0]);
       UnitPurpose(*enemy) = 1;
     },
     true, false},
    {"EnemyMarchOnOwnCastleWithoutAttack",
     [](ContactSetTest& t) {
       unit* enemy = t.Army(1);
       enemy->target.SetCastle(t.castles_[0]);
       UnitPurpose(*enemy) = 2;
     },
     false, false},
    {"EnemyAttackOnAllyCastle",
     [](ContactSetTest& t) {
       unit* enemy = t.Army(1);
       enemy->target.SetCastle(t.castles_[2]);
       UnitPurpose(*enemy) = 1;
     },
     false, false},
    {"ArmyStandsInEnemyDistrict", [](ContactSetTest& t) { t.Army(0)->current_province = t.District(10, t.castles_[1]); },
     true, false},
    {"ArmyPassesEnemyDistrict",
     [](ContactSetTest& t) {
       unit* army = t.Army(0);
       army->current_province = t.District(10, t.castles_[0]);
       army->list_d.push_back(t.District(11, t.castles_[2]));
       army->list_d.push_back(t.District(12, t.castles_[1]));
     },
     true, false},
    {"ArmyPassesLostCastle", [](ContactSetTest& t) { t.Army(0)->list_d.push_back(t.District(12, LostCastle(t))); },
     false, false},
    {"ArmyRuledByEnemyInAllyArea",
     [](ContactSetTest& t) {
       province* p = t.District(13, t.castles_[2]);
       p->controlling_castle = t.castles_[1];
       t.Army(0)->current_province = p;
     },
     true, false},
    {"EnemyArmyInOwnDistrict", [](ContactSetTest& t) { t.Army(1)->current_province = t.District(10, t.castles_[0]); },
     false, false},
    {"EngagedWithEnemy", [](ContactSetTest& t) { t.Engage(12, 0, 1); }, true, false},
    {"EngagementOfOthers", [](ContactSetTest& t) { t.Engage(12, 1, 2); }, false, false},
};

TEST_P(ContactSourceTest, BringsInOnlyClansAtWar) {
  const ContactCase& c = GetParam();
  c.arrange(*this);
  ContactSet set;
  ContactSet::Build(set, clans_[0]);
  EXPECT_EQ(set.clan, clans_[0]);
  EXPECT_EQ(set.HasClan(Index(1)), c.enemy);
  EXPECT_EQ(set.HasClan(Index(2)), c.ally);
  EXPECT_EQ(CountClans(set), c.enemy ? 1 : 0);

  // At peace with everybody: no contact, whatever it touches.
  Relate(clans_[0], clans_[1], 3);
  ContactSet::Build(set, clans_[0]);
  EXPECT_EQ(CountClans(set), 0);
}

INSTANTIATE_TEST_SUITE_P(Sources, ContactSourceTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactSetTest, TheClansEngagementsMarkTheirDistricts) {
  Engage(12, 0, 1);
  ContactSet set;
  ContactSet::Build(set, clans_[0]);
  EXPECT_TRUE(set.HasProvince(12));
  EXPECT_FALSE(set.HasProvince(11));
  EXPECT_FALSE(set.HasProvince(1883));

  // The place counts whoever the other side is; the clan only when at war.
  Relate(clans_[0], clans_[1], 3);
  ContactSet::Build(set, clans_[0]);
  EXPECT_TRUE(set.HasProvince(12));
  EXPECT_FALSE(set.HasClan(Index(1)));

  // An engagement the clan has no unit in marks nothing.
  ContactSet::Build(set, clans_[2]);
  EXPECT_FALSE(set.HasProvince(12));
}

TEST_F(ContactSetTest, RebuildingStartsFromAnEmptySetAndAnInvalidClanGathersNothing) {
  CorpsBaseCastle(*corps_[0]) = castles_[1];
  Engage(12, 0, 1);
  ContactSet set;
  ContactSet::Build(set, clans_[0]);
  ASSERT_TRUE(set.HasClan(Index(1)));
  ContactSet::Build(set, nullptr);
  EXPECT_EQ(set.clan, nullptr);
  EXPECT_EQ(CountClans(set), 0);
  EXPECT_FALSE(set.HasProvince(12));

  // Straight calls on a set without a clan add nothing either.
  set.AddClan(clans_[1]);
  set.AddCorpsBaseOwners();
  set.AddPressingClan(clans_[1]);
  set.AddOwnersOnArmyPaths();
  EXPECT_EQ(CountClans(set), 0);
}

TEST_F(ContactSetTest, EngagementQueriesSeeEitherSideAndSkipLostUnits) {
  kind35* engagement = Engage(12, 1, 0);
  EXPECT_TRUE(Engagement::HasClan(engagement, clans_[0]));
  EXPECT_TRUE(Engagement::HasClan(engagement, clans_[1]));
  EXPECT_FALSE(Engagement::HasClan(engagement, clans_[2]));
  EXPECT_EQ(Engagement::FirstOtherClan(engagement, clans_[0]), clans_[1]);
  EXPECT_EQ(Engagement::FirstOtherClan(engagement, clans_[1]), clans_[0]);
  // A unit that left the map no longer counts for its clan.
  engagement->sides[0].front().Get()->state_flags = 0;
  EXPECT_FALSE(Engagement::HasClan(engagement, clans_[1]));
  EXPECT_EQ(Engagement::FirstOtherClan(engagement, clans_[0]), nullptr);
  EXPECT_FALSE(Engagement::HasClan(nullptr, clans_[0]));
  EXPECT_EQ(Engagement::FirstOtherClan(nullptr, clans_[0]), nullptr);
}

}  // namespace
