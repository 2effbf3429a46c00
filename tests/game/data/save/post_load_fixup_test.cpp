#include "game/data/save/post_load_fixup.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/base/random.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province.h"
#include "game/system/game_options.h"
#include "tests/support/test_world.h"

namespace {

template <class L, class P>
int Count(const L& list, P value) {
  int n = 0;
  for (auto* node = list.begin(); node != nullptr; node = node->next) n += L::value(node) == value ? 1 : 0;
  return n;
}

class FixUpTest : public WorldTest {
 protected:
  void TearDown() override {
    SystemData::GetInstance().GetCurrentOptions().Set(71, 0);
    GetProvinceAnchors().clear();
    WorldTest::TearDown();
  }
  bushou* Officer(int32_t index, int32_t status, bool female) {
    bushou* o = world().GetBushou(index);
    o->family_name_id = 1;
    o->given_name_id = 2;
    o->birth_year = 1540;
    o->status = static_cast<uint8_t>(status);
    if (female) o->flags |= 2u;
    return o;
  }
};

TEST_F(FixUpTest, OfficerListMembershipFollowsStatusSexAndLinks) {
  struct Case {
    int32_t index, status;
    bool female, linked, option71;
    int officers, unlinked, historical;
  };
  const Case cases[] = {
      {10, 7, false, false, false, 1, 0, 0},  // a retainer
      {11, 3, false, false, false, 1, 0, 0},  // a ronin
      {12, 1, false, false, false, 0, 0, 0},  // a child
      {13, 6, true, false, false, 1, 1, 1},   // a princess
      {14, 7, true, false, false, 1, 0, 1},   // a woman retainer without option 71
      {15, 7, true, false, true, 1, 1, 1},    // ... and with it
      {16, 6, true, true, false, 1, 0, 1},    // linked to an officer
      {2400, 6, true, false, false, 1, 0, 0},  // not of category 0 or 7
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    world().ResetWorld(0);
    SystemData::GetInstance().GetCurrentOptions().Set(71, c.option71 ? 1 : 0);
    bushou* o = Officer(c.index, c.status, c.female);
    if (c.linked) o->linked_officers[0] = world().GetBushou(c.index + 1);
    world().FixUpAfterLoad();
    EXPECT_EQ(Count(world().officerList, o), c.officers);
    EXPECT_EQ(Count(world().unlinkedFemaleList, o), c.unlinked);
    EXPECT_EQ(Count(world().historicalFemaleList, o), c.historical);
  }
}

TEST_F(FixUpTest, DistrictHeadsNeverEnterTheOfficerLists) {
  GetProvinceAnchors().resize(5);
  province* district = world().GetProvince(3);
  world().FixUpAfterLoad();
  ASSERT_TRUE(IsValidPtr(district));
  bushou* head = world().GetBushou(2980 + 3);
  EXPECT_EQ(head->status, 7);
  EXPECT_TRUE(head->IsValid());
  EXPECT_EQ(Count(world().officerList, head), 0);
  EXPECT_EQ(Count(world().historicalFemaleList, head), 0);
  // Without an anchor entry a district keeps what it was read with.
  EXPECT_FALSE(IsValidPtr(world().GetProvince(5)));
}

TEST_F(FixUpTest, HeadOfficerAbilitiesDependOnlyOnTheDistrict) {
  GetProvinceAnchors().resize(province::kCapacity);
  SetRandomSeed(12345);
  world().FixUpAfterLoad();
  EXPECT_EQ(GetRandomSeed(), 12345u);
  uint8_t first[3][4];
  for (int32_t d = 0; d < 3; ++d) std::memcpy(first[d], world().GetBushou(2980 + d)->ability_base, 4);
  bool differ = false;
  for (int32_t d = 0; d < province::kCapacity; ++d) {
    for (uint8_t a : world().GetBushou(2980 + d)->ability_base) {
      EXPECT_GE(a, 15);
      EXPECT_LE(a, 25);
      differ = differ || a != 20;
    }
  }
  EXPECT_TRUE(differ);
  world().ResetWorld(0);
  SetRandomSeed(999);
  world().FixUpAfterLoad();
  for (int32_t d = 0; d < 3; ++d) EXPECT_EQ(std::memcmp(first[d], world().GetBushou(2980 + d)->ability_base, 4), 0);
  // Each ability is 20 + the second draw - the first, drawn from the seed
  // district x 8.
  for (int32_t d : {0, 1, 7, 1882}) {
    SetRandomSeed(static_cast<uint32_t>(8 * d));
    for (int32_t a = 0; a < 4; ++a) {
      const int32_t r1 = Random(6);
      const int32_t r2 = Random(6);
      EXPECT_EQ(world().GetBushou(2980 + d)->ability_base[a], 20 + r2 - r1) << d << " " << a;
    }
  }
}

TEST_F(FixUpTest, HeadOfficerNamesAndFaceFollowTheCastle) {
  GetProvinceAnchors().resize(10);
  gundan* corps = world().AllocateCorps();
  castle* keep = world().GetCastle(0);
  keep->index = 0;
  keep->corps.Set(corps);
  world().GetProvince(4)->castle_here = keep;
  // What the set-up clears or sets whatever the officer held before.
  bushou* before = world().GetBushou(2985);
  before->flags = 0xFFFFFFFFFFFFFFFFull;
  before->flags2 = 0;
  before->b5 = before->b6 = 9;
  world().FixUpAfterLoad();
  const bushou* withCastle = world().GetBushou(2984);
  const bushou* without = world().GetBushou(2985);
  // Named by the district (7039 + index) and the post.
  EXPECT_EQ(withCastle->family_name_id, 7039 + 4);
  EXPECT_EQ(withCastle->given_name_id, 8922);
  EXPECT_EQ(without->family_name_id, 7039 + 5);
  EXPECT_EQ(without->given_name_id, 8923);
  EXPECT_EQ(world().GetBushou(2980)->family_name_id, 7039);
  EXPECT_EQ(world().GetBushou(2980)->given_name_id, 8923);
  // A man with voice 0, flagged as a head officer.
  EXPECT_EQ(without->flags & ((1u << 1) | (31u << 6)), 0u);
  EXPECT_EQ(without->flags & 1u, 1u);
  EXPECT_NE(without->flags2 & (1u << 15), 0u);
  EXPECT_EQ(without->b5, 0);
  EXPECT_EQ(without->b6, 0);
  EXPECT_EQ(without->status, 7);
  EXPECT_EQ(withCastle->face_a, 2399);
  EXPECT_EQ(without->face_a, 2378);
  EXPECT_EQ(withCastle->tactic, world().GetKind14(1));
  EXPECT_EQ(without->tactic, world().GetKind14(0));
}

TEST_F(FixUpTest, CastlesRegisterOnceWithTheirCorpsAndGetTheirDistricts) {
  GetProvinceAnchors().resize(10);
  gundan* corps = world().AllocateCorps();
  castle* a = world().GetCastle(3);
  castle* b = world().GetCastle(4);
  castle* orphan = world().GetCastle(5);
  a->index = 3;
  b->index = 4;
  orphan->index = 5;  // no corps: not valid
  a->corps.Set(corps);
  b->corps.Set(corps);
  world().GetProvince(1)->controlling_castle = a;
  world().GetProvince(2)->controlling_castle = a;
  world().GetProvince(7)->controlling_castle = b;
  world().FixUpAfterLoad();
  EXPECT_EQ(Count(corps->castle_list, a), 1);
  EXPECT_EQ(Count(corps->castle_list, b), 1);
  EXPECT_EQ(Count(world().castleList, a), 1);
  EXPECT_EQ(Count(world().castleList, b), 1);
  EXPECT_EQ(Count(world().castleList, orphan), 0);
  world().AddCastleToList(a);  // a second registration adds nothing
  EXPECT_EQ(Count(corps->castle_list, a), 1);
  EXPECT_EQ(Count(world().castleList, a), 1);
  EXPECT_EQ(Count(a->controlled_provinces, world().GetProvince(1)), 1);
  EXPECT_EQ(Count(a->controlled_provinces, world().GetProvince(2)), 1);
  EXPECT_EQ(Count(b->controlled_provinces, world().GetProvince(7)), 1);
  EXPECT_NE(a->dirty_flags & 8, 0);
  EXPECT_EQ(Count(world().corpsList, corps), 1);
}

TEST_F(FixUpTest, LinksOfType2AreNotNeighbours) {
  gundan* corps = world().AllocateCorps();
  castle* keep = world().GetCastle(0);
  keep->index = 0;
  keep->corps.Set(corps);
  kuni* k[3];
  for (int32_t i = 0; i < 3; ++i) {
    k[i] = world().GetKuni(i);
    k[i]->id = i;
    k[i]->castles.push_back(keep);
  }
  k[0]->entries = {{k[1], 0}, {k[2], 2}};
  k[1]->entries = {{k[0], 1}};
  world().FixUpAfterLoad();
  EXPECT_EQ(Count(world().kuniList, k[0]), 1);
  EXPECT_EQ(Count(k[0]->neighbours, k[1]), 1);
  EXPECT_EQ(Count(k[0]->neighbours, k[2]), 0);
  EXPECT_EQ(Count(k[1]->neighbours, k[0]), 1);
  // Rebuilding starts from empty lists.
  RebuildKuniNeighbourLists();
  EXPECT_EQ(Count(k[0]->neighbours, k[1]), 1);
}

TEST_F(FixUpTest, SyncHooksResetTheRuntimeFieldsOfKind24) {
  kind24* record = world().GetKind24(3);
  ASSERT_NE(record, nullptr);
  record->district = world().GetProvince(1);
  record->clans[0] = world().GetDaimyou(2);
  record->value1 = 77;
  record->value2 = 88;
  world().RunSyncHooks();
  EXPECT_EQ(record->district, nullptr);
  EXPECT_EQ(record->clans[0], nullptr);
  EXPECT_EQ(record->value1, -1);
  EXPECT_EQ(record->value2, -1);
}

}  // namespace
