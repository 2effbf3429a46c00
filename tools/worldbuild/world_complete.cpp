// What a world description may leave out, filled in, and the checks that
// it holds together: every reference names something, and no two records
// say different things of one fact (a castle standing where another castle
// rules, an officer posted away from the castle he is lord of, a road to a
// district that does not exist). The first contradiction found is refused
// with a message that names the record.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "game/data/records/game_date.h"
#include "tools/worldbuild/world_builder.h"

namespace worldbuild {

namespace {

constexpr int32_t kHeadFirst = 2980;
constexpr int32_t kHeadEnd = 4863;
constexpr int32_t kMaxRoads = 5000;
constexpr int32_t kMaxCorps = 350;
constexpr int32_t kMaxRelations = 1500;
constexpr int32_t kMaxTribes = 300;
constexpr int32_t kMaxRanks = 8;
constexpr int32_t kTraitSlots = 180;
constexpr size_t kPolicyGroups = 20;
constexpr int32_t kPolicySlots = 50;
constexpr int32_t kSettlementSlots = 100;
constexpr int32_t kSettlementCategories = 20;
constexpr size_t kVillageSlots = 20;
constexpr int32_t kFiefTaskSlots = 50;
constexpr int32_t kOrderSlots = 50;
// The settlement kinds special orders 1-10 (and order effects 7-16) are
// tied to.
constexpr int32_t kSpecialKinds[10] = {2, 3, 4, 7, 8, 9, 11, 12, 5, 6};
constexpr int32_t kCastleSlots = 10;
constexpr int32_t kCastleLinks = 6;
constexpr float kDefaultSpacing = 1000.0f;

bool InRange(int32_t value, size_t count) { return value >= 0 && static_cast<size_t>(value) < count; }

bool IsOfficerSlot(int32_t index) {
  return index >= 0 && index < 6133 && !(index >= 2305 && index < 2350) && !(index >= kHeadFirst && index < kHeadEnd);
}

float Distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Names records in messages: "castle 3 (Nagisawa)".
class Namer {
 public:
  explicit Namer(const World& world) : w_(world) {}
  std::string District(int32_t i) const {
    return Named("district", i, InRange(i, w_.districts.size()) ? w_.districts[i].name : "");
  }
  std::string Castle(int32_t i) const {
    return Named("castle", i, InRange(i, w_.castles.size()) ? w_.castles[i].name : "");
  }
  std::string Clan(int32_t i) const { return Named("clan", i, InRange(i, w_.clans.size()) ? w_.clans[i].name : ""); }
  std::string OldProvince(int32_t i) const {
    return Named("old province", i, InRange(i, w_.old_provinces.size()) ? w_.old_provinces[i].name : "");
  }
  std::string Corps(int32_t i) const { return "corps " + std::to_string(i); }
  std::string Road(size_t i) const {
    const worldbuild::Road& r = w_.roads[i];
    std::string text = "road " + std::to_string(i);
    if (InRange(r.from, w_.districts.size()) && InRange(r.to, w_.districts.size())) {
      text += " (" + w_.districts[r.from].name + "-" + w_.districts[r.to].name + ")";
    }
    return text;
  }
  std::string Officer(int32_t slot) const {
    for (const worldbuild::Officer& o : w_.officers) {
      if (o.index == slot) return Named("officer", slot, o.family + " " + o.given);
    }
    return "officer " + std::to_string(slot);
  }
  std::string Tribe(size_t i) const { return Named("tribe", static_cast<int32_t>(i), w_.tribes[i].name); }

 private:
  static std::string Named(const char* what, int32_t i, const std::string& name) {
    std::string text = std::string(what) + " " + std::to_string(i);
    if (!name.empty()) text += " (" + name + ")";
    return text;
  }
  const World& w_;
};

class Completer {
 public:
  Completer(World& world, std::string* error) : w_(world), name_(world), error_(error) {}

  bool Run() {
    return Sizes() && Map() && Regions() && Districts() && Roads() && OldProvinces() && Castles() && Officers() &&
           Clans() && MainCorps() && CorpsChecks() && CastleCorps() && Tribes() && Posts() && CastleLords() &&
           Relations() && Ranks() && Merits() && CastleLinks() && Traits() && OfficerTraits() && Policies() &&
           Settlements() && FacilityTypes() && Villages() && FiefTasks() && LordsOrders();
  }

 private:
  bool Fail(const std::string& text) {
    if (error_ != nullptr) *error_ = text;
    return false;
  }

  const worldbuild::Officer* OfficerAt(int32_t slot) const {
    const auto it = officer_at_.find(slot);
    return it == officer_at_.end() ? nullptr : &w_.officers[it->second];
  }
  worldbuild::Officer* OfficerAt(int32_t slot) {
    const auto it = officer_at_.find(slot);
    return it == officer_at_.end() ? nullptr : &w_.officers[it->second];
  }

  bool Sizes() {
    if (w_.old_provinces.size() > 72 || w_.clans.size() > 148 || w_.castles.size() > 350 ||
        w_.districts.size() > 1883 || w_.regions.size() > 12 || w_.roads.size() > kMaxRoads ||
        w_.corps.size() > kMaxCorps || w_.relations.size() > kMaxRelations || w_.tribes.size() > kMaxTribes ||
        w_.ranks.size() > kMaxRanks) {
      return Fail("more records than a table holds");
    }
    if (!IsValidDate(GameDate(w_.year, w_.month, w_.day, 0))) return Fail("not a valid start date");
    return true;
  }

