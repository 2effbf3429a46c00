// Writes the seed corpus of save_loader_fuzz: a whole save of a small world
// (form 0), and its body behind the fuzzer's valid header, compressed
// (form 2) and, its first part, stored plain (form 1).
//   make_save_fuzz_corpus <seeds folder>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/app/arena_save_memory.h"
#include "game/app/game_links.h"
#include "game/base/game_arena.h"
#include "game/base/save_archive.h"
#include "game/data/database/world_database.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/save/game_serialize.h"
#include "game/data/save/save_files.h"
#include "game/data/save/save_header.h"
#include "game/data/save/world_load.h"
#include "platform/store/remote_storage.h"

namespace {

constexpr size_t kPlainBodyBytes = 32u << 10;

void WriteSeed(const std::filesystem::path& folder, const char* name, uint8_t form, const std::vector<uint8_t>& rest) {
  std::vector<uint8_t> bytes(1, form);
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  if (FILE* f = std::fopen((folder / name).string().c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "save_loader_fuzz";
  std::filesystem::create_directories(folder);
  const std::string home = "/tmp/zora_save_corpus_" + std::to_string(::getpid());
  setenv("ZORA26_HOME", home.c_str(), 1);
  InstallGameLinks();
  InitArena();
  InstallArenaSaveMemory();
  CWorldDatabase::CreateInstance();
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return 1;
  world->play_data->current_date = GameDate(1560, 5, 1, 0);
  for (int32_t i = 0; i < 20; ++i) {
    world->province_table[i]->map_anchor = static_cast<int16_t>(i);
    world->province_table[i]->controlling_castle = world->castle_table[i % 7];
  }
  SaveGameJob* context = world->SaveGame(0, "seed.z26", nullptr, nullptr);
  if (context == nullptr || FinishSaveWrite(world, context) != 0) return 1;
  std::ifstream in(store::RemoteStorage::Folder() + "/seed.z26", std::ios::binary);
  const std::vector<uint8_t> save((std::istreambuf_iterator<char>(in)), {});
  WriteSeed(folder, "whole-save", 0, save);
  if (save.size() > kSaveHeaderBytes + 4) {
    WriteSeed(folder, "compressed-body", 2, std::vector<uint8_t>(save.begin() + 4 + kSaveHeaderBytes, save.end()));
  }
  std::vector<uint8_t> body(4 << 20);
  SaveArchive out(kSaveVersion);
  out.OpenMemory(body.data(), static_cast<uint32_t>(body.size()), kSaveArchiveWrite, false);
  SerializeWorld(nullptr, out);
  SerializeWorldTrailer(nullptr, out);
  // The plain body's first sections only: the whole of it (about 2 MB)
  // passes the target's cap, and the compressed seed holds all of it.
  body.resize(std::min<size_t>(out.GetSize(), kPlainBodyBytes));
  WriteSeed(folder, "plain-body-start", 1, body);
  std::filesystem::remove_all(home);
  return 0;
}
