// The readable world description (JSON) into the builder's world model.
// Every record's keys are checked; the model's defaults stand for what a
// record leaves out, and CompleteWorld fills and checks the rest.

#include <nlohmann/json.hpp>

#include "tools/worldbuild/world_builder.h"

namespace worldbuild {

namespace {

using nlohmann::json;

bool Fail(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
  return false;
}

template <class T>
void Get(const json& object, const char* key, T* out) {
  if (object.contains(key)) *out = object.at(key).get<T>();
}

std::string Label(const char* what, size_t index) { return std::string(what) + " " + std::to_string(index); }

bool CheckKeys(const json& object, std::initializer_list<const char*> keys, const std::string& what,
               std::string* error) {
  if (!object.is_object()) return Fail(error, what + ": not an object");
  for (const auto& [key, value] : object.items()) {
    bool known = key == "comment";
    for (const char* k : keys) known = known || key == k;
    if (!known) return Fail(error, what + ": unknown key \"" + key + "\"");
  }
  return true;
}

bool GetPoint(const json& value, Point* out, const std::string& what, std::string* error) {
  if (!value.is_array() || value.size() != 2 || !value.at(0).is_number() || !value.at(1).is_number()) {
    return Fail(error, what + ": a point is [x, z]");
  }
  out->x = value.at(0).get<float>();
  out->z = value.at(1).get<float>();
  return true;
}

bool GetDate(const json& value, int32_t* year, int32_t* month, int32_t* day, const std::string& what,
             std::string* error) {
  if (!CheckKeys(value, {"year", "month", "day"}, what, error)) return false;
  Get(value, "year", year);
  Get(value, "month", month);
  Get(value, "day", day);
  return true;
}

bool GetIndexList(const json& value, std::vector<int32_t>* out, const std::string& what, std::string* error) {
  if (!value.is_array()) return Fail(error, what + ": not a list");
  for (const json& v : value) out->push_back(v.get<int32_t>());
  return true;
}

// A list of [a, b] pairs, such as effects.
bool GetPairs(const json& value, std::vector<std::pair<int32_t, int32_t>>* out, const std::string& what,
              std::string* error) {
  if (!value.is_array()) return Fail(error, what + ": a list of pairs");
  for (const json& e : value) {
    if (!e.is_array() || e.size() != 2) return Fail(error, what + ": an entry is a pair of two numbers");
    out->emplace_back(e.at(0).get<int32_t>(), e.at(1).get<int32_t>());
  }
  return true;
}

bool GetFive(const json& value, int32_t (&out)[5], const std::string& what, std::string* error) {
  if (!value.is_array() || value.size() != 5) return Fail(error, what + ": five values, one per level");
  for (int32_t i = 0; i < 5; ++i) out[i] = value.at(i).get<int32_t>();
  return true;
}

// Relation states by name, or their numbers.
bool GetRelationState(const json& value, int32_t* out, const std::string& what, std::string* error) {
  if (value.is_number_integer()) {
    *out = value.get<int32_t>();
    return true;
  }
  const std::string name = value.is_string() ? value.get<std::string>() : "";
  if (name == "alliance") *out = 1;
  else if (name == "vassal") *out = 2;
  else if (name == "truce") *out = 3;
  else return Fail(error, what + ": state is \"alliance\", \"vassal\", \"truce\" or 1-4");
  return true;
}

bool ParseRoot(const json& root, World& world, std::string* error) {
  if (!CheckKeys(root,
                 {"date", "scenario", "map", "regions", "old_provinces", "clans", "corps", "castles", "districts",
                  "roads", "officers", "relations", "tribes", "ranks", "traits", "policy_groups", "policies",
                  "settlements", "facility_types", "fief_tasks", "lords_orders"},
                 "world", error)) {
    return false;
  }
  if (root.contains("date") && !GetDate(root.at("date"), &world.year, &world.month, &world.day, "date", error)) {
    return false;
  }
  if (root.contains("scenario")) {
    const json& s = root.at("scenario");
    if (!CheckKeys(s, {"number", "category", "listing_level"}, "scenario", error)) return false;
    Get(s, "number", &world.scenario);
    Get(s, "category", &world.category);
    Get(s, "listing_level", &world.listing_level);
  }
  if (root.contains("map")) {
    const json& m = root.at("map");
    if (!CheckKeys(m, {"cell_size", "width", "depth"}, "map", error)) return false;
    Get(m, "cell_size", &world.map.cell_size);
    Get(m, "width", &world.map.width);
    Get(m, "depth", &world.map.depth);
  }
  for (const json& r : root.value("regions", json::array())) world.regions.push_back(r.get<std::string>());
  for (const json& k : root.value("old_provinces", json::array())) {
    const std::string what = Label("old province", world.old_provinces.size());
    if (!CheckKeys(k, {"name", "region", "links"}, what, error)) return false;
    OldProvince p;
    Get(k, "name", &p.name);
    Get(k, "region", &p.region);
    if (k.contains("links")) {
      p.links_given = true;
      for (const json& link : k.at("links")) {
        if (!link.is_array() || link.empty() || link.size() > 2) return Fail(error, what + ": a link is [old province, type]");
        p.links.emplace_back(link.at(0).get<int32_t>(), link.size() > 1 ? link.at(1).get<int32_t>() : 0);
      }
    }
    world.old_provinces.push_back(p);
  }
  for (const json& c : root.value("clans", json::array())) {
    if (!CheckKeys(c, {"name", "lord", "home_castle"}, Label("clan", world.clans.size()), error)) return false;
    Clan clan;
    Get(c, "name", &clan.name);
    Get(c, "lord", &clan.lord);
    Get(c, "home_castle", &clan.home_castle);
    world.clans.push_back(clan);
  }
  for (const json& c : root.value("corps", json::array())) {
    if (!CheckKeys(c, {"clan", "leader", "base_castle", "money", "food"}, Label("corps", world.corps.size()), error)) {
      return false;
    }
    Corps corps;
    Get(c, "clan", &corps.clan);
    Get(c, "leader", &corps.leader);
    Get(c, "base_castle", &corps.base_castle);
    Get(c, "money", &corps.money);
    Get(c, "food", &corps.food);
    world.corps.push_back(corps);
  }
  for (const json& c : root.value("castles", json::array())) {
    const std::string what = Label("castle", world.castles.size());
    if (!CheckKeys(c,
                   {"name", "clan", "district", "soldiers", "corps", "lord", "type", "durability", "facilities",
                    "sites"},
                   what, error)) {
      return false;
    }
    Castle castle;
    Get(c, "name", &castle.name);
    Get(c, "clan", &castle.clan);
    Get(c, "district", &castle.district);
    Get(c, "soldiers", &castle.soldiers);
    Get(c, "corps", &castle.corps);
    Get(c, "lord", &castle.lord);
    Get(c, "type", &castle.type);
    Get(c, "durability", &castle.durability);
    Get(c, "sites", &castle.sites);
    for (const json& f : c.value("facilities", json::array())) {
      if (!CheckKeys(f, {"type", "level"}, what + " facility", error)) return false;
      Facility facility;
      Get(f, "type", &facility.type);
      Get(f, "level", &facility.level);
      castle.facilities.push_back(facility);
    }
    world.castles.push_back(castle);
  }
  for (const json& d : root.value("districts", json::array())) {
    const std::string what = Label("district", world.districts.size());
    if (!CheckKeys(d, {"name", "old_province", "controlling_castle", "home_castle", "position", "villages"}, what,
                   error)) {
      return false;
    }
    District district;
    Get(d, "name", &district.name);
    Get(d, "old_province", &district.old_province);
    Get(d, "controlling_castle", &district.controlling_castle);
    Get(d, "home_castle", &district.home_castle);
    if (d.contains("position")) {
      if (!GetPoint(d.at("position"), &district.position, what, error)) return false;
      district.has_position = true;
    }
    if (d.contains("villages") && !GetPairs(d.at("villages"), &district.villages, what + " villages", error)) {
      return false;
    }
    world.districts.push_back(district);
  }
  for (const json& r : root.value("roads", json::array())) {
    const std::string what = Label("road", world.roads.size());
    if (!CheckKeys(r, {"from", "to", "type", "length", "points"}, what, error)) return false;
    Road road;
    Get(r, "from", &road.from);
    Get(r, "to", &road.to);
    Get(r, "type", &road.type);
    Get(r, "length", &road.length);
    for (const json& p : r.value("points", json::array())) {
      Point point;
      if (!GetPoint(p, &point, what, error)) return false;
      road.points.push_back(point);
    }
    world.roads.push_back(road);
  }
  for (const json& o : root.value("officers", json::array())) {
    const std::string what = Label("officer", world.officers.size());
    if (!CheckKeys(o,
                   {"index", "family", "given", "clan", "birth", "death", "status", "female", "abilities", "castle",
                    "corps", "merit", "rank", "traits", "father", "spouse", "appear", "house", "comment"},
                   what, error)) {
      return false;
    }
    Officer officer;
    Get(o, "index", &officer.index);
    Get(o, "family", &officer.family);
    Get(o, "given", &officer.given);
    Get(o, "clan", &officer.clan);
    Get(o, "birth", &officer.birth);
    Get(o, "death", &officer.death);
    Get(o, "status", &officer.status);
    Get(o, "female", &officer.female);
    Get(o, "castle", &officer.castle);
    Get(o, "corps", &officer.corps);
    Get(o, "merit", &officer.merit);
    Get(o, "rank", &officer.rank);
    Get(o, "father", &officer.father);
    Get(o, "spouse", &officer.spouse);
    Get(o, "appear", &officer.appear);
    Get(o, "house", &officer.house);
    if (o.contains("traits") && !GetIndexList(o.at("traits"), &officer.traits, what, error)) return false;
    if (o.contains("abilities")) {
      const json& a = o.at("abilities");
      if (!a.is_array() || a.size() != 4) return Fail(error, what + ": four abilities");
      for (int32_t i = 0; i < 4; ++i) officer.abilities[i] = a.at(i).get<int32_t>();
    }
    world.officers.push_back(officer);
  }
  for (const json& r : root.value("relations", json::array())) {
    const std::string what = Label("relation", world.relations.size());
    if (!CheckKeys(r, {"clans", "state", "trust", "until"}, what, error)) return false;
    Relation relation;
    if (r.contains("clans")) {
      const json& c = r.at("clans");
      if (!c.is_array() || c.size() != 2) return Fail(error, what + ": two clans");
      relation.clans[0] = c.at(0).get<int32_t>();
      relation.clans[1] = c.at(1).get<int32_t>();
    }
    if (r.contains("state") && !GetRelationState(r.at("state"), &relation.state, what, error)) return false;
    if (r.contains("trust")) {
      const json& t = r.at("trust");
      if (!t.is_array() || t.size() != 2) return Fail(error, what + ": the trust of both sides");
      relation.trust[0] = t.at(0).get<int32_t>();
      relation.trust[1] = t.at(1).get<int32_t>();
    }
    if (r.contains("until") &&
        !GetDate(r.at("until"), &relation.until_year, &relation.until_month, &relation.until_day, what + " until",
                 error)) {
      return false;
    }
    world.relations.push_back(relation);
  }
  for (const json& t : root.value("tribes", json::array())) {
    const std::string what = Label("tribe", world.tribes.size());
    if (!CheckKeys(t, {"name", "district", "head", "members", "soldiers", "standings"}, what, error)) return false;
    Tribe tribe;
    Get(t, "name", &tribe.name);
    Get(t, "district", &tribe.district);
    Get(t, "head", &tribe.head);
    Get(t, "soldiers", &tribe.soldiers);
    if (t.contains("members") && !GetIndexList(t.at("members"), &tribe.members, what, error)) return false;
    for (const json& s : t.value("standings", json::array())) {
      if (!s.is_array() || s.size() != 2 || !s.at(0).is_number_integer() || !s.at(1).is_number_integer()) {
        return Fail(error, what + ": a standing is [clan, standing]");
      }
      tribe.standings.emplace_back(s.at(0).get<int32_t>(), s.at(1).get<int32_t>());
    }
    world.tribes.push_back(tribe);
  }
  for (const json& r : root.value("ranks", json::array())) {
    if (!CheckKeys(r, {"name", "merit"}, Label("rank", world.ranks.size()), error)) return false;
    Rank rank;
    Get(r, "name", &rank.name);
    Get(r, "merit", &rank.merit);
    world.ranks.push_back(rank);
  }
  for (const json& t : root.value("traits", json::array())) {
    const std::string what = Label("trait", world.traits.size());
    if (!CheckKeys(t,
                   {"index", "name", "description", "ability", "effect", "values", "max_post_class", "stacking",
                    "excludable"},
                   what, error)) {
      return false;
    }
    Trait trait;
    Get(t, "index", &trait.index);
    Get(t, "name", &trait.name);
    Get(t, "description", &trait.description);
    Get(t, "ability", &trait.ability);
    Get(t, "effect", &trait.effect);
    Get(t, "max_post_class", &trait.max_post_class);
    Get(t, "stacking", &trait.stacking);
    Get(t, "excludable", &trait.excludable);
    if (t.contains("values") && !GetFive(t.at("values"), trait.values, what + " values", error)) return false;
    world.traits.push_back(trait);
  }
  for (const json& g : root.value("policy_groups", json::array())) {
    const std::string what = Label("policy group", world.policy_groups.size());
    if (!CheckKeys(g, {"upkeep", "category", "cost", "officers"}, what, error)) return false;
    PolicyGroup group;
    if (g.contains("upkeep") && !GetFive(g.at("upkeep"), group.upkeep, what + " upkeep", error)) return false;
    if (g.contains("category") && !GetFive(g.at("category"), group.category, what + " category", error)) return false;
    if (g.contains("cost") && !GetFive(g.at("cost"), group.cost, what + " cost", error)) return false;
    if (g.contains("officers") && !GetFive(g.at("officers"), group.officers, what + " officers", error)) return false;
    world.policy_groups.push_back(group);
  }
  for (const json& p : root.value("policies", json::array())) {
    const std::string what = Label("policy", world.policies.size());
    if (!CheckKeys(p,
                   {"index", "name", "description", "category", "group", "requirement_kind", "flags", "levels"}, what,
                   error)) {
      return false;
    }
    Policy policy;
    Get(p, "index", &policy.index);
    Get(p, "name", &policy.name);
    Get(p, "description", &policy.description);
    Get(p, "category", &policy.category);
    Get(p, "group", &policy.group);
    Get(p, "requirement_kind", &policy.requirement_kind);
    Get(p, "flags", &policy.flags);
    for (const json& l : p.value("levels", json::array())) {
      const std::string level = what + " level " + std::to_string(policy.levels.size());
      if (!CheckKeys(l, {"effects", "requirement", "prestige"}, level, error)) return false;
      PolicyLevel entry;
      for (const json& e : l.value("effects", json::array())) {
        if (!e.is_array() || e.size() != 2) return Fail(error, level + ": an effect is [id, value]");
        entry.effects.emplace_back(e.at(0).get<int32_t>(), e.at(1).get<int32_t>());
      }
      if (l.contains("requirement")) {
        const json& r = l.at("requirement");
        if (!r.is_array() || r.size() != 2) return Fail(error, level + ": a requirement is [category, count]");
        entry.requirement_category = r.at(0).get<int32_t>();
        entry.requirement_count = r.at(1).get<int32_t>();
      }
      Get(l, "prestige", &entry.prestige);
      policy.levels.push_back(entry);
    }
    world.policies.push_back(policy);
  }
  for (const json& s : root.value("settlements", json::array())) {
    const std::string what = Label("settlement", world.settlements.size());
    if (!CheckKeys(s,
                   {"index", "name", "description", "category", "effects", "money", "labour", "work", "ability",
                    "hidden"},
                   what, error)) {
      return false;
    }
    Settlement kind;
    Get(s, "index", &kind.index);
    Get(s, "name", &kind.name);
    Get(s, "description", &kind.description);
    Get(s, "category", &kind.category);
    Get(s, "money", &kind.money);
    Get(s, "labour", &kind.labour);
    Get(s, "work", &kind.work);
    Get(s, "ability", &kind.ability);
    Get(s, "hidden", &kind.hidden);
    if (s.contains("effects") && !GetPairs(s.at("effects"), &kind.effects, what + " effects", error)) return false;
    world.settlements.push_back(kind);
  }
  for (const json& f : root.value("facility_types", json::array())) {
    const std::string what = Label("facility type", world.facility_types.size());
    if (!CheckKeys(f,
                   {"index", "name", "effects", "category", "base_level", "stock", "funds", "requirement",
                    "work", "policy", "abilities"},
                   what, error)) {
      return false;
    }
    FacilityType type;
    Get(f, "index", &type.index);
    Get(f, "name", &type.name);
    Get(f, "category", &type.category);
    Get(f, "base_level", &type.base_level);
    Get(f, "policy", &type.policy);
    Get(f, "abilities", &type.abilities);
    if (f.contains("stock") && !GetFive(f.at("stock"), type.stock, what + " stock", error)) return false;
    if (f.contains("funds") && !GetFive(f.at("funds"), type.funds, what + " funds", error)) return false;
    if (f.contains("requirement") && !GetFive(f.at("requirement"), type.requirement, what + " requirement", error)) {
      return false;
    }
    if (f.contains("work") && !GetFive(f.at("work"), type.work, what + " work", error)) return false;
    for (const json& e : f.value("effects", json::array())) {
      if (!e.is_array() || e.size() != 2 || !e.at(0).is_number_integer()) {
        return Fail(error, what + ": an effect is [id, [five figures by level]]");
      }
      FacilityType::Effect effect;
      effect.id = e.at(0).get<int32_t>();
      if (!GetFive(e.at(1), effect.figures, what + " effect", error)) return false;
      type.effects.push_back(effect);
    }
    world.facility_types.push_back(type);
  }
  for (const json& t : root.value("fief_tasks", json::array())) {
    const std::string what = Label("fief task", world.fief_tasks.size());
    if (!CheckKeys(t, {"index", "name", "scope", "group", "ability", "growth", "merit", "duration", "flags"}, what, error)) {
      return false;
    }
    FiefTask task;
    Get(t, "index", &task.index);
    Get(t, "name", &task.name);
    Get(t, "scope", &task.scope);
    Get(t, "group", &task.group);
    Get(t, "ability", &task.ability);
    Get(t, "growth", &task.growth);
    Get(t, "merit", &task.merit);
    Get(t, "duration", &task.duration);
    Get(t, "flags", &task.flags);
    world.fief_tasks.push_back(task);
  }
  for (const json& o : root.value("lords_orders", json::array())) {
    const std::string what = Label("lord's order", world.lords_orders.size());
    if (!CheckKeys(o, {"index", "name", "work", "mode", "percent", "special", "group", "flags", "effects", "picture"},
                   what, error)) {
      return false;
    }
    LordsOrderType order;
    Get(o, "index", &order.index);
    Get(o, "name", &order.name);
    Get(o, "work", &order.work);
    Get(o, "mode", &order.mode);
    Get(o, "special", &order.special);
    Get(o, "group", &order.group);
    Get(o, "picture", &order.picture);
    if (o.contains("percent")) {
      const json& band = o.at("percent");
      if (!band.is_array() || band.size() != 2) return Fail(error, what + ": percent is [lowest, highest]");
      order.min_percent = band.at(0).get<int32_t>();
      order.max_percent = band.at(1).get<int32_t>();
    }
    if (o.contains("flags") && !GetIndexList(o.at("flags"), &order.flags, what + " flags", error)) return false;
    if (o.contains("effects") && !GetPairs(o.at("effects"), &order.effects, what + " effects", error)) return false;
    world.lords_orders.push_back(order);
  }
  return true;
}

}  // namespace

bool ParseWorld(const std::string& text, World* out, std::string* error) {
  World world;
  json root;
  try {
    root = json::parse(text);
  } catch (const std::exception& e) {
    return Fail(error, std::string("not JSON: ") + e.what());
  }
  try {
    if (!ParseRoot(root, world, error)) return false;
  } catch (const std::exception& e) {
    return Fail(error, std::string("bad value: ") + e.what());
  }
  if (!CompleteWorld(&world, error) || !AssignNameIds(&world, error)) return false;
  *out = std::move(world);
  return true;
}

}  // namespace worldbuild
