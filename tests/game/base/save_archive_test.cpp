#include "game/base/save_archive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/base/buffer_compressor.h"
#include "platform/store/remote_storage.h"
#include "platform/win/atomic_write.h"
#include "tests/game/base/test_archive_memory.h"
#include "tests/platform/store/kill_during_write.h"
#include "tests/support/temp_home.h"

namespace {

using Bytes = std::vector<uint8_t>;
using store::RemoteStorage;
using testing_heap::TestArchiveMemory;

Bytes SaveLikeBody(size_t bytes, uint32_t seed) {
  std::minstd_rand rng(seed);
  Bytes out;
  uint32_t id = 0;
  while (out.size() < bytes) {
    const uint32_t fields[] = {id++, static_cast<uint32_t>(rng() % 100), static_cast<uint32_t>(rng() % 7), 0};
    for (uint32_t f : fields) {
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(f >> (8 * i)));
    }
    const char* name = (rng() & 1) ? "Hanamura" : "Tsukishiro";
    out.insert(out.end(), name, name + std::strlen(name) + 1);
  }
  out.resize(bytes);
  return out;
}

Bytes Pattern(size_t n, uint8_t seed) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 13 + (i >> 8));
  return b;
}

Bytes ReadRemote(const char* name) {
  const int32_t size = RemoteStorage::GetFileSize(name);
  Bytes b(static_cast<size_t>(size));
  if (size > 0 && RemoteStorage::FileRead(name, b.data(), size) != size) b.clear();
  return b;
}

void XorTransform(uint32_t seed, void* data, uint32_t length) {
  auto* p = static_cast<uint8_t*>(data);
  for (uint32_t i = 0; i < length; ++i) p[i] ^= static_cast<uint8_t>(seed + i);
}

class SaveArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(home_.path().empty());
    memory_ = std::make_unique<TestArchiveMemory>();
    SetSaveArchiveMemory(memory_.get());
  }
  void TearDown() override {
    SetSaveArchiveMemory(nullptr);
    SetSaveArchiveTransform(nullptr);
    store::testing_remote_storage::InjectFailures(0);
    win::testing_atomic_write::SetChunkHook(nullptr, 0);
    memory_.reset();
  }

  // Writes the bytes to a remote file through a fresh archive.
  static bool SaveRemote(const char* name, const Bytes& data, uint32_t seed = 0) {
    SaveArchive a(239);
    if (!a.Open(name, kSaveArchiveWrite, false, seed, kSaveArchiveBlockSize, -1, nullptr)) return false;
    if (!a.WriteBytes(data.data(), static_cast<uint32_t>(data.size()))) return false;
    return a.Finish();
  }

  test_support::ScopedHome home_{"zora_home", false};
  std::unique_ptr<TestArchiveMemory> memory_;
};

TEST_F(SaveArchiveTest, WritingExactlyOneBlockOpensASecondAndWritesItAll) {
  const Bytes data = Pattern(kSaveArchiveBlockSize, 1);
  {
    SaveArchive a(239);
    int32_t failure = -1;
    ASSERT_TRUE(a.Open("slot1", kSaveArchiveWrite, false, 0, kSaveArchiveBlockSize, -1, &failure));
    EXPECT_EQ(failure, kSaveArchiveOpened);
    engine::AllocatorInterface* heap = memory_->CurrentSaveHeap();
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(heap->UsedBlockCount(), 1u);
    ASSERT_TRUE(a.WriteBytes(data.data(), kSaveArchiveBlockSize));
    EXPECT_EQ(heap->UsedBlockCount(), 2u);  // the new, empty block
    EXPECT_EQ(a.GetSize(), kSaveArchiveBlockSize);
    EXPECT_TRUE(a.Flush());
  }
  EXPECT_EQ(ReadRemote("slot1"), data);
  EXPECT_EQ(memory_->destroyed, 1);  // released with the archive
}

