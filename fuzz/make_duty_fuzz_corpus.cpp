// Writes the seed corpus of duty_pool_fuzz: an empty pool and a pool with
// one duty of each kind (one of them queued for release), at version 239
// and at an older version, behind the fuzzer's version word.
//   make_duty_fuzz_corpus <seeds folder>

#include <cstdint>
#include <filesystem>

#include "fuzz/archive_seed.h"
#include "game/app/game_links.h"
#include "game/base/game_arena.h"
#include "game/base/save_archive.h"
#include "game/data/database/world_database.h"
#include "game/data/records/ninmu.h"

namespace {

void WriteSeed(const std::filesystem::path& folder, const char* name, int32_t version, ninmu_pool& pool) {
  fuzz::WriteArchiveSeed(folder, name, version, {fuzz::VersionLow(version), fuzz::VersionHigh(version)}, 1 << 18,
                         [&pool](SaveArchive& out) {
                           pool.NumberForSave(out);
                           pool.Serialize(out);
                         });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "duty_pool_fuzz";
  std::filesystem::create_directories(folder);
  InstallGameLinks();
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
