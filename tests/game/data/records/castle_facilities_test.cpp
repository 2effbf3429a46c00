// Castle facilities: slot accessors, effect totals, the build options with
// their reason bits, policy scopes and names, allowed tendencies, and the
// lord's-order slots with their progress.

#include <gtest/gtest.h>

#include <map>

#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/castle_facilities.h"
#include "game/data/records/rules_fields.h"
#include "tests/support/officer_world.h"

using sp_test::Bi;
using sp_test::Op;

namespace {

class CastleFacilitiesTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    clan_ = LedClan(100, &corps_);
    castle_ = CorpsCastle(5, corps_);
    facility* f = world().GetFacility(3);
    f->id = 3;
    f->first = 1;
    f->values3[0] = 7;   // effect 7
    f->values3[1] = -1;
    f->values3[2] = 7;   // twice
  }
  void TearDown() override {
    for (int32_t i = 0; i < facility::kCapacity; ++i) world().GetFacility(i)->Reset();
    for (int32_t t = 0; t < 6; ++t) world().GetSettlement(t)->Reset();
    for (int32_t i = 0; i < 10; ++i) world().GetLordsOrder(i)->Reset();
    OfficerWorldTest::TearDown();
  }
  facility* ValidFacility(int32_t i, int32_t category, int32_t requirement) {
    facility* f = world().GetFacility(i);
    f->id = static_cast<int16_t>(i);
    f->first = 1;
    f->value_b = static_cast<uint8_t>(category);
    f->values_b[0] = requirement;
    f->value_d = 255;
    return f;
  }
  lords_order* Order(int32_t i, int32_t work, int32_t group, int32_t ability) {
    lords_order* r = world().GetLordsOrder(i);
    r->id = static_cast<uint8_t>(i);
    r->value1 = static_cast<int16_t>(work);
    r->group = static_cast<uint8_t>(group);
    r->abilities[0] = static_cast<int8_t>(ability);
    r->auto_flag = 0;
    return r;
  }

  daimyou* clan_ = nullptr;
  gundan* corps_ = nullptr;
  castle* castle_ = nullptr;
};

TEST_F(CastleFacilitiesTest, SlotAccessorsAndEffects) {
  castle_->slot_facility[0] = 3;
  castle_->slot_state[0] = 1;  // an open site: no facility yet
  castle_->slot_level[0] = 2;
  EXPECT_EQ(GetSlotFacility(castle_, 0), -1);
  EXPECT_EQ(GetSlotFacility(castle_, 10), -1);
  EXPECT_EQ(GetSlotLevel(castle_, 10), 0);
  EXPECT_EQ(GetSlotState(castle_, -1), -1);
  EXPECT_EQ(GetSlotLevel(castle_, 0), 2);
  // Only built facilities (states 3 and 4) add their effects.
  Param(0, 0);
  struct Case {
    int16_t state;
    bool adds;
  } cases[] = {{1, false}, {2, false}, {3, true}, {4, true}};
  for (const Case& c : cases) {
    castle_->slot_state[0] = c.state;
    EXPECT_EQ(GetSlotFacility(castle_, 0), c.state >= 2 ? 3 : -1) << c.state;
    // Each of the facility's effect ids equal to 7 counts its value (the
    // value rule is not built yet: 0), so the test reads the stored totals.
    EXPECT_EQ(GetFacilityEffect(castle_, 7, 0), 0) << c.state;
  }
  castle_->effect_totals[7] = 12;
  EXPECT_EQ(GetFacilityEffect(castle_, 7, 1), 12);
  EXPECT_EQ(GetFacilityEffect(castle_, 50, 1), 0);
  EXPECT_EQ(GetFacilityEffect(castle_, -1, 1), 0);
  castle* second = CorpsCastle(6, corps_);
  second->effect_totals[7] = 5;
  EXPECT_EQ(SumFacilityEffect(clan_, 7), 17);
  castle_->corps.Set(nullptr);  // no longer valid
  EXPECT_EQ(GetFacilityEffect(castle_, 7, 1), 0);
  EXPECT_EQ(SumFacilityEffect(clan_, 7), 5);
}

