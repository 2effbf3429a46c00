// Headless runs of the game program: start-up to the title, a close
// request at a frame count, the start-up failures and the second instance.
// Each run gets its own home folder and a game folder holding a copy of the
// program with empty resource packages beside it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/win/codepage.h"
#include "platform/win/named_mutex.h"
#include "platform/win/registry.h"
#include "tests/support/log_text.h"
#include "tests/support/temp_home.h"

#ifndef ZORA26_BINARY
#error "ZORA26_BINARY names the game program"
#endif

namespace {

namespace fs = std::filesystem;

const char* const kPackages[] = {"RES/res_eff.bin",    "RES/res_else.bin",   "RES/res_shader.bin",
                                 "RES/res_grp.bin",    "RES/res_face.bin",   "RES/res_still.bin",
                                 "RES/res_stage.bin",  "RES/res_event.bin",  "RES/res_nature.bin",
                                 "RES_JP/res_lang.bin", "RES/res_exp.bin",   "RES_JP/res_lang_exp.bin"};

struct Result {
  int exitCode;
  std::string err;
  std::string log;
};

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.empty());
    home_ = root_ + "/home";
    game_ = root_ + "/game";
    fs::create_directories(home_);
    fs::create_directories(game_);
    fs::copy_file(ZORA26_BINARY, game_ + "/ZORA26");
    fs::permissions(game_ + "/ZORA26", fs::perms::owner_all);
    for (const char* p : kPackages) {
      fs::create_directories(fs::path(game_ + "/" + p).parent_path());
      std::ofstream f(game_ + "/" + p, std::ios::binary);
      const unsigned char header[16] = {'L', 'I', 'N', 'K', 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0};
      f.write(reinterpret_cast<const char*>(header), sizeof header);
    }
  }

  std::string Command(const std::string& args, const std::string& env, const std::string& tag) const {
    return "env -u ZORA26_QUIET_PENDING " + env + " ZORA26_HOME='" + home_ + "' '" + game_ + "/ZORA26' " + args +
           " >'" + root_ + "/" + tag + ".out' 2>'" + root_ + "/" + tag + ".err'";
  }
  Result Collect(int status, const std::string& tag) const {
    Result r;
    r.exitCode = (status >> 8) & 0xFF;
    std::ifstream err(root_ + "/" + tag + ".err");
    r.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    r.log = Log();
    return r;
  }
  Result Run(const std::string& args, const std::string& env = "") const {
    return Collect(std::system(Command(args, env, "run").c_str()), "run");
  }
  std::string Log() const { return ReadLogText(home_); }
  static size_t Find(const std::string& text, const std::string& what) { return text.find(what); }

  test_support::TempFolder temp_{"zora_run"};
  const std::string root_ = temp_.path();
  std::string home_, game_;
};

TEST_F(HeadlessRun, BootsToTheTitleAndEndsOnACloseRequest) {
  Result r = Run("--frames 12");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::string dashes(63, '-');
  size_t initApp = Find(r.log, "qd3dapp::InitApp..ok\n");
  size_t initDevice = Find(r.log, "qd3dapp::InitDevice..ok\n");
  size_t report = Find(r.log, dashes + "\nAll initialization is complete..\n");
  size_t end = Find(r.log, "qd3dapp::EndApp..ok\n");
  ASSERT_NE(initApp, std::string::npos) << r.log;
  ASSERT_NE(initDevice, std::string::npos) << r.log;
  ASSERT_NE(report, std::string::npos) << r.log;
  ASSERT_NE(end, std::string::npos) << r.log;
  EXPECT_LT(initApp, initDevice);
  EXPECT_LT(initDevice, report);
  EXPECT_LT(report, end);
  // Phase 1 hands over to the title (phase 2, whose start flushes the UI
  // image cache); the close runs the shutdown
  // phase and its fade, which end the window.
  size_t title = Find(r.err, "UiImageCache::FlushAll");
  size_t shutdown = Find(r.err, "ClearHighlightSelections");
  size_t fade = Find(r.err, "ReturnToTitleScene");
  ASSERT_NE(title, std::string::npos) << r.err;
  ASSERT_NE(shutdown, std::string::npos) << r.err;
  EXPECT_LT(title, shutdown);
  EXPECT_LT(shutdown, fade);
  EXPECT_EQ(Find(r.err, "[message box]"), std::string::npos) << r.err;
}

