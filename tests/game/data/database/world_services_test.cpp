// The bounded getters, the route searches, the duty pool and the log store.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/base/save_archive.h"
#include "game/data/database/log_data.h"
#include "game/data/database/route_search.h"
#include "game/data/database/table_getters.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/rules/supply_route_helpers.h"
#include "game/system/msg_tag_expander.h"
#include "tests/support/route_world.h"
#include "tests/support/test_world.h"

namespace {

using Bytes = std::vector<uint8_t>;

// ---- Bounded getters ----

class TableGettersTest : public WorldTest {};

TEST_F(TableGettersTest, BoundsOfEveryTableKind) {
  CWorldDatabase& w = world();
  struct Case {
    const char* what;
    bool present;
    bool expected;
  } cases[] = {
      {"officer -1", w.GetBushou(-1) != nullptr, false},
      {"officer 6132", w.GetBushou(6132) != nullptr, true},
      {"officer 6133", w.GetBushou(6133) != nullptr, false},
      {"castle 349", w.GetCastle(349) != nullptr, true},
      {"castle 350", w.GetCastle(350) != nullptr, false},
      {"clan 147", w.GetDaimyou(147) != nullptr, true},
      {"clan 148", w.GetDaimyou(148) != nullptr, false},
      {"kind 13 148", w.GetKind13(148) != nullptr, true},
      {"kind 13 149", w.GetKind13(149) != nullptr, false},
      {"tactic 240", GetSenpou(w, 240) != nullptr, true},
      {"tactic 241", GetSenpou(w, 241) != nullptr, false},
      {"treasure 199", GetKahou(w, 199) != nullptr, true},
      {"treasure 200", GetKahou(w, 200) != nullptr, false},
      {"district group 29", GetDistrictGroup(w, 29) != nullptr, true},
      {"district group 30", GetDistrictGroup(w, 30) != nullptr, false},
      {"relation 1499", GetGaikouRelation(w, 1499) != nullptr, true},
      {"relation -5", GetGaikouRelation(w, -5) != nullptr, false},
      {"event state 999", GetEventState(w, 999) != nullptr, true},
      {"event state 1000", GetEventState(w, 1000) != nullptr, false},
      {"duty 5552", w.GetNinmu(5552) != nullptr, true},
      {"duty -1", w.GetNinmu(-1) != nullptr, false},
      {"duty 5553", w.GetNinmu(5553) != nullptr, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.present, c.expected) << c.what;
  EXPECT_EQ(w.GetUnit(0), static_cast<unit*>(w.GetBase(350)));
  EXPECT_EQ(w.GetNinmu(5552), w.duty_pool->GetAt(5552));
}

TEST_F(TableGettersTest, FindEventStateComparesSixteenBits) {
  CWorldDatabase& w = world();
  kind32* first = w.GetKind32(7);
  kind32* second = w.GetKind32(9);
  first->id = 1;
  second->id = 1;
  EXPECT_EQ(FindEventState(w, 65537), first);
  EXPECT_EQ(FindEventState(w, 1), first);
  EXPECT_EQ(FindEventState(w, 2), nullptr);
  first->id = second->id = -1;
}

TEST_F(TableGettersTest, OfficerRangesAndSubRanges) {
  CWorldDatabase& w = world();
  EXPECT_EQ(BushouRangeBegin(w, 3), &w.bushou_table[2980]);
  EXPECT_EQ(BushouRangeEnd(w, 3), &w.bushou_table[4863]);
  EXPECT_EQ(BushouRangeEnd(w, 5) - BushouRangeBegin(w, 0), 6133);
  EXPECT_EQ(BushouSubRangeBegin(w, 1), &w.bushou_table[2350]);
  int32_t visits2780 = 0;
  for (int32_t r = 3; r <= 5; ++r) {
    for (bushou* const* p = BushouSubRangeBegin(w, r); p != BushouSubRangeEnd(w, r); ++p) {
      if (*p == w.GetBushou(2780)) ++visits2780;
    }
  }
  EXPECT_EQ(visits2780, 3);
}

// ---- Route search ----

class RouteSearchTest : public RouteWorldTest {};

TEST_F(RouteSearchTest, StartEqualsGoalCostsNothing) {
  ProvinceRouteGraph* search = GetProvinceRouteGraph();
  ASSERT_NE(search, nullptr);
  District(5);
  RouteList route;
  EXPECT_EQ(search->FindRouteToDistrict(5, 5, route), 0);
  EXPECT_EQ(Path(route), std::vector<province*>{world().GetProvince(5)});
  search->ReleaseList(route);
}

TEST_F(RouteSearchTest, CheapestRouteAndAppendedLegs) {
  ProvinceRouteGraph* search = GetProvinceRouteGraph();
  CWorldDatabase& w = world();
  // 1 - 2 - 3 costs 2; the direct edge 1 - 3 costs 5.
  Link(1, 2, 1);
  Link(2, 3, 1);
  Link(1, 3, 5);
  Link(3, 4, 2);
  RouteList route;
  EXPECT_EQ(search->Search(1, 3, route, false), 2);
  EXPECT_EQ(Path(route), (std::vector<province*>{w.GetProvince(1), w.GetProvince(2), w.GetProvince(3)}));
  // A second leg 3 - 4 appended: 3 stands once.
  EXPECT_EQ(search->Search(3, 4, route, true), 2);
  EXPECT_EQ(Path(route),
            (std::vector<province*>{w.GetProvince(1), w.GetProvince(2), w.GetProvince(3), w.GetProvince(4)}));
  search->ReleaseList(route);

  std::vector<ObjectRef> legs(2);
  legs[0].SetProvince(w.GetProvince(2));
  legs[1].SetProvince(w.GetProvince(4));
  EXPECT_EQ(search->FindRouteAlongRefs(1, legs, route), 1 + 3);
  EXPECT_EQ(Path(route),
            (std::vector<province*>{w.GetProvince(1), w.GetProvince(2), w.GetProvince(3), w.GetProvince(4)}));
  search->ReleaseList(route);
  EXPECT_EQ(search->Paths().TotalCount(), 0);
}

TEST_F(RouteSearchTest, AreaSearchKeepsToTheStartsNeighbours) {
  ProvinceRouteGraph* search = GetProvinceRouteGraph();
  Link(21, 22, 1);
  Link(22, 23, 1);
  Link(23, 24, 1);
  Link(21, 25, 1);
  Link(25, 24, 10);
  RouteList route;
  EXPECT_EQ(search->Search(21, 24, route, false), 3);
  // Only the start's neighbours (22, 25) may be passed: 21-25-24.
  EXPECT_EQ(search->SearchInArea(21, 24, route, false), 11);
  EXPECT_EQ(Path(route), (std::vector<province*>{world().GetProvince(21), world().GetProvince(25),
                                                 world().GetProvince(24)}));
  EXPECT_EQ(search->SearchInArea(21, 23, route, false), 2);
  // A restriction in force stays in force around the area search.
  std::vector<CWorldObject*> allowed;
  search->SetRestriction(&allowed);
  EXPECT_EQ(search->Search(21, 23, route, false), -1);
  allowed.push_back(world().GetProvince(22));
  EXPECT_EQ(search->Search(21, 23, route, false), 2);
  search->SetRestriction(nullptr);
  EXPECT_EQ(search->Restriction(), nullptr);
  search->ReleaseList(route);
  EXPECT_EQ(search->Paths().TotalCount(), 0);
}

// A route the area around its start cannot hold is found by the plain
// search that follows the area search.
TEST_F(RouteSearchTest, ARouteOutsideTheAreaFallsBackToThePlainSearch) {
  ProvinceRouteGraph* search = GetProvinceRouteGraph();
  CWorldDatabase& w = world();
  Link(41, 42, 1);
  Link(42, 43, 1);
  Link(43, 44, 1);
  Link(44, 45, 1);
  RouteList route;
  ASSERT_EQ(search->SearchInArea(41, 45, route, false), -1) << "45 lies beyond the start's neighbours";
  EXPECT_EQ(search->FindRouteToDistrict(41, 45, route), 4);
  EXPECT_EQ(Path(route), (std::vector<province*>{w.GetProvince(41), w.GetProvince(42), w.GetProvince(43),
                                                 w.GetProvince(44), w.GetProvince(45)}));
  search->ReleaseList(route);
  EXPECT_EQ(search->Paths().TotalCount(), 0);
}

// With every path list held by somebody a search has nowhere to answer:
// it fails and leaves the other holders' routes as they were.
TEST_F(RouteSearchTest, ASearchNeverTakesAListInUse) {
  ProvinceRouteGraph* search = GetProvinceRouteGraph();
  Link(50, 51, 1);
  std::vector<RouteList> held(RoutePathPool::kLists);
  for (RouteList& list : held) ASSERT_EQ(search->Search(50, 51, list, false), 1);
  RouteList late;
  EXPECT_EQ(search->Search(50, 51, late, false), -1);
  EXPECT_EQ(late.id, -1);
  for (const RouteList& list : held) {
    EXPECT_EQ(Path(list), (std::vector<province*>{world().GetProvince(50), world().GetProvince(51)})) << list.id;
  }
  // One given back serves the next search.
  search->ReleaseList(held[5]);
  EXPECT_EQ(search->Search(50, 51, late, false), 1);
  EXPECT_EQ(late.id, 5);
  search->ReleaseList(late);
  for (RouteList& list : held) search->ReleaseList(list);
  EXPECT_EQ(search->Paths().TotalCount(), 0);
}

// The entry castle of a target: a castle itself; else the standing castle
// of the target district's neighbour that is the moving unit's castle,
// else the last neighbour's, else the district's home castle.
TEST_F(RouteSearchTest, EntryCastleOfATarget) {
  ProvinceRouteGraph* search = GetProvinceRouteGraph();
  CWorldDatabase& w = world();
  castle* own = w.GetCastle(1);
  castle* other = w.GetCastle(2);
  castle* home = w.GetCastle(3);
  Link(60, 61, 1);
  Link(60, 62, 1);
  District(63);
  District(60)->home_castle = home;
  District(63)->home_castle = home;
  District(61)->castle_here = own;
  District(62)->castle_here = other;
  ObjectRef toCastle, to60, to63;
  toCastle.SetCastle(other);
  to60.SetProvince(w.GetProvince(60));
  to63.SetProvince(w.GetProvince(63));
  search->SetParameters(0, nullptr, nullptr, own, nullptr, 0);
  EXPECT_EQ(search->ChooseEntryCastle(toCastle), other);
  EXPECT_EQ(search->ChooseEntryCastle(to60), own) << "the neighbour where the unit's castle stands";
  EXPECT_EQ(search->ChooseEntryCastle(to63), home) << "no neighbours";
  search->SetParameters(0, nullptr, nullptr, w.GetCastle(4), nullptr, 0);
  EXPECT_EQ(search->ChooseEntryCastle(to60), other) << "no match: the last neighbour's castle";
  District(62)->castle_here = nullptr;
  EXPECT_EQ(search->ChooseEntryCastle(to60), home) << "the last neighbour has none: the home castle";
  for (int32_t i : {60, 61, 62, 63}) w.GetProvince(i)->castle_here = w.GetProvince(i)->home_castle = nullptr;
  search->SetParameters(0, nullptr, nullptr, nullptr, nullptr, 0);
}

TEST_F(RouteSearchTest, AUnitsRoute) {
  ProvinceRouteGraph* search = GetProvinceRouteGraph();
  CWorldDatabase& w = world();
  Link(70, 71, 2);
  Link(71, 72, 3);
  unit* army = w.AllocateUnit();
  ASSERT_NE(army, nullptr);
  army->state_flags |= 1u;
  army->current_province = w.GetProvince(70);
  army->location.SetCastle(w.GetCastle(7));
  std::vector<ObjectRef> targets(1);
  targets[0].SetProvince(w.GetProvince(72));
  RouteList route;

  EXPECT_EQ(FindUnitRoute(nullptr, army, nullptr, nullptr, targets, 0, 0, 100), -1);
  EXPECT_EQ(FindUnitRoute(&route, nullptr, nullptr, nullptr, targets, 0, 0, 100), -1) << "no unit, no start";
  // The start is the unit's district; the flags are the options' bits 3
  // and 6-10, with bit 4 standing for a clear option bit 4.
  EXPECT_EQ(FindUnitRoute(&route, army, nullptr, nullptr, targets, 0xFFFFFFFFu, 9, 100), 5);
  EXPECT_EQ(Path(route), (std::vector<province*>{w.GetProvince(70), w.GetProvince(71), w.GetProvince(72)}));
  const RouteSearch::Parameters& p = search->GetParameters();
  EXPECT_EQ(p.flags, (1u << 3 | 1u << 6 | 1u << 7 | 1u << 8 | 1u << 9 | 1u << 10));
  EXPECT_EQ(p.mover, army);
  EXPECT_EQ(p.mover_castle, w.GetCastle(7));
  EXPECT_EQ(p.value, 9);
  EXPECT_EQ(FindUnitRoute(&route, army, nullptr, nullptr, targets, 0, 0, 100), 5);
  EXPECT_EQ(search->GetParameters().flags, 1u << 4);
  // Over the limit; -1 sets none.
  EXPECT_EQ(FindUnitRoute(&route, army, nullptr, nullptr, targets, 0, 0, 4), -1);
  EXPECT_EQ(FindUnitRoute(&route, army, nullptr, nullptr, targets, 0, 0, -1), 5);
  // Without a valid unit the clan's first corps moves, from the given start.
  daimyou* clan = w.AllocateClan(-1);
  ASSERT_NE(clan, nullptr);
  gundan* corps = w.AllocateCorps();
  ASSERT_NE(corps, nullptr);
  corps->clan = clan;
  clan->AddCorps(corps);
  EXPECT_EQ(FindUnitRoute(&route, nullptr, clan, w.GetProvince(71), targets, 0, 0, 100), 3);
  EXPECT_EQ(search->GetParameters().mover, clan->GetFirstCorps());
  EXPECT_EQ(search->GetParameters().mover_castle, nullptr);
  search->ReleaseList(route);
  search->SetParameters(0, nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(search->Paths().TotalCount(), 0);
}

TEST_F(RouteSearchTest, UnreachableGoalReleasesTheList) {
  ProvinceRouteGraph* search = GetProvinceRouteGraph();
  Link(10, 11, 1);
  District(12);
  RouteList route;
  EXPECT_EQ(search->Search(10, 11, route, false), 1);
  EXPECT_EQ(search->Search(10, 12, route, false), -1);
  EXPECT_EQ(route.id, -1);
  // A district that is not on the map is no node of the graph.
  EXPECT_EQ(search->Search(10, 13, route, false), -1);
  EXPECT_EQ(search->Search(10, 1883, route, false), -1);
  std::vector<ObjectRef> legs(2);
  legs[0].SetProvince(world().GetProvince(11));
  legs[1].SetProvince(world().GetProvince(12));
  EXPECT_EQ(search->FindRouteAlongRefs(10, legs, route), -1);
  EXPECT_EQ(route.id, -1);
  EXPECT_EQ(search->Paths().TotalCount(), 0);
}

TEST_F(RouteSearchTest, OldProvinceSteps) {
  CWorldDatabase& w = world();
  kuni* a = w.GetKuni(0);
  kuni* b = w.GetKuni(1);
  kuni* c = w.GetKuni(2);
  kuni* d = w.GetKuni(3);
  kuni* lone = w.GetKuni(4);
  for (auto [x, y] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, d}}) {
    x->neighbours.push_back(y);
    y->neighbours.push_back(x);
  }
  EXPECT_EQ(a->GetStepsTo(a, false), 0);
  EXPECT_EQ(a->GetStepsTo(b, false), 1);
  EXPECT_EQ(a->GetStepsTo(d, true), kuni::kNoWay);
  EXPECT_EQ(a->GetStepsTo(d, false), 3);
  EXPECT_EQ(a->GetStepsTo(d, true), 3);  // cached now
  EXPECT_EQ(a->GetStepsTo(lone, false), -1);
  // An entry holding "no way" is not an answer: the steps are worked out
  // and kept in that entry.
  b->distance_cache[0] = kuni::CachedDistance{d, kuni::kNoWay};
  EXPECT_EQ(b->GetStepsTo(d, true), kuni::kNoWay);
  EXPECT_EQ(b->GetStepsTo(d, false), 2);
  EXPECT_EQ(b->distance_cache[0].steps, 2);
  EXPECT_EQ(b->distance_cache[1].other, nullptr);
  for (kuni* k : {a, b, c, d, lone}) {
    k->neighbours.clear();
    for (auto& cached : k->distance_cache) cached = kuni::CachedDistance{};
  }
}

// A district's supply target: nothing is chosen for an invalid clan or
// district or without an out route; a district none of whose candidate
// castles can supply the clan keeps an empty route and answers 1.
TEST_F(RouteSearchTest, SupplyTargetNeedsValidInputsAndClearsTheRoute) {
  bushou* lord = MakeValidOfficer(world(), 3);
  daimyou* clan = world().AllocateClan(-1);
  ASSERT_NE(clan, nullptr);
  clan->lord = lord;
  province* district = District(7);
  province* dead = world().GetProvince(8);
  daimyou* gone = world().GetDaimyou(147);

  SupplyRoute route;
  struct Case {
    daimyou* clan;
    province* record;
    SupplyRoute* out;
  };
  for (const Case& c : {Case{nullptr, district, &route}, Case{gone, district, &route}, Case{clan, nullptr, &route},
                        Case{clan, dead, &route}, Case{clan, district, nullptr}}) {
    route.record = district;
    route.speed = 2.5f;
    EXPECT_EQ(FindSupplyTarget(c.clan, c.record, c.out), 0);
    EXPECT_EQ(route.record, district);  // an early refusal leaves the route alone
  }

  route.target = lord;
  route.record = district;
  route.speed = 2.5f;
  EXPECT_EQ(FindSupplyTarget(clan, district, &route), 1);
  EXPECT_EQ(route.target, nullptr);
  EXPECT_EQ(route.record, nullptr);
  EXPECT_EQ(route.path, nullptr);
  EXPECT_EQ(route.speed, 0.0f);
  clan->lord = nullptr;
}

// ---- Duty pool ----

class DutyPoolTest : public WorldTest {
 protected:
  ninmu_pool& pool() { return *world().duty_pool; }
  Bytes Save(int32_t version = 239) {
    Bytes buffer(256 * 1024);
    SaveArchive out(version);
    out.OpenMemory(buffer.data(), static_cast<uint32_t>(buffer.size()), kSaveArchiveWrite, false);
    pool().NumberForSave(out);
    EXPECT_EQ(pool().Serialize(out), 1);
    buffer.resize(out.GetSize());
    return buffer;
  }
  int32_t Load(Bytes bytes, int32_t version = 239) {
    SaveArchive in(version);
    in.OpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), kSaveArchiveRead, false);
    pool().NumberForSave(in);
    return pool().Serialize(in);
  }
  static int32_t Int(const Bytes& b, size_t at) {
    int32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
  }
};

