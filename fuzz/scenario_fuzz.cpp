// Feeds arbitrary bytes to the scenario and fixed-data readers as files of
// a game folder, held in memory. The first byte picks the reader: 0 the
// fixed data, 1 the scenario file (read as scenario 1), 2 the scenario
// list's header read (as scenario 2), 3 the anchor table. Whatever the
// bytes, the readers answer a result code. The world lives between inputs;
// only the records an input changed are reset after it.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "fuzz/arena_target.h"
#include "fuzz/exact_block.h"
#include "fuzz/world_reset.h"
#include "engine/system/qvgl_system.h"
#include "game/app/arena_save_memory.h"
#include "game/app/game_links.h"
#include "game/base/game_arena.h"
#include "game/data/database/world_database.h"
#include "game/data/records/province.h"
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
    // The strategy map's anchor table, as the map gives it: with it the
    // fixed data go on past the map's data (which they would otherwise
    // look for in the empty folder, input after input) to the rest.
    GetProvinceAnchors().assign(province::kCapacity, ProvinceAnchor{});
    return dir;
  }();
  return folder;
}

// Inputs above 4 MiB are not taken.
constexpr size_t kMaxBytes = size_t{1} << 22;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > kMaxBytes) return 0;
  Folder();
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) std::abort();
  static fuzz::WorldReset reset(world);
  // A copy of exactly the file's size, so that a read past it is seen.
  static fuzz::ExactBlock copy(kMaxBytes);
  const uint8_t* file = copy.Place(nullptr, 0, data + 1, size - 1);
  if (file == nullptr) return 0;
  const uint32_t bytes = static_cast<uint32_t>(size - 1);
  SaveGameJob context;
  int32_t result = 0;
  switch (data[0] % 4) {
    case 0:
      result = LoadFixedDataFromMemory(&context, file, bytes);
      reset.Changed();
      break;
    case 1:
      result = ReadScenarioFromMemory(&context, 1, file, bytes);
      reset.Changed();
      break;
    case 2: {
      ScenarioHeaderList list;
      list.CollectFromBytes({0, 1, 2, 3, 4, 5}, 2, file, bytes, 1);
      result = static_cast<int32_t>(list.Headers().size());
      break;
    }
    default:
      static const std::vector<ProvinceAnchor> kept = GetProvinceAnchors();
      result = LoadProvinceAnchorsFromMemory(file, bytes) ? 1 : 0;
      GetProvinceAnchors() = kept;
      break;
  }
  if (result > 1) std::abort();
  return 0;
}
