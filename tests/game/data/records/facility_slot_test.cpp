// Whether a castle's facility slot may be worked on, with its reason bits,
// and lowering facilities by a level.

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/facility_works.h"
#include "game/data/records/gundan.h"
#include "tests/support/officer_world.h"

namespace {

// Castle 5 of clan 100 with facility 1 (stock cost 40, treasury 300 a
// level, at most level 4) built in slot 0 at level 1.
class FacilitySlotTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    clan_ = LedClan(100, &corps_);
    castle_ = CorpsCastle(5, corps_);
    Expr(136, "arg(0)");
    Expr(626, "arg(0)");
    facility* f = world().GetFacility(1);
    f->id = 1;
    f->first = 1;
    f->max_level = 4;
    f->value_b = 5;  // no site requirement
    f->value_d = 255;
    f->values3[0] = f->values3[1] = f->values3[2] = -1;
    for (int32_t l = 0; l < 5; ++l) {
      f->values_a[l] = 40;
      f->values_c[l] = 300;
    }
    castle_->slot_facility[0] = 1;
    castle_->slot_state[0] = 3;
    castle_->slot_level[0] = 1;
    corps_->stock = corps_->stock_cap = 100;
    corps_->money = 1000;
  }
  void TearDown() override {
    world().GetFacility(1)->Reset();
    OfficerWorldTest::TearDown();
  }

  daimyou* clan_ = nullptr;
  gundan* corps_ = nullptr;
  castle* castle_ = nullptr;
};

TEST_F(FacilitySlotTest, ReasonBits) {
  enum Change { kNone, kBuilding, kWorkElsewhere, kEmpty, kTop, kCapShort, kStockShort, kTreasuryShort, kOtherClan,
                kOtherCorps };
  struct Case {
    const char* what;
    Change change;
    int32_t mode;
    int32_t result;
    int32_t bits;
    int32_t missingTreasury;
    int32_t missingStock;
  };
  const Case cases[] = {
      {"allowed", kNone, 2, 1, 0x1, 0, 0},
      {"being built", kBuilding, 2, 0, 0x2 | 0x8000, 0, 0},
      {"a work elsewhere", kWorkElsewhere, 2, 0, 0x8000, 0, 0},
      {"empty slot", kEmpty, 2, 0, 0x2, 0, 0},
      {"top level", kTop, 2, 0, 0x8, 0, 0},
      {"stock cap short", kCapShort, 2, 0, 0x80, 0, 15},
      {"stock short (mode 0)", kStockShort, 0, 0, 0x80 | 0x40, 0, 30},
      {"treasury short", kTreasuryShort, 2, 0, 0x100, 200, 0},
      {"another clan's corps", kOtherClan, 2, 0, 0x2000, 0, 0},
      {"another corps of the clan", kOtherCorps, 2, 0, 0x4000, 0, 0},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    gundan* other = nullptr;
    switch (c.change) {
      case kNone: break;
      case kBuilding: castle_->slot_state[0] = 2; break;
      case kWorkElsewhere: castle_->slot_state[4] = 4; break;
      case kEmpty: castle_->slot_state[0] = 1; break;
      case kTop: castle_->slot_level[0] = 4; break;
      case kCapShort: corps_->stock_cap = 25; break;
      case kStockShort: corps_->stock = 10; break;
      case kTreasuryShort: corps_->money = 100; break;
      case kOtherClan: other = Corps(Clan(Officer(200)), nullptr); break;
      case kOtherCorps: other = Corps(clan_, nullptr); break;
    }
    int32_t bits = -1;
    int32_t treasury = -1;
    int32_t stock = -1;
    EXPECT_EQ(CheckFacilitySlot(castle_, 1, &bits, c.mode, other, &treasury, &stock), c.result) << c.what;
    EXPECT_EQ(bits, c.bits) << c.what;
    EXPECT_EQ(treasury, c.missingTreasury) << c.what;
    EXPECT_EQ(stock, c.missingStock) << c.what;
  }
}

TEST_F(FacilitySlotTest, InvalidCastleGivesNothing) {
  int32_t bits = -1;
  EXPECT_EQ(CheckFacilitySlot(nullptr, 1, &bits, 2, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(bits, 0);
  corps_->clan = nullptr;
  EXPECT_EQ(CheckFacilitySlot(castle_, 1, &bits, 2, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(bits, 0);
}

TEST_F(FacilitySlotTest, DowngradeLowersOrClears) {
  castle_->slot_facility[2] = 1;
  castle_->slot_state[2] = 3;
  castle_->slot_level[2] = 0;
  std::vector<int32_t> cleared{99};
  std::vector<int32_t> lowered{99};
  DowngradeFacilitySlots(castle_, {0, 2, 12}, cleared, lowered);
  EXPECT_EQ(castle_->slot_level[0], 0);
  EXPECT_EQ(castle_->slot_state[0], 3);
  EXPECT_EQ(castle_->slot_state[2], 1);
  EXPECT_EQ(castle_->slot_facility[2], -1);
  EXPECT_EQ(lowered, std::vector<int32_t>{1});
  EXPECT_EQ(cleared, std::vector<int32_t>{1});
  // A work in progress without its construction duty is left alone.
  castle_->slot_state[0] = 4;
  castle_->slot_level[0] = 2;
  DowngradeFacilitySlots(castle_, {0}, cleared, lowered);
  EXPECT_EQ(castle_->slot_level[0], 2);
  EXPECT_TRUE(lowered.empty());
}

}  // namespace
