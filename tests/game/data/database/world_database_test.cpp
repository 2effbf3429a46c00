#include "game/data/database/world_database.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <iterator>

#include "game/data/database/partial_reset.h"
#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "tests/support/test_world.h"

namespace {

TEST_F(WorldTest, FreshTablesHaveTheirCapacitiesAndFixedSlots) {
  CWorldDatabase& w = world();
  EXPECT_EQ(FreshState().scenario_number, -1);
  for (int32_t v : FreshState().allocation) EXPECT_EQ(v, 0);
  struct Case {
    const char* name;
    int32_t last;
    bool (*check)(CWorldDatabase&, int32_t);
  } cases[] = {
      {"bushou", 6132, [](CWorldDatabase& x, int32_t i) { return IndexOf(x.GetBushou(i)) == i; }},
      {"daimyou", 147, [](CWorldDatabase& x, int32_t i) { return IndexOf(x.GetDaimyou(i)) == i; }},
      {"gundan", 349, [](CWorldDatabase& x, int32_t i) { return IndexOf(x.GetGundan(i)) == i; }},
      {"castle", 349, [](CWorldDatabase& x, int32_t i) { return IndexOf(x.GetCastle(i)) == i; }},
      {"unit", 699, [](CWorldDatabase& x, int32_t i) { return IndexOf(x.GetUnit(i)) == i; }},
      {"province", 1882, [](CWorldDatabase& x, int32_t i) { return IndexOf(x.GetProvince(i)) == i; }},
      {"kuni", 71, [](CWorldDatabase& x, int32_t i) { return IndexOf(x.GetKuni(i)) == i; }},
      {"relation", 1499, [](CWorldDatabase& x, int32_t i) { return IndexOf(x.GetRelation(i)) == i; }},
      {"tribe", 349, [](CWorldDatabase& x, int32_t i) { return IndexOf(x.GetTribe(i)) == i; }},
      {"kind9", 27, [](CWorldDatabase& x, int32_t i) { return IndexOf(x.GetKind9(i)) == i; }},
      {"kind17", 999, [](CWorldDatabase& x, int32_t i) { return IndexOf(x.GetKind17(i)) == i; }},
      {"kind21", 799, [](CWorldDatabase& x, int32_t i) { return IndexOf(x.GetKind21(i)) == i; }},
      {"kind34", 4999, [](CWorldDatabase& x, int32_t i) { return IndexOf(x.GetKind34(i)) == i; }},
      {"kind35", 349, [](CWorldDatabase& x, int32_t i) { return IndexOf(x.GetKind35(i)) == i; }},
      {"tokusei", 254, [](CWorldDatabase& x, int32_t i) { return IndexOf(x.GetTokusei(i)) == i; }},
      {"seisaku", 49, [](CWorldDatabase& x, int32_t i) { return IndexOf(x.GetSeisaku(i)) == i; }},
      {"ninmu", 5552, [](CWorldDatabase& x, int32_t i) { return x.GetNinmu(i) != nullptr; }},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.check(w, 0)) << c.name;
    EXPECT_TRUE(c.check(w, c.last)) << c.name;
  }
  // Bounded getters answer null outside, compared unsigned.
  EXPECT_EQ(w.GetBushou(6133), nullptr);
  EXPECT_EQ(w.GetBushou(-1), nullptr);
  EXPECT_EQ(w.GetCastle(350), nullptr);
  EXPECT_EQ(w.GetDaimyou(148), nullptr);
  EXPECT_EQ(w.GetUnit(700), nullptr);
  EXPECT_EQ(w.GetProvince(1883), nullptr);
  EXPECT_EQ(w.GetNinmu(-1), nullptr);
  EXPECT_EQ(w.GetNinmu(5553), nullptr);
  EXPECT_EQ(w.GetKind47(100), nullptr);
  // Castles and units share one base array.
  EXPECT_EQ(w.GetBase(0), w.GetCastle(0));
  EXPECT_EQ(w.GetBase(349), w.GetCastle(349));
  EXPECT_EQ(w.GetBase(350), static_cast<CWorldObject*>(w.GetUnit(0)));
  EXPECT_EQ(w.GetBase(1049), static_cast<CWorldObject*>(w.GetUnit(699)));
  EXPECT_EQ(w.GetBase(1050), nullptr);
  EXPECT_EQ(w.GetNinmu(17)->pool_index, -1);
}

