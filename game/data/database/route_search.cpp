#include "game/data/database/route_search.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "game/base/log_file.h"
#include "game/base/object_ref.h"
#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/list_order.h"
#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_links.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/records/castle.h"
#include "game/data/records/record_services.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/data/records/unit_membership.h"
#include "game/data/save/world_load.h"
#include "platform/core/not_built_yet.h"

// ---- Result paths ----

RoutePathPool::RoutePathPool() {
  for (int32_t i = 0; i < kLists; ++i) {
    first_[i] = last_[i] = -1;
    count_[i] = 0;
    taken_[i] = 0;
  }
  for (int32_t i = 0; i < kElements; ++i) {
    elements_[i] = Element{nullptr, i + 1 < kElements ? i + 1 : -1, -1};
  }
  free_ = 0;
}

int32_t RoutePathPool::Acquire() {
  for (int32_t i = 0; i < kLists; ++i) {
    if (taken_[i] == 0) {
      taken_[i] = 1;
      return i;
    }
  }
  return -1;
}

void RoutePathPool::Clear(int32_t id) {
  if (!Valid(id)) return;
  for (int32_t e = first_[id]; e != -1;) {
    const int32_t next = elements_[e].next;
    elements_[e] = Element{nullptr, free_, -1};
    free_ = e;
    --total_;
    e = next;
  }
  first_[id] = last_[id] = -1;
  count_[id] = 0;
}

void RoutePathPool::Release(int32_t id) {
  if (!Valid(id)) return;
  Clear(id);
  taken_[id] = 0;
}

int32_t RoutePathPool::TakeElement(CWorldObject* object) {
  if (free_ == -1) return -1;
  const int32_t e = free_;
  free_ = elements_[e].next;
  elements_[e] = Element{object, -1, -1};
  ++total_;
  return e;
}

int32_t RoutePathPool::InsertAfter(int32_t id, int32_t at, CWorldObject* object) {
  if (!Valid(id)) return -1;
  const int32_t e = TakeElement(object);
  if (e == -1) return -1;
  const int32_t next = at == -1 ? first_[id] : elements_[at].next;
  elements_[e].prev = at;
  elements_[e].next = next;
  if (at == -1) {
    first_[id] = e;
  } else {
    elements_[at].next = e;
  }
  if (next == -1) {
    last_[id] = e;
  } else {
    elements_[next].prev = e;
  }
  ++count_[id];
  return e;
}

bool RoutePathPool::PushFront(int32_t id, CWorldObject* object) { return InsertAfter(id, -1, object) != -1; }

bool RoutePathPool::PushBack(int32_t id, CWorldObject* object) {
  return Valid(id) && InsertAfter(id, last_[id], object) != -1;
}

void RoutePathPool::RemoveLast(int32_t id) {
  if (!Valid(id) || last_[id] == -1) return;
  const int32_t e = last_[id];
  last_[id] = elements_[e].prev;
  if (last_[id] == -1) {
    first_[id] = -1;
  } else {
    elements_[last_[id]].next = -1;
  }
  elements_[e] = Element{nullptr, free_, -1};
  free_ = e;
  --total_;
  --count_[id];
}

// ---- The search loop ----

void RouteSearch::Init(int32_t nodeCount) {
  if (nodeCount < 0) nodeCount = 0;
  area_list_.clear();
  area_list_.reserve(static_cast<size_t>(nodeCount) * 2 + 16);
  nodes_.assign(static_cast<size_t>(nodeCount), Node{nullptr, nullptr});
  work_.assign(static_cast<size_t>(nodeCount), Work{});
  for (int32_t i = 0; i < nodeCount; ++i) nodes_[i].work = &work_[i];
  highest_ = nodeCount - 1;
}

void RouteSearch::Reset() {
  for (Node& node : nodes_) node.object = nullptr;
  for (int32_t id = 0; id < RoutePathPool::kLists; ++id) paths_.Release(id);
}

void RouteSearch::Shutdown() {
  Reset();
  nodes_.clear();
  work_.clear();
  highest_ = -1;
}

void RouteSearch::ReleaseList(RouteList& list) {
  paths_.Release(list.id);
  list.id = -1;
}

