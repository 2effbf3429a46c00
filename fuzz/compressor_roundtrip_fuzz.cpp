// Compresses arbitrary bytes and checks that they expand back unchanged.

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_heap.h"
#include "game/base/buffer_compressor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > (16u << 10)) return 0;
  void* block = nullptr;
  uint32_t blockSize = 0;
  const int32_t r = CompressBuffer(data, static_cast<uint32_t>(size), &block, &blockSize, nullptr, 0, fuzz::Exact());
  if (r == kCompressNotSmaller) return 0;
  if (r != kCompressDone || blockSize >= size + kCompressHeaderBytes) std::abort();
  void* out = nullptr;
  uint32_t outSize = 0;
  if (DecompressBuffer(block, blockSize, &out, &outSize, 0, 0, fuzz::Exact()) != kCompressDone) std::abort();
  if (outSize != size || std::memcmp(out, data, size) != 0) std::abort();
  fuzz::Exact()->Free(out);
  fuzz::Exact()->Free(block);
  return 0;
}
