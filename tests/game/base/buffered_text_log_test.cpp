#include "game/base/buffered_text_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/base/log_file.h"
#include "lib/qwinsys/qd3dapp.h"
#include "tests/engine/system/engine_fs_for_tests.h"
#include "tests/support/temp_home.h"

namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// UTF-16LE bytes of an ASCII text.
std::string Utf16(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

class BufferedTextLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(home_.path().empty());
    std::filesystem::create_directories(home_.Path("Quorvane/ZORA26"));
    qd3dapp::SetLanguageFlags(1);
    testing_log::Reset();
    ASSERT_TRUE(engine_.HasFileSystem()) << "an engine system without a file system is still alive";
  }
  void TearDown() override {
    LogBuffer::GetInstance().EndLog();
    LogBuffer::GetInstance().SetCapacity(500);
    testing_log::Reset();
  }
  std::string LogPath() const { return home_.Path("Quorvane/ZORA26/ZORA26.txt"); }

  test_support::ScopedHome home_{"zora_home", false};
  testing_engine::EngineWithFileSystem engine_;
};

TEST_F(BufferedTextLogTest, EndLogAppendsTheMarkerOnceAndCloses) {
  LogBuffer& log = LogBuffer::GetInstance();
  EXPECT_EQ(log.GetCapacity(), 500);
  log.CreateFile(LogPath());
  ASSERT_TRUE(log.HasOutput());
  log.Flush();  // nothing queued: nothing written
  EXPECT_EQ(ReadWhole(LogPath()), "");
  log.EndLog();
  EXPECT_FALSE(log.HasOutput());
  EXPECT_EQ(ReadWhole(LogPath()), "\r\nlog end.");
  log.EndLog();
  EXPECT_EQ(ReadWhole(LogPath()), "\r\nlog end.");
}

TEST_F(BufferedTextLogTest, SharesTheFileWithTheLogFileWithoutTruncatingIt) {
  // Start-up order: the log file is rewritten and written first, then the
  // buffered log is bound to the same file.
  OpenLogFile();
  WriteLogText(nullptr, "start-up report\n");
  LogBuffer& log = LogBuffer::GetInstance();
  log.CreateFile(LogPath());
  ASSERT_TRUE(log.HasOutput());
  const std::string report = std::string("\xFF\xFE", 2) + Utf16("start-up report\r\n");
  EXPECT_EQ(ReadWhole(LogPath()), report);
  log.EndLog();
  EXPECT_EQ(ReadWhole(LogPath()), report + "\r\nlog end.");
}

// The log file goes on writing after the buffered log was bound: the
// marker still lands behind everything written so far, never over the
// report's last characters.
TEST_F(BufferedTextLogTest, TheMarkerGoesToTheRealEndAfterTheLogFileGrew) {
  OpenLogFile();
  WriteLogText(nullptr, "start-up report\n");
  LogBuffer& log = LogBuffer::GetInstance();
  log.CreateFile(LogPath());
  ASSERT_TRUE(log.HasOutput());
  WriteLogText(nullptr, "qd3dapp::InitApp..ok\n");
  WriteLogText(nullptr, "qd3dapp::EndApp..ok\n");
  log.EndLog();
  const std::string report =
      std::string("\xFF\xFE", 2) + Utf16("start-up report\r\nqd3dapp::InitApp..ok\r\nqd3dapp::EndApp..ok\r\n");
  EXPECT_EQ(ReadWhole(LogPath()), report + "\r\nlog end.");
  // And the log file, written to after the marker, does not write over it.
  WriteLogText(nullptr, "late line\n");
  EXPECT_EQ(ReadWhole(LogPath()), report + "\r\nlog end." + Utf16("late line\r\n"));
}

TEST_F(BufferedTextLogTest, AFileThatCannotBeMadeIsReportedAndLeavesNoOutput) {
  OpenLogFile();
  const std::string bad = home_.Path("no such folder/ZORA26.txt");
  LogBuffer& log = LogBuffer::GetInstance();
  log.CreateFile(bad);
  EXPECT_FALSE(log.HasOutput());
  log.EndLog();  // nothing to write
  EXPECT_FALSE(std::filesystem::exists(bad));
  const std::string text = ReadWhole(LogPath());
  EXPECT_NE(text.find(Utf16(bad + " failed to create file")), std::string::npos);
}

TEST_F(BufferedTextLogTest, BindingAgainReplacesTheOutput) {
  LogBuffer& log = LogBuffer::GetInstance();
  log.CreateFile(home_.Path("first.txt"));
  log.CreateFile(home_.Path("second.txt"));
  log.SetCapacity(0);
  EXPECT_EQ(log.GetCapacity(), 0);
  log.EndLog();
  EXPECT_EQ(ReadWhole(home_.Path("first.txt")), "");
  EXPECT_EQ(ReadWhole(home_.Path("second.txt")), "\r\nlog end.");
}

}  // namespace