TEST_F(DutyPoolTest, AllocationBySubtypeAndSerialWrap) {
  NinmuSerialCounter() = 10;
  ninmu* travel = AllocateNinmu(0);
  ASSERT_NE(travel, nullptr);
  EXPECT_EQ(travel->GetSubtype(), 0);
  EXPECT_TRUE(travel->IsInCategory(4));
  EXPECT_EQ(travel->pool_index, 0);
  EXPECT_TRUE(travel->IsValid());
  ninmu* work = AllocateNinmu(1);
  EXPECT_EQ(static_cast<ninmu_construction*>(work)->castle_index, -1);
  EXPECT_EQ(work->serial, travel->serial + 1);
  EXPECT_EQ(AllocateNinmu(3), nullptr);
  EXPECT_EQ(pool().Allocate(0, 5553), nullptr);
  EXPECT_EQ(pool().Allocate(7, 1), nullptr);
  EXPECT_EQ(pool().GetAt(1), work);  // a refused subtype leaves the slot's duty alone
  EXPECT_TRUE(work->IsValid());
  // Taking a held slot by index replaces its duty in every list.
  ninmu* again = pool().Allocate(2, 1);
  EXPECT_EQ(pool().Live().size(), 2u);
  EXPECT_EQ(pool().Active().size(), 2u);
  EXPECT_EQ(again->pool_index, 1);
  pool().ReleaseAll();
  travel = AllocateNinmu(0);
  work = AllocateNinmu(1);

  NinmuSerialCounter() = 0xFFFFFFFEu;
  EXPECT_EQ(AllocateNinmu(2)->serial, 0xFFFFFFFFu);
  EXPECT_EQ(AllocateNinmu(2)->serial, 1u);
  EXPECT_EQ(pool().Live().size(), 4u);
  EXPECT_EQ(pool().Live().front()->serial, 1u);
}

