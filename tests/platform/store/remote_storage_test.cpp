#include "platform/store/remote_storage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win/atomic_write.h"
#include "tests/platform/store/kill_during_write.h"
#include "tests/support/temp_home.h"

namespace {

namespace fs = std::filesystem;
using store::RemoteStorage;
using Bytes = std::vector<uint8_t>;

class RemoteStorageTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(home_.path().empty()); }
  void TearDown() override {
    store::testing_remote_storage::InjectFailures(0);
    win::testing_atomic_write::SetChunkHook(nullptr, 0);
  }

  static Bytes Pattern(size_t n, uint8_t seed) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 9));
    return b;
  }

  static Bytes ReadAll(const char* name) {
    const int32_t size = RemoteStorage::GetFileSize(name);
    Bytes b(static_cast<size_t>(size));
    if (size > 0) {
      EXPECT_EQ(RemoteStorage::FileRead(name, b.data(), size), size);
    }
    return b;
  }

  // Files in the storage folder other than the given names.
  std::vector<std::string> Strays(std::initializer_list<const char*> known) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(RemoteStorage::Folder(), ec)) {
      const std::string n = e.path().filename().string();
      bool isKnown = false;
      for (const char* k : known) isKnown = isKnown || n == k;
      if (!isKnown) out.push_back(n);
    }
    return out;
  }

  test_support::ScopedHome home_{"zora_home", false};
};

TEST_F(RemoteStorageTest, WriteReadSizeAndReplace) {
  EXPECT_EQ(RemoteStorage::Folder(), home_.Path("remote/storage"));
  EXPECT_FALSE(RemoteStorage::FileExists("slot0.sav"));
  EXPECT_EQ(RemoteStorage::GetFileSize("slot0.sav"), 0);
  Bytes buffer(16);
  EXPECT_EQ(RemoteStorage::FileRead("slot0.sav", buffer.data(), 16), 0);

  const Bytes first = Pattern(100'000, 1);
  ASSERT_TRUE(RemoteStorage::FileWrite("slot0.sav", first.data(), static_cast<int32_t>(first.size())));
  EXPECT_TRUE(RemoteStorage::FileExists("slot0.sav"));
  EXPECT_EQ(RemoteStorage::GetFileSize("slot0.sav"), 100'000);
  EXPECT_EQ(ReadAll("slot0.sav"), first);

  // A shorter file replaces the whole old one.
  const Bytes second = Pattern(10, 2);
  ASSERT_TRUE(RemoteStorage::FileWrite("slot0.sav", second.data(), 10));
  EXPECT_EQ(ReadAll("slot0.sav"), second);

  // A read asks for at most its size.
  uint8_t head[4];
  EXPECT_EQ(RemoteStorage::FileRead("slot0.sav", head, 4), 4);
  EXPECT_EQ(Bytes(head, head + 4), Bytes(second.begin(), second.begin() + 4));
  EXPECT_TRUE(Strays({"slot0.sav"}).empty());
}

TEST_F(RemoteStorageTest, NamesThatCouldLeaveTheFolderAreRefused) {
  const uint8_t data[3] = {1, 2, 3};
  const std::string tooLong(256, 'a');
  for (const char* name : {"", ".", "..", "../escape", "a/b", "/abs", "a\\b", "x..y", tooLong.c_str()}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(RemoteStorage::IsValidName(name));
    EXPECT_FALSE(RemoteStorage::FileWrite(name, data, 3));
    EXPECT_EQ(RemoteStorage::GetFileSize(name), 0);
    EXPECT_FALSE(RemoteStorage::FileExists(name));
  }
  EXPECT_FALSE(RemoteStorage::IsValidName(nullptr));
  EXPECT_FALSE(fs::exists(home_.Path("remote/escape")));
  EXPECT_TRUE(RemoteStorage::IsValidName(".hidden"));
  EXPECT_TRUE(RemoteStorage::IsValidName(std::string(255, 'b').c_str()));
}

TEST_F(RemoteStorageTest, InjectedFailures) {
  const Bytes old = Pattern(1000, 3);
  ASSERT_TRUE(RemoteStorage::FileWrite("f", old.data(), 1000));
  const Bytes next = Pattern(2000, 4);

  store::testing_remote_storage::InjectFailures(store::testing_remote_storage::kFailWrite);
  EXPECT_FALSE(RemoteStorage::FileWrite("f", next.data(), 2000));
  store::testing_remote_storage::InjectFailures(store::testing_remote_storage::kFailSize);
  EXPECT_EQ(RemoteStorage::GetFileSize("f"), 0);
  store::testing_remote_storage::InjectFailures(store::testing_remote_storage::kFailRead);
  Bytes buffer(1000);
  EXPECT_EQ(RemoteStorage::FileRead("f", buffer.data(), 1000), 0);
  store::testing_remote_storage::InjectFailures(0);
  EXPECT_EQ(ReadAll("f"), old);
}

TEST_F(RemoteStorageTest, AWriteThatFailsHalfWayLeavesTheOldFileAndNoTemporary) {
  const Bytes old = Pattern(50'000, 5);
  ASSERT_TRUE(RemoteStorage::FileWrite("f", old.data(), 50'000));
  win::testing_atomic_write::SetChunkHook([](uint64_t done, uint64_t) { return done < 30'000; }, 10'000);
  const Bytes next = Pattern(90'000, 6);
  EXPECT_FALSE(RemoteStorage::FileWrite("f", next.data(), 90'000));
  win::testing_atomic_write::SetChunkHook(nullptr, 0);
  EXPECT_EQ(ReadAll("f"), old);
  EXPECT_TRUE(Strays({"f"}).empty());
}

// A writer killed at any moment leaves the old file or the new one whole.
TEST_F(RemoteStorageTest, AKilledWriterLeavesTheOldOrTheNewFileWhole) {
  const Bytes old = Pattern(4u << 20, 7);
  const Bytes next = Pattern(4u << 20, 8);
  ASSERT_TRUE(RemoteStorage::FileWrite("save", old.data(), static_cast<int32_t>(old.size())));
  int sawOld = 0;
  for (int round = 0; round < 6; ++round) {
    // 64 chunks with a pause after each: the kill lands inside.
    EXPECT_TRUE(testing_kill::KillDuringWrite(
        [&] { RemoteStorage::FileWrite("save", next.data(), static_cast<int32_t>(next.size())); }, 64 * 1024, 1000,
        static_cast<useconds_t>(round * 9000)));
    const Bytes now = ReadAll("save");
    ASSERT_TRUE(now == old || now == next) << "round " << round << ": " << now.size() << " bytes";
    if (now == old) ++sawOld;
  }
  EXPECT_GT(sawOld, 0);  // at least one kill landed before the rename
}

}  // namespace
