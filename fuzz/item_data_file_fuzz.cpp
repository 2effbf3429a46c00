// Feeds arbitrary bytes to the loaders of the downloadable treasure, tactic
// and trait data files. The first byte picks the kind; the rest is the
// file's plain content (magic, version flag, record), read from memory by
// the loaders' own reading steps. When bit 2 of the first byte is set, a
// well-formed message table of the record is present in the downloadable
// folder, so that the text copy runs after the record. Whatever the bytes,
// the loaders answer and the record is either filled and valid or as before.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "fuzz/arena_target.h"
#include "engine/system/qvgl_system.h"
#include "game/app/arena_save_memory.h"
#include "game/app/game_links.h"
#include "game/base/game_arena.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/files/data_files.h"
#include "game/data/files/dlc_scan.h"
#include "game/data/files/item_data_files.h"
#include "game/system/message_tables.h"
#include "tools/linkpack/package_writer.h"
#include "tools/xltable/table_writer.h"

namespace {

CWorldDatabase* World() {
  static CWorldDatabase* world = [] {
    const std::string dir = "/tmp/zora_item_fuzz_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir + "/DLC/Common");
    setenv("ZORA26_HOME", dir.c_str(), 1);
    alignas(64) static unsigned char block[4u << 20];
    engine::QvglSystemParams params{engine::kGameFsConfig, nullptr};
    engine::QvglSystem::Create(block, sizeof block, &params);
    GameArena::GetInstance().Carve(kArenaStartupBlockBytes);
    InstallGameLinks();
    InitArena();
    InstallArenaSaveMemory();
    CWorldDatabase::CreateInstance();
    DlcRegistry::Create();
    GetDlcRegistry()->SetFolderPath(dir + "/DLC");
    InitDataMsgTables();
    return GetWorldDatabase();
  }();
  return world;
}

// The data file of the kind and number, with the bytes scrambled by its key.
bool WriteDataFile(int32_t kind, int32_t n, const uint8_t* data, size_t size) {
  DataFilePath path;
  if (!BuildDataFilePath(path, kind, n)) return false;
  std::vector<uint8_t> bytes(data, data + size);
  ScrambleState state;
  state.Set(static_cast<uint32_t>(path.key));
  state.Apply(bytes.data(), static_cast<uint32_t>(bytes.size()));
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path.path).parent_path(), ignored);
  std::FILE* f = std::fopen(path.path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// The message tables of records 183 (files 3), written once: their rows are
// longer than every text slot. Records 184 have none.
void WriteTexts() {
  const std::u16string row(100, u'x');
  xltable::Bytes table;
  std::string error;
  if (!xltable::BuildTextTable({row, row, row, row, row}, &table, &error)) std::abort();
  const std::vector<uint8_t> file = linkpack::MakeLz4Envelope(table.data(), table.size(), true);
  for (int32_t kind : {15, 17, 19}) {
    if (!WriteDataFile(kind, 3, file.data(), file.size())) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 16)) return 0;
  static CWorldDatabase* world = (World(), WriteTexts(), GetWorldDatabase());
  if (world == nullptr) std::abort();
  const uint8_t form = data[0];
  ++data;
  --size;
  // Bit 2: the record has a message table (record 183, else 184).
  const int32_t number = (form & 4) != 0 ? 3 : 4;
  const uint32_t bytes = static_cast<uint32_t>(size);
  switch (form % 3) {
    case 0: {
      kahou* r = world->GetKind10(180 + number);
      LoadKahouData(r, data, bytes);
      world->kahouList.remove(r);
      r->Reset();
      break;
    }
    case 1: {
      senpou* r = world->GetKind14(190 + number);
      LoadSenpouData(r, data, bytes);
      if (r->IsValid() && (r->GetId() < 190 || r->GetId() > 239)) std::abort();
      r->Reset();
      break;
    }
    default: {
      tokusei* r = world->GetTokusei(180 + number);
      LoadTokuseiData(r, data, bytes);
      if (r->IsValid() && (r->id < 180 || r->id > 254)) std::abort();
      r->Reset();
      break;
    }
  }
  return 0;
}