  // Districts without a position stand on a grid of 1,000-unit cells, 50
  // to a row; the map reaches past the farthest district by half a cell.
  bool Map() {
    float farX = 0, farZ = 0;
    for (size_t d = 0; d < w_.districts.size(); ++d) {
      District& district = w_.districts[d];
      if (!district.has_position) {
        district.position = {static_cast<float>(d % 50) * kDefaultSpacing + 500.0f,
                             static_cast<float>(d / 50) * kDefaultSpacing + 500.0f};
        district.has_position = true;
      }
      farX = std::max(farX, district.position.x);
      farZ = std::max(farZ, district.position.z);
    }
    MapExtent& map = w_.map;
    if (!(std::isfinite(map.cell_size) && map.cell_size > 0)) return Fail("map: the cell size must be above 0");
    if (map.width <= 0) map.width = std::ceil((farX + 500.0f) / kDefaultSpacing) * kDefaultSpacing;
    if (map.depth <= 0) map.depth = std::ceil((farZ + 500.0f) / kDefaultSpacing) * kDefaultSpacing;
    return true;
  }

  bool OnMap(const Point& p) const {
    return std::isfinite(p.x) && std::isfinite(p.z) && p.x >= 0 && p.x < w_.map.width && p.z >= 0 &&
           p.z < w_.map.depth;
  }

  bool Regions() {
    for (size_t k = 0; k < w_.old_provinces.size(); ++k) {
      if (!InRange(w_.old_provinces[k].region, w_.regions.size())) {
        return Fail(name_.OldProvince(static_cast<int32_t>(k)) + ": no region " +
                    std::to_string(w_.old_provinces[k].region));
      }
    }
    return true;
  }

  bool Districts() {
    for (size_t i = 0; i < w_.districts.size(); ++i) {
      District& d = w_.districts[i];
      const std::string what = name_.District(static_cast<int32_t>(i));
      if (!InRange(d.old_province, w_.old_provinces.size())) {
        return Fail(what + ": no old province " + std::to_string(d.old_province));
      }
      if (!InRange(d.controlling_castle, w_.castles.size())) {
        return Fail(what + ": no castle " + std::to_string(d.controlling_castle));
      }
      if (d.home_castle == -1) d.home_castle = d.controlling_castle;
      if (!InRange(d.home_castle, w_.castles.size())) return Fail(what + ": no castle " + std::to_string(d.home_castle));
      if (!OnMap(d.position)) return Fail(what + ": its position is off the map");
    }
    return true;
  }

  bool Roads() {
    std::set<std::pair<int32_t, int32_t>> pairs;
    for (size_t i = 0; i < w_.roads.size(); ++i) {
      Road& r = w_.roads[i];
      const std::string what = name_.Road(i);
      if (!InRange(r.from, w_.districts.size())) return Fail(what + ": no district " + std::to_string(r.from));
      if (!InRange(r.to, w_.districts.size())) return Fail(what + ": no district " + std::to_string(r.to));
      if (r.from == r.to) return Fail(what + ": leads from a district to itself");
      if (!pairs.emplace(std::min(r.from, r.to), std::max(r.from, r.to)).second) {
        return Fail(what + ": the two districts are joined twice");
      }
      if (r.type < 0 || r.type > 2) return Fail(what + ": road type " + std::to_string(r.type) + " is not 0-2");
      if (r.points.empty()) r.points = {w_.districts[r.from].position, w_.districts[r.to].position};
      if (r.points.size() < 2 || r.points.size() > 1024) return Fail(what + ": 2-1024 points");
      for (const Point& p : r.points) {
        if (!OnMap(p)) return Fail(what + ": a point is off the map");
      }
      const float along = PathLength(r.points);
      if (r.length < 0) r.length = along;
      const float straight = Distance(r.points.front(), r.points.back());
      if (!std::isfinite(r.length) || r.length < straight * 0.99f) {
        return Fail(what + ": length " + std::to_string(r.length) + " is shorter than the way between its ends");
      }
    }
    return true;
  }

  // Land links follow the roads: two old provinces whose districts share a
  // road are neighbours (type 0); a type-2 link joins two that are not.
  bool OldProvinces() {
    const size_t n = w_.old_provinces.size();
    std::vector<std::set<int32_t>> borders(n);
    std::vector<std::string> via(n * n);
    for (size_t i = 0; i < w_.roads.size(); ++i) {
      const int32_t a = w_.districts[w_.roads[i].from].old_province;
      const int32_t b = w_.districts[w_.roads[i].to].old_province;
      if (a == b) continue;
      borders[a].insert(b);
      borders[b].insert(a);
      if (via[a * n + b].empty()) via[a * n + b] = via[b * n + a] = name_.Road(i);
    }
    for (size_t k = 0; k < n; ++k) {
      OldProvince& p = w_.old_provinces[k];
      const std::string what = name_.OldProvince(static_cast<int32_t>(k));
      if (!p.links_given) {
        p.links.clear();
        for (int32_t other : borders[k]) p.links.emplace_back(other, 0);
        continue;
      }
      std::set<int32_t> linked;
      for (auto [other, type] : p.links) {
        if (!InRange(other, n)) return Fail(what + ": no old province " + std::to_string(other));
        if (other == static_cast<int32_t>(k)) return Fail(what + ": linked to itself");
        if (!linked.insert(other).second) return Fail(what + ": linked twice to " + name_.OldProvince(other));
        const bool borders_it = borders[k].count(other) != 0;
        if (type == 2 && borders_it) {
          return Fail(what + ": a type-2 link to " + name_.OldProvince(other) + ", which " + via[k * n + other] +
                      " makes a neighbour");
        }
        if (type != 2 && !borders_it) {
          return Fail(what + ": linked to " + name_.OldProvince(other) + " as a neighbour, but no road joins them");
        }
      }
      for (int32_t other : borders[k]) {
        if (linked.count(other) == 0) {
          return Fail(what + ": borders " + name_.OldProvince(other) + " along " + via[k * n + other] +
                      " without a link to it");
        }
      }
    }
    return true;
  }

