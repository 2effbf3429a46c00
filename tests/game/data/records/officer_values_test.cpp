// Officer values: age, merit and status rank, loyalty, abilities and the
// values derived from them.

#include <gtest/gtest.h>

#include "game/data/records/officer_posts.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "lib/qwinsys/qd3dapp.h"
#include "tests/support/officer_world.h"

using sp_test::Bi;
using sp_test::Op;

namespace {

class OfficerValuesTest : public OfficerWorldTest {};

TEST_F(OfficerValuesTest, AgeCountsTheYearOfBirthAsOne) {
  bushou* o = Officer(100);
  struct Case {
    int32_t birth;
    uint32_t flags2;
    int32_t age, unchecked;
  } cases[] = {
      {1570, 0, 1, 1},            // born this year
      {1551, 0, 20, 20},
      {1571, 0, -2, 0},           // born next year
      {1575, 0, -2, -4},
      {1600, 1u << 19, 20, 20},   // a fixed age, whatever the date
  };
  for (const Case& c : cases) {
    o->birth_year = static_cast<int16_t>(c.birth);
    o->flags2 = c.flags2;
    EXPECT_EQ(GetAge(o), c.age) << c.birth;
    EXPECT_EQ(GetAgeUnchecked(o), c.unchecked) << c.birth;
  }
  EXPECT_EQ(GetAge(nullptr), -2);
}

TEST_F(OfficerValuesTest, MeritIsCappedOnlyForARetainerOfAValidClan) {
  Ranks({0, 1000, 2500, 5000, 8000, 12000, 20000, 55000});
  gundan* corps = nullptr;
  daimyou* clan = LedClan(10, &corps);
  bushou* retainer = Retainer(11, corps);
  bushou* ronin = Officer(12);
  ronin->status = 3;
  for (bushou* o : {retainer, ronin, clan->lord}) o->merit = 60000;
  EXPECT_EQ(GetMeritTotal(retainer, 0, 0), 50000);
  EXPECT_EQ(GetMeritTotal(ronin, 0, 0), 60000);
  EXPECT_EQ(GetMibunRank(retainer, 0, -1), 6);  // ranked with 50,000
  EXPECT_EQ(GetMibunRank(ronin, 0, -1), 7);     // ranked with 60,000

  // A lord ranks 6 unless a merit is given.
  EXPECT_EQ(GetMibunRank(clan->lord, 0, -1), 6);
  EXPECT_EQ(GetRankByMerit(clan->lord), 6);
  EXPECT_EQ(GetMibunRank(clan->lord, 0, 60000), 7);
  EXPECT_EQ(GetMibunRank(clan->lord, 0, 0), 0);

  // This year's parts count in the total; last year's come off on asking.
  retainer->merit = 3000;
  retainer->merit_year[0] = 500;
  retainer->merit_year[2] = 100;
  retainer->merit_last_year[1] = 2000;
  EXPECT_EQ(GetMeritTotal(retainer, 0, 0), 3600);
  EXPECT_EQ(GetMeritTotal(retainer, 1, 0), 1600);
  EXPECT_EQ(GetMeritTotal(retainer, 1, 1), 1000);
  EXPECT_EQ(GetMibunRank(retainer, 0, -1), 2);  // this year's parts never rank
  EXPECT_EQ(GetMibunRank(retainer, 1, -1), 1);
  ronin->merit = 3000;
  ronin->merit_year[0] = 9999;
  EXPECT_EQ(GetMeritTotal(ronin, 0, 0), 3000);  // a free officer: merit as stored

  // A threshold reached exactly counts; a threshold of 0 ends the scale.
  EXPECT_EQ(GetRankForMerit(2500), 2);
  EXPECT_EQ(GetRankForMerit(2499), 1);
  world().GetMibun(3)->merit_threshold = 0;
  EXPECT_EQ(GetRankForMerit(100000), 2);
  EXPECT_EQ(GetMibunThreshold(2), 2500);
  EXPECT_EQ(GetMibunThreshold(8), 0);
  EXPECT_EQ(GetMibunRank(nullptr, 0, -1), 0);
  EXPECT_EQ(GetRankByMerit(world().GetBushou(13)), 0);  // not a valid officer
}

TEST_F(OfficerValuesTest, FiefLimitAndRankCountsComeFromTheRankRecords) {
  Ranks({0, 1000, 2500}, {1, 2, 4});
  gundan* corps = nullptr;
  daimyou* clan = LedClan(20, &corps);
  castle* home = Castle(5, corps);
  corps->AddCastle(home);
  clan->home_castle = home;
  bushou* a = Retainer(21, corps);
  bushou* b = Retainer(22, corps);
  a->merit = 1200;
  b->merit = 3000;
  for (bushou* o : {clan->lord, a, b}) home->staff[0].push_back(o);
  EXPECT_EQ(GetMaxFiefs(a), 2);
  EXPECT_EQ(GetMaxFiefs(b), 4);
  EXPECT_EQ(GetMaxFiefs(world().GetBushou(23)), 0);
  EXPECT_EQ(CountOfficersOfRank(clan, 1), 2);  // the lord is not counted
  EXPECT_EQ(CountOfficersOfRank(clan, 2), 1);
  EXPECT_EQ(CountOfficersOfRank(nullptr, 0), 0);
}

TEST_F(OfficerValuesTest, LoyaltyIsTenPlusTheAdjustmentsClamped) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(30, &corps);
  bushou* o = Retainer(31, corps);
  struct Case {
    std::vector<std::pair<int, int>> entries;  // (entry, value)
    int32_t loyalty, base;
  } cases[] = {
      {{}, 10, 10},
      {{{0, 1}}, 20, 11},                                   // the fixed marker
      {{{1, -10}, {2, -5}}, 0, -5},                         // -15: clamped at 0, the base is not
      {{{3, 10}, {16, 4}}, 20, 24},                         // +14
      {{{3, 2}, {17, 5}, {20, 3}, {21, 1}, {23, 4}}, 20, 12},  // four entries stay out of the base
  };
  for (const Case& c : cases) {
    std::fill(std::begin(o->loyalty_block), std::end(o->loyalty_block), int8_t{0});
    for (auto [entry, value] : c.entries) o->loyalty_block[entry] = static_cast<int8_t>(value);
    EXPECT_EQ(GetLoyalty(o), c.loyalty);
    EXPECT_EQ(GetBaseLoyalty(o), c.base);
  }
  // Loyalty does not apply to the lord, a ronin, an officer without a clan
  // or the player's own officer.
  std::fill(std::begin(o->loyalty_block), std::end(o->loyalty_block), int8_t{0});
  o->loyalty_block[1] = -10;
  bushou* ronin = Officer(32);
  ronin->status = 3;
  ronin->loyalty_block[1] = -10;
  bushou* clanless = Officer(33);
  clanless->status = 7;
  clanless->loyalty_block[1] = -10;
  clan->lord->loyalty_block[1] = -10;
  for (bushou* exempt : {clan->lord, ronin, clanless}) {
    EXPECT_TRUE(IsLoyaltyExempt(exempt));
    EXPECT_EQ(GetLoyalty(exempt), 10);
    EXPECT_EQ(GetLoyaltyLevel(exempt, -1), 3);
  }
  EXPECT_FALSE(IsLoyaltyExempt(o));
  play().player = o;
  EXPECT_TRUE(IsLoyaltyExempt(o));
  play().player = nullptr;
  EXPECT_TRUE(IsLoyaltyExempt(nullptr));

