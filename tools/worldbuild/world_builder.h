#pragma once
// The world builder: a readable description of a world (JSON) or a world
// generated from a seed becomes the game folder's scenario files, written
// by the game's own stream code in write mode:
//   SCENARIO/fixdata.z26   the fixed tables
//   SCENARIO/sceda01.z26   the starting state of scenario 1
//   SCENARIO/btlfld.bin    the battlefield table (30 rows)
//   SCENARIO/anchors.bin   the districts' map-anchor table
//   SCENARIO/roads.bin     the strategy map's size and road table
// and the message source of the world's names for the message compiler.

#include <cstdint>
#include <string>
#include <vector>

namespace worldbuild {

// A point on the map plane in world units (x east, z south).
struct Point {
  float x = 0;
  float z = 0;
};

struct Officer {
  int32_t index = -1;       // officer slot 0-6132 (not 2980-4862)
  std::string family, given;
  int32_t family_id = -1;   // set by the builder from the texts when -1
  int32_t given_id = -1;
  int32_t clan = -1;        // clan index, -1 a ronin
  int32_t birth = 1530;
  int32_t death = 1600;
  int32_t status = 7;       // 7 retainer, 3 ronin, 6 princess
  bool female = false;
  int32_t abilities[4] = {50, 50, 50, 50};
  // Where he serves: a castle (-1: his corps' base castle, his clan's home
  // castle without a corps; a ronin without one stays nowhere) and a corps
  // (-1: the corps of his castle).
  int32_t castle = -1;
  int32_t corps = -1;
  // Merit, or a rank 0-7 that sets the merit to the rank's threshold; -1
  // each when not given (merit 0).
  int32_t merit = -1;
  int32_t rank = -1;
  // Up to three traits (trait indexes), in slot order.
  std::vector<int32_t> traits;
  // Family: the father's and the spouse's officer slots (-1 none), the
  // year he appears in play (-1: at fifteen) and his house number.
  int32_t father = -1;
  int32_t spouse = -1;
  int32_t appear = -1;
  int32_t house = -1;
};

struct Clan {
  std::string name;
  int32_t lord = -1;         // officer index
  int32_t home_castle = -1;  // castle index
};

// A corps: a clan's army group with its leader, the castle the leader sits
// in and its stocks. A clan's first corps is its main corps, led by the
// clan lord from the home castle.
struct Corps {
  int32_t clan = -1;
  int32_t leader = -1;       // officer index
  int32_t base_castle = -1;  // castle index
  int32_t money = 3000;
  int32_t food = 10000;
};

// A built facility in one of a castle's ten slots.
struct Facility {
  int32_t type = 0;   // facility type 0-49
  int32_t level = 1;  // 0-4
};

struct Castle {
  std::string name;
  int32_t clan = -1;         // owning clan
  int32_t district = -1;     // the district it stands in
  int32_t soldiers = 1000;
  int32_t corps = -1;        // owning corps (-1: the clan's main corps)
  int32_t lord = -1;         // castle lord (-1: chosen by the builder)
  int32_t type = 0;          // castle type 0-5
  int32_t durability = 1000; // 0-50,000
  std::vector<Facility> facilities;  // slots 0 upward, built
  int32_t sites = 2;         // open building sites after them
  // Up to six neighbouring castles, filled by the builder from the land.
  std::vector<int32_t> links;
};

struct District {
  std::string name;
  int32_t old_province = -1;
  int32_t controlling_castle = -1;
  int32_t home_castle = -1;  // -1: the controlling castle
  bool has_position = false;
  Point position;            // map anchor point A
  // Its village slots in order: a settlement kind and its level 0-10.
  std::vector<std::pair<int32_t, int32_t>> villages;
};

// A road between two neighbouring districts: both ways, with its length in
// world units and its course as map points from `from` to `to`.
struct Road {
  int32_t from = -1;
  int32_t to = -1;
  int32_t type = 0;          // 0 main road, 1 road, 2 path
  float length = -1;         // -1: the length along its points
  std::vector<Point> points; // empty: straight from one district to the other
};

struct OldProvince {
  std::string name;
  int32_t region = 0;
  // Adjacent old provinces with the link type (2: linked, not neighbours).
  std::vector<std::pair<int32_t, int32_t>> links;
  bool links_given = false;  // false: the land links follow the roads
};

// The relation of two clans: 1 alliance, 2 the second clan under the
// first, 3 truce, 4 the first under the second; trust of each side 0-100;
// an end date (year 0: none).
struct Relation {
  int32_t clans[2] = {-1, -1};
  int32_t state = 1;
  int32_t trust[2] = {50, 50};
  int32_t until_year = 0, until_month = 1, until_day = 1;
};

// A local power group living in a district, with its head officer and up
// to four members (officers without a clan) and its base soldiers.
struct Tribe {
  std::string name;
  int32_t district = -1;
  int32_t head = -1;
  std::vector<int32_t> members;
  int32_t soldiers = 500;
  // Up to three clans the tribe favours: (clan, standing 0-100).
  std::vector<std::pair<int32_t, int32_t>> standings;
};

// A status rank (0-7): its name and the merit that reaches it.
struct Rank {
  std::string name;
  int32_t merit = 0;
};

// A trait officers hold (trait table slot 0-179). It is in force for a
// group when a holder's post class is at most max_post_class; a stacking
// trait grows a level with every further holder and with the group's
// linked ability.
struct Trait {
  int32_t index = -1;
  std::string name;
  std::string description;  // its comment text (empty: none)
  int32_t ability = -1;     // linked ability 0-3, -1 none
  int32_t effect = -1;      // effect id 0-99
  int32_t values[5] = {};   // the effect value at level 0-4, 0-255 each
  int32_t max_post_class = 4;
  bool stacking = false;
  bool excludable = false;  // left out of effect sums that ask so
};

// A policy group's figures per level 0-4: the monthly upkeep base, the
// category value, the enactment cost base and the officers a level needs.
struct PolicyGroup {
  int32_t upkeep[5] = {};
  int32_t category[5] = {};
  int32_t cost[5] = {};
  int32_t officers[5] = {};
};

// One level of a policy: up to four effects (id 0-499, value), the
// requirement (a clan counter category and the count it must reach) and
// the prestige it needs.
struct PolicyLevel {
  std::vector<std::pair<int32_t, int32_t>> effects;
  int32_t requirement_category = 0;
  int32_t requirement_count = 0;
  int32_t prestige = 0;
};

// A clan policy (policy table slot 0-49) with its levels 0 upward.
struct Policy {
  int32_t index = -1;
  std::string name;
  std::string description;
  int32_t category = 0;          // 1-3 the clan values its officers weigh, 4 a clan's own chosen policy
  int32_t group = 0;             // policy group index
  int32_t requirement_kind = 0;  // 1: a clan counter must reach a count
  int32_t flags = 0;             // bit 0: locked until a clan has been founded
  std::vector<PolicyLevel> levels;
};

// A facility type (facility table slot 0-49) a castle's slot may hold.
struct FacilityType {
  // One of its up to three effects: the effect id 0-49 and its figure at
  // each level 0-4.
  struct Effect {
    int32_t id = -1;
    int32_t figures[5] = {};
  };
  int32_t index = -1;
  std::string name;
  std::vector<Effect> effects;
  int32_t category = 0;         // 0 commerce-based, 1 yield-based, 2-4 special requirements
  int32_t base_level = 0;       // 0-4
  int32_t stock[5] = {};        // the corps stock each level takes (parameter 136), 0-65,535
  int32_t funds[5] = {};        // the funds each level takes (parameter 626)
  int32_t requirement[5] = {};  // the commerce or yield each level needs, by category
  int32_t work[5] = {};         // the work each level takes
  int32_t policy = 255;         // the clan policy 0-49 that unlocks it; 255 none
  int32_t abilities = 0;        // bits 0-3: the abilities that raise its level cap
};

// A settlement kind (settlement table slot 0-99) a village slot holds.
// Kinds of one category share their name and description.
struct Settlement {
  int32_t index = -1;
  std::string name;
  std::string description;
  int32_t category = 0;  // 0 fields, 1 markets, 2-3 sites for special kinds, 5 developed like fields, ...
  // Up to two effects [id 0-13, value]; a kind without one has none.
  std::vector<std::pair<int32_t, int32_t>> effects;
  int32_t money = 0;     // what ordering it costs
  int32_t labour = 0;    // the labour it takes
  int32_t work = 30;     // the work figure its duration grows with
  int32_t ability = 3;   // the officer ability 0-3 that drives it, 4 leadership
  bool hidden = false;   // counted only while the play data counts hidden kinds
};

// A fief-task type (fief-task table slot 0-49).
struct FiefTask {
  int32_t index = -1;
  std::string name;
  int32_t scope = 0;      // 0 ordinary, 1 war preparation, 2 both
  int32_t group = 0;      // the draw's grouping key
  int32_t ability = -1;   // the ability 0-3 its holder grows in, 4 his best, -1 none
  int32_t growth = 0;     // how much
  int32_t merit = 0;      // the merit argument of a finished task
  int32_t duration = 0;   // the duration argument
  int32_t flags = 0;      // 1 offered again while it runs, 2 without a castle, 4 with one
};

// A lord's-order type (order table slot 0-49).
struct LordsOrderType {
  int32_t index = -1;
  std::string name;
  int32_t work = 0;       // the work it needs, 1-32,767
  int32_t mode = 0;       // the order mode, also the labour it costs
  int32_t min_percent = 0;
  int32_t max_percent = 100;  // the development band a mode-0 order is chosen in
  int32_t special = 0;    // 1-10: tied to a special settlement kind
  int32_t group = 0;      // its class (6: its target's castle is paired)
  std::vector<int32_t> flags;  // up to two flag numbers 1-255
  // Up to three effects [kind, amount]; the first kind is also the ability
  // that drives the order.
  std::vector<std::pair<int32_t, int32_t>> effects;
  int32_t picture = 0;
};

// The map plane: its extent in world units from (0, 0) and the map size
// (the world length of a map cell follows from it).
struct MapExtent {
  float cell_size = 10.0f;
  float width = 0;   // 0: fitted to the districts
  float depth = 0;
};

struct World {
  int32_t year = 1560, month = 1, day = 1;
  int32_t scenario = 1;
  int32_t category = 0;
  int32_t listing_level = 200;
  MapExtent map;
  std::vector<std::string> regions;
  std::vector<OldProvince> old_provinces;
  std::vector<Clan> clans;
  std::vector<Corps> corps;
  std::vector<Castle> castles;
  std::vector<District> districts;
  std::vector<Road> roads;
  std::vector<Officer> officers;
  std::vector<Relation> relations;
  std::vector<Tribe> tribes;
  std::vector<Rank> ranks;
  std::vector<Trait> traits;
  std::vector<PolicyGroup> policy_groups;
  std::vector<Policy> policies;
  std::vector<Settlement> settlements;
  std::vector<FacilityType> facility_types;
  std::vector<FiefTask> fief_tasks;
  std::vector<LordsOrderType> lords_orders;
};

// Reads a world description; false with a reason for bad JSON, an unknown
// key, an index that names nothing or a description that contradicts
// itself (the reason names the record). The defaults are filled in.
bool ParseWorld(const std::string& json, World* out, std::string* error);
// Fills what the description may leave out (see the README) and checks
// that the whole holds together; false with the first contradiction.
bool CompleteWorld(World* world, std::string* error);
// A full-size world: 148 clans, every officer slot of its groups, 350
// castles, 1,883 districts on a plane joined by roads, 72 old provinces in
// 12 regions; the same seed gives the same world. Were the world not to
// hold together, it comes back without clans and error says why.
World GenerateWorld(uint32_t seed, std::string* error = nullptr);
// Fills the name ids the texts need (names 0-3331 in order of first use;
// downloadable and user-made officers take ids of their own ranges).
bool AssignNameIds(World* world, std::string* error);

// Starts what the game's stream code needs (engine system, arena, world
// database) once per process.
bool StartGameServices(std::string* error);
// Puts the world into the world database (reset first). The world must be
// complete (CompleteWorld).
bool ApplyWorld(const World& world, std::string* error);
// Writes the five files below folder/SCENARIO from the world database.
bool WriteScenarioFiles(const World& world, const std::string& folder, std::string* error);
// The message compiler's source of the world's names (strdata).
std::string MessageSource(const World& world);

// The roads file (SCENARIO/roads.bin) of a complete world.
std::vector<uint8_t> RoadFileBytes(const World& world);
// A road's length along its points.
float PathLength(const std::vector<Point>& points);

}  // namespace worldbuild
