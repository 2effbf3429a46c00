#include <gtest/gtest.h>

#include <vector>

#include "engine/system/qvgl_system.h"
#include "lib/qwinsys/settings_store.h"
#include "lib/qwinsys/window_procedure.h"
#include "platform/win/clock.h"
#include "platform/win/process.h"
#include "qwinsys_test_support.h"

namespace {

using namespace qwinsys_test;

// The engine system measures the game's milliseconds; tests drive it with
// the manual clock.
class EngineEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    alignas(64) static unsigned char block[2 * 1024 * 1024];
    engine::QvglSystem::Create(block, sizeof block, nullptr);
  }
};
const auto* g_engine = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

using AppTest = TempHome;

TEST_F(AppTest, LanguageComesFromTheRegistryAndFourOrMoreIsRefused) {
  TestApp app;
  struct Case {
    uint32_t stored;
    bool ok;
    uint32_t flags;
    int language;
  } cases[] = {{2, true, 4, 2}, {0, true, 1, 0}, {3, true, 8, 3}, {4, false, 1, 0}, {99, false, 1, 0}};
  for (const Case& c : cases) {
    qd3dapp::SetLanguageFlags(1);
    ASSERT_TRUE(WriteSettingInt(&app, "Configs", "LANGUAGE", c.stored));
    EXPECT_EQ(app.ReadLanguage(), c.ok) << c.stored;
    EXPECT_EQ(qd3dapp::GetLanguageFlags(), c.flags) << c.stored;
    EXPECT_EQ(qd3dapp::GetLanguage(), c.language) << c.stored;
  }
  qd3dapp::SetLanguageFlags(1);
  EXPECT_TRUE(qd3dapp::HasFlag(7));
  EXPECT_FALSE(qd3dapp::HasFlag(8));
}

TEST_F(AppTest, FrameIntervalIsClampedAndFrozenWhileMinimised) {
  win::testing_clock::UseManualClock(true);
  TestApp app;
  struct Case {
    int32_t thirty;
    uint64_t gapMs;
    int32_t expect;
  } cases[] = {{0, 5, 16}, {0, 40, 40}, {0, 250, 100}, {0, 100, 100}, {1, 20, 32}, {1, 60, 60}};
  for (const Case& c : cases) {
    app.SetThirtyFrameMode(c.thirty);
    app.SetOddFrame(1);  // an odd frame updates in thirty-frame mode
    app.UpdateFrameTime();
    win::testing_clock::AdvanceMs(c.gapMs);
    app.UpdateFrameTime();
    EXPECT_EQ(app.FrameIntervalMs(), c.expect) << c.gapMs;
  }
  app.SetThirtyFrameMode(0);
  app.SetMinimised(1);
  int32_t before = app.FrameIntervalMs();
  uint32_t tick = app.LastFrameTick();
  win::testing_clock::AdvanceMs(7);
  app.UpdateFrameTime();
  EXPECT_EQ(app.FrameIntervalMs(), before);
  EXPECT_EQ(app.LastFrameTick(), tick);
  EXPECT_FALSE(app.CanUpdateFrame());
  win::testing_clock::UseManualClock(false);
}

TEST_F(AppTest, StepAndUpdateFramesInThirtyFrameMode) {
  TestApp app;
  struct Case {
    int32_t thirty, odd, minimised;
    bool step, update;
  } cases[] = {{0, 0, 0, true, true}, {1, 0, 0, false, false}, {1, 1, 0, true, true}, {0, 0, 1, true, false}};
  for (const Case& c : cases) {
    app.SetThirtyFrameMode(c.thirty);
    app.SetOddFrame(c.odd);
    app.SetMinimised(c.minimised);
    EXPECT_EQ(app.IsStepFrame(), c.step);
    EXPECT_EQ(app.CanUpdateFrame(), c.update);
  }
}

std::vector<win::UINT>* g_got = nullptr;
win::LRESULT Recording(win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
  if (g_got != nullptr && m >= win::WM_KEYFIRST && m <= win::WM_KEYLAST) g_got->push_back(m);
  if (g_got != nullptr && m == win::WM_APP) g_got->push_back(m);
  return win::DefWindowProc(h, m, w, l);
}

