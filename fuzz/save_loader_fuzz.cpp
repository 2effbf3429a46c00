// Feeds arbitrary bytes to the save loader through remote storage. The
// first byte picks the form: 0 stores the rest as the whole file; 1 and 2
// put a valid version word and header in front of the rest, which is then
// the body (2 with the compressed flag set, so the body goes through the
// decompressor first). Whatever the bytes, the load answers a result code.

#include <cstdint>
#include <cstdlib>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/app/arena_save_memory.h"
#include "game/app/game_links.h"
#include "game/base/game_arena.h"
#include "game/base/save_archive.h"
#include "game/data/database/world_database.h"
#include "game/data/save/save_files.h"
#include "game/data/save/save_header.h"
#include "game/data/save/world_load.h"
#include "platform/store/remote_storage.h"

namespace {

CWorldDatabase* World() {
  static CWorldDatabase* world = [] {
    const std::string home = "/tmp/zora_save_fuzz_" + std::to_string(::getpid());
    setenv("ZORA26_HOME", home.c_str(), 1);
    InstallGameLinks();
    InitArena();
    InstallArenaSaveMemory();
    CWorldDatabase::CreateInstance();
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 22)) return 0;
  CWorldDatabase* world = World();
  if (world == nullptr) std::abort();
  std::vector<uint8_t> file;
  if (data[0] == 1 || data[0] == 2) {
    static const std::vector<uint8_t> plain = HeaderFront(false);
    static const std::vector<uint8_t> packed = HeaderFront(true);
    file = data[0] == 1 ? plain : packed;
  }
  file.insert(file.end(), data + 1, data + size);
  if (file.empty()) return 0;
  if (!store::RemoteStorage::FileWrite("fuzz.z26", file.data(), static_cast<int32_t>(file.size()))) std::abort();
  world->ResetWorld(0);
  LoadContext context;
  const int32_t result = ReadSave(&context, 0, "fuzz.z26");
  if (result > 0) std::abort();
  return 0;
}
