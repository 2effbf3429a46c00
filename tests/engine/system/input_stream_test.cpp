#include "engine/system/input_stream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/system/engine_fs_for_tests.h"
#include "tests/engine/system/fs_test_support.h"

namespace {

using engine::FileInputStream;
using engine::InputStream;
using engine::MemoryStream;
using engine::ZlibChunkCodec;
using Bytes = std::vector<uint8_t>;

Bytes Numbered(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i);
  return b;
}

TEST(MemoryStreamTest, OpenReadSkipSeekAndPointer) {
  const Bytes block = Numbered(32);
  MemoryStream s;
  EXPECT_FALSE(s.Open(nullptr, 0, 10));
  ASSERT_TRUE(s.Open(block.data(), 8, 24));
  uint8_t b = 0;
  ASSERT_TRUE(s.ReadByte(&b));
  EXPECT_EQ(b, 8);  // the last 24 bytes of the block
  EXPECT_EQ(s.Skip(18), 18u);
  // 5 left.
  EXPECT_EQ(s.GetPointer(5), block.data() + 27);
  EXPECT_EQ(s.GetPointer(6), nullptr);
  EXPECT_EQ(s.Position(), 19u);  // GetPointer does not move
  uint8_t out[16] = {};
  EXPECT_EQ(s.Read(out, 2, 10), 5u);
  EXPECT_EQ(out[2], 27);
  EXPECT_EQ(out[6], 31);
  EXPECT_EQ(out[7], 0);
  EXPECT_FALSE(s.ReadByte(&b));
  EXPECT_EQ(s.Skip(3), 0u);
  EXPECT_EQ(s.GetPointer(0), block.data() + 32);

  EXPECT_EQ(s.Seek(100), 24u);
  EXPECT_EQ(s.Seek(4), 4u);
  ASSERT_TRUE(s.ReadByte(&b));
  EXPECT_EQ(b, 12);
  s.Close();
  EXPECT_EQ(s.Size(), 0u);
  EXPECT_FALSE(s.ReadByte(&b));
}

// A stream that only knows ReadByte, to show the base operations.
class ByteSource : public InputStream {
 public:
  explicit ByteSource(Bytes data) : data_(std::move(data)) {}
  bool ReadByte(uint8_t* out) override {
    if (at_ >= data_.size()) return false;
    *out = data_[at_++];
    return true;
  }
  size_t at_ = 0;

 private:
  Bytes data_;
};

TEST(InputStreamTest, BaseOperationsStopAtTheFirstFailedByte) {
  ByteSource s(Numbered(5));
  EXPECT_EQ(s.Skip(4), 4u);
  EXPECT_EQ(s.Skip(2), 1u);  // one byte was left
  ByteSource t(Numbered(5));
  uint8_t out[8] = {};
  EXPECT_EQ(t.Read(out, 1, 8), 5u);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[5], 4);
  EXPECT_EQ(t.GetPointer(1), nullptr);
}

