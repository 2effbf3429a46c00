// The derived figures: strength score, troop supply, labour, action costs,
// command cost, relocation distance value, equipment figures, map bounds,
// tendency flags, the cached lord counts and the effects of settlements.

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/records/derived_values.h"
#include "game/data/records/province_values.h"
#include "game/data/records/rules_fields.h"
#include "game/data/save/post_load_fixup.h"
#include "tests/support/officer_world.h"

namespace {

class DerivedValuesTest : public OfficerWorldTest {
 protected:
  // A clan (lord 10) whose main corps holds castle 1 standing in district
  // 100 (its area 100 and 101) and castle 2 in district 200.
  void SetUp() override {
    OfficerWorldTest::SetUp();
    clan_ = LedClan(10, &corps_);
    home_ = CorpsCastle(1, corps_);
    other_ = CorpsCastle(2, corps_);
    clan_->home_castle = home_;
    home_->province_index = 100;
    other_->province_index = 200;
    seat_ = Ruled(100, home_);
    field_ = Ruled(101, home_);
    Ruled(200, other_);
  }
  void TearDown() override {
    GetProvinceAnchors().clear();
    OfficerWorldTest::TearDown();
  }
  province* Ruled(int32_t d, castle* c) {
    province* p = District(d, c);
    c->controlled_provinces.push_back(p);
    return p;
  }

