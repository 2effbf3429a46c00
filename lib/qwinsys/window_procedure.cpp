// The main window procedure: keyboard shortcuts become mouse clicks, every
// message goes to the input layer, and window messages go to the twenty
// handlers of the application object.

#include "lib/qwinsys/window_procedure.h"

#include <atomic>

#include "engine/graphics/qvgl_render_system.h"
#include "engine/sound/sound_manager.h"
#include "lib/qwinsys/display_settings.h"
#include "lib/qwinsys/display_system.h"
#include "lib/qwinsys/game_services.h"
#include "lib/qwinsys/graphics_error.h"
#include "lib/qwinsys/pad_mode.h"
#include "lib/qwinsys/qd3dapp.h"
#include "platform/gfx/device.h"
#include "platform/gfx/display.h"
#include "platform/input/xinput.h"
#include "platform/win/cursor.h"
#include "platform/win/message_queue.h"

namespace {

std::atomic<bool> g_closeSeen{false};
std::atomic<bool> g_minimising{false};
std::atomic<bool> g_resumePending{false};
std::atomic<uint64_t> g_resumeTimer{0};

constexpr const char* kSource = "lib/qwinsys/d3dapp_win";
constexpr win::UINT kWindowModeMessage = win::WM_APP + 10;
constexpr win::UINT kFullScreenWindowMessage = win::WM_APP + 11;
constexpr win::WPARAM kEscapeUpBit = 0x100;

// 0 full screen, 1 window, 2 full-screen window.
int32_t WindowMode() { return AppGame().Option(AppOption::WindowMode); }

bool SystemWindowed() {
  DisplaySystem* s = GetDisplaySystem();
  return s != nullptr && s->Windowed() != 0;
}

// The mouse-key word of a click made from a key.
win::WPARAM KeyStateWord() {
  static const struct {
    int vk;
    win::WPARAM bit;
  } kTable[] = {{win::VK_LCONTROL, win::MK_CONTROL}, {win::VK_RCONTROL, win::MK_CONTROL},
                {win::VK_LBUTTON, win::MK_LBUTTON},  {win::VK_MBUTTON, win::MK_MBUTTON},
                {win::VK_RBUTTON, win::MK_RBUTTON},  {win::VK_LSHIFT, win::MK_SHIFT},
                {win::VK_RSHIFT, win::MK_SHIFT}};
  win::WPARAM w = 0;
  for (auto& e : kTable) {
    if ((win::GetKeyState(e.vk) & 0x8000) != 0) w |= e.bit;
  }
  return w;
}

bool IsRealMove(const win::WINDOWPOS& wp) {
  bool neither = (wp.flags & win::SWP_NOSIZE) != 0 && (wp.flags & win::SWP_NOMOVE) != 0;
  return !neither && wp.x != win::MINIMIZED_POS && wp.y != win::MINIMIZED_POS && wp.cx > 0 && wp.cy > 0;
}

// A remote session shows itself in the system metrics; this system keeps no
// session registry beside it.
bool IsRemoteSession() { return gfx::GetSystemMetrics(gfx::SM_REMOTESESSION) != 0; }

void ResumeTimerProc(win::HWND, win::UINT, uint64_t id, win::DWORD) {
  if (!g_resumePending.load()) {
    int32_t state = AppGame().BattleFieldStateNumber();
    if (state != 8 && state != 2 && state != 3 && AppGame().BattleHoldFlag() == 0) AppGame().ClearPendingPauseRequest();
  }
  win::KillTimer(nullptr, id);
  g_resumeTimer.store(0);
}

}  // namespace

void SetCloseSeen(bool seen) { g_closeSeen.store(seen); }
bool CloseSeen() { return g_closeSeen.load(); }
bool IsMinimising() { return g_minimising.load(); }
bool IsResumePending() { return g_resumePending.load(); }
uint64_t ResumeTimerId() { return g_resumeTimer.load(); }