TEST_F(DutyPoolTest, EmptyPoolSavesMarkersAndEmptyLists) {
  const Bytes bytes = Save();
  ASSERT_EQ(bytes.size(), 20u);
  EXPECT_EQ(Int(bytes, 0), 13243424);
  EXPECT_EQ(Int(bytes, 4), 0);
  EXPECT_EQ(Int(bytes, 8), 0);
  EXPECT_EQ(Int(bytes, 12), 0);
  EXPECT_EQ(Int(bytes, 16), 13243425);
}

TEST_F(DutyPoolTest, LoadKeepsSerialOrder) {
  NinmuSerialCounter() = 40;
  ninmu* a = pool().Allocate(2, 7);     // serial 41
  ninmu* b = pool().Allocate(0, 3);     // serial 42
  ninmu* c = pool().Allocate(1, 5000);  // serial 43
  ASSERT_TRUE(a && b && c);
  static_cast<ninmu_construction*>(c)->slot_mask = 0x3FF;
  static_cast<ninmu_travel*>(b)->travel_value_a = 77;
  b->Finish();  // queued for release: out of the active list
  const Bytes bytes = Save();
  world().ResetWorld(0);
  EXPECT_TRUE(pool().Live().empty());
  ASSERT_EQ(Load(bytes), 1);
  ASSERT_EQ(pool().Live().size(), 3u);
  EXPECT_EQ(pool().Live()[0], pool().GetAt(7));
  EXPECT_EQ(pool().Live()[1], pool().GetAt(3));
  EXPECT_EQ(pool().Live()[2], pool().GetAt(5000));
  EXPECT_EQ(pool().Live()[0]->serial, 1u);
  EXPECT_EQ(pool().Live()[2]->serial, 3u);
  EXPECT_EQ(NinmuSerialCounter(), 3u);
  EXPECT_EQ(static_cast<ninmu_travel*>(pool().GetAt(3))->travel_value_a, 77);
  EXPECT_EQ(static_cast<ninmu_construction*>(pool().GetAt(5000))->slot_mask, 0x3FFu);
  EXPECT_EQ(pool().ReleaseQueue().size(), 1u);
  EXPECT_EQ(pool().Active().size(), 2u);
  pool().FlushReleases();
  EXPECT_EQ(pool().Live().size(), 2u);
  EXPECT_FALSE(pool().GetAt(3)->IsValid());
}