  bool Castles() {
    std::map<int32_t, int32_t> standing;
    for (size_t i = 0; i < w_.castles.size(); ++i) {
      Castle& c = w_.castles[i];
      const int32_t self = static_cast<int32_t>(i);
      const std::string what = name_.Castle(self);
      if (!InRange(c.clan, w_.clans.size())) return Fail(what + ": no clan " + std::to_string(c.clan));
      if (!InRange(c.district, w_.districts.size())) return Fail(what + ": no district " + std::to_string(c.district));
      const auto [at, placed] = standing.emplace(c.district, self);
      if (!placed) return Fail(what + ": " + name_.District(c.district) + " already has " + name_.Castle(at->second));
      const District& d = w_.districts[c.district];
      if (d.controlling_castle != self) {
        return Fail(what + ": stands in " + name_.District(c.district) + ", which " +
                    name_.Castle(d.controlling_castle) + " rules");
      }
      if (d.home_castle != self) {
        return Fail(what + ": stands in " + name_.District(c.district) + ", which lies in the area of " +
                    name_.Castle(d.home_castle));
      }
      if (c.type < 0 || c.type > 5) return Fail(what + ": castle type " + std::to_string(c.type) + " is not 0-5");
      if (c.durability < 0 || c.durability > 50000) return Fail(what + ": durability is not 0-50,000");
      if (c.soldiers < 0 || c.soldiers > 500000) return Fail(what + ": soldiers are not 0-500,000");
      if (c.sites < 0 || c.facilities.size() + static_cast<size_t>(c.sites) > kCastleSlots) {
        return Fail(what + ": more facilities and sites than its ten slots");
      }
      for (const Facility& f : c.facilities) {
        if (f.type < 0 || f.type > 49 || f.level < 0 || f.level > 4) {
          return Fail(what + ": a facility of type 0-49 and level 0-4");
        }
      }
    }
    // An old province without a castle is not in play, nor are its districts.
    std::vector<bool> held(w_.old_provinces.size(), false);
    for (const Castle& c : w_.castles) held[w_.districts[c.district].old_province] = true;
    for (size_t k = 0; k < held.size(); ++k) {
      if (!held[k]) return Fail(name_.OldProvince(static_cast<int32_t>(k)) + ": no castle stands in it");
    }
    return true;
  }

  bool Officers() {
    for (size_t i = 0; i < w_.officers.size(); ++i) {
      const worldbuild::Officer& o = w_.officers[i];
      const std::string what = "officer " + std::to_string(o.index) + " (" + o.family + " " + o.given + ")";
      if (!IsOfficerSlot(o.index)) return Fail(what + ": not an officer slot");
      if (!officer_at_.emplace(o.index, i).second) return Fail(what + ": the slot is used twice");
      if (o.clan != -1 && !InRange(o.clan, w_.clans.size())) return Fail(what + ": no clan " + std::to_string(o.clan));
      if (o.status != 0 && o.status != 1 && o.status != 3 && o.status != 6 && o.status != 7) {
        return Fail(what + ": status " + std::to_string(o.status) + " is not 0, 1, 3, 6 or 7");
      }
      if (o.clan != -1 && o.status == 3) return Fail(what + ": a ronin serving " + name_.Clan(o.clan));
      if (o.castle != -1 && !InRange(o.castle, w_.castles.size())) {
        return Fail(what + ": no castle " + std::to_string(o.castle));
      }
      if (o.corps != -1 && !InRange(o.corps, w_.corps.size())) return Fail(what + ": no corps " + std::to_string(o.corps));
    }
    for (const worldbuild::Officer& o : w_.officers) {
      for (const int32_t kin : {o.father, o.spouse}) {
        if (kin != -1 && officer_at_.count(kin) == 0) {
          return Fail(name_.Officer(o.index) + ": no officer " + std::to_string(kin) + " among his kin");
        }
      }
    }
    return true;
  }

  bool Clans() {
    std::map<int32_t, int32_t> lordOf;
    for (size_t k = 0; k < w_.clans.size(); ++k) {
      const Clan& c = w_.clans[k];
      const int32_t self = static_cast<int32_t>(k);
      const std::string what = name_.Clan(self);
      const worldbuild::Officer* lord = OfficerAt(c.lord);
      if (lord == nullptr) return Fail(what + ": its lord " + std::to_string(c.lord) + " is no officer");
      if (lord->clan != self || lord->status != 7) return Fail(what + ": its lord " + name_.Officer(c.lord) + " is no retainer of it");
      const auto [at, first] = lordOf.emplace(c.lord, self);
      if (!first) return Fail(what + ": " + name_.Officer(c.lord) + " is the lord of " + name_.Clan(at->second) + " too");
      if (!InRange(c.home_castle, w_.castles.size())) return Fail(what + ": no castle " + std::to_string(c.home_castle));
      if (w_.castles[c.home_castle].clan != self) {
        return Fail(what + ": its home castle " + name_.Castle(c.home_castle) + " belongs to " +
                    name_.Clan(w_.castles[c.home_castle].clan));
      }
    }
    return true;
  }

