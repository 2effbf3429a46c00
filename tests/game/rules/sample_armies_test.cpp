// An army on the sample world after a new game, with the game folder's
// script parameters and the map's roads: it leaves Shiratsuru for
// Ishizue along the road, eats on the way, arrives in a few days, marches
// home again and disbands into its castle, all through the clock's hour
// steps.

#include <gtest/gtest.h>

#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/map/map_links.h"
#include "game/rules/daily_unit_pass.h"
#include "game/rules/unit_lifecycle.h"
#include "game/rules/unit_orders_run.h"
#include "game/rules/unit_position.h"
#include "tests/support/sample_game.h"

namespace {

class SampleArmiesTest : public SampleGameFixture {
 protected:
  void SetUp() override {
    linked_ = IsWorldMapLinked() ? &WorldMap() : nullptr;
    InstallMapLinks();
    SampleGameFixture::SetUp();
  }
  void TearDown() override {
    SampleGameFixture::TearDown();
    SetWorldMapLink(linked_);
  }
  static CWorldDatabase& world() { return TestWorld(); }
  // Hours of the clock: the order run every hour, the supply at hour 0.
  static void Hours(int32_t n) {
    play_data& p = *world().play_data;
    for (int32_t i = 0; i < n; ++i) {
      RunUnitOrdersHourly();
      if (p.hour_counter == 0) DailyUnitPass();
      p.hour_counter = static_cast<uint8_t>((p.hour_counter + 1) % 24);
    }
  }
  WorldMapLink* linked_ = nullptr;
};

TEST_F(SampleArmiesTest, AnArmyMarchesToIshizueAndBackHome) {
  castle* home = world().GetCastle(0);
  province* ishizue = world().GetProvince(1);
  ASSERT_TRUE(IsValidCastle(home));
  ASSERT_TRUE(IsValidPtr(ishizue));
  const uint32_t garrison = home->soldiers;
  ASSERT_GE(garrison, 2000u);
  ArmyComposition comp;
  comp.troops = 2000;
  comp.own_food = 40;
  comp.officers.push_back(home->lord);
  ObjectRef origin;
  origin.SetCastle(home);
  ObjectRef target;
  target.SetProvince(ishizue);
  unit* army = CreateArmyUnit(home->corps.Get(), origin, &comp, target, nullptr, nullptr, nullptr);
  ASSERT_NE(army, nullptr);
  EXPECT_EQ(home->soldiers, garrison - 2000);
  ObjectRef goal;
  goal.SetProvince(ishizue);
  UnitOrderStack::Push(army, UnitOrder::GoTo, &goal);
  Hours(12);
  EXPECT_FALSE(IsInDistrict(army)) << "half a day out it is on the road";
  int32_t hours = 12;
  while (army->current_province != ishizue && hours < 24 * 10) {
    Hours(1);
    ++hours;
  }
  EXPECT_EQ(army->current_province, ishizue);
  EXPECT_GT(hours, 24) << "the road takes days";
  EXPECT_LT(UnitOwnFood(*army), 40) << "it ate on the way";
  ObjectRef castleRef;
  castleRef.SetCastle(home);
  Hours(2);
  UnitOrderStack::Push(army, UnitOrder::EnterAndDisband, &castleRef);
  Hours(24 * 10);
  EXPECT_FALSE(IsValidUnit(army)) << "it disbanded at home";
  EXPECT_EQ(home->lord->location.GetCastle(), home) << "its commander is back at his castle";
}

}  // namespace
