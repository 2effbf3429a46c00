// Feeds arbitrary bytes to the save loader as a save held in memory. The
// first byte picks the form: 0 takes the rest as the whole file; 1 and 2
// put a valid version word and header in front of the rest, which is then
// the body (2 with the compressed flag set, so the body goes through the
// decompressor first). Whatever the bytes, the load answers a result code;
// a load that succeeds runs the fix-ups a real load runs after it.
//
// The world and the save heap are made once and live between inputs; the
// world is reset only after an input whose header was taken, as only then
// can its body have changed any record, and then only the records it
// changed (all after a load that succeeded).

#include <cstdint>
#include <cstdlib>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "fuzz/arena_target.h"
#include "fuzz/exact_block.h"
#include "fuzz/world_reset.h"
#include "game/app/arena_save_memory.h"
#include "game/app/game_links.h"
#include "game/base/game_arena.h"
#include "game/base/save_archive.h"
#include "game/data/database/world_database.h"
#include "game/data/save/save_files.h"
#include "game/data/save/save_header.h"
#include "game/data/save/world_load.h"

namespace {

CWorldDatabase* World() {
  static CWorldDatabase* world = [] {
    const std::string home = "/tmp/zora_save_fuzz_" + std::to_string(::getpid());
    setenv("ZORA26_HOME", home.c_str(), 1);
    InstallGameLinks();
    InitArena();
    InstallArenaSaveMemory();
    CWorldDatabase::CreateInstance();
    // Archives over memory never destroy the save heap: it is made once.
    if (GetSaveArchiveMemory()->GetSaveHeap(kSaveHeapBytes) == nullptr) std::abort();
    return GetWorldDatabase();
  }();
  return world;
}

std::vector<uint8_t> HeaderFront(bool compressed) {
  std::vector<uint8_t> front(8192);
  SaveArchive out(kSaveVersion);
  out.OpenMemory(front.data(), static_cast<uint32_t>(front.size()), kSaveArchiveWrite, false);
  int32_t word = kSaveVersion;
  out.Serialize(&word, 4);
  SaveHeader header;
  std::copy(kSaveMagic, kSaveMagic + 16, header.magic);
  header.compressed = compressed ? 1 : 0;
  header.Serialize(out);
  front.resize(out.GetSize());
  return front;
}

// Inputs above 1 MiB are not taken: each would take the loader long enough
// to slow the run, and the seeds stay below.
constexpr size_t kMaxBytes = size_t{1} << 20;

// What the last input may have left in the world.
enum class Left { kNothing, kRecords, kLoadedWorld };
Left g_left = Left::kNothing;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > kMaxBytes) return 0;
  CWorldDatabase* world = World();
  if (world == nullptr) std::abort();
  // A copy of exactly the file's size, so that a read past it is seen.
  static const std::vector<uint8_t> plain = HeaderFront(false);
  static const std::vector<uint8_t> packed = HeaderFront(true);
  const std::vector<uint8_t>* front = data[0] == 1 ? &plain : data[0] == 2 ? &packed : nullptr;
  static fuzz::ExactBlock file(kMaxBytes + 8192);
  uint8_t* bytes = file.Place(front != nullptr ? front->data() : nullptr, front != nullptr ? front->size() : 0,
                              data + 1, size - 1);
  if (bytes == nullptr || file.Size() == 0) return 0;
  static fuzz::WorldReset reset(world);
  // A body read in part changed some records; a load that succeeded ran
  // the fix-ups over the whole world, which is then reset whole.
  if (g_left == Left::kRecords) reset.Changed();
  if (g_left == Left::kLoadedWorld) reset.All();
  g_left = Left::kNothing;
  SaveGameJob context;
  context.archive = new SaveArchive(kSaveVersion);
  context.archive->OpenMemory(bytes, static_cast<uint32_t>(file.Size()), kSaveArchiveRead, false);
  const int32_t result = ReadSaveFromArchive(&context);
  if (result > 0) std::abort();
  // The body is read only behind a header that was taken.
  if (context.header_bytes != 0) g_left = Left::kRecords;
  if (result == 0) {
    world->RunLoadFixUps(context.version);
    g_left = Left::kLoadedWorld;
  }
  return 0;
}
