// The full-size world from a seed: 1,883 districts on a plane, joined to
// their near neighbours by roads (the Gabriel graph of their positions:
// planar, and holding the shortest tree that joins them all, so every
// district reaches every other), grouped into 12 regions and 72 old
// provinces that are contiguous, 350 castles spread over the old
// provinces with contiguous areas, 148 clans each holding a contiguous
// territory of castles around its home castle, corps, officers posted,
// stocks, relations between neighbours and tribes. Every draw comes from
// one generator seeded once, so the same seed gives the same world.

#include <algorithm>
#include <cmath>
#include <map>
#include <queue>
#include <set>

#include "game/base/random.h"
#include "tools/worldbuild/world_builder.h"

namespace worldbuild {

namespace {

constexpr int32_t kDistricts = 1883;
constexpr int32_t kRegions = 12;
constexpr int32_t kOldProvinces = 72;
constexpr int32_t kPerRegion = kOldProvinces / kRegions;
constexpr int32_t kCastles = 350;
constexpr int32_t kClans = 148;
constexpr int32_t kOfficers = 6133;
constexpr int32_t kCols = 46;
constexpr int32_t kRankFiveMerit = 12000;
constexpr float kSpacing = 320.0f;
constexpr float kMargin = 400.0f;
// The kind-34 table holds one link per road.
constexpr size_t kMaxRoads = 4800;
constexpr int32_t kTribes = 120;
constexpr int32_t kTribeOfficers = 2400;

class Draw {
 public:
  explicit Draw(uint32_t seed) : state_(seed == 0 ? 1 : seed) {}
  uint32_t operator()(uint32_t range) {
    state_ = RandomStep(state_);
    return range == 0 ? 0u : state_ % range;
  }
  // A value in [-half, half] in steps of a thousandth.
  float Jitter(float half) { return (static_cast<float>((*this)(2001)) - 1000.0f) / 1000.0f * half; }