TEST_F(SaveArchiveTest, WritesAcrossManyBlocksComeOutInOrder) {
  const Bytes data = SaveLikeBody(1'700'001, 2);
  SaveArchive a(239);
  ASSERT_TRUE(a.Open("slot2", kSaveArchiveWrite, false, 0, kSaveArchiveBlockSize, -1, nullptr));
  // Pieces of uneven sizes, some larger than a block.
  size_t at = 0;
  for (size_t piece = 1; at < data.size(); piece = piece * 7 % 700'001 + 1) {
    const size_t n = std::min(piece, data.size() - at);
    ASSERT_TRUE(a.WriteBytes(data.data() + at, static_cast<uint32_t>(n)));
    at += n;
    ASSERT_EQ(a.GetSize(), at);
  }
  ASSERT_TRUE(a.Finish());
  EXPECT_EQ(ReadRemote("slot2"), data);

  // Read back through an archive, in pieces.
  SaveArchive r(0);
  ASSERT_TRUE(r.Open("slot2", kSaveArchiveRead, false, 0, 0, -1, nullptr));
  Bytes back(data.size());
  ASSERT_EQ(r.ReadBytes(back.data(), 1'000'000), 1'000'000u);
  ASSERT_EQ(r.ReadBytes(back.data() + 1'000'000, 700'001), 700'001u);
  EXPECT_EQ(back, data);
  EXPECT_EQ(r.GetSize(), data.size());
  EXPECT_EQ(r.ErrorCount(), 0);
}

TEST_F(SaveArchiveTest, AfterTheFirstErrorReadsGiveZerosAndWritesAreRefused) {
  uint8_t buffer[7] = {1, 2, 3, 4, 5, 6, 7};
  SaveArchive r(0);
  ASSERT_TRUE(r.OpenMemory(buffer, 7, kSaveArchiveRead, false));
  uint8_t four[4];
  ASSERT_EQ(r.ReadBytes(four, 4), 4u);
  EXPECT_EQ(r.ReadBytes(four, 4), 0u);  // 3 left
  EXPECT_EQ(r.ErrorCount(), 1);
  uint8_t two[2] = {9, 9};
  EXPECT_EQ(r.ReadBytes(two, 2), 2u);
  EXPECT_EQ(two[0], 0);
  EXPECT_EQ(two[1], 0);
  EXPECT_EQ(r.GetSize(), 4u);  // the cursor did not move
  int32_t v = 5;
  EXPECT_TRUE(r.Serialize(&v, 2));
  EXPECT_EQ(v, 0);
  EXPECT_FALSE(r.CheckInt(0));

  uint8_t out[16] = {};
  SaveArchive w(0);
  ASSERT_TRUE(w.OpenMemory(out, 16, kSaveArchiveWrite, true));
  ASSERT_TRUE(w.WriteBytes("ab", 2));
  w.AddError();
  EXPECT_FALSE(w.WriteBytes("cd", 2));
  EXPECT_EQ(w.GetSize(), 2u);
  EXPECT_EQ(out[2], 0);
}

TEST_F(SaveArchiveTest, StringsAreStoredWithLengthAndTerminator) {
  uint8_t out[64] = {};
  SaveArchive w(0);
  ASSERT_TRUE(w.OpenMemory(out, 64, kSaveArchiveWrite, true));
  std::string empty;
  std::string abc = "abc";
  std::string cut("x\0y", 3);
  std::u16string wide = u"\u6771\u4eac";
  ASSERT_TRUE(w.SerializeString(empty));
  ASSERT_TRUE(w.SerializeString(abc));
  ASSERT_TRUE(w.SerializeString(cut));
  ASSERT_TRUE(w.SerializeWString(wide));
  const Bytes expected = {0, 0, 0, 0, 4, 0, 0, 0, 'a', 'b', 'c', 0, 2, 0, 0, 0, 'x', 0,
                          3, 0, 0, 0, 0x71, 0x67, 0xAC, 0x4E, 0, 0};
  ASSERT_EQ(w.GetSize(), expected.size());
  EXPECT_EQ(Bytes(out, out + expected.size()), expected);

  SaveArchive r(0);
  ASSERT_TRUE(r.OpenMemory(out, static_cast<uint32_t>(expected.size()), kSaveArchiveRead, false));
  std::string s1 = "left over";
  std::string s2;
  std::string s3;
  std::u16string s4;
  ASSERT_TRUE(r.SerializeString(s1));
  ASSERT_TRUE(r.SerializeString(s2));
  ASSERT_TRUE(r.SerializeString(s3));
  ASSERT_TRUE(r.SerializeWString(s4));
  EXPECT_EQ(s1, "");
  EXPECT_EQ(s2, "abc");
  EXPECT_EQ(s3, "x");
  EXPECT_EQ(s4, wide);
  EXPECT_EQ(r.ErrorCount(), 0);
}

TEST_F(SaveArchiveTest, LongStringsUseScratchAndAFailedScratchCountsAnError) {
  const std::string narrow(3000, 'n');
  std::u16string wide(1500, u'w');
  Bytes out(8000);
  SaveArchive w(0);
  ASSERT_TRUE(w.OpenMemory(out.data(), 8000, kSaveArchiveWrite, false));
  std::string n = narrow;
  ASSERT_TRUE(w.SerializeString(n));
  ASSERT_TRUE(w.SerializeWString(wide));

  SaveArchive r(0);
  ASSERT_TRUE(r.OpenMemory(out.data(), w.GetSize(), kSaveArchiveRead, false));
  std::string n2;
  std::u16string w2;
  ASSERT_TRUE(r.SerializeString(n2));
  ASSERT_TRUE(r.SerializeWString(w2));
  EXPECT_EQ(n2, narrow);
  EXPECT_EQ(w2, wide);
  EXPECT_EQ(memory_->scratchTaken, 0);

  memory_->refuseScratch = true;
  SaveArchive r2(0);
  ASSERT_TRUE(r2.OpenMemory(out.data(), w.GetSize(), kSaveArchiveRead, false));
  EXPECT_FALSE(r2.SerializeString(n2));
  EXPECT_EQ(r2.ErrorCount(), 1);
}

TEST_F(SaveArchiveTest, AStoredLengthBeyondTheDataIsAnErrorNotAnOverrun) {
  struct Case {
    const char* name;
    Bytes stored;
    bool wide;
  };
  const Case cases[] = {
      {"narrow, 5 stored, 3 left", {5, 0, 0, 0, 'a', 'b', 0}, false},
      {"narrow, huge", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}, false},
      {"wide, 2 units stored, 3 bytes left", {2, 0, 0, 0, 'a', 0, 0}, true},
      {"wide, doubled length passes 4 GiB", {0x00, 0x00, 0x00, 0x80, 'a', 0}, true},
      {"length cut short", {4, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The data sits at the end of a heap block so that a read past it
    // would be caught by the address checker.
    auto copy = std::make_unique<uint8_t[]>(c.stored.size());
    std::memcpy(copy.get(), c.stored.data(), c.stored.size());
    SaveArchive r(0);
    ASSERT_TRUE(r.OpenMemory(copy.get(), static_cast<uint32_t>(c.stored.size()), kSaveArchiveRead, false));
    std::string s = "x";
    std::u16string u = u"x";
    EXPECT_FALSE(c.wide ? r.SerializeWString(u) : r.SerializeString(s));
    EXPECT_GE(r.ErrorCount(), 1);
    EXPECT_EQ(memory_->scratchTaken, 0);
  }
}

TEST_F(SaveArchiveTest, CheckIntComparesWithoutCountingAnError) {
  uint8_t stored[8] = {1, 0, 0, 0, 7, 0, 0, 0};
  SaveArchive r(0);
  ASSERT_TRUE(r.OpenMemory(stored, 8, kSaveArchiveRead, false));
  EXPECT_TRUE(r.CheckInt(1));
  EXPECT_FALSE(r.CheckInt(8));
  EXPECT_EQ(r.ErrorCount(), 0);
  EXPECT_FALSE(r.CheckInt(1));  // past the end: an error
  EXPECT_EQ(r.ErrorCount(), 1);

  uint8_t out[4] = {};
  SaveArchive w(0);
  ASSERT_TRUE(w.OpenMemory(out, 4, kSaveArchiveWrite, false));
  EXPECT_TRUE(w.CheckInt(0x1234));
  EXPECT_EQ(out[0], 0x34);
  EXPECT_EQ(out[1], 0x12);
}

TEST_F(SaveArchiveTest, MemoryModeKeepsWhatFitsAndRefusesTheRest) {
  uint8_t out[5] = {};
  SaveArchive w(0);
  ASSERT_TRUE(w.OpenMemory(out, 5, kSaveArchiveWrite, false));
  EXPECT_TRUE(w.WriteBytes("abc", 3));
  EXPECT_FALSE(w.WriteBytes("defg", 4));
  EXPECT_FALSE(w.WriteBytes("h", 1));
  EXPECT_EQ(w.GetSize(), 5u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 5), "abcde");
  EXPECT_FALSE(w.Flush());  // no target
  EXPECT_EQ(memory_->made, 0);  // memory mode takes no save heap
}

TEST_F(SaveArchiveTest, CompressedSaveRoundTrip) {
  const Bytes header = {'Z', 'O', 'R', 0, 239, 0, 0, 0};
  const Bytes body = SaveLikeBody(1'200'000, 3);
  {
    SaveArchive a(239);
    ASSERT_TRUE(a.Open("slot3", kSaveArchiveWrite, false, 0, kSaveArchiveBlockSize, -1, nullptr));
    ASSERT_TRUE(a.WriteBytes(header.data(), 8));
    ASSERT_TRUE(a.WriteBytes(body.data(), static_cast<uint32_t>(body.size())));
    ASSERT_TRUE(a.Compress(8));
    EXPECT_LT(a.GetSize(), body.size() / 2);
    ASSERT_TRUE(a.Finish());
  }
  const Bytes stored = ReadRemote("slot3");
  ASSERT_GT(stored.size(), 8u + kCompressHeaderBytes);
  EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 8), header);
  uint32_t magic;
  uint32_t length;
  std::memcpy(&magic, stored.data() + 8, 4);
  std::memcpy(&length, stored.data() + 12, 4);
  EXPECT_EQ(magic, 0x1A43574Cu);
  EXPECT_EQ(stored[8], 0x4C);
  EXPECT_EQ(length, body.size());

  SaveArchive r(0);
  ASSERT_TRUE(r.Open("slot3", kSaveArchiveRead, false, 0, 0, -1, nullptr));
  Bytes head(8);
  ASSERT_EQ(r.ReadBytes(head.data(), 8), 8u);
  ASSERT_TRUE(r.Decompress());
  Bytes back(body.size());
  ASSERT_EQ(r.ReadBytes(back.data(), static_cast<uint32_t>(back.size())), back.size());
  EXPECT_EQ(back, body);
  EXPECT_EQ(r.GetSize(), 8 + body.size());
  uint8_t extra;
  EXPECT_EQ(r.ReadBytes(&extra, 1), 0u);
}

