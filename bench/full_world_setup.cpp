#include "bench/full_world_setup.h"

#include <filesystem>
#include <stdlib.h>
#include <string>
#include <unistd.h>

#include "engine/system/qvgl_system.h"
#include "game/app/arena_save_memory.h"
#include "game/app/game_links.h"
#include "game/base/game_arena.h"
#include "game/data/database/world_database.h"
#include "game/data/scenario/scenario_data.h"

CWorldDatabase* OpenFullWorld(const char* homePrefix) {
  const std::string home =
      std::filesystem::temp_directory_path().string() + "/" + homePrefix + std::to_string(::getpid());
  std::filesystem::create_directories(home + "/Quorvane/ZORA26");
  setenv("ZORA26_HOME", home.c_str(), 1);
  alignas(64) static unsigned char block[4u << 20];
  engine::QvglSystemParams params{engine::kGameFsConfig, nullptr};
  engine::QvglSystem::Create(block, sizeof block, &params);
  InstallGameLinks();
  InitArena();
  InstallArenaSaveMemory();
  CWorldDatabase::CreateInstance();
  testing_scenario::SetGameFolder(ZORA26_FULL_WORLD_FOLDER);
  CWorldDatabase* world = GetWorldDatabase();
  world->battlefieldData.Release(1);
  world->battlefieldData.LoadFile(ZORA26_FULL_WORLD_FOLDER "/SCENARIO/btlfld.bin");
  return world;
}
