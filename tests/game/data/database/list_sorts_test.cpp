// The list orders of the rules, the AI and the screens: each sort's keys
// and, for every one of them, that equal elements keep their order.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "game/data/database/list_order.h"
#include "game/data/database/record_index.h"
#include "game/data/database/record_sorts.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/province.h"
#include "game/data/records/succession_order.h"
#include "tests/game/data/database/list_items.h"
#include "tests/support/insertion_sort.h"
#include "tests/support/officer_world.h"

namespace {

using list_test::Items;
using list_test::Fill;
using sort_test::InsertionSorted;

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
  title* t[3] = {world().GetKind19(7), world().GetKind19(3), world().GetKind19(5)};
  t[0]->grade = 2, t[1]->grade = 4, t[2]->grade = 2;
  vlib::ptr_list<title*> titles;
  Fill(titles, {t[1], t[0], t[2]});
  CourtTitleList::SortHeld(titles);
  EXPECT_EQ(Items(titles), (std::vector<title*>{t[2], t[0], t[1]}));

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

// Every list order against the stable insertion sort that defines it, the
// comparison written out as the order states it: inputs drawn from a few
// values per key, so most elements tie on most keys, each sorted from
// several shuffled starting orders.
class SortsAsInsertionTest : public ListSortsTest {
 protected:
  static constexpr int32_t kRounds = 6;
  std::mt19937 random_{6118};

