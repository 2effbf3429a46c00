// Feeds arbitrary bytes to the check of an edit face's texture block: as a
// whole block of any length, and as the header of a block of the right
// length for each of the five sizes.

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/data/files/face_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int32_t kImages[kEditFaceSizeCount] = {
      GetEditFaceImageId(5000, EditFaceSize::kLL), GetEditFaceImageId(5123, EditFaceSize::kL),
      GetEditFaceImageId(5400, EditFaceSize::kM), GetEditFaceImageId(5999, EditFaceSize::kSS),
      GetEditFaceImageId(5600, EditFaceSize::kPT)};
  // A copy of exactly the input's size, so a read past it is caught.
  std::vector<uint8_t> exact(data, data + size);
  for (int32_t image : kImages) (void)CheckEditFaceBlock(exact.data(), exact.size(), image);
  // The input as the start of a block of the size's own length; the larger
  // sizes only for short inputs, to keep each run quick.
  for (int32_t image : kImages) {
    EditFaceBlock where;
    if (!GetEditFaceBlock(image, &where) || where.length > (1u << 20)) continue;
    std::vector<uint8_t> block(where.length, 0);
    std::memcpy(block.data(), data, size < block.size() ? size : block.size());
    (void)CheckEditFaceBlock(block.data(), block.size(), image);
  }
  return 0;
}
