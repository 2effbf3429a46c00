// The collections over clans, old provinces, districts and corps castles:
// bit sets of friendly clans, the old provinces' link tables and district
// counts, districts around a district, soldiers by holder and the clan
// the special officers follow; the regions and old provinces picked by
// keyed rolls.

#include "game/data/records/world_collections.h"

#include "game/data/records/fief_tasks.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/base/random.h"
#include "game/data/database/type_tables.h"

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/record_links.h"
#include "tests/support/officer_world.h"

namespace {

class CollectionsTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    GetDiplomacyMatrix()->Clear();
    ClanWarCache::Reset();
  }
  void TearDown() override {
    for (gaikou_relation* r : world().relation_table) r->Reset();
    world().relationList.clear();
    GetDiplomacyMatrix()->Clear();
    ClanWarCache::Reset();
    OfficerWorldTest::TearDown();
  }
  void Ally(daimyou* a, daimyou* b) {
    gaikou_relation* r = FindOrCreateRelation(a, b);
    ASSERT_NE(r, nullptr);
    r->state = 1;
    RebuildDiplomacyMatrix();
    ClanWarCache::Reset();
  }
  static bool Bit(const uint32_t bits[5], int32_t i) { return (bits[i / 32] >> (i % 32) & 1u) != 0; }
  static bool Bit64(const uint64_t bits[3], int32_t i) { return (bits[i / 64] >> (i % 64) & 1u) != 0; }
  void Link(province* a, province* b) {
    a->AddEdge({b, 1, nullptr});
    b->AddEdge({a, 1, nullptr});
  }
};

TEST_F(CollectionsTest, FriendlyClansAreMarkedWithTheClanItself) {
  uint32_t bits[5] = {~0u, ~0u, ~0u, ~0u, ~0u};
  MarkFriendlyClans(nullptr, bits);
  for (uint32_t word : bits) EXPECT_EQ(word, 0u);
  daimyou* a = LedClan(10);
  daimyou* b = LedClan(20);
  daimyou* c = LedClan(30);
  Ally(a, b);
  MarkFriendlyClans(a, bits);
  EXPECT_TRUE(Bit(bits, a->GetIndex()));
  EXPECT_TRUE(Bit(bits, b->GetIndex()));
  EXPECT_FALSE(Bit(bits, c->GetIndex()));
}

TEST_F(CollectionsTest, AnObjectUnderACommandingClanKeepsOnlyThatClansFriends) {
  gundan* own = nullptr;
  daimyou* first = LedClan(10, &own);
  gundan* supported = nullptr;
  daimyou* commanding = LedClan(20, &supported);
  daimyou* friendOfCommanding = LedClan(30);
  Ally(commanding, friendOfCommanding);
  unit* army = Unit(own);
  ObjectRef ref;
  ref.SetUnit(army);
  uint64_t bits[3] = {~0ull, ~0ull, ~0ull};
  MarkClansOfObject(ref, bits);  // commanded by its own corps: its own clan
  EXPECT_TRUE(Bit64(bits, first->GetIndex()));
  EXPECT_FALSE(Bit64(bits, commanding->GetIndex()));
  own->mode = 2;  // supports the other clan's corps
  own->target_corps = supported;
  MarkClansOfObject(ref, bits);
  EXPECT_FALSE(Bit64(bits, first->GetIndex()));
  EXPECT_TRUE(Bit64(bits, commanding->GetIndex()));
  EXPECT_TRUE(Bit64(bits, friendOfCommanding->GetIndex()));
  MarkClansOfObject(ObjectRef(), bits);
  for (uint64_t word : bits) EXPECT_EQ(word, 0u);
}

TEST_F(CollectionsTest, TheLinkTableHoldsAtMost32AndTheLastAddedReplacesTheLast) {
  kuni* centre = world().GetKuni(0);
  for (int32_t i = 1; i <= 40; ++i) centre->neighbours.push_back(world().GetKuni(i % 72));
  BuildLinkTable(centre);
  EXPECT_EQ(centre->link_count, 32);
  EXPECT_EQ(centre->link_table[0], centre);
  EXPECT_EQ(centre->link_table[30], world().GetKuni(30));
  EXPECT_EQ(centre->link_table[31], world().GetKuni(40));
  // Listed once: a second mention of a neighbour adds nothing.
  kuni* small = world().GetKuni(50);
  small->neighbours.push_back(world().GetKuni(51));
  small->neighbours.push_back(world().GetKuni(51));
  BuildLinkTable(small);
  EXPECT_EQ(small->link_count, 2);
}

