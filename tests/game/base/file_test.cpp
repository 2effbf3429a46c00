#include "game/base/file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/system/qvgl_system.h"
#include "game/base/log_file.h"
#include "game/base/memory_file.h"
#include "lib/qwinsys/qd3dapp.h"
#include "platform/win/clock.h"
#include "platform/win/codepage.h"
#include "tests/support/temp_home.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// An engine system started with the game's configuration, a temporary
// folder for files and a documents folder for the log.
class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.empty());
    setenv("TZ", "UTC", 1);
    tzset();
    testing_log::Reset();
    block_.resize(2u << 20);
    engine::QvglSystemParams params{engine::kGameFsConfig, nullptr};
    system_ = engine::QvglSystem::Create(block_.data(), block_.size(), &params);
    ASSERT_NE(system_, nullptr);
    ASSERT_NE(system_->FileSystem(), nullptr);
  }
  void TearDown() override {
    if (system_ != nullptr) system_->ReleaseLocked();
    testing_log::Reset();
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  test_support::ScopedHome home_{"zora_gfile", false};
  const std::string dir_ = home_.path();
  std::vector<char> block_;
  engine::QvglSystem* system_ = nullptr;
};

TEST(FileFlags, CallerFlagsBecomeEngineModes) {
  struct Case {
    uint32_t flags, mode;
  } cases[] = {{1, 1},       {17, 1},       {4114, 6},      {4131, 7},     {35, 3},
               {0x3003, 0xF}, {0x101, 0x41}, {0x202, 0x82}, {0x30, 0}};
  for (const Case& k : cases) EXPECT_EQ(File::ModeFromFlags(k.flags), k.mode) << k.flags;
}

TEST_F(FileTest, WriteThenReadBackSeekingAndMeasuring) {
  File out;
  ASSERT_TRUE(out.Open(Path("data.bin").c_str(), 4114));
  EXPECT_TRUE(out.IsOpen());
  EXPECT_EQ(out.Write("hello world", 11), 11u);
  EXPECT_EQ(out.Write("x", 0), 0u);
  EXPECT_EQ(out.Read(nullptr, 0), 0u);
  char none[4];
  EXPECT_EQ(out.Read(none, 4), 0u);  // opened for writing only
  out.Close();
  EXPECT_FALSE(out.IsOpen());

  File in;
  ASSERT_TRUE(in.Open(Path("data.bin").c_str(), 17));
  EXPECT_EQ(in.Seek(6, 0), 6);
  EXPECT_EQ(in.GetSize(), 11u);
  EXPECT_EQ(in.Tell(), 6u);
  char buf[16] = {};
  EXPECT_EQ(in.Read(buf, 16), 5u);
  EXPECT_EQ(std::string(buf, 5), "world");
  EXPECT_EQ(in.Read(buf, 16), 0u);
  EXPECT_EQ(in.Seek(-3, 2), 8);
  EXPECT_EQ(in.Seek(0, 7), -1);
  EXPECT_EQ(in.Write("no", 2), 0u);
  EXPECT_TRUE(in.IsIdle());
  EXPECT_EQ(in.GetName(), "data.bin");
  EXPECT_EQ(in.GetPath(), Path("data.bin"));
}

// A file over memory answers the reads, seeks and sizes a file of the same
// bytes answers, refuses writes and needs no file system.
TEST(MemoryFileReads, AsAFileOfItsBytes) {
  const std::string bytes = "hello world";
  MemoryFile in(bytes.data(), static_cast<uint32_t>(bytes.size()));
  EXPECT_TRUE(in.IsOpen());
  EXPECT_EQ(in.Seek(6, 0), 6);
  EXPECT_EQ(in.GetSize(), 11u);
  EXPECT_EQ(in.Tell(), 6u);
  char buf[16] = {};
  EXPECT_EQ(in.Read(buf, 16), 5u);
  EXPECT_EQ(std::string(buf, 5), "world");
  EXPECT_EQ(in.Read(buf, 16), 0u);
  EXPECT_EQ(in.Seek(-3, 2), 8);
  EXPECT_EQ(in.Seek(2, 1), 10);
  EXPECT_EQ(in.Read(buf, 16), 1u);
  EXPECT_EQ(in.Seek(0, 7), -1);
  EXPECT_EQ(in.Seek(-12, 2), -1);
  EXPECT_EQ(in.Seek(20, 0), 20);  // kept beyond the end; nothing to read there
  EXPECT_EQ(in.Read(buf, 1), 0u);
  EXPECT_EQ(in.Write("no", 2), 0u);
  in.Close();
  EXPECT_FALSE(in.IsOpen());
  EXPECT_EQ(in.Seek(0, 0), -1);
  EXPECT_EQ(in.Read(buf, 1), 0u);
  MemoryFile empty(nullptr, 5);
  EXPECT_EQ(empty.GetSize(), 0u);
  EXPECT_EQ(empty.Read(buf, 1), 0u);
}

