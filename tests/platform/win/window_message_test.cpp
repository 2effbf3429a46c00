#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/thread.h"
#include "platform/win/window.h"

namespace {

using namespace win;

struct Seen {
  UINT msg;
  WPARAM w;
  LPARAM l;
};
std::vector<Seen>* g_seen = nullptr;
LRESULT g_queryOpen = 1;

LRESULT CALLBACK_Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (g_seen != nullptr) g_seen->push_back({m, w, l});
  if (m == WM_QUERYOPEN) return g_queryOpen;
  return DefWindowProc(h, m, w, l);
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_window::Reset();
    testing_queue::ResetThread();
    g_seen = &seen;
    g_queryOpen = 1;
    WNDCLASSEXW wc{};
    wc.lpfnWndProc = CALLBACK_Proc;
    wc.lpszClassName = u"TEST_CLASS";
    ASSERT_NE(RegisterClassEx(wc), 0);
  }
  void TearDown() override {
    g_seen = nullptr;
    testing_window::Reset();
    testing_queue::ResetThread();
  }
  HWND Make(DWORD style = WS_CAPTION | WS_SYSMENU | WS_VISIBLE) {
    return CreateWindowEx(0, u"TEST_CLASS", u"title", style, 100, 50, 640, 480, nullptr, nullptr, nullptr, nullptr);
  }
  int Count(UINT m) const {
    int n = 0;
    for (auto& s : seen) n += s.msg == m;
    return n;
  }
  std::vector<Seen> seen;
};

TEST_F(WindowTest, PeekHonoursWindowAndRangeFiltersAndRemoval) {
  HWND a = Make(), b = Make();
  PostMessage(a, WM_APP + 1, 1, 0);
  PostMessage(b, WM_APP + 2, 2, 0);
  PostMessage(a, WM_KEYDOWN, 13, 0);
  PostThreadMessage(0, 0, 0, 0);  // another thread's queue: not ours
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_APP + 2u);
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  EXPECT_EQ(m.message, WM_KEYDOWN);
  EXPECT_FALSE(PeekMessage(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.hwnd, a);
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.hwnd, b);
  EXPECT_FALSE(PeekMessage(&m, HWND_THREAD_ONLY, 0, 0, PM_REMOVE));
}

TEST_F(WindowTest, QuitComesAfterPostedMessagesWithItsExitCode) {
  HWND a = Make(WS_POPUP);
  PostQuitMessage(7);
  PostMessage(a, WM_APP, 0, 0);
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, a, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_APP);
  EXPECT_FALSE(PeekMessage(&m, a, 0, 0, PM_REMOVE)) << "a window filter never yields WM_QUIT";
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_QUIT);
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.wParam, 7u);
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
}

std::vector<uint64_t> g_fired;
void OnTimer(HWND, UINT, uint64_t id, DWORD) { g_fired.push_back(id); }

TEST_F(WindowTest, ThreadTimerFiresOnceDueThroughItsProcedure) {
  testing_clock::UseManualClock(true);
  g_fired.clear();
  uint64_t id = SetTimer(nullptr, 2020, 1000, OnTimer);
  EXPECT_EQ(id, 2020u);
  MSG m;
  testing_clock::AdvanceMs(999);
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  testing_clock::AdvanceMs(1);
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_TIMER);
  DispatchMessage(&m);
  EXPECT_EQ(g_fired, std::vector<uint64_t>{2020});
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) << "rescheduled a second later";
  EXPECT_TRUE(KillTimer(nullptr, 2020));
  testing_clock::AdvanceMs(5000);
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  testing_clock::UseManualClock(false);
}

TEST_F(WindowTest, KeyStateFollowsTheMessagesTaken) {
  HWND a = Make();
  InjectKey(a, VK_RSHIFT, true);
  InjectKey(a, VK_RETURN, true);
  EXPECT_NE(GetAsyncKeyState(VK_RETURN) & 0x8000, 0);
  EXPECT_EQ(GetKeyState(VK_RETURN) & 0x8000, 0) << "not taken from the queue yet";
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
  EXPECT_NE(GetKeyState(VK_RETURN) & 0x8000, 0);
  EXPECT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0);
  EXPECT_NE(GetKeyState(VK_RSHIFT) & 0x8000, 0);
  EXPECT_EQ(GetKeyState(VK_LSHIFT) & 0x8000, 0);
  InjectKey(a, VK_RETURN, false);
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
  EXPECT_EQ(GetKeyState(VK_RETURN) & 0x8000, 0);
  EXPECT_EQ(GetKeyState(VK_RETURN) & 1, 1) << "toggled once";
}

TEST_F(WindowTest, AltAloneMakesSystemKeysAndTheMenuCommand) {
  HWND a = Make();
  InjectKey(a, VK_MENU, true);
  InjectKey(a, VK_MENU, false);
  MSG m;
  std::vector<UINT> kinds;
  while (PeekMessage(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    kinds.push_back(m.message);
    DispatchMessage(&m);
  }
  EXPECT_EQ(kinds, (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYUP}));
  EXPECT_EQ(testing_window::MenuLoopsEntered(), 1) << "the default procedure opens the menu on Alt up";
}