TEST_F(CollectionsTest, DistrictCountsAreCachedAndCountedForTheOverlord) {
  gundan* corpsA = nullptr;
  daimyou* a = LedClan(10, &corpsA);
  gundan* corpsB = nullptr;
  daimyou* b = LedClan(20, &corpsB);
  kuni* k = world().GetKuni(5);
  castle* ca = OwnedCastle(1, corpsA);
  castle* cb = OwnedCastle(2, corpsB);
  k->castles.push_back(ca);
  k->castles.push_back(cb);
  for (int32_t d = 0; d < 3; ++d) ca->AppendProvince(District(d, ca));
  cb->AppendProvince(District(3, cb));
  EXPECT_EQ(GetDistrictCount(k), 4);
  cb->AppendProvince(District(4, cb));
  EXPECT_EQ(GetDistrictCount(k), 4);  // counted once
  k->district_count = -1;
  EXPECT_EQ(GetDistrictCount(k), 5);
  std::map<daimyou*, int32_t> counts;
  CountDistrictsByClan(k, counts);
  EXPECT_EQ(counts[a], 3);
  EXPECT_EQ(counts[b], 2);
  FindOrCreateRelation(a, b)->state = 2;  // b under a
  RebuildDiplomacyMatrix();
  CountDistrictsByClan(k, counts);
  EXPECT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[a], 5);
}

TEST_F(CollectionsTest, NeighboursToDepthTwoAreListedOnce) {
  // 0 - 1 - 2 - 3, and 0 - 4 - 2: depth 2 from 0 reaches 1, 4 and 2, not 3.
  province* d[5];
  for (int32_t i = 0; i < 5; ++i) d[i] = District(i, nullptr);
  Link(d[0], d[1]);
  Link(d[1], d[2]);
  Link(d[2], d[3]);
  Link(d[0], d[4]);
  Link(d[4], d[2]);
  vlib::ptr_list<province*> list;
  CollectNeighbours(d[0], list, 2);
  EXPECT_EQ(list.size(), 4u);
  for (int32_t i : {0, 1, 2, 4}) EXPECT_TRUE(list.contains(d[i])) << i;
  EXPECT_FALSE(list.contains(d[3]));
  list.clear();
  CollectNeighbours(d[0], list, 1);
  EXPECT_EQ(list.size(), 3u);
  list.clear();
  CollectNeighbours(d[0], list, 0);
  EXPECT_EQ(list.size(), 1u);
}

TEST_F(CollectionsTest, SoldiersAreSummedByTheDistrictsHolder) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(10, &corps);
  castle* c = OwnedCastle(1, corps);
  bushou* holder = Retainer(11, corps);
  province* held = District(0, c);
  held->holder = holder;
  held->soldiers = 300;
  province* second = District(1, c);
  second->holder = holder;
  second->soldiers = 200;
  province* headOnly = District(2, c);
  headOnly->soldiers = 50;
  Head(2);
  province* elsewhere = District(3, nullptr);  // another castle's area
  elsewhere->holder = holder;
  elsewhere->soldiers = 999;
  for (province* d : {held, second, headOnly, elsewhere}) c->AppendProvince(d);
  std::map<const bushou*, int32_t> out;
  CollectSoldiersByHolder(c, nullptr, out);
  EXPECT_EQ(out[holder], 500);
  EXPECT_EQ(out.count(GetOwnerObject(clan)), 0u);
  EXPECT_EQ(out[headOnly->GetHeadBushou()], 50);
  // A district whose stationed unit is the army adds its committed men.
  unit* army = Unit(corps);
  elsewhere->controlling_castle = c;
  elsewhere->assigned_unit = army;
  elsewhere->committed_soldiers = 70;
  CollectSoldiersByHolder(c, army, out);
  EXPECT_EQ(out[holder], 570);
}

TEST_F(CollectionsTest, TheSpecialOfficersClanFollowsTheFirstLivingOfThem) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(1871, &corps);
  bushou* a = Retainer(558, nullptr);
  bushou* b = Retainer(754, nullptr);
  a->status = 13;
  b->status = 13;
  EXPECT_EQ(GetSpecialOfficersClan(), clan);
  b->status = 7;
  EXPECT_EQ(GetSpecialOfficersClan(), nullptr);  // 754 lives, without a clan
}

TEST_F(CollectionsTest, CorpsCastlesAreAvailableUnlessAnotherCorpsHoldsThem) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(10, &corps);
  gundan* other = Corps(clan, Retainer(11, nullptr));
  castle* own = OwnedCastle(1, corps);
  castle* taken = OwnedCastle(2, other);
  corps->AddCastle(taken);  // listed, but held by the other corps
  vlib::ptr_list<castle*> out;
  EXPECT_EQ(CollectAvailableCastles(corps, out), 1);
  EXPECT_TRUE(out.contains(own));
  EXPECT_FALSE(IsAvailableToCorps(taken, corps));
  EXPECT_TRUE(IsAvailableToCorps(taken, nullptr));
  EXPECT_FALSE(IsAvailableToCorps(nullptr, corps));
}

TEST_F(CollectionsTest, TheFiefRuleLevelFollowsPolicyEffects69And68) {
  daimyou* clan = LedClan(10);
  EXPECT_EQ(GetFiefRuleLevel(clan), 0);
  clan->policy_effect[68] = 1;
  EXPECT_EQ(GetFiefRuleLevel(clan), 1);
  clan->policy_effect[69] = 3;
  EXPECT_EQ(GetFiefRuleLevel(clan), 2);
  EXPECT_EQ(GetFiefRuleLevel(nullptr), 0);
}

