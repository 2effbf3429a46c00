// The 25 loyalty factors: the store with its ranges, timers and keep
// marker, and the rule of every factor as one table of cases.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "game/data/database/type_tables.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/loyalty_factors.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/policy_effects.h"
#include "tests/support/officer_world.h"

namespace {

class LoyaltyFactorTest : public OfficerWorldTest {
 public:
  // The table's cases set their situations through these.
  using OfficerWorldTest::Expr;
  using OfficerWorldTest::Param;
  using OfficerWorldTest::SetAbilities;
  using OfficerWorldTest::world;

 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    clan = LedClan(1, &corps);
    lord = clan->lord;
    home = Castle(0, corps);
    officer = Retainer(2, corps);
    officer->SetLocationCastle(home);
    officer->SetServiceYear(1559);  // 12 years of service in 1570
    Ranks({0, 1000, 2000, 3000, 4000, 5000, 6000, 7000});
    // Closeness to the lord: pair score = 10 x the compatibility distance;
    // below 100 strangers, from 300 close.
    Expr(135, "arg(0) * 10");
    Param(170, 100);
    Param(169, 300);
    officer->compatibility = 5;  // distance 5 from the lord's 0: closeness 0
    // Years-of-service tiers (thresholds 2116-2120, values 2149-2153 for
    // factor 4, 2659-2661 for factor 6).
    const int32_t thresholds[5] = {1, 3, 5, 10, 20};
    const int32_t values[5] = {1, 2, 3, 4, 6};
    for (int32_t k = 0; k < 5; ++k) {
      Param(2116 + k, thresholds[k]);
      Param(2149 + k, values[k]);
    }
    Param(2659, -3);
    Param(2660, -2);
    Param(2661, -4);
  }
  void TearDown() override {
    for (int32_t i = 0; i < seisaku::kCapacity; ++i) world().GetSeisaku(i)->Reset();
    for (int32_t i = 0; i < title::kCapacity; ++i) world().GetKind19(i)->Reset();
    for (int32_t i = 0; i < kind17::kCapacity; ++i) world().GetKind17(i)->Reset();
    OfficerWorldTest::TearDown();
  }


 public:
  // Policy slot i of kind `kind` with effect e worth v at level 0, enacted
  // by the clan.
  void Policy(int32_t i, int32_t kind, int32_t e, int32_t v) {
    seisaku* p = world().GetSeisaku(i);
    p->id = static_cast<uint8_t>(i);
    p->byte0 = static_cast<uint8_t>(kind);
    p->levels[0].effect[0] = static_cast<int16_t>(e);
    p->levels[0].value[0] = static_cast<int16_t>(v);
    clan->policy_state[i] = 1;
    clan->policy_levels[i] = 0;
  }

  daimyou* clan = nullptr;
  gundan* corps = nullptr;
  bushou* lord = nullptr;
  castle* home = nullptr;
  bushou* officer = nullptr;
};

