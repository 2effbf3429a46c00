#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/win/dialog.h"
#include "platform/win/message_queue.h"
#include "platform/win/named_mutex.h"
#include "platform/win/process.h"
#include "platform/win/window.h"
#include "platform/win/window_internal.h"
#include "tests/support/temp_home.h"

namespace {

using namespace win;

class TempHome : public ::testing::Test {
 protected:
  test_support::ScopedHome scopedHome_{"zora_mutex", false};
  const std::string home_ = scopedHome_.path();
};

TEST_F(TempHome, SecondCreateFindsTheMutexUntilTheOwnerCloses) {
  NamedMutex* first = CreateNamedMutex("Global\\QV_TEST_MUTEX");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_TRUE(NamedMutexExists("Global\\QV_TEST_MUTEX"));
  NamedMutex* second = CreateNamedMutex("Global\\QV_TEST_MUTEX");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  CloseNamedMutex(second);
  EXPECT_TRUE(NamedMutexExists("Global\\QV_TEST_MUTEX")) << "the second handle never owned it";
  CloseNamedMutex(first);
  EXPECT_FALSE(NamedMutexExists("Global\\QV_TEST_MUTEX"));
  EXPECT_FALSE(NamedMutexExists("Global\\OTHER"));
}

TEST_F(TempHome, RuntimeFolderIsPrivateAndLinksAreRefused) {
  std::string folder = GetPrivateRuntimeFolder();
  ASSERT_EQ(folder, home_ + "/.run");
  struct stat st;
  ASSERT_EQ(lstat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A lock file planted as a link to another file is not followed.
  std::string target = home_ + "/victim";
  std::ofstream(target) << "keep";
  ASSERT_EQ(symlink(target.c_str(), (folder + "/mutex-Global_LINKED.lock").c_str()), 0);
  EXPECT_EQ(CreateNamedMutex("Global\\LINKED"), nullptr);
  // A runtime folder that is itself a link is refused too.
  std::filesystem::remove_all(folder);
  ASSERT_EQ(symlink(home_.c_str(), folder.c_str()), 0);
  EXPECT_EQ(GetPrivateRuntimeFolder(), "");
  EXPECT_EQ(CreateNamedMutex("Global\\ANY"), nullptr);
}

LRESULT PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

TEST_F(TempHome, AnotherInstanceFindsTheWindowAndBringsItForward) {
  testing_window::Reset();
  testing_queue::ResetThread();
  WNDCLASSEXW wc{};
  wc.lpfnWndProc = PlainProc;
  wc.lpszClassName = u"LINK_CLASS";
  ASSERT_NE(RegisterClassEx(wc), 0);
  HWND mine = CreateWindowEx(0, u"LINK_CLASS", u"Game", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                             nullptr, nullptr);
  ShowWindow(mine, SW_MINIMIZE);
  // What the other instance sees: the window through the link.
  EXPECT_EQ(detail::FindRemoteWindow(u"LINK_CLASS", nullptr) != nullptr, true);
  std::u16string wrong = u"Other";
  EXPECT_EQ(detail::FindRemoteWindow(u"LINK_CLASS", &wrong), nullptr);
  std::u16string title = u"Game";
  HWND remote = detail::FindRemoteWindow(u"LINK_CLASS", &title);
  ASSERT_NE(remote, nullptr);
  EXPECT_TRUE(IsIconic(remote));
  EXPECT_TRUE(ShowWindow(remote, SW_RESTORE));
  EXPECT_TRUE(SetForegroundWindow(GetLastActivePopup(remote)));
  // The owner carries the requests out at its next pump.
  MSG m;
  PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
  EXPECT_FALSE(IsIconic(mine));
  EXPECT_EQ(GetForegroundWindow(), mine);
  DestroyWindow(mine);
  EXPECT_EQ(detail::FindRemoteWindow(u"LINK_CLASS", nullptr), nullptr) << "the link goes with the window";
  testing_window::Reset();
}

TEST_F(TempHome, StorePageOpensWithoutAShell) {
  std::string bin = home_ + "/bin";
  std::filesystem::create_directories(bin);
  std::string out = home_ + "/opened.txt";
  {
    std::ofstream s(bin + "/xdg-open");
    s << "#!/bin/sh\nprintf '%s|' \"$@\" > '" << out << "'\n";
  }
  chmod((bin + "/xdg-open").c_str(), 0755);
  const char* oldPath = std::getenv("PATH");
  std::string saved = oldPath != nullptr ? oldPath : "";
  setenv("PATH", (bin + ":" + saved).c_str(), 1);
  for (const char* bad : {"http://example.com/", "https://a b", "https://x/$(id)'", "file:///etc/passwd", ""}) {
    EXPECT_FALSE(ShellOpenUrl(bad)) << bad;
  }
  ASSERT_TRUE(ShellOpenUrl("https://store.example/app/1;echo"));
  for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i) usleep(10000);
  usleep(20000);
  setenv("PATH", saved.c_str(), 1);
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "https://store.example/app/1;echo|") << "one argument, never read by a shell";
}

TEST(CommandLine, ArgumentsAfterTheProgramAreJoined) {
  char a0[] = "ZORA26", a1[] = "-adapter", a2[] = "1", a3[] = "two words";
  char* argv[] = {a0, a1, a2, a3};
  SetCommandLineArgs(4, argv);
  EXPECT_STREQ(GetCommandLineA(), "-adapter 1 \"two words\"");
}

}  // namespace
