#include "game/base/log_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "game/base/error_text.h"
#include "lib/qwinsys/qd3dapp.h"
#include "platform/win/dialog.h"
#include "platform/win/types.h"
#include "tests/support/temp_home.h"

namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(home_.empty());
    qd3dapp::SetLanguageFlags(1);
    testing_log::Reset();
  }
  void TearDown() override {
    testing_log::Reset();
    qd3dapp::SetLanguageFlags(1);
  }

  void MakeLogFolder() { fs::create_directories(fs::path(home_) / "Quorvane" / "ZORA26"); }
  std::string LogPath() const { return home_ + "/Quorvane/ZORA26/ZORA26.txt"; }

  // The file's bytes after the byte-order mark, as UTF-16 units.
  std::u16string ReadLog() {
    std::ifstream in(LogPath(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GE(bytes.size(), 2u);
    if (bytes.size() < 2) return u"";
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xFE);
    std::u16string text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                           (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    return text;
  }

  // The log folder is made by the tests that want it.
  test_support::ScopedHome scopedHome_{"zora_log", false};
  const std::string home_ = scopedHome_.path();
};

TEST_F(LogFileTest, WritesUtf16WithCarriageReturns) {
  MakeLogFolder();
  LogHandle log = OpenLogFile();
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(OpenLogFile(), log);
  WriteLog(log, "\tCG_QUALITY %d\n", 2);
  WriteLogText(nullptr, "plain\n");
  WriteLogWide(log, u"wide\u65E5\n");
  EXPECT_EQ(ReadLog(), u"\tCG_QUALITY 2\r\nplain\r\nwide\u65E5\r\n");
}

TEST_F(LogFileTest, StartRewritesTheFile) {
  MakeLogFolder();
  std::ofstream(LogPath()) << "old contents of an earlier run";
  OpenLogFile();
  WriteLogText(nullptr, "new");
  EXPECT_EQ(ReadLog(), u"new");
}

TEST_F(LogFileTest, NarrowTextUsesTheLanguageCodePage) {
  MakeLogFolder();
  OpenLogFile();
  // "日本" in code page 932 (Japanese), then in 936 (simplified Chinese).
  WriteLogText(nullptr, "\x93\xfa\x96\x7b|");
  qd3dapp::SetLanguageFlags(4);
  WriteLog(nullptr, "%s", "\xc8\xd5\xb1\xbe");
  EXPECT_EQ(ReadLog(), u"\u65E5\u672C|\u65E5\u672C");
}

TEST_F(LogFileTest, FailedOpenIsNeverRetried) {
  // No folder yet: the open fails and writes are skipped.
  LogHandle log = OpenLogFile();
  EXPECT_NE(log, nullptr);
  WriteLogText(log, "lost\n");
  WriteLog(log, "lost %d\n", 1);
  WriteLogWide(log, u"lost\n");
  MakeLogFolder();
  EXPECT_EQ(OpenLogFile(), log);
  WriteLogText(log, "still lost\n");
  EXPECT_FALSE(fs::exists(LogPath()));
}

TEST_F(LogFileTest, WritesBeforeOpenDoNothing) {
  MakeLogFolder();
  WriteLogText(nullptr, "early\n");
  EXPECT_FALSE(fs::exists(LogPath()));
}

TEST_F(LogFileTest, LongMessagesAreCutOnWholeCharacters) {
  MakeLogFolder();
  OpenLogFile();
  std::string longText(2000, 'a');
  WriteLog(nullptr, "%s", longText.c_str());
  EXPECT_EQ(ReadLog(), std::u16string(1023, u'a'));

  testing_log::Reset();
  OpenLogFile();
  // The double-byte character at bytes 1022..1023 does not fit whole.
  std::string mixed = std::string(1022, 'b') + "\x93\xfa" + "tail";
  WriteLog(nullptr, "%s", mixed.c_str());
  WriteLogText(nullptr, mixed.c_str());
  EXPECT_EQ(ReadLog(), std::u16string(1022, u'b') + std::u16string(1022, u'b'));
}

TEST_F(LogFileTest, LinesFromManyThreadsStayWhole) {
  MakeLogFolder();
  OpenLogFile();
  constexpr int kThreads = 4;
  constexpr int kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) WriteLog(nullptr, "thread %d line %03d %s\n", t, i, "payload");
    });
  }
  for (auto& th : threads) th.join();
  std::u16string text = ReadLog();
  int lines = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(u"\r\n", pos);
    ASSERT_NE(end, std::u16string::npos);
    std::u16string line = text.substr(pos, end - pos);
    EXPECT_EQ(line.size(), std::u16string(u"thread 0 line 000 payload").size());
    EXPECT_EQ(line.substr(0, 7), u"thread ");
    ++lines;
    pos = end + 2;
  }
  EXPECT_EQ(lines, kThreads * kLines);
}

TEST_F(LogFileTest, LastErrorGoesToTheLog) {
  MakeLogFolder();
  OpenLogFile();
  win::SetLastError(win::ERROR_ACCESS_DENIED);
  LogLastError("CreateFile");
  EXPECT_EQ(ReadLog(), u"time:CreateFileAccess is denied.\r\n");
}

TEST(DebugPrintTest, GoesToTheDebuggerChannel) {
  win::testing_dialog::CaptureDebugOutput(true);
  win::testing_dialog::TakeDebugOutput();
  DebugPrint("Thread %s %d\n", "ready", 7);
  std::string longText(3000, 'x');
  DebugPrint("%s", longText.c_str());
  std::string got = win::testing_dialog::TakeDebugOutput();
  win::testing_dialog::CaptureDebugOutput(false);
  EXPECT_EQ(got, "Thread ready 7\n" + std::string(1023, 'x'));
}

}  // namespace