TEST_F(WindowTest, SendMessageFromAnotherThreadRunsOnTheOwner) {
  std::atomic<HWND> made{nullptr};
  std::atomic<bool> stop{false};
  std::atomic<DWORD> ranOn{0};
  std::thread owner([&] {
    testing_queue::ResetThread();
    HWND h = Make(WS_POPUP);
    made = h;
    MSG m;
    while (!stop) {
      if (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
      std::this_thread::yield();
    }
    ranOn = GetCurrentThreadId();
  });
  while (made.load() == nullptr) std::this_thread::yield();
  size_t before = seen.size();
  LRESULT r = SendMessage(made, WM_ERASEBKGND, 0, 0);
  EXPECT_EQ(r, 1);
  stop = true;
  owner.join();
  ASSERT_GT(seen.size(), before);
}

TEST_F(WindowTest, FrameMetricsAndClientRectangle) {
  RECT r{0, 0, 1600, 900};
  AdjustWindowRect(&r, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, false);
  EXPECT_EQ(r, (RECT{-3, -26, 1603, 903}));
  RECT p{0, 0, 1600, 900};
  AdjustWindowRect(&p, WS_POPUP, false);
  EXPECT_EQ(p, (RECT{0, 0, 1600, 900}));
  HWND a = CreateWindowEx(0, u"TEST_CLASS", u"t", WS_CAPTION, 10, 20, r.right - r.left, r.bottom - r.top, nullptr,
                          nullptr, nullptr, nullptr);
  RECT c;
  GetClientRect(a, &c);
  EXPECT_EQ(c, (RECT{0, 0, 1600, 900}));
  POINT pt{13, 46};
  ScreenToClient(a, &pt);
  EXPECT_EQ(pt.x, 0);
  EXPECT_EQ(pt.y, 0);
}

TEST_F(WindowTest, MinimiseAndRestoreKeepTheNormalPlacement) {
  HWND a = Make();
  seen.clear();
  ShowWindow(a, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(a));
  EXPECT_EQ(Count(WM_SIZE), 1);
  EXPECT_EQ(seen[seen.size() - 2].w, SIZE_MINIMIZED);
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  WINDOWPLACEMENT pl{};
  GetWindowPlacement(a, &pl);
  EXPECT_EQ(pl.rcNormalPosition, (RECT{100, 50, 740, 530}));
  RECT r;
  GetWindowRect(a, &r);
  EXPECT_EQ(r.left, MINIMIZED_POS);

  g_queryOpen = 0;
  ShowWindow(a, SW_RESTORE);
  EXPECT_TRUE(IsIconic(a)) << "WM_QUERYOPEN refused";
  g_queryOpen = 1;
  seen.clear();
  ShowWindow(a, SW_RESTORE);
  EXPECT_FALSE(IsIconic(a));
  GetWindowRect(a, &r);
  EXPECT_EQ(r, (RECT{100, 50, 740, 530}));
  EXPECT_EQ(GetForegroundWindow(), a);
  EXPECT_EQ(Count(WM_ACTIVATEAPP), 1);
}

TEST_F(WindowTest, DestroyEndsTheWindowAndItsMessages) {
  HWND a = Make();
  PostMessage(a, WM_APP, 0, 0);
  EXPECT_EQ(FindWindow(u"test_class", u"title"), a) << "class names ignore case";
  EXPECT_EQ(FindWindow(u"TEST_CLASS", u"other"), nullptr);
  seen.clear();
  EXPECT_TRUE(DestroyWindow(a));
  EXPECT_EQ(Count(WM_DESTROY), 1);
  EXPECT_FALSE(IsWindow(a));
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(DestroyWindow(a));
  EXPECT_EQ(FindWindow(u"TEST_CLASS", nullptr), nullptr);
}

TEST_F(WindowTest, SystemMenuItemsAreGreyedAndTracked) {
  HWND a = Make();
  HMENU menu = GetSystemMenu(a, false);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED), static_cast<int32_t>(MF_ENABLED));
  EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), static_cast<int32_t>(MF_GRAYED));
  testing_window::ScriptMenuChoice(SC_CLOSE);
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, a, nullptr), 0) << "a greyed item cannot be chosen";
  testing_window::ScriptMenuChoice(SC_MOVE);
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, a, nullptr), static_cast<int32_t>(SC_MOVE));
}

TEST_F(WindowTest, SetWindowPosAsksForTrackingSizesAndReportsTheMove) {
  HWND a = Make();
  seen.clear();
  SetWindowPos(a, nullptr, 0, 0, 50, 50, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(Count(WM_GETMINMAXINFO), 1);
  EXPECT_EQ(Count(WM_WINDOWPOSCHANGING), 1);
  EXPECT_EQ(Count(WM_MOVE), 1);
  EXPECT_EQ(Count(WM_SIZE), 1);
  RECT r;
  GetWindowRect(a, &r);
  EXPECT_EQ(r, (RECT{0, 0, 136, 50})) << "clamped to the default minimum tracking width";
}

}  // namespace
