// Feeds arbitrary bytes to the zlib chunk codec as a stream of
// length-prefixed chunks: every chunk is decoded in turn (into a
// destination and a scratch region of exactly their sizes), then the same
// bytes are skipped chunk by chunk.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/system/input_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte chooses the destination's size, so that output that
  // does not fit is tried as well as output that does.
  const size_t capacity = size_t{1} << (data[0] % 17);
  const std::vector<uint8_t> input(data + 1, data + size);
  engine::ZlibChunkCodec codec;

  engine::MemoryStream stream;
  if (!stream.Open(input.data(), 0, input.size())) return 0;
  std::vector<uint8_t> scratch(codec.WorkAreaSize(input.size()));
  for (int chunk = 0; chunk < 64; ++chunk) {
    std::vector<uint8_t> destination(capacity);
    uint64_t produced = destination.size();
    uint64_t consumed = 0;
    const uint64_t before = stream.Position();
    const bool ok = codec.Decode(destination.data(), &produced, &stream, &consumed, scratch.data(), scratch.size());
    if (consumed != stream.Position() - before) std::abort();
    if (!ok) break;
    if (produced > destination.size()) std::abort();
  }

  engine::MemoryStream again;
  again.Open(input.data(), 0, input.size());
  uint64_t consumed = 0;
  const int64_t skipped = codec.SkipChunks(64, &again, &consumed);
  if (skipped > 64 || skipped < -63 || consumed != again.Position()) std::abort();
  return 0;
}
