// Writes the seed corpora of face_file_fuzz (a block header of each of the
// five sizes), grid_override_fuzz (overrides of valid and invalid
// districts, with counts short and long) and item_data_file_fuzz (a
// treasure, a tactic and a trait data file of the world's own records,
// with and without their texts) and face_edit_pack_fuzz (a pack's
// entries).
//   make_file_fuzz_corpus <seeds folder>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/archive_seed.h"
#include "game/app/game_links.h"
#include "game/base/game_arena.h"
#include "game/base/save_archive.h"
#include "game/base/save_versions.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/files/face_edit_pack.h"
#include "game/data/files/face_files.h"
#include "game/data/files/item_data_files.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put32(Bytes* b, size_t at, uint32_t v) {
  if (b->size() < at + 4) b->resize(at + 4);
  for (int i = 0; i < 4; ++i) (*b)[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void Write(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes) {
  std::filesystem::create_directories(folder);
  if (FILE* f = std::fopen((folder / name).string().c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

// The 40-byte texture header the face tool writes for an image id.
Bytes FaceHeader(int32_t imageId) {
  EditFaceBlock where;
  EditFaceSizeRecord size;
  if (!GetEditFaceBlock(imageId, &where)) return {};
  GetEditFaceImageSize(imageId, &size, 1);
  Bytes b(40, 0);
  std::memcpy(b.data(), "YT1Y", 4);
  std::memcpy(b.data() + 4, "3600", 4);
  Put32(&b, 8, where.length);
  Put32(&b, 12, 28);
  Put32(&b, 16, 1);
  Put32(&b, 28, 4);
  int lw = 0;
  int lh = 0;
  while ((1 << lw) < size.width) ++lw;
  while ((1 << lh) < size.height) ++lh;
  const uint8_t format[8] = {0x10, 0x01, static_cast<uint8_t>(lh << 4 | lw), 0x01, 0x11, 0x11, 0x21, 0x00};
  std::memcpy(b.data() + 32, format, 8);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  const std::filesystem::path seeds(argv[1]);

  const std::filesystem::path faces = seeds / "face_file_fuzz";
  const int32_t images[kEditFaceSizeCount] = {
      GetEditFaceImageId(5000, EditFaceSize::kLL), GetEditFaceImageId(5123, EditFaceSize::kL),
      GetEditFaceImageId(5400, EditFaceSize::kM), GetEditFaceImageId(5999, EditFaceSize::kSS),
      GetEditFaceImageId(5600, EditFaceSize::kPT)};
  for (int32_t i = 0; i < kEditFaceSizeCount; ++i) {
    const Bytes header = FaceHeader(images[i]);
    if (header.empty()) return 1;
    Write(faces, "header-" + std::to_string(i), header);
  }

  // A count, then records of 20 bytes: district, three unused words, the
  // two grid cells.
  const std::filesystem::path grid = seeds / "grid_override_fuzz";
  Bytes overrides;
  const int32_t districts[] = {0, 5, 15, 16, 1882, 1883, -1};
  Put32(&overrides, 0, sizeof districts / sizeof districts[0]);
  for (int32_t d : districts) {
    const size_t at = overrides.size();
    Put32(&overrides, at, static_cast<uint32_t>(d));
    Put32(&overrides, at + 12, 40 + static_cast<uint32_t>(d));
    Put32(&overrides, at + 16, 70 + static_cast<uint32_t>(d));
  }
  Write(grid, "districts", overrides);
  Bytes longCount = overrides;
  Put32(&longCount, 0, 1000);
  longCount.resize(longCount.size() - 7);  // the last record cut short
  Write(grid, "count-past-the-records", longCount);

  // The face-edit pack's entries (officer i, a face) without the magic,
  // which the target puts in front of its input.
  Bytes pack(kFaceEditPackSize - 16);
  for (int32_t i = 0; i < kFaceEditPackEntries; ++i) {
    Put32(&pack, 8 * static_cast<size_t>(i), static_cast<uint32_t>(i));
    Put32(&pack, 8 * static_cast<size_t>(i) + 4, static_cast<uint32_t>(i % 7 == 0 ? -1 : 4000 + i % 900));
  }
  Write(seeds / "face_edit_pack_fuzz", "entries", pack);

  InstallGameLinks();
  InitArena();
  CWorldDatabase::CreateInstance();
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return 1;
  const std::filesystem::path items = seeds / "item_data_file_fuzz";
  std::filesystem::create_directories(items);
  // The form byte (kind, bit 2: with texts), the magic, the version flag
  // (1: the current version), then the record.
  auto header = [](uint8_t form, const char* magic) {
    Bytes h(1, form);
    h.insert(h.end(), magic, magic + kMagicBytes);
    for (uint8_t b : {1, 0, 0, 0}) h.push_back(b);
    return h;
  };
  // The target takes the kind from the form byte modulo 3 and the texts
  // from its bit 2.
  struct Form {
    uint8_t plain;
    uint8_t texts;
  };
  const Form treasure{0, 12};
  const Form tactic{1, 4};
  const Form trait{2, 5};
  for (bool texts : {false, true}) {
    const std::string suffix = texts ? "-texts" : "";
    auto seed = [&](const char* name, Form form, const char* magic, auto write) {
      const Bytes h = header(texts ? form.texts : form.plain, magic);
      fuzz::WriteArchiveSeed(items, (name + suffix).c_str(), kSaveVersion, {}, 1 << 16, [&](SaveArchive& out) {
        out.WriteBytes(h.data(), static_cast<uint32_t>(h.size()));
        write(out);
      });
    };
    seed("treasure", treasure, kKahouFileMagic, [&](SaveArchive& out) { world->GetKind10(183)->Serialize(out); });
    seed("tactic", tactic, kSenpouFileMagic,
         [&](SaveArchive& out) { world->GetKind14(193)->SerializeFixedData(out); });
    seed("trait", trait, kTokuseiFileMagic, [&](SaveArchive& out) { world->GetTokusei(183)->SerializeFixedData(out); });
  }
  return 0;
}
