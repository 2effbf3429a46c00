// The sample world's facility types after a new game: the builder carries
// the records and the castles' built slots, and the facility rules act on
// them with the game folder's script parameters.

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_facilities.h"
#include "game/data/records/castle_siege.h"
#include "game/data/records/province.h"
#include "game/data/records/province_values.h"
#include "game/data/records/rules_fields.h"
#include "tests/support/sample_game.h"

namespace {

class SampleFacilitiesTest : public SampleGameFixture {
 protected:
  static CWorldDatabase& world() { return TestWorld(); }
};

TEST_F(SampleFacilitiesTest, TheTypesAndTheBuiltSlotsAreLoaded) {
  const facility* ramparts = world().GetFacility(0);
  ASSERT_TRUE(IsValidPtr(ramparts));
  EXPECT_EQ(FacilityEffectId(*ramparts, 0), 4);
  EXPECT_EQ(FacilityEffectId(*ramparts, 1), -1);
  EXPECT_EQ(FacilityCost(*ramparts, 1), 150);
  EXPECT_EQ(FacilityCategory(*world().GetFacility(3)), 1);
  EXPECT_FALSE(IsValidPtr(world().GetFacility(5)));  // not authored

  // Shiratsuru: ramparts at level 2 and stables at level 1.
  const castle* home = world().GetCastle(0);
  EXPECT_EQ(home->slot_facility[0], 0);
  EXPECT_EQ(home->slot_state[0], 3);
  EXPECT_EQ(home->slot_level[0], 2);
  EXPECT_EQ(GetFacilityEffect(home, 4, 0), 600);
  EXPECT_EQ(GetFacilityEffect(home, 26, 0), 40);
  EXPECT_EQ(GetFacilityEffect(home, 25, 0), 0);
}

// A granary raises the crop yield of the district its castle stands in:
// the castle's effect totals, read when the world was refreshed, carry it.
TEST_F(SampleFacilitiesTest, AGranaryRaisesItsCastlesDistrictYield) {
  castle* aokiba = world().GetCastle(1);
  ASSERT_EQ(aokiba->slot_facility[0], 1);
  EXPECT_EQ(GetFacilityEffect(aokiba, 0, 0), 100);
  EXPECT_EQ(GetFacilityEffect(aokiba, 0, 1), 100);
  province* seat = world().GetProvince(aokiba->province_index);
  ASSERT_TRUE(IsValidPtr(seat));
  seat->cache_on = 0;
  const int32_t with = CalcYield(seat, 0);
  aokiba->effect_totals[0] = 0;
  EXPECT_EQ(CalcYield(seat, 0), with - 100);
}

// A siege's damage breaks built facilities: every slot lowered or
// destroyed is one the sample authored.
TEST_F(SampleFacilitiesTest, SiegeDamageBreaksTheBuiltFacilities) {
  castle* home = world().GetCastle(0);
  const int32_t levels = home->slot_level[0] + home->slot_level[1];
  const int32_t built = CountFacilities(home, 0, -1);
  ASSERT_EQ(built, 2);
  DamageFacilities(home, 8000);
  const int32_t after = home->slot_level[0] + home->slot_level[1];
  EXPECT_TRUE(CountFacilities(home, 0, -1) < built || after < levels);
}

}  // namespace
