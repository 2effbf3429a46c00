#include "game/data/files/face_edit_pack.h"

#include <cstring>
#include <vector>

#include "game/base/file.h"
#include "game/base/paths.h"
#include "game/data/database/world_links.h"

namespace {

int32_t ReadInt32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

int32_t ParseFaceEditPack(const uint8_t* bytes, uint64_t size, int32_t* values) {
  if (bytes == nullptr || values == nullptr || size < kFaceEditPackSize) return 0;
  if (std::memcmp(bytes, kFaceEditPackMagic, 16) != 0) return 0;
  // Every index is checked before the first value is handed out, so a
  // rejected pack leaves the caller's array as it was.
  const uint8_t* entries = bytes + 16;
  for (int32_t i = 0; i < kFaceEditPackEntries; ++i) {
    if (ReadInt32(entries + 8 * i) != i) return 0;
  }
  for (int32_t i = 0; i < kFaceEditPackEntries; ++i) values[i] = ReadInt32(entries + 8 * i + 4);
  return 1;
}

bool GetFaceEditPackPath(std::string& out) {
  std::string path;
  if (!WorldApp().UserDataFolder(path)) return false;
  AddTrailingSlash(path);
  if (!ToForwardSlashes(path)) return false;
  path += kFaceEditPackName;
  out = path;
  return true;
}

int32_t ImportFaceEditPack(int32_t* values) {
  if (values == nullptr) return 0;
  std::string path;
  if (!GetFaceEditPackPath(path)) return 0;
  File file;
  if (!file.Open(path.c_str(), 17)) return 0;
  // Only the bytes the entries take are read; a longer file is accepted.
  const uint32_t size = file.GetSize();
  int32_t result = 0;
  if (size >= kFaceEditPackSize) {
    std::vector<uint8_t> bytes(kFaceEditPackSize);
    if (file.Read(bytes.data(), kFaceEditPackSize) == kFaceEditPackSize) {
      result = ParseFaceEditPack(bytes.data(), bytes.size(), values);
    }
  }
  file.Close();
  return result;
}