  daimyou* clan_ = nullptr;
  gundan* corps_ = nullptr;
  castle* home_ = nullptr;
  castle* other_ = nullptr;
  province* seat_ = nullptr;
  province* field_ = nullptr;
};

TEST_F(DerivedValuesTest, StrengthIsPrestigePlusAtMost5000FromCastleSoldiers) {
  clan_->prestige = 300;
  const struct {
    uint32_t home, other;
    int32_t score;
  } cases[] = {{0, 0, 300},           {74, 0, 300},          {75, 0, 301},
               {7500, 7500, 500},     {374999, 0, 5299},     {375000, 0, 5300},
               {500000, 500000, 5300}};
  for (const auto& c : cases) {
    home_->soldiers = c.home;
    other_->soldiers = c.other;
    EXPECT_EQ(CalcStrengthScore(clan_), c.score) << c.home << " + " << c.other;
  }
  // A stale corps adds nothing; an invalid clan scores 0.
  home_->soldiers = 7500;
  other_->soldiers = 0;
  gundan* stale = nullptr;
  LedClan(20, &stale);
  CorpsCastle(3, stale)->soldiers = 75000;
  clan_->AddCorps(stale);
  stale->serial = 0;
  EXPECT_EQ(CalcStrengthScore(clan_), 400);
  EXPECT_EQ(CalcStrengthScore(nullptr), 0);
  clan_->lord = nullptr;
  EXPECT_EQ(CalcStrengthScore(clan_), 0);
}

TEST_F(DerivedValuesTest, TroopSupplyTakesTheSmallerOfStrengthAndHeldSoldiers) {
  Param(152, 1000);  // every district's yield: strength 1,500
  seat_->soldiers = 100;
  seat_->returning_soldiers = 20;
  field_->soldiers = 0;
  const int32_t strength = CalcSoldiers(seat_, -1, 0);
  ASSERT_GT(strength, 120);
  EXPECT_EQ(CalcTroopSupply(home_), 120);
  seat_->soldiers = 50000;
  EXPECT_EQ(CalcTroopSupply(home_), strength);
  home_->corps.Set(nullptr);
  EXPECT_EQ(CalcTroopSupply(home_), 0);
}

TEST_F(DerivedValuesTest, LabourIsAtLeastOneAndWeighsTheLordLedCorps) {
  Param(152, 300);
  Expr(108, "arg(0)");
  Expr(139, "arg(0) * 1000 + arg(1) * 10 + arg(2)");
  clan_->labour_bonus = 7;
  // Every district has its controlling castle: the base is 1.
  EXPECT_EQ(CalcLabourBase(corps_), 1);
  EXPECT_EQ(CalcLabour(corps_), 1000 + 70 + 1);  // the lord leads the main corps
  // Districts without a valid controlling castle count: 2 x 300 / 100.
  seat_->controlling_castle = nullptr;
  field_->controlling_castle = nullptr;
  EXPECT_EQ(CalcLabourBase(corps_), 6);
  // A castle kept out of labour (flag bit 3) gives nothing.
  home_->flags |= 0x8u;
  EXPECT_EQ(CalcLabourBase(corps_), 1);
  home_->flags &= ~0x8u;
  corps_->leader = Retainer(11, corps_);
  EXPECT_EQ(CalcLabour(corps_), 6000 + 70);
  EXPECT_EQ(CalcLabour(nullptr), 1);
  corps_->clan = nullptr;
  EXPECT_EQ(CalcLabour(corps_), 1);
  corps_->clan = clan_;

  vlib::ptr_list<castle*> list;
  EXPECT_EQ(CalcCastleListLabour(list, clan_, nullptr), 0);
  list.push_back(home_);
  list.push_back(other_);
  EXPECT_EQ(CalcCastleListLabour(list, clan_, nullptr), 6070);
  EXPECT_EQ(CalcCastleListLabour(list, nullptr, nullptr), 0);
  // With a target only the castles within the lord's command range count,
  // and the last argument says the target is owned; the lord has no rank,
  // so no castle is within his range.
  EXPECT_EQ(CalcCastleListLabour(list, clan_, home_), 1071);
  EXPECT_EQ(CalcLabourValue(2, 3, 9), 2031);
  Expr(687, "arg(0) + arg(1) * 10 + arg(2) * 100");
  EXPECT_EQ(GetScriptParam687(1, 2, 3), 321);
}

TEST_F(DerivedValuesTest, ActionCostsThroughParameter136) {
  Expr(136, "arg(0) * 10 + arg(1)");
  facility* type = world().GetFacility(4);
  type->id = 4;
  type->first = 1;
  for (int32_t i = 0; i < 5; ++i) type->values_a[i] = static_cast<int16_t>(100 + i);
  kind21* proposal = world().GetKind21(0);
  proposal->value_e = 35;
  ProposalTypeNumber(*proposal) = 3;
  kind29* row = world().GetKind29(3);
  row->id = 3;
  const struct {
    const CWorldObject* target;
    int32_t code, level, cost;
  } cases[] = {{type, 39, 0, 1000}, {type, 39, 4, 1040}, {type, 39, 5, 0}, {type, 39, -1, 0},
               {type, 40, 0, 30},   {proposal, 37, 0, 350}, {type, 37, 0, 0}, {proposal, 39, 0, 0},
               {type, 38, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(CalcActionCost(corps_, c.code, c.target, c.level), c.cost) << c.code << " level " << c.level;
  }
  EXPECT_EQ(CalcActionCost(nullptr, 40, type, 0), 0);
  row->id = -1;  // the proposal names no valid type record
  EXPECT_EQ(CalcActionCost(corps_, 37, proposal, 0), 0);
  ProposalTypeNumber(*proposal) = 500;
  EXPECT_EQ(GetLinkedCostRecord(proposal), nullptr);
  row->Reset();
  proposal->Reset();
  type->Reset();
}

TEST_F(DerivedValuesTest, CommandCostUnlessTheClanIsExempt) {
  Param(747, 500);
  const struct {
    int16_t counter;
    int32_t flag, cost;
  } cases[] = {{0, 0, 500}, {-3, 0, 500}, {1, 0, 0}, {1, 1, 500}, {9, 0, 0}};
  for (const auto& c : cases) {
    clan_->strength_floor_exempt = c.counter;
    EXPECT_EQ(GetCommandCost(corps_, c.flag), c.cost) << c.counter << " flag " << c.flag;
  }
  EXPECT_EQ(GetCommandCost(nullptr, 1), 0);
  corps_->clan = nullptr;
  EXPECT_EQ(GetCommandCost(corps_, 1), 0);
}

TEST_F(DerivedValuesTest, CorpsFormationFundsFromTheParentCorpsOrTheYear) {
  // Each argument in its own digits, so a swapped or missing one shows.
  Expr(62, "arg(0) * 10000 + arg(1) * 100 + arg(2)");
  Expr(63, "arg(0) * 10000 + arg(1)");
  play().current_date = GameDate(1570, 3, 1, 0);
  corps_->money = 7;  // two castles in its list
  EXPECT_EQ(CalcCorpsFormationValue(corps_, 3, 4), 7 * 10000 + 3 * 100 + (4 + 2));
  EXPECT_EQ(CalcCorpsFormationValue(corps_, 0, 4), 0);
  // Without a valid corps: the count and the current year.
  EXPECT_EQ(CalcCorpsFormationValue(nullptr, 3, 4), 3 * 10000 + 1570);
  const uint32_t serial = corps_->serial;
  corps_->serial = 0;
  EXPECT_EQ(CalcCorpsFormationValue(corps_, 2, 4), 2 * 10000 + 1570);
  corps_->serial = serial;
  EXPECT_EQ(CalcCorpsFormationValue(nullptr, 0, 4), 0);
}

TEST_F(DerivedValuesTest, RelocationDistanceValue) {
  Expr(643, "arg(0) * 100");
  home_->neighbours[0] = other_;
  other_->neighbours[0] = home_;
  other_->budget_cost = 5;
  EXPECT_EQ(CalcRelocationDistanceValue(clan_, other_, 0), 100);  // one hop: max(0, 1)
  EXPECT_EQ(CalcRelocationDistanceValue(clan_, other_, 1), 400);  // the stored 5
  other_->budget_cost = -7;
  EXPECT_EQ(CalcRelocationDistanceValue(clan_, other_, 1), 100);
  // Both castles must stand in valid districts.
  other_->province_index = 300;
  EXPECT_EQ(CalcRelocationDistanceValue(clan_, other_, 0), 0);
  other_->province_index = 200;
  clan_->home_castle = nullptr;
  EXPECT_EQ(CalcRelocationDistanceValue(clan_, other_, 0), 0);
}

TEST_F(DerivedValuesTest, EquipmentFiguresAndStockTerms) {
  Expr(870, "arg(0) + arg(1) * 10 + arg(2) * 100 + arg(3) * 1000");
  Expr(872, "arg(0) + arg(1) * 10 + arg(2) * 100 + arg(3) * 1000 + 5");
  Expr(987, "arg(0) + 1");
  Expr(988, "arg(0) + 2");
  Expr(22, "arg(0) * 10 + arg(1)");
  clan_->horse_values[0] = 2;
  clan_->horse_values[1] = 3;
  clan_->horse_stock = 4;
  clan_->musket_values[0] = 1;
  clan_->musket_values[1] = 1;
  clan_->musket_stock = 6;
  clan_->value16 = 9;
  // No district rule values yet: the first argument is 0.
  EXPECT_EQ(CalcValue870(home_, 1), 10 + 500 + 5000);
  EXPECT_EQ(CalcValue870(home_, 0), 300 + 5000);  // the first horse value needs a > 0
  EXPECT_EQ(CalcValue872(home_, 2), 20 + 200 + 8000 + 5);
  EXPECT_EQ(GetValue987(clan_), 5);
  EXPECT_EQ(GetValue988(clan_), 8);
  EXPECT_EQ(CalcValue22(home_), 9);
  Expr(27, "arg(0) / 100");
  EXPECT_EQ(GetScriptParam27(1234), 12);
  home_->corps.Set(nullptr);
  EXPECT_EQ(CalcValue870(home_, 1), 0);
  EXPECT_EQ(CalcValue22(home_), 0);  // no owner: repair value 0
  EXPECT_EQ(GetValue987(nullptr), 0);
}

TEST_F(DerivedValuesTest, MapBoundsGrowOverTheAreaDistricts) {
  auto& anchors = GetProvinceAnchors();
  anchors.resize(4);
  anchors[1].rect[0] = -5;
  anchors[1].rect[1] = 2;
  anchors[1].rect[2] = 8;
  anchors[1].rect[3] = 9;
  anchors[2].rect[0] = 1;  // empty: zero width
  anchors[2].rect[1] = -50;
  anchors[2].rect[2] = 1;
  anchors[2].rect[3] = 50;
  seat_->map_anchor = 1;
  field_->map_anchor = 2;
  float bounds[4] = {9, 9, 9, 9};
  // Without a map the castle's point is the origin.
  GetMapBounds(bounds, home_);
  EXPECT_EQ(bounds[0], -5);
  EXPECT_EQ(bounds[1], 0);
  EXPECT_EQ(bounds[2], 8);
  EXPECT_EQ(bounds[3], 9);
  home_->corps.Set(nullptr);
  GetMapBounds(bounds, home_);
  for (float v : bounds) EXPECT_EQ(v, 0);
}

TEST_F(DerivedValuesTest, TendencyFlagsNeedPolicyPointsAndTheAbility) {
  Param(2971, 60);
  Param(170, 1);
  Param(169, 2);
  bushou* holder = Retainer(40, corps_);
  SetAbilities(holder, 70, 40, 90, 10);
  seat_->holder = holder;
  home_->tendency[1] = 1;
  home_->dirty_flags = 8;
  UpdateTendencyFlags(home_);
  for (int32_t v : home_->tendency) EXPECT_EQ(v, 0);  // no policy points
  EXPECT_EQ(home_->dirty_flags & 8, 0);

  clan_->policy_points = 1;
  UpdateTendencyFlags(home_);
  EXPECT_EQ(home_->tendency[0], 1);
  EXPECT_EQ(home_->tendency[1], 0);
  EXPECT_EQ(home_->tendency[2], 1);
  EXPECT_EQ(home_->tendency[3], 0);

  // The preview of another staff leaves the castle as it is.
  bushou* lead = Retainer(41, corps_);
  SetAbilities(lead, 10, 95, 10, 10);
  vlib::ptr_list<bushou*> staff;
  staff.push_back(lead);
  int32_t out[4] = {7, 7, 7, 7};
  EXPECT_TRUE(PreviewTendencyFlags(home_, lead, staff, out));
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 1);
  EXPECT_EQ(home_->tendency[0], 1);
  clan_->policy_points = 0;
  EXPECT_FALSE(PreviewTendencyFlags(home_, lead, staff, out));
  EXPECT_EQ(out[1], 0);
}

TEST_F(DerivedValuesTest, AChangedLordCountMarksTheCastles) {
  // The count of a lord's reference range is not known yet (0).
  home_->assignment_bonus = 4;
  home_->dirty_flags = 0;
  home_->RefreshLordCount();
  EXPECT_EQ(home_->assignment_bonus, 0);
  EXPECT_EQ(home_->dirty_flags & 8, 8);
  home_->dirty_flags = 0;
  home_->RefreshLordCount();
  EXPECT_EQ(home_->dirty_flags, 0);  // unchanged: nothing marked

  corps_->assignment_bonus = 2;
  corps_->RefreshLeaderCount();
  EXPECT_EQ(other_->dirty_flags & 8, 8);
  other_->dirty_flags = 0;
  clan_->assignment_bonus = 3;
  clan_->RefreshLordCount();
  EXPECT_EQ(clan_->assignment_bonus, 0);
  EXPECT_EQ(home_->dirty_flags & 8, 8);
  EXPECT_EQ(other_->dirty_flags & 8, 8);
  home_->dirty_flags = other_->dirty_flags = 0;
  clan_->RefreshLordCount();
  corps_->RefreshLeaderCount();
  EXPECT_EQ(home_->dirty_flags | other_->dirty_flags, 0);
}

TEST_F(DerivedValuesTest, SettlementEffectsByTypeAndSettlement) {
  clan_->settlement_bonus[0] = 5;   // H
  clan_->settlement_bonus[1] = 11;  // I
  clan_->settlement_bonus[2] = 12;  // J
  clan_->settlement_bonus[3] = 13;  // K
  clan_->settlement_bonus[4] = 14;  // L
  // A built settlement (type 2 reads level 10) in slot 12 with effects of
  // type 10 (worth 7) and 9 (worth 3); slot 13 holds an unbuilt one.
  settlement* built = world().GetSettlement(30);
  built->type = 2;
  built->two_bytes[0] = 10;
  built->two_values[0] = 7;
  built->two_bytes[1] = 9;
  built->two_values[1] = 3;
  seat_->slots[12] = built;
  settlement* unbuilt = world().GetSettlement(31);
  unbuilt->type = 1;
  unbuilt->two_bytes[0] = 10;
  unbuilt->two_values[0] = 1000;
  seat_->slots[13] = unbuilt;
  const struct {
    int32_t s, t, v, result;
  } cases[] = {{0, 0, 100, 100 + 5 + 7}, {0, 1, 100, 103},      {1, 0, 100, 107}, {9, 1, 50, 61},
               {9, 0, 50, 62},           {9, 2, 50, 50},        {11, 1, 50, 63},  {11, 0, 50, 64},
               {11, 5, 50, 50},          {18, 1, 50, 50},       {18, 2, 50, 0},   {4, 0, 50, 50}};
  for (const auto& c : cases) {
    EXPECT_EQ(CalcSettlementEffect(clan_, seat_, c.s, c.t, c.v), c.result) << c.s << "/" << c.t;
  }
  EXPECT_EQ(CalcSettlementEffect(nullptr, seat_, 9, 1, 50), 50);

  // Settlement type 9 with effects of type 1 (worth 20) and 0 (worth 30).
  settlement* market = world().GetSettlement(9);
  market->type = 1;
  market->two_bytes[0] = 1;
  market->two_values[0] = 20;
  market->two_bytes[1] = 0;
  market->two_values[1] = 30;
  int32_t first = -1;
  int32_t second = -1;
  GetSettlementEffects(&first, &second, clan_, seat_, 9, 99);  // every type
  EXPECT_EQ(first, 31);
  EXPECT_EQ(second, 42);
  GetSettlementEffects(&first, &second, clan_, seat_, 9, 0);  // only type 0, into the first
  EXPECT_EQ(first, 42);
  EXPECT_EQ(second, 0);
  GetSettlementEffects(&first, &second, clan_, seat_, 9, 5);  // no effect of type 5
  EXPECT_EQ(first, 0);
  market->type = 25;  // no longer a settlement type
  GetSettlementEffects(&first, &second, clan_, seat_, 9, 99);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
}

}  // namespace