TEST_F(AppTest, PumpDropsAltAloneAndHandlesOneMessagePerTurnWhenMinimisedAndInactive) {
  std::vector<win::UINT> got;
  g_got = &got;
  win::WNDCLASSEXW wc{};
  wc.lpfnWndProc = Recording;
  wc.lpszClassName = u"PUMP";
  win::RegisterClassEx(wc);
  win::HWND w = win::CreateWindowEx(0, u"PUMP", u"", win::WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  TestApp app;
  app.SetWindow(w);
  win::InjectKey(w, win::VK_MENU, true);
  win::InjectKey(w, win::VK_MENU, false);
  app.PumpMessages();
  EXPECT_EQ(got, (std::vector<win::UINT>{win::WM_SYSKEYUP})) << "the Alt press never reaches the window";

  got.clear();
  app.SetStarted(1);
  app.SetActive(0);
  app.SetMinimised(1);
  for (int i = 0; i < 3; ++i) win::PostMessage(w, win::WM_APP, 0, 0);
  app.PumpMessages();
  EXPECT_EQ(got.size(), 1u);
  app.PumpMessages();
  EXPECT_EQ(got.size(), 2u);
  g_got = nullptr;
}

TEST_F(AppTest, DispatchCallbackCanBeReplacedButNotAfterTheCloseTimeOne) {
  TestApp app;
  static int calls = 0;
  auto mine = [](qd3dapp*, const win::MSG*) { ++calls; };
  app.SetDispatchCallback(nullptr);
  EXPECT_EQ(app.GetDispatchCallback(), &qd3dapp::DefaultDispatcher);
  app.SetDispatchCallback(mine);
  app.Dispatch(app.GetCurrentMessage());
  EXPECT_EQ(calls, 1);
  // The default dispatcher pumps, then runs an idle frame unless quitting.
  app.SetDispatchCallback(&qd3dapp::DefaultDispatcher);
  app.Dispatch(app.GetCurrentMessage());
  EXPECT_EQ(app.idles, 1);
  win::PostQuitMessage(3);
  app.Dispatch(app.GetCurrentMessage());
  EXPECT_EQ(app.idles, 1);
  EXPECT_EQ(app.GetCurrentMessage()->message, win::WM_QUIT);
}

TEST_F(AppTest, RunReturnsTheQuitCode) {
  TestApp app;
  win::PostQuitMessage(5);
  EXPECT_EQ(app.Run(), 5u);
  EXPECT_EQ(app.IsActiveApp(), 1);
}

TEST_F(AppTest, InitAppChecksTheSystemVersion) {
  TestApp app;
  struct Case {
    win::DWORD major, minor;
    uint16_t sp;
    int32_t ok;
  } cases[] = {{10, 0, 0, 1}, {6, 1, 0, 1}, {6, 0, 2, 0}, {5, 1, 3, 0}};
  for (const Case& c : cases) {
    win::OsVersion v{win::VER_PLATFORM_WIN32_NT, c.major, c.minor, 1, c.sp};
    win::testing_process::SetVersion(&v);
    testing_log::Reset();
    EXPECT_EQ(app.InitApp(), c.ok) << c.major << "." << c.minor;
    auto shown = win::testing_dialog::TakeShown();
    EXPECT_EQ(shown.size(), c.ok ? 0u : 1u);
    if (!shown.empty()) {
      EXPECT_EQ(shown[0].flags, win::MB_ICONERROR);
    }
  }
  win::testing_process::SetVersion(nullptr);
  testing_log::Reset();
  app.InitApp();
  app.EndApp();
  EXPECT_NE(Log().find("qd3dapp::InitApp..ok\nqd3dapp::EndApp..ok\n"), std::string::npos) << Log();
}

TEST_F(AppTest, MissingHookLibraryIsLoggedOnce) {
  TestApp app;
  app.LoadHookLibrary();
  app.LoadHookLibrary();
  app.CallHookKeys(true);  // nothing to call
  std::string log = Log();
  EXPECT_EQ(log, "\nload qvwinhook.dll\nThe specified module could not be found.\n");
}

TEST_F(AppTest, SettingsFallBackToTheDefaultAndWritesCreateTheKey) {
  // The same behaviour from either backend.
  for (bool profile : {false, true}) {
    SCOPED_TRACE(profile ? "profile file" : "registry");
    TestApp app;
    app.SetUsesProfileFile(profile);
    EXPECT_EQ(ReadSettingInt(&app, "Nothing", "VALUE", 77u), 77u);
    EXPECT_TRUE(WriteSettingInt(&app, "Nothing", "VALUE", 5));
    EXPECT_EQ(ReadSettingInt(&app, "Nothing", "VALUE", 77u), 5u);
    EXPECT_TRUE(WriteSettingInt(&app, "Nothing", "NEG", static_cast<uint32_t>(-2)));
    EXPECT_EQ(ReadSettingInt(&app, "Nothing", "NEG", 0u), static_cast<uint32_t>(-2));
    EXPECT_TRUE(WriteSettingString(&app, "Nothing", "TEXT", u"abc"));
    EXPECT_TRUE(WriteSettingString(&app, "Nothing", "VALUE", nullptr));
    EXPECT_EQ(ReadSettingInt(&app, "Nothing", "VALUE", 9u), 9u);
    EXPECT_EQ(ReadSettingInt(&app, "Nothing", "NEG", 0u), static_cast<uint32_t>(-2));
    EXPECT_TRUE(WriteSettingString(&app, "Nothing", nullptr, nullptr));
    EXPECT_EQ(ReadSettingInt(&app, "Nothing", "TEXT", 3u), 3u);
    EXPECT_EQ(ReadSettingInt(&app, "Nothing", "NEG", 3u), 3u);
  }
}

TEST_F(AppTest, CloseCommandStaysGreyedWhileDisabledMoreOftenThanEnabled) {
  win::WNDCLASSEXW wc{};
  wc.lpfnWndProc = win::DefWindowProc;
  wc.lpszClassName = u"CLOSE";
  win::RegisterClassEx(wc);
  TestApp app;
  app.SetWindow(win::CreateWindowEx(0, u"CLOSE", u"", win::WS_CAPTION, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                    nullptr));
  win::HMENU menu = win::GetSystemMenu(app.GetWindow(), false);
  app.EnableCloseCommand(false);
  app.EnableCloseCommand(false);
  app.EnableCloseCommand(true);
  EXPECT_EQ(win::GetMenuState(menu, win::SC_CLOSE, 0), static_cast<int32_t>(win::MF_GRAYED));
  app.EnableCloseCommand(true);
  app.EnableCloseCommand(true);
  EXPECT_EQ(app.CloseDisableCount(), 0);
  EXPECT_EQ(win::GetMenuState(menu, win::SC_CLOSE, 0), static_cast<int32_t>(win::MF_ENABLED));
}

}  // namespace
