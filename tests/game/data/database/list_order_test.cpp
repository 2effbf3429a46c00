// Pooled-list sorts, record orders, typed script-parameter calls and the
// record links the whole game asks through.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "game/ai/script_param/script_param_args.h"
#include "game/data/database/list_order.h"
#include "game/data/records/clan_relations.h"
#include "game/data/database/record_index.h"
#include "game/data/database/record_sorts.h"
#include "game/ai/script_params.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/base/object_ref.h"
#include "tests/game/data/database/list_items.h"
#include "tests/support/test_world.h"

namespace {

using list_test::Items;

template <class P>
std::vector<const void*> Nodes(const vlib::ptr_list<P>& list) {
  std::vector<const void*> out;
  for (auto* n = list.begin(); n != nullptr; n = n->next) out.push_back(n);
  return out;
}

class ListOrderTest : public WorldTest {
 protected:
  // Status ranks 1-7 are reached at 1,000 merit each. The ranks are fixed
  // data a new game keeps: they are put back for the tests after this one.
  void SetUp() override {
    WorldTest::SetUp();
    for (int32_t r = 0; r < 8; ++r) {
      mibun* rank = world().GetMibun(r);
      saved_[r] = {rank->id, rank->merit_threshold};
      rank->id = static_cast<int16_t>(r);
      rank->merit_threshold = r * 1000;
    }
  }
  void TearDown() override {
    for (int32_t r = 0; r < 8; ++r) {
      world().GetMibun(r)->id = saved_[r].id;
      world().GetMibun(r)->merit_threshold = saved_[r].threshold;
    }
    WorldTest::TearDown();
  }
  bushou* Officer(int32_t i, int32_t leadership, int32_t rank) {
    bushou* o = MakeValidOfficer(world(), i);
    o->ability_base[0] = static_cast<uint8_t>(leadership);
    o->merit = rank * 1000;
    return o;
  }