TEST_F(DutyPoolTest, DamagedBlocksFailWithoutHarm) {
  pool().Allocate(1, 9);
  Bytes good = Save();
  struct Case {
    const char* what;
    size_t at;
    int32_t value;
  } cases[] = {
      {"start marker", 0, 99},
      {"subtype", 8, 7},
      {"slot index", 12, 5553},
      {"negative slot", 12, -2},
  };
  for (const Case& c : cases) {
    world().ResetWorld(0);
    Bytes bad = good;
    std::memcpy(bad.data() + c.at, &c.value, 4);
    EXPECT_EQ(Load(bad), 0) << c.what;
  }
  // The same slot twice: the second entry must not destroy the first.
  world().ResetWorld(0);
  pool().Allocate(1, 9);
  pool().Allocate(1, 10);
  Bytes twice = Save();
  const size_t second = 8 + (twice.size() - 8 - 8 - 8) / 2;  // entries are the same size
  int32_t nine = 9;
  std::memcpy(twice.data() + second + 4, &nine, 4);
  world().ResetWorld(0);
  EXPECT_EQ(Load(twice), 0);
  EXPECT_TRUE(pool().GetAt(9)->IsValid());

  // A list element that names a free slot.
  world().ResetWorld(0);
  pool().Allocate(1, 9);
  Bytes listed = Save();
  uint16_t freeSlot = 11;
  std::memcpy(listed.data() + listed.size() - 4 - 4 - 2, &freeSlot, 2);  // the active list's element
  world().ResetWorld(0);
  EXPECT_EQ(Load(listed), 0);
}