  // A clan's first corps is its main corps; a clan without one gets one led
  // by its lord from its home castle.
  bool MainCorps() {
    for (size_t i = 0; i < w_.corps.size(); ++i) {
      if (!InRange(w_.corps[i].clan, w_.clans.size())) {
        return Fail(name_.Corps(static_cast<int32_t>(i)) + ": no clan " + std::to_string(w_.corps[i].clan));
      }
    }
    main_corps_.assign(w_.clans.size(), -1);
    for (size_t i = 0; i < w_.corps.size(); ++i) {
      int32_t& main = main_corps_[w_.corps[i].clan];
      if (main == -1) main = static_cast<int32_t>(i);
    }
    for (size_t k = 0; k < w_.clans.size(); ++k) {
      if (main_corps_[k] != -1) continue;
      if (w_.corps.size() >= kMaxCorps) return Fail("more corps than the table holds");
      Corps corps;
      corps.clan = static_cast<int32_t>(k);
      main_corps_[k] = static_cast<int32_t>(w_.corps.size());
      w_.corps.push_back(corps);
    }
    return true;
  }

  bool CorpsChecks() {
    std::map<int32_t, int32_t> leading;
    for (size_t i = 0; i < w_.corps.size(); ++i) {
      Corps& g = w_.corps[i];
      const int32_t self = static_cast<int32_t>(i);
      const std::string what = name_.Corps(self) + " of " + name_.Clan(g.clan);
      const Clan& clan = w_.clans[g.clan];
      const bool main = main_corps_[g.clan] == self;
      if (g.leader == -1 && main) g.leader = clan.lord;
      const worldbuild::Officer* leader = OfficerAt(g.leader);
      if (leader == nullptr) return Fail(what + ": no leader");
      if (leader->clan != g.clan || leader->status != 7) {
        return Fail(what + ": its leader " + name_.Officer(g.leader) + " is no retainer of its clan");
      }
      if (main && g.leader != clan.lord) {
        return Fail(what + ": the main corps is led by the clan lord " + name_.Officer(clan.lord) + ", not " +
                    name_.Officer(g.leader));
      }
      const auto [at, first] = leading.emplace(g.leader, self);
      if (!first) return Fail(what + ": " + name_.Officer(g.leader) + " leads " + name_.Corps(at->second) + " too");
      if (g.money < 0 || g.money > 10000000) return Fail(what + ": money is not 0-10,000,000");
      if (g.food < 0 || g.food > 9999999) return Fail(what + ": food is not 0-9,999,999");
    }
    return true;
  }

  bool CastleCorps() {
    std::vector<int32_t> held(w_.corps.size(), 0);
    for (size_t i = 0; i < w_.castles.size(); ++i) {
      Castle& c = w_.castles[i];
      const std::string what = name_.Castle(static_cast<int32_t>(i));
      if (c.corps == -1) c.corps = main_corps_[c.clan];
      if (!InRange(c.corps, w_.corps.size())) return Fail(what + ": no corps " + std::to_string(c.corps));
      if (w_.corps[c.corps].clan != c.clan) {
        return Fail(what + ": held by " + name_.Corps(c.corps) + " of " + name_.Clan(w_.corps[c.corps].clan) +
                    ", not of its clan " + name_.Clan(c.clan));
      }
      ++held[c.corps];
    }
    for (size_t k = 0; k < w_.clans.size(); ++k) {
      const int32_t home = w_.clans[k].home_castle;
      if (w_.castles[home].corps != main_corps_[k]) {
        return Fail(name_.Castle(home) + ": the home castle of " + name_.Clan(static_cast<int32_t>(k)) +
                    " is held by " + name_.Corps(w_.castles[home].corps) + ", not its main corps");
      }
    }
    for (size_t i = 0; i < w_.corps.size(); ++i) {
      Corps& g = w_.corps[i];
      const int32_t self = static_cast<int32_t>(i);
      const std::string what = name_.Corps(self) + " of " + name_.Clan(g.clan);
      if (held[i] == 0) return Fail(what + ": holds no castle");
      if (g.base_castle == -1) {
        if (main_corps_[g.clan] == self) {
          g.base_castle = w_.clans[g.clan].home_castle;
        } else {
          for (size_t c = 0; c < w_.castles.size() && g.base_castle == -1; ++c) {
            if (w_.castles[c].corps == self) g.base_castle = static_cast<int32_t>(c);
          }
        }
      }
      if (!InRange(g.base_castle, w_.castles.size())) return Fail(what + ": no castle " + std::to_string(g.base_castle));
      if (w_.castles[g.base_castle].corps != self) {
        return Fail(what + ": its base " + name_.Castle(g.base_castle) + " is held by " +
                    name_.Corps(w_.castles[g.base_castle].corps));
      }
    }
    return true;
  }

