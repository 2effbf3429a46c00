// The boot monitor, the main window and the graphics device: validating the
// display settings against the configured adapter and output, creating the
// window centred on that output's monitor, the render system and the swap
// chain, re-applying the display mode, resetting the device, showing the
// window and the frame buffer that is presented with bars when the window
// is not 16:9.

#include <algorithm>
#include <string>

#include "engine/graphics/qvgl_render_system.h"
#include "engine/system/qvgl_system.h"
#include "lib/qwinsys/display_settings.h"
#include "lib/qwinsys/display_system.h"
#include "lib/qwinsys/game_services.h"
#include "lib/qwinsys/graphics_error.h"
#include "lib/qwinsys/pad_mode.h"
#include "lib/qwinsys/qd3dapp.h"
#include "platform/gfx/device.h"
#include "platform/gfx/display.h"
#include "platform/win/cursor.h"
#include "platform/win/dialog.h"
#include "platform/win/message_queue.h"

namespace {

constexpr const char* kSource = "lib/qwinsys/d3dapp_win";
constexpr win::DWORD kWindowStyle = 0x10CA0000u;
constexpr win::DWORD kPopupStyle = 0x90000000u;
constexpr int32_t kFeatureLevel11 = 0xB000;
constexpr int32_t E_FAIL_CODE = static_cast<int32_t>(0x80004005u);
constexpr uint32_t kEngineRenderFlags = 0xC30FBE01u;

void LogRect(const char* title, const win::RECT& r) {
  AppLog("\t%s\n\t\tleft = %d\n\t\ttop = %d\n\t\tright = %d\n\t\tbottom = %d\n", title, r.left, r.top, r.right,
           r.bottom);
}

void LogErrorText(win::DWORD code) {
  std::string text = win::ErrorMessageText(code);
  text += "\n";
  AppLogText(text.c_str());
}

// 0 full screen, 1 window, 2 full-screen window.
int32_t WindowMode() { return AppGame().Option(AppOption::WindowMode); }

// The display modes of a monitor offer the size (modes below 1280 x 720 and,
// for the full-screen window, modes larger than the primary monitor are
// left out). True also when the monitor cannot be read.
bool MonitorOffersSize(gfx::HMONITOR monitor, int32_t width, int32_t height, bool limitToPrimary) {
  gfx::MONITORINFOEX info;
  if (!gfx::GetMonitorInfo(monitor, &info)) return true;
  gfx::MONITORINFOEX primary;
  bool havePrimary = gfx::GetMonitorInfo(gfx::PrimaryMonitor(), &primary);
  gfx::DEVMODE mode;
  for (win::DWORD i = 0; gfx::EnumDisplaySettings(info.szDevice, i, &mode); ++i) {
    int32_t w = static_cast<int32_t>(mode.dmPelsWidth), h = static_cast<int32_t>(mode.dmPelsHeight);
    if (w < 1280 || h < 720) continue;
    if (limitToPrimary && havePrimary &&
        (w > primary.rcMonitor.right - primary.rcMonitor.left || h > primary.rcMonitor.bottom - primary.rcMonitor.top)) {
      continue;
    }
    if (w >= width && h >= height) return true;
  }
  return false;
}

}  // namespace