void RouteSearch::OpenAt(OpenList& open, Node* node, uint32_t cost, Node* parent) {
  Work& w = *node->work;
  if ((w.flags & kOpen) != 0) {
    // Unlink to re-insert at the lower cost.
    if (w.prev != nullptr) {
      w.prev->work->next = w.next;
    } else {
      open.head = w.next;
    }
    if (w.next != nullptr) w.next->work->prev = w.prev;
  }
  w.cost = cost;
  w.parent = parent;
  w.flags |= kOpen;
  Node* before = nullptr;
  Node* at = open.head;
  while (at != nullptr && at->work->cost <= cost) {
    before = at;
    at = at->work->next;
  }
  w.prev = before;
  w.next = at;
  if (before != nullptr) {
    before->work->next = node;
  } else {
    open.head = node;
  }
  if (at != nullptr) at->work->prev = node;
}

void RouteSearch::RelaxNode(OpenList& open, Node* node, uint32_t cost, Node* parent) {
  const Work& w = *node->work;
  if ((w.flags & kClosed) != 0) return;
  if ((w.flags & kOpen) != 0 && w.cost <= cost) return;
  OpenAt(open, node, cost, parent);
}

RouteSearch::Node* RouteSearch::RunOpenList(OpenList& open, Node* goal, std::vector<Reached>* closed) {
  // Each node leaves the open list once (it is closed then), so the loop
  // ends after at most one pass per node.
  for (size_t guard = 0; guard <= nodes_.size(); ++guard) {
    Node* node = open.head;
    if (node == nullptr) return nullptr;
    open.head = node->work->next;
    if (open.head != nullptr) open.head->work->prev = nullptr;
    node->work->flags &= ~kOpen;
    node->work->next = node->work->prev = nullptr;
    if (node == goal) return node;
    node->work->flags |= kClosed;
    if (closed != nullptr && node->work->parent != nullptr) closed->push_back(Reached{node->object, node->work->cost});
    Expand(open, node, goal);
  }
  return nullptr;
}

bool RouteSearch::SearchAll(int32_t startIndex, std::vector<Reached>& out) {
  out.clear();
  if (!work_.empty()) std::memset(static_cast<void*>(work_.data()), 0, work_.size() * sizeof(Work));
  Prepare();
  Node* start = NodeAt(startIndex);
  if (start == nullptr || start->object == nullptr) return false;
  Begin(start, nullptr);
  OpenList open;
  OpenAt(open, start, 0, nullptr);
  RunOpenList(open, nullptr, &out);
  return true;
}

void RouteSearch::Seed(OpenList& open, Node* start, Node*, RouteList&, bool) { OpenAt(open, start, 0, nullptr); }

int32_t RouteSearch::Search(int32_t startIndex, int32_t goalIndex, RouteList& result, bool append) {
  if (!work_.empty()) std::memset(static_cast<void*>(work_.data()), 0, work_.size() * sizeof(Work));
  Prepare();
  Node* start = NodeAt(startIndex);
  Node* goal = NodeAt(goalIndex);
  if (start == nullptr || goal == nullptr || start->object == nullptr || goal->object == nullptr) {
    if (!append) ReleaseList(result);
    return -1;
  }
  if (restriction_ != nullptr) {
    for (Work& w : work_) w.flags |= kBarred;
    for (const CWorldObject* object : *restriction_) {
      if (Node* allowed = NodeAt(IndexOfObject(object))) allowed->work->flags &= ~kBarred;
    }
    start->work->flags &= ~kBarred;
    goal->work->flags &= ~kBarred;
  }
  Begin(start, goal);
  OpenList open;
  Seed(open, start, goal, result, append);

  if (RunOpenList(open, goal, nullptr) == nullptr) {
    if (!append) ReleaseList(result);
    return -1;
  }

  int32_t anchor = -1;
  bool continuing = false;
  if (append && paths_.Count(result.id) > 0) {
    paths_.RemoveLast(result.id);  // this leg's start ended the previous leg
    if (paths_.Count(result.id) == 0) {
      ReleaseList(result);
    } else {
      anchor = paths_.Last(result.id);
      continuing = true;
    }
  } else if (!append) {
    ReleaseList(result);
  }
  if (!paths_.IsTaken(result.id)) {
    result.id = paths_.Acquire();
    if (result.id == -1) {
      // Every list is held by someone: taking one would empty another
      // holder's route, so this search has no list to answer in.
      DebugPrint("route search: all %d path lists are in use\n", RoutePathPool::kLists);
      return -1;
    }
  }

  // Walk back from the goal; inserting each object right after the anchor
  // (or at the front) leaves the leg in start-to-goal order.
  size_t steps = 0;
  for (Node* at = goal; at != nullptr && steps <= nodes_.size(); at = at->work->parent, ++steps) {
    if (continuing) {
      paths_.InsertAfter(result.id, anchor, at->object);
    } else {
      paths_.PushFront(result.id, at->object);
    }
  }
  last_cost_ = goal->work->cost;
  return last_cost_ > static_cast<uint32_t>(INT32_MAX) ? -1 : static_cast<int32_t>(last_cost_);
}

