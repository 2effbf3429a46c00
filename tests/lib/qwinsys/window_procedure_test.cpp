#include <gtest/gtest.h>

#include <vector>

#include "game/app/game_phase.h"
#include "game/app/game_phase_table.h"
#include "game/render/d3d9_system.h"
#include "game/system/game_options.h"
#include "game/app/app_options.h"
#include "lib/qwinsys/display_settings.h"
#include "lib/qwinsys/window_procedure.h"
#include "platform/gfx/display.h"
#include "platform/win/clock.h"
#include "platform/win/cursor.h"
#include "qwinsys_test_support.h"

namespace {

using namespace qwinsys_test;

struct Filtered {
  win::UINT msg;
  win::WPARAM w;
  int32_t escapeUp;
};
std::vector<Filtered>* g_filtered = nullptr;

// The application whose window runs the real procedure; the input filter
// records what the input layer would see.
class ProcTest : public TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    CreateGamePhases();
    gfx::ResetDisplay();
    CurrentOptions().Set(kOptWindowMode, 1);
    app_ = new TestApp;
    app_->SetInputFilter([](win::HWND, win::UINT m, win::WPARAM w, win::LPARAM) {
      auto* app = static_cast<TestApp*>(qd3dapp::GetInstance());
      if (g_filtered != nullptr) g_filtered->push_back({m, w, app->EscapeRightUp()});
    });
    g_filtered = &filtered_;
    win::WNDCLASSEXW wc{};
    wc.lpfnWndProc = &qd3dapp::MainWindowProc;
    wc.lpszClassName = u"PROC";
    win::RegisterClassEx(wc);
    window_ = win::CreateWindowEx(0, u"PROC", u"", win::WS_CAPTION | win::WS_SYSMENU | win::WS_VISIBLE, 100, 100,
                                  806, 629, nullptr, nullptr, nullptr, nullptr);
    app_->SetWindow(window_);
    app_->SetActive(1);
    filtered_.clear();
  }
  void TearDown() override {
    g_filtered = nullptr;
    delete app_;
    CD3D9System::DestroyForTesting();
    GamePhaseManager::GetInstance().ResetForTesting();
    TempHome::TearDown();
  }
  // Pumps and returns the messages that reached the input filter.
  std::vector<win::UINT> Pump() {
    filtered_.clear();
    app_->PumpMessages();
    std::vector<win::UINT> out;
    for (auto& f : filtered_) out.push_back(f.msg);
    return out;
  }
  TestApp* app_ = nullptr;
  win::HWND window_ = nullptr;
  std::vector<Filtered> filtered_;
};

std::vector<win::UINT> Clicks(const std::vector<win::UINT>& all) {
  std::vector<win::UINT> out;
  for (win::UINT m : all) {
    if (m == win::WM_LBUTTONDOWN || m == win::WM_LBUTTONUP || m == win::WM_RBUTTONDOWN || m == win::WM_RBUTTONUP) {
      out.push_back(m);
    }
  }
  return out;
}

TEST_F(ProcTest, EnterAndEscapeBecomeClicksAndRepeatsAreIgnored) {
  win::InjectKey(window_, win::VK_RETURN, true);
  win::InjectKey(window_, win::VK_RETURN, true, true);  // auto-repeat
  win::InjectKey(window_, win::VK_RETURN, false);
  EXPECT_EQ(Clicks(Pump()), (std::vector<win::UINT>{win::WM_LBUTTONDOWN, win::WM_LBUTTONUP}));

  win::InjectKey(window_, win::VK_ESCAPE, true);
  win::InjectKey(window_, win::VK_ESCAPE, false);
  Pump();
  std::vector<Filtered> ups;
  for (auto& f : filtered_) {
    if (f.msg == win::WM_RBUTTONUP) ups.push_back(f);
  }
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].w & 0x100, 0u) << "the Escape bit never reaches the input layer";
  EXPECT_EQ(ups[0].escapeUp, 1);
  EXPECT_EQ(app_->EscapeRightUp(), 0);
}

TEST_F(ProcTest, KeyToMouseOffLeavesEnterAndEscapeAsKeys) {
  app_->SetKeyToMouseOff(1);
  win::InjectKey(window_, win::VK_RETURN, true);
  win::InjectKey(window_, win::VK_ESCAPE, true);
  auto got = Pump();
  EXPECT_TRUE(Clicks(got).empty());
  EXPECT_EQ(std::count(got.begin(), got.end(), win::WM_KEYDOWN), 2);
}

TEST_F(ProcTest, HeldEnterMarksMouseMovesAsLeftButton) {
  win::testing_queue::SetKeyState(win::VK_RETURN, true);
  win::SendMessage(window_, win::WM_MOUSEMOVE, 0, 0);
  ASSERT_FALSE(filtered_.empty());
  EXPECT_EQ(filtered_.back().w & win::MK_LBUTTON, win::MK_LBUTTON);
}

TEST_F(ProcTest, MenuKeyIsSwallowedWhileDefaultCommandsGoThrough) {
  int before = win::testing_window::MenuLoopsEntered();
  win::InjectKey(window_, win::VK_MENU, true);
  win::InjectKey(window_, win::VK_MENU, false);
  win::InjectKey(window_, win::VK_F10, true);
  Pump();
  win::SendMessage(window_, win::WM_SYSCOMMAND, win::SC_KEYMENU, 0);
  EXPECT_EQ(win::testing_window::MenuLoopsEntered(), before);
  win::SendMessage(window_, win::WM_SYSCOMMAND, win::SC_MINIMIZE, 0);
  EXPECT_TRUE(win::IsIconic(window_));
  EXPECT_EQ(app_->IsMinimised(), 1);
}

