// Kinship tests between officers, precedence and the heir order; the
// player's context and the adviser choice.

#include <gtest/gtest.h>

#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/player_context.h"
#include "tests/support/officer_world.h"

namespace {

class OfficerKinshipTest : public OfficerWorldTest {
 protected:
  bushou* Born(int32_t index, int32_t year, bushou* father = nullptr, bool female = false) {
    bushou* o = Officer(index);
    o->birth_year = static_cast<int16_t>(year);
    o->father = father;
    if (female) o->flags |= 2;
    return o;
  }
};

TEST_F(OfficerKinshipTest, HouseNumbersAndFathers) {
  bushou* a = Officer(10);
  bushou* b = Officer(11);
  struct Case {
    int16_t a1, a2, b1, b2;
    bool shared;
  } cases[] = {
      {5, -1, 7, 5, true}, {5, -1, -1, 5, false}, {-1, 5, 5, -1, false},
      {5, 9, 7, 9, true},  {5, -1, 5, -1, true},  {5, -1, 6, -1, false},
  };
  for (const Case& c : cases) {
    a->family_group = c.a1, a->family_group2 = c.a2, b->family_group = c.b1, b->family_group2 = c.b2;
    EXPECT_EQ(SharesBloodline(a, b), c.shared) << c.a1 << "," << c.a2 << " / " << c.b1 << "," << c.b2;
  }
  a->family_group = b->family_group = a->family_group2 = b->family_group2 = -1;

  bushou* father = Officer(12);
  EXPECT_FALSE(IsSibling(a, b));  // no fathers: never siblings, whatever the mothers
  a->mother = b->mother = Officer(13);
  EXPECT_FALSE(IsSibling(a, b));
  a->father = father;
  EXPECT_TRUE(SharesAFather(a, a));  // an officer with a father shares it with himself
  b->adoptive_father = father;
  EXPECT_TRUE(IsSibling(a, b));
  EXPECT_TRUE(SharesAFather(a, b));
  EXPECT_TRUE(IsActingFather(b, father));
  a->adoptive_father = Officer(14);
  EXPECT_FALSE(IsActingFather(a, father));  // his adoptive father acts
  a->adoptive_father->status = 13;
  EXPECT_TRUE(IsActingFather(a, father));   // ... unless dead
}

TEST_F(OfficerKinshipTest, CloseAndWideKin) {
  bushou* father = Born(20, 1500);
  bushou* a = Born(21, 1530, father);
  bushou* half = Born(22, 1532, father);
  half->mother = Officer(23);
  EXPECT_TRUE(IsKin(a, half, 1, 0));  // a paternal half-sibling is close kin
  // A sibling by the adoptive father only is wide kin, through the house
  // of the adoptive father.
  bushou* adopted = Born(24, 1533);
  adopted->adoptive_father = father;
  father->family_group = a->family_group = 3;
  EXPECT_FALSE(IsKin(a, adopted, 1, 0));
  EXPECT_TRUE(IsKin(a, adopted, 0, 0));
  father->family_group = a->family_group = -1;
  EXPECT_FALSE(IsKin(a, adopted, 0, 0));

  // The spouse's father is wide kin; the spouse's brother is kin only
  // through the one-level recursion.
  bushou* wife = Born(25, 1535, nullptr, true);
  bushou* wifesFather = Born(26, 1505);
  wife->father = wifesFather;
  a->spouse = wife;
  EXPECT_TRUE(IsKin(a, wifesFather, 0, 0));
  EXPECT_FALSE(IsKin(a, wifesFather, 1, 0));
  bushou* brother = Born(27, 1533, wifesFather);
  EXPECT_TRUE(IsKin(a, brother, 0, 0));
  EXPECT_FALSE(IsKin(a, brother, 0, 1));
  EXPECT_TRUE(IsOtherKin(a, wife));
  EXPECT_FALSE(IsOtherKin(a, a));

  // Grandparents: any parent up, only fathers down.
  bushou* grandmother = Born(29, 1480, nullptr, true);
  father->mother = grandmother;
  EXPECT_TRUE(IsGrandparentOrGrandchild(a, grandmother));
  bushou* maternal = Born(30, 1478, nullptr, true);
  bushou* mother = Born(31, 1505, nullptr, true);
  mother->mother = maternal;
  a->mother = mother;
  EXPECT_TRUE(IsGrandparentOrGrandchild(a, maternal));  // the mother's mother
  bushou* grandfather = Born(32, 1470);
  father->father = grandfather;
  EXPECT_TRUE(IsGrandparentOrGrandchild(grandfather, a));
  EXPECT_FALSE(IsGrandparentOrGrandchild(maternal, a));
  EXPECT_TRUE(IsGrandparentOf(grandmother, a));
  EXPECT_TRUE(IsFathersSibling(a, Born(33, 1502, grandfather)));
  EXPECT_TRUE(IsUncleOrNephew(a, Born(34, 1503, grandfather)));
}

TEST_F(OfficerKinshipTest, SeniorAndJuniorKin) {
  bushou* father = Born(40, 1500);
  bushou* son = Born(41, 1530, father);
  EXPECT_TRUE(IsSeniorKin(son, father, 0));
  EXPECT_FALSE(IsSeniorKin(father, son, 0));
  EXPECT_TRUE(IsJuniorKin(father, son, 0));
  bushou* twin = Born(42, 1530, father);
  EXPECT_TRUE(IsSeniorKin(son, twin, 0));
  EXPECT_TRUE(IsSeniorKin(twin, son, 0));
  EXPECT_FALSE(IsJuniorKin(son, twin, 0));
  EXPECT_TRUE(IsSeniorKin(son, son, 0));

  // A retired clan lord's younger clan members are all his juniors.
  gundan* corps = nullptr;
  daimyou* clan = LedClan(43, &corps);
  bushou* lord = clan->lord;
  lord->birth_year = 1490;
  bushou* stranger = Retainer(44, corps);
  stranger->birth_year = 1520;
  EXPECT_FALSE(IsJuniorKin(lord, stranger, 0));
  lord->flags |= 1;
  EXPECT_TRUE(IsJuniorKin(lord, stranger, 0));

  // Parent ties: an adopted son whose adoptive father serves another clan.
  gundan* otherCorps = nullptr;
  LedClan(45, &otherCorps);
  bushou* child = Retainer(46, corps);
  bushou* real = Retainer(47, corps);
  bushou* adoptive = Retainer(48, otherCorps);
  child->father = real;
  child->adoptive_father = adoptive;
  EXPECT_EQ(GetParentTie(child, real), 2);
  EXPECT_EQ(GetParentTie(child, adoptive), 0);
  EXPECT_EQ(GetParentTie(child, stranger), 0);
  EXPECT_TRUE(HasLivingFather(child));
  real->status = adoptive->status = 13;
  EXPECT_FALSE(HasLivingFather(child));
}

TEST_F(OfficerKinshipTest, PrecedenceAndKinOfTheLord) {
  Ranks({0, 1000, 2000});
  gundan* corps = nullptr;
  daimyou* clan = LedClan(50, &corps);
  bushou* lord = clan->lord;
  bushou* son = Retainer(51, corps);
  son->father = lord;
  bushou* high = Retainer(52, corps);
  high->merit = 2500;
  bushou* low = Retainer(53, corps);
  EXPECT_TRUE(Outranks(lord, son));
  EXPECT_FALSE(Outranks(lord, lord));
  EXPECT_TRUE(Outranks(son, high));  // clan family first
  EXPECT_TRUE(Outranks(high, low));  // then the status rank
  EXPECT_FALSE(Outranks(low, high));
  EXPECT_TRUE(IsOutrankedBy(low, high));
  EXPECT_TRUE(IsKinOfClanLord(son));
  EXPECT_FALSE(IsKinOfClanLord(high));

  castle* c = Castle(3, corps);
  corps->AddCastle(c);
  for (bushou* o : {lord, son, high, low}) c->staff[0].push_back(o);
  vlib::ptr_list<bushou*> kin;
  EXPECT_EQ(CollectKinOf(lord, clan, kin, 0), 1);
  EXPECT_EQ(vlib::ptr_list<bushou*>::value(kin.begin()), son);
  bushou* baby = Officer(54);
  baby->father = lord;
  clan->child_list.push_back(baby);
  EXPECT_EQ(CollectKinOf(lord, clan, kin, 1), 2);
  EXPECT_EQ(CollectKinOf(lord, clan, kin, 0), 1);
}

TEST_F(OfficerKinshipTest, SuccessorTableAndHeirOrder) {
  ASSERT_EQ(kSuccessorPairs, 13);
  const int16_t expected[13][2] = {{1448, 1454}, {123, 128},   {946, 949},   {553, 558},   {299, 298},
                                   {1140, 1145}, {1564, 1567}, {49, 50},     {976, 975},   {2025, 2023},
                                   {1056, 1057}, {1273, 1266}, {1266, 1272}};
  for (int32_t i = 0; i < 13; ++i) {
    EXPECT_EQ(kSuccessorTable[i][0], expected[i][0]);
    EXPECT_EQ(kSuccessorTable[i][1], expected[i][1]);
  }

  // Lord 49 (designated successor 50): a son, an older son, a daughter, a
  // grandson, a house member and the designated one; a stranger last.
  bushou* lord = Born(49, 1500);
  lord->family_group = 7;
  bushou* elderSon = Born(60, 1525, lord);
  bushou* youngerSon = Born(61, 1530, lord);
  bushou* daughter = Born(62, 1527, lord, true);
  bushou* grandson = Born(63, 1550, elderSon);
  bushou* house = Born(64, 1520);
  house->family_group2 = 7;
  bushou* designated = Born(50, 1540, lord);  // a son, and the table names him
  bushou* stranger = Born(65, 1510);
  vlib::ptr_list<bushou*> candidates;
  for (bushou* o : {stranger, daughter, house, grandson, youngerSon, designated, elderSon}) candidates.push_back(o);
  OrderSuccessors(lord, candidates);
  std::vector<bushou*> order;
  for (auto* n = candidates.begin(); n != nullptr; n = n->next) order.push_back(vlib::ptr_list<bushou*>::value(n));
  EXPECT_EQ(order, (std::vector<bushou*>{designated, elderSon, grandson, youngerSon, house, daughter, stranger}));

  // A designated successor missing from the candidates is left out.
  candidates.clear();
  for (bushou* o : {youngerSon, elderSon}) candidates.push_back(o);
  OrderSuccessors(lord, candidates);
  EXPECT_EQ(vlib::ptr_list<bushou*>::value(candidates.begin()), elderSon);
  EXPECT_EQ(candidates.size(), 2u);
}

// ---- The player's context ----

TEST_F(OfficerKinshipTest, PlayerContextWithoutAnOfficer) {
  play().player = nullptr;
  EXPECT_EQ(GetPlayerBushou(), nullptr);
  EXPECT_EQ(GetPlayerClan(), nullptr);
  EXPECT_EQ(GetPlayerClanLord(), nullptr);
  EXPECT_EQ(GetPlayerCastle(), nullptr);
  EXPECT_EQ(GetPlayerCorps(), nullptr);
  EXPECT_FALSE(IsPlayerBushou(nullptr));
  EXPECT_EQ(GetPlayerAdviser(), world().GetBushou(kFallbackAdviser));
}

TEST_F(OfficerKinshipTest, AdviserKeyAndChoice) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(70, &corps);
  bushou* lord = clan->lord;
  castle* c = Castle(4, corps);
  corps->AddCastle(c);
  play().player = lord;
  EXPECT_TRUE(IsPlayerBushou(lord));
  EXPECT_EQ(GetPlayerLordClan(), clan);
  EXPECT_EQ(GetPlayerLedCorps(), corps);
  EXPECT_EQ(GetPlayerClanLord(), lord);