 private:
  struct SavedRank {
    int16_t id;
    int32_t threshold;
  };
  SavedRank saved_[8] = {};
};

TEST_F(ListOrderTest, LeadershipOrderIsStableAndRelinksInPlace) {
  bushou* a = Officer(30, 50, 2);
  bushou* b = Officer(10, 40, 1);
  bushou* c = Officer(20, 50, 3);  // same leadership as a, higher rank
  bushou* d = Officer(5, 50, 2);   // same keys as a, lower index
  vlib::ptr_list<bushou*> list;
  for (bushou* o : {a, b, c, d}) list.push_back(o);
  std::vector<const void*> nodes = Nodes(list);
  const uint64_t inUse = vlib::MainListPool().NodesInUse();
  SortOfficersByLeadership(list);
  EXPECT_EQ(Items(list), (std::vector<bushou*>{b, c, d, a}));
  EXPECT_EQ(vlib::MainListPool().NodesInUse(), inUse);
  // The same nodes, relinked: b's node is now first.
  EXPECT_EQ(Nodes(list).front(), nodes[1]);
  EXPECT_EQ(list.size(), 4u);
  vlib::ptr_list<bushou*> one;
  one.push_back(a);
  SortOfficersByLeadership(one);
  EXPECT_EQ(Items(one), std::vector<bushou*>{a});
}

TEST_F(ListOrderTest, KeyedSortsEqualTheComparisonSortsOnManyTies) {
  // 600 officers with 4 leadership values and 3 ranks: the keyed sorts
  // (keys asked once per officer) give the order of the stable sort over
  // the comparison, ties by index included, from any starting order.
  std::mt19937 random(2406);
  std::vector<bushou*> officers;
  for (int32_t i = 0; i < 600; ++i) {
    bushou* o = Officer(i, 10 + static_cast<int32_t>(random() % 4) * 10, static_cast<int32_t>(random() % 3));
    o->ability_base[2] = static_cast<uint8_t>(20 + random() % 3);
    officers.push_back(o);
  }
  for (int round = 0; round < 3; ++round) {
    std::shuffle(officers.begin(), officers.end(), random);
    vlib::ptr_list<bushou*> keyed;
    vlib::ptr_list<bushou*> compared;
    for (bushou* o : officers) {
      keyed.push_back(o);
      compared.push_back(o);
    }
    SortOfficersByLeadership(keyed);
    SortPtrList(compared, OfficerLeadershipOrder);
    EXPECT_EQ(Items(keyed), Items(compared)) << "leadership, round " << round;
    SortOfficersByIntelligence(keyed);
    SortPtrList(compared, [](const bushou* a, const bushou* b) {
      const int32_t ia = OfficerSortIntelligence(a);
      const int32_t ib = OfficerSortIntelligence(b);
      return ia != ib ? ia > ib : OfficerLeadershipOrder(a, b);
    });
    EXPECT_EQ(Items(keyed), Items(compared)) << "intelligence, round " << round;
  }
}

TEST_F(ListOrderTest, LastSortAppliedIsThePrimaryKey) {
  // Sorting by leadership, then stably by "retainer first", leaves the
  // retainers first with their leadership order kept inside each group.
  bushou* a = Officer(1, 70, 0);
  bushou* b = Officer(2, 30, 0);
  bushou* c = Officer(3, 50, 0);
  bushou* d = Officer(4, 10, 0);
  a->status = 7;
  c->status = 7;
  b->status = d->status = 3;
  vlib::ptr_list<bushou*> list;
  for (bushou* o : {a, b, c, d}) list.push_back(o);
  SortOfficersByLeadership(list);
  SortRetainersFirst(list);
  EXPECT_EQ(Items(list), (std::vector<bushou*>{c, a, d, b}));
}

TEST_F(ListOrderTest, ClanKeysWeightedStateAndRankBytes) {
  CWorldDatabase& w = world();
  int32_t keys[148] = {};
  vlib::ptr_list<daimyou*> clans;
  for (int32_t i : {9, 3, 7}) clans.push_back(w.GetDaimyou(i));
  SortClansByKey(clans, keys);
  EXPECT_EQ(Items(clans), (std::vector<daimyou*>{w.GetDaimyou(3), w.GetDaimyou(7), w.GetDaimyou(9)}));
  keys[9] = -1;
  SortClansByKey(clans, keys);
  EXPECT_EQ(Items(clans).front(), w.GetDaimyou(9));

  struct Row {
    int32_t state;
    bool linked;
    uint8_t rank;
  };
  Row rows[4] = {{1, false, 0}, {1, false, 4}, {0, true, 2}, {9, false, 0}};
  vlib::ptr_list<Row*> list;
  for (Row& r : rows) list.push_back(&r);
  SortByWeightedState(list, [](Row* r) { return r->state; }, [](Row* r) { return r->linked; });
  // Equal weights (rows 0 and 1): the later one moves first.
  EXPECT_EQ(Items(list), (std::vector<Row*>{&rows[2], &rows[1], &rows[0], &rows[3]}));
  SortByRankByteNonZeroFirst(list, [](Row* r) { return r->rank; });
  EXPECT_EQ(Items(list), (std::vector<Row*>{&rows[2], &rows[1], &rows[0], &rows[3]}));
}

TEST_F(ListOrderTest, UnattachedMembersAndPriorityValues) {
  CWorldDatabase& w = world();
  struct Owner {
    vlib::ptr_list<bushou*> members;
    int16_t priority;
  };
  bushou* free1 = MakeValidOfficer(w, 50);
  bushou* free2 = MakeValidOfficer(w, 51);
  bushou* busy = MakeValidOfficer(w, 52);
  busy->current_unit = w.GetUnit(3);
  bushou* unused = w.GetBushou(53);  // not a valid officer
  Owner owners[4];
  owners[0].members.push_back(busy);  // 0 free members
  owners[0].members.push_back(unused);
  owners[1].members.push_back(free1);  // 1
  owners[2].members.push_back(free1);  // 2
  owners[2].members.push_back(free2);
  owners[3].members.push_back(free2);  // 1, after owner 1
  owners[0].priority = 5;
  owners[1].priority = -2;
  owners[2].priority = 5;
  owners[3].priority = 0;
  vlib::ptr_list<Owner*> list;
  for (Owner& o : owners) list.push_back(&o);
  SortByUnattachedMembers(
      list, [](Owner* o) -> const vlib::ptr_list<bushou*>& { return o->members; },
      [](const void* m) { return static_cast<const bushou*>(m)->current_unit; });
  EXPECT_EQ(Items(list), (std::vector<Owner*>{&owners[2], &owners[1], &owners[3], &owners[0]}));
  SortByPriorityValue(list, [](Owner* o) { return o->priority; });
  // Signed 16-bit values, equal ones keeping their order.
  EXPECT_EQ(Items(list), (std::vector<Owner*>{&owners[1], &owners[3], &owners[2], &owners[0]}));
  busy->current_unit = nullptr;
}

class RowOrderTest : public WorldTest {};

TEST_F(RowOrderTest, ClanLordsFirstThenScores) {
  CWorldDatabase& w = world();
  bushou* player = MakeValidOfficer(w, 60);
  bushou* otherLord = MakeValidOfficer(w, 61);
  bushou* retainer = MakeValidOfficer(w, 62);
  bushou* retainer2 = MakeValidOfficer(w, 63);
  retainer->corps.Set(Corps(Clan(player), player));
  retainer2->corps.Set(Corps(Clan(otherLord), otherLord));

  const OfficerScoreRow none{nullptr, 900, 0};
  const OfficerScoreRow lordRow{otherLord, 1, 0};
  const OfficerScoreRow playerRow{player, 0, 0};
  const OfficerScoreRow high{retainer, 50, 9};
  const OfficerScoreRow lowKey{retainer2, 50, 3};
  const OfficerScoreRow low{retainer, 10, 0};
  struct Case {
    const OfficerScoreRow& a;
    const OfficerScoreRow& b;
    bool before;
  } cases[] = {
      // Rows without an officer last.
      {low, none, true},
      {none, low, false},
      {none, none, false},
      // A clan lord's row first.
      {lordRow, high, true},
      {high, lordRow, false},
      // The higher score, then the lower second key.
      {high, low, true},
      {low, high, false},
      {lowKey, high, true},
      {high, lowKey, false},
      // Two lords while the player leads no clan: by score.
      {lordRow, playerRow, true},
      {playerRow, lordRow, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OfficerRowOrder(c.a, c.b), c.before) << IndexOf(c.a.officer) << "/" << c.a.score << " vs "
                                                   << IndexOf(c.b.officer) << "/" << c.b.score;
  }
  // With the player leading his clan, his row goes before another lord's
  // whatever the scores.
  w.play_data->player = player;
  EXPECT_TRUE(OfficerRowOrder(playerRow, lordRow));
  EXPECT_FALSE(OfficerRowOrder(lordRow, playerRow));
  EXPECT_TRUE(OfficerRowOrder(lordRow, high));
  w.play_data->player = nullptr;
}

TEST_F(ListOrderTest, FlaggedThenByScore) {
  struct Entry {
    bool flag;
    int32_t score;
  };
  Entry e[4] = {{false, 9}, {true, 1}, {false, 3}, {true, 5}};
  vlib::ptr_list<Entry*> list;
  for (Entry& x : e) list.push_back(&x);
  SortFlaggedThenByScore(list, [](Entry* x) { return x->flag; }, [](Entry* x) { return x->score; });
  EXPECT_EQ(Items(list), (std::vector<Entry*>{&e[3], &e[1], &e[0], &e[2]}));
}

TEST_F(ListOrderTest, RefsByValueThenId) {
  struct Entry {
    ObjectRef ref;
    int32_t value;
  };
  Entry e[3];
  e[0].ref.SetCastle(world().GetCastle(9));
  e[0].value = 2;
  e[1].ref.SetCastle(world().GetCastle(4));
  e[1].value = 2;
  e[2].value = 2;  // a null reference: id -1
  vlib::ptr_list<Entry*> list;
  for (Entry& x : e) list.push_back(&x);
  SortRefsByValueThenId(list, [](Entry* x) -> const ObjectRef& { return x->ref; }, [](Entry* x) { return x->value; });
  EXPECT_EQ(Items(list), (std::vector<Entry*>{&e[2], &e[1], &e[0]}));
}

TEST_F(ListOrderTest, RankMapWithMissingKeyRanksItLast) {
  int x = 0, y = 0, z = 0;
  vlib::ptr_list<int*> list;
  for (int* p : {&x, &y, &z}) list.push_back(p);
  std::map<int*, int32_t> ranks = {{&x, 5}, {&z, 1}};
  SortByRankMap(list, ranks);
  EXPECT_EQ(Items(list), (std::vector<int*>{&z, &x, &y}));
  EXPECT_TRUE(ranks.empty());
}

TEST_F(ListOrderTest, ShuffleIsDeterministicFromItsKey) {
  int values[12] = {};
  auto shuffled = [&](int32_t key) {
    vlib::ptr_list<int*> list;
    for (int& v : values) list.push_back(&v);
    ShuffleListRange(list.begin(), nullptr, key);
    return Items(list);
  };
  const std::vector<int*> first = shuffled(77);
  EXPECT_EQ(shuffled(77), first);
  EXPECT_EQ(first.size(), 12u);
  std::vector<int*> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 12; ++i) EXPECT_EQ(sorted[i], &values[i]);
}