// A saved list element 0xFFFF (or an index past the pool) reads back as a
// null element, which the pool's lists then leave out.
TEST_F(DutyPoolTest, NullListElementsReadBackAndAreDropped) {
  pool().Allocate(1, 9);
  pool().Allocate(2, 12);
  const Bytes good = Save();
  // The active list is the two elements before the empty release list and
  // the end marker.
  const size_t second = good.size() - 4 - 4 - 2;
  const size_t first = second - 2;
  for (uint16_t none : {uint16_t{0xFFFF}, uint16_t{5553}}) {
    Bytes bytes = good;
    std::memcpy(bytes.data() + first, &none, 2);
    world().ResetWorld(0);
    ASSERT_EQ(Load(bytes), 1) << none;
    EXPECT_EQ(pool().Live().size(), 2u);
    ASSERT_EQ(pool().Active().size(), 1u) << none;
    EXPECT_EQ(vlib::ptr_list<ninmu*>::value(pool().Active().begin()), pool().GetAt(12));
  }
}

TEST_F(DutyPoolTest, StepVisitsDueDutiesAndFlushesEnded) {
  ninmu* policy = AllocateNinmu(2);
  bushou* member = world().GetBushou(12);
  policy->AddMember(member);
  ninmu* idle = AllocateNinmu(1);  // no members: never stepped
  policy->Finish();
  EXPECT_EQ(policy->ended, 1);
  policy->Finish();  // once only
  EXPECT_EQ(pool().ReleaseQueue().size(), 1u);
  pool().Step(0);
  EXPECT_FALSE(pool().GetAt(0)->IsValid());
  EXPECT_TRUE(idle->IsValid());
  EXPECT_EQ(pool().Live().size(), 1u);
  EXPECT_TRUE(pool().ReleaseQueue().empty());
  idle->FinishNow();
  EXPECT_TRUE(pool().Live().empty());
}