TEST_F(LoyaltyFactorTest, TheStoreKeepsEachFactorInItsRangeAndTheTimerInMonths) {
  const int32_t low[25] = {0, -10, -10, 0, 0, -10, -10, 0, -10, -10, -10, -10, -5,
                           -10, -10, -10, 0, -5, 0, -10, 0, 0, -10, 0, 0};
  const int32_t high[25] = {20, 0, 0, 10, 10, 10, 0, 5, 10, 0, 20, 0, 0, 0, 10, 10, 20, 5, 0, 10, 5, 5, 10, 5, 0};
  for (int32_t f = 0; f < 25; ++f) {
    // Factor 16's range reaches 30; the store holds it to -10..20 as well.
    SetLoyaltyFactor(officer, f, 100, kKeepLoyaltyValue);
    EXPECT_EQ(officer->loyalty_block[f], high[f]) << "factor " << f;
    SetLoyaltyFactor(officer, f, -100, kKeepLoyaltyValue);
    EXPECT_EQ(officer->loyalty_block[f], low[f]) << "factor " << f;
  }
  const struct {
    int32_t written;
    int32_t stored;
  } timers[] = {{-1, 255}, {INT32_MIN, 255}, {0, 0}, {1, 1}, {120, 120}, {121, 120}, {255, 120}};
  for (const auto& t : timers) {
    SetLoyaltyFactor(officer, 11, kKeepLoyaltyValue, t.written);
    EXPECT_EQ(officer->loyalty_timers[11], t.stored) << t.written;
  }
  // The keep marker leaves the value, then the timer, as they were.
  SetLoyaltyFactor(officer, 11, -2, 6);
  SetLoyaltyFactor(officer, 11, kKeepLoyaltyValue, 9);
  EXPECT_EQ(officer->loyalty_block[11], -2);
  EXPECT_EQ(officer->loyalty_timers[11], 9);
  SetLoyaltyFactor(officer, 11, -1, kKeepLoyaltyValue);
  EXPECT_EQ(officer->loyalty_block[11], -1);
  EXPECT_EQ(officer->loyalty_timers[11], 9);
  EXPECT_EQ(kKeepLoyaltyValue, 2147483647);
  // Another factor number or an invalid officer: nothing.
  SetLoyaltyFactor(officer, 25, 5, 5);
  SetLoyaltyFactor(world().GetBushou(3), 1, -5, 5);
  EXPECT_EQ(world().GetBushou(3)->loyalty_block[1], 0);
  // The lord's wife: only factor 0 := 20, whatever was asked.
  lord->spouse = officer;
  SetLoyaltyFactor(officer, 11, -2, 6);
  EXPECT_EQ(officer->loyalty_block[0], 20);
  EXPECT_EQ(officer->loyalty_block[11], -1);
  EXPECT_EQ(officer->loyalty_timers[11], 9);
}

// Each case: what the situation needs, the factor refreshed (with clear and
// delta), the value and timer it leaves (timer -1: as it was).
struct RuleCase {
  const char* name;
  std::function<void(LoyaltyFactorTest&)> set;
  int32_t factor;
  int32_t clear;
  int32_t delta;
  int32_t value;
  int32_t timer;
};

