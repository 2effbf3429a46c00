// Grades of a value, a clan's march speed base, duty aptitudes, developed
// villages kept, trade figures and checks, the daily chance, a clan's
// payments and the trait cooldowns.

#include "game/rules/value_formulas.h"

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "tests/support/officer_world.h"

namespace {

class ValueFormulasTest : public OfficerWorldTest {};

TEST_F(ValueFormulasTest, GradesFollowTheThreeThresholds) {
  Param(907, 100);
  Param(908, 200);
  Param(909, 300);
  daimyou* clan = LedClan(10);
  struct Case {
    int32_t value, grade;
  } cases[] = {{99, 0}, {100, 1}, {199, 1}, {200, 2}, {299, 2}, {300, 3}};
  for (const Case& c : cases) EXPECT_EQ(GradeValue(clan, clan, c.value), c.grade) << c.value;
  EXPECT_EQ(GradeValue(nullptr, clan, 500), -1);
  EXPECT_EQ(GradeValue(clan, nullptr, 500), -1);
}

TEST_F(ValueFormulasTest, MarchSpeedBasePassesPolicyEffect20) {
  Expr(14, "arg(0) * 100 + arg(1) + 7");
  gundan* corps = nullptr;
  daimyou* clan = LedClan(10, &corps);
  clan->policy_effect[20] = 5;
  EXPECT_EQ(GetMarchSpeedBase(clan), 0 * 100 + 5 + 7);
  EXPECT_EQ(GetMarchSpeedBase(static_cast<const daimyou*>(nullptr)), 7);
  EXPECT_EQ(GetMarchSpeedBase(Unit(corps)), 12);
  EXPECT_EQ(GetMarchSpeedBase(static_cast<const unit*>(nullptr)), 0);
}

TEST_F(ValueFormulasTest, DutyAptitudeArguments) {
  // Parameter 117 shows its four arguments in its digits.
  Expr(117, "arg(0) * 1000000 + arg(1) * 10000 + arg(2) * 100 + arg(3)");
  Expr(137, "arg(1) + 1");  // the officer's picked ability, plus one
  for (int32_t type : {0, 3, 8}) {
    district_action* record = world().GetDistrictAction(type);
    record->scope = 0;
    record->growth_ability = 1;  // valor
    record->growth_amount = static_cast<uint16_t>(20 + type);
  }
  gundan* corps = nullptr;
  daimyou* clan = LedClan(10, &corps);
  bushou* officer = Retainer(11, corps);
  SetAbilities(officer, 30, 60, 40, 50);
  clan->policy_effect[75] = 4;
  EXPECT_EQ(GetDutyAptitude(officer, 8), 61 * 1000000 + 28 * 10000);
  EXPECT_EQ(GetDutyAptitude(officer, 3), 61 * 1000000 + 23 * 10000 + 4);  // the clan's effect 75
  EXPECT_EQ(GetDutyAptitude(officer, 0), 61 * 1000000 + 20 * 10000);
  world().GetDistrictAction(8)->growth_ability = 4;  // his best
  EXPECT_EQ(GetDutyAptitude(officer, 8), 61 * 1000000 + 28 * 10000);
  EXPECT_EQ(GetDutyAptitude(nullptr, 8), 0);

  // A district's holder, while its ruling castle's clan is valid.
  castle* seat = OwnedCastle(2, corps);
  province* district = District(40, seat);
  district->holder = officer;
  EXPECT_EQ(GetHolderDutyAptitude(district, 3), 61 * 1000000 + 23 * 10000 + 4);
  district->controlling_castle = nullptr;  // nobody acts: parameter 137 of no officer
  EXPECT_EQ(GetHolderDutyAptitude(district, 3), 1 * 1000000 + 23 * 10000);
}

TEST_F(ValueFormulasTest, DevelopmentKeepCountsDevelopedSlotsOfTheKind) {
  Expr(171, "arg(0) * 10000 + arg(1) * 100 + arg(2)");
  province* district = District(40, nullptr);
  settlement* rural = world().GetSettlement(0);
  settlement* market = world().GetSettlement(1);
  rural->type = 0;
  market->type = 1;
  // Slots 0-2 rural (0 and 1 developed), slot 3 a developed market.
  const int32_t levels[4] = {10, 10, 9, 10};
  for (int32_t slot = 0; slot < 4; ++slot) {
    district->SetSlotType(slot, slot < 3 ? 0 : 1);
    district->slot_levels[0] |= static_cast<uint32_t>(levels[slot]) << (4 * slot);
  }
  EXPECT_EQ(GetDevelopmentKeep(district, 0, 3, 4), 30402);
  EXPECT_EQ(GetDevelopmentKeep(district, 1, 3, 4), 30401);
  EXPECT_EQ(GetDevelopmentKeep(nullptr, 1, 3, 4), 30400);
}

class TradeTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    clan_ = LedClan(10, &corps_);
    seat_ = OwnedCastle(2, corps_);
    Serve(clan_->lord, seat_);
    clan_->home_castle = seat_;
    Expr(523, "arg(0) + arg(1) + arg(2) + arg(3) + arg(4)");
    Expr(524, "arg(0) + arg(1) + arg(2)");
    Expr(525, "arg(0) + arg(1) + arg(2)");
    Expr(526, "arg(0) + arg(1) + arg(2) + arg(3) + arg(4)");
    play().value_b = 72;  // the trade counter: 20 from it
    play().current_date = GameDate(1570, 8, 10, 0);  // summer: -10
    clan_->policy_effect[4] = 3;
  }
  gundan* corps_ = nullptr;
  daimyou* clan_ = nullptr;
  castle* seat_ = nullptr;
};

