#pragma once
// What the data-file and scenario tests share: a temporary home (documents
// folder and log), the engine system with its file system, the world
// database with the arena and the save archive's memory. Made once.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/system/qvgl_system.h"
#include "game/app/arena_save_memory.h"
#include "world_fixture.h"

namespace data_test {

inline const std::string& Home() {
  static const std::string home = [] {
    char pattern[] = "/tmp/zora_data_XXXXXX";
    const char* made = mkdtemp(pattern);
    std::string dir = made != nullptr ? made : "/tmp";
    setenv("ZORA26_HOME", dir.c_str(), 1);
    std::filesystem::create_directories(dir + "/Quorvane/ZORA26");
    alignas(64) static unsigned char block[4u << 20];
    engine::QvglSystemParams params{engine::kGameFsConfig, nullptr};
    engine::QvglSystem::Create(block, sizeof block, &params);
    TestWorld();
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

}  // namespace data_test
