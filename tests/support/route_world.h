#pragma once
// Districts joined by roads for route tests: each road carries a district
// link record (as a world read gives it), and the route cost of script
// parameter 16 is the sample world's formula, evaluated here without the
// parameter system.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/data/database/route_search.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/province.h"
#include "tests/support/scoped_evaluator.h"
#include "tests/support/test_world.h"

// Parameter 16 as the sample world writes it: the road's value (at least
// 1), half again when foreign, doubled past a foreign castle, a quarter
// more for a toll, plus the group value. Every other parameter answers 0.
class RouteCostEvaluator : public ScriptParamEvaluator {
 public:
  int32_t Evaluate(int32_t n, const ScriptParamArg (&args)[kScriptParamArgCount]) override {
    if (n != 16) return 0;
    const int64_t value = std::max(args[0].value, 1);
    const int64_t cost =
        value * (100 + args[2].value * 50 + args[3].value * 100 + args[4].value * 25) / 100 + args[1].value;
    return static_cast<int32_t>(std::min<int64_t>(cost, INT32_MAX));
  }
};

class RouteWorldTest : public WorldTest {
 protected:
  void TearDown() override {
    GetProvinceRouteGraph()->ClearQuery();
    for (province* p : used_) {
      p->edges.clear();
      p->RebuildEdgeValues();
      p->map_anchor = -1;
      p->armies_here.clear();
    }
    for (int32_t i = 0; i < next_link_; ++i) world().kind34_table[i]->Reset();
    WorldTest::TearDown();
  }
  province* District(int32_t i) {
    province* p = world().GetProvince(i);
    p->map_anchor = 1;
    if (std::find(used_.begin(), used_.end(), p) == used_.end()) used_.push_back(p);
    return p;
  }
  // A road both ways over a new link record; the record is returned.
  kind34* Link(int32_t a, int32_t b, int32_t value) {
    kind34* link = world().kind34_table[next_link_++];
    link->ends[0] = District(a);
    link->ends[1] = District(b);
    link->flags = 0;
    District(a)->AddEdge(ProvinceEdge{District(b), value, link});
    District(b)->AddEdge(ProvinceEdge{District(a), value, link});
    return link;
  }
  std::vector<province*> Path(const RouteList& list) {
    std::vector<province*> out;
    const RoutePathPool& pool = GetProvinceRouteGraph()->Paths();
    for (int32_t e = pool.First(list.id); e != -1; e = pool.Next(e)) out.push_back(static_cast<province*>(pool.At(e)));
    return out;
  }
  std::vector<province*> used_;
  int32_t next_link_ = 0;
  RouteCostEvaluator evaluator_;
  ScopedEvaluator scoped_{&evaluator_};
};