  // Where each officer serves: the lord at his home castle, a corps leader
  // at his base, others at their corps' base or their clan's home castle.
  bool Posts() {
    std::vector<int32_t> led(w_.officers.size(), -1);
    for (size_t i = 0; i < w_.corps.size(); ++i) {
      led[officer_at_.at(w_.corps[i].leader)] = static_cast<int32_t>(i);
    }
    std::set<int32_t> inTribe;
    for (const worldbuild::Tribe& t : w_.tribes) {
      inTribe.insert(t.head);
      inTribe.insert(t.members.begin(), t.members.end());
    }
    for (size_t i = 0; i < w_.officers.size(); ++i) {
      worldbuild::Officer& o = w_.officers[i];
      const std::string what = name_.Officer(o.index);
      if (o.clan == -1) {
        if (o.corps != -1) return Fail(what + ": serves no clan but " + name_.Corps(o.corps));
        if (o.status == 7 && inTribe.count(o.index) == 0) return Fail(what + ": a retainer of no clan and no tribe");
        if (o.status == 7 && o.castle != -1) return Fail(what + ": a tribe's man posted at " + name_.Castle(o.castle));
        continue;
      }
      if (o.status != 6 && o.status != 7) {
        if (o.castle != -1 || o.corps != -1) return Fail(what + ": posted before he is in play");
        continue;
      }
      const Clan& clan = w_.clans[o.clan];
      const bool isLord = clan.lord == o.index;
      const int32_t leads = led[i];
      if (o.corps != -1 && w_.corps[o.corps].clan != o.clan) {
        return Fail(what + ": in " + name_.Corps(o.corps) + " of " + name_.Clan(w_.corps[o.corps].clan) +
                    ", not of his clan " + name_.Clan(o.clan));
      }
      if (leads != -1 && o.corps != -1 && o.corps != leads) {
        return Fail(what + ": leads " + name_.Corps(leads) + " but serves in " + name_.Corps(o.corps));
      }
      int32_t castle = o.castle;
      if (castle == -1) {
        if (isLord) castle = clan.home_castle;
        else if (leads != -1) castle = w_.corps[leads].base_castle;
        else if (o.corps != -1) castle = w_.corps[o.corps].base_castle;
        else castle = clan.home_castle;
      }
      if (w_.castles[castle].clan != o.clan) {
        return Fail(what + ": posted at " + name_.Castle(castle) + " of " + name_.Clan(w_.castles[castle].clan) +
                    ", not of his clan " + name_.Clan(o.clan));
      }
      if (isLord && castle != clan.home_castle) {
        return Fail(what + ": the lord of " + name_.Clan(o.clan) + " is posted at " + name_.Castle(castle) +
                    ", not at the home castle " + name_.Castle(clan.home_castle));
      }
      if (leads != -1 && castle != w_.corps[leads].base_castle) {
        return Fail(what + ": leads " + name_.Corps(leads) + " from " + name_.Castle(w_.corps[leads].base_castle) +
                    " but is posted at " + name_.Castle(castle));
      }
      if (o.corps == -1) o.corps = w_.castles[castle].corps;
      if (o.status == 7 && w_.castles[castle].corps != o.corps) {
        return Fail(what + ": posted at " + name_.Castle(castle) + " of " + name_.Corps(w_.castles[castle].corps) +
                    ", not of his " + name_.Corps(o.corps));
      }
      o.castle = castle;
    }
    return true;
  }

  // The lord of a castle: given, else the clan lord at the home castle, a
  // corps leader at his base, or the ablest leader posted there.
  bool CastleLords() {
    std::map<int32_t, int32_t> lordOf;
    for (size_t i = 0; i < w_.castles.size(); ++i) {
      Castle& c = w_.castles[i];
      const int32_t self = static_cast<int32_t>(i);
      const std::string what = name_.Castle(self);
      const Clan& clan = w_.clans[c.clan];
      if (c.lord == -1) {
        if (clan.home_castle == self) {
          c.lord = clan.lord;
        } else {
          for (const Corps& g : w_.corps) {
            if (g.base_castle == self && c.lord == -1) c.lord = g.leader;
          }
        }
        int32_t best = -1;
        for (const worldbuild::Officer& p : w_.officers) {
          if (c.lord != -1 || p.status != 7 || p.castle != self || p.clan != c.clan) continue;
          if (best == -1 || p.abilities[0] > OfficerAt(best)->abilities[0]) best = p.index;
        }
        if (c.lord == -1) c.lord = best;
        if (c.lord == -1) continue;  // its district's head officer stands in
      }
      const worldbuild::Officer* lord = OfficerAt(c.lord);
      if (lord == nullptr) return Fail(what + ": its lord " + std::to_string(c.lord) + " is no officer");
      if (lord->status != 7 || lord->castle != self) {
        return Fail(what + ": its lord " + name_.Officer(c.lord) + " is not posted there");
      }
      if (clan.home_castle == self && c.lord != clan.lord) {
        return Fail(what + ": the home castle of " + name_.Clan(c.clan) + " has the clan lord " +
                    name_.Officer(clan.lord) + " as its lord, not " + name_.Officer(c.lord));
      }
      const auto [at, first] = lordOf.emplace(c.lord, self);
      if (!first) return Fail(what + ": " + name_.Officer(c.lord) + " is the lord of " + name_.Castle(at->second) + " too");
    }
    return true;
  }

  bool Relations() {
    std::set<std::pair<int32_t, int32_t>> pairs;
    for (size_t i = 0; i < w_.relations.size(); ++i) {
      const Relation& r = w_.relations[i];
      const std::string what = "relation " + std::to_string(i);
      for (int32_t c : r.clans) {
        if (!InRange(c, w_.clans.size())) return Fail(what + ": no clan " + std::to_string(c));
      }
      if (r.clans[0] == r.clans[1]) return Fail(what + ": " + name_.Clan(r.clans[0]) + " with itself");
      if (!pairs.emplace(std::min(r.clans[0], r.clans[1]), std::max(r.clans[0], r.clans[1])).second) {
        return Fail(what + ": " + name_.Clan(r.clans[0]) + " and " + name_.Clan(r.clans[1]) + " have a relation already");
      }
      if (r.state < 1 || r.state > 4) return Fail(what + ": state " + std::to_string(r.state) + " is not 1-4");
      for (int32_t t : r.trust) {
        if (t < 0 || t > 100) return Fail(what + ": trust is not 0-100");
      }
      if (r.until_year != 0 && !IsValidDate(GameDate(r.until_year, r.until_month, r.until_day, 0))) {
        return Fail(what + ": its end is not a valid date");
      }
    }
    return true;
  }