TEST_F(TradeTest, FiguresFollowCounterEventSeasonAndPolicy) {
  int32_t out[4] = {};
  play().value_c = 1;  // a boom, half a year ago
  play().date_c = GameDate(1570, 2, 10, 0);
  GetTradeFigures(corps_, out);
  EXPECT_EQ(out[0], 50 + 20 + 20 - 10 + 3);
  EXPECT_EQ(out[1], 50 + 20 + 3);
  EXPECT_EQ(out[2], 50 + 20 + 3);
  EXPECT_EQ(out[3], 50 + 20 + 20 - 10);
  play().value_c = 0;  // a slump
  GetTradeFigures(corps_, out);
  EXPECT_EQ(out[0], 50 + 20 - 20 - 10 + 3);
  play().date_c = GameDate(1569, 8, 9, 0);  // more than a year ago
  GetTradeFigures(corps_, out);
  EXPECT_EQ(out[0], 50 + 20 - 10 + 3);
  GetTradeFigures(nullptr, out);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[3], 1);
}

TEST_F(TradeTest, CheckGivesTheAmountAndWhyNot) {
  Expr(529, "arg(1) * 100 + arg(2) + arg(4)");
  clan_->prestige = 300;  // grade 2
  clan_->policy_effect[3] = 5;
  clan_->policy_effect[5] = 2;
  corps_->muskets_bought = 10;
  int32_t reason = 99;
  EXPECT_EQ(CheckTrade(corps_, 1, &reason, 0, 1), 207);
  EXPECT_EQ(reason, -1);
  EXPECT_EQ(CheckTrade(corps_, 1, &reason, 1, 1), 217);  // with what was bought already
  // Passed through parameter 532: the room, what is held, the money, the
  // figure and the amount.
  Expr(532, "arg(0) - arg(1) - arg(2) + arg(3) + arg(4)");
  corps_->muskets = 100;
  corps_->money = 40;
  EXPECT_EQ(CheckTrade(corps_, 1, &reason, 0, 0), gundan::kMusketCap - 100 - 40 + 73 + 207);
  // Buying food: nothing to buy with parameter 527 unset, and the reasons.
  struct Case {
    const char* f;
    int32_t money;
    const char* room;  // the seat's stock capacity (parameter 163)
    int32_t reason;
  } cases[] = {{"0", 1000, "1000", 2}, {"50", 10, "1000", 1}, {"50", 1000, "1000", 3}, {"50", 1000, "9", 0}};
  Expr(532, "0");
  for (const Case& c : cases) {
    Expr(527, c.f);
    Expr(163, c.room);
    corps_->money = c.money;
    EXPECT_EQ(CheckTrade(corps_, 0, &reason, 0, 0), 0);
    EXPECT_EQ(reason, c.reason) << c.f << " " << c.money;
  }
  // The clan's date for buying food lies ahead: blocked whatever the amount.
  Expr(532, "100");
  clan_->date4 = GameDate(1570, 8, 10, 0);
  play().hour_counter = 0;
  EXPECT_EQ(CheckTrade(corps_, 0, &reason, 0, 0), 100);
  EXPECT_EQ(reason, -1);  // the same hour is not ahead
  clan_->date4 = GameDate(1570, 8, 11, 0);
  EXPECT_EQ(CheckTrade(corps_, 0, &reason, 0, 0), 100);
  EXPECT_EQ(reason, 6);
  EXPECT_EQ(CheckTrade(corps_, 3, &reason, 0, 0), 0);
  EXPECT_EQ(CheckTrade(nullptr, 0, &reason, 0, 0), 0);
}

