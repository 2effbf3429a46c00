// Feeds arbitrary bytes to the check of a face-edit pack: as a whole pack,
// and after the right magic so that the entry checks are reached.

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/data/files/face_edit_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int32_t values[kFaceEditPackEntries + 3];
  // A copy of exactly the input's size, so a read past it is caught.
  std::vector<uint8_t> exact(data, data + size);
  (void)ParseFaceEditPack(exact.data(), exact.size(), values);
  std::vector<uint8_t> pack(kFaceEditPackMagic, kFaceEditPackMagic + 16);
  pack.insert(pack.end(), data, data + size);
  (void)ParseFaceEditPack(pack.data(), pack.size(), values);
  return 0;
}