  // The bands: at or below parameter 155 disloyal, below 154 wavering.
  Param(155, 5);
  Param(154, 12);
  for (auto [loyalty, level] : {std::pair{4, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}, {20, 2}}) {
    EXPECT_EQ(GetLoyaltyLevel(o, loyalty), level) << loyalty;
  }
  EXPECT_EQ(GetLoyaltyLevel(o, -1), 0);  // computed: 10 - 10
}

// Every entry of the loyalty block keeps to its own range and to -10..20.
TEST_F(OfficerValuesTest, TheTwentyFiveLoyaltyRanges) {
  const int8_t ranges[25][2] = {{0, 20},   {-10, 0}, {-10, 0}, {0, 10},   {0, 10},  {-10, 10}, {-10, 0},
                                {0, 5},    {-10, 10}, {-10, 0}, {-10, 20}, {-10, 0}, {-5, 0},   {-10, 0},
                                {-10, 10}, {-10, 10}, {0, 30},  {-5, 5},   {0, 0},   {-10, 10}, {0, 5},
                                {0, 5},    {-10, 10}, {0, 5},   {0, 0}};
  bushou* o = Officer(40);
  for (int32_t e = 0; e < 25; ++e) {
    o->SetLoyaltyEntry(e, 100);
    EXPECT_EQ(o->loyalty_block[e], std::min<int>(ranges[e][1], 20)) << "entry " << e;
    o->SetLoyaltyEntry(e, -100);
    EXPECT_EQ(o->loyalty_block[e], ranges[e][0]) << "entry " << e;
    o->loyalty_block[e] = 7;
  }
  ResetLoyaltyBlock(o);
  for (int32_t e = 0; e < 25; ++e) {
    EXPECT_EQ(o->loyalty_block[e], std::clamp<int>(0, ranges[e][0], ranges[e][1])) << "entry " << e;
  }
}

