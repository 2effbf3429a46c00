// Feeds arbitrary bytes to the check of an edit face's texture block: as a
// whole block of any length, and as the header of a block of the right
// length for each of the five sizes.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/data/files/face_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int32_t kImages[kEditFaceSizeCount] = {
      GetEditFaceImageId(5000, EditFaceSize::kLL), GetEditFaceImageId(5123, EditFaceSize::kL),
      GetEditFaceImageId(5400, EditFaceSize::kM), GetEditFaceImageId(5999, EditFaceSize::kSS),
      GetEditFaceImageId(5600, EditFaceSize::kPT)};
  // A zero block of each size's own length, made once: each input is
  // copied over its start and the copied bytes are zeroed again after.
  static std::vector<std::vector<uint8_t>> blocks = [] {
    std::vector<std::vector<uint8_t>> made;
    for (int32_t image : kImages) {
      EditFaceBlock where;
      made.emplace_back(GetEditFaceBlock(image, &where) ? where.length : 0, 0);
    }
    return made;
  }();
  // A copy of exactly the input's size, so a read past it is caught.
  std::vector<uint8_t> exact(data, data + size);
  for (int32_t image : kImages) (void)CheckEditFaceBlock(exact.data(), exact.size(), image);
  for (int32_t i = 0; i < kEditFaceSizeCount; ++i) {
    std::vector<uint8_t>& block = blocks[i];
    if (block.empty()) continue;
    const size_t n = std::min(size, block.size());
    std::memcpy(block.data(), data, n);
    (void)CheckEditFaceBlock(block.data(), block.size(), kImages[i]);
    std::memset(block.data(), 0, n);
  }
  return 0;
}
