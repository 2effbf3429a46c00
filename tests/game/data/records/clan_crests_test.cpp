// A clan's name, crest and crest colour when it gets a new lord.

#include "game/data/records/clan_crests.h"

#include <gtest/gtest.h>

#include "game/base/random.h"
#include "tests/support/test_world.h"

namespace {

class CrestTest : public WorldTest {
 protected:
  // A listed clan led by officer n with the crest and colour.
  daimyou* ClanWithCrest(int32_t n, int32_t crest, int32_t colour = -1) {
    daimyou* clan = Clan(MakeValidOfficer(world(), n));
    clan->crest_id = static_cast<int16_t>(crest);
    clan->crest_colour = static_cast<int16_t>(colour);
    return clan;
  }
  bushou* Lord(int32_t n, int32_t family) {
    bushou* o = MakeValidOfficer(world(), n);
    o->family_group = static_cast<int16_t>(family);
    return o;
  }
};

TEST_F(CrestTest, ImageIndexesAndTheColourTable) {
  EXPECT_EQ(GetCrestImageIndex(512), 255);
  EXPECT_EQ(GetCrestImageIndex(1073), 256);
  EXPECT_EQ(GetCrestImageIndex(40), 40);
  struct Case {
    int32_t index;
    int32_t colour;
  } cases[] = {{0, 1},     {1, 5},     {20, 11},   {21, 10},  {131, 11}, {132, 1},  {142, 11},
               {143, 1},   {250, 9},   {251, 0},   {254, 0},  {255, 2},  {256, 6},  {257, -1}, {-1, -1}};
  for (const Case& c : cases) EXPECT_EQ(GetCrestTableColour(c.index), c.colour) << c.index;
}

TEST_F(CrestTest, ANewHouseResetsTheNameButKeepsAFixedCrest) {
  bushou* old = Lord(10, 5);
  daimyou* clan = Clan(old);
  clan->name_id = 30;
  clan->crest_id = 40;
  ChooseCrest(old, Lord(11, 5), clan);
  EXPECT_EQ(clan->name_id, 30);
  EXPECT_EQ(clan->crest_id, 40);
  EXPECT_EQ(clan->crest_colour, GetCrestTableColour(40));
  ChooseCrest(old, Lord(12, 6), clan);
  EXPECT_EQ(clan->name_id, -1);
  EXPECT_EQ(clan->crest_id, 40);
  clan->name_id = 30;
  ChooseCrest(nullptr, Lord(13, 5), clan);
  EXPECT_EQ(clan->name_id, -1);
  // No valid new lord: nothing.
  clan->name_id = 30;
  ChooseCrest(old, nullptr, clan);
  EXPECT_EQ(clan->name_id, 30);
}

TEST_F(CrestTest, LordTableThenHouseTableThenASpare) {
  daimyou* clan = ClanWithCrest(20, -1);
  bushou* lord = Lord(1396, 333);
  ChooseCrest(nullptr, lord, clan);
  EXPECT_EQ(clan->crest_id, 126);
  EXPECT_EQ(clan->crest_colour, GetCrestTableColour(126));
  // With 126 taken he falls through to his house's crest (333: 132).
  clan->crest_id = 2000;
  ChooseCrest(nullptr, lord, clan);
  EXPECT_EQ(clan->crest_id, 126);  // still free: his own clan held 2000
  daimyou* other = ClanWithCrest(21, 126);
  (void)other;
  clan->crest_id = 2000;
  ChooseCrest(nullptr, lord, clan);
  EXPECT_EQ(clan->crest_id, 132);
}

TEST_F(CrestTest, HouselessLordsTakeTheFreeCrestsOfNoHouseInOrder) {
  daimyou* clan = ClanWithCrest(20, -1);
  bushou* lord = Lord(30, -1);
  ChooseCrest(nullptr, lord, clan);
  EXPECT_EQ(clan->crest_id, 126);
  for (int32_t taken : {126, 127, 130}) ClanWithCrest(40 + taken, taken);
  clan->crest_id = -5;
  ChooseCrest(nullptr, lord, clan);
  EXPECT_EQ(clan->crest_id, 131);
}

TEST_F(CrestTest, SpareCrestsAreKeyedOnTheHouseAndTheClan) {
  static const int32_t kSpares[] = {28, 36, 86, 91, 92, 104, 112, 155, 157};
  daimyou* clan = ClanWithCrest(20, -1);
  ClanWithCrest(21, 135);  // family group 283's crest is taken
  bushou* lord = Lord(30, 283);
  ChooseCrest(nullptr, lord, clan);
  const int32_t k = RandomFromKeys(9, 1, 283, clan->GetIndex(), 0, 0);
  EXPECT_EQ(clan->crest_id, kSpares[k]);
  const int32_t first = clan->crest_id;
  clan->crest_id = -1;
  ChooseCrest(nullptr, lord, clan);
  EXPECT_EQ(clan->crest_id, first);
}

TEST_F(CrestTest, CrestsWithoutATableColourDrawAColourNoClanUses) {
  daimyou* clan = ClanWithCrest(20, 600, -1);
  for (int32_t c = 0; c < 11; ++c) ClanWithCrest(30 + c, 700 + c, c);
  SetRandomSeed(5);
  ChooseCrest(nullptr, Lord(50, 1), clan);
  EXPECT_EQ(clan->crest_id, 600);
  EXPECT_EQ(clan->crest_colour, 11);  // the one colour left
  // With all twelve colours taken the draw ends with the first colour.
  ClanWithCrest(45, 800, 11);
  clan->crest_colour = 11;
  ChooseCrest(nullptr, Lord(50, 1), clan);
  EXPECT_GE(clan->crest_colour, 0);
  EXPECT_LE(clan->crest_colour, 11);
  EXPECT_EQ(clan->crest_colour, 0);
  // Crest 512 takes its colour from entry 255.
  clan->crest_id = 512;
  ChooseCrest(nullptr, Lord(50, 1), clan);
  EXPECT_EQ(clan->crest_colour, 2);
}

TEST_F(CrestTest, CrestsInUse) {
  EXPECT_FALSE(IsCrestInUse(55));
  ClanWithCrest(20, 55);
  EXPECT_TRUE(IsCrestInUse(55));
  EXPECT_FALSE(IsCrestInUse(56));
}

}  // namespace