  bool Tribes() {
    std::map<int32_t, size_t> livingIn;
    std::map<int32_t, size_t> memberOf;
    for (size_t i = 0; i < w_.tribes.size(); ++i) {
      const worldbuild::Tribe& t = w_.tribes[i];
      const std::string what = name_.Tribe(i);
      if (!InRange(t.district, w_.districts.size())) return Fail(what + ": no district " + std::to_string(t.district));
      const auto [at, first] = livingIn.emplace(t.district, i);
      if (!first) return Fail(what + ": " + name_.District(t.district) + " has " + name_.Tribe(at->second) + " already");
      if (t.members.size() > 4) return Fail(what + ": more than four members");
      if (t.soldiers < 0 || t.soldiers > 49999) return Fail(what + ": soldiers are not 0-49,999");
      if (t.standings.size() > 3) return Fail(what + ": more than three standings");
      std::set<int32_t> favoured;
      for (const auto& [clan, standing] : t.standings) {
        if (!InRange(clan, w_.clans.size())) return Fail(what + ": no clan " + std::to_string(clan));
        if (standing < 0 || standing > 100) return Fail(what + ": a standing is not 0-100");
        if (!favoured.insert(clan).second) return Fail(what + ": " + name_.Clan(clan) + " stands twice");
      }
      std::vector<int32_t> people = t.members;
      people.insert(people.begin(), t.head);
      for (int32_t slot : people) {
        const worldbuild::Officer* o = OfficerAt(slot);
        if (o == nullptr) return Fail(what + ": " + std::to_string(slot) + " is no officer");
        if (o->clan != -1 || o->status != 7) {
          return Fail(what + ": " + name_.Officer(slot) + " is no retainer without a clan");
        }
        const auto [in, added] = memberOf.emplace(slot, i);
        if (!added) return Fail(what + ": " + name_.Officer(slot) + " belongs to " + name_.Tribe(in->second) + " too");
      }
    }
    return true;
  }

  // Traits take the table's slots below the downloadable ones.
  bool Traits() {
    for (const worldbuild::Trait& t : w_.traits) {
      const std::string what = "trait " + std::to_string(t.index) + " (" + t.name + ")";
      if (t.index < 0 || t.index >= kTraitSlots) return Fail(what + ": not a trait slot 0-179");
      if (!trait_at_.emplace(t.index, &t).second) return Fail(what + ": the slot is used twice");
      if (t.ability < -1 || t.ability > 3) return Fail(what + ": ability is -1 or 0-3");
      if (t.effect < 0 || t.effect > 99) return Fail(what + ": effect is 0-99");
      if (t.max_post_class < 0 || t.max_post_class > 127) return Fail(what + ": max_post_class is 0-127");
      for (int32_t v : t.values) {
        if (v < 0 || v > 255) return Fail(what + ": a level's value is 0-255");
      }
    }
    return true;
  }

  bool OfficerTraits() {
    for (const worldbuild::Officer& o : w_.officers) {
      const std::string what = name_.Officer(o.index);
      if (o.traits.size() > 3) return Fail(what + ": more than three traits");
      for (size_t i = 0; i < o.traits.size(); ++i) {
        if (trait_at_.count(o.traits[i]) == 0) return Fail(what + ": no trait " + std::to_string(o.traits[i]));
        if (std::find(o.traits.begin(), o.traits.begin() + i, o.traits[i]) != o.traits.begin() + i) {
          return Fail(what + ": trait " + std::to_string(o.traits[i]) + " twice");
        }
      }
    }
    return true;
  }

  bool Policies() {
    if (w_.policy_groups.size() > kPolicyGroups) return Fail("more than 20 policy groups");
    for (size_t g = 0; g < w_.policy_groups.size(); ++g) {
      const worldbuild::PolicyGroup& group = w_.policy_groups[g];
      const std::string what = "policy group " + std::to_string(g);
      for (int32_t l = 0; l < 5; ++l) {
        if (group.cost[l] < 0 || group.upkeep[l] < 0) return Fail(what + ": a cost or upkeep below 0");
        if (group.officers[l] < 0 || group.officers[l] > 255) return Fail(what + ": officers are 0-255");
      }
    }
    std::set<int32_t> used;
    for (const worldbuild::Policy& p : w_.policies) {
      const std::string what = "policy " + std::to_string(p.index) + " (" + p.name + ")";
      if (p.index < 0 || p.index >= kPolicySlots) return Fail(what + ": not a policy slot 0-49");
      if (!used.insert(p.index).second) return Fail(what + ": the slot is used twice");
      if (!InRange(p.group, w_.policy_groups.size())) return Fail(what + ": no policy group " + std::to_string(p.group));
      if (p.category < 0 || p.category > 4) return Fail(what + ": category is 0-4");
      if (p.requirement_kind < 0 || p.requirement_kind > 3) return Fail(what + ": requirement_kind is 0-3");
      if (p.flags < 0 || p.flags > 255) return Fail(what + ": flags are 0-255");
      if (p.levels.empty() || p.levels.size() > 5) return Fail(what + ": one to five levels");
      for (size_t l = 0; l < p.levels.size(); ++l) {
        const worldbuild::PolicyLevel& level = p.levels[l];
        const std::string at = what + " level " + std::to_string(l);
        if (level.effects.empty() || level.effects.size() > 4) return Fail(at + ": one to four effects");
        for (auto [id, value] : level.effects) {
          if (id < 0 || id >= 500) return Fail(at + ": an effect id is 0-499");
          if (value < -32768 || value > 32767) return Fail(at + ": an effect value is 16-bit");
        }
        if (level.requirement_category < 0 || level.requirement_category > 65535 || level.requirement_count < 0 ||
            level.requirement_count > 65535 || level.prestige < 0 || level.prestige > 65535) {
          return Fail(at + ": requirement and prestige are 0-65,535");
        }
      }
    }
    return true;
  }

