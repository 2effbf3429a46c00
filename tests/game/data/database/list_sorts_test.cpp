// The list orders of the rules, the AI and the screens: each sort's keys
// and, for every one of them, that equal elements keep their order.

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "game/data/database/list_order.h"
#include "game/data/database/record_index.h"
#include "game/data/database/record_sorts.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/succession_order.h"
#include "tests/game/data/database/list_items.h"
#include "tests/support/officer_world.h"

namespace {

using list_test::Items;
using list_test::Fill;

class ListSortsTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    Ranks({0, 1000, 2000, 3000, 4000, 5000, 6000, 7000});
  }
  // A valid officer born in the year, of the merit.
  bushou* Born(int32_t index, int32_t year, int32_t merit = 0) {
    bushou* o = Officer(index);
    o->birth_year = static_cast<int16_t>(year);
    o->merit = merit;
    return o;
  }
};

TEST_F(ListSortsTest, OfficersByAgeStandingAndCachedValues) {
  // Age: the older first; two of one age keep their order.
  bushou* a = Born(10, 1540);
  bushou* b = Born(11, 1550);
  bushou* c = Born(12, 1540);
  bushou* d = Born(13, 1530);
  vlib::ptr_list<bushou*> list;
  Fill(list, {b, a, c, d});
  SortOfficersByAge(list);
  EXPECT_EQ(Items(list), (std::vector<bushou*>{d, a, c, b}));
  Fill(list, {b, c, a, d});
  SortOfficersByAge(list);
  EXPECT_EQ(Items(list), (std::vector<bushou*>{d, c, a, b}));

  // Standing: clan lords, corps leaders, castle lords, then rank, then index.
  gundan* corps = nullptr;
  daimyou* clan = LedClan(20, &corps);
  bushou* lord = clan->lord;
  castle* home = Castle(3, corps);
  bushou* leader = Retainer(21, corps);
  Corps(clan, leader);
  bushou* castleLord = Retainer(22, corps);
  castleLord->SetLocationCastle(home);
  home->lord = castleLord;
  bushou* high = Retainer(23, corps);
  high->merit = 5000;
  bushou* lowA = Retainer(25, corps);
  bushou* lowB = Retainer(24, corps);
  Fill(list, {lowA, high, castleLord, lowB, leader, lord});
  SortOfficersByStanding(list);
  EXPECT_EQ(Items(list), (std::vector<bushou*>{lord, leader, castleLord, high, lowB, lowA}));

  // The temporary sort key: higher first, ties by index; the second form
  // in either direction.
  a->sort_key = 5, b->sort_key = 7, c->sort_key = 5, d->sort_key = -3;
  Fill(list, {c, d, a, b});
  SortOfficersByCachedValue(list);
  EXPECT_EQ(Items(list), (std::vector<bushou*>{b, a, c, d}));
  const struct {
    int32_t ascending, indexAscending;
    std::vector<bushou*> expected;
  } second[] = {{1, 1, {d, a, c, b}}, {1, 0, {d, c, a, b}}, {0, 1, {b, a, c, d}}, {0, 0, {b, c, a, d}}};
  for (const auto& s : second) {
    Fill(list, {c, d, a, b});
    SortOfficersBySecondCachedValue(list, s.ascending, s.indexAscending);
    EXPECT_EQ(Items(list), s.expected) << s.ascending << s.indexAscending;
  }
}

TEST_F(ListSortsTest, MartialAbilityLoyaltyAndMappedTotals) {
  gundan* corps = nullptr;
  LedClan(30, &corps);
  auto make = [&](int32_t index, int32_t l, int32_t v, int32_t serviceYear) {
    bushou* o = Retainer(index, corps);
    SetAbilities(o, l, v, 10, 10);
    o->SetServiceYear(serviceYear);
    return o;
  };
  bushou* a = make(31, 60, 60, 1560);  // 120, 11 years
  bushou* b = make(32, 70, 50, 1565);  // 120, 6 years
  bushou* c = make(33, 90, 40, 1569);  // 130
  bushou* d = make(34, 50, 70, 1560);  // 120, 11 years, higher index than a
  vlib::ptr_list<bushou*> list;
  Fill(list, {d, b, a, c});
  SortOfficersByMartialAbility(list);
  EXPECT_EQ(Items(list), (std::vector<bushou*>{c, a, d, b}));
  // Without a live corps a year of service counts 0.
  d->corps.Clear();
  EXPECT_EQ(ServiceYearsForOrder(d), 0);
  EXPECT_EQ(ServiceYearsForOrder(a), 11);

  // Loyalty: the lower first, then fewer years.
  a->loyalty_block[12] = -3;  // 7
  b->loyalty_block[12] = -3;  // 7, 6 years
  c->loyalty_block[4] = 4;    // 14
  Fill(list, {c, a, b});
  SortOfficersByLoyalty(list);
  EXPECT_EQ(Items(list), (std::vector<bushou*>{b, a, c}));

  // Mapped totals: higher first, ties keep their order, the map emptied;
  // the map of ability totals keeps an officer listed twice once.
  Fill(list, {a, b, c, a});
  std::map<bushou*, int32_t> totals;
  BuildAbilityTotalMap(totals, list);
  EXPECT_EQ(totals.size(), 3u);
  EXPECT_EQ(totals[c], 150);
  Fill(list, {b, a, c});
  SortByMappedTotal(list, totals);
  EXPECT_EQ(Items(list), (std::vector<bushou*>{c, b, a}));
  EXPECT_TRUE(totals.empty());
}

