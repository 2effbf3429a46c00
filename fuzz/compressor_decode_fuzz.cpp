// Feeds arbitrary bytes to both decompress calls as a compressed block.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_heap.h"
#include "game/base/buffer_compressor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > UINT32_MAX) return 0;
  // A copy of exactly the input's size, so a read past it is caught.
  std::vector<uint8_t> block(data, data + size);
  const auto n = static_cast<uint32_t>(size);

  void* out = nullptr;
  uint32_t outSize = 0;
  const int32_t r = DecompressBuffer(block.data(), n, &out, &outSize, 0, 0, fuzz::Exact());
  if (r == kCompressDone) {
    uint32_t stated;
    std::memcpy(&stated, block.data() + 4, 4);
    if (outSize != stated) std::abort();
    fuzz::Exact()->Free(out);
  } else if (out != nullptr) {
    std::abort();
  }

  // One block of its own for the whole run: clearing 64 KiB per input
  // took a fifth of the time, and the decoder writes before it reads.
  static std::vector<uint8_t> dest(64 * 1024);
  const int32_t r2 = DecompressInto(block.data(), n, &out, &outSize, dest.data(), static_cast<uint32_t>(dest.size()));
  if (r2 == kCompressDone && r != kCompressDone) std::abort();
  if (fuzz::Exact()->UsedBlockCount() != 0) std::abort();
  return 0;
}