TEST_F(ListOrderTest, TreasureOrderTurnsWithTheMonth) {
  CWorldDatabase& w = world();
  w.play_data->current_date = GameDate(1560, 3, 1, 0);
  kahou* five = w.GetKind10(5);
  kahou* seven = w.GetKind10(7);
  TreasureOrder order;
  EXPECT_TRUE(order(seven, five));  // 7 mod 3 = 1 before 5 mod 3 = 2
  EXPECT_FALSE(order(five, seven));
  w.play_data->current_date = GameDate(1560, 1, 1, 0);
  EXPECT_TRUE(order(five, seven));  // month 1: by index
  order.variant = 2;
  w.play_data->featured_treasures[0] = five;
  EXPECT_TRUE(order(seven, five));  // not featured first
  w.play_data->featured_treasures[0] = nullptr;
}

TEST_F(ListOrderTest, KeyAndPlayerDistrictOrders) {
  EXPECT_TRUE(KeyOrder(3, 0));
  EXPECT_FALSE(KeyOrder(0, 3));
  EXPECT_TRUE(KeyOrder(2, 3));
  EXPECT_FALSE(KeyOrder(0, 0));
  province* a = world().GetProvince(10);
  province* b = world().GetProvince(20);
  a->old_province = 5;
  b->old_province = 4;
  EXPECT_TRUE(PlayerDistrictOrder(b, a));
  b->old_province = 5;
  EXPECT_TRUE(PlayerDistrictOrder(a, b));
}

