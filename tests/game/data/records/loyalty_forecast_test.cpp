// What an officer's loyalty would become: the rank bonus, the trait
// bonus, the forecast before a fief, its cached change, and marriage.

#include <gtest/gtest.h>

#include "game/data/records/loyalty_forecast.h"
#include "game/data/records/officer_values.h"
#include "tests/support/officer_world.h"

namespace {

class LoyaltyForecastTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    clan = LedClan(1, &corps);
    lord = clan->lord;
    home = Castle(0, corps);
    officer = Retainer(2, corps);
    officer->SetLocationCastle(home);
    officer->SetServiceYear(1568);  // 3 years of service in 1570
    Ranks({0, 1000, 2000, 3000, 4000, 5000, 6000, 7000});
    officer->merit = 2000;  // rank 2
    for (int32_t r : {1, 2}) {
      world().GetMibun(r)->command_range = 1;
      world().GetMibun(r)->flags = 1;  // may hold a castle; no bit 1
    }
    // The bonus names its arguments: 10 x (a fief without a castle) + the
    // kind (2 both ranks flag bit 1, 1 bit 0, 0 neither) + 1.
    Expr(138, "arg(0) * 10 + arg(1) + 1");
    for (int32_t k = 0; k < 5; ++k) {
      Param(2116 + k, 1 + k * 5);  // 1, 6, 11, 16, 21 years
      Param(2149 + k, k + 1);
    }
  }
  void TearDown() override {
    for (int32_t r = 0; r < 8; ++r) world().GetMibun(r)->command_range = 0;
    OfficerWorldTest::TearDown();
  }

  daimyou* clan = nullptr;
  gundan* corps = nullptr;
  bushou* lord = nullptr;
  castle* home = nullptr;
  bushou* officer = nullptr;
};

TEST_F(LoyaltyForecastTest, RankBonusNeedsThreeYearsARankAboveOneAndNoCorpsCommand) {
  int32_t bonus = -7;
  EXPECT_EQ(CalcRankLoyaltyBonus(officer, nullptr, &bonus), 1);
  EXPECT_EQ(bonus, 2);  // no fief: arg 0 = 0; kind 1 (flag bit 0 on both ranks)
  officer->SetServiceYear(1569);  // two years
  EXPECT_EQ(CalcRankLoyaltyBonus(officer, nullptr, &bonus), 0);
  EXPECT_EQ(bonus, 0);
  officer->SetServiceYear(1568);
  officer->merit = 1000;  // rank 1
  EXPECT_EQ(CalcRankLoyaltyBonus(officer, nullptr, &bonus), 0);
  officer->merit = 2000;
  for (int32_t r : {1, 2}) world().GetMibun(r)->flags = 3;
  EXPECT_EQ(CalcRankLoyaltyBonus(officer, nullptr, &bonus), 1);
  EXPECT_EQ(bonus, 3);  // kind 2
  // A district without a castle: the first test fails (a district is
  // given), the second holds.
  province* district = District(5, home);
  EXPECT_EQ(CalcRankLoyaltyBonus(officer, district, &bonus), 1);
  EXPECT_EQ(bonus, 13);
  for (int32_t r : {1, 2}) world().GetMibun(r)->flags = 0;
  EXPECT_EQ(CalcRankLoyaltyBonus(officer, district, &bonus), 0);
  EXPECT_EQ(CalcRankLoyaltyBonus(officer, nullptr, &bonus), 1);  // both values above 0
  EXPECT_EQ(bonus, 1);
  // A corps leader never gets it.
  corps->leader = officer;
  EXPECT_EQ(CalcRankLoyaltyBonus(officer, nullptr, &bonus), 0);
  EXPECT_EQ(bonus, 0);
}

TEST_F(LoyaltyForecastTest, ForecastAndTheCachedChangeForAFief) {
  // Loyalty now: 10 + factor 4 (1) + factor 17 (2).
  officer->loyalty_block[4] = 1;
  officer->loyalty_block[17] = 2;
  EXPECT_EQ(GetBaseLoyalty(officer), 11);
  EXPECT_EQ(GetLoyalty(officer), 13);
  // Forecast without a fief: base 11 + rank bonus 2 (trait holders give 0).
  EXPECT_EQ(ForecastLoyalty(officer, nullptr, nullptr), 13);
  province* district = District(5, home);  // no castle stands in it
  // With a district without a castle: 11 + 12, held to 20.
  EXPECT_EQ(ForecastLoyalty(officer, district, nullptr), 20);
  officer->cached_loyalty_change = -1;
  EXPECT_EQ(GetLoyaltyChangeForFief(officer, district), 20 - 13);
  // Cached until its owner resets it.
  officer->loyalty_block[4] = 5;
  EXPECT_EQ(GetLoyaltyChangeForFief(officer, nullptr), 7);
  officer->cached_loyalty_change = -1;
  EXPECT_EQ(GetLoyaltyChangeForFief(officer, nullptr), 15 + 2 - 17);
  // A district of the castle of his main fief changes nothing.
  province* main = District(6, home);
  main->castle_here = home;
  home->province_index = 6;
  officer->AddFief(main);
  officer->cached_loyalty_change = -1;
  EXPECT_EQ(GetLoyaltyChangeForFief(officer, district), 0);
}

TEST_F(LoyaltyForecastTest, MarriageToTheLordAndIntoHisKin) {
  officer->loyalty_block[12] = -3;
  officer->loyalty_block[4] = 1;
  // A retainer married to the clan lord: 20, and the stored block stays.
  bushou* wife = Retainer(3, corps);
  wife->loyalty_block[12] = -3;
  EXPECT_EQ(Marry(lord, wife, 0, 0), 20);
  EXPECT_EQ(lord->spouse, wife);
  EXPECT_EQ(wife->loyalty_block[0], 0);
  EXPECT_EQ(wife->loyalty_block[12], -3);
  // A retainer who becomes kin of the lord through the marriage (his
  // bride is the lord's daughter): entry 3 = 5, no years entry; 10 - 3 + 5.
  bushou* daughter = Officer(4);
  daughter->father = lord;
  daughter->status = 6;
  EXPECT_EQ(Marry(officer, daughter, 0, 1), 12);
  EXPECT_EQ(officer->spouse, daughter);
  // Not kin: the years entry (3 years reach the 1-year tier: 1).
  bushou* other = Retainer(5, corps);
  bushou* bride = Officer(6);
  other->loyalty_block[12] = -3;
  other->SetServiceYear(1568);
  EXPECT_EQ(Marry(other, bride, 1, 1), 8);
  ASSERT_EQ(other->concubines.size(), 1u);
  EXPECT_EQ(other->concubines[0], bride);
  other->SetServiceYear(1550);  // 21 years: the top tier's 5
  EXPECT_EQ(Marry(other, bride, 1, 1), 12);
  // The side flag names whose loyalty is answered; an invalid one: -1.
  EXPECT_EQ(Marry(other, nullptr, 0, 1), 12);
  EXPECT_EQ(Marry(other, world().GetBushou(7), 0, 0), -1);
  EXPECT_EQ(Marry(nullptr, other, 0, 1), -1);
}

}  // namespace
