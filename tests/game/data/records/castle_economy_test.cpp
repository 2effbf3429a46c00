// Castle economy: own districts and their sums, food and the income
// caches, soldiers of castles, corps and clans, the daily upkeep, corps
// numbers and the ruled old provinces.

#include <gtest/gtest.h>

#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province_values.h"
#include "platform/core/not_built_yet.h"
#include "tests/support/officer_world.h"

using sp_test::Bi;
using sp_test::Op;

namespace {

class CastleEconomyTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    clan_ = LedClan(100, &corps_);
    castle_ = CorpsCastle(5, corps_);
    own_ = Controlled(20, castle_, castle_);
    foreign_ = Controlled(21, castle_, CorpsCastle(6, corps_));  // another castle's area
  }
  province* Controlled(int32_t d, castle* ruler, castle* area) {
    province* p = District(d, area);
    p->controlling_castle = ruler;
    ruler->controlled_provinces.push_back(p);
    return p;
  }

  daimyou* clan_ = nullptr;
  gundan* corps_ = nullptr;
  castle* castle_ = nullptr;
  province* own_ = nullptr;
  province* foreign_ = nullptr;
};

TEST_F(CastleEconomyTest, OwnDistrictsAndTheirYield) {
  vlib::ptr_list<province*> list;
  list.push_back(foreign_);
  CollectOwnProvinces(castle_, list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.begin()->value, own_);
  Param(152, 300);
  EXPECT_EQ(SumYield(castle_, 0), 300);  // the foreign area's district is left out
  // The stock capacity: parameter 163 over troops, yield and the castle's
  // own argument.
  castle_->province_arg = 7;
  ParamTokens(163, {Op(1), Bi(0), 1, Bi(0), 2});
  EXPECT_EQ(EvalProvinceSum(castle_), 307);
  EXPECT_EQ(EvalProvinceSum(nullptr), 0);
  EXPECT_EQ(EvalProvinceSumOfLeader(corps_), 0);  // the leader stands at no castle
}

TEST_F(CastleEconomyTest, FoodOfACastle) {
  EXPECT_EQ(GetDefaultFood(), 120);
  EXPECT_EQ(CalcFood(nullptr, 0, 0, nullptr), 120);
  ParamTokens(985, {Op(1), Bi(0), 0, Bi(0), 2});  // base + 120
  Param(986, 5);
  castle_->stock = 1000;
  EXPECT_EQ(CalcFoodBase(castle_, 0, 0), 1120);
  EXPECT_EQ(CalcFood(castle_, 0, 0, nullptr), 1125);
  // An unowned castle (its corps gone) is no castle: 120.
  castle_->corps.Set(nullptr);
  EXPECT_EQ(CalcFood(castle_, 0, 0, nullptr), 120);
  EXPECT_EQ(CalcFoodBase(castle_, 0, 0), 120);
  castle_->corps.Set(corps_);
  // The extra's arguments: the districts of the list under a secret plot.
  ParamTokens(986, {Bi(0), 3});
  vlib::ptr_list<province*> plotted;
  own_->state_flags |= 1u << 11;
  plotted.push_back(own_);
  plotted.push_back(foreign_);
  EXPECT_EQ(CalcFoodExtra(castle_, 0, 0, &plotted), 1);
}

TEST_F(CastleEconomyTest, IncomeCachesKeepTheFirstValue) {
  ParamTokens(110, {Bi(0), 0});  // the food value is the yield
  Param(778, 0);
  Param(152, 50);
  ParamTokens(160, {Bi(0), 0});
  // Only districts ruled by their area castle count (the foreign one is
  // ruled by this castle, not by its area castle).
  EXPECT_EQ(CalcFoodIncome(castle_), 0);  // other clans' food halves to 0 through 778
  ParamTokens(778, {Bi(0), 0});
  EXPECT_EQ(CalcFoodIncome(castle_), 50);
  castle_->cache_on = 1;
  castle_->food_cache = 0;
  EXPECT_EQ(CalcFoodIncome(castle_), 0);  // a cached 0 is a value
  castle_->food_cache = -1;
  EXPECT_EQ(CalcFoodIncome(castle_), 50);
  EXPECT_EQ(castle_->food_cache, 50);
  Param(152, 60);
  EXPECT_EQ(CalcFoodIncome(castle_), 50);
  DisableFoodCache(castle_);
  EXPECT_EQ(CalcFoodIncome(castle_), 60);

  // Money income: parameter 167 over commerce values, politics and the
  // labour flag; cached the same way.
  ParamTokens(167, {Op(1), 1000, Bi(0), 2});
  castle_->flags = 1u << 3;
  EXPECT_EQ(CalcMoneyIncome(castle_, 0), 1001);
  EXPECT_EQ(CalcMoneyIncome(castle_, 2), 1000);
  castle_->cache_on = 1;
  castle_->cached_money_income = -1;
  EXPECT_EQ(CalcMoneyIncome(castle_, 1), 1001);
  EXPECT_EQ(CalcMoneyIncome(castle_, 2), 1001);
  std::map<castle*, int32_t> incomes;
  EXPECT_EQ(SumMoneyIncome(corps_, &incomes), 1001 + 1000);  // the second castle keeps no cache
  EXPECT_EQ(incomes[castle_], 1001);
}

