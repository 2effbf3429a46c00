// Writes the seed corpus of scenario_fuzz: the files of a small world made
// by the world builder, each behind the byte that picks its reader; and of
// road_table_fuzz: that world's road file.
//   make_scenario_fuzz_corpus <seeds>  (writes <seeds>/scenario_fuzz/ and
//   <seeds>/road_table_fuzz/)

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/linkpack/package_writer.h"
#include "tools/worldbuild/world_builder.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string out = std::string(argv[1]) + "/scenario_fuzz";
  std::filesystem::create_directories(out);
  const std::string work = out + "/.world";
  const char* source = R"({"regions": ["R"], "old_provinces": [{"name": "K", "region": 0}],
    "clans": [{"name": "C", "lord": 0, "home_castle": 0}],
    "castles": [{"name": "S", "clan": 0, "district": 0}],
    "districts": [{"name": "D", "old_province": 0, "controlling_castle": 0, "position": [500, 500]},
                  {"name": "E", "old_province": 0, "controlling_castle": 0, "position": [900, 700]}],
    "roads": [{"from": 0, "to": 1, "points": [[500, 500], [700, 550], [900, 700]]}],
    "officers": [{"index": 0, "family": "F", "given": "G", "clan": 0}]})";
  worldbuild::World world;
  std::string error;
  if (!worldbuild::ParseWorld(source, &world, &error) || !worldbuild::StartGameServices(&error) ||
      !worldbuild::ApplyWorld(world, &error) || !worldbuild::WriteScenarioFiles(world, work, &error)) {
    std::fprintf(stderr, "make_scenario_fuzz_corpus: %s\n", error.c_str());
    return 1;
  }
  const char* const kNames[] = {"fixdata.z26", "sceda01.z26", "sceda01.z26", "anchors.bin"};
  for (int form = 0; form < 4; ++form) {
    linkpack::Bytes bytes;
    if (!linkpack::ReadFileBytes(work + "/SCENARIO/" + kNames[form], &bytes, &error)) return 1;
    bytes.insert(bytes.begin(), static_cast<uint8_t>(form));
    if (!linkpack::WriteFileBytes(out + "/seed" + std::to_string(form), bytes, &error)) return 1;
  }
  const std::string roads = std::string(argv[1]) + "/road_table_fuzz";
  std::filesystem::create_directories(roads);
  linkpack::Bytes bytes;
  if (!linkpack::ReadFileBytes(work + "/SCENARIO/roads.bin", &bytes, &error) ||
      !linkpack::WriteFileBytes(roads + "/seed0", bytes, &error)) {
    return 1;
  }
  std::filesystem::remove_all(work);
  return 0;
}