TEST_F(LoyaltyFactorTest, EveryFactorsRuleAsOneTable) {
  using T = LoyaltyFactorTest;
  auto kind17 = [](T& t, int16_t type, GameDate expiry) {
    ::kind17* r = t.world().GetKind17(40);
    r->officer = t.officer;
    r->lord = t.lord;
    r->type = type;
    r->dates[1] = expiry;
  };
  auto timer = [](int32_t f, int32_t months) { return [f, months](T& t) { t.officer->loyalty_timers[f] = static_cast<uint8_t>(months); }; };
  const RuleCase cases[] = {
      {"0: a retainer of the household", [](T& t) { t.lord->concubines.push_back(t.officer); }, 0, 0, 0, 20, -1},
      {"0: any other retainer", [](T&) {}, 0, 0, 0, 0, -1},
      {"1: a lasting record of type 5", [&](T& t) { kind17(t, 5, GameDate()); }, 1, 0, 0, -5, -1},
      {"1: type 8 that ends today", [&](T& t) { kind17(t, 8, GameDate(1570, 1, 1, 0)); }, 1, 0, 0, -2, -1},
      {"1: type 10", [&](T& t) { kind17(t, 10, GameDate()); }, 1, 0, 0, -6, -1},
      {"1: type 9 is ignored", [&](T& t) { kind17(t, 9, GameDate()); }, 1, 0, 0, 0, -1},
      {"1: an expired record", [&](T& t) { kind17(t, 5, GameDate(1569, 12, 30, 0)); }, 1, 0, 0, 0, -1},
      {"2: timer running", timer(2, 5), 2, 0, 0, -2, 12},
      {"2: permanent timer", timer(2, 255), 2, 0, 0, -2, 12},
      {"2: timer expired", timer(2, 0), 2, 0, 0, 0, -1},
      {"2: cleared", timer(2, 5), 2, 1, 0, 0, -1},
      {"3: kin of the lord", [](T& t) { t.officer->father = t.lord; }, 3, 0, 0, 5, -1},
      {"3: no kin", [](T&) {}, 3, 0, 0, 0, -1},
      {"4: 12 years reach the 10-year tier", [](T&) {}, 4, 0, 0, 4, -1},
      {"4: 25 years", [](T& t) { t.officer->SetServiceYear(1546); }, 4, 0, 0, 6, -1},
      {"4: service from a later year counts 1", [](T& t) { t.officer->SetServiceYear(1580); }, 4, 0, 0, 1, -1},
      {"4: kin of the lord: years not asked", [](T& t) { t.officer->father = t.lord; }, 4, 0, 0, 0, -1},
      {"5: policies outside group 4, and the outlook's effect",
       [](T& t) {
         t.Policy(3, 0, 2, 3);
         t.Policy(4, 0, 60, 2);
         t.Policy(5, 4, 2, 7);  // group 4: factor 8's
         t.officer->outlook = 2;
       }, 5, 0, 0, 5, -1},
      {"6: strangers, 12 years: the 10-year tier for 3 months", timer(6, 1), 6, 0, 0, -2, 3},
      {"6: strangers, no tier reached", [](T& t) {
         t.officer->loyalty_timers[6] = 1;
         t.officer->SetServiceYear(1569);
       }, 6, 0, 0, -1, 3},
      {"6: close to the lord", [](T& t) {
         t.officer->loyalty_timers[6] = 1;
         t.officer->compatibility = 40;
       }, 6, 0, 0, 0, -1},
      {"7: rank 3", [](T& t) {
         t.officer->merit = 3000;
         t.Param(2808, 2);
       }, 7, 0, 0, 2, -1},
      {"7: rank 6", [](T& t) {
         t.officer->merit = 6000;
         t.Param(2808, 2);
       }, 7, 0, 0, 0, -1},
      {"8: group-4 policies: effect 95, and 24 while every ability is below 60, and 2",
       [](T& t) {
         t.Policy(6, 4, 95, 1);
         t.Policy(7, 4, 24, 2);
         t.Policy(8, 4, 2, 4);
         t.Policy(9, 0, 2, 9);  // not group 4
         t.officer->outlook = 2;
       }, 8, 0, 0, 7, -1},
      {"8: outlook 3 reads 61, outlook 1 adds 59", [](T& t) {
         t.Policy(6, 4, 61, 1);
         t.Policy(7, 4, 59, 2);
         t.Policy(8, 4, 95, 4);
         t.officer->outlook = 3;
         t.SetAbilities(t.officer, 70, 10, 10, 10);
       }, 8, 0, 0, 1, -1},
      {"9: not besieged", timer(9, 3), 9, 0, 0, 0, -1},
      {"10: the delta added", [](T& t) { t.officer->loyalty_block[10] = 2; }, 10, 0, 3, 5, -1},
      {"10: no delta", [](T& t) { t.officer->loyalty_block[10] = 2; }, 10, 0, 0, 0, -1},
      {"10: cleared", [](T& t) { t.officer->loyalty_block[10] = 2; }, 10, 1, 3, 0, -1},
      {"11: timer running", timer(11, 2), 11, 0, 0, -2, 6},
      {"12: not close kin", [](T&) {}, 12, 0, 0, -3, -1},
      {"12: a son of the lord", [](T& t) { t.officer->father = t.lord; }, 12, 0, 0, 0, -1},
      {"13: timer running", timer(13, 2), 13, 0, 0, -5, 6},
      {"14: strangers", [](T&) {}, 14, 0, 0, -1, -1},
      {"14: acquainted", [](T& t) { t.officer->compatibility = 15; }, 14, 0, 0, 0, -1},
      {"14: close", [](T& t) { t.officer->compatibility = 40; }, 14, 0, 0, 1, -1},
      {"15: timer running", timer(15, 1), 15, 0, 0, 3, 3},
      {"15: timer expired", timer(15, 0), 15, 0, 0, 0, -1},
      {"16: a court title of the lord's", [](T& t) {
         ::title* r = t.world().GetKind19(12);
         r->id = 12;
         r->holder = t.officer;
         r->previous = t.lord;
         r->grade = 2;
         t.Param(2353, 6);
         t.Expr(105, "arg(0) + arg(1)");
         t.officer->flags2 |= 1u;
       }, 16, 0, 0, 7, -1},
      {"16: no title grade (18)", [](T& t) {
         ::title* r = t.world().GetKind19(12);
         r->id = 12;
         r->holder = t.officer;
         r->previous = t.lord;
         r->grade = 18;
         t.Param(105, 4);
       }, 16, 0, 0, 0, -1},
      {"17: rank bonus of a long-serving officer without a fief", [](T& t) {
         t.officer->merit = 2000;
         for (int32_t r : {1, 2}) {
           t.world().GetMibun(r)->command_range = 1;
           t.world().GetMibun(r)->flags = 3;
         }
         t.Expr(138, "arg(0) * 10 + arg(1) + 1");
       }, 17, 0, 0, 3, -1},
      {"19: 10 minus the flag word's base", [](T& t) { t.officer->flags |= uint64_t{7} << 15; }, 19, 0, 0, 3, -1},
      {"22: parameter 3237 of the officer, parameter 155 and the factor; the timer 3238", [](T& t) {
         t.officer->loyalty_timers[22] = 1;
         t.officer->loyalty_block[22] = -1;
         t.Param(155, 5);
         t.Expr(3237, "arg(1) + arg(2) * 2 + not_officer(0) * 100");
         t.Param(3238, 4);
       }, 22, 0, 0, 3, 4},
      {"22: cleared", timer(22, 1), 22, 1, 0, 0, -1},
  };
  for (const RuleCase& c : cases) {
    TearDown();
    SetUp();
    c.set(*this);
    const int32_t timerBefore = officer->loyalty_timers[c.factor];
    RefreshLoyaltyFactor(officer, c.factor, c.clear, c.delta, nullptr);
    EXPECT_EQ(officer->loyalty_block[c.factor], c.value) << c.name;
    EXPECT_EQ(officer->loyalty_timers[c.factor], c.timer < 0 ? timerBefore : c.timer) << c.name;
  }
}

