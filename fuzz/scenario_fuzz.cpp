// Feeds arbitrary bytes to the scenario and fixed-data readers as files of
// a game folder. The first byte picks the reader: 0 the fixed data, 1 the
// scenario file (read as scenario 1), 2 the scenario list's header read,
// 3 the anchor table. Whatever the bytes, the readers answer a result
// code.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <unistd.h>

#include "fuzz/arena_target.h"
#include "engine/system/qvgl_system.h"
#include "game/app/arena_save_memory.h"
#include "game/app/game_links.h"
#include "game/base/game_arena.h"
#include "game/data/database/world_database.h"
#include "game/data/save/post_load_fixup.h"
#include "game/data/save/world_load.h"
#include "game/data/scenario/scenario_data.h"
#include "game/map/strategy_map_data.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    const std::string dir = "/tmp/zora_scenario_fuzz_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir + "/SCENARIO");
    setenv("ZORA26_HOME", dir.c_str(), 1);
    alignas(64) static unsigned char block[4u << 20];
    engine::QvglSystemParams params{engine::kGameFsConfig, nullptr};
    engine::QvglSystem::Create(block, sizeof block, &params);
    InstallGameLinks();
    InitArena();
    InstallArenaSaveMemory();
    CWorldDatabase::CreateInstance();
    testing_scenario::SetGameFolder(dir);
    return dir;
  }();
  return folder;
}

bool Write(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 22)) return 0;
  const std::string& folder = Folder();
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) std::abort();
  static const char* const kNames[] = {"fixdata.z26", "sceda01.z26", "sceda02.z26", "anchors.bin"};
  const uint8_t form = data[0] % 4;
  if (!Write(folder + "/SCENARIO/" + kNames[form], data + 1, size - 1)) return 0;
  world->ResetWorld(0);
  SaveGameJob context;
  int32_t result = 0;
  switch (form) {
    case 0:
      result = LoadFixedData(&context);
      break;
    case 1:
      result = ReadScenario(&context, 1);
      break;
    case 2: {
      ScenarioHeaderList list;
      list.Collect({0, 1, 2, 3, 4, 5}, 2, 3, 1);
      result = static_cast<int32_t>(list.Headers().size());
      break;
    }
    default:
      result = LoadProvinceAnchors(folder) ? 1 : 0;
      GetProvinceAnchors().clear();
      break;
  }
  if (result > 1) std::abort();
  return 0;
}
