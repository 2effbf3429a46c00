// Village levels, commerce, the soldier arithmetic, revolts, the
// recoveries of ratings and soldiers, and the officer and old-province
// queries of the district rules.

#include "game/data/records/district_economy.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/world_links.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province_values.h"
#include "game/data/records/record_helpers.h"
#include "game/data/records/unit.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/rules_fields.h"
#include "tests/support/district_world.h"

namespace {

using district_test::DistrictWorldTest;

class DistrictEconomyTest : public DistrictWorldTest {};

TEST_F(DistrictEconomyTest, TheLevelComesFromParameter660AndOutOfRangeMeansDeveloped) {
  province* d = Ruled(0, home_);
  Slot(d, 0, 0, 4);
  const struct {
    int32_t answer;
    int32_t level;
  } cases[] = {{7, 7}, {-3, 10}, {12, 10}, {0, 0}, {10, 10}};
  for (const auto& c : cases) {
    Param(660, c.answer);
    d->AddSlotLevel(0, 1, 1);
    EXPECT_EQ(d->GetSlotLevel(0), c.level) << c.answer;
  }
  // The formula sees the old level and the amount.
  Expr(660, "arg(0) * 100 + arg(1)");
  Slot(d, 1, 0, 0);
  Expr(660, "arg(0) + arg(1) == 3 ? 3 : 99");
  d->AddSlotLevel(1, 3, 1);
  EXPECT_EQ(d->GetSlotLevel(1), 3);
  // Type 2 reads 10 whatever its nibble holds, and keeps the nibble.
  world().GetSettlement(2)->type = 2;
  Slot(d, 2, 2, 3);
  Param(660, 5);
  d->AddSlotLevel(2, 1, 1);
  EXPECT_EQ(d->GetSlotLevel(2), 10);
  EXPECT_EQ((d->slot_levels[0] >> 8) & 0xFu, 3u);
  // Empty slots and slot 20 stay as they are.
  d->AddSlotLevel(19, 5, 1);
  d->AddSlotLevel(20, 5, 1);
  EXPECT_EQ(d->GetSlotLevel(19), 0);
  EXPECT_EQ(d->GetSlotStatus(20), 4);
}

TEST_F(DistrictEconomyTest, AVillageDevelopedInThePlayersDistrictIsReported) {
  PlayerLeads();
  province* d = Ruled(0, home_);
  d->castle_here = home_;
  home_->province_index = 0;
  Slot(d, 5, 1, 9);
  world().GetSettlement(1)->two_bytes[0] = 1;
  world().GetSettlement(1)->two_values[0] = 40;
  world().GetSettlement(1)->two_bytes[1] = 14;  // above 13: numbers 2 and 3 are -1
  d->cached_values[2] = 77;
  d->AddSlotLevel(5, 1, 0);
  EXPECT_EQ(d->GetSlotLevel(5), 10);
  EXPECT_EQ(d->cached_values[2], -1);
  EXPECT_TRUE(Logged(u"developed"));  // kind 250
  EXPECT_TRUE(rec_.Shown(125));
  EXPECT_TRUE(rec_.Heard(175));
  // Quiet, or from 10 to 10: nothing more.
  const size_t logs = LogTexts().size();
  d->AddSlotLevel(5, 1, 0);
  Slot(d, 6, 1, 9);
  d->AddSlotLevel(6, 1, 1);
  EXPECT_EQ(LogTexts().size(), logs);
  // A level of 12 from loaded data coming down to 10 counts as developed.
  Slot(d, 7, 1, 12);
  d->AddSlotLevel(7, -2, 0);
  EXPECT_EQ(LogTexts().size(), logs + 1);
}

TEST_F(DistrictEconomyTest, LosingTheSelectedVillageStopsTheWorkOrClearsTheType8Tasks) {
  PlayerLeads();
  province* d = Ruled(0, home_);
  Slot(d, 10, 3, 10);
  Slot(d, 11, 3, 10);
  d->selected_slot = 10;
  d->development_countdown = 4;
  d->ordered_settlement = 5;
  d->AddSlotLevel(10, -4, 0);
  EXPECT_EQ(d->GetSlotLevel(10), 6);
  EXPECT_EQ(d->selected_slot, -1);
  EXPECT_EQ(d->development_countdown, 0);
  EXPECT_EQ(d->ordered_settlement, 255);
  EXPECT_TRUE(Logged(u"lost"));  // kind 259
  // Without an ordered settlement the type-8 tasks go and the selection stays.
  d->selected_slot = 11;
  d->task_types[1] = 8;
  d->task_targets[1] = 11;
  d->task_types[2] = 0;
  d->AddSlotLevel(11, -1, 0);
  EXPECT_EQ(d->selected_slot, 11);
  EXPECT_EQ(d->task_types[1], -1);
  EXPECT_EQ(d->task_settlement, 255);
  EXPECT_EQ(d->task_types[2], 0);
}

TEST_F(DistrictEconomyTest, CompletingTheSelectedSlot) {
  PlayerLeads();
  province* d = Ruled(0, home_);
  Slot(d, 12, 2, 0);
  d->selected_slot = 12;
  d->ordered_settlement = 7;
  world().GetSettlement(7)->type = 1;
  d->development_countdown = 1;
  CompleteSelectedSlot(d);  // countdown not yet 0
  EXPECT_EQ(d->GetSlotSettlementIndex(12), 2);
  d->development_countdown = 0;
  CompleteSelectedSlot(d);
  EXPECT_EQ(d->GetSlotSettlementIndex(12), 7);
  EXPECT_TRUE(Logged(u"complete"));  // kind 258
  // Without an ordered settlement the slot's level rises.
  Slot(d, 3, 0, 2);
  d->selected_slot = 3;
  d->ordered_settlement = 255;
  CompleteSelectedSlot(d);
  EXPECT_EQ(d->GetSlotLevel(3), 10);
}

TEST_F(DistrictEconomyTest, SlotScans) {
  province* d = Ruled(0, home_);
  world().GetSettlement(4)->type = 1;
  world().GetSettlement(5)->type = 5;
  world().GetSettlement(6)->type = 3;
  world().GetSettlement(8)->type = 2;
  Slot(d, 1, 0, 3);
  Slot(d, 3, 0, 10);
  Slot(d, 10, 4, 10);
  Slot(d, 11, 5, 2);
  Slot(d, 13, 8, 0);
  Slot(d, 14, 6, 0);
  d->task_types[0] = 0;
  d->task_targets[0] = 1;
  EXPECT_EQ(FindOpenRuralSlot(d, 0), 1);
  EXPECT_EQ(FindOpenRuralSlot(d, 1), 1);  // only the avoided one is open
  Slot(d, 4, 0, 0);
  EXPECT_EQ(FindOpenRuralSlot(d, 1), 4);
  int32_t slot = 0;
  int32_t developed = 0;
  EXPECT_TRUE(FindSpecialVillageSlot(d, &slot, &developed, 100));
  EXPECT_EQ(slot, 10);
  EXPECT_EQ(developed, 1);
  EXPECT_TRUE(FindSpecialVillageSlot(d, &slot, &developed, 5));
  EXPECT_EQ(slot, 11);
  EXPECT_EQ(developed, 0);
  EXPECT_FALSE(FindSpecialVillageSlot(d, &slot, &developed, 9));
  EXPECT_EQ(slot, -1);
  std::vector<int32_t> slots;
  EXPECT_FALSE(CollectOpenSpecialVillageSlots(d, slots, 100));  // slot 11 is of type 5, slot 10 developed
  Slot(d, 10, 4, 6);
  EXPECT_TRUE(CollectOpenSpecialVillageSlots(d, slots, 4));
  EXPECT_EQ(slots, std::vector<int32_t>{10});
  slots.clear();
  std::vector<int32_t> flags;
  EXPECT_TRUE(CollectFreeVillageSlots(d, slots, flags));
  EXPECT_EQ(slots, (std::vector<int32_t>{13, 14}));
  EXPECT_EQ(flags, (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(CountType3Slots(d), 1);
  EXPECT_TRUE(HasSettlement(d, 6));
  EXPECT_FALSE(HasSettlement(d, 100));
  EXPECT_TRUE(HasSettlement5or6(d));
  EXPECT_EQ(GetSlotProgress(d, 1), 1);
  EXPECT_EQ(GetSlotProgress(d, 3), 2);
  EXPECT_EQ(GetSlotProgress(d, 14), 0);
}

TEST_F(DistrictEconomyTest, FullDevelopmentAndVillageOrders) {
  province* d = Ruled(0, home_);
  EXPECT_TRUE(IsFullyDeveloped(d));  // no slot of status 0-2
  world().GetSettlement(6)->type = 3;
  Slot(d, 14, 6, 0);
  EXPECT_TRUE(IsFullyDeveloped(d));  // type 3 does not count
  Slot(d, 0, 0, 9);
  EXPECT_FALSE(IsFullyDeveloped(d));
  EXPECT_TRUE(CanCorpsDevelopVillages(corps_, d, 0));
  EXPECT_TRUE(CanCorpsDevelopVillages(corps_, d, 1));  // the type-3 slot at 10
  d->selected_slot = 0;
  EXPECT_FALSE(CanCorpsDevelopVillages(corps_, d));  // work under way
  d->selected_slot = -1;
  Slot(d, 0, 0, 10);
  EXPECT_TRUE(IsFullyDeveloped(d));
  EXPECT_FALSE(CanCorpsDevelopVillages(corps_, d, 0));
}

TEST_F(DistrictEconomyTest, CommerceIsCappedAndCachedPerMode) {
  province* d = Ruled(0, home_);
  Param(153, 123456);
  EXPECT_EQ(CalcCommerce(d, 0), 99999);
  Param(153, -5);
  EXPECT_EQ(CalcCommerce(d, 0), -5);
  // The markets' effects through parameter 144, then 153.
  world().GetSettlement(1)->two_bytes[0] = 1;
  world().GetSettlement(1)->two_values[0] = 40;
  Slot(d, 5, 1, 10);
  Slot(d, 6, 1, 3);
  Expr(144, "arg(0) * 2");
  Expr(153, "arg(1)");
  EXPECT_EQ(SumSlotEffects(d, 1, 0), 80);
  EXPECT_EQ(SumSlotEffects(d, 1, 1), 160);  // every slot counts
  // Without the cache every call evaluates both parameters again.
  EXPECT_EQ(CalcCommerce(d, 0), 80);
  Expr(144, "arg(0) * 3");
  EXPECT_EQ(CalcCommerce(d, 0), 120);
  EXPECT_EQ(d->cached_values[2], -1);
  // With it neither 144 nor 153 is evaluated again for the mode.
  d->cache_on = 1;
  EXPECT_EQ(CalcCommerce(d, 0), 120);
  EXPECT_EQ(CalcCommerce(d, 1), 240);
  Expr(144, "arg(0)");
  Param(153, 1);
  EXPECT_EQ(CalcCommerce(d, 0), 120);
  EXPECT_EQ(CalcCommerce(d, 1), 240);
  d->AddSlotLevel(6, 1, 1);  // a level change empties the cache
  EXPECT_EQ(CalcCommerce(d, 0), 1);
  d->cache_on = 0;
}

TEST_F(DistrictEconomyTest, SlotEffectsSkipUndevelopedAndMarkedSettlements) {
  province* d = Ruled(0, home_);
  world().GetSettlement(1)->two_bytes[0] = 1;
  world().GetSettlement(1)->two_values[0] = 40;
  Param(144, 999);
  Slot(d, 5, 1, 4);
  EXPECT_EQ(SumSlotEffects(d, 1, 0), 0);  // no developed market: 144 not asked
  settlement* special = world().GetSettlement(9);
  special->type = 1;
  special->two_bytes[1] = 1;
  special->two_values[1] = 15;
  special->flags = 0x8;
  Slot(d, 10, 9, 10);
  EXPECT_EQ(SumSlotEffects(d, 1, 1), 999);  // the markets only: the marked one needs the switch
  EXPECT_EQ(SumSlotEffects(d, 14, 1), 0);
  EXPECT_EQ(GetProvinceRuleValue(d, 1), 0);
}

TEST_F(DistrictEconomyTest, SoldierFormula) {
  const struct {
    int32_t a, b, c, d, expected;
  } cases[] = {{1000, 0, 0, 0, 1500}, {7, 10, 1, 0, 12}, {10, 0, 5, 5, 25}, {100, -50, 0, 0, 75}, {0, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(CalcSoldierFormula(c.a, 99, c.b, c.c, 99, c.d), c.expected) << c.a << " " << c.b;
  }
}

TEST_F(DistrictEconomyTest, ARevoltNeedsNinetyDaysSinceTheLastCondition) {
  province* d = Ruled(0, home_);
  play().current_date = GameDate(1570, 6, 1, 0);
  d->condition_date = GameDate(1570, 3, 2, 0);  // 89 days back
  EXPECT_FALSE(CanRiseInRevolt(d, 1, 0));
  d->condition_date = GameDate(1570, 3, 1, 0);  // 90 days back
  EXPECT_TRUE(CanRiseInRevolt(d, 1, 0));
  // Checked without force: only a bad harvest, a flood or a typhoon.
  EXPECT_FALSE(CanRiseInRevolt(d, 0, 1));
  SetCondition(d, 3, 1);
  EXPECT_TRUE(CanRiseInRevolt(d, 0, 1));
  // Refused in uprising, under a plot, with a castle.
  SetCondition(d, 4, 1);
  EXPECT_FALSE(CanRiseInRevolt(d, 1, 0));
  SetCondition(d, 4, 0);
  SetCondition(d, 5, 1);
  EXPECT_FALSE(CanRiseInRevolt(d, 1, 0));
  SetCondition(d, 5, 0);
  d->castle_here = home_;
  home_->province_index = 0;
  EXPECT_FALSE(CanRiseInRevolt(d, 1, 0));
}

TEST_F(DistrictEconomyTest, ConditionsAndEnemyGround) {
  province* d = Ruled(0, home_);
  d->cached_values[0] = 5;
  SetCondition(d, 6, 1);
  EXPECT_EQ(d->state_flags, 1u << 11);
  EXPECT_EQ(d->cached_values[0], -1);
  EXPECT_EQ(d->HasCondition(6), 1);
  SetCondition(d, 8, 1);  // any other condition only resets the caches
  EXPECT_EQ(d->state_flags, 1u << 11);
  EXPECT_EQ(d->HasCondition(8), 0);
  EXPECT_EQ(d->HasCondition(-1), 0);
  GetDiplomacyMatrix()->Clear();
  gundan* otherCorps = nullptr;
  daimyou* other = LedClan(20, &otherCorps);
  EXPECT_EQ(IsEnemyGround(d, clan_), 0);
  EXPECT_EQ(IsEnemyGround(d, other), 1);  // no treaty: at war
  EXPECT_EQ(IsEnemyGround(d, nullptr), 0);
  // A district whose group is excluded is nobody's enemy ground.
  d->group_index = 3;
  world().GetKind8(3)->index = 3;
  world().GetKind8(3)->flags = 2;
  EXPECT_EQ(IsEnemyGround(d, other), 0);
  EXPECT_TRUE(IsKind8Excluded(d));
  d->group_index = 0;
  // A district whose castle has no owner is enemy ground for every clan.
  d->controlling_castle = Castle(5, nullptr);
  EXPECT_EQ(IsEnemyGround(d, clan_), 1);
}

TEST_F(DistrictEconomyTest, RatingsRecoverEveryFiveDays) {
  province* a = Ruled(0, home_);
  province* b = Ruled(1, home_);
  province* c = Ruled(2, home_);
  province* e = Ruled(3, home_);
  a->rating = 950;
  b->rating = 300;
  c->rating = -150;
  e->rating = 1000;
  RecoverProvinceRatings();
  EXPECT_EQ(a->rating, 1000);
  EXPECT_EQ(b->rating, 400);
  EXPECT_EQ(c->rating, 0);
  EXPECT_EQ(e->rating, 1000);
}

TEST_F(DistrictEconomyTest, SoldiersRecoverOnlyOnDaysThatAreMultiplesOfFive) {
  province* d = Ruled(0, home_);
  Param(152, 1000);  // yield 1000: capacity 1500
  Expr(905, "100");
  Expr(902, "min(arg(1), arg(2) - arg(0))");
  d->soldiers = 1000;
  RecoverProvinceSoldiers(7);
  EXPECT_EQ(d->soldiers, 1000);
  RecoverProvinceSoldiers(10);
  EXPECT_EQ(d->soldiers, 1100);
  // Above the capacity it loses, here half the excess.
  Expr(906, "arg(0) - arg(1)");
  Expr(904, "arg(1) / 2");
  d->soldiers = 1700;
  RecoverProvinceSoldiers(5);
  EXPECT_EQ(d->soldiers, 1600);
  // Returning soldiers come home; once their date has passed, all of them.
  d->soldiers = 1000;
  d->returning_soldiers = 300;
  d->return_date = GameDate(1569, 12, 30, 0);
  Expr(903, "arg(0) / 3");
  RecoverProvinceSoldiers(5);
  EXPECT_EQ(d->soldiers, 1200);
  EXPECT_EQ(d->returning_soldiers, 0);
  // A district ruled away from its home castle drops its returning soldiers.
  castle* other = OwnedCastle(1, corps_);
  d->controlling_castle = other;
  d->returning_soldiers = 50;
  RecoverProvinceSoldiers(5);
  EXPECT_EQ(d->returning_soldiers, 0);
  EXPECT_EQ(d->soldiers, 1200);
}

TEST_F(DistrictEconomyTest, ProfileTypes) {
  const struct {
    int32_t l, v, i, p, type;
  } cases[] = {{70, 70, 30, 20, 1}, {30, 30, 50, 60, 2}, {70, 30, 30, 45, 0}, {0, 0, 0, 0, 1}, {30, 80, 20, 39, 1},
               {40, 20, 20, 90, 0}};
  bushou* o = Retainer(40, corps_);
  for (const auto& c : cases) {
    SetAbilities(o, c.l, c.v, c.i, c.p);
    EXPECT_EQ(GetProfileType(o), c.type) << c.l << " " << c.v << " " << c.i << " " << c.p;
  }
  EXPECT_EQ(GetProfileType(clan_->lord), 0);
  EXPECT_EQ(GetProfileType(nullptr), 0);
}

TEST_F(DistrictEconomyTest, TheDominantClanOfAnOldProvinceNeedsHalfItsDistricts) {
  kuni* k = world().GetKuni(0);
  gundan* otherCorps = nullptr;
  LedClan(20, &otherCorps);
  castle* mine = OwnedCastle(1, corps_);
  castle* theirs = OwnedCastle(2, otherCorps);
  k->castles.push_back(mine);
  k->castles.push_back(theirs);
  const struct {
    int32_t mine, theirs;
    bool dominant;
  } cases[] = {{50, 50, true}, {49, 51, false}, {0, 0, false}};
  for (const auto& c : cases) {
    ControlFirst(mine, c.mine);
    ControlFirst(theirs, c.theirs);
    k->district_count = -1;
    daimyou* got = GetDominantClan(k);
    if (c.dominant) {
      EXPECT_EQ(got, clan_) << c.mine;
    } else if (c.mine + c.theirs > 0) {
      EXPECT_NE(got, clan_) << c.mine;
    } else {
      EXPECT_EQ(got, nullptr);
    }
  }
}

TEST_F(DistrictEconomyTest, SpecialOrdersMapToSettlementKinds) {
  lords_order order;
  const int32_t expected[11] = {-1, 2, 3, 4, 7, 8, 9, 11, 12, 5, 6};
  for (int32_t kind = 0; kind <= 10; ++kind) {
    order.auto_flag = static_cast<uint8_t>(kind);
    EXPECT_EQ(LordsOrderSettlementKind(order), expected[kind]) << kind;
  }
  order.auto_flag = 11;
  EXPECT_EQ(LordsOrderSettlementKind(order), -1);
}

}  // namespace

namespace {

using district_test::DistrictWorldTest;

class DistrictControlTest : public DistrictWorldTest {};

TEST_F(DistrictControlTest, WhoMayTakeADistrict) {
  province* seat = Ruled(0, home_);
  seat->castle_here = home_;
  home_->province_index = 0;
  province* d = Ruled(1, home_);
  // Mode 2: never the district the castle stands in.
  EXPECT_FALSE(CanBeTakenBy(corps_, seat, 0, 2, 0, 0));
  EXPECT_TRUE(CanBeTakenBy(corps_, d, 0, 2, 0, 0));
  // The busy check refuses a district with a unit, whatever the mode.
  d->assigned_unit = Unit(corps_);
  for (int32_t mode = 0; mode <= 3; ++mode) EXPECT_FALSE(CanBeTakenBy(corps_, d, 0, mode, 1, 0)) << mode;
  d->assigned_unit = nullptr;
  // Mode 1: the home area, not the home castle's own district unless kept.
  EXPECT_TRUE(CanBeTakenBy(corps_, d, 0, 1, 1, 0));
  EXPECT_FALSE(CanBeTakenBy(corps_, seat, 0, 1, 0, 0));
  EXPECT_TRUE(CanBeTakenBy(corps_, seat, 0, 1, 0, 1));
  d->clan = clan_;  // a clan's claim
  EXPECT_FALSE(CanBeTakenBy(corps_, d, 0, 1, 0, 0));
  d->clan = nullptr;
  // Mode 0: never in the home area.
  EXPECT_FALSE(CanBeTakenBy(corps_, d, 0, 0, 0, 0));
  // Another corps cannot.
  gundan* otherCorps = nullptr;
  LedClan(20, &otherCorps);
  EXPECT_FALSE(CanBeTakenBy(otherCorps, d, 0, 3, 0, 0));
}

TEST_F(DistrictControlTest, ThePlayerMayTakeADistrictOfAnAreaOutsideHisHomeArea) {
  PlayerLeads();
  castle* outer = OwnedCastle(2, corps_);
  province* seat = Ruled(4, outer);
  seat->castle_here = outer;
  outer->province_index = 4;
  province* d = Ruled(5, outer);
  province* homeDistrict = Ruled(6, home_);
  // Any officer will do: the district is open.
  EXPECT_TRUE(CanAnyBeTakenByPlayer(seat, 1));
  EXPECT_TRUE(CanAnyBeTakenByPlayer(d, 1));
  EXPECT_FALSE(CanAnyBeTakenByPlayer(homeDistrict, 1));  // the home area is not handed out
  // Someone must be able to hold it: nobody's rank allows a fief...
  for (int32_t r = 0; r < 8; ++r) world().GetMibun(r)->max_fiefs = 0;
  EXPECT_FALSE(CanAnyBeTakenByPlayer(d, 0));
  // ...unless the castle's lord holds it already.
  bushou* lord = PlaceOfficer(Retainer(120, corps_), outer);
  outer->lord = lord;
  d->holder = lord;
  lord->fief_list.push_back(d);
  EXPECT_FALSE(CanAnyBeTakenByPlayer(d, 0));  // his only fief is not handed out
  lord->fief_list.push_back(seat);
  seat->holder = lord;
  EXPECT_TRUE(CanAnyBeTakenByPlayer(d, 0));
  // Occupied ground, ruled by another castle than its area's: never.
  d->controlling_castle = home_;
  EXPECT_FALSE(CanAnyBeTakenByPlayer(d, 1));
  EXPECT_FALSE(CanAnyBeTakenByPlayer(nullptr, 1));
}

TEST_F(DistrictControlTest, TheRegionOfADistrictIsThatOfItsOldProvince) {
  province* d = Ruled(0, home_);
  EXPECT_EQ(GetRegionIndex(d), -1);
  d->old_province = 3;
  world().GetKuni(3)->parent_region = world().GetRegion(7);
  EXPECT_EQ(GetRegionIndex(d), 7);
  d->old_province = 200;  // none
  EXPECT_EQ(GetRegionIndex(d), -1);
  EXPECT_EQ(GetRegionIndex(nullptr), -1);
}

TEST_F(DistrictControlTest, FiefHoldersArePairedWithTheDistrictsOfACastle) {
  castle* outer = OwnedCastle(2, corps_);
  province* seat = Ruled(4, outer);
  seat->castle_here = outer;
  outer->province_index = 4;
  province* held = Ruled(5, outer);
  province* border = Ruled(6, outer);
  province* inner = Ruled(7, outer);
  bushou* lord = PlaceOfficer(Retainer(120, corps_), outer);
  outer->lord = lord;
  inner->holder = lord;
  bushou* keeper = Retainer(121, corps_);
  held->holder = keeper;
  bushou* weak = Retainer(122, corps_);
  bushou* strong = Retainer(123, corps_);
  bushou* middling = Retainer(124, corps_);
  SetBaseAbilities(weak, 30, 50, 50, 50);
  SetBaseAbilities(strong, 80, 50, 50, 50);
  SetBaseAbilities(middling, 55, 50, 50, 50);
  // The border district touches another clan's ground.
  gundan* otherCorps = nullptr;
  LedClan(20, &otherCorps);
  province* foreign = Ruled(8, OwnedCastle(3, otherCorps));
  border->AddEdge(ProvinceEdge{foreign, 1, nullptr});
  // The inner district has a finished special settlement: it comes first.
  world().GetSettlement(7)->type = 3;
  Slot(inner, 14, 7, 0);

  vlib::ptr_list<bushou*> officers;
  for (bushou* o : {weak, keeper, strong, middling}) officers.push_back(o);
  vlib::ptr_list<province*> districts;
  PairFiefHolders(outer, officers, districts);
  auto listed = [](const auto& list) {
    std::vector<const void*> out;
    for (auto* n = list.begin(); n != nullptr; n = n->next) out.push_back(n->value);
    return out;
  };
  // The holder keeps his district; the inner district takes the weakest,
  // the border district the strongest of the rest.
  EXPECT_EQ(listed(officers), (std::vector<const void*>{keeper, weak, strong}));
  EXPECT_EQ(listed(districts), (std::vector<const void*>{held, inner, border}));

  // Fewer candidates than districts: the pairs stop with the candidates.
  officers.clear();
  districts.clear();
  officers.push_back(middling);
  PairFiefHolders(outer, officers, districts);
  EXPECT_EQ(listed(officers), (std::vector<const void*>{middling}));
  EXPECT_EQ(listed(districts), (std::vector<const void*>{inner}));
  PairFiefHolders(nullptr, officers, districts);
  EXPECT_TRUE(officers.empty());
}

// Armies stand at their current district when the rules say so.
class StandingRules : public WorldRulesLink {
 public:
  bool IsUnitAtDistrict(const unit* army, const province* district) override {
    return army != nullptr && !army->flags && army->current_province == district;
  }
};

TEST_F(DistrictControlTest, ArmiesNearADistrictStandWithinTheStepsOrComeFromThere) {
  // A chain 0 - 1 - 2 - 3.
  province* d[4];
  for (int32_t i = 0; i < 4; ++i) d[i] = Ruled(i, home_);
  for (int32_t i = 0; i < 3; ++i) {
    d[i]->AddEdge(ProvinceEdge{d[i + 1], 1, nullptr});
    d[i + 1]->AddEdge(ProvinceEdge{d[i], 1, nullptr});
  }
  StandingRules rules;
  WorldRulesLink* saved = &WorldRules();
  SetWorldRulesLink(&rules);
  auto army = [&](province* listedAt, province* current, bool moving) {
    unit* u = Unit(corps_);
    u->current_province = current;
    u->flags = moving ? 1u : 0u;
    WeakRef<unit> ref;
    ref.Set(u);
    listedAt->armies_here.push_back(ref);
    return u;
  };
  unit* atOne = army(d[1], d[1], false);
  unit* atTwo = army(d[2], d[2], false);       // two steps: too far
  unit* comingIn = army(d[2], d[1], true);     // listed two steps off, placed at 1
  unit* goingOut = army(d[1], d[3], true);     // listed at 1, placed three steps off
  unit* atHome = army(d[0], d[0], false);
  vlib::ptr_list<unit*> out;
  CollectArmiesNear(out, d[0], 1);
  std::vector<unit*> got;
  for (auto* n = out.begin(); n != nullptr; n = n->next) got.push_back(vlib::ptr_list<unit*>::value(n));
  EXPECT_EQ(got, (std::vector<unit*>{atHome, atOne, comingIn}));
  (void)atTwo;
  (void)goingOut;
  // A stale reference is skipped; an invalid district gives none.
  comingIn->Reset();
  CollectArmiesNear(out, d[0], 1);
  EXPECT_EQ(out.size(), 2u);
  CollectArmiesNear(out, nullptr, 1);
  EXPECT_EQ(out.size(), 0u);
  SetWorldRulesLink(saved);
}

TEST_F(DistrictControlTest, AnOfficerTakesADistrictAsFiefOrAsItsCastlesLord) {
  Ranks({0, 100, 200, 300, 400, 500, 600, 700}, {1, 1, 1, 1, 1, 1, 1, 1});
  province* seat = Ruled(0, home_);
  seat->castle_here = home_;
  home_->province_index = 0;
  province* d = Ruled(1, home_);
  bushou* retainer = PlaceOfficer(Retainer(100, corps_), home_);
  int32_t reason = -1;
  // A district without a castle: as a fief.
  EXPECT_TRUE(CanOfficerTake(retainer, d, &reason));
  EXPECT_EQ(reason, 2);
  // Away with a unit: he may, but not now.
  retainer->SetLocationUnit(Unit(corps_));
  EXPECT_FALSE(CanOfficerTake(retainer, d, &reason));
  EXPECT_EQ(reason, 1);
  // The castle's district needs a rank that may hold a castle.
  EXPECT_FALSE(CanOfficerTake(retainer, seat, &reason));
  EXPECT_EQ(reason, 0);
  for (int32_t r = 0; r < 8; ++r) world().GetMibun(r)->flags |= 1u;
  bushou* keeper = PlaceOfficer(Retainer(101, corps_), home_);
  EXPECT_TRUE(CanOfficerTake(keeper, seat, &reason));
  EXPECT_EQ(reason, 2);
  EXPECT_FALSE(CanOfficerTake(nullptr, d, &reason));
  EXPECT_EQ(reason, 0);
  EXPECT_FALSE(CanOfficerTake(keeper, nullptr, nullptr));

  // The corps' members: the castle's lord-to-be, and the fief holder in
  // the mode; in mode 1 the district's own holder does not count.
  EXPECT_TRUE(CanBeTakenBy(corps_, seat, 1, 1, 0, 1));
  EXPECT_TRUE(CanBeTakenBy(corps_, d, 1, 1, 0, 0));
  for (int32_t r = 0; r < 8; ++r) world().GetMibun(r)->flags = 0;
  EXPECT_FALSE(CanBeTakenBy(corps_, seat, 1, 1, 0, 1));
  for (bushou* member : {retainer, keeper}) member->status = 3;  // no longer retainers
  EXPECT_FALSE(CanBeTakenBy(corps_, d, 1, 1, 0, 0));
  keeper->status = 7;
  d->holder = keeper;
  EXPECT_FALSE(CanBeTakenBy(corps_, d, 1, 1, 0, 0));
  EXPECT_TRUE(CanBeTakenBy(corps_, d, 1, 2, 0, 0));
}

TEST_F(DistrictControlTest, FiefsUnderThePoliciesAndTheCastleLordsHold) {
  province* seat = Ruled(0, home_);
  seat->castle_here = home_;
  home_->province_index = 0;
  province* d = Ruled(1, home_);
  EXPECT_FALSE(IsAssignableFief(d));  // no policy, a head officer with no fiefs
  EXPECT_FALSE(IsAssignableFief(seat));
  EXPECT_FALSE(IsHeldByCastleLord(d));
  home_->lord = clan_->lord;
  d->holder = clan_->lord;
  EXPECT_TRUE(IsHeldByCastleLord(d));
  seat->holder = clan_->lord;
  EXPECT_FALSE(IsHeldByCastleLord(seat));  // a castle stands there
}

}  // namespace

namespace {

class DistrictSettersTest : public district_test::DistrictWorldTest {};

TEST_F(DistrictSettersTest, SlotLevelsAndSettlementsAreStoredWithinTheirBounds) {
  province* d = Ruled(0, home_);
  Slot(d, 4, 0, 2);
  d->cache_on = 1;
  d->cached_values[1] = 9;
  SetSlotLevel(d, 4, 7);
  EXPECT_EQ(d->GetSlotLevel(4), 7);
  EXPECT_EQ(d->cached_slot_levels[4], 7);
  EXPECT_EQ(d->cached_values[1], -1);
  SetSlotLevel(d, 4, 11);  // out of bounds
  SetSlotLevel(d, 20, 5);
  EXPECT_EQ(d->GetSlotLevel(4), 7);
  world().GetSettlement(2)->type = 2;
  Slot(d, 5, 2, 1);
  SetSlotLevel(d, 5, 4);  // type 2 takes no level
  EXPECT_EQ((d->slot_levels[0] >> 20) & 0xFu, 1u);
  EXPECT_EQ(StoreSlotSettlement(d, 4, world().GetSettlement(1)), 1);
  EXPECT_EQ(d->cached_slot_levels[4], -1);
  EXPECT_EQ(d->GetSlotSettlementIndex(4), 1);
  EXPECT_EQ(StoreSlotSettlement(d, 4, world().GetSettlement(60)), 0);  // not a valid type
  EXPECT_EQ(StoreSlotSettlement(d, 20, world().GetSettlement(1)), 0);
  d->cache_on = 0;
}

TEST_F(DistrictSettersTest, AnAdjacentBattleEndsTheWarFooting) {
  province* d = Ruled(0, home_);
  d->task_types[0] = 3;
  d->task_types[2] = 3;
  d->task_types[1] = 5;
  d->cached_values[0] = 4;
  RaiseAdjacentBattle(d);
  EXPECT_EQ(d->HasCondition(6), 1);
  EXPECT_EQ(d->task_types[0], -1);
  EXPECT_EQ(d->task_types[2], -1);
  EXPECT_EQ(d->task_types[1], 5);
  EXPECT_EQ(d->war_footing, 12);
  EXPECT_EQ(d->cached_values[0], -1);
}

TEST_F(DistrictEconomyTest, NearbyDistrictsAreCollectedDepthFirstWithinTheSteps) {
  province* a = Ruled(0, home_);
  province* b = Ruled(1, home_);
  province* c = Ruled(2, home_);
  province* d = Ruled(3, home_);
  for (auto [x, y] : {std::pair{a, b}, std::pair{b, c}, std::pair{a, d}}) {
    x->AddEdge(ProvinceEdge{y, 1, nullptr});
    y->AddEdge(ProvinceEdge{x, 1, nullptr});
  }
  const auto collect = [&](int32_t steps) {
    vlib::ptr_list<province*> out;
    CollectNearby(a, out, steps);
    std::vector<int32_t> indices;
    for (auto* n = out.begin(); n != nullptr; n = n->next) indices.push_back(vlib::ptr_list<province*>::value(n)->GetIndex());
    return indices;
  };
  EXPECT_EQ(collect(1), (std::vector<int32_t>{0, 1, 3}));
  EXPECT_EQ(collect(2), (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST_F(DistrictEconomyTest, FiefsAreGrantedOnlyFromACastleSeatBelowTheLimit) {
  bushou* officer = Retainer(100, corps_);
  int32_t count = -7;
  EXPECT_FALSE(CanReceiveMoreFiefs(officer, &count));  // no main fief
  EXPECT_EQ(count, -7);
  EXPECT_FALSE(CanReceiveMoreFiefs(nullptr, &count));
  EXPECT_FALSE(CanReturnFief(officer));
  EXPECT_FALSE(CanReturnFief(nullptr));
}

TEST_F(DistrictEconomyTest, APolicyChangeOfThePlayersCastleIsLoggedWithItsLordOrTheOfficer) {
  home_->province_index = 0;
  province* seat = Ruled(0, home_);
  seat->castle_here = home_;
  province* field = Ruled(1, home_);
  bushou* lord = Retainer(100, corps_);
  bushou* officer = Retainer(101, corps_);
  home_->lord = lord;
  LogDataStore* store = GetLogDataStore();
  auto records = [store]() {
    std::vector<logdata*> found;
    for (auto* list : {&store->notices, &store->messages}) {
      for (auto* n = list->begin(); n != nullptr; n = n->next) found.push_back(vlib::ptr_list<logdata*>::value(n));
    }
    return found;
  };
  // Not the player's castle: nothing.
  LogPolicyChange(seat, home_, nullptr, 2);
  EXPECT_TRUE(records().empty());
  PlayerLeads();
  struct Case {
    const char* what;
    province* district;
    bushou* given;
    CWorldObject* subject;
  };
  for (const Case& c : {Case{"the castle's own district by its lord", seat, nullptr, lord},
                        Case{"an officer named", seat, officer, officer},
                        Case{"another district: the stored lord", field, nullptr, lord}}) {
    SCOPED_TRACE(c.what);
    ResetLogStore(store);
    LogPolicyChange(c.district, home_, c.given, 2);
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(records()[0]->subject, c.subject);
  }
  EXPECT_TRUE(Logged(u"policy"));
}

}  // namespace