TEST_F(ProcTest, ModeMessagesStoreTheWindowModeOption) {
  CD3D9System* system = CD3D9System::Create();
  system->SetWindowed(1);
  system->InitWindow(window_);
  win::PostMessage(window_, win::WM_APP + 11, 1, 0);
  Pump();
  EXPECT_EQ(CurrentOptions().Get(kOptWindowMode), 2);
  EXPECT_EQ(SavedOptions().Get(kOptWindowMode), 2);
  EXPECT_EQ(system->FullScreenWindow(), 1);
  win::PostMessage(window_, win::WM_APP + 10, 0, 0);
  Pump();
  EXPECT_EQ(CurrentOptions().Get(kOptWindowMode), 1);
  EXPECT_EQ(system->FullScreenWindow(), 0);
  EXPECT_EQ(app_->ModeSwitching(), 0);
}

TEST_F(ProcTest, AQueuedCloseIsAcceptedADirectOneAsksFirst) {
  // Not started: the base declines a close that did not come through the queue.
  win::SendMessage(window_, win::WM_CLOSE, 0, 0);
  EXPECT_FALSE(qd3dapp::IsQuitRequested());
  EXPECT_FALSE(GamePhaseManager::GetInstance().HasPendingRequests());
  win::PostMessage(window_, win::WM_CLOSE, 0, 0);
  Pump();
  EXPECT_TRUE(qd3dapp::IsQuitRequested());
  EXPECT_FALSE(CloseSeen());
  EXPECT_NE(GamePhaseManager::GetInstance().PeekRequest(GamePhaseManager::kChange, 0), nullptr)
      << "a change to the shutdown phase is queued";
  EXPECT_TRUE(win::IsWindow(window_)) << "the window stays until the shutdown phase ends it";
}

TEST_F(ProcTest, DestroyPostsQuitAndForgetsTheWindow) {
  app_->SetStarted(1);
  win::DestroyWindow(window_);
  EXPECT_EQ(app_->GetWindow(), nullptr);
  EXPECT_EQ(app_->IsStarted(), 0);
  win::MSG m;
  ASSERT_TRUE(win::PeekMessage(&m, nullptr, 0, 0, win::PM_REMOVE));
  EXPECT_EQ(m.message, win::WM_QUIT);
  EXPECT_EQ(m.wParam, 0u);
}

TEST_F(ProcTest, AWindowDraggedOffTheWorkAreaSnapsBackAndCannotBeResized) {
  GetDisplaySettings().renderWidth = 800;
  GetDisplaySettings().renderHeight = 600;
  CD3D9System* system = CD3D9System::Create();
  system->SetWindowed(1);
  system->InitWindow(window_);
  win::SetWindowPos(window_, nullptr, -2000, 50, 0, 0, win::SWP_NOSIZE | win::SWP_NOZORDER);
  win::RECT r;
  win::GetWindowRect(window_, &r);
  EXPECT_EQ(r.left, 0) << "the work area's left edge";
  win::SetWindowPos(window_, nullptr, 0, 0, 1200, 900, win::SWP_NOMOVE | win::SWP_NOZORDER);
  win::GetWindowRect(window_, &r);
  EXPECT_EQ(r.right - r.left, 806) << "the size is the display system's";
  EXPECT_EQ(r.bottom - r.top, 629);
}

TEST_F(ProcTest, ReturningToAMinimisedFullScreenStartsTheResumeTimer) {
  win::testing_clock::UseManualClock(true);
  CD3D9System* system = CD3D9System::Create();
  system->SetWindowed(0);
  system->InitWindow(window_);
  win::testing_window::DeactivateApp();
  EXPECT_TRUE(win::IsIconic(window_)) << "leaving a full screen minimises it";
  EXPECT_TRUE(IsResumePending());
  win::ShowWindow(window_, win::SW_RESTORE);
  EXPECT_FALSE(IsResumePending());
  EXPECT_EQ(ResumeTimerId(), kResumeTimerId);
  win::testing_clock::AdvanceMs(1000);
  Pump();
  EXPECT_EQ(ResumeTimerId(), 0u) << "the timer fires once and is forgotten";
  win::testing_clock::UseManualClock(false);
}

TEST_F(ProcTest, TrackingSizesFollowTheRenderSizeInAWindow) {
  GetDisplaySettings().renderWidth = 1600;
  GetDisplaySettings().renderHeight = 900;
  CD3D9System* system = CD3D9System::Create();
  system->SetWindowed(1);
  system->InitWindow(window_);
  win::MINMAXINFO mm{};
  win::SendMessage(window_, win::WM_GETMINMAXINFO, 0, reinterpret_cast<win::LPARAM>(&mm));
  EXPECT_EQ(mm.ptMinTrackSize.x, 1606);
  EXPECT_EQ(mm.ptMaxTrackSize.x, 1606);
  EXPECT_EQ(mm.ptMinTrackSize.y, 929);
}

}  // namespace