bool qd3dapp::DetectBootMonitor(int32_t iconId, win::HINSTANCE instance) {
  AppLogOpen();
  adapterNumber_ = 0;
  outputNumber_ = 0;
  AppLogText("\n");
  AppLogText("---- Detecting boot monitor------------------------------------------\n");
  gfx::Factory* factory = nullptr;
  if (gfx::CreateDXGIFactory(&factory) != gfx::S_OK || factory == nullptr) {
    AppLogText("failed to CreateDXGIFactory.\n");
    return false;
  }
  outputNumber_ = AppGame().Option(AppOption::Output);
  adapterNumber_ = AppGame().Option(AppOption::Adapter);
  AppLog("\tadapter_no = %d.\n", adapterNumber_);
  AppLog("\toutput_no  = %d.\n", outputNumber_);

  gfx::HMONITOR boot = nullptr, first = nullptr;
  gfx::Adapter* adapter = nullptr;
  for (uint32_t a = 0; factory->EnumAdapters(a, &adapter) == gfx::S_OK; ++a) {
    gfx::Output* output = nullptr;
    for (uint32_t o = 0; adapter->EnumOutputs(o, &output) == gfx::S_OK; ++o) {
      gfx::OutputDesc desc;
      if (output->GetDesc(&desc) == gfx::S_OK) {
        if (a == 0 && o == 0) first = desc.monitor;
        if (static_cast<int32_t>(a) == adapterNumber_ && static_cast<int32_t>(o) == outputNumber_) boot = desc.monitor;
      }
      output->Release();
    }
    adapter->Release();
  }
  if (boot == nullptr) {
    AppLog("\tnot found [adapter %d, output %d].\n", adapterNumber_, outputNumber_);
    adapterNumber_ = 0;
    outputNumber_ = 0;
    AppLog("\trest adapter_no = %d.\n", adapterNumber_);
    AppLog("\trest output_no  = %d.\n", outputNumber_);
    boot = first;
  }
  factory->Release();
  monitor_ = boot;

  // Validate the size against the monitor and its display modes.
  DisplaySettings& ds = GetDisplaySettings();
  int32_t mode = WindowMode();
  bool reset = !IsDisplaySizeUsable(ds.windowWidth, ds.windowHeight, mode == 1 || mode == 2, boot);
  if (!reset && mode != 1) {
    DisplaySystem* system = GetDisplaySystem();
    gfx::HMONITOR current = system != nullptr && system->CurrentMonitor() != nullptr ? system->CurrentMonitor() : boot;
    reset = !MonitorOffersSize(current, ds.windowWidth, ds.windowHeight, mode == 2);
  }
  if (reset) {
    AppGame().SetScreenSizeOption(1600, 900);
    AppGame().SetWindowModeOption(1);
    AppLog("\treset window size = (%d, %d).\n", 1600, 900);
    ds.fullScreen = 0;
    ds.windowWidth = ds.renderWidth = 1600;
    ds.windowHeight = ds.renderHeight = 900;
    ds.windowedFlag = 1;
    ds.borderlessFlag = 0;
    if (mode != 1) AppLogText("\treset to window mode\n");
    AppGame().WriteBackOptions();
    mode = 1;
  }
  uiSize_ = SelectUiScale(ds);

  if (window_ == nullptr) {
    win::WNDCLASSEXW wc{};
    wc.lpfnWndProc = &qd3dapp::MainWindowProc;
    wc.hInstance = instance;
    wc.hIcon = reinterpret_cast<win::HICON>(static_cast<intptr_t>(iconId));
    wc.hCursor = win::LoadCursorImage(nullptr, win::IDC_ARROW, nullptr, 0, 0, win::LR_SHARED | win::LR_DEFAULTSIZE);
    wc.lpszClassName = GetWindowClassName();
    win::RegisterClassEx(wc);

    win::DWORD style = mode == 1 ? kWindowStyle : kPopupStyle;
    win::RECT r{0, 0, ds.windowWidth, ds.windowHeight};
    win::AdjustWindowRect(&r, style, false);
    windowRect_ = r;
    SetSavedWindowRect(r);
    int32_t width = r.right - r.left, height = r.bottom - r.top;

    gfx::MONITORINFOEX info{};
    if (gfx::GetMonitorInfo(boot, &info)) {
      AppLog("\t[%s]\n", info.szDevice);
      LogRect("rcMonitor", info.rcMonitor);
      LogRect("rcWork", info.rcWork);
    } else {
      AppLogText("failed to GetMonitorInfo.\n");
      LogErrorText(win::GetLastError());
    }
    int32_t x = info.rcMonitor.left + ((info.rcMonitor.right - info.rcMonitor.left) - width) / 2;
    int32_t y = info.rcMonitor.top + ((info.rcMonitor.bottom - info.rcMonitor.top) - height) / 2;
    if (modeSwitching_ != 0) {
      win::MSG m;
      while (win::PeekMessage(&m, nullptr, win::WM_MOUSEMOVE, win::WM_MOUSEHWHEEL, win::PM_REMOVE)) {
      }
    }
    window_ = win::CreateWindowEx(0, GetWindowClassName(), GetTitle(), style, x, y, width, height, nullptr, nullptr,
                                  instance, nullptr);
    modeSwitching_ = 0;
    if (window_ == nullptr) {
      AppLogText("failed to CreateWindowEx.\n");
      LogErrorText(win::GetLastError());
      win::MessageBox(nullptr, AppGame().SystemMessage(2), GetTitle(), win::MB_OK);
      return false;
    }
    win::EnableMenuItem(win::GetSystemMenu(window_, false), win::SC_CLOSE, win::MF_BYCOMMAND | win::MF_GRAYED);
    if (x < info.rcMonitor.left || y < info.rcMonitor.top) {
      m_bActiveApp = 1;
      win::SetWindowPos(window_, nullptr, info.rcMonitor.left, info.rcMonitor.top, width, height,
                        win::SWP_FRAMECHANGED | win::SWP_NOACTIVATE | win::SWP_NOZORDER);
    }
    win::SCROLLINFO si{sizeof(win::SCROLLINFO), win::SIF_ALL, 1, 1, 1, 1, 1};
    win::SetScrollInfo(window_, win::SB_HORZ, &si, true);
    win::SetScrollInfo(window_, win::SB_VERT, &si, true);
    win::DefWindowProc(window_, win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>(GetTitle()));
    AppGame().StartTextInput(window_, 0);
  }
  return CreateGraphicsDevice();
}