bool RouteSearch::EntryCastleAllows(int32_t) const {
  if (entry_castle_ == nullptr) return false;
  NOT_BUILT_YET("data/RouteSearch::EntryCastleAllows");
  return false;
}

int32_t RouteSearch::SearchInArea(int32_t start, int32_t goal, RouteList& result, bool append) {
  Prepare();
  Node* startNode = NodeAt(start);
  Node* goalNode = NodeAt(goal);
  if (startNode == nullptr || goalNode == nullptr || startNode->object == nullptr) {
    if (!append) ReleaseList(result);
    return -1;
  }
  // The area: the start's own node (the entry castle's two districts are
  // not known to this searcher yet).
  const int32_t area[2] = {start, -1};
  (void)EntryCastleAllows(start);
  // Building the list must never outgrow the space reserved with the node
  // table: the search allocates nothing.
  area_list_.clear();
  if (restriction_ != nullptr) {
    for (CWorldObject* object : *restriction_) {
      if (area_list_.size() < area_list_.capacity()) area_list_.push_back(object);
    }
  }
  for (int32_t index : area) {
    if (index < 0) continue;
    const size_t before = area_list_.size();
    AppendNeighbours(index, area_list_);
    // The goal and the other area district stay out of the list.
    size_t kept = before;
    for (size_t i = before; i < area_list_.size(); ++i) {
      const int32_t n = IndexOfObject(area_list_[i]);
      if (n == goal || (n == area[0] && index != area[0]) || (n == area[1] && index != area[1])) continue;
      area_list_[kept++] = area_list_[i];
    }
    area_list_.resize(kept);
  }
  const std::vector<CWorldObject*>* previous = restriction_;
  restriction_ = &area_list_;
  const int32_t cost = Search(start, goal, result, append);
  restriction_ = previous;
  area_list_.clear();
  return cost;
}

// ---- Districts ----

void ProvinceRouteGraph::Prepare() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  if (nodes_.size() != static_cast<size_t>(province::kCapacity)) Init(province::kCapacity);
  for (int32_t i = 0; i <= highest_; ++i) {
    province* p = world->province_table[i];
    nodes_[i].object = p != nullptr && p->IsValid() ? p : nullptr;
  }
}

namespace {

daimyou* RulingClan(const province* district) {
  const castle* ruler = district != nullptr ? district->controlling_castle : nullptr;
  return ruler != nullptr ? ruler->GetOwnerClan() : nullptr;
}

bool InSet(const RouteClanSet* set, const daimyou* clan) {
  const int32_t bit = clan != nullptr ? IndexOf(clan) : -1;
  return set != nullptr && bit >= 0 && bit < static_cast<int32_t>(set->size()) && set->test(static_cast<size_t>(bit));
}

}  // namespace

void ProvinceRouteGraph::ClearQuery() {
  query_ = Query{};
  parameters_ = Parameters{};
  entry_castle_ = nullptr;
}

void ProvinceRouteGraph::Reset() {
  RouteSearch::Reset();
  ClearQuery();
}

void ProvinceRouteGraph::Begin(Node*, Node*) {
  auto mark = [this](const std::vector<province*>* list, int32_t bit) {
    if (list == nullptr) return;
    for (const province* p : *list) {
      if (Node* n = NodeAt(IndexOfObject(p))) n->work->flags |= bit;
    }
  };
  mark(query_.blocked, kBarred);
  mark(query_.costly, kCostly);
  mark(query_.near_target, kNearTarget);
}

bool ProvinceRouteGraph::IsHostile(const daimyou* clan) const {
  const daimyou* c = parameters_.clan;
  if (c == nullptr || clan == nullptr) return false;
  if (query_.friendly != nullptr) return !InSet(query_.friendly, clan);
  return AreAtWarCached(c, clan);
}