TEST_F(CastleFacilitiesTest, BuildOptionsAndTheirReasonBits) {
  namespace r = facility_reason;
  // Category 0 (commerce 0 here) needs 10; category 1 (yield) needs 0;
  // facility 5 is unique.
  const facility* commerce = ValidFacility(1, 0, 10);
  const facility* yield = ValidFacility(2, 1, 0);
  const facility* unique = ValidFacility(5, 1, 0);
  Param(136, 100);  // every facility costs 100
  corps_->funds_new = 60;
  corps_->funds_upgrade = 500;
  castle_->slot_state[1] = 1;  // an open site
  std::map<const facility*, FacilityOption> options;

  struct Case {
    int32_t mode;
    const facility* type;
    int32_t available;
    int16_t reasons;
    int16_t money_short;
  } cases[] = {
      // No officer may build (0x20) outside modes 2 and 4; mode 0 also
      // lacks funds (0x40).
      {0, yield, 0, r::kNoBuilder | r::kNoFunds, 40},
      {1, yield, 0, r::kNoBuilder, 0},
      {2, yield, 1, r::kAvailable, 0},
      {4, yield, 1, r::kAvailable, 0},
      // Stop early (modes 1, 2, 4): the commerce check ends it.
      {1, commerce, 0, r::kCommerceLow, 0},
      {2, commerce, 0, r::kCommerceLow, 0},
      {0, commerce, 0, r::kCommerceLow | r::kNoBuilder | r::kNoFunds, 40},
      {3, commerce, 0, r::kCommerceLow | r::kNoBuilder, 0},
  };
  for (const Case& c : cases) {
    EvalFacilityOptions(castle_, 0, options, c.type, c.mode);
    ASSERT_EQ(options.size(), 1u);
    const FacilityOption& o = options.at(c.type);
    EXPECT_EQ(o.available, c.available) << "mode " << c.mode << " facility " << IndexOf(c.type);
    EXPECT_EQ(o.reasons, c.reasons) << "mode " << c.mode << " facility " << IndexOf(c.type);
    EXPECT_EQ(o.money_short, c.money_short) << "mode " << c.mode;
  }

  // A unique facility already standing: 2; without the check it is fine.
  castle_->slot_facility[4] = 5;
  castle_->slot_state[4] = 2;
  EvalFacilityOptions(castle_, 0, options, unique, 2);
  EXPECT_EQ(options.at(unique).reasons, r::kUniquePresent);
  EvalFacilityOptions(castle_, 1, options, unique, 2);
  EXPECT_EQ(options.at(unique).reasons, r::kAvailable);

  // No open site only adds its bit.
  castle_->slot_state[1] = 3;
  EvalFacilityOptions(castle_, 0, options, yield, 2);
  EXPECT_EQ(options.at(yield).available, 1);
  EXPECT_EQ(options.at(yield).reasons, r::kNoOpenSite);

  // Every valid facility when none is named; nothing for a castle whose
  // corps has died.
  EvalFacilityOptions(castle_, 0, options, nullptr, 4);
  EXPECT_EQ(options.size(), 4u);  // 1, 2, 3 and 5
  castle_->corps.Set(nullptr);
  EvalFacilityOptions(castle_, 0, options, nullptr, 4);
  EXPECT_TRUE(options.empty());
}

TEST_F(CastleFacilitiesTest, PolicySpecialAndYieldReasonBits) {
  namespace r = facility_reason;
  // The castle's districts hold no settlements, so a special requirement
  // of 1 is not met; the owner's effect 70 refuses facility 37; its yield
  // is 0.
  clan_->policy_effect[70] = 1;
  const facility* special = ValidFacility(6, 2, 1);       // category 2, no policy named
  const facility* policyBound = ValidFacility(37, 2, 1);  // facility 37 always asks the policy
  const facility* yieldBound = ValidFacility(7, 1, 5);    // needs a yield of 5
  std::map<const facility*, FacilityOption> options;
  struct Case {
    int32_t mode;
    const facility* type;
    int16_t reasons;
  } cases[] = {
      {2, special, r::kSpecialNotMet},
      {2, policyBound, r::kPolicyMissing | r::kSpecialNotMet},
      // Mode 3 does not stop early: the builder check follows.
      {3, policyBound, r::kPolicyMissing | r::kSpecialNotMet | r::kNoBuilder},
      {2, yieldBound, r::kYieldLow},
      {3, yieldBound, r::kYieldLow | r::kNoBuilder},
      {4, yieldBound, r::kYieldLow},
  };
  for (const Case& c : cases) {
    EvalFacilityOptions(castle_, 0, options, c.type, c.mode);
    const FacilityOption& o = options.at(c.type);
    EXPECT_EQ(o.reasons, c.reasons) << "mode " << c.mode << " facility " << IndexOf(c.type);
    EXPECT_EQ(o.available, 0) << "mode " << c.mode << " facility " << IndexOf(c.type);
  }
  // Facility 37 outside the special categories: the policy alone.
  world().GetFacility(37)->value_b = 1;
  EvalFacilityOptions(castle_, 0, options, policyBound, 2);
  EXPECT_EQ(options.at(policyBound).reasons, r::kPolicyMissing);
  // A special requirement is asked only in categories 2-4.
  world().GetFacility(6)->value_b = 5;
  EvalFacilityOptions(castle_, 0, options, special, 4);
  EXPECT_EQ(options.at(special).reasons, r::kAvailable);
}

