#pragma once
// Route search over the map's graphs: the districts (1,883 nodes, linked
// by their edges) and the old provinces (72 nodes, linked by their
// neighbour lists). A searcher is a best-first search over a node table
// with a work record per node; the graph-specific steps (seeding, expansion,
// step cost) are the concrete searcher's. A search allocates nothing: the
// work area, the open list (linked through the work records) and the result
// paths live in the searcher.

#include <bitset>
#include <cstdint>
#include <vector>

class CWorldObject;
class castle;
class CWorldDatabase;
class daimyou;
class kind34;
class kuni;
class province;
class unit;
struct MapCell;
struct ObjectRef;

// The searcher's own pool of result paths: lists of graph objects by list
// id, with a fixed number of element nodes shared by all lists.
class RoutePathPool {
 public:
  static constexpr int32_t kLists = 64;
  static constexpr int32_t kElements = 8192;

  struct Element {
    CWorldObject* object;
    int32_t next;  // -1 ends
    int32_t prev;
  };

  RoutePathPool();
  // A free list id; -1 when none is free.
  int32_t Acquire();
  // Empties the list and frees its id.
  void Release(int32_t id);
  // Empties the list; the id stays taken.
  void Clear(int32_t id);
  // False when the id is bad or no element node is free.
  bool PushFront(int32_t id, CWorldObject* object);
  bool PushBack(int32_t id, CWorldObject* object);
  // Inserts after element at (at -1: at the front).
  int32_t InsertAfter(int32_t id, int32_t at, CWorldObject* object);
  void RemoveLast(int32_t id);

  bool IsTaken(int32_t id) const { return Valid(id) && taken_[id] != 0; }
  int32_t First(int32_t id) const { return Valid(id) ? first_[id] : -1; }
  int32_t Last(int32_t id) const { return Valid(id) ? last_[id] : -1; }
  int32_t Next(int32_t element) const { return elements_[element].next; }
  CWorldObject* At(int32_t element) const { return elements_[element].object; }
  int32_t Count(int32_t id) const { return Valid(id) ? count_[id] : 0; }
  int32_t TotalCount() const { return total_; }

 private:
  static bool Valid(int32_t id) { return id >= 0 && id < kLists; }
  int32_t TakeElement(CWorldObject* object);

  int32_t first_[kLists];
  int32_t last_[kLists];
  int32_t count_[kLists];
  uint8_t taken_[kLists];
  Element elements_[kElements];
  int32_t free_ = -1;
  int32_t total_ = 0;
};

// A result path: a list id of the searcher's pool (-1 before the first
// search fills it).
struct RouteList {
  int32_t id = -1;
};

class RouteSearch {
 public:
  struct Node;
  struct Work {
    int32_t flags;  // bit 1 closed, bit 2 in the open list, bit 4 not allowed
    uint32_t cost;  // held at 4,294,967,295
    Node* parent;
    Node* next;
    Node* prev;
  };
  struct Node {
    Work* work;
    CWorldObject* object;  // null: not part of the graph
  };
  // The open list: nodes by ascending accumulated cost.
  struct OpenList {
    Node* head = nullptr;
  };

  static constexpr int32_t kClosed = 1;
  static constexpr int32_t kOpen = 2;
  static constexpr int32_t kBarred = 4;
  static constexpr uint32_t kMaxCost = 0xFFFFFFFFu;
  // a + b held at the largest cost.
  static uint32_t AddCost(uint32_t a, uint32_t b) { return a > kMaxCost - b ? kMaxCost : a + b; }

  virtual ~RouteSearch() = default;
  // Sizes the node table and the work area (start-up, not a search).
  virtual void Init(int32_t nodeCount);
  // Forgets the graph before a load; the next search reads it again.
  virtual void Reset();
  virtual void Shutdown();
  // Adds or re-orders the node's neighbours in the open list.
  virtual void Expand(OpenList& open, Node* node, Node* goal) = 0;
  // Refreshes the node objects from the world before a search.
  virtual void Prepare() = 0;
  virtual void Begin(Node* start, Node* goal) {
    (void)start;
    (void)goal;
  }
  // Puts the start into the empty open list at cost 0.
  virtual void Seed(OpenList& open, Node* start, Node* goal, RouteList& result, bool append);

  // The goal's accumulated cost, or -1 when it cannot be reached (or
  // either node is not part of the graph). On success the result list runs
  // from start to goal; in append mode a leg continues the list, its start
  // (the last element before) kept once.
  int32_t Search(int32_t start, int32_t goal, RouteList& result, bool append);
  // The goal's cost of the last search that reached it, unsigned (a cost
  // above the signed range answers -1 from Search but is kept here).
  uint32_t LastCost() const { return last_cost_; }
  // Every node the start reaches, with its cost, in the order the search
  // closes them (the start left out); false when the start is not part of
  // the graph.
  struct Reached {
    CWorldObject* object;
    uint32_t cost;
  };
  bool SearchAll(int32_t start, std::vector<Reached>& out);