TEST_F(ValueFormulasTest, DailyChanceHoldsAllDay) {
  Expr(810, "arg(1)");
  bushou* officer = Officer(100);
  EXPECT_FALSE(PassesDailyChance(officer, 0));
  EXPECT_TRUE(PassesDailyChance(officer, 100));
  const bool morning = PassesDailyChance(officer, 50);
  for (int32_t hour = 1; hour < 24; ++hour) {
    play().hour_counter = static_cast<uint8_t>(hour);
    EXPECT_EQ(PassesDailyChance(officer, 50), morning);
  }
  EXPECT_FALSE(PassesDailyChance(nullptr, 100));
}

TEST_F(ValueFormulasTest, ClanPaysWhileItsMainCorpsIsNotInDebt) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(10, &corps);
  corps->money = 0;
  EXPECT_TRUE(CanPay(clan, 1));
  corps->money = -1;
  EXPECT_FALSE(CanPay(clan, 0));
  EXPECT_FALSE(CanPay(nullptr, 1));
}

TEST_F(ValueFormulasTest, TraitsCoolDownForThirtyDays) {
  gundan* corps = nullptr;
  LedClan(10, &corps);
  unit* army = Unit(corps);
  ObjectRef ref;
  ref.SetUnit(army);
  army->dated_slots[4].key = 7;
  struct Case {
    GameDate used;
    bool can;
  } cases[] = {
      {GameDate(1569, 12, 1, 0), false},  // 30 days back
      {GameDate(1569, 11, 30, 0), true},  // 31 days back
      {GameDate(), true},                 // never
  };
  for (const Case& c : cases) {
    army->dated_slots[4].date = c.used;
    EXPECT_EQ(CanUseTrait(ref, 7), c.can);
  }
  army->dated_slots[4].date = GameDate(1569, 12, 20, 0);
  EXPECT_TRUE(CanUseTrait(ref, 8));
  EXPECT_TRUE(CanUseTrait(ref, 255));
  ObjectRef castleRef;
  castleRef.SetCastle(OwnedCastle(2, corps));
  EXPECT_TRUE(CanUseTrait(castleRef, 7));  // no use remembered
  EXPECT_TRUE(CanUseTrait(ObjectRef(), 7));
  army->state_flags = 0;
  world().ReleaseUnit(army);
  EXPECT_FALSE(CanUseTrait(ref, 7));
}

}  // namespace