win::LRESULT qd3dapp::MainWindowProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  if (msg == win::WM_IME_STARTCOMPOSITION) return 0;
  if (msg == win::WM_IME_SETCONTEXT) lParam &= ~static_cast<win::LPARAM>(1);
  qd3dapp* app = GetInstance();
  if (app == nullptr) return win::DefWindowProc(hwnd, msg, wParam, lParam);
  return app->MessageSwitch(hwnd, msg, wParam, lParam);
}

win::LRESULT qd3dapp::MessageSwitch(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  bool mouse = msg == win::WM_MOUSEMOVE || msg == win::WM_LBUTTONDOWN || msg == win::WM_LBUTTONUP ||
               msg == win::WM_RBUTTONDOWN || msg == win::WM_RBUTTONUP;
  if (mouse && GetPadModeFlag() != 0) SetPadModeFlag(0);
  if (msg == win::WM_MOUSEMOVE || msg == win::WM_RBUTTONDOWN || msg == win::WM_RBUTTONUP) {
    if (keyToMouseOff_ == 0 && m_bActiveApp != 0 && (win::GetKeyState(win::VK_RETURN) & 0x8000) != 0) {
      wParam |= win::MK_LBUTTON;
    }
    if ((wParam & kEscapeUpBit) != 0) {
      escapeRightUp_ = 1;
      wParam &= ~kEscapeUpBit;
    }
  }
  if (inputFilter_ != nullptr) inputFilter_(hwnd, msg, wParam, lParam);
  escapeRightUp_ = 0;

  if ((msg == win::WM_KEYDOWN || msg == win::WM_KEYUP) && keyToMouseOff_ == 0 &&
      (wParam == static_cast<win::WPARAM>(win::VK_RETURN) || wParam == static_cast<win::WPARAM>(win::VK_ESCAPE))) {
    bool enter = wParam == static_cast<win::WPARAM>(win::VK_RETURN);
    win::WPARAM keys = KeyStateWord() | (enter ? win::MK_LBUTTON : win::MK_RBUTTON);
    int32_t x = 0, y = 0;
    GetCursorPosition(&x, &y);
    win::LPARAM where = win::MAKELPARAM(x, y);
    if (msg == win::WM_KEYDOWN) {
      if ((lParam & (1LL << 30)) != 0) return 0;  // auto-repeat
      win::PostMessage(hwnd, enter ? win::WM_LBUTTONDOWN : win::WM_RBUTTONDOWN, keys, where);
    } else {
      win::PostMessage(hwnd, enter ? win::WM_LBUTTONUP : win::WM_RBUTTONUP, keys | (enter ? 0 : kEscapeUpBit), where);
    }
    return 0;
  }

  switch (msg) {
    case win::WM_KEYDOWN:
      OnKeyDown(hwnd, wParam, 1, win::GET_X_LPARAM(lParam), win::GET_Y_LPARAM(lParam));
      return 0;
    case win::WM_ACTIVATEAPP: OnActivateApp(hwnd, wParam, lParam); return 0;
    case win::WM_ACTIVATE:
      OnActivate(hwnd, win::LOWORD(wParam), lParam, win::HIWORD(wParam));
      return 0;
    case win::WM_GETMINMAXINFO: OnGetMinMaxInfo(hwnd, wParam, lParam); return 0;
    case win::WM_DISPLAYCHANGE:
      OnDisplayChange(hwnd, static_cast<uint32_t>(wParam), win::LOWORD(static_cast<uint64_t>(lParam)),
                      win::HIWORD(static_cast<uint64_t>(lParam)));
      return 0;
    case win::WM_QUERYOPEN: return win::LOWORD(static_cast<uint64_t>(OnQueryOpen(hwnd, wParam, lParam)));
    case win::WM_SIZE:
      OnSize(hwnd, wParam, win::GET_X_LPARAM(lParam), win::GET_Y_LPARAM(lParam));
      return 0;
    case win::WM_MOVE: OnMove(hwnd, win::GET_X_LPARAM(lParam), win::GET_Y_LPARAM(lParam)); return 0;
    case win::WM_SETCURSOR:
      return OnSetCursor(hwnd, wParam, win::LOWORD(static_cast<uint64_t>(lParam)),
                         win::HIWORD(static_cast<uint64_t>(lParam)));
    case win::WM_NCHITTEST: return OnNcHitTest(hwnd, win::GET_X_LPARAM(lParam), win::GET_Y_LPARAM(lParam));
    case win::WM_SYSCOMMAND:
      OnSysCommand(hwnd, wParam, win::GET_X_LPARAM(lParam), win::GET_Y_LPARAM(lParam));
      return 0;
    case win::WM_DESTROY: OnDestroy(hwnd); return 0;
    case win::WM_CLOSE: OnClose(hwnd); return 0;
    case win::WM_ERASEBKGND: return OnEraseBkgnd(hwnd, wParam, lParam);
    case win::WM_PAINT: OnPaint(hwnd, wParam, lParam); return 0;
    case win::WM_WINDOWPOSCHANGING: return OnWindowPosChanging(hwnd, wParam, lParam);
    case win::WM_WINDOWPOSCHANGED: OnWindowPosChanged(hwnd, wParam, lParam); return 0;
    case win::WM_SETTINGCHANGE: OnSettingChange(hwnd, wParam, lParam); return 0;
    case win::WM_DEVICECHANGE: return OnDeviceChange(hwnd, wParam, lParam);
    case win::WM_POPUPSYSTEMMENU: {
      win::HMENU menu = win::GetSystemMenu(hwnd, false);
      DisplaySystem* system = GetDisplaySystem();
      bool windowed = system != nullptr && system->Windowed() != 0 && system->FullScreenWindow() == 0;
      auto set = [&](win::WPARAM item, bool on) {
        win::EnableMenuItem(menu, static_cast<win::UINT>(item), win::MF_BYCOMMAND | (on ? win::MF_ENABLED : win::MF_GRAYED));
      };
      set(win::SC_RESTORE, minimised_ != 0 && restoreAllowed_ != 0);
      set(win::SC_MINIMIZE, minimised_ == 0 && minimiseAllowed_ != 0);
      set(win::SC_CLOSE, closeBoxOpen_ == 0);
      set(win::SC_MOVE, minimised_ == 0 && windowed);
      set(win::SC_SIZE, false);
      set(win::SC_MAXIMIZE, false);
      win::POINT p{0, 0};
      win::GetCursorPos(&p);
      int32_t chosen = win::TrackPopupMenu(menu, win::TPM_RETURNCMD, p.x, p.y, 0, hwnd, nullptr);
      if (chosen != 0) win::PostMessage(hwnd, win::WM_SYSCOMMAND, static_cast<win::WPARAM>(chosen), win::MAKELPARAM(p.x, p.y));
      return 0;
    }
    case kWindowModeMessage:
      if (minimised_ == 0) SwitchDisplayMode(false, wParam);
      return 0;
    case kFullScreenWindowMessage:
      SwitchDisplayMode(true, wParam);
      return 0;
    default:
      return win::DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

void qd3dapp::SwitchDisplayMode(bool fullScreenWindow, win::WPARAM wParam) {
  int32_t value = fullScreenWindow ? 2 : 1;
  AppGame().SetWindowModeOption(value);
  AppGame().WriteBackOptions();
  if (fullScreenWindow) {
    modeSwitching_ = 1;
    fullScreenSwitch_ = wParam != 0 ? 1 : 0;
  }
  DisplaySystem* system = GetDisplaySystem();
  DisplaySettings& ds = GetDisplaySettings();
  if (system != nullptr) {
    if (system->Windowed() != 0) {
      if (fullScreenWindow) system->TakeMonitorRect(nullptr);
      system->SetFullScreenWindow(fullScreenWindow);
    } else {
      system->SaveWindowState();
      system->BeginReset();
      ResetDevice(false);
      system->EndReset(fullScreenWindow);
    }
    system->ApplyRenderSize(ds.renderWidth, ds.renderHeight, fullScreenWindow);
  }
  if (window_ != nullptr) win::UpdateWindow(window_);
  if (system != nullptr) system->RefreshRects();
  win::ClipCursor(nullptr);
  fullScreenSwitch_ = 0;
  modeSwitching_ = 0;
}

// ---- base handlers ----

win::LRESULT qd3dapp::OnKeyDown(win::HWND hwnd, win::WPARAM key, int32_t, int32_t x, int32_t y) {
  return win::DefWindowProc(hwnd, win::WM_KEYDOWN, key, win::MAKELPARAM(x, y));
}

win::LRESULT qd3dapp::OnActivateApp(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam) {
  if (hwnd != window_) {
    m_bActiveApp = static_cast<int32_t>(wParam);
    return win::DefWindowProc(hwnd, win::WM_ACTIVATEAPP, wParam, lParam);
  }
  bool activate = wParam != 0 && restoreAllowed_ != 0;
  bool pad = GetPadModeFlag() != 0;
  if (activate) {
    m_bActiveApp = 1;
    if (pad) input::XInputEnable(true);
  } else {
    m_bActiveApp = 0;
    if (pad) input::XInputEnable(false);
    if (GetPadModeFlag() == 0) AppGame().ClearKeyboardState();
  }
  DisplaySystem* system = GetDisplaySystem();
  if (system != nullptr && system->Windowed() == 0 && m_bActiveApp == 0) {
    g_minimising.store(true);
    AppGame().ResumeRendering(0, 0);
    win::ShowWindow(window_, win::SW_MINIMIZE);
    g_resumePending.store(true);
    g_minimising.store(false);
  }
  return win::DefWindowProc(hwnd, win::WM_ACTIVATEAPP, activate ? wParam : 0, lParam);
}

win::LRESULT qd3dapp::OnActivate(win::HWND hwnd, int32_t state, win::LPARAM other, int32_t minimized) {
  DisplaySystem* system = GetDisplaySystem();
  if (system != nullptr && system->HasOutputs()) {
    if (minimized != 0 || state == win::WA_INACTIVE) {
      activationState_ = 0;
    } else if (state == win::WA_ACTIVE) {
      if (g_resumePending.exchange(false) && g_resumeTimer.load() == 0) {
        g_resumeTimer.store(win::SetTimer(nullptr, kResumeTimerId, 1000, &ResumeTimerProc));
      }
      activationState_ = 1;
      SetCursor(requestedCursorId_, 0, 0);
      if (GetPadModeFlag() == 0) AppGame().ClearKeyboardState();
    } else if (state == win::WA_CLICKACTIVE) {
      activationState_ = 2;
      SetCursor(requestedCursorId_, 0, 0);
    }
    if (m_p_sound_manager != nullptr) {
      AppGame().SetBattleEffectsActive(activationState_);
      AppGame().SetSoundActive(m_p_sound_manager, activationState_);
      AppGame().MapSceneSetActivation(activationState_);
    }
  } else {
    activationState_ = (state == win::WA_ACTIVE || state == win::WA_CLICKACTIVE) ? 1 : 0;
  }
  return win::DefWindowProc(hwnd, win::WM_ACTIVATE,
                            static_cast<win::WPARAM>(state) | (static_cast<win::WPARAM>(minimized) << 16), other);
}

win::LRESULT qd3dapp::OnGetMinMaxInfo(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam) {
  DisplaySystem* system = GetDisplaySystem();
  auto* info = reinterpret_cast<win::MINMAXINFO*>(lParam);
  if (system != nullptr && system->Windowed() != 0) {
    if (info != nullptr) {
      DisplaySettings& ds = GetDisplaySettings();
      win::RECT r{0, 0, ds.renderWidth, ds.renderHeight};
      win::AdjustWindowRect(&r, system->WindowStyle(), false);
      win::POINT size{r.right - r.left, r.bottom - r.top};
      info->ptMinTrackSize = size;
      info->ptMaxTrackSize = size;
    }
  } else if (resetPending_ != 0) {
    ResetDevice(false);
  }
  return win::DefWindowProc(hwnd, win::WM_GETMINMAXINFO, wParam, lParam);
}

win::LRESULT qd3dapp::OnDisplayChange(win::HWND hwnd, uint32_t bits, uint16_t width, uint16_t height) {
  DisplaySystem* system = GetDisplaySystem();
  if (system != nullptr && AppGame().SceneRendererExists()) {
    if (!system->OutputHasMonitor()) {
      system->ReenumerateOutputs();
      SwitchDisplayMode(false, 0);
    }
  }
  displayChanged_ = 1;
  return win::DefWindowProc(hwnd, win::WM_DISPLAYCHANGE, bits, win::MAKELPARAM(width, height));
}

win::LRESULT qd3dapp::OnQueryOpen(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam) {
  bool windowed = SystemWindowed();
  if (restoreAllowed_ == 0 || (!windowed && minimiseAllowed_ == 0)) return 0;
  if (!windowed) {
    if (DisplaySystem* system = GetDisplaySystem()) system->PrepareRestore();
    AppGame().WaitDrawIdle();
    gfx::SwapChain* chain = renderSystem_ != nullptr ? renderSystem_->SwapChain() : nullptr;
    bool fullScreen = true;
    if (chain != nullptr && chain->GetFullscreenState(&fullScreen, nullptr) >= 0 && !fullScreen) {
      chain->SetFullscreenState(true, nullptr);
    }
  }
  return win::DefWindowProc(hwnd, win::WM_QUERYOPEN, wParam, lParam);
}

win::LRESULT qd3dapp::OnSize(win::HWND hwnd, win::WPARAM kind, int32_t width, int32_t height) {
  DisplaySettings& ds = GetDisplaySettings();
  DisplaySystem* system = GetDisplaySystem();
  if (kind == win::SIZE_RESTORED) {
    if (m_p_sound_manager != nullptr) {
      AppGame().SetBattleEffectsActive(1);
      AppGame().SetSoundActive(m_p_sound_manager, 1);
    }
    if (WindowMode() == 0) {
      if (minimised_ != 0) OnRestored();
    } else if (ds.renderWidth > 0 && ds.renderHeight > 0 &&
               ((system != nullptr && system->Windowed() != 0) || modeSwitching_ != 0)) {
      if (system != nullptr && system->Ready() != 0 && system->Windowed() != 0) {
        win::RECT saved = GetSavedWindowRect();
        if (minimised_ != 0) {
          win::WINDOWPLACEMENT p{};
          win::GetWindowPlacement(hwnd, &p);
          if (p.rcNormalPosition.left == win::MINIMIZED_POS && p.rcNormalPosition.top == win::MINIMIZED_POS) {
            p.flags = 0;
            p.showCmd = win::SW_RESTORE;
            p.rcNormalPosition = saved;
            win::SetWindowPlacement(hwnd, &p);
            width = ds.renderWidth;
            height = ds.renderHeight;
          }
        }
        win::RECT r{0, 0, width, height};
        win::AdjustWindowRect(&r, system->WindowStyle(), false);
        if (r.right - r.left != saved.right - saved.left || r.bottom - r.top != saved.bottom - saved.top) {
          int32_t hr = system->Resize(ds.renderWidth, ds.renderHeight);
          if (hr < 0) {
            ReportGraphicsError("GetDisplaySystem()->Resize", hr, kSource, __LINE__);
            m_bActiveApp = 0;
            started_ = 0;
            AppGame().ChangePhase(0);
          }
        }
        win::RECT now{};
        if (win::GetWindowRect(hwnd, &now)) SetSavedWindowRect(now);
      } else {
        OnRestored();
      }
    }
    minimised_ = 0;
    CallHookKeys(WindowMode() == 0);
  } else if (kind == win::SIZE_MINIMIZED) {
    if (m_p_sound_manager != nullptr) {
      AppGame().SetBattleEffectsActive(0);
      AppGame().SetSoundActive(m_p_sound_manager, 0);
    }
    RequestLayoutRefresh();
    minimised_ = 1;
    if (WindowMode() == 1) {
      win::WINDOWPLACEMENT p{};
      if (win::GetWindowPlacement(hwnd, &p) && p.rcNormalPosition.left != win::MINIMIZED_POS) {
        SetSavedWindowRect(p.rcNormalPosition);
      }
    }
  }
  return win::DefWindowProc(hwnd, win::WM_SIZE, kind, win::MAKELPARAM(width, height));
}

win::LRESULT qd3dapp::OnMove(win::HWND hwnd, int32_t x, int32_t y) {
  if (SystemWindowed() && minimised_ == 0) GetDisplaySystem()->RefreshRects();
  return win::DefWindowProc(hwnd, win::WM_MOVE, 0, win::MAKELPARAM(x, y));
}

win::LRESULT qd3dapp::OnSetCursor(win::HWND hwnd, win::WPARAM wParam, uint16_t hitTest, uint16_t message) {
  if (minimised_ != 0) return win::DefWindowProc(hwnd, win::WM_SETCURSOR, wParam, win::MAKELPARAM(hitTest, message));
  if (hitTest == 2 || m_bActiveApp == 0 || started_ == 0) {
    win::SetCursor(win::LoadCursorImage(nullptr, win::IDC_ARROW, nullptr, 32, 32, win::LR_SHARED));
    return 1;
  }
  win::SetCursor(cursorMode_ == 0 ? static_cast<win::HCURSOR>(hardwareCursor_) : nullptr);
  return 1;
}

win::LRESULT qd3dapp::OnNcHitTest(win::HWND hwnd, int32_t x, int32_t y) {
  if (minimised_ != 0 || SystemWindowed()) return win::DefWindowProc(hwnd, win::WM_NCHITTEST, 0, win::MAKELPARAM(x, y));
  return win::HTCLIENT;
}

win::LRESULT qd3dapp::OnSysCommand(win::HWND hwnd, win::WPARAM command, int32_t x, int32_t y) {
  auto resetCursor = [&] {
    if (GetPadModeFlag() == 0 && started_ != 0) {
      SetCursor(-1, 0, 0);
      SetCursor(72047, 0, 0);
    }
  };
  switch (command & 0xFFF0) {
    case win::SC_MOVE:
    case win::SC_MAXIMIZE:
      if (!SystemWindowed()) return 0;
      break;
    case win::SC_MINIMIZE:
      if (minimiseAllowed_ == 0) return 0;
      break;
    case win::SC_KEYMENU:
      return 0;
    case win::SC_SIZE:
      resetCursor();
      break;
    case win::SC_RESTORE: {
      int32_t kind = AppGame().CurrentPhaseNumber();
      if (kind != 0 && kind != 1 && kind != 10 && kind != 11 && kind != 13) {
        AppGame().RefreshPostEffectTargets();
        AppGame().RequestMapRedraw();
      }
      resetCursor();
      break;
    }
    default:
      break;
  }
  return win::DefWindowProc(hwnd, win::WM_SYSCOMMAND, command, win::MAKELPARAM(x, y));
}

win::LRESULT qd3dapp::OnDestroy(win::HWND) {
  AppGame().StopTextInput();
  started_ = 0;
  SetEnding(true);
  win::PostQuitMessage(0);
  window_ = nullptr;
  return 0;
}

win::LRESULT qd3dapp::OnClose(win::HWND) {
  // A close taken from the queue (posted) needs no question.
  if (!g_closeSeen.load() && QueryClose() == 0) return 0;
  g_closeSeen.store(false);
  m_bActiveApp = 1;
  AppGame().ChangePhase(0);
  AppGame().SetMainHudClosing(1);
  if (minimised_ != 0) dispatch_ = &qd3dapp::CloseTimeDispatcher;
  SetQuitRequested(true);
  return 0;
}

win::LRESULT qd3dapp::OnEraseBkgnd(win::HWND, win::WPARAM, win::LPARAM) { return restoreAllowed_ != 0 ? 1 : 0; }

win::LRESULT qd3dapp::OnPaint(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam) {
  return win::DefWindowProc(hwnd, win::WM_PAINT, wParam, lParam);
}

win::LRESULT qd3dapp::OnWindowPosChanging(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam) {
  auto* wp = reinterpret_cast<win::WINDOWPOS*>(lParam);
  auto byDefault = [&] { return win::DefWindowProc(hwnd, win::WM_WINDOWPOSCHANGING, wParam, lParam); };
  if (IsRemoteSession() && m_p_sound_manager != nullptr) SoundManager::ResetOutput();
  DisplaySystem* system = GetDisplaySystem();
  if (system != nullptr) monitor_ = system->CurrentMonitor();
  if (g_resumePending.load() || g_minimising.load() || wp == nullptr) return byDefault();
  gfx::MONITORINFOEX info;
  if (!gfx::GetMonitorInfo(monitor_, &info)) return 0;
  bool windowed = system != nullptr && system->Windowed() != 0;
  int32_t monitorWidth = info.rcMonitor.right - info.rcMonitor.left;
  int32_t monitorHeight = info.rcMonitor.bottom - info.rcMonitor.top;
  if (!windowed && IsRealMove(*wp) && !(system != nullptr && system->FullScreenWindow() != 0) &&
      wp->cx != monitorWidth && wp->cy != monitorHeight) {
    if (wp->hwndInsertAfter == win::HWND_TOP || wp->hwndInsertAfter == win::HWND_TOPMOST) return byDefault();
    bool fullScreen = false;
    gfx::SwapChain* chain = renderSystem_ != nullptr ? renderSystem_->SwapChain() : nullptr;
    if (started_ != 0 && chain != nullptr && chain->GetFullscreenState(&fullScreen, nullptr) >= 0 && fullScreen) {
      return byDefault();
    }
    win::PostMessage(window_, kWindowModeMessage, 0, 0);
    AppDebugPrint("m_bActiveApp = %d\n", m_bActiveApp);
    return 0;
  }
  if (windowed && minimised_ == 0 && wp->x != win::MINIMIZED_POS && wp->y != win::MINIMIZED_POS &&
      modeSwitching_ == 0) {
    bool changed = false;
    win::RECT current{};
    win::GetWindowRect(hwnd, &current);
    if ((wp->flags & win::SWP_NOSIZE) == 0) {
      win::RECT forced = system->GetWindowRectangle();
      int32_t w = forced.right - forced.left, h = forced.bottom - forced.top;
      if (w > 0 && h > 0 && (wp->cx != w || wp->cy != h)) {
        wp->cx = w;
        wp->cy = h;
        changed = true;
      }
    }
    if ((wp->flags & win::SWP_NOMOVE) == 0) {
      int32_t w = (wp->flags & win::SWP_NOSIZE) == 0 ? wp->cx : current.right - current.left;
      int32_t h = (wp->flags & win::SWP_NOSIZE) == 0 ? wp->cy : current.bottom - current.top;
      gfx::MONITORINFOEX near;
      if (gfx::GetMonitorInfo(gfx::MonitorFromRect(win::RECT{wp->x, wp->y, wp->x + w, wp->y + h},
                                                   gfx::MONITOR_DEFAULTTONEAREST),
                              &near)) {
        const win::RECT& work = near.rcWork;
        int32_t x = wp->x, y = wp->y;
        if (x + w <= work.left) x = work.left;
        else if (x >= work.right) x = work.right - w;
        if (y + h <= work.top) y = work.top;
        else if (y >= work.bottom) y = work.bottom - h;
        if (x != wp->x || y != wp->y) {
          wp->x = x;
          wp->y = y;
          changed = true;
        }
      }
    }
    if (changed) return 0;
  }
  return byDefault();
}

win::LRESULT qd3dapp::OnWindowPosChanged(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam) {
  return win::DefWindowProc(hwnd, win::WM_WINDOWPOSCHANGED, wParam, lParam);
}

win::LRESULT qd3dapp::OnSettingChange(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam) {
  if (wParam == win::SPI_SETWORKAREA) {
    win::PostMessage(window_, kWindowModeMessage, 0, 0);
    displayChanged_ = 1;
    return 0;
  }
  return win::DefWindowProc(hwnd, win::WM_SETTINGCHANGE, wParam, lParam);
}

win::LRESULT qd3dapp::OnDeviceChange(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam) {
  return win::DefWindowProc(hwnd, win::WM_DEVICECHANGE, wParam, lParam);
}

win::LRESULT qd3dapp::OnNcPaint(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam) {
  return win::DefWindowProc(hwnd, win::WM_NCPAINT, wParam, lParam);
}
