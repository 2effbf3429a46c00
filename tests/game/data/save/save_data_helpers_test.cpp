// The small services of the save-data module.

#include "game/data/save/save_data_helpers.h"

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/kuni.h"
#include "game/data/scenario/scenario_data.h"
#include "tests/support/test_world.h"

namespace {

class SaveDataHelpersTest : public WorldTest {};

TEST_F(SaveDataHelpersTest, RegionGroups) {
  struct Case {
    int32_t region, group;
  };
  for (const Case& c : {Case{0, 0}, Case{2, 0}, Case{3, 1}, Case{5, 2}, Case{7, 3}, Case{10, 4}, Case{11, 5}}) {
    EXPECT_EQ(GetRegionGroup(world().region_table[c.region]), c.group) << c.region;
  }
  EXPECT_EQ(GetRegionGroup(nullptr), -1);
}

TEST_F(SaveDataHelpersTest, KuniWithoutALiveCastleIsNotListed) {
  kuni* k = world().kuni_table[4];
  k->castles.push_back(world().castle_table[9]);  // no corps: not live
  world().kuniList.push_back(k);
  vlib::ptr_list<kuni*> list;
  EXPECT_EQ(FillKuniList(list), 0);
}

TEST_F(SaveDataHelpersTest, ZeroDivisorGivesZero) {
  // Without script parameters the divisor evaluates to 0.
  EXPECT_EQ(CeilDivByScriptParam14(10, nullptr), 0);
}

TEST_F(SaveDataHelpersTest, OfficerPlacedAtACastleAndScenarioNumber) {
  bushou* officer = world().bushou_table[12];
  SetOfficerLocationCastle(officer, world().castle_table[3]);
  EXPECT_EQ(officer->location.GetCastle(), world().castle_table[3]);
  SetOfficerLocationCastle(nullptr, world().castle_table[3]);  // nothing happens
  z26archive::ScenarioDataHeader header;
  header.scenario_number = 45;
  EXPECT_EQ(GetScenarioNumberByte(header), 45);
  EXPECT_EQ(CountEligibleOfficers(), 0);
}

}  // namespace