  bool Settlements() {
    std::map<int32_t, const worldbuild::Settlement*> byCategory;
    for (const worldbuild::Settlement& k : w_.settlements) {
      const std::string what = "settlement " + std::to_string(k.index) + " (" + k.name + ")";
      if (k.index < 0 || k.index >= kSettlementSlots) return Fail(what + ": not a settlement slot 0-99");
      if (!settlement_at_.emplace(k.index, &k).second) return Fail(what + ": the slot is used twice");
      if (k.category < 0 || k.category >= kSettlementCategories) return Fail(what + ": category is 0-19");
      if (k.effects.size() > 2) return Fail(what + ": at most two effects");
      for (auto [id, value] : k.effects) {
        if (id < 0 || id > 13) return Fail(what + ": an effect id is 0-13");
        if (value < -32768 || value > 32767) return Fail(what + ": an effect value is 16-bit");
      }
      if (k.money < 0 || k.money > 32767) return Fail(what + ": money is 0-32,767");
      if (k.labour < 0 || k.labour > 65535) return Fail(what + ": labour is 0-65,535");
      if (k.work < 0 || k.work > 255) return Fail(what + ": work is 0-255");
      if (k.ability < 0 || k.ability > 4) return Fail(what + ": ability is 0-4");
      // The name and description are kept per category.
      const auto [first, added] = byCategory.emplace(k.category, &k);
      if (!added && (first->second->name != k.name || first->second->description != k.description)) {
        return Fail(what + ": category " + std::to_string(k.category) + " is named otherwise by settlement " +
                    std::to_string(first->second->index));
      }
    }
    return true;
  }

  const worldbuild::Settlement* SettlementAt(int32_t index) const {
    const auto it = settlement_at_.find(index);
    return it != settlement_at_.end() ? it->second : nullptr;
  }

  bool Villages() {
    for (size_t i = 0; i < w_.districts.size(); ++i) {
      const worldbuild::District& d = w_.districts[i];
      const std::string what = name_.District(static_cast<int32_t>(i));
      if (d.villages.size() > kVillageSlots) return Fail(what + ": more villages than its twenty slots");
      for (auto [index, level] : d.villages) {
        const worldbuild::Settlement* kind = SettlementAt(index);
        if (kind == nullptr) return Fail(what + ": no settlement " + std::to_string(index));
        if (level < 0 || level > 10) return Fail(what + ": a village's level is 0-10");
        if ((kind->category == 2 || kind->category == 3) && level != 0) {
          return Fail(what + ": settlement " + std::to_string(index) + " is a site and has no level");
        }
      }
    }
    return true;
  }

  bool FacilityTypes() {
    std::set<int32_t> used;
    auto within = [](const int32_t (&values)[5], int32_t low, int32_t high) {
      for (int32_t v : values) {
        if (v < low || v > high) return false;
      }
      return true;
    };
    for (const worldbuild::FacilityType& f : w_.facility_types) {
      const std::string what = "facility type " + std::to_string(f.index) + " (" + f.name + ")";
      if (f.index < 0 || f.index > 49) return Fail(what + ": not a facility slot 0-49");
      if (!used.insert(f.index).second) return Fail(what + ": the slot is used twice");
      if (f.effects.size() > 3) return Fail(what + ": at most three effects");
      for (const worldbuild::FacilityType::Effect& e : f.effects) {
        if (e.id < 0 || e.id > 49) return Fail(what + ": an effect id is 0-49");
        if (!within(e.figures, -32768, 32767)) return Fail(what + ": an effect figure is 16-bit");
      }
      if (f.category < 0 || f.category > 4) return Fail(what + ": category is 0-4");
      if (f.base_level < 0 || f.base_level > 4) return Fail(what + ": base_level is 0-4");
      if (!within(f.stock, 0, 65535)) return Fail(what + ": stock is 0-65,535");
      if (!within(f.funds, 0, 1000000) || !within(f.requirement, 0, 1000000) || !within(f.work, 0, 1000000)) {
        return Fail(what + ": funds, requirements and work are 0-1,000,000");
      }
      if ((f.policy < 0 || f.policy > 49) && f.policy != 255) return Fail(what + ": policy is 0-49, or 255 for none");
      if (f.abilities < 0 || f.abilities > 15) return Fail(what + ": abilities are bits 0-3");
    }
    return true;
  }

  bool FiefTasks() {
    std::set<int32_t> used;
    for (const worldbuild::FiefTask& t : w_.fief_tasks) {
      const std::string what = "fief task " + std::to_string(t.index) + " (" + t.name + ")";
      if (t.index < 0 || t.index >= kFiefTaskSlots) return Fail(what + ": not a fief-task slot 0-49");
      if (!used.insert(t.index).second) return Fail(what + ": the slot is used twice");
      if (t.scope < 0 || t.scope > 3) return Fail(what + ": scope is 0-3");
      if (t.group < 0 || t.group > 65535) return Fail(what + ": group is 0-65,535");
      if (t.ability < -1 || t.ability > 4) return Fail(what + ": ability is -1 or 0-4");
      if (t.growth < 0 || t.growth > 65535) return Fail(what + ": growth is 0-65,535");
      if (t.ability == -1 && t.growth != 0) return Fail(what + ": growth without an ability to grow");
      if (t.merit < 0 || t.merit > 255 || t.duration < 0 || t.duration > 255) {
        return Fail(what + ": merit and duration are 0-255");
      }
      if (t.flags < 0 || t.flags > 7) return Fail(what + ": flags are 0-7");
    }
    return true;
  }

