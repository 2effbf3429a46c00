// Feeds arbitrary bytes to the zlib chunk codec as a stream of
// length-prefixed chunks: every chunk is decoded in turn (into a
// destination and a scratch region of exactly their sizes, kept for the
// whole run), then the same bytes are skipped chunk by chunk.

#include <cstdint>
#include <cstdlib>

#include "engine/system/input_stream.h"
#include "fuzz/exact_block.h"

namespace {
// Inputs above 1 MiB are not taken.
constexpr size_t kMaxBytes = size_t{1} << 20;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > kMaxBytes) return 0;
  // The first byte chooses the destination's size, so that output that
  // does not fit is tried as well as output that does.
  const size_t capacity = size_t{1} << (data[0] % 17);
  engine::ZlibChunkCodec codec;
  static fuzz::ExactBlock inputBlock(kMaxBytes);
  static fuzz::ExactBlock destinationBlock(size_t{1} << 16);
  static fuzz::ExactBlock scratchBlock(codec.WorkAreaSize(kMaxBytes));
  const uint8_t* input = inputBlock.Place(nullptr, 0, data + 1, size - 1);
  const size_t inputSize = size - 1;

  engine::MemoryStream stream;
  if (!stream.Open(input, 0, inputSize)) return 0;
  const size_t scratchSize = codec.WorkAreaSize(inputSize);
  uint8_t* scratch = scratchBlock.Take(scratchSize);
  uint8_t* destination = destinationBlock.Take(capacity);
  if (scratch == nullptr || destination == nullptr) std::abort();
  for (int chunk = 0; chunk < 64; ++chunk) {
    uint64_t produced = capacity;
    uint64_t consumed = 0;
    const uint64_t before = stream.Position();
    const bool ok = codec.Decode(destination, &produced, &stream, &consumed, scratch, scratchSize);
    if (consumed != stream.Position() - before) std::abort();
    if (!ok) break;
    if (produced > capacity) std::abort();
  }

  engine::MemoryStream again;
  again.Open(input, 0, inputSize);
  uint64_t consumed = 0;
  const int64_t skipped = codec.SkipChunks(64, &again, &consumed);
  if (skipped > 64 || skipped < -63 || consumed != again.Position()) std::abort();
  return 0;
}