TEST_F(OfficerValuesTest, AbilityHalvesOnlyBaseAndGrowthUnderACondition) {
  bushou* o = Officer(50);
  o->ability_base[0] = 60;
  o->ability_growth[0] = 10;
  o->flags = uint64_t{2} << 3;  // condition 2
  EXPECT_EQ(GetAbility(o, 0, 0), 35);
  EXPECT_EQ(GetAbility(o, 0, 1), 70);
  o->ability_base[1] = 1;
  o->ability_growth[1] = -5;
  o->ability_bonus[1] = 3;
  EXPECT_EQ(GetAbility(o, 1, 0), 4);  // the core is at least 1, the bonus in full
  EXPECT_EQ(GetAbility(o, 4, 0), 0);
  EXPECT_EQ(GetAbility(o, -1, 0), 0);
  EXPECT_EQ(GetAbility(nullptr, 0, 0), 0);
  EXPECT_EQ(GetLeadership(o), 35);
}

// The post bonus goes to the specialty of a plain retainer: the clan's
// bonus first, else the corps' (not for its leader), else the castle's
// (not for its lord).
TEST_F(OfficerValuesTest, PostBonusOfTheSpecialty) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(60, &corps);
  castle* c = Castle(6, corps);
  bushou* leader = Retainer(61, corps);
  gundan* second = Corps(clan, leader);
  bushou* member = Retainer(62, second);
  for (bushou* o : {leader, member}) {
    o->specialty = 1;
    o->location.SetCastle(c);
    SetAbilities(o, 50, 50, 50, 50);
  }
  c->lord = leader;
  second->assignment_bonus = 5;
  c->assignment_bonus = 7;
  EXPECT_EQ(GetAssignmentBonus(leader, 1), 0);   // leads his corps and lords the castle
  EXPECT_EQ(GetAssignmentBonus(member, 1), 5);   // the corps' bonus
  EXPECT_EQ(GetAssignmentBonus(member, 0), 0);   // not his specialty
  EXPECT_EQ(GetAbility(member, 1, 0), 55);
  second->assignment_bonus = 0;
  EXPECT_EQ(GetAssignmentBonus(member, 1), 7);   // the castle's
  clan->assignment_bonus = 3;
  EXPECT_EQ(GetAssignmentBonus(leader, 1), 3);   // the clan's reaches the leader too
  EXPECT_EQ(GetAssignmentBonus(clan->lord, 1), 0);
  EXPECT_TRUE(HasAbilityBonus(member, 1));
  EXPECT_FALSE(HasAbilityBonus(member, 2));
}

TEST_F(OfficerValuesTest, ParameterRatingBands) {
  bushou* o = Officer(70);
  SetAbilities(o, 95, 91, 40, 30);
  for (auto [v, rating] : {std::pair{79, 0}, {80, 1}, {319, 1}, {320, 2}, {679, 2}, {680, 3}, {1439, 3}, {1440, 4}}) {
    Param(94, v);
    EXPECT_EQ(GetParamRating(o), rating) << v;
  }
  // The second argument counts the abilities of 90 and more.
  ParamTokens(94, {Op(3), Bi(0), 1, 1000});
  EXPECT_EQ(GetParamRating(o), 4);  // 2,000
  SetAbilities(o, 89, 80, 70, 10);
  EXPECT_EQ(GetParamRating(o), 0);
  EXPECT_EQ(GetParamRating(world().GetBushou(71)), -1);
}

