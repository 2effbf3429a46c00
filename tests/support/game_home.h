#pragma once
// The home of a game test program: one temporary home for the whole program
// (documents folder, log folder, registry, remote storage), the engine
// system with its file system, the arena with its start-up block, and the
// save archive's memory, made once as the game's start-up makes them and
// kept to the end. And the plain file helpers the tests share.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/system/qvgl_system.h"
#include "game/app/arena_save_memory.h"
#include "game/base/game_arena.h"
#include "platform/win/registry.h"
#include "tests/support/temp_home.h"

namespace test_support {

inline const std::string& GameHome() {
  static const std::string home = [] {
    // Kept to the end of the program: the folder stays for its files, and
    // goes when the program exits. Each test runs as a process of its own,
    // so a folder left behind would pile up one per test and per run.
    static TempFolder* folder = new TempFolder("zora_game");
    if (!folder->path().empty()) std::atexit([] { delete folder; });
    const std::string dir = folder->path().empty() ? std::string("/tmp") : folder->path();
    UseHome(dir);
    std::filesystem::create_directories(GameFolderOf(dir));
    win::testing_registry::UseFile(dir + "/registry.txt");
    alignas(64) static unsigned char block[4u << 20];
    engine::QvglSystemParams params{engine::kGameFsConfig, nullptr};
    engine::QvglSystem::Create(block, sizeof block, &params);
    GameArena::GetInstance().Carve(kArenaStartupBlockBytes);
    InitArena();
    InstallArenaSaveMemory();
    return dir;
  }();
  return home;
}

inline bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
  }
  return bytes;
}

}  // namespace test_support
