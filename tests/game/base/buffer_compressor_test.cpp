#include "game/base/buffer_compressor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/game/base/reference_compressor.h"
#include "tests/game/base/test_heap.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Bits [offset, offset + count) of a most-significant-bit-first stream as
// a string of '0' and '1'.
std::string BitsAt(const uint8_t* stream, uint64_t offset, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    const uint64_t bit = offset + static_cast<uint64_t>(i);
    s += ((stream[bit / 8] >> (7 - bit % 8)) & 1) ? '1' : '0';
  }
  return s;
}

// Turns a string of '0' and '1' into bytes, zero-padded.
Bytes PackBits(const std::string& bits) {
  Bytes out((bits.size() + 7) / 8, 0);
  for (size_t i = 0; i < bits.size(); ++i) {
    if (bits[i] == '1') out[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
  }
  return out;
}

void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// A block with an identity symbol table around the given stream bits.
Bytes MakeBlock(uint32_t size, const std::string& bits) {
  const Bytes stream = PackBits(bits);
  Bytes block(kCompressHeaderBytes + stream.size());
  PutLe32(block.data(), kCompressMagic);
  PutLe32(block.data() + 4, size);
  PutLe32(block.data() + 8, static_cast<uint32_t>(stream.size()));
  for (int i = 0; i < 256; ++i) block[12 + i] = static_cast<uint8_t>(i);
  if (!stream.empty()) std::memcpy(block.data() + kCompressHeaderBytes, stream.data(), stream.size());
  return block;
}

// One token of a block's stream, read independently of the decoder.
struct Token {
  bool match;
  uint32_t value;  // literal rank, or distance
  uint32_t length;
};

uint64_t ReadCode(const uint8_t* s, uint64_t* bit) {
  int order = 1;
  while ((s[*bit / 8] >> (7 - *bit % 8)) & 1) {
    ++order;
    ++*bit;
  }
  ++*bit;
  uint64_t rest = 0;
  for (int i = 0; i < order; ++i, ++*bit) rest = rest << 1 | ((s[*bit / 8] >> (7 - *bit % 8)) & 1);
  return ((uint64_t{1} << order) - 2) + rest;
}

std::vector<Token> Tokens(const uint8_t* block) {
  uint32_t size;
  std::memcpy(&size, block + 4, 4);
  const uint8_t* s = block + kCompressHeaderBytes;
  std::vector<Token> tokens;
  uint64_t bit = 0;
  uint64_t produced = 0;
  while (produced < size) {
    const uint64_t v = ReadCode(s, &bit);
    if (v < 256) {
      tokens.push_back({false, static_cast<uint32_t>(v), 1});
      ++produced;
    } else {
      const uint64_t len = ReadCode(s, &bit) + 3;
      tokens.push_back({true, static_cast<uint32_t>(v - 256), static_cast<uint32_t>(len)});
      produced += len;
    }
  }
  return tokens;
}

// Records of a small save: repeated structure, small integers, names.
Bytes SaveLikeData(size_t bytes, uint32_t seed) {
  std::minstd_rand rng(seed);
  static const char* kNames[] = {"Asagiri", "Hanamura", "Kurosawa", "Minase", "Tsukishiro", "Yamabuki"};
  Bytes out;
  uint32_t id = 0;
  while (out.size() < bytes) {
    const uint32_t fields[] = {id++, static_cast<uint32_t>(rng() % 100), static_cast<uint32_t>(rng() % 16),
                               static_cast<uint32_t>(1000 + rng() % 50), 0, 0xFFFFFFFFu};
    for (uint32_t f : fields) {
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(f >> (8 * i)));
    }
    const char* name = kNames[rng() % 6];
    out.insert(out.end(), name, name + std::strlen(name) + 1);
  }
  out.resize(bytes);
  return out;
}

// Pieces copied from up to 9,000 bytes back, of up to 700 bytes, between
// short random stretches: matches at the window's edges of distance and
// length.
Bytes EchoData(size_t bytes, uint32_t seed) {
  std::minstd_rand rng(seed);
  Bytes out;
  while (out.size() < bytes) {
    for (uint32_t i = rng() % 20; i > 0; --i) out.push_back(static_cast<uint8_t>(rng() % 4));
    const size_t distance = 1 + rng() % 9000;
    const size_t length = 1 + rng() % 700;
    if (distance > out.size()) continue;
    for (size_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
  }
  out.resize(bytes);
  return out;
}

Bytes RandomBytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  Bytes out(n);
  for (auto& b : out) b = static_cast<uint8_t>(rng());
  return out;
}