TEST_F(DutyPoolTest, EndingTakesTheDutyOffItsCastle) {
  CWorldDatabase& w = world();
  auto* work = static_cast<ninmu_construction*>(AllocateNinmu(1));
  work->castle_index = 12;
  castle* home = w.GetCastle(12);
  home->AddDuty(work);
  ASSERT_EQ(home->duties1.size() + home->duties2.size(), 1u);
  work->FinishNow();
  EXPECT_EQ(home->duties1.size() + home->duties2.size(), 0u);
  EXPECT_FALSE(pool().GetAt(0)->IsValid());
  EXPECT_TRUE(pool().Live().empty());
  EXPECT_TRUE(pool().Active().empty());
}

TEST_F(DutyPoolTest, TravelTargetsStampTheStart) {
  world().play_data->current_date = GameDate(1560, 3, 4, 5);
  auto* travel = static_cast<ninmu_travel*>(AllocateNinmu(0));
  ObjectRef first;
  first.SetCastle(world().GetCastle(1));
  travel->AddTarget(first);
  EXPECT_EQ(travel->start_date, GameDate(1560, 3, 4, 5));
  world().play_data->current_date = GameDate(1560, 3, 9, 0);
  ObjectRef second;
  second.SetCastle(world().GetCastle(2));
  travel->AddTarget(second);
  EXPECT_EQ(travel->start_date, GameDate(1560, 3, 4, 5));
  EXPECT_EQ(travel->targets.size(), 2u);
  EXPECT_EQ(travel->GetDaysSinceStart(), 5);
  EXPECT_EQ(travel->GetRemaining(), 0);
  travel->PopTarget();
  travel->PopTarget();
  EXPECT_EQ(travel->start_date, GameDate(1560, 3, 9, 0));
  EXPECT_TRUE(travel->targets.empty());
}