TEST_F(ListSortsTest, SuccessorCandidatesAndKin) {
  bushou* o = Born(40, 1520);
  o->family_group = 5;
  bushou* son = Born(41, 1551);  // 20
  son->father = o;
  bushou* cousin = Born(42, 1511);  // 60, same house
  cousin->family_group = 5;
  bushou* daughter = Born(43, 1545);  // adopted, a woman: 100,000 - 25,000
  daughter->adoptive_father = o;
  daughter->flags |= 2u;
  bushou* stranger = Born(44, 1500);
  vlib::ptr_list<bushou*> list;
  Fill(list, {stranger, cousin, daughter, son});
  SortSuccessorCandidates(list, o);
  EXPECT_EQ(Items(list), (std::vector<bushou*>{son, daughter, cousin, stranger}));
  EXPECT_EQ(SuccessorCandidateScore(son, o), 100000 + 25000 + 20);
  // A null entry keeps its place and nothing passes it.
  Fill(list, {stranger, cousin, nullptr, daughter, son});
  SortSuccessorCandidates(list, o);
  EXPECT_EQ(Items(list), (std::vector<bushou*>{cousin, stranger, nullptr, son, daughter}));

  // Kin orders around o: older first; without age the house first.
  Fill(list, {son, stranger, cousin});
  SortKin(list, KinOrder(o));
  EXPECT_EQ(Items(list), (std::vector<bushou*>{stranger, cousin, son}));
  Fill(list, {son, stranger, cousin});
  SortKin(list, KinOrderNoAge(o));
  EXPECT_EQ(Items(list), (std::vector<bushou*>{cousin, stranger, son}));
  Fill(list, {stranger, cousin, son});
  SortKin(list, KinOrderByFather(o, o));
  EXPECT_EQ(Items(list), (std::vector<bushou*>{son, stranger, cousin}));
}

TEST_F(ListSortsTest, ClansTitlesDistrictsAndInts) {
  auto clanOf = [&](int32_t lord, int32_t prestige, uint32_t soldiers, int32_t castleIndex) {
    gundan* corps = nullptr;
    daimyou* clan = LedClan(lord, &corps);
    clan->prestige = static_cast<uint16_t>(prestige);
    castle* c = Castle(castleIndex, corps);
    c->soldiers = soldiers;
    corps->castle_list.push_back(c);
    return clan;
  };
  daimyou* a = clanOf(50, 300, 1000, 1);
  daimyou* b = clanOf(51, 300, 5000, 2);
  daimyou* c = clanOf(52, 900, 10, 3);
  daimyou* d = clanOf(53, 300, 1000, 4);
  ASSERT_LT(IndexOf(a), IndexOf(d));
  vlib::ptr_list<daimyou*> clans;
  Fill(clans, {d, a, c, b});
  SortClansByPrestige(clans);
  EXPECT_EQ(Items(clans), (std::vector<daimyou*>{c, b, a, d}));
  Fill(clans, {d, b, c, a});
  SortClansByPrestigeTotal(clans);
  EXPECT_EQ(Items(clans), (std::vector<daimyou*>{c, a, b, d}));
  EXPECT_FALSE(PrestigeBefore(a, b));
  EXPECT_FALSE(PrestigeBefore(b, a));
  EXPECT_TRUE(CastleTotalThenPrestigeBefore(b, c));
  EXPECT_TRUE(PrestigeThenCastleTotalBefore(c, b));

  // Court titles: the smaller grade, then the lower record index.
  kind19* t[3] = {world().GetKind19(7), world().GetKind19(3), world().GetKind19(5)};
  t[0]->grade = 2, t[1]->grade = 4, t[2]->grade = 2;
  vlib::ptr_list<kind19*> titles;
  Fill(titles, {t[1], t[0], t[2]});
  CourtTitleList::SortHeld(titles);
  EXPECT_EQ(Items(titles), (std::vector<kind19*>{t[2], t[0], t[1]}));

  // Districts by rating both ways, the mapped value the other way.
  province* p[4];
  const int16_t ratings[4] = {500, 200, 500, 500};
  for (int32_t i = 0; i < 4; ++i) {
    p[i] = world().GetProvince(10 + i);
    p[i]->rating = ratings[i];
  }
  const std::map<province*, int32_t> mapped = {{p[0], 3}, {p[2], 9}};
  vlib::ptr_list<province*> districts;
  Fill(districts, {p[3], p[0], p[2], p[1]});
  SortProvincesByRankAscending(districts, mapped);
  EXPECT_EQ(Items(districts), (std::vector<province*>{p[1], p[2], p[0], p[3]}));
  Fill(districts, {p[3], p[0], p[2], p[1]});
  SortProvincesByRankDescending(districts, mapped);
  EXPECT_EQ(Items(districts), (std::vector<province*>{p[3], p[0], p[2], p[1]}));

  // Ints of pool 15: the smaller first.
  vlib::obj_list<const void*> ints;
  for (intptr_t v : {5, -2, 9, 0, -2}) ints.push_back(reinterpret_cast<const void*>(v));
  SortIntList(ints);
  std::vector<intptr_t> sorted;
  for (auto* n = ints.begin(); n != nullptr; n = n->next) sorted.push_back(reinterpret_cast<intptr_t>(n->value));
  EXPECT_EQ(sorted, (std::vector<intptr_t>{-2, -2, 0, 5, 9}));
}

