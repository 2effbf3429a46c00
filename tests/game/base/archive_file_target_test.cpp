// The save archive bound to an open File. This file's tests need an engine
// system with a file system (the one the timing tests keep has one too, see
// engine_system_for_tests.h).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/base/file.h"
#include "game/base/save_archive.h"
#include "platform/win/atomic_write.h"
#include "tests/engine/system/engine_fs_for_tests.h"
#include "tests/game/base/test_archive_memory.h"
#include "tests/support/temp_home.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Write, creating the file but keeping an existing one until the
// write-out replaces it.
constexpr uint32_t kSaveFlags = 0x1000 | 0x2000 | 2;

Bytes ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes Pattern(size_t n, uint8_t seed) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 31 + (i >> 10));
  return b;
}

class ArchiveFileTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(home_.path().empty());
    ASSERT_TRUE(engine_.HasFileSystem()) << "an engine system without a file system is still alive";
    SetSaveArchiveMemory(&memory_);
  }
  void TearDown() override {
    SetSaveArchiveMemory(nullptr);
    win::testing_atomic_write::SetChunkHook(nullptr, 0);
  }

  test_support::ScopedHome home_{"zora_home", false};
  testing_engine::EngineWithFileSystem engine_;
  testing_heap::TestArchiveMemory memory_;
};

TEST_F(ArchiveFileTargetTest, WriteOutThenReadBack) {
  const std::string path = home_.Path("slot.sav");
  const Bytes data = Pattern(1'100'000, 1);
  File out;
  ASSERT_TRUE(out.Open(path.c_str(), kSaveFlags));
  {
    SaveArchive a(239);
    ASSERT_TRUE(a.OpenFile(&out, kSaveArchiveWrite, false, kSaveArchiveBlockSize, 5));
    ASSERT_TRUE(a.WriteBytes(data.data(), static_cast<uint32_t>(data.size())));
    ASSERT_TRUE(a.Finish());
    EXPECT_EQ(a.ErrorCount(), 0);
  }
  out.Close();
  EXPECT_EQ(ReadWhole(path), data);

  File in;
  ASSERT_TRUE(in.Open(path.c_str(), 1));
  SaveArchive r(0);
  ASSERT_TRUE(r.OpenFile(&in, kSaveArchiveRead, false, 0, -1));
  EXPECT_EQ(in.Tell(), 0u);  // sought back to the start
  Bytes back(data.size());
  ASSERT_EQ(r.ReadBytes(back.data(), static_cast<uint32_t>(back.size())), back.size());
  EXPECT_EQ(back, data);
}

TEST_F(ArchiveFileTargetTest, DestroyingAWriteArchiveWritesItsData) {
  const std::string path = home_.Path("edit.dat");
  File out;
  ASSERT_TRUE(out.Open(path.c_str(), kSaveFlags));
  {
    SaveArchive a(13);
    ASSERT_TRUE(a.OpenFile(&out, kSaveArchiveWrite, false, kSaveArchiveBlockSize, -1));
    ASSERT_TRUE(a.CheckInt(13));
    std::string name = "Minase";
    ASSERT_TRUE(a.SerializeString(name));
  }
  EXPECT_EQ(ReadWhole(path), (Bytes{13, 0, 0, 0, 7, 0, 0, 0, 'M', 'i', 'n', 'a', 's', 'e', 0}));
}

TEST_F(ArchiveFileTargetTest, FlushKeepsTheFileAndEachWriteOutReplacesIt) {
  const std::string path = home_.Path("system.dat");
  File out;
  ASSERT_TRUE(out.Open(path.c_str(), kSaveFlags));
  SaveArchive a(13);
  ASSERT_TRUE(a.OpenFile(&out, kSaveArchiveWrite, false, kSaveArchiveBlockSize, -1));
  ASSERT_TRUE(a.WriteBytes("first version", 13));
  ASSERT_TRUE(a.Flush());
  EXPECT_EQ(a.GetSize(), 0u);
  ASSERT_TRUE(a.WriteBytes("second", 6));
  ASSERT_TRUE(a.Flush());
  EXPECT_EQ(ReadWhole(path), (Bytes{'s', 'e', 'c', 'o', 'n', 'd'}));
}

TEST_F(ArchiveFileTargetTest, AWriteOutThatFailsHalfWayKeepsThePreviousSave) {
  const std::string path = home_.Path("slot2.sav");
  const Bytes previous = Pattern(300'000, 2);
  {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(previous.data()), static_cast<std::streamsize>(previous.size()));
  }
  File out;
  ASSERT_TRUE(out.Open(path.c_str(), kSaveFlags));
  EXPECT_EQ(ReadWhole(path), previous);  // opening did not truncate it
  SaveArchive a(239);
  ASSERT_TRUE(a.OpenFile(&out, kSaveArchiveWrite, false, kSaveArchiveBlockSize, -1));
  const Bytes next = Pattern(900'000, 3);
  ASSERT_TRUE(a.WriteBytes(next.data(), static_cast<uint32_t>(next.size())));
  win::testing_atomic_write::SetChunkHook([](uint64_t done, uint64_t) { return done < 200'000; }, 100'000);
  EXPECT_FALSE(a.Finish());
  EXPECT_EQ(a.ErrorCount(), 1);
  win::testing_atomic_write::SetChunkHook(nullptr, 0);
  EXPECT_EQ(ReadWhole(path), previous);
  size_t entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(home_.path())) entries += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 1u);  // no temporary left behind
}

TEST_F(ArchiveFileTargetTest, OpenFileFailures) {
  File closed;
  SaveArchive a(0);
  EXPECT_FALSE(a.OpenFile(&closed, kSaveArchiveRead, false, 0, -1));
  SaveArchive b(0);
  EXPECT_FALSE(b.OpenFile(nullptr, kSaveArchiveWrite, false, kSaveArchiveBlockSize, -1));

  const std::string path = home_.Path("empty.sav");
  std::ofstream(path).close();
  File empty;
  ASSERT_TRUE(empty.Open(path.c_str(), 1));
  SaveArchive c(0);
  EXPECT_FALSE(c.OpenFile(&empty, kSaveArchiveRead, false, 0, -1));
  // A size the file cannot fill is a failed read, not unset data.
  const std::string shortPath = home_.Path("short.sav");
  {
    std::ofstream f(shortPath, std::ios::binary);
    f << "12345";
  }
  File shortFile;
  ASSERT_TRUE(shortFile.Open(shortPath.c_str(), 1));
  SaveArchive d(0);
  EXPECT_FALSE(d.OpenFile(&shortFile, kSaveArchiveRead, false, 0, 10));
}

}  // namespace