int32_t ProvinceRouteGraph::IsToll(const province* district) const {
  if (!query_.toll) return 0;
  const daimyou* ruler = RulingClan(district);
  if (!IsValidPtr(ruler) || ruler == query_.own_clan || InSet(query_.friendly, ruler)) return 0;
  const daimyou* targetClan = query_.target_castle != nullptr ? query_.target_castle->GetOwnerClan() : nullptr;
  return ruler == targetClan ? 0 : 1;
}

bool ProvinceRouteGraph::CanEnter(Node* t, Node* from, Node* goal) {
  Work& w = *t->work;
  const uint32_t filter = parameters_.flags;
  daimyou* const c = parameters_.clan;
  if (from != nullptr && from->work->parent == t) return false;
  if (t != goal && (w.flags & kBarred) != 0) return false;
  if ((w.flags & (kOpen | kClosed)) != 0 && (filter & kNoRevisit) != 0) return false;
  if (t == goal || c == nullptr) return true;
  auto* here = static_cast<province*>(t->object);

  if ((filter & (kTerritoryCached | kTerritory)) != 0) {
    const castle* standing = here->castle_here;
    const castle* home = here->home_castle;
    const bool friendlyCastle = !IsHostile(standing != nullptr ? standing->GetOwnerClan() : nullptr);
    const bool ownArea = (query_.reference != nullptr && home == query_.reference->home_castle) ||
                         (home != nullptr && home->GetOwnerClan() == c) ||
                         (home != nullptr && home == query_.target_castle) || (w.flags & kNearTarget) != 0;
    if (!(friendlyCastle && ownArea)) {
      if ((filter & kTerritoryCached) != 0) {
        auto* previous = from != nullptr ? static_cast<province*>(from->object) : nullptr;
        if (RouteRelationCache::Test(query_.relations, c, here, query_.own_clan, query_.second_clan, 1) == 0 &&
            RouteRelationCache::Test(query_.relations, c, previous, query_.own_clan, query_.second_clan, 1) != 0) {
          return false;
        }
      } else if (IsHostile(RulingClan(here))) {
        return false;
      }
    }
  }

  if ((filter & kCastleTest) != 0 && IsValidPtr(here->castle_here)) {
    const daimyou* owner = here->castle_here->GetOwnerClan();
    if (!IsHostile(owner) || (owner != nullptr && owner == query_.second_clan)) {
      w.flags |= kCastlePasses;
    } else if ((w.flags & kCastlePasses) == 0) {
      return false;
    }
  }

  if ((filter & kUnitTest) != 0) {
    if ((w.flags & kUnitsFree) != 0) return true;
    if ((w.flags & kUnitBlocks) != 0) return false;
    for (const WeakRef<unit>& ref : here->armies_here) {
      const unit* army = ref.IsAlive() ? ref.object : nullptr;
      const daimyou* owner = IsValidPtr(army) ? UnitClan(army) : nullptr;
      if (owner != nullptr && owner == query_.second_clan) continue;
      if (IsEnemyUnitOf(c, ref) != 0 || (owner != nullptr && owner == query_.own_clan)) {
        w.flags |= kUnitBlocks;
        return false;
      }
    }
    w.flags |= kUnitsFree;
  }
  return true;
}

int32_t CalcRouteCost(const province* district, int32_t routeValue, const RouteClanSet* friendly, int32_t,
                      bool fortified, int32_t toll) {
  if (district == nullptr) return 0;
  const daimyou* ruler = RulingClan(district);
  const int32_t foreign = friendly != nullptr && ruler != nullptr && !InSet(friendly, ruler) ? 1 : 0;
  const int32_t fortifiedHere = fortified && foreign != 0 && IsValidPtr(district->castle_here) ? 1 : 0;
  return GetScriptParam5(16, routeValue, district->group_value, foreign, fortifiedHere, toll);
}