// Every table, from the one list of tables: its lookup answers its own
// records in order, its index helper finds them again, and both stop at
// the capacity (a capacity or a member named wrongly in the list shows).
TEST_F(WorldTest, EveryTableLooksUpAndIndexesItsOwnRecords) {
  CWorldDatabase& w = world();
  int32_t tables = 0;
#define CHECK_TABLE(Type, table, Lookup, capacity, life, reset)                       \
  ++tables;                                                                            \
  EXPECT_EQ(std::size(w.table), static_cast<size_t>(capacity)) << #table;              \
  for (int32_t i : {0, 1, (capacity) / 2, (capacity) - 1}) {                           \
    ASSERT_NE(w.Get##Lookup(i), nullptr) << #table << " " << i;                        \
    EXPECT_EQ(w.Get##Lookup(i), w.table[i]) << #table << " " << i;                     \
    EXPECT_EQ(IndexOf(w.Get##Lookup(i)), i) << #table << " " << i;                     \
  }                                                                                    \
  EXPECT_EQ(w.Get##Lookup(capacity), nullptr) << #table;                               \
  EXPECT_EQ(w.Get##Lookup(-1), nullptr) << #table;                                     \
  EXPECT_EQ(IndexOf(static_cast<const Type*>(nullptr)), -1) << #table;                 \
  EXPECT_EQ(reinterpret_cast<const char*>(w.table[1]) - reinterpret_cast<const char*>(w.table[0]), \
            static_cast<std::ptrdiff_t>(sizeof(Type))) << #table;
  ZORA26_WORLD_TABLES(CHECK_TABLE)
#undef CHECK_TABLE
  // With the duty pool: the 46 tables of the world.
  EXPECT_EQ(tables + 1, 46);
}

// A reset of the world puts the records of a game back and keeps the
// tables the fixed data fills.
TEST_F(WorldTest, ResetClearsTheGameTablesAndKeepsTheFixedOnes) {
  CWorldDatabase& w = world();
  w.GetKind9(3)->index = 7;
  w.GetKind13(148)->value1 = 5;
  w.GetDaimyou(2)->number = 9;
  w.GetRelation(4)->state = 1;
  w.GetKind18(2)->value = 11;
  w.GetKind47(99)->value = 12;
  w.GetLordsOrder(1)->mode = 2;
  w.ResetWorld(0);
  EXPECT_EQ(w.GetKind9(3)->index, -1);
  EXPECT_EQ(w.GetKind13(148)->value1, -1);
  EXPECT_EQ(w.GetDaimyou(2)->number, -1);
  EXPECT_EQ(w.GetRelation(4)->state, 255);
  EXPECT_EQ(w.GetKind18(2)->value, 11);
  EXPECT_EQ(w.GetKind47(99)->value, 12);
  EXPECT_EQ(w.GetLordsOrder(1)->mode, 2);
}

// A reset told which records changed resets only those, and empties the
// rest of the world as a whole reset does.
TEST_F(WorldTest, AResetOfChangedRecordsLeavesTheOthers) {
  CWorldDatabase& w = world();
  w.GetKind9(3)->index = 7;
  w.GetKind9(4)->index = 8;
  w.GetDaimyou(2)->number = 9;
  w.GetDaimyou(3)->number = 10;
  w.GetRelation(4)->state = 1;
  w.GetRelation(5)->state = 2;
  w.officerList.push_back(w.GetBushou(1));
  struct Named {
    const void* records[3];
    int starts = 0;  // tables asked about from their first record
    int calls = 0;
  } named{{w.GetKind9(3), w.GetDaimyou(2), w.GetRelation(4)}};
  // Names the first record at or after `from` that is one of the three.
  auto next = [](const void* first, size_t bytes, size_t count, size_t from, void* user) -> size_t {
    auto* n = static_cast<Named*>(user);
    ++n->calls;
    if (from == 0) ++n->starts;
    EXPECT_GT(bytes, 0u);
    EXPECT_LE(from, count);
    for (size_t i = from; i < count; ++i) {
      const void* record = static_cast<const char*>(first) + i * bytes;
      for (const void* r : n->records) {
        if (r == record) return i;
      }
    }
    return count;
  };
  ResetWorldChangedRecords(w, 0, next, &named);
  EXPECT_EQ(w.GetKind9(3)->index, -1);
  EXPECT_EQ(w.GetDaimyou(2)->number, -1);
  EXPECT_EQ(w.GetRelation(4)->state, 255);
  EXPECT_EQ(w.GetKind9(4)->index, 8);
  EXPECT_EQ(w.GetDaimyou(3)->number, 10);
  EXPECT_EQ(w.GetRelation(5)->state, 2);
  EXPECT_EQ(w.officerList.size(), 0u);
  // Each table was walked once, and asked again only after each of the
  // three records it named.
  EXPECT_GT(named.starts, 20);
  EXPECT_EQ(named.calls, named.starts + 3);
  w.ResetWorld(0);
}

TEST_F(WorldTest, KindsAndRecordLinksOfAFreshWorld) {
  CWorldDatabase& w = world();
  EXPECT_EQ(w.GetBushou(0)->GetKind(), 3);
  EXPECT_EQ(w.GetDaimyou(0)->GetKind(), 4);
  EXPECT_EQ(w.GetGundan(0)->GetKind(), 5);
  EXPECT_EQ(w.GetCastle(0)->GetKind(), 6);
  EXPECT_EQ(w.GetUnit(0)->GetKind(), 7);
  EXPECT_EQ(w.GetProvince(0)->GetKind(), 15);
  EXPECT_EQ(w.GetTribe(0)->GetKind(), 23);
  EXPECT_EQ(w.play_data->GetKind(), 1);
  EXPECT_EQ(w.GetProvince(1882)->GetHeadBushou(), w.GetBushou(4862));
  EXPECT_EQ(w.GetProvince(0)->GetHeadBushou(), w.GetBushou(2980));
  kind17* k = w.GetKind17(0);
  for (int16_t ref : {int16_t{-1}, int16_t{20}}) {
    k->kind18_ref = ref;
    EXPECT_EQ(k->GetKind18Record(), nullptr);
  }
  k->kind18_ref = 19;
  EXPECT_EQ(k->GetKind18Record(), w.GetKind18(19));
}

TEST_F(WorldTest, OfficerRangesAndCategories) {
  CWorldDatabase& w = world();
  bushou* a = w.GetBushou(2400);
  a->family_name_id = a->given_name_id = 100;
  EXPECT_EQ(w.GetBushouRange(a), 1);
  EXPECT_EQ(w.GetBushouRange(w.GetBushou(2401)), -1);  // not valid
  EXPECT_EQ(w.GetBushouRange(nullptr), -1);
  bushou* b = w.GetBushou(6132);
  b->family_name_id = b->given_name_id = 5039;
  EXPECT_EQ(w.GetBushouRange(b), 5);
  EXPECT_EQ(w.GetBushouCategory(b), 9);
}

TEST_F(WorldTest, OfficerAllocationTakesTheFirstFreeOfItsRange) {
  CWorldDatabase& w = world();
  struct Case {
    int32_t category;
    int32_t first;
  } cases[] = {{0, 0}, {1, 2350}, {2, 2400}, {3, 2780}, {5, 2780}, {6, 2980}, {7, 4863}, {8, 4983}, {9, 5133}};
  for (const Case& c : cases) EXPECT_EQ(IndexOf(w.AllocateBushou(c.category)), c.first) << c.category;
  EXPECT_EQ(w.AllocateBushou(10), nullptr);
  EXPECT_EQ(w.AllocateBushou(-1), nullptr);
  // Make every officer of category 9 valid but the last: that one is next.
  for (int32_t i = 5133; i < 6132; ++i) {
    w.GetBushou(i)->family_name_id = w.GetBushou(i)->given_name_id = 5039;
  }
  EXPECT_EQ(IndexOf(w.AllocateBushou(9)), 6132);
  w.GetBushou(6132)->family_name_id = w.GetBushou(6132)->given_name_id = 5039;
  EXPECT_EQ(w.AllocateBushou(9), nullptr);
  // Category 0 stops before 2305: officers 2305-2349 are never handed out.
  for (int32_t i = 0; i < 2305; ++i) {
    bushou* o = w.GetBushou(i);
    o->family_name_id = o->given_name_id = 1;
  }
  EXPECT_EQ(w.AllocateBushou(0), nullptr);
}

TEST_F(WorldTest, UnitsAndCorpsGetSerialsInTurn) {
  CWorldDatabase& w = world();
  UnitSerialCounter() = -1;
  CorpsSerialCounter() = -1;
  unit* first = w.AllocateUnit();
  unit* second = w.AllocateUnit();
  ASSERT_EQ(first, w.GetUnit(0));
  ASSERT_EQ(second, w.GetUnit(1));
  EXPECT_EQ(first->serial, 1u);
  EXPECT_EQ(second->serial, 2u);
  EXPECT_EQ(w.unitList.size(), 2u);
  w.ReleaseUnit(first);
  EXPECT_EQ(first->serial, 0u);
  EXPECT_EQ(w.unitList.size(), 1u);
  unit* again = w.AllocateUnit();
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->serial, 3u);
  w.ReleaseUnit(nullptr);

  gundan* corps = w.AllocateCorps();
  EXPECT_EQ(corps, w.GetGundan(0));
  EXPECT_EQ(corps->serial, 1u);
  w.ReleaseCorps(corps);
  EXPECT_EQ(w.AllocateCorps()->serial, 2u);

  // The counter skips 0 after the largest serial.
  UnitSerialCounter() = -2;
  unit* wrap = w.AllocateUnit();
  EXPECT_EQ(wrap->serial, 0xFFFFFFFFu);
  EXPECT_EQ(w.AllocateUnit()->serial, 1u);
}

TEST_F(WorldTest, AllocationIsNullWhenATableIsFull) {
  CWorldDatabase& w = world();
  for (int32_t i = 0; i < unit::kCapacity; ++i) ASSERT_NE(w.AllocateUnit(), nullptr);
  EXPECT_EQ(w.AllocateUnit(), nullptr);
  for (int32_t i = 0; i < gundan::kCapacity; ++i) ASSERT_NE(w.AllocateCorps(), nullptr);
  EXPECT_EQ(w.AllocateCorps(), nullptr);
}

TEST_F(WorldTest, ResetFreesEveryPooledRecord) {
  CWorldDatabase& w = world();
  w.AllocateUnit();
  w.AllocateCorps();
  w.ResetWorld(0);
  EXPECT_EQ(w.GetUnit(0)->serial, 0u);
  EXPECT_EQ(w.GetGundan(0)->serial, 0u);
  EXPECT_TRUE(w.unitList.empty());
  EXPECT_TRUE(w.corpsList.empty());
  EXPECT_EQ(w.AllocateUnit(), w.GetUnit(0));
}

TEST_F(WorldTest, ClanAllocation) {
  CWorldDatabase& w = world();
  w.GetDaimyou(5)->number = 42;
  EXPECT_EQ(w.AllocateClan(42), w.GetDaimyou(5));
  EXPECT_EQ(w.clanList.size(), 1u);
  // -1 skips the id search: the first dormant clan with crest -1.
  EXPECT_EQ(w.AllocateClan(-1), w.GetDaimyou(0));
  // A clan in play is never handed out again.
  w.GetDaimyou(0)->lord = w.GetBushou(0);
  w.GetDaimyou(1)->crest_id = 7;
  EXPECT_EQ(w.AllocateClan(77), w.GetDaimyou(2));
}

TEST_F(WorldTest, RelationAllocationCircularFromTheCursor) {
  CWorldDatabase& w = world();
  w.allocation[1] = 1499;
  gaikou_relation* r = w.AllocateRelation();
  EXPECT_EQ(r, w.GetRelation(0));
  EXPECT_EQ(w.allocation[1], 0);
  // A free relation still on the in-use list is skipped.
  EXPECT_EQ(w.AllocateRelation(), w.GetRelation(1));
  w.allocation[1] = 10;
  EXPECT_EQ(w.AllocateRelation(), w.GetRelation(11));
}

TEST_F(WorldTest, RelationReuseSparesThePlayerAndTreaties) {
  CWorldDatabase& w = world();
  // Clans 0 and 1 in play; every relation in use between them.
  for (int32_t c = 0; c < 3; ++c) w.GetDaimyou(c)->lord = w.GetBushou(c);
  for (gaikou_relation* r : w.relation_table) {
    r->sides[0].clan = w.GetDaimyou(0);
    r->sides[1].clan = w.GetDaimyou(1);
    r->state = 1;
    w.relationList.push_back(r);
  }
  EXPECT_EQ(w.AllocateRelation(), nullptr);  // every state is a treaty
  gaikou_relation* idle = w.GetRelation(700);
  idle->state = 0;
  w.play_data->player_clan = w.GetDaimyou(1);
  EXPECT_EQ(w.AllocateRelation(), nullptr);  // the player's clan is a side
  idle->sides[1].clan = w.GetDaimyou(2);
  idle->sides[0].trust = 1;
  EXPECT_EQ(w.AllocateRelation(), nullptr);  // some trust left
  idle->sides[0].trust = 0;
  const int32_t cursor = w.allocation[1];
  EXPECT_EQ(w.AllocateRelation(), idle);
  EXPECT_EQ(idle->state, 255);  // reset
  EXPECT_EQ(w.allocation[1], cursor);
  w.play_data->player_clan = nullptr;
}

TEST_F(WorldTest, CastleListKeepsOneEntry) {
  CWorldDatabase& w = world();
  w.AddCastle(w.GetCastle(3));
  w.AddCastle(w.GetCastle(3));
  EXPECT_EQ(w.castleList.size(), 1u);
  w.RemoveCastle(w.GetCastle(3));
  EXPECT_TRUE(w.castleList.empty());
}

TEST_F(WorldTest, OfficerReleaseLeavesTheLists) {
  CWorldDatabase& w = world();
  bushou* female = w.GetBushou(10);
  female->flags = 2;
  w.officerList.push_back(female);
  w.unlinkedFemaleList.push_back(female);
  w.ReleaseBushou(female);
  EXPECT_TRUE(w.officerList.empty());
  EXPECT_TRUE(w.unlinkedFemaleList.empty());
}

TEST_F(WorldTest, Kind17AllocationResetsTheRecord) {
  CWorldDatabase& w = world();
  w.allocation[6] = 999;
  kind17* k = w.AllocateKind17();
  EXPECT_EQ(k, w.GetKind17(0));
  EXPECT_EQ(w.kind17List.size(), 1u);
  EXPECT_EQ(w.AllocateKind17(), w.GetKind17(1));
}

TEST(WorldLifeCycle, CreateInstanceIsIdempotent) {
  CWorldDatabase* first = &TestWorld();
  first->scenario_number = 7;
  CWorldDatabase::CreateInstance();
  EXPECT_EQ(GetWorldDatabase(), first);
  EXPECT_EQ(first->scenario_number, 7);
  first->scenario_number = -1;
}

TEST(WorldLifeCycle, TeardownGivesEveryListBack) {
  TestWorld();
  const uint64_t main = vlib::MainListPool().UsedListIds();
  const uint64_t refs = vlib::GetListPool<2>().UsedListIds();
  const uint64_t objs = vlib::GetListPool<15>().UsedListIds();
  const uint64_t edges = vlib::GetListPool<12>().UsedListIds();
  const uint64_t nodes = vlib::MainListPool().NodesInUse();
  {
    auto* second = new CWorldDatabase;
    EXPECT_GT(vlib::MainListPool().UsedListIds(), main);
    // Lists that hold something give their nodes back too.
    second->GetBushou(0)->person_list1.push_back(second->GetBushou(1));
    second->castleList.push_back(second->GetCastle(0));
    second->AllocateUnit();
    std::printf("world database tables: %llu bytes\n", static_cast<unsigned long long>(second->TableBytes()));
    delete second;
  }
  EXPECT_EQ(vlib::MainListPool().UsedListIds(), main);
  EXPECT_EQ(vlib::GetListPool<2>().UsedListIds(), refs);
  EXPECT_EQ(vlib::GetListPool<15>().UsedListIds(), objs);
  EXPECT_EQ(vlib::GetListPool<12>().UsedListIds(), edges);
  EXPECT_EQ(vlib::MainListPool().NodesInUse(), nodes);
  EXPECT_NE(GetWorldDatabase(), nullptr);  // the singleton stays
}

TEST(WorldLifeCycle, ResetBeforeTheDatabaseExistsDoesNothing) {
  // Only meaningful before creation; the shared world exists by now, so
  // this checks the reset keeps the tables.
  ResetWorldDatabase(0);
  EXPECT_NE(TestWorld().GetBushou(0), nullptr);
}

}  // namespace
