// The save compressor beside zlib (levels 1 and 6) and LZ4 on the same
// save-like buffer: about 4 MiB of world records with repeated structure,
// small integers, references that are mostly "none", sparse tables and
// UTF-16 names. Each benchmark reports its throughput over the
// uncompressed bytes and its ratio (compressed / uncompressed bytes). Times
// are wall-clock times: the save compressor shares a large input among
// threads of its own, which the calling thread's CPU time would not show.

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <lz4.h>
#include <vector>
#include <zlib.h>

#include "engine/system/engine_heap.h"
#include "game/base/buffer_compressor.h"

namespace {

using Bytes = std::vector<uint8_t>;

class Writer {
 public:
  explicit Writer(Bytes* out) : out_(out) {}
  void U8(uint32_t v) { out_->push_back(static_cast<uint8_t>(v)); }
  void U16(uint32_t v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(uint32_t v) {
    U16(v);
    U16(v >> 16);
  }

 private:
  Bytes* out_;
};

// Records shaped like the world's tables: officers, castles and districts.
const Bytes& SaveLikeBuffer() {
  static const Bytes buffer = [] {
    static const char16_t* kSyllables[] = {u"\u4e0a", u"\u6749", u"\u65b0", u"\u7530", u"\u91ce", u"\u5ddd",
                                           u"\u5c71", u"\u672c", u"\u677e", u"\u5e73", u"\u6728", u"\u4e95"};
    Bytes out;
    Writer w(&out);
    uint32_t x = 20240611;
    auto next = [&x] {
      x = x * 1664525u + 1013904223u;
      return x >> 8;
    };
    w.U32(0x5A4F5232);
    w.U32(239);
    for (uint32_t officer = 0; officer < 6133; ++officer) {  // ~450 bytes each
      w.U32(officer);
      for (int i = 0; i < 3; ++i) w.U16(*kSyllables[next() % 12]);
      w.U16(0);
      for (int stat = 0; stat < 12; ++stat) w.U8(20 + next() % 80);
      w.U32(next() % 4 == 0 ? next() % 350 : 0xFFFFFFFFu);  // castle
      w.U32(next() % 148);                                    // clan
      w.U16(1500 + next() % 80);                              // birth year
      for (int rel = 0; rel < 48; ++rel) w.U16(next() % 9 == 0 ? next() % 100 : 0);
      for (int ref = 0; ref < 16; ++ref) w.U32(next() % 7 == 0 ? next() % 6133 : 0xFFFFFFFFu);
      for (int flag = 0; flag < 200; ++flag) w.U8(next() % 13 == 0 ? 1 : 0);
      w.U32(0);
      w.U32(0);
    }
    for (uint32_t castle = 0; castle < 350; ++castle) {  // ~600 bytes each
      w.U32(castle);
      w.U32(next() % 148);
      for (int i = 0; i < 40; ++i) w.U32(next() % 5000);
      for (int i = 0; i < 100; ++i) w.U32(i < 6 ? next() % 1883 : 0xFFFFFFFFu);
      for (int i = 0; i < 40; ++i) w.U8(0);
    }
    for (uint32_t district = 0; district < 1883; ++district) {  // ~120 bytes each
      w.U32(district);
      w.U32(district / 6);
      for (int i = 0; i < 20; ++i) w.U16(next() % 50000);
      for (int i = 0; i < 16; ++i) w.U32(next() % 3 == 0 ? next() % 1883 : 0xFFFFFFFFu);
      for (int i = 0; i < 8; ++i) w.U8(next() % 4);
    }
    // Log and history entries: small records, one date each.
    for (uint32_t entry = 0; entry < 60'000; ++entry) {
      w.U16(1560 + entry / 5000);
      w.U8(1 + entry / 400 % 12);
      w.U8(1 + entry / 13 % 30);
      w.U16(next() % 140);
      w.U16(next() % 6133);
      w.U32(next() % 8 == 0 ? next() % 350 : 0xFFFFFFFFu);
    }
    return out;
  }();
  return buffer;
}

engine::EngineHeapPool& BenchHeap() {
  static engine::EngineHeapPool* pool = [] {
    constexpr uint64_t kBytes = 64u << 20;
    auto* p = new engine::EngineHeapPool;
    p->Init(std::malloc(kBytes), kBytes, 4, 4, 16);
    return p;
  }();
  return *pool;
}

void Report(benchmark::State& state, size_t compressed) {
  const size_t n = SaveLikeBuffer().size();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * n));
  state.counters["ratio"] = static_cast<double>(compressed) / static_cast<double>(n);
  state.counters["MiB"] = static_cast<double>(n) / (1 << 20);
}

