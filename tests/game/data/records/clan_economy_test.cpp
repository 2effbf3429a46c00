// A clan's money balance, prestige, court-title petition, the clock steps
// of stock and tallies, and the corps headquarters helpers.

#include "game/data/records/clan_economy.h"

#include <gtest/gtest.h>

#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/castle_preparation.h"
#include "game/data/records/clan_clock_steps.h"
#include "game/data/records/corps_formation.h"
#include "game/data/records/corps_headquarters.h"
#include "game/data/records/court_titles.h"
#include "game/data/records/ninmu.h"
#include "tests/support/district_world.h"

namespace {

using district_test::DistrictWorldTest;

class ClanEconomyTest : public DistrictWorldTest {
 protected:
  title* Title(int32_t i, int32_t grade, int32_t value = 0) {
    title* t = world().GetKind19(i);
    t->id = static_cast<int16_t>(i);
    t->grade = static_cast<uint8_t>(grade);
    t->value = static_cast<int16_t>(value);
    return t;
  }
};

TEST_F(ClanEconomyTest, StockSinksTowardsItsCapacityByTheDailyStep) {
  Param(163, 4000);  // the stock capacity
  Param(3074, 300);
  home_->stock = 5000;
  const int32_t expected[] = {4700, 4400, 4100, 4000, 4000};
  for (int32_t day : expected) {
    DecayCastleStock();
    EXPECT_EQ(home_->stock, day);
  }
  home_->stock = 4100;
  DecayCastleStock();
  EXPECT_EQ(home_->stock, 4000);
  // A castle whose owner is gone keeps its stock however high it stands.
  castle* lost = OwnedCastle(1, corps_);
  lost->stock = 9000;
  lost->corps.Set(nullptr);
  DecayCastleStock();
  EXPECT_EQ(lost->stock, 9000);
}

TEST_F(ClanEconomyTest, QuarterTalliesAreCappedAndReset) {
  SetQuarterTally2(corps_, 400'000);
  EXPECT_EQ(corps_->quarter_tally2, 300'000u);
  SetQuarterTally1(corps_, 5);
  SetQuarterTally3(corps_, 6);
  SetQuarterTally4(corps_, 7);
  EXPECT_EQ(corps_->food_bought, 5u);
  EXPECT_EQ(corps_->muskets_bought, 6u);
  EXPECT_EQ(corps_->food_sold, 7u);
  ResetQuarterTallies();
  EXPECT_EQ(corps_->food_bought + corps_->quarter_tally2 + corps_->muskets_bought + corps_->food_sold, 0u);
}

TEST_F(ClanEconomyTest, BalanceIsParameter49OverItsFiveArguments) {
  // Each argument in its own decimal place.
  Expr(49, "arg(0) * 10000 + arg(1) * 1000 + arg(2) * 100 + arg(3) * 10 + arg(4)");
  Expr(156, "arg(0) / 2");
  Expr(167, "4");  // every castle's money income
  clan_->value16 = 3;  // the petition money counts for the lord's corps
  gundan* second = Corps(clan_, Retainer(20, corps_));
  OwnedCastle(1, second);
  int32_t own = -1;
  int32_t shares = -1;
  int32_t upkeep = -1;
  // The lord's corps: own 4, no upkeep without the rules, shares 4 / 2,
  // envoy term 3, no paid share.
  EXPECT_EQ(CalcMoneyBalance(corps_, nullptr, 1, &own, &shares, nullptr, nullptr, &upkeep), 40000 + 200 + 30);
  EXPECT_EQ(own, 4);
  EXPECT_EQ(shares, 2);
  EXPECT_EQ(upkeep, 0);
  // Another corps pays its share and receives none.
  EXPECT_EQ(CalcMoneyBalance(second, nullptr, 1, nullptr, &shares, nullptr, nullptr, nullptr), 40000 + 2);
  EXPECT_EQ(shares, 0);
  EXPECT_EQ(CalcMoneyBalance(nullptr, nullptr, 1, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(GetIncomeForecast(corps_, 3, nullptr, 1, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  RefreshIncomeFigures(corps_);
  EXPECT_EQ(corps_->money_forecast, 40230);
  EXPECT_EQ(corps_->horse_forecast, 0);
}

TEST_F(ClanEconomyTest, PrestigeIsFourCappedComponents) {
  Param(147, 20'000);  // territory base alone above the cap
  home_->prestige_home = 9'000;
  clan_->home_bonus = 2'000;
  home_->prestige_court = 30'000;
  home_->prestige_office = 10'000;
  clan_->office_bonus = 1;
  RecalcPrestige(clan_, 0, 1, nullptr, 1);
  EXPECT_EQ(clan_->prestige_territory, 10'000);
  EXPECT_EQ(clan_->prestige_home, 10'000);
  EXPECT_EQ(clan_->prestige_court, 10'000);
  EXPECT_EQ(clan_->prestige_office, 10'000);
  EXPECT_EQ(clan_->prestige, 40'000);
  // Mode 3 recomputes nothing.
  home_->prestige_home = 0;
  RecalcPrestige(clan_, 3, 1, nullptr, 1);
  EXPECT_EQ(clan_->prestige, 40'000);
  // Mode 2 leaves the territory as it is; the lord's title adds its value.
  home_->prestige_court = 0;
  home_->prestige_office = 0;
  clan_->office_bonus = 0;
  clan_->home_bonus = 0;
  Title(5, 3, 700)->holder = clan_->lord;
  RecalcPrestige(clan_, 2, 1, nullptr, 1);
  EXPECT_EQ(clan_->prestige_court, 700);
  EXPECT_EQ(clan_->prestige, 10'700);
}

TEST_F(ClanEconomyTest, PetitionProgressesCompletesAndWaits) {
  Param(628, 50);
  Param(629, 30);  // the agent's rate
  bushou* agent = Retainer(21, corps_);
  clan_->SetWatchedObject(agent);
  clan_->planning_date = GameDate(1570, 1, 1, 0);
  agent->flags |= 1ull << 28;
  Title(7, 5);
  Title(8, 9);
  RunMonthlyCourtPetition();
  EXPECT_EQ(clan_->b1, 30);
  EXPECT_EQ(CalcPetitionMonthsLeft(clan_, agent), 1);
  RunMonthlyCourtPetition();
  // Progress 60 reaches the target: the lowest free title above none (the
  // largest grade) goes to the lord.
  EXPECT_EQ(world().GetKind19(8)->holder, clan_->lord);
  EXPECT_EQ(world().GetKind19(7)->holder, nullptr);
  EXPECT_EQ(clan_->b1, 0);
  EXPECT_EQ(GetPetitionAgent(clan_), nullptr);
  EXPECT_EQ(agent->flags & (1ull << 28), 0u);
  EXPECT_NE(clan_->clan_flags & kPetitionUnlocked, 0);
  // No title above grade 5 is free: the clan waits, keeping its progress.
  clan_->SetWatchedObject(agent);
  clan_->planning_date = GameDate(1570, 1, 1, 0);
  world().GetKind19(7)->holder = Officer(22);
  clan_->b1 = 60;
  RunMonthlyCourtPetition();
  EXPECT_NE(clan_->clan_flags & kPetitionWaiting, 0);
  EXPECT_EQ(clan_->b1, 60);
  EXPECT_EQ(GetPetitionAgent(clan_), nullptr);
  // The daily retry completes once a title is free.
  world().GetKind19(7)->holder = nullptr;
  RunDailyPetitionWait();
  EXPECT_EQ(world().GetKind19(7)->holder, clan_->lord);
  EXPECT_EQ(clan_->clan_flags & kPetitionWaiting, 0);
}

TEST_F(ClanEconomyTest, PetitionRateBelowZeroLeavesTheProgress) {
  Param(628, 50);
  Param(629, -40);
  bushou* agent = Retainer(21, corps_);
  clan_->SetWatchedObject(agent);
  clan_->planning_date = GameDate(1570, 1, 1, 0);
  clan_->b1 = 10;
  RunMonthlyCourtPetition();
  EXPECT_EQ(clan_->b1, 10);
}

TEST_F(ClanEconomyTest, TitleTransferGivesStripsAndTakesBack) {
  bushou* officer = Retainer(23, corps_);
  title* low = Title(10, 12);
  title* high = Title(11, 4);
  title* top = Title(2, 1);
  TransferCourtTitle(low, nullptr, officer, 0, 0);
  EXPECT_EQ(low->holder, officer);
  // A non-lord gives up his first title for the new one.
  TransferCourtTitle(high, nullptr, officer, 0, 0);
  EXPECT_EQ(low->holder, nullptr);
  EXPECT_EQ(high->holder, officer);
  EXPECT_EQ(GetCourtTitleIndex(officer, 1), 11);
  // Mode 1 keeps the best unless its index is 2 or less.
  low->holder = officer;
  TransferCourtTitle(nullptr, nullptr, officer, 1, 0);
  EXPECT_EQ(high->holder, officer);
  EXPECT_EQ(low->holder, nullptr);
  top->holder = officer;
  TransferCourtTitle(nullptr, nullptr, officer, 1, 0);
  EXPECT_EQ(top->holder, nullptr);
  EXPECT_EQ(high->holder, nullptr);
  EXPECT_EQ(GetCourtTitleIndex(officer, 1), -1);
  // Take back.
  high->holder = officer;
  TransferCourtTitle(high, nullptr, nullptr, 0, 0);
  EXPECT_EQ(high->holder, nullptr);
  // Grade 18 and above have no value.
  EXPECT_EQ(GetCourtTitleValue(Title(12, 18), officer), 0);
}

TEST_F(ClanEconomyTest, WorkOutcomeByReason) {
  ninmu* duty = AllocateNinmu(1);
  ASSERT_NE(duty, nullptr);
  auto* work = static_cast<ninmu_construction*>(duty);
  work->castle_index = home_->GetIndex();
  duty->SetCastle(home_);
  home_->AddDuty(duty);
  int32_t out = 0;
  // No officer of the corps directs it (mode 2 needs none): goes on.
  EXPECT_FALSE(CheckWorkOutcome(duty, &out, 0, 0));
  struct Case {
    int32_t done, stop, expected;
  };
  for (const Case& c : {Case{1, 0, 1}, Case{0, 1, 4}, Case{1, 1, 1}}) {
    out = 0;
    EXPECT_TRUE(CheckWorkOutcome(duty, &out, c.done, c.stop));
    EXPECT_EQ(out, c.expected);
  }
  EXPECT_FALSE(CheckWorkOutcome(nullptr, &out, 1, 1));
  work->remaining = 5;
  ReduceRemaining(duty, 9);
  EXPECT_EQ(work->remaining, 0);
}

TEST_F(ClanEconomyTest, HeadquartersOfOneCastleCorpsLedByARetainerStay) {
  gundan* second = nullptr;
  bushou* leader = Retainer(24, corps_);
  second = Corps(clan_, leader);
  castle* seat = OwnedCastle(1, second);
  Serve(leader, seat);
  seat->lord = leader;
  castle* other = OwnedCastle(2, corps_);
  MoveHeadquarters(seat, other, 1);
  EXPECT_NE(clan_->home_castle, other);
  EXPECT_EQ(seat->lord, leader);
}

TEST_F(ClanEconomyTest, PreparationEndsAndTheTargetGoes) {
  castle* target = OwnedCastle(3, Corps(LedClan(30), Officer(31)));
  corps_->target_flag = 1;
  corps_->extra_castles.push_back(target);
  home_->flags |= (1u << 5) | (1u << 6);
  // Another preparation flag stays: only bit 5 goes.
  EndPreparation(home_, 0, 1, 1);
  EXPECT_EQ(home_->flags & (1u << 5), 0u);
  EXPECT_NE(home_->flags & (1u << 6), 0u);
  EXPECT_EQ(GetCorpsTarget(corps_), target);
  ReleaseCorpsTarget(target, nullptr, 1, 0, 1);
  EXPECT_EQ(GetCorpsTarget(corps_), nullptr);
}

TEST_F(ClanEconomyTest, MonthlyStockFollowsLabourLessTheStandingCharges) {
  Param(139, 900);  // the labour
  Param(747, 50);   // each special castle
  home_->castle_class = 2;
  corps_->stock = 10;
  RunMonthlyCorpsStock();
  EXPECT_EQ(corps_->stock_cap, 900);
  EXPECT_EQ(corps_->stock, 850);
  // A positive policy effect 121 spares the special castles.
  clan_->policy_effect[121] = 1;
  RunMonthlyCorpsStock();
  EXPECT_EQ(corps_->stock, 900);
  clan_->policy_effect[121] = 0;
  // Charges above the labour leave nothing; labour above 1,000 is capped.
  Param(747, 5000);
  RunMonthlyCorpsStock();
  EXPECT_EQ(corps_->stock, 0);
  Param(139, 4000);
  Param(747, 0);
  RunMonthlyCorpsStock();
  EXPECT_EQ(corps_->stock_cap, 1000);
  EXPECT_EQ(corps_->stock, 1000);
  // A corps without a valid leader keeps what it has.
  corps_->stock = 7;
  corps_->leader = nullptr;
  RunMonthlyCorpsStock();
  EXPECT_EQ(corps_->stock, 7);
}

TEST_F(ClanEconomyTest, NoTitleOffersInTheFirstTwelveMonths) {
  Param(648, 1);
  Param(646, 100);  // the price
  Param(650, 0);
  Param(645, 100);  // one donation completes
  Title(9, 10);
  corps_->money = 1000;
  play().player = LedClan(50)->lord;  // the player leads another clan
  play().months_elapsed = 11;
  OfferCourtTitles();
  EXPECT_EQ(corps_->money, 1000);
  EXPECT_EQ(world().GetKind19(9)->holder, nullptr);
  play().months_elapsed = 12;
  OfferCourtTitles();
  EXPECT_EQ(corps_->money, 900);
  EXPECT_EQ(world().GetKind19(9)->holder, clan_->lord);
  // A lord who holds a title is offered none.
  Title(10, 9);
  OfferCourtTitles();
  EXPECT_EQ(corps_->money, 900);
}

TEST_F(ClanEconomyTest, DonationsCompleteAtAFavourOf100) {
  Param(645, 10);
  title* t = Title(9, 10);
  corps_->money = 1000;
  clan_->court_favour = 89;
  DonateForCourtTitle(clan_, t, 5, 0);
  EXPECT_EQ(clan_->court_favour, 99);
  EXPECT_EQ(t->holder, nullptr);
  EXPECT_EQ(corps_->money, 995);
  DonateForCourtTitle(clan_, t, 5, 1);
  EXPECT_EQ(t->holder, clan_->lord);
  EXPECT_EQ(clan_->court_favour, 0);
}

TEST_F(ClanEconomyTest, GrantableTitlesAreAllButTheBestOfEachGrade) {
  Title(3, 5)->holder = clan_->lord;
  Title(4, 9)->holder = clan_->lord;
  Title(6, 2)->holder = clan_->lord;
  Title(7, 2)->holder = clan_->lord;  // the same grade as the best: never listed
  vlib::ptr_list<title*> out;
  EXPECT_EQ(GetGrantableCourtTitles(clan_, out, nullptr), 2);
  EXPECT_EQ(GetGrantableCourtTitles(nullptr, out, nullptr), -1);
  bushou* retainer = Retainer(40, corps_);
  Title(8, 7)->holder = retainer;
  EXPECT_EQ(GetGrantableCourtTitles(clan_, out, retainer), 1);  // grade 5 only
  vlib::ptr_list<bushou*> candidates;
  GetCourtTitleCandidates(clan_, candidates, world().GetKind19(4));
  EXPECT_TRUE(candidates.empty()) << "grade 9 is no better than his grade 7";
  GetCourtTitleCandidates(clan_, candidates, nullptr);
  EXPECT_EQ(candidates.size(), 1u);
}

TEST_F(ClanEconomyTest, RecordSequenceIsTheSameFromOneSeed) {
  for (int32_t i = 0; i < 12; ++i) {
    kind29* record = world().GetKind29(i * 3);
    record->id = static_cast<int16_t>(i);
    record->count = i == 5 ? 0 : 1;  // a record without a count is left out
  }
  play().randomBase = 77;
  auto sequence = [&]() {
    RefillRecordSequence(corps_, 1);
    std::vector<const void*> out;
    for (auto* n = corps_->record_sequence.begin(); n != nullptr; n = n->next) {
      out.push_back(vlib::ptr_list<const void*>::value(n));
    }
    return out;
  };
  const std::vector<const void*> first = sequence();
  EXPECT_EQ(first.size(), 11u);
  EXPECT_EQ(sequence(), first);
  play().randomBase = 78;
  EXPECT_NE(sequence(), first) << "another seed shuffles otherwise";
  // Going on after the last record used.
  play().randomBase = 77;
  RefillRecordSequence(corps_, 1);
  corps_->last_record = IndexOf(static_cast<const kind29*>(first[3]));
  RefillRecordSequence(corps_, 0);
  EXPECT_EQ(corps_->record_sequence.size(), 7u);
  corps_->last_record = 199;
  RefillRecordSequence(corps_, 0);
  EXPECT_TRUE(corps_->record_sequence.empty());
}

TEST_F(ClanEconomyTest, RelocatingTheSeatMovesTheLordAndPays) {
  castle* seat = OwnedCastle(1, corps_);
  Serve(clan_->lord, home_);
  home_->lord = clan_->lord;
  District(0, home_);
  District(1, seat);
  home_->province_index = 0;
  seat->province_index = 1;
  Param(643, 40);
  corps_->money = 100;
  EXPECT_EQ(RelocateHomeCastle(clan_, seat), 1);
  EXPECT_EQ(clan_->home_castle, seat);
  EXPECT_EQ(home_->lord, nullptr);
  EXPECT_EQ(corps_->money, 60);
  corps_->leader = nullptr;
  corps_->clan = nullptr;  // no valid first corps: nothing happens
  EXPECT_EQ(RelocateHomeCastle(clan_, home_), 0);
}

TEST_F(ClanEconomyTest, ACorpsFormedFromAPlanTakesItsLeadersCastle) {
  bushou* leader = Retainer(60, corps_);
  castle* seat = OwnedCastle(2, corps_);
  Serve(leader, seat);
  CorpsFormationPlan plan;
  plan.leader = clan_->lord;
  EXPECT_EQ(CreateCorps(plan), nullptr) << "the clan's lord forms no corps";
  plan.leader = leader;
  plan.castles = {seat};
  gundan* formed = CreateCorps(plan);
  ASSERT_NE(formed, nullptr);
  EXPECT_EQ(plan.result, formed);
  EXPECT_EQ(formed->leader, leader);
  EXPECT_EQ(seat->corps.Get(), formed);
}

}  // namespace