TEST_F(CollectionsTest, ANextActionIsChosenOnlyForAGovernedDistrict) {
  gundan* corps = nullptr;
  LedClan(10, &corps);
  castle* c = OwnedCastle(1, corps);
  province* d = District(0, c);
  d->task_types[0] = -1;
  DistrictActionContext context = DistrictActionContext::For(d);
  EXPECT_EQ(context.controlling, c);
  EXPECT_EQ(context.preparing, 0);
  c->flags |= 1u << 6;
  EXPECT_EQ(DistrictActionContext::For(d).preparing, 1);
  ActionCandidateList out;
  out.Add(3, 4, 5);
  d->assigned_unit = Unit(corps);  // a stationed unit: nothing
  context.CollectCandidates(out, 0);
  EXPECT_TRUE(out.Empty());
  ChooseNextFiefTask(d, 0, 0, 0);
  EXPECT_EQ(d->task_types[0], -1);
  EXPECT_EQ(ActionCandidateList::Pack(7, 300) >> 32, 300u);
}

// The regions and old provinces the monthly rules pick by keyed rolls. The
// rolls follow the game's day, set here through a day source of our own.
class RegionPickTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    SetRandomGameDaySource(&Day);
  }
  void TearDown() override {
    SetRandomGameDaySource(nullptr);
    for (region* r : world().region_table) r->Reset();
    OfficerWorldTest::TearDown();
  }
  static bool Day(RandomGameDay* day) {
    day->randomBase = 0;
    day->dayCount = day_;
    day->tenDayCount = 0;
    return true;
  }
  region* R(int32_t i) { return world().GetRegion(i); }
  static std::vector<int32_t> Indexes(const vlib::ptr_list<region*>& list) {
    std::vector<int32_t> out;
    for (auto* n = list.begin(); n != nullptr; n = n->next) out.push_back(vlib::ptr_list<region*>::value(n)->GetIndex());
    return out;
  }
  static std::vector<int32_t> Ids(const vlib::ptr_list<kuni*>& list) {
    std::vector<int32_t> out;
    for (auto* n = list.begin(); n != nullptr; n = n->next) out.push_back(vlib::ptr_list<kuni*>::value(n)->id);
    return out;
  }
  static inline int32_t day_ = 0;
};

TEST_F(RegionPickTest, TheLowestRollPicksTheRegionAndHighRollingNeighboursFollow) {
  // Day 13 rolls regions 0-11: 22 67 82 99 24 79 13 90 21 34 81 13.
  day_ = 13;
  region outsider;  // no place in the table, so no roll
  for (int32_t i : {11, 2, 9, 7, 2, 5}) R(6)->neighbours.push_back(R(i));
  R(6)->neighbours.push_back(&outsider);
  R(11)->neighbours.push_back(R(3));
  vlib::ptr_list<region*> picked;
  picked.push_back(R(0));  // emptied first
  PickRandomRegions(picked);
  // 6 and 11 tie at 13: the earlier wins; 11 (13) and 9 (34) roll under 50,
  // 2 comes once.
  EXPECT_EQ(Indexes(picked), (std::vector<int32_t>{6, 2, 7, 5}));
  // Another day, another pick: day 6 rolls region 0 lowest (3), with no
  // neighbours.
  day_ = 6;
  PickRandomRegions(picked);
  EXPECT_EQ(Indexes(picked), (std::vector<int32_t>{0}));
  R(6)->neighbours.clear();  // before the outsider goes
}

TEST_F(RegionPickTest, ProvincesOfTheRegionsRollUnderTheChance) {
  // Day 0 rolls old provinces 0-9: 32 10 63 43 76 66 3 87 55 10.
  day_ = 0;
  gundan* corps = nullptr;
  LedClan(10, &corps);
  castle* seat = OwnedCastle(1, corps);
  for (int32_t k = 0; k <= 6; ++k) {
    world().GetKuni(k)->id = k;
    world().GetKuni(k)->castles.push_back(seat);
  }
  world().GetKuni(9)->id = 9;  // no castle: not valid
  for (int32_t k : {0, 1, 2, 9}) R(0)->members.push_back(world().GetKuni(k));
  // Region 1's list is empty and is built from the world's old provinces.
  for (int32_t k : {3, 4, 6}) {
    world().GetKuni(k)->parent_region = R(1);
    world().kuniList.push_back(world().GetKuni(k));
  }
  vlib::ptr_list<region*> regions;
  for (int32_t r : {0, 1, 0}) regions.push_back(R(r));
  struct Case {
    int32_t chance;
    std::vector<int32_t> ids;
  };
  const Case cases[] = {
      {50, {0, 1, 3, 6}},
      {0, {}},
      {10, {6}},  // old province 1 rolls 10: equal to the chance misses
      {100, {0, 1, 2, 3, 4, 6}},
  };
  vlib::ptr_list<kuni*> out;
  for (const Case& c : cases) {
    PickRandomProvinces(regions, c.chance, out);
    EXPECT_EQ(Ids(out), c.ids) << c.chance;
  }
  world().kuniList.clear();
}

}  // namespace