TEST_F(CastleFacilitiesTest, BuiltDistrictFacilitiesOfAClan) {
  // Settlement types 0-5 with their type bytes; 2 is a district facility,
  // 3 one under construction.
  for (int32_t t = 0; t < 6; ++t) world().GetSettlement(t)->type = static_cast<int16_t>(t);
  auto slot = [this](province* p, int32_t s, int32_t t, int32_t level) {
    p->slots[s] = world().GetSettlement(t);
    p->slot_levels[s / 8] |= static_cast<uint32_t>(level) << (4 * (s % 8));
  };
  province* near = District(20, castle_);
  province* far = District(21, castle_);
  castle_->controlled_provinces.push_back(near);
  castle_->controlled_provinces.push_back(far);
  slot(near, 10, 2, 0);
  slot(near, 11, 2, 0);
  slot(near, 12, 3, 0);   // under construction: not built
  slot(near, 5, 1, 4);    // a market below level 10
  slot(near, 6, 1, 10);   // a market at level 10
  slot(far, 0, 2, 0);
  // A district that is not valid, and another clan's castle, count nothing.
  province* lost = world().GetProvince(22);
  slot(lost, 0, 2, 0);
  castle_->controlled_provinces.push_back(lost);
  gundan* otherCorps = nullptr;
  LedClan(110, &otherCorps);
  castle* foreign = CorpsCastle(7, otherCorps);
  province* theirs = District(23, foreign);
  foreign->controlled_provinces.push_back(theirs);
  slot(theirs, 0, 2, 0);

  struct Case {
    const daimyou* clan;
    int32_t type, stop_at, count;
  } cases[] = {
      {clan_, 2, 0, 3},  {clan_, 2, 2, 2},    {clan_, 2, 1, 1},  {clan_, 2, 9, 3},
      {clan_, 3, 0, 0},  {clan_, 1, 0, 1},    {clan_, 4, 0, 0},  {clan_, 100, 0, 0},
      {clan_, -1, 0, 0}, {nullptr, 2, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountProvinceFacilities(c.clan, c.type, c.stop_at), c.count) << c.type << " up to " << c.stop_at;
  }
  castle_->corps.Set(nullptr);  // a castle no longer held
  EXPECT_EQ(CountProvinceFacilities(clan_, 2, 0), 0);
}

TEST_F(CastleFacilitiesTest, PolicyScopesNamesTendenciesAndLevelCap) {
  facility* seventeen = ValidFacility(17, 1, 0);
  facility* other = ValidFacility(9, 1, 0);
  std::vector<int32_t> scopes;
  clan_->home_castle = castle_;
  CollectPolicyScopes(scopes, castle_, clan_, seventeen);
  // The home castle, then a corps led by the clan lord, then always.
  EXPECT_EQ(scopes, (std::vector<int32_t>{85, 89, 86, 90, 87, 91}));
  scopes.clear();
  clan_->home_castle = nullptr;
  CollectPolicyScopes(scopes, castle_, clan_, other);
  EXPECT_EQ(scopes, (std::vector<int32_t>{90, 91}));

  EXPECT_EQ(GetCastlePolicyName(6)[0], 0);
  EXPECT_EQ(GetCastlePolicyName(-1)[0], 0);
  castle_->policy = 4;
  EXPECT_EQ(GetPolicy(castle_), 4);

  int32_t allowed[4];
  struct Case {
    int32_t type;
    int32_t expected[4];
  } cases[] = {{1, {1, 1, 1, 0}}, {2, {0, 1, 1, 1}}, {0, {0, 0, 0, 1}}, {5, {0, 0, 0, 1}}};
  for (const Case& c : cases) {
    castle_->castle_class = c.type;
    GetAllowedTendencies(castle_, allowed);
    EXPECT_EQ(std::vector<int32_t>(allowed, allowed + 4), std::vector<int32_t>(c.expected, c.expected + 4)) << c.type;
  }

  // The level cap: off unless the clan switches it on; the base level
  // without abilities; else the best of parameter 694 over the masked
  // abilities (694 adds 178's value, the ability halved, to the base).
  other->base_level = 3;
  EXPECT_EQ(CalcFacilityMaxLevel(castle_, other), 0);
  clan_->level_cap_enabled = 1;
  EXPECT_EQ(CalcFacilityMaxLevel(castle_, other), 3);
  ParamTokens(178, {Op(4), Bi(0), 0, 2});
  ParamTokens(694, {Op(1), Bi(0), 0, Bi(0), 1});
  other->flags = 0x3;  // leadership and valor; the castle has no staff: 0
  EXPECT_EQ(CalcFacilityMaxLevel(castle_, other), 3);
}

