// Writes the seed corpus of duty_pool_fuzz: an empty pool and a pool with
// one duty of each kind (one of them queued for release), at version 239
// and at an older version, behind the fuzzer's version word.
//   make_duty_fuzz_corpus <seeds folder>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/app/game_arena.h"
#include "game/data/ninmu.h"
#include "game/data/world_database.h"
#include "game/platform/save_archive.h"

namespace {

void WriteSeed(const std::filesystem::path& folder, const char* name, int32_t version, ninmu_pool& pool) {
  std::vector<uint8_t> buffer(1 << 18);
  buffer[0] = static_cast<uint8_t>(version);
  buffer[1] = static_cast<uint8_t>(version >> 8);
  SaveArchive out(version);
  out.OpenMemory(buffer.data() + 2, static_cast<uint32_t>(buffer.size() - 2), kSaveArchiveWrite, false);
  pool.NumberForSave(out);
  pool.Serialize(out);
  buffer.resize(2 + out.GetSize());
  const std::filesystem::path file = folder / (std::string(name) + "-" + std::to_string(version));
  if (FILE* f = std::fopen(file.string().c_str(), "wb")) {
    std::fwrite(buffer.data(), 1, buffer.size(), f);
    std::fclose(f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "duty_pool_fuzz";
  std::filesystem::create_directories(folder);
  InitArena();
  CWorldDatabase::CreateInstance();
  CWorldDatabase* w = GetWorldDatabase();
  if (w == nullptr || w->duty_pool == nullptr) return 1;
  ninmu_pool& pool = *w->duty_pool;
  for (int32_t version : {239, 170}) {
    w->ResetWorld(0);
    WriteSeed(folder, "empty", version, pool);
    pool.Allocate(0, 4);
    pool.Allocate(1, 5);
    pool.Allocate(2, 6)->Finish();
    WriteSeed(folder, "three", version, pool);
  }
  return 0;
}
