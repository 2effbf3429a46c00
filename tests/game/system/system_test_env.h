#pragma once
// What the system-service tests share: one temporary home for the whole
// test program (documents, registry, remote storage and game folder), the
// engine system with its file system, the arena and the save archive's
// memory. Made once and kept to the end.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/system/qvgl_system.h"
#include "game/app/arena_save_memory.h"
#include "game/base/game_arena.h"
#include "lib/qwinsys/qd3dapp.h"
#include "platform/win/registry.h"

namespace system_test {

inline const std::string& Home() {
  static const std::string home = [] {
    char pattern[] = "/tmp/zora_system_XXXXXX";
    const char* made = mkdtemp(pattern);
    std::string dir = made != nullptr ? made : "/tmp";
    setenv("ZORA26_HOME", dir.c_str(), 1);
    std::filesystem::create_directories(dir + "/Quorvane/ZORA26");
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

// Japanese (bit 0), traditional Chinese (1), simplified Chinese (2),
// English (3).
inline void SetLanguage(int language) {
  Home();
  qd3dapp::SetLanguageFlags(1u << language);
}

inline bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// Little-endian appenders for hand-made files.
inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU64(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutZeros(std::vector<uint8_t>& out, size_t n) { out.insert(out.end(), n, 0); }

}  // namespace system_test