class CompressorTest : public ::testing::Test {
 protected:
  // Compresses and, when it was done, expands again and compares.
  int32_t RoundTrip(const Bytes& input) {
    void* block = nullptr;
    uint32_t blockSize = 0;
    const int32_t r = CompressBuffer(input.empty() ? nullptr : input.data(), static_cast<uint32_t>(input.size()),
                                     &block, &blockSize, nullptr, 0, heap_.pool());
    if (r != kCompressDone) return r;
    EXPECT_LT(blockSize, input.size() + kCompressHeaderBytes);
    void* data = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(DecompressBuffer(block, blockSize, &data, &size, 0, 0, heap_.pool()), kCompressDone);
    EXPECT_EQ(size, input.size());
    EXPECT_TRUE(data != nullptr && std::memcmp(data, input.data(), input.size()) == 0);
    heap_.pool()->Free(data);
    heap_.pool()->Free(block);
    return r;
  }

  Bytes Compress(const Bytes& input) {
    void* block = nullptr;
    uint32_t blockSize = 0;
    EXPECT_EQ(CompressBuffer(input.data(), static_cast<uint32_t>(input.size()), &block, &blockSize, nullptr, 0,
                             heap_.pool()),
              kCompressDone);
    if (block == nullptr) return {};
    Bytes out(static_cast<uint8_t*>(block), static_cast<uint8_t*>(block) + blockSize);
    heap_.pool()->Free(block);
    return out;
  }

  testing_heap::TestHeap heap_{64u << 20};
};

TEST_F(CompressorTest, DecoderReadsTheNumberCodes) {
  // N(0) N(2) N(6) N(255) as literals of an identity symbol table.
  const Bytes block = MakeBlock(4, "00" "1000" "110000" "1111111000000001");
  uint8_t out[4] = {};
  void* data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(DecompressInto(block.data(), static_cast<uint32_t>(block.size()), &data, &size, out, 4), kCompressDone);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(data, out);
  EXPECT_EQ(Bytes(out, out + 4), (Bytes{0, 2, 6, 255}));
}

TEST_F(CompressorTest, EncoderWritesTheNumberCodes) {
  // Bytes 0..255 once each, then a long run of 0: ranks equal the byte
  // values, so the stream begins with the literals N(0), N(1), ... N(255).
  Bytes input(256);
  for (int i = 0; i < 256; ++i) input[i] = static_cast<uint8_t>(i);
  input.insert(input.end(), 4000, 0);
  const Bytes block = Compress(input);
  ASSERT_FALSE(block.empty());
  for (int i = 0; i < 256; ++i) EXPECT_EQ(block[12 + i], i);
  const uint8_t* s = block.data() + kCompressHeaderBytes;
  EXPECT_EQ(BitsAt(s, 0, 2), "00");                  // N(0)
  EXPECT_EQ(BitsAt(s, 2, 2), "01");                  // N(1)
  EXPECT_EQ(BitsAt(s, 4, 4), "1000");                // N(2)
  EXPECT_EQ(BitsAt(s, 16, 4), "1011");               // N(5)
  EXPECT_EQ(BitsAt(s, 20, 6), "110000");             // N(6)
  EXPECT_EQ(BitsAt(s, 3092, 16), "1111111000000001");  // N(255), after 3,092 bits of N(0..254)
}

TEST_F(CompressorTest, RunOfZerosIsOneLiteralThenDistanceOneMatchesOfAtMost512) {
  const Bytes input(10000, 0);
  const Bytes block = Compress(input);
  ASSERT_GE(block.size(), kCompressHeaderBytes + 4);
  EXPECT_EQ(block[12], 0);
  // Literal N(0), then the match N(1 + 256), N(512 - 3).
  EXPECT_EQ(BitsAt(block.data() + kCompressHeaderBytes, 0, 34), "00" "1111111000000011" "1111111011111111");
  const std::vector<Token> tokens = Tokens(block.data());
  ASSERT_GE(tokens.size(), 3u);
  EXPECT_FALSE(tokens[0].match);
  uint64_t total = 1;
  for (size_t i = 1; i < tokens.size(); ++i) {
    EXPECT_TRUE(tokens[i].match);
    EXPECT_EQ(tokens[i].value, 1u);
    EXPECT_LE(tokens[i].length, 512u);
    total += tokens[i].length;
  }
  EXPECT_EQ(total, 10000u);
  EXPECT_EQ(tokens[1].length, 512u);
  EXPECT_EQ(tokens[2].length, 512u);  // the run goes on in the next token
}

