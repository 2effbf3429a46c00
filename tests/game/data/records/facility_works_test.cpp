// Facility works: the policy and site tests of a facility at a castle,
// the tier that unlocks it, clearing slots with their effect caches, and
// the corps' stock.

#include "game/data/records/facility_works.h"

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "tests/support/officer_world.h"

namespace {

// Clan of lord 100 with castle 5, its own district 40 in its area.
class FacilityWorksTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    clan_ = LedClan(100, &corps_);
    castle_ = CorpsCastle(5, corps_);
    own_ = District(40, castle_);
    castle_->controlled_provinces.push_back(own_);
  }
  void TearDown() override {
    for (int32_t i = 0; i < facility::kCapacity; ++i) world().GetFacility(i)->Reset();
    for (int32_t i = 0; i < 10; ++i) world().GetSettlement(i)->Reset();
    world().GetSeisaku(4)->Reset();
    OfficerWorldTest::TearDown();
  }
  facility* Facility(int32_t i, int32_t category, int32_t requirement, int32_t policy = 255) {
    facility* f = world().GetFacility(i);
    f->id = static_cast<int16_t>(i);
    f->first = 1;
    f->value_b = static_cast<uint8_t>(category);
    std::fill(std::begin(f->values_b), std::end(f->values_b), requirement);
    f->value_d = static_cast<uint8_t>(policy);
    f->values3[0] = f->values3[1] = f->values3[2] = -1;
    return f;
  }
  // Policy 4 whose tier t names effect e with value v in requirement slot 0.
  seisaku* Policy(int32_t tier, int32_t effect, int32_t value) {
    seisaku* p = world().GetSeisaku(4);
    p->id = 4;
    p->levels[tier].effect[0] = static_cast<int16_t>(effect);
    p->levels[tier].value[0] = static_cast<int16_t>(value);
    return p;
  }
  // Slot s of the own district holding settlement t as an ordinary village.
  void Village(int32_t s, int32_t t) {
    world().GetSettlement(t)->type = 0;
    own_->SetSlotType(s, t);
  }

  daimyou* clan_ = nullptr;
  gundan* corps_ = nullptr;
  castle* castle_ = nullptr;
  province* own_ = nullptr;
};

TEST_F(FacilityWorksTest, PolicyTest) {
  // Effect 91 is among every castle's policy scopes; 92 never is.
  const facility* free = Facility(1, 0, 0);
  const facility* bound = Facility(2, 0, 0, 4);
  const facility* f37 = Facility(37, 0, 0);
  struct Case {
    const char* what;
    int32_t effect;      // named by the clan's level of the policy
    int32_t clanEffect;  // the clan's value of that effect
    int32_t effect70;
    int32_t free, bound, f37;
  } cases[] = {
      {"in scope and held", 91, 3, 0, 1, 1, 1},
      {"not held", 91, 0, 0, 1, 0, 1},
      {"out of scope", 92, 3, 0, 1, 0, 1},
      {"effect 70 active", 91, 3, 1, 1, 1, 0},
  };
  for (const Case& c : cases) {
    clan_->policy_levels[4] = 2;
    Policy(2, c.effect, 1);
    clan_->policy_effect[c.effect] = static_cast<int16_t>(c.clanEffect);
    clan_->policy_effect[70] = static_cast<int16_t>(c.effect70);
    EXPECT_EQ(IsFacilityAllowedByPolicy(castle_, free), c.free) << c.what;
    EXPECT_EQ(IsFacilityAllowedByPolicy(castle_, bound), c.bound) << c.what;
    EXPECT_EQ(IsFacilityIndexAllowedByPolicy(castle_, 37), c.f37) << c.what;
  }
  EXPECT_EQ(HasNoRequiredPolicy(free), 1);
  EXPECT_EQ(HasNoRequiredPolicy(bound), 0);
  EXPECT_EQ(IsFacilityAllowedByPolicy(nullptr, free), 0);
  castle_->corps.Set(nullptr);  // no owner: refused
  EXPECT_EQ(IsFacilityAllowedByPolicy(castle_, free), 0);
}