// ---- Log store ----

// The log store files records by the sample's table of log kinds.
class LogStoreTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldHome();  // the engine's file system reads the table
    WorldTest::SetUp();
    ASSERT_TRUE(LoadLogKindTable(ZORA26_SAMPLE_FOLDER "/PARAM/LogKindTable.bin"));
  }
  void TearDown() override {
    ClearLogKindTable();
    WorldTest::TearDown();
  }
  LogDataStore& store() { return *GetLogDataStore(); }
  void SetToday(int32_t year, int32_t month, int32_t day) { world().play_data->current_date = GameDate(year, month, day, 0); }
};

TEST_F(LogStoreTest, ListsStayAtTheirCaps) {
  SetToday(1560, 1, 1);
  for (int32_t i = 0; i < 160; ++i) AddLogDataPlain(131, nullptr, nullptr);
  EXPECT_EQ(store().messages.size(), 150u);
  for (int32_t i = 0; i < 120; ++i) AddLogDataPlain(259, nullptr, nullptr);
  EXPECT_EQ(store().notices.size(), 100u);
  EXPECT_EQ(store().messages.size(), 150u);
  EXPECT_EQ(store().modified, 1);
  ResetLogStore(&store());
  EXPECT_TRUE(store().messages.empty());
  EXPECT_EQ(store().modified, 0);
  EXPECT_EQ(store().flag, 1);
}

class PlayerClanLogTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldHome();  // the engine's file system reads the table
    WorldTest::SetUp();
    ASSERT_TRUE(LoadLogKindTable(ZORA26_SAMPLE_FOLDER "/PARAM/LogKindTable.bin"));
  }
  void TearDown() override {
    ClearLogKindTable();
    WorldTest::TearDown();
  }
  LogDataStore& store() { return *GetLogDataStore(); }
};