 private:
  uint32_t state_;
};

// Invented names from syllables; the same number gives the same name.
std::string SyllableName(uint32_t n, int32_t syllables) {
  static const char* const kSyllables[] = {"ka", "ki", "ko", "sa", "shi", "so", "ta", "to", "na", "no", "ha",
                                           "hi", "ma", "mi", "mo", "ra", "ri", "ro", "ya", "yo", "wa", "e",
                                           "u",  "gen", "ze", "bu", "da", "de", "go", "ri", "chi", "fu"};
  std::string name;
  for (int32_t i = 0; i < syllables; ++i) {
    name += kSyllables[n % 32];
    n /= 32;
  }
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

double Distance2(const Point& a, const Point& b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dz = static_cast<double>(a.z) - b.z;
  return dx * dx + dz * dz;
}

using Graph = std::vector<std::vector<int32_t>>;

// Farthest-point choice of `count` members of `pool` (positions given),
// starting from `first`: each next pick lies farthest from those picked.
std::vector<int32_t> SpreadOut(const std::vector<int32_t>& pool, const std::vector<Point>& at, size_t count,
                               int32_t first) {
  std::vector<int32_t> picked = {first};
  std::vector<double> nearest(pool.size());
  for (size_t i = 0; i < pool.size(); ++i) nearest[i] = Distance2(at[pool[i]], at[first]);
  while (picked.size() < count && picked.size() < pool.size()) {
    size_t best = 0;
    for (size_t i = 1; i < pool.size(); ++i) {
      if (nearest[i] > nearest[best]) best = i;
    }
    picked.push_back(pool[best]);
    for (size_t i = 0; i < pool.size(); ++i) nearest[i] = std::min(nearest[i], Distance2(at[pool[i]], at[pool[best]]));
  }
  return picked;
}

// Grows groups from their seeds over the graph, one node per group in
// turn, each group taking the free neighbour nearest its seed; only nodes
// for which `allowed` holds are taken. Every group stays contiguous.
// label[node] becomes the group's number (nodes not reached keep -1).
void Grow(const Graph& graph, const std::vector<Point>& at, const std::vector<int32_t>& seeds,
          const std::vector<bool>& allowed, std::vector<int32_t>& label) {
  using Entry = std::pair<double, int32_t>;
  std::vector<std::priority_queue<Entry, std::vector<Entry>, std::greater<>>> open(seeds.size());
  auto offer = [&](size_t g, int32_t node) {
    for (int32_t n : graph[node]) {
      if (allowed[n] && label[n] == -1) open[g].push({Distance2(at[n], at[seeds[g]]), n});
    }
  };
  for (size_t g = 0; g < seeds.size(); ++g) {
    label[seeds[g]] = static_cast<int32_t>(g);
    offer(g, seeds[g]);
  }
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t g = 0; g < seeds.size(); ++g) {
      while (!open[g].empty() && label[open[g].top().second] != -1) open[g].pop();
      if (open[g].empty()) continue;
      const int32_t node = open[g].top().second;
      open[g].pop();
      label[node] = static_cast<int32_t>(g);
      offer(g, node);
      grew = true;
    }
  }
}

// The districts' positions: a jittered square grid, 46 to a row.
std::vector<Point> PlaceDistricts(Draw& draw, MapExtent* map) {
  std::vector<Point> at(kDistricts);
  for (int32_t d = 0; d < kDistricts; ++d) {
    const float col = static_cast<float>(d % kCols) + 0.5f + draw.Jitter(0.3f);
    const float row = static_cast<float>(d / kCols) + 0.5f + draw.Jitter(0.3f);
    at[d] = {kMargin + col * kSpacing, kMargin + row * kSpacing};
  }
  const int32_t rows = (kDistricts + kCols - 1) / kCols;
  map->cell_size = 10.0f;
  map->width = 2 * kMargin + kCols * kSpacing;
  map->depth = 2 * kMargin + static_cast<float>(rows) * kSpacing;
  return at;
}

// The Gabriel graph: two districts are neighbours when no third lies in the
// circle whose diameter joins them. Then, were there more roads than the
// link table holds, the longest that the shortest joining tree does not
// need would go first.
std::vector<std::pair<int32_t, int32_t>> NeighbourPairs(const std::vector<Point>& at) {
  auto cell = [](const Point& p) {
    return std::make_pair(static_cast<int32_t>((p.x - kMargin) / kSpacing),
                          static_cast<int32_t>((p.z - kMargin) / kSpacing));
  };
  std::map<std::pair<int32_t, int32_t>, std::vector<int32_t>> buckets;
  for (int32_t d = 0; d < kDistricts; ++d) buckets[cell(at[d])].push_back(d);
  auto nearby = [&](const Point& p, int32_t reach) {
    std::vector<int32_t> found;
    const auto [cx, cz] = cell(p);
    for (int32_t x = cx - reach; x <= cx + reach; ++x) {
      for (int32_t z = cz - reach; z <= cz + reach; ++z) {
        const auto it = buckets.find({x, z});
        if (it != buckets.end()) found.insert(found.end(), it->second.begin(), it->second.end());
      }
    }
    return found;
  };
  std::vector<std::pair<int32_t, int32_t>> pairs;
  for (int32_t a = 0; a < kDistricts; ++a) {
    for (int32_t b : nearby(at[a], 2)) {
      if (b <= a) continue;
      const Point mid = {(at[a].x + at[b].x) / 2, (at[a].z + at[b].z) / 2};
      const double r2 = Distance2(at[a], at[b]) / 4;
      bool clear = true;
      for (int32_t o : nearby(mid, 3)) {
        if (o != a && o != b && Distance2(at[o], mid) < r2) clear = false;
      }
      if (clear) pairs.emplace_back(a, b);
    }
  }
  std::sort(pairs.begin(), pairs.end());
  if (pairs.size() > kMaxRoads) {
    // Kruskal's tree marks the pairs that must stay.
    std::vector<size_t> order(pairs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto length = [&](size_t i) { return Distance2(at[pairs[i].first], at[pairs[i].second]); };
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return length(x) < length(y); });
    std::vector<int32_t> parent(kDistricts);
    for (int32_t d = 0; d < kDistricts; ++d) parent[d] = d;
    auto root = [&](int32_t d) {
      while (parent[d] != d) d = parent[d] = parent[parent[d]];
      return d;
    };
    std::vector<bool> keep(pairs.size(), false);
    for (size_t i : order) {
      const int32_t ra = root(pairs[i].first);
      const int32_t rb = root(pairs[i].second);
      if (ra != rb) {
        parent[ra] = rb;
        keep[i] = true;
      }
    }
    size_t excess = pairs.size() - kMaxRoads;
    for (auto it = order.rbegin(); it != order.rend() && excess > 0; ++it) {
      if (!keep[*it]) {
        pairs[*it].first = -1;
        --excess;
      }
    }
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(), [](const auto& p) { return p.first == -1; }), pairs.end());
  }
  return pairs;
}

}  // namespace