// ---- the game's compressor ----

Bytes CompressSave() {
  const Bytes& in = SaveLikeBuffer();
  void* block = nullptr;
  uint32_t size = 0;
  if (CompressBuffer(in.data(), static_cast<uint32_t>(in.size()), &block, &size, nullptr, 0, &BenchHeap()) !=
      kCompressDone) {
    std::abort();
  }
  Bytes out(static_cast<uint8_t*>(block), static_cast<uint8_t*>(block) + size);
  BenchHeap().Free(block);
  return out;
}

void BM_SaveCompressor_Compress(benchmark::State& state) {
  const Bytes& in = SaveLikeBuffer();
  uint32_t size = 0;
  for (auto _ : state) {
    void* block = nullptr;
    CompressBuffer(in.data(), static_cast<uint32_t>(in.size()), &block, &size, nullptr, 0, &BenchHeap());
    benchmark::DoNotOptimize(block);
    BenchHeap().Free(block);
  }
  Report(state, size);
}

void BM_SaveCompressor_Decompress(benchmark::State& state) {
  const Bytes block = CompressSave();
  Bytes out(SaveLikeBuffer().size());
  for (auto _ : state) {
    void* data = nullptr;
    uint32_t size = 0;
    if (DecompressInto(block.data(), static_cast<uint32_t>(block.size()), &data, &size, out.data(),
                       static_cast<uint32_t>(out.size())) != kCompressDone) {
      std::abort();
    }
    benchmark::DoNotOptimize(data);
  }
  if (out != SaveLikeBuffer()) std::abort();
  Report(state, block.size());
}

// ---- zlib ----

void BM_Zlib_Compress(benchmark::State& state) {
  const Bytes& in = SaveLikeBuffer();
  Bytes out(compressBound(static_cast<uLong>(in.size())));
  uLongf size = 0;
  for (auto _ : state) {
    size = out.size();
    compress2(out.data(), &size, in.data(), static_cast<uLong>(in.size()), static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(out.data());
  }
  Report(state, size);
}

void BM_Zlib_Decompress(benchmark::State& state) {
  const Bytes& in = SaveLikeBuffer();
  Bytes packed(compressBound(static_cast<uLong>(in.size())));
  uLongf packedSize = packed.size();
  compress2(packed.data(), &packedSize, in.data(), static_cast<uLong>(in.size()), static_cast<int>(state.range(0)));
  Bytes out(in.size());
  for (auto _ : state) {
    uLongf size = out.size();
    if (uncompress(out.data(), &size, packed.data(), packedSize) != Z_OK) std::abort();
    benchmark::DoNotOptimize(out.data());
  }
  Report(state, packedSize);
}

// ---- LZ4 ----

void BM_Lz4_Compress(benchmark::State& state) {
  const Bytes& in = SaveLikeBuffer();
  std::vector<char> out(static_cast<size_t>(LZ4_compressBound(static_cast<int>(in.size()))));
  int size = 0;
  for (auto _ : state) {
    size = LZ4_compress_default(reinterpret_cast<const char*>(in.data()), out.data(), static_cast<int>(in.size()),
                                static_cast<int>(out.size()));
    benchmark::DoNotOptimize(out.data());
  }
  Report(state, static_cast<size_t>(size));
}

void BM_Lz4_Decompress(benchmark::State& state) {
  const Bytes& in = SaveLikeBuffer();
  std::vector<char> packed(static_cast<size_t>(LZ4_compressBound(static_cast<int>(in.size()))));
  const int packedSize = LZ4_compress_default(reinterpret_cast<const char*>(in.data()), packed.data(),
                                              static_cast<int>(in.size()), static_cast<int>(packed.size()));
  std::vector<char> out(in.size());
  for (auto _ : state) {
    if (LZ4_decompress_safe(packed.data(), out.data(), packedSize, static_cast<int>(out.size())) !=
        static_cast<int>(in.size())) {
      std::abort();
    }
    benchmark::DoNotOptimize(out.data());
  }
  Report(state, static_cast<size_t>(packedSize));
}

}  // namespace

BENCHMARK(BM_SaveCompressor_Compress)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveCompressor_Decompress)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Zlib_Compress)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Zlib_Decompress)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Lz4_Compress)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Lz4_Decompress)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
