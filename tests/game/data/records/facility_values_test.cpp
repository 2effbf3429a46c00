// What facilities are worth at a castle and how a finished work is
// written: the maximum durability, the effect value, the effective
// policy, and the slots and durability after a work.

#include "game/data/records/facility_values.h"

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "tests/support/officer_world.h"

namespace {

// Castle 5 of clan 100; facility types 1 (durability 100 a level) and 2
// (durability 10 a level), each with four levels.
class FacilityValuesTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    clan_ = LedClan(100, &corps_);
    castle_ = CorpsCastle(5, corps_);
    Expr(52, "arg(2) + arg(1)");
    Expr(651, "arg(0) + arg(1)");
    strong_ = Facility(1, 100);
    weak_ = Facility(2, 10);
    castle_->durability_base = 1000;
  }
  void TearDown() override {
    for (int32_t i = 0; i < facility::kCapacity; ++i) world().GetFacility(i)->Reset();
    OfficerWorldTest::TearDown();
  }
  // Facility i whose effect 0 is durability (type 4), step a level.
  facility* Facility(int32_t i, int32_t step) {
    facility* f = world().GetFacility(i);
    f->id = static_cast<int16_t>(i);
    f->first = 1;
    f->max_level = 4;
    f->values3[0] = 4;
    f->values3[1] = f->values3[2] = -1;
    for (int32_t l = 0; l < 5; ++l) f->values15[l] = static_cast<int16_t>(step * (l + 1));
    return f;
  }
  void Slot(int32_t s, int32_t type, int32_t state, int32_t level) {
    castle_->slot_facility[s] = static_cast<int16_t>(type);
    castle_->slot_state[s] = static_cast<int16_t>(state);
    castle_->slot_level[s] = static_cast<int8_t>(level);
  }

  daimyou* clan_ = nullptr;
  gundan* corps_ = nullptr;
  castle* castle_ = nullptr;
  facility* strong_ = nullptr;
  facility* weak_ = nullptr;
};

TEST_F(FacilityValuesTest, MaximumDurability) {
  EXPECT_EQ(castle_->CalcMaxDurability(), 1000);
  clan_->durability_bonus = 250;
  EXPECT_EQ(castle_->CalcMaxDurability(), 1250);
  // Never above 50,000, whatever the parameter answers.
  castle_->durability_base = 60'000;
  EXPECT_EQ(castle_->CalcMaxDurability(), 50'000);
  // No owning clan: -1.
  corps_->clan = nullptr;
  EXPECT_EQ(castle_->CalcMaxDurability(), -1);
}

TEST_F(FacilityValuesTest, EffectValueAddsTheClanBonusOfItsPair) {
  EXPECT_EQ(CalcEffectValue(strong_, corps_, 4, 2), 300);
  EXPECT_EQ(CalcEffectValue(strong_, corps_, 5, 2), 0);
  EXPECT_EQ(CalcEffectValue(strong_, corps_, -1, 2), 0);
  // Facility 1 with effect 1 takes bonus A.
  strong_->values3[1] = 1;
  for (int32_t l = 0; l < 5; ++l) strong_->values15[5 + l] = 7;
  clan_->facility_effect_bonus[0] = 3;
  EXPECT_EQ(CalcEffectValue(strong_, corps_, 1, 0), 10);
  EXPECT_EQ(CalcEffectValue(weak_, corps_, 1, 0), 0);
  corps_->clan = nullptr;
  EXPECT_EQ(CalcEffectValue(strong_, corps_, 4, 2), 0);
}

TEST_F(FacilityValuesTest, EffectivePolicy) {
  castle_->policy = 3;
  EXPECT_EQ(GetEffectivePolicy(castle_), 1);
  clan_->policy_points = 1;
  EXPECT_EQ(GetEffectivePolicy(castle_), 3);
  castle_->policy = 1;
  EXPECT_EQ(GetEffectivePolicy(castle_), 1);
  corps_->clan = nullptr;
  EXPECT_EQ(GetEffectivePolicy(castle_), 0);
}

TEST_F(FacilityValuesTest, WorkOnEmptySlotsChangesNothing) {
  castle_->durability = 500;
  CompleteFacilityWork(castle_, strong_, 0, 0, 0);
  EXPECT_EQ(castle_->slot_state[0], -1);
  Slot(0, -1, 1, 0);
  Slot(1, -1, 0, 0);
  CompleteFacilityWork(castle_, strong_, 0b10, 0, 0);
  EXPECT_EQ(castle_->slot_state[1], 0);
  EXPECT_EQ(castle_->durability, 500);
}

TEST_F(FacilityValuesTest, BuildingAddsItsDurability) {
  castle_->durability = 500;
  Slot(3, -1, 2, 0);
  CompleteFacilityWork(castle_, strong_, 1u << 3, 0, 0);
  EXPECT_EQ(castle_->slot_facility[3], 1);
  EXPECT_EQ(castle_->slot_state[3], 3);
  EXPECT_EQ(castle_->slot_level[3], 0);
  EXPECT_EQ(castle_->durability, 600);
  // Raised a level: what level 1 adds over level 0.
  CompleteFacilityWork(castle_, strong_, 1u << 3, 1, 0);
  EXPECT_EQ(castle_->slot_level[3], 1);
  EXPECT_EQ(castle_->durability, 700);
}

TEST_F(FacilityValuesTest, UpgradeAtTheTopKeepsLevelFour) {
  Slot(0, 1, 4, 4);
  CompleteFacilityWork(castle_, strong_, 1, 1, 0);
  EXPECT_EQ(castle_->slot_level[0], 4);
  EXPECT_EQ(castle_->slot_state[0], 3);
}

TEST_F(FacilityValuesTest, AWeakerFacilityNeverLowersDurability) {
  castle_->durability = 800;
  Slot(0, 1, 3, 2);
  CompleteFacilityWork(castle_, weak_, 1, 0, 1);
  EXPECT_EQ(castle_->slot_facility[0], 2);
  EXPECT_EQ(castle_->slot_level[0], 2);
  EXPECT_EQ(castle_->durability, 800);
}

TEST_F(FacilityValuesTest, DurabilityStaysWithinTheMaximum) {
  castle_->durability = 1000;
  Slot(0, -1, 2, 0);
  CompleteFacilityWork(castle_, strong_, 1, 0, 0);
  EXPECT_EQ(castle_->durability, 1000);
}

TEST_F(FacilityValuesTest, NoMaximumIsNoCap) {
  // A maximum of -1 is never stored as 65,535: it caps nothing.
  Expr(52, "0 - 1");
  ASSERT_EQ(castle_->CalcMaxDurability(), -1);
  castle_->durability = 500;
  Slot(0, -1, 2, 0);
  CompleteFacilityWork(castle_, strong_, 1, 0, 0);
  EXPECT_EQ(castle_->durability, 600);
}

TEST_F(FacilityValuesTest, ResetPolicy) {
  EXPECT_EQ(ResetPolicy(castle_), 0);
  castle_->policy = 4;
  EXPECT_EQ(ResetPolicy(castle_), 1);
  EXPECT_EQ(castle_->policy, 0);
}

}  // namespace