  template <class T>
  T Pick(std::initializer_list<T> values) {
    return values.begin()[random_() % values.size()];
  }
  // Sorts shuffled copies of the elements with sort and expects the order
  // the insertion sort gives with before.
  template <class P, class Sort, class Before>
  void Expect(const char* name, std::vector<P> elements, Sort sort, Before before) {
    for (int32_t round = 0; round < kRounds; ++round) {
      std::shuffle(elements.begin(), elements.end(), random_);
      vlib::ptr_list<P> list;
      Fill(list, elements);
      sort(list);
      EXPECT_EQ(Items(list), InsertionSorted(elements, before)) << name << ", round " << round;
    }
  }
};

TEST_F(SortsAsInsertionTest, EveryOrderGivesTheStableInsertionSortOrder) {
  // One clan: the lord, two more corps leaders, three castles with lords,
  // and 60 retainers of three birth years, three merits, two ability
  // levels, two service years, three loyalties and three sort keys; some
  // are women, the lord's children or adopted, or of his house.
  gundan* main = nullptr;
  daimyou* clan = LedClan(100, &main);
  bushou* lord = clan->lord;
  lord->family_group = 9;
  castle* castles[3];
  for (int32_t i = 0; i < 3; ++i) castles[i] = CorpsCastle(20 + i, main);
  std::vector<bushou*> officers = {lord};
  for (int32_t i = 0; i < 60; ++i) {
    bushou* o = Retainer(101 + i, main);
    o->birth_year = Pick<int16_t>({1530, 1540, 1550});
    o->merit = Pick({0, 1000, 2000});
    SetAbilities(o, Pick({40, 50}), Pick({40, 50}), 30, 30);
    o->SetServiceYear(Pick({1560, 1565}));
    o->loyalty_block[5] = Pick<int8_t>({-2, 0, 2});
    o->sort_key = Pick<int16_t>({1, 2, 3});
    if (random_() % 4 == 0) o->flags |= 2u;
    switch (random_() % 6) {
      case 0: o->father = lord; break;
      case 1: o->adoptive_father = lord; break;
      case 2: o->family_group = 9; break;
      default: break;
    }
    officers.push_back(o);
  }
  Corps(clan, officers[1]);
  Corps(clan, officers[2]);
  for (int32_t i = 0; i < 3; ++i) {
    officers[3 + i]->SetLocationCastle(castles[i]);
    castles[i]->lord = officers[3 + i];
  }
  officers[10]->corps.Clear();  // years of service count 0

  auto age = [](const bushou* o) { return GetAge(o); };
  Expect("age", officers, SortOfficersByAge, [&](bushou* a, bushou* b) { return age(a) > age(b); });
  Expect("standing", officers, SortOfficersByStanding, [](bushou* a, bushou* b) {
    auto keys = [](const bushou* o) {
      return std::make_tuple(IsClanLord(o), IsCorpsLeader(o), IsCastleLord(o), GetMibunRank(o, 0, -1));
    };
    if (keys(a) != keys(b)) return keys(a) > keys(b);
    return IndexOf(a) < IndexOf(b);
  });
  Expect("cached value", officers, SortOfficersByCachedValue, [](bushou* a, bushou* b) {
    const int16_t ka = static_cast<int16_t>(a->sort_key);
    const int16_t kb = static_cast<int16_t>(b->sort_key);
    return ka != kb ? ka > kb : IndexOf(a) < IndexOf(b);
  });
  for (int32_t ascending : {0, 1}) {
    for (int32_t indexAscending : {0, 1}) {
      Expect(
          "second cached value", officers,
          [&](vlib::ptr_list<bushou*>& list) { SortOfficersBySecondCachedValue(list, ascending, indexAscending); },
          [&](bushou* a, bushou* b) {
            const int16_t ka = static_cast<int16_t>(a->sort_key);
            const int16_t kb = static_cast<int16_t>(b->sort_key);
            if (ka != kb) return ascending != 0 ? ka < kb : ka > kb;
            return indexAscending != 0 ? IndexOf(a) < IndexOf(b) : IndexOf(a) > IndexOf(b);
          });
    }
  }
  Expect("martial ability", officers, SortOfficersByMartialAbility, [](bushou* a, bushou* b) {
    const int32_t sa = GetAbility(a, 0, 0) + GetAbility(a, 1, 0);
    const int32_t sb = GetAbility(b, 0, 0) + GetAbility(b, 1, 0);
    if (sa != sb) return sa > sb;
    if (ServiceYearsForOrder(a) != ServiceYearsForOrder(b)) return ServiceYearsForOrder(a) > ServiceYearsForOrder(b);
    return IndexOf(a) < IndexOf(b);
  });
  Expect("loyalty", officers, SortOfficersByLoyalty, [](bushou* a, bushou* b) {
    const int32_t la = CalcLoyalty(a, a->loyalty_block);
    const int32_t lb = CalcLoyalty(b, b->loyalty_block);
    return la != lb ? la < lb : ServiceYearsForOrder(a) < ServiceYearsForOrder(b);
  });
  // Succession: the score as the order states it; null entries stay put
  // and nothing passes them.
  std::vector<bushou*> withNulls = officers;
  for (int32_t i = 0; i < 4; ++i) withNulls.push_back(nullptr);
  auto score = [&](const bushou* o) {
    int32_t s = 25000 + GetAge(o);
    if (o->father == lord || o->adoptive_father == lord) s += 100000;
    if (SharesBloodline(o, lord)) s += 50000;
    if (IsFemale(o)) s -= 25000;
    return s;
  };
  Expect(
      "successor candidates", withNulls, [&](vlib::ptr_list<bushou*>& list) { SortSuccessorCandidates(list, lord); },
      [&](bushou* a, bushou* b) { return a != nullptr && b != nullptr && score(a) > score(b); });
  Expect(
      "kin", officers, [&](vlib::ptr_list<bushou*>& list) { SortKin(list, KinOrder(lord)); }, KinOrder(lord));
  Expect(
      "kin without age", officers, [&](vlib::ptr_list<bushou*>& list) { SortKin(list, KinOrderNoAge(lord)); },
      KinOrderNoAge(lord));
  Expect(
      "kin by father", officers,
      [&](vlib::ptr_list<bushou*>& list) { SortKin(list, KinOrderByFather(lord, officers[7])); },
      KinOrderByFather(lord, officers[7]));
  // Mapped totals: the ability totals, many equal; the sort empties its map.
  vlib::ptr_list<bushou*> all;
  Fill(all, officers);
  std::map<bushou*, int32_t> totals;
  BuildAbilityTotalMap(totals, all);
  Expect(
      "mapped total", officers,
      [&](vlib::ptr_list<bushou*>& list) {
        std::map<bushou*, int32_t> copy = totals;
        SortByMappedTotal(list, copy);
        EXPECT_TRUE(copy.empty());
      },
      [&](bushou* a, bushou* b) { return totals.at(a) > totals.at(b); });

  // Clans of two prestiges and two castle totals.
  std::vector<daimyou*> clans = {clan};
  for (int32_t i = 0; i < 12; ++i) {
    gundan* corps = nullptr;
    daimyou* c = LedClan(200 + i, &corps);
    c->prestige = Pick<uint16_t>({100, 200});
    CorpsCastle(30 + i, corps)->soldiers = Pick<uint32_t>({1000, 2000});
    clans.push_back(c);
  }
  Expect("clans by prestige", clans, SortClansByPrestige, PrestigeThenCastleTotalBefore);
  Expect("clans by prestige total", clans, SortClansByPrestigeTotal, [](daimyou* a, daimyou* b) {
    return a->prestige != b->prestige ? a->prestige > b->prestige : IndexOf(a) < IndexOf(b);
  });

  // Court titles of three grades (18: none).
  std::vector<title*> titles;
  for (int32_t i = 0; i < 20; ++i) {
    title* t = world().GetKind19(40 + i);
    t->grade = Pick<uint8_t>({2, 3, 18});
    titles.push_back(t);
  }
  Expect("court titles held", titles, CourtTitleList::SortHeld, [](title* a, title* b) {
    return a->grade != b->grade ? a->grade < b->grade : IndexOf(a) < IndexOf(b);
  });

  // Districts of two ratings, two mapped values (or none), and their
  // officers of two ability totals; those of an unowned castle count 0.
  castle* nobodys = world().GetCastle(60);
  std::vector<province*> districts;
  std::map<province*, int32_t> mapped;
  for (int32_t i = 0; i < 30; ++i) {
    province* p = District(300 + i, i % 5 == 0 ? nobodys : castles[i % 3]);
    p->rating = Pick<int16_t>({100, 200});
    if (random_() % 3 != 0) mapped[p] = Pick({0, 5});
    const int32_t level = Pick({40, 50});
    SetAbilities(Head(300 + i), level, level, level, level);
    if (i % 4 == 1) p->holder = officers[11 + i];
    districts.push_back(p);
  }
  auto mappedOf = [&](province* p) { return mapped.count(p) != 0 ? mapped.at(p) : 0; };
  Expect(
      "districts by rating, ascending", districts,
      [&](vlib::ptr_list<province*>& list) { SortProvincesByRankAscending(list, mapped); },
      [&](province* a, province* b) {
        if (a->rating != b->rating) return a->rating < b->rating;
        if (mappedOf(a) != mappedOf(b)) return mappedOf(a) > mappedOf(b);
        return IndexOf(a) < IndexOf(b);
      });
  Expect(
      "districts by rating, descending", districts,
      [&](vlib::ptr_list<province*>& list) { SortProvincesByRankDescending(list, mapped); },
      [&](province* a, province* b) {
        if (a->rating != b->rating) return a->rating > b->rating;
        if (mappedOf(a) != mappedOf(b)) return mappedOf(a) < mappedOf(b);
        return IndexOf(a) < IndexOf(b);
      });
  auto holderAbility = [](const province* p) {
    if (p->controlling_castle == nullptr || p->controlling_castle->GetOwnerClan() == nullptr) return 0;
    const bushou* o = IsValidPtr(p->holder) ? p->holder : p->GetHeadBushou();
    int32_t sum = 0;
    for (int32_t k = 0; k < 4; ++k) sum += GetAbility(o, k, 0);
    return sum;
  };
  Expect("districts by their officer's abilities", districts, SortProvincesByHolderAbility,
         [&](province* a, province* b) { return holderAbility(a) > holderAbility(b); });

  // Dated entries of two type bytes, three values (one unset) and three
  // dates around now; points at three distances.
  play().current_date = GameDate(1570, 6, 10, 12);
  struct Entry {
    DatedEntryKeys keys;
    int32_t x, y;
  };
  std::vector<Entry> store(40);
  std::vector<Entry*> entries;
  for (int32_t i = 0; i < 40; ++i) {
    Entry& e = store[i];
    e.keys = {Pick({1, 3}), Pick({5, 9, INT32_MAX}),
              Pick({GameDate(1570, 6, 10, 12), GameDate(1570, 5, 1, 0), GameDate(1570, 8, 2, 0)}), Pick({0, 1, 2})};
    e.x = Pick({0, 3, -3});
    e.y = Pick({0, 4});
    entries.push_back(&e);
  }
  auto keysOf = [](Entry* e) { return e->keys; };
  auto stamp = [](const GameDate& d) { return d.year * 8640 + d.month * 720 + d.day * 24 + d.hour; };
  Expect(
      "dated entries by kind", entries, [&](vlib::ptr_list<Entry*>& list) { SortDatedEntriesByKind(list, keysOf); },
      [&](Entry* a, Entry* b) {
        const DatedEntryKeys& x = a->keys;
        const DatedEntryKeys& y = b->keys;
        if (x.type_flags != y.type_flags) return x.type_flags > y.type_flags;
        if (x.value != y.value) {
          if (x.value == INT32_MAX || y.value == INT32_MAX) return x.value == INT32_MAX;
          return x.value > y.value;
        }
        if (stamp(x.date) != stamp(y.date)) return stamp(x.date) > stamp(y.date);
        return x.index < y.index;
      });
  const int32_t now = stamp(play().current_date);
  auto daysFromToday = [&](const GameDate& d) {
    const GameDate& t = play().current_date;
    return ((d.year - t.year) * 12 + d.month - t.month) * 30 + d.day - t.day;
  };
  Expect(
      "dated entries by date", entries, [&](vlib::ptr_list<Entry*>& list) { SortDatedEntriesByDate(list, keysOf); },
      [&](Entry* a, Entry* b) {
        const DatedEntryKeys& x = a->keys;
        const DatedEntryKeys& y = b->keys;
        const bool px = stamp(x.date) < now;
        const bool py = stamp(y.date) < now;
        if (px != py) return px;
        if (px && stamp(x.date) != stamp(y.date)) return stamp(x.date) < stamp(y.date);
        if (!px && daysFromToday(x.date) != daysFromToday(y.date)) return daysFromToday(x.date) < daysFromToday(y.date);
        return x.index < y.index;
      });
  Expect(
      "distance", entries,
      [](vlib::ptr_list<Entry*>& list) {
        SortByDistance(list, 1, 1, [](Entry* e, int32_t out[2]) { out[0] = e->x, out[1] = e->y; });
      },
      [](Entry* a, Entry* b) { return std::abs(a->x - 1) + std::abs(a->y - 1) < std::abs(b->x - 1) + std::abs(b->y - 1); });

  // Ints: equal values cannot show their order, only the values'.
  std::vector<intptr_t> values;
  for (int32_t i = 0; i < 50; ++i) values.push_back(Pick<intptr_t>({-2, 0, 7}));
  vlib::obj_list<const void*> ints;
  for (intptr_t v : values) ints.push_back(reinterpret_cast<const void*>(v));
  SortIntList(ints);
  std::vector<intptr_t> sorted;
  for (auto* n = ints.begin(); n != nullptr; n = n->next) sorted.push_back(reinterpret_cast<intptr_t>(n->value));
  EXPECT_EQ(sorted, InsertionSorted(values, [](intptr_t a, intptr_t b) { return a < b; }));
}

}  // namespace