// A chunk: 32-bit little-endian length, then a zlib stream.
Bytes Chunk(const Bytes& data, int level = 6) {
  uLongf n = compressBound(static_cast<uLong>(data.size()));
  Bytes z(n);
  EXPECT_EQ(compress2(z.data(), &n, data.data(), static_cast<uLong>(data.size()), level), Z_OK);
  Bytes out(4 + n);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(n >> (8 * i));
  std::memcpy(out.data() + 4, z.data(), n);
  return out;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Text(size_t n, uint32_t seed) {
  std::minstd_rand rng(seed);
  Bytes b(n);
  for (auto& c : b) c = static_cast<uint8_t>('a' + rng() % 6);
  return b;
}

TEST(ZlibChunkCodecTest, DecodesChunksInSequenceFromScratchOnly) {
  const Bytes a = Text(50'000, 1);
  const Bytes b = Text(1'000, 2);
  const Bytes ca = Chunk(a);
  const Bytes cb = Chunk(b, 1);
  const Bytes stream = Concat({ca, Bytes{0, 0, 0, 0}, cb});
  MemoryStream s;
  ASSERT_TRUE(s.Open(stream.data(), 0, stream.size()));
  ZlibChunkCodec codec(77);
  EXPECT_EQ(codec.GetParam(), 77u);

  Bytes scratch(codec.WorkAreaSize(ca.size() - 4));
  Bytes out(60'000);
  uint64_t size = out.size();
  uint64_t consumed = 0;
  ASSERT_TRUE(codec.Decode(out.data(), &size, &s, &consumed, scratch.data(), scratch.size()));
  EXPECT_EQ(size, a.size());
  EXPECT_EQ(consumed, ca.size());
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 50'000), a);

  // An empty chunk: 4 bytes, the size stays as it was.
  size = 1234;
  ASSERT_TRUE(codec.Decode(out.data(), &size, &s, &consumed, scratch.data(), scratch.size()));
  EXPECT_EQ(size, 1234u);
  EXPECT_EQ(consumed, 4u);

  size = out.size();
  ASSERT_TRUE(codec.Decode(out.data(), &size, &s, &consumed, scratch.data(), scratch.size()));
  EXPECT_EQ(size, b.size());
  EXPECT_EQ(consumed, cb.size());
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 1'000), b);
}

TEST(ZlibChunkCodecTest, WorkAreaSize) {
  ZlibChunkCodec codec;
  EXPECT_EQ(codec.WorkAreaSize(0), 10'240u);
  EXPECT_EQ(codec.WorkAreaSize(100), 10'360u);
  EXPECT_EQ(codec.WorkAreaSize(1'000), 11'440u);
  EXPECT_EQ(codec.WorkAreaSize(1'000'000), 1'210'240u);
}

TEST(ZlibChunkCodecTest, TheWorkAreaIsEnoughAndLessIsRefused) {
  const Bytes data = Text(400'000, 3);
  const Bytes chunk = Chunk(data);
  ZlibChunkCodec codec;
  Bytes out(data.size());
  const uint64_t need = codec.WorkAreaSize(chunk.size() - 4);
  for (uint64_t capacity : {need, chunk.size() - 4, chunk.size() - 5}) {
    SCOPED_TRACE(capacity);
    Bytes scratch(capacity);
    MemoryStream s;
    ASSERT_TRUE(s.Open(chunk.data(), 0, chunk.size()));
    uint64_t size = out.size();
    uint64_t consumed = 0;
    const bool ok = codec.Decode(out.data(), &size, &s, &consumed, scratch.data(), capacity);
    EXPECT_EQ(ok, capacity == need);
    if (ok) {
      EXPECT_EQ(out, data);
    }
  }
}

TEST(ZlibChunkCodecTest, DecodeFailures) {
  const Bytes data = Text(10'000, 4);
  const Bytes chunk = Chunk(data);
  Bytes damaged = chunk;
  damaged[4 + damaged.size() / 2] ^= 0x55;
  Bytes cut = chunk;
  cut.resize(chunk.size() - 3);
  Bytes notZlib = {5, 0, 0, 0, 1, 2, 3, 4, 5};

  struct Case {
    const char* name;
    Bytes stream;
    uint64_t outCapacity;
    uint64_t scratch;
    uint64_t consumed;
  };
  const Case cases[] = {
      {"length field cut", {7, 0}, 20'000, 40'000, 2},
      {"no bytes at all", {}, 20'000, 40'000, 0},
      {"chunk cut short", cut, 20'000, 40'000, cut.size()},
      {"chunk larger than the scratch", chunk, 20'000, chunk.size() - 5, 4},
      {"damaged data", damaged, 20'000, 40'000, damaged.size()},
      {"not a zlib stream", notZlib, 20'000, 40'000, 9},
      {"output does not fit", chunk, 9'999, 40'000, chunk.size()},
  };
  ZlibChunkCodec codec;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStream s;
    ASSERT_TRUE(s.Open(c.stream.data() != nullptr ? c.stream.data() : data.data(), 0, c.stream.size()));
    Bytes out(c.outCapacity);
    Bytes scratch(c.scratch);
    uint64_t size = out.size();
    uint64_t consumed = 99;
    EXPECT_FALSE(codec.Decode(out.data(), &size, &s, &consumed, scratch.data(), scratch.size()));
    EXPECT_EQ(consumed, c.consumed);
    EXPECT_EQ(size, c.outCapacity);
  }
}

TEST(ZlibChunkCodecTest, SkipChunks) {
  const Bytes c1 = Chunk(Text(3'000, 5));
  const Bytes c2 = Chunk(Text(70, 6));
  const Bytes two = Concat({c1, c2});
  ZlibChunkCodec codec;
  MemoryStream s;
  uint64_t consumed = 0;

  ASSERT_TRUE(s.Open(two.data(), 0, two.size()));
  EXPECT_EQ(codec.SkipChunks(2, &s, &consumed), 2);
  EXPECT_EQ(consumed, two.size());

  ASSERT_TRUE(s.Open(two.data(), 0, two.size()));
  EXPECT_EQ(codec.SkipChunks(3, &s, &consumed), -2);
  EXPECT_EQ(consumed, two.size());

  // The second chunk's body is cut: chunk 1 fails.
  ASSERT_TRUE(s.Open(two.data(), 0, two.size() - 1));
  EXPECT_EQ(codec.SkipChunks(2, &s, &consumed), -1);
  EXPECT_EQ(consumed, two.size() - 1);

  ASSERT_TRUE(s.Open(two.data(), 0, 2));
  EXPECT_EQ(codec.SkipChunks(1, &s, &consumed), 0);
  EXPECT_EQ(consumed, 2u);
  EXPECT_EQ(codec.SkipChunks(0, &s, &consumed), 0);
}

// A file stream over the engine system's file system.
class FileInputStreamTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(engine_.HasFileSystem()); }

  fs_test::TempFolder folder_;
  testing_engine::EngineWithFileSystem engine_;
};

TEST_F(FileInputStreamTest, ReadsSkipsAndEndsLikeAMemoryStream) {
  const std::string path = folder_.Path("data.bin");
  const Bytes data = Numbered(200);
  fs_test::WriteFile(path, std::string(data.begin(), data.end()));
  FileInputStream s;
  ASSERT_TRUE(s.Open(path.c_str(), 0, 2, nullptr));  // read access is added
  EXPECT_EQ(s.GetSize(), 200u);
  uint8_t b = 0;
  ASSERT_TRUE(s.ReadByte(&b));
  EXPECT_EQ(b, 0);
  EXPECT_EQ(s.Skip(9), 9u);
  uint8_t out[300] = {};
  EXPECT_EQ(s.Read(out, 5, 100), 100u);
  EXPECT_EQ(out[5], 10);
  EXPECT_EQ(out[104], 109);
  EXPECT_EQ(s.Skip(1000), 90u);  // stops at the end
  EXPECT_FALSE(s.ReadByte(&b));
  EXPECT_EQ(s.Read(out, 0, 10), 0u);
  EXPECT_EQ(s.GetPointer(1), nullptr);
  s.Close();
  EXPECT_FALSE(s.ReadByte(&b));

  EXPECT_FALSE(s.Open(folder_.Path("missing.bin").c_str(), 1, 2, nullptr));
  EXPECT_FALSE(s.ReadByte(&b));
}

TEST_F(FileInputStreamTest, DecodesChunksFromAFile) {
  const Bytes a = Text(30'000, 7);
  const Bytes b = Text(500, 8);
  const Bytes chunks = Concat({Chunk(a), Chunk(b)});
  const std::string path = folder_.Path("chunks.bin");
  fs_test::WriteFile(path, std::string(chunks.begin(), chunks.end()));
  FileInputStream s;
  ASSERT_TRUE(s.Open(path.c_str(), 1, 2, nullptr));
  ZlibChunkCodec codec;
  uint64_t consumed = 0;
  EXPECT_EQ(codec.SkipChunks(1, &s, &consumed), 1);
  Bytes scratch(codec.WorkAreaSize(chunks.size()));
  Bytes out(1000);
  uint64_t size = out.size();
  ASSERT_TRUE(codec.Decode(out.data(), &size, &s, &consumed, scratch.data(), scratch.size()));
  EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<long>(size)), b);
}

}  // namespace