World GenerateWorld(uint32_t seed, std::string* error) {
  World world;
  Draw draw(seed);
  world.year = 1560;
  world.month = 3;
  world.day = 1;

  // ---- Land and roads ----
  const std::vector<Point> at = PlaceDistricts(draw, &world.map);
  Graph roads(kDistricts);
  for (auto [a, b] : NeighbourPairs(at)) {
    Road road;
    road.from = a;
    road.to = b;
    const uint32_t kind = draw(10);
    road.type = kind < 3 ? 0 : kind < 8 ? 1 : 2;
    const Point mid = {(at[a].x + at[b].x) / 2, (at[a].z + at[b].z) / 2};
    road.points = {at[a], mid, at[b]};
    world.roads.push_back(road);
    roads[a].push_back(b);
    roads[b].push_back(a);
  }
  for (auto& n : roads) std::sort(n.begin(), n.end());

  // ---- Regions, then old provinces inside each ----
  std::vector<int32_t> all(kDistricts);
  for (int32_t d = 0; d < kDistricts; ++d) all[d] = d;
  std::vector<int32_t> regionOf(kDistricts, -1);
  Grow(roads, at, SpreadOut(all, at, kRegions, static_cast<int32_t>(draw(kDistricts))), std::vector<bool>(kDistricts, true),
       regionOf);
  std::vector<int32_t> kuniOf(kDistricts, -1);
  for (int32_t r = 0; r < kRegions; ++r) {
    std::vector<int32_t> members;
    std::vector<bool> allowed(kDistricts, false);
    for (int32_t d = 0; d < kDistricts; ++d) {
      if (regionOf[d] == r) members.push_back(d), allowed[d] = true;
    }
    const int32_t first = members[draw(static_cast<uint32_t>(members.size()))];
    std::vector<int32_t> local(kDistricts, -1);
    Grow(roads, at, SpreadOut(members, at, kPerRegion, first), allowed, local);
    for (int32_t d : members) kuniOf[d] = r * kPerRegion + local[d];
  }
  for (int32_t r = 0; r < kRegions; ++r) world.regions.push_back("Region " + SyllableName(draw(1u << 20), 3));
  for (int32_t k = 0; k < kOldProvinces; ++k) {
    OldProvince p;
    p.name = SyllableName(draw(1u << 15), 3);
    p.region = k / kPerRegion;
    world.old_provinces.push_back(p);
  }

  // ---- Castles: spread over each old province by its size ----
  std::vector<std::vector<int32_t>> kuniDistricts(kOldProvinces);
  for (int32_t d = 0; d < kDistricts; ++d) kuniDistricts[kuniOf[d]].push_back(d);
  // Each old province its share of the castles (at least one), the rest by
  // the largest remainders.
  std::vector<int32_t> quota(kOldProvinces);
  std::vector<double> share(kOldProvinces);
  int32_t given = 0;
  for (int32_t k = 0; k < kOldProvinces; ++k) {
    share[k] = static_cast<double>(kuniDistricts[k].size()) * kCastles / kDistricts;
    quota[k] = std::max(1, static_cast<int32_t>(share[k]));
    given += quota[k];
  }
  std::vector<int32_t> byRemainder(kOldProvinces);
  for (int32_t k = 0; k < kOldProvinces; ++k) byRemainder[k] = k;
  std::stable_sort(byRemainder.begin(), byRemainder.end(),
                   [&](int32_t a, int32_t b) { return share[a] - quota[a] > share[b] - quota[b]; });
  for (size_t i = 0; given < kCastles; i = (i + 1) % byRemainder.size()) ++quota[byRemainder[i]], ++given;
  for (size_t i = byRemainder.size(); given > kCastles; i = i == 0 ? byRemainder.size() : i - 1) {
    if (i < byRemainder.size() && quota[byRemainder[i]] > 1) --quota[byRemainder[i]], --given;
  }
  std::vector<int32_t> castleSites;
  std::vector<int32_t> homeCastleOf(kDistricts, -1);
  for (int32_t k = 0; k < kOldProvinces; ++k) {
    const std::vector<int32_t>& members = kuniDistricts[k];
    const int32_t first = members[draw(static_cast<uint32_t>(members.size()))];
    const std::vector<int32_t> sites = SpreadOut(members, at, static_cast<size_t>(quota[k]), first);
    castleSites.insert(castleSites.end(), sites.begin(), sites.end());
  }
  std::sort(castleSites.begin(), castleSites.end());
  std::vector<int32_t> castleAt(kDistricts, -1);
  for (size_t c = 0; c < castleSites.size(); ++c) castleAt[castleSites[c]] = static_cast<int32_t>(c);
  // Each castle's area: grown inside its old province.
  for (int32_t k = 0; k < kOldProvinces; ++k) {
    std::vector<int32_t> seeds;
    std::vector<bool> allowed(kDistricts, false);
    for (int32_t d : kuniDistricts[k]) {
      allowed[d] = true;
      if (castleAt[d] >= 0) seeds.push_back(d);
    }
    std::vector<int32_t> local(kDistricts, -1);
    Grow(roads, at, seeds, allowed, local);
    for (int32_t d : kuniDistricts[k]) homeCastleOf[d] = castleAt[seeds[local[d]]];
  }

  // ---- Clans: home castles spread out, territories grown over the
  // castles whose areas share a road ----
  Graph castleGraph(kCastles);
  std::vector<Point> castlePoint(kCastles);
  for (int32_t c = 0; c < kCastles; ++c) castlePoint[c] = at[castleSites[c]];
  for (const Road& r : world.roads) {
    const int32_t a = homeCastleOf[r.from];
    const int32_t b = homeCastleOf[r.to];
    if (a != b) castleGraph[a].push_back(b), castleGraph[b].push_back(a);
  }
  for (auto& n : castleGraph) {
    std::sort(n.begin(), n.end());
    n.erase(std::unique(n.begin(), n.end()), n.end());
  }
  std::vector<int32_t> castles(kCastles);
  for (int32_t c = 0; c < kCastles; ++c) castles[c] = c;
  std::vector<int32_t> homes = SpreadOut(castles, castlePoint, kClans, static_cast<int32_t>(draw(kCastles)));
  std::sort(homes.begin(), homes.end());
  std::vector<int32_t> clanOf(kCastles, -1);
  Grow(castleGraph, castlePoint, homes, std::vector<bool>(kCastles, true), clanOf);
  std::vector<std::vector<int32_t>> clanCastles(kClans);
  for (int32_t c = 0; c < kCastles; ++c) clanCastles[clanOf[c]].push_back(c);

  // ---- Districts and castles ----
  for (int32_t d = 0; d < kDistricts; ++d) {
    District district;
    district.name = SyllableName(draw(1u << 20), 4);
    district.old_province = kuniOf[d];
    district.controlling_castle = district.home_castle = homeCastleOf[d];
    district.position = at[d];
    district.has_position = true;
    world.districts.push_back(district);
  }
  for (int32_t c = 0; c < kCastles; ++c) {
    Castle castle;
    castle.name = SyllableName(draw(1u << 20), 3);
    castle.clan = clanOf[c];
    castle.district = castleSites[c];
    const bool home = homes[clanOf[c]] == c;
    castle.soldiers = (500 + static_cast<int32_t>(draw(5000))) * (home ? 2 : 1);
    castle.type = home ? 1 : static_cast<int32_t>(draw(6));
    castle.durability = 300 + static_cast<int32_t>(draw(1700));
    const int32_t built = static_cast<int32_t>(draw(4));
    for (int32_t f = 0; f < built; ++f) {
      castle.facilities.push_back({static_cast<int32_t>(draw(10)), 1 + static_cast<int32_t>(draw(3))});
    }
    castle.sites = 1 + static_cast<int32_t>(draw(3));
    world.castles.push_back(castle);
  }

  // ---- Old provinces' links: the land ones follow the roads; a few link
  // by sea to the nearest old province they do not border ----
  std::vector<std::set<int32_t>> borders(kOldProvinces);
  for (const Road& r : world.roads) {
    const int32_t a = kuniOf[r.from];
    const int32_t b = kuniOf[r.to];
    if (a != b) borders[a].insert(b), borders[b].insert(a);
  }
  std::vector<Point> kuniCentre(kOldProvinces);
  for (int32_t k = 0; k < kOldProvinces; ++k) {
    for (int32_t d : kuniDistricts[k]) kuniCentre[k].x += at[d].x, kuniCentre[k].z += at[d].z;
    kuniCentre[k].x /= static_cast<float>(kuniDistricts[k].size());
    kuniCentre[k].z /= static_cast<float>(kuniDistricts[k].size());
  }
  for (int32_t k = 0; k < kOldProvinces; ++k) {
    OldProvince& p = world.old_provinces[k];
    p.links_given = true;
    for (int32_t other : borders[k]) p.links.emplace_back(other, 0);
    if (k % 9 != 0) continue;
    int32_t sea = -1;
    for (int32_t o = 0; o < kOldProvinces; ++o) {
      if (o == k || borders[k].count(o) != 0) continue;
      if (sea == -1 || Distance2(kuniCentre[k], kuniCentre[o]) < Distance2(kuniCentre[k], kuniCentre[sea])) sea = o;
    }
    if (sea != -1) p.links.emplace_back(sea, 2);
  }

  // ---- Officers: lords first, then about six retainers at each castle;
  // the other groups are ronin staying at castles, and tribes' men ----
  std::set<int32_t> tribeMen;
  for (int32_t t = 0; t < kTribes; ++t) {
    for (int32_t m = 0; m < 3; ++m) tribeMen.insert(kTribeOfficers + 3 * t + m);
  }
  for (int32_t i = 0; i < kOfficers; ++i) {
    if ((i >= 2305 && i < 2350) || (i >= 2980 && i < 4863)) continue;
    Officer o;
    o.index = i;
    o.family = SyllableName(draw(600), 2) + "ya";
    o.given = SyllableName(draw(2700) + 600, 2) + "maru";
    o.birth = 1500 + static_cast<int32_t>(draw(50));
    o.death = o.birth + 50 + static_cast<int32_t>(draw(40));
    for (int32_t& a : o.abilities) a = 20 + static_cast<int32_t>(draw(80));
    o.merit = static_cast<int32_t>(draw(16000));
    if (i < kClans) {
      o.clan = i;
      o.status = 7;
      // A clan lord holds at least the merit of rank 5; a load raises him to it.
      o.merit = std::max(o.merit, kRankFiveMerit);
    } else if (i < 2305) {
      const int32_t c = (i - kClans) % kCastles;
      o.clan = clanOf[c];
      o.castle = c;
      o.female = i % 9 == 4;
      o.status = o.female ? 6 : 7;
    } else if (tribeMen.count(i) != 0) {
      o.status = 7;
    } else {
      o.status = 3;
      o.castle = i % kCastles;
    }
    world.officers.push_back(o);
  }
  for (int32_t k = 0; k < kClans; ++k) {
    Clan clan;
    clan.name = SyllableName(draw(1u << 20), 3);
    clan.lord = k;
    clan.home_castle = homes[k];
    world.clans.push_back(clan);
  }

  // ---- Corps: each clan's main corps; a clan of three castles or more
  // splits them among more corps, each led from a castle far from the
  // others ----
  std::vector<int32_t> slotAt(kOfficers, -1);
  for (size_t i = 0; i < world.officers.size(); ++i) slotAt[world.officers[i].index] = static_cast<int32_t>(i);
  auto officerAt = [&](int32_t slot) -> const Officer& { return world.officers[slotAt[slot]]; };
  for (int32_t k = 0; k < kClans; ++k) {
    const std::vector<int32_t>& held = clanCastles[k];
    Corps main;
    main.clan = k;
    main.money = 2000 + 1500 * static_cast<int32_t>(held.size()) + static_cast<int32_t>(draw(2000));
    main.food = 5000 + 4000 * static_cast<int32_t>(held.size()) + static_cast<int32_t>(draw(5000));
    const int32_t mainIndex = static_cast<int32_t>(world.corps.size());
    world.corps.push_back(main);
    std::vector<int32_t> bases = {homes[k]};
    std::vector<int32_t> corpsOfBase = {mainIndex};
    const size_t extra = (held.size() - 1) / 2;
    if (extra > 0) {
      for (int32_t base : SpreadOut(held, castlePoint, extra + 1, homes[k])) {
        if (base == homes[k]) continue;
        // Its leader: the ablest retainer of the clan posted there.
        int32_t leader = -1;
        for (const Officer& o : world.officers) {
          if (o.status != 7 || o.castle != base || o.index < kClans) continue;
          if (leader == -1 || o.abilities[0] > officerAt(leader).abilities[0]) leader = o.index;
        }
        if (leader == -1) continue;
        Corps corps;
        corps.clan = k;
        corps.leader = leader;
        corps.base_castle = base;
        corps.money = 1500 + static_cast<int32_t>(draw(3000));
        corps.food = 4000 + static_cast<int32_t>(draw(8000));
        bases.push_back(base);
        corpsOfBase.push_back(static_cast<int32_t>(world.corps.size()));
        world.corps.push_back(corps);
      }
    }
    for (int32_t c : held) {
      size_t nearest = 0;
      for (size_t b = 1; b < bases.size(); ++b) {
        if (Distance2(castlePoint[c], castlePoint[bases[b]]) < Distance2(castlePoint[c], castlePoint[bases[nearest]])) {
          nearest = b;
        }
      }
      world.castles[c].corps = corpsOfBase[nearest];
    }
  }

  // ---- Relations between neighbouring clans ----
  std::set<std::pair<int32_t, int32_t>> neighbours;
  for (int32_t c = 0; c < kCastles; ++c) {
    for (int32_t o : castleGraph[c]) {
      if (clanOf[c] < clanOf[o]) neighbours.emplace(clanOf[c], clanOf[o]);
    }
  }
  for (auto [a, b] : neighbours) {
    const uint32_t roll = draw(12);
    if (roll >= 3) continue;
    Relation r;
    r.clans[0] = a;
    r.clans[1] = b;
    r.state = roll < 2 ? 1 : 3;
    r.trust[0] = 30 + static_cast<int32_t>(draw(60));
    r.trust[1] = 30 + static_cast<int32_t>(draw(60));
    r.until_year = world.year + (r.state == 1 ? 1 + static_cast<int32_t>(draw(3)) : 1);
    r.until_month = 1 + static_cast<int32_t>(draw(12));
    world.relations.push_back(r);
  }

  // ---- Tribes in districts without a castle, spread over the land ----
  std::vector<int32_t> open;
  for (int32_t d = 0; d < kDistricts; ++d) {
    if (castleAt[d] < 0) open.push_back(d);
  }
  const std::vector<int32_t> tribeHomes = SpreadOut(open, at, kTribes, open[draw(static_cast<uint32_t>(open.size()))]);
  for (int32_t t = 0; t < kTribes; ++t) {
    Tribe tribe;
    tribe.name = SyllableName(draw(1u << 15), 3) + " folk";
    tribe.district = tribeHomes[t];
    tribe.head = kTribeOfficers + 3 * t;
    tribe.members = {tribe.head + 1, tribe.head + 2};
    tribe.soldiers = 300 + static_cast<int32_t>(draw(1200));
    world.tribes.push_back(tribe);
  }

  world.ranks = {{"Footman", 0},  {"Squad leader", 1000}, {"Captain", 2500},  {"Commander", 5000},
                 {"Elder", 8000}, {"Chief retainer", kRankFiveMerit}, {"House lord", 20000}, {"Great lord", 30000}};

  std::string reason;
  if (!CompleteWorld(&world, &reason) || !AssignNameIds(&world, &reason)) {
    world.clans.clear();
    if (error != nullptr) *error = reason;
  }
  return world;
}

}  // namespace worldbuild