  bool LordsOrders() {
    std::set<int32_t> used;
    for (const worldbuild::LordsOrderType& o : w_.lords_orders) {
      const std::string what = "lord's order " + std::to_string(o.index) + " (" + o.name + ")";
      if (o.index < 0 || o.index >= kOrderSlots) return Fail(what + ": not an order slot 0-49");
      if (!used.insert(o.index).second) return Fail(what + ": the slot is used twice");
      if (o.work < 1 || o.work > 32767) return Fail(what + ": work is 1-32,767");
      if (o.mode < 0 || o.mode > 127) return Fail(what + ": mode is 0-127");
      if (o.min_percent < 0 || o.max_percent > 100 || o.min_percent > o.max_percent) {
        return Fail(what + ": percent is a band [lowest, highest] within 0-100");
      }
      if (o.special < 0 || o.special > 10) return Fail(what + ": special is 0-10");
      if (o.special > 0 && SettlementAt(kSpecialKinds[o.special - 1]) == nullptr) {
        return Fail(what + ": its special kind needs settlement " + std::to_string(kSpecialKinds[o.special - 1]));
      }
      if (o.group < 0 || o.group > 255 || o.picture < 0 || o.picture > 255) {
        return Fail(what + ": group and picture are 0-255");
      }
      if (o.flags.size() > 2) return Fail(what + ": at most two flags");
      for (int32_t f : o.flags) {
        if (f < 1 || f > 255) return Fail(what + ": a flag is 1-255");
      }
      if (o.effects.size() > 3) return Fail(what + ": at most three effects");
      for (auto [kind, amount] : o.effects) {
        if (kind < 0 || kind > 16) return Fail(what + ": an effect kind is 0-16");
        if (amount < -32768 || amount > 32767) return Fail(what + ": an effect amount is 16-bit");
        if (kind >= 7 && SettlementAt(kSpecialKinds[kind - 7]) == nullptr) {
          return Fail(what + ": effect " + std::to_string(kind) + " needs settlement " +
                      std::to_string(kSpecialKinds[kind - 7]));
        }
      }
    }
    return true;
  }

  bool Ranks() {
    for (size_t r = 1; r < w_.ranks.size(); ++r) {
      if (w_.ranks[r].merit <= w_.ranks[r - 1].merit && r > 1) {
        return Fail("rank " + std::to_string(r) + " (" + w_.ranks[r].name + "): its merit does not rise over rank " +
                    std::to_string(r - 1));
      }
      if (w_.ranks[r].merit <= 0) return Fail("rank " + std::to_string(r) + " (" + w_.ranks[r].name + "): merit above 0");
    }
    return true;
  }

  // The rank the merit reaches, as the game ranks officers.
  int32_t RankOf(int32_t merit) const {
    int32_t rank = 0;
    for (size_t r = 1; r < w_.ranks.size() && merit >= w_.ranks[r].merit; ++r) rank = static_cast<int32_t>(r);
    return rank;
  }

  bool Merits() {
    for (worldbuild::Officer& o : w_.officers) {
      const std::string what = name_.Officer(o.index);
      if (o.rank != -1) {
        if (!InRange(o.rank, w_.ranks.size())) return Fail(what + ": no rank " + std::to_string(o.rank));
        if (o.merit == -1) o.merit = w_.ranks[o.rank].merit;
        if (RankOf(o.merit) != o.rank) {
          return Fail(what + ": merit " + std::to_string(o.merit) + " is not rank " + std::to_string(o.rank));
        }
      }
      if (o.merit == -1) o.merit = 0;
      if (o.merit < 0 || o.merit > 65535) return Fail(what + ": merit is not 0-65,535");
    }
    return true;
  }

  // Castles whose areas share a road are neighbours: up to six of them,
  // those of the same clan first, then the nearest.
  bool CastleLinks() {
    const size_t n = w_.castles.size();
    std::vector<std::set<int32_t>> near(n);
    for (const Road& r : w_.roads) {
      const int32_t a = w_.districts[r.from].home_castle;
      const int32_t b = w_.districts[r.to].home_castle;
      if (a == b) continue;
      near[a].insert(b);
      near[b].insert(a);
    }
    for (size_t i = 0; i < n; ++i) {
      Castle& c = w_.castles[i];
      std::vector<int32_t> order(near[i].begin(), near[i].end());
      const Point& at = w_.districts[c.district].position;
      auto key = [&](int32_t other) {
        const Castle& o = w_.castles[other];
        return std::make_tuple(o.clan != c.clan, Distance(at, w_.districts[o.district].position), other);
      };
      std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return key(a) < key(b); });
      if (order.size() > kCastleLinks) order.resize(kCastleLinks);
      c.links = order;
    }
    return true;
  }

  World& w_;
  Namer name_;
  std::string* error_;
  std::map<int32_t, size_t> officer_at_;
  std::map<int32_t, const worldbuild::Trait*> trait_at_;
  std::map<int32_t, const worldbuild::Settlement*> settlement_at_;
  std::vector<int32_t> main_corps_;
};

}  // namespace

float PathLength(const std::vector<Point>& points) {
  double total = 0;
  for (size_t i = 1; i < points.size(); ++i) total += Distance(points[i - 1], points[i]);
  return static_cast<float>(total);
}

bool CompleteWorld(World* world, std::string* error) {
  Completer completer(*world, error);
  return completer.Run();
}

}  // namespace worldbuild