TEST_F(ListSortsTest, DatedEntriesAndDistances) {
  play().current_date = GameDate(1570, 6, 10, 12);
  struct Entry {
    DatedEntryKeys keys;
  };
  std::vector<Entry> entries(5);
  entries[0].keys = {1, 5, GameDate(1570, 6, 10, 12), 0};      // now: not past
  entries[1].keys = {1, INT32_MAX, GameDate(1570, 6, 1, 0), 1}; // unset value
  entries[2].keys = {3, 1, GameDate(1570, 5, 1, 0), 2};
  entries[3].keys = {1, 5, GameDate(1570, 7, 1, 0), 3};
  entries[4].keys = {1, 5, GameDate(1569, 1, 1, 0), 4};
  vlib::ptr_list<Entry*> list;
  auto fill = [&] {
    list.clear();
    for (int32_t i : {4, 3, 2, 1, 0}) list.push_back(&entries[i]);
  };
  auto order = [&] {
    std::vector<int32_t> out;
    for (Entry* e : Items(list)) out.push_back(e->keys.index);
    return out;
  };
  auto keysOf = [](Entry* e) { return e->keys; };
  fill();
  SortDatedEntriesByKind(list, keysOf);
  EXPECT_EQ(order(), (std::vector<int32_t>{2, 1, 3, 0, 4}));
  fill();
  SortDatedEntriesByDate(list, keysOf);
  EXPECT_EQ(order(), (std::vector<int32_t>{4, 2, 1, 0, 3}));

  // Distances: |dx| + |dy|, ties keep their order.
  struct Spot {
    int32_t x, y;
  } spots[4] = {{10, 10}, {0, 3}, {4, 4}, {3, 0}};
  vlib::ptr_list<Spot*> places;
  for (Spot& s : spots) places.push_back(&s);
  SortByDistance(places, 0, 0, [](Spot* s, int32_t out[2]) { out[0] = s->x, out[1] = s->y; });
  EXPECT_EQ(Items(places), (std::vector<Spot*>{&spots[1], &spots[3], &spots[2], &spots[0]}));
}

TEST_F(ListSortsTest, DistrictsByTheirOfficersAbility) {
  gundan* corps = nullptr;
  LedClan(60, &corps);
  castle* owned = Castle(6, corps);
  province* held = District(20, owned);
  province* headed = District(21, owned);
  province* unowned = District(22, world().GetCastle(7));  // a castle of nobody
  bushou* holder = Officer(61);
  SetAbilities(holder, 50, 50, 50, 50);
  held->holder = holder;
  bushou* head = Head(21);
  SetAbilities(head, 70, 70, 70, 70);
  SetAbilities(Head(22), 90, 90, 90, 90);
  vlib::ptr_list<province*> list;
  Fill(list, {unowned, held, headed});
  SortProvincesByHolderAbility(list);
  EXPECT_EQ(Items(list), (std::vector<province*>{headed, held, unowned}));
}

}  // namespace