bool qd3dapp::CreateGraphicsDevice() {
  AppLogOpen();
  engine::SetEngineFlags(kEngineRenderFlags);
  gfx::Factory* factory = nullptr;
  if (gfx::CreateDXGIFactory(&factory) == gfx::S_OK && factory != nullptr) {
    gfx::Adapter* kept = nullptr;
    factory->EnumAdapters(0, &kept);
    gfx::Adapter* configured = nullptr;
    int32_t configuredNumber = AppGame().Option(AppOption::Adapter);
    if (configuredNumber > 0 && factory->EnumAdapters(static_cast<uint32_t>(configuredNumber), &configured) == gfx::S_OK) {
      if (kept != nullptr) kept->Release();
      kept = configured;
    }
    factory->Release();
    if (adapter_ != nullptr) adapter_->Release();
    adapter_ = kept;
  }

  int32_t disableDeferred = AppGame().DisableDeferredContexts() ? 1 : 0;
  engine::RenderCreateParams params;
  params.window = window_;
  params.adapter = adapter_;
  params.threadSafe = disableDeferred;
  params.disableDeferred = disableDeferred;
  params.windowed = WindowMode() != 0 ? 1 : 0;
  renderSystem_ = engine::QvglRenderSystem::Create(nullptr, params, nullptr);
  if (renderSystem_ == nullptr) {
    AppLogWide(u"\tFailed to create graphics device.");
    win::MessageBox(window_, u"\tFailed to create graphics device.", GetTitle(), win::MB_OK);
    return false;
  }
  if (disableDeferred != 0) {
    AppLogText("\n");
    AppLogText("threadSafeContext = TRUE\n");
  }
  deviceReady_ = 1;

  engine::RenderModeRecord mode;
  mode.width = windowRect_.right - windowRect_.left;
  mode.height = windowRect_.bottom - windowRect_.top;
  mode.width2 = std::max(mode.width, 0);
  mode.height2 = std::max(mode.height, 0);
  mode.windowed = params.windowed;
  if (!renderSystem_->CreateDeviceAndSwapChain(mode, params)) {
    renderSystem_->ReleaseLocked();
    renderSystem_ = nullptr;
    if (engine::QvglSystem* system = engine::QvglSystem::GetCurrent()) system->ReleaseLocked();
    win::MessageBox(window_, AppGame().SystemMessage(8), GetTitle(), win::MB_ICONERROR);
    return false;
  }
  if (disableDeferred != 0) AppLogText("disableDeferredContext = TRUE\n");

  gfx::Factory* parent = nullptr;
  if (renderSystem_->SwapChain()->GetParent(&parent) < 0) return true;
  if (parent != nullptr) {
    parent->MakeWindowAssociation(window_, gfx::DXGI_MWA_NO_WINDOW_CHANGES | gfx::DXGI_MWA_NO_ALT_ENTER);
    parent->Release();
    return true;
  }
  win::MessageBox(window_, AppGame().SystemMessage(8), GetTitle(), win::MB_ICONERROR);
  return false;
}