TEST_F(OfficerValuesTest, AbilityPick) {
  bushou* o = Officer(72);
  SetAbilities(o, 40, 70, 70, 10);
  struct Case {
    int32_t selector, index, value;
  } cases[] = {{0, 0, 40}, {3, 3, 10}, {4, 1, 70}, {5, 4, 0}, {-1, 4, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(PickAbilityIndex(o, c.selector), c.index) << c.selector;
    EXPECT_EQ(PickAbilityValue(o, c.selector), c.value) << c.selector;
  }
}

TEST_F(OfficerValuesTest, IndexGroups) {
  bushou* lord = Officer(4901);
  lord->flags = 2;
  daimyou* clan = Clan(lord);
  Corps(clan, lord);
  bushou* woman = world().GetBushou(4900);
  woman->flags = 2;
  struct Case {
    int32_t index, group;
  } cases[] = {{0, 0},    {2304, 0}, {2305, -1}, {2330, -1}, {2349, -1}, {2350, 1}, {2399, 1}, {2400, 2},
               {2779, 2}, {2780, 5}, {2979, 5},  {2980, 6},  {4862, 6},  {4863, 8}, {4900, 7}, {4901, 8},
               {5132, 8}, {5133, 9}, {6132, 9}};
  for (const Case& c : cases) EXPECT_EQ(GetIndexGroup(world().GetBushou(c.index)), c.group) << c.index;
  EXPECT_EQ(GetIndexGroup(nullptr), -1);
  woman->flags = 0;
}

TEST_F(OfficerValuesTest, EndYearFromParameter1018) {
  bushou* o = Officer(80);
  o->birth_year = 1530;
  o->death_year = 1585;
  ParamTokens(1018, {Op(1), Bi(0), 0, Bi(0), 2});  // end year + flag bit 2
  EXPECT_EQ(CalcEndYearValue(o), 1585);
  o->flags = 4;
  EXPECT_EQ(CalcEndYearValue(o), 1586);
  ParamTokens(1018, {Bi(0), 1});
  EXPECT_EQ(CalcEndYearValue(o), 1530);
  EXPECT_EQ(CalcEndYearValue(world().GetBushou(81)), 0);
}

TEST_F(OfficerValuesTest, VoiceAndCappedCounter) {
  bushou* o = Officer(90);
  const uint32_t saved = qd3dapp::GetLanguageFlags();
  const int32_t chinese[12] = {4, 5, 5, 3, 4, 5, 4, 4, 3, 9, 9, 9};
  for (int32_t type = 0; type < 32; ++type) {
    o->flags = static_cast<uint64_t>(type) << 6;
    qd3dapp::SetLanguageFlags(1);  // Japanese
    EXPECT_EQ(GetVoice(o), type);
    for (uint32_t language : {2u, 4u}) {
      qd3dapp::SetLanguageFlags(language);
      EXPECT_EQ(GetVoice(o), type < 12 ? chinese[type] : 4) << "type " << type;
      EXPECT_EQ(GetVoiceNumber(o), type);
    }
  }
  qd3dapp::SetLanguageFlags(saved);

  o->flags = uint64_t{1} << 63;
  for (int32_t i = 1; i <= 12; ++i) {
    IncrementCappedCounter(o);
    EXPECT_EQ((o->flags >> 20) & 15u, static_cast<uint64_t>(std::min(i, 10)));
  }
  EXPECT_EQ(o->flags >> 63, 1u);  // the other bits stay
}

TEST_F(OfficerValuesTest, DisplayClanAndYoungerSiblings) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(110, &corps);
  bushou* father = Retainer(111, corps);
  bushou* child = Officer(112);
  child->status = 1;
  child->father = father;
  EXPECT_EQ(GetDisplayClan(child), clan);  // through his serving father
  bushou* stranger = Officer(113);
  EXPECT_EQ(GetDisplayClan(stranger), nullptr);
  world().clanList.push_back(clan);
  clan->member_list.push_back(stranger);
  EXPECT_EQ(GetDisplayClan(stranger), clan);  // in the clan's member list
  clan->member_list.clear();

  bushou* elder = Officer(114);
  elder->birth_year = 1540;
  elder->father = father;
  child->birth_year = 1550;
  EXPECT_TRUE(IsYoungerSiblingOf(child, elder));
  EXPECT_FALSE(IsYoungerSiblingOf(elder, child));
  elder->father = nullptr;
  elder->adoptive_father = father;  // shared through the adoptive father
  EXPECT_TRUE(IsYoungerSiblingOf(child, elder));
  EXPECT_FALSE(IsYoungerSiblingOf(child, child));
  EXPECT_FALSE(IsYoungerSiblingOf(child, nullptr));

  // The birth order agrees with the sibling test: the elder has the lower
  // figure; an officer of fixed age (20) counts as born 19 years ago.
  EXPECT_LT(GetBirthOrder(elder), GetBirthOrder(child));
  EXPECT_EQ(GetBirthOrder(child), 1550);
  play().current_date = GameDate(1570, 1, 1, 0);
  child->flags2 |= 1u << 19;
  EXPECT_EQ(GetBirthOrder(child), 1551);
  EXPECT_GT(GetBirthOrder(child), GetBirthOrder(elder));
  EXPECT_EQ(IsYoungerSiblingOf(child, elder), GetBirthOrder(child) > GetBirthOrder(elder));
  EXPECT_EQ(GetBirthOrder(nullptr), 0);
}

}  // namespace