TEST_F(PlayerClanLogTest, ThePlayersNewClanStartsAnEmptyLog) {
  CWorldDatabase& w = world();
  play().current_date = GameDate(1560, 1, 1, 0);
  bushou* lordA = w.GetBushou(40);
  bushou* lordB = w.GetBushou(41);
  bushou* retainerA = w.GetBushou(42);
  gundan* corpsA = Corps(Clan(lordA), lordA);
  Corps(Clan(lordB), lordB);
  retainerA->corps.Set(corpsA);

  play().SetPlayerOfficer(lordA);
  AddLogDataPlain(131, nullptr, nullptr);
  AddLogDataPlain(259, nullptr, nullptr);
  play().SetPlayerOfficer(retainerA);  // the same clan: the log stays
  EXPECT_EQ(store().messages.size(), 1u);
  EXPECT_EQ(store().notices.size(), 1u);
  EXPECT_EQ(store().modified, 1);
  play().SetPlayerOfficer(lordB);  // another clan
  EXPECT_TRUE(store().messages.empty());
  EXPECT_TRUE(store().notices.empty());
  EXPECT_EQ(store().modified, 0);
  EXPECT_EQ(store().cursor, nullptr);
  EXPECT_EQ(store().flag, 1);
  AddLogDataPlain(131, nullptr, nullptr);
  play().SetPlayerOfficer(nullptr);  // no clan at all is a change too
  EXPECT_TRUE(store().messages.empty());
}

TEST_F(LogStoreTest, KeptRecordsSurviveSixtyDaysThenTheSecondPass) {
  SetToday(1560, 1, 1);
  logdata* kept = AddLogDataPlain(99, nullptr, nullptr);
  ASSERT_NE(kept, nullptr);
  EXPECT_NE(kept->flags & logdata::kKeep, 0u);
  for (int32_t i = 0; i < 150; ++i) AddLogDataPlain(131, nullptr, nullptr);
  // The oldest unkept record went; the kept one stays first.
  EXPECT_EQ(store().messages.size(), 150u);
  EXPECT_EQ(vlib::ptr_list<logdata*>::value(store().messages.begin()), kept);
  SetToday(1560, 3, 1);  // 60 days on
  AddLogDataPlain(131, nullptr, nullptr);
  EXPECT_NE(vlib::ptr_list<logdata*>::value(store().messages.begin()), kept);

  // Every record kept and young: the second pass removes the oldest.
  ResetLogStore(&store());
  SetToday(1561, 1, 1);
  for (int32_t i = 0; i < 150; ++i) AddLogDataPlain(223, nullptr, nullptr);
  logdata* oldest = vlib::ptr_list<logdata*>::value(store().messages.begin());
  logdata* second = vlib::ptr_list<logdata*>::value(store().messages.begin()->next);
  AddLogDataPlain(224, nullptr, nullptr);
  EXPECT_EQ(store().messages.size(), 150u);
  EXPECT_NE(vlib::ptr_list<logdata*>::value(store().messages.begin()), oldest);
  EXPECT_EQ(vlib::ptr_list<logdata*>::value(store().messages.begin()), second);
}

TEST_F(LogStoreTest, LinksThatCannotBeFollowedAreDropped) {
  SetToday(1560, 1, 1);
  MsgArgs args;
  const int32_t nowhere[2] = {-1, -1};
  const int32_t somewhere[2] = {40, 50};
  EXPECT_EQ(AddLogDataAt(5, args, nowhere, nullptr, nullptr)->link_kind, -1);
  logdata* placed = AddLogDataAt(5, args, somewhere, nullptr, nullptr);
  EXPECT_EQ(placed->link_kind, 0);
  EXPECT_EQ(placed->location[0], 40);
  EXPECT_NE(placed->flags & logdata::kNotice, 0u);
  EXPECT_EQ(placed->display_a, 228);
  const uint64_t before = store().messages.size() + store().notices.size();
  AddLogDataLinked(131, args, nullptr, nullptr, nullptr);
  EXPECT_EQ(store().messages.size() + store().notices.size(), before);
  // Kinds outside the table use row 0.
  EXPECT_EQ(AddLogDataPlain(575, nullptr, nullptr)->category, 6);
  EXPECT_EQ(AddLogDataPlain(-1, nullptr, nullptr)->category, 6);
}

TEST_F(LogStoreTest, RecordValidityAndTerminators) {
  logdata record;
  EXPECT_FALSE(record.IsValid());  // category -1, style 6
  record.category = 8;
  record.style = 5;
  EXPECT_TRUE(record.IsValid());
  record.category = 9;
  EXPECT_FALSE(record.IsValid());
  for (char16_t& c : record.detail_text) c = u'x';
  for (char16_t& c : record.short_text) c = u'y';
  record.ForceTerminators();
  EXPECT_EQ(std::u16string(record.detail_text).size(), 70u);
  EXPECT_EQ(std::u16string(record.short_text).size(), 50u);
}

}  // namespace
