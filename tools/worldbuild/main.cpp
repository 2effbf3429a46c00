// worldbuild: writes a game folder's scenario files from a world.
//
//   worldbuild SOURCE.json GAME_FOLDER [MESSAGES.json]
//   worldbuild --generate SEED GAME_FOLDER [MESSAGES.json]
//
// The first form reads a readable world description, the second generates
// a full-size world from a seed. Both write SCENARIO/fixdata.z26,
// SCENARIO/sceda01.z26, SCENARIO/btlfld.bin and SCENARIO/anchors.bin below
// GAME_FOLDER (and SCENARIO/roads.bin), and with MESSAGES.json the message
// compiler's source of the world's names.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/linkpack/package_writer.h"
#include "tools/worldbuild/world_builder.h"

int main(int argc, char** argv) {
  worldbuild::World world;
  std::string error;
  int at = 1;
  if (argc >= 4 && std::strcmp(argv[1], "--generate") == 0) {
    world = worldbuild::GenerateWorld(static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)), &error);
    if (world.clans.empty()) {
      std::fprintf(stderr, "worldbuild: the generated world does not hold together: %s\n", error.c_str());
      return 1;
    }
    at = 3;
  } else if (argc >= 3) {
    linkpack::Bytes source;
    if (!linkpack::ReadFileBytes(argv[1], &source, &error) ||
        !worldbuild::ParseWorld(std::string(source.begin(), source.end()), &world, &error)) {
      std::fprintf(stderr, "worldbuild: %s: %s\n", argv[1], error.c_str());
      return 1;
    }
    at = 2;
  } else {
    std::fprintf(stderr,
                 "usage: worldbuild SOURCE.json GAME_FOLDER [MESSAGES.json]\n"
                 "       worldbuild --generate SEED GAME_FOLDER [MESSAGES.json]\n");
    return 2;
  }
  const std::string folder = argv[at];
  if (!worldbuild::StartGameServices(&error) || !worldbuild::ApplyWorld(world, &error) ||
      !worldbuild::WriteScenarioFiles(world, folder, &error)) {
    std::fprintf(stderr, "worldbuild: %s\n", error.c_str());
    return 1;
  }
  if (at + 1 < argc) {
    const std::string text = worldbuild::MessageSource(world);
    if (!linkpack::WriteFileBytes(argv[at + 1], linkpack::Bytes(text.begin(), text.end()), &error)) {
      std::fprintf(stderr, "worldbuild: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