TEST_F(SaveArchiveTest, IncompressibleBodyStaysAsItIsBothWays) {
  std::minstd_rand rng(4);
  Bytes data(40'000);
  for (auto& b : data) b = static_cast<uint8_t>(rng());
  SaveArchive a(239);
  ASSERT_TRUE(a.Open("slot4", kSaveArchiveWrite, false, 0, kSaveArchiveBlockSize, -1, nullptr));
  ASSERT_TRUE(a.WriteBytes(data.data(), 40'000));
  EXPECT_TRUE(a.Compress(16));
  EXPECT_EQ(a.GetSize(), 40'000u);
  EXPECT_FALSE(a.Compress(40'001));  // header longer than the data
  ASSERT_TRUE(a.Finish());
  EXPECT_EQ(ReadRemote("slot4"), data);

  SaveArchive r(0);
  ASSERT_TRUE(r.Open("slot4", kSaveArchiveRead, false, 0, 0, -1, nullptr));
  Bytes head(16);
  ASSERT_EQ(r.ReadBytes(head.data(), 16), 16u);
  EXPECT_TRUE(r.Decompress());
  Bytes rest(40'000 - 16);
  ASSERT_EQ(r.ReadBytes(rest.data(), static_cast<uint32_t>(rest.size())), rest.size());
  EXPECT_EQ(rest, Bytes(data.begin() + 16, data.end()));
}

TEST_F(SaveArchiveTest, DecompressOfADamagedBlockFails) {
  const Bytes body = SaveLikeBody(50'000, 5);
  SaveArchive a(239);
  ASSERT_TRUE(a.Open("slot5", kSaveArchiveWrite, false, 0, kSaveArchiveBlockSize, -1, nullptr));
  ASSERT_TRUE(a.WriteBytes(body.data(), 50'000));
  ASSERT_TRUE(a.Compress(0));
  ASSERT_TRUE(a.Finish());
  Bytes stored = ReadRemote("slot5");
  stored.resize(stored.size() - 1);  // length no longer matches
  ASSERT_TRUE(RemoteStorage::FileWrite("slot5", stored.data(), static_cast<int32_t>(stored.size())));
  SaveArchive r(0);
  ASSERT_TRUE(r.Open("slot5", kSaveArchiveRead, false, 0, 0, -1, nullptr));
  EXPECT_FALSE(r.Decompress());
}

TEST_F(SaveArchiveTest, OpenFailureKinds) {
  const Bytes data = Pattern(1000, 6);
  ASSERT_TRUE(SaveRemote("there", data));
  int32_t failure = -1;
  {
    SaveArchive a(0);
    ASSERT_TRUE(a.Open("there", kSaveArchiveRead, false, 0, 0, -1, &failure));
    EXPECT_FALSE(a.Open("there", kSaveArchiveRead, false, 0, 0, -1, &failure));
    EXPECT_EQ(failure, kSaveArchiveAlreadyNamed);
  }
  {
    SaveArchive a(0);
    EXPECT_FALSE(a.Open("missing", kSaveArchiveRead, false, 0, 0, -1, &failure));
    EXPECT_EQ(failure, kSaveArchiveEmpty);
    // The name stays set: the same archive cannot be opened again.
    EXPECT_FALSE(a.Open("there", kSaveArchiveRead, false, 0, 0, -1, &failure));
    EXPECT_EQ(failure, kSaveArchiveAlreadyNamed);
  }
  {
    SaveArchive a(0);
    EXPECT_FALSE(a.Open("there", kSaveArchiveRead, false, 0, 0, 32u << 20, &failure));
    EXPECT_EQ(failure, kSaveArchiveNoRoom);  // more than the save heap
  }
  memory_->refuseHeap = true;
  {
    SaveArchive a(0);
    EXPECT_FALSE(a.Open("new", kSaveArchiveWrite, false, 0, kSaveArchiveBlockSize, -1, &failure));
    EXPECT_EQ(failure, kSaveArchiveNoRoom);
  }
  memory_->refuseHeap = false;
  store::testing_remote_storage::InjectFailures(store::testing_remote_storage::kFailRead);
  {
    SaveArchive a(0);
    EXPECT_FALSE(a.Open("there", kSaveArchiveRead, false, 0, 0, -1, &failure));
    EXPECT_EQ(failure, kSaveArchiveReadFailed);
    EXPECT_EQ(memory_->CurrentSaveHeap(), nullptr);  // released at once
  }
  store::testing_remote_storage::InjectFailures(0);
  {
    // A size given by the caller that the file cannot fill is a failed read.
    SaveArchive a(0);
    EXPECT_FALSE(a.Open("there", kSaveArchiveRead, false, 0, 0, 2000, &failure));
    EXPECT_EQ(failure, kSaveArchiveReadFailed);
  }
  {
    SaveArchive a(0);
    ASSERT_TRUE(a.Open("there", kSaveArchiveRead, false, 0, 0, 600, &failure));
    EXPECT_EQ(failure, kSaveArchiveOpened);
    Bytes part(600);
    EXPECT_EQ(a.ReadBytes(part.data(), 600), 600u);
    EXPECT_EQ(part, Bytes(data.begin(), data.begin() + 600));
  }
}

TEST_F(SaveArchiveTest, FinishAndFlushWithoutATarget) {
  SaveArchive a(0);
  EXPECT_FALSE(a.Flush());
  EXPECT_EQ(a.ErrorCount(), 0);
  EXPECT_FALSE(a.Finish());
  EXPECT_EQ(a.ErrorCount(), 1);
}

TEST_F(SaveArchiveTest, RemoteWriteOutUnbindsAndRewinds) {
  const Bytes data = Pattern(3000, 7);
  SaveArchive a(239);
  ASSERT_TRUE(a.Open("slot6", kSaveArchiveWrite, false, 0, kSaveArchiveBlockSize, -1, nullptr));
  ASSERT_TRUE(a.WriteBytes(data.data(), 3000));
  store::testing_remote_storage::InjectFailures(store::testing_remote_storage::kFailWrite);
  a.AddError();
  EXPECT_FALSE(a.Flush());
  EXPECT_EQ(a.ErrorCount(), 0);  // rewound even after the failed write
  EXPECT_EQ(a.GetSize(), 0u);
  store::testing_remote_storage::InjectFailures(0);
  EXPECT_FALSE(RemoteStorage::FileExists("slot6"));
  ASSERT_TRUE(a.WriteBytes(data.data(), 10));
  EXPECT_FALSE(a.Flush());  // the name is gone
}

TEST_F(SaveArchiveTest, DestroyingARemoteArchiveWritesNothing) {
  {
    SaveArchive a(239);
    ASSERT_TRUE(a.Open("slot7", kSaveArchiveWrite, false, 0, kSaveArchiveBlockSize, -1, nullptr));
    ASSERT_TRUE(a.WriteBytes("data", 4));
  }
  EXPECT_FALSE(RemoteStorage::FileExists("slot7"));
  EXPECT_EQ(memory_->destroyed, 1);
}

TEST_F(SaveArchiveTest, SeededRemoteFilesGoThroughTheDataFileTransform) {
  SetSaveArchiveTransform(&XorTransform);
  const Bytes data = Pattern(5000, 8);
  ASSERT_TRUE(SaveRemote("slot8", data, 77));
  Bytes stored = ReadRemote("slot8");
  ASSERT_EQ(stored.size(), data.size());
  EXPECT_NE(stored, data);
  XorTransform(77, stored.data(), static_cast<uint32_t>(stored.size()));
  EXPECT_EQ(stored, data);

  SaveArchive r(0);
  ASSERT_TRUE(r.Open("slot8", kSaveArchiveRead, false, 77, 0, -1, nullptr));
  Bytes back(5000);
  ASSERT_EQ(r.ReadBytes(back.data(), 5000), 5000u);
  EXPECT_EQ(back, data);
}

// A save killed half-way leaves the previous save loadable: the previous
// save is a compressed one behind its header, and it still loads the way
// the game loads it (header, Decompress, body).
TEST_F(SaveArchiveTest, AKilledSaveLeavesThePreviousSaveLoadable) {
  const Bytes header = {'Z', 'O', 'R', 0, 239, 0, 0, 0};
  const Bytes previous = SaveLikeBody(3u << 20, 9);
  {
    SaveArchive a(239);
    ASSERT_TRUE(a.Open("autosave", kSaveArchiveWrite, false, 0, kSaveArchiveBlockSize, -1, nullptr));
    ASSERT_TRUE(a.WriteBytes(header.data(), 8));
    ASSERT_TRUE(a.WriteBytes(previous.data(), static_cast<uint32_t>(previous.size())));
    ASSERT_TRUE(a.Compress(8));
    ASSERT_LT(a.GetSize(), previous.size());
    ASSERT_TRUE(a.Finish());
  }
  const Bytes stored = ReadRemote("autosave");
  const Bytes next = Pattern(6u << 20, 10);  // does not compress: 48 chunks of 128 KiB, 2 ms apart
  for (int round = 0; round < 4; ++round) {
    ASSERT_TRUE(testing_kill::KillDuringWrite(
        [&] {
          SaveArchive a(239);
          a.Open("autosave", kSaveArchiveWrite, false, 0, kSaveArchiveBlockSize, -1, nullptr);
          a.WriteBytes(header.data(), 8);
          a.WriteBytes(next.data(), static_cast<uint32_t>(next.size()));
          a.Compress(8);
          a.Finish();
        },
        128 * 1024, 2000, static_cast<useconds_t>(round * 15000)));
    EXPECT_EQ(ReadRemote("autosave"), stored) << "round " << round;
    SaveArchive r(0);
    ASSERT_TRUE(r.Open("autosave", kSaveArchiveRead, false, 0, 0, -1, nullptr)) << "round " << round;
    Bytes head(8);
    ASSERT_EQ(r.ReadBytes(head.data(), 8), 8u);
    EXPECT_EQ(head, header);
    ASSERT_TRUE(r.Decompress());
    Bytes back(previous.size());
    ASSERT_EQ(r.ReadBytes(back.data(), static_cast<uint32_t>(back.size())), back.size());
    EXPECT_EQ(back, previous);
    EXPECT_EQ(r.ErrorCount(), 0);
  }
}

}  // namespace