TEST_F(LoyaltyFactorTest, FactorsTwentyOneAndTwentyThreeGoThroughTwenty) {
  // No holder of the loyalty traits: one refresh of 21 (or 23) writes all
  // three of 20, 21 and 23.
  for (int32_t asked : {20, 21, 23}) {
    for (int32_t f : {20, 21, 23}) officer->loyalty_block[f] = 4;
    RefreshLoyaltyFactor(officer, asked, 0, 0, nullptr);
    for (int32_t f : {20, 21, 23}) EXPECT_EQ(officer->loyalty_block[f], 0) << "asked " << asked << ", factor " << f;
  }
  // Factors 18 and 24 have no rule: asked alone they stay as they are.
  officer->loyalty_block[24] = 0;
  officer->loyalty_block[18] = 0;
  officer->loyalty_timers[18] = 7;
  RefreshLoyaltyFactor(officer, 18, 0, 0, nullptr);
  EXPECT_EQ(officer->loyalty_timers[18], 7);
  // Another number, or an invalid officer: nothing.
  officer->loyalty_block[12] = -1;
  RefreshLoyaltyFactor(officer, 25, 0, 0, nullptr);
  RefreshLoyaltyFactor(officer, -2, 0, 0, nullptr);
  RefreshLoyaltyFactor(nullptr, -1, 0, 0, nullptr);
  EXPECT_EQ(officer->loyalty_block[12], -1);
}