TEST_F(CompressorTest, SymbolTableFollowsTheExchangeOrder) {
  // Counts 'c' 4, 'a' 3, 'b' 3. The exchanges put 'b' before 'a' (a stable
  // sort would not), and the bytes they moved out of the front land where
  // 'a', 'b' and 'c' were.
  Bytes input;
  for (int i = 0; i < 40; ++i) {
    const char* s = "cabcabcabc";
    input.insert(input.end(), s, s + 10);
  }
  const Bytes block = Compress(input);
  ASSERT_FALSE(block.empty());
  EXPECT_EQ(block[12], 'c');
  EXPECT_EQ(block[13], 'b');
  EXPECT_EQ(block[14], 'a');
  EXPECT_EQ(block[15], 3);
  EXPECT_EQ(block[12 + 'a'], 0);
  EXPECT_EQ(block[12 + 'b'], 1);
  EXPECT_EQ(block[12 + 'c'], 2);
  EXPECT_EQ(block[12 + 'd'], 'd');
}

TEST_F(CompressorTest, RoundTripTable) {
  Bytes distinct(256);
  for (int i = 0; i < 256; ++i) distinct[i] = static_cast<uint8_t>(i);
  Bytes runs;
  for (int i = 0; i < 200; ++i) runs.insert(runs.end(), 37 + (i * 131) % 900, static_cast<uint8_t>(i % 7));
  Bytes mixed = SaveLikeData(300'000, 3);
  const Bytes noise = RandomBytes(20'000, 4);
  mixed.insert(mixed.begin() + 100'000, noise.begin(), noise.end());

  struct Case {
    const char* name;
    Bytes input;
    int32_t expected;
  };
  const Case cases[] = {
      {"empty", {}, kCompressBadArgument},
      {"one byte", {0x41}, kCompressNotSmaller},
      {"256 distinct bytes", distinct, kCompressNotSmaller},
      {"random", RandomBytes(70'000, 1), kCompressNotSmaller},
      {"three equal bytes", {7, 7, 7}, kCompressDone},  // three 2-bit literals
      {"long run", Bytes(100'000, 0xAB), kCompressDone},
      {"runs of varying length", runs, kCompressDone},
      {"records, several windows", SaveLikeData(2'000'000, 2), kCompressDone},
      {"records with noise inside", mixed, kCompressDone},
      {"window edge", SaveLikeData(16'384 + 7, 5), kCompressDone},
      {"echoes at every distance", EchoData(600'000, 13), kCompressDone},
      {"echoes of a small alphabet", EchoData(100'000, 14), kCompressDone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RoundTrip(c.input), c.expected);
  }
}

TEST_F(CompressorTest, SameInputGivesTheSameBlock) {
  // Large enough to be shared among threads: whichever thread finds which
  // part, the block stays the same.
  const Bytes input = EchoData(900'000, 9);
  const Bytes first = Compress(input);
  for (int round = 0; round < 3; ++round) EXPECT_EQ(Compress(input), first);
}

TEST_F(CompressorTest, BadArgumentsAndShortDestination) {
  const Bytes input = SaveLikeData(5'000, 1);
  const Bytes block = Compress(input);
  ASSERT_FALSE(block.empty());
  const auto n = static_cast<uint32_t>(block.size());
  void* out = nullptr;
  uint32_t size = 0;
  uint32_t blockSize = 0;
  EXPECT_EQ(CompressBuffer(input.data(), 100, nullptr, &blockSize, nullptr, 0, heap_.pool()), kCompressBadArgument);
  EXPECT_EQ(CompressBuffer(input.data(), 100, &out, &blockSize, nullptr, 0, nullptr), kCompressBadArgument);
  EXPECT_EQ(DecompressBuffer(nullptr, n, &out, &size, 0, 0, heap_.pool()), kCompressBadArgument);
  EXPECT_EQ(DecompressBuffer(block.data(), 0, &out, &size, 0, 0, heap_.pool()), kCompressBadArgument);
  EXPECT_EQ(DecompressBuffer(block.data(), n - 1, &out, &size, 0, 0, heap_.pool()), kCompressBadArgument);
  EXPECT_EQ(DecompressBuffer(block.data(), n + 1, &out, &size, 0, 0, heap_.pool()), kCompressBadArgument);
  Bytes dest(input.size());
  EXPECT_EQ(DecompressInto(block.data(), n, &out, &size, dest.data(), static_cast<uint32_t>(dest.size() - 1)),
            kCompressNoMemory);
  EXPECT_EQ(DecompressInto(block.data(), n, &out, &size, dest.data(), static_cast<uint32_t>(dest.size())),
            kCompressDone);
  EXPECT_EQ(dest, input);
}

TEST_F(CompressorTest, AllocationFailuresReturnNoMemoryAndGiveEverythingBack) {
  const Bytes input = SaveLikeData(200'000, 6);
  // The work memory, the stream buffer, the block: let each one fail (and
  // every allocation after it, so that no smaller work memory helps either).
  testing_heap::FailingAllocator counting(heap_.pool(), 1000);
  void* done = nullptr;
  uint32_t doneSize = 0;
  ASSERT_EQ(CompressBuffer(input.data(), static_cast<uint32_t>(input.size()), &done, &doneSize, nullptr, 0, &counting),
            kCompressDone);
  heap_.pool()->Free(done);
  ASSERT_EQ(counting.calls(), 3);
  for (int failAt = 1; failAt <= counting.calls(); ++failAt) {
    SCOPED_TRACE(failAt);
    testing_heap::FailingAllocator failing(heap_.pool(), failAt);
    void* block = nullptr;
    uint32_t blockSize = 0;
    EXPECT_EQ(CompressBuffer(input.data(), static_cast<uint32_t>(input.size()), &block, &blockSize, nullptr, 0,
                             &failing),
              kCompressNoMemory);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(heap_.pool()->UsedBlockCount(), 0u);
  }
  const Bytes block = Compress(input);
  testing_heap::FailingAllocator failing(heap_.pool(), 1);
  void* data = nullptr;
  uint32_t size = 0;
  EXPECT_EQ(DecompressBuffer(block.data(), static_cast<uint32_t>(block.size()), &data, &size, 0, 0, &failing),
            kCompressNoMemory);
  EXPECT_EQ(heap_.pool()->UsedBlockCount(), 0u);
}

TEST_F(CompressorTest, CorruptBlocksGiveAnErrorNeverACrash) {
  Bytes wrongMagic = MakeBlock(1, "00");
  wrongMagic[3] = 0x1B;
  Bytes headerCut = MakeBlock(1, "00");
  headerCut.resize(100);
  struct Case {
    const char* name;
    Bytes block;
    int32_t expected;
  };
  const Case cases[] = {
      {"wrong magic", wrongMagic, kCompressBadMagic},
      {"shorter than a magic", {0x4C, 0x57}, kCompressBadMagic},
      {"header cut", headerCut, kCompressBadArgument},
      {"uncompressed size 0", MakeBlock(0, "00"), kCompressCorrupt},
      {"prefix of ones without end", MakeBlock(10, std::string(400, '1')), kCompressCorrupt},
      {"prefix longer than any size", MakeBlock(10, std::string(40, '1') + "0" + std::string(41, '0')),
       kCompressCorrupt},
      {"match before the output start", MakeBlock(10, "00" "1111111000000100" "00"), kCompressCorrupt},
      {"match of distance 0", MakeBlock(10, "00" "1111111000000010" "00"), kCompressCorrupt},
      {"match past the output size", MakeBlock(4, "00" "1111111000000011" "1000"), kCompressCorrupt},
      {"stream ends early", MakeBlock(5, "00" "00" "00"), kCompressCorrupt},
      {"stream ends inside a code", MakeBlock(2, "00" "111"), kCompressCorrupt},
      {"empty stream", MakeBlock(1, ""), kCompressCorrupt},
  };
  testing_heap::TestHeap heap(1u << 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    void* data = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(DecompressBuffer(c.block.data(), static_cast<uint32_t>(c.block.size()), &data, &size, 0, 0,
                               heap.pool()),
              c.expected);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(heap.pool()->UsedBlockCount(), 0u);
    Bytes dest(64);
    EXPECT_EQ(DecompressInto(c.block.data(), static_cast<uint32_t>(c.block.size()), &data, &size, dest.data(), 64),
              c.expected);
  }
  // A valid match of distance 1 and length 3 after one literal, for contrast.
  const Bytes good = MakeBlock(4, "00" "1111111000000011" "00");
  void* data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(DecompressBuffer(good.data(), static_cast<uint32_t>(good.size()), &data, &size, 0, 0, heap.pool()),
            kCompressDone);
  EXPECT_EQ(Bytes(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + 4), (Bytes{0, 0, 0, 0}));
  heap.pool()->Free(data);
}

TEST_F(CompressorTest, DamagedValidBlocksNeverReadOrWriteOutsideTheirBuffers) {
  const Bytes input = SaveLikeData(20'000, 8);
  const Bytes block = Compress(input);
  ASSERT_FALSE(block.empty());
  std::mt19937 rng(11);
  Bytes dest(input.size());
  for (int i = 0; i < 400; ++i) {
    Bytes damaged = block;
    const int flips = 1 + static_cast<int>(rng() % 4);
    for (int f = 0; f < flips; ++f) {
      const size_t at = kCompressHeaderBytes + rng() % (damaged.size() - kCompressHeaderBytes);
      damaged[at] ^= static_cast<uint8_t>(1u << (rng() % 8));
    }
    void* data = nullptr;
    uint32_t size = 0;
    const int32_t r = DecompressInto(damaged.data(), static_cast<uint32_t>(damaged.size()), &data, &size,
                                     dest.data(), static_cast<uint32_t>(dest.size()));
    EXPECT_TRUE(r == kCompressDone || r == kCompressCorrupt) << r;
    if (r == kCompressDone) {
      EXPECT_EQ(size, input.size());
    }
  }
}

TEST_F(CompressorTest, TwoThreadsCompressAndExpandAtOnce) {
  const Bytes a = SaveLikeData(400'000, 21);
  const Bytes b = SaveLikeData(400'000, 22);
  Bytes blockA;
  Bytes blockB;
  auto work = [](const Bytes& input, Bytes* blockOut) {
    testing_heap::TestHeap heap(16u << 20);
    for (int round = 0; round < 2; ++round) {
      void* block = nullptr;
      uint32_t blockSize = 0;
      ASSERT_EQ(CompressBuffer(input.data(), static_cast<uint32_t>(input.size()), &block, &blockSize, nullptr, 0,
                               heap.pool()),
                kCompressDone);
      void* data = nullptr;
      uint32_t size = 0;
      ASSERT_EQ(DecompressBuffer(block, blockSize, &data, &size, 0, 0, heap.pool()), kCompressDone);
      EXPECT_EQ(0, std::memcmp(data, input.data(), input.size()));
      *blockOut = Bytes(static_cast<uint8_t*>(block), static_cast<uint8_t*>(block) + blockSize);
      heap.pool()->Free(data);
      heap.pool()->Free(block);
    }
  };
  std::thread ta(work, std::cref(a), &blockA);
  std::thread tb(work, std::cref(b), &blockB);
  ta.join();
  tb.join();
  // The same blocks as when each runs alone.
  EXPECT_EQ(blockA, Compress(a));
  EXPECT_EQ(blockB, Compress(b));
}

class ProgressCounter : public CompressProgressTarget {
 public:
  void SendProgress(uint32_t message, uint64_t wparam, int64_t lparam) override {
    EXPECT_EQ(message, 0x8123u);
    EXPECT_EQ(wparam, 0u);
    EXPECT_EQ(lparam, 0);
    ++count;
  }
  int count = 0;
};

// Inputs of every kind and of the lengths where the window slides and where
// the work is cut among threads, compressed by the encoder in use and by
// the first encoder, which searched every match on one thread with nothing
// cut: the blocks are the same byte for byte, as are the results and the
// progress reports.
TEST_F(CompressorTest, SameBlocksAsTheFirstEncoder) {
  // Stretches of matches found apart start at 130,560 + 131,072 k bytes.
  constexpr size_t kCut = 130'560;
  constexpr size_t kStretch = 131'072;
  Bytes runsAcrossCuts;
  for (int i = 0; runsAcrossCuts.size() < 3 * kStretch; ++i) {
    runsAcrossCuts.insert(runsAcrossCuts.end(), 1 + (i * 977) % 3000, static_cast<uint8_t>(i % 3));
  }
  Bytes recordsWithRuns = SaveLikeData(600'000, 31);
  for (size_t at = kCut - 700; at < recordsWithRuns.size(); at += kStretch) {
    std::fill(recordsWithRuns.begin() + at, recordsWithRuns.begin() + at + 1400, 0);
  }
  Bytes noiseThenRuns = RandomBytes(150'000, 32);
  noiseThenRuns.insert(noiseThenRuns.end(), 200'000, 0x5A);

  struct Case {
    const char* name;
    Bytes input;
  };
  std::vector<Case> cases = {
      {"one byte", {0x41}},
      {"three equal bytes", {7, 7, 7}},
      {"long run", Bytes(600'000, 0xAB)},
      {"runs across the cuts", runsAcrossCuts},
      {"records with runs across the cuts", recordsWithRuns},
      {"noise then a run", noiseThenRuns},
      {"random", RandomBytes(300'000, 33)},
      {"records, several stretches", SaveLikeData(1'000'000, 34)},
      {"echoes at every distance", EchoData(800'000, 35)},
  };
  // Lengths at the first slides, at the cuts and one window before them,
  // and where the last bytes of the window are left over from before.
  const size_t lengths[] = {7'679,         7'680,         7'681,         8'192,         16'384,
                            15'872,        15'873,        kCut - 8'192,  kCut - 1,     kCut,
                            kCut + 1,      kCut + 511,    kCut + 512,    kCut + 8'192, kCut + kStretch - 1,
                            kCut + kStretch, kCut + kStretch + 1, kCut + 2 * kStretch + 300};
  for (size_t n : lengths) {
    Bytes echo = EchoData(n, static_cast<uint32_t>(n));
    cases.push_back({"echoes cut to a length", echo});
    Bytes records = SaveLikeData(n, static_cast<uint32_t>(n));
    cases.push_back({"records cut to a length", records});
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.input.size()) + " bytes");
    ProgressCounter expectedProgress;
    const Bytes expected = reference_compressor::Compress(c.input.data(), static_cast<uint32_t>(c.input.size()),
                                                          &expectedProgress, 0x8123);
    ProgressCounter progress;
    void* block = nullptr;
    uint32_t blockSize = 0;
    const int32_t r = CompressBuffer(c.input.data(), static_cast<uint32_t>(c.input.size()), &block, &blockSize,
                                     &progress, 0x8123, heap_.pool());
    EXPECT_EQ(progress.count, expectedProgress.count);
    if (expected.empty()) {
      EXPECT_EQ(r, kCompressNotSmaller);
      continue;
    }
    ASSERT_EQ(r, kCompressDone);
    const Bytes got(static_cast<uint8_t*>(block), static_cast<uint8_t*>(block) + blockSize);
    heap_.pool()->Free(block);
    ASSERT_EQ(got.size(), expected.size());
    const auto diff = std::mismatch(got.begin(), got.end(), expected.begin());
    EXPECT_TRUE(diff.first == got.end()) << "first difference at byte " << (diff.first - got.begin());
  }
}

TEST_F(CompressorTest, AllocatorWithLittleRoomGivesTheSameBlock) {
  // Room for the input's stream and block and for one finder's work, but
  // not for several finders and their shared memory: the block is made by
  // the compressing thread alone, and it is the same.
  const Bytes input = EchoData(700'000, 41);
  const Bytes expected = Compress(input);
  ASSERT_FALSE(expected.empty());
  testing_heap::TestHeap small(2u << 20);
  void* block = nullptr;
  uint32_t blockSize = 0;
  ASSERT_EQ(CompressBuffer(input.data(), static_cast<uint32_t>(input.size()), &block, &blockSize, nullptr, 0,
                           small.pool()),
            kCompressDone);
  EXPECT_EQ(Bytes(static_cast<uint8_t*>(block), static_cast<uint8_t*>(block) + blockSize), expected);
  small.pool()->Free(block);
  EXPECT_EQ(small.pool()->UsedBlockCount(), 0u);
}

TEST_F(CompressorTest, ProgressOncePerWindowAndAtTheEnd) {
  // 40,000 bytes: the window slides at 7,680 + 8,192 k bytes in, 4 times.
  const Bytes input = SaveLikeData(40'000, 12);
  ProgressCounter progress;
  void* block = nullptr;
  uint32_t blockSize = 0;
  ASSERT_EQ(CompressBuffer(input.data(), static_cast<uint32_t>(input.size()), &block, &blockSize, &progress, 0x8123,
                           heap_.pool()),
            kCompressDone);
  EXPECT_EQ(progress.count, 5);
  heap_.pool()->Free(block);
}

}  // namespace
