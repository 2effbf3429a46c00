// Reads arbitrary bytes as the duty pool's block of a save: the first two
// bytes are the archive version, the rest the block. A load that succeeds
// is written back out and stepped; every input ends with the pool emptied
// again (the rest of the world is not touched by a pool load).

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/arena_target.h"
#include "game/app/game_links.h"
#include "game/base/game_arena.h"
#include "game/base/save_archive.h"
#include "game/data/database/world_database.h"
#include "game/data/records/ninmu.h"

namespace {

CWorldDatabase* World() {
  static CWorldDatabase* world = [] {
    InstallGameLinks();
    InitArena();
    CWorldDatabase::CreateInstance();
    return GetWorldDatabase();
  }();
  return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > (1u << 18)) return 0;
  CWorldDatabase* w = World();
  if (w == nullptr || w->duty_pool == nullptr) std::abort();
  const int32_t version = data[0] | (data[1] << 8);
  std::vector<uint8_t> in(data + 2, data + size);
  ninmu_pool& pool = *w->duty_pool;
  SaveArchive reader(version);
  reader.OpenMemory(in.data(), static_cast<uint32_t>(in.size()), kSaveArchiveRead, false);
  pool.NumberForSave(reader);
  const int32_t loaded = pool.Serialize(reader);
  if (reader.GetSize() > in.size()) std::abort();
  if (loaded == 1) {
    static std::vector<uint8_t> out(1 << 22);
    SaveArchive writer(version);
    writer.OpenMemory(out.data(), static_cast<uint32_t>(out.size()), kSaveArchiveWrite, false);
    pool.NumberForSave(writer);
    pool.Serialize(writer);
    pool.Step(0);
  }
  pool.ReleaseAll();
  return 0;
}
