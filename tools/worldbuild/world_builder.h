#pragma once
// The world builder: a readable description of a world (JSON) or a world
// generated from a seed becomes the game folder's scenario files, written
// by the game's own stream code in write mode:
//   SCENARIO/fixdata.z26   the fixed tables
//   SCENARIO/sceda01.z26   the starting state of scenario 1
//   SCENARIO/btlfld.bin    the battlefield table (30 rows)
//   SCENARIO/anchors.bin   the districts' map-anchor table
// and the message source of the world's names for the message compiler.

#include <cstdint>
#include <string>
#include <vector>

namespace worldbuild {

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
};

struct Clan {
  std::string name;
  int32_t lord = -1;         // officer index
  int32_t home_castle = -1;  // castle index
};

struct Castle {
  std::string name;
  int32_t clan = -1;         // owning clan (its main corps)
  int32_t district = -1;     // the district it stands in
  int32_t soldiers = 1000;
};

struct District {
  std::string name;
  int32_t old_province = -1;
  int32_t controlling_castle = -1;
  int32_t home_castle = -1;
};

struct OldProvince {
  std::string name;
  int32_t region = 0;
  // Adjacent old provinces with the link type (2: linked, not neighbours).
  std::vector<std::pair<int32_t, int32_t>> links;
};

struct World {
  int32_t year = 1560, month = 1, day = 1;
  int32_t scenario = 1;
  int32_t category = 0;
  int32_t listing_level = 200;
  std::vector<std::string> regions;
  std::vector<OldProvince> old_provinces;
  std::vector<Clan> clans;
  std::vector<Castle> castles;
  std::vector<District> districts;
  std::vector<Officer> officers;
};

// Reads a world description; false with a reason for bad JSON, an unknown
// key, or an index that names nothing.
bool ParseWorld(const std::string& json, World* out, std::string* error);
// A full-size world: 148 clans, every officer slot of its groups, 350
// castles, 1,883 districts, 72 old provinces in 12 regions; the same seed
// gives the same world.
World GenerateWorld(uint32_t seed);
// Fills the name ids the texts need (names 0-3331 in order of first use;
// downloadable and user-made officers take ids of their own ranges).
bool AssignNameIds(World* world, std::string* error);

// Starts what the game's stream code needs (engine system, arena, world
// database) once per process.
bool StartGameServices(std::string* error);
// Puts the world into the world database (reset first).
bool ApplyWorld(const World& world, std::string* error);
// Writes the four files below folder/SCENARIO from the world database.
bool WriteScenarioFiles(const World& world, const std::string& folder, std::string* error);
// The message compiler's source of the world's names (strdata).
std::string MessageSource(const World& world);

}  // namespace worldbuild