// ---- Typed script-parameter calls ----

TEST_F(ListOrderTest, WrappersStartFromClearedSlots) {
  const int32_t thread = ScriptParamSystem::GetThreadSlot();
  ScriptParamArg* args = GetScriptParamArgs(thread, 0);
  ASSERT_NE(args, nullptr);
  auto dirty = [&] {
    for (int32_t i = 0; i < kScriptParamArgCount; ++i) {
      args[i].value = 99;
      args[i].ref.SetOfficer(world().GetBushou(1));
    }
  };
  bushou* officer = world().GetBushou(4);
  province* district = world().GetProvince(8);
  dirty();
  GetScriptParamIntFlagInt(1, 5, static_cast<uint8_t>(0x1FF), 6);
  EXPECT_EQ(args[0].value, 5);
  EXPECT_EQ(args[1].value, 0xFF);
  EXPECT_EQ(args[2].value, 6);
  for (int32_t i = 3; i < kScriptParamArgCount; ++i) {
    EXPECT_EQ(args[i].value, 0) << i;
    EXPECT_EQ(args[i].ref.kind, 0) << i;
  }
  dirty();
  GetScriptParamIntProvinceArgs(1, 1, district, 2, 3, officer, 4, 5);
  EXPECT_EQ(args[1].ref.kind, 9);
  EXPECT_EQ(args[1].value, 0);
  EXPECT_EQ(args[4].ref.kind, 1);
  EXPECT_EQ(args[6].value, 5);
  EXPECT_EQ(args[7].value, 0);
  EXPECT_EQ(args[7].ref.kind, 0);
  dirty();
  GetScriptParamCastle3(1, nullptr, 1, 2, 3);
  EXPECT_EQ(args[0].ref.kind, 0);  // a null castle leaves the slot empty
  EXPECT_EQ(args[3].value, 3);
  dirty();
  unit* u = world().GetUnit(3);
  u->serial = 1234;
  GetScriptParamUnitInt(1, u, 8);
  EXPECT_EQ(args[0].ref.kind, 3);
  EXPECT_EQ(args[0].ref.target.serial, 1234u);
  EXPECT_EQ(args[1].value, 8);
  u->serial = 0;

  dirty();
  SetScriptParamProvinceArgs(thread, 0, 2, district, 1, 2, nullptr, 3, 4);
  EXPECT_EQ(args[0].value, 99);  // slots before k untouched
  EXPECT_EQ(args[2].ref.kind, 9);
  EXPECT_EQ(args[5].ref.kind, 0);
  EXPECT_EQ(args[7].value, 4);
}