uint32_t ProvinceRouteGraph::EdgeCost(Node* current, Node* t, int32_t position) {
  const auto* here = static_cast<const province*>(current->object);
  const auto* there = static_cast<const province*>(t->object);
  int32_t routeValue = 0;
  if (here->edge_values != nullptr && position >= 0 && static_cast<uint64_t>(position) < here->EdgeCount()) {
    routeValue = here->edge_values[position];
  } else {
    int32_t at = 0;
    for (auto* e = here->edges.begin(); e != nullptr; e = e->next, ++at) {
      if (at == position) {
        routeValue = here->GetEdge(e).value;
        break;
      }
    }
  }
  const int32_t value = CalcRouteCost(there, routeValue, query_.friendly, 0, query_.fortified, IsToll(there));
  uint32_t cost = value > 0 ? static_cast<uint32_t>(value) : 0u;
  if ((t->work->flags & kCostly) != 0) cost = cost > kMaxCost / 4 ? kMaxCost : cost * 4;
  return cost;
}

void ProvinceRouteGraph::Expand(OpenList& open, Node* node, Node* goal) {
  const auto* here = static_cast<const province*>(node->object);
  const uint32_t base = node->work->cost;
  int32_t position = 0;
  for (auto* e = here->edges.begin(); e != nullptr; e = e->next, ++position) {
    const ProvinceEdge edge = here->GetEdge(e);
    // The walk ends at the first entry without a district; a cut or closed
    // link is passed over but keeps its position among the edge values.
    if (edge.neighbour == nullptr) break;
    if (edge.link == nullptr || (edge.link->flags & 3) != 0) continue;
    Node* next = NodeAt(IndexOf(edge.neighbour));
    if (next == nullptr || next->object == nullptr) continue;
    if (!CanEnter(next, node, goal)) continue;
    RelaxNode(open, next, AddCost(base, EdgeCost(node, next, position)), node);
  }
}

int32_t RouteRelationCache::Test(RouteRelationCache* cache, daimyou* c, province* district, daimyou* own,
                                 daimyou* second, int32_t flag) {
  const daimyou* ruler = RulingClan(district);
  if (ruler == nullptr) return 1;
  const int32_t bit = IndexOf(ruler);
  const bool cached = cache != nullptr && bit >= 0 && bit < static_cast<int32_t>(cache->known.size());
  if (cached && cache->known.test(static_cast<size_t>(bit))) return cache->passes.test(static_cast<size_t>(bit)) ? 1 : 0;
  const int32_t answer = WorldAi().RouteRelationPasses(c, district, own, second, flag) ? 1 : 0;
  if (cached) {
    cache->known.set(static_cast<size_t>(bit));
    cache->passes.set(static_cast<size_t>(bit), answer != 0);
  }
  return answer;
}

bool CanTakeEdge(const std::vector<province*>& list, bool exclusive, const kind34* edge, const province* node) {
  if (exclusive && !list.empty()) return false;
  if (edge == nullptr || !edge->IsValid() || node == nullptr) return false;
  return edge->ends[0] == node || edge->ends[1] == node;
}

void RoutePlanRequest::Set(int32_t newMode, const std::vector<province*>& list, int32_t a, int32_t b) {
  provinces = list;
  mode = newMode;
  values[0] = a;
  values[1] = b;
}

void RoutePlanRequest::Clear() {
  provinces.clear();
  mode = 0;
  values[0] = values[1] = 0;
}

int32_t ProvinceRouteGraph::IndexOfObject(const CWorldObject* object) const {
  return object != nullptr && object->GetKind() == 15 ? IndexOf(static_cast<const province*>(object)) : -1;
}

void ProvinceRouteGraph::AppendNeighbours(int32_t index, std::vector<CWorldObject*>& out) const {
  if (index < 0 || index > highest_ || nodes_[index].object == nullptr) return;
  const auto* here = static_cast<const province*>(nodes_[index].object);
  for (auto* e = here->edges.begin(); e != nullptr; e = e->next) {
    if (out.size() >= out.capacity()) return;
    const ProvinceEdge edge = here->GetEdge(e);
    if (edge.neighbour != nullptr) out.push_back(edge.neighbour);
  }
}

void RouteSearch::SetParameters(uint32_t flags, CWorldObject* mover, daimyou* clan, castle* moverCastle, castle* entry,
                                int32_t value) {
  parameters_ = Parameters{flags & kParameterFlags, mover, clan, moverCastle, value};
  entry_castle_ = entry;
}