TEST_F(LoyaltyFactorTest, AllFactorsForARetainerAndForOthers) {
  // A retainer of 12 years, no kin of the lord, strangers: factors 4, 6
  // (timer running), 12 and 14 act; the accumulated factor 10 is dropped.
  officer->loyalty_timers[6] = 2;
  officer->loyalty_block[10] = 6;
  RefreshLoyaltyFactor(officer, -1, 0, 5, nullptr);
  int8_t expected[25] = {};
  expected[4] = 4;
  expected[6] = -2;
  expected[12] = -3;
  expected[14] = -1;
  expected[19] = 10;  // flag-word base 0
  for (int32_t f = 0; f < 25; ++f) EXPECT_EQ(officer->loyalty_block[f], expected[f]) << "factor " << f;
  EXPECT_EQ(GetLoyalty(officer), 18);  // 10 + 4 - 2 - 3 - 1 + 10
  // Not a retainer (a ronin, a clan lord, a family member): every factor
  // the refresh touches falls to 0, factor 10 included.
  for (auto make : {+[](bushou* o, daimyou*) { o->status = 3; }, +[](bushou* o, daimyou* c) { c->lord = o; },
                    +[](bushou* o, daimyou*) { o->status = 6; }}) {
    for (int32_t f = 0; f < 25; ++f) officer->SetLoyaltyEntry(f, f % 2 == 0 ? 1 : -1);
    make(officer, clan);
    RefreshLoyaltyFactor(officer, -1, 0, 5, nullptr);
    for (int32_t f = 0; f < 25; ++f) EXPECT_EQ(officer->loyalty_block[f], 0) << "factor " << f;
    officer->status = 7;
    clan->lord = lord;
  }
}

TEST_F(LoyaltyFactorTest, TheHouseholdReadsTwentyWhateverTheOtherFactorsHold) {
  lord->spouse = officer;
  for (int32_t f = 1; f < 25; ++f) officer->loyalty_block[f] = -5;
  for (int32_t asked : {-1, 12, 3, 4}) {
    officer->loyalty_block[0] = 0;
    RefreshLoyaltyFactor(officer, asked, 0, 0, nullptr);
    EXPECT_EQ(officer->loyalty_block[0], 20) << "asked " << asked;
    EXPECT_EQ(GetLoyalty(officer), 20);
  }
}

TEST_F(LoyaltyFactorTest, TheEffectCacheKeepsEachSumOnce) {
  Policy(3, 0, 2, 3);
  int16_t cache[134];
  std::fill(std::begin(cache), std::end(cache), kPolicyEffectNotCached);
  EXPECT_EQ(GetPolicyEffectByGroup(clan, 2, 0, cache), 3);
  EXPECT_EQ(cache[2], 3);
  clan->policy_state[3] = 0;  // no longer counted, but the cache answers
  EXPECT_EQ(GetPolicyEffectByGroup(clan, 2, 0, cache), 3);
  EXPECT_EQ(GetPolicyEffectByGroup(clan, 2, 0, nullptr), 0);
  EXPECT_EQ(GetPolicyEffectByGroup(nullptr, 2, 0, nullptr), 0);
  // The filtered sum of the clan.
  Policy(4, 4, 2, 5);
  vlib::ptr_list<seisaku*> only4;
  only4.push_back(world().GetSeisaku(4));
  EXPECT_EQ(clan->SumPolicyEffect(2, &only4), 5);
  EXPECT_EQ(GetPolicyEffect(clan, 2, &only4), 5);  // the filter is honoured
  EXPECT_EQ(clan->SumPolicyEffect(2), 5);
  clan->policy_state[3] = 3;  // state 3 counts for every effect but 9
  EXPECT_EQ(clan->SumPolicyEffect(2), 8);
}

TEST_F(LoyaltyFactorTest, CastleLordOfRankFilter) {
  Ranks({0, 1000, 2000, 3000, 4000, 5000, 6000, 7000});
  world().GetMibun(2)->flags = 2;
  officer->merit = 2000;
  home->lord = officer;
  EXPECT_TRUE(IsCastleLordOfRank(officer));
  world().GetMibun(2)->flags = 1;
  EXPECT_FALSE(IsCastleLordOfRank(officer));
  world().GetMibun(2)->flags = 2;
  home->lord = nullptr;
  EXPECT_FALSE(IsCastleLordOfRank(officer));
  EXPECT_FALSE(IsCastleLordOfRank(lord));
}

}  // namespace