TEST_F(FileTest, TheTextLogIsCreatedThenReopenedAndTouchedBeyondItsEnd) {
  WriteBytes(Path("log.txt"), "old contents");
  File log;
  ASSERT_TRUE(log.Open(Path("log.txt").c_str(), 4131));  // replaces
  EXPECT_EQ(log.GetSize(), 0u);
  EXPECT_EQ(log.Write("12345", 5), 5u);
  log.Close();
  ASSERT_TRUE(log.Open(Path("log.txt").c_str(), 35));  // keeps
  EXPECT_EQ(log.GetSize(), 5u);
  EXPECT_TRUE(log.TouchAt(9));
  EXPECT_EQ(log.Tell(), 9u);
  EXPECT_EQ(log.GetSize(), 10u);
  log.Close();
  EXPECT_EQ(ReadBytes(Path("log.txt")), std::string("12345\0\0\0\0\xFF", 10));
}

TEST_F(FileTest, AFailedOpenIsLoggedAndLeavesTheFileClosed) {
  fs::create_directories(fs::path(dir_) / "Quorvane" / "ZORA26");
  ASSERT_NE(OpenLogFile(), nullptr);
  File f;
  EXPECT_FALSE(f.Open(Path("missing.bin").c_str(), 1));
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(f.Read(nullptr, 4), 0u);
  EXPECT_EQ(f.Seek(0, 0), -1);
  EXPECT_FALSE(f.OpenString("", 1));  // refused before the engine sees it: nothing logged
  EXPECT_FALSE(f.Open(std::string(300, 'a').c_str(), 1));
  std::string bytes = ReadBytes(Path("Quorvane/ZORA26/ZORA26.txt"));
  std::u16string text;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    text.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8)));
  }
  EXPECT_EQ(text, u"file:failed to open file\r\nfile:failed to open file\r\n");

  // Thirty failed opens leave every engine handle free.
  for (int i = 0; i < 31; ++i) EXPECT_FALSE(f.Open(Path("missing.bin").c_str(), 1));
  WriteBytes(Path("here.bin"), "x");
  std::vector<std::unique_ptr<File>> files;
  for (int i = 0; i < 30; ++i) {
    files.push_back(std::make_unique<File>());
    EXPECT_TRUE(files.back()->Open(Path("here.bin").c_str(), 1)) << i;
  }
}

// Without an engine system: the checks run in a fresh process of their own,
// whatever engine system the tests before this one left running.
TEST(FileWithoutEngine, OpenFailsWithoutAFileSystem) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        bool ok = engine::QvglSystem::GetCurrent() == nullptr;
        File f;
        ok = ok && !f.Open("/tmp/anything", 1);
        FileInfo info;
        ok = ok && !GetFileInfo("/tmp", &info);
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(FileTest, InfoGivesPathSizeAndTimes) {
  File f;
  FileInfo info;
  f.SetPath("C:/some/where.dat");
  EXPECT_TRUE(f.GetInfo(&info));  // closed: only the path
  EXPECT_EQ(info.GetPath(), "C:/some/where.dat");
  EXPECT_EQ(info.size, 0);
  EXPECT_EQ(info.written.year, 0);

  WriteBytes(Path("info.bin"), std::string(1234, 'i'));
  ASSERT_TRUE(f.Open(Path("info.bin").c_str(), 1));
  ASSERT_TRUE(f.GetInfo(&info));
  EXPECT_EQ(info.size, 1234);
  EXPECT_GE(info.written.year, 2024);
  EXPECT_GE(info.written.month, 1);
  EXPECT_LE(info.written.month, 12);
  EXPECT_NE(info.created.year, 0);

  FileInfo byPath;
  ASSERT_TRUE(GetFileInfo(Path("info.bin"), &byPath));
  EXPECT_EQ(byPath.size, 1234);
  EXPECT_EQ(byPath.GetPath(), Path("info.bin"));
  EXPECT_EQ(byPath.written.ToTimestamp(), info.written.ToTimestamp());
  EXPECT_TRUE(GetFileInfo(dir_.c_str(), &byPath));
  EXPECT_FALSE(GetFileInfo(std::string(), &byPath));
  EXPECT_FALSE(GetFileInfo(Path("none.bin"), &byPath));

  // Release closes the handle but keeps the open flag.
  EXPECT_EQ(f.Release(), nullptr);
  EXPECT_TRUE(f.IsOpen());
  EXPECT_EQ(f.GetPath(), "");
}