void qd3dapp::ShowDeviceErrorBox(const char16_t* cause) {
  std::u16string text = cause != nullptr ? cause : u"";
  text += AppGame().SystemMessage(39);
  text += AppGame().SystemMessage(40);
  text += u"Quorvane\\ZORA26\\ZORA26_ERR.TXT\n";
  text += AppGame().SystemMessage(41);
  if (text.size() > 4095) text.resize(4095);
  ShowMessage(text.c_str(), win::MB_OK);
}

int32_t qd3dapp::InitDevice() {
  AppLogOpen();
  DisplaySettings& ds = GetDisplaySettings();
  if (ds.renderWidth == 0 || ds.renderHeight == 0) return E_FAIL_CODE;
  DisplaySystem* system = GetDisplaySystem();
  if (system == nullptr) return E_FAIL_CODE;
  system->SetWindowed(WindowMode() != 0 ? 1 : 0);
  int32_t hr = system->InitWindow(window_);
  if (hr < 0 && hr != D3DAPPERR_NOWINDOWABLEDEVICES) {
    ReportGraphicsError(AppGame().SystemMessage(3), hr, kSource, __LINE__);
    ShowDeviceErrorBox(AppGame().SystemMessage(3));
    return hr;
  }
  hr = system->SearchMode(ds.renderWidth, ds.renderHeight, 32);
  if (hr < 0 && ds.fullScreen != 0) {
    char16_t text[4096];
    AppTextArg args[3];
    args[0].number = ds.renderWidth;
    args[1].number = ds.renderHeight;
    args[2].number = 32;
    AppGame().FormatSystemMessage(text, sizeof text, 5, args, 3);
    ReportGraphicsError(text, hr, kSource, __LINE__);
    ShowDeviceErrorBox(text);
    ReportGraphicsError("SearchMode Failed", hr, kSource, __LINE__);
    return hr;
  }
  system->ApplyMode();
  system->SetSwapEffect(0);
  if (ds.flipSwap != 0) {
    ReportGraphicsError("pSys->SetSwapEffect(Z25_D3DSWAPEFFECT_FLIP)", system->SetSwapEffect(1), kSource, __LINE__);
    AppLogText("SetSwapEffect D3DSWAPEFFECT_FLIP\n");
  }
  if (ds.discardSwap != 0) {
    ReportGraphicsError("pSys->SetSwapEffect(Z25_D3DSWAPEFFECT_DISCARD)", system->SetSwapEffect(0), kSource,
                        __LINE__);
    AppLogText("SetSwapEffect D3DSWAPEFFECT_DISCARD\n");
  }
  system->SetPresentationInterval(1);
  if (ds.immediateInterval != 0) {
    system->SetPresentationInterval(0);
    AppLogText("SetPresentationInterval Z25_D3DUSAGE_INTERVAL_IMMEDIATE\n");
  }
  gfx::Device* device = renderSystem_ != nullptr ? renderSystem_->Device() : nullptr;
  if (device == nullptr || static_cast<int32_t>(device->GetFeatureLevel()) < kFeatureLevel11) return E_FAIL_CODE;
  AppGame().MapScenePreInitialize();
  hr = system->Initialize();
  if (hr < 0) {
    ReportGraphicsError(AppGame().SystemMessage(10), hr, kSource, __LINE__);
    ShowDeviceErrorBox(AppGame().SystemMessage(10));
    ReportGraphicsError("D3D9System failed initialization", hr, kSource, __LINE__);
  } else {
    AppLogText("qd3dapp::InitDevice..ok\n");
  }
  return hr;
}