// ---- Links ----

TEST_F(ListOrderTest, StaleFirstCorpsAndTheAdvisersClan) {
  CWorldDatabase& w = world();
  daimyou* clan = w.AllocateClan(3);
  ASSERT_NE(clan, nullptr);
  gundan* first = w.AllocateCorps();
  gundan* second = w.AllocateCorps();
  ASSERT_TRUE(first && second);
  WeakRef<gundan> a;
  a.Set(first);
  WeakRef<gundan> b;
  b.Set(second);
  clan->corps_list.push_back(a);
  clan->corps_list.push_back(b);
  EXPECT_EQ(clan->GetFirstCorps(), first);
  clan->corps_list.front().serial += 1;  // the slot was reused
  EXPECT_EQ(clan->GetFirstCorps(), nullptr);

  // Officer 2794's clan follows the player's officer while he leads a clan.
  bushou* adviser = w.GetBushou(2794);
  bushou* player = w.GetBushou(12);
  player->family_name_id = player->given_name_id = 1;
  player->status = 7;
  second->clan = clan;
  player->corps.Set(second);
  w.play_data->player = player;
  clan->lord = player;
  ASSERT_TRUE(IsValidPtr(player));
  ASSERT_TRUE(IsValidPtr(clan));
  EXPECT_EQ(adviser->GetClan(), clan);
  clan->lord = w.GetBushou(13);  // the player no longer leads it
  EXPECT_EQ(adviser->GetClan(), nullptr);
  clan->lord = nullptr;
  w.play_data->player = nullptr;
  EXPECT_EQ(adviser->GetClan(), nullptr);
  clan->corps_list.clear();
}

class EnemyUnitTest : public WorldTest {};

// The war question is reached only for a valid clan and a live, valid unit;
// every earlier failure answers 0 without it.
TEST_F(EnemyUnitTest, AsksAboutWarOnlyForAValidClanAndALiveValidUnit) {
  CWorldDatabase& w = world();
  bushou* lord = MakeValidOfficer(w, 70);
  bushou* otherLord = MakeValidOfficer(w, 71);
  daimyou* clan = Clan(lord);
  daimyou* otherClan = Clan(otherLord);
  gundan* enemyCorps = Corps(otherClan, otherLord);
  unit* army = w.AllocateUnit();
  ASSERT_NE(army, nullptr);
  army->owner.Set(enemyCorps);
  WeakRef<unit> ref;
  ref.Set(army);
  ASSERT_TRUE(IsValidPtr(clan));

  EXPECT_EQ(IsEnemyUnitOf(nullptr, ref), 0);
  EXPECT_EQ(IsEnemyUnitOf(clan, WeakRef<unit>{}), 0);
  EXPECT_EQ(IsEnemyUnitOf(clan, ref), 0);  // not active: not a valid unit
  WeakRef<unit> stale = ref;
  stale.serial += 1;  // the slot was handed out again
  army->state_flags |= 1u;
  EXPECT_EQ(IsEnemyUnitOf(clan, stale), 0);
  clan->lord = nullptr;  // no longer a valid clan
  EXPECT_EQ(IsEnemyUnitOf(clan, ref), 0);
  clan->lord = lord;

  // Every test passed: the answer is the war question's. Two clans without
  // a treaty are at war; an alliance ends it.
  EXPECT_EQ(IsEnemyUnitOf(clan, ref), 1);
  ASSERT_NE(ResetRelation(clan, otherClan, 1, 360, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(IsEnemyUnitOf(clan, ref), 0);
}

}  // namespace