  // Key: bit 31 three years served, bits 16-30 intelligence + politics,
  // bits 0-15 the years served (at least 1).
  bushou* veteran = Retainer(71, corps);
  SetAbilities(veteran, 10, 10, 30, 30);
  veteran->service_date = GameDate(1568, 1, 1, 0);  // 3 years counting this one
  EXPECT_EQ(AdviserKey(veteran), 0x80000000u | (60u << 16) | 3u);
  bushou* clever = Retainer(72, corps);
  SetAbilities(clever, 10, 10, 90, 90);
  clever->service_date = GameDate(1569, 1, 1, 0);
  EXPECT_EQ(AdviserKey(clever), (180u << 16) | 2u);
  clever->service_date = GameDate(1575, 1, 1, 0);  // later than today: counts as 1
  EXPECT_EQ(AdviserKey(clever), (180u << 16) | 1u);

  c->staff[0].push_back(lord);
  c->staff[0].push_back(clever);
  c->staff[0].push_back(veteran);
  EXPECT_EQ(GetPlayerAdviser(), veteran);  // service beats wisdom
  vlib::ptr_list<bushou*> exclude;
  exclude.push_back(veteran);
  EXPECT_EQ(GetAdviser(lord, &exclude, nullptr), clever);
  // Equal keys: the first in the walk.
  SetAbilities(clever, 10, 10, 30, 30);
  clever->service_date = veteran->service_date;
  EXPECT_EQ(GetPlayerAdviser(), clever);
  // Not a corps leader: the fallback.
  play().player = veteran;
  EXPECT_EQ(GetPlayerAdviser(), world().GetBushou(kFallbackAdviser));
  // A corps whose only other member is a district head officer.
  play().player = lord;
  c->staff[0].clear();
  c->staff[0].push_back(Head(9));
  world().GetProvince(9)->map_anchor = 1;
  EXPECT_EQ(GetPlayerAdviser(), world().GetBushou(kFallbackAdviser));
}

TEST_F(OfficerKinshipTest, TopIshinClan) {
  daimyou* a = LedClan(80);
  daimyou* b = LedClan(81);
  daimyou* c = LedClan(82);
  world().clanList.clear();
  for (daimyou* d : {a, b, c}) world().clanList.push_back(d);
  a->prestige = 50;
  b->prestige = 90;
  c->prestige = 90;
  EXPECT_EQ(GetTopIshinClan(1), b);  // the first of equal ones
  play().player = b->lord;
  EXPECT_EQ(GetTopIshinClan(0), c);
  EXPECT_EQ(GetTopIshinClan(1), b);
  world().clanList.clear();
  EXPECT_EQ(GetTopIshinClan(1), nullptr);
}

}  // namespace