TEST_F(FileTest, FinderWalksEntriesInOrder) {
  fs::create_directory(Path("list"));
  WriteBytes(Path("list/a"), "1");
  WriteBytes(Path("list/b"), "22");
  FileFinder finder;
  EXPECT_EQ(finder.GetFileName(), "");
  EXPECT_FALSE(finder.FindNext());
  ASSERT_TRUE(finder.FindFirst((Path("list") + "\\?").c_str()));
  EXPECT_EQ(finder.GetFileName(), "");  // nothing current before the first FindNext
  EXPECT_TRUE(finder.FindNext());
  EXPECT_EQ(finder.GetFileName(), "a");
  EXPECT_EQ(finder.GetFilePath(), Path("list") + "\\a");
  EXPECT_EQ(finder.GetFileUrl(), "file://" + Path("list") + "\\a");
  EXPECT_EQ(finder.GetRoot(), Path("list"));
  EXPECT_FALSE(finder.IsDirectory());
  CalendarTime written;
  ASSERT_TRUE(finder.GetWriteTime(&written));
  EXPECT_GE(written.year, 2024);
  win::FileTime raw = 0;
  ASSERT_TRUE(finder.GetWriteTimeRaw(&raw));
  EXPECT_EQ(CalendarTime::FromFileTime(raw).ToTimestamp(), written.ToTimestamp());
  EXPECT_FALSE(finder.FindNext());
  EXPECT_EQ(finder.GetFileName(), "b");
  finder.Close();
  EXPECT_FALSE(finder.GetWriteTime(&written));

  EXPECT_FALSE(finder.FindFirst(Path("list/*.png").c_str()));
  EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(finder.FindFirst(Path("nowhere/*").c_str()));
  EXPECT_EQ(win::GetLastError(), win::ERROR_PATH_NOT_FOUND);
}

TEST_F(FileTest, FinderWithoutAPatternSearchesTheWorkingFolder) {
  fs::create_directory(Path(".x"));
  WriteBytes(Path("f.txt"), "");
  fs::path old = fs::current_path();
  fs::current_path(dir_);
  FileFinder finder;
  ASSERT_TRUE(finder.FindFirst(nullptr));
  std::vector<std::string> names;
  bool more;
  do {
    more = finder.FindNext();
    names.push_back(finder.GetFileName());
    EXPECT_EQ(finder.GetFilePath(), dir_ + "\\" + finder.GetFileName());
    bool dot = finder.GetFileName() == "." || finder.GetFileName() == "..";
    EXPECT_EQ(finder.IsDotEntry(), dot) << finder.GetFileName();
    EXPECT_EQ(finder.IsDirectory(), finder.GetFileName() != "f.txt");
  } while (more);
  fs::current_path(old);
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", ".x", "f.txt"}));
}

TEST(CalendarTimes, ConvertCompareAndReadTheClock) {
  setenv("TZ", "UTC", 1);
  tzset();
  CalendarTime t;
  t.Set(2020, 1, 2, 3, 4, 5);
  EXPECT_EQ(t.ToTimestamp(), 1577934245);
  CalendarTime later;
  later.Set(2020, 1, 2, 3, 4, 6);
  EXPECT_TRUE(t.IsEarlier(later));
  EXPECT_TRUE(later.IsLater(t));
  EXPECT_FALSE(t.IsLater(t));

  win::FileTime ft = (1577934245ull + 11644473600ull) * 10'000'000ull;
  CalendarTime fromFile = CalendarTime::FromFileTime(ft);
  EXPECT_EQ(fromFile.ToTimestamp(), 1577934245);
  EXPECT_EQ(fromFile.weekday, 0);  // file times leave the last three fields at 0
  CalendarTime bad = CalendarTime::FromFileTime(0x8000000000000000ull);
  EXPECT_EQ(bad.year, 0);

  win::SystemTime now{2021, 3, 0, 15, 10, 20, 30, 0};
  win::testing_clock::SetLocalTime(&now);
  CalendarTime c = CalendarTime::Now();
  win::testing_clock::SetLocalTime(nullptr);
  EXPECT_EQ(c.year, 121);
  EXPECT_EQ(c.month, 2);
  EXPECT_EQ(c.day, 15);
  EXPECT_EQ(c.hour, 10);
  EXPECT_EQ(c.weekday, 1);  // a Monday
  EXPECT_EQ(c.yearDay, 73);
  CalendarTime s = CalendarTime::FromSystemTime(now);
  EXPECT_EQ(s.year, 2021);
  EXPECT_EQ(s.month, 3);
  s.Clear();
  EXPECT_EQ(s.year, 0);
}

}  // namespace
