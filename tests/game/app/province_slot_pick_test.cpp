// The monthly slot pick of a district: which village slots may be picked.

#include "game/app/province_slot_pick.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/records/province.h"
#include "tests/support/test_world.h"

namespace {

class SlotPickTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    district_ = world().GetProvince(5);
    district_->map_anchor = 1;
    // Settlement types by record index: 0 and 5 may be picked, 1 and 4 not.
    const int16_t types[] = {0, 5, 1, 4};
    for (int32_t i = 0; i < 4; ++i) world().GetSettlement(10 + i)->type = types[i];
  }
  void Put(int32_t slot, int32_t record, uint32_t level) {
    district_->slots[slot] = world().GetSettlement(record);
    uint32_t& word = district_->slot_levels[slot / 8];
    word = (word & ~(0xFu << (4 * (slot % 8)))) | (level << (4 * (slot % 8)));
  }
  province* district_ = nullptr;
};

TEST_F(SlotPickTest, OnlyTypes0And5OfTheHighestLevelAreKept) {
  Put(0, 10, 3);
  Put(1, 11, 7);  // type 5 at level 7
  Put(2, 12, 9);  // type 1: never a candidate, whatever its level
  Put(3, 13, 9);  // type 4: the same
  Put(7, 10, 7);  // type 0 at level 7
  Put(9, 10, 2);
  EXPECT_EQ(ProvinceSlotCandidates(district_), (std::vector<int32_t>{1, 7}));
}

TEST_F(SlotPickTest, AnEmptyDistrictOrAnInvalidOneHasNone) {
  EXPECT_TRUE(ProvinceSlotCandidates(district_).empty());
  Put(4, 10, 0);
  EXPECT_EQ(ProvinceSlotCandidates(district_), (std::vector<int32_t>{4}));
  district_->map_anchor = -1;
  EXPECT_TRUE(ProvinceSlotCandidates(district_).empty());
  EXPECT_TRUE(ProvinceSlotCandidates(nullptr).empty());
  // Nothing is touched for an invalid district.
  PickProvinceSlot(district_, 3);
  PickProvinceSlot(nullptr, 3);
}

}  // namespace
