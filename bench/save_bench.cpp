// Save and load of a full-size world: every table at its capacity (6,133
// officers, 148 clans, 350 corps, 350 castles, 700 units, 1,883 districts
// and the rest), the ordered lists full, the message log at its caps, and
// field values drawn from a fixed seed so that the body does not compress
// away.
//
// "SaveFullWorld": build the header and the body, compress, write the slot
// file to remote storage. "LoadFullWorld": reset the world, read the file,
// decompress, read the body, run the post-load fix-up. Both report the
// file's size ("file_bytes") and the body's uncompressed size
// ("body_bytes").

#include <benchmark/benchmark.h>
#include <cstdint>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/app/arena_save_memory.h"
#include "game/app/game_links.h"
#include "game/base/game_arena.h"
#include "game/base/save_archive.h"
#include "game/base/save_versions.h"
#include "game/data/database/world_database.h"
#include "game/data/save/game_serialize.h"
#include "game/data/save/save_files.h"
#include "game/data/save/world_load.h"
#include "platform/store/remote_storage.h"
#include "tests/support/full_world.h"

namespace {

constexpr const char* kFile = "svd01.z26";

CWorldDatabase& World() {
  static CWorldDatabase* world = [] {
    const std::string home = std::filesystem::temp_directory_path().string() + "/zora_save_bench_" +
                             std::to_string(::getpid());
    setenv("ZORA26_HOME", home.c_str(), 1);
    InstallGameLinks();
    InitArena();
    InstallArenaSaveMemory();
    CWorldDatabase::CreateInstance();
    return GetWorldDatabase();
  }();
  return *world;
}

uint64_t FileBytes() { return static_cast<uint64_t>(store::RemoteStorage::GetFileSize(kFile)); }

uint64_t BodyBytes() {
  std::vector<uint8_t> buffer(16 << 20);
  SaveArchive out(kSaveVersion);
  out.OpenMemory(buffer.data(), static_cast<uint32_t>(buffer.size()), kSaveArchiveWrite, false);
  SerializeWorld(nullptr, out);
  SerializeWorldTrailer(nullptr, out);
  return out.GetSize();
}

void SaveFullWorld(benchmark::State& state) {
  CWorldDatabase& w = World();
  FillFullWorld();
  for (auto _ : state) {
    SaveGameJob* context = w.SaveGame(0, kFile, nullptr, nullptr);
    if (context == nullptr || FinishSaveWrite(&w, context) != 0) state.SkipWithError("save failed");
  }
  state.counters["file_bytes"] = static_cast<double>(FileBytes());
  state.counters["body_bytes"] = static_cast<double>(BodyBytes());
}
BENCHMARK(SaveFullWorld)->Unit(benchmark::kMillisecond);

void LoadFullWorld(benchmark::State& state) {
  CWorldDatabase& w = World();
  FillFullWorld();
  SaveGameJob* context = w.SaveGame(0, kFile, nullptr, nullptr);
  if (context == nullptr || FinishSaveWrite(&w, context) != 0) {
    state.SkipWithError("save failed");
    return;
  }
  const double body = static_cast<double>(BodyBytes());
  for (auto _ : state) {
    w.ResetWorld(0);
    SaveGameJob load;
    if (ReadSave(&load, 0, kFile) != 0) state.SkipWithError("load failed");
    w.FixUpAfterLoad();
  }
  state.counters["file_bytes"] = static_cast<double>(FileBytes());
  state.counters["body_bytes"] = body;
}
BENCHMARK(LoadFullWorld)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