  // The objects the search may use besides its start and goal; null for
  // no restriction. The list stays the caller's.
  void SetRestriction(const std::vector<CWorldObject*>* allowed) { restriction_ = allowed; }
  const std::vector<CWorldObject*>* Restriction() const { return restriction_; }

  // The search restricted to the area around start and goal: the start's
  // district (or the entry castle's two districts when that castle allows
  // the start) and their neighbours, the goal and the other area district
  // left out of the neighbours.
  int32_t SearchInArea(int32_t start, int32_t goal, RouteList& result, bool append);
  // The castle whose districts make the area of SearchInArea; null: none.
  void SetEntryCastle(castle* entry) { entry_castle_ = entry; }
  castle* EntryCastle() const { return entry_castle_; }

  // What the next searches are for: the search flags (bits 3, 4 and 6-10),
  // the moving unit (or the corps standing in for one) with its clan and
  // castle, the entry castle and the caller's value.
  struct Parameters {
    uint32_t flags = 0;
    CWorldObject* mover = nullptr;
    daimyou* clan = nullptr;
    castle* mover_castle = nullptr;
    int32_t value = 0;
  };
  static constexpr uint32_t kParameterFlags = 1u << 3 | 1u << 4 | 1u << 6 | 1u << 7 | 1u << 8 | 1u << 9 | 1u << 10;
  void SetParameters(uint32_t flags, CWorldObject* mover, daimyou* clan, castle* moverCastle, castle* entry,
                     int32_t value);
  const Parameters& GetParameters() const { return parameters_; }
  // Whether the entry castle's two districts make the area for this start.
  bool EntryCastleAllows(int32_t start) const;
  // The node index of a graph object; -1 when it is none.
  virtual int32_t IndexOfObject(const CWorldObject* object) const = 0;
  // Appends the graph neighbours of the node's object.
  virtual void AppendNeighbours(int32_t index, std::vector<CWorldObject*>& out) const = 0;

  RoutePathPool& Paths() { return paths_; }
  const RoutePathPool& Paths() const { return paths_; }
  int32_t HighestIndex() const { return highest_; }
  // Releases a result list back to the pool.
  void ReleaseList(RouteList& list);

 protected:
  // Links node into the open list in cost order (after equal costs), or
  // moves it there when its cost fell.
  void OpenAt(OpenList& open, Node* node, uint32_t cost, Node* parent);
  // The search's relaxation step: a node that is neither open nor closed
  // opens at the cost; an open one moves when the cost is lower; a closed
  // one stays.
  void RelaxNode(OpenList& open, Node* node, uint32_t cost, Node* parent);
  // Takes nodes off the open list, closing and expanding each, until the
  // goal comes off it (answered) or the list runs dry (null); every closed
  // node is appended to closed when given.
  Node* RunOpenList(OpenList& open, Node* goal, std::vector<Reached>* closed);
  Node* NodeAt(int32_t index) { return index >= 0 && index <= highest_ ? &nodes_[index] : nullptr; }
  Node* NodeOf(int32_t index) { return NodeAt(index); }

  std::vector<Node> nodes_;
  std::vector<Work> work_;
  int32_t highest_ = -1;
  const std::vector<CWorldObject*>* restriction_ = nullptr;
  castle* entry_castle_ = nullptr;
  Parameters parameters_;
  // The area search's list, sized once with the node table.
  std::vector<CWorldObject*> area_list_;
  RoutePathPool paths_;
  uint32_t last_cost_ = 0;
};

// The clan bits of a route query, one per clan index.
using RouteClanSet = std::bitset<148>;

// The answers of the strategy layer's relation rule per clan, kept for one
// query: which clans are known, and their answers.
struct RouteRelationCache {
  RouteClanSet known;
  RouteClanSet passes;
  // 1 when the district has no ruling castle or that castle no clan;
  // else the answer for the castle's clan, asked of the relation rule
  // (with c, the district, own, second and flag) the first time and kept.
  static int32_t Test(RouteRelationCache* cache, daimyou* c, province* district, daimyou* own, daimyou* second,
                      int32_t flag);
};

// The districts: a step costs script parameter 16 over the edge's route
// value, the district's group value, whether it is foreign or fortified
// ground and whether it takes a toll; a district may be entered only as
// the query's filters allow.
class ProvinceRouteGraph : public RouteSearch {
 public:
  // The filter flags are the search parameters' flags; the clan for the
  // hostility tests is the parameters' clan.
  static constexpr uint32_t kCastleTest = 0x8;
  static constexpr uint32_t kNoRevisit = 0x10;
  static constexpr uint32_t kUnitTest = 0x40;
  static constexpr uint32_t kTerritoryCached = 0x80;
  static constexpr uint32_t kTerritory = 0x100;
  // Node bits besides the search's own (open, closed, barred = blocked).
  static constexpr int32_t kUnitBlocks = 0x8;
  static constexpr int32_t kUnitsFree = 0x10;
  static constexpr int32_t kCostly = 0x20;
  static constexpr int32_t kCastlePasses = 0x40;
  static constexpr int32_t kNearTarget = 0x100;