TEST_F(FacilityWorksTest, UnlockTier) {
  const facility* bound = Facility(2, 0, 0, 4);
  EXPECT_EQ(GetFacilityUnlockTier(bound, castle_, 1), -1);  // the policy names nothing yet
  Policy(3, 91, 5);
  EXPECT_EQ(GetFacilityUnlockTier(bound, castle_, 1), 3);
  EXPECT_EQ(GetFacilityUnlockTier(bound, castle_, 0), 4);
  Policy(1, 91, 0);  // a value of 0 does not open it
  EXPECT_EQ(GetFacilityUnlockTier(bound, castle_, 1), 3);
  Policy(1, 91, 2);
  EXPECT_EQ(GetFacilityUnlockTier(bound, castle_, 1), 1);
  EXPECT_EQ(GetFacilityUnlockTier(Facility(1, 0, 0), castle_, 1), -1);  // no policy
}

TEST_F(FacilityWorksTest, SiteRequirementsCountTheOwnDistrictsSettlements) {
  Village(0, 8);
  Village(1, 8);
  Village(2, 7);
  Village(3, 4);
  Village(4, 3);
  struct Case {
    int32_t category;
    int32_t requirement;
    int32_t met;
  } cases[] = {
      {2, 2, 1}, {2, 3, 0},  // two of kind 8
      {3, 1, 1}, {3, 2, 0},  // one of kind 7
      {4, 2, 1}, {4, 3, 0},  // kinds 4 and 3 together
      {5, 0, 0},             // another category never
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsFacilitySiteMet(castle_, Facility(6, c.category, c.requirement), 2), c.met)
        << c.category << " " << c.requirement;
  }
  // A district of another castle's area does not count.
  own_->home_castle = nullptr;
  EXPECT_EQ(IsFacilitySiteMet(castle_, Facility(6, 2, 1), 0), 0);
  EXPECT_EQ(SumSettlements(castle_, 8, 0), 0);
}

TEST_F(FacilityWorksTest, ClearingSlotsOpensUsedSitesAndRefreshesTheirEffects) {
  facility* f = Facility(3, 0, 0);
  f->values3[0] = 7;
  const int16_t states[] = {3, 2, 0, -1, 1, 4};
  for (int32_t s = 0; s < 6; ++s) {
    castle_->slot_state[s] = states[s];
    castle_->slot_facility[s] = states[s] >= 2 ? 3 : -1;
    castle_->slot_level[s] = states[s] >= 2 ? 2 : 0;
  }
  castle_->effect_totals[7] = 99;  // stale
  castle_->effect_totals[5] = 42;  // not the cleared facility's
  ClearFacilitySlots(castle_, 0b11, 0);
  const int16_t after[] = {1, 1, 0, -1, 1, 4};
  for (int32_t s = 0; s < 6; ++s) EXPECT_EQ(castle_->slot_state[s], after[s]) << s;
  EXPECT_EQ(castle_->slot_facility[0], -1);
  EXPECT_EQ(castle_->slot_level[1], 0);
  EXPECT_EQ(castle_->slot_facility[5], 3);  // outside the mask
  EXPECT_EQ(castle_->effect_totals[7], 0);
  EXPECT_EQ(castle_->effect_totals[5], 42);

  ClearFacilitySlots(castle_, 0, 0);  // mask 0: every slot
  EXPECT_EQ(castle_->slot_state[5], 1);
  EXPECT_EQ(castle_->slot_state[2], 0);
  EXPECT_EQ(castle_->slot_state[3], -1);
}

TEST_F(FacilityWorksTest, CorpsStockStaysWithinItsCap) {
  struct Case {
    int32_t stock, cap, amount, add, result;
  } cases[] = {
      {100, 500, 50, 1, 150},   {100, 500, 200, 0, 0},   {100, 500, 1000, 1, 500},
      {900, 1200, 200, 1, 900},  // above 1,000: not stored
      {900, 1200, 100, 1, 1000},
  };
  for (const Case& c : cases) {
    corps_->stock = static_cast<uint16_t>(c.stock);
    corps_->stock_cap = static_cast<uint16_t>(c.cap);
    ChangeCorpsStock(corps_, c.amount, c.add, 0);
    EXPECT_EQ(corps_->stock, c.result) << c.stock << (c.add != 0 ? " + " : " - ") << c.amount;
  }
}

}  // namespace