castle* ProvinceRouteGraph::ChooseEntryCastle(const ObjectRef& target) const {
  if (target.kind == static_cast<int32_t>(ObjectRefKindId::Castle)) return target.GetCastle();
  const province* district = target.GetProvince();
  if (district == nullptr) return nullptr;
  if (district->edges.empty()) return district->home_castle;
  castle* own = parameters_.mover_castle;
  castle* last = nullptr;
  for (auto* e = district->edges.begin(); e != nullptr; e = e->next) {
    const province* neighbour = district->GetEdge(e).neighbour;
    last = neighbour != nullptr ? neighbour->castle_here : nullptr;
    if (own != nullptr && last == own) return own;
  }
  return last != nullptr ? last : district->home_castle;
}

int32_t ProvinceRouteGraph::FindRouteToRef(int32_t start, const ObjectRef& target, RouteList& result, bool append) {
  const province* district = target.GetProvince();
  const int32_t goal = district != nullptr ? IndexOf(district) : -1;
  if (static_cast<uint32_t>(start) >= static_cast<uint32_t>(province::kCapacity) ||
      static_cast<uint32_t>(goal) >= static_cast<uint32_t>(province::kCapacity)) {
    return -1;
  }
  // The entry castle limits the area search to its districts; the plain
  // search follows when the area holds no route.
  castle* const kept = entry_castle_;
  SetEntryCastle(ChooseEntryCastle(target));
  int32_t cost = SearchInArea(start, goal, result, append);
  if (cost < 0) cost = Search(start, goal, result, append);
  SetEntryCastle(kept);
  return cost;
}

int32_t ProvinceRouteGraph::FindRouteAlongRefs(int32_t start, const std::vector<ObjectRef>& targets,
                                                RouteList& result) {
  int32_t total = 0;
  int32_t from = start;
  bool append = false;
  for (const ObjectRef& target : targets) {
    const int32_t cost = FindRouteToRef(from, target, result, append);
    if (cost < 0) {
      ReleaseList(result);
      return -1;
    }
    total += cost;
    const province* reached = target.GetProvince();
    from = reached != nullptr ? IndexOf(reached) : -1;
    append = true;
  }
  return total;
}

int32_t ProvinceRouteGraph::FindRouteToDistrict(int32_t start, int32_t target, RouteList& result) {
  CWorldDatabase* world = GetWorldDatabase();
  ObjectRef ref;
  ref.SetProvince(world != nullptr ? world->GetProvince(target) : nullptr);
  std::vector<ObjectRef> legs(1, ref);
  return FindRouteAlongRefs(start, legs, result);
}

// ---- Old provinces ----

void KuniRouteGraph::Prepare() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  if (nodes_.size() != static_cast<size_t>(kuni::kCapacity)) Init(kuni::kCapacity);
  for (int32_t i = 0; i <= highest_; ++i) nodes_[i].object = world->kuni_table[i];
}

void KuniRouteGraph::Expand(OpenList& open, Node* node, Node*) {
  const auto* here = static_cast<const kuni*>(node->object);
  const uint32_t cost = AddCost(node->work->cost, 1);
  for (auto* n = here->neighbours.begin(); n != nullptr; n = n->next) {
    Node* next = NodeAt(IndexOf(vlib::ptr_list<kuni*>::value(n)));
    if (next == nullptr || next->object == nullptr || next == node->work->parent) continue;
    if ((next->work->flags & kBarred) != 0) continue;
    RelaxNode(open, next, cost, node);
  }
}

int32_t KuniRouteGraph::IndexOfObject(const CWorldObject* object) const {
  return object != nullptr && object->GetKind() == 11 ? IndexOf(static_cast<const kuni*>(object)) : -1;
}

void KuniRouteGraph::AppendNeighbours(int32_t index, std::vector<CWorldObject*>& out) const {
  if (index < 0 || index > highest_ || nodes_[index].object == nullptr) return;
  const auto* here = static_cast<const kuni*>(nodes_[index].object);
  for (auto* n = here->neighbours.begin(); n != nullptr; n = n->next) {
    if (out.size() >= out.capacity()) return;
    if (kuni* next = vlib::ptr_list<kuni*>::value(n)) out.push_back(next);
  }
}

int32_t KuniRouteSteps(kuni* from, kuni* to) {
  KuniRouteGraph* search = GetKuniRouteGraph();
  if (search == nullptr || from == nullptr || to == nullptr) return 0;
  RouteList route;
  if (search->Search(IndexOf(from), IndexOf(to), route, false) < 0) return 0;
  const int32_t steps = search->Paths().Count(route.id);
  search->ReleaseList(route);
  return steps;
}

