// The sortie check: its codes, in the order it asks.

#include "game/rules/sortie_check.h"

#include <gtest/gtest.h>

#include "game/data/records/castle.h"
#include "game/data/records/province.h"
#include "tests/support/test_world.h"

namespace {

class SortieCheckTest : public WorldTest {};

TEST_F(SortieCheckTest, CodesInTheOrderOfTheChecks) {
  bushou* lord = MakeValidOfficer(world(), 100);
  daimyou* clan = Clan(lord);
  gundan* corps = Corps(clan, lord);
  castle* c = Castle(5, corps);
  struct Case {
    const char* name;
    castle* target;
    uint32_t soldiers;
    int32_t mode;
    int32_t code;
  } cases[] = {
      {"no castle", nullptr, 0, 0, 7},
      {"99 soldiers", c, 99, 0, 0},
      {"99 soldiers in mode 2", c, 99, 2, 0},
      {"100 soldiers, nobody to lead them", c, 100, 0, 1},
      // Mode 1 asks neither soldiers nor staff: the supply target is next.
      {"mode 1 without a supply target", c, 0, 1, 3},
  };
  for (const Case& k : cases) {
    if (k.target != nullptr) k.target->soldiers = k.soldiers;
    int32_t out = -9;
    EXPECT_FALSE(CheckSortie(k.target, &out, k.mode)) << k.name;
    EXPECT_EQ(out, k.code) << k.name;
  }
  // A district of its own whose head officer leads its soldiers: the staff
  // is there, but the corps may form no further army (its troop figure is
  // not built yet: 0).
  province* own = world().GetProvince(30);
  own->map_anchor = 1;
  own->controlling_castle = c;
  own->home_castle = c;
  c->controlled_provinces.push_back(own);
  c->soldiers = 100;
  int32_t out = -9;
  EXPECT_FALSE(CheckSortie(c, &out, 0));
  EXPECT_EQ(out, 2);
  // Mode 1 asks for neither: the supply target decides.
  EXPECT_FALSE(CheckSortie(c, &out, 1));
  EXPECT_EQ(out, 3);
  c->controlled_provinces.clear();
}

}  // namespace