  // The rest of what a query asks; the lists mark their districts at the
  // start of every search (blocked: entered only as the goal; costly: four
  // times the cost; near the target: passes the territory test).
  struct Query {
    daimyou* own_clan = nullptr;
    daimyou* second_clan = nullptr;  // its castles and units never block
    province* reference = nullptr;   // districts of its home castle pass the territory test
    castle* target_castle = nullptr;
    const RouteClanSet* friendly = nullptr;  // none: the war relations decide
    bool toll = false;
    bool fortified = false;
    RouteRelationCache* relations = nullptr;
    const std::vector<province*>* blocked = nullptr;
    const std::vector<province*>* costly = nullptr;
    const std::vector<province*>* near_target = nullptr;
  };
  void SetQuery(const Query& query) { query_ = query; }
  const Query& GetQuery() const { return query_; }
  // The query and the search parameters back to none.
  void ClearQuery();
  void Reset() override;

  void Expand(OpenList& open, Node* node, Node* goal) override;
  void Prepare() override;
  void Begin(Node* start, Node* goal) override;
  int32_t IndexOfObject(const CWorldObject* object) const override;
  void AppendNeighbours(int32_t index, std::vector<CWorldObject*>& out) const override;

  // Whether the search may enter t coming from `from` towards the goal
  // (may set t's cached unit and castle bits).
  bool CanEnter(Node* t, Node* from, Node* goal);
  // The cost of entering t from current over the edge at the position.
  uint32_t EdgeCost(Node* current, Node* t, int32_t position);
  // Whether the clan is hostile to the query.
  bool IsHostile(const daimyou* clan) const;
  // 1 when entering the district takes a toll.
  int32_t IsToll(const province* district) const;

 private:
  Query query_;
 public:

  // Route from a district to the district of a referenced object, first
  // within the area of the target's entry castle, then, when that finds
  // none, over the whole graph; -1 when an index is out of range, a node is
  // not in the graph or no route exists.
  int32_t FindRouteToRef(int32_t start, const ObjectRef& target, RouteList& result, bool append);
  // The entry castle of a target: a castle target itself; otherwise, of
  // the target's district, the neighbour's standing castle that is the
  // moving unit's castle, else the last neighbour's standing castle, else
  // (also without neighbours) the district's home castle.
  castle* ChooseEntryCastle(const ObjectRef& target) const;
  // A route through every reference in turn, each leg appended; the sum
  // of the legs, or -1 (the list released) when a leg fails.
  int32_t FindRouteAlongRefs(int32_t start, const std::vector<ObjectRef>& targets, RouteList& result);
  // A route between two districts.
  int32_t FindRouteToDistrict(int32_t start, int32_t target, RouteList& result);
};

// The old provinces: every step costs 1.
class KuniRouteGraph : public RouteSearch {
 public:
  void Expand(OpenList& open, Node* node, Node* goal) override;
  void Prepare() override;
  int32_t IndexOfObject(const CWorldObject* object) const override;
  void AppendNeighbours(int32_t index, std::vector<CWorldObject*>& out) const override;
};

// A district's route cost (script parameter 16): over the route value,
// the district's group value, whether its ruling castle's clan is outside
// the friendly set (foreign), whether a castle stands on that foreign
// ground with the fortified switch on, and the toll flag.
int32_t CalcRouteCost(const province* district, int32_t routeValue, const RouteClanSet* friendly, int32_t unused,
                      bool fortified, int32_t toll);

// Whether a route step may take a district link from the node's district:
// never when the switch is set and the list holds something; else when
// the link is live and the district is one of its ends.
bool CanTakeEdge(const std::vector<province*>& list, bool exclusive, const kind34* edge, const province* node);

// What the army planning screens ask a route for: districts, a mode and
// two values.
struct RoutePlanRequest {
  std::vector<province*> provinces;
  int32_t mode = 0;
  int32_t values[2] = {0, 0};
  void Set(int32_t newMode, const std::vector<province*>& list, int32_t a, int32_t b);
  void Clear();
};

// The process-wide searchers, made with the world tables.
ProvinceRouteGraph* GetProvinceRouteGraph();
KuniRouteGraph* GetKuniRouteGraph();

// The route of a unit (or, without a valid unit, of the clan's first
// corps) from the start district (the unit's own when null) through every
// target in turn. The search flags are the options' bits 3 and 6-10, and
// bit 4 when the options' bit 4 is clear. The cost, or -1 when result is
// null, neither a valid unit nor a start is given, the search fails or the
// cost exceeds the limit.
int32_t FindUnitRoute(RouteList* result, unit* mover, daimyou* clan, province* start,
                      const std::vector<ObjectRef>& targets, uint32_t options, int32_t value, int32_t limit);

// The distance of two map points: the integer root of the squared spans,
// large spans halved before and the root scaled back after (so exact
// within the root's rounding).
int64_t GetMapDistance(const MapCell& a, const MapCell& b);
// Days of travel between two map points, 4,000 units a day (the last part
// of a day counted as none), at least 1.
int32_t GetTravelDays(const MapCell& from, const MapCell& to);
