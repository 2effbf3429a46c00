#include "game/data/database/route_search.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "game/base/log_file.h"
#include "game/base/object_ref.h"
#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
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

void RouteSearch::OpenAt(OpenList& open, Node* node, int32_t cost, Node* parent) {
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

  // Each node leaves the open list once (it is closed then), so the loop
  // ends after at most one pass per node.
  bool reached = false;
  for (size_t guard = 0; guard <= nodes_.size(); ++guard) {
    Node* node = open.head;
    if (node == nullptr) break;
    open.head = node->work->next;
    if (open.head != nullptr) open.head->work->prev = nullptr;
    node->work->flags &= ~kOpen;
    node->work->next = node->work->prev = nullptr;
    if (node == goal) {
      reached = true;
      break;
    }
    node->work->flags |= kClosed;
    Expand(open, node, goal);
  }
  if (!reached) {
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
  return goal->work->cost;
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

void ProvinceRouteSearch::Prepare() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  if (nodes_.size() != static_cast<size_t>(province::kCapacity)) Init(province::kCapacity);
  for (int32_t i = 0; i <= highest_; ++i) {
    province* p = world->province_table[i];
    nodes_[i].object = p != nullptr && p->IsValid() ? p : nullptr;
  }
}

void ProvinceRouteSearch::Expand(OpenList& open, Node* node, Node*) {
  const auto* here = static_cast<const province*>(node->object);
  const int32_t base = node->work->cost;
  for (auto* e = here->edges.begin(); e != nullptr; e = e->next) {
    const ProvinceEdge edge = here->GetEdge(e);
    Node* next = NodeAt(IndexOf(edge.neighbour));
    if (next == nullptr || next->object == nullptr) continue;
    Work& w = *next->work;
    if ((w.flags & (kClosed | kBarred)) != 0) continue;
    const int32_t cost = base + (edge.value > 0 ? edge.value : 1);
    if ((w.flags & kOpen) != 0 && w.cost <= cost) continue;
    OpenAt(open, next, cost, node);
  }
}

int32_t ProvinceRouteSearch::IndexOfObject(const CWorldObject* object) const {
  return object != nullptr && object->GetKind() == 15 ? IndexOf(static_cast<const province*>(object)) : -1;
}

void ProvinceRouteSearch::AppendNeighbours(int32_t index, std::vector<CWorldObject*>& out) const {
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

castle* ProvinceRouteSearch::ChooseEntryCastle(const ObjectRef& target) const {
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

int32_t ProvinceRouteSearch::FindRouteToRef(int32_t start, const ObjectRef& target, RouteList& result, bool append) {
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

int32_t ProvinceRouteSearch::FindRouteAlongRefs(int32_t start, const std::vector<ObjectRef>& targets,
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

int32_t ProvinceRouteSearch::FindRouteToDistrict(int32_t start, int32_t target, RouteList& result) {
  CWorldDatabase* world = GetWorldDatabase();
  ObjectRef ref;
  ref.SetProvince(world != nullptr ? world->GetProvince(target) : nullptr);
  std::vector<ObjectRef> legs(1, ref);
  return FindRouteAlongRefs(start, legs, result);
}

// ---- Old provinces ----

void KuniRouteSearch::Prepare() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  if (nodes_.size() != static_cast<size_t>(kuni::kCapacity)) Init(kuni::kCapacity);
  for (int32_t i = 0; i <= highest_; ++i) nodes_[i].object = world->kuni_table[i];
}

void KuniRouteSearch::Expand(OpenList& open, Node* node, Node*) {
  const auto* here = static_cast<const kuni*>(node->object);
  const int32_t cost = node->work->cost + 1;
  for (auto* n = here->neighbours.begin(); n != nullptr; n = n->next) {
    Node* next = NodeAt(IndexOf(vlib::ptr_list<kuni*>::value(n)));
    if (next == nullptr || next->object == nullptr) continue;
    Work& w = *next->work;
    if ((w.flags & (kClosed | kBarred)) != 0) continue;
    if ((w.flags & kOpen) != 0 && w.cost <= cost) continue;
    OpenAt(open, next, cost, node);
  }
}

int32_t KuniRouteSearch::IndexOfObject(const CWorldObject* object) const {
  return object != nullptr && object->GetKind() == 11 ? IndexOf(static_cast<const kuni*>(object)) : -1;
}

void KuniRouteSearch::AppendNeighbours(int32_t index, std::vector<CWorldObject*>& out) const {
  if (index < 0 || index > highest_ || nodes_[index].object == nullptr) return;
  const auto* here = static_cast<const kuni*>(nodes_[index].object);
  for (auto* n = here->neighbours.begin(); n != nullptr; n = n->next) {
    if (out.size() >= out.capacity()) return;
    if (kuni* next = vlib::ptr_list<kuni*>::value(n)) out.push_back(next);
  }
}

int32_t KuniRouteSteps(kuni* from, kuni* to) {
  KuniRouteSearch* search = GetKuniRouteSearch();
  if (search == nullptr || from == nullptr || to == nullptr) return 0;
  RouteList route;
  if (search->Search(IndexOf(from), IndexOf(to), route, false) < 0) return 0;
  const int32_t steps = search->Paths().Count(route.id);
  search->ReleaseList(route);
  return steps;
}

// ---- The process-wide searchers ----

namespace {
ProvinceRouteSearch* g_provinceSearch = nullptr;
KuniRouteSearch* g_kuniSearch = nullptr;
}  // namespace

void CreateRouteGraphs() {
  if (g_provinceSearch == nullptr) {
    g_provinceSearch = new ProvinceRouteSearch();
    g_provinceSearch->Init(province::kCapacity);
  }
  if (g_kuniSearch == nullptr) {
    g_kuniSearch = new KuniRouteSearch();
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
ProvinceRouteSearch* GetProvinceRouteSearch() {
  if (g_provinceSearch == nullptr) CreateRouteGraphs();
  return g_provinceSearch;
}
KuniRouteSearch* GetKuniRouteSearch() {
  if (g_kuniSearch == nullptr) CreateRouteGraphs();
  return g_kuniSearch;
}

int32_t FindUnitRoute(RouteList* result, unit* mover, daimyou* clan, province* start,
                      const std::vector<ObjectRef>& targets, uint32_t options, int32_t value, int32_t limit) {
  const bool validUnit = IsValidPtr(mover);
  if (result == nullptr || (!validUnit && start == nullptr)) return -1;
  if (start == nullptr) start = mover->current_province;
  ProvinceRouteSearch* search = GetProvinceRouteSearch();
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
  if (cost < 0 || cost > limit) return -1;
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
