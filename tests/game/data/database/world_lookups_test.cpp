// Lookups, policy and title readers, small tests and record links.

#include <gtest/gtest.h>

#include <climits>

#include "game/data/database/log_data.h"
#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/game_date.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_values.h"
#include "game/data/database/clock_data_steps.h"
#include "tests/support/test_world.h"

namespace {

class WorldLookupsTest : public WorldTest {
 protected:
  // A valid clan led by lord through a live corps that holds castle
  // homeIndex, its home castle.
  daimyou* ClanAtHome(int32_t id, bushou* lord, int32_t homeIndex) {
    CWorldDatabase& w = world();
    daimyou* clan = w.AllocateClan(id);
    gundan* corps = w.AllocateCorps();
    if (clan == nullptr || corps == nullptr) return nullptr;
    clan->lord = lord;
    corps->clan = clan;
    lord->corps.Set(corps);
    castle* home = w.GetCastle(homeIndex);
    home->index = homeIndex;
    home->corps.Set(corps);
    clan->home_castle = home;
    return clan;
  }
};

TEST_F(WorldLookupsTest, ScaleAndSmallValueTests) {
  struct Case {
    int32_t a, b, expected;
  } cases[] = {{-7, 17, 0}, {120, 5, 5}, {-120, 2, -2}, {1000, 1200, 10000}};
  for (const Case& c : cases) EXPECT_EQ(ScaleBy120(c.a, c.b), c.expected) << c.a << " x " << c.b;
  EXPECT_TRUE(IsInRange1To5(1));
  EXPECT_TRUE(IsInRange1To5(5));
  EXPECT_FALSE(IsInRange1To5(0));
  EXPECT_FALSE(IsInRange1To5(-1));
  EXPECT_FALSE(IsInRange2To5(1));
  EXPECT_TRUE(IsOneOrThree(3));
  EXPECT_FALSE(IsSettlementKindInSet(10));
  EXPECT_TRUE(IsSettlementKindInSet(12));
  EXPECT_EQ(MonthStartDays(GameDate(1600, 2, 17, 3)), 1600 * 360 + 30);
}

TEST_F(WorldLookupsTest, BoundedLookupsAndOfficerFields) {
  CWorldDatabase& w = world();
  EXPECT_EQ(GetValidBushou(6133), nullptr);
  EXPECT_EQ(GetValidBushou(-1), nullptr);
  EXPECT_EQ(GetValidBushou(5), nullptr);  // a record, but not in use
  EXPECT_EQ(GetKind8Record(29), w.GetKind8(29));
  EXPECT_EQ(GetKind8Record(30), nullptr);
  EXPECT_EQ(GetBattleRecord(240), w.GetKind14(240));
  EXPECT_EQ(GetEventRecord(1000), nullptr);
  EXPECT_EQ(GetHeadProvince(w.GetBushou(2979)), nullptr);
  EXPECT_EQ(GetHeadProvince(w.GetBushou(4863)), nullptr);
  EXPECT_EQ(GetHeadProvince(w.GetBushou(2980)), w.GetProvince(0));
  EXPECT_EQ(GetHeadProvince(w.GetBushou(4862)), w.GetProvince(1882));

  bushou* o = w.GetBushou(40);
  o->flags = (uint64_t{5} << 11) | (uint64_t{2} << 24);
  o->flags2 = 1u << 8;
  EXPECT_EQ(GetKakuduke(o), 5);
  EXPECT_EQ(GetFlagPair(o), 2);
  EXPECT_EQ(GetMark8(o, 7), 1);
  EXPECT_EQ(GetMark8(o, 0), 0);
  EXPECT_EQ(GetMark8(o, 8), 0);
  EXPECT_EQ(GetTraitSlot(o, 3), nullptr);
  EXPECT_EQ(GetTraitSlot(o, -1), nullptr);
  w.play_data->current_date = GameDate(1560, 1, 1, 0);
  o->service_date = GameDate(1570, 1, 1, 0);
  EXPECT_EQ(GetServiceYears(o), 1);  // a service year in the future
  o->service_date = GameDate(1555, 1, 1, 0);
  EXPECT_EQ(GetServiceYears(o), 6);
}

TEST_F(WorldLookupsTest, LordsOrderSlotTests) {
  LordsOrderSlot slot;
  EXPECT_TRUE(IsLordsOrderSlotEmpty(slot));
  EXPECT_FALSE(IsLordsOrderSet(&slot));
  slot.order_type = 50;
  EXPECT_FALSE(IsLordsOrderSet(&slot));
  slot.order_type = 49;
  EXPECT_TRUE(IsLordsOrderSet(&slot));
  slot.progress = -1;
  EXPECT_FALSE(IsLordsOrderSlotActive(slot));
  slot.progress = 0;
  EXPECT_TRUE(IsLordsOrderSlotActive(slot));
}

TEST_F(WorldLookupsTest, PolicyReaders) {
  CWorldDatabase& w = world();
  daimyou* clan = w.GetDaimyou(2);
  clan->policy_levels[3] = 0xFF;
  clan->policy_state[3] = 2;
  EXPECT_EQ(GetPolicyLevelByIndex(clan, 3), -1);
  EXPECT_EQ(GetPolicyStateByIndex(clan, 3), 2);
  EXPECT_EQ(GetPolicyLevelByIndex(clan, 50), 0);
  EXPECT_EQ(GetPolicyLevelByIndex(clan, -1), 0);
  // A released (invalid) policy reads 0 whatever the clan's byte says.
  EXPECT_EQ(GetPolicyLevel(clan, w.GetSeisaku(3)), w.GetSeisaku(3)->IsValid() ? -1 : 0);
  EXPECT_EQ(GetPolicyEffect(clan, 134, nullptr), 0);
  EXPECT_EQ(GetPolicyEffect(nullptr, 0, nullptr), 0);
  clan->policy_levels[3] = 0;
  clan->policy_state[3] = 0;
}

class TitlesTest : public WorldTest {
 protected:
  title* Title(int32_t index, int32_t rank, bushou* holder) {
    title* t = world().GetKind19(index);
    t->id = 1;
    t->grade = static_cast<uint8_t>(rank);
    t->holder = holder;
    used_.push_back(t);
    return t;
  }
  void TearDown() override {
    for (title* t : used_) t->Reset();
    WorldTest::TearDown();
  }
  std::vector<title*> used_;
};

TEST_F(TitlesTest, RanksOrderAndVacancies) {
  CWorldDatabase& w = world();
  bushou* lord = w.GetBushou(77);
  lord->family_name_id = lord->given_name_id = 1;
  lord->status = 7;
  daimyou* clan = w.AllocateClan(4);
  ASSERT_NE(clan, nullptr);
  clan->lord = lord;
  ASSERT_TRUE(IsValidPtr(lord));
  ASSERT_TRUE(IsValidPtr(clan));
  EXPECT_EQ(GetClanTitleRank(clan), kNoTitleRank);
  Title(20, 5, lord);
  Title(30, 3, lord);
  Title(10, 3, nullptr);
  Title(11, 0, nullptr);
  Title(12, 8, nullptr);
  EXPECT_EQ(GetClanTitleRank(clan), 3);
  EXPECT_EQ(GetNthTitleIndex(lord, 1), 30);
  EXPECT_EQ(GetNthTitleIndex(lord, 2), 20);
  EXPECT_EQ(GetNthTitleIndex(lord, 3), -1);
  EXPECT_EQ(GetTitleHeldBy(lord), w.GetKind19(20));
  EXPECT_EQ(GetTitleOfRank(3), w.GetKind19(10));
  EXPECT_EQ(GetTitleOfRank(18), nullptr);
  EXPECT_EQ(GetRequiredMoney(w.GetKind19(12)), 0);
  vlib::ptr_list<title*> vacant;
  CollectVacantTitlesAbove(clan, vacant);
  EXPECT_EQ(vacant.size(), 0u);  // rank 0 is never listed; rank 3 is not above 3
  Title(13, 2, nullptr);
  CollectVacantTitlesAbove(clan, vacant);
  ASSERT_EQ(vacant.size(), 1u);
  EXPECT_EQ(vlib::ptr_list<title*>::value(vacant.begin()), w.GetKind19(13));
  clan->lord = nullptr;
}

TEST_F(WorldLookupsTest, RecordLinks) {
  CWorldDatabase& w = world();
  daimyou* clan = w.AllocateClan(5);
  gundan* corps = w.AllocateCorps();
  ASSERT_TRUE(clan && corps);
  bushou* lord = w.GetBushou(90);
  clan->lord = lord;
  corps->clan = clan;
  corps->leader = lord;
  bushou* officer = w.GetBushou(91);
  officer->corps.Set(corps);
  EXPECT_EQ(GetClanLord(officer), lord);
  EXPECT_EQ(GetCorpsLeader(officer), lord);
  EXPECT_EQ(GetLinkedLeader(corps), lord);
  officer->corps.serial += 1;  // stale
  EXPECT_EQ(GetClanLord(officer), nullptr);
  EXPECT_EQ(GetCorpsLeader(officer), nullptr);

  WeakRef<gundan> ref;
  ref.Set(corps);
  clan->corps_list.push_back(ref);
  EXPECT_EQ(GetCorpsAt(clan, 0), corps);
  corps->castle_list.push_back(w.GetCastle(3));
  EXPECT_EQ(CorpsCastlesBegin(ref), corps->castle_list.begin());
  WeakRef<gundan> stale = ref;
  stale.serial += 1;
  EXPECT_EQ(CorpsCastlesBegin(stale), nullptr);
  corps->castle_list.clear();
  EXPECT_EQ(GetCorpsAt(clan, 1), nullptr);
  clan->corps_list.clear();
  clan->lord = nullptr;

  officer->location.SetCastle(w.GetCastle(4));
  EXPECT_EQ(GetLocationCastleRaw(officer), w.GetCastle(4));
  EXPECT_FALSE(HasFiefs(officer));
  EXPECT_FALSE(HasItems(nullptr));
  officer->location.Clear();
}

TEST_F(WorldLookupsTest, RankHomeAreaFiefAndProposalLinks) {
  CWorldDatabase& w = world();
  bushou* lord = MakeValidOfficer(w, 95);
  daimyou* clan = ClanAtHome(6, lord, 7);
  ASSERT_NE(clan, nullptr);
  castle* home = clan->home_castle;
  castle* other = w.GetCastle(8);
  bushou* officer = MakeValidOfficer(w, 96);
  officer->corps = lord->corps;

  // The rank record: only a retainer of a valid clan has one.
  officer->status = 3;
  EXPECT_EQ(GetMibunRecord(officer), nullptr);
  officer->status = 7;
  mibun* rank = GetMibunRecord(officer);
  ASSERT_NE(rank, nullptr);
  EXPECT_EQ(rank, w.GetMibun(IndexOf(rank)));
  EXPECT_LE(IndexOf(rank), 6);
  clan->end_date = GameDate(1570, 1, 1, 0);  // the clan has ended
  EXPECT_EQ(GetMibunRecord(officer), nullptr);
  clan->end_date = GameDate();
  EXPECT_EQ(GetMibunRecord(nullptr), nullptr);

  // The home-area fief: the first fief ruled by a castle of a clan whose
  // home castle is the fief's home castle.
  province* outside = w.GetProvince(30);
  province* inside = w.GetProvince(31);
  province* later = w.GetProvince(32);
  outside->controlling_castle = home;
  outside->home_castle = other;
  inside->controlling_castle = home;
  inside->home_castle = home;
  later->controlling_castle = home;
  later->home_castle = home;
  EXPECT_EQ(GetHomeAreaFief(officer), nullptr);  // no fiefs
  for (province* p : {outside, inside, later}) officer->fief_list.push_back(p);
  EXPECT_EQ(GetHomeAreaFief(officer), inside);
  lord->fief_list.push_back(inside);
  EXPECT_EQ(GetHomeAreaFief(lord), nullptr);  // the clan's own lord
  home->corps.serial += 1;                    // the ruling castle lost its corps
  EXPECT_EQ(GetHomeAreaFief(officer), nullptr);
  home->corps.serial -= 1;
  officer->fief_list.clear();
  lord->fief_list.clear();

  EXPECT_EQ(GetSubmitRecord(officer), nullptr);
  officer->submission = w.GetKind21(4);
  EXPECT_EQ(GetSubmitRecord(officer), w.GetKind21(4));
  officer->submission = nullptr;
  EXPECT_EQ(GetSubmitRecord(nullptr), nullptr);
}

TEST_F(WorldLookupsTest, TopKind20RecordOfAClan) {
  CWorldDatabase& w = world();
  daimyou* clan = w.AllocateClan(7);
  ASSERT_NE(clan, nullptr);
  EXPECT_EQ(GetTopKind20RecordFor(clan), nullptr);  // not valid yet
  clan->lord = w.GetBushou(70);
  EXPECT_EQ(GetTopKind20RecordFor(clan), nullptr);  // holds none
  struct Entry {
    int32_t index;
    int16_t id;
    int16_t value;
    bool held;
  } entries[] = {
      {40, 1, 300, true},
      {41, 2, 700, true},
      {42, 3, 700, true},   // ties with 41: the lower index stays
      {43, 4, -1, false},   // 65,535 read unsigned, but another clan's
      {44, 150, 900, true}, // not a valid record
  };
  for (const Entry& e : entries) {
    kind20* record = w.GetKind20(e.index);
    record->id = e.id;
    record->value = e.value;
    record->holder = e.held ? clan : nullptr;
  }
  EXPECT_EQ(GetTopKind20RecordFor(clan), w.GetKind20(41));
  w.GetKind20(43)->holder = clan;
  EXPECT_EQ(GetTopKind20RecordFor(clan), w.GetKind20(43));
  EXPECT_EQ(GetTopKind20RecordFor(nullptr), nullptr);
  for (const Entry& e : entries) w.GetKind20(e.index)->Reset();
  clan->lord = nullptr;
}

TEST_F(WorldLookupsTest, CurrentAbilities) {
  CWorldDatabase& w = world();
  bushou* officer = MakeValidOfficer(w, 97);
  struct Case {
    int32_t base, growth, bonus;
    uint64_t condition;  // flag bits 3-5
    int32_t ability, whole, expected;
  } cases[] = {
      {60, 5, 3, 0, 1, 0, 68},    // base + growth + bonus
      {60, 5, 3, 1, 1, 0, 35},    // a condition halves base and growth only
      {60, 5, 3, 1, 1, 1, 68},    // unless the whole value is asked
      {61, 0, 0, 7, 2, 0, 30},    // truncated
      {0, -5, 2, 0, 3, 0, 3},     // the core is at least 1
      {1, 0, -4, 2, 0, 0, -3},    // a negative bonus counts in full
      {60, 5, 3, 0, 4, 0, 0},     // no such ability
      {60, 5, 3, 0, -1, 0, 0},
  };
  for (const Case& c : cases) {
    const int32_t a = c.ability >= 0 && c.ability < 4 ? c.ability : 0;
    officer->ability_base[a] = static_cast<uint8_t>(c.base);
    officer->ability_growth[a] = static_cast<int16_t>(c.growth);
    officer->ability_bonus[a] = static_cast<int16_t>(c.bonus);
    officer->flags = c.condition << 3;
    EXPECT_EQ(GetAbility(officer, c.ability, c.whole), c.expected)
        << "base " << c.base << " condition " << c.condition << " ability " << c.ability;
  }
  officer->flags = 0;

  // A fief in his clan's home area adds the clan's policy effect 7; the
  // clan's own lord does not get it.
  bushou* lord = MakeValidOfficer(w, 98);
  daimyou* clan = ClanAtHome(8, lord, 9);
  ASSERT_NE(clan, nullptr);
  clan->policy_effect[7] = 4;
  province* fief = w.GetProvince(40);
  fief->map_anchor = 1;  // a valid district
  fief->controlling_castle = clan->home_castle;
  fief->home_castle = clan->home_castle;
  officer->corps = lord->corps;
  for (bushou* o : {officer, lord}) {
    o->fief_list.push_back(fief);
    o->ability_base[1] = 50;
    o->ability_growth[1] = 0;
    o->ability_bonus[1] = 0;
  }
  EXPECT_EQ(GetAbility(officer, 1, 0), 54);
  EXPECT_EQ(GetAbility(lord, 1, 0), 50);

  // The castle maxima over its staff.
  castle* c = w.GetCastle(11);
  EXPECT_EQ(GetMaxOfficerValor(c), 0);
  c->staff[0].push_back(lord);
  c->staff[0].push_back(officer);
  officer->ability_base[2] = 20;
  lord->ability_base[2] = 80;
  EXPECT_EQ(GetMaxOfficerValor(c), 54);
  EXPECT_EQ(GetMaxOfficerIntelligence(c), 80);
  EXPECT_EQ(GetMaxOfficerValor(nullptr), 0);
  c->staff[0].clear();
  for (bushou* o : {officer, lord}) o->fief_list.clear();
  clan->policy_effect[7] = 0;
  clan->lord = nullptr;
}

TEST_F(WorldLookupsTest, AgesAndOffspringAges) {
  CWorldDatabase& w = world();
  w.play_data->current_date = GameDate(1570, 1, 1, 0);
  bushou* lord = MakeValidOfficer(w, 100);
  struct Case {
    int32_t birth;
    uint32_t flags2;
    int32_t age, unchecked;
  } cases[] = {
      {1570, 0, 1, 1},            // born this year
      {1540, 0, 31, 31},
      {1572, 0, -2, -1},          // not born yet
      {1572, 1u << 19, 20, 20},   // a fixed age
  };
  for (const Case& c : cases) {
    lord->birth_year = static_cast<int16_t>(c.birth);
    lord->flags2 = c.flags2;
    EXPECT_EQ(GetAge(lord), c.age) << c.birth;
    EXPECT_EQ(GetAgeUnchecked(lord), c.unchecked) << c.birth;
  }
  lord->flags2 = 0;
  lord->birth_year = 1520;
  EXPECT_EQ(GetAge(lord), 51);
  EXPECT_EQ(GetAge(nullptr), -2);

  OffspringAgeCache none(lord);
  EXPECT_EQ(none.GetOldestChildAge(), INT32_MAX);  // no clan
  daimyou* clan = ClanAtHome(9, lord, 12);
  ASSERT_NE(clan, nullptr);
  // Two sons in the clan, one grandson, and a son who serves no clan.
  struct Member {
    int32_t index, birth;
    bool inClan;
  } members[] = {{101, 1545, true}, {102, 1541, true}, {103, 1560, true}, {104, 1530, false}};
  bushou* m[4];
  for (int32_t i = 0; i < 4; ++i) {
    m[i] = MakeValidOfficer(w, members[i].index);
    m[i]->birth_year = static_cast<int16_t>(members[i].birth);
    m[i]->father = lord;
    if (members[i].inClan) m[i]->corps = lord->corps;
  }
  m[2]->father = m[1];  // 103 is the son of 102
  OffspringAgeCache cache(lord);
  EXPECT_EQ(cache.GetOldestChildAge(), 30);       // 102, born 1541
  EXPECT_EQ(cache.GetOldestGrandchildAge(), 11);  // 103
  m[1]->birth_year = 1500;                        // kept: not worked out again
  EXPECT_EQ(cache.GetOldestChildAge(), 30);
  OffspringAgeCache childless(m[2]);
  EXPECT_EQ(childless.GetOldestChildAge(), INT32_MAX);
  EXPECT_EQ(childless.GetOldestGrandchildAge(), INT32_MAX);
  for (bushou* o : m) {
    o->father = nullptr;
    o->corps.Clear();
  }
  clan->lord = nullptr;
}

TEST_F(WorldLookupsTest, NearDestinationScalesLargeDistances) {
  ninmu_positioned moving;
  struct Case {
    int32_t dx, dy;
    bool near;
  } cases[] = {{0, 0, true}, {600, 800, true}, {600, 801, true}, {600, 802, false}, {200000, 0, false}, {-1000, 0, true}};
  for (const Case& c : cases) {
    moving.destination[0] = c.dx;
    moving.destination[1] = c.dy;
    EXPECT_EQ(moving.IsNearDestination(), c.near) << c.dx << "," << c.dy;
  }
}

TEST_F(WorldLookupsTest, ClanOfficerFilter) {
  CWorldDatabase& w = world();
  EXPECT_FALSE(ClanOfficerAccepts(nullptr, nullptr));
  EXPECT_FALSE(ClanOfficerAccepts(w.GetBushou(3000), nullptr));  // head officer, and not valid
  EXPECT_FALSE(ClanOfficerAccepts(w.GetBushou(10), nullptr));    // not in use
}

TEST_F(WorldLookupsTest, BattleColoursAndLordlessCastles) {
  EXPECT_EQ(GetBattleColor(0), 0xFF000000u);
  EXPECT_EQ(GetBattleColor(1), 0xFFB18A68u);  // (104, 138, 177)
  EXPECT_EQ(GetBattleColor(11), GetBattleColor(40));
  EXPECT_EQ(GetBattleColor(-5), GetBattleColor(0));  // no read before the table
  CWorldDatabase& w = world();
  gundan* corps = w.AllocateCorps();
  ASSERT_NE(corps, nullptr);
  castle* inDistrict = w.GetCastle(1);
  castle* outside = w.GetCastle(2);
  inDistrict->province_index = 5;
  outside->province_index = 1883;
  corps->castle_list.push_back(inDistrict);
  corps->castle_list.push_back(outside);
  EXPECT_EQ(CountCastlesWithoutLord(corps), 1);
  corps->castle_list.clear();
}

TEST_F(WorldLookupsTest, NewPowerIsLogged) {
  CWorldDatabase& w = world();
  daimyou* a = w.GetDaimyou(1);
  daimyou* b = w.GetDaimyou(2);
  const uint64_t before = w.log_store->messages.size() + w.log_store->notices.size();
  LogNewPower(a, b);
  EXPECT_EQ(w.log_store->messages.size() + w.log_store->notices.size(), before + 1);
  LogNewPower(nullptr, b);
  EXPECT_EQ(w.log_store->messages.size() + w.log_store->notices.size(), before + 1);
}

TEST_F(WorldLookupsTest, LordsOrderSlotLinks) {
  CWorldDatabase& w = world();
  LordsOrderSlot slot;
  EXPECT_EQ(GetTargetCastle(slot), nullptr);
  EXPECT_EQ(GetOrderType(slot), nullptr);  // type 255 reads as -1
  slot.order_type = 3;
  EXPECT_EQ(GetOrderType(slot), w.GetLordsOrder(3));
  province* target = w.GetProvince(9);
  slot.target = target;
  target->controlling_castle = w.GetCastle(6);
  target->home_castle = w.GetCastle(7);
  EXPECT_EQ(GetTargetCastle(slot), nullptr);  // the district is not on the map
  target->map_anchor = 1;
  EXPECT_EQ(GetTargetCastle(slot), w.GetCastle(6));
  EXPECT_EQ(GetTargetAreaCastle(slot), w.GetCastle(7));
  EXPECT_EQ(GetTargetClan(slot), nullptr);  // the controlling castle has no corps
  EXPECT_EQ(GetTargetCorps(slot), nullptr);
  target->map_anchor = -1;
  target->controlling_castle = target->home_castle = nullptr;
}

TEST_F(WorldLookupsTest, HistoricalOfficerMarks) {
  CWorldDatabase& w = world();
  w.GetKind40(7)->value = (3 << 0) | (2 << 24);
  w.GetKind40(2399)->value = -1;
  EXPECT_EQ(GetHistoricalAttribute(w.GetBushou(7), 0), 3);
  EXPECT_EQ(GetHistoricalAttribute(w.GetBushou(7), 12), 2);
  EXPECT_EQ(GetHistoricalAttribute(w.GetBushou(7), 13), 0);
  EXPECT_EQ(GetHistoricalAttribute(w.GetBushou(2399), 5), 3);
  EXPECT_EQ(GetHistoricalAttribute(w.GetBushou(2400), 0), 0);  // not a historical officer
  w.GetKind40(7)->value = 0;
  w.GetKind40(2399)->value = 0;
  int32_t point[2] = {5, 5};
  GetLocationPoint(w.GetBushou(7), point);
  EXPECT_EQ(point[0], -1);
  EXPECT_EQ(point[1], -1);
}

TEST_F(WorldLookupsTest, PlanningTargetsAndCounters) {
  CWorldDatabase& w = world();
  daimyou* clan = w.GetDaimyou(6);
  clan->priority_force[2] = w.GetDaimyou(7);
  clan->priority_state[14] = w.GetKuni(3);
  clan->settlement_counts[3] = 200;  // kind 9
  EXPECT_EQ(GetPriorityForce(clan, 2), w.GetDaimyou(7));
  EXPECT_EQ(GetPriorityForce(clan, 3), nullptr);
  EXPECT_EQ(GetPriorityState(clan, 14), w.GetKuni(3));
  EXPECT_EQ(GetPriorityState(clan, 15), nullptr);
  EXPECT_EQ(GetUnfriendlyForce(clan, -1), nullptr);
  EXPECT_EQ(GetKindCounter(clan, 9), 200);
  EXPECT_EQ(GetKindCounter(clan, 10), 0);
  clan->priority_force[2] = nullptr;
  clan->priority_state[14] = nullptr;
  clan->settlement_counts[3] = 0;
  ninmu_timed work;
  work.remaining = 77;
  EXPECT_EQ(GetRemainingWork(&work), 77);
  ninmu_positioned moving;
  EXPECT_EQ(GetRemainingWork(&moving), 0);
}

// The main treasure: the highest value, then the lower table index (no
// type is known yet, so every treasure ranks alike on its type); negative
// values and invalid treasures never count.
TEST_F(WorldLookupsTest, TheMainTreasureHasTheHighestValue) {
  bushou* officer = Officer(10);
  EXPECT_EQ(PickMainKind10Record(officer), nullptr);
  auto treasure = [&](int32_t index, int32_t value, int32_t state) {
    kahou* record = world().GetKind10(index);
    record->id = static_cast<int16_t>(index);
    record->value = value;
    record->state = state;
    officer->treasures.push_back(record);
    return record;
  };
  treasure(7, 3, 0);
  treasure(9, 5, 0);
  kahou* first = treasure(4, 5, 0);
  treasure(2, -1, 0);
  treasure(3, 9, 2);  // not valid
  EXPECT_EQ(PickMainKind10Record(officer), first);
  EXPECT_EQ(PickMainKind10RecordOf(officer), first);
  first->value = -2;
  EXPECT_EQ(PickMainKind10Record(officer), world().GetKind10(9));
  officer->treasures.clear();
  treasure(2, -1, 0);
  EXPECT_EQ(PickMainKind10Record(officer), nullptr);
  EXPECT_EQ(PickMainKind10Record(nullptr), nullptr);
}

}  // namespace