// A close that comes while the first phase change is still pending (at
// the first frame) ends the run like any later one.
TEST_F(HeadlessRun, ACloseAtTheFirstFrameEndsTheRun) {
  {
    std::ofstream script(root_ + "/close.txt");
    script << "1 close\n";
  }
  for (const std::string& args : {std::string("--frames 1"), "--input '" + root_ + "/close.txt'"}) {
    // A run that never ends is cut by the time limit (exit code 124).
    Result r = Collect(std::system(("timeout 60 " + Command(args, "", "run")).c_str()), "run");
    EXPECT_EQ(r.exitCode, 0) << args << ": " << r.err;
    EXPECT_NE(Find(r.log, "qd3dapp::EndApp..ok\n"), std::string::npos) << args;
  }
}

TEST_F(HeadlessRun, AFrameCountWithoutANumberIsRefused) {
  for (const char* args : {"--frames", "--frames ''", "--frames x", "--frames 5x", "--frames -1",
                           "--frames 1000000001", "--input"}) {
    Result r = Run(args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_NE(r.err.find("ZORA26: --"), std::string::npos) << args << ": " << r.err;
    EXPECT_EQ(Find(r.log, "qd3dapp::InitApp"), std::string::npos) << args << ": nothing started";
  }
  Result r = Run("", "ZORA26_FRAMES=ten");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("ZORA26_FRAMES"), std::string::npos) << r.err;
}

TEST_F(HeadlessRun, InjectedStartUpFailuresShowOneMessageAndSayTheyFailed) {
  for (const char* code : {"1000", "2000", "2001", "2002", "2003", "3000"}) {
    fs::remove_all(home_);
    fs::create_directories(home_);
    Result r = Run("--frames 5", std::string("ZORA26_TEST_FAULT=") + code);
    EXPECT_EQ(r.exitCode, 1) << code << ": the exit code says the start-up failed";
    size_t box = Find(r.err, "[message box]");
    ASSERT_NE(box, std::string::npos) << code << r.err;
    EXPECT_NE(r.err.find(code, box), std::string::npos) << "system message 36 names the code: " << r.err;
    EXPECT_EQ(Find(r.log, "All initialization is complete"), std::string::npos) << code;
    EXPECT_NE(Find(r.log, "qd3dapp::InitDevice..ok\n"), std::string::npos) << code;
  }
}

TEST_F(HeadlessRun, ALanguageOfFourOrMoreEndsSilentlyAsAFailure) {
  {
    test_support::HomeSetting home(home_);
    win::testing_registry::UseFile("");
    win::HKEY key = nullptr;
    ASSERT_EQ(win::RegCreateKeyEx(HKEY_CURRENT_USER, "software\\Quorvane\\ZORA26\\Configs", win::KEY_ALL_ACCESS, &key,
                                  nullptr),
              0);
    win::DWORD four = 4;
    win::RegSetValueEx(key, "LANGUAGE", win::REG_DWORD, &four, sizeof four);
    win::RegCloseKey(key);
  }
  win::testing_registry::UseFile("");
  Result r = Run("--frames 5");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(Find(r.err, "[message box]"), std::string::npos) << r.err;
  EXPECT_EQ(Find(r.log, "qd3dapp::InitApp..ok"), std::string::npos);
}

TEST_F(HeadlessRun, ASecondInstanceBringsTheFirstForwardAndEnds) {
  std::string first = Command("--frames 150", "ZORA26_DEBUG_OUTPUT=1", "first") + " &";
  ASSERT_EQ(std::system(first.c_str()), 0);
  bool ready = false;
  {
    test_support::HomeSetting home(home_);
    for (int i = 0; i < 500 && !ready; ++i) {
      ready = win::NamedMutexExists("Global\\QV_ZORAVELA26_READY_MUTEX");
      if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ASSERT_TRUE(ready) << "the first instance never became ready";
  Result second = Collect(std::system(Command("", "", "second").c_str()), "second");
  EXPECT_EQ(second.exitCode, 255) << "-1 from the second start: " << second.err;
  // Wait for the first to end by its frame count.
  std::string firstErr;
  for (int i = 0; i < 1000; ++i) {
    std::ifstream err(root_ + "/first.err");
    firstErr.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    if (firstErr.find("qd3dapp::EndApp") != std::string::npos || Log().find("EndApp..ok") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_NE(firstErr.find("another instance brought the window forward"), std::string::npos) << firstErr;
}

}  // namespace
