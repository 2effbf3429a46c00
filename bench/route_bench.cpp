// The district route graph on the full-size world the build generates
// (1,883 districts joined by its roads), after a new game on it with the
// sample world's script parameters (parameter 16 prices each step):
//
// "DistrictRouteLongest": one search for the world's longest district
// route, between the two districts found farthest apart by two sweeps of
// the graph (the farthest district from district 0, then the farthest from
// that one), the result path kept and released as the game does.
// "DistrictRouteLongestHostile": the same route asked by the first clan
// with the castle, unit and territory filters on (every district tested,
// its answers cached for the search).
// "OldProvinceRoutesAll": the route query of every old province (the
// refresh after a read asks it once per old province).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/full_world_setup.h"
#include "game/ai/script_param/script_param_system.h"
#include "game/base/game_arena.h"
#include "game/data/database/record_index.h"
#include "game/data/database/route_search.h"
#include "game/data/database/world_database.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/kuni.h"
#include "game/data/records/record_services.h"

namespace {

struct LongestRoute {
  CWorldDatabase* world = nullptr;
  int32_t from = -1;
  int32_t to = -1;
};

// The farthest district from start by cost, -1 when none is reached.
int32_t Farthest(ProvinceRouteGraph& graph, int32_t start) {
  std::vector<RouteSearch::Reached> reached;
  if (!graph.SearchAll(start, reached) || reached.empty()) return -1;
  return graph.IndexOfObject(reached.back().object);
}

const LongestRoute& Setup() {
  static LongestRoute setup = [] {
    LongestRoute r;
    CWorldDatabase* w = OpenFullWorld("zora_route_bench_");
    if (w == nullptr || w->NewGame(1) != 1) return r;
    ScriptParamSystem* params = GetScriptParamSystem();
    if (ScriptParamSystem::Init(params, 3389, 32768, GetArenaHeap(25)) == 0) return r;
    params->LoadScriptParamsFrom(ZORA26_SAMPLE_FOLDER);
    ProvinceRouteGraph& graph = *GetProvinceRouteGraph();
    graph.ClearQuery();
    const int32_t a = Farthest(graph, 0);
    const int32_t b = a >= 0 ? Farthest(graph, a) : -1;
    if (b < 0) return r;
    r.world = w;
    r.from = a;
    r.to = b;
    return r;
  }();
  return setup;
}

// The set-up, or null (the run skipped) without the full-size world.
const LongestRoute* Ready(benchmark::State& state) {
  const LongestRoute& r = Setup();
  if (r.world != nullptr) return &r;
  state.SkipWithError("no full-size world");
  return nullptr;
}

void RunLongest(benchmark::State& state, ProvinceRouteGraph& graph, const LongestRoute& r) {
  int64_t length = 0;
  for (auto _ : state) {
    RouteList route;
    benchmark::DoNotOptimize(graph.Search(r.from, r.to, route, false));
    length = graph.Paths().Count(route.id);
    graph.ReleaseList(route);
  }
  if (length == 0) state.SkipWithError("no route");
  state.counters["cost"] = static_cast<double>(graph.LastCost());
  state.counters["districts_on_route"] = static_cast<double>(length);
}

void DistrictRouteLongest(benchmark::State& state) {
  const LongestRoute* r = Ready(state);
  if (r == nullptr) return;
  ProvinceRouteGraph& graph = *GetProvinceRouteGraph();
  graph.ClearQuery();
  RunLongest(state, graph, *r);
}
BENCHMARK(DistrictRouteLongest)->Unit(benchmark::kMicrosecond);

void DistrictRouteLongestHostile(benchmark::State& state) {
  const LongestRoute* r = Ready(state);
  if (r == nullptr) return;
  ProvinceRouteGraph& graph = *GetProvinceRouteGraph();
  graph.ClearQuery();
  // Every clan but the first counts as hostile; their armies and castles
  // stay passable because the first clan is the query's second clan too.
  daimyou* clan = r->world->GetDaimyou(0);
  RouteClanSet friendly;
  friendly.set(0);
  ProvinceRouteGraph::Query query;
  query.own_clan = clan;
  query.second_clan = clan;
  query.friendly = &friendly;
  query.toll = true;
  query.fortified = true;
  graph.SetQuery(query);
  graph.SetParameters(ProvinceRouteGraph::kCastleTest | ProvinceRouteGraph::kUnitTest, nullptr, clan, nullptr,
                      nullptr, 0);
  RunLongest(state, graph, *r);
  graph.ClearQuery();
}
BENCHMARK(DistrictRouteLongestHostile)->Unit(benchmark::kMicrosecond);

void OldProvinceRoutesAll(benchmark::State& state) {
  const LongestRoute* r = Ready(state);
  if (r == nullptr) return;
  std::vector<KuniRoute> routes;
  routes.reserve(kuni::kCapacity);
  for (auto _ : state) {
    for (kuni* k : r->world->kuni_table) QueryKuniRoutes(k, 3, routes);
  }
  state.SetItemsProcessed(state.iterations() * kuni::kCapacity);
}
BENCHMARK(OldProvinceRoutesAll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