int32_t qd3dapp::ApplyDisplayMode() {
  modeSwitching_ = 1;
  int32_t result = 0;
  DisplaySystem* system = GetDisplaySystem();
  DisplaySettings& ds = GetDisplaySettings();
  if (system != nullptr && system->Windowed() != 0) {
    auto bracketed = [&] {
      system->BeginReset();
      bool ok = ResetDevice(false);
      system->EndReset(WindowMode() == 2);
      return ok;
    };
    bool ok;
    if (ds.fullScreen != 0) {
      system->SaveWindowState();
      ok = bracketed();
      if (!ok) {
        AppGame().SetWindowModeOption(1);
        ds.fullScreen = 0;
        AppGame().WriteBackOptions();
        ok = bracketed();
      }
    } else {
      ok = bracketed();
    }
    result = ok ? 0 : E_FAIL_CODE;
  }
  modeSwitching_ = 0;
  if (system != nullptr) monitor_ = system->CurrentMonitor();
  return result;
}

bool qd3dapp::ResetDevice(bool keepWindowMode) {
  if (resetLocked_ != 0) return false;
  deviceReady_ = 0;
  resetPending_ = 0;
  AppGame().WaitDrawIdle();
  if (renderSystem_ == nullptr) {
    deviceReady_ = 1;
    return true;
  }
  DisplaySettings& ds = GetDisplaySettings();
  engine::RenderModeRecord mode;
  mode.width = ds.windowWidth;
  mode.height = ds.windowHeight;
  mode.width2 = std::max(mode.width, 0);
  mode.height2 = std::max(mode.height, 0);
  mode.windowed = keepWindowMode ? 0 : 1;
  engine::RenderCreateParams params;
  params.window = window_;
  params.adapter = adapter_;
  DisplaySystem* system = GetDisplaySystem();
  params.windowed = system != nullptr ? system->Windowed() : 1;
  int32_t disableDeferred = AppGame().DisableDeferredContexts() ? 1 : 0;
  params.threadSafe = disableDeferred;
  params.disableDeferred = disableDeferred;
  if (!renderSystem_->CreateDeviceAndSwapChain(mode, params)) {
    if (GetPadModeFlag() == 0) win::MessageBox(window_, AppGame().SystemMessage(38), GetTitle(), win::MB_ICONERROR);
    return false;
  }
  if (AppGame().SceneRendererReleaseDone()) AppGame().ResetSceneRendererView();
  deviceReady_ = 1;
  return true;
}

void qd3dapp::ForceForegroundWindow(win::HWND window) {
  win::DWORD own = win::GetWindowThreadProcessId(window, nullptr);
  win::DWORD front = win::GetWindowThreadProcessId(win::GetForegroundWindow(), nullptr);
  win::AttachThreadInput(own, front, true);
  win::DWORD timeout = 0;
  win::SystemParametersInfo(win::SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0);
  win::SystemParametersInfo(win::SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, 0);
  win::SetForegroundWindow(window);
  win::SystemParametersInfo(win::SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                            reinterpret_cast<void*>(static_cast<uintptr_t>(timeout)), 0);
  win::AttachThreadInput(own, front, false);
}

void qd3dapp::ShowMainWindow() {
  if (window_ == nullptr) return;
  DisplaySystem* system = GetDisplaySystem();
  DisplaySettings& ds = GetDisplaySettings();
  if (system != nullptr && system->Windowed() != 0) {
    if (WindowMode() == 2) {
      system->SetFullScreenWindow(true);
      system->ApplyRenderSize(ds.renderWidth, ds.renderHeight, true);
      win::SetWindowPos(window_, win::HWND_NOTOPMOST, 0, 0, ds.renderWidth, ds.renderHeight,
                        win::SWP_FRAMECHANGED | win::SWP_NOACTIVATE | win::SWP_NOMOVE);
    } else {
      win::SetWindowPos(window_, win::HWND_NOTOPMOST, 0, 0, 0, 0,
                        win::SWP_FRAMECHANGED | win::SWP_NOACTIVATE | win::SWP_NOMOVE | win::SWP_NOSIZE);
    }
  }
  win::UpdateWindow(window_);
  win::ShowWindow(window_, win::SW_SHOWNORMAL);
  win::SetFocus(window_);
  ForceForegroundWindow(window_);
  savedInputContext_ = win::ImmAssociateContext(window_, nullptr);
  // A button-up waiting for the move loop completes the activation.
  win::POINT saved{0, 0};
  win::GetCursorPos(&saved);
  win::PostMessage(window_, win::WM_LBUTTONUP, 0, 0);
  win::SendMessage(window_, win::WM_SYSCOMMAND, win::SC_MOVE, 0);
  win::SetCursorPos(saved.x, saved.y);
  win::SetActiveWindow(window_);
  if (win::ImmGetOpenStatus(savedInputContext_)) win::ImmSetOpenStatus(savedInputContext_, false);
}