TEST_F(CastleFacilitiesTest, OrderSlotsAndTheirProgress) {
  // Slot 0 is the castle's own; the others are taken in order.
  EXPECT_EQ(FindFreeOrderSlot(castle_, 0), &castle_->lords_order_slots[0]);
  EXPECT_EQ(FindFreeOrderSlot(castle_, 1), &castle_->lords_order_slots[1]);
  castle_->lords_order_slots[0].order_type = 4;
  EXPECT_EQ(FindFreeOrderSlot(castle_, 0), nullptr);  // slots 1-4 are not asked
  castle_->lords_order_slots[1].date = GameDate(1570, 2, 1, 0);
  EXPECT_EQ(FindFreeOrderSlot(castle_, 1), &castle_->lords_order_slots[2]);
  EXPECT_EQ(GetLordsOrderSlot(castle_, 5), nullptr);
  EXPECT_EQ(GetLordsOrderSlot(castle_, 4), &castle_->lords_order_slots[4]);

  // Work 100, progress -1, 7 a day: ceil(101 / 7) = 15.
  Order(4, 100, 0, 2);
  LordsOrderSlot& slot = castle_->lords_order_slots[0];
  slot.progress = -1;
  Param(191, 7);
  EXPECT_EQ(GetDailyProgress(&slot, nullptr), 7);
  EXPECT_EQ(GetRemainingDays(&slot, nullptr), 15);
  slot.progress = 100;
  EXPECT_EQ(GetRemainingDays(&slot, nullptr), 0);
  slot.progress = 150;  // past the work: nothing left
  EXPECT_EQ(GetRemainingDays(&slot, nullptr), 0);
  // An officer drives it through parameter 192 with his ability of the
  // order (intelligence).
  bushou* officer = Retainer(101, corps_);
  SetAbilities(officer, 10, 60, 30, 40);
  ParamTokens(192, {Bi(0), 0});
  EXPECT_EQ(GetDrivingAbility(&slot, officer), 30);
  EXPECT_EQ(GetDailyProgress(&slot, officer), 30);
  world().GetLordsOrder(4)->abilities[0] = 4;  // above 3: the mean of all four
  EXPECT_EQ(GetDrivingAbility(&slot, officer), 35);
  // Group 6 without an officer: parameter 1052; an order that runs alone
  // makes no progress of its own.
  Order(4, 100, 6, 0);
  Param(1052, 3);
  EXPECT_EQ(GetDailyProgress(&slot, nullptr), 3);
  Order(4, 100, 0, 0)->auto_flag = 2;
  EXPECT_EQ(GetDailyProgress(&slot, nullptr), 0);
  EXPECT_EQ(GetRemainingDays(&slot, nullptr), -1);
  // An empty slot or an invalid type: nothing.
  slot.order_type = 255;
  EXPECT_EQ(GetDailyProgress(&slot, officer), 0);
  EXPECT_EQ(GetRemainingDays(&slot, officer), -1);
  EXPECT_EQ(GetDrivingAbility(&slot, officer), 0);
  // Opening the castle's own order waits for the screens to allow it.
  slot.order_type = 255;
  slot.date = GameDate();
  EXPECT_EQ(OpenOwnOrder(castle_, 0, 0), nullptr);
  EXPECT_EQ(slot.order_type, 255);
}

}  // namespace