TEST_F(CastleEconomyTest, SoldiersAndFoodAcrossCorpsAndClan) {
  castle_->soldiers = 3000;
  castle_->stock = 400;
  castle* second = world().GetCastle(6);
  second->soldiers = 500;
  second->stock = 100;
  gundan* other = Corps(clan_, nullptr);
  castle* third = CorpsCastle(7, other);
  third->soldiers = 20;
  corps_->money = 10;
  other->money = 5;
  EXPECT_EQ(SumCastleSoldiers(corps_), 3500);
  EXPECT_EQ(SumCastleSoldiers(clan_), 3520);
  EXPECT_EQ(CountCorpsValues(clan_), 3520);  // no units
  EXPECT_EQ(GetFood(corps_), 500);
  EXPECT_EQ(GetMoney(clan_), 15);
  EXPECT_EQ(GetNumber(corps_), 0);
  EXPECT_EQ(GetNumber(other), 1);
  EXPECT_EQ(CountProvinces(corps_), 2);
  // A stale corps reference adds nothing.
  other->serial += 1;
  EXPECT_EQ(SumCastleSoldiers(clan_), 3500);
  EXPECT_EQ(GetMoney(clan_), 10);
  EXPECT_EQ(GetFood(clan_), 500);
}

TEST_F(CastleEconomyTest, SoldiersGrowOnlyWhatIsStored) {
  // Troops above 500,000: a grown value above it is not stored, and what
  // was not stored is not reported as a change.
  Param(152, 99999);
  for (int32_t d = 22; d < 30; ++d) Controlled(d, castle_, castle_);
  EXPECT_GT(TotalTroopsOfBase(castle_), 500000);
  castle_->soldiers = 499990;
  const bool reportedBefore = zora::NotBuiltYetReached("data/castle::OnSoldiersChanged");
  GrowSoldiers(castle_, 100);
  EXPECT_EQ(castle_->soldiers, 499990u);
  if (!reportedBefore) {
    EXPECT_FALSE(zora::NotBuiltYetReached("data/castle::OnSoldiersChanged"));
  }
  GrowSoldiers(castle_, 10);
  EXPECT_EQ(castle_->soldiers, 500000u);
  for (int32_t d = 22; d < 30; ++d) castle_->controlled_provinces.remove(world().GetProvince(d));

  // The castle's troops: the soldier strength of its own district.
  Param(152, 1000);
  EXPECT_EQ(TotalTroopsOfBase(castle_), 1500);
  castle_->soldiers = 1400;
  GrowSoldiers(castle_, 50);
  EXPECT_EQ(castle_->soldiers, 1450u);
  GrowSoldiers(castle_, 500);
  EXPECT_EQ(castle_->soldiers, 1500u);  // never beyond the troops
  GrowSoldiers(castle_, 50);
  EXPECT_EQ(castle_->soldiers, 1500u);  // at the cap: nothing
  castle_->soldiers = 100;
  GrowSoldiers(castle_, -50);
  EXPECT_EQ(castle_->soldiers, 100u);  // never lowered here
  GrowSoldiers(nullptr, 5);
  castle_->corps.Set(nullptr);
  EXPECT_EQ(TotalTroopsOfBase(castle_), 0);  // an unowned castle
}

TEST_F(CastleEconomyTest, TendenciesOfficersAndRuledOldProvinces) {
  int32_t values[4] = {9, 9, 9, 9};
  EXPECT_EQ(GetTendencyValues(castle_, values), 0);
  EXPECT_EQ(values[0], 0);
  castle_->tendency[2] = 3;
  EXPECT_EQ(GetTendencyValues(castle_, values), 1);
  EXPECT_EQ(GetTendencyArray(castle_)[2], 3);

  bushou* officer = Retainer(101, corps_);
  castle_->staff[0].push_back(officer);
  EXPECT_EQ(CountPresentOfficers(castle_), 1);
  // Loyalty at or below 155's value is low, below 154's wavering.
  Param(155, 5);
  Param(154, 9);
  int32_t low = -1;
  int32_t wavering = -1;
  CountDisloyalOfficers(castle_, &low, &wavering);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(wavering, 0);  // loyalty 10

  // The old provinces of the clan's castles, gathered once.
  kuni* k = world().GetKuni(3);
  k->id = 3;
  k->castles.push_back(castle_);
  own_->old_province = 3;
  castle_->province_index = static_cast<int16_t>(own_->GetIndex());
  vlib::ptr_list<kuni*> ruled;
  GetRuledKuni(clan_, &ruled);
  ASSERT_EQ(ruled.size(), 1u);
  EXPECT_EQ(ruled.begin()->value, k);
  EXPECT_EQ(clan_->ruled_kuni_cached, 1);
  own_->old_province = 4;  // kept until the cache is dropped
  GetRuledKuni(clan_, &ruled);
  EXPECT_EQ(ruled.size(), 1u);
  EXPECT_EQ(CountRuledKuni(clan_), 0);  // the rule state is not built yet
  k->castles.clear();
  k->id = -1;
}

TEST_F(CastleEconomyTest, BestAbilityAndKnownFacilities) {
  bushou* officer = Retainer(101, corps_);
  SetAbilities(officer, 30, 80, 80, 10);
  int32_t index = -2;
  EXPECT_EQ(GetBestAbility(officer, &index), 80);
  EXPECT_EQ(index, 1);  // the first of equal values
  SetAbilities(officer, 0, 0, 0, 0);
  EXPECT_EQ(GetBestAbility(officer, &index), 1);  // every ability is at least 1

  std::vector<const facility*> facilities{world().GetFacility(0)};
  EXPECT_EQ(CollectKnownFacilities(clan_, facilities), 0);
  EXPECT_TRUE(facilities.empty());
  EXPECT_EQ(CollectBuiltKnownFacilities(clan_, facilities), 0);
  std::vector<const facility*> picked;
  castle_->slot_state[0] = 1;
  PickFacilitiesToBuild(castle_, 0, picked);  // the chooser names none yet
  EXPECT_TRUE(picked.empty());
}

}  // namespace