bool qd3dapp::CreateFrameBuffer() {
  if (frameBufferTarget_ != 0) return true;
  DisplaySettings& ds = GetDisplaySettings();
  SetPresentRect(0, 0, ds.windowWidth, ds.windowHeight);
  if (renderSystem_ == nullptr) return false;
  frameBufferTarget_ = renderSystem_->CreateRenderTarget(ds.renderWidth, ds.renderHeight, 1,
                                                         static_cast<uint32_t>(ds.frameFormat), 1, 0);
  if (frameBufferTarget_ != 0) renderSystem_->SetSrgb(frameBufferTarget_, 1);
  return frameBufferTarget_ != 0;
}

void qd3dapp::PresentFrameBuffer(bool enabled) {
  if (!enabled || renderSystem_ == nullptr) return;
  DisplaySettings& ds = GetDisplaySettings();
  renderSystem_->PopRenderTarget(0x40000001u);
  renderSystem_->PushRenderTarget(0, 15, 0xFF000000u);
  renderSystem_->ResetRenderStates();
  renderSystem_->Begin2D();
  renderSystem_->SetBlendMode(1);
  renderSystem_->BindTexture(frameBufferTarget_);
  int32_t horizontal = 0, vertical = 0;
  if (ds.windowHeight > 0) {
    float aspect = static_cast<float>(ds.windowWidth) / static_cast<float>(ds.windowHeight);
    if (aspect < 1.7777659f || aspect > 1.7777897f) {
      if (ds.windowHeight / 9 < ds.windowWidth / 16) {
        horizontal = (presentRect_[2] - ds.windowHeight * 16 / 9) / 2;
      } else {
        vertical = (presentRect_[3] - ds.windowWidth * 9 / 16) / 2;
      }
    }
  }
  renderSystem_->DrawRect(static_cast<float>(presentRect_[0] + horizontal),
                          static_cast<float>(presentRect_[1] + vertical),
                          static_cast<float>(presentRect_[2] - horizontal),
                          static_cast<float>(presentRect_[3] - vertical), 0.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFFu);
  renderSystem_->End2D();
  renderSystem_->PopRenderTarget(0);
}

void qd3dapp::ReleaseFrameBuffer() {
  if (renderSystem_ != nullptr && frameBufferTarget_ != 0) renderSystem_->ReleaseTexture(frameBufferTarget_);
  frameBufferTarget_ = 0;
}

bool qd3dapp::CaptureSceneToTarget(uint64_t target, const win::RECT* rect) {
  if (renderSystem_ == nullptr) return false;
  bool image = AppGame().SceneRendererExists();
  if (target == 0) return true;
  if (!renderSystem_->PushRenderTarget(target, 15, 0xFFFFFFu)) return false;
  if (image && rect != nullptr && renderSystem_->Begin2D()) {
    renderSystem_->DrawRect(static_cast<float>(rect->left), static_cast<float>(rect->top),
                            static_cast<float>(rect->right), static_cast<float>(rect->bottom), 0.0f, 0.0f, 1.0f, 1.0f,
                            0xFFFFFFFFu);
    renderSystem_->End2D();
  }
  renderSystem_->PopRenderTarget(0);
  return true;
}