void QueryKuniRoutes(kuni* from, int32_t, std::vector<KuniRoute>& out) {
  out.clear();
  KuniRouteGraph* graph = GetKuniRouteGraph();
  if (graph == nullptr || from == nullptr) return;
  std::vector<RouteSearch::Reached> reached;
  reached.reserve(kuni::kCapacity);
  if (!graph->SearchAll(IndexOf(from), reached)) return;
  for (const RouteSearch::Reached& r : reached) {
    out.push_back(KuniRoute{static_cast<kuni*>(r.object), static_cast<int32_t>(r.cost)});
  }
}

// ---- The process-wide searchers ----

namespace {
ProvinceRouteGraph* g_provinceSearch = nullptr;
KuniRouteGraph* g_kuniSearch = nullptr;
}  // namespace

void CreateRouteGraphs() {
  if (g_provinceSearch == nullptr) {
    g_provinceSearch = new ProvinceRouteGraph();
    g_provinceSearch->Init(province::kCapacity);
  }
  if (g_kuniSearch == nullptr) {
    g_kuniSearch = new KuniRouteGraph();
    g_kuniSearch->Init(kuni::kCapacity);
  }
}

void DestroyRouteGraphs() {
  delete g_provinceSearch;
  g_provinceSearch = nullptr;
  delete g_kuniSearch;
  g_kuniSearch = nullptr;
}

// Made again on first use when a database was torn down meanwhile.
ProvinceRouteGraph* GetProvinceRouteGraph() {
  if (g_provinceSearch == nullptr) CreateRouteGraphs();
  return g_provinceSearch;
}
KuniRouteGraph* GetKuniRouteGraph() {
  if (g_kuniSearch == nullptr) CreateRouteGraphs();
  return g_kuniSearch;
}

int32_t FindUnitRoute(RouteList* result, unit* mover, daimyou* clan, province* start,
                      const std::vector<ObjectRef>& targets, uint32_t options, int32_t value, int32_t limit) {
  const bool validUnit = IsValidPtr(mover);
  if (result == nullptr || (!validUnit && start == nullptr)) return -1;
  if (start == nullptr) start = mover->current_province;
  ProvinceRouteGraph* search = GetProvinceRouteGraph();
  if (search == nullptr || start == nullptr) return -1;
  uint32_t flags = options & (RouteSearch::kParameterFlags & ~(1u << 4));
  if ((options & (1u << 4)) == 0) flags |= 1u << 4;
  CWorldObject* moving = mover;
  castle* moverCastle = nullptr;
  if (validUnit) {
    moverCastle = mover->GetLocationCastle();
  } else {
    moving = clan != nullptr ? clan->GetFirstCorps() : nullptr;
  }
  search->SetParameters(flags, moving, clan, moverCastle, nullptr, value);
  const int32_t cost = search->FindRouteAlongRefs(IndexOf(start), targets, *result);
  if (cost < 0 || (limit >= 0 && cost > limit)) return -1;
  return cost;
}

int64_t GetMapDistance(const MapCell& a, const MapCell& b) {
  int64_t dx = std::abs(static_cast<int64_t>(b.x) - a.x);
  int64_t dy = std::abs(static_cast<int64_t>(b.y) - a.y);
  // Large spans are halved until they are small enough for the root.
  int32_t shift = 0;
  while (dx >= 65535 || dy >= 65535) {
    dx >>= 1;
    dy >>= 1;
    ++shift;
  }
  const uint64_t s = static_cast<uint64_t>(dx * dx + dy * dy);
  if (s == 0) return 0;
  // Newton's method from a start near the root.
  uint64_t c = 1;
  uint64_t t = s;
  while (c < t) {
    c <<= 1;
    t >>= 1;
  }
  for (uint64_t next = (c + s / c) / 2; next < c; next = (c + s / c) / 2) c = next;
  return static_cast<int64_t>(c) << shift;
}

int32_t GetTravelDays(const MapCell& from, const MapCell& to) {
  const int64_t distance = GetMapDistance(from, to);
  if (distance == 0) return 1;
  return static_cast<int32_t>(std::max<int64_t>(1, (distance - 1) / 4000));
}
