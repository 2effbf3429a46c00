// Writes the seed corpus of each fuzz target into <folder>/<target>/.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <zlib.h>

#include "fuzz/fuzz_heap.h"
#include "game/base/buffer_compressor.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Write(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes) {
  std::filesystem::create_directories(folder);
  std::FILE* f = std::fopen((folder / name).c_str(), "wb");
  if (f == nullptr) std::exit(1);
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

Bytes Records(size_t n, uint32_t seed) {
  Bytes out;
  uint32_t x = seed;
  while (out.size() < n) {
    x = x * 1103515245u + 12345u;
    const uint32_t fields[] = {static_cast<uint32_t>(out.size() / 24), (x >> 16) % 100, (x >> 8) % 5};
    for (uint32_t f : fields) {
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(f >> (8 * i)));
    }
    const char* name = (x & 1) ? "Hanamura" : "Minase";
    out.insert(out.end(), name, name + std::strlen(name) + 1);
  }
  out.resize(n);
  return out;
}

Bytes Compressed(const Bytes& input) {
  void* block = nullptr;
  uint32_t size = 0;
  if (CompressBuffer(input.data(), static_cast<uint32_t>(input.size()), &block, &size, nullptr, 0, fuzz::Heap()) !=
      kCompressDone) {
    return {};
  }
  Bytes out(static_cast<uint8_t*>(block), static_cast<uint8_t*>(block) + size);
  fuzz::Heap()->Free(block);
  return out;
}

void PutLe32(Bytes* b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// One length-prefixed zlib chunk of the input.
void PutZlibChunk(Bytes* b, const Bytes& input) {
  uLongf n = compressBound(static_cast<uLong>(input.size()));
  Bytes z(n);
  if (compress2(z.data(), &n, input.data(), static_cast<uLong>(input.size()), 6) != Z_OK) std::exit(1);
  PutLe32(b, static_cast<uint32_t>(n));
  b->insert(b->end(), z.begin(), z.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_corpus <folder>\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];

  const Bytes small = Records(300, 1);
  const Bytes large = Records(40'000, 2);
  Bytes run(5000, 0x20);
  const auto decode = root / "compressor_decode_fuzz";
  Write(decode, "records_small", Compressed(small));
  Write(decode, "records_large", Compressed(large));
  Write(decode, "run", Compressed(run));
  const auto roundtrip = root / "compressor_roundtrip_fuzz";
  Write(roundtrip, "records_small", small);
  // The target takes at most 16 KiB (a window and a half of the encoder).
  Write(roundtrip, "records_16k", Records(16'384, 3));
  Write(roundtrip, "run", run);

  // Archive programs: version check, strings, a compressed body.
  const auto archive = root / "save_archive_read_fuzz";
  Bytes a = {6, 1, 2, 3, 2, 0, 6};
  PutLe32(&a, 0x3130'5A52);
  PutLe32(&a, 4);
  a.insert(a.end(), {'a', 'b', 'c', 0});
  PutLe32(&a, 3);
  a.insert(a.end(), {0x71, 0x67, 0xAC, 0x4E, 0, 0});
  PutLe32(&a, 0);
  a.insert(a.end(), {1, 2, 3, 4, 5, 6, 7, 8});
  Write(archive, "strings", a);
  Bytes b = {5, 6, 4, 5 | (20 << 3), 2, 6};
  PutLe32(&b, 239);
  const Bytes body = Compressed(Records(20'000, 3));
  b.insert(b.end(), body.begin(), body.end());
  Write(archive, "compressed", b);

  // Chunk streams: the first byte picks the destination size (2^n bytes).
  const auto chunks = root / "zlib_chunk_fuzz";
  Bytes c = {12};
  PutZlibChunk(&c, Records(3000, 4));
  PutLe32(&c, 0);  // an empty chunk
  PutZlibChunk(&c, run);
  Write(chunks, "three_chunks", c);
  Bytes d = {16};
  PutZlibChunk(&d, Records(40'000, 5));
  Write(chunks, "one_large", d);
  return 0;
}
