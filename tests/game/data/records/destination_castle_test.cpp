// The castle an officer who must leave goes to.

#include "game/data/records/destination_castle.h"

#include <gtest/gtest.h>

#include <set>

#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/gundan.h"
#include "tests/support/test_world.h"

namespace {

class DestinationCastleTest : public WorldTest {
 protected:
  // Castle n of the corps at (x, 0).
  castle* At(int32_t n, gundan* corps, int32_t x) {
    castle* c = OwnedCastle(n, corps);
    c->map_location = MapCell{x, 0};
    return c;
  }
};

// Only the ten nearest castles not of the avoided clan can be chosen; of
// two, the nearer; with none, the officer's own castle.
TEST_F(DestinationCastleTest, OnlyTheTenNearestAreChosen) {
  gundan* own = nullptr;
  gundan* other = nullptr;
  daimyou* ownClan = LedClan(100, &own);
  LedClan(101, &other);
  castle* home = At(0, own, 0);
  bushou* officer = Serve(Retainer(300, own), home);
  EXPECT_EQ(PickDestinationCastle(officer, ownClan), home) << "no other clan's castle: his own";
  castle* only = At(1, other, 900);
  EXPECT_EQ(PickDestinationCastle(officer, ownClan), only);
  castle* nearer = At(2, other, 100);
  for (int32_t i = 0; i < 40; ++i) {
    EXPECT_EQ(PickDestinationCastle(Serve(Retainer(300 + i, own), home), ownClan), nearer) << "two: the nearer";
  }
  // Twelve castles at 100, 200, ... 1,200 (castle 1 moved to the last).
  only->map_location = MapCell{1200, 0};
  for (int32_t n = 3; n <= 12; ++n) At(n, other, (n - 1) * 100);
  std::set<const castle*> picked;
  for (int32_t i = 0; i < 200; ++i) {
    const castle* c = PickDestinationCastle(Serve(Retainer(300 + i, own), home), ownClan);
    ASSERT_NE(c, nullptr);
    picked.insert(c);
    EXPECT_LE(c->map_location.x, 1000) << "one of the two farthest";
  }
  EXPECT_GT(picked.size(), 2u) << "the draw spreads over the nearest";
  EXPECT_EQ(PickDestinationCastle(nullptr, ownClan), nullptr);
}

}  // namespace
