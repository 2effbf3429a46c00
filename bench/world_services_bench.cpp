// The world services with figures to keep:
//
// "RouteSearchFarthest": one route search between the two farthest
// districts of a full-size district graph, 1,883 districts on a grid 43
// wide (4 neighbours each, route values 1-4 from a fixed seed), from the
// first row's last district to the last full row's first (85 steps apart,
// the farthest pair), the result path kept and released as the game does;
// without script parameters every step costs 0 (parameter 16 unread), so
// the search closes districts in breadth order.
// "SortOfficersThreeKeys": a full stable sort of all 6,133 officers by the
// leadership order (leadership, status rank, index) in one pooled list;
// "SortOfficersByMartialAbilityAll" the same by the martial order
// (leadership plus valor, years of service, index).

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <random>

#include "game/app/game_links.h"
#include "game/base/game_arena.h"
#include "game/data/database/list_order.h"
#include "game/data/database/route_search.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/province.h"

namespace {

constexpr int32_t kWidth = 43;

CWorldDatabase& World() {
  static CWorldDatabase* world = [] {
    InstallGameLinks();
    InitArena();
    CWorldDatabase::CreateInstance();
    return GetWorldDatabase();
  }();
  return *world;
}

void BuildDistrictGraph() {
  static bool built = false;
  if (built) return;
  built = true;
  CWorldDatabase& w = World();
  std::mt19937 random(1883);
  for (int32_t i = 0; i < province::kCapacity; ++i) w.GetProvince(i)->map_anchor = 1;
  int32_t links = 0;
  auto link = [&](int32_t a, int32_t b) {
    const int32_t value = static_cast<int32_t>(random() % 4) + 1;
    // Each road over a district link record, as a world read gives it.
    kind34* road = w.kind34_table[links++];
    road->ends[0] = w.GetProvince(a);
    road->ends[1] = w.GetProvince(b);
    road->flags = 0;
    w.GetProvince(a)->AddEdge(ProvinceEdge{w.GetProvince(b), value, road});
    w.GetProvince(b)->AddEdge(ProvinceEdge{w.GetProvince(a), value, road});
  };
  for (int32_t i = 0; i < province::kCapacity; ++i) {
    if (i % kWidth + 1 < kWidth && i + 1 < province::kCapacity) link(i, i + 1);
    if (i + kWidth < province::kCapacity) link(i, i + kWidth);
  }
}

void RouteSearchFarthest(benchmark::State& state) {
  BuildDistrictGraph();
  ProvinceRouteGraph* search = GetProvinceRouteGraph();
  int64_t cost = 0;
  int64_t length = 0;
  for (auto _ : state) {
    RouteList route;
    cost = search->Search(kWidth - 1, kWidth * kWidth, route, false);
    length = search->Paths().Count(route.id);
    search->ReleaseList(route);
    benchmark::DoNotOptimize(cost);
  }
  if (cost < 0) state.SkipWithError("no route");
  state.counters["cost"] = static_cast<double>(cost);
  state.counters["districts_on_route"] = static_cast<double>(length);
}
BENCHMARK(RouteSearchFarthest)->Unit(benchmark::kMicrosecond);

// Every officer in one pooled list, in a fixed shuffled order each time
// (so every run sorts the same input), sorted by the given order; the
// officers' keys drawn from few values, so most of them tie.
template <void (*Sort)(vlib::ptr_list<bushou*>&)>
void SortAllOfficers(benchmark::State& state) {
  CWorldDatabase& w = World();
  std::mt19937 random(6133);
  for (int32_t i = 0; i < bushou::kCapacity; ++i) {
    bushou* o = w.GetBushou(i);
    o->ability_base[0] = static_cast<uint8_t>(random() % 100 + 1);
    o->ability_base[1] = static_cast<uint8_t>(random() % 100 + 1);
    o->merit = static_cast<int32_t>(random() % 8) * 1000;
  }
  vlib::ptr_list<bushou*> list;
  for (auto _ : state) {
    state.PauseTiming();
    list.clear();
    std::mt19937 order(42);
    static int32_t indexes[bushou::kCapacity];
    for (int32_t i = 0; i < bushou::kCapacity; ++i) indexes[i] = i;
    std::shuffle(indexes, indexes + bushou::kCapacity, order);
    for (int32_t i : indexes) list.push_back(w.GetBushou(i));
    state.ResumeTiming();
    Sort(list);
    benchmark::DoNotOptimize(list.begin());
  }
  state.counters["officers"] = static_cast<double>(list.size());
}

void SortOfficersThreeKeys(benchmark::State& state) { SortAllOfficers<SortOfficersByLeadership>(state); }
BENCHMARK(SortOfficersThreeKeys)->Unit(benchmark::kMillisecond);
void SortOfficersByMartialAbilityAll(benchmark::State& state) { SortAllOfficers<SortOfficersByMartialAbility>(state); }
BENCHMARK(SortOfficersByMartialAbilityAll)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
